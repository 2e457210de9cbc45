/*
 * Shows and edits one arpeggiator at a time, that of a channel's program or that of a zone of the
 * edit multi. ShowMe and ask go through target, which sets up the panel and the grid and fills
 * them from the model, and then ask the instrument. Model notifications bring changes back into
 * Arrange_Arp_Prg or Arrange_Arp_Mlt. Both write the shared array Arp_Module::ARP_VAL before they
 * call the panel's UpdateARP, and fill the grid's steps last. Step edits take the opposite way,
 * from the grid's signals through stepChanged.
 */
#include "editors/performance/ArpEdit.h"

#include "platform/Canvas.h"
#include "state/Declaration_Module.h"
#include "windows/frame/OperationWindow.h"
#include "state/Win_Manage_Module.h"
#include "editors/performance/Arp_Con.h"
#include "editors/performance/Arp_Module.h"
#include "editors/performance/SeqClass.h"
#include "files/NQ1Class.h"
#include "model/ArpBlock.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/ErrorPolicy.h"
#include "platform/Graphics.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/canvas/LCDClass.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace D = Declaration_Module;

namespace {

// The window deletes itself on closing, which empties this pointer, so the next instance() call
// builds a new one.
QPointer<ArpEdit> s_window;

// The load order of the settings, as the instrument's block gives them.
constexpr int kLoadOrder[] = {16, 7, 11, 21, 1, 9, 8, 3, 14, 2, 20, 15, 19, 13, 12, 4, 6, 5};

qint64 now() {
    return EditorWindowBase::Clock();
}

// The opening asks for the data itself; the activation that follows it at
// once asks nothing more.
constexpr qint64 kOpeningAskMs = 1000;
// Written by ShowMe alone. ask leaves it as it is, so later activations do not hold each other
// back.
qint64 s_askedAt = 0;

} // namespace

ArpEdit& ArpEdit::instance() {
    if (!s_window)
        s_window = new ArpEdit();
    return *s_window;
}

void ArpEdit::StartUp() {
    namespace N = Commands::Names;
    // CUR_CHANNEL is read when the command runs, not when it is registered, so the window opens
    // for the channel current at that moment.
    Commands::Register(N::ProgramArpeggiator, nullptr,
                       [] { instance().ShowMe(kProgram, D::CUR_CHANNEL, 0); });
    // While a multi is edited the current channel holds the current zone.
    Commands::Register(N::MultiArpeggiator, nullptr, [] { instance().ShowMe(kZone, 0, D::CUR_CHANNEL); });
    // Goes through ifOpen instead of instance, so a key range that arrives while the window is
    // closed does not open it; the result is then false.
    Commands::Register(N::ArpKeyRange, nullptr, [](int low, int high) {
        ArpEdit* w = ifOpen();
        if (!w)
            return false;
        w->ArpX()->PutKeyRange(low, high);
        return true;
    });
}

ArpEdit::ArpEdit() {
    setObjectName(QStringLiteral("ArpEdit"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Arp Settings"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    resize(kWidth, kHeight);
    setMinimumSize(64, 64);
    // Modal without a nested loop: the opener returns at once, and the other
    // windows of the program stay out of reach until it closes.
    setWindowModality(Qt::ApplicationModal);
    setFocusPolicy(Qt::StrongFocus);
    SetOpenFlag(D::ArpEdit_ON);
    SetCleanUpName("ArpEdit");
    SetForgetsEditAddress();

    m_panel = new Arp_Con(this);
    m_panel->setGeometry(6, 0, 828, 110);
    m_grid = new SeqClass(this);
    m_grid->setObjectName(QStringLiteral("ArpSeq"));
    m_grid->setGeometry(6, 115, 776, 405);
    m_grid->hide();
    m_exit = new Button_Class(this);
    m_exit->SetCaption(QStringLiteral("OK"));
    Global_Module::Set_But_RGB(*m_exit, 5);
    m_exit->TextColor = qRgb(0xEF, 0xEF, 0xEF);
    m_exit->FontSize = 10;
    m_exit->setGeometry(-74, 555, 52, 18);
    // Parked left of the window: hidden, as every control placed outside it.
    m_exit->hide();
    connect(m_exit, &Button_Class::Click, this, &QWidget::close);
    connect(m_panel, &Arp_Con::TitleWanted, this, &QWidget::setWindowTitle);
    connect(m_panel, &Arp_Con::PresetStepped, this, [this](int64_t n) { DisplayPreset(n); });

    // The lane numbers follow the order in which Arrange_Arp_Prg reads a block's lanes: 0 note, 1
    // velocity, 2 duration, 3 beat. Changing one side alone would mix up the lanes.
    connect(m_grid, &SeqClass::Changed_Note, this, [this](int s, int64_t v) { stepChanged(0, s, v); });
    connect(m_grid, &SeqClass::Changed_Vel, this, [this](int s, int64_t v) { stepChanged(1, s, v); });
    connect(m_grid, &SeqClass::Changed_Dur, this, [this](int s, int64_t v) { stepChanged(2, s, v); });
    connect(m_grid, &SeqClass::Changed_Beat, this, [this](int s, int64_t v) { stepChanged(3, s, v); });

    auto& hub = ModelNotifications::instance();
    Follow(&hub, &ModelNotifications::programPartChanged, [this](int channel, ModelNotifications::ProgramPart p) {
        // One window serves all channels and both domains, so a change to anything but the
        // arpeggiator shown is dropped here; otherwise it would overwrite ARP_VAL and the display.
        if (p != ModelNotifications::ProgramPart::Arp || DomainType != kProgram || channel != m_channel)
            return;
        if (const NQ1ProgClass* program = EditObjects::Read().program(channel))
            Arrange_Arp_Prg(program->DAT_ARP);
    });
    Follow(&hub, &ModelNotifications::arpParameterChanged, [this](int channel, int parameter) {
        if (DomainType != kProgram || channel != m_channel)
            return;
        // A parameter without a control on the panel has nothing to update.
        if (VtXVirPRGCont* c = m_panel->Control(parameter))
            Update_ARP_Par(*c, m_zone, parameter);
    });
    Follow(&hub, &ModelNotifications::multiZoneChanged, [this](int zone) {
        if (DomainType == kZone && zone == m_zone)
            Arrange_Arp_Mlt(zone);
    });
}

// Fills the window from the model before it is shown, then asks the instrument and notes the time
// for onActivated.
void ArpEdit::ShowMe(int64_t domain, int channel, int zone) {
    target(domain, channel, zone);
    show();
    raise();
    activateWindow();
    m_panel->RequestArp();
    s_askedAt = now();
}

// The domain is set first because Arrange_Arp_Prg, called further down, reads it. The channel is
// forced into 0 to 15, while the zone is limited only from below; Arrange_Arp_Mlt checks its upper
// end.
void ArpEdit::target(int64_t domain, int channel, int zone) {
    DomainType = domain;
    m_channel = std::clamp(channel, 0, 15);
    m_zone = std::max(0, zone);
    // Drops the zone number of an earlier target; Arrange_Arp_Mlt puts a number back when the zone
    // exists.
    setWindowTitle(QStringLiteral("Arp Settings"));
    m_panel->Initilize(domain, m_channel, m_zone);
    m_grid->InitializeMe(1.0f, true, false, true);
    m_grid->InitializePar(domain);
    ResizeMe();
    // Laid out whole for the values shown before anything arrives.
    showGrid(Arp_Module::ARP_VAL[9] == 1);
    // What the model holds shows at once (also with the instrument off); the
    // instrument's answer replaces it.
    if (domain == kZone) {
        Arrange_Arp_Mlt(m_zone);
    } else if (const NQ1ProgClass* program = EditObjects::Read().program(m_channel)) {
        Arrange_Arp_Prg(program->DAT_ARP);
    }
    // Needed even after the calls above, since they return without touching the panel when the
    // model has no usable data.
    m_panel->UpdateARP();
}

void ArpEdit::onActivated() {
    setFocus();
    // An activation 400 ms after ShowMe asks nothing, one after 1500 ms asks again.
    if (now() - s_askedAt < kOpeningAskMs)
        return;
    ask();
}

// Moves the window to the current channel before asking, if that has changed. The range test there
// has to come before target: a channel of 16 would be clamped to 15, never equal CUR_CHANNEL, and
// cause a rebuild on every call.
void ArpEdit::ask() {
    if (Win_Manage_Module::NQ1_Mode == 2)
        return;
    // A program window of another channel may have come to the front since:
    // the window edits the current channel's program again.
    if (DomainType == kProgram && Win_Manage_Module::NQ1_Mode == 0 && D::CUR_CHANNEL != m_channel &&
        D::CUR_CHANNEL >= 0 && D::CUR_CHANNEL <= 15)
        target(kProgram, D::CUR_CHANNEL, 0);
    m_panel->RequestArp();
}

void ArpEdit::onInstrumentReturned() {
    ask();
}

// The panel gives up its lower part to the grid. With the grid shown its bottom edge lies at 122
// whatever its own top is; without the grid it is 600 high and has room for all its controls.
void ArpEdit::showGrid(bool on) {
    if (on) {
        m_panel->resize(m_panel->width(), 122 - m_panel->y());
        m_grid->show();
    } else {
        m_grid->hide();
        m_panel->resize(m_panel->width(), 600);
    }
}

void ArpEdit::Update_ARP_Par(VtXVirPRGCont& control, int64_t, int64_t n) {
    // An index outside ARP_VAL counts as value 0 instead of reading past the array.
    const int64_t v = n >= 0 && n < int64_t(Arp_Module::ARP_VAL.size()) ? Arp_Module::ARP_VAL[size_t(n)] : 0;
    Arp_Con& p = *m_panel;
    p.Par_SetValueS(int(n));
    switch (n) {
    case 9:
        p.UpdateARP();
        showGrid(v == 1);
        break;
    case 10:
        // The step count comes from the control itself, not from ARP_VAL as in the other cases.
        m_grid->SetStepNum(int(control.mValue));
        break;
    case 17:
        // Parameter 18 depends on 17 only for a program: 19 hides it, 20 shows it.
        if (DomainType == kProgram)
            p.Par_SetVisibleS(18, v >= 20);
        break;
    case 14:
        // 0 shows 11 and 12 and hides 15, 1 does the reverse; with other values the three stay as
        // they are.
        if (v == 0 || v == 1) {
            p.Par_SetVisibleS(11, v == 0);
            p.Par_SetVisibleS(12, v == 0);
            p.Par_SetVisibleS(15, v == 1);
        }
        break;
    case 19:
        // At 5 only 20 shows, at 6 only 21, and at other values neither.
        p.Par_SetVisibleS(20, v == 5);
        p.Par_SetVisibleS(21, v == 6);
        break;
    case 3:
        if (v == 0 || v == 1) {
            p.Par_SetVisibleS(2, v == 0);
            p.Par_SetVisibleS(4, v == 1);
        }
        break;
    default:
        break;
    }
}

// The block is decoded whole before anything is written, so a refused block leaves ARP_VAL, the
// panel and the grid unchanged. An empty block is an ordinary case and is not logged.
bool ArpEdit::Arrange_Arp_Prg(const MemoryBlock& block) {
    const auto loaded = ArpBlock::Load(block);
    if (!loaded && block.isEmpty())
        return false; // nothing arrived yet
    if (!loaded) {
        Platform::LogError("arpeggiator window",
                           QStringLiteral("an arpeggiator block of %1 bytes is too short for what it holds; "
                                          "nothing shown")
                               .arg(block.size())
                               .toUtf8()
                               .constData());
        return false;
    }
    auto& v = Arp_Module::ARP_VAL;
    for (int n : kLoadOrder)
        v[size_t(n)] = loaded->values[size_t(n)];
    v[17] = loaded->values[17];
    v[18] = loaded->values[18];
    // A program block brings no value for 23, so one left by a zone shown earlier is cleared.
    v[23] = 0;
    // Without a grid, slot 10 keeps its former step count.
    if (loaded->grid)
        v[10] = loaded->values[10];
    // A preset shown in a zone's window keeps the zone in the title.
    if (DomainType != kZone)
        setWindowTitle(QStringLiteral("Arp Settings"));
    m_panel->UpdateARP();
    showGrid(loaded->grid);
    if (loaded->grid) {
        // The count goes to the grid before the steps; with 16 steps the loop fills 0 to 15.
        m_grid->SetStepNum(loaded->steps);
        for (int s = 0; s < loaded->steps; ++s) {
            m_grid->set_NOTE(s, loaded->lanes[0][size_t(s)]);
            m_grid->set_VEL(s, loaded->lanes[1][size_t(s)]);
            m_grid->set_DUR(s, loaded->lanes[2][size_t(s)]);
            m_grid->set_BEAT(s, loaded->lanes[3][size_t(s)]);
        }
    }
    return true;
}

// Without an edit multi, or for a zone past those it has, the display stays as it was.
void ArpEdit::Arrange_Arp_Mlt(int zone) {
    const MultiClass* multi = EditObjects::Read().multi();
    if (!multi || zone < 0 || zone >= multi->WalkedZones())
        return;
    // Zones count from 0 inside and from 1 in the title, so zone 0 reads "Zone 1".
    setWindowTitle(QStringLiteral("Arp Settings - Zone ") + QString::number(zone + 1));
    auto& v = Arp_Module::ARP_VAL;
    for (int n : kLoadOrder)
        v[size_t(n)] = multi->r_MULTI_PAR_VALUE(470, zone, n);
    v[23] = multi->r_MULTI_PAR_VALUE(470, zone, 23);
    m_panel->UpdateARP();
    const bool grid = v[9] == 1;
    showGrid(grid);
    if (!grid)
        return;
    // The clamp keeps the loop below within kMaxSteps; a negative count becomes 0 and fills no
    // step. ARP_VAL gets the clamped number, so it agrees with the grid.
    const int n = int(std::clamp<int64_t>(multi->r_MULTI_PAR_VALUE(470, zone, 10), 0, ArpBlock::kMaxSteps));
    v[10] = n;
    m_grid->SetStepNum(n);
    for (int s = 0; s < n; ++s) {
        // Notes and velocities are taken as signed bytes, so 255 becomes -1; durations and beats
        // go through unchanged.
        m_grid->set_NOTE(s, int8_t(multi->read_ZONE_Arp_SQ_NOTE(zone, s)));
        m_grid->set_VEL(s, int8_t(multi->read_ZONE_Arp_SQ_VEL(zone, s)));
        m_grid->set_DUR(s, multi->read_ZONE_Arp_SQ_DUR(zone, s));
        m_grid->set_BEAT(s, multi->read_ZONE_Arp_SQ_BEAT(zone, s));
    }
}

bool ArpEdit::DisplayPreset(int64_t n) {
    const auto& store = D::NQ1OBJ;
    const ObjArpClass* p = store ? NQ1Class::At(store->Arp_Obj, n) : nullptr;
    if (!p)
        return false;
    // An empty slot shows its empty name: the display never keeps a preset that was not chosen.
    m_panel->aLCD()->SetCaption(0, QString::fromLatin1(p->Name()).trimmed(), 0, 0);
    // The settings start after the first 20 bytes and need at least 10 more. With 30 bytes a block
    // of 10 is passed on; with 29 only the name changes and the former settings stay.
    if (p->DATA.size() >= 20 + 10)
        Arrange_Arp_Prg(p->DATA.mid(20, p->DATA.size() - 20));
    // Tells whether the slot holds data, not whether its settings could be shown.
    return p->DATA.size() > 0;
}

void ArpEdit::stepChanged(int lane, int step, int64_t value) {
    Arp_Module::StepChanged(DomainType, m_channel, m_zone, lane, step, value);
}

void ArpEdit::ResizeMe() {
    m_grid->ResizeMe(width(), height());
}

void ArpEdit::keyPressEvent(QKeyEvent* event) {
    // Tested before CloseKey, so that Escape ends a running wait first and reaches CloseKey only
    // when none is running.
    if (event->key() == Qt::Key_Escape && m_panel->Asking()->Running()) {
        m_panel->Asking()->Cancel(); // the wait goes, the window stays
        return;
    }
    if (CloseKey(this, event))
        return;
    // Handling the key can end with this window deleted, so the base class is called only if the
    // pointer still holds.
    const QPointer<ArpEdit> self(this);
    if (Win_Manage_Module::Win_Key_Down(this, 0, 0, Platform::TypedText(*event)))
        return;
    if (self)
        QWidget::keyPressEvent(event);
}

void ArpEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Graphics g(painter, width(), height());
    Global_Module::PaintBackground_EDIT(g, width(), height());
}

void ArpEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The constructor sets the window's size before it creates the grid, so the grid may still be
    // missing here.
    if (m_grid)
        ResizeMe();
}

// The names must match those the other windows give to SetCleanUpName, as ArpLib does. The library
// may be a child of this window, so it is closed before this window goes.
void ArpEdit::closeEvent(QCloseEvent* event) {
    // The windows that came with this one close with it.
    Commands::Run(Commands::Names::CloseByCleanUpName, "ArpLib");
    Commands::Run(Commands::Names::CloseByCleanUpName, "ArpSelect");
    QWidget::closeEvent(event);
}
