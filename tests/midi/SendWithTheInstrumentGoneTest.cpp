// Sends whose output does not take them because the instrument's ports, or
// the MIDI server, went before the port follower saw it: nothing is thrown
// through the window that sent, the edits stay in the editor as while the
// instrument is away, and the status line says so.
#include "editors/performance/Mix_Module.h"
#include "editors/performance/MixerNQ1Class.h"
#include "editors/performance/MixerP.h"
#include "midi/Connection.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "model/EditObjects.h"
#include "model/InstrumentPresence.h"
#include "model/NQ1ProgClass.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "state/Declaration_Module.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentFixture.h"
#include "support/ScopedValue.h"
#include "support/SettledLog.h"
#include "support/TestClock.h"
#include "support/WaitFor.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class SendWithTheInstrumentGone : public StartedProgram::WithInstrument {
protected:
    void TearDown() override {
        WithInstrument::TearDown();
        Mix_Module::Reset();
        InstrumentPresence::Away = false;
        InstrumentPresence::Forget();
    }
    std::vector<QWidget*> WindowsToClose() override { return {MixerP::ifOpen()}; }
    // The instrument holds no program on its channels: the mixer's run over
    // them waits out the silence of the channel it asked and ends there.
    MixerNQ1Class& openMixer() {
        TestSupport::TestClock clock;
        EXPECT_TRUE(Commands::Call(Commands::Names::SETUPEDITMixer).value_or(false));
        MixerP* w = MixerP::ifOpen();
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(w, &e);
        const auto asked = [&] {
            const int channel = Mix_Module::WaitingFor();
            return channel >= 0 && synth->asked(DumpInstrument::Key(0, 2, channel, 0, 0)) > 0;
        };
        EXPECT_TRUE(TestSupport::WaitFor([&] { return !Mix_Module::Mix_Rec_ON || asked(); }, 5000));
        TestSupport::SettleLog([&] { return synth->received().size(); });
        if (Mix_Module::Mix_Rec_ON)
            clock.PassSilence();
        EXPECT_FALSE(Mix_Module::Mix_Rec_ON);
        return *w->Mix();
    }
    void loadsEveryChannelAndKeepsItsEdits(const QString& status);

    ScopedValue<std::array<int, 17>> programs{Declaration_Module::CUR_Prg};
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL};
};

// A mixer snapshot loaded into every channel: the loop runs to its end.
void SendWithTheInstrumentGone::loadsEveryChannelAndKeepsItsEdits(const QString& status) {
    MixerNQ1Class& mix = *MixerP::ifOpen()->Mix();
    for (int ch = 0; ch < 16; ++ch) {
        Mix_Module::ChannelState s = Mix_Module::ReadBlock(mix.ChannelGet(ch));
        s.program = 4096 + ch;
        s.values[12] = 6; // "Out Gain"
        EXPECT_NO_THROW(mix.ChannelSet(ch, Mix_Module::ChannelBlock(s), true)) << ch;
    }
    EXPECT_TRUE(InstrumentPresence::Away);
    for (int ch = 0; ch < 16; ++ch) {
        EXPECT_EQ(EditObjects::Read().program(ch)->CMN_E[55], 6) << ch;
        EXPECT_TRUE(InstrumentPresence::EditedWhileAway.test(size_t(ch))) << "kept for the return: " << ch;
    }
    EXPECT_EQ(Connection::instance().text(), status);
    // Whatever else sends goes nowhere without a throw.
    EXPECT_NO_THROW(MIDI_Module::Send_sysex(MIDI_Module::IdentityRequest()));
    EXPECT_NO_THROW(MIDI_Module::Send_CC(0xB0, 7, 100));
}

TEST_F(SendWithTheInstrumentGone, ItsPortsWentAndTheOutputLooksForThemAgain) {
    openMixer();
    synth->switchOff();
    MIDI_OSX_Module::MIDI_OUT_OSX_DEACTIVATE(); // the next send looks for the port by name
    loadsEveryChannelAndKeepsItsEdits("Not Connected: edits are kept in the editor, not on the instrument");
}

TEST_F(SendWithTheInstrumentGone, TheMidiServerStopped) {
    openMixer();
    rig.loop.setServiceRunning(false);
    loadsEveryChannelAndKeepsItsEdits("No MIDI server: edits are kept in the editor, not on the instrument");
}

} // namespace
