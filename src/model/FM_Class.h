#pragma once

#include "platform/MemoryBlock.h"

#include <array>
#include <cstdint>

// FM operator data of the FM layers of one edit program, one block per layer.
// A parameter id is the byte offset of the parameter in the block; operator
// k's parameters lie 128 * k above operator 0's. How many bytes a value takes
// and how it is encoded is the parameter's row in model/FmFields.
class FM_Class {
public:
    FM_Class();
    virtual ~FM_Class() = default;

    // A fresh block: every field zero (operator detune reads -7).
    static constexpr int64_t kBlockSize = 2000;
    // A received part shorter than this is no FM block.
    static constexpr int64_t kMinimumPart = 100;

    // Layer 0..7's block (throws outside): a fresh block until the layer is
    // first written or received, so the layers never used cost no memory.
    const MemoryBlock& Block(int64_t layer) const;

    // Takes a copy of a received FM part for layer 0..7; blocks under 100
    // bytes and layers outside 0..7 are ignored. True when it was taken.
    bool ApplyData(int64_t layer, const MemoryBlock& block);
    // Whether the instrument's FM part of the layer has arrived: until then
    // the block holds zeros, not the layer's values.
    bool Received(int64_t layer) const;
    // The layer itself was replaced (read again, pasted, loaded): its block
    // no longer stands for the instrument's FM settings until they come.
    void Forget(int64_t layer);

    // The stored value by the parameter's row; 0 for an id without a row or
    // outside the layer's block.
    virtual int64_t FM_Value_get(int64_t layer, int64_t id) const;
    // Stores by the parameter's row. Refused (false, nothing written) for an
    // id without a row, bytes outside the block or a value outside the range
    // the row gives on this layer (the frequency's by the operator's mode).
    bool FM_Value_set(int64_t layer, int64_t id, int64_t value);
    bool Accepts(int64_t layer, int64_t id, int64_t value) const;
    // The operator's frequency mode is not 0: its frequency is fixed (16 bits).
    bool FixedFrequency(int64_t layer, int64_t op) const;

    // Edits the parameter through the edit path: checked, stored, sent when
    // send is true, announced. A new frequency mode resets the operator's
    // frequency to 0 in its new form and sends that first.
    virtual void Set_FM_Parameter(int64_t channel, int64_t layer, int64_t id, int64_t value, bool send);

    // Ids of the operator fields, for operator k (not validated).
    static constexpr int64_t op(int64_t k, int64_t base) { return 128 * k + base; }
    static constexpr int64_t fm_main_Mode(int64_t k) { return op(k, 203); }
    static constexpr int64_t fm_main_RatioCoarse(int64_t k) { return op(k, 206); }
    static constexpr int64_t fm_main_Freq_ms(int64_t k) { return op(k, 207); }
    static constexpr int64_t fm_main_RatioFine(int64_t k) { return op(k, 211); }
    static constexpr int64_t fm_main_Level(int64_t k) { return op(k, 215); }
    static constexpr int64_t fm_oper_02_Detune(int64_t k) { return op(k, 219); }
    static constexpr int64_t fm_main_L1(int64_t k) { return op(k, 227); }
    static constexpr int64_t fm_main_L2(int64_t k) { return op(k, 231); }
    static constexpr int64_t fm_main_L3(int64_t k) { return op(k, 235); }
    static constexpr int64_t fm_main_L4(int64_t k) { return op(k, 239); }
    static constexpr int64_t fm_main_R1(int64_t k) { return op(k, 243); }
    static constexpr int64_t fm_main_R2(int64_t k) { return op(k, 247); }
    static constexpr int64_t fm_main_R3(int64_t k) { return op(k, 251); }
    static constexpr int64_t fm_main_R4(int64_t k) { return op(k, 255); }
    static constexpr int64_t fm_oper_04_KeyRateScale(int64_t k) { return op(k, 259); }
    static constexpr int64_t fm_oper_03_KeyVelSens(int64_t k) { return op(k, 263); }
    static constexpr int64_t fm_oper_05_AM_Sensitiv(int64_t k) { return op(k, 267); }
    static constexpr int64_t fm_oper_06_BreakPoint(int64_t k) { return op(k, 271); }
    static constexpr int64_t fm_oper_07_LeftDepth(int64_t k) { return op(k, 275); }
    static constexpr int64_t fm_oper_09_RightDepth(int64_t k) { return op(k, 279); }
    static constexpr int64_t fm_oper_08_LeftCurve(int64_t k) { return op(k, 283); }
    static constexpr int64_t fm_oper_10_RightCurve(int64_t k) { return op(k, 287); }
    static constexpr int64_t fm_oper_01_InputSource(int64_t k) { return op(k, 291); }
    static constexpr int64_t fm_oper_17_Freq_Source1(int64_t k) { return op(k, 292); }
    static constexpr int64_t fm_oper_18_Freq_Depth(int64_t k) { return op(k, 293); }
    static constexpr int64_t fm_oper_20_Freq_DepthCntl(int64_t k) { return op(k, 294); }
    static constexpr int64_t fm_oper_21_Freq_MinDpt(int64_t k) { return op(k, 295); }
    static constexpr int64_t fm_oper_22_Freq_MaxDpt(int64_t k) { return op(k, 296); }
    static constexpr int64_t fm_oper_19_Freq_Source2(int64_t k) { return op(k, 297); }
    static constexpr int64_t fm_oper_11_Level_Source1(int64_t k) { return op(k, 298); }
    static constexpr int64_t fm_oper_12_Level_Depth(int64_t k) { return op(k, 299); }
    static constexpr int64_t fm_oper_14_Level_DepthCntl(int64_t k) { return op(k, 300); }
    static constexpr int64_t fm_oper_15_Level_MinDpt(int64_t k) { return op(k, 301); }
    static constexpr int64_t fm_oper_16_Level_MaxDpt(int64_t k) { return op(k, 302); }
    static constexpr int64_t fm_oper_13_Level_Source2(int64_t k) { return op(k, 303); }
    static constexpr int64_t fm_oper_00_WaveForm(int64_t k) { return op(k, 307); }

    // Ids of the layer-wide fields.
    static constexpr int64_t fm_main_Alg() { return 11; }
    static constexpr int64_t fm_layer_11_PitchEG_L1() { return 67; }
    static constexpr int64_t fm_layer_12_PitchEG_L2() { return 71; }
    static constexpr int64_t fm_layer_13_PitchEG_L3() { return 75; }
    static constexpr int64_t fm_layer_14_PitchEG_L4() { return 79; }
    static constexpr int64_t fm_layer_15_PitchEG_R1() { return 83; }
    static constexpr int64_t fm_layer_16_PitchEG_R2() { return 87; }
    static constexpr int64_t fm_layer_17_PitchEG_R3() { return 91; }
    static constexpr int64_t fm_layer_18_PitchEG_R4() { return 95; }
    static constexpr int64_t fm_amp_00_Adjust() { return 1001; }
    static constexpr int64_t fm_amp_01_VelTrack() { return 1002; }
    static constexpr int64_t fm_amp_02_KeyTrack() { return 1003; }
    static constexpr int64_t fm_amp_03_Source1() { return 1004; }
    static constexpr int64_t fm_amp_04_Depth() { return 1005; }
    static constexpr int64_t fm_amp_05_Source2() { return 1006; }
    static constexpr int64_t fm_amp_06_DepthCtl() { return 1007; }
    static constexpr int64_t fm_amp_07_MinDepth() { return 1008; }
    static constexpr int64_t fm_amp_08_MaxDepth() { return 1009; }
    static constexpr int64_t fm_misc_00_PanTable() { return 1040; }
    static constexpr int64_t fm_misc_01_DrumRemap() { return 1041; }
    static constexpr int64_t fm_misc_02_ExclusiveZone() { return 1042; }
    static constexpr int64_t fm_out_00_Pan() { return 1050; }
    static constexpr int64_t fm_out_01_Crossfade() { return 1051; }
    static constexpr int64_t fm_out_02_CrossfadeSens() { return 1052; }
    static constexpr int64_t fm_out_03_PanMode() { return 1053; }

private:
    const MemoryBlock* block(int64_t layer) const;
    MemoryBlock& writable(int64_t layer);
    std::array<MemoryBlock, 8> m_blocks; // empty: not made yet
    std::array<bool, 8> m_received{};
};
