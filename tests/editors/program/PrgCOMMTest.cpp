#include "editors/program/PrgCOMM.h"

#include "app/WindowManagement.h"
#include "state/Declaration_Module.h"
#include "editors/layer/LAYR.h"
#include "editors/layer/Layer_Module.h"
#include "editors/organ/RQ8Win.h"
#include "editors/program/CMN_ComCon.h"
#include "editors/program/CMN_FXCon.h"
#include "editors/program/LayerSumCon.h"
#include "editors/program/Pad_Cntrol.h"
#include "editors/program/Pad_CommonCon.h"
#include "editors/program/PadsCon.h"
#include "editors/program/ProgSelect.h"
#include "midi/FIFOClass.h"
#include "midi/MIDI_IO.h"
#include "midi/Master_Module.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "midi/NRPN_Module.h"
#include "midi/ReplyHooks.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/Program_Banks_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "params/New_ProgramModule.h"
#include "params/ProgCommExtraModule.h"
#include "state/MacModule.h"
#include "support/BackgroundMenu.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/MidiRig.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"
#include "support/WaitFor.h"
#include "ui/widgets/values/ButtonLayerClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/ModEditCont.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"
#include "windows/main/BankCont.h"
#include "windows/main/BankFixture.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "ui/widgets/canvas/NoteIndClass.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace New_ProgramModule;
using TestSupport::OutboundRecorder;

namespace {

namespace D = Declaration_Module;

// A program on channel 5 in the edit buffer (three layers, or the organ
// fixture), the page tables with their owners, and the window closed again
// after each test.
class ProgramCommonWindow : public ::testing::Test {
protected:
    static constexpr int kChannel = 5;

    void SetUp() override {
        Initialize_VTXCOM();
        Initialize_VTXLAY();
        Initialize_VTXRQ8();
        RegisterOwners();
        // The value texts the start-up installs, so the pictures show what the user sees.
        Layer_Module::InstallLabels();
        PrgCOMM::StartUp();
        // The shell's openers, as the start-up binds them (the main window's EDIT).
        Win_Manage_Module::StartUp();
        load(ProgramFixtures::LayerProgram(3));
    }

    void TearDown() override {
        if (PrgCOMM* w = PrgCOMM::ifOpen())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void load(const ProgramFixtures::ProgramParts& parts) {
        auto p = std::make_shared<NQ1ProgClass>();
        p->SetChannel(kChannel);
        ProgramFixtures::Receive(*p, parts);
        Program_Banks_Module::NQ1EDIT[kChannel] = p;
        p->Display_Common(kChannel);
        program = p.get();
    }

    static void activate(QWidget& w) {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &e);
    }

    PrgCOMM& open() {
        EXPECT_TRUE(PrgCOMM::ShowForCurrentChannel());
        PrgCOMM* w = PrgCOMM::ifOpen();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    int asks(ModelOutbound::Part part) const {
        int n = 0;
        for (const auto& a : out.asked)
            n += a.part == part && a.channel == kChannel ? 1 : 0;
        return n;
    }

    ScopedValue<ProgramPageCache> cache{Cache, ProgramPageCache()};
    ScopedValue<std::array<bool, 16>> modes{D::RQ8_MODE};
    ScopedValue<int> channel{D::CUR_CHANNEL, kChannel};
    ScopedValue<int> layer{D::CUR_LAYER, 0};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<std::function<qint64()>> clock{EditorWindowBase::Clock};
    ScopedValue<decltype(Commands::Bound)> commands{Commands::Bound};
    OutboundRecorder out;
    std::unique_ptr<QObject> following = FollowModel();
    NQ1ProgClass* program = nullptr;
};

TEST_F(ProgramCommonWindow, OpensOnItsCommonPageWithTheProgram) {
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
    PrgCOMM& w = open();
    EXPECT_TRUE(D::PrgCOMM_Win);
    EXPECT_EQ(w.size(), QSize(PrgCOMM::kWidth, PrgCOMM::kHeight));
    EXPECT_EQ(w.minimumSize(), QSize(935, 250));
    EXPECT_EQ(w.ArrType, 1);
    EXPECT_EQ(w.CMN_Com()->geometry(), QRect(12, 60, 900, 100));
    EXPECT_TRUE(w.CMN_Com()->isVisible());
    EXPECT_FALSE(w.CMN_FX()->isVisible());
    EXPECT_TRUE(w.ButVPT()->isVisible());
    EXPECT_FALSE(w.ButC(12)->isVisible()) << "no pads button";
    EXPECT_EQ(w.LSUM()->L_Count, 2);
    EXPECT_EQ(w.LCD()->Caption[3], QStringLiteral("Layers: 3"));

    // The routing page and back; any other page leaves both hidden.
    w.ArrangeComm(2);
    EXPECT_EQ(w.CMN_FX()->geometry(), QRect(12, 60, 820, 100));
    EXPECT_EQ(w.CMN_Com()->geometry(), QRect(-40, -300, 10, 100));
    EXPECT_FALSE(w.CMN_Com()->isVisible());
    w.ArrangeComm(0);
    EXPECT_FALSE(w.CMN_Com()->isVisible());
    EXPECT_FALSE(w.CMN_FX()->isVisible());
    EXPECT_TRUE(w.LSUM()->isVisible());
}

// Activations give one request each, 50 ms later: a storm of them (and the
// return from our own menu) one request in all.
TEST_F(ProgramCommonWindow, AsksOncePerRealActivation) {
    qint64 now = 5000;
    EditorWindowBase::Clock = [&] { return now; };
    PrgCOMM& w = open();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !w.Dreq().isActive(); }));
    out.asked.clear();

    out.addressesForgotten = 0;
    now += 1000;
    for (int i = 0; i < 5; ++i, now += 20)
        activate(w);
    EXPECT_TRUE(w.Dreq().isActive());
    EXPECT_EQ(w.Dreq().interval(), 50);
    EXPECT_EQ(asks(ModelOutbound::Part::ProgramCommon), 0) << "not before the delay";
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !w.Dreq().isActive(); }));
    EXPECT_EQ(asks(ModelOutbound::Part::ProgramCommon), 1);
    EXPECT_EQ(asks(ModelOutbound::Part::ProgramSummary), 1);
    EXPECT_GE(out.addressesForgotten, 1);
    EXPECT_EQ(Declaration_Module::Accept_Note, 1);

    // Two real activations before the timer fires still make one request.
    out.asked.clear();
    now += 1000;
    activate(w);
    now += 1000;
    activate(w);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !w.Dreq().isActive(); }));
    EXPECT_EQ(asks(ModelOutbound::Part::ProgramCommon), 1);

    // The File menu's flag skips one request, and only one.
    out.asked.clear();
    w.NoDump = true;
    now += 1000;
    activate(w);
    EXPECT_FALSE(w.Dreq().isActive());
    EXPECT_FALSE(w.NoDump);
    now += 1000;
    activate(w);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !w.Dreq().isActive(); }));
    EXPECT_EQ(asks(ModelOutbound::Part::ProgramCommon), 1);

    // A mono switch that went out asks again through the same timer.
    out.asked.clear();
    ASSERT_TRUE(ReplyHooks::RequestProgramCommonAgain);
    ReplyHooks::RequestProgramCommonAgain();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !w.Dreq().isActive(); }));
    EXPECT_EQ(asks(ModelOutbound::Part::ProgramCommon), 1);

    // The channel now holds an organ program: the window goes, asking nothing.
    out.asked.clear();
    D::RQ8_MODE[kChannel] = true;
    now += 1000;
    activate(w);
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(asks(ModelOutbound::Part::ProgramCommon), 0);
}

// Gestures on the two pages reach the edit program and land on the
// instrument as the parameter's own edit message.
TEST_F(ProgramCommonWindow, GesturesOnThePagesLandOnTheInstrument) {
    PrgCOMM& w = open();
    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    NRPN_Module::Reset_NRPNs();
    rig.start(":NQ2 SE", ":NQ2 SE");
    TestSupport::RealOutbound real;

    enum class Gesture { WheelUp, WheelDown, Click };
    struct Case {
        int page; // 1 common, 2 routing
        int parameter;
        Gesture gesture;
        int64_t before;
        int64_t after;
        int address; // the parameter whose edit address the message carries
        int wire;    // the value the instrument keeps there
    };
    const Case cases[] = {
        {1, 55, Gesture::WheelUp, -10, -11, 55, -11}, // "Out Gain" knob
        {1, 58, Gesture::WheelDown, 5, 6, 58, 6},     // "Out Pan" knob
        {1, 100, Gesture::Click, 0, 1, 36, 1},        // "Globals" LED, at its own address
        {2, 86, Gesture::WheelDown, 40, 41, 86, 41},  // aux 1 "Send" (post: switch 186 off)
        {2, 187, Gesture::Click, 0, 1, 87, 20 + 128}, // aux 2 pre/post travels with its send
    };
    StoreCommon(kChannel, 186, 0);
    StoreCommon(kChannel, 87, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        w.ArrangeComm(c.page);
        VtxPageHost& page = c.page == 1 ? static_cast<VtxPageHost&>(*w.CMN_Com()) : *w.CMN_FX();
        PRG_COM_SET(kChannel, c.parameter, c.before);
        StoreCommon(kChannel, c.parameter, c.before);
        // What the user sees before the gesture: the page painted from the model.
        w.DisplayProg();
        CanvasEvents::render(page);
        const VtXVirPRGCont& control = *VTXCOM[size_t(c.parameter)];
        // An LED takes the press on its light only.
        const QPoint at =
            control.CntType == 1
                ? QPoint(int(control.Left + control.KnLeft + 8), int(control.Top + control.KnTop + 6))
                : QPoint(int(control.Left + control.width / 2), int(control.Top + control.Height / 2));
        const int applied = synth.editsApplied();
        if (c.gesture == Gesture::Click) {
            CanvasEvents::click(page, at.x(), at.y());
        } else {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), page.mapToGlobal(QPointF(at)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&page, &move);
            EXPECT_TRUE(CanvasEvents::wheel(page, c.gesture == Gesture::WheelDown));
        }
        EXPECT_EQ(PRG_COM(kChannel, c.parameter), c.after);
        EXPECT_EQ(program->CMN_E[size_t(c.parameter)], c.after);
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() > applied; }));
        const auto a = NRPN_Module::Get_Prog_NRPN(c.address);
        EXPECT_EQ(synth.editValue({kChannel, 1, 0, a[0], a[1], a[2]}), c.wire);
    }

    // The program's key (an extra row) goes as its own class 1 message.
    w.ArrangeComm(1);
    PRG_COM_SET(kChannel, 401, 3);
    CanvasEvents::render(*w.CMN_Com());
    const VtXVirPRGCont& key = *VTXCOM[401];
    const QPoint at(int(key.Left + key.width / 2), int(key.Top + key.Height / 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w.CMN_Com()->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.CMN_Com(), &move);
    const int applied = synth.editsApplied();
    CanvasEvents::wheel(*w.CMN_Com(), true);
    EXPECT_EQ(PRG_COM(kChannel, 401), 4);
    EXPECT_EQ(program->CMN_E[401], 4);
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() > applied; }));
    EXPECT_EQ(synth.editValue({kChannel, 1, 0, 10, 0, 1}), 4);
}

// "Monophonic" and "Portamento" decide which of their neighbours show, from
// whichever window they were changed.
TEST_F(ProgramCommonWindow, MonoAndPortamentoShowTheirNeighbours) {
    PrgCOMM& w = open();
    struct Case {
        int64_t mono, porta;
        bool legato, attack; // 103, 104, 199 follow "Legato Play"; 105 and 38 "Attack"
    };
    for (const Case c : {Case{0, 1, false, false}, Case{1, 0, true, false}, Case{1, 1, true, true},
                         Case{0, 0, false, false}, Case{1, 1, true, true}}) {
        SCOPED_TRACE(testing::Message() << "mono " << c.mono << " porta " << c.porta);
        // Portamento first: switched on while mono is off it must stay without effect.
        PCMN_ValueChanged(kChannel, 104, c.porta);
        PCMN_ValueChanged(kChannel, 102, c.mono);
        for (int n : {103, 104, 199})
            EXPECT_EQ(VTXCOM[size_t(n)]->Visible, c.legato) << n;
        for (int n : {105, 38})
            EXPECT_EQ(VTXCOM[size_t(n)]->Visible, c.attack) << n;
        // A hidden control takes no press: the page under it stays untouched.
        const VtXVirPRGCont& attack = *VTXCOM[105];
        const int hit =
            w.CMN_Com()->HitTest(int(attack.Left + attack.width / 2), int(attack.Top + attack.Height / 2));
        EXPECT_EQ(hit >= 0, c.attack);
    }
    // The routing page follows the aux 1 type: a unit limits its send to 100.
    w.ArrangeComm(2);
    for (const auto& [type, max] : {std::pair{1, 100}, std::pair{0, 120}}) {
        PCMN_ValueChanged(kChannel, 176, type);
        EXPECT_EQ(PRG_COM(kChannel, 86), 0) << "a new type starts its send from 0";
        PCMN_ValueChanged(kChannel, 86, max);
        CanvasEvents::render(*w.CMN_FX());
        const VtXVirPRGCont& send = *VTXCOM[86];
        const QPoint at(int(send.Left + send.width / 2), int(send.Top + send.Height / 2));
        QMouseEvent move(QEvent::MouseMove, QPointF(at), w.CMN_FX()->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.CMN_FX(), &move);
        CanvasEvents::wheel(*w.CMN_FX(), true);
        EXPECT_EQ(PRG_COM(kChannel, 86), max) << "type " << type << ": a step up stops at the limit";
    }

    // Closed, a change announced for the program creates no window.
    w.close();
    PCMN_ValueChanged(kChannel, 102, 1);
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
    EXPECT_FALSE(D::PrgCOMM_Win);
}

// A change shows from the program the window edits, wherever the cursor has
// gone since (no channel was chosen).
TEST_F(ProgramCommonWindow, ModeNeighboursFollowTheWindowsProgramWithTheCursorElsewhere) {
    open();
    ScopedValue<int> elsewhere{D::CUR_CHANNEL, kChannel + 1};
    for (const int64_t mono : {1, 0, 1}) {
        SCOPED_TRACE(mono);
        PCMN_ValueChanged(kChannel, 104, 1);
        PCMN_ValueChanged(kChannel, 102, mono);
        for (int n : {103, 104, 199, 105, 38})
            EXPECT_EQ(VTXCOM[size_t(n)]->Visible, mono == 1) << n;
    }
}

// The header's commands: pages, the pads page, the layer menus, and the
// commands whose windows bind their opener.
TEST_F(ProgramCommonWindow, CommandsOfTheHeader) {
    PrgCOMM& w = open();
    std::optional<int> choice;
    std::vector<QStringList> menus;
    ScopedValue runner{MenuTree::Runner, [&](const MenuTree& tree, QPoint) {
                           QStringList captions;
                           for (const MenuEntry& e : tree.entries)
                               captions << e.caption;
                           menus.push_back(captions);
                           return choice;
                       }};
    const auto click = [&](int index) { CanvasEvents::click(*w.ButC(index), 5, 5); };

    // "Layer Mixer" stands in the header, clear of the other commands.
    const QRect mixerAt = w.ButC(8)->geometry();
    EXPECT_EQ(w.ButC(8)->parentWidget(), w.MoonC());
    EXPECT_TRUE(w.ButC(8)->isVisible());
    EXPECT_TRUE(QRect(QPoint(0, 0), w.MoonC()->size()).contains(mixerAt));
    for (int i = 0; i <= 13; ++i) {
        if (i != 8 && w.ButC(i)->isVisible()) {
            EXPECT_FALSE(w.ButC(i)->geometry().intersects(mixerAt)) << i;
        }
    }
    for (Button_Class* b : {w.ButMod(), w.ButVPT(), w.ButCCseq()})
        EXPECT_FALSE(b->geometry().intersects(mixerAt));

    click(2);
    EXPECT_EQ(w.ArrType, 2);
    EXPECT_TRUE(w.CMN_FX()->isVisible());
    click(3);
    EXPECT_EQ(w.ArrType, 1);

    // The pads page moves the strip and the pages away; any command button
    // then only closes it and puts them back.
    const QPoint strip = w.LSUM()->pos(), com = w.CMN_Com()->pos(), fx = w.CMN_FX()->pos();
    w.ShowPads();
    EXPECT_TRUE(w.pads_on);
    EXPECT_EQ(w.PAD()->geometry(), QRect(0, 60, w.width(), w.height() - 60));
    EXPECT_EQ(w.LSUM()->x(), -4000);
    EXPECT_EQ(w.CMN_Com()->x(), -4200);
    w.resize(1100, 700);
    EXPECT_EQ(w.PAD()->geometry(), QRect(0, 60, 1100, 640)) << "the pads reach the window's edges";
    EXPECT_EQ(w.LSUM()->size(), QSize(1100, 700 - 158)) << "the strip fills the window below its top";
    menus.clear();
    click(0);
    EXPECT_TRUE(menus.empty()) << "File waits for the pads page to close";
    EXPECT_FALSE(w.pads_on);
    EXPECT_FALSE(w.PAD()->isVisible());
    EXPECT_EQ(w.LSUM()->pos(), strip);
    EXPECT_EQ(w.CMN_Com()->pos(), com);
    EXPECT_EQ(w.CMN_FX()->pos(), fx);

    // Remove and duplicate list the strip's layers; a dismissal changes nothing.
    w.LSUM()->LYR(1)->Set_NameCap(QStringLiteral("Violas"));
    out.edits.clear();
    click(10);
    click(13);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0], (QStringList{"Remove 1 ", "Remove 2 Violas", "Remove 3 "}));
    EXPECT_EQ(menus[1].value(1), QStringLiteral("Duplicate 2 Violas"));
    EXPECT_EQ(w.LayerMenu(QStringLiteral("Remove ")).tags(), (std::vector<int>{100, 101, 102}));
    EXPECT_TRUE(out.edits.empty());
    EXPECT_TRUE(out.dumps.empty());

    // Commands whose windows bind their opener; unbound they do nothing.
    QStringList opened;
    ScopedCommand mixer(Commands::Names::LayerMixer, [&] { opened << "mixer"; });
    ScopedCommand map(Commands::Names::ProgramControlMap, [&] { opened << "map"; });
    for (int i : {4, 5, 7, 8, 9, 11})
        click(i);
    CanvasEvents::click(*w.ButVPT(), 5, 5);
    EXPECT_EQ(opened, (QStringList{"mixer", "map"}));
    EXPECT_TRUE(PrgCOMM::ifOpen()) << "an unbound command leaves the window as it was";
}

// A program of one layer: the remove menu offers it, and the instrument is
// never asked to remove the only layer.
TEST_F(ProgramCommonWindow, TheOnlyLayerIsNotRemoved) {
    load(ProgramFixtures::LayerProgram(1));
    PrgCOMM& w = open();
    RecordingPrompt prompt;
    std::vector<QStringList> menus;
    ScopedValue runner{MenuTree::Runner, [&](const MenuTree& tree, QPoint) -> std::optional<int> {
                           menus.push_back({});
                           for (const MenuEntry& e : tree.entries)
                               menus.back() << e.caption;
                           return 100;
                       }};
    CanvasEvents::click(*w.ButC(10), 5, 5);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].size(), 1);
    EXPECT_EQ(prompt.messages, QStringList{"Layer 1 cannot be removed!"});
    EXPECT_TRUE(out.edits.empty());
    EXPECT_TRUE(out.commands.empty());
    EXPECT_EQ(program->ProgramLayerNo, 1);
}

// The main window's EDIT opens the editor that fits the channel's program.
TEST_F(ProgramCommonWindow, MainWindowEditOpensTheEditorOfTheProgram) {
    ScopedValue store{D::NQ1OBJ, BankFixture::Store()};
    RQ8Win::StartUp(nullptr);
    BankCont bank;
    CanvasEvents::click(*bank.ButEDIT, 5, 5);
    EXPECT_NE(PrgCOMM::ifOpen(), nullptr);
    EXPECT_EQ(RQ8Win::ifOpen(), nullptr);
    PrgCOMM::ifOpen()->close();

    load(ProgramFixtures::OrganProgram());
    ASSERT_TRUE(D::RQ8_MODE[kChannel]);
    CanvasEvents::click(*bank.ButEDIT, 5, 5);
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
    ASSERT_NE(RQ8Win::ifOpen(), nullptr);
    RQ8Win::ifOpen()->close();
}

// EDIT right after an organ program was chosen on the instrument: the edit
// buffer still holds the last program, so the program common window opens
// and asks; the answer says organ, and the organ editor takes its place. Once
// its own request was answered, an organ common part the window did not ask
// for only closes it.
TEST_F(ProgramCommonWindow, EditAfterChoosingAnOrganProgramOpensTheOrganEditor) {
    ScopedValue store{D::NQ1OBJ, BankFixture::Store()};
    RQ8Win::StartUp(nullptr);
    BankCont bank;
    CanvasEvents::click(*bank.ButEDIT, 5, 5);
    PrgCOMM* w = PrgCOMM::ifOpen();
    ASSERT_NE(w, nullptr);
    activate(*w);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return asks(ModelOutbound::Part::ProgramCommon) > 0; }));
    load(ProgramFixtures::OrganProgram());
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
    ASSERT_NE(RQ8Win::ifOpen(), nullptr) << "the organ editor, at the first EDIT";
    RQ8Win::ifOpen()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The window has had the answer to its own request: a layer program.
    load(ProgramFixtures::LayerProgram(3));
    PrgCOMM& again = open();
    out.asked.clear();
    activate(again);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return asks(ModelOutbound::Part::ProgramCommon) > 0; }));
    load(ProgramFixtures::LayerProgram(3));
    ASSERT_NE(PrgCOMM::ifOpen(), nullptr);
    load(ProgramFixtures::OrganProgram());
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
    EXPECT_EQ(RQ8Win::ifOpen(), nullptr) << "not asked for: nothing opens";
}

// An activation asks the instrument; its replies put the program on the
// display, the layer strip and the pages.
TEST_F(ProgramCommonWindow, RepliesToTheActivationFillTheWindow) {
    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    rig.start(":NQ2 SE", ":NQ2 SE");
    TestSupport::RealOutbound real;
    NQ1_MIDI_Declarations_Module::Reset_FIFO();
    ScopedValue receive{NQ1_MIDI_Module::FIFO_Receive, [](const MemoryBlock& message) {
                            NQ1_MIDI_Declarations_Module::FIFO->Receive(message);
                        }};
    ProgramFixtures::ProgramParts held = ProgramFixtures::LayerProgram(4);
    held.name = "Choir Pad";
    ProgramFixtures::Hold(synth, 0, kChannel, held);

    PrgCOMM& w = open();
    activate(w);
    ASSERT_TRUE(
        MidiRig::waitFor([&] { return w.LSUM()->LYR(3)->CapName == QStringLiteral("Layer 4"); }, 5000));
    EXPECT_EQ(w.LSUM()->L_Count, 3);
    EXPECT_TRUE(w.LCD()->Caption[0].endsWith(QStringLiteral("Choir Pad")));
    EXPECT_EQ(w.LCD()->Caption[3], QStringLiteral("Layers: 4"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(w.LSUM()->LYR(i)->isHidden()) << i;
        EXPECT_EQ(w.LSUM()->LYR(i)->CapName, QStringLiteral("Layer %1").arg(i + 1));
    }
    EXPECT_EQ(w.LSUM()->LYR(1)->KeyL, held.layers[1].byteAt(2) % 128);
    Gallery::Render(w, QStringLiteral("PrgCOMM_FromInstrument"));
    ExpectNoTextCut(&w);
}

// The strip opens a layer in the layer editor and mutes or solos layers on
// the instrument; its marks follow what went out, from here or elsewhere.
TEST_F(ProgramCommonWindow, LayerStripReachesTheLayerEditorAndTheInstrument) {
    ScopedValue solo{Layer_Module::SoloL_ON};
    ScopedValue mute{Layer_Module::MuteL_ON};
    PrgCOMM& w = open();
    TestSupport::SentMidi sent;
    LayerSumCon& strip = *w.LSUM();

    strip.LYR_PopMute(1, 1);
    EXPECT_EQ(sent.sysex(), std::vector<QByteArray>{
                                Master_Module::Print_Command({0x21, kChannel, 1, 2}).toHex(' ').toUpper()});
    EXPECT_EQ(strip.LYR(1)->Mute, 1);
    EXPECT_EQ(Layer_Module::MuteL_ON[kChannel][1], 1);

    // A solo made in another window shows on the strip: one layer at most.
    Layer_Module::SoloLayer(kChannel, 2, 1);
    Layer_Module::SoloLayer(kChannel, 0, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(strip.LYR(i)->Solo, i == 0 ? 1 : 0) << i;

    // Incoming notes of the channel light the indicator until the marks of
    // the program window are cleared; those of another display stay.
    const auto marked = [&] {
        return CanvasEvents::render(*strip.NoteInd()).pixel(NoteIndClass::MarkX(60), 0) ==
               qRgb(0, 0xFF, 0xFF);
    };
    emit ModelNotifications::instance().noteArrived(1, kChannel, 60);
    EXPECT_TRUE(marked());
    emit ModelNotifications::instance().notesCleared(2);
    EXPECT_TRUE(marked());
    emit ModelNotifications::instance().notesCleared(1);
    EXPECT_FALSE(marked());

    strip.LYR_Click(2);
    LAYR* editor = LAYR::ifOpen();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(D::CUR_LAYER, 2);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Layer 3"));
    editor->close();
}

// The layer strip and the common, effect and pad pages edit the channel the
// window edits; a channel chosen moves them along.
TEST_F(ProgramCommonWindow, PagesEditTheChannelTheWindowHandsThem) {
    ScopedValue mute{Layer_Module::MuteL_ON};
    ScopedValue<int> chosen{NQ1_Program_Setup_Module::pCUR_CHANNEL};
    PrgCOMM& w = open();
    for (const int ch : {kChannel, kChannel + 1}) {
        SCOPED_TRACE(ch);
        if (ch != kChannel)
            NQ1_Program_Setup_Module::Select_Prg_Channel(ch);
        const std::pair<int64_t, int64_t> context{ch, 0};
        EXPECT_EQ(w.CMN_Com()->Context(), context);
        EXPECT_EQ(w.CMN_FX()->Context(), context);
        EXPECT_EQ(w.PAD()->PadCom().Context(), context);
        EXPECT_EQ(w.PAD()->Pad(15).Context(), context);
        out.asked.clear();
        w.PAD()->RequestPads();
        ASSERT_EQ(out.asked.size(), 1u);
        EXPECT_EQ(out.asked[0].channel, ch);
        w.LSUM()->LYR_PopMute(1, 1);
        EXPECT_EQ(Layer_Module::MuteL_ON[size_t(ch)][1], 1);
    }
}

// The modulation panel covers the window; closed, it gives back the page
// that was current. The pads' program button opens the program chooser.
TEST_F(ProgramCommonWindow, OverlaysGiveBackThePageTheyCovered) {
    PrgCOMM& w = open();
    w.ArrangeComm(2);
    const QPoint header = w.MoonC()->pos();
    CanvasEvents::click(*w.ButMod(), 5, 5);
    ASSERT_TRUE(w.ModEdit()->isVisible());
    EXPECT_EQ(w.ModEdit()->geometry(), QRect(0, 0, w.width(), w.height()));
    EXPECT_FALSE(w.MoonC()->isVisible());
    EXPECT_FALSE(w.LSUM()->isVisible());
    EXPECT_LT(w.CMN_FX()->x(), -1000);
    w.ModEdit()->HideMe();
    EXPECT_TRUE(w.MoonC()->isVisible());
    EXPECT_EQ(w.MoonC()->pos(), header);
    EXPECT_TRUE(w.LSUM()->isVisible());
    EXPECT_EQ(w.CMN_FX()->geometry(), QRect(12, 60, 820, 100)) << "the routing page, not the common page";
    EXPECT_FALSE(w.CMN_Com()->isVisible());

    w.ShowPads();
    emit w.PAD()->ChooseProgram();
    ProgSelect* chooser = ProgSelect::ifOpen();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->TypeX, QStringLiteral("Pad"));
    EXPECT_TRUE(bool(chooser->SetPadProgram));
    chooser->close();
}

// A click on the program's key opens its value menu; the choice is stored
// and goes out as the key's own edit message, nothing else.
TEST_F(ProgramCommonWindow, KeyMenuChoiceIsStoredAndSent) {
    PrgCOMM& w = open();
    LabelFamilies::Scoped labels{LabelFamilies::kCommon, [](const LabelFamilies::Query& q) {
                                     return q.parameter == 401 ? QStringLiteral("Key %1").arg(q.value)
                                                               : QString();
                                 }};
    std::vector<int> offered;
    int choice = 7;
    ScopedValue runner{MenuTree::Runner, [&](const MenuTree& tree, QPoint) -> std::optional<int> {
                           offered = tree.tags();
                           return choice;
                       }};
    PRG_COM_SET(kChannel, 401, 2);
    CanvasEvents::render(*w.CMN_Com());
    out.edits.clear();
    const VtXVirPRGCont& key = *VTXCOM[401];
    CanvasEvents::click(*w.CMN_Com(), int(key.Left + key.width / 2), int(key.Top + key.Height - 4));
    EXPECT_EQ(offered, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(PRG_COM(kChannel, 401), 7);
    EXPECT_EQ(program->CMN_E[401], 7);
    ASSERT_EQ(out.edits.size(), 1u);
    const ModelOutbound::EditMessage& e = out.edits[0];
    EXPECT_EQ(e.sender, ModelOutbound::Sender::Any);
    EXPECT_EQ(std::tuple(e.channel, e.cls, e.a1, e.a2, e.a3, e.a4, e.value),
              std::tuple(kChannel, 1, 0, 10, 0, 1, int64_t{7}));

    // Sending switched off: stored and shown, not sent.
    out.edits.clear();
    ScopedValue gonot{D::GONOT, true};
    choice = 9;
    CanvasEvents::click(*w.CMN_Com(), int(key.Left + key.width / 2), int(key.Top + key.Height - 4));
    EXPECT_EQ(PRG_COM(kChannel, 401), 9);
    EXPECT_EQ(program->CMN_E[401], 9);
    EXPECT_TRUE(out.edits.empty());
}

TEST_F(ProgramCommonWindow, ShowsAThreeLayerAndAnOrganProgram) {
    PrgCOMM& w = open();
    const QImage image = CanvasEvents::render(w);
    EXPECT_EQ(image.size(), QSize(955, 600));
    EXPECT_EQ(w.MoonC()->geometry(), QRect(12, 2, 923, 56));
    EXPECT_EQ(w.LSUM()->geometry().topLeft(), QPoint(-4, 158));
    EXPECT_EQ(w.ButC(0)->geometry(), QRect(35, 29, 53, 20));
    EXPECT_EQ(w.ButC(2)->geometry(), QRect(568, 10, 56, 20));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w.LSUM()->LYR(i)->isHidden()) << i;
    EXPECT_TRUE(w.LSUM()->LYR(3)->isHidden());
    EXPECT_TRUE(w.LCD()->Caption[0].endsWith(QString::fromLatin1(program->ProgramName())));
    // The pages show the fixture's values.
    for (int n : {37, 55, 58, 100, 102})
        EXPECT_EQ(VTXCOM[size_t(n)]->mValue, PRG_COM(kChannel, n)) << n;
    w.ArrangeComm(2);
    const QImage routing = CanvasEvents::render(w);
    for (int n : {84, 86, 87, 176, 177})
        EXPECT_EQ(VTXCOM[size_t(n)]->mValue, PRG_COM(kChannel, n)) << n;
    // The section captions stand on the routing page's backdrop.
    const QRect captions = QRect(w.CMN_FX()->pos() + QPoint(40, 3), QSize(60, 14));
    bool captionDrawn = false;
    for (int x = captions.left(); x < captions.right(); ++x)
        for (int y = captions.top(); y < captions.bottom(); ++y)
            captionDrawn |= qGray(routing.pixel(x, y)) > 150;
    EXPECT_TRUE(captionDrawn);

    // Escape closes the window, and the windows that belong to it hear of it.
    int closing = 0;
    QObject::connect(&w, &PrgCOMM::Closing, [&] { ++closing; });
    CanvasEvents::key(w, Qt::Key_Escape);
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
    EXPECT_EQ(closing, 1);
    EXPECT_FALSE(D::PrgCOMM_Win);
    EXPECT_EQ(Declaration_Module::Accept_Note, 0);

    // An organ program: the window is not shown for it (so the gallery has no
    // picture of it); drawn anyway, it keeps its size.
    load(ProgramFixtures::OrganProgram());
    EXPECT_FALSE(PrgCOMM::ShowForCurrentChannel());
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
    PrgCOMM& organ = PrgCOMM::instance();
    organ.resize(955, 600);
    const QImage organImage = CanvasEvents::render(organ);
    EXPECT_EQ(organImage.size(), QSize(955, 600));
    organ.close();
}

} // namespace

// Off macOS a right click on the window's own background offers one entry that
// switches full screen; twice gives the window back its state. A right click
// on a control, or on macOS, does not offer it.
TEST_F(ProgramCommonWindow, RightClickOnTheBackgroundSwitchesFullScreen) {
    PrgCOMM& w = open();
    w.show();
    ScopedValue mac{MacModule::MACX, false};
    TestSupport::BackgroundMenu menu(1);
    const QPoint background = TestSupport::BackgroundMenu::Background(w);
    ASSERT_GE(background.x(), 0);
    menu.ExpectTwoClicksSwitchFullScreen(w, background);

    menu.choice = std::nullopt;
    menu.RightClick(w, background);
    EXPECT_FALSE(w.isFullScreen()) << "a dismissed menu changes nothing";
    menu.menus.clear();
    menu.RightClick(*w.ButMod(), QPoint(5, 5));
    MacModule::MACX = true;
    menu.RightClick(w, background);
    EXPECT_TRUE(menu.menus.empty());
}
