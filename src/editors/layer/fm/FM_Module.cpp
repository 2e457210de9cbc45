/*
 * Turns FM parameter values into text, builds value menus from those texts, and ties the shared FM
 * controls to the edited program. Initialize_FM fills the two control tables, where Control then
 * finds them by id. StartUp registers two stateless owner objects, and a control's calls to read,
 * store, name or pick a value go through them with the channel and layer of the call. The
 * frequency control changes its format and limits with its operator's mode, which fieldOn works
 * out. The menus and the fine ratio work on CUR_CHANNEL and CUR_LAYER instead of a layer passed
 * in.
 */
#include "editors/layer/fm/FM_Module.h"

#include "state/Declaration_Module.h"
#include "model/FM_Class.h"
#include "model/EditObjects.h"
#include "model/NQ1ProgClass.h"
#include "params/Modul_Module.h"
#include "params/NQ1_Labels_Module.h"
#include "params/FmControlRows.h"
#include "params/New_ProgramModule.h"
#include "params/VP_Module_Names.h"
#include "model/FmFields.h"
#include "model/LayerIntClass.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"
#include "platform/NestedLoop.h"
#include "model/FmAddresses.h"
#include "ui/widgets/virtual/VtXVirFMCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QCursor>
#include <QObject>

#include <utility>

#include <cmath>

namespace FM_Module {

namespace {

// The value is the position in the list, counted from 0. A value outside the list shows as its
// number, so it stays readable instead of indexing past the end.
QString named(int64_t value, std::initializer_list<const char*> names) {
    if (value >= 0 && value < int64_t(names.size()))
        return QString::fromLatin1(names.begin()[value]);
    return QString::number(value);
}

// The framework's default conversion of a floating-point number: plain
// decimal, no trailing zeros.
QString decimal(double v) {
    // Ten significant digits also hide binary rounding, so 7 * 2 / 100 reads as 0.14.
    return QString::number(v, 'g', 10);
}

} // namespace

double char_fm_fixed_freqs(int64_t index) {
    if (index < 0 || index > 99)
        return 0;
    // Entry 1 is 1000 * 10^0.01 = 1023.29, rounded to 1023; entry 99 is 9772.
    return std::round(1000.0 * std::pow(10.0, double(index) / 100.0));
}

QString PFM_FreqFixed(int64_t value) {
    // The hundreds pick the decade and the rest picks the mantissa. Value 257 is decade 2, entry
    // 57: 3715 / 10 gives "371.5 Hz". From decade 3 on the mantissa is used undivided.
    const int64_t decade = value / 100;
    const double f = char_fm_fixed_freqs(value - 100 * decade);
    const double n = decade == 0 ? f / 1000 : decade == 1 ? f / 100 : decade == 2 ? f / 10 : f;
    return decimal(n) + QStringLiteral(" Hz");
}

// Without a program, or without an FM block for the current layer, the fine value counts as 0 and
// the text is "000".
QString PFM_FreqRatioFine(int64_t op) {
    const NQ1ProgClass* p = EditObjects::Read().program(Declaration_Module::CUR_CHANNEL);
    const int64_t layer = Declaration_Module::CUR_LAYER;
    int64_t fine = 0;
    if (p && layer >= 0 && layer < 8 && p->L_FM[size_t(layer)])
        fine = p->L_FM[size_t(layer)]->FM_Value_get(layer, FM_Class::fm_main_RatioFine(op));
    // One fine step is 5 thousandths. The zeros in front matter because the text goes straight
    // after a decimal point: fine 10 must read "050", not "50".
    return QStringLiteral("%1").arg(5 * fine, 3, 10, QLatin1Char('0'));
}

QString PFM_keylist(int64_t value) {
    static const char* const kLow[] = {"A-1", "A#-1", "B-1"};
    static const char* const kNotes[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    if (value >= 0 && value < 3)
        return QString::fromLatin1(kLow[value]);
    // No control goes below key 0.
    if (value < 0)
        return QString::number(value);
    // Octaves start at C, which is key 3, so the three keys below it have their own table. Key 63
    // gives n = 60 and reads "C5"; key 127 gives n = 124 and reads "E10".
    const int64_t n = value - 3;
    return QString::fromLatin1(kNotes[n % 12]) + QString::number(n / 12);
}

// The number in a text belongs to the name and is not the value: value 1 shows "4 PnoPan40".
QString PFM_PanTable(int64_t value) {
    return named(value, {"1 DrmPan01", "4 PnoPan40", "5 PnoPan25", "6 PnoPan20", "7 Perc Pan", "8 GMPan01",
                         "9 GMPan02", "10 DrmPan02", "11 DrmPan03"});
}

QString PFM_srclayer(int64_t value) {
    return value < 0 ? QStringLiteral("None") : QStringLiteral("Layer %1").arg(value + 1);
}

QString Let_Layer_Label_FM(int64_t channel, int64_t, int64_t kind, int64_t value, int64_t op) {
    const QString n = QString::number(value);
    switch (kind) {
    case 2:
        return value == 0 ? QStringLiteral("Ratio") : QStringLiteral("Fixed");
    case 3:
        // The value counts tenths: 25 shows as "2.50 Hz".
        return QString::number(double(value) * 0.1, 'f', 2) + QStringLiteral(" Hz");
    case 4:
        // The value is the whole part only; the digits after the point come from the operator's
        // fine ratio. Value 2 with fine 10 reads "2.050".
        return n + QLatin1Char('.') + PFM_FreqRatioFine(op);
    case 51:
    case 911:
        return n + QStringLiteral(" dB");
    case 60:
        return NQ1_Labels_Module::PEP1VelTrk(value);
    case 70:
        return decimal(double(value) * 2 / 100) + QStringLiteral(" dB/key");
    case 71:
        return n + QStringLiteral(" ST");
    case 101:
        return named(value, {"Normal", "KeyMap", "Alt Input"});
    case 106:
        return PFM_keylist(value);
    case 108:
        return named(value, {"-Linear", "-Exponential", "+Exponential", "+Linear"});
    case 130:
        return named(value, {"Sine", "Sawtooth", "Triangle"});
    case 202:
        // The stored value is shifted by 100 to stay positive: 100 reads "0 ct" and 95 reads "-5
        // ct".
        return QString::number(value - 100) + QStringLiteral(" ct");
    case 203:
        return value == 0 ? QStringLiteral("Off") : QStringLiteral("On");
    case 208:
        return named(value, {"Triangle", "Saw Down", "Saw Up", "Square", "Sine"});
    case 222:
        return PFM_srclayer(value);
    case 303:
        return QStringLiteral("***") + QString::number(value - 2) + QStringLiteral(" dB/key");
    case 304:
        return QString();
    case 312:
        return named(value, {"Normal", "Reverse"});
    case 313:
        return named(value, {"Fixed", "+MIDI", "Auto"});
    case 314:
        return PFM_PanTable(value);
    case 315:
        return value == 0 ? QStringLiteral("Off") : QStringLiteral("Vant") + n;
    case 333:
        return PFM_FreqFixed(value);
    case 355:
        return QString::number(value - 99);
    case 502:
        return n + QStringLiteral(" ct");
    case 567:
        return n + QLatin1Char(' ') + VP_Module::get_ModControl(int(channel), value, false);
    default:
        return n;
    }
}

// Both ends are included, and min above max gives an empty menu. The tag is the value itself,
// which FM_ShowMenu passes on to PutValue.
MenuTree ValueMenu(int64_t kind, int64_t min, int64_t max) {
    MenuTree menu;
    for (int64_t v = min; v <= max; ++v)
        menu.entries.push_back(MenuEntry::Item(
            Let_Layer_Label_FM(Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER, kind, v, 0),
            int(v)));
    return menu;
}

MenuTree SourceLayerMenu(int64_t min) {
    MenuTree menu;
    const NQ1ProgClass* p = EditObjects::Read().program(Declaration_Module::CUR_CHANNEL);
    const int64_t layers = p ? p->ProgramLayerNo : 0;
    const int64_t current = Declaration_Module::CUR_LAYER;
    // The current layer is left out, so a layer cannot pick itself as its source. Without a
    // program the loop ends at -1, so a min of -1 leaves just "None".
    for (int64_t v = min; v <= layers - 1; ++v)
        if (v != current)
            menu.entries.push_back(MenuEntry::Item(PFM_srclayer(v), int(v)));
    return menu;
}

MenuTree MenuFor(int64_t kind, int64_t min, int64_t max) {
    constexpr int64_t kSources = 567, kSourceLayers = 222;
    // The control sources make their own list, so min and max play no part here; the source layers
    // use min only, as their end comes from the program's layer count.
    if (kind == kSources)
        return Modul_Module::ModContolMenu(Declaration_Module::CUR_CHANNEL, false);
    if (kind == kSourceLayers)
        return SourceLayerMenu(min);
    return ValueMenu(kind, min, max);
}

namespace {

// The FM block object of a layer the program has (layers 0..7 only).
FM_Class* fmOf(int64_t channel, int64_t layer) {
    // Null covers a missing program, a layer the program does not have, and an empty slot. Callers
    // test for it instead of repeating the checks.
    NQ1ProgClass* p = EditObjects::Get().program(int(channel));
    if (!p || layer < 0 || layer >= 8 || layer >= p->ProgramLayerNo)
        return nullptr;
    return p->L_FM[size_t(layer)].get();
}

// The control's row as it stands on the layer: the frequency by its operator's mode.
std::optional<FmFields::Field> fieldOn(int64_t channel, int64_t layer, int64_t id) {
    auto field = FmFields::Of(id);
    if (!field)
        return std::nullopt;
    const FM_Class* fm = fmOf(channel, layer);
    // Without an FM block the operator counts as not fixed, so the field still resolves to one of
    // its two forms.
    return FmFields::InMode(*field, fm && fm->FixedFrequency(layer, field->op()));
}

// Looks the FM block up anew in each call and keeps no pointer, so a program replaced between
// calls leaves nothing stale here.
class FmOwner final : public VtxOwner {
public:
    void ValueChanged(const VtxCall& c, int64_t value, bool send) override {
        FM_Class* fm = fmOf(c.channel, c.layer);
        // The exchange stands last on purpose: the flag is set only when the message is really
        // due, that is, for a change to be sent whose parameter has no address.
        Address address{};
        if (fm && send && !AddressOfFm(c.xIndex, address) && !std::exchange(UnsentToldOnce, true))
            Platform::TellUser(Platform::NoWindow, QStringLiteral("%1 has no address on the instrument: a change is kept in the "
                                              "editor only and is not sent.")
                                   .arg(c.control.caption));
        if (fm)
            fm->Set_FM_Parameter(c.channel, c.layer, c.xIndex, value, send);
        else
            Platform::LogError("FM_Module", QStringLiteral("layer %1 of channel %2 has no FM settings; "
                                                           "parameter %3 not changed")
                                                .arg(c.layer + 1)
                                                .arg(c.channel + 1)
                                                .arg(c.xIndex)
                                                .toUtf8()
                                                .constData());
        // The log above gets each failed change; the user is told only when the change was meant
        // to be sent.
        if (!fm && send)
            Platform::SayWhereTheUserActs(QObject::tr("Layer %1 of channel %2 has no FM settings: nothing changed.")
                                              .arg(c.layer + 1)
                                              .arg(c.channel + 1));
    }
    void ShowMenu(const VtxCall& c, int64_t, int64_t dx, int64_t dy) override {
        FM_ShowMenu(static_cast<VtXVirFMCont&>(c.control), c.channel, c.layer, dx, dy);
    }
    std::optional<int64_t> ReadValue(const VtxCall& c) override {
        const FM_Class* fm = fmOf(c.channel, c.layer);
        if (!fm)
            return std::nullopt;
        return fm->FM_Value_get(c.layer, c.control.xIndex);
    }
    std::optional<VtxLimits> CurrentLimits(const VtxCall& c) override {
        const auto field = fieldOn(c.channel, c.layer, c.control.xIndex);
        // The mode changes the range of the frequency parameter only, so other parameters get no
        // limits from here.
        if (!field || field->storage != FmFields::Storage::Frequency)
            return std::nullopt;
        return VtxLimits{field->min, field->max};
    }
    std::optional<QString> Label(const VtxCall& c, int64_t value) override {
        const auto field = fieldOn(c.channel, c.layer, c.control.xIndex);
        // The format code comes from the field in its present mode, so one control can read as a
        // ratio or as a fixed frequency. The control's own code serves ids without a field.
        const int64_t code = field ? field->param : c.control.Param;
        // Group 400 gives operator 0 and 403 operator 3. Only the ratio format uses the result.
        return Let_Layer_Label_FM(c.channel, c.layer, code, value, c.control.Group - 400);
    }
};

// Serves the FM inputs kept in the layer block rather than in the FM block. A change for a layer
// that does not exist is dropped without a message.
class FmInputOwner final : public VtxOwner {
public:
    void ValueChanged(const VtxCall& c, int64_t value, bool send) override {
        if (LayerIntClass* l = EditObjects::Get().layer(int(c.channel), int(c.layer)))
            l->FML_Parameter_set(c.channel, c.layer, c.xIndex, value, send);
    }
    void ShowMenu(const VtxCall& c, int64_t, int64_t dx, int64_t dy) override {
        FM_ShowMenu(static_cast<VtXVirFMCont&>(c.control), c.channel, c.layer, dx, dy);
    }
    std::optional<int64_t> ReadValue(const VtxCall& c) override {
        const LayerIntClass* l = EditObjects::Read().layer(int(c.channel), int(c.layer));
        // The block must reach past the entry after xIndex: index 10 needs at least 12 entries. A
        // shorter one gives no value.
        if (!l || l->MLbL.size() <= c.control.xIndex + 1)
            return std::nullopt;
        return l->FML_Value_get(c.layer, c.control.xIndex);
    }
    std::optional<QString> Label(const VtxCall& c, int64_t value) override {
        return Let_Layer_Label_FM(c.channel, c.layer, c.control.Param, value, 0);
    }
};

FmOwner s_fmOwner;
FmInputOwner s_inputOwner;

// Hands ApplyRows the control a row describes. An index outside the table, or another table, gives
// null.
VtXVirPRGCont* controlAt(ControlRows::Table table, int index) {
    const auto pick = [index](auto& cells) -> VtXVirPRGCont* {
        return index >= 0 && size_t(index) < cells.size() ? cells[size_t(index)].get() : nullptr;
    };
    if (table == ControlRows::Table::Fm)
        return pick(New_ProgramModule::VTX_FM);
    if (table == ControlRows::Table::FmInput)
        return pick(New_ProgramModule::VTX_LFM);
    return nullptr;
}

} // namespace

void Initialize_FM() {
    if (FM_initialized)
        return;
    FM_initialized = true;
    const ControlRows::RowSet set = FmControlRows::Set();
    for (const ControlRows::Row& row : set.rows) {
        // The cells must be filled before ApplyRows, because controlAt returns what they hold. The
        // row index is used as it is, so a row has to fit its table.
        auto* cells = row.table == ControlRows::Table::Fm ? New_ProgramModule::VTX_FM.data()
                                                          : New_ProgramModule::VTX_LFM.data();
        cells[size_t(row.index)] = std::make_shared<VtXVirFMCont>();
    }
    ControlRows::ApplyRows(set, controlAt);
}

VtXVirFMCont* Control(int64_t id, bool inLayerBlock) {
    if (inLayerBlock)
        return id >= 0 && size_t(id) < New_ProgramModule::VTX_LFM.size()
                   ? New_ProgramModule::VTX_LFM[size_t(id)].get()
                   : nullptr;
    return id >= 0 && size_t(id) < New_ProgramModule::VTX_FM.size() ? New_ProgramModule::VTX_FM[size_t(id)].get()
                                                                      : nullptr;
}

void FM_ShowMenu(VtXVirFMCont& control, int64_t channel, int64_t layer, int64_t dx, int64_t dy) {
    // The controls are shared by all channels and layers, so this one must take on the layer asked
    // for before its limits are read below.
    control.Refresh(channel, layer);
    const auto field = control.DomainType == VtxOwners::Code(VtxOwners::Domain::Fm)
                           ? fieldOn(channel, layer, control.xIndex)
                           : std::nullopt;
    const MenuTree menu = MenuFor(field ? field->param : control.Param, control.Min, control.Max);
    const int chosen = menu.Exec(nullptr, QCursor::pos() + QPoint(int(dx), int(dy)));
    // The test is against the dismissed mark and not the sign, since -1 is a real choice ("None")
    // in the source-layer menu.
    if (chosen != menu.dismissed)
        control.PutValue(channel, layer, chosen);
}

void StartUp() {
    using VtxOwners::Domain;
    VtxOwners::Register({Domain::Fm, VtxOwners::kAnyGroup}, &s_fmOwner);
    // Only the three FM input groups of the layer domain are claimed here;
    // fmContainer::PaneOfGroup puts them on panes 14 to 16.
    for (int group : {800, 801, 802})
        VtxOwners::Register({Domain::Layer, group}, &s_inputOwner);
}

} // namespace FM_Module
