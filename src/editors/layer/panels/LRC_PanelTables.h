#pragma once

#include "params/ControlRows.h"

#include <span>

// What each panel of the layer page (and the layer window's title bar) shows:
// its caption, its section of the page, the controls it hosts and when each
// of them is on show. One panel class reads these descriptions.
namespace LRC_PanelTables {

// When a hosted control is on show; the panel sets the control's visible
// flag from the layer (cache) and the program at every display of a layer.
enum class Shown {
    Always,
    WhileStereo,       // the layer's Stereo (6) is on
    AmpEnvelopeUser,   // amp envelope mode (41) 0 shows, 1 hides, others leave it
    LayerFx1,          // Layer FX Mode (280) 1 shows, 0 and 2 hide, others leave it
    LayerFx2,          // Layer FX Mode 2 shows, 0 and 1 hide, others leave it
    LayerUnlessGlobal, // the layer's own row while the program's globals are off
    ProgramIfGlobal,   // the program-global row in its place while they are on
};

struct Control {
    ControlRows::Table table;
    int id;
    Shown shown;
};

// What the panel paints into its skin beyond the group skin.
enum class Skin {
    Captioned,       // the skin and the caption
    Plain,           // the skin alone (title bar)
    TwinGroups,      // two 500-wide groups at 0 and 504 over the page colour (ASR)
    AmpEnvelopeGrid, // caption, row and column labels and row lines
    PitchAmpGroups,  // keymap pitch and layer output amp groups split by a groove
};

// What a panel carries over its controls besides them.
enum class Graphs {
    None,
    AmpEnvelope, // the amp envelope graph with its time and level sliders
    Envelope2,
    Envelope3,
    Asr,       // the ASR 1 and ASR 2 graphs, their captions, the "GLOBAL" mark
    Lfo2,      // the "GLOBAL" mark
    Algorithm, // the algorithm diagram, whose DSP blocks offer their functions
};

struct Panel {
    const char* name;    // the page's name for the panel (gallery, tests)
    const char* caption; // empty: none drawn
    int section;         // section of the layer page layout, -1: fixed size
    int width, height;   // the fixed size when section is -1
    Skin skin;
    std::span<const Control> controls;
    Graphs graphs = Graphs::None;
    // The panel's own Level knob (layer parameter 76) after the listed controls.
    bool levelKnob = false;
};

// The id FindControl gives for a panel's own Level knob.
constexpr int kLevelKnob = 1000;

extern const Panel KeyMap;
extern const Panel LayerCom;
extern const Panel OutPut;
extern const Panel LayerFx;
extern const Panel AmpEnvelope;
extern const Panel AmpEnvelopeControls;
extern const Panel Envelope2;
extern const Panel Envelope3;
extern const Panel Asr;
extern const Panel Lfo1;
extern const Panel Lfo2;
extern const Panel Algorithm;
extern const Panel TitleBar;
extern const Panel Dsp;

// Every panel above, in page order (title bar last).
std::span<const Panel* const> All();

} // namespace LRC_PanelTables
