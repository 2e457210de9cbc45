#include "midi/NQ1_MIDI_Declarations_Module.h"

#include "midi/FIFOClass.h"
#include "midi/IOClass.h"
#include "midi/ObjectModule.h"

namespace NQ1_MIDI_Declarations_Module {

void Reset_FIFO() {
    FIFO = std::make_shared<FIFOClass>();
}

void Reset_IOI() {
    if (auto old = ObjectModule::I_O_I)
        old->RepeatReqestCancel(); // its timer must not repeat for the new engine
    ObjectModule::I_O_I = std::make_shared<IOClass>();
}

} // namespace NQ1_MIDI_Declarations_Module
