#include "midi/Model_Module.h"

#include "platform/Bytes.h"
#include "platform/ErrorPolicy.h"

#include <QString>

namespace Model_Module {

void Set_Model_NQE() {
    Model_ID = 3;
    Family_ID = 70;
}

QByteArray SYSEX_HEADER() {
    return Bytes::of({0xF0, 0x07, Family_ID, Model_ID, Device_ID});
}

int64_t GET_BANK_N(int64_t id) {
    return id / 128;
}

int64_t GET_PROG_N(int64_t id) {
    return id - 128 * GET_BANK_N(id);
}

QByteArray Dump_Address(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index) {
    const int64_t fields[] = {area, GET_BANK_N(id), GET_PROG_N(id), channel, part, index};
    for (int64_t f : fields) {
        if (f < 0 || f > 127) {
            Platform::LogError("DumpReq_Module",
                               QStringLiteral("dump message not sent, a byte is out of range "
                                              "(id %1 area %2 channel %3 part %4 index %5)")
                                   .arg(id)
                                   .arg(area)
                                   .arg(channel)
                                   .arg(part)
                                   .arg(index)
                                   .toUtf8()
                                   .constData());
            return {};
        }
    }
    QByteArray message = SYSEX_HEADER();
    for (int64_t f : fields)
        message.append(static_cast<char>(f));
    return message;
}

QByteArray Dump_Print(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index,
                      const QByteArray& data, int64_t flag) {
    QByteArray message = Dump_Address(id, area, channel, part, index);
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

} // namespace Model_Module
