#include "librarian/CommandModule.h"

#include "app/Declaration_Module.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/Program_Banks_Module.h"

namespace CommandModule {

void Select_Program(int channel, int number, bool organ) {
    if (number < 0 || channel < 0 || channel > 15)
        return;
    ModelOutbound& out = ModelOutbound::current();
    out.sendCommand(ModelOutbound::Command::ProgramChange, channel, number);
    Loaded_PN = 1;
    if (organ)
        out.askPart(ModelOutbound::Part::ProgramRQ8, 0, channel);
    else
        out.askPart(ModelOutbound::Part::ProgramSummary, number, 0);
}

void Select_ProgramChannel(int channel) {
    if (channel < 0 || channel > 15)
        return;
    NQ1_Program_Setup_Module::Select_Prg_Channel(channel);
    ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCommon, 0, channel);
}

void Select_Setup(int number) {
    if (number < 1)
        return;
    ModelOutbound& out = ModelOutbound::current();
    out.sendCommand(ModelOutbound::Command::MultiChange, number);
    MarkEditMultiLoaded();
    out.askPart(ModelOutbound::Part::SetupBase, number, 0);
    out.askPart(ModelOutbound::Part::SetupSummary, number, 0);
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
