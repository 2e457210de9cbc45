#pragma once

#include "midi/ProtocolCodes.h"
#include "model/OnDemand.h"
#include "model/StoredImage.h"
#include "platform/MemoryBlock.h"

#include <QByteArray>

// A stored DSP algorithm: the instrument's 24-byte record, without a name.
// It may arrive in the older 7-bit packed form (28 septets, perhaps with F7),
// which is unpacked on the way in. Only a whole record is ever taken, so a
// damaged one never replaces a good algorithm.
class ObjAlgClass : public StoredImage {
public:
    static constexpr int64_t kRecordSize = 24;
    static constexpr int kObjectType = codeOf(ObjectType::Algorithm);

    // Image of the last user-data send; empty (and costing a pointer) until then.
    OnDemand<MemoryBlock> mDATA;

    void Constructor();
    QByteArray Name() const override { return "Alg"; }
    void ReName(const QByteArray&) override {}
    // A 24-byte record is taken as it is, anything else as the packed form;
    // an empty source empties the algorithm.
    void CopyFrom(const MemoryBlock& source) override;
    void PUT(const MemoryBlock& data, const MemoryBlock& name) override;
    QByteArray Format_Alg(int number) const;
    void U_Format_ME(const QByteArray& text);
    // The image itself, not a copy: the editor changes it in place.
    MemoryBlock& Get_Data() { return DATA; }
    // False when the unpacked record is not 24 bytes; the image is kept then.
    bool Import_Old(const MemoryBlock& packed);
    int AlgTypeNo() const;
    void mCopyFrom(const MemoryBlock& source);

    // Queues the algorithm's write to object number and mirrors it into the
    // store's algorithm; onlyChanged skips one equal to the store's.
    void Spool_Object(int64_t number, bool onlyChanged);
    // Writes the algorithm at once through a fresh queue.
    void SendMe(int64_t number);
    // The same write for a user-data send: the store keeps it as its second image.
    void Spool_Object_USER(int64_t number);
};
