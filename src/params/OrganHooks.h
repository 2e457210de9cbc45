#pragma once

#include <QPoint>

#include <cstdint>
#include <optional>

class QWidget;

// What the program page tables take from the organ editor. The editor fills
// the table at start-up, so the tables include nothing of it.
namespace OrganHooks {

struct Table {
    // Vibrato/chorus selector position <-> the controller value the instrument takes.
    int64_t (*vibChorSelectSet)(int64_t position);
    int64_t (*vibChorSelectGet)(int64_t value);
    // Whether a program's control map carries an organ parameter.
    bool (*controlMapCarries)(int parameter);
    // The control-map row whose entry carries an organ parameter on the
    // channel's edit program; none when no entry of its control map does.
    std::optional<int> (*controlMapRow)(int channel, int parameter);
    // The organ value menu: the chosen value or 999.
    int64_t (*valueMenu)(int64_t format, int64_t first, int64_t last, QPoint at, QWidget* over);
};

// Unset: the tables work as without an organ editor (no control-map rows,
// the menu dismissed) and say so once.
inline const Table* Registered = nullptr;
inline bool MissingLogged = false;

} // namespace OrganHooks
