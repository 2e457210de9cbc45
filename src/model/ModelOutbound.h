#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class LayerIntClass;

// The one way model objects and windows reach the instrument: dump parts,
// edit messages, dump requests, commands, stored-object writes and the
// transmit queue. No window includes a MIDI sender. The MIDI side implements it
// and binds it once at start-up; tests bind a recorder or the real one for a
// scope. Unbound, every call logs one line and reports that nothing went out.
class ModelOutbound {
public:
    // A dump part sent at once: address, data packed and closed by F7, flag.
    struct Dump {
        int64_t id = 0; // 0 an edit buffer, else a stored object
        int area = 0;
        int channel = 0;
        int part = 0;
        int index = 0;
        QByteArray data;
        int flag = 0;
        bool slow = false; // the multi's zone send
    };

    // The sender that prepares an edit message, named after the edit sender
    // of the MIDI side: each has its own address and value rules.
    enum class Sender {
        Any,        // class, a1..a4 and a signed value as given
        SetB,       // the multi's base: a2..a4
        SetFX,      // the multi's effects: a2..a4
        Setup_Zone, // a zone (a1) of the multi: a2..a4 and the parameter number
        RQ8,        // an organ parameter by number on the channel
        FXChain,    // the effect chain being edited: a2 kind, a3 which, a4 index
        MstMIDI,    // master settings by number
        MstComm,
        AnyTempo, // the master tempo and its fraction
        AnyFraction,
        MstTarvoTVO,
        MstTarvoTVL,
        MstTarvoTK3,
        MstFX, // master effects: a2 group, a3 index, a4 item
        MstCOMP,
        MstCERoute,
        Layer,      // a layer parameter (number) of layer a1 of the channel's edit program
        LayerRQ8,   // the same for an organ program, with the organ layer's value rules
        Program     // a program-common parameter (number) of the channel's edit program
    };
    struct EditMessage {
        Sender sender = Sender::Any;
        int channel = 0;
        int cls = 0;
        int a1 = 0, a2 = 0, a3 = 0, a4 = 0;
        int64_t value = 0;
        int number = 0; // the parameter number, for the senders that look it up
        // Layer, LayerRQ8: the layer whose values the sender reads, as the
        // edit path hands it; null: the sender looks it up in the edit program.
        const LayerIntClass* layer = nullptr;
    };

    // Parts asked for by dump request (id 0 the edit buffer of a channel).
    enum class Part {
        SetupZoneAdd, // the additional part of a multi zone (index: the zone)
        ProgramLayer,
        ProgramRQ8,
        ProgramVPT,
        SetupZone,
        SetupFX,
        MasterVolp,
        ProgramCommon,
        ProgramSummary, // the layer summaries of the channel's program
        ProgramPad,
        ProgramFM,    // index: the layer
        Algorithm,    // the algorithm of a layer (index) of the channel's edit program
        SetupBase,    // a multi's base
        SetupSummary, // a multi's zone summary

        // The master's blocks: main and MIDI, effects, edit.
        MasterMidi,
        MasterFX,
        MasterEdit,
        ProgramArp, // the arpeggiator part of the channel's program

        // The CC sequencer of a channel's edit program, and of a zone (index) of the edit multi.
        ProgramCCS,
        SetupCCS
    };

    // Instrument commands.
    enum class Command {
        ChangeChannel, // a: the channel
        Mode,          // a: the mode
        GetChannel,
        Zone,          // a: 9 duplicate or 10 delete, b: the zone
        ProgramChange, // a: the channel, b: the program number
        MultiChange,   // a: the multi number
        EffectBoxLeave, // a: the effect chain being edited
        // a: the chain's context (501 aux 1, 502 aux 2, 503 insert, 504 the
        // layer b; others keep the edited chain); that chain becomes the
        // edited one and is entered
        EffectBoxEnter,
        Poll           // asks who is there; connects on its own unless an instrument answers
    };

    // The effect box commands on a box of an edit chain, on the current channel.
    enum class BoxCommand {
        Bypass,
        Unbypass,
        Insert, // a new box before `box`
        Delete,
        Change // the box takes effect preset `preset`
    };

    // A window's command on a layer of a channel's edit program.
    enum class LayerCommand {
        Solo, // value 1 on, 0 off
        Mute, // value 0 no layer of the channel muted, 1 the layer not muted, 2 muted
        Add,  // value: what is added; layer: where
        Duplicate,
        Delete
    };

    // A part of a channel's edit program sent as a dump to the edit buffer.
    // Algorithm: a layer's (data packed, empty: as the layer holds it); apply
    // hands it to the reply path too, as if the instrument had sent it.
    // ProgramArp: the arpeggiator part of the channel's program. ChainInfo:
    // the information page (packed) of the effect chain being edited.
    enum class EditPart { ProgramCommon, Layer, ProgramInfo, ProgramVPS, Algorithm, ProgramArp, ChainInfo };
    struct PartSend {
        EditPart part = EditPart::ProgramCommon;
        int channel = 0;
        int64_t layer = 0;
        QByteArray data{}; // packed, or for the common and the layer empty: as the edit program holds it
        int flag = 1;
        bool apply = false; // the common also applied as if the instrument had sent it back
    };

    // The writes into stored objects, and of the edit buffers' names, that the
    // instrument takes at once.
    enum class Write {
        ProgramCommon,          // id, data: the packed common
        ProgramInfo,            // id, data: the packed info
        ProgramVPS,             // id, data: the packed control map
        SetupBase,              // id, data: the multi's base
        StoreProgram,           // data: the name, channel, id: the edit program stored
        StoreSetup,             // data: the name, id
        StoreFXChain,           // data: the name, id, index: the chain
        StoreAlgorithm,         // channel, index: the layer, id
        ProgramNameEdit,        // channel, data: the name
        ProgramCategoryEdit,    // channel, value: the main category
        ProgramSubCategoryEdit, // channel, value
        LayerNameEdit,          // channel, index: the layer, data: the name
        SetupNameEdit,          // data: the name
        ProgramNameStored,      // id, data: the name
        ProgramCategoryStored,  // id, value: the main category
        SetupNameStored         // id, data: the name
    };
    struct StoredWrite {
        Write what = Write::ProgramCommon;
        int64_t id = 0;
        int channel = 0;
        int64_t index = 0;
        QByteArray data{};
        int64_t value = 0;
    };

    // One stored object written through the object protocol; the main store
    // records the image once the instrument has acknowledged it.
    struct ObjectWrite {
        int type = 0;
        int64_t id = 0;
        const MemoryBlock* image = nullptr; // the whole image, name bytes included; not copied
        QByteArray name;
        bool named = true;        // the image starts with its 20 name bytes
        const char* prefix = "";  // the queue's label: prefix, number, name
        bool onlyChanged = false; // leave out what is queued already or equal to the store's
        bool secondImage = false; // record into the object's second image
    };

    virtual ~ModelOutbound() = default;

    // False when nothing went out (refused or no output).
    virtual bool sendDump(const Dump& dump) = 0;
    virtual bool sendEdit(const EditMessage& message) = 0;
    virtual bool sendCommand(Command command, int64_t a = 0, int64_t b = 0) = 0;
    // The next edit message sends its whole address: the instrument's edit
    // address may have moved since the last one we sent.
    virtual void forgetEditAddress() = 0;
    // index: the layer asked for, or the zone.
    virtual void askPart(Part part, int64_t id, int channel, int index = 0) = 0;
    // The same request handed to the off-line receiver instead of the output:
    // nothing reaches the instrument. Only the program common is asked so.
    virtual void askPartOffLine(Part, int64_t, int) {}
    // Part of edit chain `chain` on channel: box 0..16, or kChainBlock for
    // the chain block, kChainControlMap for its control map.
    static constexpr int kChainBlock = -1;
    static constexpr int kChainControlMap = -2;
    virtual void askChain(int channel, int64_t chain, int box) = 0;
    // False when refused (a box out of range) or not sent.
    virtual bool sendBoxCommand(BoxCommand command, int64_t chain, int64_t box, int64_t preset = 0) = 0;
    // A stored object by its receive code and number, through the receive queue.
    virtual void askObject(int code, int64_t number) = 0;
    // A whole object read behind the transfer window (its operation and
    // receive codes, channel, layer, object number).
    virtual void readObject(int operation, int receive, int channel, int layer, int64_t number) = 0;
    // The deferred request for the current layer's algorithm is dropped: it
    // has been asked for already.
    virtual void dropDeferredAlgorithmRequest() = 0;
    // The current layer's algorithm is asked for after a short countdown, for
    // an edit that had no address; a countdown already running is left to
    // run, so a burst asks once.
    virtual void deferAlgorithmRequest() = 0;
    // False when refused (an argument out of range) or not sent.
    virtual bool sendLayerCommand(LayerCommand command, int channel, int64_t layer, int64_t value = 0) = 0;
    // False when refused or not sent.
    virtual bool sendPart(const PartSend& part) = 0;
    virtual bool writeStored(const StoredWrite& write) = 0;

    // The transmit queue: complete messages sent one by one as the instrument
    // acknowledges them.
    virtual void newQueue() = 0; // an empty queue replaces the current one
    virtual bool hasQueue() const = 0;
    virtual bool queueMessage(const QByteArray& message, const QString& description, int kind) = 0;
    // False when the write was left out or could not be queued.
    virtual bool queueObject(const ObjectWrite& write) = 0;
    // Runs the current queue with its progress window and returns when it has
    // ended: true when the instrument acknowledged every message.
    virtual bool runQueue() = 0;
    // How a run of the queue ended, for a caller that tells the user itself.
    struct QueueRun {
        enum class End { Acknowledged, Refused, Unanswered } end = End::Unanswered;
        int sent = 0; // messages that went out (an unanswered one may still be taken)
        QString why;  // the instrument's refusal
    };
    // Runs the queue as runQueue does, but a silence or a refusal closes the
    // progress window at once, without words: the caller says what it means.
    virtual QueueRun runQueueCallerTells() {
        return {runQueue() ? QueueRun::End::Acknowledged : QueueRun::End::Unanswered, 0, {}};
    }
    // True while a queue runs: a new queue would orphan it.
    virtual bool queueRunning() const { return false; }
    // Whether an instrument is there to take what is sent: it said who it is
    // and has not gone since.
    virtual bool instrumentConnected() const { return true; }
    // One MIDI control change (status B0 + channel), outside the edit protocol.
    virtual void sendControlChange(int status, int number, int value);

    // What a command changes of the edit objects on the instrument: a part
    // of a channel's program, a layer (index), a layer's algorithm, the
    // arpeggiator, the control map, an effect chain (index) on a channel
    // (-1: the current one), the multi.
    struct Change {
        enum class Object { Common, Layer, Algorithm, Arp, ControlMap, Chain, Multi };
        Object object = Object::Common;
        int channel = 0;
        int64_t index = 0;
    };
    // The rule every such command keeps, asked by current() before each
    // layer command, edit-buffer part, effect box command and edit-buffer
    // name write: true refuses the send (nothing goes out, the call returns
    // false) and the rule has told why. The model keeps its arrival rule here.
    using Rule = bool (*)(const Change& change);
    static void KeepRule(Rule rule);
    // Told of every request for a channel's edit-buffer common while the
    // instrument is connected, whoever asks: the model marks the program
    // arriving from that moment.
    using CommonWatch = void (*)(int channel);
    static void WatchCommonAsks(CommonWatch watch);
    // The instrument's return: every window asks again what it shows, and
    // each part goes out once whoever asks. From ReturnBegins (the return's
    // start-up answers are in) every part asked from the instrument is kept;
    // while an AtReturn is held, a part asked since is not asked again.
    static void ReturnBegins();
    static bool AskedSinceReturn(Part part, int64_t id, int channel, int index = 0);
    class AtReturn {
    public:
        AtReturn();
        ~AtReturn();
        AtReturn(const AtReturn&) = delete;
        AtReturn& operator=(const AtReturn&) = delete;
    };
    // What the rule is asked for a send; none for a send that changes no edit object.
    static std::optional<Change> ChangeOf(const PartSend& part);
    static std::optional<Change> ChangeOf(const StoredWrite& write);
    static Change ChangeOf(LayerCommand command, int channel, int64_t layer);

    // The bound implementation (or one that logs and sends nothing) behind
    // the rule above.
    static ModelOutbound& current();
    // What is bound; null when nothing is.
    static ModelOutbound* bound();
    // Binds outbound for the rest of the run (null unbinds).
    static void bind(ModelOutbound* outbound);

    // Binds outbound for its lifetime and puts back what was bound before.
    class Scope {
    public:
        explicit Scope(ModelOutbound& outbound);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ModelOutbound* m_previous;
    };
};

// Queues the write of a stored object under its kind's type and label;
// nothing for an empty object.
template <class T>
bool QueueStoredObject(const T& object, int type, const char* prefix, bool named, int64_t id,
                       bool onlyChanged, bool secondImage = false) {
    if (!object.OK())
        return false;
    ModelOutbound::ObjectWrite write;
    write.type = type;
    write.id = id;
    write.image = &object.DATA;
    write.name = named ? object.Name() : QByteArray();
    write.named = named;
    write.prefix = prefix;
    write.onlyChanged = onlyChanged;
    write.secondImage = secondImage;
    return ModelOutbound::current().queueObject(write);
}
