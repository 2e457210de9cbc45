#pragma once

#include <QString>

#include <cstdint>

// Texts that the DSP and effect value texts take from other label modules
// (control-source names, tracking cents, ASR and LFO labels, effect names).
// Start-up points them at those modules; a source not set reads as the
// plain number, so a value never shows as nothing.
namespace LabelSources {

inline QString (*ModControl)(int64_t channel, int64_t source, bool programNames) = nullptr;
inline QString (*FXModControl)(int64_t source) = nullptr;
inline QString (*KeyTrack)(int64_t value) = nullptr; // cents per key
inline QString (*VelTrack)(int64_t value) = nullptr; // cents
inline QString (*AsrMode)(int64_t value) = nullptr;
inline QString (*LfoRate)(int64_t value) = nullptr;
inline QString (*LfoShape)(int64_t value) = nullptr;
inline QString (*LfoPhase)(int64_t value) = nullptr;
inline QString (*FXParamName)(int64_t effect, int64_t index) = nullptr;
inline QString (*FXBoxName)(int64_t box) = nullptr; // of the edited chain, box 0 first

QString modControl(int64_t channel, int64_t source);
QString fxModControl(int64_t source);
QString keyTrack(int64_t value);
QString velTrack(int64_t value);
QString asrMode(int64_t value);
QString lfoRate(int64_t value);
QString lfoShape(int64_t value);
QString lfoPhase(int64_t value);
QString fxParamName(int64_t effect, int64_t index);
QString fxBoxName(int64_t box);

} // namespace LabelSources
