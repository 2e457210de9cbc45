/*
 * Gives value texts through replaceable function slots and falls back when a slot is empty.
 * Install fills the slots for control sources, tracking, ASR and LFO texts and leaves FXParamName
 * and FXBoxName as they are. The lower-case functions look at their slot on each call, so a slot
 * may be set or replaced at any time.
 */
#include "params/LabelSources.h"

#include "params/Modul_Module.h"
#include "params/NQ1_Labels_Module.h"
#include "params/SegmentText.h"
#include "params/VP_Module_Names.h"

namespace LabelSources {

namespace {

// The test comes first because calling an empty std::function throws std::bad_function_call.
QString orNumber(const std::function<QString(int64_t)>& source, int64_t value) {
    return source ? source(value) : SegmentText::Decimal(value);
}

} // namespace

void Install() {
    // A lambda is used here because the channel is narrowed from int64_t to int.
    ModControl = [](int64_t channel, int64_t source, bool programNames) {
        return VP_Module::get_ModControl(int(channel), source, programNames);
    };
    FXModControl = Modul_Module::get_FXModControl;
    KeyTrack = NQ1_Labels_Module::PEP1KeyTrk;
    VelTrack = NQ1_Labels_Module::PEP1VelTrk;
    AsrMode = NQ1_Labels_Module::PEPLASRMODE;
    LfoRate = NQ1_Labels_Module::PEPLFOMinMax;
    LfoShape = NQ1_Labels_Module::PEPLFOShape;
    LfoPhase = NQ1_Labels_Module::PEPLFOPhase;
}

// Passes false for programNames, so callers here cannot ask for them.
QString modControl(int64_t channel, int64_t source) {
    return ModControl ? ModControl(channel, source, false) : SegmentText::Decimal(source);
}
QString fxModControl(int64_t source) {
    return orNumber(FXModControl, source);
}
QString keyTrack(int64_t value) {
    return orNumber(KeyTrack, value);
}
QString velTrack(int64_t value) {
    return orNumber(VelTrack, value);
}
QString asrMode(int64_t value) {
    return orNumber(AsrMode, value);
}
QString lfoRate(int64_t value) {
    return orNumber(LfoRate, value);
}
QString lfoShape(int64_t value) {
    return orNumber(LfoShape, value);
}
QString lfoPhase(int64_t value) {
    return orNumber(LfoPhase, value);
}
QString fxParamName(int64_t effect, int64_t index) {
    return FXParamName ? FXParamName(effect, index) : SegmentText::Decimal(index);
}
// Without a source this gives empty text, not the box number.
QString fxBoxName(int64_t box) {
    return FXBoxName ? FXBoxName(box) : QString();
}

} // namespace LabelSources
