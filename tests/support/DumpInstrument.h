#pragma once

#include "support/FakeInstrument.h"

#include <QByteArray>
#include <QObject>

#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

// A fake instrument that speaks the dump format and applies edit messages:
// it answers dump requests from the parts it holds, stores dump sends and
// acknowledges them (status 0), and keeps the value of every address that a
// CC 110..119 edit run reached, as the instrument keeps the last address
// controllers it received. A program change is written into the mixer block
// it holds, which names the program each channel plays.
class DumpInstrument : public FakeInstrument {
public:
    using FakeInstrument::FakeInstrument;

    // area, bank, program, channel, part, index: the addressing bytes 5..10.
    using PartKey = std::array<int, 6>;
    static PartKey Key(int64_t id, int area, int channel, int part, int index);

    // A part in wire form (7-bit bytes ending in F7), as a reply carries it.
    void setPart(const PartKey& key, const QByteArray& data) { m_parts[key] = data; }
    void dropPart(const PartKey& key) { m_parts.erase(key); }
    std::optional<QByteArray> part(const PartKey& key) const;
    // How many requests for the part the instrument has received, answered or
    // not: a test waits on it before letting a dropped reply's silence pass.
    int asked(const PartKey& key) const;
    // The flag byte of the last dump send to this address.
    std::optional<int> flagOf(const PartKey& key) const;

    // channel, class, a1, a2, a3, a4
    using EditKey = std::array<int, 6>;
    // The signed value (raw - 8192) last applied to the address.
    std::optional<int> editValue(const EditKey& key) const;
    int editsApplied() const { return m_editsApplied; }
    int commandsTaken() const { return m_commandsTaken; }

    // The effect box commands taken (command byte, channel, chain, box and
    // further bytes), in order; insert, delete and change are applied to the
    // chain parts held and acknowledged, enter, leave and bypass only kept.
    const std::vector<QByteArray>& boxCommands() const { return m_boxCommands; }
    // Box bypass state by channel, chain and box (true: bypassed).
    bool bypassed(int channel, int chain, int box) const;
    // Answer box commands with this status instead of 0, or not at all.
    int boxStatus = 0;
    bool acknowledgeBoxes = true;

    // Answer dump sends with this status instead of 0 (an error), or not at all.
    int sendStatus = 0;
    bool acknowledge = true;
    // A store command is taken and acknowledged this long after it arrived (a slow instrument).
    int storeDelayMs = 0;
    // A request for a part not held gets an empty reply, or none at all.
    bool answerMissing = true;
    // An effect preset slot (area 12) the instrument does not hold is answered
    // with this error status, as the instrument answers an empty slot.
    int emptyEffectSlotStatus = 2;

    // A store command (a dump send with flag 17): store what the instrument
    // edits (the edit program of channel, the edit multi, ...) under id.
    struct StoreCommand {
        int area = 0;
        int64_t id = 0;
        int channel = 0;
        QByteArray name; // the name field without its NUL padding
    };
    // Every store command taken, in order (also those answered with an error).
    const std::vector<StoreCommand>& stores() const { return m_stores; }

protected:
    void handle(const QByteArray& message) override;
    void poweredUp() override;
    // A store command the instrument takes (status 0); nothing by default.
    virtual void stored(const StoreCommand&) {}

private:
    void handleSysex(const QByteArray& message);
    // A dump send taken: stored (or deleted) and acknowledged.
    void takeSend(const QByteArray& message, const PartKey& key);
    void handleControl(int channel, int controller, int value);
    // The program-change command: the channel plays program from now on.
    void programChange(int channel, int program);
    void handleBoxCommand(const QByteArray& message);
    // A modulation edit (section 0..3) of an effect chain is applied to the chain part held.
    void applyChainField(int channel, int cls, int a1, int section, int instance, int field, int value);
    QByteArray reply(const QByteArray& message, int status, const QByteArray& data) const;

    std::map<PartKey, QByteArray> m_parts;
    std::map<PartKey, int> m_flags;
    std::array<std::array<int, 128>, 16> m_registers{};
    std::array<bool, 16> m_command{}; // CC 115 seen: this run is a zone or layer command
    std::map<EditKey, int> m_edits;
    int m_editsApplied = 0;
    int m_commandsTaken = 0;
    std::vector<StoreCommand> m_stores;
    std::vector<QByteArray> m_boxCommands;
    std::map<std::array<int, 3>, bool> m_bypass;
    QObject m_later; // the delayed stores' timers end with the instrument
};
