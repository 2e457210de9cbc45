#include "model/InstrumentPresence.h"

namespace InstrumentPresence {

bool NoteEdit(int channel) {
    if (!Away)
        return false;
    const bool first = EditedWhileAway.none() && !MultiEditedWhileAway;
    if (channel >= 0 && channel < 16)
        EditedWhileAway.set(size_t(channel));
    else if (channel < 0)
        MultiEditedWhileAway = true;
    return first;
}

void Forget() {
    EditedWhileAway.reset();
    MultiEditedWhileAway = false;
}

} // namespace InstrumentPresence
