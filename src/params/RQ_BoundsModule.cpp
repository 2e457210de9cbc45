/*
 * Holds the control descriptors of the organ page's sections and works out where the sections sit.
 * Each section has a constexpr table, a function returning it as a RowSet and an Initialize
 * function that passes that set to ApplyRows. OrganPageLayout stacks the sections in bands from a
 * fixed first top; MakeRQbounds copies its result into the shared RQC arrays, while BandTop
 * recomputes it to place a band relative to the one shown first. The rows and the layout don't
 * depend on each other, so neither has to be set up before the other.
 */
#include "params/RQ_BoundsModule.h"

namespace RQ_BoundsModule {

using namespace ControlRows;

namespace {

// Short names that keep the flag column of the tables below readable among the numbers.
constexpr bool no = false, yes = true;
// These name the table a row's slot belongs to. Slot numbers repeat between tables: 23 is the
// wheel volume map in the organ table and the sostenuto pedal in the layer table.
constexpr Table RQ8 = Table::Organ, LAY = Table::Layer, COM = Table::Common;

// Sets only the fields listed here; visibility, domain, paramType and blockDragSend keep the
// defaults of Row, and the rows that need other values change them after this call.
constexpr Row row(Table table, int index, const char* caption, int left, int top, int width, int height,
                  int backStyle, int cntType, int valueLabWidth, int align, bool hasBevel, int sliderSize,
                  int min, int max, int param, int group) {
    Row r;
    r.table = table;
    r.index = r.xIndex = index;
    // The domain follows from the table, so a section can mix rows of several tables without
    // naming it each time. A table other than Organ and Layer counts as common.
    r.domainType = table == Table::Organ   ? kOrganDomain
                   : table == Table::Layer ? kLayerDomain
                                           : kCommonDomain;
    r.caption = caption;
    r.left = left, r.top = top, r.width = width, r.height = height, r.backStyle = backStyle;
    r.cntType = cntType, r.valueLabWidth = valueLabWidth, r.align = align, r.hasBevel = hasBevel;
    r.sliderSize = sliderSize, r.min = min, r.max = max, r.param = param, r.group = group;
    return r;
}

// Drawbars 72 to 80 with a knob under each (14 to 22), then "Mode" and "Steps".
constexpr std::array<Row, 20> drawbarRows() {
    // Positions 0 to 8 are the drawbars, 9 to 17 their knobs, 18 the mode and 19 the steps. The
    // literal positions must cover the array without a gap, or a default Row would stay in it.
    std::array<Row, 20> rows{};
    for (int i = 0; i < 9; ++i) {
        // The range of 0 to 8 equals the drawbar limit that ProgramPageCache starts with, so the
        // control and the cache agree before any value arrives.
        rows[size_t(i)] =
            row(RQ8, 72 + i, "", 176 + 54 * i, 29, 40, 164, 0, kDrawbar, 30, 0, yes, 120, 0, 8, 25, 250);
        // The knob begins at 193, where the drawbar ends (29 + 164). It is 10 wider and starts 6
        // further left, which centres it to within a pixel.
        Row knob = row(RQ8, 14 + i, "", 170 + 54 * i, 193, 50, 80, 2, kKnob, 48, 1, no, 0, -12, 127, 10, 250);
        knob.blockDragSend = true;
        rows[size_t(9 + i)] = knob;
    }
    Row mode = row(RQ8, 7, "Mode", -413, 38, 65, 33, 0, kBox, 65, 0, no, 0, 0, 1, 22, 250);
    // Hidden and placed left of the page at -413, but kept in the table so that the control still
    // receives its range, param and group.
    mode.visible = false;
    rows[18] = mode;
    rows[19] = row(RQ8, 8, "Steps", 33, 38, 65, 33, 0, kBox, 65, 0, no, 0, 0, 1, 23, 250);
    return rows;
}
constexpr std::array<Row, 20> kDrawBars = drawbarRows();

// Every row built here is an organ-table row in group 253 with slider size 0; a row that needs a
// real slider has to call row directly.
constexpr Row perc(int index, const char* caption, int left, int top, int width, int height, int backStyle,
                   int cntType, int valueLabWidth, int align, bool hasBevel, int min, int max, int param) {
    return row(RQ8, index, caption, left, top, width, height, backStyle, cntType, valueLabWidth, align,
               hasBevel, 0, min, max, param, 253);
}
constexpr Row kPerc[] = {
    perc(9, "Key Click   On/Off", 630, 56, 120, 24, 0, kLED, 120, 1, no, 0, 1, 26),
    perc(40, "Pitch", 870, 172, 78, 78, 2, kKnob, 50, 0, no, 1, 120, 0),
    perc(41, "Volume", 620, 93, 78, 78, 2, kKnob, 50, 0, no, 0, 192, 24),
    perc(42, "Decay", 670, 172, 78, 78, 2, kKnob, 50, 0, no, 0, 255, 20),
    perc(43, "Percussion On/Off", 28, 33, 129, 24, 0, kLED, 120, 1, no, 0, 1, 26),
    perc(44, "Harmonic", 28, 106, 152, 24, 0, kBox, 60, 1, no, 0, 1, 14),
    perc(45, "Decay", 28, 81, 152, 24, 0, kBox, 60, 1, no, 0, 1, 6),
    perc(46, "Volume", 28, 56, 152, 24, 0, kBox, 60, 1, no, 0, 1, 13),
    perc(47, "Steel Bar", 28, 285, 152, 24, 0, kBox, 90, 1, no, 0, 9, 18),
    perc(48, "Low Harm", 28, 233, 152, 24, 0, kBox, 90, 1, no, 1, 9, 18),
    perc(49, "High Harm", 28, 258, 152, 24, 0, kBox, 90, 1, no, 1, 9, 18),
    perc(50, "Vel Track", 720, 93, 78, 78, 2, kKnob, 50, 0, no, 0, 100, 15),
    perc(51, "Vel Attack", 74, 142, 60, 80, 2, kKnob, 50, 0, no, 0, 100, 15),
    perc(52, "Perc Level", 283, 14, 60, 80, 2, kKnob, 50, 0, no, 0, 240, 16),
    perc(53, "", 283, 93, 60, 80, 2, kKnob, 50, 0, no, 0, 240, 16),
    perc(54, "", 283, 172, 60, 80, 2, kKnob, 50, 0, no, 0, 240, 16),
    perc(55, "", 283, 251, 60, 80, 2, kKnob, 50, 0, no, 0, 240, 16),
    perc(56, "Decay Time", 359, 14, 64, 80, 2, kKnob, 50, 0, no, 0, 255, 17),
    perc(57, "", 359, 93, 64, 80, 2, kKnob, 50, 0, no, 0, 255, 17),
    perc(58, "", 359, 172, 64, 80, 2, kKnob, 50, 0, no, 0, 255, 17),
    perc(59, "", 359, 251, 64, 80, 2, kKnob, 50, 0, no, 0, 255, 17),
    perc(60, "Org Level", 439, 14, 60, 80, 2, kKnob, 50, 0, no, -120, 120, 16),
    perc(61, "", 439, 93, 60, 80, 2, kKnob, 50, 0, no, -120, 120, 16),
    perc(62, "", 439, 172, 60, 80, 2, kKnob, 50, 0, no, -120, 120, 16),
    perc(63, "", 439, 251, 60, 80, 2, kKnob, 50, 0, no, -120, 120, 16),
    perc(66, "Retrig Thresh", 820, 93, 78, 78, 2, kKnob, 50, 0, no, 0, 192, 24),
    perc(81, "Note Attack", 630, 275, 150, 24, 0, kBox, 70, 1, yes, 0, 2, 21),
    perc(82, "Note Release", 630, 302, 150, 24, 0, kBox, 70, 1, yes, 0, 1, 21),
    perc(83, "Random", 770, 172, 78, 78, 2, kKnob, 50, 0, no, 0, 100, 15),
};

// Changes a copy and returns it, so the call can wrap a row right inside the constexpr table. The
// common-table rows of the tone wheel section go through it, as row has no argument for the
// domain.
constexpr Row commonDomain1(Row r) {
    r.domain = 1;
    return r;
}
// Mixes organ, layer and common rows, so the lookup given to Initialize_rq_ToneWheel must serve
// all three tables. Both transpose sliders span 255 steps, but the upper one is shifted down by
// 40: -168 to 87 against -128 to 127. Common slot 100 is the globals switch that ProgramPageRows
// also describes, here with its own place and group 101.
constexpr Row kToneWheel[] = {
    row(RQ8, 3, "Num of Tone Wheels", -1570, 62, 170, 24, 0, kLabelButton, 60, 1, yes, 140, 24, 91, 0, 254),
    commonDomain1(row(COM, 100, "Globals", 185, 8, 75, 17, 0, kLED, 120, 1, no, 0, 0, 1, 0, 101)),
    row(LAY, 0, "Upper Tonewheel Keymap", 16, 31, 307, 24, 0, kBox, 170, 1, no, 0, 0, 999, 0, 254),
    row(RQ8, 85, "Lower XPose", 120, 88, 270, 24, 0, kHSlider, 50, 1, yes, 140, -128, 127, 10, 254),
    row(LAY, 2, "Upper XPose", 120, 110, 270, 24, 0, kHSlider, 50, 1, yes, 140, -168, 87, 0, 254),
    row(RQ8, 13, "Organ Map", 16, 147, 170, 24, 0, kBox, 80, 1, no, 0, 0, 3, 11, 254),
    row(RQ8, 23, "Wheel Vol Map", 16, 171, 170, 24, 0, kBox, 80, 1, no, 0, 0, 3, 12, 254),
    row(RQ8, 25, "Upper Vol", 21, 61, 60, 80, 2, kKnob, 60, 1, no, 0, -96, 24, 8, 254),
    commonDomain1(
        row(COM, 37, "Bend Range Up", 220, 147, 160, 17, 0, kLabelButton, 70, 1, yes, 50, -123, 123, 0, 111)),
    commonDomain1(row(COM, 53, "Bend Range Dn", 220, 171, 160, 17, 0, kLabelButton, 70, 1, yes, 140, -123,
                      123, 0, 111)),
};

// Slot numbers don't follow the bands evenly: the first and last widths are slots 64 and 65, while
// the middle bands have theirs right after the frequency. Code that walks the bands can't compute
// a slot from the band number.
constexpr Row eq(int index, const char* caption, int left, int top, int min, int max, int param) {
    return row(RQ8, index, caption, left, top, 60, 80, 2, kKnob, 60, 1, no, 0, min, max, param, 255);
}
// Four bands: gain above frequency, the width beside them.
constexpr Row kEQ[] = {
    eq(28, "Gain", 35, 30, -120, 120, 1),  eq(29, "Freq", 35, 122, 0, 127, 2),
    eq(64, "Width", 99, 78, -64, 64, 3),   eq(30, "Gain", 180, 30, -120, 120, 1),
    eq(31, "Freq", 180, 122, 0, 127, 2),   eq(32, "Width", 244, 78, -64, 64, 3),
    eq(33, "Gain", 325, 30, -120, 120, 1), eq(34, "Freq", 325, 122, 0, 127, 2),
    eq(35, "Width", 389, 78, -64, 64, 3),  eq(36, "Gain", 472, 30, -120, 120, 1),
    eq(37, "Freq", 472, 122, 0, 127, 2),   eq(65, "Width", 535, 78, -64, 64, 3),
};

// Needs a function of its own because paramType is not an argument of row and has to be set
// afterwards.
constexpr Row susPedal() {
    Row r = row(LAY, 22, "Sus Pedal", 380, 60, 110, 16, 0, kBox, 40, 1, no, 0, 0, 3, 0, 323);
    r.paramType = 621;
    return r;
}
// The two pedal rows at the end come from the layer table and the others from the organ table. All
// share group 323, so the group alone doesn't tell which table a slot belongs to.
constexpr Row kMisc[] = {
    row(RQ8, 5, "PreAmp Response", 100, 27, 124, 24, 0, kLED, 120, 1, no, 0, 0, 1, 0, 323),
    row(RQ8, 12, "Leakage", 250, 30, 60, 80, 2, kKnob, 60, 1, no, 0, 0, 127, 4, 323),
    row(RQ8, 24, "Vol Adj", 330, 30, 60, 80, 2, kKnob, 60, 1, no, 0, -96, 96, 8, 323),
    row(RQ8, 67, "Leak Mode", 1100, 60, 135, 24, 0, kBox, 60, 1, no, 0, 0, 5, 5, 323),
    row(RQ8, 68, "Speed Control", 410, 30, 170, 24, 0, kBox, 60, 1, no, 0, 0, 1, 6, 323),
    row(RQ8, 69, "Vib Chor Control", 410, 60, 120, 24, 0, kLED, 120, 1, no, 0, 0, 1, 0, 323),
    row(RQ8, 70, "Vib Chor Sel", 410, 90, 170, 24, 0, kBox, 60, 1, no, 0, 0, 5, 7, 323),
    row(RQ8, 87, "Leslie Pedal", 630, 30, 170, 24, 0, kBox, 100, 1, no, 0, 0, 3, 9, 323),
    susPedal(),
    row(LAY, 23, "Sos Pedal", 380, 83, 110, 16, 0, kLED, 120, 1, no, 0, 0, 1, 0, 323),
};

// Caption, place and range are all that vary between these knobs; the size, the layer table and
// group 252 are fixed for the section.
constexpr Row dspKnob(int index, const char* caption, int left, int top, int min, int max) {
    return row(LAY, index, caption, left, top, 74, 78, 2, kKnob, 90, 0, no, 0, min, max, 0, 252);
}
// The range of 0 to 998 is the same for every source box, and kSourceParam is set on the copy
// because row doesn't take a paramType.
constexpr Row dspBox(int index, const char* caption, int left, int top) {
    Row r = row(LAY, index, caption, left, top, 110, 40, 0, kBox, 110, 0, no, 0, 0, 998, 0, 252);
    r.paramType = kSourceParam;
    return r;
}
// Two lines of controls, the second 144 pixels below the first. Each slot from 210 to 217 sits
// under the slot ten higher: 212 at top 174 is below 222 at top 30. Coarse, Fine and Hz have no
// partner in the lower line. Moving a column means changing both entries.
constexpr Row kDSP[] = {
    dspKnob(218, "Coarse", 80, 30, -128, 127),
    dspKnob(219, "Fine", 156, 30, -100, 100),
    dspKnob(228, "Hz", 232, 30, -100, 100),
    dspKnob(220, "Key Track", 308, 30, -120, 120),
    dspKnob(221, "Vel Track", 384, 30, -123, 123),
    dspBox(222, "Source 1", 460, 30),
    dspBox(227, "Source 2", 460, 74),
    dspKnob(223, "Depth", 572, 30, -123, 123),
    dspBox(224, "Depth Ctl", 648, 30),
    dspKnob(225, "Min Depth", 760, 30, -123, 123),
    dspKnob(226, "Max Depth", 836, 30, -123, 123),
    dspKnob(210, "Key Track", 308, 174, -100, 100),
    dspKnob(211, "Vel Track", 384, 174, -96, 96),
    dspBox(212, "Source 1", 460, 174),
    dspBox(217, "Source 2", 460, 218),
    dspKnob(213, "Depth", 572, 174, -96, 96),
    dspBox(214, "Depth Ctl", 648, 174),
    dspKnob(215, "Min Depth", 760, 174, -96, 96),
    dspKnob(216, "Max Depth", 836, 174, -96, 96),
};

// The level slider is a layer value while gain, pan mode and pan are common values, so this
// section also needs a lookup that serves both tables.
constexpr Row kOutput[] = {
    row(LAY, 76, "Level", 16, 60, 60, 183, 0, kVSlider, 50, 0, yes, 120, -96, 24, 0, 113),
    row(COM, 55, "Out Gain", 104, 60, 60, 80, 2, kKnob, 40, 1, no, 0, -96, 24, 0, 113),
    row(COM, 57, "OutPan Mode", 116, 150, 106, 35, 0, kBox, 100, 0, no, 0, 0, 1, 0, 113),
    row(COM, 58, "Out Pan", 164, 60, 60, 80, 2, kKnob, 40, 1, no, 0, -64, 64, 0, 113),
};
// Table, slot and picture family. The slots repeat those of the two knobs in kOutput and must
// follow them if they change.
constexpr KnobStyle kOutputKnobs[] = {{COM, 55, 1}, {COM, 58, 2}};

} // namespace

// Places twelve sections in nine bands. L, T, W and H are indexed by section number, Y by band
// position; the two differ, since section 10 stands in band 3.
PageLayout OrganPageLayout() {
    struct Band {
        int left, right; // sections; right -1 for a full-width band
        int leftWidth, height;
        int rightLeft = 0, rightWidth = 0; // 0: after a gap, to the page's right edge
    };
    // In page order. The tone wheel is narrow enough for the EQ's four bands
    // beside it; sections 1 and 4 start at the right edge of their neighbour.
    constexpr Band kBands[] = {{0, 1, 394, 210, 398, 610}, {2, -1, 1004, 107}, {3, 4, 260, 280, 264, 740},
                               {10, -1, 1004, 350},        {11, -1, 1004, 132}, {9, -1, 1004, 270},
                               {5, -1, 1004, 130},         {6, 7, 500, 130},    {8, -1, 1004, 196}};
    constexpr int kMargin = 4, kGap = 4, kPageWidth = 1004, kFirstTop = 62;
    PageLayout page;
    // Tops add up as band height plus gap: the first band is at 62, the second at 62 + 210 + 4 =
    // 276 and the third at 276 + 107 + 4 = 387. Changing one height therefore moves every band
    // below it.
    int top = kFirstTop;
    for (size_t b = 0; b < std::size(kBands); ++b) {
        const Band& band = kBands[b];
        const auto s = size_t(band.left);
        page.L[s] = kMargin;
        page.T[s] = top;
        page.W[s] = band.leftWidth;
        page.H[s] = band.height;
        // A right section number of -1 marks a full-width band. Testing for >= 0 before the cast
        // matters, as -1 would become a huge index.
        if (band.right >= 0) {
            const auto p = size_t(band.right);
            // Only the band with sections 6 and 7 uses the computed values: left 4 + 500 + 4 = 508
            // and width 1004 - 500 - 4 = 500. The other pairs give explicit numbers, because there
            // 0 means not given.
            page.L[p] = band.rightLeft ? band.rightLeft : kMargin + page.W[s] + kGap;
            page.T[p] = top;
            page.W[p] = band.rightWidth ? band.rightWidth : kPageWidth - page.W[s] - kGap;
            page.H[p] = band.height;
        }
        page.Y[b] = top;
        top += band.height + kGap;
    }
    return page;
}

// Overwrites the shared arrays with the same constant layout each time, so calling it again is
// harmless, but any changes made to those arrays in between are lost.
void MakeRQbounds() {
    const PageLayout page = OrganPageLayout();
    RQC_L = page.L;
    RQC_T = page.T;
    RQC_W = page.W;
    RQC_H = page.H;
    RQC_Y = page.Y;
}

// Gives a band's top when the band shown stands at the first position, or -1000 when it would lie
// above that position. With band 1 shown, band 2 lands at 387 - 276 + 62 = 173; with band 2 shown,
// band 1 would land at -49 and so gives -1000.
int BandTop(int band, int shown) {
    const PageLayout page = OrganPageLayout();
    // Checked before the arrays are indexed. The last band is 8, so both limits must grow if a
    // band is added.
    if (band < 0 || band > 8 || shown < 0 || shown > 8)
        return -1000;
    const int top = page.Y[size_t(band)] - page.Y[size_t(shown)] + 62;
    // The shown band itself comes out at exactly 62 and passes. The 61 here and the 62 above
    // repeat kFirstTop, so all three have to change together.
    return top <= 61 ? -1000 : top;
}

RowSet DrawBarRows() {
    return {kDrawBars};
}
RowSet PercRows() {
    return {kPerc};
}
RowSet ToneWheelRows() {
    return {kToneWheel};
}
RowSet EQRows() {
    return {kEQ};
}
RowSet MiscRows() {
    return {kMisc};
}
RowSet DSPRows() {
    return {kDSP};
}
// The one set here that carries knob styles; the others consist of rows alone.
RowSet OutputRows() {
    return {kOutput, kOutputKnobs};
}

// Like the six functions after it, this applies one section without relying on the others, so
// sections can be described in any order.
void Initialize_rq_DrawBars(const ControlAt& controls) {
    ApplyRows(DrawBarRows(), controls);
}
void Initialize_rq_Perc(const ControlAt& controls) {
    ApplyRows(PercRows(), controls);
}
void Initialize_rq_ToneWheel(const ControlAt& controls) {
    ApplyRows(ToneWheelRows(), controls);
}
void Initialize_rq_EQ(const ControlAt& controls) {
    ApplyRows(EQRows(), controls);
}
void Initialize_rq_Misc(const ControlAt& controls) {
    ApplyRows(MiscRows(), controls);
}
void Initialize_rq_DSP(const ControlAt& controls) {
    ApplyRows(DSPRows(), controls);
}
// Rows and knob styles travel in the same set, so the knob families need no separate step after
// this call.
void Initialize_rq_Output(const ControlAt& controls) {
    ApplyRows(OutputRows(), controls);
}

} // namespace RQ_BoundsModule
