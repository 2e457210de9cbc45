#pragma once

#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>

#include <functional>

class QDrag;

namespace Platform {

// Held while a loop of our own runs inside the event loop: a message box or
// question, a pop-up menu, a dialog, a drag, a wait on the instrument (a
// PromptGuard holds one for every prompt that runs a loop). The code below
// such a loop on the stack still uses the window that opened it.
class NestedLoop {
public:
    NestedLoop();
    ~NestedLoop();
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;

    // True while any loop, menu, dialog or drag is up: ours, or Qt's own (a
    // text field's menu, a combo box's list, a file dialog, any modal window).
    static bool Runs();
};

// For the commands that close or replace windows (a mode change, quit, a
// window closed from a box over it): with nothing running (NestedLoop::Runs),
// runs `command` now and returns true. Else holds it and returns false, and
// tells the bound notice `waiting` once; it runs once every loop, menu, dialog
// and drag has gone, from the event loop, so that no window goes under code
// that still waits in it. A command held with the same `waiting` and `whose`
// as one held before takes its place; others wait in turn.
bool RunOutsideNestedLoops(const QString& waiting, std::function<void()> command,
                           const void* whose = nullptr);

// The one word to the user while a command waits (`waiting` true) and when
// it has run or gone (false); the main window's status line binds it.
using LoopNotice = std::function<void(const QString& text, bool waiting)>;
void BindLoopNotice(LoopNotice notice);

// A drag, counted as one of our loops while it runs; returns what exec returns.
Qt::DropAction RunDrag(QDrag& drag, Qt::DropActions supported, Qt::DropAction byDefault);

// The menu commands (by item name in the bar in force) that close or replace
// windows: their keys, pressed while a modal window or a pop-up has the
// keyboard (Qt gives a window under a modal one no shortcut), run the command,
// which then waits. Ctrl+W (the platform's Close key) in a modal box over a
// window that hears our prompts closes that window once the box has gone.
void PassClosingKeys(const QStringList& commands);

} // namespace Platform
