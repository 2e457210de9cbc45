#pragma once

#include "model/FxModRoutings.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

class VtXVirPRGCont;

// Effect value texts, the effect chain map's captions and unsaved-change flag
// (the chain's modulation routings: model/FxModRoutings.h).
namespace FX_Module {

inline std::array<QString, 17> ChainMapCaption{}; // category of the algorithm in each box
inline bool FXCHANGED = false;                    // the edited chain has unwritten changes

// Text of an effect parameter's value by its display type and unit type;
// empty when the pair has no text for the value (value lists leave it out).
QString Let_FX_VALUELAB(int64_t displayType, int64_t unitType, int64_t value);
// Makes the effect value texts and modulation exception codes those of the
// parameter controls.
void InstallLabels();

// The control tables an effect chain choice can land in: the layer page, the
// program common page, the multi's effect parameters and the global settings,
// each indexed by parameter number.
struct ChainControls {
    std::span<VtXVirPRGCont* const> layer;
    std::span<VtXVirPRGCont* const> common;
    std::span<VtXVirPRGCont* const> multi;
    std::span<VtXVirPRGCont* const> master;
};

// Makes `chain` the current effect chain and gives it to the parameter of
// the context it was chosen for (504 layer insert, 503 program insert, 501
// and 502 program aux 1 and 2, 601 and 602 multi aux overrides, 701 and 702
// global aux overrides, 34 default song, 777 audio input) through that
// parameter's control, as a user's edit of it would. Other contexts, and a
// context whose control is missing, only record the chain.
void SelectChain(int64_t context, int64_t channel, int64_t layer, int64_t chain,
                 const ChainControls& controls);

} // namespace FX_Module
