#include "platform/PromptGuard.h"

PromptGuard::PromptGuard(QWidget* over, Kind kind)
    : m_window(over ? over->window() : nullptr), m_runsLoop(kind == Kind::RunsLoop), m_over(m_window.data()) {
    if (m_runsLoop)
        m_loop.emplace();
    m_listener = dynamic_cast<PromptListener*>(m_window.data());
    if (m_listener)
        m_listener->promptShown(m_runsLoop);
}

PromptGuard::~PromptGuard() {
    // The window may have gone while the prompt was up.
    if (m_window && m_listener)
        m_listener->promptGone(m_runsLoop);
    // Only then the loop ends: the window hears its prompt go while the loop still counts.
    m_loop.reset();
}
