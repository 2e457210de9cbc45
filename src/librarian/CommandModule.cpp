#include "librarian/CommandModule.h"

#include "app/Declaration_Module.h"
#include "midi/DataReq_Module.h"
#include "midi/DumpReq_Module.h"
#include "midi/Master_Module.h"
#include "model/MultiClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/Program_Banks_Module.h"

namespace CommandModule {

void Select_Program(int channel, int number, bool organ) {
    if (number < 0 || channel < 0 || channel > 15)
        return;
    Master_Module::COM_ChangeProgram(channel, number);
    Loaded_PN = 1;
    if (organ)
        DumpReq_Module::ASK_PROGRAM_RQ8(0, channel);
    else
        DumpReq_Module::ASK_SUMMARY_PROGRAM(number, 0);
}

void Select_ProgramChannel(int channel) {
    if (channel < 0 || channel > 15)
        return;
    NQ1_Program_Setup_Module::Select_Prg_Channel(channel);
    DataReq_Module::GDT_PROGRAM_COMM(0, channel);
    DumpReq_Module::ASK_PROGRAM_COMM(0, channel);
}

void Select_Setup(int number) {
    if (number < 1)
        return;
    Master_Module::COM_ChangeSetup(number);
    MarkEditMultiLoaded();
    DumpReq_Module::ASK_SETUP_BASE(number);
    DumpReq_Module::ASK_SUMMARY_SETUP(number);
}

void MarkEditMultiLoaded() {
    const auto edit = Program_Banks_Module::NQ1SET;
    EditMultiAsLoaded = edit ? edit->DATA : MemoryBlock();
}

bool EditMultiHasUnsavedChanges() {
    const auto edit = Program_Banks_Module::NQ1SET;
    return edit && !edit->DATA.isEmpty() && !(edit->DATA == EditMultiAsLoaded);
}

} // namespace CommandModule
