/*
 * Describes the controls of the layer, program-common and effect-routing panels as constant tables
 * and writes them to the controls through ApplyRows. Small constexpr builders fill the rows: layer
 * and common take the full look, while mod sets place and range and a style function adds the
 * look. The functions ending in Rows return a panel's table with any knob faces, and the
 * Initialize_ functions apply that set. DescribeSharedRows switches between the layer and organ
 * descriptions and remembers the choice in SharedRowsLayout. Separately, LayerPageLayout computes
 * where the page's sections sit, and MakeLayerBounds stores the result in the LC_ arrays.
 */
#include "params/LayerBoundsModule.h"

#include "params/RQ_BoundsModule.h"

#include <array>

namespace LayerBoundsModule {

using namespace ControlRows;

namespace {

// A layer row (VTXLAY) whose parameter is its own index.
constexpr Row layer(int index, const char* caption, int left, int top, int width, int height, int backStyle,
                    int min, int max, int paramType, int group, int cntType, int valueLabWidth, int align,
                    bool hasBevel, bool hasCaption, int sliderSize = 0) {
    // Starts from a default Row, so fields not set here, such as domain, mixP and owner, keep
    // their defaults until a caller changes the returned row, as blockControls and chainChooser
    // do.
    Row row;
    row.table = Table::Layer;
    row.index = index;
    // index names the control and xIndex the parameter it edits. They are equal here;
    // levelOnOutputPanel is the case that makes them differ.
    row.xIndex = index;
    row.caption = caption;
    row.left = left;
    row.top = top;
    row.width = width;
    row.height = height;
    row.backStyle = backStyle;
    row.domainType = kLayerDomain;
    row.min = min;
    row.max = max;
    row.paramType = paramType;
    row.group = group;
    row.cntType = cntType;
    row.valueLabWidth = valueLabWidth;
    row.align = align;
    row.hasBevel = hasBevel;
    row.hasCaption = hasCaption;
    row.sliderSize = sliderSize;
    return row;
}

// The same on the program-common table (VTXCOM).
constexpr Row common(int index, const char* caption, int left, int top, int width, int height, int backStyle,
                     int min, int max, int paramType, int group, int cntType, int valueLabWidth, int align,
                     bool hasBevel, bool hasCaption, int sliderSize = 0, int domain = 0) {
    // Builds a full layer row and then replaces what differs, so a field added to layer() reaches
    // the common rows too.
    Row row = layer(index, caption, left, top, width, height, backStyle, min, max, paramType, group, cntType,
                    valueLabWidth, align, hasBevel, hasCaption, sliderSize);
    row.table = Table::Common;
    row.domainType = kCommonDomain;
    // Stays 0 unless passed; the pitch-bend ranges and several effect rows pass 1. sliderSize
    // comes before it, so those rows have to write out a 0 for the slider.
    row.domain = domain;
    return row;
}

// In the tables these stand for hasBevel and then hasCaption, in that order: "no, yes" is a
// control without a bevel and with a caption.
constexpr bool no = false, yes = true;

// The insert chain row: its menu is the effect-chain chooser's, which has an
// owner of its own (Layer, 363); its other events go to the layer's owner.
constexpr Row chainChooser(Row row) {
    // The route is looked up from the row's domain type and group, so this must wrap a finished
    // layer(...) row. A row without them would get the route of the default values.
    VtxOwners::Route route = VtxOwners::RouteOf(row.domainType, row.group);
    // Replaces the menu part alone; the rest of the route stays as RouteOf gave it.
    route.menu = VtxOwners::Key{VtxOwners::Domain::Layer, 363};
    row.owner = route;
    return row;
}

// LAYER panel.
constexpr Row kLayerLayer[] = {
    layer(12, "PB Mode", 70, 14, 140, 24, 0, 0, 2, 0, 323, kBox, 60, 1, no, yes),
    layer(13, "Trigger", 239, 14, 116, 24, 0, 0, 1, 0, 323, kBox, 70, 1, no, yes),
    layer(14, "Delay Control", 70, 37, 200, 24, 0, 0, 998, kSourceParam, 323, kBox, 120, 1, no, yes),
    layer(15, "Min Delay", 70, 60, 286, 24, 0, 0, 255, 0, 323, kHSlider, 60, 1, yes, yes, 160),
    layer(16, "Max Delay", 70, 83, 286, 24, 0, 0, 255, 0, 323, kHSlider, 60, 1, yes, yes, 160),
    layer(17, "Enable", 70, 106, 200, 24, 0, 0, 998, kSourceParam, 323, kBox, 120, 1, no, yes),
    layer(18, "Enable Sense", 70, 129, 200, 24, 0, 0, 1, 0, 323, kBox, 100, 1, no, yes),
    layer(19, "Enable Min", 70, 152, 286, 24, 0, -127, 127, 0, 323, kHSlider, 35, 1, yes, yes, 140),
    layer(20, "Enable Max", 70, 175, 286, 24, 0, -127, 127, 0, 323, kHSlider, 35, 1, yes, yes, 140),
    layer(21, "Opaque", 380, 14, 110, 17, 0, 0, 1, 0, 323, kLED, 120, 1, no, yes),
    layer(22, "Sustain Pedal", 380, 60, 110, 16, 0, 0, 3, 621, 323, kBox, 40, 1, no, yes),
    layer(23, "Sostenuto Pedal", 380, 83, 110, 16, 0, 0, 1, 0, 323, kLED, 120, 1, no, yes),
    layer(24, "Freeze Pedal", 380, 106, 110, 16, 0, 0, 1, 0, 323, kLED, 120, 1, no, yes),
    layer(25, "Ignore Release", 380, 129, 110, 16, 0, 0, 1, 0, 323, kLED, 120, 1, no, yes),
    layer(26, "Hold Through Att", 380, 152, 110, 16, 0, 0, 1, 0, 323, kLED, 120, 1, no, yes),
    layer(27, "Hold Until Decay ", 380, 175, 110, 16, 0, 0, 1, 0, 323, kLED, 120, 1, no, yes),
};
// The output panel's pan knobs; the output rows do not change the face.
constexpr KnobStyle kLayerLayerKnobs[] = {{Table::Layer, 79, 2}, {Table::Layer, 80, 2}};

// KEYMAP panel, in reading order.
constexpr Row kLayerKeymap[] = {
    layer(6, "Stereo", 93, 7, 70, 18, 0, 0, 1, 0, 369, kLED, 120, 1, no, yes),
    layer(0, "Key Map 1", 20, 27, 230, 22, 0, 0, 5120, 0, 355, kBox, 170, 1, no, yes),
    layer(1, "Key Map 2", 20, 50, 230, 22, 0, 0, 5120, 0, 355, kBox, 170, 1, no, yes),
    layer(2, "XPose", 20, 105, 300, 22, 0, -128, 127, 0, 355, kHSlider, 80, 1, yes, yes, 140),
    layer(7, "Timbre Shift", 20, 128, 300, 22, 0, -60, 60, 0, 355, kHSlider, 80, 1, yes, yes, 140),
    layer(3, "KeyTrack", 20, 151, 300, 22, 0, -120, 120, 0, 355, kHSlider, 80, 1, yes, yes, 140),
    layer(4, "Vel Track", 20, 174, 300, 22, 0, -123, 123, 0, 355, kHSlider, 80, 1, yes, yes, 140),
    layer(8, "Playback Mode", 290, 27, 199, 22, 0, 0, 3, 0, 355, kBox, 120, 1, no, yes),
    layer(9, "Alt Control", 290, 50, 199, 22, 0, 0, 998, kSourceParam, 355, kBox, 120, 1, no, yes),
    layer(5, "Alt Method", 290, 73, 199, 22, 0, 0, 1, 0, 355, kBox, 120, 1, no, yes),
};

// OUTPUT panel, in reading order, and the layer's "Output" level control last.
constexpr Row levelOnOutputPanel() {
    // A second control for parameter 76.
    Row row = layer(302, "Level", 82, 16, 60, 183, 0, -96, 24, 0, 367, kVSlider, 50, 0, yes, yes);
    // layer() has set this to 302. Pointing it at 76 makes the control edit the level, while index
    // stays 302 so that it does not take the row of control 76, which closes the output table.
    row.xIndex = 76;
    return row;
}
// Controls 302 and 76 show the same parameter with the same range, -96 to 24, but in different
// groups, 367 and 365. A change of the level's range has to be made in both rows.
constexpr Row kLayerOUT[] = {
    layer(275, "Out Main/Sub", 30, 30, 34, 11, 0, 0, 1, 0, 367, kPictureButton, 0, 0, no, no),
    levelOnOutputPanel(),
    layer(79, "Pan 1", 144, 16, 60, 80, 2, -64, 64, 0, 367, kKnob, 60, 0, no, yes),
    layer(80, "Pan 2", 206, 16, 60, 80, 2, -64, 64, 0, 367, kKnob, 60, 0, no, yes),
    layer(323, "Out Gain", 144, 110, 60, 80, 2, -96, 48, 0, 367, kKnob, 40, 1, no, yes),
    layer(326, "Out Pan", 206, 110, 60, 80, 2, -64, 64, 0, 367, kKnob, 40, 1, no, yes),
    layer(320, "Pan Mode", 280, 16, 171, 24, 0, 0, 3, 0, 367, kBox, 100, 1, no, yes),
    layer(84, "Pan Table", 280, 39, 171, 24, 0, 0, 9, 0, 367, kBox, 100, 1, no, yes),
    layer(83, "Cross Fade", 280, 84, 171, 24, 0, 0, 998, kSourceParam, 367, kBox, 100, 1, no, yes),
    layer(85, "XFade Sense", 280, 107, 171, 24, 0, 0, 1, 0, 367, kBox, 100, 1, no, yes),
    layer(325, "Out Pan Mode", 280, 160, 171, 24, 0, 0, 1, 0, 367, kBox, 80, 1, no, yes),
    layer(76, "Output", 24, 10, 60, 183, 0, -96, 24, 0, 365, kVSlider, 50, 0, yes, yes),
};

// LAYER FX panel; the Aux 2 column repeats the Aux 1 column further right.
constexpr Row kLayerLFX[] = {
    layer(280, "Layer FX Mode:", 25, 30, 244, 24, 0, 0, 2, 0, 353, kBox, 150, 1, no, yes),
    layer(281, "From:", 281, 30, 159, 24, 0, 0, 31, 0, 363, kBox, 100, 1, no, yes),
    chainChooser(layer(277, "Insert Chain", 25, 60, 244, 24, 0, 0, 8191, 0, 363, kBox, 160, 1, no, yes)),
    layer(278, "Aux 1 Send", 25, 96, 70, 80, 2, 0, 120, 0, 363, kKnob, 40, 1, no, yes),
    layer(292, "Aux 1 Pre / Post", 120, 130, 34, 11, 0, 0, 1, 0, 363, kPictureButton, 0, 0, no, yes),
    layer(290, "Type", 96, 154, 80, 20, 0, 0, 1, 0, 363, kBox, 40, 1, yes, yes),
    layer(282, "Mod:", 25, 179, 170, 20, 0, 0, 1000, kSourceParam, 363, kBox, 130, 1, yes, yes),
    layer(279, "Aux 2 Send", 290, 96, 70, 80, 2, 0, 120, 0, 363, kKnob, 40, 1, no, yes),
    layer(293, "Aux 2 Pre / Post", 385, 130, 34, 11, 0, 0, 1, 0, 363, kPictureButton, 0, 0, no, yes),
    layer(291, "Type", 362, 154, 80, 20, 0, 0, 1, 0, 363, kBox, 40, 1, yes, yes),
    layer(283, "Mod:", 290, 179, 170, 20, 0, 0, 1000, kSourceParam, 363, kBox, 130, 1, yes, yes),
};
// 323 and 326 are the Out Gain and Out Pan knobs of the output panel. Their faces are written with
// this set, so applying the output rows alone does not set them.
constexpr KnobStyle kLayerLFXKnobs[] = {
    {Table::Layer, 278, 1}, {Table::Layer, 279, 1}, {Table::Layer, 323, 1}, {Table::Layer, 326, 2}};

// ASR, LFO and function styles.
constexpr Row triggerBox(Row row) {
    // The style functions take the row by value and return the changed copy. This one sets size
    // and look and leaves place, range, group and caption as mod gave them.
    row.width = 110, row.height = 32, row.backStyle = 2, row.cntType = kBox, row.valueLabWidth = 110;
    row.align = 0, row.hasBevel = true;
    return row;
}
// The look of triggerBox at a width of 72. Beside the ASR 1 trigger, which runs from 270 to 380,
// it starts at 390 and leaves 10 pixels.
constexpr Row modeBox(Row row) {
    row.width = 72, row.height = 32, row.backStyle = 2, row.cntType = kBox, row.valueLabWidth = 72;
    row.align = 0, row.hasBevel = true;
    return row;
}
// 60 pixels wide for the ASR times, whose knobs stand 70 apart (60, 130, 200), so 10 pixels remain
// between them.
constexpr Row timeKnob(Row row) {
    row.width = 60, row.height = 80, row.backStyle = 2, row.cntType = kKnob, row.valueLabWidth = 60;
    row.align = 0, row.hasBevel = false;
    return row;
}
// Wider than timeKnob: the two LFO rate knobs start at 70 and 150, which leaves 10 pixels after a
// width of 70.
constexpr Row rateKnob(Row row) {
    row.width = 70, row.height = 77, row.backStyle = 2, row.cntType = kKnob, row.valueLabWidth = 70;
    row.align = 0, row.hasBevel = false;
    return row;
}
// Used for the Shape and Rate Control rows, which share the left edge 237 with the phase slider.
constexpr Row lfoBox(Row row) {
    row.width = 202, row.height = 24, row.backStyle = 0, row.cntType = kBox, row.valueLabWidth = 120;
    row.align = 1, row.hasBevel = false;
    return row;
}
// Keeps the 202 by 24 outline of lfoBox so that the three controls line up in one column. The
// value label is cut from 120 to 50 to make room for a slider of 100.
constexpr Row phaseSlider(Row row) {
    row.width = 202, row.height = 24, row.backStyle = 0, row.cntType = kHSlider, row.valueLabWidth = 50;
    row.align = 1, row.hasBevel = true, row.sliderSize = 100;
    return row;
}
// The columns start at 270, 420 and 570, so a width of 130 leaves 20 pixels between them. The
// caption is cleared whatever the row was given.
constexpr Row functionBox(Row row) {
    row.width = 130, row.height = 18, row.backStyle = 0, row.cntType = kBox, row.valueLabWidth = 130;
    row.align = 1, row.hasBevel = false, row.caption = "";
    return row;
}

// Place, caption, range, wheel and group of a modulator row; the style adds the rest.
constexpr Row mod(Table table, int index, const char* caption, int left, int top, int min, int max,
                  int paramType, int group) {
    // The row is not complete when it leaves here: width, height, control type and value label
    // still hold their defaults. Wrap the result in one of the style functions above before
    // putting it in a table.
    Row row;
    row.table = table;
    row.index = row.xIndex = index;
    // Deriving the domain type from the table keeps the two in step, so a row cannot name the
    // common table and the layer domain together.
    row.domainType = table == Table::Common ? kCommonDomain : kLayerDomain;
    row.caption = caption;
    row.left = left, row.top = top, row.min = min, row.max = max, row.paramType = paramType,
    row.group = group;
    return row;
}
// The layer form of mod, so that a table row does not have to repeat Table::Layer.
constexpr Row lay(int index, const char* caption, int left, int top, int min, int max, int paramType,
                  int group) {
    return mod(Table::Layer, index, caption, left, top, min, max, paramType, group);
}
// The program-common form of mod; its rows belong to Table::Common and kCommonDomain.
constexpr Row com(int index, const char* caption, int left, int top, int min, int max, int paramType,
                  int group) {
    return mod(Table::Common, index, caption, left, top, min, max, paramType, group);
}

// ASR 2 is ASR 1 moved 506 pixels right; the program-global ASR takes ASR 2's places.
constexpr Row kLayerASR[] = {
    triggerBox(lay(86, "Trigger", 270, 27, 0, 998, kSourceParam, 317)),
    modeBox(lay(87, "Mode", 390, 27, 0, 2, 0, 317)),
    timeKnob(lay(88, "Delay", 60, 27, 0, 249, 0, 319)),
    timeKnob(lay(89, "Attack", 130, 27, 0, 249, 0, 319)),
    timeKnob(lay(90, "Release", 200, 27, 0, 249, 0, 319)),
    triggerBox(lay(91, "Trigger", 776, 27, 0, 998, kSourceParam, 317)),
    modeBox(lay(92, "Mode", 896, 27, 0, 2, 0, 317)),
    timeKnob(lay(93, "Delay", 566, 27, 0, 249, 0, 321)),
    timeKnob(lay(94, "Attack", 636, 27, 0, 249, 0, 321)),
    timeKnob(lay(95, "Release", 706, 27, 0, 249, 0, 321)),
};
// Controls 61 to 65 match layer controls 91 to 95 in place: Delay is 63 here and 93 there, both at
// left 566. Moving one set means moving the other.
constexpr Row kCommonASR[] = {
    triggerBox(com(61, "Trigger", 776, 27, 0, 998, 0, 117)),
    modeBox(com(62, "Mode", 896, 27, 0, 2, 0, 117)),
    timeKnob(com(63, "Delay", 566, 27, 0, 249, 0, 118)),
    timeKnob(com(64, "Attack", 636, 27, 0, 249, 0, 118)),
    timeKnob(com(65, "Release", 706, 27, 0, 249, 0, 118)),
};

// LFO 1 and LFO 2 sit on separate panels at the same places; so does the program-global LFO.
constexpr Row kLayerLFO[] = {
    rateKnob(lay(96, "Min Rate", 70, 27, -4, 184, 0, 359)),
    rateKnob(lay(97, "Max Rate", 150, 27, 0, 184, 0, 359)),
    lfoBox(lay(98, "Rate Control", 237, 80, 0, 998, kSourceParam, 359)),
    lfoBox(lay(99, "Shape", 237, 27, 0, 59, 0, 359)),
    phaseSlider(lay(100, "Phase", 237, 50, 0, 3, 0, 359)),
    rateKnob(lay(101, "Min Rate", 70, 27, -4, 184, 0, 362)),
    rateKnob(lay(102, "Max Rate", 150, 27, 0, 184, 0, 362)),
    lfoBox(lay(103, "Rate Control", 237, 80, 0, 998, kSourceParam, 362)),
    lfoBox(lay(104, "Shape", 237, 27, 0, 59, 0, 362)),
    phaseSlider(lay(105, "Phase", 237, 50, 0, 3, 0, 362)),
};
// Only the four rate controls are knobs; the others in the table are boxes and sliders and need no
// face.
constexpr KnobStyle kLayerLFOKnobs[] = {
    {Table::Layer, 96, 1}, {Table::Layer, 97, 1}, {Table::Layer, 101, 1}, {Table::Layer, 102, 1}};
// The indices do not follow the order of the layer LFO, so they cannot be found by adding a
// constant: 101, 102, 103, 104 and 105 correspond to 72, 73, 71, 75 and 74.
constexpr Row kCommonLFO[] = {
    rateKnob(com(72, "Min Rate", 70, 27, -4, 184, 0, 124)),
    rateKnob(com(73, "Max Rate", 150, 27, 0, 184, 0, 124)),
    lfoBox(com(71, "Rate Control", 237, 80, 0, 998, 0, 124)),
    lfoBox(com(75, "Shape", 237, 27, 0, 59, 0, 124)),
    phaseSlider(com(74, "Phase", 237, 50, 0, 3, 0, 124)),
};
constexpr KnobStyle kCommonLFOKnobs[] = {{Table::Common, 72, 1}, {Table::Common, 73, 1}};

// Functions: columns input a, input b, function type; one grid row per function.
constexpr Row kLayerFUN[] = {
    functionBox(lay(112, "", 270, 39, 0, 998, kSourceParam, 351)),
    functionBox(lay(113, "", 270, 77, 0, 998, kSourceParam, 351)),
    functionBox(lay(114, "", 270, 115, 0, 998, kSourceParam, 351)),
    functionBox(lay(115, "", 270, 153, 0, 998, kSourceParam, 351)),
    functionBox(lay(116, "", 420, 39, 0, 998, kSourceParam, 351)),
    functionBox(lay(117, "", 420, 77, 0, 998, kSourceParam, 351)),
    functionBox(lay(118, "", 420, 115, 0, 998, kSourceParam, 351)),
    functionBox(lay(119, "", 420, 153, 0, 998, kSourceParam, 351)),
    functionBox(lay(120, "", 570, 39, 0, 69, 0, 351)),
    functionBox(lay(121, "", 570, 77, 0, 69, 0, 351)),
    functionBox(lay(122, "", 570, 115, 0, 69, 0, 351)),
    functionBox(lay(123, "", 570, 153, 0, 69, 0, 351)),
};
// The program-global functions take the rows of layer functions 2 and 4.
constexpr Row kCommonFUN[] = {
    functionBox(com(68, "", 270, 77, 0, 998, kSourceParam, 120)),
    functionBox(com(78, "", 270, 153, 0, 998, kSourceParam, 120)),
    functionBox(com(69, "", 420, 77, 0, 998, kSourceParam, 120)),
    functionBox(com(79, "", 420, 153, 0, 998, kSourceParam, 120)),
    functionBox(com(67, "", 570, 77, 0, 69, kSourceParam, 120)),
    functionBox(com(77, "", 570, 153, 0, 69, kSourceParam, 120)),
};

// Amplitude envelope controls: grid row s (attack, decay, release, impact),
// column c (adjust, key track, vel track, source, depth) edits 124 + 4c + s.
constexpr std::array<Row, 20> envelopeControls() {
    // Computed at compile time. The two loops fill all 20 slots, one for each control from 124 to
    // 143.
    std::array<Row, 20> rows{};
    // Knobs are 80 wide and stand 90 apart. The source column at 530 holds boxes 130 wide, so the
    // depth column starts 140 further on, at 670.
    constexpr int lefts[] = {260, 350, 440, 530, 670};
    for (int c = 0; c < 5; ++c) {
        for (int s = 0; s < 4; ++s) {
            // Column 3 (source) and row 2 (release) give 124 + 12 + 2 = 138, the release source in
            // the parameter catalogue.
            const int index = 124 + 4 * c + s;
            // Rows are 85 apart for knobs 80 high: the tops are 30, 115, 200 and 285.
            const int top = 30 + 85 * s;
            Row row;
            // Sources are chosen from a list, so this column gets a box. It is 24 high and set 30
            // lower than the knobs to stand about level with their middle.
            if (c == 3) {
                row = layer(index, "", lefts[c], top + 30, 130, 24, 0, 0, 998, 0, 347, kBox, 130, 1, no, yes);
            } else {
                // Attack, decay and release run from -43 to 43. Impact runs from -120 to 120,
                // except its key tracking, control 131, which runs from -100 to 100. These are the
                // ranges the catalogue gives for 124 to 143.
                const int range = s < 3 ? 43 : (c == 1 ? 100 : 120);
                row =
                    layer(index, "", lefts[c], top, 80, 80, 2, -range, range, 0, 347, kKnob, 80, 0, no, yes);
            }
            // index - 124 equals 4c + s, so the table is ordered by control number although it is
            // filled column by column.
            rows[size_t(index - 124)] = row;
        }
    }
    return rows;
}
constexpr std::array<Row, 20> kLayerECNT = envelopeControls();

// DSP blocks: parameter k of block b is control 400 + 100b + k, 250 pixels further right per block.
struct BlockControl {
    // Offset within the block's hundred. 11 and 12 are not used, so Output has 13 and its row is
    // not found at position 13 of the table.
    int k;
    const char* caption;
    // Both bounds are inclusive and are the same in all four blocks.
    int min, max;
    // True gives a knob of 60 by 78; false gives a box of 100 by 40 with the kSourceParam type,
    // used for the control sources.
    bool knob;
    // Position within the first block. The rightmost knobs end at 188 + 60 = 248, just inside the
    // 250-pixel step to the next block.
    int left, top;
};
constexpr BlockControl kBlockControls[] = {
    {0, "Coarse", 0, 127, true, 5, 30},          {1, "Fine", -100, 100, true, 66, 30},
    {2, "KeyTrack", -120, 120, true, 127, 30},   {3, "Vel Track", -123, 123, true, 188, 30},
    {4, "Source 1", 0, 998, false, 19, 122},     {5, "Depth", -123, 123, true, 159, 122},
    {6, "Depth Ctl", 0, 998, false, 19, 256},    {7, "Min Depth", -123, 123, true, 127, 214},
    {8, "Max Depth", -123, 123, true, 188, 214}, {9, "Source 2", 0, 998, false, 19, 214},
    {10, "Pad", -100, 100, true, 5, 310},        {13, "Output", -100, 100, true, 66, 310},
};
// The size must be four times the number of entries in kBlockControls, here 4 x 12 = 48. With a
// further entry the index would leave the array, which the compiler rejects in a constant
// expression; with one fewer, default rows would remain at the end.
constexpr std::array<Row, 48> blockControls() {
    std::array<Row, 48> rows{};
    size_t n = 0;
    for (int b = 0; b < 4; ++b) {
        for (const BlockControl& c : kBlockControls) {
            // Depth, k = 5, in the third block, b = 2, becomes control 605 at left 500 + 159 =
            // 659.
            const int index = 400 + 100 * b + c.k;
            Row row = c.knob ? layer(index, c.caption, 250 * b + c.left, c.top, 60, 78, 2, c.min, c.max, 0,
                                     379, kKnob, 90, 0, no, yes)
                             : layer(index, c.caption, 250 * b + c.left, c.top, 100, 40, 0, c.min, c.max,
                                     kSourceParam, 379, kBox, 100, 0, no, yes);
            row.domain = 5;
            // The block number counted from 0, so controls 400 to 413 carry 0 and 700 to 713 carry
            // 3.
            row.mixP = b;
            // Rows are stored block by block: 0 to 11 belong to the first block, 12 to 23 to the
            // second.
            rows[n++] = row;
        }
    }
    return rows;
}
constexpr std::array<Row, 48> kLayerDRAL = blockControls();

// Pitch and amplitude: the amplitude row repeats the pitch row from key tracking on, 144 lower.
constexpr Row dspKnob(int index, const char* caption, int min, int max, int left, int top) {
    // All pitch and amplitude knobs share this size and group 365. Neighbouring knobs start 76
    // apart, which leaves 2 pixels beside a width of 74.
    return layer(index, caption, left, top, 74, 78, 2, min, max, 0, 365, kKnob, 90, 0, no, yes);
}
// The box for control sources, with the fixed range 0 to 998. The two source boxes of a row stand
// 44 apart for a height of 40, so together they fill about the height of one knob.
constexpr Row dspBox(int index, const char* caption, int left, int top) {
    return layer(index, caption, left, top, 110, 40, 0, 0, 998, kSourceParam, 365, kBox, 110, 0, no, yes);
}
// The two rows share their columns: Depth is 223 at top 30 and 213 at top 174, both at left 572.
// Coarse, Fine and Output belong to pitch alone, so the space at the left of the second row stays
// empty. Shift a column in both rows.
constexpr Row kLayerDSP[] = {
    dspKnob(218, "Coarse", 0, 127, 80, 30),
    dspKnob(219, "Fine", -100, 100, 156, 30),
    dspKnob(228, "Output", -100, 100, 232, 30),
    dspKnob(220, "KeyTrack", -120, 120, 308, 30),
    dspKnob(221, "Vel Track", -123, 123, 384, 30),
    dspBox(222, "Source 1", 460, 30),
    dspBox(227, "Source 2", 460, 74),
    dspKnob(223, "Depth", -123, 123, 572, 30),
    dspBox(224, "Depth Ctl", 648, 30),
    dspKnob(225, "Min Depth", -123, 123, 760, 30),
    dspKnob(226, "Max Depth", -123, 123, 836, 30),
    dspKnob(210, "KeyTrack", -120, 120, 308, 174),
    dspKnob(211, "Vel Track", -123, 123, 384, 174),
    dspBox(212, "Source 1", 460, 174),
    dspBox(217, "Source 2", 460, 218),
    dspKnob(213, "Depth", -123, 123, 572, 174),
    dspBox(214, "Depth Ctl", 648, 174),
    dspKnob(215, "Min Depth", -123, 123, 760, 174),
    dspKnob(216, "Max Depth", -123, 123, 836, 174),
};

// Program pitch-bend ranges and output.
constexpr Row kCommonCOMM[] = {
    common(55, "Out Gain", 318, 8, 60, 80, 1, -96, 24, 0, 112, kKnob, 40, 1, no, yes),
    common(58, "Out Pan", 380, 8, 60, 80, 1, -64, 64, 0, 112, kKnob, 40, 1, no, yes),
    common(57, "Out Pan Mode", 450, 8, 80, 35, 1, 0, 1, 0, 112, kBox, 80, 0, no, yes),
    common(37, "Pitch Bend Range Up", 450, 48, 187, 17, 1, -123, 123, 0, 112, kLabelButton, 70, 1, yes, yes,
           0, 1),
    common(53, "Pitch Bend Range Dn", 450, 70, 187, 17, 1, -123, 123, 0, 112, kLabelButton, 70, 1, yes, yes,
           0, 1),
};
// Across these tables face 2 is given to pan knobs and face 1 to level, send and rate knobs.
constexpr KnobStyle kCommonCOMMKnobs[] = {{Table::Common, 55, 1}, {Table::Common, 58, 2}};

// Effect routing: insert at x 38, aux 1 at 304, aux 2 at 578. The main/sub
// buttons lie left of the panel and are never seen. backStyle -1 marks the
// controls whose background follows the window.
constexpr int kStyled = -1;
// The sends' value plates hold "-120 dB" (a 40-pixel plate cut "-25 dB" to "5 dB").
constexpr Row kFXCom[] = {
    common(84, "Insert FX", 38, 21, 170, 20, 1, 0, 8191, 0, 0, kBox, 170, 1, yes, no, 0, 1),
    common(83, "Insert Output Main/Sub", -170, 48, 34, 11, 0, 0, 1, 0, 0, kPictureButton, 0, 0, no, yes),
    common(96, "Aux 1", 304, 21, 170, 20, 1, 0, 8191, 0, 0, kBox, 170, 1, no, no, 0, 1),
    common(86, "Send", 484, 15, 60, 80, kStyled, 0, 120, 0, 0, kKnob, 52, 1, yes, yes),
    common(90, "Mod:", 304, 75, 170, 20, kStyled, 0, 1000, kSourceParam, 0, kBox, 130, 1, yes, yes, 0, 1),
    common(176, "Type", 304, 50, 80, 20, kStyled, 0, 1, 0, 0, kBox, 40, 1, yes, yes),
    common(95, "Aux 1 Output Main/Sub", -397, 54, 34, 11, 0, 0, 1, 0, 0, kPictureButton, 0, 0, no, yes),
    common(186, "Aux 1 Output Pre/Post", 436, 54, 34, 11, 0, 0, 1, 0, 0, kPictureButton, 0, 0, no, yes),
    common(108, "Aux 2", 578, 21, 170, 20, 1, 0, 8191, 0, 0, kBox, 170, 1, no, no, 0, 1),
    common(87, "Send", 757, 16, 60, 80, kStyled, 0, 120, 0, 0, kKnob, 52, 1, yes, yes),
    common(91, "Mod:", 577, 75, 170, 20, kStyled, 0, 1000, 0, 0, kBox, 130, 1, yes, yes, 0, 1),
    common(177, "Type", 577, 50, 80, 20, kStyled, 0, 1, 0, 0, kBox, 40, 1, yes, yes),
    common(107, "Aux 2 Output Main/Sub", -671, 54, 34, 11, 1, 0, 1, 0, 0, kPictureButton, 0, 0, no, yes),
    common(187, "Aux 2 Output Pre/Post", 710, 54, 34, 11, 1, 0, 1, 0, 0, kPictureButton, 0, 0, no, yes),
};
// Makes the effect rows for one of the two windows from the shared table. Geometry and ranges are
// thus kept in one place, and the two results differ in group and in some backgrounds.
constexpr std::array<Row, std::size(kFXCom)> dressed(bool organWindow) {
    std::array<Row, std::size(kFXCom)> rows{};
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i] = kFXCom[i];
        // The rows in kFXCom hold 0 here as a placeholder; the real group is 121 for the organ
        // window and 122 for the other.
        rows[i].group = organWindow ? 121 : 122;
        // Replaces the marker and nothing else, so rows with a background of their own, such as
        // the effect boxes with 1, look the same in both windows. No -1 is left in the finished
        // rows.
        if (rows[i].backStyle == kStyled)
            rows[i].backStyle = organWindow ? 0 : 1;
    }
    return rows;
}
// Both variants are built at compile time and have static storage, so the span that FXComRows
// returns stays valid for the life of the program.
constexpr auto kFXComOrgan = dressed(true);
constexpr auto kFXComCommon = dressed(false);
constexpr KnobStyle kFXComKnobs[] = {{Table::Common, 86, 1}, {Table::Common, 87, 1}};

} // namespace

// Stacks the sections from the top, in rows of one or two. L, T, W and H are indexed by section
// number, while Y is indexed by row number. Section 14 appears in no row, so nothing is written
// for it here.
PageLayout LayerPageLayout() {
    struct PageRow {
        int left, right; // section numbers; right -1 for a full-width row
        int height;
    };
    constexpr PageRow kRows[] = {{0, 1, 206},   {2, 3, 206},   {4, -1, 206},  {5, -1, 370},
                                 {6, -1, 206},  {7, -1, 206},  {8, -1, 130},  {9, 10, 130},
                                 {11, -1, 270}, {12, -1, 130}, {13, -1, 500}, {15, -1, 196}};
    // Two halves of 500 and the gap of 4 make up the page width of 1004.
    constexpr int kPageWidth = 1004, kGap = 4;
    PageLayout page;
    int top = 0;
    for (size_t r = 0; r < std::size(kRows); ++r) {
        const PageRow& row = kRows[r];
        const auto s = size_t(row.left);
        page.L[s] = 0;
        page.T[s] = top;
        // A right value of -1 means that the section has the row to itself and takes the whole
        // width.
        page.W[s] = row.right < 0 ? kPageWidth : 500;
        page.H[s] = row.height;
        if (row.right >= 0) {
            const auto p = size_t(row.right);
            // The right section starts after the left one and the gap, at 0 + 500 + 4 = 504. Its
            // width is what remains, 1004 - 500 - 4 = 500.
            page.L[p] = page.L[s] + page.W[s] + kGap;
            page.T[p] = top;
            page.W[p] = kPageWidth - page.W[s] - kGap;
            page.H[p] = row.height;
        }
        // Row 7 holds sections 9 and 10, so Y[7], T[9] and T[10] are all 1558.
        page.Y[r] = top;
        // The next row starts one gap below this one: the first rows, 206 high, put the tops at 0,
        // 210, 420 and 630. A changed height moves the rows below it by itself.
        top += row.height + kGap;
    }
    return page;
}

// Copies the computed layout into the LC_ arrays. Code that reads those arrays gets these
// positions only after this call.
void MakeLayerBounds() {
    const PageLayout page = LayerPageLayout();
    LC_L = page.L;
    LC_T = page.T;
    LC_W = page.W;
    LC_H = page.H;
    LC_Y = page.Y;
}

// Writes one of the two descriptions and returns true, or returns false when that description is
// already in place. A caller can use the result to tell whether the rows were rewritten.
bool DescribeSharedRows(SharedRows wanted, const ControlAt& controls) {
    // Compares the remembered layout alone, not the controls. A second call with the same layout
    // writes nothing, even when it is given other controls.
    if (SharedRowsLayout == wanted)
        return false;
    // Any value other than Organ takes the layer branch.
    if (wanted == SharedRows::Organ) {
        RQ_BoundsModule::Initialize_rq_Output(controls);
        RQ_BoundsModule::Initialize_rq_ToneWheel(controls);
        RQ_BoundsModule::Initialize_rq_DSP(controls);
    } else {
        Initialize_commonCOMM(controls);
        Initialize_LayerKeymap(controls);
        Initialize_LayerLayer(controls);
        Initialize_LayerOUT(controls);
        Initialize_LayerDSP(controls);
    }
    // Set after the rows are written, so an exception on the way leaves the old value and the next
    // call tries again. The Initialize_ functions do not touch it; calling them directly changes
    // rows without changing what is remembered here.
    SharedRowsLayout = wanted;
    return true;
}

// Applying this set also gives the pan knobs 79 and 80 of the output panel their face, although
// their rows come from LayerOUTRows.
RowSet LayerLayerRows() {
    return {kLayerLayer, kLayerLayerKnobs};
}
RowSet LayerKeymapRows() {
    return {kLayerKeymap};
}
RowSet LayerASRRows() {
    return {kLayerASR};
}
RowSet LayerLFORows() {
    return {kLayerLFO, kLayerLFOKnobs};
}
RowSet LayerFUNRows() {
    return {kLayerFUN};
}
RowSet LayerECNTRows() {
    return {kLayerECNT};
}
// Comes without knob faces: those of 79 and 80 are in LayerLayerRows and those of 323 and 326 in
// LayerLFXRows.
RowSet LayerOUTRows() {
    return {kLayerOUT};
}
RowSet LayerLFXRows() {
    return {kLayerLFX, kLayerLFXKnobs};
}
RowSet LayerDRALRows() {
    return {kLayerDRAL};
}
RowSet LayerDSPRows() {
    return {kLayerDSP};
}
RowSet CommonCOMMRows() {
    return {kCommonCOMM, kCommonCOMMKnobs};
}
RowSet CommonASRRows() {
    return {kCommonASR};
}
RowSet CommonLFORows() {
    return {kCommonLFO, kCommonLFOKnobs};
}
RowSet CommonFUNRows() {
    return {kCommonFUN};
}
// Style 1 selects the organ window's rows and any other value the common ones. The knob faces of
// the two sends are the same for both.
RowSet FXComRows(int style) {
    return {style == 1 ? std::span<const Row>(kFXComOrgan) : std::span<const Row>(kFXComCommon), kFXComKnobs};
}

// Like the Initialize_ functions below it, this fetches one panel's set and hands it to ApplyRows
// with the caller's controls. It keeps no state, so repeating a call writes the same values again.
void Initialize_LayerLayer(const ControlAt& controls) {
    ApplyRows(LayerLayerRows(), controls);
}
void Initialize_LayerKeymap(const ControlAt& controls) {
    ApplyRows(LayerKeymapRows(), controls);
}
void Initialize_LayerASR(const ControlAt& controls) {
    ApplyRows(LayerASRRows(), controls);
}
void Initialize_LayerLFO(const ControlAt& controls) {
    ApplyRows(LayerLFORows(), controls);
}
void Initialize_LayerFUN(const ControlAt& controls) {
    ApplyRows(LayerFUNRows(), controls);
}
void Initialize_LayerECNT(const ControlAt& controls) {
    ApplyRows(LayerECNTRows(), controls);
}
void Initialize_LayerOUT(const ControlAt& controls) {
    ApplyRows(LayerOUTRows(), controls);
}
void Initialize_LayerLFX(const ControlAt& controls) {
    ApplyRows(LayerLFXRows(), controls);
}
void Initialize_LayerDRAL(const ControlAt& controls) {
    ApplyRows(LayerDRALRows(), controls);
}
void Initialize_LayerDSP(const ControlAt& controls) {
    ApplyRows(LayerDSPRows(), controls);
}
void Initialize_commonCOMM(const ControlAt& controls) {
    ApplyRows(CommonCOMMRows(), controls);
}
void Initialize_commonASR(const ControlAt& controls) {
    ApplyRows(CommonASRRows(), controls);
}
void Initialize_commonLFO(const ControlAt& controls) {
    ApplyRows(CommonLFORows(), controls);
}
void Initialize_commonFUN(const ControlAt& controls) {
    ApplyRows(CommonFUNRows(), controls);
}
// Rewrites the whole effect table, not just the differing fields, so switching needs no knowledge
// of the style that was applied before.
void Switch_FXCom_ControlStype(int style, const ControlAt& controls) {
    ApplyRows(FXComRows(style), controls);
}

} // namespace LayerBoundsModule
