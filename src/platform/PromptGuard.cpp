#include "platform/PromptGuard.h"

PromptGuard::PromptGuard(QWidget* over) : m_window(over ? over->window() : nullptr) {
    m_listener = dynamic_cast<PromptListener*>(m_window.data());
    if (m_listener)
        m_listener->promptShown();
}

PromptGuard::~PromptGuard() {
    // The window may have gone while the prompt was up.
    if (m_window && m_listener)
        m_listener->promptGone();
}
