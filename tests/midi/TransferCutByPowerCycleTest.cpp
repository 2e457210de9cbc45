// MIDI > Receive Data after the real start-up while the instrument is switched
// off and on: its ports go and come back. Nothing is asked while it is away;
// once its start-up answers are in again the receive goes on by itself from
// the object it stopped at. An instrument that is there but stays silent is
// asked about in the user's words.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "midi/ClockWin.h"
#include "midi/Connection.h"
#include "midi/IOClass.h"
#include "midi/M_REC.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/ObjectModule.h"
#include "midi/StartUpHandshake.h"
#include "model/InstrumentPresence.h"
#include "platform/CommandNames.h"
#include "support/MidiRig.h"
#include "support/MultiMasterParts.h"
#include "support/ObjectSynth.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedInterval.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

namespace N = Commands::Names;
using FK = FakeObjectProtocol::FaultKind;

class TransferCutByPowerCycle : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
        MIDI_Module::MIDI_IN_STRING = MIDI_Module::MIDI_OUT_STRING = QStringLiteral(":NQ2 SE");
        MIDI_Module::ReadWriteMIDI("W");
        MIDI_Module::MIDI_IN_STRING.clear();
        MIDI_Module::MIDI_OUT_STRING.clear();
        MultiMasterParts::PutMaster(synth, 0, MemoryBlock(120));
        MultiMasterParts::PutMaster(synth, 2, MemoryBlock(902));
        MultiMasterParts::PutMaster(synth, 3, MultiMasterParts::MixerBlock({{4096, 1, 10, 100}}));
        App::Open_Editor();
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
        App::OpenMainWindow(); // it asks who is there
        ASSERT_TRUE(MidiRig::waitFor(startedUp, 5000));
        for (int id : {4100, 4101, 4102, 4103})
            synth.objects.Put(138, id, "Prog " + QByteArray::number(id), QByteArray(700, char('a' + id % 8)));
        ClockWin::instance().nOb_ID = 0;
    }
    void TearDown() override {
        m_timers.clear();
        if (auto engine = ObjectModule::I_O_I)
            engine->RepeatReqestCancel();
        StartedProgram::Close();
        NQ1_File_Module::ForgetLoad();
        QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
    }
    static bool startedUp() {
        auto* h = StartUpHandshake::current();
        return h && h->state() == StartUpHandshake::State::Done &&
               h->step() == StartUpState::MasterVolumesRequested;
    }
    bool holds(int64_t id) const {
        const MemoryBlock* image = Declaration_Module::NQ1OBJ->ImageOf(138, id);
        return image && image->size() > 0;
    }
    // Runs step every 2 ms until it returns true.
    void every2ms(std::function<bool()> step) {
        auto timer = std::make_unique<QTimer>();
        QTimer* t = timer.get();
        t->setInterval(2);
        QObject::connect(t, &QTimer::timeout, [t, step] {
            if (step())
                t->stop();
        });
        t->start();
        m_timers.push_back(std::move(timer));
    }
    void receive(int from, int to) {
        every2ms([from, to] {
            M_REC* w = M_REC::ifOpen();
            if (!w || !w->isVisible())
                return false;
            w->E_From->setText(QString::number(from));
            w->E_To->setText(QString::number(to));
            QTest::mouseClick(w->StartCom, Qt::LeftButton);
            return true;
        });
        ASSERT_TRUE(Commands::Call(N::ReceiveProgramBank).value_or(false));
    }

    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    ObjectSynth synth{*device};
    RecordingPrompt user;
    std::vector<std::unique_ptr<QTimer>> m_timers;
    ScopedValue<int> timeout{StartUpHandshake::TimeoutMs, 50};
    ScopedValue<int> retry{StartUpHandshake::RetryMs, 100};
    // The object protocol asks again after this silence (a second for a user).
    ScopedInterval repeat{ClockWin::instance().TimerRR(), 150};
    ScopedValue<int> closing{M_REC::CloseMs, 1};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

TEST_F(TransferCutByPowerCycle, TheReceiveWaitsWithoutAskingAndGoesOnByItselfOnceTheInstrumentIsBack) {
    // The open of 4102 gets no answer: the instrument is switched off right then.
    synth.objects.Faults.push_back({0x20, 4102, FK::Drop, 0, 1});
    enum { Running, Off, On } stage = Running;
    bool silentWhileOff = false;
    every2ms([&] {
        if (stage == Running && synth.objects.Faults.front().times > 0)
            return false;
        if (stage == Running) {
            synth.switchOff();
            MIDI_OSX_Module::FollowPortChanges();
            stage = Off;
            return false;
        }
        if (stage == Off) {
            // The repeat came round while it was away: nothing asked, nothing counted.
            if (ClockWin::instance().nOb_ID != -1)
                return false;
            silentWhileOff =
                user.questions.isEmpty() && Connection::instance().text().startsWith(
                                                "Not Connected: the instrument's ports are not there");
            synth.switchOn();
            MIDI_OSX_Module::FollowPortChanges();
            stage = On;
            return true;
        }
        return true;
    });
    receive(4100, 4103);
    EXPECT_EQ(stage, On);
    EXPECT_TRUE(silentWhileOff);
    EXPECT_TRUE(user.questions.isEmpty()) << user.questions.join("; ").toStdString();
    for (int id : {4100, 4101, 4102, 4103})
        EXPECT_TRUE(holds(id)) << id << ": the receive went on from 4102 by itself";
    EXPECT_FALSE(InstrumentPresence::Away);
}

} // namespace
