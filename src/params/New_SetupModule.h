#pragma once

// The multi parameter grid's shared state.
namespace New_SetupModule {

inline bool MultiFX_ON = false; // the multi effects window is open

} // namespace New_SetupModule
