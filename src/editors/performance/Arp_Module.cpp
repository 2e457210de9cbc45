/*
 * Carries arpeggiator edits from the controls to the edit path and turns parameter values into
 * text. StartUp registers one ArpOwner for group 470 in two domains; a changed value goes through
 * it to ARP_ValueChanged, which stores it in ARP_VAL and sends it with EditPath::Apply. Reads are
 * answered from the same array, which programs and zones share, so it holds one arpeggiator at a
 * time. Menus take their text from Let_Arp_Label and return the choice through the control's
 * PutValue.
 */
#include "editors/performance/Arp_Module.h"

#include "state/Declaration_Module.h"
#include "editors/performance/ArpEdit.h"
#include "editors/performance/ArpLib.h"
#include "editors/performance/ArpSelect.h"
#include "editors/performance/Arp_Con.h"
#include "editors/performance/Key_Piano_Module.h"
#include "editors/performance/PatIntEdit.h"
#include "editors/performance/PatternChooser.h"
#include "model/ArpBlock.h"
#include "model/EditPath.h"
#include "ui/widgets/popups/MenuTree.h"
#include "params/NQ1_Labels_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>

#include <algorithm>

namespace Arp_Module {

namespace {

QString number(int64_t v) {
    return QString::number(v);
}

// Names count from first, and a value outside the list shows as its number. With first -1, value 1
// is index 2, the third name, while value 5 gives "5".
QString named(int64_t v, std::initializer_list<const char*> names, int64_t first = 0) {
    const int64_t i = v - first;
    if (i < 0 || i >= int64_t(names.size()))
        return number(v);
    return QString::fromLatin1(*(names.begin() + i));
}

bool isZone(const VtXVirPRGCont& c) {
    return c.DomainType == VtxOwners::Code(VtxOwners::Domain::Multi);
}

// The owner of the arpeggiator controls of both domains: the host's context
// is (channel, 0) for a program and (0, zone) for a zone.
class ArpOwner final : public VtxOwner {
public:
    void ValueChanged(const VtxCall& c, int64_t value, bool) override {
        ARP_ValueChanged(c.control, c.channel, c.layer, c.xIndex, value);
    }
    void ShowMenu(const VtxCall& c, int64_t, int64_t dx, int64_t dy) override {
        ARP_ShowMenu(c.control, c.channel, c.layer, c.xIndex, dx, dy);
    }
    // An index outside ARP_VAL yields no value instead of reading past the array.
    std::optional<int64_t> ReadValue(const VtxCall& c) override {
        if (c.xIndex < 0 || c.xIndex >= int64_t(ARP_VAL.size()))
            return std::nullopt;
        return ARP_VAL[size_t(c.xIndex)];
    }
};

ArpOwner s_owner;

} // namespace

// 0 and -1 both read "NONE". The names start at 1, so 7 gives "16 Short" and 8 just "8".
QString AP_DurationPattern(int64_t value) {
    if (value == 0 || value == -1)
        return QStringLiteral("NONE");
    return named(value, {"Long-Short", "Long-2Short", "Long-3Short", "6 Short", "8 Short", "12 Short", "16 Short"},
                 1);
}

// code is the control's parameter code from the panel's table, not its number 1 to 23. An unlisted
// code gives the plain number.
QString Let_Arp_Label(int64_t code, int64_t value) {
    namespace L = NQ1_Labels_Module;
    switch (code) {
    case 2:
        return number(value) + QStringLiteral("%");
    case 3:
        return named(value, {"Fixed", "Pattern"});
    case 4:
        return AP_DurationPattern(value);
    case 9:
        return named(value, {"Off", "Classic", "Step Sequencer"}, -1);
    case 10:
        return number(value) + QStringLiteral(" ST");
    case 14:
        return named(value, {"Alg", "Pattern"});
    case 17:
        // The control's lowest value, 19, stands for the system tempo; 20 is the first that reads
        // as bpm.
        return value < 20 ? QStringLiteral("System") : number(value) + QStringLiteral(" bpm");
    case 18:
        // Two digits after the point: 5 gives ".05" and 42 gives ".42".
        return (value < 10 && value >= 0 ? QStringLiteral(".0") : QStringLiteral(".")) + number(value);
    case 30:
        return L::PEPOFFON(value);
    case 31:
        return L::SEP_ArpLatch(value);
    case 32:
        return L::SEP_ArpOrder(value);
    case 33:
        return QStringLiteral("1/") + number(value);
    case 34:
        return L::SEP_ArpLimit(value);
    case 35:
        return L::SEP_ArpVel(value);
    case 51:
        return L::SEP_RSyncType(value);
    case 81:
        return L::SEP_ShiftPat(value);
    case 82:
        return L::SEP_VelPat(value);
    case 815:
        return L::SEP_ArpPreset(value);
    case 1000:
        return value < 0 ? QStringLiteral("NONE") : Key_Piano_Module::KEYLIST(int(value));
    default:
        return number(value);
    }
}

void ARP_ValueChanged(VtXVirPRGCont& control, int64_t channel, int64_t zone, int64_t n, int64_t value) {
    // Stored before the window updates, because the panel's layout is worked out from ARP_VAL.
    if (n >= 0 && n < int64_t(ARP_VAL.size()))
        ARP_VAL[size_t(n)] = value;
    // A control in neither domain still changes ARP_VAL and the open window, but sends nothing.
    const bool program = !isZone(control) && control.DomainType == VtxOwners::Code(VtxOwners::Domain::ProgramCommon);
    // A program's parameter shows through the path's announcement.
    if (ArpEdit* w = ArpEdit::ifOpen(); w && !program)
        w->Update_ARP_Par(control, zone, n);
    const std::array<int, 3> address{int(control.NRPN_s), int(control.NRPN_i), int(control.NRPN_p)};
    if (isZone(control)) {
        // Mode and step count shape the zone: sent, and the zone asked for again by the panel.
        EditPath::Apply({.kind = EditPath::Kind::Multi,
                         .index = int(zone),
                         .number = int(n),
                         .value = value,
                         .group = 470,
                         .address = address});
    } else if (program) {
        EditPath::Apply({.kind = EditPath::Kind::Arp,
                         .channel = int(channel),
                         .number = int(n),
                         .value = value,
                         .address = address});
    }
}

void StepChanged(int64_t domain, int64_t channel, int64_t zone, int lane, int step, int64_t value) {
    // lane indexes kLaneCode below, so a lane outside 0 to 3 is dropped first.
    if (lane < 0 || lane > 3)
        return;
    EditPath::Apply({.kind = EditPath::Kind::ArpStep,
                     .channel = int(channel),
                     .index = int(zone),
                     .number = ArpBlock::kLaneCode[lane],
                     .value = value,
                     .group = int(domain),
                     .slot = step});
}

namespace {
// Compares addresses and does not read the control, so it can also be asked once the control may
// be gone.
bool HostHolds(const VtxPageHost& host, const VtXVirPRGCont& control) {
    const auto& shown = host.Controls();
    return std::find(shown.begin(), shown.end(), &control) != shown.end();
}
} // namespace

void ARP_ShowMenu(VtXVirPRGCont& control, int64_t channel, int64_t zone, int64_t n, int64_t dx, int64_t dy) {
    if (control.Group != 470)
        return;
    namespace N = Commands::Names;
    // The two pattern parameters run to 8191, too many for a menu, and open their own choosers.
    if (n == 21) {
        Commands::Run(N::ArpVelocityPatternChooser);
        return;
    }
    if (n == 15) {
        Commands::Run(N::ArpShiftPatternChooser);
        return;
    }
    // The menu's loop may close the window: the control then went with its host.
    QPointer<VtxPageHost> host;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* h = qobject_cast<VtxPageHost*>(w); h && HostHolds(*h, control))
            host = h;
    // Noted before the menu runs: afterwards a null host could mean either that none was found or
    // that it was deleted.
    const bool hosted = host;
    const QPoint at = QCursor::pos();
    const LifeToken::Watch watch = Arp_Con::Watched(control);
    const int64_t result = PopMenuArpPar(control.Param, control.Min, control.Max, at.x() + int(dx),
                                         at.y() + int(dy));
    // A host that was rebuilt while the menu was open no longer lists this control, so the choice
    // is dropped.
    if (hosted && (!host || !HostHolds(*host, control)))
        return;
    // 999 means no choice was made. The watch also covers a panel control for which no host was
    // found.
    if (result != 999 && watch.alive())
        control.PutValue(channel, zone, result);
}

// Each entry's id is the value itself, so the result can go straight to PutValue: -1 to 1 with
// code 9 gives Off, Classic and Step Sequencer. Values with an empty label are left out.
int64_t PopMenuArpPar(int64_t code, int64_t min, int64_t max, int x, int y) {
    MenuTree menu;
    for (int64_t v = min; v <= max; ++v) {
        const QString text = Let_Arp_Label(code, v);
        if (!text.isEmpty())
            menu.entries.push_back(MenuEntry::Item(text, int(v)));
    }
    return menu.Exec(nullptr, QPoint(x, y));
}

void StartUp() {
    LabelFamilies::Install(LabelFamilies::kArpeggiator,
                           [](const LabelFamilies::Query& q) { return Let_Arp_Label(q.parameter, q.value); });
    // One owner serves both domains; ARP_ValueChanged tells them apart by the control's
    // DomainType.
    VtxOwners::Register({VtxOwners::Domain::ProgramCommon, 470}, &s_owner);
    VtxOwners::Register({VtxOwners::Domain::Multi, 470}, &s_owner);
    ArpEdit::StartUp();
    ArpLib::StartUp();
    ArpSelect::StartUp();
    PatIntEdit::StartUp();
    PatternChoosers::StartUp();
}

} // namespace Arp_Module
