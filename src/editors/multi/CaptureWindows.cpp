/*
 * Two small floating windows collect a key range or a velocity range from what the user plays and
 * write it to the place named by a kind code. StartUp registers commands that pass a played note
 * or velocity to the window if it is open; SetValue updates the range object, and OK runs apply,
 * which calls ApplyKeyRange or ApplyVelocityRange. These return an empty text or a failure
 * message, which the base class CaptureWindow shows. The base also handles the open flag and the
 * close after focus is lost. ShowMe sets kind and target, so it must come before OK.
 */
#include "editors/multi/CaptureWindows.h"

#include "platform/Canvas.h"
#include "editors/multi/SetupWin.h"
#include "editors/multi/SetupZoneCon.h"
#include "model/ModelOutbound.h"
#include "params/New_ProgramModule.h"
#include "params/New_SetupModule.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "platform/Graphics.h"
#include "platform/NestedLoop.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/KeyZoneClass.h"
#include "ui/widgets/canvas/ZoneKeyClass.h"
#include "ui/widgets/canvas/ZoneVelClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "windows/frame/EditorWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace Capture {

namespace {

namespace D = Declaration_Module;

// The windows delete themselves on close, and QPointer turns null when that happens. The deletion
// comes later than the close, so Closed() is tested as well.
QPointer<NoteCatch> s_note;
QPointer<VeloCatch> s_velo;

bool is(const QString& kind, const char* code) {
    return kind.compare(QLatin1String(code), Qt::CaseInsensitive) == 0;
}

// False when the row is missing: then nothing of the pair is written.
bool put(const New_SetupModule::RowArray& rows, int index, int64_t channel, int64_t which, int value) {
    if (index < 0 || size_t(index) >= rows.size() || !rows[size_t(index)])
        return false;
    rows[size_t(index)]->PutValue(channel, which, value);
    return true;
}

// Only an empty slot is tested for, so index must lie inside VTXLAY; the callers pass 106 and 107.
bool putLayer(int index, int64_t channel, int64_t layer, int value) {
    auto& c = New_ProgramModule::VTXLAY[size_t(index)];
    if (!c)
        return false;
    c->PutValue(channel, layer, value);
    return true;
}

// The zone pane shows the zone written to: its bars follow at once.
SetupZoneCon* paneShowing(int zone) {
    SetupWin* w = SetupWin::ifOpen();
    return w && w->Zone() == ZoneRef{zone} ? w->ZonePanel() : nullptr;
}

QLabel* label(QWidget* parent, QRect at, const QString& text, const char* colour) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(colour)));
    return l;
}

Button_Class* button(QWidget* parent, const QString& caption, QPoint at) {
    auto* b = new Button_Class(parent);
    b->SetCaption(caption);
    Global_Module::Set_But_RGB(*b, 5);
    b->TextColor = qRgb(0xEF, 0xEF, 0xEF);
    b->FontSize = 11;
    b->setGeometry(at.x(), at.y(), 52, 18);
    return b;
}

const QString kNoRow = QStringLiteral("The range was not written: the editor's controls are not ready.");

} // namespace

// Takes two notes in either order: 60 and then 48 give 48 to 60. The first note only fills
// CatchNote1 and Count and returns false, so ValueL and ValueH keep the earlier range until the
// second. A third note starts a new pair.
bool NoteRange::SetValue(int note) {
    if (Count != 0) {
        CatchNote2 = note;
        ValueL = std::min(CatchNote1, note);
        ValueH = std::max(CatchNote1, note);
        Count = 0;
        return true;
    }
    CatchNote1 = note;
    // This kind wants a single note, so the note is a complete range at once and Count stays 0.
    if (is(TypeX, "S463")) {
        ValueL = ValueH = note;
        return true;
    }
    Count = 1;
    return false;
}

// INCR alternates between the low and the high velocity. The first sets both ends, so the range is
// usable at once: 40 gives 40 to 40, then 100 gives 40 to 100. A second velocity below the first
// is raised to it, not swapped as notes are: 90 and then 30 give 90 to 90. The returned text names
// the velocity as played.
QString VelocityRange::SetValue(int velocity) {
    const bool first = INCR == 0;
    ValueN[size_t(INCR)] = velocity;
    if (first)
        ValueN[1] = ValueN[0];
    else if (ValueN[1] < ValueN[0])
        ValueN[1] = ValueN[0];
    INCR = first ? 1 : 0;
    ValueL = ValueN[0];
    ValueH = ValueN[1];
    return (first ? QStringLiteral("Low ") : QStringLiteral("Hi ")) + QString::number(velocity);
}

// The kind decides what the indexes mean: Lindex is the zone for "Szone" and the layer for
// "LZone", where CIndex is the channel. A kind that matches no branch writes nothing and returns
// the empty text.
QString ApplyKeyRange(const NoteRange& r) {
    using New_SetupModule::MLT_RIFF;
    using New_SetupModule::MLT_ZONE;
    const QString& k = r.TypeX;
    if (is(k, "Szone")) {
        if (!put(MLT_ZONE, 17, 0, r.Lindex, r.ValueL) || !put(MLT_ZONE, 18, 0, r.Lindex, r.ValueH))
            return kNoRow;
        if (SetupZoneCon* pane = paneShowing(r.Lindex))
            pane->ZoneKey()->Set_Zone(r.ValueL, r.ValueH);
        return {};
    }
    if (is(k, "LZone")) {
        if (!putLayer(106, r.CIndex, r.Lindex, r.ValueL) || !putLayer(107, r.CIndex, r.Lindex, r.ValueH))
            return kNoRow;
        return {};
    }
    // The arpeggiator panel writes the range to what it edits (its program or zone).
    if (is(k, "S432") || is(k, "P432"))
        return Commands::Call(Commands::Names::ArpKeyRange, r.ValueL, r.ValueH).value_or(false)
                   ? QString()
                   : QStringLiteral("The key range was not written: the arpeggiator window is closed.");
    // A high of -1 means that the kind has no upper row: "S463" takes a single note and writes it
    // to row 265 alone, while "S466" writes the pair 266 and 267.
    const struct {
        const char* kind;
        int low, high;
    } riff[] = {{"S466", 266, 267}, {"S468", 268, 269}, {"S463", 265, -1}};
    for (const auto& t : riff)
        if (is(k, t.kind)) {
            if (!put(MLT_RIFF, t.low, 0, r.Lindex, r.ValueL) ||
                (t.high >= 0 && !put(MLT_RIFF, t.high, 0, r.Lindex, r.ValueH)))
                return kNoRow;
            return {};
        }
    return {};
}

QString ApplyVelocityRange(const VelocityRange& r) {
    using New_SetupModule::MLT_ZONE;
    if (!is(r.TypeX, "Szone"))
        return {};
    // Through the zone controls, so the edit multi keeps what is sent.
    if (!put(MLT_ZONE, 34, 0, r.LIndex, r.ValueL) || !put(MLT_ZONE, 35, 0, r.LIndex, r.ValueH))
        return kNoRow;
    if (SetupZoneCon* pane = paneShowing(r.LIndex))
        pane->VelZone()->Set_Zone(r.ValueL, r.ValueH);
    return {};
}

// --- the frame

CaptureWindow::CaptureWindow(QSize size, int& openFlag, QRect statUse, const QString& hint, QPoint cancelAt)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_flag(openFlag) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(size);
    setFocusPolicy(Qt::StrongFocus);
    m_statUse = label(this, statUse, hint, "#FFFFFF");
    m_cancel = button(this, QStringLiteral("Cancel"), cancelAt);
    m_ok = button(this, QStringLiteral("OK"), cancelAt + QPoint(0, 26));
    connect(m_cancel, &Button_Class::Click, this, [this] { close(); });
    connect(m_ok, &Button_Class::Click, this, [this] { ok(); });
    m_timer.setInterval(kCloseMs);
    m_timer.setSingleShot(true);
    // Not while it lost the keyboard to a box over it (a box that takes the
    // active window as its owner is parented to it, and would go with it):
    // it looks again later, and its activation meanwhile stops the close.
    connect(&m_timer, &Platform::WaitTimer::timeout, this, [this] {
        if (Platform::NestedLoop::Runs())
            m_timer.start();
        else
            close();
    });
}

CaptureWindow::~CaptureWindow() {
    if (!m_closed) // a later window may hold the flag by now
        m_flag = 0;
}

// The range is written before the window closes, and the message comes last. close() only
// schedules the deletion, so the object still exists when it is handed to TellUser.
void CaptureWindow::ok() {
    Platform::Guarded("capture window", [this] {
        const QString why = apply();
        close();
        if (!why.isEmpty())
            Platform::TellUser(this, why);
    });
}

// Reparenting passes windowFlags() again because setParent without flags would turn the window
// into a plain child inside the modal one. setParent also hides the widget, so show() has to come
// after it.
void CaptureWindow::showCentred() {
    // Opened from a modal window (the arpeggiator's), it belongs to that
    // window: a window of its own would take no input under it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this && parentWidget() != modal)
        setParent(modal, windowFlags());
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        // The area's origin is added because it need not be 0. On an area of 1920 by 1040 at 0, 0
        // the key window, 692 by 91, goes to 614, 474.
        const QRect area = s->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    show();
    raise();
    activateWindow();
}

void CaptureWindow::keyPressEvent(QKeyEvent* event) {
    // The close key is tried first, then Win_Key_Down, and only a key that neither takes reaches
    // Qt.
    if (EditorWindowBase::CloseKey(this, event))
        return;
    if (Win_Manage_Module::Win_Key_Down(this, 0, 0, Platform::TypedText(*event)))
        return;
    QWidget::keyPressEvent(event);
}

// Keeps the open flag and the close timer in step with the window: activation sets the flag and
// stops the timer, and losing activation arms it. The event is passed on to QWidget in every case,
// so Qt's own handling still runs.
bool CaptureWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        m_timer.stop(); // active again: the close that losing it armed is off
        setFocus();
        ModelOutbound::current().forgetEditAddress();
        m_flag = 1;
    } else if (event->type() == QEvent::WindowDeactivate) {
        m_timer.start();
    } else if (event->type() == QEvent::Close) {
        m_flag = 0;
        // From here on instance() makes a new window and ifOpen() returns null, although this
        // object still exists.
        m_closed = true;
    }
    return QWidget::event(event);
}

// --- the key-range window

NoteCatch& NoteCatch::instance() {
    if (!s_note || s_note->Closed())
        s_note = new NoteCatch();
    return *s_note;
}

// Does not create a window, so a played note can't open one by itself.
NoteCatch* NoteCatch::ifOpen() {
    return s_note && !s_note->Closed() ? s_note.data() : nullptr;
}

NoteCatch::NoteCatch()
    : CaptureWindow(QSize(692, 91), D::NoteCatch_Win, QRect(10, 1, 274, 16),
                    QStringLiteral("Use keyboard keys to set the zone range"), QPoint(628, 38)) {
    m_keyZone = new KeyZoneClass(this);
    m_keyZone->ChannelCount = 1;
    m_keyZone->Initialize();
    m_keyZone->move(10, 23);
    // A drag writes the range directly and leaves Count alone, so OK sends the dragged ends, and a
    // pair of notes already begun still waits for its second.
    const auto dragged = [this](int row) {
        Range.ValueL = m_keyZone->ValueL[size_t(row)];
        Range.ValueH = m_keyZone->ValueR[size_t(row)];
    };
    connect(m_keyZone, &KeyZoneClass::ValueChangedL, this, dragged);
    connect(m_keyZone, &KeyZoneClass::ValueChangedR, this, dragged);
}

void NoteCatch::ShowMe(const QString& kind, int first, int second, int low, int high) {
    Range.TypeX = kind;
    Range.CIndex = first;
    Range.Lindex = second;
    Range.ValueL = low;
    Range.ValueH = high;
    m_statUse->setVisible(!is(kind, "Szone"));
    showCentred(); // the strip opens its rows when first shown: the range goes on after
    // The upper end goes in before the lower, here and in SetValue.
    m_keyZone->SetValueLR(0, high, low);
}

// After the first note of a pair the bar stays as it is; it moves once the range is complete.
void NoteCatch::SetValue(int note) {
    if (Range.SetValue(note))
        m_keyZone->SetValueLR(0, Range.ValueH, Range.ValueL);
}

QString NoteCatch::apply() {
    return ApplyKeyRange(Range);
}

void NoteCatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Graphics g(p, width(), height());
    Global_Module::PaintBackground_EDIT(g, width(), height());
}

// --- the velocity-range window

VeloCatch& VeloCatch::instance() {
    if (!s_velo || s_velo->Closed())
        s_velo = new VeloCatch();
    return *s_velo;
}

VeloCatch* VeloCatch::ifOpen() {
    return s_velo && !s_velo->Closed() ? s_velo.data() : nullptr;
}

VeloCatch::VeloCatch()
    : CaptureWindow(QSize(201, 167), D::VeloCatch_Win, QRect(67, 14, 124, 71),
                    QStringLiteral("Use keyboard keys to set the note velocity zone range"),
                    QPoint(139, 110)) {
    m_statUse->setWordWrap(true);
    m_statUse->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_velZone = new ZoneVelClass(this);
    m_velZone->Caption = QStringLiteral("Vel Zone");
    m_velZone->setGeometry(5, 2, 55, 163);
    m_statV = label(this, QRect(67, 127, 56, 20), QStringLiteral("-"), "#00FF00");
    m_statV->setAlignment(Qt::AlignCenter);
}

void VeloCatch::ShowMe(const QString& kind, int first, int second, int low, int high) {
    Range.TypeX = kind;
    Range.CIndex = first;
    Range.LIndex = second;
    Range.ValueL = low;
    Range.ValueH = high;
    // Until a velocity arrives OK sends the range passed in.
    Range.ValueN = {low, high};
    m_statUse->setVisible(!is(kind, "Szone"));
    showCentred();
    m_velZone->Set_Zone(low, high);
}

// Unlike the key window this moves the bar for every velocity, because VelocityRange yields a full
// range each time.
void VeloCatch::SetValue(int velocity) {
    m_statV->setText(Range.SetValue(velocity));
    m_velZone->Set_Zone(Range.ValueL, Range.ValueH);
}

QString VeloCatch::apply() {
    return ApplyVelocityRange(Range);
}

void VeloCatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x19, 0x1A, 0x1C));
}

void StartUp() {
    namespace N = Commands::Names;
    // The window is looked up at each call and not captured, because it may be closed and replaced
    // between notes. With no window open the note is dropped.
    Commands::Register(N::MultiNoteCatch, nullptr, [](int note) {
        if (NoteCatch* w = NoteCatch::ifOpen())
            w->SetValue(note);
    });
    Commands::Register(N::MultiVelocityCatch, nullptr, [](int velocity) {
        if (VeloCatch* w = VeloCatch::ifOpen())
            w->SetValue(velocity);
    });
    Commands::Register(N::CaptureNoteRange, nullptr,
                       [](const QString& kind, int first, int second, int low, int high) {
                           // instance() reuses an open window, so a second request gives it a new
                           // target instead of opening another.
                           NoteCatch::instance().ShowMe(kind, first, second, low, high);
                       });
}

} // namespace Capture
