#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class LayerIntClass;
class FM_Class;
class CCS_Class;
class ObjProgramClass;
class STCollection;

// The layer slots of a program. A layer is made, empty and on the program's
// channel, the first time its slot is asked for, so the channels' programs
// keep no memory for layers they never had; callers find it as if it had
// always been there.
class LayerSlots {
public:
    static constexpr size_t kCount = 33;
    size_t size() const { return kCount; }
    // Throws std::out_of_range for a number past the slots.
    std::shared_ptr<LayerIntClass>& operator[](size_t n) const;
    bool made(size_t n) const { return n < kCount && m_layers[n] != nullptr; }
    // A walk over every slot makes the layers not made yet, as a full array would hold them.
    auto begin() const {
        for (size_t n = 0; n < kCount; ++n)
            (void)(*this)[n];
        return m_layers.begin();
    }
    auto end() const { return m_layers.end(); }
    // The channel of every layer made and to come.
    void SetChannel(int channel);

private:
    // Made on first use, also through a const program.
    mutable std::array<std::shared_ptr<LayerIntClass>, kCount> m_layers;
    int m_channel = -1;
};

// The program in the edit buffer of one MIDI channel: each part as the
// instrument sends it, the layers, the FM models and the CC sequencer, and the
// common values expanded for the editors.
class NQ1ProgClass {
public:
    static constexpr int kCommonSize = 133;
    static constexpr int kOrganSize = 92;
    static constexpr int kMaxLayers = 32;
    static constexpr int kLayerSlots = 33;
    static constexpr int kNameSize = 20;

    // One message of a program send, as the transmit queue takes it.
    struct SpoolItem {
        QByteArray message;
        QString description;
        int kind = 0;
    };

    NQ1ProgClass();
    virtual ~NQ1ProgClass();
    NQ1ProgClass(const NQ1ProgClass&) = delete;
    NQ1ProgClass& operator=(const NQ1ProgClass&) = delete;

    QByteArray Notes;
    int64_t ProgramLayerNo = 0;
    int64_t ProgramCatS = 0;
    int64_t ProgramCatM = 0;
    std::array<int64_t, 403> CMN_E{};
    MemoryBlock DAT_C;
    std::array<QByteArray, kLayerSlots> Alg_Data;
    bool RQ8on = false;
    bool GlobalsON = false;
    MemoryBlock DAT_K;
    MemoryBlock DAT_I;
    int64_t ID_Aux1 = 0;
    int64_t ID_Aux2 = 0;
    int64_t ID_Insert = 0;
    std::array<int64_t, kLayerSlots> ID_LayInsert{};
    std::array<int64_t, kLayerSlots> ID_Alg{};
    int64_t P_VersionMj = 0;
    int64_t P_VersionMn = 0;
    QByteArray pName;
    LayerSlots LAY_X;
    MemoryBlock DAT_VPS;
    MemoryBlock DAT_ARP;
    std::optional<MemoryBlock> DAT_EX;             // none until the extra part arrives
    std::array<std::shared_ptr<FM_Class>, 9> L_FM; // slots 0..7; 8 stays empty
    std::shared_ptr<CCS_Class> CC_S;
    MemoryBlock DAT_PAD;

    // Ties the program to its MIDI channel (the per-channel tables its layers
    // fill); -1 for a scratch program.
    void SetChannel(int channel);
    int Channel() const { return m_channel; }

    // Name and algorithm slot.
    QByteArray ProgramName() const;
    void Rename(const QByteArray& name);
    void SetAlgData(int64_t layer, const QByteArray& data);

    // Common block.
    void SetCommonEXP();
    void CollectCommon();
    bool Unpack_Common(const QByteArray& part);
    QByteArray PackCommon() const;

    // Layers and the organ block.
    bool Unpack_Layer(int64_t n, const QByteArray& part);
    bool Set_Layer(int64_t n, const MemoryBlock& block);
    QByteArray PackLayer(int64_t n);
    bool Unpack_RQ8(const QByteArray& part);
    QByteArray PackRQ8() const;
    // An organ edit into the organ segment; the edit path sends it.
    void StoreRQ8(int64_t parameter, int64_t value);
    // The value an organ edit message carries for it.
    static int64_t RQ8EditValue(int64_t parameter, int64_t value);

    // Tagged text record.
    QByteArray Format_PRG(int64_t id);
    bool U_Format_PRG(const QByteArray& record);
    bool U_Format_PRG_no(const QByteArray& text, int64_t id);

    // Copying and rendering.
    bool CopyFrom_Common(const QByteArray& name, const MemoryBlock& block);
    void CopyFrom_RQ8(const MemoryBlock& block);
    bool CopyFrom_Layer(int64_t n, const MemoryBlock& block);
    void CopyFrom_Info(const MemoryBlock& block);
    void CopyFrom_VPS(const MemoryBlock& block);
    void CopyFrom_ARP(const MemoryBlock& block);
    void CopyFrom_PAD(const MemoryBlock& block);
    bool CopyFrom_NQ1ProgClass(const NQ1ProgClass& source);
    bool CopyFrom_Obj(const ObjProgramClass& stored);
    MemoryBlock Render_Obj() const;
    void Bring_Program(int channel);

    // Which program each part of a channel's edit program was taken from. An
    // edit program goes out and is written only whole: its common and every
    // layer in its count (an organ program: its organ block and first layer)
    // taken from one program.
    static constexpr int64_t kNoProgram = -1;
    void TakenFrom(int64_t program); // every part
    // The common gives the count: a slot past it is empty, not arriving.
    void CommonTakenFrom(int64_t program);
    void LayerTakenFrom(int64_t layer, int64_t program);
    void OrganTakenFrom(int64_t program) {
        m_organOf = program;
        m_organArriving = false;
    }
    // Parts asked from the instrument for the program the channel holds and
    // not arrived yet. Until they are, what the edit program holds (an
    // earlier program's values, or nothing) is not that program, though no
    // part of it is marked as taken from another. A part arriving ends it.
    void Awaits(); // every part: taken from no program, all asked
    void AwaitsLayer(int64_t layer);
    void AwaitsOrgan() { m_organArriving = true; }
    void AwaitsCommon(bool awaits) { m_commonArriving = awaits; }
    bool CommonArriving() const { return m_commonArriving; }
    bool OrganArriving() const { return m_organArriving; }
    bool LayerArriving(int64_t layer) const {
        return layer >= 0 && layer < kLayerSlots && m_layerArriving.test(size_t(layer));
    }
    // Whether a part in count (the common, then every layer in its count, or
    // an organ program's organ block and first layer) is still arriving.
    bool Arriving() const;
    int64_t CommonProgram() const { return m_commonOf; }
    int64_t OrganProgram() const { return m_organOf; }
    int64_t LayerProgram(int64_t layer) const;
    // The program every part in count was taken from; none while a part is
    // missing or taken from another program.
    std::optional<int64_t> WholeProgram() const;
    // Whether a part in count was taken from a program other than `program`.
    bool HoldsPartsOfOtherThan(int64_t program) const;
    // Whether any part was taken from a program (a program made here, from a
    // file or a copy, has none).
    bool AnyTaken() const;
    // Why the channel's edit program may not be `what` ("sent", "written")
    // as the program the channel holds; empty when it may.
    QString MixedNote(int channel, const char* what) const;

    // Sending.
    std::vector<SpoolItem> SpoolItems(int64_t object, int channel);
    // Queues the program on the transmit queue and runs it; true once the
    // instrument has acknowledged every part.
    bool Send(int channel, int64_t object, bool newSpooler);
    // Queues without sending; false (nothing queued) when a part cannot be addressed.
    bool Spool(int64_t object, int channel);

    // Showing in the open editors. Showing asks nothing: an arrival asks the
    // parts that follow it (the organ after an organ program's common, ...).
    void Display_Common(int channel);
    void Display_Layer(int channel, int64_t layer);
    void Display_RQ8(int channel);
    void Display_VPT(int channel);
    void Display_Arp();
    void Display_Extra();
    void Display_Pads();
    void Set_Summary(int channel, int64_t layer);

    // Other part blocks.
    void Unpack_Info(const QByteArray& part);
    void Unpack_VPTB(const QByteArray& part);
    void Unpack_Arp(const QByteArray& part);
    void Unpack_Extra(const QByteArray& part);
    void Unpack_FM(int channel, int64_t layer, const QByteArray& part);
    void Unpack_CCS(int channel, const QByteArray& part);
    void Unpack_Pads(const QByteArray& part);
    QByteArray Pack_Info() const;
    QByteArray Pack_VPS() const;

    // Info pages and control map, field by field.
    int64_t VP_Version_IP() const;
    int64_t VP_Item_Count_IP() const;
    int64_t VP_ip_Cnt_No(int64_t index) const;
    int64_t VP_ip_Cnt_Val(int64_t index) const;
    QByteArray VP_ip_String(int64_t index) const;
    int64_t VP_Version_VP() const;
    int64_t VP_Item_Count_VP() const;
    int64_t VP_vp_subsystem(int64_t index) const;
    int64_t VP_vp_control_id(int64_t index) const;
    int64_t VP_vp_midi_cc(int64_t index) const;
    int64_t VP_MostCount() const;

    // Whole-program report.
    void GetProgramProperty(STCollection& list) const;
    bool is_FML(int64_t layer) const;
    void Get_Mod_Source() {}

private:
    void Change_Insert(int64_t id);
    void Change_AUX2(int64_t id);
    void Change_AUX1(int64_t id);
    void Change_LayInsert(int64_t n, int64_t id);
    void Change_LayAlg(int64_t n, int64_t id);
    void Set_LayerDataEXP(int64_t n);

    LayerIntClass& layer(int64_t n) const;
    int64_t layerCount() const;

    int m_channel = -1;
    int64_t m_commonOf = kNoProgram;
    int64_t m_organOf = kNoProgram;
    std::array<int64_t, kLayerSlots> m_layerOf = filledWith(kNoProgram);
    bool m_commonArriving = false;
    bool m_organArriving = false;
    std::bitset<kLayerSlots> m_layerArriving;

    static constexpr std::array<int64_t, kLayerSlots> filledWith(int64_t v) {
        std::array<int64_t, kLayerSlots> a{};
        for (auto& x : a)
            x = v;
        return a;
    }
};
