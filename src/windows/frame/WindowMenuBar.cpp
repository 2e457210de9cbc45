/*
 * Gives a window its own menu commands and lends it the shortcuts it shares with the application's
 * bar. Handle records the commands by entry name; ScopeKeysTo starts watching the window. Its
 * activation then strips matching shortcuts from the application's entries, and deactivation,
 * hiding or this bar's destruction restores them from m_taken.
 */
#include "windows/frame/WindowMenuBar.h"

#include "platform/MenuHandlers.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

#include <functional>

WindowMenuBar::WindowMenuBar(const Row* rows, size_t count) {
    Build(rows, count);
    for (size_t i = 0; i < count; ++i)
        if (rows[i].kind == Platform::MenuItem::Kind::Command)
            m_commands.push_back(QString::fromLatin1(rows[i].name));
}

// Without this the application's entries would stay without their shortcuts if the bar went while
// its window was active.
WindowMenuBar::~WindowMenuBar() {
    giveKeysBack();
}

void WindowMenuBar::ScopeKeysTo(QWidget* window) {
    m_window = window;
    for (const QString& name : m_commands)
        if (QAction* a = Item(name).action())
            a->setShortcutContext(Qt::WindowShortcut);
    window->installEventFilter(this);
}

void WindowMenuBar::Handle(QWidget* window, std::initializer_list<Command> commands) {
    for (const auto& [name, run] : commands) {
        m_run[QString::fromLatin1(name)] = run;
        Platform::MenuHandlers::AddMenuHandler(window, QString::fromLatin1(name), [run = run] {
            run();
            return true;
        });
    }
}

bool WindowMenuBar::RunCommand(const QString& name) const {
    const auto it = m_run.find(name);
    if (it == m_run.end())
        return false;
    const std::function<void()> run = it->second; // the command may close the window
    run();
    return true;
}

bool WindowMenuBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        if (event->type() == QEvent::WindowActivate)
            takeKeys();
        else if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide)
            giveKeysBack();
    }
    // The filter only watches; the window still gets each event.
    return false;
}

void WindowMenuBar::takeKeys() {
    Platform::MenuBar* app = Platform::MenuBar::InForce();
    if (!app || app == this)
        return;
    // Activated twice in a row, the bar first restores what it holds, so m_taken describes one
    // round only.
    giveKeysBack();
    std::vector<QKeySequence> mine;
    for (const QString& name : m_commands)
        if (QAction* a = Item(name).action(); a && !a->shortcut().isEmpty())
            mine.push_back(a->shortcut());
    const std::function<void(const Platform::MenuItem*)> walk = [&](const Platform::MenuItem* item) {
        if (QAction* a = item->action(); a && item->kind() == Platform::MenuItem::Kind::Command) {
            for (const QKeySequence& key : mine)
                if (a->shortcut() == key) {
                    // The key is saved before it is cleared, as m_taken is then the only record of
                    // it.
                    m_taken.emplace_back(a, key);
                    a->setShortcut(QKeySequence());
                }
        }
        for (const Platform::MenuItem* child : item->children())
            walk(child);
    };
    for (const Platform::MenuItem* menu : app->Menus())
        walk(menu);
}

void WindowMenuBar::giveKeysBack() {
    for (auto& [action, key] : m_taken)
        if (action)
            action->setShortcut(key);
    m_taken.clear();
}
