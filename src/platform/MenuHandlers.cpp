#include "platform/MenuHandlers.h"

#include "platform/ErrorPolicy.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace Platform::MenuHandlers {

namespace {

struct Entry {
    QPointer<QWidget> window; // null: the application's
    bool application;
    QString name;
    Handler handler;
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

void add(QWidget* window, bool application, const QString& name, Handler handler) {
    auto& list = entries();
    // Windows that have gone leave their handlers behind; drop them here.
    std::erase_if(list, [](const Entry& e) { return !e.application && e.window.isNull(); });
    for (Entry& e : list) {
        if (e.application == application && (application || e.window == window) &&
            e.name.compare(name, Qt::CaseInsensitive) == 0) {
            e.handler = std::move(handler);
            return;
        }
    }
    list.push_back({window, application, name, std::move(handler)});
}

} // namespace

void AddMenuHandler(const QString& name, Handler handler) {
    add(nullptr, true, name, std::move(handler));
}

void AddMenuHandler(QWidget* window, const QString& name, Handler handler) {
    add(window, false, name, std::move(handler));
}

bool Has(const QString& name) {
    return find(nullptr, true, name) != nullptr;
}

bool Dispatch(const QString& name) {
    const Entry* entry = nullptr;
    if (QWidget* front = QApplication::activeWindow())
        entry = find(front, false, name);
    if (!entry)
        entry = find(nullptr, true, name);
    if (!entry || !entry->handler)
        return false;
    const Handler handler = entry->handler; // a handler may register others
    bool handled = false;
    const QByteArray context = "menu command " + name.toUtf8();
    Guarded(context.constData(), [&] { handled = handler(); });
    return handled;
}

void Clear() {
    entries().clear();
}

} // namespace Platform::MenuHandlers
