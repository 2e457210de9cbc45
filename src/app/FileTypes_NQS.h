#pragma once

#include "files/QRT_FileM_Module.h"

#include <vector>

// The sixteen document types of the program's own NQ2 SE files, in their
// fixed order. Each accessor returns the same type for the whole run; none
// before Initialize has run.
namespace FileTypes_NQS {

using TypeRef = const QRT_FileM_Module::FileType*;

inline TypeRef pF_TarvoAllData = nullptr, pF_TarvoProgramBank = nullptr, pF_TarvoProgram = nullptr,
               pF_TarvoAlgBank = nullptr, pF_TarvoFXChainBank = nullptr, pF_TarvoFXChain = nullptr,
               pF_TarvoMultiBank = nullptr, pF_TarvoMulti = nullptr, pF_TarvoAlg = nullptr,
               pF_TarvoFXPresetBank = nullptr, pF_TarvoRQ8Program = nullptr, pF_TarvoProgramLayer = nullptr,
               pF_TarvoProgramLibrary = nullptr, pF_TarvoMixerLibrary = nullptr,
               pF_TarvoMultiArrang = nullptr, pF_TarvoProgramArrang = nullptr;
inline std::vector<TypeRef> pAllFileTypes;

// Takes the sixteen types from the file dialogs' table and lists them.
void Initialize();

inline TypeRef F_TarvoAllData() {
    return pF_TarvoAllData;
}
inline TypeRef F_TarvoProgramBank() {
    return pF_TarvoProgramBank;
}
inline TypeRef F_TarvoProgram() {
    return pF_TarvoProgram;
}
inline TypeRef F_TarvoAlgBank() {
    return pF_TarvoAlgBank;
}
inline TypeRef F_TarvoFXChainBank() {
    return pF_TarvoFXChainBank;
}
inline TypeRef F_TarvoFXChain() {
    return pF_TarvoFXChain;
}
inline TypeRef F_TarvoMultiBank() {
    return pF_TarvoMultiBank;
}
inline TypeRef F_TarvoMulti() {
    return pF_TarvoMulti;
}
inline TypeRef F_TarvoAlg() {
    return pF_TarvoAlg;
}
inline TypeRef F_TarvoFXPresetBank() {
    return pF_TarvoFXPresetBank;
}
inline TypeRef F_TarvoRQ8Program() {
    return pF_TarvoRQ8Program;
}
inline TypeRef F_TarvoProgramLayer() {
    return pF_TarvoProgramLayer;
}
inline TypeRef F_TarvoProgramLibrary() {
    return pF_TarvoProgramLibrary;
}
inline TypeRef F_TarvoMixerLibrary() {
    return pF_TarvoMixerLibrary;
}
inline TypeRef F_TarvoMultiArrang() {
    return pF_TarvoMultiArrang;
}
inline TypeRef F_TarvoProgramArrang() {
    return pF_TarvoProgramArrang;
}

} // namespace FileTypes_NQS
