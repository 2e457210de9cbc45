#pragma once

#include "platform/NestedLoop.h"

#include <QPointer>
#include <QWidget>

#include <optional>

// A window that hears when our own pop-up, message box or dialog comes over
// it and goes again (the editor windows: their activations meanwhile, and
// the one that gives them back the focus, send nothing). `runsLoop` tells
// whether the prompt runs a loop of its own until it is answered.
class PromptListener {
public:
    virtual void promptShown(bool runsLoop) = 0;
    virtual void promptGone(bool runsLoop) = 0;

protected:
    ~PromptListener() = default;
};

// Held while our own pop-up, message box or dialog is over a window. Most
// run a loop of their own until they are answered (a box, a menu, a dialog, a
// wait on the instrument); a pop-up that stays up beside the window's own
// events (the value entry) says so with Beside.
class PromptGuard {
public:
    enum class Kind { RunsLoop, Beside };
    explicit PromptGuard(QWidget* over, Kind kind = Kind::RunsLoop);
    ~PromptGuard();
    PromptGuard(const PromptGuard&) = delete;
    PromptGuard& operator=(const PromptGuard&) = delete;

private:
    QPointer<QWidget> m_window;
    PromptListener* m_listener = nullptr;
    bool m_runsLoop;
    std::optional<Platform::NestedLoop> m_loop;
    Platform::PromptOver m_over;
};
