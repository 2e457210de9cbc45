#include "ui/widgets/KeyNames.h"

namespace KeyNames {

QString KeyName(int key) {
    static const char* const kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // Floor division, so that no key indexes outside the names.
    const int octave = key >= 0 ? key / 12 : -((11 - key) / 12);
    return QString::fromLatin1(kNames[key - octave * 12]) + QString::number(octave - 1);
}

} // namespace KeyNames
