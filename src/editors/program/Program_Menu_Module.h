#pragma once

#include "state/Win_Manage_Module.h"
#include "ui/widgets/popups/MenuTree.h"

#include <QByteArray>
#include <QPoint>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class NQ1ProgClass;

// The File and Edit pop-up menus of the program and organ-program windows:
// each menu is built as a list of items from what it shows, and a chosen
// item's tag runs its action through the opener's actions.
namespace Program_Menu_Module {

// What the menus do. The services behind the items (the copy buffers: the
// last copied program's copy text, its name padded with blanks to 20
// characters first, and the last copied common part; saving, loading and
// selecting a program; the library) are commands (program.copiedText ...
// program.addToLibrary); an item whose command is not offered is greyed.
// These reach the instrument and the opener; each does nothing unless set.
struct Actions {
    // Receives the channel's program from the instrument into the program copy buffer.
    std::function<void(int channel)> CopyProgram;
    // The opening window's next activation asks nothing of the instrument.
    std::function<void()> SkipNextRequest;
    // Sends a packed common part to the channel's edit buffer and applies it.
    std::function<void(int channel, const QByteArray& packedCommon)> SendCommon;
    // Sends a whole program to the channel's edit buffer.
    std::function<void(int channel, NQ1ProgClass& program)> SendProgram;
    // The window that pops the menu: a choice counts only while it is there.
    QWidget* Window = nullptr;
};

// Binds the menus' selection of a program (the initial program).
void StartUp();

// The Edit menu's commands in the program and organ windows: copy the
// channel's program from the instrument, paste the copied program, write.
// The copy's wait stands over `window`.
Win_Manage_Module::EditOps EditMenuOps(QWidget* window);

// The actions that reach the instrument: a pasted common part goes to the
// channel's edit buffer and into its edit program, a pasted program to the
// edit buffer through a new transmit queue, and a copy of the program is
// received with the small transfer window.
Actions StandardActions();

// Each menu as shown; an item with tag 0 does nothing, a dismissal gives 999.
MenuTree ProgComFileItems(const QByteArray& programName);
MenuTree ProgComEditItems(const QByteArray& copiedProgram, const QByteArray& copiedCommon);
MenuTree ProgComRq8FileItems(const QByteArray& programName);
MenuTree ProgComRq8EditItems(const QByteArray& copiedProgram);

// Whether a program copy text holds an organ program.
bool IsOrganCopy(const QByteArray& copiedProgram);
// The packed common part a paste sends: the copied common part with the
// target's name and layer count; none when nothing was copied or it does not
// read as a common part.
std::optional<QByteArray> PastedCommon(const QByteArray& copiedCommon, const NQ1ProgClass& target);

// The four menus, opened at a screen position (the bottom-left corner of
// the window's button) for the channel's edit program.
void PopProgComFile(int channel, int x, int y, const Actions& actions);
void PopProgComEdit(int channel, int x, int y, const Actions& actions);
void PopProgComRq8File(int channel, int x, int y, const Actions& actions);
void PopProgComRq8Edit(int channel, int x, int y, const Actions& actions);
// Pastes the copied common part into the channel's edit program and sends it.
void PasteEditProg(int channel, const Actions& actions);

// The action of a chosen tag (0 does nothing).
void RunProgComFile(int tag);
void RunProgComEdit(int channel, int tag, const Actions& actions);

} // namespace Program_Menu_Module
