/*
 * Holds the byte image of a stored object and moves it between three forms: memory, tagged text
 * record and queued write to the instrument. The first 20 bytes of an image are its name, which
 * Name, ReName, PUT and Get_Data all rely on. A StoredObject takes its tags, type and transfer
 * prefix from its row in the table of kinds. SendMe wraps Spool_Object in a queue of its own,
 * whereas a caller of Spool_Object provides and starts the queue.
 */
#include "model/StoredImage.h"

#include "state/Declaration_Module.h"
#include "model/ModelOutbound.h"
#include "model/RecordText.h"

#include <algorithm>
#include <stdexcept>

namespace {
constexpr int kNameSize = 20;

} // namespace

NQ1Class& StoredImage::Store() {
    auto store = Declaration_Module::NQ1OBJ;
    if (!store)
        throw std::logic_error("no object store");
    return *store;
}

void StoredImage::SendOnFreshQueue(const std::function<void()>& fill) {
    // The new queue must be current before fill runs, because fill adds its messages to whichever
    // queue is current.
    ModelOutbound::current().newQueue();
    fill();
    StartCurrentQueue();
}

void StoredImage::StartCurrentQueue() {
    ModelOutbound& out = ModelOutbound::current();
    if (!out.hasQueue())
        throw std::logic_error("no transmit queue");
    out.runQueue();
}

QByteArray StoredImage::Name() const {
    if (DATA.size() < kNameSize)
        return {};
    const char* field = reinterpret_cast<const char*>(DATA.data());
    const int count = int(std::find(field, field + kNameSize, '\0') - field);
    // A field that begins with a zero byte yields all 20 bytes, not an empty name.
    const int length = count == 0 ? kNameSize : count;
    return QByteArray(field, length);
}

void StoredImage::ReName(const QByteArray& name) {
    for (int i = 0; i < kNameSize; ++i)
        DATA.setByte(i, i < name.size() ? static_cast<unsigned char>(name[i]) : 0);
}

void StoredImage::PUT(const MemoryBlock& data, const MemoryBlock& name) {
    // The name goes first and should fill 20 bytes, since readers expect the data at offset 20.
    MemoryBlock image = name;
    image.append(data);
    DATA = std::move(image);
}

uint8_t StoredObject::PlaceOf(const ObjectKind& kind) {
    const std::span<const ObjectKind> kinds = ObjectKinds::All();
    // The kind must be an element of the table itself; a copy of a row has another address and
    // throws.
    if (&kind < kinds.data() || &kind >= kinds.data() + kinds.size())
        throw std::logic_error("a stored object of a kind outside the table of kinds");
    return static_cast<uint8_t>(&kind - kinds.data());
}

QByteArray StoredObject::Format_ME(int64_t number) const {
    return StoredRecords::Frame(Kind().recordOpen, Kind().recordClose, number, DATA);
}

void StoredObject::U_Format_ME(const QByteArray& text) {
    if (text.size() < RecordText::kShortestRecord)
        return;
    const QByteArray content =
        RecordText::Between(text, Kind().recordOpen, Kind().recordClose);
    // The first four bytes of the content are the record's number, not part of the image.
    DATA = MemoryBlock::fromByteArray(content.mid(4));
}

MemoryBlock StoredObject::Get_Data() const {
    // An image of 22 bytes comes back whole, one of 23 bytes gives its last 3.
    if (DATA.size() <= kNameSize + 2)
        return DATA;
    return DATA.mid(kNameSize, DATA.size() - kNameSize);
}

void StoredObject::Spool_Object(int64_t number, bool onlyChanged) {
    if (!Sendable())
        return;
    ModelOutbound::ObjectWrite write;
    write.type = Kind().typeId();
    write.id = number;
    write.image = &DATA;
    write.name = Name();
    write.prefix = Kind().transferPrefix;
    write.onlyChanged = onlyChanged;
    ModelOutbound::current().queueObject(write);
}

void StoredObject::SendMe(int64_t number) {
    if (!Sendable())
        return;
    SendOnFreshQueue([&] { Spool_Object(number, false); });
}

namespace StoredRecords {

QByteArray FourDigits(int64_t number) {
    return RecordText::Digits(number, 4);
}

QByteArray Frame(const char* openTag, const char* closeTag, int64_t number, const MemoryBlock& image) {
    const QByteArray digits = FourDigits(number);
    return QByteArray(openTag) + digits + image.toByteArray() + QByteArray(closeTag) + digits;
}

} // namespace StoredRecords
