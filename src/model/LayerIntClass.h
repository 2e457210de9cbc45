#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>

#include <array>
#include <cstdint>

// A layer's algorithm in table form, as the algorithm diagram holds it:
// block layout, input setting per stage, outputs flag per slot (at the first
// slot of a block) and the sources of each stage's inputs (0 = none).
struct AlgTables {
    int64_t AlgTypeNo = 0;
    std::array<int64_t, 5> NoIns{};
    std::array<int64_t, 4> NoOuts{};
    std::array<std::array<int64_t, 2>, 5> ConnectIN{};
};

// One layer of an edit program: the 318-byte layer block as the instrument
// sent it, its parameter values decoded by layer parameter number, and the
// layer's DSP algorithm in table form.
class LayerIntClass {
public:
    static constexpr int kBlockSize = 318;
    static constexpr int kParameters = 501;

    LayerIntClass();
    virtual ~LayerIntClass() = default;

    MemoryBlock MLbL;                                  // the layer block
    std::array<int64_t, kParameters> DAT_L{};          // decoded value by layer parameter number
    std::array<int64_t, 51> A{};                       // the algorithm record, element i = byte i
    std::array<int64_t, 5> NoIns{};                    // per stage: 0 input A only, 1 inputs A and B
    std::array<int64_t, 4> NoOuts{};                   // per slot: 0 one output, 1 two outputs
    int64_t AlgType = 0;                               // block layout type 0..7
    std::array<int64_t, 51> AP{};                      // carried, unused
    std::array<std::array<int64_t, 2>, 5> ConnectIN{}; // sources of inputs A and B per stage, 0 = none
    int64_t LayerTag = 0;                              // byte 0 of the layer block
    std::array<int64_t, 31> PED_VALUE{};

    // Channel of the edit program that owns this layer, or -1 for a scratch
    // program; selects the rows of the per-channel modulation tables.
    int Channel = -1;

    // Whole block.
    MemoryBlock& Collect_Layer(int64_t index);
    QByteArray PackLayer(int64_t index);
    // Stores a copy of block and decodes it. A block must be empty or exactly
    // one layer long; any other size is refused with a log line and nothing
    // changes (false).
    virtual bool SETLayer(int64_t n, const MemoryBlock& block);

    // Name.
    void RenameLayer(const QByteArray& name);
    QByteArray Layer_Name() const;

    // Algorithm (record <-> tables).
    bool UnPackAlg(const MemoryBlock& record);
    QByteArray PackAlg();
    // The diagram's tables into the layer's, then PackAlg. The layer keeps
    // the diagram's tables in table form, as the edit path and the layer page
    // read them (PackAlg alone leaves them in the record's numbering).
    QByteArray MakeAlg(const AlgTables& diagram);
    // The layer's own tables.
    AlgTables Tables() const;
    void AdjConUnpk();
    void AdjConPk();
    int64_t AI00(int64_t code) const;
    int64_t AI01(int64_t code) const;
    int64_t AI02(int64_t code) const;
    int64_t AI03(int64_t code) const;
    int64_t AI04(int64_t code) const;
    int64_t AI05(int64_t code) const;
    int64_t AI06(int64_t code) const;
    int64_t AI07(int64_t code) const;
    int64_t AO00(int64_t code) const;
    int64_t AO01(int64_t code) const;
    int64_t AO02(int64_t code) const;
    int64_t AO03(int64_t code) const;
    int64_t AO04(int64_t code) const;
    int64_t AO05(int64_t code) const;
    int64_t AO06(int64_t code) const;
    int64_t Ao07(int64_t code) const;

    // Any layer parameter read from the stored block by its number; throws
    // std::out_of_range for a number without a byte or a block too short.
    int64_t ParameterValue(int parameter) const;
    static bool HasParameter(int parameter);
    // Writes a parameter's value into the layer block (only the bits its field
    // owns) and its decoded value; false, nothing written, for a parameter
    // without a byte or a block too short.
    bool SetParameterValue(int parameter, int64_t value);

    // Parameter accessors, named after the layer parameter they read.
    int64_t lprm_000_KeyMap1() const { return ParameterValue(0); }
    int64_t lprm_001_Keymap2() const { return ParameterValue(1); }
    int64_t lprm_002_xpose() const { return ParameterValue(2); }
    int64_t lprm_003() const { return ParameterValue(3); }
    int64_t lprm_004() const { return ParameterValue(4); }
    int64_t lprm_005() const { return ParameterValue(5); }
    int64_t lprm_006_KM_Stereo() const { return ParameterValue(6); }
    int64_t lprm_007() const { return ParameterValue(7); }
    int64_t lprm_008() const { return ParameterValue(8); }
    int64_t lprm_009() const { return ParameterValue(9); }
    int64_t lprm_010() const { return ParameterValue(10); }
    int64_t lprm_011() const { return ParameterValue(11); }
    int64_t lprm_012_PBmode() const { return ParameterValue(12); }
    int64_t lprm_013_Trig() const { return ParameterValue(13); }
    int64_t lprm_014_DlyCont() const { return ParameterValue(14); }
    int64_t lprm_015_MinDly() const { return ParameterValue(15); }
    int64_t lprm_016_MaxDly() const { return ParameterValue(16); }
    int64_t lprm_017_Enable() const { return ParameterValue(17); }
    int64_t lprm_018() const { return ParameterValue(18); }
    int64_t lprm_019() const { return ParameterValue(19); }
    int64_t lprm_020() const { return ParameterValue(20); }
    int64_t lprm_021_Opaque() const { return ParameterValue(21); }
    int64_t lprm_022() const { return ParameterValue(22); }
    int64_t lprm_023() const { return ParameterValue(23); }
    int64_t lprm_024() const { return ParameterValue(24); }
    int64_t lprm_025() const { return ParameterValue(25); }
    int64_t lprm_026() const { return ParameterValue(26); }
    int64_t lprm_027() const { return ParameterValue(27); }
    int64_t lprm_028_AMPENV() const { return ParameterValue(28); }
    int64_t lprm_029_AMPENV() const { return ParameterValue(29); }
    int64_t lprm_030_AMPENV() const { return ParameterValue(30); }
    int64_t lprm_031_AMPENV() const { return ParameterValue(31); }
    int64_t lprm_032_AMPENV() const { return ParameterValue(32); }
    int64_t lprm_033_AMPEN() const { return ParameterValue(33); }
    int64_t lprm_034_AMPENV() const { return ParameterValue(34); }
    int64_t lprm_035_AMPENV() const { return ParameterValue(35); }
    int64_t lprm_036_AMPENV() const { return ParameterValue(36); }
    int64_t lprm_037_AMPENV() const { return ParameterValue(37); }
    int64_t lprm_038_AMPENV() const { return ParameterValue(38); }
    int64_t lprm_039_AMPENV() const { return ParameterValue(39); }
    int64_t lprm_040_AMPEN() const { return ParameterValue(40); }
    int64_t lprm_041() const { return ParameterValue(41); }
    int64_t lprm_042_AMPENV() const { return ParameterValue(42); }
    int64_t lprm_043_AMPENV() const { return ParameterValue(43); }
    int64_t lprm_044_ENV2() const { return ParameterValue(44); }
    int64_t lprm_045_ENV2() const { return ParameterValue(45); }
    int64_t lprm_046_ENV2() const { return ParameterValue(46); }
    int64_t lprm_047_ENV2() const { return ParameterValue(47); }
    int64_t lprm_048_ENV2() const { return ParameterValue(48); }
    int64_t lprm_049_ENV2() const { return ParameterValue(49); }
    int64_t lprm_050_ENV2() const { return ParameterValue(50); }
    int64_t lprm_051_ENV2() const { return ParameterValue(51); }
    int64_t lprm_052_ENV2() const { return ParameterValue(52); }
    int64_t lprm_053_ENV2() const { return ParameterValue(53); }
    int64_t lprm_054_ENV2() const { return ParameterValue(54); }
    int64_t lprm_055_ENV2() const { return ParameterValue(55); }
    int64_t lprm_056_ENV2() const { return ParameterValue(56); }
    int64_t lprm_057_ENV2() const { return ParameterValue(57); }
    int64_t lprm_058_ENV() const { return ParameterValue(58); }
    int64_t lprm_059_ENV() const { return ParameterValue(59); }
    int64_t lprm_060_ENV3() const { return ParameterValue(60); }
    int64_t lprm_061_ENV3() const { return ParameterValue(61); }
    int64_t lprm_062_ENV3(int64_t) const { return ParameterValue(62); }
    int64_t lprm_063_ENV3() const { return ParameterValue(63); }
    int64_t lprm_064_ENV3() const { return ParameterValue(64); }
    int64_t lprm_065_ENV3() const { return ParameterValue(65); }
    int64_t lprm_066_ENV3() const { return ParameterValue(66); }
    int64_t lprm_067_ENV3() const { return ParameterValue(67); }
    int64_t lprm_068_ENV3() const { return ParameterValue(68); }
    int64_t lprm_069_ENV3() const { return ParameterValue(69); }
    int64_t lprm_070_ENV3() const { return ParameterValue(70); }
    int64_t lprm_071_ENV3(int64_t) const { return ParameterValue(71); }
    int64_t lprm_072_ENV3(int64_t) const { return ParameterValue(72); }
    int64_t lprm_073_ENV3() const { return ParameterValue(73); }
    int64_t lprm_074_ENV3() const { return ParameterValue(74); }
    int64_t lprm_075_ENV3() const { return ParameterValue(75); }
    int64_t lprm_076_Level() const { return ParameterValue(76); }
    int64_t lprm_079_Pan1() const { return ParameterValue(79); }
    int64_t lprm_080_Pan2() const { return ParameterValue(80); }
    int64_t lprm_083_CrossFade() const { return ParameterValue(83); }
    int64_t lprm_084_PanT() const { return ParameterValue(84); }
    int64_t lprm_085_Xfadesens() const { return ParameterValue(85); }
    int64_t lprm_086_ASR() const { return ParameterValue(86); }
    int64_t lprm_087_ASR() const { return ParameterValue(87); }
    int64_t lprm_088_ASR() const { return ParameterValue(88); }
    int64_t lprm_089_ASR() const { return ParameterValue(89); }
    int64_t lprm_090_ASR() const { return ParameterValue(90); }
    int64_t lprm_091_ASR() const { return ParameterValue(91); }
    int64_t lprm_092_ASR() const { return ParameterValue(92); }
    int64_t lprm_093_ASR() const { return ParameterValue(93); }
    int64_t lprm_094_ASR() const { return ParameterValue(94); }
    int64_t lprm_095_ASR() const { return ParameterValue(95); }
    int64_t lprm_096() const { return ParameterValue(96); }
    int64_t lprm_097() const { return ParameterValue(97); }
    int64_t lprm_098() const { return ParameterValue(98); }
    int64_t lprm_099() const { return ParameterValue(99); }
    int64_t lprm_100() const { return ParameterValue(100); }
    int64_t lprm_101() const { return ParameterValue(101); }
    int64_t lprm_102() const { return ParameterValue(102); }
    int64_t lprm_103() const { return ParameterValue(103); }
    int64_t lprm_104() const { return ParameterValue(104); }
    int64_t lprm_105() const { return ParameterValue(105); }
    int64_t lprm_106_KeyZoneL() const { return ParameterValue(106); }
    int64_t lprm_107_KeyZoneR() const { return ParameterValue(107); }
    int64_t lprm_112_Funct() const { return ParameterValue(112); }
    int64_t lprm_113_Funct() const { return ParameterValue(113); }
    int64_t lprm_114_Funct() const { return ParameterValue(114); }
    int64_t lprm_115_Funct() const { return ParameterValue(115); }
    int64_t lprm_116_Funct() const { return ParameterValue(116); }
    int64_t lprm_117_Funct() const { return ParameterValue(117); }
    int64_t lprm_118_Funct() const { return ParameterValue(118); }
    int64_t lprm_119_Funct() const { return ParameterValue(119); }
    int64_t lprm_120_Funct() const { return ParameterValue(120); }
    int64_t lprm_121_Funct() const { return ParameterValue(121); }
    int64_t lprm_122_Funct() const { return ParameterValue(122); }
    int64_t lprm_123_Funct() const { return ParameterValue(123); }
    int64_t lprm_124_EnvCntl() const { return ParameterValue(124); }
    int64_t lprm_125_EnvCntl() const { return ParameterValue(125); }
    int64_t lprm_126_EnvCntl() const { return ParameterValue(126); }
    int64_t lprm_127_EnvCntl() const { return ParameterValue(127); }
    int64_t lprm_128_EnvCntl() const { return ParameterValue(128); }
    int64_t lprm_129_EnvCntl() const { return ParameterValue(129); }
    int64_t lprm_130_EnvCntl() const { return ParameterValue(130); }
    int64_t lprm_131_EnvCntl() const { return ParameterValue(131); }
    int64_t lprm_132_EnvCntl() const { return ParameterValue(132); }
    int64_t lprm_135_EnvCnt() const { return ParameterValue(135); }
    int64_t lprm_136_EnvCnt() const { return ParameterValue(136); }
    int64_t lprm_137_EnvCnt() const { return ParameterValue(137); }
    int64_t lprm_138_EnvCnt() const { return ParameterValue(138); }
    int64_t lprm_139_EnvCnt() const { return ParameterValue(139); }
    int64_t lprm_140_EnvCnt() const { return ParameterValue(140); }
    int64_t lprm_141_EnvCnt() const { return ParameterValue(141); }
    int64_t lprm_142_EnvCnt() const { return ParameterValue(142); }
    int64_t lprm_143_EnvCnt() const { return ParameterValue(143); }
    int64_t lprm_144_AMPENV() const { return ParameterValue(144); }
    int64_t lprm_210_DSPMC_LevKeyTr() const { return ParameterValue(210); }
    int64_t lprm_211_DSPMC_LevVelTr() const { return ParameterValue(211); }
    int64_t lprm_212_DSPMC_Source1() const { return ParameterValue(212); }
    int64_t lprm_213_DSPMC_0() const { return ParameterValue(213); }
    int64_t lprm_214_DSPMC_0() const { return ParameterValue(214); }
    int64_t lprm_215_DSPMC_LevMin() const { return ParameterValue(215); }
    int64_t lprm_216_DSPMC_LevMax() const { return ParameterValue(216); }
    int64_t lprm_217_DSPMC_0() const { return ParameterValue(217); }
    int64_t lprm_218_Pitch() const { return ParameterValue(218); }
    int64_t lprm_219_DSPMC_PitKeyTr() const { return ParameterValue(219); }
    int64_t lprm_220_DSPMC_PitKeyTr() const { return ParameterValue(220); }
    int64_t lprm_221_DSPMC_PitKeyTr() const { return ParameterValue(221); }
    int64_t lprm_223() const { return ParameterValue(223); }
    int64_t lprm_224() const { return ParameterValue(224); }
    int64_t lprm_225_DSPMC_PitMin() const { return ParameterValue(225); }
    int64_t lprm_226_DSPMC_PitMax() const { return ParameterValue(226); }
    int64_t lprm_227() const { return ParameterValue(227); }
    int64_t lprm_228() const { return ParameterValue(228); }
    int64_t lprm_275_LFX_Output() const { return ParameterValue(275); }
    int64_t lprm_277_LFX_Insert() const { return ParameterValue(277); }
    int64_t lprm_278_LFX_Aux1() const { return ParameterValue(278); }
    int64_t lprm_279_LFX_Aux2() const { return ParameterValue(279); }
    int64_t lprm_280_LFX_mode() const { return ParameterValue(280); }
    int64_t lprm_281_LFX_LayerNo() const { return ParameterValue(281); }
    int64_t lprm_282_LFX_Aux1Mod() const { return ParameterValue(282); }
    int64_t lprm_283_LFX_Aux2Mod() const { return ParameterValue(283); }
    int64_t lprm_290_LFX_Aux1() const { return ParameterValue(290); }
    int64_t lprm_291_LFX_Aux2() const { return ParameterValue(291); }
    int64_t lprm_292_LFX_PP() const { return ParameterValue(292); }
    int64_t lprm_295_LFX_PP() const { return ParameterValue(293); } // its value is parameter 293
    int64_t lprm_300() const { return ParameterValue(300); }
    int64_t lprm_301() const { return ParameterValue(301); }
    int64_t lprm_320_PanMode() const { return ParameterValue(320); }
    int64_t lprm_323_outgain() const { return ParameterValue(323); }
    int64_t lprm_325_OutPanMode() const { return ParameterValue(325); }
    int64_t lprm_326_OutPan() const { return ParameterValue(326); }

    // Modulation box entries: 0..13 the signed box bytes, 14 the function code.
    int64_t lprm_164_Mod_A_Box(int64_t i) const { return boxEntry(0, i); }
    int64_t lprm_186_Mod_B_Box(int64_t i) const { return boxEntry(1, i); }
    int64_t lprm_230_Mod_C_Box(int64_t i) const { return boxEntry(2, i); }
    int64_t lprm_252_Mod_D_Box(int64_t i) const { return boxEntry(3, i); }

    // FM layer bytes, unsigned, at the offset the name carries.
    int64_t lprm_FM_186_Inp_Adjust() const { return MLbL.byteAt(186); }
    int64_t lprm_FM_188_Inp_KeyTrack() const { return MLbL.byteAt(188); }
    int64_t lprm_FM_189_Inp_VelTrack() const { return MLbL.byteAt(189); }
    int64_t lprm_FM_190_Inp_Source1() const { return MLbL.byteAt(190); }
    int64_t lprm_FM_191_Inp_Depth() const { return MLbL.byteAt(191); }
    int64_t lprm_FM_192_Inp_DepthCnt() const { return MLbL.byteAt(192); }
    int64_t lprm_FM_193_Inp_MinD() const { return MLbL.byteAt(193); }
    int64_t lprm_FM_194_Inp_MaxD() const { return MLbL.byteAt(194); }
    int64_t lprm_FM_195_Inp_Source2() const { return MLbL.byteAt(195); }
    int64_t lprm_FM_164_Lev_Adjust() const { return MLbL.byteAt(164); }
    int64_t lprm_FM_166_Lev_KeyTrack() const { return MLbL.byteAt(166); }
    int64_t lprm_FM_167_Lev_VelTrack() const { return MLbL.byteAt(167); }
    int64_t lprm_FM_168_Lev_Source1() const { return MLbL.byteAt(168); }
    int64_t lprm_FM_169_Lev_Depth() const { return MLbL.byteAt(169); }
    int64_t lprm_FM_170_Lev_DepthCnt() const { return MLbL.byteAt(170); }
    int64_t lprm_FM_171_Lev_MinD() const { return MLbL.byteAt(171); }
    int64_t lprm_FM_172_Lev_MaxD() const { return MLbL.byteAt(172); }
    int64_t lprm_FM_173_Lev_Source2() const { return MLbL.byteAt(173); }
    int64_t lprm_FM_148_Pit_Adjust() const { return MLbL.byteAt(148); }
    int64_t lprm_FM_149_Pit_Fine() const { return MLbL.byteAt(149); }
    int64_t lprm_FM_151_Pit_VelTrack() const { return MLbL.byteAt(151); }
    int64_t lprm_FM_152_Pit_Source1() const { return MLbL.byteAt(152); }
    int64_t lprm_FM_153_Pit_Depth() const { return MLbL.byteAt(153); }
    int64_t lprm_FM_154_Pit_DepthCnt() const { return MLbL.byteAt(154); }
    int64_t lprm_FM_155_Pit_MinD() const { return MLbL.byteAt(155); }
    int64_t lprm_FM_156_Pit_MaxD() const { return MLbL.byteAt(156); }
    int64_t lprm_FM_157_Pit_Source2() const { return MLbL.byteAt(157); }
    int64_t lprm_FM_161_Pit_FineHz() const { return MLbL.byteAt(161); }

    // Writers of the stored block only: nothing is decoded or sent.
    void lprm_000s_KeyMap1(int64_t v);
    void lprm_001s_Keymap2(int64_t v);
    void lprm_003s(int64_t v) { MLbL.setByte(134, static_cast<int>(v)); }
    void lprm_004s(int64_t v) { MLbL.setByte(135, static_cast<int>(v)); }
    void lprm_005s(int64_t v);
    void lprm_007s(int64_t v) { MLbL.setByte(146, static_cast<int>(v)); }
    void PrintLMNv() {}

    // FM layer values, one byte per parameter at its own offset.
    struct FmInputField {
        int id;
        int min;
        int max;
        int group; // 800 key level, 801 key pitch, 802 alternative input
    };
    // The FM parameter of the layer block at offset id; null when none is.
    static const FmInputField* FmInput(int64_t id);
    // Edits through the edit path (checked, stored, sent when send is true,
    // announced).
    void FML_Parameter_set(int64_t channel, int64_t layer, int64_t id, int64_t value, bool send);
    int64_t FML_Value_get(int64_t layer, int64_t id) const;
    // Refused (false, nothing written) for an id without a parameter, outside
    // the layer block or a value outside the parameter's range.
    bool FML_Value_set(int64_t layer, int64_t id, int64_t value);
    bool FML_Accepts(int64_t id, int64_t value) const;

private:
    int64_t boxEntry(int box, int64_t i) const;
    void decode(int64_t n);
    int64_t lookup(int type, bool toTable, int64_t code) const;
};
