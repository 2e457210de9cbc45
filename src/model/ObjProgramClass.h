#pragma once

#include "midi/ProtocolCodes.h"
#include "model/InfoRecordReader.h"
#include "model/OnDemand.h"
#include "model/StoredImage.h"
#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class NQ1ProgClass;
class STCollection;

// A program as the instrument stores it: one byte image, never decoded into
// fields. Name and stamps, the common block (whose last byte is also the first
// byte of the organ block), up to 32 layers of 318 bytes, a separator byte when
// there are fewer than 32 layers, then the info pages, the control map, the
// arpeggiator and the pads. Every offset is worked out from the image afresh.
//
// Reads and writes are checked against the image before anything changes: an
// image too short for an operation refuses it with a log line and keeps its
// bytes, so a damaged object never ends up half rewritten.
class ObjProgramClass : public StoredImage {
public:
    static constexpr int kObjectType = codeOf(ObjectType::Program);
    static constexpr int64_t kNameLen = 20;
    static constexpr int64_t kCommonOff = 25;
    static constexpr int64_t kCommonLen = 133;
    static constexpr int64_t kRQ8Off = 157;
    static constexpr int64_t kRQ8Len = 92;
    static constexpr int64_t kLayersOff = 249;
    static constexpr int64_t kLayerLen = 318;
    static constexpr int kMaxLayers = 32;
    static constexpr int64_t kArpFixedLen = 74;
    static constexpr int64_t kPadLen = 22;
    static constexpr int kTemplateProgram = 2047;

    // Second image of a user-data send; empty (and costing a pointer) until mCopyFrom.
    OnDemand<MemoryBlock> mDATA;

    ObjProgramClass() = default;
    void Constructor();

    // --- image and segment access
    static int64_t OF_Layer(int64_t n) { return kLayersOff + kLayerLen * n; }
    int64_t OF_Info() const;
    int FUN_Layer_Count() const;
    // A short image refuses the new name with a log line.
    void ReName(const QByteArray& name) override;
    int CatM() const;
    int CatS() const;
    void ReCatM(int v);
    void ReCatS(int v);
    bool RQ8on() const;
    MemoryBlock GET_RQ8() const;
    MemoryBlock GET_Info() const;
    MemoryBlock GET_Layer(int64_t n) const;
    QByteArray Name_Layer(int64_t n) const;
    void ReName_Layer(int64_t n, const QByteArray& name);
    int CatM_Layer(int64_t n) const;
    int FUN_FX_Layer_ID(int64_t n) const;
    bool FUN_FX_Layer_ON(int64_t n) const;
    int FUN_Alg_Layer_ID(int64_t n) const;
    void NEW_Program();
    // The program a new one starts from when the store has no template.
    static MemoryBlock DefaultImage();

    // --- exchange forms of the segments
    MemoryBlock EXPORT_Common() const;
    bool IMPORT_Common(const MemoryBlock& block); // false: refused, image unchanged
    MemoryBlock EXPORT_Layer(int64_t n) const;
    bool IMPORT_Layer(int64_t n, const MemoryBlock& block); // false: refused, image unchanged
    MemoryBlock EXPORT_RQ8() const;
    bool IMPORT_RQ8(const MemoryBlock& block); // false: refused, image unchanged
    MemoryBlock PACK_Info_Data() const;
    bool IMPORT_Info(const MemoryBlock& block); // false: refused, image unchanged
    void Stamp_Version();
    void Stamp_Version_Layer(int64_t) {}
    void Stamp_Version_RQ8() {}

    // --- records and dependencies
    QByteArray Format_PRG(int id) const;
    // False only for a record whose inner frame holds no image (nothing is
    // taken); the sectioned form and short records count as read.
    bool U_Format_PRG(const QByteArray& record);
    void U_Format_PRG_Old(const QByteArray& record);
    std::vector<int> Get_ObjDep_PrgFX() const;
    std::vector<int> Get_ObjDep_PrgAlg() const;
    QByteArray Format_LIB(int n) const;
    // The length of the image that bytes begin with, worked out from its own
    // layout as the accessors read it (layers, info pages, control map,
    // arpeggiator, pads); -1 when it does not fit in bytes. A record's reader
    // ends the image there, whatever tag-like bytes it holds.
    static int64_t ImageLength(std::span<const uint8_t> bytes);

    // --- sections and copies
    static MemoryBlock Empty() { return MemoryBlock(); }
    void mCopyFrom(const MemoryBlock& block) { mDATA.get() = block; }
    MemoryBlock GET_Common() const;
    void SET_Common(const QByteArray& name, const MemoryBlock& block);
    void SET_RQ8(const MemoryBlock& block);
    void SET_Layer(int64_t n, const MemoryBlock& block);
    void SET_Info(const MemoryBlock& block);
    int64_t Len_Info() const;
    void Stamp_Version_Info();
    MemoryBlock EXPORT_info() const;
    int File_Version() const { return 0; }
    void Change_Layer_Count(int n);
    bool GlobalsON() const;
    void Set_GlobalsON(bool on);
    bool is_FM(int64_t n) const;
    // Takes the edit program's whole content as this program's image; false
    // (image unchanged) when its record does not read back.
    bool Convert(NQ1ProgClass& program);

    // --- single parameters
    int PAR_GET_Common(int n) const;
    void PAR_SET_Common(int n, int v);
    int PAR_GET_RQ8(int n) const;
    void PAR_SET_RQ8(int n, int v, bool send);
    void Change_Insert(int id);
    void Change_AUX1(int id);
    void Change_AUX2(int id);
    void Change_LayAlg(int64_t n, int id);
    void Change_LayInsert(int64_t n, int id);
    int FUN_FX_Layer_Type(int64_t n) const;
    int FUN_FX_Layer_Route(int64_t n) const;

    // --- transmission
    struct SpoolItem {
        QByteArray message;
        QByteArray description;
        int kind = 0;
    };
    // The part messages of a send into the edit buffer of channel (target 0)
    // or into stored slot target, in the order the instrument takes them.
    std::vector<SpoolItem> Spool_PRG_Items(int target, int channel) const;
    // Queues the whole program as object id and mirrors it into the store's
    // program id; changedOnly skips a program equal to the store's. The grid
    // flag repaints the program list, also when nothing was queued.
    void Spool_Object(int64_t id, bool grid, bool changedOnly);
    // The same write for a user-data send: the store keeps it as its second image.
    void Spool_Object_USER(int64_t id);
    // Writes the program into slot id and starts the queue.
    void Send_ROM(int64_t id, bool newQueue);
    // Sends the program part by part into the edit buffer of channel.
    void Send_EDIT(int channel) const;
    // Copies the program into the channel's edit program and shows it there,
    // so the editors show the chosen program before the instrument answers
    // (its reply replaces the copy). Layers are shown only on the current
    // channel. A program without data, or with a common block the edit
    // program refuses, changes nothing: false. The number is not used.
    bool Bring_Program_Obj(int channel, int64_t number) const;
    // The lighter copy: name and common block, organ segment and layers only,
    // each shown at once on any channel; the info pages, control map and the
    // rest stay as the edit program held them. False as for Bring_Program_Obj.
    bool Mod_Program_Obj(int channel, int64_t number) const;
    // Queues the part messages of Spool_PRG_Items on the current queue.
    void Spool_PRG(int target, int channel) const;
    // Sends name and common block into slot id at once; false when refused.
    bool Write_ProgCom(int id, bool);
    // Takes the packed info pages into this program and the store's program
    // id and sends them into slot id; false when refused.
    bool Write_Prog_Info(int id, const MemoryBlock& info);
    // Sends the organ segment into slot id and copies it into the store's
    // program id; always an empty text.
    QByteArray Write_RQ8(int id, bool);
    void Send_NRPN_RQ8(int channel, int parameter, int value) const;

    // --- layers
    void Layer_Insert(int64_t n);
    void Layer_Delete(int64_t n);

    // --- control map, info items, arpeggiator and pads
    int64_t OF_VPS() const;
    int64_t OF_ARP() const;
    int64_t OF_PAD() const;
    int64_t Len_VPS() const;
    int64_t Len_ARP() const;
    int64_t Len_PAD() const { return kPadLen; }
    MemoryBlock GET_VPS() const;
    MemoryBlock GET_ARP() const;
    MemoryBlock GET_PAD() const;
    int VP_Version_IP() const;
    int VP_Item_Count_IP() const;
    int VP_ip_Cnt_No(int n) const;
    int VP_ip_Cnt_Val(int n) const;
    QByteArray VP_ip_String(int n) const;
    int VP_Version_VP() const;
    int VP_Item_Count_VP() const;
    int VP_vp_subsystem(int n) const;
    int VP_vp_control_id(int n) const;
    int VP_vp_value(int n) const;
    int VP_vp_midi_cc(int n) const;
    // The info records and control-map items the data holds, each read once.
    std::vector<InfoRecordReader::InfoRecord> VP_ip_Records() const;
    std::vector<InfoRecordReader::ControlMapItem> VP_vp_Items() const;
    int VP_MostCount() const;
    bool IMPORT_VirPar(const MemoryBlock& block); // false: refused, image unchanged
    MemoryBlock PACK_VirTable_Data() const;
    MemoryBlock PACK_Arp_Data(bool on) const;
    QByteArray get_ARP_Type() const;
    int get_ArpType() const { return 0; }

    // --- DSP block readers of a layer
    int get_Mod_A_Box(int64_t layer, int item) const;
    int get_Mod_B_Box(int64_t layer, int item) const;
    int get_Mod_C_Box(int64_t layer, int item) const;
    int get_Mod_D_Box(int64_t layer, int item) const;

    // --- property report
    // The five caption lines of the properties window for program number n
    // (0 for a program without a number).
    QStringList propertyCaptions(int n) const;
    // The report of effects, layers and algorithms, one line each.
    void propertyReport(STCollection& list) const;

private:
    bool holds(int64_t offset, int64_t length, const char* operation) const;
    int byteOr0(int64_t offset) const;
    int word(int64_t offset) const { return DATA.uint16BE(offset); }
    void setWord(int64_t offset, int v);
    void setLayerWord(int64_t n, int64_t hiOffset, int64_t loOffset, int id, const char* operation);
    int64_t infoLength(int64_t offset, const char* operation) const;
    std::optional<InfoRecordReader::ControlMapItem> vpItem(int n) const;
    void replaceSegment(int64_t offset, int64_t oldLength, const MemoryBlock& bytes);
    int modBox(int64_t layer, int64_t functionOffset, int64_t itemsOffset, int64_t item13Offset,
               int item) const;
};
