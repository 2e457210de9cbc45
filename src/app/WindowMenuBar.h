#pragma once

#include "platform/MenuBar.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeKeys();
    void giveKeysBack();

    std::vector<QString> m_commands;
    QPointer<QWidget> m_window;
    std::vector<std::pair<QPointer<QAction>, QKeySequence>> m_taken;
};
