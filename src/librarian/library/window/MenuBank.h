#pragma once

#include "windows/frame/WindowMenuBar.h"

#include <QString>

#include <vector>

// The librarian's own menu bar: File, Bank, Librarian, MIDI, Options and
// Help, each entry reached by its unique name. The librarian window owns it
// and binds every command entry to one of its commands; its keys are the
// librarian's while it is in front (ScopeKeysTo).
class MenuBank : public WindowMenuBar {
public:
    MenuBank();
    // The command entries' names, in menu order.
    static std::vector<QString> CommandNames();
};
