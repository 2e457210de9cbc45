#pragma once

#include "app/WindowManagement.h"
#include "librarian/CommandModule.h"
#include "support/OutboundRecorder.h"
#include "support/ScopedCommand.h"

// The commands the program's start-up binds for the multi window, bound as
// there: the window closes its other windows through the clean-up table, and
// its COMMON page asks for the master's MIDI block (recorded by out).
struct MultiWindowCommands {
    explicit MultiWindowCommands(TestSupport::OutboundRecorder& out)
        : askMasterMidi{Commands::Names::RequestMasterMidi,
                        [&out] { out.askPart(ModelOutbound::Part::MasterMidi, 0, 0, 0); }} {}
    ScopedCommand<void(const char*)> closeByName{Commands::Names::CloseByCleanUpName,
                                                 &Win_Manage_Module::CloseByCleanUpName};
    ScopedCommand<void()> askMasterMidi;
};
