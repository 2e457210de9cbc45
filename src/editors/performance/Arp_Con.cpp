/*
 * Builds and runs the arpeggiator panel for a program on a channel or for a zone; ModeX tells
 * which. Initilize makes the controls from one table, and UpdateARP reads the mode from ARP_VAL
 * and lets Mode_0, Mode_1 or Mode_2 show and hide them. Until Initilize has run, Control() returns
 * null and the layout methods change no control. Key-bar edits go through the controls' PutValue,
 * and mouse actions on the mode or step count start a timer that ends in RequestArp.
 */
#include "editors/performance/Arp_Con.h"

#include "windows/frame/OperationWindow.h"
#include "state/Win_Manage_Module.h"
#include "editors/performance/Arp_Module.h"
#include "model/EditObjects.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/ZoneKeyClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwnerKeys.h"
#include "ui/widgets/virtual/VtxOwners.h"
#include "ui/widgets/canvas/LCDClass.h"

#include <QLabel>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>

namespace {

// A control of the panel, with the token that says it still lives.
class PanelControl final : public VtXVirPRGCont {
public:
    // Ends with the control, so a watch taken before a menu opens can tell afterwards whether the
    // control was deleted.
    LifeToken life;
};

// As a left position, marks a control the domain does not place: Initilize then skips its bounds
// and appearance.
constexpr int kUnplaced = -10000;

// One control: its parameters and its places for a program and a zone.
struct ArpRow {
    // The control's number, 1 to 23: its slot in m_par, its index in ARP_VAL and the number used
    // by the layout methods.
    int n;
    const char* caption;
    // code selects the text in Let_Arp_Label, where 33 turns a value of 8 into "1/8" and 0 gives
    // the plain number.
    int min, max, code, p;
    int progLeft, progTop, zoneLeft, zoneTop;
    int width, kind, label;
    bool bevel;
    int slider;
};
// Rows may share a place when the layouts show just one of them at a time: 2 and 4 at (40, 230),
// 10 and 14 at (40, 90), 12 and 15 at (40, 118), 20 and 21 at (40, 174). Moving one of a pair, or
// showing both, breaks that arrangement.
constexpr ArpRow kRows[] = {
    {1, "Beats", 1, 384, 33, 8, 460, 146, 460, 90, 336, 2, 50, true, 198},
    {2, "Duration", 1, 100, 2, 9, 40, 230, 40, 230, 336, 2, 50, true, 198},
    {3, "Duration Mode", 0, 1, 3, 26, 40, 202, 40, 202, 184, 0, 100, true, 198},
    {4, "Duration Pattern", 0, 7, 4, 27, 40, 230, 40, 230, 248, 0, 164, false, 0},
    {5, "Key Zone High", 0, 127, 1000, 1, -815, 119, -815, 119, 54, 5, 50, true, 0},
    {6, "Key Zone Low", 0, 127, 1000, 0, -815, 96, -815, 96, 54, 5, 50, true, 0},
    {7, "Latch", 0, 9, 31, 3, 40, 62, 40, 62, 184, 0, 100, false, 0},
    {8, "Limit Option", 0, 6, 34, 16, 460, 118, 460, 62, 184, 0, 100, false, 0},
    {9, "Mode", -1, 1, 9, 28, 390, 2, 390, 2, 140, 0, 100, false, 0},
    {10, "Number Steps", 1, 48, 0, 33, 40, 90, 40, 90, 336, 2, 50, true, 198},
    {11, "Play Order", 0, 8, 32, 4, 460, 202, 460, 146, 184, 0, 100, false, 0},
    {12, "Shift Amount", -88, 88, 10, 14, 40, 118, 40, 118, 336, 2, 50, true, 198},
    {13, "Shift Limit", 0, 60, 0, 15, 460, 174, 460, 118, 336, 2, 50, true, 198},
    {14, "Shift Mode", 0, 1, 14, 18, 40, 90, 40, 90, 184, 0, 100, true, 198},
    {15, "Shift Pattern", 0, 8191, 81, 29, 40, 118, 40, 118, 248, 0, 164, false, 0},
    {16, "State", 0, 1, 30, 2, 90, 2, 90, 2, 50, 1, 86, false, 0},
    {17, "Tempo", 19, 320, 17, 24, 460, 62, kUnplaced, 0, 336, 2, 66, true, 198},
    {18, "Fraction", 0, 99, 18, 25, 460, 90, kUnplaced, 0, 336, 2, 50, true, 198},
    {19, "Velocity", 0, 23, 35, 11, 40, 146, 40, 146, 184, 0, 100, false, 0},
    {20, "Fixed Velocity", 1, 127, 0, 12, 40, 174, 40, 174, 336, 2, 50, true, 198},
    {21, "Velocity Pattern", 0, 8191, 82, 7, 40, 174, 40, 174, 248, 0, 164, false, 0},
    {22, "Arp Preset", 1, 8191, 22, 2, kUnplaced, 0, kUnplaced, 0, 0, 0, 0, false, 0},
    {23, "Sync Type", 0, 2, 51, 19, kUnplaced, 0, 460, 34, 184, 0, 100, false, 0},
};

constexpr int kProgram = 701;
constexpr int kZone = 713;

Button_Class* rowButton(QWidget* parent, const char* caption, const char* tip, QRect at) {
    auto* b = new Button_Class(parent);
    b->SetCaption(QString::fromLatin1(caption));
    b->setToolTip(QString::fromLatin1(tip));
    Global_Module::Set_But_RGB(*b, 3);
    b->TextColor = qRgb(0xFF, 0xFF, 0xFF);
    b->FontSize = 10;
    b->setGeometry(at);
    return b;
}

// The group caption under the controls.
std::shared_ptr<Picture> captionBackdrop() {
    auto picture = std::make_shared<Picture>(786, 420);
    Graphics g(*picture);
    g.setForeColor(0x141618);
    g.fillRect(0, 0, 786, 420);
    g.setForeColor(0xF4F4F4);
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(12);
    g.setBold(true);
    g.drawString(QStringLiteral("Arp"), 40, 15);
    return picture;
}

} // namespace

Arp_Con::Arp_Con(QWidget* parent) : VtxPageHost(parent) {
    setObjectName(QStringLiteral("ArpX"));
    SetBackColor(0xFF141618);
    SetBackdrop(captionBackdrop());
    m_parKZ = new ZoneKeyClass(this);
    m_parKZ->setObjectName(QStringLiteral("ParKZ"));
    m_parKZ->setGeometry(96, 31, 336, 18);
    m_parKZ->hide();
    m_keyLab = new QLabel(QStringLiteral("Key Zone:"), this);
    m_keyLab->setGeometry(40, 29, 54, 18);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    m_keyLab->setFont(f);
    m_keyLab->setStyleSheet(QStringLiteral("color: #CFCFCF;"));
    m_keyLab->hide();
    m_lcd = new LCDClass(this);
    m_lcd->setObjectName(QStringLiteral("aLCD"));
    m_lcd->setGeometry(150, 1, 220, 20);
    m_lcd->Add_Label(0, 0, 220, 20, true, 13, false, 0xFFFFFF);
    m_lcd->SetCaption(0, QStringLiteral("Edited Arp"), 0, 0);
    // Lets eventFilter see the wheel over the display, where it steps the preset.
    m_lcd->installEventFilter(this);
    // Stays hidden but still serves as an anchor: Initilize lines up the zone's buttons from its
    // right edge.
    m_write = rowButton(this, "Save Arp", "Save ARP settings", QRect(561, -31, 60, 20));
    m_write->hide();
    m_copy = rowButton(this, "Copy From", "Copy Arp from other Programs", QRect(622, 1, 74, 20));
    m_mode = rowButton(this, "Mode", "Select Sequencer Step change mode", QRect(696, 1, 54, 20));
    m_receive = rowButton(this, "Receive", "Receive current Arp settings", QRect(750, 1, 54, 20));
    m_ask = new OperationLine(this, nullptr);
    // Single shot, so a series of changes that keeps restarting it ends in one request.
    m_timer.setSingleShot(true);
    m_timer.setInterval(200);
    connect(&m_timer, &QTimer::timeout, this, [this] { RequestArp(); });
    connect(m_receive, &Button_Class::Click, this, [this] { RequestArp(true); });
    connect(m_mode, &Button_Class::Click, this, [this] { ButMD_Click(); });
    // Closes the preset chooser first, as the display's click closes the library first, so that
    // the two lists do not stand open together.
    connect(m_copy, &Button_Class::Click, this, [] {
        Commands::Run(Commands::Names::CloseByCleanUpName, "ArpSelect");
        Commands::Run(Commands::Names::ArpLibrary);
    });
    connect(m_lcd, &LCDClass::Click, this, [] {
        Commands::Run(Commands::Names::CloseByCleanUpName, "ArpLib");
        Commands::Run(Commands::Names::ArpPresetChooser);
    });
    // The bar's left end is the low key, control 6, and its right end the high key, control 5.
    // PutValue makes each drag an ordinary edit.
    connect(m_parKZ, &ZoneKeyClass::ValueChangedL, this, [this](int key) {
        if (VtXVirPRGCont* c = Control(6))
            c->PutValue(m_channel, m_zone, key);
    });
    connect(m_parKZ, &ZoneKeyClass::ValueChangedR, this, [this](int key) {
        if (VtXVirPRGCont* c = Control(5))
            c->PutValue(m_channel, m_zone, key);
    });
    // A zone passes its zone index and a program its channel, each with its own tag, along with
    // the range now on the bar.
    connect(m_parKZ, &ZoneHandleCanvas::Click, this, [this] {
        Commands::Run(Commands::Names::CaptureNoteRange,
                      zone() ? QStringLiteral("S432") : QStringLiteral("P432"), 0,
                      zone() ? m_zone : m_channel, m_parKZ->mValueL, m_parKZ->mValueR);
    });
}

// The controls belong to m_par, which is destroyed before the base class part, so the host's raw
// pointers to them are dropped first.
Arp_Con::~Arp_Con() {
    SetControls({});
}

bool Arp_Con::zone() const {
    return ModeX == kZone;
}

// Take the watch while the control is alive, since the cast reads the object. A control that is
// not a PanelControl gets the static token, which lasts as long as the program runs.
LifeToken::Watch Arp_Con::Watched(const VtXVirPRGCont& control) {
    static const LifeToken always;
    const auto* own = dynamic_cast<const PanelControl*>(&control);
    return own ? own->life.Watched() : always.Watched();
}

// Slot 0 of m_par stays empty because numbering starts at 1. Callers test for null, which also
// covers the time before Initilize.
VtXVirPRGCont* Arp_Con::Control(int n) const {
    return n >= 1 && n <= kControls ? m_par[size_t(n)].get() : nullptr;
}

void Arp_Con::Initilize(int64_t domain, int channel, int zone) {
    ModeX = domain;
    m_channel = channel;
    m_zone = zone;
    // The host must let go of the old controls before the loop below replaces them in m_par, which
    // deletes them.
    SetControls({});
    // The controls are made anew: nothing may keep one of the old ones.
    for (const auto& c : m_par) {
        if (!c)
            continue;
        if (VtXVirPRGCont::Active == c.get()) {
            VtXVirPRGCont::Active = nullptr;
            VtXVirPRGCont::ActiveReady = false;
        }
        if (VtxOwners::ValueEntry)
            VtxOwners::ValueEntry->Forget(*c);
    }
    if (domain == kZone) {
        m_copy->hide();
        // Without Copy From the row closes up: Mode goes to 561 + 60 = 621 and Receive to 621 + 54
        // = 675. The program branch puts back the constructor's places.
        m_mode->move(m_write->x() + m_write->width(), m_mode->y());
        m_receive->move(m_mode->x() + m_mode->width(), m_receive->y());
    } else {
        m_copy->show();
        m_mode->move(696, 1);
        m_receive->move(750, 1);
    }
    const bool program = domain == kProgram;
    m_cntP.clear();
    for (const ArpRow& r : kRows) {
        auto c = std::make_unique<PanelControl>();
        const bool preset = r.n == 22;
        // Arp Preset is addressed apart from the rest: 10 and 2 for a program, 0 and 37 for a
        // zone. The other rows use 6 or 5 with their own p.
        const int s = preset ? (program ? 10 : 0) : (program ? 6 : 5);
        const int p = preset ? (program ? 2 : 37) : r.p;
        c->SetCont(r.n, QString::fromLatin1(r.caption), r.min, r.max, domain, 470, s, 0, p, r.code);
        const int left = program ? r.progLeft : r.zoneLeft;
        const int top = program ? r.progTop : r.zoneTop;
        // An unplaced control is still created and stored, so Arp Preset can take values through
        // Control(22) without being drawn on the panel.
        if (left != kUnplaced) {
            c->InitBounds(left, top, r.width, 24, r.n == 9, 1);
            c->InitApear(r.kind, r.label, 1, r.bevel, true, r.slider);
        }
        m_par[size_t(r.n)] = std::move(c);
    }
    // The order matters: FindControl uses the host's hit index to look up a number here, so this
    // list must run parallel to the controls given to SetControls. Index 16 is control 17 for a
    // program but 19 for a zone. Arp Preset, 22, is left out because it has no place on the panel.
    for (int n = 1; n <= 16; ++n)
        m_cntP.push_back(n);
    if (program)
        m_cntP.insert(m_cntP.end(), {17, 18});
    m_cntP.insert(m_cntP.end(), {19, 20, 21});
    if (!program)
        m_cntP.push_back(23);
    std::vector<VtXVirPRGCont*> controls;
    for (int n : m_cntP)
        controls.push_back(Control(n));
    SetControls(controls);
    SetContext(program ? channel : 0, program ? 0 : zone);
}

// A mode outside -1 to 1 leaves the present layout standing.
void Arp_Con::UpdateARP() {
    switch (Arp_Module::ARP_VAL[9]) {
    case -1:
        Mode_0();
        break;
    case 0:
        Mode_1();
        break;
    case 1:
        Mode_2();
        break;
    default:
        break;
    }
}

// Repaints without taking a value. ArpOwner::ReadValue answers from ARP_VAL, so that array has to
// be up to date before this call.
void Arp_Con::Par_SetValueS(int n) {
    VtXVirPRGCont* c = Control(n);
    if (c && c->Visible && c->hasFace())
        RefreshControl(c);
}

// Mode, 9, is exempt, so it remains on the panel when Mode_0 hides the rest and a program can be
// switched on again.
void Arp_Con::Par_SetVisibleS(int n, bool visible) {
    VtXVirPRGCont* c = Control(n);
    // Controls the domain does not place are never shown.
    if (!c || !c->hasFace() || n == 9)
        return;
    c->Visible = visible;
    RefreshControl(c);
}

void Arp_Con::setVisible(std::initializer_list<int> numbers, bool visible) {
    for (int n : numbers)
        Par_SetVisibleS(n, visible);
}

// Lists every control but Mode, which stays, and Arp Preset, which has no place.
void Arp_Con::Mode_0() {
    m_parKZ->hide();
    m_keyLab->hide();
    setVisible({1, 2, 3, 4, 6, 5, 7, 8, 10, 11, 12, 13, 14, 15, 16, 19, 21, 20, 23, 17, 18}, false);
    RefreshAll();
}

void Arp_Con::Mode_1() {
    const auto& v = Arp_Module::ARP_VAL;
    // Mode_2 may have moved Limit Option up, so its place is restored before it is shown.
    placeLimitOption(false);
    m_parKZ->Set_Zone(int(v[6]), int(v[5]));
    m_parKZ->show();
    m_keyLab->show();
    setVisible({6, 5, 16}, true);
    // The step count gives its place at (40, 90) to Shift Mode, shown below.
    Par_SetVisibleS(10, false);
    Par_SetVisibleS(7, true);
    if (zone()) {
        Par_SetVisibleS(23, true);
    } else {
        Par_SetVisibleS(17, true);
        // Tempo 19 reads "System" and has no fraction; from 20 bpm up the fraction shows.
        Par_SetVisibleS(18, v[17] > 19);
    }
    setVisible({8, 1, 13, 14}, true);
    // Shift Mode 0 shows Shift Amount and Play Order, 1 shows Shift Pattern in the place of Shift
    // Amount. Another value leaves these three as they were.
    if (v[14] == 0) {
        setVisible({12, 11}, true);
        Par_SetVisibleS(15, false);
    } else if (v[14] == 1) {
        setVisible({12, 11}, false);
        Par_SetVisibleS(15, true);
    }
    Par_SetVisibleS(19, true);
    // Velocity 5 brings up the fixed value and 6 the pattern. They share one place, and since both
    // tests read v[19], at most one of them shows.
    Par_SetVisibleS(20, v[19] == 5);
    Par_SetVisibleS(21, v[19] == 6);
    Par_SetVisibleS(3, true);
    // Duration and Duration Pattern also share a place; Duration Mode decides which one shows.
    if (v[3] == 0) {
        Par_SetVisibleS(2, true);
        Par_SetVisibleS(4, false);
    } else if (v[3] == 1) {
        Par_SetVisibleS(2, false);
        Par_SetVisibleS(4, true);
    }
    RefreshAll();
}

void Arp_Con::placeLimitOption(bool stepSequencer) {
    // A program's step-sequencer panel is 122 pixels high: its Limit Option
    // goes up beside the key zone, where the zone's Sync Type sits.
    VtXVirPRGCont* c = Control(8);
    if (!c || !c->hasFace() || zone())
        return;
    // 118 repeats the program place of row 8 in kRows, so the two have to change together. In the
    // 122 pixel panel a 24 pixel control at 118 would end at 142, while at 34 it ends at 58.
    c->Top = stepSequencer ? 34 : 118;
}

// The step count takes the place of Shift Mode, and the shift, velocity and duration controls are
// hidden. Mode_1 decides their visibility anew when the mode goes back.
void Arp_Con::Mode_2() {
    const auto& v = Arp_Module::ARP_VAL;
    placeLimitOption(true);
    m_parKZ->Set_Zone(int(v[6]), int(v[5]));
    m_parKZ->show();
    m_keyLab->show();
    setVisible({6, 5, 16, 7, 10}, true);
    if (zone()) {
        Par_SetVisibleS(23, true);
    } else {
        Par_SetVisibleS(17, true);
        Par_SetVisibleS(18, v[17] > 19);
    }
    Par_SetVisibleS(8, true);
    setVisible({1, 11, 12, 13, 14, 15, 19, 21, 20, 2, 3, 4}, false);
    RefreshAll();
}

// Turns the hit index into a control number, which differs between the domains from index 16 on.
int Arp_Con::FindControl(int x, int y) const {
    const int i = HitTest(x, y);
    return i < 0 ? -1 : m_cntP[size_t(i)];
}

void Arp_Con::Changed_StepNumber() {
    // Starting a running timer begins its 200 ms again, so the request follows the last change.
    m_timer.start();
}

namespace {

// No arpeggiator of the program or zone arrived yet.
bool holdsNothing(int mode, int channel, int zone) {
    if (mode == kProgram) {
        const NQ1ProgClass* p = EditObjects::Read().program(channel);
        return !p || p->DAT_ARP.isEmpty();
    }
    if (mode == kZone) {
        const MultiClass* m = EditObjects::Read().multi();
        // Zone indexes count from 0: with 3 walked zones, zone 2 is held and zone 3 is not.
        return !m || !m->Received() || zone >= m->WalkedZones();
    }
    // For another mode nothing is asked, so there is nothing to report as not received.
    return false;
}

} // namespace

void Arp_Con::RequestArp(bool byUser) {
    // Copied so that the lambdas below keep asking for this target even if Initilize points the
    // panel at another one before they run.
    const int mode = ModeX;
    const int channel = m_channel;
    const int zone = m_zone;
    auto ask = [mode, channel, zone] {
        ModelOutbound& out = ModelOutbound::current();
        if (mode == kProgram)
            out.askPart(ModelOutbound::Part::ProgramArp, 0, channel);
        else if (mode == kZone)
            out.askPart(ModelOutbound::Part::SetupZone, 0, 0, zone);
    };
    // No instrument answers, or nothing to wait for: the ask only goes out.
    if (!Global_Module::offline || (mode != kProgram && mode != kZone)) {
        ask();
        // Nothing held and nothing can come: the window's line says so.
        if (OperationLine::NoInstrument() && holdsNothing(mode, channel, zone))
            emit TitleWanted(OperationLine::NotReceivedText(
                mode == kProgram
                    ? QStringLiteral("The arpeggiator settings of channel %1 were not received.").arg(channel + 1)
                    : QStringLiteral("The arpeggiator settings of zone %1 were not received.").arg(zone + 1),
                QStringLiteral("They show here once the instrument answers.")));
        return;
    }
    // An instrument answers again: the line no longer says nothing can come.
    emit TitleWanted(mode == kZone ? QStringLiteral("Arp Settings - Zone %1").arg(zone + 1)
                                   : QStringLiteral("Arp Settings"));
    // Handed over as a function, so the steps can be built when the operation needs them. The
    // single step sends the request and names the reply it waits for: the Arp part of this
    // channel, or this zone.
    auto build = [mode, channel, zone, ask] {
        InstrumentOperation::Step step;
        step.send = [ask] {
            ask();
            return true;
        };
        if (mode == kProgram) {
            step.await = OperationAwait::Part(channel, ModelNotifications::ProgramPart::Arp);
            step.waitsFor = QStringLiteral("the arpeggiator settings of channel %1").arg(channel + 1);
        } else {
            step.await = OperationAwait::OfZone({zone});
            step.waitsFor = QStringLiteral("the arpeggiator settings of zone %1").arg(zone + 1);
        }
        return std::vector<InstrumentOperation::Step>{step};
    };
    if (byUser)
        m_ask->StartAsked(build);
    else
        m_ask->Start(build);
}

// Puts both ends as ordinary edits, low before high, then sets the bar directly because the layout
// is not run again here.
void Arp_Con::PutKeyRange(int low, int high) {
    if (VtXVirPRGCont* c = Control(6))
        c->PutValue(m_channel, m_zone, low);
    if (VtXVirPRGCont* c = Control(5))
        c->PutValue(m_channel, m_zone, high);
    m_parKZ->Set_Zone(low, high);
}

bool Arp_Con::Event_MouseDown(int x, int y) {
    const int m = FindControl(x, y);
    // Remembered for the release, which acts on the control that was pressed and not on the one
    // under the pointer by then.
    m_curCnt = m;
    if (m < 0)
        return false;
    // A zone's Mode press is taken here and not passed to the base class; the title explains why
    // until the release puts it back.
    if (zone() && m == 9) {
        emit TitleWanted(QStringLiteral("The Arp Mode cannot be changed here. Select Arp Presets instead."));
        return true;
    }
    const QPointer<Arp_Con> alive(this); // a control's menu may close the window
    const bool taken = VtxPageHost::Event_MouseDown(x, y);
    // alive comes first: after the menu has closed the window, the timer that Changed_StepNumber
    // starts is gone too.
    if (alive && !taken && m == 9)
        Changed_StepNumber();
    return taken;
}

void Arp_Con::Event_MouseUp(int x, int y) {
    if (zone() && m_curCnt == 9) {
        emit TitleWanted(QStringLiteral("Arp Settings"));
        return;
    }
    // A drag that began on the mode or step count counts even when it ends elsewhere. The request
    // is only scheduled here, so the base class handles the release first.
    if (m_curCnt == 9 || m_curCnt == 10)
        Changed_StepNumber();
    VtxPageHost::Event_MouseUp(x, y);
}

void Arp_Con::Event_MouseMove(int x, int y) {
    // Kept for the wheel handler, which finds its control by the last move.
    m_msX = x;
    m_msY = y;
    VtxPageHost::Event_MouseMove(x, y);
}

bool Arp_Con::Event_MouseWheel(int x, int y, int dx, int dy) {
    const int b = FindControl(m_msX, m_msY);
    // The wheel over Mode is swallowed, so scrolling across the panel does not change the mode.
    if (b == 9)
        return true;
    if (b < 0)
        return false;
    // The event counts as handled whatever the base class returns, since the pointer is over a
    // control.
    VtxPageHost::Event_MouseWheel(x, y, dx, dy);
    if (b == 10)
        Changed_StepNumber();
    return true;
}

// The wheel over the preset display steps "Arp Preset", which takes its
// ordinary change path, and shows the stored preset it reaches.
bool Arp_Con::eventFilter(QObject* watched, QEvent* event) {
    // Wheel events on the display end here, including those without vertical movement; the rest go
    // to the base class.
    if (watched != m_lcd || event->type() != QEvent::Wheel)
        return VtxPageHost::eventFilter(watched, event);
    VtXVirPRGCont* preset = Control(22);
    const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
    if (!preset || dy == 0)
        return true;
    // The setting gives both step and direction, with 0 read as 1. At 1 a negative dy adds 1 to
    // the preset number, and at -1 it subtracts 1.
    const int wheel = Win_Manage_Module::Pref_Control[0] == 0 ? 1 : Win_Manage_Module::Pref_Control[0];
    // Arp Preset is not among the host's controls, so its value is loaded from ARP_VAL before the
    // step; otherwise it could count from an old number.
    preset->mValue = Arp_Module::ARP_VAL[22];
    preset->Increment(m_channel, m_zone, dy < 0 ? wheel : -wheel);
    // 1 is the control's minimum, so a lower value is not announced as a preset.
    if (preset->mValue >= 1)
        emit PresetStepped(preset->mValue);
    return true;
}

void Arp_Con::ButMD_Click() {
    MenuTree menu;
    MenuEntry slider = MenuEntry::Item(QStringLiteral("Slider"), 200);
    // The mark is set before the entries are copied into the menu, as a later change would not
    // reach the copies.
    MenuEntry draw = MenuEntry::Item(QStringLiteral("Draw"), 500);
    (Arp_Module::SeqDrawSteps ? draw : slider).checked = true;
    menu.entries = {slider, draw};
    const int chosen = menu.Exec(this, m_mode->mapToGlobal(QPoint(0, m_mode->height())));
    // 200 and 500 are the entries' own ids. With another result, as when nothing is chosen, the
    // setting stays.
    if (chosen == 200)
        Arp_Module::SeqDrawSteps = false;
    else if (chosen == 500)
        Arp_Module::SeqDrawSteps = true;
}
