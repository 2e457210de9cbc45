#pragma once

#include "midi/MIDI_codec_Module.h"
#include "model/MasterClass.h"
#include "model/MultiClass.h"

// Objects as if they had come from the instrument, holding what they hold
// now: the edit path takes edits only of objects that have arrived.
namespace TestSupport {

inline QByteArray PackedBlock(const MemoryBlock& block) {
    return MIDI_codec_Module::Data_Pack(block).toByteArray();
}

// The master's main and effect blocks.
inline void MasterArrived(MasterClass& master) {
    master.SetMM(PackedBlock(master.DAT_M));
    master.SetFX(PackedBlock(master.DAT_F));
}

// The multi's base.
inline void MultiArrived(MultiClass& multi) {
    multi.Set_Base(multi.getName(), multi.EXPORT_BASE());
}

} // namespace TestSupport
