/*
 * Owns the global parameter controls, fills their table and decides what an edit or a menu request
 * on one of them does. The table is built on first access after StartUp: blank controls first,
 * then the rows from New_MasterModuleRows.cpp applied over them. A pick goes through the control's
 * PutValue; the change reaches the owner, whose ValueChanged passes it on to EditPath.
 * MST_MenuAction only decides and MST_ShowMenu carries the decision out. TablePending, WarnA and
 * WarnB are shared state outside any one window.
 */
#include "editors/master/New_MasterModule.h"

#include "state/Declaration_Module.h"
#include "windows/frame/EditorWindow.h"
#include "editors/master/MasterNQX.h"
#include "editors/master/Master_AFX.h"
#include "editors/master/NQ1_MIDI_MODE_Module.h"
#include "model/EditPath.h"
#include "model/MasterClass.h"
#include "params/NQ1_Labels_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QCursor>
#include <QPoint>

#include <limits>

namespace New_MasterModule {

namespace {

constexpr int64_t kDismissed = 999;

MasterClass* master() {
    return Declaration_Module::NQ1MASTER.get();
}

// Without a master object this reads 0, which flipOnOff takes as off; MST_ValueChanged makes the
// same test and drops the change.
int64_t stored(int param) {
    const MasterClass* m = master();
    return m ? m->read_Master(param) : 0;
}

VtXVirPRGCont* controlAt(ControlRows::Table table, int index) {
    return table == ControlRows::Table::Master ? Slot(index) : nullptr;
}

// A value the label table has no word for (a block not yet received, a
// newer instrument) shows as its number, never as an empty box; format 250
// is the sliders' "no text".
QString shownLabel(int64_t format, int64_t value) {
    const QString text = NQ1_MIDI_MODE_Module::Let_MASTER_Label(format, value);
    return text.isEmpty() && format != 250 ? QString::number(value) : text;
}

// The global domain's owner: every event of a global parameter control ends here.
class MasterOwner final : public VtxOwner {
public:
    void ValueChanged(const VtxCall& call, int64_t value, bool) override {
        MST_ValueChanged(int(call.control.xIndex), value);
    }
    void ShowMenu(const VtxCall& call, int64_t, int64_t dx, int64_t dy) override {
        MST_ShowMenu(call.control, int(call.control.xIndex), dx, dy);
    }
    std::optional<int64_t> ReadValue(const VtxCall& call) override {
        if (!master())
            return std::nullopt;
        return master()->read_Master(int(call.control.xIndex));
    }
    // Groups 31 to 33 use Param as a key of the global label table, while the other groups use it
    // as a routing code. The group test keeps the two numberings apart, and a code that
    // RoutingText doesn't know falls through to the base class.
    std::optional<QString> Label(const VtxCall& call, int64_t value) override {
        const int64_t group = call.control.Group;
        if (group >= 31 && group <= 33)
            return shownLabel(call.control.Param, value);
        if (auto text = RoutingText(call.control.Param, value))
            return text;
        return VtxOwner::Label(call, value);
    }
};

MasterOwner s_owner;

// Each face costs two pictures of its size: made when its page first draws it.
std::shared_ptr<VtXVirPRGCont> newControl() {
    auto control = std::make_shared<VtXVirPRGCont>();
    control->LazyFace = true;
    return control;
}

} // namespace

VtxOwner& Owner() {
    return s_owner;
}

// Null covers two cases, a number outside 0 to 4000 and an empty slot, so callers need one test.
// Indexing MSTPAR also builds a pending table, which means that the first call with a valid number
// can do that whole work.
VtXVirPRGCont* Slot(int n) {
    return n >= 0 && size_t(n) < MSTPAR.size() ? MSTPAR[size_t(n)].get() : nullptr;
}

void MakePendingTable() {
    if (TablePending)
        Initialize_MSTPAR();
}

void Initialize_MSTPAR() {
    // Cleared before the first MSTPAR access below: the accessor calls MakePendingTable while the
    // flag is set, and would come back into this function without end.
    TablePending = false;
    for (int n = 0; n <= 350; ++n) {
        auto c = newControl();
        c->KnobType = 1;
        MSTPAR[size_t(n)] = std::move(c);
    }
    Initialize_MSTPAR_NQE();
    Initialize_VTXMSTeffect();
}

void Initialize_MSTPAR_NQE() {
    // These two lie beyond the blank run 0 to 350 and must exist before ApplyRows, which gets its
    // controls from controlAt.
    MSTPAR[400] = newControl();
    MSTPAR[401] = newControl();
    ControlRows::ApplyRows({GlobalPageRows()}, controlAt);
    // Their value entry is the modal one.
    Slot(4)->popmode_modal = true;
    Slot(6)->popmode_modal = true;
}

void Initialize_VTXMSTeffect() {
    // The controls are made from the same rows that are applied next, so a row added to the
    // routing table gets its slot without a change here. The global page has no such loop: a row
    // there needs a number up to 350 or a line of its own above.
    for (const ControlRows::Row& row : EffectRoutingRows())
        MSTPAR[size_t(row.index)] = newControl();
    ControlRows::ApplyRows({EffectRoutingRows()}, controlAt);
}

void MST_ValueChanged(int param, int64_t value) {
    const VtXVirPRGCont* c = Slot(param);
    // Blank controls change nothing.
    if (!master() || !c || c->Group == 0)
        return;
    // "Destination" and "Sysex ID" reach this only after the user agreed to
    // the warning (MST_ShowMenu), so model and instrument agree.
    const EditPath::Result r =
        EditPath::Apply({.kind = EditPath::Kind::Master, .number = param, .value = value, .group = int(c->Group)});
    // "User Type" also switches the advanced type in Global_Module, but only once the edit path
    // has accepted the value, so a refused edit leaves it alone.
    if (r.accepted && param == 205)
        Global_Module::Change_Advanced_type(int(value));
}

bool PutGlobal(int param, int64_t value) {
    VtXVirPRGCont* c = Slot(param);
    if (!c || c->domain() != VtxOwners::Domain::Global || value < c->Min || value > c->Max)
        return false;
    c->PutValue(0, 0, value);
    return true;
}

MenuAction MST_MenuAction(int param) {
    const VtXVirPRGCont* c = Slot(param);
    if (!c)
        return {};
    using K = MenuAction::Kind;
    // Only the exact range 0 to 1 counts. "FX Mode" flips on a request, while "Display" with 0 to
    // 2 gets the menu.
    const bool toggles = c->Min == 0 && c->Max == 1;
    const auto toggleOrMenu = [&]() -> MenuAction {
        if (toggles)
            return {K::Put, c->mValue == c->Min ? c->Max : c->Min};
        return {K::ValueMenu};
    };
    // Override is 0 to 2: off goes on, and any on (1 or 2) goes off.
    const auto flipOnOff = [&]() -> MenuAction { return {K::Put, stored(param) == 0 ? 1 : 0}; };
    switch (c->Group) {
    case 31:
        return toggleOrMenu();
    case 32:
        if (param == 204 || param == 211)
            return toggleOrMenu();
        if (param == 12)
            return {K::Intonation};
        if (param == 20)
            return {K::Put, stored(20) == c->Min ? c->Max : c->Min};
        return {K::ValueMenu};
    case 33:
        if (param == 43)
            return {WarnA ? K::ValueMenu : K::Warn};
        if (param == 58)
            return {WarnB ? K::ValueMenu : K::Warn};
        if (param == 301)
            return toggleOrMenu();
        return {K::ValueMenu};
    case 7:
        return flipOnOff();
    case 23:
    case 27:
        if (param == 3167 || param == 3169)
            return flipOnOff();
        // 3162 belongs to the first AUX bus and 3164 to the second; the context number lets the
        // shared chooser command tell them apart.
        if (param == 3162)
            return {K::Chain, stored(3162), 701};
        if (param == 3164)
            return {K::Chain, stored(3164), 702};
        if (param == 3174 || param == 3175)
            return {K::ModSource};
        return {};
    default:
        return {};
    }
}

MenuTree ValueMenu(const VtXVirPRGCont& c) {
    const int64_t group = c.Group;
    if (group >= 31 && group <= 33)
        return NQ1_MIDI_MODE_Module::MidModesMenu(c.Param, c.Min, c.Max);
    MenuTree menu;
    menu.dismissed = int(kDismissed);
    for (int64_t v = c.Min; v <= c.Max; ++v) {
        // No text, whether the code is unknown or the value has no word, means no entry, so such a
        // value can't be picked here.
        const QString text = RoutingText(c.Param, v).value_or(QString());
        if (!text.isEmpty())
            menu.entries.push_back(MenuEntry::Item(text, int(v)));
    }
    return menu;
}

QString WarningText() {
    return QStringLiteral("Changing this setting may cause a loss of communication with the NQ2 SE");
}

void MST_ShowMenu(VtXVirPRGCont& control, int param, int64_t dx, int64_t dy) {
    VtXVirPRGCont* c = Slot(param);
    if (!c)
        return;
    MenuAction action = MST_MenuAction(param);
    const QPoint at = QCursor::pos() + QPoint(int(dx), int(dy));
    using K = MenuAction::Kind;
    if (action.kind == K::Warn) {
        {
            // The window the message gave back the focus asks for nothing:
            // a master block asked for now could come back after a change
            // and put the old value back.
            PromptGuard guard(MasterNQX::ifOpen());
            Platform::TellUser(MasterNQX::ifOpen(), WarningText());
        }
        // Told once: the next request opens the menu.
        (param == 43 ? WarnA : WarnB) = true;
        return;
    }
    switch (action.kind) {
    case K::Put:
        c->PutValue(0, 0, action.value);
        break;
    case K::ValueMenu: {
        const int64_t chosen = ValueMenu(*c).Exec(MasterNQX::ifOpen(), at);
        if (chosen != kDismissed)
            c->PutValue(0, 0, chosen);
        break;
    }
    case K::ModSource: {
        const auto chosen = Commands::Call(Commands::Names::LayerValueMenu, Declaration_Module::CUR_LAYER, 14,
                                           c->Min, c->Max, at);
        // An empty result and 999 both leave the setting unchanged.
        if (chosen && *chosen != kDismissed)
            c->PutValue(0, 0, *chosen);
        break;
    }
    case K::Intonation:
        // No put follows here or in the chain branch: the choosers run as commands, and PutGlobal
        // is the way for a pick to come back.
        Commands::Run(Commands::Names::IntonationChooser, 711);
        break;
    case K::Chain:
        Commands::Run(Commands::Names::EffectChainChooser, action.context, Declaration_Module::CUR_CHANNEL, 0,
                      action.value);
        break;
    case K::Warn:
    case K::None:
        break;
    }
    (void)control;
}

// An empty text means that the code is known but the value has no word; nullopt means that the
// code is unknown. MasterOwner::Label relies on the difference and asks the base class only for
// nullopt.
std::optional<QString> RoutingText(int64_t code, int64_t value) {
    switch (code) {
    case 100:
        if (value == 0)
            return QStringLiteral("N ");
        if (value == 1)
            return QStringLiteral("(Y)");
        if (value == 2)
            return QStringLiteral("Y");
        return QString();
    case 101:
        return NQ1_Labels_Module::PEPFXCHAIN(value);
    case 102:
        if (value == 0)
            return QStringLiteral("NO");
        if (value == 1)
            return QStringLiteral("YES");
        // The instrument also keeps 2; it reads as its number rather than nothing.
        return QString::number(value);
    case 103: {
        LabelFamilies::Query q;
        q.value = value;
        return LabelFamilies::TextOrNumber(LabelFamilies::kModSource, q);
    }
    case 116:
        if (value == -1)
            return QStringLiteral("PRG");
        // Below this the subtraction would leave the integers: no level lies there.
        if (value < std::numeric_limits<int64_t>::min() + 96)
            return QString();
        // The stored level lies 96 above the dB figure: 0 reads "-96 dB", 96 reads "0 dB" and 127
        // reads "31 dB".
        return QString::number(value - 96) + QStringLiteral(" dB");
    case 117:
        if (value >= 0 && value <= 2)
            return QString::fromLatin1(std::array{"PRG", "POST", "PRE"}[size_t(value)]);
        return QString();
    case 122:
        if (value >= 0 && value <= 2)
            return QString::fromLatin1(std::array{"Auto", "Main", "Sub"}[size_t(value)]);
        return QString();
    default:
        return std::nullopt;
    }
}

void StartUp() {
    // Only sets the mark; the first access to MSTPAR makes the controls. The owner registered next
    // is a static object, so its address stays valid while the program runs.
    TablePending = true;
    VtxOwners::Register({VtxOwners::Domain::Global, VtxOwners::kAnyGroup}, &Owner());
    LabelFamilies::Install(LabelFamilies::kMaster,
                           [](const LabelFamilies::Query& q) { return shownLabel(q.parameter, q.value); });
    MasterNQX::StartUp();
    Master_AFX::StartUp();
}

} // namespace New_MasterModule
