#pragma once

#include <QPoint>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// A pop-up menu built from a list of items, each with a caption and a value;
// a separator carries no value. Menus are built as plain lists so that what
// they offer can be checked without showing them.
namespace PopupChoice {

struct Item {
    QString caption;
    int64_t value = 0;
    bool separator = false;
};

// Shows the items at a screen position and waits; the chosen item's value,
// none when the menu was dismissed.
std::optional<int64_t> Run(const std::vector<Item>& items, QPoint at);

} // namespace PopupChoice
