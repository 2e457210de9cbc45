#pragma once

#include "platform/MenuBar.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

class QAction;
class QWidget;

// A window's own menu bar. Its keys work while that window is the active
// one, and then they are this bar's alone: the application bar's entries
// with the same keys give them up until the window goes to the back (Qt
// runs neither of two entries claiming one key).
class WindowMenuBar : public QObject, public Platform::MenuBar {
public:
    WindowMenuBar(const Row* rows, size_t count);
    ~WindowMenuBar() override;
    void ScopeKeysTo(QWidget* window);

    using Command = std::pair<const char*, std::function<void()>>;
    // Ties each entry name to the window's command, run while that window is
    // in front and reported as handled.
    void Handle(QWidget* window, std::initializer_list<Command> commands);
    // Runs the command of that entry; false when it has none.
    bool RunCommand(const QString& name) const;
    // The command entries' names, in menu order.
    const std::vector<QString>& CommandNames() const { return m_commands; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeKeys();
    void giveKeysBack();

    std::vector<QString> m_commands;
    std::map<QString, std::function<void()>> m_run;
    QPointer<QWidget> m_window;
    std::vector<std::pair<QPointer<QAction>, QKeySequence>> m_taken;
};
