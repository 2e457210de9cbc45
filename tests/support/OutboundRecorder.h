#pragma once

#include "midi/MidiOutbound.h"
#include "model/ModelOutbound.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace TestSupport {

// Records what model objects ask of the instrument, bound for its lifetime.
// Sends report `answer`; the queue exists once newQueue ran (or when a test
// sets `queueExists`), and a run reports `runAnswer`.
class OutboundRecorder final : public ModelOutbound {
public:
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
    std::vector<Asked> asked;
    std::vector<Queued> queued;
    std::vector<ObjectQueued> objects;
    int queuesMade = 0;
    int editAddressForgotten = 0;
    int runs = 0;
    bool answer = true;
    bool runAnswer = true;
    bool queueExists = false;

    bool sendDump(const Dump& dump) override {
        dumps.push_back(dump);
        return answer;
    }
    bool sendEdit(const EditMessage& message) override {
        edits.push_back(message);
        return answer;
    }
    bool sendCommand(Command command, int64_t a, int64_t b) override {
        commands.push_back({command, a, b});
        return answer;
    }
    void forgetEditAddress() override { ++editAddressForgotten; }
    void askPart(Part part, int64_t id, int channel, int index) override {
        asked.push_back({part, id, channel, index});
    }
    void newQueue() override {
        ++queuesMade;
        queueExists = true;
    }
    bool hasQueue() const override { return queueExists; }
    bool queueMessage(const QByteArray& message, const QString& description, int kind) override {
        if (!queueExists)
            return false;
        queued.push_back({message, description, kind});
        return true;
    }
    bool queueObject(const ObjectWrite& w) override {
        if (!queueExists || w.image == nullptr)
            return false;
        objects.push_back({w.type, w.id, *w.image, w.name, w.named, QString::fromLatin1(w.prefix),
                           w.onlyChanged, w.secondImage});
        return true;
    }
    bool runQueue() override {
        ++runs;
        return queueExists && runAnswer;
    }

private:
    ModelOutbound::Scope m_scope{*this};
};

// The program's own outbound (the MIDI engines) bound for its lifetime.
class RealOutbound {
public:
    RealOutbound() : m_scope(MidiOutbound::instance()) {}

private:
    ModelOutbound::Scope m_scope;
};

} // namespace TestSupport
