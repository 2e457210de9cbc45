#include "editors/performance/Key_Piano_Module.h"

#include <array>

namespace Key_Piano_Module {

QString KEYLIST(int key) {
    static constexpr std::array<const char*, 12> kNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                           "F#", "G",  "G#", "A",  "A#", "B"};
    if (key < 0 || key > 127)
        return {};
    return QLatin1String(kNames[size_t(key % 12)]) + QString::number(key / 12 - 1);
}

} // namespace Key_Piano_Module
