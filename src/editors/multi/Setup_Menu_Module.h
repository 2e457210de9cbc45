#pragma once

#include <QString>

#include <array>
#include <cstdint>

// What the multi editor does beyond its rows: the assignment of a stored
// program to a zone.
namespace Setup_Menu_Module {

// Channels whose edit program was edited since a program was last brought
// into it (module state).
inline std::array<bool, 16> ProgramEdited{};

// Runs after the zone's "Program Assign" row took `number` (its bank and
// program rows already set and sent): the stored program becomes the edit
// program of the zone's channel, asking first when that edit program holds
// edits, and the zone pane's display shows it when the zone is the current
// one. Returns the program's text as label format 1 gives it.
QString SelectPrgForSetup(int zone, int64_t number);

// Follows the edits of the edit programs and binds the assignment command.
void StartUp();

} // namespace Setup_Menu_Module
