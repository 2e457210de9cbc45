#pragma once

#include "support/FakeObjectProtocol.h"

#include <QByteArray>

class DumpInstrument;

#include <functional>
#include <memory>
#include <vector>

// The program's transfer side connected to a fake instrument: a fresh object
// store, dispatcher and object-protocol engine, chunk sizes as at start-up,
// and the instrument answering every request through MIDI.
class InstrumentRig {
public:
    InstrumentRig();
    ~InstrumentRig();

    FakeObjectProtocol& Objects() { return m_objects; }
    // The same instrument's dump-format side (parts, acknowledgements, edits).
    DumpInstrument& Dump();
    // Runs the event loop until cond holds or the deadline passes.
    static bool WaitFor(const std::function<bool()>& cond, int deadlineMs = 10000);
    // Object-protocol requests the instrument has received, in order.
    const std::vector<QByteArray>& Requests() const { return m_objects.Requests; }
    // A message from the instrument to the program.
    void Inject(const QByteArray& message);

private:
    struct Transport;
    FakeObjectProtocol m_objects;
    std::unique_ptr<Transport> m_transport;
};
