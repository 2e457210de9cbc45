#pragma once

#include "model/InstrumentOperation.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// A channel's edit program is always the program the channel holds, whole.
// Whenever a channel's program number changes (a selection, a program change,
// the mixer dump, the instrument's return), the edit program becomes that
// program: copied from the working copy when it holds the program whole, else
// asked from the instrument, common first and then every layer in its count.
// Edits kept while the instrument was away stay until the user has chosen what
// becomes of them.
namespace ChannelPrograms {

// The channel holds the program in CUR_Prg now. Nothing while the edit
// program is that program whole already (or asked for), unless the
// instrument went away meanwhile: then it is asked from the instrument again,
// never taken from the working copy, as the instrument may have kept edits
// the working copy does not hold.
void Follow(int channel);
// The channel's program number was `before` and is now in CUR_Prg: an edit
// program that holds something follows when the number changed or it holds
// parts of another program.
void Changed(int channel, int64_t before);
// Forgets what was asked (the edit programs are made anew).
void Reset();
// Follows the channels whose edit programs hold something.
void FollowFilled();
// The instrument went away: what it holds may differ on its return.
void InstrumentGone();
// The instrument holds the channel's edit program as it is (it was just sent
// whole): nothing to read again.
void HeldAsIs(int channel);
// The edit program's common has arrived from the instrument: the layers in
// its count that are not of the same program are asked for.
void CommonArrived(int channel);
// The channel's common was asked from the instrument: an edit program that
// holds nothing yet is arriving until the common comes, whoever asked.
void CommonAsked(int channel);
// The channel's common was taken from the instrument, whoever asked.
void CommonTaken(int channel);
// Whether the channel's common was asked from the instrument (whoever asked)
// and has not come yet, or the edit program waits for it.
bool CommonOnItsWay(int channel);
// The program the channel holds while its common has not arrived (the edit
// program holds another program's, or nothing); none once it has, or for an
// edit program made here.
std::optional<int64_t> Arriving(int channel);
// Whether the edit program of the channel has taken anything yet (an edit
// program never filled is filled when an editor opens it).
bool Filled(int channel);

// A program picked for the channel (its program change sent): the edit program
// becomes it, whole from the working copy, else asked from the instrument
// while the working copy's image of it, if any, shows. True when it shows
// something of the program (whole or the working copy's image).
bool Bring(int channel);

// What the edit program lacks of the program the channel holds, in the
// user's words ("layers 2 and 3", "the organ block and layer 1"); empty when
// it lacks nothing.
QString Missing(int channel);
// Asks the instrument for what the edit program lacks of the program the
// channel holds and keeps what it holds, edits made to it included. Only for
// an edit program whose common is that program's: false (nothing asked) for
// any other or one that lacks nothing. `done` runs once with the outcome:
// done once the edit program is the program whole.
bool AskMissing(int channel, std::function<void(const InstrumentOperation::Result&)> done);

// While the common taken from the instrument shows: a window opened in
// answer to it has what its opening would ask for.
class TakingCommon {
public:
    explicit TakingCommon(int channel);
    ~TakingCommon();
    TakingCommon(const TakingCommon&) = delete;
    TakingCommon& operator=(const TakingCommon&) = delete;

private:
    int m_before;
};
bool CommonBeingTaken(int channel);

} // namespace ChannelPrograms
