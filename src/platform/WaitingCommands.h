#pragma once

#include <QString>

#include <span>

// The commands and hooks no window has bound yet, each with the window that
// will bind it. After the start-up every command and hook the program
// offers is bound or stands here (the start-up binding test checks both
// ways). A window that binds one deletes its row; the table is empty when the
// last window is there. A menu entry whose command waits is disabled.
namespace WaitingCommands {

struct Row {
    const char* name;   // a command name (platform/CommandNames.h) or a hook, "Module::Hook"
    const char* window; // the window that will bind it
};

std::span<const Row> Rows();
bool Waits(const char* name);
// The tooltip of a greyed-out button or menu entry whose command waits: what
// it waits for, in the user's words; empty when the command does not wait.
QString WaitingTip(const char* name);

} // namespace WaitingCommands
