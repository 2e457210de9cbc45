/*
 * Fills the file type pointers and their list from one table of kinds, looking each kind up in the
 * file dialogs' own table.
 */
#include "app/FileTypes_NQS.h"

#include <stdexcept>

namespace FileTypes_NQS {

namespace {

struct Row {
    TypeRef* slot;
    int kind; // the file kind the dialogs ask for
};

// Document order (the dialogs' table is in kind order).
const Row kTypes[] = {
    {&pF_TarvoAllData, 7},         {&pF_TarvoProgramBank, 10}, {&pF_TarvoProgram, 13},
    {&pF_TarvoAlgBank, 1},         {&pF_TarvoFXChainBank, 3},  {&pF_TarvoFXChain, 5},
    {&pF_TarvoMultiBank, 15},      {&pF_TarvoMulti, 16},       {&pF_TarvoAlg, 2},
    {&pF_TarvoFXPresetBank, 4},    {&pF_TarvoRQ8Program, 6},   {&pF_TarvoProgramLayer, 11},
    {&pF_TarvoProgramLibrary, 12}, {&pF_TarvoMixerLibrary, 8}, {&pF_TarvoMultiArrang, 14},
    {&pF_TarvoProgramArrang, 9},
};

} // namespace

void Initialize() {
    // Cleared first, so a repeated call rebuilds the list instead of doubling it.
    pAllFileTypes.clear();
    for (const Row& row : kTypes) {
        *row.slot = QRT_FileM_Module::TypeOfKind(row.kind);
        // The first kind without a type ends the run here; later rows are not reached.
        if (!*row.slot)
            throw std::logic_error("no file type of kind " + std::to_string(row.kind));
        pAllFileTypes.push_back(*row.slot);
    }
}

} // namespace FileTypes_NQS
