/*
 * Turns Qt's widget events into the Event_ virtuals that derived controls override. The result of
 * the press handler is kept as tracking state, which decides whether later moves count as drags
 * and whether a release is reported. Press, release, wheel and key handlers may delete the widget,
 * so those paths hold a QPointer across the call and touch members afterwards only if it is still
 * set.
 */
#include "platform/Canvas.h"

#include "platform/Graphics.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

namespace Platform {

QString KeyText(const QKeyEvent& event) {
    switch (event.key()) {
    // Key_Enter is the keypad key and Key_Return the main one; deciding by key code keeps them
    // apart whatever text the event carries.
    case Qt::Key_Enter:
        return QString(QChar(3));
    case Qt::Key_Return:
        return QString(QChar(13));
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    case Qt::Key_W:
        // Must be decided before TypedText(), which returns an empty string with Ctrl held. A
        // plain W leaves the switch and keeps its own text.
        if (event.modifiers().testFlag(Qt::ControlModifier))
            return QString(QChar(23));
        break;
    default:
        break;
    }
    return TypedText(event);
}

QString TypedText(const QKeyEvent& event) {
    return event.modifiers().testFlag(Qt::ControlModifier) ? QString() : event.text();
}

bool IsEntryOrArrowKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

Canvas::Canvas(QWidget* parent) : QWidget(parent) {}

void Canvas::Open() {
    if (m_opened)
        return;
    // Set before the call, so an Event_Open() that shows the widget or calls Open() again does not
    // run a second time.
    m_opened = true;
    Event_Open();
}

void Canvas::invalidate(bool) {
    update();
}

void Canvas::invalidateRect(int x, int y, int w, int h, bool) {
    update(QRect(x, y, w, h));
}

void Canvas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Open();
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Graphics g(painter, width(), height());
    Event_Paint(g);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Set before Event_MouseDown() so the handler can ask isContextualClick(); cleared once it
    // returns.
    m_contextual = event->button() == Qt::RightButton;
#ifdef Q_OS_MACOS
    // Qt reports the Control key as Meta on macOS.
    m_contextual = m_contextual || (event->modifiers() & Qt::MetaModifier);
#endif
    // A press may run a menu or box whose loop closes and deletes this window.
    const QPointer<Canvas> self(this);
    const bool tracking = Event_MouseDown(p.x(), p.y());
    // Taken when the widget is gone: Qt must not pass it on to a deleted parent.
    event->setAccepted(tracking || !self);
    if (!self)
        return;
    // Stored only after the handler returns, so moves delivered by a loop running inside it do not
    // yet count as drags of this press.
    m_tracking = tracking;
    m_contextual = false;
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // After a refused press, moves with the button still held reach neither handler.
    if (m_tracking)
        Event_MouseDrag(p.x(), p.y());
    else if (event->buttons() == Qt::NoButton)
        Event_MouseMove(p.x(), p.y());
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_tracking)
        return;
    // Cleared before the handler, which may delete this widget or run a loop of its own.
    m_tracking = false;
    const QPoint p = event->position().toPoint();
    const QPointer<Canvas> self(this);
    Event_MouseUp(p.x(), p.y());
    if (!self)
        event->accept();
}

void Canvas::wheelEvent(QWheelEvent* event) {
    // Positive means scrolling down, as the controls count it.
    const int angle = event->angleDelta().y();
    // Only the sign counts: an angle of 120 gives -1, -240 gives 1, so a large turn is still one
    // step per event.
    const int dy = angle > 0 ? -1 : angle < 0 ? 1 : 0;
    const int hAngle = event->angleDelta().x();
    const int dx = hAngle > 0 ? -1 : hAngle < 0 ? 1 : 0;
    const QPoint p = event->position().toPoint();
    const QPointer<Canvas> self(this);
    const bool handled = Event_MouseWheel(p.x(), p.y(), dx, dy);
    event->setAccepted(handled || !self);
}

void Canvas::keyPressEvent(QKeyEvent* event) {
    // The Close shortcut (Ctrl+W, Cmd+W) is the window's, never a control's or a note.
    if (event->matches(QKeySequence::Close)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const QString key = KeyText(*event);
    const QPointer<Canvas> self(this);
    // Keys without text, such as a lone Shift or Ctrl with a letter other than W, skip the control
    // and go to QWidget's own handling.
    const bool handled = !key.isEmpty() && Event_KeyDown(key);
    event->setAccepted(handled || !self);
    if (!handled && self)
        QWidget::keyPressEvent(event);
}

void Canvas::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    Event_MouseEnter();
}

void Canvas::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    Event_MouseExit();
}

void Canvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    Event_GotFocus();
}

void Canvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    Event_LostFocus();
}

} // namespace Platform
