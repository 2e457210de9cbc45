#pragma once

#include "midi/MIDI_OSX_Module.h"
#include "model/InstrumentPresence.h"
#include "model/ModelNotifications.h"
#include "support/DumpInstrument.h"
#include "support/MultiMasterParts.h"
#include "support/ScopedValue.h"
#include "support/WaitFor.h"

#include <QObject>

#include <functional>

namespace TestSupport {

// The gap between reconnections while a power cycle of a test runs.
inline constexpr int kShortReconnectGapMs = 1;

// The master blocks a return's start-up answers need, so that it ends.
inline void PutStartUpMasters(DumpInstrument& synth, int program = 4096) {
    MultiMasterParts::PutMaster(synth, 0, MemoryBlock(120));
    MultiMasterParts::PutMaster(synth, 2, MemoryBlock(902));
    MultiMasterParts::PutMaster(synth, 3, MultiMasterParts::MixerBlock({{program, 1, 10, 100}}));
}

// Switches the instrument off and on, the program following its ports as its
// port watch would; true once the open windows were told it came back.
// whileOff runs while it is away. The gap between reconnections (its own
// tests keep it) is short here: power cycles in a row wait for no real second.
[[nodiscard]] inline bool SwitchOffAndOn(DumpInstrument& synth, const std::function<void()>& whileOff = {}) {
    ScopedValue<int> gap{MIDI_OSX_Module::ReconnectGapMs, kShortReconnectGapMs};
    int returned = 0;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::instrumentReturned, &context,
                     [&] { ++returned; });
    synth.switchOff();
    MIDI_OSX_Module::FollowPortChanges();
    if (!InstrumentPresence::Away)
        return false;
    if (whileOff)
        whileOff();
    synth.switchOn();
    return WaitFor(
        [&] {
            if (returned == 0)
                MIDI_OSX_Module::FollowPortChanges(); // a port back within the reconnection gap waits for it
            return returned > 0;
        },
        8000);
}

} // namespace TestSupport
