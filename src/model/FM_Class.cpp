/*
 * Keeps the FM bytes of eight layers and turns single parameters into values and back by the row
 * FmFields gives for their id. Reads go through block(), which stands in a shared zero block for a
 * layer not made yet; writes go through writable(), which first gives the layer its own copy.
 * Accepts is the gate in front of every FM_Value_set, while Set_FM_Parameter hands the edit to
 * EditPath. The received flags are separate from the bytes: storing a value does not mark a layer
 * as received.
 */
#include "model/FM_Class.h"

#include "model/EditPath.h"
#include "model/FmFields.h"

#include <stdexcept>
#include <string>

namespace {

bool validLayer(int64_t layer) {
    return layer >= 0 && layer < 8;
}

// One const instance serves all unused layers. It lives until the program ends, so pointers to it
// from block() stay valid.
const MemoryBlock& freshBlock() {
    static const MemoryBlock fresh(FM_Class::kBlockSize);
    return fresh;
}

} // namespace

FM_Class::FM_Class() = default;

// Both checks come before the writes, so a refused part leaves the old bytes and flag alone. A
// taken block may be shorter than kBlockSize, hence the size checks in the readers.
bool FM_Class::ApplyData(int64_t layer, const MemoryBlock& block) {
    if (block.size() < kMinimumPart || !validLayer(layer))
        return false;
    m_blocks[static_cast<size_t>(layer)] = block;
    m_received[static_cast<size_t>(layer)] = true;
    return true;
}

bool FM_Class::Received(int64_t layer) const {
    return validLayer(layer) && m_received[static_cast<size_t>(layer)];
}

// Only the flag drops; the old bytes stay readable until the next part replaces them.
void FM_Class::Forget(int64_t layer) {
    if (validLayer(layer))
        m_received[static_cast<size_t>(layer)] = false;
}

const MemoryBlock* FM_Class::block(int64_t layer) const {
    if (!validLayer(layer))
        return nullptr;
    const MemoryBlock& b = m_blocks[static_cast<size_t>(layer)];
    return b.isEmpty() ? &freshBlock() : &b;
}

const MemoryBlock& FM_Class::Block(int64_t layer) const {
    const MemoryBlock* b = block(layer);
    if (!b)
        throw std::out_of_range("FM layer " + std::to_string(layer) + " outside 0..7");
    return *b;
}

// at() throws for a layer outside 0..7, a negative one included, since the cast makes it huge.
MemoryBlock& FM_Class::writable(int64_t layer) {
    MemoryBlock& b = m_blocks.at(static_cast<size_t>(layer));
    if (b.isEmpty())
        b = freshBlock();
    return b;
}

bool FM_Class::FixedFrequency(int64_t layer, int64_t op) const {
    const MemoryBlock* b = block(layer);
    // Only arithmetic, so it may precede the check of op; the byte is read once op and the block's
    // size have passed.
    const int64_t mode = fm_main_Mode(op);
    return b && op >= 0 && op < FmFields::kOperators && mode < b->size() && b->byteAt(mode) != 0;
}

int64_t FM_Class::FM_Value_get(int64_t layer, int64_t id) const {
    const auto field = FmFields::Of(id);
    const MemoryBlock* b = block(layer);
    if (!field || !b)
        return 0;
    // The mode comes first because it decides how many bytes a frequency takes.
    const bool fixed = FixedFrequency(layer, field->op());
    const FmFields::Span span = FmFields::BytesOf(*field, fixed);
    // Ids beyond a short block read nothing.
    if (span.last >= b->size())
        return 0;
    const int v = b->byteAt(id);
    switch (field->storage) {
    case FmFields::Storage::Signed:
        return v > 127 ? v - 256 : v;
    case FmFields::Storage::Offset7:
        return v - 7;
    case FmFields::Storage::Frequency:
        // A fixed frequency has its high byte just below the id: bytes 3 and 232 read as 1000.
        return fixed ? 256 * b->byteAt(id - 1) + v : v;
    case FmFields::Storage::Byte:
    case FmFields::Storage::Source:
        break;
    }
    return v;
}

bool FM_Class::Accepts(int64_t layer, int64_t id, int64_t value) const {
    const auto row = FmFields::Of(id);
    const MemoryBlock* b = block(layer);
    if (!row || !b)
        return false;
    const bool fixed = FixedFrequency(layer, row->op());
    const FmFields::Field field = FmFields::InMode(*row, fixed);
    // A source number is one byte whatever the list offers.
    const int64_t max = field.storage == FmFields::Storage::Source ? 255 : field.max;
    return value >= field.min && value <= max && FmFields::BytesOf(field, fixed).last < b->size();
}

bool FM_Class::FM_Value_set(int64_t layer, int64_t id, int64_t value) {
    if (!Accepts(layer, id, value))
        return false;
    MemoryBlock& b = writable(layer);
    // Accepts has already found the row, so the dereference holds.
    const FmFields::Field field = *FmFields::Of(id);
    const bool fixed = FixedFrequency(layer, field.op());
    switch (field.storage) {
    case FmFields::Storage::Offset7:
        b.setByte(id, int(value + 7));
        break;
    case FmFields::Storage::Frequency:
        if (fixed) {
            b.setByte(id - 1, int(value / 256));
            b.setByte(id, int(value % 256));
        } else {
            b.setByte(id, int(value));
        }
        break;
    case FmFields::Storage::Signed:
    case FmFields::Storage::Byte:
    case FmFields::Storage::Source:
        b.setByte(id, int(value));
        break;
    }
    return true;
}

void FM_Class::Set_FM_Parameter(int64_t channel, int64_t layer, int64_t id, int64_t value, bool send) {
    EditPath::Apply({.kind = EditPath::Kind::Fm,
                     .channel = int(channel),
                     .index = int(layer),
                     .number = int(id),
                     .value = value,
                     .send = send});
}
