#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// Texts that the DSP and effect value texts take from other label modules
// (control-source names, tracking cents, ASR and LFO labels, effect names).
// Start-up points them at those modules; a source not set reads as the
// plain number, so a value never shows as nothing.
namespace LabelSources {

inline std::function<QString(int64_t channel, int64_t source, bool programNames)> ModControl;
inline std::function<QString(int64_t source)> FXModControl;
inline std::function<QString(int64_t value)> KeyTrack; // cents per key
inline std::function<QString(int64_t value)> VelTrack; // cents
inline std::function<QString(int64_t value)> AsrMode;
inline std::function<QString(int64_t value)> LfoRate;
inline std::function<QString(int64_t value)> LfoShape;
inline std::function<QString(int64_t value)> LfoPhase;
inline std::function<QString(int64_t effect, int64_t index)> FXParamName;
inline std::function<QString(int64_t box)> FXBoxName; // of the edited chain, box 0 first

// Points the slots at the modules that give those texts.
void Install();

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
