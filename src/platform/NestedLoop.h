#pragma once

#include "platform/Box.h"

#include <QString>
#include <QtCore/qnamespace.h>

#include <functional>

class QDialog;
class QDrag;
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
    // from its start until its exec returns, whether or not it still shows;
    // and while a window that counts as a box (Box.h) holds the keyboard.
    static bool Runs();
};

// Held while a box, menu or pop-up of ours stands over a window (a
// PromptGuard holds one): a command refused meanwhile says so on that window.
class PromptOver {
public:
    explicit PromptOver(QWidget* window);
    ~PromptOver();
    PromptOver(const PromptOver&) = delete;
    PromptOver& operator=(const PromptOver&) = delete;
};

// Runs the program's own event loop: every loop run inside it is nested.
int RunMainLoop();

// The rule for the commands that close or replace windows (a mode change,
// close all, a file loaded, quit): no window goes under code that still
// waits in a loop, and nothing is kept to run later. With no loop running
// (NestedLoop::Runs) `command` runs now and the answer is true; else nothing
// runs, `refusal` is said on the window the loop stands over, and the answer
// is false.
bool RunUnlessALoopRuns(const QString& refusal, const std::function<void()>& command);

// The one way a refusal or an empty result is said: for a while, on the
// window the running loop stands over, or with no loop the window the user
// last pressed, wheeled or typed in (else the active one). On the main window
// that is its status line (BindLoopNotice); on any other, a line of the
// window's own along its bottom edge. An empty text takes back what was said.
void SayWhereTheUserActs(const QString& text);
// The window the user last pressed, wheeled, typed in or brought to the
// front, else the active one; none when neither shows (a box or pop-up
// counts as the window it stands over).
QWidget* WindowTheUserActsIn();
void SayOnWindow(QWidget& window, const QString& text);

using LoopNotice = std::function<void(const QString& text)>;
void BindLoopNotice(LoopNotice notice, QWidget* window = nullptr);

// A drag, counted as one of our loops while it runs; returns what exec returns.
Qt::DropAction RunDrag(QDrag& drag, Qt::DropActions supported, Qt::DropAction byDefault);

// Runs a wait's dialog loop: once the quit has begun none starts (Rejected at once).
int RunDialog(QDialog& dialog);

// Keys in a box, dialog or menu act on it or on nothing: Ctrl+W (the
// platform's Close key) in a modal dialog is its Escape, so it cancels where
// the dialog lets Escape cancel; under a wait that shows no box, Escape and
// Ctrl+W close no window and say why on it. Also marks the window the user
// last pressed, wheeled, typed in or brought to the front, for
// SayWhereTheUserActs and WindowTheUserActsIn.
void KeysActOnTheBoxUp();

} // namespace Platform
