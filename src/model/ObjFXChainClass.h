#pragma once

#include "midi/ProtocolCodes.h"
#include "model/InfoRecordReader.h"
#include "model/OnDemand.h"
#include "model/StoredImage.h"
#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// An effect chain as the instrument stores it: 20 name bytes, a stretch this
// class does not read, the chain base (found by its marker 0, 0, 20), the
// chain block of LFOs, ASRs, functions and 30 modulation routings, the box
// count, the boxes back to back and the info block with its control items.
// Box positions and values are worked out from the image on demand.
//
// Walks are bounded by the image and by the 16 boxes a chain can hold; a
// damaged image gives no boxes and a log line instead of reads past its end.
class ObjFXChainClass : public StoredImage {
public:
    static constexpr int kObjectType = codeOf(ObjectType::EffectChain);
    static constexpr int kMaxBoxes = 16;
    static constexpr int kChainBlockSize = 384;

    // The boxes' places and values as the last walk left them. They take
    // their memory on first write: most chains of the store stay empty.
    struct BoxTables {
        std::array<int, 31> FXAlg{};
        std::array<int, 33> NoOfBoxParam{};
        std::array<QByteArray, 33> AlgCat{};
        std::array<QByteArray, 17> ChainMap_Caption{};
        std::array<std::array<int, 71>, 33> FBX_PAR{};
        std::array<int64_t, 33> Box_Offset{};
        std::array<int64_t, 33> Box_Len{};
        std::array<int, 33> Box_IDno{};
    };
    BoxTables& Boxes() { return m_boxes.get(); }
    const BoxTables& Boxes() const { return m_boxes.get(); }
    int Box_Count = 0;
    int64_t OFF_INFO = 0;
    // Second image of a user-data send; empty (and costing a pointer) until mCopyFrom.
    OnDemand<MemoryBlock> mDATA;

    void Constructor() { DATA = MemoryBlock(); }
    void mCopyFrom(const MemoryBlock& source) { mDATA.get() = source; }
    // An empty chain stays empty; a short image refuses the name with a log line.
    void ReName(const QByteArray& name) override;

    // --- image and boxes
    int64_t OFS_BASE() const;
    void Set_Par_Obj();
    void z_Set_Par_Obj() { Set_Par_Obj(); }
    int FUN_Box_Count();
    MemoryBlock GET_BOX(int n);
    void Set_Par_Box(int n);
    void Set_Par_Box_src(int n);
    QByteArray FXBOXNAME(int n) const;
    MemoryBlock GET_BASE();
    MemoryBlock GET_MODS();
    MemoryBlock GET_INFO();
    int64_t z_Len_Info() const;
    MemoryBlock z_GET_INFO(int n);
    int VP_Version();
    int VP_Item_Count_FX();
    QByteArray VP_fx_String(int k);
    int VP_fx_Cnt_No(int k);
    int VP_fx_Cnt_Val(int k);
    int FXID(int) const { return 0; }
    MemoryBlock PACK_Box(int) const { return MemoryBlock(); }

    // --- chain parameters
    // Stores value at chain-block offset param and keeps the modulation table
    // in step; false when the image has no such position.
    bool storeChainParameter(int param, int value);
    // Stores the value, then sends it as a live edit of the chain the
    // instrument is editing; a refused store sends nothing.
    void PAR_SET_Chain(int param, int value);
    int PAR_GET_Chain(int param) const;
    // Decodes the 30 routings of the chain block into the modulation table;
    // false, the table kept, for a chain without a chain base. The routing
    // report that reads the effect-modulation editor's controls after it is
    // New_FXModule::FX_MODX.
    bool decodeModulations();

    // --- records
    QByteArray Format_FXC(int n) const;
    // False for a record of 100 bytes or more without an image in its frame
    // (nothing is taken); a shorter one is an empty chain's.
    bool U_Format_FXC(const QByteArray& body);

    // --- transfer
    // Queues the chain's write to object n and mirrors it into the store's
    // chain n; onlyIfChanged skips a chain equal to the store's.
    void Spool_Object(int64_t n, bool onlyIfChanged);
    // The same write for a user-data send: the store keeps it as its second image.
    void Spool_Object_USER(int64_t n);
    // Queues the write (on a fresh queue when asked) and starts the queue.
    void Send_ROM(int64_t n, bool newSpool);
    // Writes the chain at once through a fresh queue.
    void SendMe(int64_t n);
    // Queues the whole image, name included, as one dump send of chain n.
    void Spool_Edit(int64_t n, int64_t m);

private:
    // Where the chain base and the boxes lie in the image at one revision.
    struct BoxWalk {
        std::optional<uint64_t> revision;
        int64_t base = 0; // 0: no chain base
        int count = 0;    // 0 for a damaged chain
        int walked = 0;   // boxes placed before the walk ended
        int64_t info = 0;
        std::array<int64_t, kMaxBoxes> offset{}, length{};
        std::array<int, kMaxBoxes> id{};
    };
    const BoxWalk& boxWalk() const;
    OnDemand<BoxTables> m_boxes;
    mutable OnDemand<BoxWalk> m_walk;

    int word(int64_t offset) const { return DATA.uint16BE(offset); }
    std::optional<InfoRecordReader::InfoRecord> infoItem(int k);
    bool boxInRange(int n, const char* operation) const;
};
