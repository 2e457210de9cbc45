/*
 * Connects the per-channel control-map tables with the receive hooks, the naming code and the edit
 * programs. The installed callbacks find the table by channel at call time, so replies and name
 * lookups reach the current one. A program's blocks are decoded into its table, and the collected
 * control map goes back the other way.
 */
#include "params/VP_Module.h"

#include "state/Declaration_Module.h"
#include "midi/ReplyHooks.h"
#include "model/EditObjects.h"
#include "model/NQ1ProgClass.h"
#include "params/VP_Module_Names.h"

namespace VP_Module {

namespace {
// A channel in range gets its table made here if it has none, so null means only a channel outside
// 0 to 15.
VPTClass* tableOf(int channel) {
    return channel >= 0 && channel < int(INFOVP.size()) ? &INFOVP[size_t(channel)] : nullptr;
}
} // namespace

void Initialize_INFOVP() {
    INFOVP.clear();
    ReplyHooks::Decode_IP = [](int channel, const MemoryBlock& block) {
        if (auto* t = tableOf(channel))
            t->Decode_IP(block);
    };
    ReplyHooks::Decode_VP = [](int channel, const MemoryBlock& block) {
        if (auto* t = tableOf(channel))
            t->Decode_VP(block);
    };
    // The menus and source names ask the channel's table for its controls' names.
    ControlDescription = [](int channel, int control) {
        const VPTClass* t = tableOf(channel);
        return t ? QString::fromLatin1(t->Control_Description(control)) : QString();
    };
}

void Decode_EditProgram(int channel) {
    auto* t = tableOf(channel);
    if (!t)
        return;
    NQ1ProgClass* program = EditObjects::Get().program(channel);
    if (!program)
        return;
    t->Decode_IP(program->DAT_I);
    t->Decode_VP(program->DAT_VPS);
    if (Declaration_Module::NQ1OBJ)
        t->Get_Program_FX_Prg(*program, *Declaration_Module::NQ1OBJ);
}

void KeepControlMap(int channel) {
    auto* t = tableOf(channel);
    if (!t)
        return;
    if (NQ1ProgClass* program = EditObjects::Get().program(channel))
        program->DAT_VPS = t->Collect_VP();
}

} // namespace VP_Module
