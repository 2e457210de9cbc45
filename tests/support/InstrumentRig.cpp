/*
 * Runs the program's transfer side against a fake instrument on the loopback. A message from the
 * program reaches ObjectInstrument, which hands object-protocol requests to the rig's object store
 * and sends back each reply; the FIFO_Receive hook feeds what comes in to the program's FIFO. The
 * FIFO, engine and spool switches are globals, so rigs must not overlap: the end of one clears the
 * hook of the other.
 */
#include "support/InstrumentRig.h"

#include "support/WaitFor.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "midi/FIFOClass.h"
#include "midi/IOClass.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/ObjectModule.h"
#include "midi/Write_Module.h"
#include "support/DumpInstrument.h"
#include "support/MidiRig.h"

#include <QCoreApplication>

// The fake instrument taught the object protocol, and the dump format when asked.
class InstrumentRig::ObjectInstrument : public DumpInstrument {
public:
    ObjectInstrument(MidiClient& client, FakeObjectProtocol& objects, const InstrumentRig& rig)
        : DumpInstrument(client), m_objects(objects), m_rig(rig) {}
    bool answerDumps = false;

protected:
    // Turns a store command into an object the protocol can then read back; an area without an
    // object type adds nothing. Only programs keep their channel, so area 2 on channel 3 with no
    // image set puts type 138 with 700 bytes of 'd'.
    void stored(const StoreCommand& store) override {
        // Programs, multis, effect chains, arpeggiator and CC-sequencer presets.
        const int type = store.area == 2    ? 138
                         : store.area == 11 ? 155
                         : store.area == 13 ? 156
                         : store.area == 6  ? 168
                         : store.area == 15 ? 174
                                            : 0;
        if (type == 0)
            return;
        QByteArray name = store.name;
        name.replace('\0', ' ');
        m_objects.Put(type, store.id, name, m_rig.EditImage(type, type == 138 ? store.channel : 0));
    }

    // Until dumps are switched on, other messages go straight to FakeInstrument, past the dump
    // handling in between.
    void handle(const QByteArray& message) override {
        if (!FakeObjectProtocol::IsObjectMessage(message)) {
            if (answerDumps)
                DumpInstrument::handle(message);
            else
                FakeInstrument::handle(message);
            return;
        }
        for (const QByteArray& reply : m_objects.Handle(message))
            send(reply);
    }

private:
    FakeObjectProtocol& m_objects;
    const InstrumentRig& m_rig;
};

// Members go in reverse order: the instrument before the client it was built on, and that before
// the loopback.
struct InstrumentRig::Transport {
    MidiRig midi;
    std::unique_ptr<MidiClient> device;
    std::unique_ptr<ObjectInstrument> synth;
};

InstrumentRig::InstrumentRig(LoopbackBackend::Identity identity)
    : m_transport(std::make_unique<Transport>()) {
    m_transport->midi.loop.setIdentity(identity);
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
    NQ1_MIDI_Declarations_Module::Reset_FIFO();
    NQ1_MIDI_Declarations_Module::Reset_IOI();
    ObjectModule::Chunk_Size_IN = 2048;
    ObjectModule::Chunk_Size_OUT = 1024;
    Write_Module::SendSpoolON = false;
    m_transport->device = m_transport->midi.loop.createClient("device");
    m_transport->synth = std::make_unique<ObjectInstrument>(*m_transport->device, m_objects, *this);
    m_transport->midi.start(":NQ2 SE", ":NQ2 SE");
    // Set only after the transport is built, since MidiRig's constructor clears this hook. The
    // FIFO is looked up for each message, so one replaced later is used.
    NQ1_MIDI_Module::FIFO_Receive = [](const MemoryBlock& message) {
        auto fifo = NQ1_MIDI_Declarations_Module::FIFO;
        fifo->Receive(message);
    };
}

// This body runs while the transport still exists, so repeats stop and the hook goes before the
// MIDI side does.
InstrumentRig::~InstrumentRig() {
    if (auto engine = ObjectModule::I_O_I)
        engine->RepeatReqestCancel();
    NQ1_MIDI_Module::FIFO_Receive = nullptr;
    Write_Module::SendSpool.reset();
    Write_Module::SendSpoolON = false;
}

DumpInstrument& InstrumentRig::AnswerDumps() {
    m_transport->synth->answerDumps = true;
    return *m_transport->synth;
}

void InstrumentRig::Inject(const QByteArray& message) {
    m_transport->synth->send(message);
}

bool InstrumentRig::WaitFor(const std::function<bool()>& cond, int deadlineMs) {
    // A transfer is many short round trips: each turn follows the last arrival at once.
    return TestSupport::WaitFor(cond, deadlineMs);
}

QByteArray InstrumentRig::EditImage(int type, int channel) const {
    const auto it = m_editImages.find({type, channel});
    return it != m_editImages.end() ? it->second : QByteArray(700, char('a' + channel));
}
