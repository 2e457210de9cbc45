#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>

#include <array>

// The information page of an effect chain: a version, then items of a
// system number, a controller (a control-source number), a value (FF FF for
// none) and a text, every field a 16-bit big-endian word. A page read and
// written back unchanged is byte-identical: each item keeps its stored value
// word and name bytes until its value or text is changed.
class FXVPClass {
public:
    static constexpr int kMaxItems = 61;

    // Takes a page; false (logged, nothing changed) for a page whose count
    // names more than kMaxItems items or more item bytes than it holds.
    bool Decode_FX(const MemoryBlock& record);
    MemoryBlock Encode_FX() const;

    MemoryBlock DATA;
    int FX_Version_Mj = 0;
    int FX_Version_Mn = 0;
    int FX_Item_Count = 0;
    std::array<int, kMaxItems> FX_System{};
    std::array<int, kMaxItems> FX_Cnt_No{};
    std::array<int, kMaxItems> FX_Cnt_Val{};     // 0..127, -1 for none
    std::array<QByteArray, kMaxItems> FX_String; // without a closing control byte

private:
    std::array<int, kMaxItems> m_rawValue{};
    std::array<QByteArray, kMaxItems> m_rawName;
};
