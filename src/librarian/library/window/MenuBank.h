#pragma once

#include "platform/MenuBar.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>

#include <utility>
#include <vector>

class QAction;
class QWidget;

// The librarian's own menu bar: File, Bank, Librarian, MIDI, Options and
// Help, each entry reached by its unique name. The librarian window owns it
// and binds every command entry to one of its commands.
class MenuBank : public QObject, public Platform::MenuBar {
public:
    MenuBank();
    ~MenuBank() override;
    // The command entries' names, in menu order.
    static std::vector<QString> CommandNames();
    // The keys work while window is the active one, and then they are this
    // bar's alone: the application bar's entries with the same keys give
    // them up until the window goes to the back.
    void ScopeKeysTo(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeKeys();
    void giveKeysBack();

    QPointer<QWidget> m_window;
    std::vector<std::pair<QPointer<QAction>, QKeySequence>> m_taken;
};
