#pragma once

#include "model/ModelOutbound.h"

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
};

// What the windows are told after an edit.
enum class Announcement { LayerParameter, CommonParameter, OrganParameter };

struct Row {
    Kind kind;
    const char* checks; // what the check refuses, as the log line says
    bool (*check)(const Edit&);
    void (*store)(const Edit&);
    ModelOutbound::Sender sender;
    ModelOutbound::Sender organSender; // on a channel in organ mode
    Announcement announcement;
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
