/*
 * Shows and edits the four-lane controller sequencer of one program channel or one zone. Edits
 * leave through EditPath or a parameter control, and changes to the model come back as
 * notifications that redraw only what they concern. Target() is the number that ties this
 * together: it finds the block, filters the notifications and is handed to the setting groups, so
 * handTarget must follow each change of channel or zone. Blocks are requested from the instrument
 * through askSequencer, and a request that fails is marked on the display. The lanes hold their
 * own copy of the steps, filled from the block by Display_CCS.
 */
#include "editors/performance/ccsWin.h"

#include "state/Declaration_Module.h"
#include "windows/frame/OperationWindow.h"
#include "state/Win_Manage_Module.h"
#include "editors/performance/CCSLib.h"
#include "editors/performance/CCSSelect.h"
#include "model/CCS_Class.h"
#include "editors/performance/CCS_Module.h"
#include "editors/performance/SQ_ScrollClass.h"
#include "editors/performance/SeqCC_Class.h"
#include "editors/performance/SeqCC_Group.h"
#include "editors/performance/StepScroll_Class.h"
#include "model/EditPath.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "platform/CommandNames.h"
#include "platform/WindowPlacement.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/canvas/LCDClass.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace D = Declaration_Module;

namespace {

constexpr int kLaneTops[] = {44, 214, 384, 554};
constexpr int kGroupTops[] = {43, 214, 384, 554};
constexpr int kIndLefts[] = {726, 726, 720, 720};
constexpr int kIndTops[] = {64, 235, 405, 566};
// Where the display's second line starts: right of "Edited CC Seq".
constexpr int kNotReceivedLeft = 108;

// The window deletes itself on close, so this pointer has to clear itself; the next instance()
// call then builds a fresh window.
QPointer<ccsWin> s_window;

Button_Class* button(QWidget* parent, const QString& caption, const QString& tip, QRect at) {
    auto* b = new Button_Class(parent);
    b->SetCaption(caption);
    b->setToolTip(tip);
    b->FontSize = 10;
    b->Bold = false;
    b->TextColor = qRgb(0xFF, 0xFF, 0xFF);
    b->RC = b->GC = b->BC = 35;
    b->setGeometry(at);
    // The button is also the context object, so the connection ends with it.
    QObject::connect(b, &Button_Class::OpenMe, b, [b] { Global_Module::Set_But_RGB(*b, 3); });
    return b;
}

} // namespace

ccsWin& ccsWin::instance() {
    if (!s_window)
        s_window = new ccsWin();
    return *s_window;
}

// With no sequencer window open, the current channel stands in for the edited one.
int ccsWin::EditedChannel() {
    const ccsWin* w = ifOpen();
    return w ? w->Target() : D::CUR_CHANNEL;
}

void ccsWin::StartUp() {
    CCS_Module::StartUp();
    Commands::Register(Commands::Names::ProgramCCSequencer, nullptr,
                       [] { instance().ShowMe(EditObjects::CurrentLayer()); });
    // While a multi is edited the current channel holds the current zone.
    Commands::Register(Commands::Names::MultiCCSequencer, nullptr,
                       [] { instance().ShowMe(EditObjects::CurrentZone()); });
    // The preset chooser and the library exclude each other: opening either one closes the other
    // first.
    Commands::Register(Commands::Names::CCSPresetChooser, nullptr, [] {
        if (CCSLib* lib = CCSLib::ifOpen())
            lib->close();
        CCSSelect::instance().ShowCCSSelect(55);
    });
    Commands::Register(Commands::Names::CCSLibrary, nullptr, [] {
        if (CCSSelect* chooser = CCSSelect::ifOpen())
            chooser->close();
        CCSLib::instance().ShowMe();
    });
    // Uses ifOpen, not instance(), so that passing controller traffic never opens the window.
    Commands::Register(Commands::Names::CCSequencerIndicator, nullptr, [](int controller, int value) {
        if (ccsWin* w = ifOpen())
            w->Fire_Indicator(controller, value);
    });
}

ccsWin::ccsWin() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ccsWin"));
    setWindowTitle(QStringLiteral("Untitled"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setMinimumSize(256, 256);
    setMaximumSize(32000, 32000);
    resize(kWidth, kHeight);
    // The line is the display's "not received"; its tip says why.
    m_ask = new OperationLine(this, [this](const QString& text) {
        // The display is created further down, hence the null test. While a request is running its
        // messages are kept off the tip.
        if (m_lcd && !m_ask->Running())
            m_lcd->setToolTip(text);
    });
    SetOpenFlag(CCS_Module::ccsWin_ON);
    SetCleanUpName("ccsWin");
    SetForgetsEditAddress();

    // Group 4 holds the settings the lanes share. It is built ahead of the lane groups because the
    // display is placed inside it.
    m_groups[4] = new SeqCC_Group(4, Target(), this);
    m_groups[4]->move(0, 0);
    m_lcd = new LCDClass(m_groups[4]);
    m_lcd->setGeometry(14, 11, 170, 20);
    m_lcd->style = 0;
    // Captions are addressed in the order the labels are added: 0 is the sequencer name across the
    // full width, 1 the red "not received" text in the 62 pixels from 108 to 170.
    m_lcd->Add_Label(0, 0, m_lcd->width(), 20, false, 13, true, qRgb(0xFF, 0xFF, 0xFF));
    m_lcd->SetCaption(0, QStringLiteral("Edited CC Seq"), 0, 0);
    m_lcd->Add_Label(kNotReceivedLeft, 2, m_lcd->width() - kNotReceivedLeft, 18, false, 10, false,
                     qRgb(0xFF, 0x59, 0x59));
    connect(m_lcd, &LCDClass::Click, this, [this](int) { ccsLCD_Click(); });
    // A wait that ended without the sequencer leaves the editor's own on show: the display says so.
    connect(m_ask, &OperationLine::ended, this, [this](const InstrumentOperation::Result& result) {
        if (result.ok())
            return;
        // m_asked, not Target(), is marked, because the user may have moved to another channel
        // while the request was running.
        m_notRead = m_asked;
        showReceived();
    });

    m_write = button(this, QStringLiteral("Write"), QStringLiteral("Save ARP settings"), QRect(634, 2, 60, 20));
    m_copy = button(this, QStringLiteral("Copy From"), QStringLiteral("Copy CC seq from other Programs"),
                    QRect(694, 2, 74, 20));
    m_receive = button(this, QStringLiteral("Receive"), QStringLiteral("Receive current CC Seq settings"),
                       QRect(768, 2, 60, 20));
    connect(m_write, &Button_Class::Click, this, &ccsWin::ButWRITE_Click);
    connect(m_copy, &Button_Class::Click, this, &ccsWin::ButCOPY_Click);
    connect(m_receive, &Button_Class::Click, this, &ccsWin::ButRQ_Click);

    m_len = new SQ_ScrollClass(this);
    // The slider holds the step count less one: positions 0..63 stand for 1..64 steps, and the
    // caption adds the one back.
    m_len->Min = 0;
    m_len->Max = 63;
    m_len->Value = 0;
    m_len->LargeChange = 2;
    m_len->Orient = 1;
    m_len->setGeometry(634, 24, 96, 18);
    m_len->GetCaption = [this] { return QString::number(m_len->Value + 1); };
    connect(m_len, &SQ_ScrollClass::Changed, this, [this] {
        // The lanes are laid out for the new length first; then the value goes to the step-count
        // control, which passes it on for the current target.
        set_CC_SeqLength(int(m_len->Value));
        if (VtXVirCCSCont* c = CCS_Module::Control(CCS_Module::kSteps))
            c->PutValue(Target(), 0, m_len->Value);
    });

    for (int i = 0; i < 4; ++i) {
        auto* g = new SeqCC_Group(i, Target(), this);
        g->move(0, kGroupTops[i]);
        m_groups[size_t(i)] = g;

        auto* lane = new SeqCC_Class(i, this);
        lane->setGeometry(276, kLaneTops[i], 432, 170);
        lane->ResizeMe(width());
        lane->InitializeCCS();
        // The lane fetches its steps through this callback. The block is looked up at each call,
        // so a change of target needs no new wiring; without a block the values stay untouched.
        lane->get_MemValues = [this, i](MemoryBlock& values) {
            if (CCS_Class* b = block())
                b->get_ccSequencer(i, values);
        };
        lane->Changed = [this, i](int step, int value) { stepChanged(i, step, value); };
        m_lanes[size_t(i)] = lane;

        auto* ind = new ccIndClass(this);
        ind->setGeometry(kIndLefts[i], kIndTops[i], 4, 128);
        m_ind[size_t(i)] = ind;

        // One timer per lane, so each indicator goes dark on its own, kIndicatorMs after it was
        // lit.
        auto* t = new Platform::WaitTimer(this);
        t->setSingleShot(true);
        t->setInterval(kIndicatorMs);
        connect(t, &Platform::WaitTimer::timeout, this, [this, i] { TMindic_Action(i); });
        m_timers[size_t(i)] = t;
    }
    m_steps = new StepScroll_Class(this);
    m_steps->setGeometry(276, 724, 323, 18);
    // One scroller moves all four lanes together, but only lane 0 reports its layout back to it.
    connect(m_steps, &StepScroll_Class::Scroll_SetLeft, this, [this](int left) {
        for (SeqCC_Class* lane : m_lanes)
            lane->ScrollSetLeft(left);
    });
    connect(m_lanes[0], &SeqCC_Class::set_Seq_Scroller, m_steps, &StepScroll_Class::setSeq_Length);
    // Comes after the child widgets are built, since the handlers reach for the display, the
    // groups and the lanes.
    follow();
    ResizeMe();
}

ccsWin::~ccsWin() = default;

void ccsWin::follow() {
    auto& hub = ModelNotifications::instance();
    // What another channel's block does is not this window's: it keeps its display and its name.
    Follow(&hub, &ModelNotifications::programPartChanged, [this](int channel, ModelNotifications::ProgramPart p) {
        if (p == ModelNotifications::ProgramPart::CCSequencer && channel == Target()) {
            // The mark is cleared before Display_CCS, which ends up in showReceived and would
            // otherwise write "not received" over data that has just arrived.
            if (channel == m_notRead) {
                m_notRead = -1;
                m_lcd->setToolTip(QString());
            }
            Display_CCS();
        }
    });
    // Another channel or zone chosen: the window edits its sequencer.
    Follow(&hub, &ModelNotifications::programSelected, [this](int, int) {
        m_program = EditObjects::CurrentLayer();
        handTarget();
    });
    Follow(&hub, &ModelNotifications::zoneSelected, [this](int zone) {
        m_zone = ZoneRef{zone};
        handTarget();
    });
    // That zone shown in the multi editor: the window shows its sequencer,
    // so that what it shows is what its edits change.
    Follow(&hub, &ModelNotifications::multiZoneChanged, [this](int zone) {
        // The last test lets later changes to the zone already on show pass without drawing and
        // asking again; Display_CCS records the shown one in m_shown.
        if (DomainType != kZone || zone != m_zone.zone || zone == m_shown)
            return;
        setWindowTitle(QStringLiteral("Zone %1 MIDI CC Step Sequencer").arg(zone + 1));
        Display_CCS();
        ModelOutbound::current().askPart(ModelOutbound::Part::SetupCCS, 0, 0, zone);
    });
    Follow(&hub, &ModelNotifications::ccsParameterChanged, [this](int channel, int parameter, int lane, int step) {
        if (channel != Target())
            return;
        // Every parameter but the step values is redrawn through Display_Param; step values go to
        // the lane below.
        if (parameter != CCS_Class::kStepParameter) {
            Display_Param(parameter, lane);
            return;
        }
        // A step stored by another path than this lane's own gesture: the lane shows it.
        CCS_Class* b = block();
        if (!b || lane < 0 || lane > 3)
            return;
        MemoryBlock values(65);
        b->get_ccSequencer(lane, values);
        SeqCC_Class* l = m_lanes[size_t(lane)];
        // Only a differing step is written. After the lane's own edit both values already match,
        // so the gesture in progress is left alone.
        if (step >= 0 && step < 64 && l->xValue.byteAt(step) != values.byteAt(step))
            l->SetValue(step, values.byteAt(step), false);
    });
}

void ccsWin::ShowMe(LayerRef program) {
    m_program = program;
    open(kProgram);
}

void ccsWin::ShowMe(ZoneRef zone) {
    m_zone = zone;
    open(kZone);
}

// The result can be null and is not kept: callers look the block up afresh and test it each time.
CCS_Class* ccsWin::block() const {
    return CCS_Module::BlockOf(Target());
}

// Points the groups at the current target and updates the "not received" text. The lanes keep
// their steps until Display_CCS runs.
void ccsWin::handTarget() {
    for (SeqCC_Group* g : m_groups)
        if (g)
            g->SetChannel(Target());
    showReceived();
}

void ccsWin::showReceived() {
    if (!m_lcd)
        return;
    // m_notRead is -1 when no request has failed. The text shows only while the failed channel or
    // zone is the target, so moving away hides it and coming back shows it again.
    m_lcd->SetCaption(1, m_notRead >= 0 && m_notRead == Target() ? kNotReceived : QString(), 0, 0);
}

void ccsWin::open(int domainType) {
    // Receive and the handler for zone changes also go by this value, so it has to match the
    // channel or zone that ShowMe has just stored.
    DomainType = domainType;
    handTarget();
    if (domainType == kProgram)
        setWindowTitle(QStringLiteral("Program MIDI CC Step Sequencer"));
    else if (domainType == kZone)
        setWindowTitle(QStringLiteral("Zone %1 MIDI CC Step Sequencer").arg(m_zone.zone + 1));
    // Fitted only while hidden, so that calling up a window already on screen keeps the size the
    // user gave it.
    if (!isVisible())
        Platform::WindowPlacement::FitSize(*this, QSize(kWidth, kLeastHeight));
    ResizeMe();
    Display_CCS();
    show();
    raise();
    activateWindow();
}

void ccsWin::ResizeMe() {
    const int W = width(), H = height();
    // The lanes come first, because everything below is placed from their new edges.
    for (SeqCC_Class* lane : m_lanes)
        lane->ResizeMe(W);
    SeqCC_Class* last = m_lanes[3];
    // Stretches the length slider to the right edge of the last lane. A lane 432 wide at 276 ends
    // at 708, which leaves 74 from 634; at 20 or less the old width stays.
    const int w = last->x() + last->width() - m_len->x();
    if (w > 20)
        m_len->setBounds(m_len->x(), m_len->y(), w, m_len->height());
    const int x = m_lanes[0]->x() + m_lanes[0]->width() + 4;
    for (ccIndClass* ind : m_ind)
        ind->move(x, ind->y());
    // The scroller goes under the last lane if there is room: a lane at 554 with height 170 gives
    // t = 726, so the window must be taller than 736. Otherwise it moves up beside Receive.
    const int t = last->y() + last->height() + 2;
    if (t + 10 < H) {
        m_steps->setGeometry(last->x(), t, last->width(), m_steps->height());
    } else {
        const int left = m_receive->x() + m_receive->width() + 2;
        // Relies on the length slider's new width set above. If that slider ends at 708 and
        // Receive at 828, w2 is 708 - 830 = -122, so the scroller takes 100 instead.
        const int w2 = m_len->x() + m_len->width() - left;
        m_steps->setGeometry(left, m_receive->y() + 2, w2 > 40 ? w2 : 100, m_steps->height());
    }
    for (SeqCC_Class* lane : m_lanes)
        lane->setSeq_Scroller();
}

void ccsWin::Display_CCS() {
    CCS_Class* b = block();
    if (!b)
        return;
    // Recorded only once a block was found, so a zone that could not be drawn does not count as
    // shown.
    m_shown = Target();
    for (SeqCC_Group* g : {m_groups[0], m_groups[1], m_groups[2], m_groups[3], m_groups[4]})
        g->RefreshAll();
    m_lcd->SetCaption(0, b->get_Name().trimmed(), 0, 0);
    showReceived();
    for (int i = 0; i < 4; ++i)
        set_CC_Mode(i);
    set_CC_sync();
    // The block counts steps from 1 and the slider from 0: 16 steps set position 15, which is
    // captioned 16.
    m_len->SetPosition(b->get_StepNo() - 1, false);
    for (SeqCC_Class* lane : m_lanes)
        lane->setMemValues();
    set_CC_indicators();
    m_lanes[0]->setSeq_Scroller();
}

void ccsWin::Display_Param(int parameter, int group) {
    // Done for any lane, as Fire_Indicator compares against the cached controller numbers and
    // would otherwise light for the old one.
    if (parameter == CCS_Module::kMidiCC)
        set_CC_indicators();
    if (group >= 0 && group <= 3) {
        m_groups[size_t(group)]->Par_SetValbyOffs(parameter);
        if (parameter == CCS_Module::kMode)
            set_CC_Mode(group);
    } else if (group == 4) {
        m_groups[4]->Par_SetValbyOffs(parameter);
        if (parameter == CCS_Module::kSync)
            set_CC_sync();
        // The lanes were laid out again for the new step count: they show the block's steps.
        if (parameter == CCS_Module::kSteps) {
            // Keeps the slider in line with the block when the count was changed by something
            // other than the slider.
            if (CCS_Class* b = block())
                m_len->SetPosition(b->get_StepNo() - 1, false);
            for (SeqCC_Class* lane : m_lanes)
                lane->setMemValues();
            m_lanes[0]->setSeq_Scroller();
        }
    }
}

void ccsWin::set_CC_SeqLength(int position) {
    m_len->SetPosition(position, false);
    for (SeqCC_Class* lane : m_lanes)
        lane->setSeq_Length(position);
}

void ccsWin::set_CC_Mode(int lane) {
    CCS_Class* b = block();
    if (!b || lane < 0 || lane > 3)
        return;
    // A lane's step display is shown only in mode 0. The scroller goes away once no lane is left
    // to scroll.
    m_lanes[size_t(lane)]->setVisible(b->get_c_Mode(lane) == 0);
    bool any = false;
    // isHidden is used because isVisible is false for every child of a window not yet on screen,
    // and Display_CCS runs before show().
    for (SeqCC_Class* l : m_lanes)
        any = any || !l->isHidden();
    m_steps->setVisible(any);
}

void ccsWin::set_CC_sync() {
    // The note value setting is offered only while the sync value is below 3.
    if (CCS_Class* b = block())
        m_groups[4]->Par_SetVisibleF(CCS_Module::kNoteValue, b->get_Sync() < 3);
}

void ccsWin::set_CC_indicators() {
    // Keeps the four controller numbers at hand, so Fire_Indicator needs no block. Without a block
    // the old numbers stay.
    if (CCS_Class* b = block())
        for (int i = 0; i < 4; ++i)
            indCC[size_t(i)] = b->get_c_MIDICC(i);
}

void ccsWin::Fire_Indicator(int controller, int value) {
    // Controller 32 lights no indicator, even if a lane is set to it.
    if (controller == 32)
        return;
    // The search goes on after a match, so lanes that share a controller light up together.
    for (int i = 0; i < 4; ++i)
        if (controller == indCC[size_t(i)]) {
            m_ind[size_t(i)]->setValue(value);
            m_timers[size_t(i)]->start();
        }
}

void ccsWin::TMindic_Action(int lane) {
    m_ind[size_t(lane)]->setValue(0);
}

// This call and the three below go to all four lanes, hidden ones included, so that none falls
// behind the others.
void ccsWin::undo_CC() {
    for (SeqCC_Class* l : m_lanes)
        l->undo_Pre();
}
void ccsWin::undo_CC_Add() {
    for (SeqCC_Class* l : m_lanes)
        l->undo_Add();
}
void ccsWin::undo_CC_Apply() {
    for (SeqCC_Class* l : m_lanes)
        l->undo_Apply();
}
void ccsWin::undo_CC_Redo() {
    for (SeqCC_Class* l : m_lanes)
        l->undo_Redo();
}

void ccsWin::stepChanged(int lane, int step, int value) {
    // Without a block there is nothing to store the step in, so no edit is made.
    if (block())
        EditPath::Apply(CCS_Module::StepEdit(Target(), lane, step, value));
}

void ccsWin::ButWRITE_Click() {
    Commands::Run(Commands::Names::CCSPresetWriteDialog, m_lcd->Caption[0].toLatin1());
}

void ccsWin::ButCOPY_Click() {
    Commands::Run(Commands::Names::CCSLibrary);
}

void ccsWin::ButRQ_Click() {
    // The first argument is the kind of request: 0 asks for a channel's sequencer, 1 for a zone's.
    if (DomainType == kProgram)
        askSequencer(0, m_program.channel, true);
    else if (DomainType == kZone)
        askSequencer(1, m_zone.zone, true);
}

void ccsWin::askSequencer(int mode, int channel, bool byUser) {
    // Kept for the handler of a request that ends without success, which marks this number as not
    // received.
    m_asked = channel;
    // No instrument answers: there is nothing to wait for. The display says
    // that what it shows was not received, the tip why and when it comes.
    if (!Global_Module::offline) {
        if (mode == 0)
            ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCCS, 0, channel);
        else
            ModelOutbound::current().askPart(ModelOutbound::Part::SetupCCS, 0, 0, channel);
        m_ask->Cancel();
        m_notRead = channel;
        showReceived();
        const QString what = mode == 0 ? QStringLiteral("The CC sequencer of channel %1").arg(channel + 1)
                                       : QStringLiteral("The CC sequencer of zone %1").arg(channel + 1);
        m_lcd->setToolTip(OperationLine::NotReceivedText(
            what + QStringLiteral(" was not received."),
            QStringLiteral("Receive asks for it once the instrument is connected.")));
        return;
    }
    // Mode and channel are captured by value, as the step can run after this call has returned and
    // its arguments are gone.
    auto build = [mode, channel] {
        InstrumentOperation::Step ask;
        ask.send = [mode, channel] {
            if (mode == 0)
                ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCCS, 0, channel);
            else
                ModelOutbound::current().askPart(ModelOutbound::Part::SetupCCS, 0, 0, channel);
            return true;
        };
        // A zone's sequencer is announced under the zone as channel.
        ask.await = OperationAwait::Part(channel, ModelNotifications::ProgramPart::CCSequencer);
        ask.waitsFor = mode == 0 ? QStringLiteral("the CC sequencer of channel %1").arg(channel + 1)
                                 : QStringLiteral("the CC sequencer of zone %1").arg(channel + 1);
        return std::vector<InstrumentOperation::Step>{ask};
    };
    if (byUser)
        m_ask->StartAsked(build);
    else
        m_ask->Start(build);
}

void ccsWin::ccsLCD_Click() {
    Commands::Run(Commands::Names::CCSPresetChooser);
}

void ccsWin::onActivated() {
    setFocus();
    // Another window may have chosen another channel or zone since.
    m_program = EditObjects::CurrentLayer();
    m_zone = EditObjects::CurrentZone();
    handTarget();
    // NQ1_Mode doubles as the kind of request: 0 for a channel, 1 for a zone. With another value,
    // activation asks for nothing.
    if (Win_Manage_Module::NQ1_Mode == 0 || Win_Manage_Module::NQ1_Mode == 1)
        askSequencer(int(Win_Manage_Module::NQ1_Mode), Target());
}

void ccsWin::keyPressEvent(QKeyEvent* event) {
    // Escape first ends a running request; only without one does it reach the shared key handling
    // below.
    if (event->key() == Qt::Key_Escape && m_ask->Running()) {
        m_ask->Cancel();
        return;
    }
    // The lanes' step edits are undone and redone with the platform's keys.
    if (event->matches(QKeySequence::Undo)) {
        undo_CC_Apply();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        undo_CC_Redo();
        return;
    }
    const QString key = Win_Manage_Module::KeyCodeText(*event);
    // The shared window keys come first, and Qt's own handling gets only what they did not take.
    if (!Win_Manage_Module::Win_Key_Down(this, D::CUR_CHANNEL, D::CUR_LAYER, key,
                                         event->modifiers().testFlag(Qt::ControlModifier)))
        QWidget::keyPressEvent(event);
}

void ccsWin::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ResizeMe();
}

void ccsWin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x1B, 0x1B, 0x1B));
}

void ccsWin::closeEvent(QCloseEvent* event) {
    // Stopped first, so that no indicator is reset while the window is closing.
    for (Platform::WaitTimer* t : m_timers)
        t->stop();
    // The library and the chooser belong to this window.
    if (CCSLib* lib = CCSLib::ifOpen())
        lib->close();
    if (CCSSelect* chooser = CCSSelect::ifOpen())
        chooser->close();
    QWidget::closeEvent(event);
}
