/*
 * Connects the widgets' abstract provider interfaces to the loaded instrument data, the MIDI
 * senders and the label tables. Install points the WidgetProviders pointers at one long-lived
 * object per interface, and widget calls then pass through those objects. The providers keep no
 * data of their own: they look the model up again on every call, so a program or store replaced in
 * between is picked up. Where a program, layer, setup or store is absent, the caller gets zero,
 * false, -1 or an empty optional, depending on the method.
 */
#include "app/ModelWidgetProviders.h"

#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"
#include "windows/frame/EditorWindow.h"
#include "editors/layer/LayMixColumns.h"
#include "files/NQ1Class.h"
#include "midi/MIDI_Module.h"
#include "midi/NRPN_Module.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/ModToVP_module.h"
#include "params/NQ1_Labels_Module.h"
#include "ui/widgets/WidgetProviders.h"

#include <QApplication>

namespace ModelWidgetProviders {

namespace {

class Outbound final : public VtxOutbound {
public:
    // The result of Send_NRPN_Any goes back unchanged, so the caller sees the sender's own
    // verdict.
    bool SendEdit(int64_t channel, int64_t cls, int64_t a1, int64_t a2, int64_t a3, int64_t a4,
                  int64_t value) override {
        return NRPN_Module::Send_NRPN_Any(channel, cls, a1, a2, a3, a4, value);
    }
    void SendControlChange(uint8_t status, uint8_t number, uint8_t value) override {
        MIDI_Module::Send_CC(status, number, value);
    }
};

// Reads go through EditObjects::Read, and a channel without a program counts as having no layers
// and its globals off.
class EditView final : public WidgetEditView {
public:
    int64_t LayerCount(int channel) const override {
        const NQ1ProgClass* program = EditObjects::Read().program(channel);
        return program ? program->ProgramLayerNo : 0;
    }
    bool GlobalsOn(int channel) const override {
        const NQ1ProgClass* program = EditObjects::Read().program(channel);
        return program && program->GlobalsON;
    }
    int64_t ZoneCount() const override {
        return Program_Banks_Module::NQ1SET ? Program_Banks_Module::NQ1SET->read_ZONE_COUNT() : 0;
    }
    // An empty result means there is nothing to load: no such layer, a parameter outside DAT_L, or
    // a send whose switch is off. Only parameters 2, 218, 278 and 279 are marked ruled; parameter
    // 5, for example, returns its bare value.
    std::optional<LayerMixEntry> MixEntry(int channel, int layer, int64_t parameter) const override {
        const LayerIntClass* l = EditObjects::Read().layerSlot(channel, layer);
        if (!l || parameter < 0 || parameter >= int64_t(l->DAT_L.size()))
            return std::nullopt;
        const auto value = [&](int64_t n) { return l->DAT_L[size_t(n)]; };
        LayerMixEntry entry;
        entry.value = value(parameter);
        const int p = int(parameter);
        if (p != 2 && p != 218 && p != 278 && p != 279)
            return entry;
        // A layer without its own effects has no send to load.
        if ((p == 278 || p == 279) && value(280) != 1)
            return std::nullopt;
        entry.ruled = true;
        // The pair 1, 0 stands for no range. When RangeOf hands it back, the entry stays ruled but
        // its range is left unset, which callers can tell apart from an unruled entry.
        constexpr LayMixColumns::Range kNone{1, 0};
        const auto r = LayMixColumns::RangeOf(p, {value(7), value(290), value(291)}, kNone);
        if (!(r == kNone))
            entry.range = std::pair{r.min, r.max};
        return entry;
    }
};

class Names final : public WidgetNames {
public:
    // Out-of-range categories give an empty name, including the -1 that StoreView reports for an
    // unfilled program.
    QString ProgramCategory(int category) const override {
        const auto& names = Program_Banks_Module::CategoryPrg_M;
        return category >= 0 && category < int(names.size()) ? names[size_t(category)] : QString();
    }
    QString ModulationName(int64_t parameter) const override {
        return ModToVP_module::GetModDescriprion(parameter);
    }
    QString EnvelopeTime(int64_t code) const override { return NQ1_Labels_Module::PEPASR(code); }
    QString EnvelopePercent(int64_t value) const override { return NQ1_Labels_Module::PEPPERCENT(value); }
};

class Modulation final : public WidgetModulation {
public:
    QString AssignedName(int channel, int64_t parameter, int layer) const override {
        return ModToVP_module::Get_ModAssignedValue(channel, parameter, layer);
    }
    void ChangeSource(int64_t parameter, int channel, int layer) override {
        // Returning from the menu asks the host window for nothing.
        PromptGuard guard(Platform::PromptWindow(Platform::NoWindow));
        // The guard above is a named local so that it lives until this call returns; a temporary
        // would be gone before the call began.
        ModToVP_module::ChangeModValue(parameter, channel, layer, 0, 0);
    }
};

} // namespace

class StoreView final : public WidgetStore {
    // Calls f with the kind's slots. Reads make no object (Peek, Filled).
    template <class F> static auto withSlots(Kind kind, F f) {
        // Dereferences NQ1OBJ unchecked, so a caller must test it first, as the methods below do.
        const NQ1Class& store = *Declaration_Module::NQ1OBJ;
        // The slot arrays differ in type, so f is a generic lambda that must return the same type
        // for all of them.
        switch (kind) {
        case Kind::Program:
            return f(store.Program);
        case Kind::KeyMap:
            return f(store.KeyMap);
        case Kind::Chain:
            return f(store.FXXChain);
        case Kind::Song:
            break;
        }
        return f(store.Song);
    }

public:
    std::optional<QByteArray> Name(Kind kind, int64_t id) const override {
        if (!Declaration_Module::NQ1OBJ)
            return std::nullopt;
        // The return type is spelled out because the two returns, nullopt and a name, would not
        // deduce to one type.
        return withSlots(kind, [id](const auto& array) -> std::optional<QByteArray> {
            const auto* obj = NQ1Class::Peek(array, id);
            if (!obj)
                return std::nullopt;
            return obj->Name();
        });
    }
    bool HoldsData(Kind kind, int64_t id) const override {
        // The order matters: the null test short-circuits before withSlots touches the store.
        return Declaration_Module::NQ1OBJ &&
               withSlots(kind, [id](const auto& array) { return NQ1Class::Filled(array, id) != nullptr; });
    }
    int ProgramCategory(int64_t id) const override {
        const NQ1Class* store = Declaration_Module::NQ1OBJ.get();
        const ObjProgramClass* program = store ? NQ1Class::Filled(store->Program, id) : nullptr;
        return program ? int(program->CatM()) : -1;
    }
    // Visits filled slots in ascending order, up to and including kLastNumber. A firstId of -5
    // starts at 0, and one past the last number visits nothing.
    void VisitHoldingData(Kind kind, int firstId, const Visitor& visit) const override {
        if (!Declaration_Module::NQ1OBJ)
            return;
        withSlots(kind, [&](const auto& array) {
            for (int id = std::max(firstId, 0); id <= NQ1Class::kLastNumber; ++id)
                if (const auto* obj = NQ1Class::Filled(array, id))
                    visit(id, obj->Name());
            return 0;
        });
    }
};

void Install() {
    // Function statics outlive this call, so the raw pointers stay valid, and a second Install
    // stores the same addresses again.
    static Outbound outbound;
    static EditView edits;
    static Names names;
    static Modulation modulation;
    static StoreView store;
    WidgetProviders::Outbound = &outbound;
    WidgetProviders::Edits = &edits;
    WidgetProviders::Names = &names;
    WidgetProviders::Modulation = &modulation;
    WidgetProviders::Store = &store;
}

} // namespace ModelWidgetProviders
