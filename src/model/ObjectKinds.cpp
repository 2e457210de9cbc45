/*
 * Holds one compile-time table with a row for each kind of stored object, and the lookups that
 * search it. A row gathers the texts, file tags, limits, resource names and transfer codes of its
 * kind, so other code can ask the table instead of branching on the type. The lookups scan from
 * the top and hand out pointers or references into the table itself, which stay valid for the
 * whole run and must not be freed. Nothing here changes after compilation, so no call order is
 * needed.
 */
#include "model/ObjectKinds.h"

#include "files/Resource_Data_Module.h"

#include <array>
#include <stdexcept>

namespace ObjectKinds {

namespace {

using T = ObjectType;
using Op = TransferOperation;
namespace R = Resource_Data_Module;
// Fills the optional columns of a row. In the area column it keeps the kind out of ByDeleteArea,
// as for effect presets; in the last column it means the kind names no read operation, as for
// keymaps and samples.
constexpr std::nullopt_t none = std::nullopt;

// clang-format off
constexpr std::array<ObjectKind, 13> kKinds = {{
    {T::IntonationTable, "intonation tables", "Intonation Table: ", "IntT*Dat*>", "<IntT*Dat*", nullptr, nullptr, "IntT*Bank>", "<IntT*Bank",
     132, false, "Pat_Int_Data.dat", R::NQ2SE_Pat_Int_Data, Area::IntonationTable, "Intonation Table: ", true, Op::ReadIntonationTable},
    {T::Song, "songs", "Song: ", "Song*Dat*>", "<Song*Dat*", nullptr, nullptr, "Song*Bank>", "<Song*Bank",
     8191, false, "Song_Data.dat", R::NQ2SE_Song_Data, Area::Song, "Song: : ", true, Op::ReadSong},
    {T::KeyMap, "keymaps", "Keymap: ", "KeyM*Dat*>", "<KeyM*Dat*", nullptr, nullptr, "KeyM*Bank>", "<KeyM*Bank",
     8191, false, "KeyMap_Data.dat", R::NQ2SE_KeyMap_Data, Area::KeyMap, "KeyMap: ", true, none},
    {T::Program, "programs", nullptr, "Prog*Dat*>", "<Prog*Dat*", "Prog_Dat*>", "<Prog_Dat*", "Prog*Bank>", "<Prog*Bank",
     8191, false, "Program Data.dat", R::NQ2SE_ProgramData, Area::Program, "Program: ", true, Op::ReadProgram},
    {T::Algorithm, "algorithms", nullptr, "Alg**Data>", "<Alg**Data", nullptr, nullptr, "Alg**Bank>", "<Alg**Bank",
     8191, true, "Alg Data.dat", R::NQ2SE_AlgData, Area::Algorithm, "Alg ID: ", false, none},
    {T::EffectPreset, "effect presets", nullptr, "FXps*Dat*>", "<FXps*Dat*", nullptr, nullptr, "FXpr*Bank>", "<FXpr*Bank",
     8191, false, "FX_Preset_Data.dat", nullptr, none, nullptr, false, none},
    {T::Multi, "multis", nullptr, "Set**Dat*>", "<Set**Dat*", "Set*-Dat*>", "<Set*-Dat*", "Set**Bank>", "<Set**Bank",
     8191, false, "Setup Data.dat", R::NQ2SE_SetupData, Area::Multi, "Multi ", true, Op::ReadMulti},
    {T::EffectChain, "effect chains", nullptr, "FX***Data>", "<FX***Data", "FX*-*Data>", "<FX*-*Data", "FX***Bank>", "<FX***Bank",
     8191, false, "FX Chain Data.dat", R::NQ2SE_FXChainData, Area::EffectChain, "FX Chain:  ", true, Op::ReadChain},
    {T::Sample, "samples", "Sample Setting: ", "Samp*Dat*>", "<Samp*Dat*", nullptr, nullptr, nullptr, nullptr,
     8191, false, nullptr, nullptr, Area::Sample, "Sample: ", true, none},
    {T::ShiftPattern, "shift patterns", "Shift Pattern: ", "PatS*Dat*>", "<PatS*Dat*", nullptr, nullptr, "PatS*Bank>", "<PatS*Bank",
     8191, false, "Pat_Shift_Data.dat", R::NQ2SE_Pat_Shift_Data, Area::ShiftPattern, "Shift Pattern:  ", true, Op::ReadShiftPattern},
    {T::VelocityPattern, "velocity patterns", "Velocity Pattern: ", "PatV*Dat*>", "<PatV*Dat*", nullptr, nullptr, "PatV*Bank>", "<PatV*Bank",
     8191, false, "Pat_Vel_Data.dat", R::NQ2SE_Pat_Vel_Data, Area::VelocityPattern, "Velocity Pattern: ", true, Op::ReadVelocityPattern},
    {T::ArpPreset, "arpeggiator presets", "Arp Preset: ", "Arp *Dat*>", "<Arp *Dat*", nullptr, nullptr, "Arp *Bank>", "<Arp *Bank",
     8191, false, "Arp_Data.dat", R::NQ2SE_Arp_Data, Area::ArpPresetDelete, "Arp Preset:  ", true, Op::ReadArpPreset},
    {T::CCSPreset, "CC-sequencer presets", "CCS Preset: ", "CCS *Dat*>", "<CCS *Dat*", nullptr, nullptr, "CCS *Bank>", "<CCS *Bank",
     8191, false, "CCS_Data.dat", R::NQ2SE_CCS_Data, Area::CCSPresetDelete, "CCS Preset:  ", true, Op::ReadCCSPreset},
}};
// clang-format on

} // namespace

// Gives the rows in table order. Some text columns are null, such as the bank tags of samples, so
// test them before use.
std::span<const ObjectKind> All() {
    return kKinds;
}

// Takes a raw type number, so one that matches no row is an ordinary result: null, which the
// caller must check.
const ObjectKind* Find(int typeId) {
    for (const ObjectKind& kind : kKinds)
        if (kind.typeId() == typeId)
            return &kind;
    return nullptr;
}

// For types known to have a row. A missing one throws std::logic_error, which also leaves the
// constructors of songs and samples, since they call this for their base class.
const ObjectKind& Of(ObjectType type) {
    if (const ObjectKind* kind = Find(codeOf(type)))
        return *kind;
    throw std::logic_error("no stored kind of object type " + std::to_string(codeOf(type)));
}

const ObjectKind* ByDeleteArea(int area) {
    // The optional is tested before it is read, so a row without an area is skipped and can't
    // match any number.
    for (const ObjectKind& kind : kKinds)
        if (kind.deleteArea && codeOf(*kind.deleteArea) == area)
            return &kind;
    return nullptr;
}

} // namespace ObjectKinds
