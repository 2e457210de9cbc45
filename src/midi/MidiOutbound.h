#pragma once

#include "model/ModelOutbound.h"

// Model objects' and windows' messages onto the instrument's MIDI output: dump
// sends and requests, the edit senders, instrument and window commands, the
// edit-buffer senders, stored-object writes and the transmit queue
// (Write_Module::SendSpool). Bound once at start-up.
class MidiOutbound final : public ModelOutbound {
public:
    static MidiOutbound& instance();

    bool sendDump(const Dump& dump) override;
    bool sendEdit(const EditMessage& message) override;
    bool sendCommand(Command command, int64_t a, int64_t b) override;
    void forgetEditAddress() override;
    void askPart(Part part, int64_t id, int channel, int index) override;
    void askPartOffLine(Part part, int64_t id, int channel) override;
    void askObject(int code, int64_t number) override;
    void askChain(int channel, int64_t chain, int box) override;
    bool sendBoxCommand(BoxCommand command, int64_t chain, int64_t box, int64_t preset) override;
    void readObject(int operation, int receive, int channel, int layer, int64_t number) override;
    void dropDeferredAlgorithmRequest() override;
    void deferAlgorithmRequest() override;
    bool sendLayerCommand(LayerCommand command, int channel, int64_t layer, int64_t value) override;
    bool sendPart(const PartSend& part) override;
    bool writeStored(const StoredWrite& write) override;
    void newQueue() override;
    bool hasQueue() const override;
    bool queueMessage(const QByteArray& message, const QString& description, int kind) override;
    bool queueObject(const ObjectWrite& write) override;
    bool runQueue() override;
    QueueRun runQueueCallerTells() override;
    bool queueRunning() const override;
    bool instrumentConnected() const override;
    void sendControlChange(int status, int number, int value) override;
};
