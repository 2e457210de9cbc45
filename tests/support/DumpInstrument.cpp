#include "support/DumpInstrument.h"

#include "platform/Bytes.h"

namespace {

constexpr int kHeader[] = {0xF0, 0x07, 0x46, 0x03, 0x00};

bool hasHeader(const QByteArray& m) {
    if (m.size() < 13)
        return false;
    for (int i = 0; i < 5; ++i)
        if (Bytes::at(m, i) != kHeader[i])
            return false;
    return true;
}

} // namespace

DumpInstrument::PartKey DumpInstrument::Key(int64_t id, int area, int channel, int part, int index) {
    return {area, static_cast<int>(id / 128), static_cast<int>(id % 128), channel, part, index};
}

std::optional<QByteArray> DumpInstrument::part(const PartKey& key) const {
    const auto it = m_parts.find(key);
    return it == m_parts.end() ? std::nullopt : std::optional<QByteArray>(it->second);
}

std::optional<int> DumpInstrument::flagOf(const PartKey& key) const {
    const auto it = m_flags.find(key);
    return it == m_flags.end() ? std::nullopt : std::optional<int>(it->second);
}

std::optional<int> DumpInstrument::editValue(const EditKey& key) const {
    const auto it = m_edits.find(key);
    return it == m_edits.end() ? std::nullopt : std::optional<int>(it->second);
}

void DumpInstrument::handle(const QByteArray& message) {
    FakeInstrument::handle(message);
    if (message.isEmpty())
        return;
    const int status = Bytes::at(message, 0);
    if (status == 0xF0)
        handleSysex(message);
    else if ((status & 0xF0) == 0xB0 && message.size() == 3)
        handleControl(status & 0x0F, Bytes::at(message, 1), Bytes::at(message, 2));
}

QByteArray DumpInstrument::reply(const QByteArray& message, int status, const QByteArray& data) const {
    QByteArray r = message.left(11);
    r += Bytes::chr(status);
    r += data.isEmpty() ? Bytes::chr(0xF7) : data;
    return r;
}

void DumpInstrument::handleSysex(const QByteArray& message) {
    if (!hasHeader(message))
        return;
    const int area = Bytes::at(message, 5);
    if (area == 0x5A || area == 0x5B)
        return; // the object protocol is not spoken here
    PartKey key{};
    for (int i = 0; i < 6; ++i)
        key[static_cast<size_t>(i)] = Bytes::at(message, 5 + i);
    const int flag = Bytes::at(message, 11);
    if (message.size() == 13 && flag == 0) { // a dump request
        if (m_parts.count(key) || answerMissing)
            send(reply(message, 1, m_parts.count(key) ? m_parts.at(key) : QByteArray()));
        return;
    }
    // A dump send: store its data (a delete, flag 18, empties the part).
    if (flag == 18)
        m_parts.erase(key);
    else
        m_parts[key] = message.mid(12);
    m_flags[key] = flag;
    if (flag == 17 && message.size() >= 31) {
        StoreCommand store{area, int64_t(key[1]) * 128 + key[2], key[3], message.mid(12, 18)};
        while (store.name.endsWith('\0'))
            store.name.chop(1);
        m_stores.push_back(store);
        if (sendStatus == 0)
            stored(store);
    }
    if (acknowledge)
        send(reply(message, sendStatus, {}));
}

void DumpInstrument::poweredUp() {
    // The last address controllers are held only while it runs; stored parts stay.
    m_registers = {};
    m_command = {};
}

void DumpInstrument::handleControl(int channel, int controller, int value) {
    auto& r = m_registers[static_cast<size_t>(channel)];
    r[static_cast<size_t>(controller)] = value;
    if (controller == 115)
        m_command[static_cast<size_t>(channel)] = true;
    if (controller != 119)
        return;
    if (m_command[static_cast<size_t>(channel)]) {
        m_command[static_cast<size_t>(channel)] = false;
        ++m_commandsTaken;
        return;
    }
    // CC 119 completes an edit: the address is whatever CC 110..114 last held.
    const EditKey key{channel, r[110], r[111], r[112], r[113], r[114]};
    m_edits[key] = r[118] * 128 + r[119] - 8192;
    ++m_editsApplied;
}
