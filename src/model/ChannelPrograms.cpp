#include "model/ChannelPrograms.h"

#include "model/InstrumentPresence.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "model/StoredObjectLookup.h"
#include "platform/ErrorPolicy.h"
#include "state/Declaration_Module.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace ChannelPrograms {

namespace {

namespace D = Declaration_Module;

constexpr std::array<int64_t, 16> none() {
    std::array<int64_t, 16> a{};
    for (auto& x : a)
        x = NQ1ProgClass::kNoProgram;
    return a;
}

// By channel: the program asked for as a whole, until another is followed.
std::array<int64_t, 16> s_asked = none();
// By channel: the instrument went away since the edit program was read.
std::bitset<16> s_stale;

NQ1ProgClass* editProgram(int channel) {
    return channel >= 0 && channel < 16 ? Program_Banks_Module::NQ1EDIT[size_t(channel)].get() : nullptr;
}

// The working copy's program, when it holds its common and every layer.
const ObjProgramClass* storedWhole(int64_t program) {
    const auto store = D::NQ1OBJ;
    const ObjProgramClass* p = store ? StoredObjectLookup::Program(*store, program) : nullptr;
    if (!p || !p->OK())
        return nullptr;
    const int layers = p->FUN_Layer_Count();
    if (layers < 1 || layers > ObjProgramClass::kMaxLayers)
        return nullptr;
    return p->DATA.size() >= ObjProgramClass::OF_Layer(layers) ? p : nullptr;
}

} // namespace

bool Filled(int channel) {
    const NQ1ProgClass* p = editProgram(channel);
    if (!p)
        return false;
    if (p->CommonProgram() != NQ1ProgClass::kNoProgram || p->DAT_C.size() > 0)
        return true;
    for (int i = 0; i < NQ1ProgClass::kLayerSlots; ++i)
        if (p->LayerProgram(i) != NQ1ProgClass::kNoProgram)
            return true;
    return false;
}

void Follow(int channel) {
    NQ1ProgClass* p = editProgram(channel);
    if (!p)
        return;
    const auto c = size_t(channel);
    const int64_t program = D::CUR_Prg[c];
    // Edits kept while the instrument was away wait for the user's answer.
    if (InstrumentPresence::EditedWhileAway.test(c))
        return;
    const bool again = s_stale.test(c);
    if (!again && (p->WholeProgram() == program || s_asked[c] == program))
        return;
    s_stale.reset(c);
    if (const ObjProgramClass* stored = again ? nullptr : storedWhole(program);
        stored && p->CopyFrom_Obj(*stored)) {
        s_asked[c] = NQ1ProgClass::kNoProgram;
        p->TakenFrom(program);
        // Shown as if it had arrived: the windows fill from it.
        Platform::Guarded("the channel's program taken from the working copy",
                          [&] { p->Bring_Program(channel); });
        return;
    }
    // Nothing of the program before: what arrives is its, part by part.
    s_asked[c] = program;
    p->TakenFrom(NQ1ProgClass::kNoProgram);
    ModelOutbound& out = ModelOutbound::current();
    out.askPart(ModelOutbound::Part::ProgramCommon, 0, channel);
    out.askPart(ModelOutbound::Part::ProgramSummary, 0, channel);
}

void Changed(int channel, int64_t before) {
    const NQ1ProgClass* p = editProgram(channel);
    if (!p || !Filled(channel))
        return;
    const int64_t program = D::CUR_Prg[size_t(channel)];
    if (before != program || p->HoldsPartsOfOtherThan(program))
        Follow(channel);
}

void Reset() {
    s_stale.reset();
    s_asked = none();
}

void FollowFilled() {
    for (int c = 0; c < 16; ++c)
        if (Filled(c))
            Follow(c);
}

void HeldAsIs(int channel) {
    if (channel >= 0 && channel < 16)
        s_stale.reset(size_t(channel));
}

void InstrumentGone() {
    s_stale.set();
    s_asked = none();
}

void CommonArrived(int channel) {
    NQ1ProgClass* p = editProgram(channel);
    if (!p)
        return;
    const int64_t program = p->CommonProgram();
    if (program == NQ1ProgClass::kNoProgram || p->WholeProgram() == program)
        return;
    ModelOutbound& out = ModelOutbound::current();
    if (p->RQ8on) {
        // The organ block is asked with the common; its arrival asks the
        // first layer of the current channel.
        if (channel != D::CUR_CHANNEL && p->LayerProgram(0) != program)
            out.askPart(ModelOutbound::Part::ProgramLayer, 0, channel, 0);
        return;
    }
    const int64_t layers = std::clamp<int64_t>(p->ProgramLayerNo, 0, NQ1ProgClass::kMaxLayers);
    for (int64_t i = 0; i < layers; ++i)
        if (p->LayerProgram(i) != program)
            out.askPart(ModelOutbound::Part::ProgramLayer, 0, channel, int(i));
}

} // namespace ChannelPrograms
