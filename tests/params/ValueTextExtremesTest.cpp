// Value texts at the ends of the int64 range. A stored or typed value can be
// anything an int64 holds; a rule that adds to or subtracts from it gives no
// text where the result leaves the range, never the wrapped number.
#include "editors/layer/Layer_Module.h"
#include "params/ALg_DSPModule.h"
#include "params/FXM_Exceptions_Module.h"
#include "params/FX_Fun_Module.h"
#include "params/FX_Module.h"
#include "params/NQ1_Labels_Module.h"
#include "params/SegmentText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

using Label = QString (*)(int64_t);

struct Case {
    Label label;
    const char* name;
    int64_t value;
    const char* text;
};

#define L(f) &f, #f

using namespace NQ1_Labels_Module;
using namespace FX_Fun_Module;
using namespace ALg_DSPModule;

QString BoxRow(int64_t value) {
    return FX_Fun_Module::Let_FXMOD_VALUELAB(0, 501, 0, 0, value, 0);
}
QString LayerSource(int64_t value) {
    return Layer_Module::Let_Layer_Label(-1, 0, 9, value);
}
QString AuxSendInDecibels(int64_t value) {
    return Layer_Module::Let_PrgCommon_Label(-1, 86, value);
}

} // namespace

TEST(ValueTextExtremes, ShiftedNumbersHaveNoTextWhereTheyWouldWrap) {
    static constexpr Case kCases[] = {
        // One up: layers and tracks counted from 1.
        {L(PEP2AltInput), kMax, ""},
        {L(PEP2AltInput), kMax - 1, "Layer 9223372036854775807"},
        {L(PEP2AltInput), kMin, "Layer -9223372036854775807"},
        {L(PEPUSEFX), kMax, ""},
        {L(PEPUSEFX), kMax - 1, "Layer 9223372036854775807"},
        {L(PEPUSEFX), kMin, "Layer -9223372036854775807"},
        {L(SEP_RSrcTrack), kMax, ""},
        {L(SEP_RSrcTrack), kMax - 1, "9223372036854775807"},
        {L(SEP_RSrcTrack), kMin, "-9223372036854775807"},
        {L(BoxRow), kMax, ""},
        {L(BoxRow), kMin, "Box -9223372036854775807:   "},
        // Down: aux sends counted from -96 dB, enabled entries from 0.
        {L(PEPDBFX), kMin, ""},
        {L(PEPDBFX), kMin + 95, ""},
        {L(PEPDBFX), kMin + 96, "-9223372036854775808 dB"},
        {L(PEPDBFX), kMax, "9223372036854775711 dB"},
        {L(AuxSendInDecibels), kMin, ""},
        {L(SEP_EnEx), kMin, ""},
        {L(SEP_EnEx), kMin + 1, "-9223372036854775808"},
        {L(SEP_EnEx), kMax, "9223372036854775806"},
        // Shifts applied inside a range only.
        {L(SEP_RSyncZone), kMin, ""},
        {L(SEP_RSyncZone), kMax, ""},
        {L(SEP_InpCh), kMin, ""},
        {L(SEP_InpCh), kMax, ""},
        {L(SEP_PadControl), kMin, ""},
        {L(SEP_PadControl), kMax, ""},
        // A key number beyond the keyboard has no name.
        {L(Fun_BP_Frq), kMax, " 0 Hz"},
        {L(Fun_BP_Frq), kMin, " 0 Hz"},
        {L(Fun_KStart), kMin, " BiP"},
        {L(Fun_KStart), kMax, " UniP"},
        // Negative control sources read as MIDI controller numbers.
        {L(LayerSource), kMin, "MIDI -9223372036854775808"},
        {L(LayerSource), kMax, "9223372036854775807"},
        // Doubled, halved and scaled by magnitude: no magnitude for the lowest.
        {L(Fun_LPN_VtCt), kMin, ""},
        {L(Fun_Wrap_DB), kMin, ""},
        {L(FXF_5400ct), kMin, ""},
        {L(FXF_510Hz), kMin, ""},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.label(c.value), QString::fromUtf8(c.text)) << c.name << "(" << c.value << ")";
}

// The segment rule base + (v - from) x step for a segment reaching an end of
// the range: the difference is taken as a real number where the integer one
// would wrap, so the lowest value reads as the lowest number.
TEST(ValueTextExtremes, SegmentsReachingTheEndsKeepTheSign) {
    using SegmentText::Form;
    using SegmentText::Segment;
    static constexpr Segment kReal[] = {{kMin, kMax, 0, 1, 1, Form::Real}};
    static constexpr Segment kFromBelow[] = {{kMin, kMax, 0, -1, 1, Form::Real}};
    static constexpr Segment kDecimal[] = {{kMin, kMax, 0, 1, 1}};
    EXPECT_LT(*SegmentText::Number(kReal, kMin), 0.0);
    EXPECT_GT(*SegmentText::Number(kFromBelow, kMax), 0.0);
    EXPECT_EQ(SegmentText::Format({kReal, " u"}, kMin), QStringLiteral("-9.22337203685478e+18 u"));
    EXPECT_EQ(SegmentText::Format({kFromBelow, " u"}, kMax), QStringLiteral("9.22337203685478e+18 u"));
    // Whole rules stay in integers and have no text where they leave the range.
    EXPECT_EQ(SegmentText::Format({kDecimal, " u"}, kMin), QString());
    EXPECT_EQ(SegmentText::Format({kDecimal, " u"}, kMin + 1), QStringLiteral("-9223372036854775808 u"));
}

// Every text of every family at the ends of the range and next to them: no
// positive value reads as a wrapped negative one, and under the sanitizers
// none overflows on the way.
TEST(ValueTextExtremes, EveryFamilyAtTheEndsOfTheRange) {
    static constexpr std::pair<Label, const char*> kLabels[] = {
        {L(PEP1AltMethod)},
        {L(PEP1PlayBack)},
        {L(PEP2VelZone)},
        {L(PEP2PBMode)},
        {L(PEP2S)},
        {L(PEP2AltInput)},
        {L(PEPLoopSeg)},
        {L(PEPLoopX)},
        {L(PEPEnvMode)},
        {L(PEPOutPanMode)},
        {L(PEPLASRMODE)},
        {L(PEPPANT)},
        {L(PEPLFOPhase)},
        {L(PEPFXMODE)},
        {L(PEPUSEFX)},
        {L(PEPPREPOST)},
        {L(PEPOFFON)},
        {L(PEPDBPERCENT)},
        {L(PEP1Xpose)},
        {L(PEPPERCENT)},
        {L(PEPDB)},
        {L(PEPDBFX)},
        {L(PEP2MinMax)},
        {L(PEPASR)},
        {L(PEPLFOMinMax)},
        {L(PEPPORTO)},
        {L(PEP1KeyTrk)},
        {L(PEP1VelTrk)},
        {L(PEPEnvCntAdj)},
        {L(PEPLevKeyTrk)},
        {L(PEPEnvDBAdj)},
        {L(PEPEnvDBKey)},
        {L(PEP_L10Hz)},
        {L(PEPLFOShape)},
        {L(PEPFunFun)},
        {L(PEPINSERT)},
        {L(PEPINSERTclean)},
        {L(PEPFXCHAIN)},
        {L(PEPFXCHAINclean)},
        {L(PEPSONGNAME)},
        {L(PEPSONGNAMEclean)},
        {L(PEPSETUPNAMEclean)},
        {L(MSF_Inton)},
        {L(SEP_ShiftPat)},
        {L(SEP_VelPat)},
        {L(SEP_ArpPreset)},
        {L(SEP_ArpBeat)},
        {L(SEP_ArpBeatsNew)},
        {L(SEP_ArpLimit)},
        {L(SEP_ArpLatch)},
        {L(SEP_ArpOrder)},
        {L(SEP_ArpSync)},
        {L(SEP_ArpVel)},
        {L(SEP_RSyncType)},
        {L(SEP_RSyncZone)},
        {L(SEP_RSrcTrack)},
        {L(SEP_RTempo)},
        {L(SEP_BMP)},
        {L(SEP_Status)},
        {L(SEP_BankMode)},
        {L(SEP_NoteMap)},
        {L(SEP_VelCurve)},
        {L(SEP_Estate)},
        {L(SEP_EnEx)},
        {L(SEP_InpCh)},
        {L(SEP_RibNum)},
        {L(SEP_RibSec)},
        {L(SEP_SWType)},
        {L(SEP_DrumPadMode)},
        {L(SEP_PadControl)},
        {L(SEP_PadParam)},
        {L(PEPFXOUT)},
        {L(SEP_FXChnRT)},
        {L(SCE_25088_Frq)},
        {L(SCE_EQWidth)},
        {L(SCE_228ms)},
        {L(SCE_3000ms)},
        {L(SCE_EQRatio)},
        {L(MSF_Destin)},
        {L(MSF_DigiOut)},
        {L(MSF_PressMap)},
        {L(MSF_VeloMap)},
        {L(FXF_RoomSize4m)},
        {L(FXF_RoomSize16m)},
        {L(FXF_R30inf)},
        {L(FXF_R60S)},
        {L(FXF_BMP)},
        {L(FXF_BoothGate)},
        {L(FXF_BoothLarge)},
        {L(FXF_RoomDelay)},
        {L(FXF_RoomDelay2)},
        {L(FXF_VibChor)},
        {L(FXF_OffOn)},
        {L(FXF_LFOCfg)},
        {L(FXF_RevEnv)},
        {L(FXF_GateSC)},
        {L(FXF_LFOMode)},
        {L(FXF_DlySel)},
        {L(FXF_LFOShape)},
        {L(FXF_CabPst)},
        {L(FXF_FiltType)},
        {L(FXF_D100S)},
        {L(FXF_D500mS)},
        {L(FXF_S200mS)},
        {L(FXF_D620mS)},
        {L(FXF_D720mS)},
        {L(FXF_D230mS)},
        {L(FXF_25mS)},
        {L(FXF_D5000mS)},
        {L(FXF_D20mS)},
        {L(FXF_2150sec)},
        {L(FXF_D720AmS)},
        {L(FXF_D620AmS)},
        {L(FXF_D100AS)},
        {L(FXF_D22msd)},
        {L(FXF_CT01_1)},
        {L(FXF_Phase360)},
        {L(FXF_180deg)},
        {L(FXF_Phase360A)},
        {L(FXF_510Hz)},
        {L(FXF_1020ct)},
        {L(FXF_L10Hz)},
        {L(FXF_CT100100)},
        {L(FXF_CT5)},
        {L(FXF_DphB)},
        {L(FXF_5400ct)},
        {L(FXF_294Hz)},
        {L(FXF_25088HZ)},
        {L(FXF_DphA)},
        {L(FXF_DB)},
        {L(FXF_Scale1X)},
        {L(FXF_PerCent)},
        {L(FXF_WetDry)},
        {L(FXF_ScaleBy2X)},
        {L(FXF_ScaleBy5X)},
        {L(FXF_Scale01X)},
        {L(FXF_Gain)},
        {L(FXF_CompRatio)},
        {L(FXF_CompRatioM)},
        {L(FXF_CmpSCMidW)},
        {L(FXF_LFODepth)},
        {L(FXF_D230dbs)},
        {L(FXF_300db)},
        {L(FXF_D300DBS)},
        {L(FXF_1000)},
        {L(FXF_12x)},
        {L(FXF_10x)},
        {L(FXF_34x)},
        {L(Fun_BPW)},
        {L(Fun_BP_Frq)},
        {L(Fun_BP_OctK)},
        {L(Fun_BP_OctV)},
        {L(Fun_DBKey)},
        {L(Fun_KStart)},
        {L(Fun_LPN_KtCt)},
        {L(Fun_LPN_VtCt)},
        {L(Fun_ShapAmt)},
        {L(Fun_ShapKt)},
        {L(Fun_ShapV)},
        {L(Fun_Wrap_DB)},
        {L(FXM_Exceptions_Module::FXF_DlyTime)},
        {L(FXM_Exceptions_Module::FXF_DlyTime_X)},
        {L(BoxRow)},
        {L(AuxSendInDecibels)},
        {L(LayerSource)},
    };
    // A positive value wrapped past the top reads as the lowest numbers.
    const QString wrapped = QStringLiteral("-922337203685477");
    for (const auto& [label, name] : kLabels)
        for (const int64_t value : {kMin, kMin + 1, kMin + 96, kMax - 96, kMax - 1, kMax}) {
            const QString text = label(value);
            if (value > 0) {
                EXPECT_FALSE(text.contains(wrapped)) << name << "(" << value << "): " << text.toStdString();
            }
        }
    // Texts of two or more values: every display and unit kind and exception code.
    for (int64_t kind = 0; kind < 130; ++kind)
        for (int64_t unit = 0; unit < 40; ++unit)
            for (const int64_t value : {kMin, kMax}) {
                FX_Module::Let_FX_VALUELAB(kind, unit, value);
                FXM_Exceptions_Module::Let_FX_VALUELAB_X(1020, kind, unit, value);
                FXM_Exceptions_Module::Let_FX_VALUELAB_X(1030, kind, unit, value);
            }
    for (const int64_t code : {22, 822, 1010, 1011, 1020, 1030, 1040, 1050, 1051})
        for (const int64_t value : {kMin, kMax}) {
            FXM_Exceptions_Module::Exception_Value_FXM(code, value);
            FXM_Exceptions_Module::Let_FX_VALUELAB_X(code, 0, 0, value);
        }
    for (int64_t parameter = 0; parameter < 1300; ++parameter)
        for (const int64_t value : {kMin, kMax}) {
            Layer_Module::Let_Layer_Label(-1, 0, parameter, value);
            Layer_Module::Let_PrgCommon_Label(-1, parameter, value);
            FX_Fun_Module::Let_FXCOM_VALUELAB(parameter, value);
        }
}
