#include "platform/NestedLoop.h"

#include "platform/Box.h"
#include "platform/ShutDown.h"

#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace Platform {

namespace {

int s_depth = 0;
// The windows our loops stand over, the innermost last.
std::vector<std::pair<const PromptOver*, QPointer<QWidget>>> s_over;
// The level of the program's own event loop (0 while none runs: the start-up, tests).
int s_mainLevel = 0;
LoopNotice s_notice;
QPointer<QWidget> s_noticeWindow;
// The window the user last pressed, wheeled or typed in.
QPointer<QWidget> s_actedIn;

const char* const kSaidLine = "WaitingCommandLine";
constexpr int kSaidMs = 10000;

bool isApplication() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

bool boxUp() {
    if (!isApplication())
        return false;
    if (QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr)
        return true;
    // A window that holds the keyboard over another is a box as long as it holds it.
    const QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() && CountsAsABox(*active);
}

// The window a box, menu or pop-up stands over (itself when it is no box).
QWidget* windowUnder(QWidget* window) {
    for (int depth = 0; window && IsABox(*window) && depth < 16; ++depth)
        window = WindowUnder(*window);
    return window && !IsABox(*window) ? window : nullptr;
}

// The window the user last pressed, wheeled, typed in or brought to the
// front (a wheel acts on a window that is not the active one), else the
// active one.
QWidget* actedInWindow() {
    if (QWidget* acted = windowUnder(s_actedIn); acted && acted->isVisible())
        return acted;
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() && !IsABox(*active) ? active : nullptr;
}

// The window the user looks at while a loop runs: the one that asked, under
// the box and any pop-up it opened.
QWidget* waitingWindow() {
    if (!isApplication())
        return nullptr;
    for (auto it = s_over.rbegin(); it != s_over.rend(); ++it)
        if (it->second)
            return it->second->window();
    QWidget* window = QApplication::activePopupWidget();
    if (!window)
        window = QApplication::activeModalWidget();
    if (QWidget* asked = windowUnder(window))
        return asked;
    return actedInWindow();
}

bool takenByFocus(const QKeyEvent& key) {
    // Asked as Qt asks before a shortcut: a text field keeps its own keys.
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    QKeyEvent override(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                       ushort(key.count()));
    override.ignore();
    QCoreApplication::sendEvent(focus, &override);
    return override.isAccepted();
}

class BoxKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::Wheel &&
            type != QEvent::WindowActivate)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* window = widget ? widget->window() : nullptr;
        if (!window)
            return false;
        if (type == QEvent::WindowActivate) {
            // A box coming up is no window the user turned to.
            if (!IsABox(*window))
                s_actedIn = window;
            return false;
        }
        s_actedIn = window;
        if (type != QEvent::KeyPress)
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        const bool closeKey = key.matches(QKeySequence::Close);
        if (!closeKey && key.key() != Qt::Key_Escape)
            return false;
        if (takenByFocus(key))
            return false;
        if (qobject_cast<QDialog*>(window) && window->windowModality() != Qt::NonModal) {
            if (!closeKey)
                return false;
            // The dialog's own Escape: it cancels where the dialog lets it.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &escape);
            return true;
        }
        // A wait whose box has gone (it hid before its exec returned) still
        // runs in the window: it stays.
        if (!NestedLoop::Runs() || boxUp())
            return false;
        SayOnWindow(*window,
                    QCoreApplication::translate(
                        "Platform", "The window does not close while its question, menu or wait is open."));
        return true;
    }
};

} // namespace

NestedLoop::NestedLoop() {
    ++s_depth;
}

NestedLoop::~NestedLoop() {
    --s_depth;
}

bool NestedLoop::Runs() {
    // A dialog hides before its exec returns, and the code that ran it then
    // goes on: a loop counts until the event loop is back at the program's own.
    return s_depth > 0 || boxUp() || QThread::currentThread()->loopLevel() > s_mainLevel;
}

PromptOver::PromptOver(QWidget* window) {
    s_over.emplace_back(this, window);
}

PromptOver::~PromptOver() {
    // Not always in the order they came (a pop-up beside the window goes when it closes).
    std::erase_if(s_over, [this](const auto& over) { return over.first == this; });
}

int RunMainLoop() {
    const int before = s_mainLevel;
    s_mainLevel = QThread::currentThread()->loopLevel() + 1;
    const int code = QCoreApplication::exec();
    s_mainLevel = before;
    return code;
}

bool RunUnlessALoopRuns(const QString& refusal, const std::function<void()>& command) {
    if (!NestedLoop::Runs()) {
        command();
        return true;
    }
    SayWhereTheUserActs(refusal);
    return false;
}

QWidget* WindowTheUserActsIn() {
    return isApplication() ? actedInWindow() : nullptr;
}

void SayWhereTheUserActs(const QString& text) {
    QWidget* window = waitingWindow();
    if (!window || window == s_noticeWindow) {
        if (s_notice)
            s_notice(text);
        return;
    }
    SayOnWindow(*window, text);
}

void SayOnWindow(QWidget& window, const QString& text) {
    if (&window == s_noticeWindow && s_notice) {
        s_notice(text);
        return;
    }
    auto* line = window.findChild<QLabel*>(QLatin1String(kSaidLine), Qt::FindDirectChildrenOnly);
    if (text.isEmpty()) { // nothing to say: what was said goes
        delete line;
        return;
    }
    if (!line) {
        line = new QLabel(&window);
        line->setObjectName(QLatin1String(kSaidLine));
        line->setAutoFillBackground(true);
        line->setStyleSheet(
            QStringLiteral("QLabel { background: #191A1C; color: white; padding-left: 6px; }"));
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    line->setText(text);
    line->setGeometry(0, std::max(0, window.height() - 22), window.width(), 22);
    line->show();
    line->raise();
    QTimer::singleShot(kSaidMs, line, [line, text] {
        if (line->text() == text)
            line->deleteLater();
    });
}

void BindLoopNotice(LoopNotice notice, QWidget* window) {
    s_notice = std::move(notice);
    s_noticeWindow = window;
}

Qt::DropAction RunDrag(QDrag& drag, Qt::DropActions supported, Qt::DropAction byDefault) {
    NestedLoop loop;
    return drag.exec(supported, byDefault);
}

int RunDialog(QDialog& dialog) {
    // The quit begins only while no loop runs (the closing commands are
    // refused under one), and a signal's quit ends every loop.
    if (ShutDown::Began())
        return QDialog::Rejected;
    return dialog.exec();
}

void KeysActOnTheBoxUp() {
    static QPointer<BoxKeys> keys;
    if (!keys && QCoreApplication::instance()) {
        keys = new BoxKeys(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(keys);
    }
}

} // namespace Platform
