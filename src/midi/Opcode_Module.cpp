#include "midi/Opcode_Module.h"

namespace Opcode_Module {

QByteArray TrimSpaceName(MemoryBlock& bytes) {
    for (int64_t i = 0; i < bytes.size(); ++i) {
        const int b = bytes.byteAt(i);
        if (b < 20 || b > 127)
            bytes.setByte(i, ' ');
    }
    QByteArray name = bytes.toByteArray();
    if (name.size() < 20)
        name.append(QByteArray(20 - name.size(), ' '));
    return name;
}

} // namespace Opcode_Module
