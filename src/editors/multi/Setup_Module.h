#pragma once

#include "ui/widgets/popups/MenuTree.h"

#include <QString>

#include <cstdint>
#include <optional>

// The multi's value texts, its value menus and the zone channel service.
namespace Setup_Module {

// The text of a multi parameter's value under its label format id; a format
// that names fixed values gives the empty text for any other value.
QString Let_Setup_Label(int64_t format, int64_t value);

// The value menu of a format over first..last: one item per value with a
// text, tagged with the value. A dismissed menu returns a tag no value has.
MenuTree SetupValueMenu(int64_t format, int64_t first, int64_t last);
// Shows that menu at the screen point; the value picked, none when dismissed
// (999 is a value like any other).
std::optional<int64_t> PopMenuSetupPar(int64_t format, int64_t first, int64_t last, int x, int y);

// A zone's MIDI channel (1..16) through the zone's channel row, as if the
// user had set it: stored, sent and announced; outside 1..16 nothing.
void Set_Zone_Channel(int zone, int channel);

// Makes Let_Setup_Label the value texts of the multi's controls and lists.
void InstallLabels();

} // namespace Setup_Module
