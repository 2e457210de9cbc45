#include "platform/NestedLoop.h"

#include "platform/ErrorPolicy.h"
#include "platform/MenuBar.h"
#include "platform/PromptGuard.h"

#include <QApplication>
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

struct Held {
    QString waiting;
    const QObject* whose;
    QPointer<const QObject> owner; // gone: the command goes too
    std::function<void()> command;
    QPointer<QWidget> told; // the window whose line says it waits; null: the bound notice's
};

int s_depth = 0;
// The windows our loops stand over, the innermost last.
std::vector<std::pair<const PromptOver*, QPointer<QWidget>>> s_over;
// The level of the program's own event loop (0 while none runs: the start-up, tests).
int s_mainLevel = 0;
std::vector<Held> s_held;
bool s_posted = false;
bool s_running = false;
LoopNotice s_notice;
QPointer<QWidget> s_noticeWindow;

const char* const kWaitingLine = "WaitingCommandLine";

// The window the user looks at while a box, menu or dialog is up: the one
// that asked, under the box and any pop-up it opened.
bool standsOver(const QWidget& window) {
    return window.windowType() == Qt::Popup || window.windowType() == Qt::ToolTip ||
           window.windowModality() != Qt::NonModal;
}

QWidget* askingWindow() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    QWidget* up = QApplication::activePopupWidget();
    if (!up)
        up = QApplication::activeModalWidget();
    // Ours say which window they stand over, the innermost last.
    for (auto it = s_over.rbegin(); it != s_over.rend(); ++it)
        if (it->second)
            return it->second->window();
    QWidget* window = up;
    while (window && window->parentWidget() && standsOver(*window))
        window = window->parentWidget()->window();
    if (window && !standsOver(*window))
        return window;
    // A pop-up with no window under it: the one that stays active under it.
    QWidget* active = QApplication::activeWindow();
    return active && !standsOver(*active) ? active : nullptr;
}

// The word on the asking window's own line: a strip along its bottom edge
// while the command waits.
void tellOn(QWidget& window, const QString& text, bool waiting) {
    auto* line = window.findChild<QLabel*>(QLatin1String(kWaitingLine), Qt::FindDirectChildrenOnly);
    if (!waiting) {
        if (line && line->text() == text)
            line->deleteLater();
        return;
    }
    if (!line) {
        line = new QLabel(&window);
        line->setObjectName(QLatin1String(kWaitingLine));
        line->setAutoFillBackground(true);
        line->setStyleSheet(
            QStringLiteral("QLabel { background: #191A1C; color: white; padding-left: 6px; }"));
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    line->setText(text);
    line->setGeometry(0, std::max(0, window.height() - 22), window.width(), 22);
    line->show();
    line->raise();
}

void tell(const Held& held, bool waiting) {
    if (held.waiting.isEmpty())
        return;
    if (held.told)
        tellOn(*held.told, held.waiting, waiting);
    else if (s_notice)
        s_notice(held.waiting, waiting);
}

bool qtLoopRuns() {
    // Qt runs these beside our count: a text field's own menu, a combo box's
    // list, the file dialogs, any window shown modal.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    return QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr;
}

bool nestedEventLoop() {
    // A dialog hides before its exec returns, and the code that ran it then
    // goes on: the loop counts until the event loop is back at the program's own.
    return QThread::currentThread()->loopLevel() > s_mainLevel;
}

void drop(const QObject* owner) {
    std::erase_if(s_held, [owner](const Held& held) {
        if (held.whose != owner)
            return false;
        tell(held, false);
        return true;
    });
}

void watchForLoopsEnd();

void runHeld() {
    s_posted = false;
    if (s_running)
        return;
    s_running = true;
    // One at a time: a command may itself run a loop (the exit question), and
    // the next waits for that one too.
    while (!s_held.empty() && !NestedLoop::Runs()) {
        Held held = std::move(s_held.front());
        s_held.erase(s_held.begin());
        tell(held, false);
        if (held.whose && !held.owner)
            continue; // its window went meanwhile
        Guarded("a command that waited for a loop to end", held.command);
    }
    s_running = false;
    watchForLoopsEnd();
}

void postRunHeld() {
    if (s_held.empty() || s_posted || !QCoreApplication::instance())
        return;
    s_posted = true;
    QTimer::singleShot(0, QCoreApplication::instance(), runHeld);
}

// Sees Qt's own pop-ups and modal windows go (they tell no one), and the keys
// of the closing commands that a modal window or a pop-up keeps from the menu bar.
class LoopWatcher : public QObject {
public:
    static LoopWatcher& instance() {
        static QPointer<LoopWatcher> watcher;
        if (!watcher) {
            watcher = new LoopWatcher(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(watcher);
        }
        return *watcher;
    }

    // A loop ends unseen when its dialog went before its exec returned:
    // looked at again while something waits.
    void watchForLoopsEnd() {
        if (s_held.empty()) {
            m_check.stop();
        } else if (!m_check.isActive()) {
            m_check.start();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Hide:
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
                postRunHeld();
            break;
        case QEvent::KeyPress:
            if (qtLoopRuns() || s_depth > 0)
                return closingKey(watched, *static_cast<QKeyEvent*>(event), true);
            // A dialog that hid itself before its exec returned: its loop still runs.
            if (nestedEventLoop())
                return closingKey(watched, *static_cast<QKeyEvent*>(event), false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    explicit LoopWatcher(QObject* parent) : QObject(parent) {
        m_check.setInterval(20);
        connect(&m_check, &QTimer::timeout, this, [] {
            if (!NestedLoop::Runs())
                postRunHeld();
        });
    }

    static bool takenByFocus(const QKeyEvent& key) {
        // Asked as Qt asks before a shortcut: a text field keeps its copy, paste and undo.
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return false;
        QKeyEvent override(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text(),
                           key.isAutoRepeat(), ushort(key.count()));
        override.ignore();
        QCoreApplication::sendEvent(focus, &override);
        return override.isAccepted();
    }

    static bool closingKey(QObject* watched, const QKeyEvent& key, bool boxUp) {
        // A shortcut the menu bar took never arrives as a key press.
        const QKeySequence pressed(key.keyCombination());
        if (MenuBar* bar = MenuBar::InForce(); bar && boxUp)
            if (MenuItem* item = bar->ByShortcut(pressed); item && !takenByFocus(key)) {
                item->action()->trigger();
                return true;
            }
        const bool closeKey = key.matches(QKeySequence::Close);
        if (!closeKey && key.key() != Qt::Key_Escape)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* box = widget ? widget->window() : nullptr;
        if (!box)
            return false;
        // With no box up while a loop still runs (its box hid itself before
        // its exec returned), a window closes once the loop has ended: it may
        // be the one still waiting in it.
        if (!boxUp && box->isVisible() && !takenByFocus(key)) {
            RunOutsideNestedLoops(
                QCoreApplication::translate(
                    "Platform", "The window closes when the open question, menu or wait has ended."),
                [w = QPointer<QWidget>(box), closeKey] {
                    // Escape closes the windows that take it as their close; the rest keep it.
                    if (!w)
                        return;
                    if (closeKey) {
                        w->close();
                        return;
                    }
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QCoreApplication::sendEvent(w, &escape);
                },
                box);
            return true;
        }
        if (!closeKey || box != QApplication::activeModalWidget() || !box->parentWidget())
            return false;
        QWidget* under = box->parentWidget()->window();
        if (!dynamic_cast<PromptListener*>(under))
            return false;
        RunOutsideNestedLoops(
            QCoreApplication::translate("Platform",
                                        "The window closes when the open question, menu or wait has ended."),
            [under = QPointer<QWidget>(under)] {
                if (under)
                    under->close();
            },
            under);
        return true;
    }

    QTimer m_check;
};

void watchForLoopsEnd() {
    if (QCoreApplication::instance())
        LoopWatcher::instance().watchForLoopsEnd();
}

} // namespace

NestedLoop::NestedLoop() {
    ++s_depth;
}

PromptOver::PromptOver(QWidget* window) {
    s_over.emplace_back(this, window);
}

PromptOver::~PromptOver() {
    // Not always in the order they came (a pop-up beside the window goes when it closes).
    std::erase_if(s_over, [this](const auto& over) { return over.first == this; });
}

NestedLoop::~NestedLoop() {
    // The loop has returned, but the code that ran it has not: the held
    // command runs from the event loop.
    if (--s_depth == 0)
        postRunHeld();
}

bool NestedLoop::Runs() {
    return s_depth > 0 || qtLoopRuns() || nestedEventLoop();
}

int RunMainLoop() {
    const int before = s_mainLevel;
    s_mainLevel = QThread::currentThread()->loopLevel() + 1;
    const int code = QCoreApplication::exec();
    s_mainLevel = before;
    return code;
}

void CloseOutsideNestedLoops(QWidget* window) {
    if (!window)
        return;
    if (!NestedLoop::Runs()) {
        window->close();
        return;
    }
    RunOutsideNestedLoops(
        QString(),
        [self = QPointer<QWidget>(window)] {
            if (self && !self->isActiveWindow())
                self->close();
        },
        window);
}

bool RunOutsideNestedLoops(const QString& waiting, std::function<void()> command, const QObject* owner) {
    if (!NestedLoop::Runs()) {
        command();
        return true;
    }
    if (QCoreApplication::instance())
        LoopWatcher::instance();
    for (Held& held : s_held)
        if (held.waiting == waiting && held.whose == owner) {
            // Said once: the later press takes the place of the earlier.
            held.command = std::move(command);
            return false;
        }
    QWidget* asking = askingWindow();
    if (asking == s_noticeWindow)
        asking = nullptr;
    s_held.push_back({waiting, owner, owner, std::move(command), asking});
    // A window being destroyed is no longer one to run a command on, though
    // its pointer still holds until its last base class has gone.
    if (owner && QCoreApplication::instance())
        QObject::connect(owner, &QObject::destroyed, &LoopWatcher::instance(), [owner] { drop(owner); });
    tell(s_held.back(), true);
    watchForLoopsEnd();
    return false;
}

void DropHeldCommands() {
    for (const Held& held : std::exchange(s_held, {}))
        tell(held, false);
    watchForLoopsEnd();
}

void BindLoopNotice(LoopNotice notice, QWidget* window) {
    s_notice = std::move(notice);
    s_noticeWindow = window;
}

Qt::DropAction RunDrag(QDrag& drag, Qt::DropActions supported, Qt::DropAction byDefault) {
    NestedLoop loop;
    return drag.exec(supported, byDefault);
}

void PassMenuKeys() {
    if (QCoreApplication::instance())
        LoopWatcher::instance();
}

} // namespace Platform
