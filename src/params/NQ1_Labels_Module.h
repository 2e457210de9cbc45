#pragma once

#include <QString>

#include <cstdint>

// Value-to-text labels: each turns a stored parameter value into the text
// shown beside its control, in value menus, graphs and spoken feedback.
// A label never fails; a value without a text gives the empty string. Whole
// numbers are plain decimals; numbers with decimals always use a point,
// whatever the user's locale, and the label writes any sign itself.
namespace NQ1_Labels_Module {

// Layer and program names and units.
QString PEP1AltMethod(int64_t value);
QString PEP1PlayBack(int64_t value);
QString PEP2VelZone(int64_t value);
QString PEP2PBMode(int64_t value);
QString PEP2S(int64_t value);
QString PEP2AltInput(int64_t value);
QString PEPLoopSeg(int64_t value);
QString PEPLoopX(int64_t value);
QString PEPEnvMode(int64_t value);
QString PEPOutPanMode(int64_t value);
QString PEPLASRMODE(int64_t value);
QString PEPPANT(int64_t value);
QString PEPLFOPhase(int64_t value);
QString PEPFXMODE(int64_t value);
QString PEPUSEFX(int64_t value);
QString PEPPREPOST(int64_t value);
QString PEPOFFON(int64_t value);
QString PEPDBPERCENT(int64_t value);
QString PEP1Xpose(int64_t value);
// A percentage: the decimal value followed by " %".
QString PEPPERCENT(int64_t value);
// A level in decibels: the decimal value followed by " dB".
QString PEPDB(int64_t value);
// An aux send level counted in dB up from -96; 0 is "OFF".
QString PEPDBFX(int64_t value);

// Scales of times, rates and tracking amounts.
QString PEP2MinMax(int64_t code);
// An envelope time code 0..255 as seconds ("0 s", "0.002 s", "0.005 s", then
// "0.01s" .. "60.00s"); codes outside 0..255 read as 0.
QString PEPASR(int64_t code);
QString PEPLFOMinMax(int64_t code);
QString PEPPORTO(int64_t code);
QString PEP1KeyTrk(int64_t code);
QString PEP1VelTrk(int64_t code);
QString PEPEnvCntAdj(int64_t code);
QString PEPLevKeyTrk(int64_t code);
QString PEPEnvDBAdj(int64_t code);
QString PEPEnvDBKey(int64_t code);
QString PEP_L10Hz(int64_t code);

// LFO shapes and function operations.
QString PEPLFOShape(int64_t code);
QString PEPFunFun(int64_t code);

// References to stored objects: the id and the object's name. The clean
// forms give the empty string for an empty slot or a name that starts with a
// blank, so choice lists can skip them. Ids the store does not hold are
// never looked up: they read as an empty slot.
QString PEPINSERT(int64_t id);
QString PEPINSERTclean(int64_t id);
QString PEPFXCHAIN(int64_t id);
QString PEPFXCHAINclean(int64_t id);
QString PEPSONGNAME(int64_t id);
QString PEPSONGNAMEclean(int64_t id);
QString PEPSETUPNAMEclean(int64_t id);
QString MSF_Inton(int64_t id);
QString SEP_ShiftPat(int64_t id);
QString SEP_VelPat(int64_t id);
QString SEP_ArpPreset(int64_t id);

// Multi, riff and arpeggiator values.
QString SEP_ArpBeat(int64_t value);
QString SEP_ArpBeatsNew(int64_t value);
QString SEP_ArpLimit(int64_t value);
QString SEP_ArpLatch(int64_t value);
QString SEP_ArpOrder(int64_t value);
QString SEP_ArpSync(int64_t value);
QString SEP_ArpVel(int64_t value);
QString SEP_RSyncType(int64_t value);
QString SEP_RSyncZone(int64_t value);
QString SEP_RSrcTrack(int64_t value);
QString SEP_RTempo(int64_t value);
QString SEP_BMP(int64_t value);
QString SEP_Status(int64_t value);
QString SEP_BankMode(int64_t value);
QString SEP_NoteMap(int64_t value);
QString SEP_VelCurve(int64_t value);
QString SEP_Estate(int64_t value);
QString SEP_EnEx(int64_t value);
QString SEP_InpCh(int64_t value);
QString SEP_RibNum(int64_t value);
QString SEP_RibSec(int64_t value);
QString SEP_SWType(int64_t value);
QString SEP_DrumPadMode(int64_t value);
QString SEP_PadControl(int64_t value);
QString SEP_PadParam(int64_t value);
QString PEPFXOUT(int64_t value);
QString SEP_FXChnRT(int64_t value);

// EQ and compressor scales.
QString SCE_25088_Frq(int64_t value);
QString SCE_EQWidth(int64_t value);
QString SCE_228ms(int64_t value);
QString SCE_3000ms(int64_t value);
QString SCE_EQRatio(int64_t value);

// Master settings.
QString MSF_Destin(int64_t value);
QString MSF_DigiOut(int64_t value);
QString MSF_PressMap(int64_t value);
QString MSF_VeloMap(int64_t value);
QString MFS_Audio_io(int64_t labelId, int64_t value);

// Installs the label families these texts give to other modules and the
// value lists: tracking cents, ASR modes and times, LFO texts, percentages.
void InstallLabels();

} // namespace NQ1_Labels_Module
