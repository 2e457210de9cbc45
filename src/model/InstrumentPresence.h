#pragma once

#include <array>
#include <bitset>

// Whether the instrument is away (switched off or unplugged after it
// answered), and which channels' edit programs took edits meanwhile: those
// edits are in the edit programs only, not on the instrument.
namespace InstrumentPresence {

inline bool Away = false;
inline std::bitset<16> EditedWhileAway;
inline bool MultiEditedWhileAway = false;
// By channel, the program the edits kept were made on (the channel's program
// at its last edit while away): the instrument may come back on another.
inline std::array<int, 16> EditedProgram{};
// True while the open windows are told of a return the user was asked about
// a moment ago: the focus the question gives back when it closes comes after.
inline bool ReturnJustAsked = false;

// From the edit path: an edit of the channel's edit program (channel -1: of
// the edit multi) that could not reach the instrument. True for the first one
// since the instrument went.
bool NoteEdit(int channel);
// Forgets the edits made while away (they were sent, or the instrument's
// values replace them).
void Forget();

} // namespace InstrumentPresence
