#pragma once

class VtXVirPRGCont;

// The program editor pages' shared state.
namespace New_ProgramModule {

// The parameter control the pointer entered last; Return, Enter and the arrow
// keys go to it while ACT_READY is set. A control clears it when it goes.
inline VtXVirPRGCont* VTXACT = nullptr;
// Set when the pointer enters a control, cleared by the hosts when the
// pointer is over none of theirs.
inline bool ACT_READY = false;

} // namespace New_ProgramModule
