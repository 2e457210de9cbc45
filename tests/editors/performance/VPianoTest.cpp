// The mouse piano, its transparency pop-up and the layer monitor after the
// real start-up, against the fake instrument.
#include "editors/performance/VPiano.h"

#include "app/App.h"
#include "state/Declaration_Module.h"
#include "editors/performance/Key_Piano_Module.h"
#include "editors/performance/TransWin.h"
#include "editors/program/LayerSumCon.h"
#include "editors/program/PrgCOMM.h"
#include "editors/program/WhatPlay.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/InstrumentFixture.h"
#include "support/MidiRig.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "support/WaitFor.h"
#include "ui/widgets/canvas/GrandPiano_Class.h"
#include "ui/widgets/canvas/LabelClass.h"
#include "ui/widgets/values/ButtonLayerClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/ParameterP.h"
#include "windows/frame/EditorWindow.h"

#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;
namespace K = Key_Piano_Module;

// Starts the program with the fake instrument and opens the piano through its menu command, as a
// user would. The scoped values keep the transparency, channel and velocity of one test from
// reaching the next.
class MousePiano : public StartedProgram::WithInstrument {
protected:
    void SetUp() override {
        WithInstrument::SetUp();
        ASSERT_TRUE(App::MenuBar()->Item(QStringLiteral("OptionsVPiano")).Enabled());
        ASSERT_TRUE(Commands::Call(Commands::Names::OptionsVPiano).value_or(false));
        piano = VPiano::ifOpen();
        ASSERT_NE(piano, nullptr);
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(piano, &e);
        // The opening ends with the platform's own activation of the window.
        ASSERT_TRUE(TestSupport::WaitFor([&] { return QApplication::activeWindow() == piano; }));
        // Drops what the opening sent, since the tests compare whole lists of messages.
        SkipReceived();
    }
    void TearDown() override {
        if (TransWin* pop = &TransWin::instance())
            pop->close();
        // The base class closes the program while both single instances still exist. Only then are
        // they deleted and the module's state reset, so the next test starts with nothing of this
        // one.
        WithInstrument::TearDown();
        delete &VPiano::instance();
        delete &TransWin::instance();
        K::Reset();
    }
    std::vector<QWidget*> WindowsToClose() override { return {VPiano::ifOpen(), WhatPlay::ifOpen()}; }
    // Each call returns only the messages that came since the last one, so a press and its release
    // can be read by two calls.
    std::vector<std::string> sent(size_t atLeast) { return Received(atLeast); }
    // Where the keyboard has its key with this index.
    QPoint keyAt(int key) const {
        // Asks the keyboard's own hit test instead of working out key positions: it scans from the
        // left, trying height 90 and then 60 in each column. (-1, -1) means that no point gave the
        // key.
        GrandPiano_Class& g = *piano->GrandP();
        for (int x = 0; x < g.width(); ++x)
            for (int y : {90, 60})
                if (g.PianoZone(x, y) == key)
                    return {x, y};
        return {-1, -1};
    }

    VPiano* piano = nullptr;
    ScopedValue<std::array<int, 51>> transparency{D::TransPar};
    ScopedValue<int> channel{D::CUR_CHANNEL, 0};
    ScopedValue<int> velocity{D::MIDIVolume};
};

} // namespace

TEST_F(MousePiano, KeysWheelsAndSustainSendOnThePianoChannel) {
    EXPECT_EQ(piano->windowTitle(), QStringLiteral("Piano"));
    EXPECT_EQ(piano->size(), QSize(841, 120));
    EXPECT_EQ(K::VPiano_Win, 1);
    EXPECT_EQ(piano->MIDIbox()->text(), QStringLiteral("Chn. 1"));
    EXPECT_EQ(piano->LabVol()->text(), QStringLiteral("Vel.100"));
    EXPECT_EQ(piano->LabOct()->text(), QStringLiteral(" Oct + 3"));
    const QPoint c4 = keyAt(24); // 24 + 36 = note 60
    ASSERT_GE(c4.x(), 0);
    CanvasEvents::press(*piano->GrandP(), c4.x(), c4.y());
    // Note-on for channel 1, note 60 (3C) at velocity 100 (64), as the labels above show.
    EXPECT_EQ(sent(1), std::vector<std::string>{"90 3C 64"});
    CanvasEvents::release(*piano->GrandP(), c4.x(), c4.y());
    EXPECT_EQ(sent(1), std::vector<std::string>{"80 3C 00"});
    const QImage shown = Gallery::Render(*piano, QStringLiteral("VPiano"));
    ExpectNoTextCut(piano);
    EXPECT_EQ(shown.size(), QSize(841, 120));
    // The chord's name: white on black, not on the LCD picture (whose tint
    // would show as colour); text and ground are shades of grey only.
    EXPECT_EQ(piano->LabChord()->size(), QSize(74, 16));
    const QRect chord = piano->LabChord()->geometry().intersected(shown.rect());
    EXPECT_EQ(shown.pixel(chord.topLeft()), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(chord.bottomRight()), qRgb(0, 0, 0));
    int lit = 0;
    for (int y = chord.top(); y <= chord.bottom(); ++y)
        for (int x = chord.left(); x <= chord.right(); ++x) {
            const QRgb p = shown.pixel(x, y);
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << ", " << y;
            lit += qRed(p) > 0x80;
        }
    EXPECT_GT(lit, 10) << "the caption shows";

    // The pitch wheel springs back to its centre on release.
    ParameterP& wheel = *piano->SlidWh();
    CanvasEvents::press(wheel, 9, 10);
    CanvasEvents::drag(wheel, 9, 5);
    CanvasEvents::release(wheel, 9, 5);
    // The gesture may send several bends, so only the last is compared: data bytes 00 and 40 make
    // 64 * 128 = 8192, the middle of the 14-bit bend range.
    std::vector<std::string> bends = sent(1);
    ASSERT_FALSE(bends.empty());
    EXPECT_EQ(bends.back(), "E0 00 40");
    EXPECT_EQ(wheel.Value, 64);

    // Each click toggles sustain (controller 64, hex 40): 7F for on, then 00 for off.
    emit piano->SusBut()->Click();
    emit piano->SusBut()->Click();
    EXPECT_EQ(sent(2), (std::vector<std::string>{"B0 40 7F", "B0 40 00"}));
    EXPECT_FALSE(piano->SusBut()->mValue);
}

TEST_F(MousePiano, BoxesKeepTheirValuesAndTypingKeepsTheChannel) {
    piano->OpenAdjuster(1);
    // The slider counts channels from 0 while the box shows them from 1.
    piano->Slid()->setValue(4);
    EXPECT_EQ(piano->MIDIbox()->text(), QStringLiteral("Chn. 5"));
    piano->OpenAdjuster(2);
    EXPECT_EQ(piano->Slid()->minimum(), 1); // a velocity of 0 would be a note-off
    piano->Slid()->setValue(0);
    EXPECT_EQ(D::MIDIVolume, 1);
    piano->Slid()->setValue(90);
    // A typed key plays on the channel being edited and sets the piano back
    // to it: later clicks on the keyboard play there too.
    D::CUR_CHANNEL = 2;
    // The slider left the piano on channel index 4. The key moves it to 2, hence status 92, with
    // velocity 90 as 5A.
    QTest::keyClick(piano, Qt::Key_Z);
    std::vector<std::string> out = sent(2);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "92 3C 5A");
    EXPECT_EQ(K::MIDI_CH, 2);
    const QPoint c4 = keyAt(24);
    CanvasEvents::press(*piano->GrandP(), c4.x(), c4.y());
    CanvasEvents::release(*piano->GrandP(), c4.x(), c4.y());
    EXPECT_EQ(sent(2), (std::vector<std::string>{"92 3C 5A", "82 3C 00"}));
    // A key that plays nothing sets the channel back as well.
    piano->OpenAdjuster(1);
    piano->Slid()->setValue(4);
    QTest::keyClick(piano, Qt::Key_Q);
    EXPECT_EQ(K::MIDI_CH, 2);
    // The box shows it at the next activation (one well after the first).
    ScopedValue<std::function<qint64()>> later{EditorWindowBase::Clock, [] { return qint64(1) << 50; }};
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(piano, &activate);
    EXPECT_EQ(piano->MIDIbox()->text(), QStringLiteral("Chn. 3"));
    // The wheel over the box stops at the ends.
    for (int i = 0; i < 20; ++i)
        piano->MIDIbox_MouseWheel(1);
    // From 2, twenty notches would reach 22; the last channel is 15.
    EXPECT_EQ(K::MIDI_CH, 15);
    // Notes that arrive on the piano channel light their keys; bytes above 127 light nothing.
    Commands::Run(Commands::Names::PianoNoteOn, 15, 60);
    // A key's index is its note minus 36, so note 60 is key 24.
    EXPECT_TRUE(piano->GrandP()->KON[24]);
    Commands::Run(Commands::Names::PianoNoteOn, 15, 300);
    // Channel 3 is not the piano's, so note 62 must leave key 26 dark.
    Commands::Run(Commands::Names::PianoNoteOn, 3, 62);
    EXPECT_FALSE(piano->GrandP()->KON[26]);
    // 200 is no 7-bit value, so the wheel stays at its centre.
    Commands::Run(Commands::Names::PianoPitchWheel, 15, 200);
    EXPECT_EQ(piano->SlidWh()->Value, 64);
}

TEST_F(MousePiano, TheTransparencyPopUpSetsThePianosOpacity) {
    TransWin& pop = TransWin::instance();
    pop.ShowMe(piano, VPiano::kTransparencySlot);
    EXPECT_EQ(pop.StaticT()->text(), QStringLiteral("100 %"));
    EXPECT_EQ(pop.size(), QSize(160, 35));
    pop.Slider1()->setValue(10);
    EXPECT_EQ(pop.StaticT()->text(), QStringLiteral("10 %"));
    EXPECT_NEAR(piano->windowOpacity(), 0.10, 0.01);
    EXPECT_EQ(D::TransPar[9], 10);
    // The 60 is stored before the pop-up hides; the second ShowMe must read it back instead of
    // starting at 100.
    pop.Slider1()->setValue(60);
    pop.hide();
    pop.ShowMe(piano, VPiano::kTransparencySlot);
    EXPECT_EQ(pop.StaticT()->text(), QStringLiteral("60 %"));
    Gallery::Render(*piano, QStringLiteral("VPiano_Transparency"), pop);
    ExpectNoTextCut(piano);
    // TransPar has 51 entries, so slot 99 would lie outside it; the pop-up keeps slot 9.
    pop.ShowMe(piano, 99); // no such slot
    EXPECT_EQ(pop.PIndex, 9);
}

// The marks spread 127 intervals over 265 pixels, about 2.09 each, so rounding cannot put two
// neighbours on one pixel.
TEST(LayerMonitor, NeighbouringNotesMarkApart) {
    EXPECT_EQ(WhatPlay::MarkX(0), 0);
    EXPECT_EQ(WhatPlay::MarkX(127), 265);
    EXPECT_NE(WhatPlay::MarkX(59), WhatPlay::MarkX(60));
    for (int note = 0; note < 127; ++note)
        EXPECT_LT(WhatPlay::MarkX(note), WhatPlay::MarkX(note + 1)) << note;
}

TEST_F(MousePiano, TheLayerMonitorMarksPlayedNotesAndClears) {
    Commands::Run(Commands::Names::LayerMonitor);
    WhatPlay* w = WhatPlay::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Layer Monitor"));
    EXPECT_EQ(w->size(), QSize(270, 240));
    EXPECT_EQ(D::WhatPlay_Win, 1);
    synth->send(MidiRig::bytes({0x93, 60, 100}));
    // The two notes come on channels 4 and 1, and both must be marked. Note 59 goes last, so once
    // its mark shows, the mark of 60 is expected without another wait.
    synth->send(MidiRig::bytes({0x90, 59, 100}));
    ASSERT_TRUE(
        TestSupport::WaitFor([&] { return w->GGG()->pixel(WhatPlay::MarkX(59), 2) == qRgb(0, 255, 255); }));
    EXPECT_EQ(w->GGG()->pixel(WhatPlay::MarkX(60), 2), qRgb(0, 255, 255));
    EXPECT_NE(w->GGG()->pixel(WhatPlay::MarkX(60) + 3, 2), qRgb(0, 255, 255));
    // Calls the timer's handler directly, so the test need not wait for the timer before the mark
    // is cleared.
    w->TimerNT_Action();
    EXPECT_EQ(w->GGG()->pixel(WhatPlay::MarkX(60), 2), qRgb(0x11, 0x27, 0x40));
    w->close();
    EXPECT_EQ(D::WhatPlay_Win, 0);
}

namespace {

// A three-layer program on channel 1 whose layers split the keyboard at 60.
class LayerMonitorWindow : public StartedProgram::WithInstrument {
protected:
    // Puts the program into the instrument ahead of the start-up, so that the editor finds it
    // there. Note 60 falls into layers 1 and 2, note 59 into layer 0 only.
    void BeforeStart() override {
        ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(3);
        const int ranges[3][2] = {{0, 59}, {60, 127}, {60, 60}};
        for (int i = 0; i < 3; ++i) {
            parts.layers[size_t(i)].setByte(2, ranges[i][0]); // the layer's key zone
            parts.layers[size_t(i)].setByte(3, ranges[i][1]);
        }
        ProgramFixtures::Hold(*synth, 0, 0, parts);
    }
    std::vector<QWidget*> WindowsToClose() override { return {WhatPlay::ifOpen(), PrgCOMM::ifOpen()}; }
    // Samples one pixel inside the layer's row and masks the alpha byte away, so that the result
    // compares with plain RGB numbers.
    static QRgb bar(WhatPlay& w, int layer) {
        return w.GGG()->pixel(w.CL[size_t(layer)] + 10, w.CT[size_t(layer)] + 1) & 0xFFFFFF;
    }
    ScopedValue<int> channel{D::CUR_CHANNEL, 0};
};

} // namespace

TEST_F(LayerMonitorWindow, LightsTheLayersThatSoundEachPlayedNote) {
    ASSERT_TRUE(PrgCOMM::ShowForCurrentChannel());
    PrgCOMM& editor = *PrgCOMM::ifOpen();
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(&editor, &e);
    // For three layers L_Count reads 2. Waiting for layer 1's low key of 60 as well makes sure
    // that its key zone has arrived before a note is played.
    ASSERT_TRUE(TestSupport::WaitFor(
        [&] { return editor.LSUM()->L_Count == 2 && editor.LSUM()->LYR(1)->KeyL == 60; }));
    Commands::Run(Commands::Names::LayerMonitor);
    WhatPlay& w = *WhatPlay::ifOpen();
    synth->send(MidiRig::bytes({0x90, 60, 90}));
    // Note 60 lies in 60 to 127 and in 60 to 60 but not in 0 to 59, so bars 1 and 2 light and bar
    // 0 stays dark.
    ASSERT_TRUE(TestSupport::WaitFor([&] { return bar(w, 1) == 0x008484; }));
    EXPECT_EQ(bar(w, 2), 0x008484u);
    EXPECT_EQ(bar(w, 0), 0x0F2237u);
    EXPECT_EQ(bar(w, 3), 0x0F2237u & 0xFFFFFF) << "rows past the program's layers keep their colour";
    Gallery::Render(w, QStringLiteral("WhatPlay"));
    ExpectNoTextCut(&w);
    synth->send(MidiRig::bytes({0x95, 59, 90})); // any channel
    ASSERT_TRUE(TestSupport::WaitFor([&] { return bar(w, 0) == 0x008484; }));
    // A new note replaces the last one: bar 1 goes dark again although no note-off was sent for
    // 60.
    EXPECT_EQ(bar(w, 1), 0x0F2237u);
    // The monitor closes with the program common window it belongs to.
    editor.close();
    // Qt carries out a deferred deletion only when its event is delivered; doing that by hand lets
    // the next line expect the monitor to be gone at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WhatPlay::ifOpen(), nullptr);
    EXPECT_EQ(D::WhatPlay_Win, 0);
}
