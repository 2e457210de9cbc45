#include "platform/MemoryBlock.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

MemoryBlock::MemoryBlock(int64_t size) {
    resize(size);
}

MemoryBlock::MemoryBlock(std::initializer_list<uint8_t> bytes) : m_bytes(bytes) {}

MemoryBlock& MemoryBlock::operator=(const MemoryBlock& other) {
    m_bytes = other.m_bytes;
    m_revision = std::max(m_revision, other.m_revision) + 1;
    return *this;
}

MemoryBlock& MemoryBlock::operator=(MemoryBlock&& other) noexcept {
    m_bytes = std::move(other.m_bytes);
    m_revision = std::max(m_revision, other.m_revision) + 1;
    return *this;
}

MemoryBlock MemoryBlock::fromByteArray(const QByteArray& bytes) {
    MemoryBlock block;
    block.m_bytes.assign(reinterpret_cast<const uint8_t*>(bytes.constData()),
                         reinterpret_cast<const uint8_t*>(bytes.constData()) + bytes.size());
    return block;
}

QByteArray MemoryBlock::toByteArray() const {
    return QByteArray(reinterpret_cast<const char*>(m_bytes.data()), static_cast<qsizetype>(m_bytes.size()));
}

void MemoryBlock::resize(int64_t size) {
    if (size < 0)
        throw std::out_of_range("MemoryBlock: negative size " + std::to_string(size));
    m_bytes.resize(static_cast<size_t>(size), 0);
    ++m_revision;
}

void MemoryBlock::reserve(int64_t size) {
    if (size > 0)
        m_bytes.reserve(static_cast<size_t>(size));
}

void MemoryBlock::throwOutOfRange(int64_t offset, int64_t length) const {
    throw std::out_of_range("MemoryBlock: access of " + std::to_string(length) + " byte(s) at offset " +
                            std::to_string(offset) + " outside a block of " + std::to_string(size()));
}

void MemoryBlock::setByte(int64_t offset, int value) {
    checkRange(offset, 1);
    m_bytes[static_cast<size_t>(offset)] = static_cast<uint8_t>(value & 0xFF);
    ++m_revision;
}

void MemoryBlock::setUInt16BE(int64_t offset, int value) {
    checkRange(offset, 2);
    auto* p = m_bytes.data() + offset;
    p[0] = static_cast<uint8_t>((value >> 8) & 0xFF);
    p[1] = static_cast<uint8_t>(value & 0xFF);
    ++m_revision;
}

void MemoryBlock::setUInt32BE(int64_t offset, uint32_t value) {
    checkRange(offset, 4);
    auto* p = m_bytes.data() + offset;
    p[0] = static_cast<uint8_t>(value >> 24);
    p[1] = static_cast<uint8_t>(value >> 16);
    p[2] = static_cast<uint8_t>(value >> 8);
    p[3] = static_cast<uint8_t>(value);
    ++m_revision;
}

MemoryBlock MemoryBlock::mid(int64_t offset, int64_t length) const {
    checkRange(offset, length);
    MemoryBlock out;
    out.m_bytes.assign(m_bytes.begin() + offset, m_bytes.begin() + offset + length);
    return out;
}

void MemoryBlock::copyFrom(const MemoryBlock& source, int64_t sourceOffset, int64_t offset, int64_t length) {
    source.checkRange(sourceOffset, length);
    checkRange(offset, length);
    // memmove: source may be this block, with overlapping ranges.
    if (length > 0)
        std::memmove(m_bytes.data() + offset, source.m_bytes.data() + sourceOffset,
                     static_cast<size_t>(length));
    ++m_revision;
}

void MemoryBlock::append(const MemoryBlock& other) {
    m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
    ++m_revision;
}

void MemoryBlock::append(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    m_bytes.insert(m_bytes.end(), p, p + bytes.size());
    ++m_revision;
}
