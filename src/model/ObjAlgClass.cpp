#include "model/ObjAlgClass.h"

#include "midi/MIDI_codec_Module.h"
#include "model/ModelOutbound.h"
#include "model/RecordText.h"
#include "platform/ErrorPolicy.h"

void ObjAlgClass::Constructor() {
    DATA = MemoryBlock();
    ROM = false;
    mDATA = {};
}

void ObjAlgClass::CopyFrom(const MemoryBlock& source) {
    if (source.size() == kRecordSize)
        DATA = source;
    else if (source.isEmpty())
        DATA = MemoryBlock();
    else
        Import_Old(source);
}

void ObjAlgClass::PUT(const MemoryBlock& data, const MemoryBlock&) {
    if (data.size() != kRecordSize) {
        Platform::LogError("ObjAlgClass::PUT", "algorithm record not 24 bytes; ignored");
        return;
    }
    DATA = data;
}

QByteArray ObjAlgClass::Format_Alg(int number) const {
    const QByteArray digits = RecordText::Digits(number, 4);
    return "Alg**Data>" + digits + DATA.toByteArray() + "<Alg**Data" + digits;
}

void ObjAlgClass::U_Format_ME(const QByteArray& text) {
    if (text.size() < RecordText::kShortestRecord)
        return;
    const QByteArray content = RecordText::Between(text, "Alg**Data>", "<Alg**Data");
    if (content.size() <= 4) {
        Platform::LogError("ObjAlgClass::U_Format_ME", "no algorithm record in the text; ignored");
        return;
    }
    const MemoryBlock record = MemoryBlock::fromByteArray(content.mid(4));
    if (record.size() == kRecordSize)
        DATA = record;
    else
        Import_Old(record);
}

bool ObjAlgClass::Import_Old(const MemoryBlock& packed) {
    const MemoryBlock record = MIDI_codec_Module::Data_Unpack(packed);
    if (record.size() != kRecordSize) {
        Platform::LogError("ObjAlgClass::Import_Old", "packed algorithm does not give 24 bytes; ignored");
        return false;
    }
    DATA = record;
    return true;
}

int ObjAlgClass::AlgTypeNo() const {
    if (DATA.size() < 4)
        return 0;
    return DATA.byteAt(1) / 2 + 2 * (DATA.byteAt(2) / 2) + 4 * (DATA.byteAt(3) / 2);
}

void ObjAlgClass::mCopyFrom(const MemoryBlock& source) {
    if (source.size() == kRecordSize)
        mDATA.get() = source;
}

void ObjAlgClass::Spool_Object(int64_t number, bool onlyChanged) {
    // No name to strip or to send: the whole record is the object.
    QueueStoredObject(*this, kObjectType, "Alg ", false, number, onlyChanged);
}

void ObjAlgClass::SendMe(int64_t number) {
    if (!OK())
        return;
    SendOnFreshQueue([&] { Spool_Object(number, false); });
}

void ObjAlgClass::Spool_Object_USER(int64_t number) {
    QueueStoredObject(*this, kObjectType, "Alg ", false, number, false, true);
}
