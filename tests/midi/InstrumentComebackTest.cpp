// The instrument switched off and on while an editor is open, after the real
// start-up: its ports go and come back. Edits made meanwhile stay in the edit
// program, the status says they are not on the instrument, and on its return
// the user is asked once whether to send the edited program or take the
// instrument's; the open editor asks again for what it shows. Back on
// another program, the edits reach only the program they were made on.
#include "app/App.h"
#include "editors/program/PrgCOMM.h"
#include "files/NQ1_File_Module.h"
#include "librarian/CommandModule.h"
#include "midi/Connection.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/StartUpHandshake.h"
#include "model/EditObjects.h"
#include "model/EditPath.h"
#include "model/InstrumentPresence.h"
#include "model/NQ1ProgClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "platform/CommandNames.h"
#include "state/Declaration_Module.h"
#include "support/DumpInstrument.h"
#include "support/ManualTime.h"
#include "support/MidiRig.h"
#include "support/MultiMasterParts.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "windows/main/BankCont.h"
#include "windows/main/ProgramPanelPresenter.h"
#include "windows/main/VMAIN.h"

#include "files/NQ1Class.h"
#include "librarian/WritePRG.h"
#include "model/ObjProgramClass.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>

namespace {

namespace D = Declaration_Module;
using ProgramFixtures::ProgramParts;
using State = StartUpHandshake::State;

// Takes the parts by value, so only the caller's own copy gets the new name. The two programs of
// the fixture can then be told apart by name alone wherever a test reads ProgramName().
ProgramParts named(ProgramParts parts, const QByteArray& name) {
    parts.name = name;
    return parts;
}

// Each test runs against a program that went through its real start-up with a fake instrument.
// Members are built from top to bottom and destroyed from bottom to top, so the order of
// declaration matters: the clock outlives the rig, the client outlives the synth that refers to
// it, and the scoped values are put back first.
class InstrumentComeback : public ::testing::Test {
protected:
    // The port names are set, handed to ReadWriteMIDI("W") and then cleared, so the globals
    // themselves no longer name a port when the editor opens. The blocks and the program must be
    // in the synth before Open_Editor, because the start-up asks for them.
    void SetUp() override {
        MIDI_Module::MIDI_IN_STRING = MIDI_Module::MIDI_OUT_STRING = QStringLiteral(":NQ2 SE");
        MIDI_Module::ReadWriteMIDI("W");
        MIDI_Module::MIDI_IN_STRING.clear();
        MIDI_Module::MIDI_OUT_STRING.clear();
        MultiMasterParts::PutMaster(*synth, 0, MemoryBlock(120));
        MultiMasterParts::PutMaster(*synth, 2, MemoryBlock(902));
        // The single mixer row puts channel 1 on program 4096, which is why the tests find 4096 in
        // CUR_Prg[0] before anything is selected.
        MultiMasterParts::PutMaster(*synth, 3, MultiMasterParts::MixerBlock({{4096, 1, 10, 100}}));
        ProgramFixtures::Hold(*synth, 0, 0, before);
        App::Open_Editor();
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
        App::OpenMainWindow();
        ASSERT_TRUE(MidiRig::waitFor(startedUp, 5000));
    }
    // The editor is closed before the program under it. A deferred delete runs only when its event
    // is delivered, so it is sent here by hand instead of waiting for an event loop.
    void TearDown() override {
        if (PrgCOMM* w = PrgCOMM::ifOpen())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::Close();
    }
    // Done alone is not enough: the step must also be the master volumes request. While there is
    // no handshake the answer is false, so waitFor can poll this from the start.
    static bool startedUp() {
        auto* h = StartUpHandshake::current();
        return h && h->state() == State::Done && h->step() == StartUpState::MasterVolumesRequested;
    }
    static const NQ1ProgClass& editProgram() { return *EditObjects::Read().program(0); }
    // Reads the value by way of the packed common block, unpacked into a scratch copy, so the edit
    // program stays untouched. A failed unpack gives -1, which cannot be mistaken for the 24 the
    // tests write.
    static int64_t common37() {
        NQ1ProgClass copy;
        return copy.Unpack_Common(editProgram().PackCommon()) ? copy.CMN_E[37] : -1;
    }
    // The program common editor of channel 1, filled from the instrument.
    PrgCOMM& openEditor() {
        // Channels count from 0 here, so 0 is the channel 1 named in the question put to the user.
        D::CUR_CHANNEL = 0;
        Commands::Run(Commands::Names::ProgramEdit, 0, true);
        PrgCOMM* w = PrgCOMM::ifOpen();
        EXPECT_NE(w, nullptr);
        // The activation is sent directly, so the editor receives it whether or not the platform
        // gives a test window the focus.
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(w, &e);
        // The name alone could match before the layers are in, so WholeProgram() is required as
        // well. Edits in the tests then start from a complete program.
        EXPECT_TRUE(MidiRig::waitFor(
            [] { return editProgram().ProgramName() == "Felt Piano" && editProgram().WholeProgram(); }, 5000))
            << "the program with every layer";
        return *w;
    }
    // Switches the synth off, runs whileOff and switches it on again. The port lists are looked at
    // by hand after both switches, so the program notices each change at a known point. Whatever
    // belongs to the absence, such as edits or other contents in the instrument, has to go into
    // whileOff.
    void powerCycle(const std::function<void()>& whileOff) {
        synth->switchOff();
        MIDI_OSX_Module::FollowPortChanges();
        ASSERT_TRUE(InstrumentPresence::Away);
        whileOff();
        synth->switchOn();
        MIDI_OSX_Module::FollowPortChanges();
        // A return within the gap after the last reconnection waits for it.
        time.Advance(MIDI_OSX_Module::ReconnectGapMs);
    }

    // With the clock in the test's hands the reconnection gap passes only when powerCycle advances
    // it, not by real waiting.
    TestSupport::ManualTime time;
    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    std::unique_ptr<DumpInstrument> synth = std::make_unique<DumpInstrument>(*device);
    // What the instrument holds before it is switched off; powerOn below is what it holds on its
    // return. The names differ, so a changed name shows that the editor was filled again.
    const ProgramParts before = named(ProgramFixtures::LayerProgram(2), "Felt Piano");
    const ProgramParts powerOn = named(ProgramFixtures::LayerProgram(1), "Init Program");
    // Answers the program's questions with user.answer and keeps their texts, so a test sets the
    // answer before the power cycle and clears the list first.
    RecordingPrompt user;
    ScopedValue<int> timeout{StartUpHandshake::TimeoutMs, 50};
    ScopedValue<int> retry{StartUpHandshake::RetryMs, 100};
    // No new value is given: openEditor sets the channel, and this puts the former one back.
    ScopedValue<int> channel{D::CUR_CHANNEL};
    // With this hook and the next one empty, neither start-up nor closing has a function to call
    // for the working copies, so no stored program mixes with what the synth answers.
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

TEST_F(InstrumentComeback, EditsMadeWhileAwayAreKeptAndTheUserChoosesOnceWhatBecomesOfThem) {
    // The answer No comes first. Both rounds share one synth, so that round looks for the common
    // block before any round has sent it.
    const struct {
        bool send;
        QByteArray shownAfter;
        const char* what;
    } cases[] = {
        {false, "Init Program", "the instrument's program taken: the editor shows it"},
        {true, "Felt Piano", "the edited program sent: the instrument plays it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before left the power-on program in the synth, so the starting program is put
        // back.
        ProgramFixtures::Hold(*synth, 0, 0, before);
        PrgCOMM& w = openEditor();
        // Becomes null if the window is destroyed, so the comparison further down shows that the
        // very same editor survived the power cycle and not one opened anew.
        const QPointer<PrgCOMM> editor(&w);
        user.questions.clear();
        user.answer = c.send;
        size_t returned = 0;
        powerCycle([&] {
            // Puts 24 into field 37 of the common block of channel index 0, the field common37()
            // reads back, while the synth is off.
            EditPath::Apply({EditPath::Kind::Common, 0, 0, 37, 24});
            // Marks the end of the traffic so far: messages from this index on arrived after the
            // instrument came back.
            returned = synth->received().size();
            EXPECT_EQ(common37(), 24) << "kept in the edit program";
            EXPECT_EQ(Connection::instance().text(),
                      "Not Connected: edits are kept in the editor, not on the instrument");
            ProgramFixtures::Hold(*synth, 0, 0, powerOn); // what it holds after power-on
        });
        // The start-up has to run through a second time and the absence has to be over before the
        // question and its result are looked at.
        ASSERT_TRUE(MidiRig::waitFor([] { return startedUp() && !InstrumentPresence::Away; }, 5000));
        ASSERT_TRUE(MidiRig::waitFor([&] { return !user.questions.isEmpty(); }, 5000));
        ASSERT_TRUE(MidiRig::waitFor([&] { return editProgram().ProgramName() == c.shownAfter; }, 5000))
            << editProgram().ProgramName().toStdString();
        EXPECT_EQ(user.questions,
                  QStringList{"The instrument is back. Edits made to the program on channel 1 while it was away "
                              "are not on it. Send the edited program to the instrument? No takes the "
                              "instrument's instead."});
        EXPECT_EQ(synth->flagOf(DumpInstrument::Key(0, 2, 0, 0, 0)).has_value(), c.send)
            << "the edited program's common went to the edit buffer only when chosen";
        EXPECT_TRUE(std::none_of(
            synth->received().begin() + std::ptrdiff_t(returned), synth->received().end(),
            [](const QByteArray& m) { return m.startsWith(QByteArray::fromHex("F007460300200000")); }))
            << "back on the program edited: no program is selected";
        EXPECT_EQ(D::CUR_Prg[0], 4096);
        if (c.send) {
            EXPECT_EQ(common37(), 24) << "what the instrument answers now is the edited program";
        }
        EXPECT_EQ(editor.data(), PrgCOMM::ifOpen()) << "the editor stays open";
        // The mark is gone after either answer, so the same edits are not asked about a second
        // time.
        EXPECT_TRUE(InstrumentPresence::EditedWhileAway.none());
        // Closing and deleting the editor here lets the next round begin with a window of its own.
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(InstrumentComeback, WithoutEditsNothingIsAskedAndTheOpenEditorAsksAgain) {
    openEditor();
    // Only the instrument's contents change while it is away. The new name can therefore reach the
    // edit program only if the open editor asks again, since nobody touches it.
    powerCycle([&] { ProgramFixtures::Hold(*synth, 0, 0, powerOn); });
    ASSERT_TRUE(MidiRig::waitFor([] { return editProgram().ProgramName() == "Init Program"; }, 5000))
        << "the editor shows what the instrument holds now";
    EXPECT_TRUE(user.questions.isEmpty());
    EXPECT_FALSE(InstrumentPresence::Away);
}

// Channel 1 edited on program 1 while away, and the instrument back with
// channel 1 on program 4096: the edits never reach 4096's edit buffer, and
// the editor's number and contents agree whatever the user answers.
TEST_F(InstrumentComeback, BackOnAnotherProgramTheEditsGoOnlyToTheProgramTheyWereMadeOn) {
    // Gives program 4096 a name the question can quote. The 10 letters are padded with zeros to 20
    // bytes, and 700 filler bytes follow.
    D::NQ1OBJ->Program[4096]->DATA =
        MemoryBlock::fromByteArray(QByteArray("Fake Grand").leftJustified(20, '\0') + QByteArray(700, 'p'));
    // The program number stands in the two bytes before F7, seven bits in each: 00 01 is 1, and 20
    // 00 in the next message is 32 * 128 = 4096.
    const QByteArray toProgram1 = QByteArray::fromHex("F00746030020000001F7");
    const QByteArray toProgram4096 = QByteArray::fromHex("F00746030020002000F7");
    const struct {
        bool send;
        int number;
        QByteArray name;
        const char* what;
    } cases[] = {
        {true, 1, "Felt Piano", "sent: program 1 selected again first, then its edits"},
        {false, 4096, "Init Program", "the instrument's taken: the editor shows 4096 and its contents"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MultiMasterParts::PutMaster(*synth, 3, MultiMasterParts::MixerBlock({{4096, 1, 10, 100}}));
        ProgramFixtures::Hold(*synth, 0, 0, before);
        // Channel 1 leaves the 4096 of the mixer block, so the program edited and the one found on
        // return differ.
        CommandModule::Select_Program(0, 1, false); // the user opens program 1
        ASSERT_EQ(D::CUR_Prg[0], 1);
        PrgCOMM& w = openEditor();
        user.questions.clear();
        user.answer = c.send;
        size_t returned = 0;
        // The edit is made first, then the synth gets its power-on state with channel 1 back on
        // 4096. The count comes last, so nothing before the return is taken for an answer to the
        // user's choice.
        powerCycle([&] {
            EditPath::Apply({EditPath::Kind::Common, 0, 0, 37, 24});
            ProgramFixtures::Hold(*synth, 0, 0, powerOn);
            MultiMasterParts::PutMaster(*synth, 3, MultiMasterParts::MixerBlock({{4096, 1, 10, 100}}));
            returned = synth->received().size();
        });
        ASSERT_TRUE(MidiRig::waitFor([&] { return !user.questions.isEmpty(); }, 5000));
        EXPECT_EQ(
            user.questions,
            QStringList{"The instrument is back. Edits made to the program on channel 1 while it was away "
                        "are not on it. Channel 1 now holds program 4096 \"Fake Grand\", not the edited "
                        "program 1 \"Felt Piano\"; Yes selects program 1 first. Send the edited program "
                        "to the instrument? No takes the instrument's instead."});
        ASSERT_TRUE(MidiRig::waitFor([&] { return editProgram().ProgramName() == c.name; }, 5000))
            << editProgram().ProgramName().toStdString();
        EXPECT_EQ(D::CUR_Prg[0], c.number);
        // Reads the text on the editor's own display, for example "1   Felt Piano", so a number
        // from one program beside the name of another would be caught.
        EXPECT_EQ(w.LCD()->Caption[0], QString::number(c.number) + "   " + QString::fromLatin1(c.name))
            << "the editor's number and contents agree";
        // What reached the instrument after it came back, in order.
        std::vector<QByteArray> after(synth->received().begin() + std::ptrdiff_t(returned),
                                      synth->received().end());
        // Gives the position of the first matching message, or -1 if there is none, so both
        // presence and order can be checked.
        const auto at = [&](const std::function<bool(const QByteArray&)>& is) {
            const auto it = std::find_if(after.begin(), after.end(), is);
            return it == after.end() ? -1 : int(it - after.begin());
        };
        const int change = at([&](const QByteArray& m) { return m == toProgram1; });
        // The length is tested first, so reading byte 11 stays within the message.
        const int sent = at([](const QByteArray& m) {
            return m.size() > 13 && m.startsWith(QByteArray::fromHex("F007460300020000")) && m[11] != 0;
        });
        // Holds for both answers: Yes needs program 1, and for No the instrument is on 4096
        // already.
        EXPECT_EQ(at([&](const QByteArray& m) { return m == toProgram4096; }), -1);
        if (c.send) {
            // Both positions must be found before they are compared. With -1 for a missing
            // selection, the "less than" below would hold although program 1 was never selected.
            ASSERT_GE(change, 0) << "program 1 selected on the instrument again";
            ASSERT_GE(sent, 0);
            EXPECT_LT(change, sent) << "before its edits went into the edit buffer";
            EXPECT_TRUE(MidiRig::waitFor([] { return common37() == 24; }, 5000));
        } else {
            EXPECT_EQ(change, -1);
            EXPECT_EQ(sent, -1) << "nothing of program 1 reached the instrument";
        }

        // Write proposes the editor's own number only where it is a user slot.
        int64_t proposed = 0;
        // The write dialog is modal and keeps Commands::Run from returning, so a timer has to read
        // it and close it from inside its event loop.
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            // The cast gives null while no dialog is up or another one is active; the next tick,
            // 10 ms later, tries again.
            if (auto* d = qobject_cast<WritePRG*>(QApplication::activeModalWidget())) {
                proposed = d->Destination();
                d->reject();
            }
        });
        probe.start(10);
        Commands::Run(Commands::Names::ProgramWriteDialog);
        // Program 1 leads to 4097, because 4096 is taken by "Fake Grand". With 4096 in the editor
        // its own number is proposed, taken or not.
        EXPECT_EQ(proposed, c.send ? 4097 : 4096) << "program 1 is a factory program: the first free slot";
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The mixer block of the start-up names channel 1's program, which the
// working copies do not hold: the display shows its number, not an empty
// program's category and layer count.
TEST_F(InstrumentComeback, TheDisplayShowsTheMixerBlocksProgramByNumber) {
    const LCDClass& lcd = *VMAIN::instance().BankCnt()->LCD_prg;
    // The display is checked only once the mixer block's number has been taken over; otherwise the
    // captions would say nothing about it.
    ASSERT_EQ(D::CUR_Prg[0], 4096);
    EXPECT_EQ(lcd.Caption[0], NQ1_Program_Setup_Module::BANKNOPROGNO(4096));
    // Caption 0 carries the number, and the other four lines must stay empty.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(lcd.Caption[size_t(i)], QString()) << i;
    EXPECT_EQ(lcd.Cat_M, ProgramPanelPresenter::kNoCategory) << "no \"unassigned\" category strip";
}

} // namespace
