#include "params/VPTClass.h"

#include "files/NQ1Class.h"
#include "model/EditPath.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjProgramClass.h"
#include "platform/ErrorPolicy.h"
#include "ui/widgets/popups/MenuTree.h"


#include <algorithm>
#include <string>

namespace {

constexpr int64_t kHead = 4;
constexpr int64_t kRecordHead = 8;
constexpr int64_t kShortestEffectInfo = 20;
constexpr int kNameCut = 128;      // the longest name a record carries
constexpr int kAddedNameCut = 256; // the longest name the add panel keeps

int word(const MemoryBlock& b, int64_t at) {
    return b.uint16BE(at);
}

void logShort(const char* what, int asked, int read) {
    Platform::LogError(what, ("the block holds " + std::to_string(read) + " of the " + std::to_string(asked) +
                              " records its count names; the rest are left out")
                                 .c_str());
}

struct NamedControl {
    int number;
    const char* name;
};

constexpr NamedControl kControlNames[] = {
    {1, "MOD WHEEL"},     {2, "BREATH"},        {3, "KNOB 4"},       {9, "KNOB 5"},      {11, "CC PEDAL"},
    {14, "KNOB 1"},       {17, "KNOB 2"},       {18, "KNOB 3"},      {24, "SLIDER 1"},   {25, "SLIDER 2"},
    {26, "SLIDER 3"},     {27, "SLIDER 4"},     {28, "SLIDER 5"},    {29, "VARIATION "}, {64, "SWITCH PD 1A"},
    {66, "SWITCH PD 2A"}, {67, "SWITCH PD 2B"}, {85, "SWITCH 1"},    {86, "SWITCH 2"},   {87, "SWITCH 3"},
    {89, "SWITCH 4"},     {90, "SWITCH 5"},     {128, "Description"}};

constexpr const char* kSubsystemNames[] = {
    "Global",         "Synth",          "Aux 1",          "Aux 2",          "Prg Insert",
    "Layer Insert 1", "Layer Insert 2", "Layer Insert 3", "Layer Insert 4", "Layer Insert 5",
    "Layer Insert 6", "Layer Insert 7", "Layer Insert 8"};

// Organ parameter, its row when no entry carries it, and the control number
// that carries it.
struct OrganRow {
    int parameter;
    int defaultRow;
    int control;
};
constexpr OrganRow kOrganMap[] = {{72, 1, 6},   {73, 3, 13},  {74, 25, 22}, {75, 4, 23}, {76, 5, 24},
                                  {77, 6, 25},  {78, 7, 26},  {79, 8, 27},  {80, 9, 28}, {43, 17, 73},
                                  {46, 15, 71}, {45, 14, 70}, {44, 16, 72}, {9, 18, 88}, {68, 23, 94},
                                  {69, 24, 95}, {70, 22, 93}, {12, 19, 90}};

// The number menus' groups: first and last number.
constexpr std::pair<int, int> kNumberGroups[] = {{1, 9},     {10, 19},   {20, 29},  {30, 39}, {40, 49},
                                                 {50, 59},   {60, 69},   {70, 79},  {80, 89}, {90, 99},
                                                 {100, 109}, {110, 119}, {120, 127}};

void appendWord(MemoryBlock& b, int v) {
    b.append(uint8_t((v >> 8) & 0xFF));
    b.append(uint8_t(v & 0xFF));
}

} // namespace

// ---------------------------------------------------------------- control-map block

void VPTClass::Decode_VP(const MemoryBlock& block) {
    Data_VP = block;
    PVP.Item_Count_VP = 0;
    // Fewer than six bytes hold no entry: the version stays, and the organ
    // map must not keep rows of the table before.
    if (block.size() < kHead + 2) {
        PVP.MostCount = PVP.Item_Count_IP;
        Set_RQ8_Map();
        return;
    }
    PVP.Version_VP = word(block, 0);
    const int asked = word(block, 2);
    const int whole = int((block.size() - kHead) / 4);
    const int n = std::min({asked, whole, kMaxEntries});
    if (n < asked)
        logShort("control map", asked, n);
    for (int i = 0; i < n; ++i) {
        const int64_t p = kHead + 4 * i;
        PVP.vp_subsystem[i] = block.byteAt(p);
        PVP.vp_control_id[i] = block.byteAt(p + 1);
        PVP.vp_value[i] = block.byteAt(p + 2);
        PVP.vp_midi_cc[i] = block.byteAt(p + 3);
    }
    PVP.Item_Count_VP = n;
    PVP.MostCount = std::max(PVP.Item_Count_IP, PVP.Item_Count_VP);
    Set_RQ8_Map();
}

MemoryBlock VPTClass::Collect_VP() {
    if (PVP.Version_VP < 3)
        PVP.Version_VP = 3;
    MemoryBlock out;
    appendWord(out, PVP.Version_VP);
    appendWord(out, PVP.Item_Count_VP);
    for (int i = 0; i < PVP.Item_Count_VP; ++i) {
        const int v = PVP.vp_value[i];
        out.append(uint8_t(PVP.vp_subsystem[i] & 0xFF));
        out.append(uint8_t(PVP.vp_control_id[i] & 0xFF));
        out.append(uint8_t(v < 0 || v > 127 ? 255 : v));
        out.append(uint8_t(PVP.vp_midi_cc[i] & 0xFF));
    }
    return out;
}

// ---------------------------------------------------------------- info blocks

VPTClass::InfoTable VPTClass::table(Table t) {
    switch (t) {
    case Table::Info:
        return {ip_Cnt_No, ip_Cnt_Val, ip_String, PVP.Item_Count_IP};
    case Table::FxIns:
        return {fx_ins_Cnt_No, fx_ins_Cnt_Val, fx_ins_String, PVP.Item_Count_FX_ins};
    case Table::FxAux1:
        return {fx_aux1_Cnt_No, fx_aux1_Cnt_Val, fx_aux1_String, PVP.Item_Count_FX_aux1};
    case Table::FxAux2:
        break;
    }
    return {fx_aux2_Cnt_No, fx_aux2_Cnt_Val, fx_aux2_String, PVP.Item_Count_FX_aux2};
}

const VPTClass::Rows<int>& VPTClass::numbers(Table t) const {
    return const_cast<VPTClass*>(this)->table(t).no;
}
const VPTClass::Rows<int>& VPTClass::values(Table t) const {
    return const_cast<VPTClass*>(this)->table(t).val;
}
const VPTClass::Rows<QByteArray>& VPTClass::texts(Table t) const {
    return const_cast<VPTClass*>(this)->table(t).text;
}
int VPTClass::count(Table t) const {
    return std::clamp(const_cast<VPTClass*>(this)->table(t).count, 0, kRows);
}

void VPTClass::decodeInfo(const MemoryBlock& block, Table t, bool filter) {
    InfoTable tab = table(t);
    int* version = &PVP.Version_IP;
    if (t == Table::FxIns)
        version = &PVP.Version_FX_ins;
    else if (t == Table::FxAux1)
        version = &PVP.Version_FX_aux1;
    else if (t == Table::FxAux2)
        version = &PVP.Version_FX_aux2;

    tab.count = 0;
    // An effect-info block under 20 bytes is empty whatever its header says.
    // The info table reads what a shorter block holds: the control-map
    // editor writes it back, and would drop its records.
    if (block.size() < (t == Table::Info ? kHead : kShortestEffectInfo))
        return;
    *version = word(block, 0);
    const int asked = word(block, 2);
    if (t == Table::FxIns && block.size() >= kHead + 2)
        PVP.Subsystem_ins = word(block, 4);

    int n = 0;
    int64_t r = kHead;
    while (n < asked && n < kRows && r + kRecordHead <= block.size()) {
        const int v = word(block, r + 4);
        const int length = word(block, r + 6);
        const int64_t available = std::min<int64_t>(length, block.size() - r - kRecordHead);
        QByteArray name = block.mid(r + kRecordHead, available).toByteArray();
        if (!name.isEmpty() && uint8_t(name.back()) < 15 && available == length)
            name.chop(1);
        tab.no[n] = word(block, r + 2);
        tab.val[n] = v < 128 ? v : -1;
        tab.text[n] = filter ? FilterOut(name) : name;
        ++n;
        if (available < length)
            break; // the name runs past the block: nothing after it can be placed
        r += kRecordHead + length;
    }
    if (n < asked)
        logShort(t == Table::Info ? "info block" : "effect-info block", asked, n);
    tab.count = n;
    for (int j = n; j <= 100; ++j)
        tab.text[j].clear();
}

void VPTClass::Decode_IP(const MemoryBlock& block) {
    Data_IP = block;
    decodeInfo(block, Table::Info, true);
}

void VPTClass::Decode_FX_INS(const MemoryBlock& block) {
    Data_FX_INS = block;
    decodeInfo(block, Table::FxIns, false);
}

void VPTClass::Decode_FX_AUX1(const MemoryBlock& block) {
    Data_FX_AUX1 = block;
    decodeInfo(block, Table::FxAux1, false);
}

void VPTClass::Decode_FX_AUX2(const MemoryBlock& block) {
    Data_FX_AUX2 = block;
    decodeInfo(block, Table::FxAux2, false);
}

MemoryBlock VPTClass::Collect_IP() {
    const int n = count(Table::Info);
    MemoryBlock out;
    appendWord(out, PVP.Version_IP);
    appendWord(out, n);
    for (int i = 0; i < n; ++i) {
        if (ip_String[i].size() > kNameCut)
            ip_String[i].truncate(kNameCut);
        const int v = ip_Cnt_Val[i];
        appendWord(out, 0);
        appendWord(out, ip_Cnt_No[i]);
        appendWord(out, v < 0 || v > 127 ? 0xFFFF : v);
        appendWord(out, int(ip_String[i].size()));
        out.append(ip_String[i]);
    }
    return out;
}

bool VPTClass::NotAlreadyExist_Cntr_IP(int n) const {
    const int c = count(Table::Info);
    return std::none_of(ip_Cnt_No.begin(), ip_Cnt_No.begin() + c, [n](int x) { return x == n; });
}

bool VPTClass::Add_Parameter(const QByteArray& name, int n) {
    const int k = count(Table::Info);
    if (name.isEmpty() || !NotAlreadyExist_Cntr_IP(n) || k >= kRows)
        return false;
    ip_String[k] = name.left(kAddedNameCut);
    ip_Cnt_No[k] = n;
    ip_Cnt_Val[k] = 0;
    PVP.Item_Count_IP = k + 1;
    return true;
}

QString VPTClass::Get_ip_Cnt_Val(int i) const {
    if (i < 0 || i >= kRows)
        return {};
    const int v = ip_Cnt_Val[i];
    // A record without a value shows the grid's none marker, not "-1".
    return v < 0 || v > 127 ? QStringLiteral("----") : QString::number(v);
}

QByteArray VPTClass::FilterOut(const QByteArray& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (uint8_t(text[i]) < 20)
            return text.left(i);
    return text;
}

// ---------------------------------------------------------------- entry texts and sending

bool VPTClass::Send_NRPN_VPT(int channel, int x, int64_t value, int field) const {
    const int i = x - kFirstRow;
    if (!entryExists(i))
        return false;
    EditPath::Edit e{.kind = EditPath::Kind::ControlMap, .channel = channel, .number = i, .value = value};
    e.slot = field;
    e.address = {PVP.vp_subsystem[i], 0, 0};
    return EditPath::Apply(e).accepted;
}

void VPTClass::Send_VP_CC(int channel, int x, int64_t value, int field) const {
    const int i = x - kFirstRow;
    if (field != 1 || i < 0 || i >= kRows || channel < 0 || channel > 15)
        return;
    const int m = PVP.vp_midi_cc[size_t(i)];
    if (m <= 0 || m > 127 || value < 0 || value > 127)
        return;
    ModelOutbound::current().sendControlChange(0xB0 + channel, m, int(value));
}

QString VPTClass::Get_vpValue(int i) const {
    if (i < 0 || i >= kRows)
        return {};
    const int v = PVP.vp_value[i];
    return v < 0 || v >= 128 ? QStringLiteral("----") : QString::number(v);
}

QString VPTClass::Get_SubSystem(int i) const {
    return i < 0 || i >= kRows ? QString() : SubsystemName(PVP.vp_subsystem[i]);
}

QString VPTClass::SubsystemName(int subsystem) {
    return subsystem >= 0 && subsystem < int(std::size(kSubsystemNames)) ? kSubsystemNames[subsystem]
                                                                         : QString();
}

QString VPTClass::ControlName(int control) {
    for (const auto& c : kControlNames)
        if (c.number == control)
            return c.name;
    return control < 128 ? QStringLiteral("CONTROLLER #%1").arg(control)
                         : QStringLiteral("CC# %1").arg(control);
}

// ---------------------------------------------------------------- menus

bool VPTClass::NotAlreadyExist_MidiC_VP(int n) const {
    for (int i = 0; i < std::min(PVP.Item_Count_VP, kRows); ++i)
        if (PVP.vp_midi_cc[i] == n)
            return false;
    return true;
}

bool VPTClass::NotAlreadyExist_CntrID_VP(int n) const {
    for (int i = 0; i < std::min(PVP.Item_Count_VP, kRows); ++i)
        if (PVP.vp_control_id[i] == n)
            return false;
    return true;
}

VPTClass::MenuEntry VPTClass::numberMenu(const QString& title, const QString& prefix, bool midiCc) const {
    MenuEntry root;
    root.children.push_back({title, kNone, {}});
    root.children.push_back({QStringLiteral("-"), std::nullopt, {}});
    for (const auto& [first, last] : kNumberGroups) {
        MenuEntry group{QStringLiteral("%1 - %2").arg(first).arg(last), std::nullopt, {}};
        for (int n = first; n <= last; ++n)
            if (midiCc ? NotAlreadyExist_MidiC_VP(n) : NotAlreadyExist_CntrID_VP(n))
                group.children.push_back({prefix + QString::number(n), n, {}});
        root.children.push_back(std::move(group));
    }
    return root;
}

VPTClass::MenuEntry VPTClass::Menu_MidiCC_VP() const {
    return numberMenu(QStringLiteral("MIDII CC#"), QStringLiteral("CC# "), true);
}

VPTClass::MenuEntry VPTClass::Menu_ControlID_VP() const {
    return numberMenu(QStringLiteral("Control In"), QStringLiteral("Control "), false);
}

VPTClass::MenuEntry VPTClass::Menu_Add_Parameter_Type() {
    MenuEntry root;
    for (int s = 1; s <= 12; ++s)
        root.children.push_back({SubsystemName(s), s, {}});
    return root;
}

int VPTClass::Pop_MidiCC_VP(int x, int y) const {
    return RunMenu(Menu_MidiCC_VP(), QPoint(x, y));
}

int VPTClass::Pop_ControlID_VP(int x, int y) const {
    return RunMenu(Menu_ControlID_VP(), QPoint(x, y));
}

int VPTClass::Pop_Add_Parameter_Type(int x, int y) const {
    return RunMenu(Menu_Add_Parameter_Type(), QPoint(x, y));
}

int VPTClass::RunMenu(const MenuEntry& root, QPoint at) {
    // An item without a value (a group) is never a choice.
    const auto fill = [](auto& self, std::vector<::MenuEntry>& into, const MenuEntry& entry) -> void {
        for (const auto& child : entry.children) {
            if (child.text == QLatin1String("-")) {
                into.push_back(::MenuEntry::Separator());
            } else if (!child.children.empty() || !child.value) {
                ::MenuEntry heading = ::MenuEntry::Heading(child.text);
                self(self, heading.entries, child);
                into.push_back(std::move(heading));
            } else {
                into.push_back(::MenuEntry::Item(child.text, *child.value));
            }
        }
    };
    MenuTree menu;
    menu.dismissed = kNone;
    fill(fill, menu.entries, root);
    return menu.Exec(nullptr, at);
}

// ---------------------------------------------------------------- descriptions

std::optional<VPTClass::Found> VPTClass::Description_Source(int row) const {
    if (PVP.Item_Count_VP < 1 || !entryExists(row))
        return std::nullopt;
    const int c = PVP.vp_control_id[row];
    const int s = PVP.vp_subsystem[row];
    const struct {
        Table table;
        int subsystem; // -1: any
    } order[] = {{Table::FxIns, 4}, {Table::FxAux1, 2}, {Table::FxAux2, 3}, {Table::Info, -1}};
    for (const auto& o : order) {
        if (o.subsystem >= 0 && o.subsystem != s)
            continue;
        const auto& no = numbers(o.table);
        for (int k = 0; k < count(o.table); ++k)
            if (no[k] == c)
                return Found{o.table, k};
    }
    return std::nullopt;
}

QByteArray VPTClass::Description_Info(int row) const {
    const auto f = Description_Source(row);
    return f ? texts(f->table)[f->row] : QByteArray();
}

int VPTClass::Description_Row_Info(int row) const {
    const auto f = Description_Source(row);
    return f ? f->row : 0;
}

bool VPTClass::Rename_Info(int row, const QByteArray& name) {
    const auto f = Description_Source(row);
    if (!f || f->table != Table::Info)
        return false;
    ip_String[f->row] = name.left(kAddedNameCut);
    return true;
}

QString VPTClass::Description_CntInput(int i) const {
    return i < 0 || i >= kRows ? QString() : ControlName(PVP.vp_control_id[i]);
}

QString VPTClass::Description_CntAssign(int row) const {
    if (row < 0 || row >= kRows)
        return {};
    // A MIDI controller drives the entry when it has one (0 to 126), else its own control.
    const int m = PVP.vp_midi_cc[row];
    return m < 127 ? ControlName(m) : Description_CntInput(row);
}

QByteArray VPTClass::Control_Description(int control) const {
    if (PVP.Item_Count_VP < 1)
        return {};
    for (Table t : {Table::FxIns, Table::FxAux1, Table::FxAux2, Table::Info}) {
        const auto& no = numbers(t);
        for (int k = 0; k < count(t); ++k)
            if (no[k] == control)
                return texts(t)[k];
    }
    return {};
}

int VPTClass::Parameter_Value(int row) const {
    if (PVP.Item_Count_VP < 1 || !entryExists(row))
        return 0;
    const int c = PVP.vp_control_id[row];
    for (Table t : {Table::Info, Table::FxIns, Table::FxAux1, Table::FxAux2}) {
        const auto& no = numbers(t);
        for (int k = 0; k < count(t); ++k)
            if (no[k] == c)
                return values(t)[k];
    }
    return 0;
}

QString VPTClass::Description_Value(int row) const {
    const int v = Parameter_Value(row);
    return v < 0 ? QStringLiteral("---") : QString::number(v);
}

// ---------------------------------------------------------------- organ control map

void VPTClass::Set_RQ8_Map() {
    for (const auto& o : kOrganMap)
        RQ8_Control[o.parameter] = o.defaultRow;
    for (int i = 0; i < std::min(PVP.Item_Count_VP, kRows); ++i)
        for (const auto& o : kOrganMap)
            if (o.control == PVP.vp_control_id[i])
                RQ8_Control[o.parameter] = i;
}

std::optional<int> VPTClass::RQ8_Entry(int parameter) const {
    for (const auto& o : kOrganMap) {
        if (o.parameter != parameter)
            continue;
        const int row = RQ8_Control[size_t(parameter)];
        if (entryExists(row) && row < kRows && PVP.vp_control_id[size_t(row)] == o.control)
            return row;
        return std::nullopt;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- effect lookup

void VPTClass::getProgramFx(int ins, int aux1, int aux2, NQ1Class& store) {
    const struct {
        int id;
        void (VPTClass::*decode)(const MemoryBlock&);
    } chains[] = {{ins, &VPTClass::Decode_FX_INS},
                  {aux1, &VPTClass::Decode_FX_AUX1},
                  {aux2, &VPTClass::Decode_FX_AUX2}};
    for (const auto& c : chains) {
        // A program without that chain has no descriptions from it: an empty
        // block, so the previous program's records are not shown for this one.
        MemoryBlock info;
        if (c.id >= 1 && size_t(c.id) < store.FXXChain.size() && store.FXXChain[size_t(c.id)])
            info = store.FXXChain[size_t(c.id)]->GET_INFO();
        else if (c.id >= 1)
            Platform::LogError("effect lookup", ("no stored chain " + std::to_string(c.id)).c_str());
        (this->*c.decode)(info);
    }
}

void VPTClass::Get_Program_FX_Prg(const NQ1ProgClass& program, NQ1Class& store) {
    getProgramFx(int(program.ID_Insert), int(program.ID_Aux1), int(program.ID_Aux2), store);
}

void VPTClass::Get_Program_FX_ob(int, const ObjProgramClass& program, NQ1Class& store) {
    getProgramFx(program.PAR_GET_Common(84), program.PAR_GET_Common(96), program.PAR_GET_Common(108), store);
}
