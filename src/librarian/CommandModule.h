#pragma once

#include "platform/MemoryBlock.h"

#include <cstdint>
#include <functional>
#include <vector>

class NQ1Class;

// Selecting programs, multis and the program channel on the instrument, as
// the bank lists and the channel picker do it.
namespace CommandModule {

// Set once a program has been selected since start-up.
inline int Loaded_PN = 0;

// The deferred layer and zone requests: the first change asks at once, every
// further change until the deferred request has gone restarts its 100 ms.
enum class Deferred { Layer, Zone };
inline bool A_CPL_ON = false; // a layer request went out; the next one waits
inline bool A_CSZ_ON = false; // the same for zones
inline constexpr int kDeferMs = 100;
// Arms (or restarts) the one-shot timer of a deferred request; null: the
// program's own timers. Tests put a clock of their own here.
using ArmDeferred = std::function<void(Deferred, int ms, std::function<void()> fire)>;
inline ArmDeferred Arm;
// Drops the deferred requests that have not gone out and the multi choice's
// wait, so none is sent or told later for a program or multi that is no
// longer there.
void CancelDeferred();
// Asks for the current channel's current layer with its algorithm (Layer) or
// for the current zone (Zone): the first call at once, later ones deferred.
void AskDeferred(Deferred which);

// Program change of number on channel (the channel's current program); the
// channel's edit program becomes it (shown from the working copy while the
// instrument's parts arrive), then the stored program's summary is asked for
// unless it is an organ program. Negative numbers do nothing.
void Select_Program(int channel, int number, bool organ);
// Asks for the current channel's program common part, then its summary.
void Request_PRG_COM(int channel);
// Makes channel 0..15 the program channel and asks for its program's common
// data, off-line first (nothing is sent for that), then from the instrument.
void Select_ProgramChannel(int channel);
// Makes number the instrument's current multi (the stored image becomes the
// edit multi) and asks for its base and summary. Numbers below 1 do nothing.
// When the base does not come, noAnswer is told what did not arrive.
void Select_Setup(int number, std::function<void(const QString&)> noAnswer = {});
// The edit multi as the last multi choice left it.
inline MemoryBlock EditMultiAsLoaded;
void MarkEditMultiLoaded();
// True when the edit multi has changed since it was last chosen: choosing
// another multi would replace those changes.
bool EditMultiHasUnsavedChanges();

// The selector windows' and object browsers' lists: the numbers first..last
// of type whose stored object holds data (the last is 132 for intonation
// tables, else 8191), by number or by name (Latin-1, letter case ignored,
// equal names by number). Types no selector lists (algorithms, samples) list
// nothing. Runs in one go: 8,191 places are cheap.
int LastObjectNumber(int type);
bool ListsObjects(int type);
std::vector<int> FillList_Object(const NQ1Class& store, int type, int first, bool sorted);

} // namespace CommandModule
