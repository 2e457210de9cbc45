#pragma once

#include "support/DumpInstrument.h"
#include "support/FakeObjectProtocol.h"

#include <functional>

// A fake instrument that answers the object protocol from its own store and
// the dump format as DumpInstrument does, for tests that run the real start-up.
class ObjectSynth : public DumpInstrument {
public:
    explicit ObjectSynth(MidiClient& client) : DumpInstrument(client) {}

    FakeObjectProtocol objects;
    // Runs on every object-protocol request before it is answered.
    std::function<void(const QByteArray&)> onRequest;

protected:
    void handle(const QByteArray& message) override {
        if (!FakeObjectProtocol::IsObjectMessage(message)) {
            DumpInstrument::handle(message);
            return;
        }
        if (onRequest)
            onRequest(message);
        for (const QByteArray& reply : objects.Handle(message))
            send(reply);
    }
};
