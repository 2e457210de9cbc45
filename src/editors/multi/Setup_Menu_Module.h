#pragma once

#include "ui/widgets/popups/MenuTree.h"

#include <QPoint>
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

// The multi editor's File, Edit and MIDI menus, built afresh each time (dismissed: 0).
MenuTree FileMenu();
MenuTree ZoneEditMenu(int zone);
MenuTree MIDIMenu();
void PopUpFile(QWidget* owner, int zone, QPoint at);
void PopUpZoneEdit(QWidget* owner, int zone, QPoint at);
void PopUpMIDI(QWidget* owner, int zone, QPoint at);
// 1 save the multi arrangement, 2 load one, 3 the initial multi (128).
void HandlerPopUpFile(int choice);
// 700 copy the zone, 1200 paste the copied zone into the current zone, 1300
// paste a zone of a stored multi. Only a paste marks the multi changed.
void HandlerPopUp_ZoneEdit(int zone, int choice);
// 1 receive the instrument's current multi.
void HandlerPopUpMIDI(int zone, int choice);

// Follows the edits of the edit programs and binds the assignment command.
void StartUp();

} // namespace Setup_Menu_Module
