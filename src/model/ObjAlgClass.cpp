#include "model/ObjAlgClass.h"

#include "midi/MIDI_codec_Module.h"

void ObjAlgClass::CopyFrom(const MemoryBlock& source) {
    if (source.size() == 24)
        DATA = source;
    else
        Import_Old(source);
}

void ObjAlgClass::PUT(const MemoryBlock& data, const QByteArray&) {
    DATA = data;
}

void ObjAlgClass::Import_Old(const MemoryBlock& packed) {
    DATA = MIDI_codec_Module::Data_Unpack(packed);
}
