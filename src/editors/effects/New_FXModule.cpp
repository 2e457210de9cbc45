/*
 * Provides the effect rack's parameter controls and connects them to the edited chain. VTXFXR
 * makes a control on first request and places it by its parameter number. After StartUp has
 * registered the owner, a changed value goes from the control through RackOwner to FX_ValueChanged
 * and on to EditPath, while reads come from the chain in EditObjects. Parameter names and limits
 * are looked up in the effect catalogue.
 */
#include "editors/effects/New_FXModule.h"

#include "state/Declaration_Module.h"
#include "model/FXALGModule.h"
#include "model/FXChainClass.h"
#include "model/FX_Alg_Class.h"
#include "model/EditPath.h"
#include "params/FX_Module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <algorithm>
#include <array>
#include <memory>

namespace New_FXModule {

namespace {

// One slot per box and parameter, empty until VTXFXR fills it. The table owns the controls, so
// callers must not delete the pointers they get.
std::array<std::array<std::unique_ptr<VtXVirPRGCont>, kParameters>, kBoxes>& table() {
    static std::array<std::array<std::unique_ptr<VtXVirPRGCont>, kParameters>, kBoxes> controls;
    return controls;
}

class RackOwner final : public VtxOwner {
public:
    void ValueChanged(const VtxCall& call, int64_t value, bool) override {
        FX_ValueChanged(EditedChain, int(call.control.BoxNo), int(call.control.xIndex), value);
    }
    std::optional<int64_t> ReadValue(const VtxCall& call) override {
        const FXChainClass* chain = EditObjects::Read().chain(EditedChain);
        const int64_t box = call.control.BoxNo;
        // No value is given for a missing chain or an index outside the table, which also protects
        // the array access below.
        if (!chain || box < 0 || box >= kBoxes || call.xIndex < 0 || call.xIndex >= kParameters)
            return std::nullopt;
        return chain->Values[size_t(box)][size_t(call.xIndex)];
    }
};

RackOwner s_owner;

} // namespace

// Rows below the first hold thirteen indices (10..22, 23..35, ...). Thirteen
// columns 80 apart would pass the 1000-pixel window, and twelve would put a
// row's first index on the place of the next: they stand 74 apart from 20, so
// every control has a place of its own and the last column ends where the
// first row's does (988).
int ParameterLeft(int p) {
    if (p < 10)
        return 188 + 80 * p;
    return 20 + 74 * ((p - 10) % 13);
}

int ParameterTop(int p) {
    // Together with ParameterLeft: parameter 24 is 14 past the first row, so it stands in the
    // second column of the next row but one, at left 94 and top 194.
    if (p < 10)
        return 14;
    return 104 + 90 * ((p - 10) / 13);
}

VtXVirPRGCont* VTXFXR(int box, int parameter) {
    if (box < 0 || box >= kBoxes || parameter < 0 || parameter >= kParameters)
        return nullptr;
    auto& slot = table()[size_t(box)][size_t(parameter)];
    // Initialised and placed once; later calls return the same control wherever it has been moved
    // since.
    if (!slot) {
        slot = std::make_unique<VtXVirPRGCont>();
        slot->InitFXR(box, parameter, kControlWidth, kControlHeight);
        slot->Left = ParameterLeft(parameter);
        slot->Top = ParameterTop(parameter);
    }
    return slot.get();
}

bool FX_ValueChanged(ChainRef chain, int box, int parameter, int64_t value) {
    EditPath::Edit e;
    e.kind = EditPath::Kind::ChainBox;
    e.channel = Declaration_Module::CUR_CHANNEL;
    e.index = chain.chain;
    e.layer = Declaration_Module::CUR_LAYER;
    e.group = box;
    e.number = parameter;
    e.value = value;
    const bool accepted = EditPath::Apply(e).accepted;
    // The chain counts as changed only when the edit was accepted; a refused value leaves the mark
    // as it was.
    if (accepted)
        FX_Module::FXCHANGED = true;
    return accepted;
}

void StartUp() {
    VtxOwners::Register({VtxOwners::Domain::EffectRack, VtxOwners::kAnyGroup}, &s_owner);
    VtxOwners::EffectCatalogue.FxParam = [](int64_t alg, int64_t param) -> std::optional<VtxFxParamInfo> {
        // Fetched at each call, so a catalogue loaded after StartUp is found. Until then the
        // answer is empty.
        const FX_Alg_Class* catalogue = FXALGModule::FX_Alg_Obj.get();
        if (!catalogue || !catalogue->Loaded())
            return std::nullopt;
        VtxFxParamInfo info;
        info.name = QString::fromLatin1(catalogue->get_Param_Name(alg, param));
        info.min = catalogue->get_Param_Min(alg, param);
        info.max = catalogue->get_Param_Max(alg, param);
        info.displayType = catalogue->get_Param_DisplayType(alg, param);
        info.unitType = catalogue->get_Param_UnitType(alg, param);
        return info;
    };
}

} // namespace New_FXModule
