#include "librarian/WriteDialogs.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "librarian/WriteAlg.h"
#include "librarian/WriteFX.h"
#include "librarian/WriteObj.h"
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
        Commands::Run(Commands::Names::ProgramWrite);
    else if (W::NQ1_Mode == 1)
        WriteSTP::OpenForEditMulti(); // whatever multi is current: the dialog proposes a free slot
}

// The object the main window shows: the current channel's program, or the current multi.
int currentNumber(bool program) {
    namespace D = Declaration_Module;
    return program ? D::CUR_Prg[size_t(D::CUR_CHANNEL)] : D::CUR_SetNo;
}

} // namespace

void StartUp() {
    namespace N = Commands::Names;
    Commands::Register(N::ProgramWriteDialog, nullptr, &WritePRG::OpenForEditProgram);
    Commands::Register(N::MultiWriteDialog, nullptr, &WriteSTP::OpenForEditMulti);
    Commands::Register(N::MainWrite, nullptr, &writeCurrent);
    Commands::Register(N::ArpPresetWriteDialog, nullptr, &WritePreset::OpenForArpeggiator);
    Commands::Register(N::CCSPresetWriteDialog, nullptr, &WritePreset::OpenForCCSequencer);
    Commands::Register(N::AlgorithmWriteDialog, nullptr, &WriteAlg::OpenForLayer);
    Commands::Register(N::FXChainWriteDialog, nullptr, &WriteFX::OpenForEditChain);
    Commands::Register(N::ObjectWriteDialog, nullptr, &WriteObj::Open);
    // The main window's Edit > Copy reads the shown object from the instrument
    // into its copy buffer; Paste writes the buffer into the shown user slot.
    namespace W = Win_Manage_Module;
    for (size_t mode = 0; mode < W::MainEditOps.size(); ++mode) {
        W::EditOps& ops = W::MainEditOps[mode];
        const bool program = mode == 0;
        const int type = program ? W::kProgramObject : W::kMultiObject;
        if (!ops.copy)
            ops.copy = [type, program] {
                Commands::Run(Commands::Names::StoredObjectFunction, type, W::kRomCopy, currentNumber(program));
            };
        if (!ops.paste)
            ops.paste = [type, program] {
                Commands::Run(Commands::Names::StoredObjectFunction, type, W::kRomPaste, currentNumber(program));
            };
        if (!ops.write)
            ops.write = &writeCurrent;
    }
}

} // namespace WriteDialogs
