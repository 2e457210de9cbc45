/*
 * Brings the MIDI_IO window to the front for kind 1, runs a named command for 2, and otherwise
 * does nothing.
 */
#include "app/ShortCut_Module.h"

#include "midi/MIDI_IO.h"
#include "platform/CommandNames.h"

namespace ShortCut_Module {

void Editor(int kind, int, int) {
    if (kind == 1) {
        MIDI_IO& w = MIDI_IO::instance();
        w.show();
        w.raise();
        w.activateWindow();
    } else if (kind == 2) {
        Commands::Run(Commands::Names::PianoShow);
    }
}

} // namespace ShortCut_Module
