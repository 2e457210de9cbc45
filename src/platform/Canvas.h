#pragma once

#include <QWidget>

class Graphics;
class QKeyEvent;

namespace Platform {

// The key text the windows and controls read, one rule for all: the real
// Enter (3), Return (13), Escape (27) and arrows (28 left, 29 right, 30 up,
// 31 down) by their key; Ctrl+W (Cmd+W) as 23, the close key; any other key
// with Ctrl (Cmd) held is empty, as its text is a control character on X11
// and Windows that must not pass for Enter, Escape or an arrow; other keys
// keep their own text.
QString KeyText(const QKeyEvent& event);
// What a key types: its text, empty with Ctrl (Cmd) held.
QString TypedText(const QKeyEvent& event);
// Return, Enter and the four arrows: the keys a window leaves to its active control.
bool IsEntryOrArrowKey(int key);

// The owner-drawn canvas control the widgets derive from. It turns Qt's
// events into the calls the controls expect: a press handler that decides
// whether drag and release follow, drag and release in the control's own
// pixels (also outside it), wheel steps with the sign of scrolling down
// positive, keys as KeyText gives them, and paint through
// Graphics. The open event runs once, when the control is first shown or when
// Open() is called, whichever comes first.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    void Open();
    bool isOpened() const { return m_opened; }
    // Asks for a repaint of the whole control at the next opportunity.
    void invalidate(bool eraseBackground = false);
    void invalidateRect(int x, int y, int w, int h, bool eraseBackground = false);
    // True while the press being handled is a contextual click (secondary
    // button, or Control-click on macOS).
    bool isContextualClick() const { return m_contextual; }

protected:
    virtual void Event_Open() {}
    virtual void Event_Paint(Graphics&) {}
    virtual bool Event_MouseDown(int, int) { return false; }
    virtual void Event_MouseDrag(int, int) {}
    virtual void Event_MouseUp(int, int) {}
    virtual bool Event_MouseWheel(int, int, int, int) { return false; }
    virtual bool Event_KeyDown(const QString&) { return false; }
    // The pointer moved over the control with no press held; only delivered
    // while mouse tracking is on (setMouseTracking).
    virtual void Event_MouseMove(int, int) {}
    virtual void Event_MouseEnter() {}
    virtual void Event_MouseExit() {}
    virtual void Event_GotFocus() {}
    virtual void Event_LostFocus() {}

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_opened = false;
    bool m_tracking = false;
    bool m_contextual = false;
};

} // namespace Platform
