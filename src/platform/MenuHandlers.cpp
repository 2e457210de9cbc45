/*
 * Keeps one process-wide list of handlers, each bound to a window or to the application, and runs
 * them by menu item name. Dispatch tries the active window's entry, then the application's, and
 * passes the call through RunUnlessALoopRuns and Guarded. Pointers from find lead into the list,
 * so they hold only until it changes.
 */
#include "platform/MenuHandlers.h"

#include "platform/ErrorPolicy.h"
#include "platform/MenuBar.h"
#include "platform/NestedLoop.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace Platform::MenuHandlers {

namespace {

struct Entry {
    QPointer<QWidget> window; // null: the application's
    // Needed beside window, because the QPointer of a window that has gone is null as well.
    bool application;
    QString name;
    Handler handler;
    QString refusal;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

const Entry* find(const QWidget* window, bool application, const QString& name) {
    for (const Entry& e : entries()) {
        if (e.application == application && (application || e.window == window) &&
            e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

void add(QWidget* window, bool application, const QString& name, Handler handler,
         const QString& refusal = {}) {
    auto& list = entries();
    // Windows that have gone leave their handlers behind; drop them here.
    std::erase_if(list, [](const Entry& e) { return !e.application && e.window.isNull(); });
    // The same name in the same place replaces the handler and its refusal, so find has one match
    // at most.
    for (Entry& e : list) {
        if (e.application == application && (application || e.window == window) &&
            e.name.compare(name, Qt::CaseInsensitive) == 0) {
            e.handler = std::move(handler);
            e.refusal = refusal;
            return;
        }
    }
    list.push_back({window, application, name, std::move(handler), refusal});
}

// The entry must not be touched once the handler has started, as the list may have moved.
bool run(const Entry* entry, const QString& name) {
    if (!entry || !entry->handler)
        return false;
    const Handler handler = entry->handler; // a handler may register others
    bool handled = false;
    const QByteArray context = "menu command " + name.toUtf8();
    Guarded(context.constData(), [&] { handled = handler(); });
    return handled;
}

// Prefers the entry's own refusal, then the caption in the bar in force without its mnemonic mark
// ("&Open" gives "Open"), then the bare name.
QString refusalWord(const Entry& entry) {
    if (!entry.refusal.isEmpty())
        return entry.refusal;
    const MenuBar* bar = MenuBar::InForce();
    const MenuItem* item = bar ? bar->Find(entry.name) : nullptr;
    const QString caption = item ? item->Text().remove(QLatin1Char('&')) : entry.name;
    return QCoreApplication::translate("Platform",
                                       "\u201C%1\u201D does not run while a question, menu or wait is open.")
        .arg(caption);
}

} // namespace

void AddMenuHandler(const QString& name, Handler handler, const QString& refusal) {
    add(nullptr, true, name, std::move(handler), refusal);
}

void AddMenuHandler(QWidget* window, const QString& name, Handler handler) {
    add(window, false, name, std::move(handler));
}

// Handlers bound to a window do not count here.
bool Has(const QString& name) {
    return find(nullptr, true, name) != nullptr;
}

bool Dispatch(const QString& name) {
    const Entry* entry = nullptr;
    if (QWidget* front = QApplication::activeWindow())
        entry = find(front, false, name);
    // A window's entry hides the application's even if its handler is empty; the command then
    // reports false.
    if (!entry)
        entry = find(nullptr, true, name);
    if (!entry || !entry->handler)
        return false;
    bool handled = false;
    // The refusal is worked out before the call, whether or not it is needed. If the command is
    // not run, handled stays false.
    RunUnlessALoopRuns(refusalWord(*entry), [&] { handled = run(entry, name); });
    return handled;
}

void Clear() {
    entries().clear();
}

} // namespace Platform::MenuHandlers
