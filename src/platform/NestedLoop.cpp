#include "platform/NestedLoop.h"

#include "platform/ErrorPolicy.h"

#include <QCoreApplication>
#include <QTimer>

namespace Platform {

namespace {

int s_depth = 0;
std::function<void()> s_held;
bool s_posted = false;

void runHeld() {
    s_posted = false;
    // A loop that came up since waits for its own end.
    if (s_depth > 0 || !s_held)
        return;
    const std::function<void()> command = std::move(s_held);
    s_held = nullptr;
    Guarded("a command that waited for a loop to end", command);
}

} // namespace

NestedLoop::NestedLoop() {
    ++s_depth;
}

NestedLoop::~NestedLoop() {
    // The loop has returned, but the code that ran it has not: the held
    // command runs from the event loop.
    if (--s_depth == 0 && s_held && !s_posted && QCoreApplication::instance()) {
        s_posted = true;
        QTimer::singleShot(0, QCoreApplication::instance(), runHeld);
    }
}

bool NestedLoop::Runs() {
    return s_depth > 0;
}

bool RunOutsideNestedLoops(std::function<void()> command) {
    if (s_depth == 0) {
        // Run now: a command held before is replaced by this one.
        s_held = nullptr;
        command();
        return true;
    }
    s_held = std::move(command);
    return false;
}

} // namespace Platform
