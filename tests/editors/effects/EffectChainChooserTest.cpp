// The effect chain chooser and the chain editor after the real start-up:
// every context's title, buttons and where a choice lands, and the gallery
// pictures of both windows.
#include "editors/effects/FXC_Sort_Module.h"
#include "editors/effects/FXChainPanel.h"
#include "editors/effects/FXMore.h"
#include "editors/effects/FXRackCon.h"
#include "editors/effects/FXSelect.h"
#include "editors/effects/FXSelectPstID.h"
#include "editors/effects/FXWin.h"
#include "editors/effects/FX_UsageCont.h"
#include "editors/effects/FX_Xat_selector.h"
#include "editors/effects/New_FXModule.h"
#include "editors/effects/WinCopyFXBox.h"
#include "editors/master/Master_AFX.h"
#include "files/NQ1Class.h"
#include "model/EditChains.h"
#include "model/FXALGModule.h"
#include "model/FXChainClass.h"
#include "model/FX_Alg_Class.h"
#include "model/MasterClass.h"
#include "model/ModelNotifications.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjProgramClass.h"
#include "model/StoredImage.h"
#include "params/FX_Module.h"
#include "params/NQ1_Labels_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/ArrivedObjects.h"
#include "support/CanvasEvents.h"
#include "support/ChainFixture.h"
#include "support/Gallery.h"
#include "support/GridEvents.h"
#include "support/ScopedValue.h"
#include "support/StartedProgramFixture.h"
#include "support/TextFits.h"
#include "support/WaitFor.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "ui/widgets/canvas/PBarClass.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/popups/MenuTree.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/FxbButtonClass.h"
#include "ui/widgets/values/ParControlRow.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxPageHost.h"
#include "ui/widgets/virtual/VtxVirCan.h"
#include "windows/frame/LibControl.h"

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;

class EffectChainChooser : public StartedProgram::Fixture {
protected:
    void SetUp() override {
        StartedProgram::Fixture::SetUp();
        // The global settings have arrived: the master's chain choices are taken.
        TestSupport::MasterArrived(*D::NQ1MASTER);
        FXALGModule::FX_Alg_Obj = ChainFixture::Catalogue();
        auto& store = *D::NQ1OBJ;
        store.FXXChain[4100]->CopyFrom(ChainFixture::StoredChainImage("Warm Hall", ChainFixture::SixBoxes()));
        store.FXXChain[4101]->CopyFrom(ChainFixture::StoredChainImage("Bright Plate", {{7, 300, {}}}));
        store.FXXChain[4102]->CopyFrom(ChainFixture::StoredChainImage("Chorus Room", {{12, 302, {}}}));
        const char* presets[] = {"Big Hall",    "Studio EQ",   "Wide Chorus",
                                 "Small Plate", "Slow Chorus", "Air EQ"};
        for (int i = 0; i < 6; ++i)
            store.FX_Box[size_t(300 + i)]->CopyFrom(
                ChainFixture::StoredPresetImage(presets[i], ChainFixture::SixBoxes()[size_t(i)].algorithm));
    }
    void TearDown() override {
        FX_Module::FXCHANGED = false;
        FXALGModule::FX_Alg_Obj = catalogue;
        StartedProgram::Fixture::TearDown();
    }
    std::vector<QWidget*> WindowsToClose() override {
        return {FXWin::ifOpen(), FXSelect::ifOpen(), FXMore::ifOpen(), Master_AFX::ifOpen()};
    }

    // A stored program with its insert and aux 1 chains.
    static void putProgram(int id, const QByteArray& name, int insert, int aux1) {
        ObjProgramClass& p = *D::NQ1OBJ->Program[size_t(id)];
        p.DATA = MemoryBlock(int(ObjProgramClass::OF_Layer(0)) + 1);
        p.ReName(name);
        p.PAR_SET_Common(84, insert);
        p.PAR_SET_Common(96, aux1);
    }

    static int rowOf4100(QTableWidget& g) {
        for (int r = 0; r < g.rowCount(); ++r)
            if (g.item(r, 0)->data(Qt::UserRole).toLongLong() == 4100)
                return r;
        return -1;
    }

    int rowOf(int64_t id) {
        VtxGridControl& g = FXSelect::instance().FXGrid();
        for (int r = 0; r < g.getRows(); ++r)
            if (g.rowValue(r) == id)
                return r;
        return -1;
    }
    // The user presses and lets go on the row of id (on the list's first page).
    // Presses alternate sides, so that two in a row are never a double click.
    void pressRow(int64_t id, Qt::MouseButton button = Qt::LeftButton) {
        VtxGridControl& g = FXSelect::instance().FXGrid();
        const int row = rowOf(id);
        ASSERT_GE(row, 0) << id;
        const int x = (m_presses++ % 2) ? 30 : 120;
        const int y = g.HeadHeight + (row - g.indexTop()) * g.RowHeight + g.RowHeight / 2;
        CanvasEvents::press(g, x, y, button);
        CanvasEvents::release(g, x, y, button);
    }
    int m_presses = 0;

    std::shared_ptr<FX_Alg_Class> catalogue = FXALGModule::FX_Alg_Obj;
    ScopedValue<int> channel{D::CUR_CHANNEL, 0};
    ScopedValue<int> context{D::Cur_LayerPlus};
    ScopedValue<int> fxChannel{D::Cur_FXChannel};
    ScopedValue<int> fxChain{D::Cur_FXChain};
    ScopedValue<ChainRef> edited{New_FXModule::EditedChain};
};

} // namespace

TEST_F(EffectChainChooser, EachContextHasItsTitleButtonsAndParameter) {
    struct Case {
        int context;
        const char* title;
        bool edit;
        bool send;
        std::function<int64_t()> stored; // where the choice lands
    };
    const auto common = [](int p) { return [p] { return New_ProgramModule::PRG_COM(1, p); }; };
    const auto master = [](int p) { return [p] { return D::NQ1MASTER->read_Master(p); }; };
    const Case cases[] = {
        {503, "Program Chn: 2  Select FX Chain for Insert", true, false, common(84)},
        {501, "Program Chn: 2  Select FX Chain for Aux 1", true, true, common(96)},
        {502, "Program Chn: 2  Select FX Chain for Aux 2", true, true, common(108)},
        {701, "Master AUX 1 Override", false, false, master(3162)},
        {702, "Master AUX 2 Override", false, false, master(3164)},
        {504, "Layer: 3  Select FX Chain for Insert", true, false, nullptr},
        {601, "Multi AUX 1 Override", false, false, nullptr},
        {34, "Select FX Chain for Default Song", false, false, nullptr},
        {777, "Select FX Chain for Audio I/O", false, false, nullptr},
        {12, "Select FX Chain", true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        Commands::Run(Commands::Names::EffectChainChooser, c.context, 1, 2, int64_t(4101));
        FXSelect& w = FXSelect::instance();
        EXPECT_EQ(w.windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(w.ButEDIT().isVisible(), c.edit);
        EXPECT_EQ(w.DbCnt().isVisible(), c.send);
        if (c.send) {
            EXPECT_EQ(w.DbCnt().channel(), 1) << "the send of the channel passed";
        }
        EXPECT_EQ(w.LCDfxc().Caption[0], QStringLiteral("4101   Bright Plate")) << "the context's chain";
        EXPECT_TRUE(w.FXBX(0).isVisible());
        EXPECT_FALSE(w.FXBX(1).isVisible());
        ASSERT_EQ(w.FXGrid().getRows(), 3);
        pressRow(4100);
        EXPECT_EQ(w.Cur_Obj, 4100);
        EXPECT_EQ(D::Cur_FXChain, 4100);
        EXPECT_EQ(w.LCDfxc().Caption[0], QStringLiteral("4100   Warm Hall"));
        EXPECT_EQ(w.FXBX(5).mCaption, QStringLiteral("Air EQ")) << "the preview shows the chosen chain's boxes";
        EXPECT_EQ(w.FXBX(5).mTypeCaption, QStringLiteral("EQ"));
        if (c.stored) {
            EXPECT_EQ(c.stored(), 4100);
        }
        emit w.BFXselnone().Click();
        EXPECT_EQ(D::Cur_FXChain, 0) << "SELECT NONE chooses 0";
        if (c.stored) {
            EXPECT_EQ(c.stored(), 0);
        }
        EXPECT_FALSE(w.isVisible()) << "and closes";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The Master FX window's effect strip of channel 4 on the AUX 2 row opens
// this chooser for that program's aux 2 chain; the pick lands there.
TEST_F(EffectChainChooser, TheMasterEffectsStripOfAChannelChoosesItsProgramsAuxChain) {
    Commands::Run(Commands::Names::MainEffects);
    Master_AFX* master = Master_AFX::ifOpen();
    ASSERT_NE(master, nullptr);
    ParControlRow& row = master->ParAux2();
    CanvasEvents::press(row, 59 * 3 + 20, 16);
    CanvasEvents::release(row, 59 * 3 + 20, 20);
    FXSelect* w = FXSelect::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Program Chn: 4  Select FX Chain for Aux 2"));
    pressRow(4100);
    EXPECT_EQ(New_ProgramModule::PRG_COM(3, 108), 4100);
}

// A chain given to a context from elsewhere (the write dialog does so)
// reaches the context's control, and an open chooser's current chain follows
// before the control hears of it; a closed chooser is not made for it.
TEST_F(EffectChainChooser, AChainGivenToItsContextMovesAnOpenChoosersCurrentChain) {
    Commands::Run(Commands::Names::EffectChainChooser, 503, 1, 0, int64_t(0));
    ASSERT_TRUE(FXSelect::exists());
    FXSelect& w = FXSelect::instance();
    ASSERT_EQ(w.Cur_Obj, 0);
    FXSelect::GiveChain(503, 1, 0, 4102);
    EXPECT_EQ(w.Cur_Obj, 4102);
    EXPECT_EQ(D::Cur_FXChain, 4102);
    EXPECT_EQ(New_ProgramModule::PRG_COM(1, 84), 4102);
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(FXSelect::exists());
    FXSelect::GiveChain(503, 1, 0, 4100);
    EXPECT_FALSE(FXSelect::exists()) << "no chooser made for it";
    EXPECT_EQ(New_ProgramModule::PRG_COM(1, 84), 4100);
}

// Both windows show the aux chain's send knob of the program page on a canvas
// of its own: the knob keeps its place on the program page (where it is
// shown too), is drawn whole on the canvas, and a drag there sets the send of
// the program the window was opened for.
TEST_F(EffectChainChooser, TheAuxSendKnobIsShownInPlaceAndSetsTheProgramsSend) {
    ScopedValue prefs(Win_Manage_Module::Pref_Control);
    Win_Manage_Module::Pref_Control[0] = 1;
    Win_Manage_Module::Pref_Control[2] = 0;
    struct Case {
        bool editor;
        int context;
        int parameter;
        QPoint place;
    };
    const Case cases[] = {
        {true, 501, 86, {484, 15}},
        {true, 502, 87, {757, 16}},
        {false, 501, 86, {484, 15}},
        {false, 502, 87, {757, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.editor ? "editor " : "chooser ") << c.context);
        VtXVirPRGCont& knob = *New_ProgramModule::VTXCOM[size_t(c.parameter)];
        ASSERT_EQ(QPoint(int(knob.Left), int(knob.Top)), c.place);
        D::CUR_CHANNEL = 1;
        VtxVirCan* can = nullptr;
        if (c.editor) {
            FXWin::ShowFXEdit(c.context, 0);
            can = &FXWin::instance().DbCnt();
        } else {
            Commands::Run(Commands::Names::EffectChainChooser, c.context, 1, 0, int64_t(4100));
            can = &FXSelect::instance().DbCnt();
        }
        ASSERT_TRUE(can->isVisible());
        EXPECT_EQ(can->control(), &knob);
        EXPECT_EQ(can->channel(), 1);
        EXPECT_EQ(QPoint(int(knob.Left), int(knob.Top)), c.place) << "the program page's place is kept";
        EXPECT_EQ(can->size(), QSize(int(knob.width), int(knob.Height)));
        const QImage face = CanvasEvents::render(*can);
        int drawn = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                drawn += qAlpha(face.pixel(x, y)) != 0;
        EXPECT_GT(drawn, face.width() * face.height() / 2) << "the knob is drawn on the canvas";
        if (c.editor) {
            // Above the racks, with its value text (the knob's rows 64 to 76) in view.
            EXPECT_EQ(can->pos(), QPoint(392, -14));
            QWidget& window = *can->parentWidget();
            for (int y : {64, 70, 76})
                EXPECT_EQ(window.childAt(can->x() + can->width() / 2, can->y() + y), can) << y;
        }

        const int64_t before = knob.mValue;
        const int64_t x = knob.KnLeft + 20;
        CanvasEvents::press(*can, int(x), 40);
        CanvasEvents::drag(*can, int(x), 30);
        CanvasEvents::release(*can, int(x), 30);
        EXPECT_GT(knob.mValue, before);
        EXPECT_EQ(New_ProgramModule::PRG_COM(1, c.parameter), knob.mValue) << "the drag set channel 2's send";
        if (c.editor)
            FXWin::instance().hide();
        else
            FXSelect::instance().hide();
    }
}

// The gallery: the chooser with a chain chosen and its preview, the editor
// with six boxes.
TEST_F(EffectChainChooser, Gallery) {
    putProgram(12, "Split Bass", 4100, 0);
    putProgram(4100, "Warm Keys", 4101, 4100);
    Commands::Run(Commands::Names::EffectChainChooser, 501, 0, 0, int64_t(4100));
    FXSelect& chooser = FXSelect::instance();
    pressRow(4100);
    emit chooser.ButUSE().Click();
    EXPECT_EQ(chooser.size(), QSize(700, 464));
    EXPECT_EQ(chooser.FXGrid().geometry(), QRect(2, 46, 209, 404));
    EXPECT_EQ(chooser.ButEDIT().geometry().topLeft(), QPoint(223, 22));
    Gallery::Render(chooser, QStringLiteral("FXChainSelect"));
    ExpectNoTextCut(&chooser);

    FXChainClass& chain = *D::EditChain(32);
    ASSERT_TRUE(chain.SetChain(ChainFixture::ChainPayload("Warm Hall", ChainFixture::SixBoxes()), 32));
    for (int b = 0; b < 6; ++b)
        ASSERT_TRUE(chain.SetChainBox(ChainFixture::BoxPayload(ChainFixture::SixBoxes()[size_t(b)]), b));
    FXWin::ShowFXEdit(501, 0);
    FXWin& w = FXWin::instance();
    EXPECT_EQ(w.size(), QSize(1026, 620));
    EXPECT_EQ(w.ChainMap().geometry(), QRect(469, 4, 513, 60));
    EXPECT_EQ(w.FXBC().geometry(), QRect(4, 68, 1000, 516)) << "the window's height less 104";
    EXPECT_EQ(w.ChainMap().NoOfFX, 6);
    EXPECT_EQ(w.FXRack(2).LCD().Caption[0], QStringLiteral("302  Wide Chorus"));
    EXPECT_EQ(w.FXRack(2).LCD().Caption[1], QStringLiteral("CHOR 0012 Stereo Chorus"));
    EXPECT_TRUE(w.DbCnt().isVisible()) << "the aux 1 send";
    Gallery::Render(w, QStringLiteral("EffectChain"));
    ExpectNoTextCut(&w);
    w.hide();
    chooser.hide();
}

// The enlarged rack of a six-parameter box in the gallery.
TEST_F(EffectChainChooser, EnlargedRackGallery) {
    FXChainClass& chain = *D::EditChain(35);
    ASSERT_TRUE(chain.SetChain(ChainFixture::ChainPayload("Warm Hall", ChainFixture::SixBoxes()), 35));
    for (int b = 0; b < 6; ++b)
        ASSERT_TRUE(chain.SetChainBox(ChainFixture::BoxPayload(ChainFixture::SixBoxes()[size_t(b)]), b));
    FXMore::ShowBox(ChainRef{35}, 2);
    FXMore& more = FXMore::instance();
    EXPECT_EQ(more.size(), QSize(1000, 132));
    EXPECT_EQ(more.FXRack().height(), 132);
    EXPECT_EQ(more.ExitOK().y(), 105);
    EXPECT_EQ(more.FXRack().LCD().Caption[0], QStringLiteral("302  Wide Chorus"));
    Gallery::Render(more, QStringLiteral("EffectEnlargedRack"));
    ExpectNoTextCut(&more);
    more.close();
}

// The enlarged rack grows by 92 pixels for each further row of parameters.
TEST(EnlargedRack, HeightsFollowTheRowsOfTheAlgorithm) {
    const struct {
        int count, xlines, height;
    } cases[] = {{1, 0, 132},  {10, 0, 132}, {11, 1, 224}, {23, 1, 224}, {24, 2, 316},
                 {36, 2, 316}, {37, 3, 408}, {49, 3, 408}, {50, 4, 500}, {59, 4, 500},
                 {62, 4, 500}, {63, 5, 592}, {73, 5, 592}};
    for (const auto& c : cases) {
        EXPECT_EQ(FXMore::Xlines(c.count), c.xlines) << c.count;
        EXPECT_EQ(FXMore::HeightFor(c.xlines), c.height) << c.count;
    }
    for (int count : {0, 74, 200})
        EXPECT_EQ(FXMore::Xlines(count), -1) << count << " keeps the rows shown before";
}

// A box's parameters stand where the rack's rows put them: ten right of the
// display, then rows of thirteen, 74 pixels apart from 20, each index on a
// place of its own; every parameter of a box stands in a row the enlarged
// rack shows for that box.
TEST(EnlargedRack, ParametersStandInTheRowsTheRackShows) {
    const struct {
        int index, left, top;
    } places[] = {{0, 188, 14},   {1, 268, 14},   {9, 908, 14},   {10, 20, 104},  {11, 94, 104},
                  {12, 168, 104}, {21, 834, 104}, {22, 908, 104}, {23, 20, 194},  {24, 94, 194},
                  {35, 908, 194}, {36, 20, 284},  {37, 94, 284},  {48, 908, 284}, {49, 20, 374},
                  {50, 94, 374},  {58, 686, 374}, {61, 908, 374}, {62, 20, 464},  {63, 94, 464},
                  {70, 612, 464}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.index);
        EXPECT_EQ(New_FXModule::ParameterLeft(p.index), p.left);
        EXPECT_EQ(New_FXModule::ParameterTop(p.index), p.top);
        // The last box's controls, which no window of these tests draws: the
        // controls stay for the run, made here without the start-up.
        const VtXVirPRGCont* control = New_FXModule::VTXFXR(New_FXModule::kBoxes - 1, p.index);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Left, p.left);
        EXPECT_EQ(control->Top, p.top);
    }
    for (int count = 1; count <= 59; ++count) {
        const int drawnAbove = FXMore::HeightFor(FXMore::Xlines(count)) - 32;
        for (int index = 0; index < count; ++index)
            EXPECT_LT(New_FXModule::ParameterTop(index), drawnAbove)
                << "parameter " << index << " of " << count;
    }
}

namespace {

// The catalogue with algorithm 12 holding 59 parameters, the most a box shows.
std::shared_ptr<FX_Alg_Class> CatalogueWithAFullChorus() {
    ChainFixture::Files f = ChainFixture::CatalogueFiles();
    f.counts[12] = char(59);
    QByteArray record = "<FXP012";
    for (int k = 0; k < 59; ++k)
        record += QByteArray::number(k).rightJustified(2, '0') + ChainFixture::ParamRecord(12, k);
    record += ">FXP012";
    const qsizetype from = f.parameters.indexOf("<FXP012");
    const qsizetype to = f.parameters.indexOf(">FXP012") + 7;
    f.parameters.replace(from, to - from, record);
    auto c = std::make_shared<FX_Alg_Class>();
    c->Load(f.names, f.categories, f.counts, f.offsets, f.presetNames, f.parameters);
    return c;
}

} // namespace

// The enlarged rack of a box with 59 parameters: every one is drawn on a
// place of its own, the pointer at its middle finds it, and a wheel notch
// there edits it and none other.
TEST_F(EffectChainChooser, EveryParameterOfAFullBoxHasAPlaceOfItsOwn) {
    FXALGModule::FX_Alg_Obj = CatalogueWithAFullChorus();
    ScopedValue<int> wheelStep{Win_Manage_Module::Pref_Control[0], 1};
    ScopedValue<ChainRef> edited{New_FXModule::EditedChain, ChainRef{35}}; // as the chain editor sets it
    FXChainClass& chain = *D::EditChain(35);
    ASSERT_TRUE(chain.SetChain(ChainFixture::ChainPayload("Warm Hall", ChainFixture::SixBoxes()), 35));
    for (int b = 0; b < 6; ++b)
        ASSERT_TRUE(chain.SetChainBox(ChainFixture::BoxPayload(ChainFixture::SixBoxes()[size_t(b)]), b));
    ASSERT_EQ(chain.NoOfBoxParam[2], 59);
    FXMore::ShowBox(ChainRef{35}, 2);
    FXMore& more = FXMore::instance();
    FXRackCon& rack = more.FXRack();
    EXPECT_EQ(more.size(), QSize(1000, 500));
    EXPECT_EQ(rack.VisibleParameters(), 59);
    const std::vector<VtXVirPRGCont*>& controls = rack.Controls();
    for (int p = 0; p < 59; ++p) {
        SCOPED_TRACE(p);
        const VtXVirPRGCont& c = *controls[size_t(p)];
        ASSERT_TRUE(c.Visible);
        const int x = int(c.Left + c.width / 2), y = int(c.Top + c.Height / 2);
        EXPECT_EQ(rack.HitTest(x, y), p) << "the pointer at its middle finds it";
        EXPECT_LE(c.Left + c.width, rack.width());
        for (int q = 0; q < p; ++q)
            EXPECT_FALSE(controls[size_t(q)]->Left == c.Left && controls[size_t(q)]->Top == c.Top)
                << "parameter " << q << " stands on the same place";
    }
    for (int p : {10, 11, 23, 49, 58}) {
        SCOPED_TRACE(p);
        const VtXVirPRGCont& c = *controls[size_t(p)];
        const std::array<int64_t, 59> before = [&] {
            std::array<int64_t, 59> v{};
            for (int k = 0; k < 59; ++k)
                v[size_t(k)] = chain.Values[2][size_t(k)];
            return v;
        }();
        GridEvents::hover(rack, int(c.Left + c.width / 2), int(c.Top + c.Height / 2));
        EXPECT_TRUE(CanvasEvents::wheel(rack, true));
        for (int k = 0; k < 59; ++k)
            EXPECT_EQ(chain.Values[2][size_t(k)], before[size_t(k)] + (k == p ? 1 : 0)) << "parameter " << k;
    }
    Gallery::Render(more, QStringLiteral("EffectEnlargedRackFull"));
    more.close();
}

// The usage pane lists the programs that use the chosen chain and follows
// the store.
TEST_F(EffectChainChooser, UsageFollowsTheChoiceAndTheStore) {
    putProgram(12, "Split Bass", 4100, 0);
    putProgram(20, "Glass Pad", 4101, 0);
    Commands::Run(Commands::Names::EffectChainChooser, 503, 0, 0, int64_t(4100));
    FXSelect& w = FXSelect::instance();
    w.resize(690, w.height());
    emit w.ButUSE().Click();
    ASSERT_TRUE(w.FX_Usage().isVisible());
    EXPECT_EQ(w.width(), 700) << "widened to show the pane";
    EXPECT_TRUE(w.FX_Usage().EditF().toPlainText().contains(QStringLiteral("Split Bass")));
    EXPECT_FALSE(w.FX_Usage().EditF().toPlainText().contains(QStringLiteral("Glass Pad")));
    pressRow(4101);
    EXPECT_TRUE(w.FX_Usage().EditF().toPlainText().contains(QStringLiteral("Glass Pad")));
    putProgram(30, "Night Choir", 0, 4101);
    emit ModelNotifications::instance().storedObjectChanged(ObjProgramClass::kObjectType, 30);
    EXPECT_TRUE(w.FX_Usage().EditF().toPlainText().contains(QStringLiteral("Night Choir")));
    const QString shown = w.FX_Usage().EditF().toPlainText();
    EXPECT_TRUE(shown.endsWith(QLatin1Char('\n'))) << "each line ends with an end of line";
    w.FX_Usage().DisplayUsage(0);
    EXPECT_EQ(w.FX_Usage().EditF().toPlainText(), shown) << "no chain leaves the text";
    // The progress bar sits just above the buttons at the bottom of the pane.
    EXPECT_EQ(w.FX_Usage().height(), w.height());
    w.FX_Usage().resize(260, 300);
    EXPECT_EQ(w.FX_Usage().RefreshB().y(), 264);
    EXPECT_EQ(w.FX_Usage().ButClose().y(), 264);
    EXPECT_EQ(w.FX_Usage().pbAR().geometry(), QRect(0, 246, 273, 6));
    EXPECT_EQ(w.FX_Usage().EditF().height(), 211);
    emit w.FX_Usage().ButClose().Click();
    EXPECT_FALSE(w.FX_Usage().isVisible());
    EXPECT_TRUE(w.FXCatSel().isVisible());
    EXPECT_EQ(w.width(), 700);
}

// A contextual click on a row opens the chain's menu without applying the chain.
TEST_F(EffectChainChooser, AContextualClickDoesNotApplyTheChain) {
    Commands::Run(Commands::Names::EffectChainChooser, 503, 1, 0, int64_t(4101));
    FXSelect& w = FXSelect::instance();
    const int64_t before = New_ProgramModule::PRG_COM(1, 84);
    bool menuShown = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            menuShown = true;
            menu->close();
        }
    });
    pressRow(4100, Qt::RightButton);
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(w.Cur_Obj, 0);
    EXPECT_EQ(D::Cur_FXChain, 4101);
    EXPECT_EQ(New_ProgramModule::PRG_COM(1, 84), before);
}

// Each chooser's list says what it chooses when it gets the keyboard focus.
TEST_F(EffectChainChooser, TheChooserListsSpeakWhatTheyChooseOnFocus) {
    QStringList spoken;
    ScopedValue on(Speech_Module::SpeechON, true);
    ScopedValue speaker(Speech_Module::Speaker, [&](const QString& t) { spoken << t; });
    ScopedValue voice(Speech_Module::VoiceAvailable, [] { return true; });
    FXSelectPstID& presets = FXSelectPstID::instance();
    const struct {
        QWidget* list;
        const char* words;
    } cases[] = {{&FXSelect::instance().FXGrid(), "Select Effect"},
                 {&presets.PFXGrid(), "Select Effect Preset"}};
    for (const auto& c : cases) {
        spoken.clear();
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(c.list, &in);
        ASSERT_TRUE(TestSupport::WaitFor([] { return !Speech_Module::TalkPending(); }, 5000));
        EXPECT_EQ(spoken, QStringList{QString::fromLatin1(c.words)});
    }
    delete &presets;
}

// The preset chooser and the box import window in the gallery.
TEST_F(EffectChainChooser, PresetAndImportGallery) {
    FXSelectPstID& presets = FXSelectPstID::instance();
    presets.LayerPlus = 35;
    presets.Box_pos = 2;
    EXPECT_EQ(presets.size(), QSize(433, 481));
    EXPECT_EQ(presets.PFXGrid().rowCount(), 6);
    EXPECT_EQ(presets.ButF().geometry().top(), 49) << "every button on screen";
    Gallery::Render(presets, QStringLiteral("FXPresetSelect"));
    ExpectNoTextCut(&presets);
    delete &presets;

    WinCopyFXBox& import = WinCopyFXBox::instance();
    import.setWindowTitle(QStringLiteral("PasteFX Box From..."));
    import.FXGrid().setCurrentCell(rowOf4100(import.FXGrid()), 1);
    EXPECT_EQ(import.FromPN, 4100);
    EXPECT_FALSE(import.ButL(5).isHidden());
    // Each box is an effect box button: its name and its category on the rack picture.
    const auto* fifth = import.findChild<FxbButtonClass*>(QStringLiteral("ButL5"));
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->size(), QSize(185, 20));
    EXPECT_FALSE(fifth->mCaption.isEmpty());
    EXPECT_FALSE(fifth->mTypeCaption.isEmpty());
    EXPECT_EQ(fifth->mTypeCaption, fifth->mTypeCaption.toUpper());
    EXPECT_TRUE(import.ExitC1().isHidden()) << "nothing can be undone there";
    Gallery::Render(import, QStringLiteral("PasteFXBoxFrom"));
    ExpectNoTextCut(&import);
    delete &import;
}

// The category filter lists each chain that holds an effect of the kind, once.
TEST_F(EffectChainChooser, TheCategoryFilterListsTheChainsOfAKindOnce) {
    EXPECT_EQ(FXC_Sort_Module::KindsOf("RVRB"), (std::vector<QString>{"Reverb"}));
    EXPECT_EQ(FXC_Sort_Module::KindsOf("DLY "), (std::vector<QString>{"Delay"})) << "a three-letter code";
    EXPECT_EQ(FXC_Sort_Module::KindsOf("CDLY"), (std::vector<QString>{"Chorus", "Delay"}));
    EXPECT_TRUE(FXC_Sort_Module::KindsOf("STIM").empty());
    Commands::Run(Commands::Names::EffectChainChooser, 503, 0, 0, int64_t(0));
    FXSelect& w = FXSelect::instance();
    w.ShowKind(QStringLiteral("Chorus"));
    ASSERT_EQ(w.FXGrid().getRows(), 2) << "4100 has two chorus boxes and is listed once";
    EXPECT_EQ(w.FXGrid().rowValue(0), 4100);
    EXPECT_EQ(w.FXGrid().rowValue(1), 4102);
    w.ShowKind(QStringLiteral("reverb"));
    EXPECT_EQ(w.FXGrid().getRows(), 2);
    // A chain stored later is listed at the next question.
    D::NQ1OBJ->FXXChain[4200]->CopyFrom(ChainFixture::StoredChainImage("New Verb", {{7, 300, {}}}));
    emit ModelNotifications::instance().storedObjectChanged(ObjFXChainClass::kObjectType, 4200);
    w.ShowKind(QStringLiteral("Reverb"));
    EXPECT_EQ(w.FXGrid().getRows(), 3);
    EXPECT_FALSE(w.FXCatSel().isHidden());
    Gallery::Render(w, QStringLiteral("FXChainSelectCategories"));
    ExpectNoTextCut(&w);
    // The filter's buttons: a category narrows the list under its name, a list button shows its list.
    emit w.FXCatSel().BFXcat(2).Click();
    EXPECT_EQ(w.FXGrid().getRows(), 2) << "Chorus";
    emit w.FXCatSel().BFX(0).Click();
    EXPECT_GT(w.FXGrid().getRows(), 2) << "Found";
}

// MANAGER lays the object browser for effect chains over the chooser and
// becomes "Close"; closing brings back the controls of the context only.
TEST_F(EffectChainChooser, TheLibraryPaneCoversTheChooserAndGivesBackTheContextsControls) {
    struct Case {
        int context;
        bool edit;
        bool send;
    };
    for (const Case& c : {Case{503, true, false}, Case{701, false, false}, Case{501, true, true}}) {
        SCOPED_TRACE(c.context);
        Commands::Run(Commands::Names::EffectChainChooser, c.context, 0, 0, int64_t(4100));
        FXSelect& w = FXSelect::instance();
        ASSERT_TRUE(w.FXBX(0).isVisible());
        emit w.ButUSE().Click();
        ASSERT_TRUE(w.Usage);
        emit w.ButLib().Click();
        ASSERT_TRUE(w.LibShown());
        EXPECT_FALSE(w.Usage) << "the library ends the usage state";
        EXPECT_EQ(w.ButLib().Caption, QStringLiteral("Close"));
        for (QWidget* own : std::initializer_list<QWidget*>{&w.FXGrid(), &w.LCDfxc(), &w.ButEDIT(), &w.ButUSE(),
                                                             &w.BFXselnone(), &w.ExitC(), &w.DbCnt(),
                                                             &w.FXCatSel(), &w.FX_Usage(), &w.FXBX(0)})
            EXPECT_FALSE(own->isVisible()) << own->objectName().toStdString();
        EXPECT_TRUE(w.ButLib().isVisible()) << "the same button closes the pane";
        LibControl* pane = LibControl::Of(&w);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->TypeObj, ObjFXChainClass::kObjectType);
        EXPECT_EQ(pane->geometry(), QRect(0, 0, w.width(), w.height()));
        EXPECT_EQ(pane->GetCaption_BN(4100, 1), QStringLiteral("Warm Hall"));
        emit w.ButLib().Click();
        EXPECT_FALSE(w.LibShown());
        EXPECT_EQ(w.ButLib().Caption, QStringLiteral("MANAGER"));
        EXPECT_EQ(w.ButLib().TextColor, 0xFFEEC68A);
        EXPECT_EQ(w.ButEDIT().isVisible(), c.edit);
        EXPECT_EQ(w.DbCnt().isVisible(), c.send);
        EXPECT_TRUE(w.FXGrid().isVisible());
        EXPECT_TRUE(w.FXCatSel().isVisible());
        EXPECT_FALSE(w.FXBX(0).isVisible()) << "the preview is empty until the next choice";
        if (c.context == 501) {
            emit w.ButLib().Click();
            Gallery::Render(w, QStringLiteral("FXChainSelectLibrary"));
            ExpectNoTextCut(&w);
        }
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The value texts of the effect pages after the real start-up: a parameter
// name from the catalogue (empty without it), a common-page value by its code.
TEST_F(EffectChainChooser, EffectParameterNamesAndChainCommonValuesHaveTexts) {
    namespace L = LabelFamilies;
    L::Query name;
    name.effect = 12;
    name.value = 3;
    EXPECT_EQ(L::Text(L::kEffectParameterName, name), QStringLiteral("Par 3"));
    name.effect = 999;
    EXPECT_EQ(L::Text(L::kEffectParameterName, name), QString()) << "an algorithm the catalogue lacks";
    FXALGModule::FX_Alg_Obj.reset();
    name.effect = 12;
    EXPECT_EQ(L::Text(L::kEffectParameterName, name), QString()) << "no catalogue";
    L::Query common;
    common.parameter = 88;
    common.value = 3;
    EXPECT_EQ(L::Text(L::kEffectChainCommon, common), NQ1_Labels_Module::PEPASR(3));
    common.parameter = 50;
    common.value = 17;
    EXPECT_EQ(L::Text(L::kEffectChainCommon, common), QStringLiteral("17"));
}

// A paste the store does not take (a factory slot) leaves the context's chain.
TEST_F(EffectChainChooser, ARefusedPasteChoosesNothing) {
    D::NQ1OBJ->FXXChain[12]->CopyFrom(ChainFixture::StoredChainImage("Factory Room", {{7, 300, {}}}));
    Commands::Run(Commands::Names::EffectChainChooser, 503, 1, 0, int64_t(4101));
    FXSelect& w = FXSelect::instance();
    const int64_t before = New_ProgramModule::PRG_COM(1, 84);
    int choice = 1;
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{
        MenuTree::Runner, [&](const MenuTree&, QPoint) -> std::optional<int> { return choice; }};
    const auto contextClick = [&](int64_t id) { pressRow(id, Qt::RightButton); };
    contextClick(4100); // copy
    choice = 2;
    contextClick(12); // paste onto a factory slot
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages.last().contains(QStringLiteral("factory slot")));
    EXPECT_EQ(QString::fromLatin1(D::NQ1OBJ->FXXChain[12]->Name()).trimmed(), QStringLiteral("Factory Room"));
    EXPECT_EQ(w.Cur_Obj, 0);
    EXPECT_EQ(New_ProgramModule::PRG_COM(1, 84), before);
}
