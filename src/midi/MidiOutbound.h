#pragma once

#include "model/ModelOutbound.h"

// Model objects' messages onto the instrument's MIDI output: dump sends and
// requests, the edit senders, instrument commands and the transmit queue
// (Write_Module::SendSpool). Bound once at start-up.
class MidiOutbound final : public ModelOutbound {
public:
    static MidiOutbound& instance();

    bool sendDump(const Dump& dump) override;
    bool sendEdit(const EditMessage& message) override;
    bool sendCommand(Command command, int64_t a, int64_t b) override;
    void forgetEditAddress() override;
    void askPart(Part part, int64_t id, int channel, int index) override;
    void newQueue() override;
    bool hasQueue() const override;
    bool queueMessage(const QByteArray& message, const QString& description, int kind) override;
    bool queueObject(const ObjectWrite& write) override;
    bool runQueue() override;
};
