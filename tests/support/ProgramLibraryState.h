#pragma once

#include "librarian/library/Lib_Prg_Module.h"

#include <QFile>

namespace ProgramLibraryState {

// The program library empty and not in use, showing its first category,
// with no default file: as before a first start.
inline void Reset() {
    namespace L = Lib_Prg_Module;
    L::Clear();
    L::LIB_PRG_On = false;
    L::Cur_LPrgCat = 0;
    L::ResetDefaultState();
    QFile::remove(L::DefaultPath());
}

} // namespace ProgramLibraryState
