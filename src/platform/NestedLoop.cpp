#include "platform/NestedLoop.h"

#include "platform/ErrorPolicy.h"
#include "platform/MenuBar.h"
#include "platform/PromptGuard.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace Platform {

namespace {

struct Held {
    QString waiting;
    const void* whose;
    std::function<void()> command;
};

int s_depth = 0;
std::vector<Held> s_held;
bool s_posted = false;
bool s_running = false;
LoopNotice s_notice;
QStringList s_closingCommands;

void tell(const QString& text, bool waiting) {
    if (s_notice && !text.isEmpty())
        s_notice(text, waiting);
}

bool qtLoopRuns() {
    // Qt runs these beside our count: a text field's own menu, a combo box's
    // list, the file dialogs, any window shown modal.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    return QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr;
}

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
        tell(held.waiting, false);
        Guarded("a command that waited for a loop to end", held.command);
    }
    s_running = false;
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Hide:
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
                postRunHeld();
            break;
        case QEvent::KeyPress:
            if (qtLoopRuns() || s_depth > 0)
                return closingKey(watched, *static_cast<QKeyEvent*>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    static bool closingKey(QObject* watched, const QKeyEvent& key) {
        // A shortcut the menu bar took never arrives as a key press.
        const QKeySequence pressed(key.keyCombination());
        if (MenuBar* bar = MenuBar::InForce())
            for (const QString& name : s_closingCommands)
                if (MenuItem* item = bar->Find(name); item && item->action() && item->action()->isEnabled())
                    if (item->action()->shortcuts().contains(pressed)) {
                        item->action()->trigger();
                        return true;
                    }
        if (!key.matches(QKeySequence::Close))
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* box = widget ? widget->window() : nullptr;
        if (!box || box != QApplication::activeModalWidget() || !box->parentWidget())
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
};

} // namespace

NestedLoop::NestedLoop() {
    ++s_depth;
}

NestedLoop::~NestedLoop() {
    // The loop has returned, but the code that ran it has not: the held
    // command runs from the event loop.
    if (--s_depth == 0)
        postRunHeld();
}

bool NestedLoop::Runs() {
    return s_depth > 0 || qtLoopRuns();
}

bool RunOutsideNestedLoops(const QString& waiting, std::function<void()> command, const void* whose) {
    if (!NestedLoop::Runs()) {
        command();
        return true;
    }
    if (QCoreApplication::instance())
        LoopWatcher::instance();
    for (Held& held : s_held)
        if (held.waiting == waiting && held.whose == whose) {
            // Said once: the later press takes the place of the earlier.
            held.command = std::move(command);
            return false;
        }
    s_held.push_back({waiting, whose, std::move(command)});
    tell(waiting, true);
    return false;
}

void BindLoopNotice(LoopNotice notice) {
    s_notice = std::move(notice);
}

Qt::DropAction RunDrag(QDrag& drag, Qt::DropActions supported, Qt::DropAction byDefault) {
    NestedLoop loop;
    return drag.exec(supported, byDefault);
}

void PassClosingKeys(const QStringList& commands) {
    s_closingCommands = commands;
    if (QCoreApplication::instance())
        LoopWatcher::instance();
}

} // namespace Platform
