#pragma once

#include <functional>

namespace Platform {

// Held while a loop of our own runs inside the event loop: a message box or
// question, a pop-up menu, a dialog, a wait on the instrument (a PromptGuard
// holds one for every prompt that runs a loop). The code below such a loop on
// the stack still uses the window that opened it.
class NestedLoop {
public:
    NestedLoop();
    ~NestedLoop();
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;

    static bool Runs();
};

// For the commands that close or replace windows (a mode change, quit): with
// no loop of ours running, runs `command` now and returns true. Else holds it,
// in place of one held before, and returns false: it runs once the last loop
// has returned, from the event loop, so that no window goes under code that
// still waits in it.
bool RunOutsideNestedLoops(std::function<void()> command);

} // namespace Platform
