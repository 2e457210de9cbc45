/*
 * Tracks which edit programs, or the edit multi, took edits while the instrument is away, until
 * Forget clears the marks.
 */
#include "model/InstrumentPresence.h"

#include "state/Declaration_Module.h"

namespace InstrumentPresence {

bool NoteEdit(int channel) {
    if (!Away)
        return false;
    // Taken before the marks below are set, or no edit would count as first.
    const bool first = EditedWhileAway.none() && !MultiEditedWhileAway;
    if (channel >= 0 && channel < 16) {
        EditedProgram[size_t(channel)] = Declaration_Module::CUR_Prg[size_t(channel)];
        EditedWhileAway.set(size_t(channel));
    } else if (channel < 0) {
        MultiEditedWhileAway = true;
    }
    return first;
}

void Forget() {
    EditedWhileAway.reset();
    MultiEditedWhileAway = false;
    EditedProgram = {};
}

} // namespace InstrumentPresence
