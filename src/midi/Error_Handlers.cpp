/*
 * Checks a realigned status reply against the kept addressing bytes, which start at reply byte 4;
 * shorter replies never match.
 */
#include "midi/Error_Handlers.h"

namespace Error_Handlers {

bool CompareERR(const MemoryBlock& reply, const std::optional<MemoryBlock>& kept) {
    if (!kept)
        return false;
    if (reply.size() < kept->size() + 4)
        return false;
    for (int64_t i = 0; i < kept->size(); ++i)
        if (reply.byteAt(i + 4) != kept->byteAt(i))
            return false;
    return true;
}

} // namespace Error_Handlers
