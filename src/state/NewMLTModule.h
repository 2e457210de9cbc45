#pragma once

// The multi receive pop-up's flag, which the receive dispatcher tests.
namespace NewMLTModule {

// True while the multi receive pop-up waits for its zone: multi replies then
// take the pop-up's path, not the normal multi path.
inline bool RecMLT_ON = false;

} // namespace NewMLTModule
