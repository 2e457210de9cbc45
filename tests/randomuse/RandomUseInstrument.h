#pragma once

#include "support/DumpInstrument.h"
#include "support/FakeObjectProtocol.h"

#include <QByteArray>

// The instrument of a random run, on the loopback: dumps of three-layer
// programs on every channel, a four-zone edit multi, effect chains, the
// effect catalogue and stored programs, as the fake instrument's program
// offers them with --layers 3 --multi --chains --catalogue --programs 8. Its
// object replies can be made slow, so that a read's wait box stays up.
class RandomUseInstrument : public DumpInstrument {
public:
    explicit RandomUseInstrument(MidiClient& client);

    // Each object reply this long after its request (0: at once).
    int objectReplyDelayMs = 0;

protected:
    void handle(const QByteArray& message) override;
    void stored(const StoreCommand& store) override;

private:
    FakeObjectProtocol m_objects;
};
