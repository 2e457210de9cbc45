#pragma once

#include "platform/FileType.h"

#include <memory>
#include <vector>

// The sixteen document types of the program's own NQ2 SE files. Each accessor
// returns the same type for the whole run; none before Initialize has run.
namespace FileTypes_NQS {

using TypeRef = std::shared_ptr<Platform::FileType>;

inline TypeRef pF_TarvoAllData, pF_TarvoProgramBank, pF_TarvoProgram, pF_TarvoAlgBank, pF_TarvoFXChainBank,
    pF_TarvoFXChain, pF_TarvoMultiBank, pF_TarvoMulti, pF_TarvoAlg, pF_TarvoFXPresetBank, pF_TarvoRQ8Program,
    pF_TarvoProgramLayer, pF_TarvoProgramLibrary, pF_TarvoMixerLibrary, pF_TarvoMultiArrang,
    pF_TarvoProgramArrang;
inline std::vector<TypeRef> pAllFileTypes;

// Creates, lists and registers the sixteen types in their fixed order.
void Initialize();

// The type the file dialogs ask for by file kind number; nullptr for a kind
// that is not one of these.
TypeRef ForKind(int kind);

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
