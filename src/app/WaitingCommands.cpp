#include "app/WaitingCommands.h"

#include <cstring>
#include <iterator>

namespace WaitingCommands {

namespace {

constexpr Row kRows[] = {
    // Menu commands.
    // The program menus' services.
    // Replies and transfers.
    // Incoming MIDI.
    // Value texts.
    // Windows' hooks for one another.
};

} // namespace

std::span<const Row> Rows() {
    return kRows;
}

bool Waits(const char* name) {
    for (const Row& r : kRows)
        if (std::strcmp(r.name, name) == 0)
            return true;
    return false;
}

QString WaitingTip(const char* name) {
    for (const Row& r : kRows) {
        if (std::strcmp(r.name, name) != 0)
            continue;
        // The window column may add the class a row waits for in brackets: not for users.
        QString window = QString::fromLatin1(r.window);
        if (const qsizetype open = window.indexOf(QLatin1String(" ("));
            open >= 0 && window.indexOf(QLatin1Char(')'), open) >= 0)
            window.remove(open, window.indexOf(QLatin1Char(')'), open) - open + 1);
        return QStringLiteral("Its window does not exist yet: ") + window;
    }
    return {};
}

} // namespace WaitingCommands
