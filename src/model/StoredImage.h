#pragma once

#include "model/ObjectKinds.h"
#include "platform/MemoryBlock.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <stdexcept>

class NQ1Class;

// The instrument's bytes of one stored object. An empty image means that no
// object exists under this number. Images are never shared between objects:
// every replacement stores a copy.
class StoredImage {
public:
    StoredImage() = default;
    // Moves as well as copies: lists of objects (the library's, a load's)
    // grow by moving their images, not by copying every one again.
    StoredImage(const StoredImage&) = default;
    StoredImage(StoredImage&&) noexcept = default;
    StoredImage& operator=(const StoredImage&) = default;
    StoredImage& operator=(StoredImage&&) noexcept = default;
    virtual ~StoredImage() = default;

    MemoryBlock DATA;
    bool ROM = false; // a factory object (set by the file loaders)

    bool OK() const { return DATA.size() > 0; }
    // The name field up to its first zero byte (at most 20 bytes); the whole
    // field when it starts with a zero byte; empty below 20 bytes.
    virtual QByteArray Name() const;
    // Overwrites the 20-byte name field, zero-filled after the new name. An
    // image shorter than 20 bytes throws std::out_of_range at its end.
    virtual void ReName(const QByteArray& name);
    virtual void CopyFrom(const MemoryBlock& source) { DATA = source; }
    // The image becomes the name followed by the data.
    virtual void PUT(const MemoryBlock& data, const MemoryBlock& name);

protected:
    // The global object store; throws when there is none.
    static NQ1Class& Store();
    // Makes a fresh transmit queue current, lets fill queue onto it, then
    // starts it with the small progress window.
    static void SendOnFreshQueue(const std::function<void()>& fill);
    // Starts the current transmit queue with the small progress window.
    static void StartCurrentQueue();
};

// The small object kinds that share the tagged record and the write path.
class StoredObject : public StoredImage {
public:
    const ObjectKind& Kind() const { return ObjectKinds::All()[m_kind]; }

    // Opening tag, 4-digit number, image bytes, closing tag, number again.
    QByteArray Format_ME(int64_t number) const;
    // Reads the image back from the first record of this kind in text; a text
    // under 100 bytes changes nothing, one without such a record empties it.
    void U_Format_ME(const QByteArray& text);
    // The data part after the 20-byte name (the whole image up to 22 bytes).
    MemoryBlock Get_Data() const;
    // Queues prepare, data chunks and save on the current transmit queue; the
    // store's object of this number takes the image once the save is acknowledged.
    void Spool_Object(int64_t number, bool onlyChanged);
    // Writes the object at once under number through a fresh transmit queue.
    void SendMe(int64_t number);

protected:
    explicit StoredObject(const ObjectKind& kind) : m_kind(PlaceOf(kind)) {}
    // True when there is something to send (songs need their data, not just a name).
    virtual bool Sendable() const { return OK(); }

private:
    static uint8_t PlaceOf(const ObjectKind& kind);
    // The kind's place in the table of kinds: one byte, held in the room
    // after the image's flag, where a reference took eight more in each of
    // the thousands of stored objects.
    uint8_t m_kind;
};

namespace StoredRecords {
// The record frame around image: tag, 4 digits, image, tag, 4 digits.
QByteArray Frame(const char* openTag, const char* closeTag, int64_t number, const MemoryBlock& image);
// number with leading zeros to four digits, as records and transfer labels show it.
QByteArray FourDigits(int64_t number);
} // namespace StoredRecords
