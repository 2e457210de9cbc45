/*
 * Keeps a block's bytes in one of two places: a malloc'd buffer of its own, or memory that
 * m_shared points at and keeps alive. Methods that write go through own() first, which turns
 * shared bytes into a private copy, then change the buffer and take a fresh revision; reserve
 * changes no bytes and so keeps the number. Sharing starts in SharedCopy, which hands the block's
 * buffer to a shared owner, or in fromByteArray, when the bytes lie in the range of the thread's
 * current SharedBytesScope. Sizes are stored in 32 bits, so lengths are checked first.
 */
#include "platform/MemoryBlock.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

MemoryBlock::MemoryBlock(int64_t size) {
    resize(size);
}

MemoryBlock::MemoryBlock(std::initializer_list<uint8_t> bytes) : m_revision(nextRevision()) {
    assignOwn(bytes.begin(), bytes.size());
}

MemoryBlock::MemoryBlock(const MemoryBlock& other) : m_shared(other.m_shared), m_revision(other.m_revision) {
    if (m_shared)
        m_size = other.m_size;
    else
        assignOwn(other.m_own, other.m_size);
}

MemoryBlock::MemoryBlock(MemoryBlock&& other) noexcept
    : m_own(other.m_own), m_size(other.m_size), m_capacity(other.m_capacity), m_shared(std::move(other.m_shared)),
      m_revision(other.m_revision) {
    // Without this both blocks would free the same buffer.
    other.m_own = nullptr;
    other.m_capacity = 0;
    other.leaveEmpty();
}

MemoryBlock& MemoryBlock::operator=(const MemoryBlock& other) {
    if (&other == this)
        return *this;
    if (other.m_shared) {
        // The own buffer stays allocated, unused while the block shares; a later takeOwnCopy
        // writes into it if it is large enough.
        m_shared = other.m_shared;
        m_size = other.m_size;
    } else {
        m_shared.reset();
        assignOwn(other.m_own, other.m_size);
    }
    m_revision = other.m_revision;
    return *this;
}

MemoryBlock& MemoryBlock::operator=(MemoryBlock&& other) noexcept {
    if (&other == this)
        return *this;
    std::free(m_own);
    m_own = std::exchange(other.m_own, nullptr);
    m_capacity = std::exchange(other.m_capacity, 0);
    m_size = other.m_size;
    m_shared = std::move(other.m_shared);
    m_revision = other.m_revision;
    other.leaveEmpty();
    return *this;
}

// Does not free m_own: both callers have already taken the buffer over.
void MemoryBlock::leaveEmpty() noexcept {
    m_shared.reset();
    m_size = 0;
    m_revision = 0;
}

uint32_t MemoryBlock::checkedSize(size_t size) {
    if (size > UINT32_MAX)
        throw std::length_error("MemoryBlock: " + std::to_string(size) + " bytes are more than a block holds");
    return static_cast<uint32_t>(size);
}

// At least the bytes needed, and at least twice what the buffer held: appends one by one grow it in steps.
uint32_t MemoryBlock::grownCapacity(size_t needed) const {
    // The doubled size is capped, so a capacity of 3,000,000,000 grows to 4,294,967,295 and not to
    // 6,000,000,000; a need above that cap still throws.
    return checkedSize(std::max<size_t>(needed, std::min<size_t>(size_t(m_capacity) * 2, UINT32_MAX)));
}

void MemoryBlock::reserveOwn(size_t capacity) {
    if (capacity <= m_capacity)
        return;
    const uint32_t wanted = grownCapacity(capacity);
    // realloc leaves the old buffer valid when it fails, so m_own is replaced only after the null
    // check.
    auto* grown = static_cast<uint8_t*>(std::realloc(m_own, wanted));
    if (grown == nullptr)
        throw std::bad_alloc();
    m_own = grown;
    m_capacity = wanted;
}

// Allocates exactly length bytes, with no spare room as in grownCapacity, and leaves m_shared and
// the revision to the caller.
void MemoryBlock::assignOwn(const uint8_t* bytes, size_t length) {
    const uint32_t size = checkedSize(length);
    if (length > m_capacity) {
        // A fresh buffer: bytes may lie in the old one.
        auto* fresh = static_cast<uint8_t*>(std::malloc(length));
        if (fresh == nullptr)
            throw std::bad_alloc();
        std::memcpy(fresh, bytes, length);
        std::free(m_own);
        m_own = fresh;
        m_capacity = size;
    } else if (length > 0) {
        std::memmove(m_own, bytes, length);
    }
    m_size = size;
}

void MemoryBlock::append(const uint8_t* bytes, size_t length) {
    own();
    const size_t size = size_t(m_size) + length;
    // Called for its throw alone: nothing has been appended yet, and the narrowing cast of size
    // below stays exact.
    checkedSize(size);
    if (size > m_capacity) {
        // Grown apart from the old buffer: bytes may lie in it.
        const uint32_t capacity = grownCapacity(size);
        auto* grown = static_cast<uint8_t*>(std::malloc(capacity));
        if (grown == nullptr)
            throw std::bad_alloc();
        if (m_size > 0)
            std::memcpy(grown, m_own, m_size);
        if (length > 0)
            std::memcpy(grown + m_size, bytes, length);
        std::free(m_own);
        m_own = grown;
        m_capacity = capacity;
    } else if (length > 0) {
        std::memmove(m_own + m_size, bytes, length);
    }
    m_size = static_cast<uint32_t>(size);
    m_revision = nextRevision();
}

MemoryBlock MemoryBlock::fromByteArray(const QByteArray& bytes) {
    MemoryBlock block;
    block.m_revision = nextRevision();
    if (const auto* owner = SharedBytesScope::OwnerOf(bytes.constData(), bytes.size())) {
        block.m_size = checkedSize(size_t(bytes.size()));
        // Points at the slice's first byte but counts as a reference to the owner, so even a short
        // slice keeps the whole owner alive.
        block.m_shared = std::shared_ptr<const void>(*owner, bytes.constData());
        return block;
    }
    block.assignOwn(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    return block;
}

QByteArray MemoryBlock::toByteArray() const {
    return QByteArray(reinterpret_cast<const char*>(data()), static_cast<qsizetype>(size()));
}

namespace {
// Bytes of a block's own buffer, handed to a shared owner.
struct HandedBytes {
    uint8_t* bytes = nullptr;
    ~HandedBytes() { std::free(bytes); }
};
} // namespace

// The bytes stay where they are, so the revision stays too. An empty block has nothing to hand
// over and gives a plain empty copy; one that already shares just adds a reference.
MemoryBlock MemoryBlock::SharedCopy() {
    if (!m_shared && m_size > 0) {
        auto handed = std::make_shared<HandedBytes>(); // made before the buffer changes hands
        handed->bytes = std::exchange(m_own, nullptr);
        m_capacity = 0;
        m_shared = std::shared_ptr<const void>(handed, handed->bytes);
    }
    return *this;
}

// Takes no new revision, since the bytes are the same; the method that called own() does so after
// its change.
void MemoryBlock::takeOwnCopy() {
    // The shared bytes stay alive until they are copied.
    const std::shared_ptr<const void> shared = std::move(m_shared);
    m_shared.reset();
    assignOwn(static_cast<const uint8_t*>(shared.get()), m_size);
}

bool operator==(const MemoryBlock& a, const MemoryBlock& b) {
    return a.size() == b.size() && (a.size() == 0 || std::memcmp(a.data(), b.data(), size_t(a.size())) == 0);
}

void MemoryBlock::resize(int64_t size) {
    if (size < 0)
        throw std::out_of_range("MemoryBlock: negative size " + std::to_string(size));
    own();
    const uint32_t wanted = checkedSize(static_cast<size_t>(size));
    if (wanted > m_size) {
        reserveOwn(wanted);
        // Bytes past m_size may be left from before a cut: going from 10 bytes to 4 and then to 8
        // must clear bytes 4 to 7.
        std::memset(m_own + m_size, 0, wanted - m_size);
    }
    m_size = wanted;
    m_revision = nextRevision();
}

// Zero or a negative size reserves nothing, yet a sharing block still gets its own copy.
void MemoryBlock::reserve(int64_t size) {
    own();
    if (size > 0)
        reserveOwn(static_cast<size_t>(size));
}

void MemoryBlock::throwOutOfRange(int64_t offset, int64_t length) const {
    throw std::out_of_range("MemoryBlock: access of " + std::to_string(length) + " byte(s) at offset " +
                            std::to_string(offset) + " outside a block of " + std::to_string(size()));
}

void MemoryBlock::setByte(int64_t offset, int value) {
    // Checked before own(), so a refused write leaves the block sharing, with its bytes and
    // revision unchanged.
    checkRange(offset, 1);
    own();
    m_own[static_cast<size_t>(offset)] = static_cast<uint8_t>(value & 0xFF);
    m_revision = nextRevision();
}

void MemoryBlock::setUInt16BE(int64_t offset, int value) {
    checkRange(offset, 2);
    own();
    auto* p = m_own + offset;
    // Only the low 16 bits are stored: 0x1234 gives 0x12, 0x34, and -2 gives 0xFF, 0xFE.
    p[0] = static_cast<uint8_t>((value >> 8) & 0xFF);
    p[1] = static_cast<uint8_t>(value & 0xFF);
    m_revision = nextRevision();
}

void MemoryBlock::setUInt32BE(int64_t offset, uint32_t value) {
    checkRange(offset, 4);
    own();
    auto* p = m_own + offset;
    p[0] = static_cast<uint8_t>(value >> 24);
    p[1] = static_cast<uint8_t>(value >> 16);
    p[2] = static_cast<uint8_t>(value >> 8);
    p[3] = static_cast<uint8_t>(value);
    m_revision = nextRevision();
}

// Copies even when this block shares its bytes. An offset equal to the size is allowed with length
// 0 and gives an empty block.
MemoryBlock MemoryBlock::mid(int64_t offset, int64_t length) const {
    checkRange(offset, length);
    MemoryBlock out;
    out.assignOwn(data() + offset, static_cast<size_t>(length));
    out.m_revision = nextRevision();
    return out;
}

void MemoryBlock::copyFrom(const MemoryBlock& source, int64_t sourceOffset, int64_t offset, int64_t length) {
    // Both ranges are checked before anything changes. The target range must lie within the
    // present size: copying never grows the block.
    source.checkRange(sourceOffset, length);
    checkRange(offset, length);
    // source may be this block: its bytes are read after this one owns its own.
    own();
    // memmove: source may be this block, with overlapping ranges.
    if (length > 0)
        std::memmove(m_own + offset, source.data() + sourceOffset, static_cast<size_t>(length));
    m_revision = nextRevision();
}

void MemoryBlock::append(const MemoryBlock& other) {
    if (&other == this) {
        // Appending calls own(), which may release the shared bytes the source pointer refers to;
        // the copy keeps them alive, or holds its own.
        const MemoryBlock copy = other;
        append(copy);
        return;
    }
    append(other.data(), static_cast<size_t>(other.size()));
}

void MemoryBlock::append(const QByteArray& bytes) {
    append(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
}

namespace {
thread_local SharedBytesScope* t_scope = nullptr;
}

SharedBytesScope::SharedBytesScope(std::shared_ptr<const void> owner, const char* begin, int64_t size)
    : m_owner(std::move(owner)), m_begin(begin), m_size(size), m_outer(t_scope) {
    t_scope = this;
}

SharedBytesScope::~SharedBytesScope() {
    // Scopes must end in the reverse order of their making, on the same thread, or t_scope would
    // name the wrong one.
    t_scope = m_outer;
}

// Looks at the innermost scope alone, not the outer ones. The pointer returned leads into that
// scope, so it must be copied before the scope ends.
const std::shared_ptr<const void>* SharedBytesScope::OwnerOf(const char* bytes, int64_t size) {
    const SharedBytesScope* scope = t_scope;
    if (scope == nullptr || size <= 0 || bytes == nullptr)
        return nullptr;
    const auto at = reinterpret_cast<uintptr_t>(bytes);
    const auto begin = reinterpret_cast<uintptr_t>(scope->m_begin);
    // Compares by subtraction so that no sum can overflow. With a range of 100 bytes, 20 bytes
    // starting at 90 are refused, as only 10 remain.
    if (at < begin || at - begin > uint64_t(scope->m_size) ||
        uint64_t(size) > uint64_t(scope->m_size) - (at - begin))
        return nullptr;
    return &scope->m_owner;
}

QByteArray SharedBytesScope::Slice(const QByteArray& text, qsizetype from, qsizetype length) {
    // The raw slice still points into the scope's range, so fromByteArray can share it in turn.
    if (OwnerOf(text.constData() + from, length) != nullptr)
        return QByteArray::fromRawData(text.constData() + from, length);
    return text.mid(from, length);
}

// Every stored object holds a block: their number makes each byte count.
static_assert(sizeof(void*) != 8 || sizeof(MemoryBlock) == 40);
