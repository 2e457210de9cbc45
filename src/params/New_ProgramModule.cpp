#include "params/New_ProgramModule.h"

#include "state/Declaration_Module.h"
#include "model/EditObjects.h"
#include "model/EditPath.h"
#include "model/InfoRecordReader.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/ParameterFacts.h"
#include "model/Program_Banks_Module.h"
#include "params/Alg_Fun_Module.h"
#include "params/LayerBoundsModule.h"
#include "params/OrganHooks.h"
#include "params/ProgCommExtraModule.h"
#include "params/ProgramPageRows.h"
#include "params/RQ_BoundsModule.h"
#include "params/VP_Module.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "platform/MemoryBlock.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QCursor>
#include <QObject>
#include <QString>

namespace New_ProgramModule {
namespace {

bool organMode(int channel) {
    return Declaration_Module::RQ8_MODE.at(static_cast<size_t>(channel));
}

int64_t signedByte(int b) {
    return b >= 128 ? b - 256 : b;
}

// The organ editor's table; null (logged once) while it has not registered.
const OrganHooks::Table* organ() {
    if (!OrganHooks::Registered && !OrganHooks::MissingLogged) {
        OrganHooks::MissingLogged = true;
        Platform::LogError("New_ProgramModule",
                           "the organ editor has not registered: no control-map rows, no organ value menu");
    }
    return OrganHooks::Registered;
}

int64_t vibChorSelectGet(int64_t value) {
    const OrganHooks::Table* o = organ();
    return o ? o->vibChorSelectGet(value) : 0;
}

int64_t vibChorSelectSet(int64_t position) {
    const OrganHooks::Table* o = organ();
    return o ? o->vibChorSelectSet(position) : 0;
}

bool controlMapCarries(int parameter) {
    const OrganHooks::Table* o = organ();
    return o && o->controlMapCarries(parameter);
}

std::optional<int> controlMapRow(int channel, int parameter) {
    const OrganHooks::Table* o = organ();
    return o ? o->controlMapRow(channel, parameter) : std::nullopt;
}

} // namespace

// ---- cache stores ----

void PRG_LAY_SET(int channel, int layer, int parameter, int64_t value) {
    PRG_LAY(channel, layer, parameter) = value;
    const ParameterFacts::Descriptor d = ParameterFacts::Layer(parameter);
    switch (d.follow) {
    case ParameterFacts::Follow::Mirror: // the output section's second level control shows the same value
        PRG_LAY(channel, layer, d.dependents[0]) = value;
        break;
    case ParameterFacts::Follow::ShiftedRange: {
        const ParameterFacts::Range shifted = ParameterFacts::ShiftedRange(value);
        Cache.layMin2(channel, layer) = shifted.min;
        Cache.layMax2(channel, layer) = shifted.max;
        // An organ program's coarse pitch keeps the whole range.
        const ParameterFacts::Range coarse = organMode(channel) ? ParameterFacts::ShiftedRange(0) : shifted;
        Cache.layMin218(channel, layer) = coarse.min;
        Cache.layMax218(channel, layer) = coarse.max;
        if (!organMode(channel)) {
            int64_t& c = PRG_LAY(channel, layer, ParameterFacts::kCoarsePitch);
            c = ParameterFacts::KeptInside(c, shifted);
        }
        break;
    }
    case ParameterFacts::Follow::SendUnit: {
        int64_t& max =
            d.dependents[0] == 278 ? Cache.layMax278(channel, layer) : Cache.layMax279(channel, layer);
        max = ParameterFacts::SendUnitMax(value, max);
        break;
    }
    case ParameterFacts::Follow::None:
        break;
    }
}

void PRG_RQ8_SET(int channel, int parameter, int64_t value) {
    PRG_RQ8(channel, parameter) = value;
    if (parameter == 8) {
        if (value == 1)
            Cache.rq8Max8(channel) = ProgramPageCache::kDrawbarSteps;
        else if (value == 0)
            Cache.rq8Max8(channel) = ProgramPageCache::kDrawbarContinuous;
    }
}

void PRG_COM_SET(int channel, int parameter, int64_t value) {
    PRG_COM(channel, parameter) = value;
    // The shared rows follow the edited channel's switch, never another channel's common.
    if (parameter == 100 && channel == Declaration_Module::CUR_CHANNEL)
        ShowGlobalRows(value == 1);
    const ParameterFacts::Descriptor d = ParameterFacts::Common(parameter);
    if (d.follow == ParameterFacts::Follow::SendUnit) {
        int64_t& max = d.dependents[0] == 86 ? Cache.comMax86(channel) : Cache.comMax87(channel);
        max = ParameterFacts::SendUnitMax(value, max);
    }
}

// ---- drawbar steps ----

namespace {
// Controller value of each drawbar step, and the lowest value of each band.
constexpr int64_t kStepValue[] = {0, 21, 35, 49, 63, 77, 92, 107, 127};
constexpr int64_t kBandStart[] = {0, 14, 28, 42, 56, 70, 84, 100, 114};
} // namespace

int64_t Drawbar_8_Value_Set(int64_t step) {
    if (step < 0 || step > 7)
        return 127;
    return kStepValue[step];
}

int64_t Drawbar_8_Value_Get(int64_t value) {
    int64_t step = 0;
    for (int64_t s = 1; s <= 8; ++s)
        if (value >= kBandStart[s])
            step = s;
    return step;
}

// ---- applying received parts ----

void APL_StdLayer(int channel, int layer, std::span<const int64_t> values) {
    const auto store = [&](int p) { PRG_LAY_SET(channel, layer, p, values[static_cast<size_t>(p)]); };
    const auto run = [&](int first, int last) {
        for (int p = first; p <= last; ++p)
            store(p);
    };
    if (values.size() < kLayerValuesRead) {
        Platform::LogError("New_ProgramModule::APL_StdLayer", "layer values too short; nothing applied");
        return;
    }
    // Timbre shift first: the ranges of transpose and coarse pitch follow it.
    store(7);
    run(0, 76);
    if (organMode(channel))
        PRG_LAY_SET(channel, layer, 2, values[2] - ParameterFacts::kOrganTransposeOffset);
    run(79, 80);
    run(83, 90);
    run(91, 95);
    run(101, 105);
    run(96, 100);
    run(106, 107);
    // The send types before the sends whose maximum they set.
    for (int p : {280, 281, 277, 275, 290, 291, 278, 292, 279, 293, 282, 283, 320, 323, 325, 326})
        store(p);
    run(112, 144);
    for (int p : {300, 301, 218})
        store(p);
    run(210, 217);
    run(219, 228);
}

namespace {

// One organ segment read in the page's order; `drivingRow` is set for the
// variant whose control-map driven parameters come from the control map.
bool applyOrgan(int channel, const MemoryBlock& segment,
                const std::function<std::optional<int64_t>(int)>* drivingRow) {
    if (segment.size() < kOrganBytesRead) {
        Platform::LogError("New_ProgramModule::APL_RQ8Layer",
                           QStringLiteral("organ segment of %1 bytes, %2 needed; nothing applied")
                               .arg(segment.size())
                               .arg(kOrganBytesRead)
                               .toLatin1()
                               .constData());
        return false;
    }
    const auto byte = [&](int n) -> int { return segment.byteAt(n); };
    const auto setUnsigned = [&](int n) { PRG_RQ8_SET(channel, n, byte(n)); };
    const auto setSigned = [&](int n) { PRG_RQ8_SET(channel, n, signedByte(byte(n))); };
    const auto runSigned = [&](int first, int last) {
        for (int n = first; n <= last; ++n)
            setSigned(n);
    };
    const auto runUnsigned = [&](int first, int last) {
        for (int n = first; n <= last; ++n)
            setUnsigned(n);
    };
    const auto row = [&](int n) -> std::optional<int64_t> {
        return drivingRow ? (*drivingRow)(n) : std::nullopt;
    };
    const auto switchOf = [](int64_t rowValue) -> int64_t { return rowValue < 64 ? 0 : 1; };

    runSigned(28, 37);
    runSigned(64, 65);
    setSigned(85);
    setSigned(25);
    for (int n : {3, 13, 23})
        setUnsigned(n);
    PRG_RQ8_SET(channel, 7, byte(7) == 255 ? 1 : 0);
    PRG_RQ8_SET(channel, 8, byte(8) == 255 ? 1 : 0);
    const bool steps = PRG_RQ8(channel, 8) == 1;
    // The segment holds the number a drawbar shows (its maximum minus its
    // value), as a step's controller value in step mode; the control map
    // holds the control's own value.
    for (int n = 72; n <= 80; ++n) {
        if (const auto v = row(n)) {
            PRG_RQ8(channel, n) = steps ? Drawbar_8_Value_Get(*v) : *v;
            continue;
        }
        const int b = byte(n);
        PRG_RQ8(channel, n) = steps ? (b == 127 ? 0 : 8 - Drawbar_8_Value_Get(b)) : 127 - b;
    }
    runSigned(14, 22);
    PRG_RQ8(channel, 5) = byte(5) == 255 ? 0 : 1;

    const auto fromRow = [&](int n, const std::function<int64_t(int64_t)>& convert,
                             const std::function<void()>& fromSegment) {
        if (const auto v = row(n))
            PRG_RQ8(channel, n) = convert(*v);
        else
            fromSegment();
    };
    const auto keyClick = [&] {
        if (byte(9) == 255)
            PRG_RQ8_SET(channel, 9, 1);
        if (byte(9) == 0)
            PRG_RQ8_SET(channel, 9, 0);
    };
    fromRow(
        12, [](int64_t v) { return v; }, [&] { setUnsigned(12); });
    setUnsigned(67);
    for (int n : {68, 69})
        fromRow(n, switchOf, [&, n] { setUnsigned(n); });
    fromRow(70, vibChorSelectGet, [&] { setUnsigned(70); });
    if (drivingRow)
        fromRow(9, switchOf, keyClick);
    setSigned(24);
    setSigned(87);
    runUnsigned(40, 42);
    for (int n = 43; n <= 46; ++n)
        fromRow(n, switchOf, [&, n] { setUnsigned(n); });
    runUnsigned(47, 59);
    runSigned(60, 63);
    if (!drivingRow)
        keyClick();
    setUnsigned(66);
    runUnsigned(81, 83);
    return true;
}

} // namespace

bool APL_RQ8Layer(int channel, const MemoryBlock& segment) {
    return applyOrgan(channel, segment, nullptr);
}

bool APL_RQ8Layer_VP(int channel, const MemoryBlock& segment,
                     const std::function<std::optional<int64_t>(int parameter)>& drivingRow) {
    return applyOrgan(channel, segment, &drivingRow);
}

// ---- tables ----

namespace {

using Control = std::shared_ptr<VtXVirPRGCont>;

// The tables' faces are made when their page first draws them.
Control newControl() {
    auto control = std::make_shared<VtXVirPRGCont>();
    control->LazyFace = true;
    return control;
}

VtXVirPRGCont* slot(std::span<Control> table, int n) {
    if (n < 0 || static_cast<size_t>(n) >= table.size())
        return nullptr;
    return table[static_cast<size_t>(n)].get();
}

void ApplyModeGroups(bool organ) {
    for (const ProgramPageRows::GroupRun& g : ProgramPageRows::ModeGroups()) {
        std::span<Control> table = g.table == ProgramPageRows::Table::Layer ? std::span<Control>(VTXLAY)
                                                                            : std::span<Control>(VTXCOM);
        for (int n = g.first; n <= g.last; ++n)
            if (VtXVirPRGCont* c = slot(table, n))
                c->Group = organ ? g.organ : g.standard;
    }
}

} // namespace

// The row routines of the page layouts reach the controls through this.
VtXVirPRGCont* ControlAt(ControlRows::Table table, int index) {
    switch (table) {
    case ControlRows::Table::Layer:
        return slot(VTXLAY, index);
    case ControlRows::Table::Common:
        return slot(VTXCOM, index);
    case ControlRows::Table::Organ:
        return slot(VTXRQ8, index);
    case ControlRows::Table::Master:
    case ControlRows::Table::Fm:
    case ControlRows::Table::FmInput:
        break;
    }
    return nullptr;
}

void Initialize_VTXCOM() {
    for (int i = ProgramPageRows::kCommonSlots.first; i <= ProgramPageRows::kCommonSlots.last; ++i)
        VTXCOM[static_cast<size_t>(i)] = newControl();
    for (int i = 400; i <= 402; ++i) // the extra rows
        VTXCOM[static_cast<size_t>(i)] = newControl();
    LayerBoundsModule::Switch_FXCom_ControlStype(0, ControlAt);
    LayerBoundsModule::Initialize_commonCOMM(ControlAt);
    LayerBoundsModule::Initialize_commonLFO(ControlAt);
    for (const auto& k : ProgramPageRows::CommonKnobFamilies())
        VTXCOM[static_cast<size_t>(k.slot)]->KnobType = k.knobType;
    LayerBoundsModule::Initialize_commonASR(ControlAt);
    LayerBoundsModule::Initialize_commonFUN(ControlAt);
    ProgCommExtraModule::Initialize_commonEXTRA(ControlAt);
    ControlRows::ApplyRows({.rows = ProgramPageRows::CommonRows()}, ControlAt);
}

void Initialize_VTXLAY() {
    Initialize_VTXLAY_STD_OK = true;
    for (const ProgramPageRows::SlotRun& run : ProgramPageRows::LayerSlots())
        for (int i = run.first; i <= run.last; ++i)
            VTXLAY[static_cast<size_t>(i)] = newControl();
    LayerBoundsModule::Initialize_LayerLayer(ControlAt);
    LayerBoundsModule::Initialize_LayerKeymap(ControlAt);
    LayerBoundsModule::Initialize_LayerASR(ControlAt);
    ControlRows::ApplyRows({.rows = ProgramPageRows::LayerRows()}, ControlAt);
    LayerBoundsModule::Initialize_LayerLFO(ControlAt);
    LayerBoundsModule::Initialize_LayerFUN(ControlAt);
    LayerBoundsModule::Initialize_LayerECNT(ControlAt);
    LayerBoundsModule::Initialize_LayerOUT(ControlAt);
    LayerBoundsModule::Initialize_LayerLFX(ControlAt);
    for (const auto& k : ProgramPageRows::LayerKnobFamilies())
        VTXLAY[static_cast<size_t>(k.slot)]->KnobType = k.knobType;
    LayerBoundsModule::Initialize_LayerDRAL(ControlAt);
    LayerBoundsModule::Initialize_LayerDSP(ControlAt);
    for (const auto& g : ProgramPageRows::LayerGroupOnly())
        VTXLAY[static_cast<size_t>(g.slot)]->Group = g.group;
    // Rows 11 and 12 of each block are never described and keep block 0.
    for (int block = 1; block <= 3; ++block)
        for (int row = 0; row < ProgramPageRows::kBlockRows; ++row)
            if (row != 11 && row != 12)
                VTXLAY[static_cast<size_t>(ProgramPageRows::kBlockBase +
                                           ProgramPageRows::kBlockStride * block + row)]
                    ->MixP = block;
    // The tables start in the standard description.
    ApplyModeGroups(false);
}

void Initialize_VTXRQ8() {
    for (int i = ProgramPageRows::kOrganSlots.first; i <= ProgramPageRows::kOrganSlots.last; ++i) {
        VTXRQ8[static_cast<size_t>(i)] = newControl();
        VTXRQ8[static_cast<size_t>(i)]->KnobType = 1;
    }
    RQ_BoundsModule::Initialize_rq_EQ(ControlAt);
    RQ_BoundsModule::Initialize_rq_DrawBars(ControlAt);
    RQ_BoundsModule::Initialize_rq_Misc(ControlAt);
    RQ_BoundsModule::Initialize_rq_Perc(ControlAt);
}

void Initialize_VTXLAY_STD() {
    if (Initialize_VTXLAY_STD_OK)
        return;
    Initialize_VTXLAY_STD_OK = true;
    Initialize_VTXLAY_RQ8_OK = false;
    LayerBoundsModule::DescribeSharedRows(LayerBoundsModule::SharedRows::Standard, ControlAt);
    ApplyModeGroups(false);
    if (slot(VTXCOM, 100))
        ControlRows::ApplyRows({.rows = std::span(&ProgramPageRows::CommonGlobalsRow(), 1)}, ControlAt);
}

void Initialize_VTXLAY_RQ8() {
    if (Initialize_VTXLAY_RQ8_OK)
        return;
    Initialize_VTXLAY_RQ8_OK = true;
    Initialize_VTXLAY_STD_OK = false;
    LayerBoundsModule::DescribeSharedRows(LayerBoundsModule::SharedRows::Organ, ControlAt);
    ApplyModeGroups(true);
}

void ShowLayoutOf(int channel) {
    // The shared rows are the edited channel's: another channel's common
    // arriving (the mixer reads them all) leaves them as they are.
    if (channel != Declaration_Module::CUR_CHANNEL)
        return;
    if (organMode(channel))
        Initialize_VTXLAY_RQ8();
    else
        Initialize_VTXLAY_STD();
}

void ShowGlobalRows(bool on) {
    for (int n : {61, 62, 63, 64, 65, 71, 72, 73, 74, 75, 67, 68, 69, 77, 78, 79})
        if (VtXVirPRGCont* c = slot(VTXCOM, n))
            c->Visible = on;
    for (int n : {91, 92, 93, 94, 95, 101, 102, 103, 104, 105, 113, 117, 121, 115, 119, 123})
        if (VtXVirPRGCont* c = slot(VTXLAY, n))
            c->Visible = !on;
}

// ---- the write path: store in the edit program, send, announce ----

namespace {

// The page cache takes a layer edit from the layer it was stored in, with
// the values that follow it.
void fillLayerFromModel(const EditPath::Edit& e) {
    const LayerIntClass* l = EditObjects::Get().layerSlot(e.channel, e.index);
    if (!l)
        return;
    const auto n = static_cast<size_t>(e.number);
    const ParameterFacts::Descriptor d = ParameterFacts::Layer(e.number);
    int64_t v = d.storage == ParameterFacts::Storage::Pedal ? l->PED_VALUE.at(n) : l->DAT_L.at(n);
    if (organMode(e.channel) && e.index == 0 && e.number == 2)
        v -= ParameterFacts::kOrganTransposeOffset;
    PRG_LAY_SET(e.channel, e.index, e.number, v);
    if (d.follow == ParameterFacts::Follow::ShiftedRange && !organMode(e.channel))
        PRG_LAY(e.channel, e.index, ParameterFacts::kCoarsePitch) =
            l->DAT_L[size_t(ParameterFacts::kCoarsePitch)];
}

// The same for a common edit, from the edit program's common values.
void fillCommonFromModel(const EditPath::Edit& e) {
    int64_t v = e.value;
    if (const NQ1ProgClass* p = EditObjects::Get().program(e.channel); p && size_t(e.number) < p->CMN_E.size()) {
        v = p->CMN_E[size_t(e.number)];
        if (ParameterFacts::Common(e.number).sign == ParameterFacts::Sign::Negated)
            v = -v;
    }
    PRG_COM_SET(e.channel, e.number, v);
}

bool isDrawbar(int parameter) {
    return parameter >= 72 && parameter <= 80;
}

// The value an organ page change puts into the control-map row that drives it.
int64_t rowValueOf(int channel, int parameter, int64_t value) {
    if (isDrawbar(parameter))
        return PRG_RQ8(channel, 8) == 1 ? Drawbar_8_Value_Set(value) : value;
    if (parameter == 12)
        return value;
    if (parameter == 70)
        return vibChorSelectSet(value);
    return value != 0 ? 127 : 0;
}

// The drawbar's byte of the organ segment holds the number the drawbar
// shows: its maximum minus its value, as a step's controller value in step mode.
int64_t drawbarByteOf(int channel, int64_t value) {
    return PRG_RQ8(channel, 8) == 1 ? Drawbar_8_Value_Set(8 - value) : 127 - value;
}

void writeDrawbarByte(NQ1ProgClass& program, int channel, int parameter, int64_t value) {
    if (program.DAT_K.size() <= parameter)
        return;
    program.DAT_K.setByte(parameter, static_cast<int>(drawbarByteOf(channel, value) & 0xFF));
}

// The drawbars keep the range of the values they hold after a change of
// Steps, until the organ part, asked for again, brings them on the new scale.
void drawbarRange(int channel, int parameter) {
    if (parameter == 8) {
        // The drawbars keep the range of the values they hold until the
        // organ part, asked for again, brings them on the new scale.
        const int64_t max =
            PRG_RQ8(channel, 8) == 1 ? ProgramPageCache::kDrawbarContinuous : ProgramPageCache::kDrawbarSteps;
        for (int n = 72; n <= 80; ++n)
            if (VtXVirPRGCont* c = slot(VTXRQ8, n))
                c->SetMinMax(0, max);
    }
}

// The switches that reshape the organ part ask for it again.
void askOrganAgain(int channel, int parameter) {
    if (parameter == 7 || parameter == 8)
        ModelOutbound::current().askPart(ModelOutbound::Part::ProgramRQ8, 0, channel);
}

// The organ page's cache takes the value the edit stored.
void fillOrganCache(const EditPath::Edit& e) {
    PRG_RQ8(e.channel, e.number) = e.value;
    drawbarRange(e.channel, e.number);
}

// An edit refused before anything was stored: the control goes back to the
// value the page holds and is drawn so.
void showHeldOrganValue(int channel, int parameter) {
    if (VtXVirPRGCont* c = slot(VTXRQ8, parameter))
        c->mValue = PRG_RQ8(channel, parameter);
    emit ModelNotifications::instance().organParameterChanged(channel, parameter);
}

} // namespace

// ---- the pages' handlers ----

bool LayerEdit(int channel, int layer, int parameter, int64_t value) {
    const EditPath::Result r = EditPath::Apply({.kind = EditPath::Kind::Layer,
                                                .channel = channel,
                                                .index = layer,
                                                .number = parameter,
                                                .value = value},
                                               fillLayerFromModel);
    if (!r.accepted)
        return false;
    // Nothing to address it by: the instrument's algorithm shows what changed.
    // A countdown already running is left to run, so a burst asks once.
    if (!Declaration_Module::GONOT && !r.sent && !organMode(channel))
        ModelOutbound::current().deferAlgorithmRequest();
    return true;
}

EditPath::Result CommonEdit(int channel, int parameter, int64_t value, EditPath::Kind kind) {
    return EditPath::Apply({.kind = kind, .channel = channel, .number = parameter, .value = value},
                           fillCommonFromModel);
}

void LAYR_ValueChanged(int channel, int layer, int parameter, int64_t value) {
    // A layer cannot take its own output as its alternative input: the page
    // shows the choice, the layer keeps its input.
    if (parameter == 301 && value == Declaration_Module::CUR_LAYER) {
        PRG_LAY_SET(channel, layer, parameter, value);
        return;
    }
    // A layer the edit program lacks stores nothing (the status line says so):
    // the page shows the value stored again.
    if (!LayerEdit(channel, layer, parameter, value)) {
        emit ModelNotifications::instance().layerParameterChanged(channel, layer, parameter);
        return;
    }
    if (parameter == 300) {
        ModelOutbound& out = ModelOutbound::current();
        out.askObject(201, value);
        out.askPart(ModelOutbound::Part::ProgramLayer, 0, channel, layer);
        out.askPart(ModelOutbound::Part::Algorithm, 0, channel, layer);
        // The algorithm is asked for already; a deferred request for the same layer would repeat it.
        if (channel == Declaration_Module::CUR_CHANNEL && layer == Declaration_Module::CUR_LAYER)
            out.dropDeferredAlgorithmRequest();
    }
}

void LAYR_ValueChangedM(int channel, int layer, int block, int index, int64_t value) {
    if (block < 0 || block > 3 || index < 0 || index >= ProgramPageRows::kBlockRows || channel < 0 ||
        channel >= ProgramPageCache::kChannels || layer < 0 || layer >= ProgramPageCache::kLayers) {
        Platform::LogError("New_ProgramModule::LAYR_ValueChangedM",
                           "no such block, channel or layer; nothing stored or sent");
        return;
    }
    const int full = ProgramPageRows::kBlockBase + ProgramPageRows::kBlockStride * block + index;
    PRG_LAY_SET(channel, layer, full, value);
    Platform::Guarded("New_ProgramModule::LAYR_ValueChangedM",
                      [&] { Alg_Fun_Module::LAY_Mod_Parameter(block, index, channel, layer, value); });
    emit ModelNotifications::instance().layerParameterChanged(channel, layer, full);
}

namespace {

constexpr int kDismissed = 999;

QPoint pointer(int64_t dx, int64_t dy) {
    return QCursor::pos() + QPoint(int(dx), int(dy));
}

// The layer editor's value menu; dismissed while nothing offers it.
int64_t layerValueMenu(int layer, int parameter, int64_t min, int64_t max, QPoint at) {
    return Commands::Call(Commands::Names::LayerValueMenu, layer, parameter, min, max, at)
        .value_or(kDismissed);
}

} // namespace

void LAYR_ShowMenu(int channel, int layer, int parameter, int64_t dx, int64_t dy) {
    VtXVirPRGCont* d = slot(VTXLAY, parameter);
    if (!d)
        return;
    // The menus read their texts for the layer the value goes to.
    if (d->Group == ProgramPageRows::kBlockGroup) {
        // A DSP block's settings name control sources, whatever their range.
        const int64_t chosen = layerValueMenu(layer, 9, d->Min, d->Max, pointer(dx, dy));
        if (chosen != kDismissed)
            d->PutValue(channel, layer, chosen);
        return;
    }
    if (d->Min == 0 && d->Max == 1) {
        d->PutValue(channel, layer, PRG_LAY(channel, layer, parameter) == 0 ? 1 : 0);
        return;
    }
    if (parameter == 300) {
        Commands::Run(Commands::Names::LayerAlgorithmBank, layer);
        return;
    }
    if (parameter == 0 || parameter == 1) {
        Commands::Run(Commands::Names::LayerKeymapSelector, channel, layer, parameter,
                      PRG_LAY(channel, layer, parameter), pointer(dx, dy));
        return;
    }
    const int64_t chosen = layerValueMenu(layer, parameter, d->Min, d->Max, pointer(dx, dy));
    if (chosen == kDismissed)
        return;
    if (parameter == 301 && (chosen < d->Min || chosen > d->Max)) {
        // "NONE" (127) lies outside the control's range; it is applied once, by the handler.
        d->mValue = chosen;
        LAYR_ValueChanged(channel, layer, parameter, chosen);
        return;
    }
    d->PutValue(channel, layer, chosen);
}

void RQ8L_ValueChanged(int channel, int parameter, int64_t value, bool send) {
    const bool carried = controlMapCarries(parameter);
    NQ1ProgClass* program = EditObjects::Get().program(channel);
    // Asked before anything is stored: a refused edit leaves the control
    // showing the value the page held, not the one the mouse asked for.
    if (EditPath::Waits({.kind = EditPath::Kind::Organ,
                         .channel = channel,
                         .number = parameter,
                         .value = value,
                         .editChannel = Declaration_Module::CUR_CHANNEL})) {
        showHeldOrganValue(channel, parameter);
        return;
    }
    if (carried && !send) {
        // A step the panel sends later (once, by its timer): kept and shown,
        // neither the control-map entry nor the organ edit goes out yet.
        PRG_RQ8(channel, parameter) = value;
        if (isDrawbar(parameter)) {
            if (program)
                writeDrawbarByte(*program, channel, parameter, value);
            emit ModelNotifications::instance().organParameterChanged(channel, parameter);
        } else if (!EditPath::Apply({.kind = EditPath::Kind::Organ,
                                     .channel = channel,
                                     .number = parameter,
                                     .value = value,
                                     .send = false,
                                     .editChannel = Declaration_Module::CUR_CHANNEL},
                                    fillOrganCache)
                        .accepted) {
            emit ModelNotifications::instance().organParameterChanged(channel, parameter);
        }
        return;
    }
    if (carried && isDrawbar(parameter)) {
        PRG_RQ8(channel, parameter) = value;
        // A drawbar goes out through the control-map entry that carries it;
        // its byte of the organ segment follows.
        if (const auto row = controlMapRow(channel, parameter)) {
            if (VtXVirPRGCont* c = slot(VTXCOM, ProgramPageRows::kControlMapFirst + *row))
                c->PutValue(channel, 0, rowValueOf(channel, parameter, value));
            if (program)
                writeDrawbarByte(*program, channel, parameter, value);
            emit ModelNotifications::instance().organParameterChanged(channel, parameter);
            return;
        }
        // No entry carries it: an organ edit of the number the segment holds,
        // as the other organ controls send, and always.
        const int64_t held = drawbarByteOf(channel, value);
        const EditPath::Result r = EditPath::Apply({.kind = EditPath::Kind::Organ,
                                                    .channel = channel,
                                                    .number = parameter,
                                                    .value = held,
                                                    .send = true,
                                                    .editChannel = Declaration_Module::CUR_CHANNEL});
        if (r.accepted && program)
            writeDrawbarByte(*program, channel, parameter, value);
        else
            emit ModelNotifications::instance().organParameterChanged(channel, parameter);
        return;
    }
    if (carried) {
        PRG_RQ8(channel, parameter) = value;
        if (const auto row = controlMapRow(channel, parameter))
            if (VtXVirPRGCont* c = slot(VTXCOM, ProgramPageRows::kControlMapFirst + *row))
                c->PutValue(channel, 0, rowValueOf(channel, parameter, value));
    }
    // A switch the control map drives is sent as an organ edit too.
    const EditPath::Result r = EditPath::Apply({.kind = EditPath::Kind::Organ,
                                                .channel = channel,
                                                .number = parameter,
                                                .value = value,
                                                .send = send,
                                                .editChannel = Declaration_Module::CUR_CHANNEL},
                                               fillOrganCache);
    if (!r.accepted) {
        // The page still shows the value.
        PRG_RQ8(channel, parameter) = value;
        drawbarRange(channel, parameter);
        emit ModelNotifications::instance().organParameterChanged(channel, parameter);
    }
    askOrganAgain(channel, parameter);
}

void RQ8L_Received(int channel, int parameter, int64_t value, int64_t received) {
    if (channel < 0 || channel >= 16)
        return;
    PRG_RQ8(channel, parameter) = value;
    if (const auto row = controlMapRow(channel, parameter)) {
        // Only an entry the channel's table holds: a table never filled would
        // put an empty control map back into the program.
        VPTClass& table = VP_Module::INFOVP[size_t(channel)];
        if (*row >= 0 && *row < table.PVP.Item_Count_VP && *row < PVP_Class::kRows) {
            table.PVP.vp_value[size_t(*row)] = int(received);
            VP_Module::KeepControlMap(channel);
        }
    }
    NQ1ProgClass* program = EditObjects::Get().program(channel);
    if (isDrawbar(parameter)) {
        if (program)
            writeDrawbarByte(*program, channel, parameter, value);
        emit ModelNotifications::instance().organParameterChanged(channel, parameter);
        return;
    }
    const EditPath::Result r = EditPath::Apply(
        {.kind = EditPath::Kind::Organ,
         .channel = channel,
         .number = parameter,
         .value = value,
         .send = false,
         .editChannel = Declaration_Module::CUR_CHANNEL},
        fillOrganCache);
    if (!r.accepted)
        emit ModelNotifications::instance().organParameterChanged(channel, parameter);
}

void RQ8L_ShowMenu(int channel, int parameter, int64_t dx, int64_t dy) {
    VtXVirPRGCont* c = slot(VTXRQ8, parameter);
    if (!c)
        return;
    if (c->Min == 0 && c->Max == 1) {
        c->PutValue(channel, 0, PRG_RQ8(channel, parameter) == 0 ? 1 : 0);
        return;
    }
    const QPoint at = pointer(dx, dy);
    int64_t chosen = kDismissed;
    if (OrganValueMenu)
        chosen = OrganValueMenu(c->Param, c->Min, c->Max, at);
    else if (const OrganHooks::Table* o = organ())
        chosen = o->valueMenu(c->Param, c->Min, c->Max, at, nullptr);
    if (chosen != kDismissed)
        c->PutValue(channel, 0, chosen);
}

void StoreCommon(int channel, int parameter, int64_t value) {
    EditPath::StoreCommon(channel, parameter, value);
}

void PCMN_ValueChanged(int channel, int parameter, int64_t value) {
    const ParameterFacts::Descriptor d = ParameterFacts::Common(parameter);
    // The send level is not reset in a program that has not arrived: the edit path refuses the edit below.
    const bool arrived =
        EditPath::ArrivalNote({.kind = EditPath::Kind::Common, .channel = channel, .number = parameter})
            .isEmpty();
    if (d.follow == ParameterFacts::Follow::SendUnit && arrived) {
        // A new unit starts its send level from 0, in the program as on the page.
        EditPath::StoreCommon(channel, d.dependents[0], 0);
        PRG_COM_SET(channel, d.dependents[0], 0);
    }
    // Through the store that keeps the send limits and the rows "Globals" shows.
    // Refused (the status line says why), the page shows the value stored again.
    if (!CommonEdit(channel, parameter, value).accepted) {
        emit ModelNotifications::instance().commonParameterChanged(channel, parameter);
        return;
    }
    const VtXVirPRGCont* c = slot(VTXCOM, parameter);
    if (c && (c->Group == 100 || c->Group == 101))
        ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCommon, 0, channel);
}

void PCMN_ShowMenu(int channel, int parameter, int64_t dx, int64_t dy) {
    VtXVirPRGCont* c = slot(VTXCOM, parameter);
    if (!c)
        return;
    const int64_t v = PRG_COM(channel, parameter);
    if (c->Min == 0 && c->Max == 1) {
        c->PutValue(channel, 0, v != 0 ? 0 : 1);
        return;
    }
    if (c->Min == 0 && c->Max == 2) {
        if (v >= 0 && v <= 2)
            c->PutValue(channel, 0, (v + 1) % 3);
        return;
    }
    int layerParameter = -1;
    switch (parameter) {
    case 8:
        Commands::Run(Commands::Names::SongChooser, QStringLiteral("PRGR"), channel, 0);
        return;
    case 84:
    case 96:
    case 108:
        Commands::Run(Commands::Names::EffectChainChooser, parameter == 84 ? 503 : parameter == 96 ? 501 : 502,
                      channel, 0, v);
        return;
    case 61:
        layerParameter = 91;
        break;
    case 71:
        layerParameter = 103;
        break;
    case 75:
        layerParameter = 104;
        break;
    case 68:
    case 69:
    case 78:
    case 79:
        layerParameter = 112;
        break;
    case 67:
    case 77:
        layerParameter = 120;
        break;
    case 90:
    case 91:
        layerParameter = 14;
        break;
    default:
        return;
    }
    int64_t min = c->Min, max = c->Max;
    QPoint at = QCursor::pos();
    // The send sources open at the pointer with their own range; the global
    // rows beside the control with the range of the layer row they stand in for.
    if (layerParameter != 14) {
        const VtXVirPRGCont* l = slot(VTXLAY, layerParameter);
        if (!l)
            return;
        min = l->Min;
        max = l->Max;
        at = pointer(dx, dy);
    }
    const int64_t chosen = layerValueMenu(Declaration_Module::CUR_LAYER, layerParameter, min, max, at);
    if (chosen != kDismissed)
        c->PutValue(channel, 0, chosen);
}

void APL_PrgCom(int channel, std::span<const int64_t> values) {
    if (values.size() < 200) {
        Platform::LogError("New_ProgramModule::APL_PrgCom", "common values too short; nothing applied");
        return;
    }
    ShowLayoutOf(channel);
    const auto store = [&](int p) { PRG_COM_SET(channel, p, values[static_cast<size_t>(p)]); };
    store(8);
    for (int p : {37, 38, 40})
        store(p);
    PRG_COM_SET(channel, 53, -values[53]); // kept positive, shown negative
    for (int p : {55, 57, 58, 83, 84, 86, 87, 90, 91, 95, 96, 102, 103, 104, 105, 199, 107, 108})
        store(p);
    // The send types before nothing that depends on them is left; then the
    // switch whose rows they show.
    for (int p : {176, 177, 186, 187, 100, 61, 62, 63, 64, 65, 71, 72, 73, 74, 75, 67, 68, 69, 77, 78, 79})
        store(p);
    // The controller rows run -1..127; anything above is "no controller".
    for (int p = 41; p <= 51; ++p) {
        const int64_t v = values[static_cast<size_t>(p)];
        PRG_COM_SET(channel, p, v > 127 ? -1 : v);
    }
    store(52);
}

void MonoPortamentoRule(int64_t parameter, int64_t value) {
    if (parameter != 102 && parameter != 104)
        return;
    const auto show = [](int index, bool on) {
        if (VtXVirPRGCont* c = slot(VTXCOM, index))
            c->Visible = on;
    };
    const auto valueOf = [](int index) {
        const VtXVirPRGCont* c = slot(VTXCOM, index);
        return c ? c->mValue : 0;
    };
    if (parameter == 102) {
        if (value == 0) {
            for (int i : {103, 104, 105, 199, 38})
                show(i, false);
        } else if (value == 1) {
            for (int i : {103, 104, 199})
                show(i, true);
            const bool porta = valueOf(104) == 1;
            show(105, porta);
            show(38, porta);
        }
    } else {
        if (value == 0) {
            show(105, false);
            show(38, false);
        } else if (value == 1) {
            const bool mono = valueOf(102) == 1;
            show(105, mono);
            show(38, mono);
        }
    }
}

// ---- owners of the pages' controls ----

namespace {

template <class Fn> auto orNothing(Fn&& fn) -> std::optional<decltype(fn())> {
    try {
        return fn();
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

class LayerOwner final : public VtxOwner {
public:
    void ValueChanged(const VtxCall& c, int64_t value, bool) override {
        LAYR_ValueChanged(int(c.channel), int(c.layer), int(c.xIndex), value);
    }
    void ShowMenu(const VtxCall& c, int64_t, int64_t dx, int64_t dy) override {
        LAYR_ShowMenu(int(c.channel), int(c.layer), int(c.xIndex), dx, dy);
    }
    std::optional<int64_t> ReadValue(const VtxCall& c) override {
        const int x = int(c.control.xIndex);
        if (ParameterFacts::Layer(x).storage == ParameterFacts::Storage::Pedal) {
            const LayerIntClass* l = EditObjects::Get().layerSlot(int(c.channel), int(c.layer));
            if (!l)
                return std::nullopt;
            return l->PED_VALUE[static_cast<size_t>(x)];
        }
        return orNothing([&] { return PRG_LAY(int(c.channel), int(c.layer), x); });
    }
    // Transpose and coarse pitch follow the timbre shift, the aux sends
    // their send type; only the sends' upper limit moves.
    std::optional<VtxLimits> CurrentLimits(const VtxCall& c) override {
        const int64_t x = c.control.xIndex;
        if (x != 2 && x != 218 && x != 278 && x != 279)
            return std::nullopt;
        const int ch = int(c.channel);
        const int l = int(c.layer);
        return orNothing([&]() -> VtxLimits {
            switch (c.control.xIndex) {
            case 2:
                return {Cache.layMin2(ch, l), Cache.layMax2(ch, l)};
            case 218:
                return {Cache.layMin218(ch, l), Cache.layMax218(ch, l)};
            case 278:
                return {c.control.Min, Cache.layMax278(ch, l)};
            case 279:
                return {c.control.Min, Cache.layMax279(ch, l)};
            default:
                throw std::out_of_range("fixed range");
            }
        });
    }
};

class BlockOwner final : public VtxOwner {
public:
    void ValueChanged(const VtxCall& c, int64_t value, bool) override {
        LAYR_ValueChangedM(int(c.channel), int(c.layer), int(c.block), int(c.xIndex), value);
    }
    std::optional<int64_t> ReadValue(const VtxCall& c) override {
        return orNothing([&] { return PRG_LAY(int(c.channel), int(c.layer), int(c.control.xIndex)); });
    }
};

class OrganOwner final : public VtxOwner {
public:
    void ValueChanged(const VtxCall& c, int64_t value, bool send) override {
        RQ8L_ValueChanged(int(c.channel), int(c.xIndex), value, send);
    }
    void ShowMenu(const VtxCall& c, int64_t, int64_t dx, int64_t dy) override {
        RQ8L_ShowMenu(int(c.channel), int(c.xIndex), dx, dy);
    }
    std::optional<int64_t> ReadValue(const VtxCall& c) override {
        return orNothing([&] { return PRG_RQ8(int(c.channel), int(c.control.xIndex)); });
    }
    // The drawbars' upper limit follows the drawbar steps.
    std::optional<VtxLimits> CurrentLimits(const VtxCall& c) override {
        if (!isDrawbar(int(c.control.xIndex)))
            return std::nullopt;
        return orNothing([&]() -> VtxLimits { return {c.control.Min, Cache.rq8Max8(int(c.channel))}; });
    }
};

class CommonOwner final : public VtxOwner {
public:
    void ValueChanged(const VtxCall& c, int64_t value, bool) override {
        PCMN_ValueChanged(int(c.channel), int(c.xIndex), value);
    }
    void ShowMenu(const VtxCall& c, int64_t, int64_t dx, int64_t dy) override {
        PCMN_ShowMenu(int(c.channel), int(c.xIndex), dx, dy);
    }
    std::optional<int64_t> ReadValue(const VtxCall& c) override {
        return orNothing([&] { return PRG_COM(int(c.channel), int(c.control.xIndex)); });
    }
    std::optional<VtxLimits> CurrentLimits(const VtxCall& c) override {
        const int64_t x = c.control.xIndex;
        if (x != 86 && x != 87)
            return std::nullopt;
        return orNothing([&]() -> VtxLimits {
            const int ch = int(c.channel);
            return {0, x == 86 ? Cache.comMax86(ch) : Cache.comMax87(ch)};
        });
    }
    void ValueShown(const VtxCall& c, int64_t value) override { MonoPortamentoRule(c.control.xIndex, value); }
};

LayerOwner s_layerOwner;
BlockOwner s_blockOwner;
OrganOwner s_organOwner;
CommonOwner s_commonOwner;

// The value of the control-map entry that drives an organ parameter, read
// from the channel's edit program; none when its control map has no such entry.
std::optional<int64_t> drivingRowValue(const NQ1ProgClass& program, int channel, int parameter) {
    const auto row = controlMapRow(channel, parameter);
    if (!row)
        return std::nullopt;
    const auto item = InfoRecordReader::ControlMap(program.DAT_VPS, 0, *row, "organ control map");
    if (!item)
        return std::nullopt;
    return item->value;
}

} // namespace

void RegisterOwners() {
    using VtxOwners::Domain;
    using VtxOwners::Key;
    VtxOwners::Register(Key{Domain::Layer, VtxOwners::kAnyGroup}, &s_layerOwner);
    VtxOwners::Register(VtxOwners::kDspBlockKey, &s_blockOwner);
    VtxOwners::Register(Key{Domain::Organ, VtxOwners::kAnyGroup}, &s_organOwner);
    VtxOwners::Register(Key{Domain::ProgramCommon, VtxOwners::kAnyGroup}, &s_commonOwner);
}

std::unique_ptr<QObject> ModelFollowed;

std::unique_ptr<QObject> FollowModel() {
    auto context = std::make_unique<QObject>();
    auto& hub = ModelNotifications::instance();
    QObject::connect(&hub, &ModelNotifications::programPartChanged, context.get(),
                     [](int channel, ModelNotifications::ProgramPart part) {
                         NQ1ProgClass* p = EditObjects::Get().program(channel);
                         if (!p)
                             return;
                         Platform::Guarded("New_ProgramModule: program part", [&] {
                             switch (part) {
                             case ModelNotifications::ProgramPart::Common:
                                 APL_PrgCom(channel, p->CMN_E);
                                 break;
                             // An organ part not there yet (it is asked for) has nothing to show.
                             case ModelNotifications::ProgramPart::Organ:
                                 if (!p->DAT_K.isEmpty())
                                     APL_RQ8Layer(channel, p->DAT_K);
                                 break;
                             case ModelNotifications::ProgramPart::ControlMap:
                                 if (p->RQ8on && !p->DAT_K.isEmpty())
                                     APL_RQ8Layer_VP(channel, p->DAT_K, [p, channel](int n) {
                                         return drivingRowValue(*p, channel, n);
                                     });
                                 break;
                             default:
                                 break;
                             }
                         });
                     });
    // A channel chosen is the one edited now: its layout, before any window shows it.
    QObject::connect(&hub, &ModelNotifications::programSelected, context.get(),
                     [](int channel, int) { ShowLayoutOf(channel); });
    QObject::connect(&hub, &ModelNotifications::layerChanged, context.get(), [](int channel, int layer) {
        NQ1ProgClass* p = EditObjects::Get().program(channel);
        if (!p || layer < 0 || layer >= ProgramPageCache::kLayers || !p->LAY_X[static_cast<size_t>(layer)])
            return;
        Platform::Guarded("New_ProgramModule: layer",
                          [&] { APL_StdLayer(channel, layer, p->LAY_X[static_cast<size_t>(layer)]->DAT_L); });
    });
    return context;
}

void StartUp() {
    Initialize_VTXCOM();
    Initialize_VTXLAY();
    Initialize_VTXRQ8();
    RegisterOwners();
    if (!ModelFollowed)
        ModelFollowed = FollowModel();
}

} // namespace New_ProgramModule
