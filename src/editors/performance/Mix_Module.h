#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// The mixer's records, clipboard, files and the request run that fills the
// mixer from the instrument channel by channel.
namespace Mix_Module {

constexpr int kBlockSize = 100;
constexpr int kSnapshotSize = 1630;
constexpr int kTagSize = 15;
// The highest program a program change carries: bank and number, seven bits each.
constexpr int64_t kHighestProgram = 127 * 128 + 127;
// One channel's mixer settings as a channel block carries them.
struct ChannelState {
    int channel = 0;
    int64_t program = 0;
    bool organ = false;
    int64_t sendType1 = 0;            // common parameter 176
    int64_t sendType2 = 0;            // common parameter 177
    std::array<int64_t, 13> values{}; // strip elements 0..12
};

// The 100-byte channel block and the 15-byte tags of a snapshot.
QByteArray ChannelBlock(const ChannelState& state);
// A block read back (channel from byte 5); values decoded by their encodings.
ChannelState ReadBlock(const QByteArray& block);
QByteArray OpeningTag(int number);
QByteArray ClosingTag(int number);
QByteArray Snapshot(const std::array<ChannelState, 16>& channels, int number);

// Where the 16 blocks of the first snapshot numbered `number` start in text,
// or -1 with the reason in problem: no opening tag, fewer than 16 whole
// blocks, a block without its frames or with a program no program change
// carries, or no closing tag after them.
qsizetype FindSnapshot(const QByteArray& text, int number, QString* problem);

// The all-channels and the one-channel mixer clipboards (empty until a copy).
inline QByteArray COPY_MIXER;
inline QByteArray COPY_MIXER_CH;

// Files: with dialog (or an empty path) through the mixer file dialogs; the
// write is atomic. The load leaves the file's bytes in QRT_FileM_Module::FILEMANData.
bool Save_Single_Mixer(const QByteArray& data, bool dialog, const QString& path);
bool LoadTo_Single_Mixer(bool dialog, const QString& path);

// The request run: the program-common part of channels 0..15, each asked
// once the previous one has answered, as one instrument operation. Only the
// answer of the channel asked moves the run on; a channel that does not
// answer within the operation's silence ends it, and the mixer says which.
inline bool Mix_Rec_ON = false;
// joinArriving: a channel whose common is already asked and on its way (a
// return follows the channel) is not asked again; its answer moves the run on.
void Start_Request_Mixer(bool joinArriving = false);
// The channel the run waits for, or -1.
int WaitingFor();
// Ends a run without a word (the mixer closed).
void StopRun();
// The run goes on; CancelRun stops it where it is and says so on the mixer's line.
bool Running();
void CancelRun();
// Drops every run and the clipboards (tests).
void Reset();

} // namespace Mix_Module
