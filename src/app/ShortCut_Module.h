#pragma once

// Windows the menu commands open by number.
namespace ShortCut_Module {

// 1 shows the MIDI Setup window, 2 the on-screen piano (the command
// piano.show, bound by its window); the two further numbers are not used.
void Editor(int kind, int unused1 = 0, int unused2 = 0);

} // namespace ShortCut_Module
