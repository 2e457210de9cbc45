/*
 * Reads two kinds of list out of a block: info records of varying length and control-map items of
 * four bytes. Both readers take their bound from Count, which is 0 when the list head does not
 * fit, so a bad start yields nothing and no log line. Records have to be walked from the first one
 * because each head holds the length of its name, while items are reached by multiplication. Each
 * record or item is checked against the end of the block before it is read.
 */
#include "model/InfoRecordReader.h"

#include "platform/ErrorPolicy.h"

#include <string>

namespace InfoRecordReader {
namespace {

constexpr int64_t kHeadSize = 4;
constexpr int64_t kRecordHead = 8;
constexpr int64_t kItemSize = 4;

int wordAt(const MemoryBlock& block, int64_t offset) {
    return offset >= 0 && offset + 2 <= block.size() ? block.uint16BE(offset) : 0;
}

void refuseCut(const char* context, const char* what, int64_t index) {
    Platform::LogError(context, (std::string(what) + " " + std::to_string(index) +
                                 " is cut off by the end of the block; refused")
                                    .c_str());
}

} // namespace

int Version(const MemoryBlock& block, int64_t start) {
    return wordAt(block, start);
}

// Asks for the whole four-byte head, not just the count word. A negative start gives 0 as well,
// which keeps the loops and index checks below from reaching a negative position.
int Count(const MemoryBlock& block, int64_t start) {
    return start < 0 || start + kHeadSize > block.size() ? 0 : wordAt(block, start + 2);
}

namespace {

bool recordCut(const MemoryBlock& block, int64_t pos) {
    // The head must be known to fit before the length at pos + 6 is read, so the order of the two
    // tests matters. With pos 4 in a block of 20 bytes, the name starts at 12: a length of 8 fits,
    // 9 is cut.
    return pos + kRecordHead > block.size() || pos + kRecordHead + block.uint16BE(pos + 6) > block.size();
}

// Call only after recordCut said no for the same pos; nothing is checked again here.
InfoRecord recordAt(const MemoryBlock& block, int64_t pos) {
    const int64_t length = block.uint16BE(pos + 6);
    InfoRecord record;
    record.control = block.uint16BE(pos + 2);
    const int value = block.uint16BE(pos + 4);
    record.value = value >= 128 ? -1 : value;
    int64_t kept = length;
    // Only the last byte is looked at and at most one is dropped; an empty name skips the test.
    if (kept > 0 && block.byteAt(pos + kRecordHead + kept - 1) < 15)
        --kept; // a control byte ends the name
    record.name = block.mid(pos + kRecordHead, kept).toByteArray();
    return record;
}

} // namespace

std::optional<InfoRecord> Info(const MemoryBlock& block, int64_t start, int64_t index, const char* context) {
    if (index < 0 || index >= Count(block, start))
        return std::nullopt;
    int64_t pos = start + kHeadSize;
    // Has no end condition of its own: it stops at index, which is below the count, or at the
    // first cut record. A cut record before the wanted one therefore refuses the request too.
    for (int64_t r = 0;; ++r) {
        if (recordCut(block, pos)) {
            refuseCut(context, "info record", r);
            return std::nullopt;
        }
        if (r == index)
            return recordAt(block, pos);
        // Steps by the stored length, not by the shortened name, or the next head would be read
        // one byte early.
        pos += kRecordHead + block.uint16BE(pos + 6);
    }
}

std::vector<InfoRecord> Infos(const MemoryBlock& block, int64_t start, const char* context) {
    std::vector<InfoRecord> records;
    const int count = Count(block, start);
    int64_t pos = start + kHeadSize;
    for (int r = 0; r < count; ++r) {
        if (recordCut(block, pos)) {
            refuseCut(context, "info record", r);
            // The records read so far are kept. Nothing after a cut one can be located.
            break;
        }
        records.push_back(recordAt(block, pos));
        pos += kRecordHead + block.uint16BE(pos + 6);
    }
    return records;
}

std::vector<ControlMapItem> ControlMapItems(const MemoryBlock& block, int64_t start, const char* context) {
    std::vector<ControlMapItem> items;
    const int count = Count(block, start);
    for (int i = 0; i < count; ++i) {
        const int64_t pos = start + kHeadSize + kItemSize * i;
        if (pos + kItemSize > block.size()) {
            refuseCut(context, "control-map item", i);
            break;
        }
        items.push_back(ControlMapItem{block.byteAt(pos), block.byteAt(pos + 1), block.byteAt(pos + 2),
                                       block.byteAt(pos + 3)});
    }
    return items;
}

std::optional<ControlMapItem> ControlMap(const MemoryBlock& block, int64_t start, int64_t index,
                                         const char* context) {
    if (index < 0 || index >= Count(block, start))
        return std::nullopt;
    // Item 3 of a list at 10 starts at 10 + 4 + 12 = 26, so the block must hold at least 30 bytes.
    const int64_t pos = start + kHeadSize + kItemSize * index;
    if (pos + kItemSize > block.size()) {
        refuseCut(context, "control-map item", index);
        return std::nullopt;
    }
    return ControlMapItem{block.byteAt(pos), block.byteAt(pos + 1), block.byteAt(pos + 2),
                          block.byteAt(pos + 3)};
}

} // namespace InfoRecordReader
