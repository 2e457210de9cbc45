#pragma once

#include <memory>

class FIFOClass;

// The receive dispatcher in use and the renewal of the transfer engines.
namespace NQ1_MIDI_Declarations_Module {

// Every incoming SysEx message goes to the dispatcher held here at that moment.
inline std::shared_ptr<FIFOClass> FIFO;

// A fresh dispatcher: the receive state of the old one is dropped.
void Reset_FIFO();
// A fresh object-protocol engine.
void Reset_IOI();

} // namespace NQ1_MIDI_Declarations_Module
