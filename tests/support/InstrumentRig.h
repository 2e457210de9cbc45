#pragma once

#include "platform/midi/LoopbackBackend.h"
#include "support/FakeObjectProtocol.h"

#include <QByteArray>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class DumpInstrument;

// The program's transfer side connected to a fake instrument: a fresh object
// store, dispatcher and object-protocol engine, chunk sizes as at start-up,
// and the instrument answering every request through MIDI.
class InstrumentRig {
public:
    // Names: the loopback lists ports as RtMidi does, by name alone.
    explicit InstrumentRig(LoopbackBackend::Identity identity = LoopbackBackend::Identity::UniqueIds);
    ~InstrumentRig();

    FakeObjectProtocol& Objects() { return m_objects; }
    // Runs the event loop until cond holds or the deadline passes.
    static bool WaitFor(const std::function<bool()>& cond, int deadlineMs = 10000);
    // Object-protocol requests the instrument has received, in order.
    const std::vector<QByteArray>& Requests() const { return m_objects.Requests; }
    // A message from the instrument to the program.
    void Inject(const QByteArray& message);
    // From now on the instrument also stores and acknowledges dump sends and
    // answers dump requests; the instrument's dump side.
    DumpInstrument& AnswerDumps();
    // What the instrument edits, as a store command stores it: by object type
    // (138 program, 155 multi, 156 effect chain, 168 and 174 the
    // arpeggiator and CC-sequencer presets) and channel (0 but for programs). Unset, an image
    // of 700 bytes that tells the channel.
    void SetEditImage(int type, int channel, const QByteArray& image) {
        m_editImages[{type, channel}] = image;
    }
    QByteArray EditImage(int type, int channel) const;

private:
    class ObjectInstrument;
    struct Transport;
    FakeObjectProtocol m_objects;
    std::map<std::pair<int, int>, QByteArray> m_editImages;
    std::unique_ptr<Transport> m_transport;
};
