#include "model/StoredObjectLookup.h"

namespace StoredObjectLookup {

std::optional<MemoryBlock> ProgramImage(int) {
    return std::nullopt;
}

std::optional<QByteArray> KeyMapName(int) {
    return std::nullopt;
}

std::optional<QByteArray> ChainName(int) {
    return std::nullopt;
}

std::optional<QByteArray> PresetName(int) {
    return std::nullopt;
}

} // namespace StoredObjectLookup
