/*
 * Converts an effect chain's information page between its byte form and parallel arrays indexed by
 * item. Decoding first walks the item lengths to check them and stores only afterwards, so a
 * refused page leaves the earlier contents in place. The raw value words and name bytes are kept
 * beside the editable ones, and encoding compares the two to tell changed items from untouched
 * ones.
 */
#include "editors/effects/FXVPClass.h"

#include "platform/ErrorPolicy.h"

#include <QString>

#include <algorithm>

namespace {

void refuse(const QString& why) {
    Platform::LogError("FXVPClass::Decode_FX",
                       (why + QStringLiteral("; the page was not taken")).toUtf8().constData());
}

// A raw 127 stays 127, while 128 or 0xFFFF becomes -1.
int shown(int raw) {
    return raw <= 127 ? raw : -1;
}

// Removes at most one closing byte, and only one below 15: a name ending in byte 3 loses it, one
// ending in "A" (65) stays whole.
QByteArray text(const QByteArray& raw) {
    if (!raw.isEmpty() && uint8_t(raw.back()) < 15)
        return raw.left(raw.size() - 1);
    return raw;
}

void word(MemoryBlock& b, int v) {
    b.append(MemoryBlock{uint8_t((v >> 8) & 0xFF), uint8_t(v & 0xFF)});
}

} // namespace

bool FXVPClass::Decode_FX(const MemoryBlock& record) {
    // A page too short for version and count still succeeds: it empties the item list but leaves
    // the version numbers as they were.
    if (record.size() < 4) {
        DATA = record;
        FX_Item_Count = 0;
        return true;
    }
    const int count = record.uint16BE(2);
    if (count > kMaxItems) {
        refuse(QStringLiteral("an information page of %1 items (at most %2)").arg(count).arg(kMaxItems));
        return false;
    }
    // Walk first: a page cut off anywhere is refused whole.
    int64_t at = 4;
    for (int i = 0; i < count; ++i) {
        if (at + 8 > record.size()) {
            refuse(QStringLiteral("item %1 of %2 runs past the page's %3 bytes")
                       .arg(i + 1)
                       .arg(count)
                       .arg(record.size()));
            return false;
        }
        const int length = record.uint16BE(at + 6);
        if (at + 8 + length > record.size()) {
            refuse(QStringLiteral("the text of item %1 runs past the page's %2 bytes")
                       .arg(i + 1)
                       .arg(record.size()));
            return false;
        }
        // An item is 8 header bytes plus its text, so a 5-byte name advances the position by 13.
        at += 8 + length;
    }
    DATA = record;
    FX_Version_Mj = record.byteAt(0);
    FX_Version_Mn = record.byteAt(1);
    FX_Item_Count = count;
    at = 4;
    for (int i = 0; i < count; ++i) {
        const auto k = size_t(i);
        FX_System[k] = record.uint16BE(at);
        FX_Cnt_No[k] = record.uint16BE(at + 2);
        m_rawValue[k] = record.uint16BE(at + 4);
        FX_Cnt_Val[k] = shown(m_rawValue[k]);
        const int length = record.uint16BE(at + 6);
        m_rawName[k] = record.mid(at + 8, length).toByteArray();
        FX_String[k] = text(m_rawName[k]);
        at += 8 + length;
    }
    return true;
}

MemoryBlock FXVPClass::Encode_FX() const {
    MemoryBlock out{uint8_t(FX_Version_Mj & 0xFF), uint8_t(FX_Version_Mn & 0xFF)};
    // The count is a public field and indexes fixed arrays, so it is limited before use.
    const int count = std::clamp(FX_Item_Count, 0, kMaxItems);
    word(out, count);
    for (int i = 0; i < count; ++i) {
        const auto k = size_t(i);
        word(out, FX_System[k]);
        word(out, FX_Cnt_No[k]);
        // What was read goes back as it was; a changed value or text as it now is.
        if (FX_Cnt_Val[k] == shown(m_rawValue[k]))
            word(out, m_rawValue[k]);
        else
            word(out, FX_Cnt_Val[k] < 0 ? 0xFFFF : FX_Cnt_Val[k]);
        const QByteArray name = FX_String[k] == text(m_rawName[k]) ? m_rawName[k] : FX_String[k];
        word(out, int(name.size()));
        out.append(MemoryBlock::fromByteArray(name));
    }
    return out;
}
