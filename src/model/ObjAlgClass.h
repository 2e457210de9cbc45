#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>

// A stored DSP algorithm: the instrument's 24-byte record, without a name.
// It may arrive in the older 7-bit packed form (28 septets, perhaps with F7),
// which is unpacked on the way in. Only a whole record is ever taken, so a
// damaged one never replaces a good algorithm.
class ObjAlgClass {
public:
    static constexpr int64_t kRecordSize = 24;

    MemoryBlock DATA;
    bool ROM = false;
    MemoryBlock mDATA; // image of the last user-data send; empty until then

    void Constructor();
    bool OK() const { return DATA.size() > 0; }
    QByteArray Name() const { return "Alg"; }
    void ReName(const QByteArray&) {}
    // A 24-byte record is taken as it is, anything else as the packed form;
    // an empty source empties the algorithm.
    void CopyFrom(const MemoryBlock& source);
    void PUT(const MemoryBlock& data, const MemoryBlock& name);
    QByteArray Format_Alg(int number) const;
    void U_Format_ME(const QByteArray& text);
    // The image itself, not a copy: the editor changes it in place.
    MemoryBlock& Get_Data() { return DATA; }
    // False when the unpacked record is not 24 bytes; the image is kept then.
    bool Import_Old(const MemoryBlock& packed);
    int AlgTypeNo() const;
    void mCopyFrom(const MemoryBlock& source);
    // Queues the object write to slot id (type 149): the whole record, no name.
    void Spool_Object(int64_t id, bool onlyChanged) const;
    void Spool_Object_USER(int64_t id) const;
};
