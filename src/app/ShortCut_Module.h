#pragma once

#include <functional>

// Windows the menu commands open by number.
namespace ShortCut_Module {

// 1 shows the MIDI Setup window, 2 the on-screen piano; the two further
// numbers are not used.
void Editor(int kind, int unused1 = 0, int unused2 = 0);

// The on-screen piano, bound by its window once it exists.
inline std::function<void()> ShowVPiano;

} // namespace ShortCut_Module
