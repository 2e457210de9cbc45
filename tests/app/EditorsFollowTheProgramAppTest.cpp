// The program editors as the running program opens them, against a fake
// instrument on the loopback: the real start-up, the main window's buttons,
// the program window's layer strip and the layer editor's controls.
#include "app/App.h"
#include "app/MessageBoxPrompt.h"
#include "editors/layer/Copy_ModuleBuffers.h"
#include "editors/layer/LAYR.h"
#include "editors/layer/LayerContainer.h"
#include "editors/organ/RQ8Win.h"
#include "editors/organ/RQC_Panel.h"
#include "editors/performance/Mix_Module.h"
#include "editors/performance/MixerNQ1Class.h"
#include "editors/performance/MixerP.h"
#include "editors/program/LayerSumCon.h"
#include "editors/program/PrgCOMM.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiTraffic.h"
#include "midi/NRPN_Module.h"
#include "model/EditObjects.h"
#include "model/InfoRecordReader.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/NQ1ProgClassFields.h"
#include "model/Program_Banks_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/Bytes.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/MenuBar.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentFixture.h"
#include "support/MidiRig.h"
#include "support/MultiMasterParts.h"
#include "support/PowerCycle.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/SettledLog.h"
#include "support/StartedProgram.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/KeyZoneClass.h"
#include "ui/widgets/grids/VtxPrgGridControl.h"
#include "ui/widgets/values/ButtonChanClass.h"
#include "ui/widgets/values/ButtonLayerClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/JustCont.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "windows/frame/EditorWindow.h"
#include "windows/main/BankCont.h"
#include "windows/main/ChannelCon.h"
#include "windows/main/VMAIN.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>

namespace {

namespace D = Declaration_Module;

constexpr int kChannel = 0;

class EditorsOfTheRunningProgram : public ::testing::Test {
protected:
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != App::MainWindow() && w->isVisible())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::Close();
    }

    // The program starts with the instrument's ports saved; the instrument
    // answers who it is and plays `program` on the channel, which the
    // working copies do not hold.
    void start(const ProgramFixtures::ProgramParts& parts, int program) {
        ProgramFixtures::Hold(synth, 0, kChannel, parts);
        MultiMasterParts::PutMaster(synth, 3, MultiMasterParts::MixerBlock({{program, 1, 64, 100}}));
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        App::OpenMainWindow(); // as the splash window does; it asks who is there
        ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
        settle();
        bank = VMAIN::instance().BankCnt();
        ASSERT_NE(bank, nullptr);
        ASSERT_EQ(D::CUR_CHANNEL, kChannel);
    }

    // Until the instrument has answered everything asked so far.
    void settle() {
        TestSupport::SettleLog([this] { return synth.received().size(); });
    }

    static void press(QWidget& control, int x = 5, int y = 5) { CanvasEvents::click(control, x, y); }

    // The organ program as program 2, turned to on the instrument, its editor
    // opened with EDIT; none when a step did not come.
    RQ8Win* openOrganEditor(const ProgramFixtures::ProgramParts& organ) {
        start(organ, 1);
        if (HasFatalFailure())
            return nullptr;
        synth.send(QByteArray::fromHex("c002"));
        if (!MidiRig::waitFor([] { return D::CUR_Prg[kChannel] == 2; }))
            return nullptr;
        settle();
        press(*bank->ButEDIT);
        if (!MidiRig::waitFor([] { return RQ8Win::ifOpen() && RQ8Win::ifOpen()->isVisible(); }, 5000))
            return nullptr;
        settle();
        return RQ8Win::ifOpen();
    }

    // The requests for channel 1's edit program since `from`, by part, in
    // order of first asking ("common x1", "layer 1 x2", ...).
    QStringList partsAsked(size_t from) const {
        static const char* const kParts[] = {"common", "layer", "organ", "summary", "info", "control map"};
        QStringList order;
        std::map<QString, int> times;
        for (size_t i = from; i < synth.received().size(); ++i) {
            const QByteArray& m = synth.received()[i];
            if (m.size() != 13 || !m.startsWith(QByteArray::fromHex("F00746030002000000")) ||
                Bytes::at(m, 11) != 0)
                continue;
            const int part = Bytes::at(m, 9);
            const QString name = (part < 6 ? QString::fromLatin1(kParts[part]) : QString::number(part)) +
                                 (part == 1 ? QString(" %1").arg(Bytes::at(m, 10) + 1) : QString());
            if (times[name]++ == 0)
                order << name;
        }
        QStringList counted;
        for (const QString& name : order)
            counted << QString("%1 x%2").arg(name).arg(times[name]);
        return counted;
    }

    // Wheel notches at a point of a canvas, the pointer moved there first.
    static void wheelAt(QWidget& w, QPointF at, int steps) {
        QMouseEvent move(QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
        for (int i = 0; i < std::abs(steps); ++i) {
            QWheelEvent e(at, w.mapToGlobal(at), QPoint(), QPoint(0, steps > 0 ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&w, &e);
        }
    }
    // The panel of the layer editor's page that shows a layer control, and the control's middle.
    static std::pair<QWidget*, QPoint> control(LayerContainer& page, int parameter) {
        const VtXVirPRGCont& c = *New_ProgramModule::VTXLAY[size_t(parameter)];
        QWidget* panel = page.panel(LayerContainer::PanelOfLayerGroup(c.Group));
        EXPECT_NE(panel, nullptr) << parameter;
        EXPECT_TRUE(c.Visible) << parameter;
        if (panel)
            CanvasEvents::render(*panel);
        return {panel, QPoint(int(c.Left + c.width / 2), int(c.Top + c.Height / 2))};
    }
    static void wheel(LayerContainer& page, int parameter, int steps) {
        const auto [panel, at] = control(page, parameter);
        if (panel)
            wheelAt(*panel, at, steps);
    }

    // Ctrl with the keys whose control characters are Enter (Ctrl+C), Escape
    // (Ctrl+[) and the arrows (Ctrl+\\, Ctrl+], Ctrl+^, Ctrl+_), pressed with
    // the pointer over a control at `at` of `panel`, on the panel and on its
    // window: none opens a pop-up or box, closes the window, changes the
    // control's value or sends anything. Edit > Copy is off, as in the effect
    // chain editor, so Ctrl+C reaches the window.
    void expectCtrlKeysDoNothing(QWidget& panel, QPoint at, QWidget& window,
                                 const std::function<int64_t()>& value) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), panel.mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&panel, &move);
        // A pop-up or box a key brings up is counted and closed from its own loop.
        int shown = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* up = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                                : QApplication::activeModalWidget()) {
                ++shown;
                up->close();
            }
        });
        closer.start(0);
        const struct {
            Qt::Key key;
            char text;
            const char* name;
        } cases[] = {
            {Qt::Key_C, 3, "Ctrl+C"},
            {Qt::Key_BracketLeft, 27, "Ctrl+["},
            {Qt::Key_BracketRight, 29, "Ctrl+]"},
            {Qt::Key_Backslash, 28, "Ctrl+\\"},
            {Qt::Key_AsciiCircum, 30, "Ctrl+^"},
            {Qt::Key_Underscore, 31, "Ctrl+_"},
        };
        QAction* copy = App::MenuBar()->Item(QStringLiteral("EditCopy")).action();
        const bool copies = copy->isEnabled();
        copy->setEnabled(false);
        const auto restore = qScopeGuard([&] { copy->setEnabled(copies); });
        const int64_t before = value();
        const size_t received = synth.received().size();
        for (const auto& c : cases) {
            for (QWidget* target : {&panel, &window}) {
                SCOPED_TRACE(std::string(c.name) +
                             (target == &panel ? " on the control's panel" : " on the window"));
                QTest::sendKeyEvent(QTest::Click, target, c.key, QString(QChar(c.text)), Qt::ControlModifier);
                QCoreApplication::processEvents();
                EXPECT_TRUE(window.isVisible());
                EXPECT_EQ(shown, 0) << "a pop-up came";
                EXPECT_EQ(value(), before);
            }
        }
        settle();
        EXPECT_EQ(synth.received().size(), received) << "the instrument was sent something";
    }

    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    RecordingPrompt user;
    BankCont* bank = nullptr;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

// The first EDIT on an organ program the working copies do not hold opens
// the organ editor, with the organ part the instrument holds: also when the
// instrument's word on the program comes in answer to another window's
// request (the mixer asks every channel's program as it opens).
TEST_F(EditorsOfTheRunningProgram, FirstEditOnAnOrganProgramOpensTheOrganEditor) {
    const ProgramFixtures::ProgramParts organ = ProgramFixtures::OrganProgram();
    start(organ, 1);
    synth.send(QByteArray::fromHex("c002")); // the user turns to program 2 on the instrument
    ASSERT_TRUE(MidiRig::waitFor([] { return D::CUR_Prg[kChannel] == 2; }));
    settle();
    ASSERT_FALSE(D::RQ8_MODE[kChannel]) << "nothing is known of the program yet";
    for (const bool mixerAsks : {true, false}) {
        SCOPED_TRACE(mixerAsks ? "the mixer asks too" : "EDIT alone");
        if (mixerAsks)
            press(*bank->ButMix);
        press(*bank->ButEDIT);
        ASSERT_TRUE(MidiRig::waitFor([] { return RQ8Win::ifOpen() && RQ8Win::ifOpen()->isVisible(); }, 5000))
            << "the organ editor, at the first EDIT";
        settle();
        RQ8Win* w = RQ8Win::ifOpen();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(D::RQ8Win_win);
        EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
        const NQ1ProgClass& p = *Program_Banks_Module::NQ1EDIT[kChannel];
        EXPECT_TRUE(p.RQ8on);
        EXPECT_EQ(p.DAT_K.toByteArray(), organ.organ.toByteArray());
        // Again from a program the editor knows nothing of.
        w->close();
        for (QWidget* m : QApplication::topLevelWidgets())
            if (m != App::MainWindow() && m->isVisible())
                m->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Program_Banks_Module::NQ1EDIT[kChannel] = std::make_shared<NQ1ProgClass>();
        Program_Banks_Module::NQ1EDIT[kChannel]->SetChannel(kChannel);
        D::RQ8_MODE[kChannel] = false;
    }
}

// When the instrument turns the channel to a program of the other kind, the
// editor of the kind it no longer holds closes: the organ editor on a
// standard program, the layer editor on an organ program.
TEST_F(EditorsOfTheRunningProgram, EditorOfTheOtherKindClosesWhenTheChannelChangesKind) {
    start(ProgramFixtures::LayerProgram(3), 1);
    struct Step {
        const char* what;
        ProgramFixtures::ProgramParts next; // what the instrument turns to
        const char* turn;
        int program;
    };
    const Step steps[] = {
        {"the layer editor, on an organ program", ProgramFixtures::OrganProgram(), "c002", 2},
        {"the organ editor, on a standard program", ProgramFixtures::LayerProgram(3), "c003", 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const bool organOpen = D::RQ8_MODE[kChannel];
        press(*bank->ButEDIT);
        QPointer<QWidget> editor;
        if (organOpen) {
            ASSERT_TRUE(
                MidiRig::waitFor([] { return RQ8Win::ifOpen() && RQ8Win::ifOpen()->isVisible(); }, 5000));
            editor = RQ8Win::ifOpen();
        } else {
            ASSERT_TRUE(MidiRig::waitFor(
                [] {
                    PrgCOMM* w = PrgCOMM::ifOpen();
                    return w && w->LSUM()->LYR(1)->CapName == QStringLiteral("Layer 2");
                },
                5000));
            press(*PrgCOMM::ifOpen()->LSUM()->LYR(1), 120, 17);
            ASSERT_TRUE(MidiRig::waitFor([] { return LAYR::exists() && LAYR::instance().isVisible(); }));
            editor = &LAYR::instance();
        }
        settle();
        ASSERT_TRUE(editor && editor->isVisible());

        ProgramFixtures::Hold(synth, 0, kChannel, step.next);
        synth.send(QByteArray::fromHex(step.turn)); // the user turns to another program on the instrument
        ASSERT_TRUE(MidiRig::waitFor([&] { return D::CUR_Prg[kChannel] == step.program; }));
        EXPECT_TRUE(MidiRig::waitFor([&] { return D::RQ8_MODE[kChannel] != organOpen; }, 5000));
        EXPECT_TRUE(MidiRig::waitFor([&] { return !editor || !editor->isVisible(); }, 5000))
            << "the editor of the kind the channel no longer holds closes";
        EXPECT_FALSE(organOpen ? D::RQ8Win_win : D::LAYR_Win);
        settle();
    }
}

// The first EDIT of an organ program the working copies do not hold asks
// each part of the channel's program once: the common and the layer summary
// (the program window asks them before it knows the program), then the organ
// block, the info pages, the first layer and the control map. The organ
// editor that takes over from the program window asks nothing again, and
// EDIT on the program once known asks each part once as well.
TEST_F(EditorsOfTheRunningProgram, EditOnAnOrganProgramAsksEachPartOnce) {
    const ProgramFixtures::ProgramParts organ = ProgramFixtures::OrganProgram();
    start(organ, 1);
    synth.send(QByteArray::fromHex("c002")); // the user turns to program 2 on the instrument
    ASSERT_TRUE(MidiRig::waitFor([] { return D::CUR_Prg[kChannel] == 2; }));
    settle();
    struct Case {
        const char* what;
        QStringList parts;
    };
    const Case cases[] = {
        {"the first EDIT",
         {"common x1", "summary x1", "organ x1", "info x1", "layer 1 x1", "control map x1"}},
        {"EDIT on the program known", {"common x1", "organ x1", "info x1", "layer 1 x1", "control map x1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t from = synth.received().size();
        press(*bank->ButEDIT);
        ASSERT_TRUE(MidiRig::waitFor([] { return RQ8Win::ifOpen() && RQ8Win::ifOpen()->isVisible(); }, 5000));
        settle();
        EXPECT_EQ(partsAsked(from), c.parts);
        EXPECT_EQ(Program_Banks_Module::NQ1EDIT[kChannel]->WholeProgram(), 2);
        RQ8Win::ifOpen()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Ctrl+C in the organ editor copies the channel's program as the instrument
// holds it: each of its parts is read once, also when the window manager
// gives the editor back the focus as the copy's transfer window closes.
TEST_F(EditorsOfTheRunningProgram, CtrlCInTheOrganEditorReadsEachPartOnce) {
    RQ8Win* opened = openOrganEditor(ProgramFixtures::OrganProgram());
    ASSERT_NE(opened, nullptr);
    RQ8Win& editor = *opened;
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(MidiRig::waitFor([&] { return editor.isActiveWindow(); }));
    settle();
    ScopedValue copied{Copy_Module::Copy_Program};
    Copy_Module::Copy_Program.fill(QByteArray());
    // Time stands still from here: the focus given back comes at once, and
    // well after the editor's last activation.
    const qint64 at = EditorWindowBase::Clock() + 1000;
    ScopedValue clock{EditorWindowBase::Clock, [at] { return at; }};
    const size_t from = synth.received().size();
    QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(MidiRig::waitFor([] { return Copy_Module::Copy_Program[0].startsWith("Tonewheel B"); }, 5000))
        << "the program was copied";
    QEvent focusBack(QEvent::WindowActivate);
    QApplication::sendEvent(&editor, &focusBack);
    settle();
    EXPECT_EQ(partsAsked(from).join(", ").toStdString(),
              "common x1, organ x1, info x1, control map x1, layer 1 x1");
}

// A layer edit made in the layer editor shows on the program window's layer
// strip at once: level, key zone, both ASR envelopes, stereo and the keymaps.
TEST_F(EditorsOfTheRunningProgram, LayerEditsShowOnTheProgramWindowsLayerStrip) {
    ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(3);
    // The program's globals off: the layers' own second ASR shows and plays.
    parts.common.setByte(36, parts.common.byteAt(36) & ~4);
    // The second layer plays keymaps 100 and 200, in mono.
    MemoryBlock& second = parts.layers[1];
    second.setUInt16BE(142, 100);
    second.setUInt16BE(138, 200);
    second.setByte(7, second.byteAt(7) & ~32);
    start(parts, 4200);
    Win_Manage_Module::Pref_Control[0] = 1; // wheel notches go up

    press(*bank->ButEDIT);
    ASSERT_TRUE(MidiRig::waitFor([] {
        PrgCOMM* w = PrgCOMM::ifOpen();
        return w && w->LSUM()->LYR(2)->CapName == QStringLiteral("Layer 3");
    }, 5000)) << "the strip shows the instrument's layer summary";
    PrgCOMM& program = *PrgCOMM::ifOpen();
    ButtonLayerClass& strip = *program.LSUM()->LYR(1);

    press(strip, 120, 17); // the layer's strip opens it in the layer editor
    ASSERT_TRUE(MidiRig::waitFor([] { return LAYR::exists() && LAYR::instance().isVisible(); }));
    settle();
    ASSERT_EQ(D::CUR_LAYER, 1);
    LAYR& editor = LAYR::instance();
    LayerContainer& page = *editor.dral_L;
    const LayerIntClass& layer = *Program_Banks_Module::NQ1EDIT[kChannel]->LAY_X[1];
    const auto value = [&layer](int n) { return int(layer.DAT_L[size_t(n)]); };
    ASSERT_FALSE(Program_Banks_Module::NQ1EDIT[kChannel]->GlobalsON);

    // Level, on the output panel's slider: the gain text.
    const int level = value(76);
    wheel(page, 302, level <= 19 ? 19 - level : -(level - 19));
    EXPECT_EQ(value(76), 19);
    EXPECT_EQ(strip.CapGain, QStringLiteral("19 dB"));

    // Key zone, on the layer editor's key range: its low and high keys.
    KeyZoneClass& keys = *editor.KeyZone;
    const int low = value(106), high = value(107);
    wheelAt(keys, QPointF(5, KeyZoneClass::kRowsTop + 5), 2);
    wheelAt(keys, QPointF(keys.width() - 5, KeyZoneClass::kRowsTop + 5), -2);
    EXPECT_NE(std::make_pair(value(106), value(107)), std::make_pair(low, high));
    EXPECT_EQ(strip.KeyL, value(106));
    EXPECT_EQ(strip.KeyR, value(107));

    // ASR: both envelopes' thumbnails follow each change.
    ButtonLayerClass shown;
    for (int parameter : {88, 89, 90, 93, 94, 95}) {
        SCOPED_TRACE(parameter);
        const int before = value(parameter);
        wheel(page, parameter, before < 200 ? 30 : -30);
        EXPECT_NE(value(parameter), before);
        shown.Set_ASR(value(88), value(89), value(90), value(93), value(94), value(95));
        EXPECT_EQ(strip.AX1, shown.AX1);
        EXPECT_EQ(strip.AX2, shown.AX2);
    }

    // Keymaps: the second one shows only while the layer plays in stereo.
    EXPECT_EQ(strip.CapKeyMap[1], QString());
    QWidget* stereoPanel = control(page, 6).first;
    ASSERT_NE(stereoPanel, nullptr);
    const VtXVirPRGCont& led = *New_ProgramModule::VTXLAY[6];
    const QPoint stereoAt(int(led.Left + led.KnLeft + 8), int(led.Top + led.KnTop + 6)); // the LED itself
    CanvasEvents::click(*stereoPanel, stereoAt.x(), stereoAt.y());
    ASSERT_EQ(value(6), 1);
    EXPECT_TRUE(strip.CapKeyMap[1].startsWith(QStringLiteral("200 "))) << strip.CapKeyMap[1].toStdString();
    wheel(page, 1, 3);
    EXPECT_EQ(value(1), 203);
    EXPECT_TRUE(strip.CapKeyMap[1].startsWith(QStringLiteral("203 "))) << strip.CapKeyMap[1].toStdString();
    CanvasEvents::click(*stereoPanel, stereoAt.x(), stereoAt.y());
    ASSERT_EQ(value(6), 0);
    EXPECT_EQ(strip.CapKeyMap[1], QString());
    wheel(page, 0, -2);
    EXPECT_EQ(value(0), 98);
    EXPECT_TRUE(strip.CapKeyMap[0].startsWith(QStringLiteral("98 "))) << strip.CapKeyMap[0].toStdString();
    settle();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("\n").toStdString();
}

// The layer editor opened first, from the Mode menu, before anything asked
// for the channel's program: it reads the program (its common gives the
// layer count), and its knobs' edits reach the instrument.
TEST_F(EditorsOfTheRunningProgram, LayerEditorOpenedFirstReadsTheProgramAndItsEditsReachTheInstrument) {
    ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(2);
    start(parts, 4200);
    Win_Manage_Module::Pref_Control[0] = 1; // wheel notches go up
    ASSERT_EQ(Program_Banks_Module::NQ1EDIT[kChannel]->ProgramLayerNo, 0) << "nothing asked the program yet";

    App::MenuBar()->Item(QStringLiteral("PROGRAMEDITLayer")).action()->trigger();
    ASSERT_TRUE(MidiRig::waitFor([] { return LAYR::exists() && LAYR::instance().isVisible(); }));
    settle();
    const NQ1ProgClass& program = *Program_Banks_Module::NQ1EDIT[kChannel];
    ASSERT_EQ(program.ProgramLayerNo, 2);
    EXPECT_FALSE(program.Arriving());
    EXPECT_EQ(program.WholeProgram(), D::CUR_Prg[kChannel]);

    const int before = int(New_ProgramModule::PRG_LAY(kChannel, 0, 79));
    const int applied = synth.editsApplied();
    wheel(*LAYR::instance().dral_L, 79, 2); // Pan 1
    settle();
    EXPECT_EQ(New_ProgramModule::PRG_LAY(kChannel, 0, 79), before + 2);
    EXPECT_GT(synth.editsApplied(), applied) << "the edit reached the instrument";
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("\n").toStdString();
}

// Ctrl+letter keys type control characters on X11 and Windows, the codes the
// editors read for Enter, Escape and the arrows: over a knob of the layer
// editor, where no menu item takes them, they open no value pop-up, close no
// window, step nothing and send nothing, on the knob's panel as on the
// window. The real Up key steps it.
TEST_F(EditorsOfTheRunningProgram, CtrlKeysOverAKnobDoNothing) {
    start(ProgramFixtures::LayerProgram(2), 4200);
    App::MenuBar()->Item(QStringLiteral("PROGRAMEDITLayer")).action()->trigger();
    ASSERT_TRUE(MidiRig::waitFor([] { return LAYR::exists() && LAYR::instance().isVisible(); }));
    settle();
    LAYR& editor = LAYR::instance();
    const auto [panel, at] = control(*editor.dral_L, 79); // Pan 1
    ASSERT_NE(panel, nullptr);
    const int64_t value = New_ProgramModule::PRG_LAY(kChannel, 0, 79);
    expectCtrlKeysDoNothing(*panel, at, editor, [] { return New_ProgramModule::PRG_LAY(kChannel, 0, 79); });
    const int applied = synth.editsApplied();
    QTest::keyClick(panel, Qt::Key_Up);
    settle();
    EXPECT_EQ(New_ProgramModule::PRG_LAY(kChannel, 0, 79), value + 1) << "the knob was the active one";
    EXPECT_GT(synth.editsApplied(), applied);
}

// The same over a knob of the organ editor.
TEST_F(EditorsOfTheRunningProgram, CtrlKeysOverAnOrganKnobDoNothing) {
    ProgramFixtures::ProgramParts organ = ProgramFixtures::OrganProgram();
    organ.organ.setByte(12, 40); // leakage 40, a step from either end
    RQ8Win* opened = openOrganEditor(organ);
    ASSERT_NE(opened, nullptr);
    RQ8Win& editor = *opened;
    RQC_Panel* misc = editor.Panel("Misc");
    ASSERT_NE(misc, nullptr);
    editor.ArrControls(misc->Spec().band);
    CanvasEvents::render(*misc);
    const VtXVirPRGCont& leakage = *New_ProgramModule::VTXRQ8[12];
    const QPoint at(int(leakage.Left + leakage.width / 2), int(leakage.Top + leakage.Height / 2));
    const int64_t value = New_ProgramModule::PRG_RQ8(kChannel, 12);
    expectCtrlKeysDoNothing(*misc, at, editor, [] { return New_ProgramModule::PRG_RQ8(kChannel, 12); });
    QTest::keyClick(misc, Qt::Key_Up);
    settle();
    EXPECT_EQ(New_ProgramModule::PRG_RQ8(kChannel, 12), value + 1) << "the knob was the active one";
}

// The same, the program's common lost on its way: the editor says the
// program is arriving, and brought to the front again asks for it again.
TEST_F(EditorsOfTheRunningProgram, LayerEditorOpenedFirstAsksAgainForACommonThatDidNotCome) {
    qint64 now = 0; // activations apart, not one coalesced
    ScopedValue<std::function<qint64()>> clock{EditorWindowBase::Clock, [&] { return now += 1000; }};
    start(ProgramFixtures::LayerProgram(2), 4200);
    const ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(2);
    const DumpInstrument::PartKey common = DumpInstrument::Key(0, 2, kChannel, 0, 0);
    synth.dropPart(common);
    synth.answerMissing = false;
    App::MenuBar()->Item(QStringLiteral("PROGRAMEDITLayer")).action()->trigger();
    ASSERT_TRUE(MidiRig::waitFor([] { return LAYR::exists() && LAYR::instance().isVisible(); }));
    settle();
    ASSERT_EQ(synth.asked(common), 1);
    const NQ1ProgClass& program = *Program_Banks_Module::NQ1EDIT[kChannel];
    EXPECT_TRUE(program.Arriving());
    EXPECT_TRUE(LAYR::instance().LCD->text().contains(QStringLiteral("arriving: edits wait")))
        << LAYR::instance().LCD->text().toStdString();

    ProgramFixtures::Hold(synth, 0, kChannel, parts);
    App::MainWindow()->activateWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return App::MainWindow()->isActiveWindow(); }));
    LAYR::instance().activateWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return LAYR::instance().isActiveWindow(); }));
    settle();
    EXPECT_EQ(synth.asked(common), 2);
    EXPECT_EQ(program.ProgramLayerNo, 2);
    EXPECT_FALSE(program.Arriving());
    const int applied = synth.editsApplied();
    wheel(*LAYR::instance().dral_L, 79, 1);
    settle();
    EXPECT_GT(synth.editsApplied(), applied) << "the edit reached the instrument";
}

namespace {

// A two-layer program whose layers differ from other channels' (seed) and
// whose "Globals" switch is set or not.
ProgramFixtures::ProgramParts channelProgram(int seed, bool globals) {
    ProgramFixtures::ProgramParts p = ProgramFixtures::LayerProgram(2);
    for (size_t i = 0; i < p.layers.size(); ++i)
        p.layers[i] = ProgramFixtures::LayerBlock(seed + int(i));
    for (const CommonFields::Field& f : CommonFields::All())
        if (f.number == 100)
            CommonFields::Write(p.common, f, globals ? 1 : 0);
    return p;
}

} // namespace

// The layer editor on channel 1 (Globals off) while the mixer reads every
// channel's common, channel 16's (Globals on) last: the page keeps channel
// 1's ASR 2 places, and a wheel step on ASR 2 Attack edits the layer's own
// parameter, not the program's.
TEST_F(EditorsOfTheRunningProgram, TheLayerPagesGlobalPlacesFollowTheEditedChannelOnly) {
    for (int c = 1; c < 16; ++c)
        ProgramFixtures::Hold(synth, 0, c, channelProgram(10 * c, c == 15));
    start(channelProgram(0, false), 4200);
    Win_Manage_Module::Pref_Control[0] = 1; // wheel notches go up
    App::MenuBar()->Item(QStringLiteral("PROGRAMEDITLayer")).action()->trigger();
    ASSERT_TRUE(MidiRig::waitFor([] { return LAYR::exists() && LAYR::instance().isVisible(); }));
    settle();
    ASSERT_FALSE(Program_Banks_Module::NQ1EDIT[kChannel]->GlobalsON);

    MixerP& mixerWindow = MixerP::instance();
    mixerWindow.showMe();
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(&mixerWindow, &e);
    ASSERT_TRUE(MidiRig::waitFor([] { return Program_Banks_Module::NQ1EDIT[15]->GlobalsON; }))
        << "channel 16's common came";
    ASSERT_TRUE(MidiRig::waitFor([] { return !Mix_Module::Running(); }));
    settle();
    ASSERT_EQ(D::CUR_CHANNEL, kChannel);
    EXPECT_TRUE(New_ProgramModule::VTXLAY[93]->Visible);
    EXPECT_FALSE(New_ProgramModule::VTXCOM[63]->Visible);

    const int64_t layerBefore = New_ProgramModule::PRG_LAY(kChannel, 0, 93);
    const int64_t commonBefore = New_ProgramModule::PRG_COM(kChannel, 63);
    const int applied = synth.editsApplied();
    wheel(*LAYR::instance().dral_L, 93, 1);
    settle();
    EXPECT_EQ(New_ProgramModule::PRG_LAY(kChannel, 0, 93), layerBefore + 1);
    EXPECT_EQ(New_ProgramModule::PRG_COM(kChannel, 63), commonBefore);
    EXPECT_GT(synth.editsApplied(), applied);
    mixerWindow.close();
}

// The organ editor on channel 1 while the mixer reads every channel's common,
// each of another channel holding a standard program: the organ page keeps
// its ASR 1, ASR 2, LFO 1 and LFO 2 controls, and a wheel notch on each edits
// the organ program's own layer value and reaches the instrument.
TEST_F(EditorsOfTheRunningProgram, TheOrganPagesControlsStayWhileOtherChannelsArrive) {
    for (int c = 1; c < 16; ++c)
        ProgramFixtures::Hold(synth, 0, c, channelProgram(10 * c, false));
    ProgramFixtures::ProgramParts organ = ProgramFixtures::OrganProgram();
    for (const CommonFields::Field& f : CommonFields::All())
        if (f.number == 100)
            CommonFields::Write(organ.common, f, 0); // Globals off: the layer's own ASR 2 and LFO 2
    RQ8Win* opened = openOrganEditor(organ);
    ASSERT_NE(opened, nullptr);
    RQ8Win& editor = *opened;
    Win_Manage_Module::Pref_Control[0] = 1; // wheel notches go up

    MixerP& mixerWindow = MixerP::instance();
    mixerWindow.showMe();
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(&mixerWindow, &e);
    ASSERT_TRUE(MidiRig::waitFor([] {
        return Program_Banks_Module::NQ1EDIT[15]->CommonProgram() != NQ1ProgClass::kNoProgram;
    })) << "channel 16's common came";
    ASSERT_TRUE(MidiRig::waitFor([] { return !Mix_Module::Running(); }));
    settle();
    ASSERT_EQ(D::CUR_CHANNEL, kChannel);
    ASSERT_TRUE(D::RQ8_MODE[kChannel]);
    ASSERT_FALSE(D::RQ8_MODE[15]);

    const struct {
        const char* what;
        const char* panel;
        int parameter;
    } cases[] = {
        {"ASR 1 decay", "ASR", 89},
        {"ASR 2 decay", "ASR", 94},
        {"LFO 1 rate", "LFO1", 97},
        {"LFO 2 rate", "LFO2", 102},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RQC_Panel* panel = editor.Panel(c.panel);
        ASSERT_NE(panel, nullptr);
        editor.ArrControls(panel->Spec().band);
        VtXVirPRGCont& control = *New_ProgramModule::VTXLAY[size_t(c.parameter)];
        EXPECT_TRUE(panel->Hosts(&control)) << "the control keeps its place on the organ page";
        EXPECT_TRUE(control.Visible);
        CanvasEvents::render(*panel);
        const int64_t before = New_ProgramModule::PRG_LAY(kChannel, 0, c.parameter);
        const int applied = synth.editsApplied();
        wheelAt(*panel, QPointF(control.Left + control.width / 2, control.Top + control.Height / 2), 1);
        settle();
        EXPECT_EQ(New_ProgramModule::PRG_LAY(kChannel, 0, c.parameter), before + 1);
        EXPECT_GT(synth.editsApplied(), applied) << "the edit reached the instrument";
    }
    mixerWindow.close();
}

// The main window's list heading and channel picker name the channel chosen,
// wherever it was chosen: on the picker itself, on the mixer's channel
// buttons, or by the instrument answering the channel query.
TEST_F(EditorsOfTheRunningProgram, TheListHeadingNamesTheChannelChosenAnywhere) {
    for (int c = 1; c < 16; ++c)
        ProgramFixtures::Hold(synth, 0, c, channelProgram(10 * c, false));
    start(channelProgram(0, false), 4200);
    ChannelCon& picker = *bank->SETCHANNEL;
    const auto marked = [&picker] {
        std::vector<int> on;
        for (int i = 0; i < 16; ++i)
            if (picker.ChanBut(i)->Selected)
                on.push_back(i + 1);
        return on;
    };
    MixerP& mixerWindow = MixerP::instance();
    const struct {
        const char* where;
        int channel; // 0..15
        std::function<void(int)> choose;
    } cases[] = {
        {"the main window's picker", 1,
         [&](int channel) {
             press(*bank->PRGGrid, 20, 5); // the heading opens the picker
             ASSERT_TRUE(picker.isVisible());
             press(*picker.ChanBut(channel));
         }},
        {"the mixer's channel button", 0,
         [&](int channel) {
             mixerWindow.showMe();
             QEvent e(QEvent::WindowActivate);
             QApplication::sendEvent(&mixerWindow, &e);
             ASSERT_TRUE(MidiRig::waitFor([] { return !Mix_Module::Running(); }));
             settle();
             press(*mixerWindow.Mix()->ButCH(channel));
         }},
        {"the main window's picker again", 4,
         [&](int channel) {
             press(*bank->PRGGrid, 20, 5);
             ASSERT_TRUE(picker.isVisible());
             press(*picker.ChanBut(channel));
         }},
        {"the instrument's answer to the channel query", 0,
         [&](int channel) {
             // The query's acknowledgement (area 51) carries the channel in its status byte.
             QByteArray reply = QByteArray::fromHex("F007460300330000000000");
             reply.append(char(channel));
             reply.append(char(0xF7));
             synth.send(reply);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        c.choose(c.channel);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(MidiRig::waitFor([&] { return D::CUR_CHANNEL == c.channel; }));
        settle();
        EXPECT_EQ(bank->PRGGrid->Heading, QStringLiteral("Channel: %1").arg(c.channel + 1));
        EXPECT_EQ(marked(), std::vector<int>{c.channel + 1});
    }
    mixerWindow.close();
}

// The layer editor open but not in front when the mixer's channel button
// chooses channel 2: the page shows channel 2's layer at once, and a wheel
// step edits channel 2's value from what it shows.
TEST_F(EditorsOfTheRunningProgram, AChannelChosenInTheMixerShowsOnTheLayerEditorBehindIt) {
    for (int c = 1; c < 16; ++c)
        ProgramFixtures::Hold(synth, 0, c, channelProgram(10 * c, false));
    start(channelProgram(0, false), 4200);
    Win_Manage_Module::Pref_Control[0] = 1;
    App::MenuBar()->Item(QStringLiteral("PROGRAMEDITLayer")).action()->trigger();
    ASSERT_TRUE(MidiRig::waitFor([] { return LAYR::exists() && LAYR::instance().isVisible(); }));
    settle();
    MixerP& mixerWindow = MixerP::instance();
    mixerWindow.showMe();
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(&mixerWindow, &e);
    ASSERT_TRUE(MidiRig::waitFor([] { return !Mix_Module::Running(); }));
    settle();
    LAYR& editor = LAYR::instance();
    ASSERT_NE(New_ProgramModule::PRG_LAY(0, 0, 89), New_ProgramModule::PRG_LAY(1, 0, 89))
        << "the two channels' layers differ";

    Platform::Canvas* button = mixerWindow.Mix()->ButCH(1);
    ASSERT_NE(button, nullptr);
    press(*button);
    ASSERT_TRUE(MidiRig::waitFor([] { return D::CUR_CHANNEL == 1; }));
    settle();
    ASSERT_TRUE(MidiRig::waitFor([] {
        return EditObjects::Read().program(1)->LayerProgram(0) == D::CUR_Prg[1];
    })) << "channel 2's layer 1 arrived";
    settle();
    const LayerIntClass* shown = EditObjects::Read().layer(1, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(editor.LCD->text(), LAYR::LayerCaption(0, shown->Layer_Name()));
    const int64_t before1 = New_ProgramModule::PRG_LAY(1, 0, 89);
    const int64_t before0 = New_ProgramModule::PRG_LAY(0, 0, 89);
    wheel(*editor.dral_L, 89, 1);
    settle();
    EXPECT_EQ(New_ProgramModule::PRG_LAY(1, 0, 89), before1 + 1) << "channel 2's value, one step on";
    EXPECT_EQ(New_ProgramModule::PRG_LAY(0, 0, 89), before0);
    mixerWindow.close();
}

// After another window's edits the next edit message carries its whole
// address: the layer window's own layer switch and the program chooser's
// coming to the front forget the address the last edit left.
TEST_F(EditorsOfTheRunningProgram, TheLayerSwitchAndTheProgramChooserForgetTheEditAddress) {
    qint64 now = 0; // activations apart, not one coalesced
    ScopedValue<std::function<qint64()>> clock{EditorWindowBase::Clock, [&] { return now += 1000; }};
    start(channelProgram(0, false), 4200);
    Win_Manage_Module::Pref_Control[0] = 1;
    App::MenuBar()->Item(QStringLiteral("PROGRAMEDITLayer")).action()->trigger();
    ASSERT_TRUE(MidiRig::waitFor([] { return LAYR::exists() && LAYR::instance().isVisible(); }));
    settle();
    LAYR& editor = LAYR::instance();
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(&editor, &activation); // its switch now spans the program's layers
    settle();
    wheel(*editor.dral_L, 79, 1);
    settle();
    ASSERT_NE(NRPN_Module::NRPN_1, 0) << "the edit's address is kept for the next one";
    editor.SwLayer->PutValue(1); // as its list's entry "Layer 2" puts it
    ASSERT_EQ(D::CUR_LAYER, 1) << "the switch chose layer 2";
    EXPECT_EQ(NRPN_Module::NRPN_1, 0) << "the layer switch";
    settle();

    wheel(*editor.dral_L, 79, 1);
    settle();
    ASSERT_NE(NRPN_Module::NRPN_1, 0);
    Commands::Run(Commands::Names::ProgramChooser, QStringLiteral("Program"), int64_t(kChannel),
                  std::function<void(int64_t, int)>(), std::function<void(int64_t, int)>());
    QWidget* chooser = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Program Select"))
            chooser = w;
    ASSERT_NE(chooser, nullptr);
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(chooser, &e);
    EXPECT_EQ(NRPN_Module::NRPN_1, 0) << "the program chooser in front";
    chooser->close();
}

// The layer editor opened while the instrument is still off, then the
// instrument switched on: once it has answered, the open editor reads the
// channel's program and its edits reach the instrument.
TEST_F(EditorsOfTheRunningProgram, LayerEditorOpenBeforeTheInstrumentFirstAnswersReadsTheProgramOnceItDoes) {
    ScopedValue<int> gap{MIDI_OSX_Module::ReconnectGapMs, TestSupport::kShortReconnectGapMs};
    ProgramFixtures::Hold(synth, 0, kChannel, ProgramFixtures::LayerProgram(2));
    TestSupport::PutStartUpMasters(synth, 4200);
    synth.switchOff();
    ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
    App::OpenMainWindow();
    App::MenuBar()->Item(QStringLiteral("PROGRAMEDITLayer")).action()->trigger();
    ASSERT_TRUE(MidiRig::waitFor([] { return LAYR::exists() && LAYR::instance().isVisible(); }));
    ASSERT_TRUE(MidiRig::waitFor([] { return LAYR::instance().isActiveWindow(); }))
        << "its activation asked into nothing";
    QCoreApplication::processEvents();
    const NQ1ProgClass& program = *Program_Banks_Module::NQ1EDIT[kChannel];
    ASSERT_EQ(program.ProgramLayerNo, 0);

    synth.switchOn();
    ASSERT_TRUE(MidiRig::waitFor(
        [&] {
            MIDI_OSX_Module::FollowPortChanges(); // as the port watch does
            return program.ProgramLayerNo == 2 && !program.Arriving();
        },
        8000))
        << "the editor read the program";
    settle();
    const int applied = synth.editsApplied();
    wheel(*LAYR::instance().dral_L, 79, 1);
    settle();
    EXPECT_GT(synth.editsApplied(), applied) << "the edit reached the instrument";
}

// The mixer opened while the instrument is still off asks its first channel
// into nothing; once the instrument has answered, it reads every channel,
// that one too: an ask that went into nothing is not on its way.
TEST_F(EditorsOfTheRunningProgram, TheMixerOpenBeforeTheInstrumentFirstAnswersReadsEveryChannelOnceItDoes) {
    ScopedValue<int> gap{MIDI_OSX_Module::ReconnectGapMs, TestSupport::kShortReconnectGapMs};
    for (int c = 0; c < 16; ++c)
        ProgramFixtures::Hold(synth, 0, c, ProgramFixtures::LayerProgram(1));
    TestSupport::PutStartUpMasters(synth, 4200);
    synth.switchOff();
    ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
    App::OpenMainWindow();
    Commands::Run(Commands::Names::MainMixer);
    ASSERT_TRUE(MidiRig::waitFor([] { return MixerP::ifOpen() && MixerP::ifOpen()->isActiveWindow(); }))
        << "its activation asked into nothing";
    QCoreApplication::processEvents();

    const size_t from = synth.received().size();
    const auto asked = [&](int channel) {
        const QByteArray common =
            Bytes::of({0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x00, 0x00, uint8_t(channel), 0x00, 0x00, 0x00, 0xF7});
        return std::find(synth.received().begin() + std::ptrdiff_t(from), synth.received().end(), common) !=
               synth.received().end();
    };
    synth.switchOn();
    ASSERT_TRUE(MidiRig::waitFor(
        [&] {
            MIDI_OSX_Module::FollowPortChanges(); // as the port watch does
            return asked(15) && !Mix_Module::Running();
        },
        8000))
        << "the mixer read the channels once the instrument answered";
    for (int c = 0; c < 16; ++c)
        EXPECT_TRUE(asked(c)) << "channel " << c + 1 << " was taken as on its way, never asked again";
    MixerP::ifOpen()->close();
}

// A mode change closes the editor windows first: none stays open on the
// other mode's objects. The main window and the mixer stay.
TEST_F(EditorsOfTheRunningProgram, ModeChangeClosesTheEditorWindows) {
    start(ProgramFixtures::LayerProgram(3), 4200);
    press(*bank->ButEDIT);
    ASSERT_TRUE(MidiRig::waitFor([] {
        PrgCOMM* w = PrgCOMM::ifOpen();
        return w && w->LSUM()->LYR(2)->CapName == QStringLiteral("Layer 3");
    }, 5000));
    PrgCOMM& program = *PrgCOMM::ifOpen();
    press(*program.LSUM()->LYR(1), 120, 17);
    press(*program.ButC(8)); // "Layer Mixer"
    press(*bank->ButMix);
    settle();
    ASSERT_TRUE(D::PrgCOMM_Win);
    ASSERT_TRUE(D::LAYR_Win);
    ASSERT_GE(D::LayMix_Win, 1);
    ASSERT_GE(D::MixerP_Win, 1);

    press(*bank->ButMLT);
    EXPECT_EQ(Win_Manage_Module::NQ1_Mode, 1);
    EXPECT_FALSE(D::PrgCOMM_Win);
    EXPECT_FALSE(D::LAYR_Win);
    EXPECT_EQ(D::LayMix_Win, 0);
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
    EXPECT_FALSE(LAYR::exists() && LAYR::instance().isVisible());
    EXPECT_GE(D::MixerP_Win, 1) << "the mixer is no editor of a mode";
    EXPECT_TRUE(App::MainWindow()->isVisible());
    settle();

    press(*bank->ButEDIT); // the multi editor in multi mode
    ASSERT_TRUE(MidiRig::waitFor([] { return D::Setup_Win; }));
    settle();
    press(*bank->ButPRG);
    EXPECT_EQ(Win_Manage_Module::NQ1_Mode, 0);
    EXPECT_FALSE(D::Setup_Win);
    EXPECT_GE(D::MixerP_Win, 1);
    settle();
}

// Runs `body` once, inside the loop of the first message box that shows
// while it lives: posted as the box shows, it runs in the loop its exec
// began. A box after it is answered Yes, so that none holds the test.
class WhenBoxUp : public QObject {
public:
    explicit WhenBoxUp(std::function<void(QMessageBox& box)> body) : m_body(std::move(body)) {
        qApp->installEventFilter(this);
    }
    ~WhenBoxUp() override { qApp->removeEventFilter(this); }
    bool ran = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (event->type() != QEvent::Show || !box)
            return false;
        if (m_posted) {
            QTimer::singleShot(0, box, [box] {
                if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                    yes->click();
            });
            return false;
        }
        m_posted = true;
        QTimer::singleShot(0, box, [this, box] {
            ran = true;
            m_body(*box);
        });
        return false;
    }

private:
    std::function<void(QMessageBox& box)> m_body;
    bool m_posted = false;
};

// Leaving an edited multi with the mixer open: PROGRAM asks first, in a real
// box; PROGRAM again under the box does nothing, and Yes tells the
// instrument the mode once and asks each part the windows show once.
TEST_F(EditorsOfTheRunningProgram, YesToLeavingAnEditedMultiTellsTheModeOnceAndAsksEachPartOnce) {
    start(ProgramFixtures::LayerProgram(3), 4200);
    press(*bank->ButMLT);
    ASSERT_EQ(Win_Manage_Module::NQ1_Mode, 1);
    press(*bank->ButMix);
    ASSERT_GE(D::MixerP_Win, 1);
    settle();
    const ScopedValue edited(Win_Manage_Module::SetupHasChanged, true);
    const Platform::ScopedUserPrompt boxes(&MessageBoxPrompt::instance());
    const size_t from = synth.received().size();
    QString question;
    WhenBoxUp up([&](QMessageBox& box) {
        question = box.text();
        App::ModePROGRAM();
        EXPECT_EQ(Win_Manage_Module::NQ1_Mode, 1) << "the mode changed under its own question";
        QAbstractButton* yes = box.button(QMessageBox::Yes);
        ASSERT_NE(yes, nullptr);
        yes->click();
    });
    App::ModePROGRAM();
    ASSERT_TRUE(up.ran);
    EXPECT_TRUE(question.startsWith("The multi has been edited")) << question.toStdString();
    QCoreApplication::sendPostedEvents();
    settle();
    EXPECT_EQ(Win_Manage_Module::NQ1_Mode, 0);

    std::map<QByteArray, int> requests;
    int modes = 0;
    for (size_t i = from; i < synth.received().size(); ++i) {
        const QByteArray& m = synth.received()[i];
        if (m == QByteArray::fromHex("B0720B"))
            ++modes;
        else if (m.startsWith(QByteArray::fromHex("F0074603")))
            ++requests[m.toHex(' ').toUpper()];
    }
    EXPECT_EQ(modes, 1) << "the mode command";
    EXPECT_FALSE(requests.empty());
    for (const auto& [request, times] : requests)
        EXPECT_EQ(times, 1) << request.toStdString();
}

// A drawbar moved on the organ editor reaches the instrument: through the
// control-map entry that carries it, or, where no entry does, as the organ
// edit the other organ controls send. The 16' drawbar's default row holds the
// 8' drawbar's entry here, which the 16' must leave alone.
TEST_F(EditorsOfTheRunningProgram, DrawbarsReachTheInstrumentWithOrWithoutTheirControlMapEntry) {
    ProgramFixtures::ProgramParts organ = ProgramFixtures::OrganProgram();
    organ.organ.setByte(7, 0);   // preset drawbars, shown
    organ.organ.setByte(8, 0);   // continuous
    organ.organ.setByte(72, 27); // 16' at 100
    organ.organ.setByte(74, 77); // 8' at 50
    // Entries: a knob (control 14), the 8' drawbar (control 22, subsystem 1) at row 1.
    organ.controlMap = MemoryBlock{1, 2, 0, 2, 0, 14, 64, 20, 1, 22, 50, 21};
    RQ8Win* opened = openOrganEditor(organ);
    ASSERT_NE(opened, nullptr);
    RQ8Win& w = *opened;
    RQC_Panel* bars = w.Panel("DrawBar");
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(New_ProgramModule::PRG_RQ8(kChannel, 72), 100);
    ASSERT_EQ(New_ProgramModule::PRG_RQ8(kChannel, 74), 50);
    const auto wheelOn = [&](int drawbar) {
        const VtXVirPRGCont& c = *New_ProgramModule::VTXRQ8[size_t(drawbar)];
        EXPECT_TRUE(c.Visible) << drawbar;
        CanvasEvents::render(*bars);
        const size_t from = synth.received().size();
        wheelAt(*bars, QPointF(c.Left + c.width / 2, c.Top + c.Height / 2), 1);
        settle();
        QByteArray sent;
        for (size_t i = from; i < synth.received().size(); ++i)
            sent += synth.received()[i];
        return sent.toHex(' ');
    };
    // 16' to 101: no entry carries it; the organ edit of 127 - 101 = 26 at (3, 0, 1, 0, 30).
    EXPECT_EQ(wheelOn(72), QByteArray("b0 6e 03 b0 6f 00 b0 70 01 b0 71 00 b0 72 1e b0 76 40 b0 77 1a"));
    EXPECT_EQ(New_ProgramModule::PRG_RQ8(kChannel, 72), 101);
    EXPECT_EQ(synth.editValue({kChannel, 3, 0, 1, 0, 30}), 26);
    const NQ1ProgClass& p = *Program_Banks_Module::NQ1EDIT[kChannel];
    EXPECT_EQ(p.DAT_K.byteAt(72), 26) << "the segment holds the number shown";
    const auto entry = InfoRecordReader::ControlMap(p.DAT_VPS, 0, 1, "test");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->value, 50) << "the 8' entry is not the 16' drawbar's";
    // 8' to 51: its entry (row 1, subsystem 1) takes the value.
    EXPECT_EQ(wheelOn(74), QByteArray("b0 6e 01 b0 6f 01 b0 70 09 b0 71 01 b0 72 01 b0 76 40 b0 77 33"));
    EXPECT_EQ(New_ProgramModule::PRG_RQ8(kChannel, 74), 51);
    EXPECT_EQ(synth.editValue({kChannel, 1, 1, 9, 1, 1}), 51);
}

// An organ switch that the control map drives goes out once per click: its
// entry and its organ edit, by the window's timer after the click, not at
// the click and again after it. A drag on Leakage sends nothing per step and
// its last value once after the release.
TEST_F(EditorsOfTheRunningProgram, OrganSwitchAndLeakageGoOutOncePerGesture) {
    ProgramFixtures::ProgramParts organ = ProgramFixtures::OrganProgram();
    organ.organ.setByte(43, 0);  // percussion off
    organ.organ.setByte(12, 40); // leakage 40
    // Entries of the organ subsystem: percussion on/off (control 73), leakage (control 90).
    organ.controlMap = MemoryBlock{1, 2, 0, 2, 1, 73, 0, 20, 1, 90, 40, 21};
    RQ8Win* opened = openOrganEditor(organ);
    ASSERT_NE(opened, nullptr);
    RQ8Win& w = *opened;
    ASSERT_EQ(New_ProgramModule::PRG_RQ8(kChannel, 43), 0);
    ASSERT_EQ(New_ProgramModule::PRG_RQ8(kChannel, 12), 40);
    // Edit messages the instrument took since `from`: each ends with one CC 119.
    const auto edits = [&](size_t from) {
        int n = 0;
        for (size_t i = from; i < synth.received().size(); ++i)
            n += synth.received()[i].size() == 3 && Bytes::at(synth.received()[i], 1) == 119 ? 1 : 0;
        return n;
    };
    const auto centreOf = [](int parameter) {
        const VtXVirPRGCont& c = *New_ProgramModule::VTXRQ8[size_t(parameter)];
        return QPoint(int(c.Left + c.width / 2), int(c.Top + c.Height / 2));
    };
    // Edit messages as they go out, at once: what a gesture's own events send.
    int sentNow = 0;
    ScopedValue<std::function<void(const std::array<int64_t, 8>&)>> watch{
        MidiTraffic::SentEdit, [&](const std::array<int64_t, 8>&) { ++sentNow; }};

    RQC_Panel* perc = w.Panel("Percussion");
    ASSERT_NE(perc, nullptr);
    w.ArrControls(perc->Spec().band);
    CanvasEvents::render(*perc);
    size_t from = synth.received().size();
    // On its lamp, where a switch takes the click.
    const VtXVirPRGCont& on = *New_ProgramModule::VTXRQ8[43];
    sentNow = 0;
    CanvasEvents::click(*perc, int(on.Left + on.KnLeft + 10), int(on.Top + on.KnTop + 6));
    EXPECT_EQ(sentNow, 0) << "nothing at the click itself";
    ASSERT_TRUE(MidiRig::waitFor([&] { return edits(from) >= 2; }));
    settle();
    EXPECT_EQ(edits(from), 2) << "the entry and the organ edit, once each";
    EXPECT_EQ(New_ProgramModule::PRG_RQ8(kChannel, 43), 1);
    QByteArray wire;
    for (size_t i = from; i < synth.received().size(); ++i)
        wire += synth.received()[i];
    // Row 0's entry (subsystem 1) on, then the organ edit of percussion on/off.
    EXPECT_EQ(wire.toHex(' '), QByteArray("b0 6e 01 b0 6f 01 b0 70 09 b0 71 00 b0 72 01 b0 76 40 b0 77 7f "
                                          "b0 6e 03 b0 6f 00 b0 70 01 b0 71 00 b0 72 04 b0 76 40 b0 77 01"));

    RQC_Panel* misc = w.Panel("Misc");
    ASSERT_NE(misc, nullptr);
    w.ArrControls(misc->Spec().band);
    CanvasEvents::render(*misc);
    from = synth.received().size();
    const QPoint at = centreOf(12);
    sentNow = 0;
    CanvasEvents::press(*misc, at.x(), at.y());
    for (int step = 1; step <= 5; ++step)
        CanvasEvents::drag(*misc, at.x(), at.y() - 4 * step);
    const int64_t dragged = New_ProgramModule::PRG_RQ8(kChannel, 12);
    EXPECT_NE(dragged, 40) << "the knob follows the mouse";
    EXPECT_EQ(sentNow, 0) << "no step of the drag went out";
    CanvasEvents::release(*misc, at.x(), at.y() - 20);
    ASSERT_TRUE(MidiRig::waitFor([&] { return edits(from) >= 2; }));
    settle();
    EXPECT_EQ(edits(from), 2) << "the last value, once: the entry and the organ edit";
    EXPECT_EQ(synth.editValue({kChannel, 1, 1, 9, 1, 1}), dragged);
}

// The channel moves to a program whose common never answers while the organ
// editor is open: a drawbar and Upper Vol turned then send nothing, and the
// page keeps drawing them at the values it held.
TEST_F(EditorsOfTheRunningProgram, OrganControlsTurnedWhileTheProgramArrivesKeepTheirValues) {
    ProgramFixtures::ProgramParts organ = ProgramFixtures::OrganProgram();
    organ.organ.setByte(7, 0); // preset drawbars, shown
    organ.organ.setByte(8, 0); // continuous
    RQ8Win* opened = openOrganEditor(organ);
    ASSERT_NE(opened, nullptr);
    RQ8Win& w = *opened;

    const DumpInstrument::PartKey common = DumpInstrument::Key(0, 2, 0, 0, 0);
    synth.dropPart(common);
    synth.answerMissing = false;
    const int asked = synth.asked(common);
    synth.send(QByteArray::fromHex("c003"));
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth.asked(common) > asked; }, 5000));
    settle();
    ASSERT_EQ(D::CUR_Prg[kChannel], 3);
    const struct {
        const char* panel;
        int parameter;
    } controls[] = {{"DrawBar", 74}, {"ToneWheel", 25}};
    for (const auto& c : controls) {
        SCOPED_TRACE(c.panel);
        RQC_Panel* panel = w.Panel(c.panel);
        ASSERT_NE(panel, nullptr);
        const VtXVirPRGCont& control = *New_ProgramModule::VTXRQ8[size_t(c.parameter)];
        const int64_t held = New_ProgramModule::PRG_RQ8(kChannel, c.parameter);
        const QImage before = CanvasEvents::render(*panel);
        const size_t from = synth.received().size();
        wheelAt(*panel, QPointF(control.Left + control.width / 2, control.Top + control.Height / 2), 3);
        ASSERT_TRUE(MidiRig::waitFor([&] { return !w.ParTimer().isActive(); })) << "the held send ran";
        settle();
        EXPECT_EQ(synth.received().size(), from) << "nothing went out";
        EXPECT_EQ(New_ProgramModule::PRG_RQ8(kChannel, c.parameter), held);
        EXPECT_EQ(control.mValue, held);
        EXPECT_EQ(CanvasEvents::render(*panel), before) << "the page shows the value it held";
    }
}

// Steps switched off on the organ editor: the organ part comes back on the
// continuous scale and each drawbar box reads its maximum minus its value
// again, also where the value stayed the same (0 reads 127, not the 8 of
// the old range).
TEST_F(EditorsOfTheRunningProgram, DrawbarBoxesReadTheNewRangeAfterStepsGoOff) {
    ProgramFixtures::ProgramParts organ = ProgramFixtures::OrganProgram();
    organ.organ.setByte(7, 0);   // preset drawbars, shown
    organ.organ.setByte(8, 255); // nine steps
    for (int n = 72; n <= 80; ++n)
        organ.organ.setByte(n, n < 75 ? 0 : 127); // shown 0 0 0 8 8 8 8 8 8
    RQ8Win* opened = openOrganEditor(organ);
    ASSERT_NE(opened, nullptr);
    RQ8Win& w = *opened;
    RQC_Panel* bars = w.Panel("DrawBar");
    ASSERT_NE(bars, nullptr);
    const auto texts = [&] {
        CanvasEvents::render(*bars);
        QStringList t;
        for (int n = 72; n <= 80; ++n)
            t << New_ProgramModule::VTXRQ8[size_t(n)]->ValueLabel;
        return t;
    };
    ASSERT_EQ(texts(), QString("0 0 0 8 8 8 8 8 8").split(' '));

    // The instrument's organ part on the continuous scale, as it answers after the switch.
    organ.organ.setByte(8, 0);
    ProgramFixtures::Hold(synth, 0, kChannel, organ);
    const VtXVirPRGCont& steps = *New_ProgramModule::VTXRQ8[8];
    ASSERT_TRUE(bars->Hosts(&steps));
    CanvasEvents::render(*bars);
    CanvasEvents::click(*bars, int(steps.Left + steps.width / 2), int(steps.Top + steps.Height / 2));
    ASSERT_TRUE(MidiRig::waitFor([] { return New_ProgramModule::Cache.rq8Max8(kChannel) == 127; }, 5000));
    settle();
    EXPECT_EQ(texts(), QString("0 0 0 127 127 127 127 127 127").split(' '));
}

} // namespace
