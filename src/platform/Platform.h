#pragma once

namespace Platform {

// Lets the event loop run inside a long loop (bank transfers, file loads):
// at most every ~20 ms, and without user input, so a click cannot start a
// second transfer in the middle of the first. Cheap to call on every item.
void YieldToEventLoop();
inline int YieldSliceMs = 20; // tests shorten it

// True when the desktop shows a dark appearance.
bool IsDarkMode();

} // namespace Platform
