#include "editors/layer/arrays/LRARR.h"

#include "editors/layer/LayMix.h"
#include "editors/layer/arrays/LayerArrayFixture.h"
#include "model/ModelNotifications.h"
#include "ui/widgets/popups/MenuTree.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/ScopedCommand.h"
#include "support/ScopedLeds.h"
#include "support/SentMidi.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/LEDClass.h"
#include "ui/widgets/values/ParameterLAY.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

#include <optional>

namespace {

using LayerArray = LayerArrayTest;

// Four layers: level, stereo, keymaps, timbre shift and effect routing of each.
struct LayerSetup {
    int64_t level, stereo, keymap1, keymap2, timbre, fxMode, aux1Type;
};
const LayerSetup kFour[4] = {
    {-10, 1, 12, 13, 5, 1, 1},
    {0, 0, 20, 21, 0, 0, 0},
    {6, 1, 30, 31, -3, 2, 0},
    {-40, 0, 40, 41, 0, 1, 0},
};

QPoint inWindow(const QWidget& control, const LRARR& w) {
    return control.mapTo(&w, QPoint(0, 0));
}

} // namespace

class LayerArrayOfFour : public LayerArray {
protected:
    void SetUp() override {
        LayerArray::SetUp();
        std::vector<int64_t> levels;
        for (const LayerSetup& s : kFour)
            levels.push_back(s.level);
        NQ1ProgClass& p = Bring(levels);
        for (int i = 0; i < 4; ++i) {
            const LayerSetup& s = kFour[i];
            for (auto [n, v] : {std::pair<int, int64_t>{6, s.stereo},
                                {0, s.keymap1},
                                {1, s.keymap2},
                                {7, s.timbre},
                                {280, s.fxMode},
                                {290, s.aux1Type},
                                {278, 50},
                                {281, 2},
                                {21, i % 2}})
                Set(p, i, n, v);
        }
        program = &p;
    }
    // The array opened as the layer-mix maker opens it, on a page.
    LRARR& Open(int page, int parameter = 76) {
        LRARR& w = LRARR::instance();
        w.PageP->setCurrentIndex(page);
        w.ShowMe(3, parameter);
        return w;
    }
    NQ1ProgClass* program = nullptr;
};

// The window at its size, its buttons, chooser and rows where they belong,
// each row showing its layer; rows past the program's layers hidden.
TEST_F(LayerArrayOfFour, GalleryShowsBothPagesWithTheLayersValues) {
    // The rows' mute and solo LEDs show as after the start-up, whatever ran before.
    ScopedLeds leds;
    LRARR& w = Open(0);
    EXPECT_EQ(w.size(), QSize(434, 746));
    EXPECT_EQ(w.ButC[0]->geometry(), QRect(4, 2, 58, 18));
    EXPECT_EQ(w.ButC[1]->geometry(), QRect(64, 2, 178, 18));
    EXPECT_EQ(w.ButC[1]->Caption, "Level");
    EXPECT_EQ(w.PageP->geometry().topLeft(), QPoint(0, 24));
    const struct {
        QWidget* control;
        QRect at; // in the window, the page scrolled to its top
    } placed[] = {
        {w.MuteL[0], {8, 64, 14, 10}},  {w.SoloL[0], {26, 64, 14, 10}},   {w.ParK1[0], {47, 56, 171, 24}},
        {w.ParS[0], {218, 56, 24, 14}}, {w.ParK2[0], {245, 56, 171, 24}}, {w.ParK1[3], {47, 134, 171, 24}},
        {w.MuteL[3], {8, 142, 14, 10}}, {w.SoloL[31], {26, 870, 14, 10}},
    };
    for (const auto& c : placed)
        EXPECT_EQ(QRect(inWindow(*c.control, w), c.control->size()), c.at) << c.at.x() << "," << c.at.y();
    for (int i = 0; i < LRARR::kRows; ++i) {
        SCOPED_TRACE(i);
        const bool layer = i < 4;
        EXPECT_EQ(!w.ParK1[size_t(i)]->isHidden(), layer);
        EXPECT_EQ(!w.MuteL[size_t(i)]->isHidden(), layer);
        EXPECT_EQ(!w.ParK2[size_t(i)]->isHidden(), layer && kFour[i].stereo == 1)
            << "mono layers have one keymap";
        EXPECT_EQ(!w.ParV[size_t(i)]->isHidden(), layer);
        if (!layer)
            continue;
        EXPECT_EQ(w.ParK1[size_t(i)]->Value(), kFour[i].keymap1);
        EXPECT_EQ(w.ParK2[size_t(i)]->Value(), kFour[i].keymap2);
        EXPECT_EQ(w.ParS[size_t(i)]->Value(), kFour[i].stereo);
        EXPECT_EQ(w.ParV[size_t(i)]->Value(), kFour[i].level);
    }
    QCoreApplication::sendPostedEvents(); // the scroll area lays itself out
    EXPECT_FALSE(w.Pages[0]->verticalScrollBar()->isVisible()) << "four rows fit";
    Gallery::Render(w, QStringLiteral("LRARR_Keymaps"));
    ExpectNoTextCut(&w);
    w.ButC_Click(1);
    EXPECT_EQ(w.PageP->currentIndex(), 1);
    EXPECT_EQ(QRect(inWindow(*w.LabP, w), w.LabP->size()), QRect(8, 35, 150, 19));
    EXPECT_EQ(QRect(inWindow(*w.ParV[2], w), w.ParV[2]->size()), QRect(170, 75, 150, 41));
    EXPECT_EQ(w.LabP->Value(), 76);
    EXPECT_EQ(w.ST->text(), "0");
    EXPECT_EQ(w.LabP->ValueLabel, "Level");
    EXPECT_EQ(w.ParV[3]->ValueLabel, "-40");
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(w.Pages[1]->verticalScrollBar()->isVisible());
    Gallery::Render(w, QStringLiteral("LRARR_Controls"));
    ExpectNoTextCut(&w);
}

// A parameter gives every row its look, range, value and visibility from its
// layer: ranges that follow the timbre shift and the send type, and the
// routing rules of the layer's effects.
TEST_F(LayerArrayOfFour, RowsFollowTheParameterAndEachLayer) {
    LRARR& w = Open(1);
    struct Row {
        bool shown;
        int64_t min, max;
    };
    const struct {
        int parameter;
        int kind;
        bool bevel;
        int width;
        Row rows[4];
    } cases[] = {
        {2, 5, true, 60, {{true, -123, 132}, {true, -128, 127}, {true, -131, 124}, {true, -128, 127}}},
        {218, 5, true, 50, {{true, -133, 122}, {true, -128, 127}, {true, -125, 130}, {true, -128, 127}}},
        {278, 5, true, 40, {{true, 0, 100}, {false, 0, 120}, {false, 0, 120}, {true, 0, 120}}},
        {281, 0, false, 100, {{false, 0, 31}, {false, 0, 31}, {true, 0, 31}, {false, 0, 31}}},
        {280, 0, false, 150, {{true, 0, 2}, {true, 0, 2}, {true, 0, 2}, {true, 0, 2}}},
        {21, 1, false, 120, {{true, 0, 1}, {true, 0, 1}, {true, 0, 1}, {true, 0, 1}}},
        // After an LED switch, a value field gets its own range at once.
        {7, 5, true, 60, {{true, -60, 60}, {true, -60, 60}, {true, -60, 60}, {true, -60, 60}}},
        {0, 0, false, 170, {{true, 0, 999}, {true, 0, 999}, {true, 0, 999}, {true, 0, 999}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        w.LabP->PutValue(c.parameter);
        EXPECT_EQ(w.PARANO, c.parameter);
        EXPECT_EQ(w.ButC[1]->Caption, GEN_StrLayer_Module::LR_Label[size_t(c.parameter)]);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const ParameterLAY& row = *w.ParV[size_t(i)];
            EXPECT_EQ(row.ParamType, c.parameter);
            EXPECT_EQ(row.CntType, c.kind);
            EXPECT_EQ(row.HasBevel, c.bevel);
            EXPECT_EQ(row.ValueLabWidth, c.width);
            EXPECT_EQ(!row.isHidden(), c.rows[i].shown);
            if (!c.rows[i].shown)
                continue;
            EXPECT_EQ(row.Min, c.rows[i].min);
            EXPECT_EQ(row.Max, c.rows[i].max);
            EXPECT_EQ(row.Value(), program->LAY_X[size_t(i)]->DAT_L[size_t(c.parameter)]);
        }
        for (int i = 4; i < LRARR::kRows; ++i)
            EXPECT_FALSE(!w.ParV[size_t(i)]->isHidden());
    }
}

// A row's edit lands on its layer through the layer page control: stored,
// sent, and shown as the layer holds it; refused or dropped edits send
// nothing and leave the row on the layer's value.
TEST_F(LayerArrayOfFour, RowEditsLandOnTheirLayer) {
    LRARR& w = Open(1);
    const auto layerValue = [&](int i, int n) { return program->LAY_X[size_t(i)]->DAT_L[size_t(n)]; };
    const auto edits = [&] {
        std::vector<std::tuple<int, int, int64_t>> out;
        for (const auto& e : out_.edits)
            out.emplace_back(e.a1, e.number, e.value);
        out_.edits.clear();
        return out;
    };
    using Edits = std::vector<std::tuple<int, int, int64_t>>;

    w.ParV[2]->PutValue(-17);
    EXPECT_EQ(edits(), (Edits{{2, 76, -17}}));
    EXPECT_EQ(layerValue(2, 76), -17);
    EXPECT_EQ(w.ParV[2]->Value(), -17);

    // Outside the level's range: refused by the page control.
    w.ParV[2]->setValueQ(40);
    EXPECT_EQ(edits(), Edits{});
    EXPECT_EQ(w.ParV[2]->Value(), -17);

    // ASR 2 and LFO 2 stand for the whole program while globals are on.
    w.LabP->PutValue(94);
    program->GlobalsON = true;
    w.ParV[1]->PutValue(5);
    EXPECT_EQ(edits(), Edits{});
    EXPECT_EQ(w.ParV[1]->Value(), layerValue(1, 94));
    program->GlobalsON = false;
    w.ParV[1]->PutValue(5);
    EXPECT_EQ(edits(), (Edits{{1, 94, 5}}));

    // A two-state row toggles at a press on its box; others ask the value menu.
    w.LabP->PutValue(21);
    w.ParV_ShowMenu(1);
    EXPECT_EQ(edits(), (Edits{{1, 21, 0}}));
    EXPECT_EQ(w.ParV[1]->Value(), 0);
    std::vector<std::pair<int, int>> asked;
    int answer = 999;
    ScopedCommand menu(Commands::Names::LayerValueMenu,
                       [&](int layer, int n, int64_t, int64_t, QPoint) -> int64_t {
                           asked.emplace_back(layer, n);
                           return answer;
                       });
    w.LabP->PutValue(99);
    w.ParV_ShowMenu(3);
    EXPECT_EQ(edits(), Edits{}) << "a dismissed menu changes nothing";
    answer = 2;
    w.ParV_ShowMenu(3);
    EXPECT_EQ(edits(), (Edits{{3, 99, 2}}));
    EXPECT_EQ(w.ParV[3]->Value(), 2);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{3, 99}, {3, 99}}));

    // Keymaps page: stereo, both keymaps.
    w.ParS[1]->PutValue(1);
    w.ParK1[1]->PutValue(7);
    w.ParK2[1]->PutValue(8);
    EXPECT_EQ(edits(), (Edits{{1, 6, 1}, {1, 0, 7}, {1, 1, 8}}));
    EXPECT_TRUE(!w.ParK2[1]->isHidden()) << "a layer made stereo shows its second keymap";
}

// The insert chain, algorithm and keymap rows open their choosers for the
// row's layer and value instead of a value menu.
TEST_F(LayerArrayOfFour, ChooserRowsOpenTheirChoosers) {
    LRARR& w = Open(1);
    std::vector<std::string> opened;
    ScopedCommand chain(Commands::Names::LayerInsertChain, [&](int ch, int layer, int64_t current) {
        opened.push_back("chain " + std::to_string(ch) + " " + std::to_string(layer) + " " +
                         std::to_string(current));
    });
    ScopedCommand bank(Commands::Names::LayerAlgorithmBank,
                       [&](int layer) { opened.push_back("bank " + std::to_string(layer)); });
    ScopedCommand keymaps(Commands::Names::LayerKeymapSelector,
                          [&](int ch, int layer, int slot, int64_t current, QPoint) {
                              opened.push_back("keymap " + std::to_string(ch) + " " + std::to_string(layer) +
                                               " " + std::to_string(slot) + " " + std::to_string(current));
                          });
    Set(*program, 3, 277, 9);
    w.LabP->PutValue(277);
    w.ParV_ShowMenu(3);
    w.LabP->PutValue(300);
    w.ParV_ShowMenu(2);
    w.ParK_ShowMenu(2, 1);
    EXPECT_EQ(opened, (std::vector<std::string>{"chain 5 3 9", "bank 2", "keymap 5 2 1 31"}));
    EXPECT_TRUE(out_.edits.empty());
}

// Mute and solo LEDs send the layer switch messages and show what was sent;
// solo is one layer at a time.
TEST_F(LayerArrayOfFour, MuteAndSoloSwitchLayers) {
    TestSupport::SentMidi sent;
    LRARR& w = Open(0);
    sent.clear();
    const auto click = [](LEDClass& led) {
        led.SetValue(led.Value == 0 ? 1 : 0);
        emit led.Click(led.Value);
    };
    click(*w.MuteL[3]);
    EXPECT_EQ(sent.sysex(), std::vector<QByteArray>{"F0 07 46 03 00 21 05 03 02 F7"});
    EXPECT_EQ(w.MuteL[3]->Value, 1);
    click(*w.MuteL[3]);
    EXPECT_EQ(sent.sysex(), std::vector<QByteArray>{"F0 07 46 03 00 21 05 03 01 F7"});
    click(*w.SoloL[2]);
    click(*w.SoloL[1]);
    EXPECT_EQ(sent.sysex(),
              (std::vector<QByteArray>{"F0 07 46 03 00 22 05 02 01 F7", "F0 07 46 03 00 22 05 01 01 F7"}));
    EXPECT_EQ(w.SoloL[2]->Value, 0);
    EXPECT_EQ(w.SoloL[1]->Value, 1);
}

// Edits made elsewhere reach the rows: a layer's stereo switch and keymaps,
// and the value of the parameter the Controls rows show.
TEST_F(LayerArrayOfFour, RowsFollowEditsMadeElsewhere) {
    LRARR& w = Open(0);
    Layer_Module::LAY_Parameter(kChannel, 0, 6, 0);
    EXPECT_FALSE(!w.ParK2[0]->isHidden());
    EXPECT_EQ(w.ParS[0]->Value(), 0);
    Layer_Module::LAY_Parameter(kChannel, 3, 0, 99);
    EXPECT_EQ(w.ParK1[3]->Value(), 99);
    Layer_Module::LAY_Parameter(kChannel, 2, 76, 11);
    EXPECT_EQ(w.ParV[2]->Value(), 11);
    // A layer leaving its own effects hides its send row.
    w.LabP->PutValue(278);
    ASSERT_TRUE(!w.ParV[0]->isHidden());
    Layer_Module::LAY_Parameter(kChannel, 0, 280, 0);
    EXPECT_FALSE(!w.ParV[0]->isHidden());
}

// The chooser's menu gives the rows another parameter and shows its number.
TEST_F(LayerArrayOfFour, ChooserMenuPicksTheParameter) {
    LRARR& w = Open(1);
    std::optional<int> choice = 7;
    ScopedValue runner(MenuTree::Runner, [&](const MenuTree&, QPoint) { return choice; });
    w.LabP_ShowMenu();
    EXPECT_EQ(w.PARANO, 7);
    EXPECT_EQ(w.ST->text(), "7");
    EXPECT_EQ(w.LabP->ValueLabel, GEN_StrLayer_Module::LR_Label[7]);
    EXPECT_EQ(w.ParV[0]->Value(), kFour[0].timbre);
    choice = std::nullopt; // dismissed
    w.LabP_ShowMenu();
    EXPECT_EQ(w.PARANO, 7);
    EXPECT_EQ(out_.edits.size(), 0u) << "choosing a parameter edits nothing";
}

// A program with another number of layers arriving re-counts the rows.
TEST_F(LayerArrayOfFour, ArrivingProgramRecountsTheRows) {
    LRARR& w = Open(0);
    program->ProgramLayerNo = 2;
    emit ModelNotifications::instance().programPartChanged(kChannel, ModelNotifications::ProgramPart::Common);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(!w.ParK1[size_t(i)]->isHidden(), i < 2) << i;
        EXPECT_EQ(!w.ParV[size_t(i)]->isHidden(), i < 2) << i;
    }
}

// The arrows step the control the pointer last entered and Return opens
// nothing without one; Escape closes the window and clears its flag.
TEST_F(LayerArrayOfFour, KeysActOnTheControlUnderThePointer) {
    LRARR& w = Open(0);
    ScopedValue holds(ParameterControl::KeymapHoldsData, [](int64_t) { return true; });
    EXPECT_FALSE(w.KeyDown(QString(QChar(13))));
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w.ParK2[2], &enter);
    QCoreApplication::sendEvent(w.ParK2[2], &leave);
    EXPECT_EQ(w.ActCnt, 202);
    EXPECT_TRUE(w.KeyDown(QString(QChar(29))));
    EXPECT_EQ(program->LAY_X[2]->DAT_L[1], kFour[2].keymap2 + 1);
    EXPECT_EQ(w.ParK2[2]->Value(), kFour[2].keymap2 + 1);
    QCoreApplication::sendEvent(w.LabP, &enter);
    EXPECT_TRUE(w.KeyDown(QString(QChar(30))));
    EXPECT_EQ(w.PARANO, 77);
    EXPECT_EQ(w.ParV[0]->ParamType, 77);
    EXPECT_EQ(Declaration_Module::LRARR_Win, 1);
    w.KeyDown(QString(QChar(27)));
    EXPECT_EQ(Declaration_Module::LRARR_Win, 0);
    EXPECT_EQ(LRARR::ifOpen(), nullptr);
}

// The Keymaps rows of 32 layers reach below the window: the page scrolls to
// the last one, which shows its layer.
TEST_F(LayerArray, ThirtyTwoLayersScrollIntoView) {
    std::vector<int64_t> levels;
    for (int i = 0; i < 32; ++i)
        levels.push_back(-i);
    NQ1ProgClass& p = Bring(levels);
    Set(p, 31, 0, 77);
    LRARR& w = LRARR::instance();
    w.ShowMe(31, 76);
    QScrollArea& keymaps = *w.Pages[0];
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(keymaps.verticalScrollBar()->isVisible());
    EXPECT_FALSE(w.ParK1[31]->visibleRegion().boundingRect().height() == 24) << "out of view at first";
    keymaps.ensureWidgetVisible(w.ParK1[31]);
    EXPECT_EQ(w.ParK1[31]->visibleRegion().boundingRect().height(), 24);
    EXPECT_EQ(w.ParK1[31]->Value(), 77);
    EXPECT_FALSE(w.MuteL[31]->isHidden());
    w.ButC_Click(1);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(w.ParV[size_t(i)]->Value(), -i);
    Gallery::Render(w, QStringLiteral("LRARR_ThirtyTwoLayers"));
    ExpectNoTextCut(&w);
}

// Choosing a parameter rebuilds all 32 rows in one go: nothing else runs
// between two rows.
TEST_F(LayerArrayOfFour, RowRebuildsNeverYield) {
    LRARR& w = Open(1);
    bool ran = false;
    QTimer::singleShot(0, &w, [&] { ran = true; });
    w.LabP->PutValue(2);
    w.ShowMe(3, 7);
    Layer_Module::LAY_Parameter(kChannel, 1, 7, 3);
    EXPECT_FALSE(ran);
    EXPECT_EQ(w.ParV[31]->ParamType, 7);
}
