/*
 * Holds the constant descriptions from which LRC_Panel builds itself: for each panel a list of
 * controls with their visibility rules, plus section, skin and graphs. The lists are built at
 * compile time, and the Panel objects refer to them through spans without copying, so both must
 * live as long as the program. Some rules depend on a parameter that another panel hosts.
 */
#include "editors/layer/panels/LRC_PanelTables.h"

#include <array>

namespace LRC_PanelTables {

namespace {

using ControlRows::Table;
constexpr Table L = Table::Layer;
constexpr Table C = Table::Common;
constexpr Shown A = Shown::Always;

// Parameter 1 is shown only while 6, in the same list, is not zero.
constexpr Control kKeyMap[] = {
    {L, 6, A}, {L, 0, A}, {L, 1, Shown::WhileStereo}, {L, 2, A}, {L, 7, A}, {L, 8, A}, {L, 9, A}, {L, 3, A},
    {L, 4, A}, {L, 5, A},
};

constexpr Control kLayerCom[] = {
    {L, 12, A}, {L, 13, A}, {L, 14, A}, {L, 15, A}, {L, 16, A}, {L, 17, A}, {L, 18, A}, {L, 19, A},
    {L, 20, A}, {L, 21, A}, {L, 22, A}, {L, 23, A}, {L, 24, A}, {L, 25, A}, {L, 26, A}, {L, 27, A},
};

// The last four depend on parameter 280, which sits on the LAYER FX panel, so a change there has
// to reach this panel's ApplyVisibility as well.
constexpr Control kOutPut[] = {
    {L, 302, A},
    {L, 79, A},
    {L, 80, Shown::WhileStereo},
    {L, 83, A},
    {L, 84, A},
    {L, 85, A},
    {L, 320, A},
    {L, 323, Shown::LayerFx1},
    {L, 325, Shown::LayerFx1},
    {L, 326, Shown::LayerFx1},
    {L, 275, Shown::LayerFx1},
};

constexpr Shown F1 = Shown::LayerFx1;
// The mode, 280, is the one entry that is always shown; hidden, it could not be switched back.
// Mode 0 leaves it alone on the panel, and mode 2 adds only 281.
constexpr Control kLayerFx[] = {
    {L, 277, F1}, {L, 278, F1}, {L, 279, F1}, {L, 280, A},  {L, 281, Shown::LayerFx2},
    {L, 282, F1}, {L, 283, F1}, {L, 290, F1}, {L, 291, F1}, {L, 292, F1},
    {L, 293, F1},
};

constexpr Shown U = Shown::AmpEnvelopeUser;
// Mode 1 hides everything but 41, the mode itself, which must stay within reach.
constexpr Control kAmpEnvelope[] = {
    {L, 28, U}, {L, 29, U}, {L, 30, U}, {L, 31, U}, {L, 32, U}, {L, 33, U}, {L, 34, U}, {L, 35, U},
    {L, 36, U}, {L, 37, U}, {L, 38, U}, {L, 39, U}, {L, 40, U}, {L, 41, A}, {L, 42, U}, {L, 43, U},
};

// Sixteen consecutive ids from Base: 44 gives 44..59 and 60 gives 60..75, so the two envelopes
// meet without overlapping.
template <int Base> constexpr std::array<Control, 16> Envelope() {
    std::array<Control, 16> list{};
    for (int i = 0; i < 16; ++i)
        list[size_t(i)] = {L, Base + i, A};
    return list;
}
constexpr auto kEnvelope2 = Envelope<44>();
constexpr auto kEnvelope3 = Envelope<60>();

// Ids 124..143. The first four also place the row lines that LRC_Panel::Punch draws.
constexpr std::array<Control, 20> AmpControls() {
    std::array<Control, 20> list{};
    for (int i = 0; i < 20; ++i)
        list[size_t(i)] = {L, 124 + i, A};
    return list;
}
constexpr auto kAmpEnvelopeControls = AmpControls();

constexpr Shown OwnRow = Shown::LayerUnlessGlobal;
constexpr Shown GlobalRow = Shown::ProgramIfGlobal;
// The five OwnRow entries and the five GlobalRow entries have opposite rules on the same switch,
// so one set shows while the other is hidden.
constexpr Control kAsr[] = {
    {L, 86, A},         {L, 87, A},         {L, 88, A},         {L, 89, A},         {L, 90, A},
    {L, 91, OwnRow},    {L, 92, OwnRow},    {L, 93, OwnRow},    {L, 94, OwnRow},    {L, 95, OwnRow},
    {C, 61, GlobalRow}, {C, 62, GlobalRow}, {C, 63, GlobalRow}, {C, 64, GlobalRow}, {C, 65, GlobalRow},
};

constexpr Control kLfo1[] = {{L, 96, A}, {L, 97, A}, {L, 98, A}, {L, 99, A}, {L, 100, A}};

constexpr Control kLfo2[] = {
    {L, 101, OwnRow},   {L, 102, OwnRow},   {L, 103, OwnRow},   {L, 104, OwnRow},   {L, 105, OwnRow},
    {C, 71, GlobalRow}, {C, 72, GlobalRow}, {C, 73, GlobalRow}, {C, 74, GlobalRow}, {C, 75, GlobalRow},
};

constexpr Control kAlgorithm[] = {{L, 300, A}, {L, 301, A}};
constexpr Control kTitleBar[] = {{L, 10, A}, {L, 11, A}};

// Keymap pitch and layer output amp, in drawing and hit-test order.
constexpr std::array<Control, 19> DspControls() {
    // Ids 210..228. Among them are 210 and 218, from which LRC_Panel::Event_Open takes the place
    // of the Level knob.
    std::array<Control, 19> list{};
    for (int i = 0; i < 19; ++i)
        list[size_t(i)] = {L, 210 + i, A};
    return list;
}
constexpr auto kDsp = DspControls();

} // namespace

// The two zeros are width and height, which are read only when the section is -1.
const Panel KeyMap{"KeyMap", "KEYMAP", 0, 0, 0, Skin::Captioned, kKeyMap};
const Panel LayerCom{"Layer", "LAYER", 1, 0, 0, Skin::Captioned, kLayerCom};
const Panel OutPut{"Output", "OUTPUT", 2, 0, 0, Skin::Captioned, kOutPut};
const Panel LayerFx{"LayerFx", "LAYER FX", 3, 0, 0, Skin::Captioned, kLayerFx};
const Panel AmpEnvelope{"AmpEnvelope", "AMP ENVELOPE",     4, 0, 0, Skin::Captioned,
                        kAmpEnvelope,  Graphs::AmpEnvelope};
const Panel AmpEnvelopeControls{"AmpEnvelopeControls", "AMP ENVELOPE CONTROLS", 5, 0, 0,
                                Skin::AmpEnvelopeGrid, kAmpEnvelopeControls};
const Panel Envelope2{"Envelope2", "ENVELOPE 2", 6, 0, 0, Skin::Captioned, kEnvelope2, Graphs::Envelope2};
const Panel Envelope3{"Envelope3", "ENVELOPE 3", 7, 0, 0, Skin::Captioned, kEnvelope3, Graphs::Envelope3};
// The caption is empty because LRC_PanelGraphs sets "ASR 1" and "ASR 2" as marks, one for each
// group.
const Panel Asr{"Asr", "", 8, 0, 0, Skin::TwinGroups, kAsr, Graphs::Asr};
const Panel Lfo1{"Lfo1", "LFO 1", 9, 0, 0, Skin::Captioned, kLfo1};
const Panel Lfo2{"Lfo2", "LFO 2", 10, 0, 0, Skin::Captioned, kLfo2, Graphs::Lfo2};
const Panel Algorithm{"Algorithm", "ALGORITHM", 12, 0, 0, Skin::Captioned, kAlgorithm, Graphs::Algorithm};
// Section -1 makes the panel take the size given here, 1004 by 103, instead of a place from the
// page layout.
const Panel TitleBar{"TitleBar", "", -1, 1004, 103, Skin::Plain, kTitleBar};
// The only panel with its own Level knob.
const Panel Dsp{"Dsp", "", 11, 0, 0, Skin::PitchAmpGroups, kDsp, Graphs::None, true};

std::span<const Panel* const> All() {
    // Kept by hand: a new panel has to be added here too. Pointers are stored so that callers
    // reach the same objects that panels refer to.
    static const Panel* const all[] = {
        &KeyMap,    &LayerCom, &OutPut, &LayerFx, &AmpEnvelope, &AmpEnvelopeControls, &Envelope2,
        &Envelope3, &Asr,      &Lfo1,   &Lfo2,    &Dsp,         &Algorithm,           &TitleBar};
    return all;
}

} // namespace LRC_PanelTables
