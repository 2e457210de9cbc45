#include "librarian/WriteDialogs.h"

#include "app/Win_Manage_Module.h"
#include "librarian/WritePRG.h"
#include "librarian/WritePreset.h"
#include "librarian/WriteSTP.h"
#include "platform/CommandNames.h"

namespace WriteDialogs {

namespace {

// WRITE of the main window and its Edit > Write: the edit program in program
// mode, the edit multi in multi mode, nothing in song mode.
void writeCurrent() {
    namespace W = Win_Manage_Module;
    if (W::NQ1_Mode == 0)
        W::Write_Program();
    else if (W::NQ1_Mode == 1)
        WriteSTP::OpenForEditMulti(); // whatever multi is current: the dialog proposes a free slot
}

} // namespace

void StartUp() {
    namespace N = Commands::Names;
    Commands::Register(N::ProgramWriteDialog, nullptr, &WritePRG::OpenForEditProgram);
    Commands::Register(N::MultiWriteDialog, nullptr, &WriteSTP::OpenForEditMulti);
    Commands::Register(N::ProgramWrite, nullptr, &Win_Manage_Module::Write_Program);
    Commands::Register(N::MainWrite, nullptr, &writeCurrent);
    Commands::Register(N::ArpPresetWriteDialog, nullptr, &WritePreset::OpenForArpeggiator);
    Commands::Register(N::CCSPresetWriteDialog, nullptr, &WritePreset::OpenForCCSequencer);
    for (auto& ops : Win_Manage_Module::MainEditOps)
        if (!ops.write)
            ops.write = &writeCurrent;
}

} // namespace WriteDialogs
