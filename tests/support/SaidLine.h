#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <string>

namespace TestSupport {

// The word said on a window's own line along its bottom edge (a refusal under
// a loop), not the main window's status line; empty when nothing is said.
inline std::string SaidLine(const QWidget* window) {
    const auto* line =
        window ? window->findChild<QLabel*>(QStringLiteral("WaitingCommandLine"), Qt::FindDirectChildrenOnly)
               : nullptr;
    return line && line->isVisibleTo(window) ? line->text().toStdString() : std::string();
}

} // namespace TestSupport
