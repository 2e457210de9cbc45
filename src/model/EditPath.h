#pragma once

#include "model/ModelOutbound.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

// The one way a parameter edit reaches the edit objects, the instrument and
// the windows. Each kind of edit is a row {check, store, sender,
// announcement}, run in one fixed order: check, store, send, announce.
namespace EditPath {

enum class Kind {
    Layer,       // a layer parameter of layer `index` of the channel's edit program
    Common,      // a program-common parameter of the channel's edit program
    CommonExtra, // the program's intonation map, key and arpeggiator preset (400..402)
    Organ,       // an organ parameter (a byte of the organ segment) of the channel's edit program
    Multi,       // a row of the edit multi: page `group`, zone `index`, sent at the row's `address`
    LayerBlock,  // slot `slot` of DSP block `group` (0..3) of layer `index` of the channel's edit
                 // program; `number` is the layer parameter that carries it
    Pad,         // pad parameter `number` of pad `index` (note `slot`) of the channel's edit program,
                 // sent at `address` (a3, a4)
    Fm,          // FM parameter `number` (its byte in the FM block) of layer `index` 0..7
    FmInput,     // FM parameter `number` of the layer block (its byte there) of layer `index`
    ChainBox,    // parameter `number` (0..70) of box `group` of edit chain `index`, sent on
                 // `channel` as the chain being edited for `layer`
    Arp,         // arpeggiator parameter `number` (1..23) of the channel's edit program, sent at
                 // `address` (a2..a4)
    ArpStep,     // step `slot` of lane `number` (34 note .. 37 beat) of an arpeggiator: the
                 // channel's edit program (`group` 701) or zone `index` of the edit multi (713)
    ChainField,  // the chain-block field at offset `number` of edit chain `index` (LFOs, ASRs,
                 // functions, routings); `slot` the adjust or depth exception code
    Master,      // global setting `number` of the master, shown in page group `group` (the
                 // global pages 31..33, the effect allocation 7, the effect routing rows)
    Algorithm,   // the algorithm of layer `index` of the channel's edit program: `number` the
                 // part (AlgorithmPart), `slot` its stage, slot or connection (input + 5 * side)
    CCSequencer, // setting `number` of lane `index` (4: the settings the lanes share) of the CC
                 // sequencer of the channel's edit program, or of zone `channel` (`group` 713)
    CCSequencerStep, // step `slot` of lane `index` of that CC sequencer; a value outside 0..127
                     // skips the step
    ControlMap,       // field `slot` (1 the value, 2 the MIDI CC) of entry `number` of the channel's
                      // control map, whose subsystem is `address[0]`: sent; the table keeps the entry
    AlgorithmCommand, // the algorithm editor's command `number` (6 enter editing, 8 leave it) for layer
                      // `index` of the channel's edit program: sent, nothing stored
    InstrumentMode,   // the instrument's mode `value` (1 program mode, 3 global mode): sent, nothing stored
};

// What an algorithm edit changes; the values are the a4 of its edit message.
enum class AlgorithmPart {
    StageInputs = 1, // stage `slot` 0..3: one input (0) or two (1)
    Outputs = 3,     // block slot `slot` 0..3: one output (0) or two (1)
    OutputMode = 4,  // the output stage: one input (0) or two (1)
    Connection = 5,  // the source of input `slot` 0..9; `group` the place it moves from
};

struct Edit {
    Kind kind = Kind::Layer;
    int channel = 0;
    int index = 0; // the layer (or zone) the kind addresses
    int number = 0;
    int64_t value = 0;
    // False for an organ drag's step the page sends later: stored and
    // announced, not sent.
    bool send = true;
    int group = 0; // Multi: the row's page group; LayerBlock: the block; CC sequencer: 713 for a zone's
    int slot = 0;  // LayerBlock: the block's slot; Pad: the note; CCSequencerStep: the step
    // Multi, Arp: a2..a4 of the message the row carries; Pad: a3 and a4 of
    // its edit message (the first unused).
    std::array<int, 3> address{};
    // Where the windows stand, filled by the caller (the path reads no
    // cursor). ChainBox, ChainField: the layer the chain is sent for;
    // LayerBlock: the layer shown, the only one whose edits are announced.
    int layer = 0;
    // Organ: the channel being edited, which organ edits go out on.
    int editChannel = 0;
};

// What the windows are told after an edit.
enum class Announcement {
    LayerParameter,
    CommonParameter,
    OrganParameter,
    Multi,      // by the page group: the multi's effects, base or zone changed
    LayerBlock, // on the current layer: the layer changed, its algorithm on a new function
    None,       // the pads: the one hub signal for them says a pad part arrived
    Fm,         // an FM parameter of the FM block or of the layer block
    ChainBox,   // a box parameter of an edit chain
    ChainField, // a modulation field of an edit chain
    Arp,        // an arpeggiator parameter of the channel's edit program
    Master,     // a global setting
    Algorithm,  // the layer's algorithm changed
    CCSequencer // a setting or step of a CC sequencer
};

struct Row {
    Kind kind;
    const char* checks; // what the check refuses, as the log line says
    bool (*check)(const Edit&);
    // Null where the layout lives above the path (the pad part): the
    // caller's `stored` step is the store.
    void (*store)(const Edit&);
    ModelOutbound::Sender sender;
    ModelOutbound::Sender organSender; // on a channel in organ mode
    Announcement announcement;
    // Kinds whose messages the edit object builds (the multi): sends and
    // says whether a message went out. Null: one message from the senders.
    bool (*send)(const Edit&) = nullptr;
};

// The rows, one per kind, in the order of Kind.
std::span<const Row> Rows();
const Row& RowOf(Kind kind);

struct Result {
    bool accepted = false; // checked and stored
    bool sent = false;     // an edit message went out
};

// Runs the kind's row. `stored` runs right after the store, before the send
// and the announcement: the page caches fill themselves from the model
// there, so whoever follows the announcement reads the new value. Refused
// (logged, nothing stored, sent or announced) when the check fails. Sending
// is left out while Declaration_Module::GONOT holds.
Result Apply(const Edit& edit, void (*stored)(const Edit&) = nullptr);
// What the status line says of an edit the path refuses.
QString RefusalNote(const Edit& edit);
// Why the edit waits: the object it changes (the part of the channel's
// program, the multi, the chain, the master's block) has not arrived from
// the instrument; empty once it has. Apply refuses such an edit whole.
QString ArrivalNote(const Edit& edit);
// Whether Apply would take the edit (its object arrived and its row's check), nothing done.
bool Accepts(const Edit& edit);
// True, with the arrival note told on the status line, while the edit's object
// has not arrived. Apply and every command that changes that object on the
// instrument (a layer's solo, mute, insert or paste, an effect box command)
// ask it first and then send nothing.
bool Waits(const Edit& edit);

// The multi's page groups: how each stores, sends and announces.
enum class MultiStore {
    Field,   // the field the group and number address, or the value kept beside the image
    FxEntry, // an entry of an effect send or return table
    Beside,  // only a value kept beside the image; nothing else is stored
    NoEdits  // refused: no pane shows the row and the instrument has no edit address for it
};
enum class MultiSend {
    None,          // the owner's special cases send, if anything
    FxEntry,       // the effects edit of entry n: 2n + fxNumber
    Fx,            // the effects edit of number - base
    ChannelOutput, // the effects' channel output (class 6)
    Command,       // the multi command of number - base
    CommandOrZone, // numbers base..base+29 as commands, the others as zone 0's message
    Zone           // the zone message at the row's address; values it cannot carry are refused
};
enum class MultiAnnounce { None, Effects, Base, Zone };
struct MultiGroup {
    int group;
    MultiStore store;
    MultiSend send;
    int base = 0;     // the first number of the group's table or commands
    int fxNumber = 0; // FxEntry: the effects number of entry 0
    MultiAnnounce announce = MultiAnnounce::None;
};
// The group's row; a group without one stores what is kept beside the image
// and sends and announces nothing.
const MultiGroup& MultiGroupOf(int group);
// Values the multi image holds no bytes for, kept beside it.
bool MultiHeldBeside(int group, int number);

// A program-common value into the channel's edit program (values and block),
// nothing sent or announced; nothing without an edit program.
void StoreCommon(int channel, int parameter, int64_t value);

// Common edits without an edit address of their own reach the instrument as
// the channel's whole common block, kBlockSendMs after the last such edit,
// so a drag goes out as one block.
constexpr int kBlockSendMs = 300;
bool BlockSendPending(int channel);
void FlushBlockSends();
void CancelBlockSends();

} // namespace EditPath
