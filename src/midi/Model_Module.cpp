#include "midi/Model_Module.h"

#include "midi/DumpReq_Module.h"
#include "midi/MIDI_Module.h"
#include "platform/ErrorPolicy.h"

#include <QString>

namespace Model_Module {

void Set_Model_NQE() {
    Model_ID = 3;
    Family_ID = 70;
}

QByteArray Dump_Print(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index,
                      const QByteArray& data, int64_t flag) {
    QByteArray message = DumpReq_Module::Dump_Address(id, area, channel, part, index);
    if (message.isEmpty())
        return {};
    bool dataOk = !data.isEmpty() && static_cast<uint8_t>(data.back()) == 0xF7;
    for (qsizetype i = 0; dataOk && i + 1 < data.size(); ++i)
        dataOk = static_cast<uint8_t>(data[i]) < 0x80;
    if (flag < 0 || flag > 127 || !dataOk) {
        Platform::LogError(
            "Model_Module::Dump_Print",
            QStringLiteral("dump send not sent (area %1 part %2 flag %3): data must be 7-bit bytes "
                           "ending in F7")
                .arg(area)
                .arg(part)
                .arg(flag)
                .toUtf8()
                .constData());
        return {};
    }
    message.append(static_cast<char>(flag));
    message.append(data);
    return message;
}

bool Dump_Send(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index, const QByteArray& data,
               int64_t flag) {
    const QByteArray message = Dump_Print(id, area, channel, part, index, data, flag);
    if (message.isEmpty())
        return false;
    MIDI_Module::Send_sysex(message);
    return true;
}

bool Dump_Send_Slow(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index,
                    const QByteArray& data, int64_t flag) {
    return Dump_Send(id, area, channel, part, index, data, flag);
}

} // namespace Model_Module
