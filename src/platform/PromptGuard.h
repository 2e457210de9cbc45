#pragma once

#include <QPointer>
#include <QWidget>

// A window that hears when our own pop-up, message box or dialog comes over
// it and goes again (the editor windows: their activations meanwhile, and
// the one that gives them back the focus, send nothing).
class PromptListener {
public:
    virtual void promptShown() = 0;
    virtual void promptGone() = 0;

protected:
    ~PromptListener() = default;
};

// Held while our own pop-up, message box or dialog is over a window.
class PromptGuard {
public:
    explicit PromptGuard(QWidget* over);
    ~PromptGuard();
    PromptGuard(const PromptGuard&) = delete;
    PromptGuard& operator=(const PromptGuard&) = delete;

private:
    QPointer<QWidget> m_window;
    PromptListener* m_listener = nullptr;
};
