#pragma once

#include <QString>

#include <cstdint>

// Value texts of effect parameters: one formatter per scale of the effect
// algorithms (times, levels, frequencies, rooms and choices), and the texts of
// the effect-modulation rows and the effect common page.
namespace FX_Fun_Module {

// Rooms, reverb times, tempo and choices.
QString FXF_RoomSize4m(int64_t v);
QString FXF_RoomSize16m(int64_t v);
QString FXF_R30inf(int64_t v);
QString FXF_R60S(int64_t v);
QString FXF_BMP(int64_t v);
QString FXF_BoothGate(int64_t v);
QString FXF_BoothLarge(int64_t v);
QString FXF_RoomDelay(int64_t v);
QString FXF_RoomDelay2(int64_t v);
QString FXF_VibChor(int64_t v);
QString FXF_OffOn(int64_t v);
QString FXF_LFOCfg(int64_t v);
QString FXF_RevEnv(int64_t v);
QString FXF_GateSC(int64_t v);
QString FXF_LFOMode(int64_t v);
QString FXF_DlySel(int64_t v);
QString FXF_LFOShape(int64_t v);
QString FXF_CabPst(int64_t v);
QString FXF_FiltType(int64_t v);

// Times.
QString FXF_D100S(int64_t v);
QString FXF_D500mS(int64_t v);
QString FXF_S200mS(int64_t v);
QString FXF_D620mS(int64_t v);
QString FXF_D720mS(int64_t v);
QString FXF_D230mS(int64_t v);
QString FXF_25mS(int64_t v);
QString FXF_D5000mS(int64_t v);
QString FXF_D20mS(int64_t v);
QString FXF_2150sec(int64_t v);
QString FXF_D720AmS(int64_t v);
QString FXF_D620AmS(int64_t v);
QString FXF_D100AS(int64_t v);
QString FXF_D22msd(int64_t v);

// Frequencies, pitches, phases and depths.
QString FXF_CT01_1(int64_t v);
QString FXF_Phase360(int64_t v);
QString FXF_180deg(int64_t v);
QString FXF_Phase360A(int64_t v);
QString FXF_510Hz(int64_t v);
QString FXF_1020ct(int64_t v);
QString FXF_L10Hz(int64_t v);
QString FXF_CT100100(int64_t v);
QString FXF_CT5(int64_t v);
QString FXF_DphB(int64_t v);
QString FXF_5400ct(int64_t v);
QString FXF_294Hz(int64_t v);
QString FXF_25088HZ(int64_t v);
QString FXF_DphA(int64_t v);

// Levels, ratios and scale factors.
QString FXF_DB(int64_t v);
QString FXF_Scale1X(int64_t v);
QString FXF_PerCent(int64_t v);
QString FXF_WetDry(int64_t v);
QString FXF_ScaleBy2X(int64_t v);
QString FXF_ScaleBy5X(int64_t v);
QString FXF_Scale01X(int64_t v);
QString FXF_Gain(int64_t v);
QString FXF_CompRatio(int64_t v);
QString FXF_CompRatioM(int64_t v);
QString FXF_CmpSCMidW(int64_t v);
QString FXF_LFODepth(int64_t v);
QString FXF_D230dbs(int64_t v);
QString FXF_300db(int64_t v);
QString FXF_D300DBS(int64_t v);
QString FXF_1000(int64_t v);
QString FXF_12x(int64_t v);
QString FXF_10x(int64_t v);
QString FXF_34x(int64_t v);

// Hertz of the note scale at index v (the same numbers the tempo-free pitch
// adjust sends); 0 outside 0..139.
int64_t NoteScaleHertz(int64_t v);

// Text of one cell of an effect-modulation row: rowKind 501 box, 502
// modulated parameter, 503 adjust, 504 source, 505 depth (with its exception
// code); any other kind the plain number.
QString Let_FXMOD_VALUELAB(int64_t effectId, int64_t rowKind, int64_t displayType, int64_t unitType,
                           int64_t value, int64_t exceptionCode);
// Text of a value of the effect common page (ASRs and LFOs) by parameter code.
QString Let_FXCOM_VALUELAB(int64_t parameterCode, int64_t value);

} // namespace FX_Fun_Module
