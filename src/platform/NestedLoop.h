#pragma once

#include <QString>
#include <QtCore/qnamespace.h>

#include <functional>

class QDrag;
class QObject;
class QWidget;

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
    // text field's menu, a combo box's list, a file dialog, any modal window),
    // from its start until its exec returns, whether or not it still shows.
    static bool Runs();
};

// Held while a box, menu or pop-up of ours stands over a window (a
// PromptGuard holds one): the word of a command that waits meanwhile goes to
// that window's line.
class PromptOver {
public:
    explicit PromptOver(QWidget* window);
    ~PromptOver();
    PromptOver(const PromptOver&) = delete;
    PromptOver& operator=(const PromptOver&) = delete;
};

// Runs the program's own event loop: every loop run inside it is nested.
int RunMainLoop();

// For the commands that close or replace windows (a mode change, quit, a
// window closed from a box over it): with nothing running (NestedLoop::Runs),
// runs `command` now and returns true. Else holds it and returns false, and
// says `waiting` once (BindLoopNotice); it runs once every loop, menu, dialog
// and drag has gone, from the event loop, so that no window goes under code
// that still waits in it. A command held with the same `waiting` and `owner`
// as one held before takes its place; others wait in turn. A held command
// whose owner goes (its window, the registration's owner) goes with it.
bool RunOutsideNestedLoops(const QString& waiting, std::function<void()> command,
                           const QObject* owner = nullptr);

// For a window that closes itself once it has lost the keyboard: closes it
// now, or, while a loop runs (a box a command opened over it is its child,
// and would go with it), once every loop has ended, unless it is the active
// window again by then.
void CloseOutsideNestedLoops(QWidget* window);

// The program quits: no held command runs any more.
void DropHeldCommands();

// The one word to the user while a command waits (`waiting` true) and when
// it has run or gone (false), on the line of the window that asked (under the
// box or menu), where the user looks. The main window's status line binds it
// for that window (and when no window asked); another window gets a line of
// its own along its bottom edge while the command waits.
using LoopNotice = std::function<void(const QString& text, bool waiting)>;
void BindLoopNotice(LoopNotice notice, QWidget* window = nullptr);

// A drag, counted as one of our loops while it runs; returns what exec returns.
Qt::DropAction RunDrag(QDrag& drag, Qt::DropActions supported, Qt::DropAction byDefault);

// The keys of the menu bar in force, pressed while a modal window or a pop-up
// has the keyboard (Qt gives a window under a modal one no shortcut), run
// their command, which then waits; a key the focused control takes itself
// (a text field's copy or paste) stays its own. Ctrl+W (the platform's Close
// key) in a modal box over a window that hears our prompts closes that window
// once the box has gone.
void PassMenuKeys();

} // namespace Platform
