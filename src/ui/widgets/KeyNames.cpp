#include "ui/widgets/KeyNames.h"

namespace KeyNames {

QString KeyName(int key) {
    static const char* const kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // Division truncated toward zero: a negative key between two Cs has a
    // negative remainder and no name; -12 is C-2.
    const int octave = key / 12;
    const int step = key - octave * 12;
    if (step < 0)
        return QString();
    return QString::fromLatin1(kNames[step]) + QString::number(octave - 1);
}

} // namespace KeyNames
