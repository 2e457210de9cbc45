#pragma once

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

// Growable buffer of unsigned bytes that holds instrument objects, SysEx
// messages and file records. Every access is checked: reading or writing
// outside the block throws std::out_of_range, so a bad offset taken from the
// wire can never touch memory that is not ours.
//
// A block made while a SharedBytesScope lives, from bytes inside the scope's
// range, shares those bytes (it keeps their owner alive) instead of copying
// them; its first change copies them into the block's own buffer, so a change
// never reaches the shared bytes.
class MemoryBlock {
public:
    MemoryBlock() = default;
    explicit MemoryBlock(int64_t size); // zero-filled
    MemoryBlock(std::initializer_list<uint8_t> bytes);
    // A copy has its source's bytes and so its revision.
    MemoryBlock(const MemoryBlock& other);
    ~MemoryBlock() { std::free(m_own); }
    // The source is left empty, at the revision of a block never filled.
    MemoryBlock(MemoryBlock&& other) noexcept;
    // An assigned block takes its source's bytes and revision.
    MemoryBlock& operator=(const MemoryBlock& other);
    MemoryBlock& operator=(MemoryBlock&& other) noexcept;

    static MemoryBlock fromByteArray(const QByteArray& bytes);
    QByteArray toByteArray() const;

    int64_t size() const { return m_size; }
    bool isEmpty() const { return size() == 0; }
    // Both pointers loaded, one picked without a branch: a loop of checked
    // reads keeps the answer.
    const uint8_t* data() const {
        const auto* shared = static_cast<const uint8_t*>(m_shared.get());
        const uint8_t* own = m_own;
        return shared ? shared : own;
    }
    uint8_t* data() {
        own();
        m_revision = nextRevision(); // the caller may write through the pointer
        return m_own;
    }
    // A copy that shares this block's bytes: its own bytes are handed to a
    // shared owner (not copied), so this block's next change copies them
    // first and the copy keeps reading them unchanged, also on another thread.
    MemoryBlock SharedCopy();
    // True while the block reads bytes it shares rather than its own.
    bool isShared() const { return m_shared != nullptr; }
    // Names one content: every change of the bytes (and every writable access)
    // takes a number no block had before, and only a copy shares it, so two
    // blocks at the same revision hold the same bytes. A value worked out from
    // the bytes at one revision still holds while the revision is the same.
    // 0 is the revision of an empty block never filled.
    uint64_t revision() const { return m_revision; }

    // Grows with zero bytes or cuts at the end.
    void resize(int64_t size);
    void clear() {
        m_shared.reset();
        m_size = 0;
        m_revision = nextRevision();
    }
    void reserve(int64_t size);

    // The checked reads are inline: the object accessors read one field at a time.
    uint8_t byteAt(int64_t offset) const {
        checkRange(offset, 1);
        return data()[offset];
    }
    void setByte(int64_t offset, int value); // stores value & 0xFF

    // Big-endian fields: the byte at the lowest offset is the most significant.
    uint16_t uint16BE(int64_t offset) const {
        checkRange(offset, 2);
        const uint8_t* p = data() + offset;
        return static_cast<uint16_t>((p[0] << 8) | p[1]);
    }
    int16_t int16BE(int64_t offset) const { return static_cast<int16_t>(uint16BE(offset)); }
    void setUInt16BE(int64_t offset, int value);
    uint32_t uint32BE(int64_t offset) const {
        checkRange(offset, 4);
        const uint8_t* p = data() + offset;
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    }
    int32_t int32BE(int64_t offset) const { return static_cast<int32_t>(uint32BE(offset)); }
    void setUInt32BE(int64_t offset, uint32_t value);

    // Copy of length bytes from offset; the whole range must lie inside.
    MemoryBlock mid(int64_t offset, int64_t length) const;
    // Copies length bytes of source (from sourceOffset) over this block at offset.
    void copyFrom(const MemoryBlock& source, int64_t sourceOffset, int64_t offset, int64_t length);

    void append(uint8_t byte) { append(&byte, 1); }
    void append(const MemoryBlock& other);
    void append(const QByteArray& bytes);

    friend bool operator==(const MemoryBlock& a, const MemoryBlock& b);

private:
    // Blocks are also made beside the window (a working copy read for "Load
    // it"): every revision stays unique.
    static uint64_t nextRevision() { return s_lastRevision.fetch_add(1, std::memory_order_relaxed) + 1; }
    static inline std::atomic<uint64_t> s_lastRevision{0};

    void checkRange(int64_t offset, int64_t length) const {
        if (offset < 0 || length < 0 || offset > size() || length > size() - offset) [[unlikely]]
            throwOutOfRange(offset, length);
    }
    // Out of line: the message is built only when an access fails.
    [[noreturn]] void throwOutOfRange(int64_t offset, int64_t length) const;
    // Before any change: the shared bytes become the block's own.
    void own() {
        if (m_shared) [[unlikely]]
            takeOwnCopy();
    }
    void takeOwnCopy();
    void leaveEmpty() noexcept;
    // The own buffer holds at least capacity bytes; those kept are kept.
    void reserveOwn(size_t capacity);
    // The own bytes become length bytes from bytes (which may lie in them).
    void assignOwn(const uint8_t* bytes, size_t length);
    void append(const uint8_t* bytes, size_t length);
    static uint32_t checkedSize(size_t size);
    uint32_t grownCapacity(size_t needed) const;

    // A stored object holds one block: 40 bytes, not the 56 of a vector
    // beside the shared bytes' pointer and size.
    uint8_t* m_own = nullptr; // malloc'd, m_capacity bytes; the bytes while not shared
    uint32_t m_size = 0;      // of the own or the shared bytes
    uint32_t m_capacity = 0;
    // Set while the block reads shared bytes (it points at them and keeps
    // their owner alive).
    std::shared_ptr<const void> m_shared;
    uint64_t m_revision = 0;
};

// While one lives (on this thread), blocks made by MemoryBlock::fromByteArray
// and slices made by Slice from bytes inside [begin, begin + size) share them
// with owner, which must keep them unchanged while it lives. Scopes nest.
class SharedBytesScope {
public:
    SharedBytesScope(std::shared_ptr<const void> owner, const char* begin, int64_t size);
    ~SharedBytesScope();
    SharedBytesScope(const SharedBytesScope&) = delete;
    SharedBytesScope& operator=(const SharedBytesScope&) = delete;

    // length bytes of text from from (both within text): a slice that shares
    // text's bytes when they lie in the live scope's range, a copy otherwise.
    // A shared slice must not outlive the scope.
    static QByteArray Slice(const QByteArray& text, qsizetype from, qsizetype length);
    // The live scope's owner when bytes lie wholly in its range, else null.
    static const std::shared_ptr<const void>* OwnerOf(const char* bytes, int64_t size);

private:
    std::shared_ptr<const void> m_owner;
    const char* m_begin;
    int64_t m_size;
    SharedBytesScope* m_outer;
};
