#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The CC sequencer of an edit program (in multi mode: of a zone): one block of
// 4-byte words, settings and step values in the last byte of each word. The
// block is 13 common words, then four lanes of 11 setting words and N step
// words (N, the step count, at byte 27): 228 + 16 N bytes. A common parameter
// p (below 55) sits at byte p, a lane parameter p of lane L at
// p + L (44 + 4 N), step i of lane L at 99 + L (44 + 4 N) + 4 i.
class CCS_Class {
public:
    static constexpr int kMaxSteps = 64;
    static constexpr int kStepCountByte = 27;
    static constexpr int kFirstLaneParameter = 55;
    static constexpr int kStepParameter = 99; // step values of lane 0; + 48 per lane
    static constexpr int kCommonLane = 4;

    CCS_Class();
    virtual ~CCS_Class() = default;

    MemoryBlock Data;
    int64_t SeqCC_Len = 0;
    int64_t seq_Offset = 0;

    // The size of a block of n steps.
    static int64_t BlockSize(int64_t steps) { return 228 + 16 * steps; }

    int64_t get_StepNo() const;
    int64_t calc_Param_offset(int64_t parameter, int64_t lane) const;
    // Positions past the image read 0.
    int64_t CCS_Value_get(int64_t parameter, int64_t lane) const;
    // Positions past the image are not written. Parameter 27 takes the step
    // count minus one and lays the lanes out again for the new count.
    void CCS_Value_set(int64_t parameter, int64_t lane, int64_t value);
    // Whether a setting edit can be taken: a setting with an edit address, a
    // lane 0..3 for the lanes' settings, a value within the setting's range.
    static bool Accepts(int64_t parameter, int64_t lane, int64_t value);
    // Whether step `step` of `lane` exists in any sequence (64 steps of 4 lanes).
    static bool HasStep(int64_t lane, int64_t step);
    // The byte a step value is kept as: 255 (skipped) outside 0..127.
    static int StepByte(int64_t value) { return value < 0 || value > 127 ? 255 : int(value); }
    // Keeps step `step` of `lane` (see StepByte); a step outside the sequence is not kept.
    void StoreStep(int lane, int step, int64_t value);
    // 65 bytes: the lane's step values (255 past the step count), then the step count - 1.
    void get_ccSequencer(int lane, MemoryBlock& steps) const;
    QString get_Name() const { return QStringLiteral("Edited CC Seq"); }
    int get_c_Mode(int lane) const;
    int get_Sync() const;
    int get_c_MIDICC(int lane) const;

    // 1-based position of the current zone's block inside a multi reply;
    // none when the reply does not hold that zone's whole block.
    std::optional<int64_t> calc_ZoneCCS_Offset(const MemoryBlock& block) const;
    // Installs a received block for the edit program of channel (in multi
    // mode the zone CUR_CHANNEL's block of the reply) and announces it; false
    // (the image kept) for a block under 100 bytes or a zone the reply lacks.
    bool ApplyCCSData(const MemoryBlock& block, int channel = -1);
    // Installs a preset's image (its 20-byte name, then the block) in every
    // editor mode; false for an image too short to hold a block.
    bool InstallPreset(const MemoryBlock& preset, int channel);
    // Whether the block is the instrument's: received, or a preset it was
    // given; not once the channel's program is asked anew.
    bool Received() const { return m_received; }
    void Awaits() { m_received = false; }

    // The edit-message address (CC 112, 113, 114) of a parameter: a3 is the
    // lane or step for lane parameters and steps, 0 for the common ones;
    // 0, 0, 0 for a parameter without an address.
    static QByteArray get_XPM_ccs(int64_t parameter, int64_t index);
    // Sends one edit on the channel named (a zone's: on the zone's channel
    // with the zone `channel` in CC 111 too); false when the parameter has no address.
    static bool Send_NRPN_CCS(int channel, int64_t parameter, int64_t index, int64_t value, bool zone);

private:
    bool m_received = false;
    void install(const MemoryBlock& image, int channel);
    void relayOut(int64_t steps);
    int64_t stepAt(int lane, int step) const;
};
