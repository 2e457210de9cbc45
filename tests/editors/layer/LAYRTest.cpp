#include "editors/layer/LAYR.h"
#include "windows/frame/RenWin.h"

#include "state/Declaration_Module.h"
#include "editors/layer/LayerContainer.h"
#include "editors/layer/Layer_Module.h"
#include "editors/layer/panels/LRC_Panel.h"
#include "editors/layer/panels/LRC_PanelGraphs.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/Program_Banks_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "state/MacModule.h"
#include "support/BackgroundMenu.h"
#include "support/CanvasEvents.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"
#include "ui/widgets/canvas/KeyZoneClass.h"
#include "ui/widgets/grids/LscrollClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/FunWinCon.h"
#include "ui/widgets/values/JustCont.h"
#include "ui/widgets/values/LEDClass.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kChannel = 4;

// The window goes with the test, whatever its outcome.
struct WindowGuard {
    ~WindowGuard() {
        if (LAYR::exists())
            delete &LAYR::instance();
    }
};

class LayerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        New_ProgramModule::Initialize_VTXCOM();
        New_ProgramModule::Initialize_VTXLAY();
        New_ProgramModule::Initialize_VTXRQ8();
        New_ProgramModule::RegisterOwners();
        // The value texts the start-up installs, so the pictures show what the user sees.
        Layer_Module::InstallLabels();
    }
    NQ1ProgClass& Bring(int layers) {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(kChannel);
        ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(layers));
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
        return *program;
    }

    ScopedValue<ProgramPageCache> cache{New_ProgramModule::Cache, ProgramPageCache()};
    ScopedValue<std::array<bool, 16>> modes{Declaration_Module::RQ8_MODE, std::array<bool, 16>{}};
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, kChannel};
    ScopedValue<int> layer{Declaration_Module::CUR_LAYER, 0};
    ScopedValue<bool> gonot{Declaration_Module::GONOT, false};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<std::array<std::array<int, 32>, 17>> solo{Layer_Module::SoloL_ON};
    ScopedValue<std::array<std::array<int, 32>, 17>> mute{Layer_Module::MuteL_ON};
    TestSupport::OutboundRecorder out;
    WindowGuard guard;
};

} // namespace

// The window on each of its tabs, with its header where it belongs and the
// layer of the fixture on display.
TEST_F(LayerWindow, EachTabShowsItsViewUnderTheHeader) {
    NQ1ProgClass& p = Bring(3);
    LAYR& w = LAYR::instance();
    w.Edit_Layer(1, true);
    EXPECT_EQ(w.size(), QSize(1024, 740));
    EXPECT_EQ(w.windowTitle(), "Layer 2");
    EXPECT_EQ(w.LCD->text(), LAYR::LayerCaption(1, p.LAY_X[1]->Layer_Name()));
    EXPECT_TRUE(w.LCD->text().startsWith("02   "));
    EXPECT_EQ(w.LCD->geometry(), QRect(15, 39, 214, 28));
    EXPECT_EQ(w.ButL[3]->geometry(), QRect(177, 15, 53, 20));
    EXPECT_EQ(w.MuteL->geometry(), QRect(16, 88, 14, 10));
    EXPECT_EQ(w.SoloL->geometry(), QRect(39, 88, 14, 10));
    EXPECT_EQ(w.ButCT[5]->geometry(), QRect(583, 85, 80, 20));
    EXPECT_EQ(w.ButF[1]->geometry(), QRect(743, 85, 80, 20));
    EXPECT_EQ(w.dral_L->pos(), QPoint(2, 112));
    EXPECT_EQ(w.KeyZone->ValueL[0], p.LAY_X[1]->DAT_L[106]);
    EXPECT_EQ(w.KeyZone->ValueR[0], p.LAY_X[1]->DAT_L[107]);
    // The captions follow the kind of layer on display.
    EXPECT_EQ(w.FM, p.is_FML(1));
    EXPECT_EQ(w.ButF[2]->isVisible(), w.FM);
    EXPECT_EQ(w.ButCT[3]->Caption, w.FM ? "ENV 2" : "ENV 2-3");
    const char* names[6] = {"Keymaps", "Output", "AmpEnv", "Env23", "AsrLfo", "DspCntr"};
    // The page's own panel heads each tab's view.
    using P = LayerContainer::Panel;
    const P top[6] = {P::Key, P::Out, P::ENV1P, P::ENV2P, P::ASRP, P::DSP};
    const char* described[6] = {"KeyMap", "Output", "AmpEnvelope", "Envelope2", "Asr", "Dsp"};
    EXPECT_EQ(w.LRC_BAR->geometry(), QRect(2, 6, 1004, 103));
    for (int tab = 0; tab < 6; ++tab) {
        w.ClickTab(tab);
        EXPECT_EQ(w.dral_L->ScrollMe()->Value, LAYR::TabView(tab, w.FM));
        if (tab < 5 || !w.FM) { // an FM layer's last tab shows its functions under the LFO row
            EXPECT_EQ(w.dral_L->panel(top[tab])->y(), 0) << tab;
        }
        if (described[tab]) {
            ASSERT_TRUE(w.dral_L->lrc(top[tab])) << tab;
            EXPECT_STREQ(w.dral_L->lrc(top[tab])->Description().name, described[tab]);
        }
        // The gallery's pictures of the tabs are drawn after the real start-up.
        EXPECT_EQ(w.grab().size(), QSize(1024, 740)) << names[tab];
    }
}

// The layer switch in the header reads "Layer n" in light text on its dark box.
TEST_F(LayerWindow, TheLayerSwitchShowsItsLayerLegibly) {
    Bring(3);
    LAYR& w = LAYR::instance();
    w.Edit_Layer(2, true);
    EXPECT_EQ(w.SwLayer->ValueLabel, "Layer 3");
    EXPECT_EQ(w.SwLayer->geometry(), QRect(69, 85, 90, 20));
    const QImage image = w.SwLayer->grab().toImage();
    int light = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = image.width() - 80; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            light += qGray(c) > 150 && qBlue(c) - qRed(c) > 40;
        }
    }
    EXPECT_GT(light, 10) << "the text is drawn inside the box in the light value colour";
}

// The window's own keys: a letter plays a note, Escape and Ctrl+W close it.
TEST_F(LayerWindow, ALetterPlaysANoteAndEscapeOrCtrlWCloses) {
    Bring(3);
    QStringList played;
    ScopedCommand play(Commands::Names::PianoPlayKey, [&](const QString& k) { played << k; });
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } closers[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier}, {"Ctrl+W", Qt::Key_W, Qt::ControlModifier}};
    for (const auto& c : closers) {
        SCOPED_TRACE(c.name);
        LAYR& w = LAYR::instance();
        w.Edit_Layer(1, true);
        w.show();
        played.clear();
        QTest::keyClick(&w, Qt::Key_X);
        EXPECT_EQ(played.join(","), "x");
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(&w, c.key, c.modifiers);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(played.join(","), "x") << "closing plays nothing";
    }
}

// The page moves its rows so that the view's row stands at the top; an FM
// layer leaves out envelope 3 and the DSP rows and moves the rest up a row.
TEST_F(LayerWindow, PageArrangesRowsForEachView) {
    LayerContainer page{LayerRef{kChannel, 0}};
    using P = LayerContainer::Panel;
    struct Case {
        bool fm;
        int view;
        P panel;
        int top;
    };
    const Case cases[] = {
        {false, 0, P::Key, 0},     {false, 0, P::Com, 0},       {false, 0, P::ENV1P, 420},
        {false, 2, P::Key, -1000}, {false, 2, P::ENV1P, 0},     {false, 2, P::ECNT, 210},
        {false, 11, P::Fun, 0},    {false, 11, P::DRAL, -1000}, {false, 8, P::DSP, 0},
        {true, 0, P::ENV2P, 1004}, {true, 0, P::ENV3P, -2000},  {true, 6, P::LFO1, -76},
        {true, 6, P::Fun, 58},     {true, 4, P::ASRP, 210},     {true, 6, P::ASRP, -210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.fm ? "FM " : "") << "view " << c.view << " panel " << int(c.panel));
        page.SetFM(c.fm);
        page.ArrControls(c.view);
        EXPECT_EQ(page.panel(c.panel)->y(), c.top);
    }
    page.SetFM(true);
    page.ArrControls(0);
    EXPECT_EQ(page.panel(P::DSP)->x(), -2000);
    page.SetFM(false);
    page.ArrControls(0);
    EXPECT_EQ(page.panel(P::DSP)->x(), 0); // back after the FM arrangement

    // A panel class takes its frame's place at the frame's rectangle.
    auto* panel = new QWidget;
    const QRect frame = page.panel(P::Out)->geometry();
    page.SetPanel(P::Out, panel);
    EXPECT_EQ(page.panel(P::Out), panel);
    EXPECT_EQ(panel->geometry(), frame);
    EXPECT_EQ(panel->parentWidget(), &page);
}

// What the switches show is what the instrument was last told, also when
// another editor changes it.
TEST_F(LayerWindow, MuteAndSoloSwitchesShowWhatWasSent) {
    Bring(3);
    TestSupport::SentMidi sent;
    LAYR& w = LAYR::instance();
    w.Edit_Layer(2, false);
    sent.clear();
    emit w.MuteL->Click(1);
    emit w.SoloL->Click(1);
    EXPECT_EQ(sent.sysex(),
              (std::vector<QByteArray>{"F0 07 46 03 00 21 04 02 02 F7", "F0 07 46 03 00 22 04 02 01 F7"}));
    EXPECT_EQ(w.MuteL->Value, 1);
    EXPECT_EQ(w.SoloL->Value, 1);
    emit w.MuteL->Click(0);
    EXPECT_EQ(sent.sysex(), std::vector<QByteArray>{"F0 07 46 03 00 21 04 02 01 F7"}); // never kind 0
    EXPECT_EQ(w.MuteL->Value, 0);
    // Solo taken by another layer elsewhere: this layer's switch goes off.
    Layer_Module::SoloLayer(kChannel, 0, 1);
    EXPECT_EQ(w.SoloL->Value, 0);
}

// The window follows the layer it was handed: announcements for another
// channel or layer change nothing on it, until a channel is chosen.
TEST_F(LayerWindow, FollowsTheLayerItWasHandedUntilAChannelIsChosen) {
    NQ1ProgClass& p = Bring(3);
    auto other = std::make_shared<NQ1ProgClass>();
    other->SetChannel(kChannel + 1);
    ProgramFixtures::Receive(*other, ProgramFixtures::LayerProgram(3));
    Program_Banks_Module::NQ1EDIT[kChannel + 1] = other;
    ScopedValue<int> chosen{NQ1_Program_Setup_Module::pCUR_CHANNEL};
    LAYR& w = LAYR::instance();
    w.Edit_Layer(1, false);
    auto& hub = ModelNotifications::instance();
    const auto announce = [&](NQ1ProgClass& program, int channel, int layer, int64_t low) {
        program.LAY_X[size_t(layer)]->DAT_L[106] = low;
        emit hub.layerParameterChanged(channel, layer, 106);
    };
    announce(p, kChannel, 1, 30);
    EXPECT_EQ(w.KeyZone->ValueL[0], 30);
    announce(p, kChannel, 2, 31);
    announce(*other, kChannel + 1, 1, 32);
    EXPECT_EQ(w.KeyZone->ValueL[0], 30);

    NQ1_Program_Setup_Module::Select_Prg_Channel(kChannel + 1);
    announce(p, kChannel, 1, 33);
    EXPECT_EQ(w.KeyZone->ValueL[0], 30);
    announce(*other, kChannel + 1, 1, 34);
    EXPECT_EQ(w.KeyZone->ValueL[0], 34);
}

// The header and every panel of the page (graphs included) edit the layer
// the window edits: another layer, or a channel chosen, moves them along.
TEST_F(LayerWindow, HeaderAndPageEditTheLayerTheWindowHandsThem) {
    Bring(3);
    ScopedValue<int> chosen{NQ1_Program_Setup_Module::pCUR_CHANNEL};
    LAYR& w = LAYR::instance();
    const auto expectAll = [&](LayerRef ref) {
        const std::pair<int64_t, int64_t> context{ref.channel, ref.layer};
        EXPECT_EQ(w.LRC_BAR->Context(), context);
        EXPECT_EQ(w.dral_L->Ref(), ref);
        EXPECT_EQ(w.dral_L->LRC_Fun()->Context(), context);
        for (int i = 0; i < LayerContainer::kPanels; ++i)
            if (const LRC_Panel* p = w.dral_L->lrc(LayerContainer::Panel(i))) {
                EXPECT_EQ(p->Context(), context) << p->Description().name;
                if (p->Graphs()) {
                    EXPECT_EQ(p->Graphs()->Ref(), ref) << p->Description().name;
                }
            }
    };
    w.Edit_Layer(1, false);
    expectAll({kChannel, 1});
    w.Edit_Layer(2, false);
    expectAll({kChannel, 2});
    NQ1_Program_Setup_Module::Select_Prg_Channel(kChannel + 1);
    expectAll({kChannel + 1, 2});
}

// Edits made in the window's header go the one way to the edit program and the instrument.
TEST_F(LayerWindow, KeyRangeEditsReachTheProgram) {
    for (int layers : {3, 32}) {
        SCOPED_TRACE(layers);
        NQ1ProgClass& p = Bring(layers);
        LAYR& w = LAYR::instance();
        const int l = layers - 1;
        w.Edit_Layer(l, false);
        out.edits.clear();
        w.KeyZone->ValueL[0] = 40;
        emit w.KeyZone->ValueChangedL(0);
        w.KeyZone->ValueR[0] = 90;
        emit w.KeyZone->ValueChangedR(0);
        EXPECT_EQ(p.LAY_X[size_t(l)]->DAT_L[106], 40);
        EXPECT_EQ(p.LAY_X[size_t(l)]->DAT_L[107], 90);
        ASSERT_EQ(out.edits.size(), 2u);
        EXPECT_EQ(out.edits[0].number, 106);
        EXPECT_EQ(out.edits[0].a1, l);
        EXPECT_EQ(out.edits[1].number, 107);
        EXPECT_EQ(out.edits[1].value, 90);
    }
}

// A click on the display opens the rename pop-up over it with the layer's name
// alone; a committed name renames the layer of the edit program and sends it, with
// anything outside printable ASCII left out and the user told.
TEST_F(LayerWindow, RenameKeepsPrintableAsciiAndSendsTheLayer) {
    NQ1ProgClass& p = Bring(32);
    LAYR& w = LAYR::instance();
    RecordingPrompt prompt;
    TestSupport::SentMidi sent;
    struct Case {
        int layer;
        QString typed;
        QByteArray name; // as the layer then holds it
        bool told;
    };
    const Case cases[] = {
        {9, QStringLiteral("Warm Pad"), "Warm Pad", false},
        {31, QStringLiteral("Caf\u00e9 \u266aBells"), "Caf Bells", true},
        {0, QStringLiteral("Tab\there"), "Tabhere", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        w.Edit_Layer(c.layer, true);
        const QByteArray before = p.LAY_X[size_t(c.layer)]->Layer_Name();
        CanvasEvents::click(*w.LCD, 20, 10);
        RenWin& pop = RenWin::instance();
        ASSERT_TRUE(pop.isVisible());
        EXPECT_EQ(pop.RenText->text(), QString::fromLatin1(before).trimmed());
        EXPECT_EQ(pop.geometry(), QRect(w.LCD->mapToGlobal(QPoint(0, 0)), w.LCD->size()))
            << "the display's own height";
        EXPECT_EQ(pop.RenText->font().pixelSize(), 14);
        sent.clear();
        prompt.messages.clear();
        pop.RenText->setText(c.typed);
        pop.CloseMe();
        EXPECT_EQ(p.LAY_X[size_t(c.layer)]->Layer_Name(), c.name);
        // One layer dump (part 1) for the layer; a request may follow it.
        const QByteArray dump = QByteArray("F0 07 46 03 00 02 00 00 04 01 ") +
                                QByteArray::number(c.layer, 16).rightJustified(2, '0').toUpper() + " 01";
        const auto sx = sent.sysex();
        EXPECT_EQ(
            std::count_if(sx.begin(), sx.end(), [&](const QByteArray& m) { return m.startsWith(dump); }), 1);
        EXPECT_EQ(std::count_if(sx.begin(), sx.end(), [](const QByteArray& m) { return m.size() > 60; }), 1);
        EXPECT_EQ(prompt.messages.size(), c.told ? 1 : 0);
        EXPECT_EQ(w.LCD->text(), LAYR::LayerCaption(c.layer, c.name));
    }
    // The layer renamed is the current channel's; another channel's is untouched.
    auto other = std::make_shared<NQ1ProgClass>();
    other->SetChannel(kChannel + 1);
    ProgramFixtures::Receive(*other, ProgramFixtures::LayerProgram(3));
    Program_Banks_Module::NQ1EDIT[kChannel + 1] = other;
    const QByteArray untouched = other->LAY_X[2]->Layer_Name();
    {
        ScopedValue<int> current(Declaration_Module::CUR_CHANNEL, kChannel);
        EXPECT_TRUE(RenWin::Rename(QStringLiteral("LayerEdit"), 2, RenWin::NameBytes(QStringLiteral("Named"))));
    }
    EXPECT_EQ(p.LAY_X[2]->Layer_Name(), "Named");
    EXPECT_EQ(other->LAY_X[2]->Layer_Name(), untouched);

    // No such layer: nothing renamed, nothing sent.
    sent.clear();
    const QByteArray lost = RenWin::NameBytes(QStringLiteral("Lost"));
    for (const auto& [channel, layer] : {std::pair{kChannel, 32}, {kChannel + 2, 0}, {16, 0}}) {
        ScopedValue<int> current(Declaration_Module::CUR_CHANNEL, channel);
        EXPECT_FALSE(RenWin::Rename(QStringLiteral("LayerEdit"), layer, lost));
    }
    EXPECT_TRUE(sent.sysex().empty());
}

// Off macOS a right click on the window's own background switches full screen
// through its one-entry menu; on macOS it offers nothing.
TEST_F(LayerWindow, RightClickOnTheBackgroundSwitchesFullScreen) {
    Bring(3);
    LAYR& w = LAYR::instance();
    w.Edit_Layer(1, true);
    w.show();
    ScopedValue mac{MacModule::MACX, false};
    TestSupport::BackgroundMenu menu(1);
    const QPoint background = TestSupport::BackgroundMenu::Background(w);
    ASSERT_GE(background.x(), 0);
    menu.ExpectTwoClicksSwitchFullScreen(w, background);
    MacModule::MACX = true;
    menu.RightClick(w, background);
    EXPECT_EQ(menu.menus.size(), 2u);
}
