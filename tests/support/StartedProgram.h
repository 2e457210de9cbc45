#pragma once

#include "app/App.h"
#include "midi/MIDI_IO.h"
#include "platform/MenuBar.h"

#include <QMainWindow>
#include <QMenuBar>

namespace StartedProgram {

// Closes what the real start-up opened: the main window (its menu bar is
// kept for the run, so it must not go with the window) and, when
// `closeMidi`, the MIDI connection the main window asked who is there through.
inline void Close(bool closeMidi = true) {
    if (QMainWindow* w = App::MainWindow()) {
        if (Platform::MenuBar* bar = App::MenuBar(); bar && bar->widget())
            bar->widget()->setParent(nullptr);
        delete w;
    }
    if (closeMidi && MIDI_IO::exists())
        delete &MIDI_IO::instance();
}

} // namespace StartedProgram
