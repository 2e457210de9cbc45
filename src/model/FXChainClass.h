#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// One effect-chain edit buffer: the chain message and the box messages as
// received, the unpacked chain block and box blocks, and what the editors read
// of them (each box's algorithm, parameter count and offset, category and
// parameter values; the preset of each box; the 30 modulation routings).
// Boxes are numbered from 0 here; only texts shown to the user count from 1.
class FXChainClass {
public:
    static constexpr int kBlockSize = 500;
    static constexpr int kBoxes = 16;
    static constexpr int kRoutings = 30;
    static constexpr int kBoxValues = 71;      // parameter values kept per box
    static constexpr int kMinChainBlock = 384; // routings, box count and box presets
    static constexpr int kMinBoxBlock = 4;     // the algorithm number
    static constexpr int kBoxCount = 351;      // the chain block's box count
    static constexpr int kBoxNumbers = 352;    // the chain block's box presets, two bytes each
    static constexpr int kRoutingBase = 50;    // routing i at 50 + 10 i

    FXChainClass();

    // The chain's own number among the 501 edit chains (its announcements carry it).
    int Number = 0;

    // Stores a chain message payload (20-byte name, packed block, F7) and
    // derives the presets and routings; false (logged, nothing changed) when
    // the block is shorter than kMinChainBlock. A count above 16 is taken as 16.
    bool SetChain(const QByteArray& message, int chainNumber);
    // Stores box `box`'s message payload (packed block, F7) and derives its
    // algorithm, count, offset, category and values; false (logged, nothing
    // changed) for a box outside 0..15 or a block shorter than kMinBoxBlock.
    bool SetChainBox(const QByteArray& message, int box);
    // The chain's control-map block (packed).
    void Set_FVP(const QByteArray& message);

    // Where the instrument takes a chain-block field as a live edit: section
    // (0 LFO, 1 ASR, 2 function, 3 routing), instance and field; none for
    // bytes it does not edit one by one.
    struct FieldAddress {
        int section = 0;
        int instance = 0;
        int field = 0;
    };
    static std::optional<FieldAddress> ModAddress(int offset);
    // Stores one field of the chain block: a routing field as a 16-bit word
    // (a box of -1 as FF FF) with the routing tables kept in step, any other
    // offset as one byte; false (nothing stored) outside the block or range.
    bool StoreField(int offset, int64_t value);
    bool FieldFits(int offset, int64_t value) const;
    // Stores the field, then sends its edit message through the edit path;
    // a nonzero exception code converts the adjust or depth sent (the block
    // keeps the value). Boxes are stored from 0 and go out counted from 1
    // (0 for none). False when the edit path refused it.
    bool UpdChain(int offset, int64_t value, int64_t exception = 0);

    // Value `parameter` (0..70) of box `box`, as the box block holds it.
    int64_t BoxValue(int box, int parameter) const;
    // Stores a box parameter: the value table and the box block's word; false
    // for a box or parameter out of range (nothing stored).
    bool SetBoxValue(int box, int parameter, int64_t value);
    // The byte of the box block that parameter's word starts at; -1 when the block has no such word.
    int BoxWordAt(int box, int parameter) const;

    // The preset name of box n (0..15), from the store; empty for another
    // box or a preset the store lacks.
    QByteArray FXBOXNAME(int64_t n) const;
    // A box as its rack's display names it: the preset number, two blanks and
    // the stored preset's name (none when the store lacks it).
    static QString ShownPresetName(int64_t preset);
    // The first 20 bytes of the chain message, up to the first zero byte;
    // empty while the chain is shorter than 20 bytes.
    QByteArray ChainName() const;
    // The chain's tagged record: the chain block, then each of its first
    // NoOfBoxes boxes that holds data, the tags carrying number in four
    // digits (the boxes in two); empty while the chain holds nothing.
    QByteArray Format_FXC(int number) const;
    // Fills the chain from a tagged chain record as Format_FXC writes it: the
    // chain block, then each of its boxes the record holds. False (nothing
    // taken) when the record holds no chain block, or one too short.
    bool U_Format_FXC(const QByteArray& text);
    // The 30 routing records (300 bytes) and routing i's 10 bytes.
    MemoryBlock GET_MODS() const;
    MemoryBlock GET_MOD(int i) const;
    // True once a chain message has been stored.
    bool HasChain() const { return !Chain.isEmpty(); }
    bool HasBox(int box) const { return box >= 0 && box < kBoxes && !ChainBox[size_t(box)].isEmpty(); }

    QByteArray Chain;                            // the chain message payload as received
    std::array<QByteArray, kBoxes + 1> ChainBox; // each box message payload as received
    MemoryBlock DAT_C;                           // the unpacked chain block
    std::array<MemoryBlock, kBoxes> DAT_X;       // the unpacked box blocks
    std::array<int64_t, kBoxes + 1> FXID{};      // preset number of each box
    int64_t NoOfBoxes = 0;                       // 0..16
    MemoryBlock DAT_FVP;                         // the chain's control-map block
    std::array<int, kBoxes> FXAlg{};             // algorithm of each box
    std::array<int, kBoxes> NoOfBoxParam{};      // its parameter count, from the catalogue
    std::array<int, kBoxes> POffset{};           // its first parameter word, from the catalogue
    std::array<QByteArray, kBoxes> AlgCat{};     // its category code, from the catalogue
    std::array<std::array<int64_t, kBoxValues>, kBoxes> Values{}; // each box's parameter values
    // The routings: target box and parameter (-1 empty), Adjust, Source, Depth.
    std::array<int, 33> ModExists{};
    std::array<int, 33> ModNo{};
    std::array<int, 33> ModAdj{};
    std::array<int, 33> ModSrc{};
    std::array<int, 33> ModDph{};
};
