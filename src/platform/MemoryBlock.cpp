#include "platform/MemoryBlock.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

MemoryBlock::MemoryBlock(int64_t size) {
    resize(size);
}

MemoryBlock::MemoryBlock(std::initializer_list<uint8_t> bytes) : m_bytes(bytes), m_revision(nextRevision()) {}

MemoryBlock::MemoryBlock(MemoryBlock&& other) noexcept
    : m_bytes(std::move(other.m_bytes)), m_shared(std::move(other.m_shared)), m_sharedSize(other.m_sharedSize),
      m_revision(other.m_revision) {
    other.leaveEmpty();
}

MemoryBlock& MemoryBlock::operator=(const MemoryBlock& other) {
    m_bytes = other.m_bytes;
    m_shared = other.m_shared;
    m_sharedSize = other.m_sharedSize;
    m_revision = other.m_revision;
    return *this;
}

MemoryBlock& MemoryBlock::operator=(MemoryBlock&& other) noexcept {
    m_bytes = std::move(other.m_bytes);
    m_shared = std::move(other.m_shared);
    m_sharedSize = other.m_sharedSize;
    m_revision = other.m_revision;
    if (&other != this)
        other.leaveEmpty();
    return *this;
}

void MemoryBlock::leaveEmpty() noexcept {
    m_bytes.clear();
    m_shared.reset();
    m_sharedSize = 0;
    m_revision = 0;
}

MemoryBlock MemoryBlock::fromByteArray(const QByteArray& bytes) {
    MemoryBlock block;
    block.m_revision = nextRevision();
    if (const auto* owner = SharedBytesScope::OwnerOf(bytes.constData(), bytes.size())) {
        block.m_shared = std::shared_ptr<const void>(*owner, bytes.constData());
        block.m_sharedSize = bytes.size();
        return block;
    }
    block.m_bytes.assign(reinterpret_cast<const uint8_t*>(bytes.constData()),
                         reinterpret_cast<const uint8_t*>(bytes.constData()) + bytes.size());
    return block;
}

QByteArray MemoryBlock::toByteArray() const {
    return QByteArray(reinterpret_cast<const char*>(data()), static_cast<qsizetype>(size()));
}

void MemoryBlock::takeOwnCopy() {
    const auto* shared = static_cast<const uint8_t*>(m_shared.get());
    m_bytes.assign(shared, shared + m_sharedSize);
    m_shared.reset();
    m_sharedSize = 0;
}

bool operator==(const MemoryBlock& a, const MemoryBlock& b) {
    return a.size() == b.size() && (a.size() == 0 || std::memcmp(a.data(), b.data(), size_t(a.size())) == 0);
}

void MemoryBlock::resize(int64_t size) {
    if (size < 0)
        throw std::out_of_range("MemoryBlock: negative size " + std::to_string(size));
    own();
    m_bytes.resize(static_cast<size_t>(size), 0);
    m_revision = nextRevision();
}

void MemoryBlock::reserve(int64_t size) {
    own();
    if (size > 0)
        m_bytes.reserve(static_cast<size_t>(size));
}

void MemoryBlock::throwOutOfRange(int64_t offset, int64_t length) const {
    throw std::out_of_range("MemoryBlock: access of " + std::to_string(length) + " byte(s) at offset " +
                            std::to_string(offset) + " outside a block of " + std::to_string(size()));
}

void MemoryBlock::setByte(int64_t offset, int value) {
    checkRange(offset, 1);
    own();
    m_bytes[static_cast<size_t>(offset)] = static_cast<uint8_t>(value & 0xFF);
    m_revision = nextRevision();
}

void MemoryBlock::setUInt16BE(int64_t offset, int value) {
    checkRange(offset, 2);
    own();
    auto* p = m_bytes.data() + offset;
    p[0] = static_cast<uint8_t>((value >> 8) & 0xFF);
    p[1] = static_cast<uint8_t>(value & 0xFF);
    m_revision = nextRevision();
}

void MemoryBlock::setUInt32BE(int64_t offset, uint32_t value) {
    checkRange(offset, 4);
    own();
    auto* p = m_bytes.data() + offset;
    p[0] = static_cast<uint8_t>(value >> 24);
    p[1] = static_cast<uint8_t>(value >> 16);
    p[2] = static_cast<uint8_t>(value >> 8);
    p[3] = static_cast<uint8_t>(value);
    m_revision = nextRevision();
}

MemoryBlock MemoryBlock::mid(int64_t offset, int64_t length) const {
    checkRange(offset, length);
    MemoryBlock out;
    out.m_bytes.assign(data() + offset, data() + offset + length);
    out.m_revision = nextRevision();
    return out;
}

void MemoryBlock::copyFrom(const MemoryBlock& source, int64_t sourceOffset, int64_t offset, int64_t length) {
    source.checkRange(sourceOffset, length);
    checkRange(offset, length);
    // source may be this block: its bytes are read after this one owns its own.
    own();
    // memmove: source may be this block, with overlapping ranges.
    if (length > 0)
        std::memmove(m_bytes.data() + offset, source.data() + sourceOffset, static_cast<size_t>(length));
    m_revision = nextRevision();
}

void MemoryBlock::append(const MemoryBlock& other) {
    if (&other == this) {
        const MemoryBlock copy = other;
        append(copy);
        return;
    }
    own();
    m_bytes.insert(m_bytes.end(), other.data(), other.data() + other.size());
    m_revision = nextRevision();
}

void MemoryBlock::append(const QByteArray& bytes) {
    own();
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    m_bytes.insert(m_bytes.end(), p, p + bytes.size());
    m_revision = nextRevision();
}

namespace {
thread_local SharedBytesScope* t_scope = nullptr;
}

SharedBytesScope::SharedBytesScope(std::shared_ptr<const void> owner, const char* begin, int64_t size)
    : m_owner(std::move(owner)), m_begin(begin), m_size(size), m_outer(t_scope) {
    t_scope = this;
}

SharedBytesScope::~SharedBytesScope() {
    t_scope = m_outer;
}

const std::shared_ptr<const void>* SharedBytesScope::OwnerOf(const char* bytes, int64_t size) {
    const SharedBytesScope* scope = t_scope;
    if (scope == nullptr || size <= 0 || bytes == nullptr)
        return nullptr;
    const auto at = reinterpret_cast<uintptr_t>(bytes);
    const auto begin = reinterpret_cast<uintptr_t>(scope->m_begin);
    if (at < begin || at - begin > uint64_t(scope->m_size) ||
        uint64_t(size) > uint64_t(scope->m_size) - (at - begin))
        return nullptr;
    return &scope->m_owner;
}

QByteArray SharedBytesScope::Slice(const QByteArray& text, qsizetype from, qsizetype length) {
    if (OwnerOf(text.constData() + from, length) != nullptr)
        return QByteArray::fromRawData(text.constData() + from, length);
    return text.mid(from, length);
}
