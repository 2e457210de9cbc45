/*
 * Stands in for the outbound interface through which model code reaches the instrument, and keeps
 * a list or a count of the calls for a test to check afterwards. A forwarding method writes its
 * record first and then calls the optional second outbound, so the entry is there even if that
 * call throws. The queue calls stay inside the recorder and depend on one shared flag, so queueing
 * is refused until that flag is set. Nothing here clears a list or a count, and each list keeps
 * only its own order, so the order between, say, a dump and an edit can't be read back. A second
 * small class binds the program's real outbound instead.
 */
#pragma once

#include "midi/MidiOutbound.h"
#include "model/ModelOutbound.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <stdexcept>
#include <vector>

namespace TestSupport {

// Records what model objects ask of the instrument, bound for its lifetime.
// Sends report `answer`; the queue exists once newQueue ran (or when a test
// sets `queueExists`), and a run reports `runAnswer`. Given passOn (the real
// engines), every send and ask is also handed on, so a test sees both what was
// asked and what went out; the answers stay the recorder's.
class OutboundRecorder final : public ModelOutbound {
public:
    // The pointer is kept as it is and not owned, so the outbound passed in must outlive every
    // call made through the recorder. With null, calls are only recorded.
    explicit OutboundRecorder(ModelOutbound* passOn = nullptr) : m_passOn(passOn) {}

    // Shared by the on-line and off-line part requests; the off-line call carries no index, so its
    // entries hold 0 there.
    struct Asked {
        Part part;
        int64_t id;
        int channel;
        int index;
    };
    struct CommandSent {
        Command command;
        int64_t a;
        int64_t b;
    };
    struct Queued {
        QByteArray message;
        QString description;
        int kind;
    };
    struct LayerCommandSent {
        LayerCommand command;
        int channel;
        int64_t layer;
        int64_t value;
    };
    struct ChainAsked {
        int channel;
        int64_t chain;
        int box;
    };
    struct BoxCommandSent {
        BoxCommand command;
        int64_t chain, box, preset;
    };
    struct ObjectAsked {
        int code;
        int64_t number;
    };
    struct ObjectRead {
        int operation, receive, channel, layer;
        int64_t number;
    };
    // Filled by position in queueObject, so the member order matters: swapping two neighbouring
    // bools would still compile and would silently exchange their values.
    struct ObjectQueued {
        int type;
        int64_t id;
        MemoryBlock image;
        QByteArray name;
        bool named;
        QString prefix;
        bool onlyChanged;
        bool secondImage;
    };

    std::vector<Dump> dumps;
    std::vector<EditMessage> edits;
    std::vector<CommandSent> commands;
    std::vector<std::array<int, 3>> controlChanges; // status, number, value
    std::vector<Asked> asked;
    std::vector<Asked> askedOffLine;
    std::vector<Queued> queued;
    std::vector<ObjectQueued> objects;
    std::vector<LayerCommandSent> layerCommands;
    std::vector<PartSend> parts;
    std::vector<StoredWrite> writes;
    std::vector<ObjectAsked> objectsAsked;
    std::vector<ChainAsked> chainsAsked;
    std::vector<BoxCommandSent> boxCommands;
    std::vector<ObjectRead> reads;
    int addressesForgotten = 0;
    int deferredAlgorithmDrops = 0;
    int deferredAlgorithmRequests = 0;
    int queuesMade = 0;
    int runs = 0;
    // Read afresh at each call, so a test can change it midway. A false answer doesn't stop the
    // call from being recorded or handed on.
    bool answer = true;
    // An edit send throws, as the MIDI engine does when its output port has gone.
    bool editSendThrows = false;
    bool runAnswer = true;
    bool queueExists = false;

    bool sendDump(const Dump& dump) override {
        dumps.push_back(dump);
        if (m_passOn)
            m_passOn->sendDump(dump);
        return answer;
    }
    bool sendEdit(const EditMessage& message) override {
        // Throws ahead of the push, so a failed edit leaves no entry in `edits` and never reaches
        // the outbound behind.
        if (editSendThrows)
            throw std::runtime_error("the output port has gone");
        edits.push_back(message);
        if (m_passOn)
            m_passOn->sendEdit(message);
        return answer;
    }
    void sendControlChange(int status, int number, int value) override {
        controlChanges.push_back({status, number, value});
        if (m_passOn)
            m_passOn->sendControlChange(status, number, value);
    }
    bool sendCommand(Command command, int64_t a, int64_t b) override {
        commands.push_back({command, a, b});
        if (m_passOn)
            m_passOn->sendCommand(command, a, b);
        return answer;
    }
    void forgetEditAddress() override {
        ++addressesForgotten;
        if (m_passOn)
            m_passOn->forgetEditAddress();
    }
    void askPart(Part part, int64_t id, int channel, int index) override {
        asked.push_back({part, id, channel, index});
        if (m_passOn)
            m_passOn->askPart(part, id, channel, index);
    }
    void askPartOffLine(Part part, int64_t id, int channel) override {
        askedOffLine.push_back({part, id, channel, 0});
        if (m_passOn)
            m_passOn->askPartOffLine(part, id, channel);
    }
    void askObject(int code, int64_t number) override {
        objectsAsked.push_back({code, number});
        if (m_passOn)
            m_passOn->askObject(code, number);
    }
    void askChain(int channel, int64_t chain, int box) override {
        chainsAsked.push_back({channel, chain, box});
        if (m_passOn)
            m_passOn->askChain(channel, chain, box);
    }
    bool sendBoxCommand(BoxCommand command, int64_t chain, int64_t box, int64_t preset) override {
        boxCommands.push_back({command, chain, box, preset});
        if (m_passOn)
            m_passOn->sendBoxCommand(command, chain, box, preset);
        return answer;
    }
    void readObject(int operation, int receive, int channel, int layer, int64_t number) override {
        reads.push_back({operation, receive, channel, layer, number});
        if (m_passOn)
            m_passOn->readObject(operation, receive, channel, layer, number);
    }
    void dropDeferredAlgorithmRequest() override {
        ++deferredAlgorithmDrops;
        if (m_passOn)
            m_passOn->dropDeferredAlgorithmRequest();
    }
    void deferAlgorithmRequest() override {
        ++deferredAlgorithmRequests;
        if (m_passOn)
            m_passOn->deferAlgorithmRequest();
    }
    bool sendLayerCommand(LayerCommand command, int channel, int64_t layer, int64_t value) override {
        layerCommands.push_back({command, channel, layer, value});
        if (m_passOn)
            m_passOn->sendLayerCommand(command, channel, layer, value);
        return answer;
    }
    // Doesn't look at `answer`: the result is that of the outbound behind, or true when there is
    // none. writeStored works the same way.
    bool sendPart(const PartSend& part) override {
        parts.push_back(part);
        return m_passOn ? m_passOn->sendPart(part) : true;
    }
    bool writeStored(const StoredWrite& write) override {
        writes.push_back(write);
        return m_passOn ? m_passOn->writeStored(write) : true;
    }
    // Earlier entries stay in place: two messages queued, another newQueue and one more message
    // leave three entries in `queued` and `queuesMade` at 2.
    void newQueue() override {
        ++queuesMade;
        queueExists = true;
    }
    bool hasQueue() const override { return queueExists; }
    // A refused message isn't recorded, so `queued` holds accepted ones only.
    bool queueMessage(const QByteArray& message, const QString& description, int kind) override {
        if (!queueExists)
            return false;
        queued.push_back({message, description, kind});
        return true;
    }
    bool queueObject(const ObjectWrite& w) override {
        // The null test must come before the push below, which dereferences the image pointer.
        if (!queueExists || w.image == nullptr)
            return false;
        objects.push_back({w.type, w.id, *w.image, w.name, w.named, QString::fromLatin1(w.prefix),
                           w.onlyChanged, w.secondImage});
        return true;
    }
    // Counts the attempt even when no queue exists and the result is false. The queue flag stays
    // set afterwards, so a second run without newQueue also reports `runAnswer`.
    bool runQueue() override {
        ++runs;
        return queueExists && runAnswer;
    }

private:
    ModelOutbound* m_passOn;
    // Declared last so that binding happens once the lists and flags above are constructed, and
    // ends before they are destroyed.
    ModelOutbound::Scope m_scope{*this};
};

// The program's own outbound (the MIDI engines) bound for its lifetime.
class RealOutbound {
public:
    // Give the object a name in the test: an unnamed temporary would end the binding at the end of
    // its own statement.
    RealOutbound() : m_scope(MidiOutbound::instance()) {}

private:
    ModelOutbound::Scope m_scope;
};

} // namespace TestSupport
