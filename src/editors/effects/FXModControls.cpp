/*
 * Holds the controls behind the modulation pages of an effect chain and carries values between
 * them and the chain being edited. LoadAll copies the chain into VTX_FXM (the routing rows) and
 * VTX_FXF (functions, LFOs and ASRs) and sets the row ranges to fit. An edit reaches ModOwner, is
 * stored in one of these arrays and then goes to the chain through UpdChain, at an offset computed
 * from the control's slot; SlotOfOffset maps the other way. Changing a box, parameter or source
 * has follow-up work, and box and source changes also start a timer that makes an open FXMODWin
 * read the chain again. The controls are built at their first lookup, while ModStartUp has to
 * register the owner before it can be called.
 */
#include "editors/effects/FXModControls.h"

#include "state/Declaration_Module.h"
#include "model/FXALGModule.h"
#include "model/FXChainClass.h"
#include "model/FxModRoutings.h"
#include "model/ObjFXChainClass.h"
#include "editors/effects/FXMODWin.h"
#include "model/FX_Alg_Class.h"
#include "editors/effects/New_FXModule.h"
#include "editors/layer/Layer_Module.h"
#include "params/FX_Module.h"
#include "params/Modul_Module.h"
#include "platform/MemoryBlock.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/virtual/VtXVirFXMCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QCursor>
#include <QTimer>

#include <memory>

namespace New_FXModule {

namespace {

constexpr int kDomain = 703;
// Menu result for "nothing chosen". It lies just above 998, the highest source number, so it
// cannot be mistaken for a source, and -1 stays free to mean the box choice NONE.
constexpr int kDismissed = 999;

// Indexed by row + 30 * field, the fields being box, parameter, adjust, source and depth in that
// order. Row 2's source is therefore slot 2 + 90 = 92.
std::array<std::unique_ptr<VtXVirFXMCont>, 150>& rowTable() {
    static std::array<std::unique_ptr<VtXVirFXMCont>, 150> controls;
    return controls;
}

// Sparse: only the slots named in kFields get a control, the others stay null, so a lookup such as
// slot 24 yields a null pointer.
std::array<std::unique_ptr<VtXVirPRGCont>, kFieldSlots>& fieldTable() {
    static std::array<std::unique_ptr<VtXVirPRGCont>, kFieldSlots> controls;
    return controls;
}

// Looked up afresh at each call because the edited chain can change; the result may be null, and
// callers have to test it.
FXChainClass* editedChain() {
    return EditObjects::Get().chain(EditedChain);
}

struct FieldSpec {
    int slot;
    const char* caption;
    int left, top, width, height;
    int min, max;
    int paramType;
    // For group 5 this is the layer parameter handed to the layer menu; for group 3 it repeats the
    // slot number.
    int param;
    // Decides which menu ShowMenu opens: 5 for the LFO and ASR controls, 3 for the function
    // controls. The routing rows use 7, which also tells ModOwner to work on VTX_FXM instead of
    // VTX_FXF.
    int group;
    int kind, labelWidth, align;
    bool bevel;
    int size;
};

// The LFO, ASR and function controls: the LFO and ASR slots are their
// chain-block offsets; their Param is the matching layer parameter, whose
// value texts and menus they share.
constexpr FieldSpec kFields[] = {
    {4, "Rate Control", 250, 50, 196, 24, 0, 998, 567, 98, 5, 0, 120, 1, false, 0},
    {5, "Min Rate", 86, 24, 70, 77, 0, 184, 0, 96, 5, 3, 60, 0, false, 100},
    {6, "Max Rate", 166, 24, 70, 77, 0, 184, 0, 97, 5, 3, 60, 0, false, 100},
    {7, "Phase", 470, 20, 196, 24, 0, 3, 0, 100, 5, 2, 50, 1, true, 100},
    {8, "Shape", 250, 20, 196, 24, 0, 59, 0, 99, 5, 0, 120, 1, false, 0},
    {12, "Rate Control", 250, 150, 196, 24, 0, 998, 567, 98, 5, 0, 120, 1, false, 0},
    {13, "Min Rate", 86, 124, 70, 77, 0, 184, 0, 96, 5, 3, 60, 0, false, 100},
    {14, "Max Rate", 166, 124, 70, 77, 0, 184, 0, 97, 5, 3, 60, 0, false, 100},
    {15, "Phase", 470, 120, 196, 24, 0, 3, 0, 100, 5, 2, 50, 1, true, 100},
    {16, "Shape", 250, 120, 196, 24, 0, 59, 0, 99, 5, 0, 120, 1, false, 0},
    {20, "Trigger", 80, 23, 110, 32, 0, 998, 567, 86, 5, 0, 110, 0, true, 0},
    {21, "Mode", 80, 59, 72, 32, 0, 2, 0, 87, 5, 0, 72, 0, true, 0},
    {22, "Delay", 240, 25, 60, 80, 0, 249, 0, 88, 5, 3, 60, 0, false, 2},
    {23, "Attack", 310, 25, 60, 80, 0, 249, 0, 89, 5, 3, 60, 0, false, 2},
    {25, "Release", 380, 25, 60, 80, 0, 249, 0, 90, 5, 3, 60, 0, false, 2},
    {28, "Trigger", 80, 113, 110, 32, 0, 998, 567, 91, 5, 0, 110, 0, true, 0},
    {29, "Mode", 80, 149, 72, 32, 0, 2, 0, 92, 5, 0, 72, 0, true, 0},
    {30, "Delay", 240, 115, 60, 80, 0, 249, 0, 93, 5, 3, 60, 0, false, 2},
    {31, "Attack", 310, 115, 60, 80, 0, 249, 0, 94, 5, 3, 60, 0, false, 2},
    {33, "Release", 380, 115, 60, 80, 0, 249, 0, 95, 5, 3, 60, 0, false, 2},
    {112, "", 170, 26, 130, 18, 0, 998, 567, 112, 3, 0, 130, 1, false, 0},
    {113, "", 170, 76, 130, 18, 0, 998, 567, 113, 3, 0, 130, 1, false, 0},
    {114, "", 170, 126, 130, 18, 0, 998, 567, 114, 3, 0, 130, 1, false, 0},
    {115, "", 170, 176, 130, 18, 0, 998, 567, 115, 3, 0, 130, 1, false, 0},
    {116, "", 330, 26, 130, 18, 0, 998, 567, 116, 3, 0, 130, 1, false, 0},
    {117, "", 330, 76, 130, 18, 0, 998, 567, 117, 3, 0, 130, 1, false, 0},
    {118, "", 330, 126, 130, 18, 0, 998, 567, 118, 3, 0, 130, 1, false, 0},
    {119, "", 330, 176, 130, 18, 0, 998, 567, 119, 3, 0, 130, 1, false, 0},
    {120, "", 480, 26, 130, 20, 0, 69, 0, 120, 3, 0, 130, 1, false, 0},
    {121, "", 480, 76, 130, 18, 0, 69, 0, 121, 3, 0, 130, 1, false, 0},
    {122, "", 480, 126, 130, 18, 0, 69, 0, 122, 3, 0, 130, 1, false, 0},
    {123, "", 480, 176, 130, 18, 0, 69, 0, 123, 3, 0, 130, 1, false, 0},
};

void buildRows() {
    auto& t = rowTable();
    for (int r = 0; r < kRows; ++r) {
        struct Row {
            int slot, param, left, top, width, height, min, max, kind, labelWidth;
            const char* caption;
            bool visible;
        };
        // Slot and param must stay in step: ModOwner and resend recover the field as param - 501,
        // so 503 has to sit at 60 + r. The ranges here are only starting values; APL_FXMOD
        // replaces those of the box, parameter, adjust and depth controls once a chain is loaded.
        const Row rows[] = {
            {r, 501, 16, 24 + 100 * r, 180, 24, -1, -1, 0, 180, "", true},
            {30 + r, 502, 16, 56 + 100 * r, 120, 36, 0, 2, 0, 120, "Parameter", false},
            {60 + r, 503, 276, 10 + 100 * r, 70, 80, 0, 2, 3, 100, "Adjust", false},
            {90 + r, 504, 146, 56 + 100 * r, 120, 36, 0, 998, 0, 120, "Source", false},
            {120 + r, 505, 348, 10 + 100 * r, 70, 80, 0, 2, 3, 100, "Depth", false},
        };
        for (const Row& row : rows) {
            auto c = std::make_unique<VtXVirFXMCont>();
            // Only the box column starts out visible, since the other four fields have no meaning
            // until the row has a box.
            c->InitBounds(row.left, row.top, row.width, row.height, row.visible, 2);
            c->InitParams(r, QString::fromLatin1(row.caption), kDomain, row.min, row.max, 0, 0,
                          row.param == 504 ? 567 : 0, row.param, 7, 0);
            // The boxes are bevelled; the captioned boxes show their value
            // under the caption, the box column and the knobs align 1.
            const bool box = row.kind == 0;
            c->InitApear(row.kind, row.labelWidth, box && row.caption[0] != '\0' ? 0 : 1, box,
                         row.caption[0] != '\0', 0);
            t[size_t(row.slot)] = std::move(c);
        }
    }
}

// The row control's range for its box's parameter, as the catalogue gives it.
void setRange(VtXVirFXMCont& c, int alg, int param, bool depth) {
    if (depth)
        c.MFX_SetParam_D(alg, param);
    else
        c.MFX_SetParam_X(alg, param);
}

// One single-shot timer shared by all edits: starting it while it runs restarts the wait, so a
// burst of edits ends in one read. It is created on first use and not deleted, which keeps a
// QTimer out of static destruction at exit. If the window has closed by the time it fires, nothing
// happens.
QTimer& rereadTimer() {
    static QTimer* timer = [] {
        auto* t = new QTimer();
        t->setSingleShot(true);
        QObject::connect(t, &QTimer::timeout, [] {
            if (FXMODWin* w = FXMODWin::ifOpen())
                w->Reread();
        });
        return t;
    }();
    return *timer;
}

QPoint pointer(int64_t dx, int64_t dy) {
    return QCursor::pos() + QPoint(int(dx), int(dy));
}

// Sends the stored value of a control to the chain without touching the arrays, ranges or timer. A
// routing field other than the box is skipped while its row has no box, the same rule as in
// FXM_ValueChanged.
void resend(const VtXVirPRGCont& c) {
    FXChainClass* chain = editedChain();
    if (!chain)
        return;
    if (c.Group == 7) {
        const int r = int(c.xIndex);
        const int field = int(c.Param - 501);
        if (r < 0 || r >= kRows || field < 0 || field > 4 || (field > 0 && MOD_BoxNum[size_t(r)] < 0))
            return;
        chain->UpdChain(FXChainClass::kRoutingBase + 10 * r + 2 * field, VTX_FXM[size_t(r + 30 * field)], 0);
    } else if (const int offset = FieldOffset(int(c.xIndex)); offset >= 0) {
        chain->UpdChain(offset, VTX_FXF[size_t(c.xIndex)], 0);
    }
}

// The single owner of all controls here. It keeps no state of its own: the control's group, xIndex
// and Param are enough to find the array element and the chain offset.
class ModOwner final : public VtxOwner {
public:
    void ValueChanged(const VtxCall& call, int64_t value, bool) override {
        const VtXVirPRGCont& c = call.control;
        if (c.Group == 7) {
            // For the routing rows xIndex is the row, so the slot has to be rebuilt: row 4 with
            // Param 504 gives 4 + 30 * 3 = 94. The other groups carry the slot in xIndex directly.
            const int slot = int(c.xIndex + 30 * (c.Param - 501));
            FXM_ValueChanged(slot, value, call.exception);
        } else if (c.Group == 3 || c.Group == 5) {
            FX_ValueChangedF(int(c.xIndex), value);
        }
    }
    std::optional<int64_t> ReadValue(const VtxCall& call) override {
        const VtXVirPRGCont& c = call.control;
        if (call.xIndex < 0 || call.xIndex >= kFieldSlots)
            return std::nullopt;
        if (c.Group == 7)
            return VTX_FXM[size_t(call.xIndex)];
        if (c.Group == 3 || c.Group == 5)
            return VTX_FXF[size_t(call.xIndex)];
        return std::nullopt;
    }
    void ShowMenu(const VtxCall& call, int64_t, int64_t dx, int64_t dy) override {
        VtXVirPRGCont& c = call.control;
        const int r = int(c.xIndex);
        int chosen = kDismissed;
        if (c.Group == 7) {
            if (r < 0 || r >= kRows)
                return;
            switch (c.Param) {
            case 501:
                chosen = MOD_PopFXBoxes(editedChain(), MOD_NOB).Exec(nullptr, pointer(dx, dy));
                break;
            case 502:
                if (MOD_BoxNum[size_t(r)] < 0)
                    return;
                chosen = MOD_PopFXParam(MOD_BoxFXID[size_t(r)], int(c.Max)).Exec(nullptr, pointer(dx, dy));
                break;
            case 504:
                if (MOD_BoxNum[size_t(r)] < 0)
                    return;
                chosen = Modul_Module::PopMenuModFX(pointer(dx, dy).x(), pointer(dx, dy).y());
                break;
            // Adjust and depth (503 and 505) are knobs and have no menu.
            default:
                return;
            }
        } else if (c.Group == 3) {
            // Function controls pass their slot as the parameter and layer 0, whereas the LFO and
            // ASR controls below borrow the menu of the matching parameter of the current layer.
            chosen = Layer_Module::PopMenuLayerPar(0, c.xIndex, c.Min, c.Max, pointer(dx, dy));
        } else if (c.Group == 5) {
            chosen = Layer_Module::PopMenuLayerPar(Declaration_Module::CUR_LAYER, c.Param, c.Min, c.Max,
                                                   pointer(dx, dy));
        } else {
            return;
        }
        if (chosen == kDismissed)
            return;
        // The value the control has goes out again, and nothing is reset or read again.
        if (chosen == c.mValue) {
            resend(c);
            return;
        }
        c.PutValue(call.channel, call.layer, chosen);
    }
};

ModOwner s_owner;

} // namespace

VtXVirFXMCont* VTXFXM(int slot) {
    if (slot < 0 || slot >= 150)
        return nullptr;
    // buildRows fills all 150 slots in one go, so slot 0 alone shows whether the table exists.
    if (!rowTable()[0])
        buildRows();
    return rowTable()[size_t(slot)].get();
}

const std::array<int, 32>& FieldSlots() {
    static const std::array<int, 32> kSlots = [] {
        // The size must equal the number of entries in kFields: a longer table would be cut off
        // here, a shorter one read past its end.
        std::array<int, 32> a{};
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = kFields[i].slot;
        return a;
    }();
    return kSlots;
}

VtXVirPRGCont* VTXFXF(int slot) {
    if (slot < 0 || slot >= kFieldSlots)
        return nullptr;
    // Slot 4 is the test because it is in kFields; slot 0 is not and would stay null, causing a
    // rebuild at each lookup.
    if (!fieldTable()[4])
        InitializeVTXFXF();
    return fieldTable()[size_t(slot)].get();
}

// Replaces every control in the table and so destroys the previous ones. Pointers obtained earlier
// from VTXFXF are dangling afterwards and must be looked up again.
void InitializeVTXFXF() {
    auto& t = fieldTable();
    for (const FieldSpec& f : kFields) {
        auto c = std::make_unique<VtXVirPRGCont>();
        c->InitBounds(f.left, f.top, f.width, f.height, true, 2);
        c->InitParams(f.slot, QString::fromLatin1(f.caption), kDomain, f.min, f.max, 0, 0, f.paramType,
                      f.param, f.group, 0);
        c->InitApear(f.kind, f.labelWidth, f.align, f.bevel, f.caption[0] != '\0', f.size);
        t[size_t(f.slot)] = std::move(c);
    }
}

// Chain offset of a field slot, or -1 if the slot has no field. LFO and ASR slots are their own
// offsets; function slots are spread over blocks of four bytes starting at 35, so slot 114 gives
// 36 + 4 * 2 = 44.
int FieldOffset(int slot) {
    if ((slot >= 4 && slot <= 8) || (slot >= 12 && slot <= 16) || (slot >= 20 && slot <= 23) || slot == 25 ||
        (slot >= 28 && slot <= 31) || slot == 33)
        return slot;
    if (slot >= 112 && slot <= 115)
        return 36 + 4 * (slot - 112);
    if (slot >= 116 && slot <= 119)
        return 37 + 4 * (slot - 116);
    if (slot >= 120 && slot <= 123)
        return 35 + 4 * (slot - 120);
    return -1;
}

// Inverse of FieldOffset and of the routing layout. rowControl tells the caller which table the
// slot belongs to, as the numbers overlap: 5 can be a row's box or an LFO field.
int SlotOfOffset(int offset, bool& rowControl) {
    rowControl = false;
    if (offset >= FXChainClass::kRoutingBase && offset < FXChainClass::kRoutingBase + 10 * kRows) {
        const int rel = offset - FXChainClass::kRoutingBase;
        // Routing fields start at even offsets, ten bytes to a row; an odd one is inside a field
        // and has no control.
        if (rel % 2 != 0)
            return -1;
        rowControl = true;
        // Example: rel 26 is row 2, and 6 / 2 = 3 is the source field, giving slot 2 + 90 = 92.
        return rel / 10 + 30 * (rel % 10 / 2);
    }
    if (offset >= 35 && offset <= 49) {
        // Example: offset 45 is 10 past the start, so k = 2 with remainder 2, which is slot 118.
        // The fourth byte of a block has no control.
        const int k = (offset - 35) / 4;
        switch ((offset - 35) % 4) {
        case 0:
            return 120 + k;
        case 1:
            return 112 + k;
        case 2:
            return 116 + k;
        default:
            return -1;
        }
    }
    // The comparison keeps only slots that equal their offset. Without it, an offset of 112 to 123
    // would be taken for a function slot.
    return FieldOffset(offset) == offset ? offset : -1;
}

void APL_FX_LFO(const MemoryBlock& block) {
    // Covers offsets 4 to 8 for the first LFO and 12 to 16 for the second.
    for (int n = 0; n < 2; ++n)
        for (int o = 4 + 8 * n; o <= 8 + 8 * n; ++o)
            VTX_FXF[size_t(o)] = block.byteAt(o);
}

void APL_FX_ASR(const MemoryBlock& block) {
    for (int o : {20, 21, 22, 23, 25, 28, 29, 30, 31, 33})
        VTX_FXF[size_t(o)] = block.byteAt(o);
}

void APL_FXFUN(const MemoryBlock& block) {
    for (int k = 0; k < 4; ++k) {
        // The three bytes of a function are not in slot order: for k = 2, bytes 43, 44 and 45 go
        // to slots 122, 114 and 118.
        VTX_FXF[size_t(112 + k)] = block.byteAt(36 + 4 * k);
        VTX_FXF[size_t(116 + k)] = block.byteAt(37 + 4 * k);
        VTX_FXF[size_t(120 + k)] = block.byteAt(35 + 4 * k);
    }
}

void APL_FXMOD(const FXChainClass& chain) {
    // Index of the last box, not the count; with no boxes it is -1, and the box control's range
    // shrinks to -1..-1.
    MOD_NOB = int(chain.NoOfBoxes) - 1;
    for (int r = 0; r < kRows; ++r) {
        const auto i = size_t(r);
        VTXFXM(r)->SetMinMax(-1, MOD_NOB);
        const int box = chain.ModExists[i];
        // A box number outside the chain's boxes is treated as no box, so that FXAlg and
        // NoOfBoxParam are not indexed with it.
        if (box < 0 || box >= FXChainClass::kBoxes || box > MOD_NOB) {
            MOD_BoxNum[i] = -1;
            MOD_BoxFXID[i] = 0;
        } else {
            MOD_BoxNum[i] = box;
            MOD_BoxFXID[i] = chain.FXAlg[size_t(box)];
        }
        VTX_FXM[i] = MOD_BoxNum[i];
        if (MOD_BoxNum[i] >= 0) {
            VTXFXM(30 + r)->SetMinMax(0, std::max(0, chain.NoOfBoxParam[size_t(MOD_BoxNum[i])] - 1));
            VTX_FXM[30 + i] = chain.ModNo[i];
        }
        // Must precede the setRange calls, which need the algorithm and the parameter to find the
        // range. For a row without a box this is whatever parameter value the array held before,
        // because only the box and source are loaded for such a row.
        MOD_ParPerBox[i] = int(VTX_FXM[30 + i]);
        if (MOD_BoxNum[i] >= 0) {
            setRange(*VTXFXM(60 + r), MOD_BoxFXID[i], MOD_ParPerBox[i], false);
            VTX_FXM[60 + i] = chain.ModAdj[i];
            setRange(*VTXFXM(120 + r), MOD_BoxFXID[i], MOD_ParPerBox[i], true);
            VTX_FXM[120 + i] = chain.ModDph[i];
        }
        VTX_FXM[90 + i] = chain.ModSrc[i];
    }
}

void LoadAll() {
    const FXChainClass* c = editedChain();
    // With no chain the arrays keep their former contents.
    if (!c)
        return;
    APL_FXMOD(*c);
    APL_FXFUN(c->DAT_C);
    APL_FX_ASR(c->DAT_C);
    APL_FX_LFO(c->DAT_C);
}

bool FX_ValueChangedF(int slot, int64_t value) {
    FXChainClass* c = editedChain();
    const int offset = FieldOffset(slot);
    if (!c || offset < 0)
        return false;
    // The value first: the windows read it when the edit is announced.
    const int64_t before = VTX_FXF[size_t(slot)];
    VTX_FXF[size_t(slot)] = value;
    if (!c->UpdChain(offset, value, 0)) {
        // A refused edit affects this one slot only, so putting the old value back is enough;
        // routing edits have to reload instead.
        VTX_FXF[size_t(slot)] = before;
        return false;
    }
    FX_Module::FXCHANGED = true;
    return true;
}

// Slot 92, for example, splits into row 2 and field 3 and is written at kRoutingBase + 26. Returns
// false if there is no chain, the slot is out of range, the row has no box or the chain refuses
// the value.
bool FXM_ValueChanged(int slot, int64_t value, int64_t exception) {
    FXChainClass* c = editedChain();
    if (!c || slot < 0 || slot >= 150)
        return false;
    const int r = slot % 30;
    const int field = slot / 30;
    const auto i = size_t(r);
    // Fields of a row without a box take no edits.
    if (field > 0 && MOD_BoxNum[i] < 0)
        return false;
    const int offset = FXChainClass::kRoutingBase + 10 * r + 2 * field;
    // Only the adjust and depth knobs pass their exception code on; the other fields send 0.
    const int64_t code = field == 2 || field == 4 ? exception : 0;
    // The values first: the windows read them when the edit is announced.
    VTX_FXM[size_t(slot)] = value;
    // Kept in step with the box value before the chain announces the edit, since MOD_BoxNum
    // decides whether a row's other fields are in use.
    if (field == 0)
        MOD_BoxNum[i] = int(value);
    if (!c->UpdChain(offset, value, code)) {
        // Refused: what the chain holds is shown again.
        LoadAll();
        return false;
    }
    FX_Module::FXCHANGED = true;
    switch (field) {
    case 0:
        MOD_ChangeBox(r, int(value));
        break;
    case 1:
        // Has to be set before the two resets, which derive the new ranges from it.
        MOD_ParPerBox[i] = int(value);
        MOD_ChangeParamA(r);
        MOD_ChangeParamD(r);
        break;
    case 3:
        ScheduleReread();
        break;
    default:
        break;
    }
    return true;
}

// Follow-up to a box change whose box value has already been sent. The row starts again at the new
// box's first parameter with adjust and depth at their minimum, while the source stays as it was.
// With box -1 the resets return at once and only the reread remains.
void MOD_ChangeBox(int row, int box) {
    const auto i = size_t(row);
    FXChainClass* c = editedChain();
    MOD_BoxNum[i] = box;
    if (box < 0 || !c || box >= FXChainClass::kBoxes) {
        MOD_BoxFXID[i] = 0;
    } else {
        MOD_BoxFXID[i] = c->FXAlg[size_t(box)];
        VtXVirFXMCont* p = VTXFXM(30 + row);
        // Parameters count from 0, so a box with 8 of them gets 0..7; the lower bound of 0 keeps a
        // box without parameters from getting a maximum of -1.
        p->SetMinMax(0, std::max(0, c->NoOfBoxParam[size_t(box)] - 1));
        VTX_FXM[30 + i] = p->Min;
        MOD_ParPerBox[i] = int(p->Min);
        c->UpdChain(FXChainClass::kRoutingBase + 10 * row + 2, p->Min, 0);
    }
    MOD_ChangeParamA(row);
    MOD_ChangeParamD(row);
    ScheduleReread();
}

namespace {

// Gives the adjust or depth knob the range of the row's current parameter, then stores and sends
// its minimum, because the old value may lie outside the new range. MOD_BoxFXID and MOD_ParPerBox
// must already be up to date.
void resetField(int row, bool depth) {
    const auto i = size_t(row);
    if (MOD_BoxNum[i] < 0)
        return;
    const int slot = (depth ? 120 : 60) + row;
    VtXVirFXMCont* c = VTXFXM(slot);
    setRange(*c, MOD_BoxFXID[i], MOD_ParPerBox[i], depth);
    VTX_FXM[size_t(slot)] = c->Min;
    // Byte 4 of the row is adjust and byte 8 depth, matching 2 * field for fields 2 and 4.
    if (FXChainClass* chain = editedChain())
        chain->UpdChain(FXChainClass::kRoutingBase + 10 * row + (depth ? 8 : 4), c->Min, 0);
}

} // namespace

void MOD_ChangeParamA(int row) {
    resetField(row, false);
}

void MOD_ChangeParamD(int row) {
    resetField(row, true);
}

// Captions count from 1 but the values from 0: "Box 1" returns 0. With last at -1 only NONE is
// offered, and without a chain the names are left blank.
MenuTree MOD_PopFXBoxes(const FXChainClass* chain, int last) {
    MenuTree tree;
    tree.entries.push_back(MenuEntry::Item(QStringLiteral("NONE"), -1));
    for (int i = 0; i <= last && i < FXChainClass::kBoxes; ++i) {
        const QString name = chain ? QString::fromLatin1(chain->FXBOXNAME(i)) : QString();
        tree.entries.push_back(MenuEntry::Item(QStringLiteral("Box %1:  %2").arg(i + 1).arg(name), i));
    }
    return tree;
}

MenuTree MOD_PopFXParam(int algorithm, int last) {
    MenuTree tree;
    const FX_Alg_Class* catalogue = FXALGModule::FX_Alg_Obj.get();
    for (int i = 0; i <= last; ++i) {
        QString name = catalogue ? QString::fromLatin1(catalogue->get_Param_Name(algorithm, i)) : QString();
        // A parameter without a name in the catalogue, or a missing catalogue, still gets a
        // selectable entry showing its number.
        if (name.isEmpty())
            name = QString::number(i);
        tree.entries.push_back(MenuEntry::Item(name, i));
    }
    return tree;
}

void ScheduleReread() {
    rereadTimer().start(RereadMs);
}

bool RereadPending() {
    return rereadTimer().isActive();
}

void ModStartUp() {
    // Registered for any group, so the owner itself tells groups 3, 5 and 7 apart. The
    // registration holds a pointer, which stays valid because s_owner has static storage.
    VtxOwners::Register({VtxOwners::Domain::EffectFunctions, VtxOwners::kAnyGroup}, &s_owner);
    // Lets the effect catalogue ask for the algorithm of a row's box; 0 is the answer for a row
    // outside the table as well as for one without a box.
    VtxOwners::EffectCatalogue.MOD_BoxFXID = [](int64_t row) -> int64_t {
        return row >= 0 && row < kRows ? MOD_BoxFXID[size_t(row)] : 0;
    };
}

// Text listing of the routings, one line per used row: box, parameter, adjust, source and depth,
// as the row controls word them. Empty if the chain's modulations cannot be decoded.
QString FX_MODX(ObjFXChainClass& chain) {
    if (!chain.decodeModulations())
        return {};
    const auto controlText = [](int slot) {
        VtXVirFXMCont* c = VTXFXM(slot);
        return c ? c->ValueText(0, 0) : QString();
    };
    QString text;
    for (int j = 0; j < kRows; ++j) {
        // A negative entry marks an unused routing, which gets no line.
        if (FX_Module::f_Mod_Exists[size_t(j)] < 0)
            continue;
        text += Declaration_Module::NL + QStringLiteral("B o x  ") + controlText(j);
        for (int field = 1; field <= 4; ++field)
            text += QLatin1Char(' ') + controlText(j + kRows * field);
    }
    return text;
}

} // namespace New_FXModule
