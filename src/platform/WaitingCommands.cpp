#include "platform/WaitingCommands.h"

#include <array>
#include <cstring>
#include <iterator>

namespace WaitingCommands {

namespace {

// Every command, hook and label family is bound by the start-up: no window
// is waited for any more. A command added before its window goes here.
constexpr std::array<Row, 0> kRows{};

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
        return QStringLiteral("Waits for its window: ") + window;
    }
    return {};
}

} // namespace WaitingCommands
