/*
 * Answers framed SysEx requests that open, read, write and delete objects held in Store under a
 * type and id pair. Handle records a request, lets a matching entry of Faults drop, refuse or
 * spoil the answer, then acts on the command byte. A read is an open, which tells the size,
 * followed by chunk requests. A write must go prepare, data chunks in order, save: the bytes
 * gather in m_pending and reach Store only at the save.
 */
#include "support/FakeObjectProtocol.h"

#include "midi/MIDI_codec_Module.h"

namespace {

const QByteArray kHeader = QByteArray::fromHex("F007460300");

// Past the end this reads 0, so a truncated message gives zero fields instead of an out-of-range
// access.
int at(const QByteArray& m, int i) {
    return i < m.size() ? static_cast<unsigned char>(m[i]) : 0;
}
// Numbers travel low seven bits first: type 138 is sent as 0A 01, read back as 10 + 128 * 1.
int64_t get2(const QByteArray& m, int i) {
    return at(m, i) + 128 * at(m, i + 1);
}
int64_t get3(const QByteArray& m, int i) {
    return get2(m, i) + 16384 * at(m, i + 2);
}
void put2(QByteArray& m, int64_t v) {
    m.append(char(v % 128));
    m.append(char((v / 128) % 128));
}
void put3(QByteArray& m, int64_t v) {
    m.append(char(v % 128));
    m.append(char((v / 128) % 128));
    m.append(char((v / 16384) % 128));
}
// Puts the command at byte 6, the type at 8 and the id at 10, so a payload starts at byte 12,
// where Handle reads it. The caller appends the closing F7.
QByteArray frame(int command, int64_t type, int64_t id) {
    QByteArray m = kHeader;
    m.append(char(0x5A));
    m.append(char(command));
    m.append('\0');
    put2(m, type);
    put2(m, id);
    return m;
}
int checksumOf(const QByteArray& packed) {
    int64_t sum = 0;
    for (char c : packed)
        sum += static_cast<unsigned char>(c);
    return static_cast<int>(sum % 16384);
}

} // namespace

// Names are held at exactly 20 bytes: "Fake Grand 1030" gains five spaces, a longer name is cut.
// An object already under this type and id is replaced.
void FakeObjectProtocol::Put(int64_t type, int64_t id, const QByteArray& name, const QByteArray& data) {
    QByteArray field = name.left(20);
    field.append(QByteArray(20 - field.size(), ' '));
    Store[{type, id}] = Object{field, data};
}

const FakeObjectProtocol::Object* FakeObjectProtocol::Find(int64_t type, int64_t id) const {
    auto it = Store.find({type, id});
    return it == Store.end() ? nullptr : &it->second;
}

bool FakeObjectProtocol::IsObjectMessage(const QByteArray& message) {
    // 13 bytes is the shortest frame: the twelve that frame() builds and F7.
    return message.size() >= 13 && message.startsWith(kHeader) && at(message, 5) == 0x5A;
}

QByteArray FakeObjectProtocol::Info(int64_t type, int64_t id, int64_t size, const QByteArray& name) {
    QByteArray m = frame(0x05, type, id);
    put3(m, size);
    m.append('\0');
    QByteArray field = name.left(20);
    field.append(QByteArray(20 - field.size(), ' '));
    m.append(field);
    m.append(char(0xF7));
    return m;
}

// The checksum covers the packed bytes, while offset and length count unpacked ones. A
// checksumDelta other than 0 spoils the sum, and a declaredLength of 0 or more replaces the
// chunk's real size, which is how Handle makes its faulty replies.
QByteArray FakeObjectProtocol::DataChunk(int64_t type, int64_t id, int64_t offset, const QByteArray& chunk,
                                         int checksumDelta, int64_t declaredLength) {
    const QByteArray packed =
        MIDI_codec_Module::Data_Pack_NoF7(MemoryBlock::fromByteArray(chunk)).toByteArray();
    QByteArray m = frame(0x01, type, id);
    put3(m, offset);
    put3(m, declaredLength >= 0 ? declaredLength : chunk.size());
    m.append(packed);
    put2(m, (checksumOf(packed) + checksumDelta) % 16384);
    m.append(char(0xF7));
    return m;
}

QByteArray FakeObjectProtocol::Ack(int64_t type, int64_t id) {
    QByteArray m = frame(0x02, type, id);
    m.append(char(0xF7));
    return m;
}

QByteArray FakeObjectProtocol::Nack(int64_t type, int64_t id, int reason) {
    QByteArray m = frame(0x03, type, id);
    m.append(char(reason));
    m.append(char(0xF7));
    return m;
}

// The first match in list order wins and loses one of its times, even if the command then ignores
// that kind of fault. A negative id matches every object.
const FakeObjectProtocol::Fault* FakeObjectProtocol::TakeFault(int command, int64_t id) {
    for (Fault& f : Faults) {
        if (f.times > 0 && f.command == command && (f.id < 0 || f.id == id)) {
            --f.times;
            return &f;
        }
    }
    return nullptr;
}

bool FakeObjectProtocol::Asked(int command, int64_t id) const {
    for (const QByteArray& m : Requests)
        if (at(m, 6) == command && get2(m, 10) == id)
            return true;
    return false;
}

std::vector<QByteArray> FakeObjectProtocol::Handle(const QByteArray& message) {
    if (!IsObjectMessage(message))
        return {};
    // Recorded before the faults are looked at, so Asked also finds requests that were dropped or
    // refused.
    Requests.push_back(message);
    const int command = at(message, 6);
    const int64_t type = get2(message, 8);
    const int64_t id = get2(message, 10);
    const Fault* fault = TakeFault(command, id);
    if (fault && fault->kind == FaultKind::Drop)
        return {};
    if (fault && fault->kind == FaultKind::Refuse)
        return {Nack(type, id, fault->reason)};

    switch (command) {
    case 0x20: { // open
        const Object* object = Find(type, id);
        if (object == nullptr)
            return {Nack(type, id, 4)};
        return {Info(type, id, object->data.size(), object->name)};
    }
    case 0x00: { // read chunk
        const Object* object = Find(type, id);
        if (object == nullptr)
            return {Nack(type, id, 4)};
        const int64_t offset = get3(message, 12);
        const int64_t length = get3(message, 15);
        // An offset equal to the size is allowed and gives an empty chunk. mid() shortens a read
        // that runs over the end: 128 bytes asked at 100 of 150 give 50.
        if (offset > object->data.size())
            return {Nack(type, id, 7)};
        const QByteArray chunk = object->data.mid(offset, length);
        if (fault && fault->kind == FaultKind::CorruptChecksum)
            return {DataChunk(type, id, offset, chunk, 1)};
        if (fault && fault->kind == FaultKind::WrongOffset)
            return {DataChunk(type, id, offset + 7, chunk)};
        if (fault && fault->kind == FaultKind::ShortChunk)
            return {DataChunk(type, id, offset, chunk.left(chunk.size() - 3), 0, chunk.size())};
        return {DataChunk(type, id, offset, chunk)};
    }
    case 0x06: // prepare
        // Replaces any upload still under way, so only one object can be written at a time.
        m_pending = Pending{type, id, get3(message, 12), message.mid(15, 18), {}};
        return {Ack(type, id)};
    case 0x01: { // data chunk
        if (m_pending.type != type || m_pending.id != id)
            return {Nack(type, id, 6)};
        const int64_t offset = get3(message, 12);
        const int64_t length = get3(message, 15);
        // 21 is the 18 bytes before the packed data plus two of checksum and the F7.
        const QByteArray packed = message.mid(18, message.size() - 21);
        if (checksumOf(packed) != get2(message, message.size() - 3))
            return {Nack(type, id, 2)};
        // Chunks must join without gap or overlap: after 256 bytes only offset 256 is taken.
        if (offset != m_pending.data.size())
            return {Nack(type, id, 7)};
        m_pending.data.append(
            MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(packed)).toByteArray().left(length));
        return {Ack(type, id)};
    }
    case 0x21: { // save
        // A refused save keeps m_pending, so the missing chunks can still follow.
        if (m_pending.type != type || m_pending.id != id || m_pending.data.size() != m_pending.size)
            return {Nack(type, id, 6)};
        QByteArray name = m_pending.name;
        name.replace('\0', ' ');
        Put(type, id, name, m_pending.data);
        m_pending = Pending{};
        return {Ack(type, id)};
    }
    // Deleting sends no reply, whether or not the object existed.
    case 0x07: // delete
        Store.erase({type, id});
        return {};
    default:
        return {};
    }
}
