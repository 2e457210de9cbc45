/*
 * Answers dump traffic from a map of parts held in wire form, keyed by six address bytes. A
 * message passes through the base class first, then goes by its status byte to the SysEx or the
 * control-change path. Box commands, program changes and chain edits unpack the held part, change
 * it and pack it again, so the next dump request returns the new state. Control changes gather an
 * address in registers kept per channel until CC 119 closes the run.
 */
#include "support/DumpInstrument.h"

#include "midi/MIDI_codec_Module.h"
#include "platform/Bytes.h"

#include <QTimer>

namespace {

constexpr int kHeader[] = {0xF0, 0x07, 0x46, 0x03, 0x00};

// Thirteen bytes are the shortest dump message: five of header, six of address, the flag and F7.
// Passing this test makes offsets 5 to 11 readable.
bool hasHeader(const QByteArray& m) {
    if (m.size() < 13)
        return false;
    for (int i = 0; i < 5; ++i)
        if (Bytes::at(m, i) != kHeader[i])
            return false;
    return true;
}

} // namespace

// Splits the id into two base-128 digits: 300 becomes bank 2, program 44.
DumpInstrument::PartKey DumpInstrument::Key(int64_t id, int area, int channel, int part, int index) {
    return {area, static_cast<int>(id / 128), static_cast<int>(id % 128), channel, part, index};
}

std::optional<QByteArray> DumpInstrument::part(const PartKey& key) const {
    const auto it = m_parts.find(key);
    return it == m_parts.end() ? std::nullopt : std::optional<QByteArray>(it->second);
}

// Counts bare requests, 13 bytes with flag 0, in the base class's log. A message is logged before
// it is handled, so a request being answered is already included.
int DumpInstrument::asked(const PartKey& key) const {
    int times = 0;
    for (const QByteArray& m : received()) {
        if (m.size() != 13 || !hasHeader(m) || Bytes::at(m, 11) != 0)
            continue;
        bool same = true;
        for (int i = 0; i < 6 && same; ++i)
            same = Bytes::at(m, 5 + i) == key[static_cast<size_t>(i)];
        if (same)
            ++times;
    }
    return times;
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

// The first 11 bytes come back unchanged, so the reply carries the address it answers; the status
// takes the flag's place. Data must bring its own F7, since one is added only when data is empty.
QByteArray DumpInstrument::reply(const QByteArray& message, int status, const QByteArray& data) const {
    QByteArray r = message.left(11);
    r += Bytes::chr(status);
    r += data.isEmpty() ? Bytes::chr(0xF7) : data;
    return r;
}

bool DumpInstrument::bypassed(int channel, int chain, int box) const {
    const auto it = m_bypass.find({channel, chain, box});
    return it != m_bypass.end() && it->second;
}

void DumpInstrument::handleBoxCommand(const QByteArray& message) {
    const QByteArray body = message.mid(5, message.size() - 6);
    m_boxCommands.push_back(body);
    const int command = Bytes::at(body, 0);
    if (command == 0x12 || command == 0x13 || body.size() < 4)
        return;
    const int channel = Bytes::at(body, 1);
    const int chain = Bytes::at(body, 2);
    const int box = Bytes::at(body, 3);
    if (command == 0x25 || command == 0x26) {
        m_bypass[{channel, chain, box}] = command == 0x25;
        return;
    }
    const PartKey chainKey = Key(0, 13, channel, 0, chain);
    auto boxKey = [&](int b) { return Key(0, 13, channel, 16 + b, chain); };
    bool ok = boxStatus == 0 && m_parts.count(chainKey);
    if (ok) {
        // This reference stays valid while box parts are added and erased below, because std::map
        // does not move its other elements.
        QByteArray& payload = m_parts[chainKey];
        MemoryBlock block = MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(payload.mid(20)));
        const int count = block.size() > 351 ? block.byteAt(351) : 0;
        auto preset = [&](int b) { return int(block.uint16BE(352 + 2 * b)); };
        if (command == 0x23 && count < 16 && box <= count) {
            // The boxes from the position on move one up; the new box is an empty algorithm 0.
            for (int b = count; b > box; --b) {
                // Working from the top down reads a slot before it is overwritten: with 3 boxes
                // and an insert at 1, slot 3 takes 2, slot 2 takes 1, then slot 1 is cleared.
                block.setUInt16BE(352 + 2 * b, preset(b - 1));
                if (m_parts.count(boxKey(b - 1)))
                    m_parts[boxKey(b)] = m_parts[boxKey(b - 1)];
            }
            block.setUInt16BE(352 + 2 * box, 0);
            m_parts[boxKey(box)] = MIDI_codec_Module::Data_Pack(MemoryBlock(64)).toByteArray();
            block.setByte(351, count + 1);
        } else if (command == 0x24 && count >= 2 && box < count) {
            for (int b = box; b + 1 < count; ++b) {
                // Deletion runs upwards for the same reason: with 4 boxes and box 1 deleted, slot
                // 1 takes 2, slot 2 takes 3, and slot 3 is emptied.
                block.setUInt16BE(352 + 2 * b, preset(b + 1));
                if (m_parts.count(boxKey(b + 1)))
                    m_parts[boxKey(b)] = m_parts[boxKey(b + 1)];
            }
            block.setUInt16BE(352 + 2 * (count - 1), 0);
            m_parts.erase(boxKey(count - 1));
            block.setByte(351, count - 1);
        } else if (command == 0x48 && body.size() >= 6 && box < count) {
            // Only the preset word changes; the box part held stays as it was. Bytes 2 and 44 give
            // preset 300.
            block.setUInt16BE(352 + 2 * box, Bytes::at(body, 4) * 128 + Bytes::at(body, 5));
        } else {
            ok = false;
        }
        if (ok)
            payload = payload.left(20) + MIDI_codec_Module::Data_Pack(block).toByteArray();
    }
    if (!acknowledgeBoxes)
        return;
    // Nine echoed bytes and two zeros put the status at byte 11, where a dump reply has it too. A
    // refusal reports boxStatus if that is set, otherwise 1.
    QByteArray r = message.left(9);
    r += QByteArray(2, '\0');
    r += Bytes::chr(ok ? 0 : (boxStatus != 0 ? boxStatus : 1));
    r += Bytes::chr(0xF7);
    send(r);
}

void DumpInstrument::handleSysex(const QByteArray& message) {
    // The effect box commands are shorter than any dump message.
    if (message.size() >= 9 && message.size() < 13 && Bytes::at(message, 0) == 0xF0 &&
        Bytes::at(message, 1) == 0x07 && Bytes::at(message, 2) == 0x46 && Bytes::at(message, 3) == 0x03 &&
        Bytes::at(message, 4) == 0x00) {
        const int command = Bytes::at(message, 5);
        if (command == 0x12 || command == 0x13 || (command >= 0x23 && command <= 0x26) || command == 0x48) {
            handleBoxCommand(message);
            return;
        }
    }
    if (message.size() == 10 && Bytes::at(message, 5) == 0x20 &&
        message.startsWith(Bytes::of({0xF0, 0x07, 0x46, 0x03, 0x00}))) {
        programChange(Bytes::at(message, 6), Bytes::at(message, 7) * 128 + Bytes::at(message, 8));
        return;
    }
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
        // With answerMissing off this test fails too, so an empty slot then stays silent like
        // other missing parts.
        if (area == 12 && !m_parts.count(key) && answerMissing) {
            send(reply(message, emptyEffectSlotStatus, {}));
            return;
        }
        if (m_parts.count(key) || answerMissing)
            send(reply(message, 1, m_parts.count(key) ? m_parts.at(key) : QByteArray()));
        return;
    }
    // A store needs at least 31 bytes: 12 up to the flag, 18 of name and F7. Until the timer
    // fires, requests are answered from the parts as they were.
    if (flag == 17 && message.size() >= 31 && storeDelayMs > 0) {
        // A slow instrument: the store happens, and is acknowledged, later.
        QTimer::singleShot(storeDelayMs, &m_later, [this, message, key] { takeSend(message, key); });
        return;
    }
    takeSend(message, key);
}

// Stores first and acknowledges last, so a sender that has the acknowledgement can read the part
// back. An error in sendStatus changes the reply and skips stored(), but the data is kept and the
// store is listed all the same.
void DumpInstrument::takeSend(const QByteArray& message, const PartKey& key) {
    const int area = key[0];
    const int flag = Bytes::at(message, 11);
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

void DumpInstrument::programChange(int channel, int program) {
    // The mixer block names the program each channel plays.
    const auto it = m_parts.find(Key(0, 4, 0, 3, 0));
    if (channel > 15 || it == m_parts.end())
        return;
    MemoryBlock block = MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(it->second));
    // Eight bytes per channel with the program word at offset 2: channel 3 uses bytes 26 and 27,
    // so 28 bytes must be there.
    if (block.size() < 8 * channel + 4)
        return;
    block.setUInt16BE(8 * channel + 2, program);
    it->second = MIDI_codec_Module::Data_Pack(block).toByteArray();
}

void DumpInstrument::poweredUp() {
    // The last address controllers are held only while it runs; stored parts stay.
    m_registers = {};
    m_command = {};
}

void DumpInstrument::handleControl(int channel, int controller, int value) {
    auto& r = m_registers[static_cast<size_t>(channel)];
    // Registers are not cleared after an edit, so a run may leave out address controllers whose
    // values stay the same.
    r[static_cast<size_t>(controller)] = value;
    if (controller == 115)
        m_command[static_cast<size_t>(channel)] = true;
    if (controller != 119)
        return;
    // CC 115 marked this run as a command, so CC 119 ends it without recording an edit. Clearing
    // the mark lets the next run count as an edit again.
    if (m_command[static_cast<size_t>(channel)]) {
        m_command[static_cast<size_t>(channel)] = false;
        ++m_commandsTaken;
        return;
    }
    // CC 119 completes an edit: the address is whatever CC 110..114 last held.
    const EditKey key{channel, r[110], r[111], r[112], r[113], r[114]};
    // Two 7-bit halves centred on 8192: 64 and 5 give 5, 63 and 127 give -1.
    m_edits[key] = r[118] * 128 + r[119] - 8192;
    ++m_editsApplied;
    if ((r[110] == 7 || r[110] == 8) && r[112] <= 3)
        applyChainField(channel, r[110], r[111], r[112], r[113], r[114], m_edits[key]);
}

void DumpInstrument::applyChainField(int channel, int cls, int a1, int section, int instance, int field,
                                     int value) {
    // The edit chain the address names: a layer's, or aux 1, aux 2 and insert.
    int chain = a1;
    if (cls == 7) {
        if (a1 != 0 && a1 != 1 && a1 != 3)
            return;
        chain = 32 + a1;
    }
    const auto it = m_parts.find(Key(0, 13, channel, 0, chain));
    if (it == m_parts.end() || it->second.size() < 21)
        return;
    MemoryBlock block = MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(it->second.mid(20)));
    static constexpr int kLfoOffset[5] = {1, 2, 0, 4, 3}; // by field: min, max, rate control, shape, phase
    int offset = -1;
    bool word = false;
    // An address outside these ranges leaves offset at -1, and the edit is dropped. Section 1
    // skips byte 4 of its group: field 4 of instance 1 lands at 20 + 8 + 5 = 33.
    if (section == 0 && instance < 2 && field < 5)
        offset = 4 + 8 * instance + kLfoOffset[field];
    else if (section == 1 && instance < 2 && field < 5)
        offset = 20 + 8 * instance + (field == 4 ? 5 : field);
    else if (section == 2 && instance < 4 && field < 3)
        offset = 35 + 4 * instance + field;
    else if (section == 3 && instance < 30 && field < 5) {
        // A routing row is five big-endian words: instance 2, field 4 is at 50 + 20 + 8 = 78. The
        // last row ends at byte 349, below the box count at 351.
        offset = 50 + 10 * instance + 2 * field;
        word = true;
        if (field == 0)
            value -= 1; // a box comes counted from 1, 0 for none; the block holds it from 0
    }
    if (offset < 0 || offset + 1 >= block.size())
        return;
    // A box sent as 0 has become -1 here and is stored as 65535.
    if (word)
        block.setUInt16BE(offset, value < 0 ? value + 65536 : value);
    else
        block.setByte(offset, value & 0xFF);
    it->second = it->second.left(20) + MIDI_codec_Module::Data_Pack(block).toByteArray();
}
