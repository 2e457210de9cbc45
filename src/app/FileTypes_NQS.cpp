#include "app/FileTypes_NQS.h"

namespace FileTypes_NQS {

namespace {

struct Row {
    TypeRef* slot;
    const char* name;
    const char* extension;
    int kind;
};

// Creation and registration order; row 10's name ends in a blank.
const Row kTypes[] = {
    {&pF_TarvoAllData, "NQ2SE All Data", ".vnq2se", 7},
    {&pF_TarvoProgramBank, "NQ2SE Program Bank", ".nq2se_pb", 10},
    {&pF_TarvoProgram, "NQ2SE Program", ".nq2se_pr", 13},
    {&pF_TarvoAlgBank, "NQ2SE Algorithm Bank", ".nq2se_ab", 1},
    {&pF_TarvoFXChainBank, "NQ2SE FX Chain Bank", ".nq2se_xb", 3},
    {&pF_TarvoFXChain, "NQ2SE FX Chain", ".nq2se_fx", 5},
    {&pF_TarvoMultiBank, "NQ2SE Multi Bank", ".nq2se_mb", 15},
    {&pF_TarvoMulti, "NQ2SE Multi", ".nq2se_mt", 16},
    {&pF_TarvoAlg, "NQ2SE Algorithm", ".nq2se_ag", 2},
    {&pF_TarvoFXPresetBank, "NQ2SE FX Preset Bank ", ".nq2se_xf", 4},
    {&pF_TarvoRQ8Program, "NQ2SE RQ8 Program", ".nq2se_rq8", 6},
    {&pF_TarvoProgramLayer, "NQ2SE Program Layer", ".nq2se_lr", 11},
    {&pF_TarvoProgramLibrary, "NQ2SE Program Library", ".nq2se_prl", 12},
    {&pF_TarvoMixerLibrary, "NQ2SE Mixer Library", ".nq2se_mix", 8},
    {&pF_TarvoMultiArrang, "NQ2SE Multi Arrangement", ".nq2se_mlt", 14},
    {&pF_TarvoProgramArrang, "NQ2SE Program Arrangement", ".nq2se_prg", 9},
};

} // namespace

void Initialize() {
    pAllFileTypes.clear();
    for (const Row& row : kTypes) {
        auto type = std::make_shared<Platform::FileType>();
        type->Name = QString::fromLatin1(row.name);
        type->Extensions = QString::fromLatin1(row.extension);
        type->Imported = true;
        *row.slot = type;
        pAllFileTypes.push_back(type);
        Platform::FileType::Register(*row.slot);
    }
}

TypeRef ForKind(int kind) {
    for (const Row& row : kTypes) {
        if (row.kind == kind)
            return *row.slot;
    }
    return nullptr;
}

} // namespace FileTypes_NQS
