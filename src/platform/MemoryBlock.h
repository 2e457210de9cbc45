#pragma once

#include <QByteArray>

#include <cstdint>
#include <initializer_list>
#include <vector>

// Growable buffer of unsigned bytes that holds instrument objects, SysEx
// messages and file records. Every access is checked: reading or writing
// outside the block throws std::out_of_range, so a bad offset taken from the
// wire can never touch memory that is not ours.
class MemoryBlock {
public:
    MemoryBlock() = default;
    explicit MemoryBlock(int64_t size); // zero-filled
    MemoryBlock(std::initializer_list<uint8_t> bytes);
    MemoryBlock(const MemoryBlock&) = default;
    MemoryBlock(MemoryBlock&&) noexcept = default;
    // An assigned block counts as changed, whatever revision its source had.
    MemoryBlock& operator=(const MemoryBlock& other);
    MemoryBlock& operator=(MemoryBlock&& other) noexcept;

    static MemoryBlock fromByteArray(const QByteArray& bytes);
    QByteArray toByteArray() const;

    int64_t size() const { return static_cast<int64_t>(m_bytes.size()); }
    bool isEmpty() const { return m_bytes.empty(); }
    const uint8_t* data() const { return m_bytes.data(); }
    uint8_t* data() {
        ++m_revision; // the caller may write through the pointer
        return m_bytes.data();
    }
    // Grows with every change of the bytes (and every writable access), never
    // goes back: a value worked out from the bytes at one revision still holds
    // while the revision is the same.
    uint64_t revision() const { return m_revision; }

    // Grows with zero bytes or cuts at the end.
    void resize(int64_t size);
    void clear() {
        m_bytes.clear();
        ++m_revision;
    }
    void reserve(int64_t size);

    // The checked reads are inline: the object accessors read one field at a time.
    uint8_t byteAt(int64_t offset) const {
        checkRange(offset, 1);
        return m_bytes[static_cast<size_t>(offset)];
    }
    void setByte(int64_t offset, int value); // stores value & 0xFF

    // Big-endian fields: the byte at the lowest offset is the most significant.
    uint16_t uint16BE(int64_t offset) const {
        checkRange(offset, 2);
        const uint8_t* p = m_bytes.data() + offset;
        return static_cast<uint16_t>((p[0] << 8) | p[1]);
    }
    int16_t int16BE(int64_t offset) const { return static_cast<int16_t>(uint16BE(offset)); }
    void setUInt16BE(int64_t offset, int value);
    uint32_t uint32BE(int64_t offset) const {
        checkRange(offset, 4);
        const uint8_t* p = m_bytes.data() + offset;
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    }
    int32_t int32BE(int64_t offset) const { return static_cast<int32_t>(uint32BE(offset)); }
    void setUInt32BE(int64_t offset, uint32_t value);

    // Copy of length bytes from offset; the whole range must lie inside.
    MemoryBlock mid(int64_t offset, int64_t length) const;
    // Copies length bytes of source (from sourceOffset) over this block at offset.
    void copyFrom(const MemoryBlock& source, int64_t sourceOffset, int64_t offset, int64_t length);

    void append(uint8_t byte) {
        m_bytes.push_back(byte);
        ++m_revision;
    }
    void append(const MemoryBlock& other);
    void append(const QByteArray& bytes);

    friend bool operator==(const MemoryBlock& a, const MemoryBlock& b) { return a.m_bytes == b.m_bytes; }

private:
    void checkRange(int64_t offset, int64_t length) const {
        if (offset < 0 || length < 0 || offset > size() || length > size() - offset) [[unlikely]]
            throwOutOfRange(offset, length);
    }
    // Out of line: the message is built only when an access fails.
    [[noreturn]] void throwOutOfRange(int64_t offset, int64_t length) const;

    std::vector<uint8_t> m_bytes;
    uint64_t m_revision = 0;
};
