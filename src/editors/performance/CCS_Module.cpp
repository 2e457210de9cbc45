/*
 * Builds the sequencer's controls from two tables and joins them to the edit program. StartUp
 * registers the owner that answers the controls: a changed value becomes an edit for EditPath, a
 * read comes from the channel's block, and labels and menus draw on the same value texts.
 * Initialize_CCS has to run before Control can return anything but null. The edit builders also
 * serve the library window, which sends a whole sequence through them.
 */
#include "editors/performance/CCS_Module.h"

#include "state/Win_Manage_Module.h"
#include "model/CCS_Class.h"
#include "editors/performance/VtXVirCCSCont.h"
#include "model/EditObjects.h"
#include "model/NQ1ProgClass.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/ErrorPolicy.h"
#include "platform/NestedLoop.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QCursor>
#include <QObject>

#include <iterator>

namespace CCS_Module {

namespace {

// One control's range and layout. control is the slot in VTX_CCS, for lane rows that of lane 0;
// pOffset is the parameter number used for reading and editing the block.
struct Row {
    int control;
    const char* caption;
    int pOffset;
    int seqNo; // -1: the lane
    int min, max;
    int family;
    int kind; // 0 value box, 1 LED switch, 2 horizontal slider
    int left, top, width, height;
    int labelWidth, align;
    bool bevel;
    int sliderSize;
};

// Sequence number 4 marks the settings shared by the lanes and is passed on as the lane when they
// are read or edited; the preset row uses 0.
constexpr Row kCommon[] = {
    {kPreset, "CC Seq Preset", 0, 0, 0, 127, 331, 0, 14, -400, 100, 34, 100, 0, false, 0},
    {kSteps, "Number of Steps", 27, 4, 0, 63, 332, 0, 14, -500, 200, 34, 80, 1, false, 0},
    {kState, "State", 15, 4, 0, 7, 337, 1, 200, 4, 50, 24, 50, 1, false, 0},
    {kMidiDest, "MIDI Dest.", 31, 4, 0, 7, 333, 0, 260, 4, 160, 20, 100, 1, false, 0},
    {kSync, "Sync", 35, 4, 0, 4, 337, 0, 440, 4, 140, 20, 100, 1, true, 160},
    {kNoteValue, "Note Value", 23, 4, 1, 127, 338, 2, 300, 23, 270, 24, 44, 1, true, 160},
};

// Base numbers are at least 4 apart so that base plus lane stays unique: Seq State takes 55 to 58,
// MIDI CC 59 to 62, and so on up to Add Mod at 79 to 82. A fifth lane would collide.
constexpr Row kLane[] = {
    {kSeqState, "Seq State", 55, -1, 0, 1, 337, 1, 14, 7, 72, 24, 60, 1, false, 0},
    {kMode, "Mode", 63, -1, 0, 16, 341, 0, 94, 7, 160, 24, 120, 1, true, 160},
    {kMidiCC, "MIDI CC", 59, -1, 0, 95, 336, 0, 14, 34, 220, 24, 130, 1, false, 0},
    {kScaleMod, "Scale Mod", 75, -1, 0, 95, 336, 0, 14, 61, 220, 24, 130, 1, true, 160},
    {kScale, "Scale", 67, -1, 0, 200, 334, 2, 14, 88, 250, 24, 44, 1, true, 160},
    {kAddMod, "Add Mod", 79, -1, 0, 95, 336, 0, 14, 115, 220, 24, 130, 1, true, 160},
    {kAdd, "Add", 71, -1, -127, 127, 335, 2, 14, 142, 250, 24, 44, 1, true, 160},
};

constexpr const char* kDest[] = {"Zone", "Local", "MIDI", "Local+MIDI", "USB", "Local+USB", "MIDI+USB",
                                 "LOC+MIDI+USB"};
constexpr const char* kSyncTexts[] = {"Free Run", "Every Note", "All Keys Up", "Arp", "Arp with Reset"};
constexpr const char* kModes[] = {"User",
                                  "Random",
                                  "Random 32-96",
                                  "Random 48-80",
                                  "Random LoHi",
                                  "Random HiLo",
                                  "Ramp LoHi",
                                  "Ramp LoHi Rand1",
                                  "Ramp LoHi Rand2",
                                  "Ramp HiLo",
                                  "Ramp HiLo Rand1",
                                  "Ramp HiLo Rand2",
                                  "Triang LoHiLo",
                                  "Triang HiLo Rand1",
                                  "Triang HiLo Rand2",
                                  "Tri HiLHio Rand1",
                                  "Tri HiLHio Rand2"};

// A value outside the table is shown as a plain number: sync 4 reads "Arp with Reset", 5 reads
// "5".
template <size_t N> QString listed(const char* const (&texts)[N], int64_t value) {
    return value >= 0 && value < int64_t(N) ? QString::fromLatin1(texts[value]) : QString::number(value);
}

void make(const Row& r, int lane) {
    auto c = std::make_shared<VtXVirCCSCont>();
    // For Mode in lane 2 the control number is 65, while the parameter stays 63 and the lane goes
    // along as SeqNo 2.
    const int number = r.seqNo < 0 ? r.control + lane : r.control;
    c->InitBounds(r.left, r.top, r.width, r.height, true, 0);
    c->InitParams(number, QString::fromLatin1(r.caption), VtXVirCCSCont::kDomainCode, r.min, r.max, 6, 5555, 0,
                  r.family, r.pOffset, r.seqNo < 0 ? lane : r.seqNo);
    // The switches speak their caption with " ON" or " OFF".
    c->HelpTag = c->caption;
    c->InitApear(r.kind, r.labelWidth, r.align, r.bevel, true, r.sliderSize);
    VTX_CCS[size_t(number)] = std::move(c);
}

// What the controls report and read: the CC sequencer of the edit program of the host's channel.
class Owner final : public VtxOwner {
public:
    // Doesn't write to the block itself: the lookup only makes sure there is one, and the change
    // goes on as an edit carrying the caller's send flag. Without a block the change is logged,
    // reported and dropped.
    void ValueChanged(const VtxCall& call, int64_t value, bool send) override {
        auto* c = dynamic_cast<VtXVirCCSCont*>(&call.control);
        CCS_Class* block = c ? BlockOf(call.channel) : nullptr;
        if (!block) {
            Platform::LogError("CC sequencer", "no edit program on that channel; the change is dropped");
            Platform::SayWhereTheUserActs(QObject::tr("No edit program on channel %1: the change is dropped.")
                                              .arg(call.channel + 1));
            return;
        }
        EditPath::Edit edit = SettingEdit(call.channel, c->pOffset, c->SeqNo, value);
        edit.send = send;
        EditPath::Apply(edit);
    }
    // Without a block the result is empty, which is distinct from a stored value of 0.
    std::optional<int64_t> ReadValue(const VtxCall& call) override {
        auto* c = dynamic_cast<VtXVirCCSCont*>(&call.control);
        CCS_Class* block = c ? BlockOf(call.channel) : nullptr;
        if (!block)
            return std::nullopt;
        return block->CCS_Value_get(c->pOffset, c->SeqNo);
    }
    void ShowMenu(const VtxCall& call, int64_t, int64_t dx, int64_t dy) override {
        CCS_ShowMenu(call.control.Param, call.channel, call.control.xIndex, dx, dy);
    }
    // The switches (State, Seq State) read "Off" and "On", not the sync texts of their family.
    std::optional<QString> Label(const VtxCall& call, int64_t value) override {
        // State and Seq State share family 337 with Sync, where 0 would read "Free Run", so the
        // control type is tested before the family.
        if (call.control.CntType == 1)
            return value == 0 ? QStringLiteral("Off") : QStringLiteral("On");
        return Let_Label_CCS(call.text.parameter, value);
    }
};

// Static, so the pointer given to VtxOwners stays valid until the program ends.
Owner& owner() {
    static Owner o;
    return o;
}

} // namespace

void Initialize_CCS() {
    // A second run would replace the controls and could leave pointers obtained from Control
    // dangling.
    if (Initialized_CCS)
        return;
    Initialized_CCS = true;
    for (const Row& r : kCommon)
        make(r, 0);
    for (int lane = 0; lane < 4; ++lane)
        for (const Row& r : kLane)
            make(r, lane);
}

// Null for numbers outside the array and for slots without a control, such as 100.
VtXVirCCSCont* Control(int n) {
    return n >= 0 && n < int(VTX_CCS.size()) ? VTX_CCS[size_t(n)].get() : nullptr;
}

QString PCC_MIDIcc(int64_t value) {
    return value == 0 ? QStringLiteral("None") : QString::number(value);
}
QString PCC_MIDIDest(int64_t value) {
    return listed(kDest, value);
}
QString PCC_Sync(int64_t value) {
    return listed(kSyncTexts, value);
}
QString PCC_Mode(int64_t value) {
    return listed(kModes, value);
}

// The stored value is not always the one shown: family 332 counts from 0, so 15 reads "16", and in
// 338 a 16 reads "1/16". Families 331 and 335 have no case and show the bare number.
QString Let_Label_CCS(int64_t family, int64_t value) {
    switch (family) {
    case 332:
        return QString::number(value + 1);
    case 333:
        return PCC_MIDIDest(value);
    case 334:
        return QString::number(value) + QLatin1Char('%');
    case 336:
        return PCC_MIDIcc(value);
    case 337:
        return PCC_Sync(value);
    case 338:
        return QStringLiteral("1/") + QString::number(value);
    case 341:
        return PCC_Mode(value);
    default:
        return QString::number(value);
    }
}

int64_t PopMenuCCSPar(int64_t family, int64_t min, int64_t max, QPoint at) {
    MenuTree menu;
    // Item ids are the values themselves, so 999 must stay outside the ranges offered; the tables
    // run from -127 to 200.
    menu.dismissed = 999;
    for (int64_t v = min; v <= max; ++v)
        menu.entries.push_back(MenuEntry::Item(Let_Label_CCS(family, v), int(v)));
    return menu.Exec(nullptr, at);
}

void CCS_ShowMenu(int64_t family, int64_t channel, int64_t control, int64_t dx, int64_t dy) {
    VtXVirCCSCont* c = Control(int(control));
    if (!c)
        return;
    const QPoint at = QCursor::pos() + QPoint(int(dx), int(dy));
    // The limits come from the control, so the menu offers just the values in its range.
    const int64_t v = PopMenuCCSPar(family, c->Min, c->Max, at);
    if (v != 999)
        c->PutValue(channel, 0, v);
}

// The block still belongs to the program, so look it up again rather than keep the pointer.
CCS_Class* BlockOf(int64_t channel) {
    NQ1ProgClass* p = EditObjects::Get().program(channel);
    return p ? p->CC_S.get() : nullptr;
}

namespace {

// The group is fixed when the edit is built, so build it in the mode in which it will be applied.
EditPath::Edit ccsEdit(EditPath::Kind kind, int64_t channel, int64_t lane) {
    EditPath::Edit e;
    e.kind = kind;
    e.channel = int(channel);
    e.index = int(lane);
    // While a multi is edited the sequencer is a zone's, addressed as the zone.
    e.group = Win_Manage_Module::NQ1_Mode == 1 ? 713 : 701;
    return e;
}

} // namespace

// Takes the parameter, not the control number: Mode of lane 2 is parameter 63 with lane 2, not 65.
EditPath::Edit SettingEdit(int64_t channel, int64_t parameter, int64_t lane, int64_t value) {
    EditPath::Edit e = ccsEdit(EditPath::Kind::CCSequencer, channel, lane);
    e.number = int(parameter);
    e.value = value;
    return e;
}

// The step counts from 0 and goes into slot; number keeps its default.
EditPath::Edit StepEdit(int64_t channel, int lane, int step, int64_t value) {
    EditPath::Edit e = ccsEdit(EditPath::Kind::CCSequencerStep, channel, lane);
    e.slot = step;
    e.value = value;
    return e;
}

// The label texts are installed apart from the owner, so they can be had from family and value
// alone, without a control.
void StartUp() {
    VtxOwners::Register({VtxOwners::Domain::CCSequencer, VtxOwners::kAnyGroup}, &owner());
    LabelFamilies::Install(LabelFamilies::kCCSequencer, [](const LabelFamilies::Query& q) {
        return Let_Label_CCS(q.parameter, q.value);
    });
}

} // namespace CCS_Module
