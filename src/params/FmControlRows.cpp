/*
 * Builds the rows that describe the FM editor's controls by joining the layout tables here with
 * the value ranges and groups kept in the FM field and layer tables. Each layout entry is looked
 * up by its id in fmRow or inputRow, which both start from rowOf; an id without a field entry
 * throws std::logic_error. build puts the rows together in a fixed order, Rows keeps the one
 * finished list, and Set pairs it with the knob styles.
 */
#include "params/FmControlRows.h"

#include "model/FmFields.h"
#include "model/LayerIntClass.h"

#include <stdexcept>
#include <string>

namespace FmControlRows {

namespace {

using ControlRows::kBox;
using ControlRows::kHSlider;
using ControlRows::kKnob;
using ControlRows::kVSlider;
using ControlRows::Table;

// Geometry and appearance of one control; id is operator 0's for operator rows.
struct Place {
    // Also the key for the field lookup, so it has to match an existing field and not merely be
    // unique. Operator ids run from 203 to 307, a span below 128, so the ids of neighbouring
    // operators never overlap.
    int id;
    const char* caption;
    // The tables fill these by position, so inserting or reordering a member shifts the numbers of
    // every entry without a compile error.
    int cntType, valueLabWidth, left, top, width, height, backStyle;
    // From here on the defaults suit knobs and boxes, whose entries stop at backStyle. The sliders
    // spell these members out because they need a sliderSize.
    int align = 0;
    bool hasBevel = false;
    bool hasCaption = true;
    int sliderSize = 0;
};

// Kept apart from the operator tables because the algorithm exists once, so its id is used without
// an operator offset.
constexpr Place kAlgorithm{11, "Alg", kBox, 70, 40, 30, 70, 34, 0};

// An operator's main section (level, mode, frequency, envelope), ids of operator 0.
constexpr Place kMain[] = {
    {215, "Level", kVSlider, 50, 60, 12, 60, 170, 0, 0, true, true, 120},
    {203, "Mode", kBox, 70, 156, 12, 70, 34, 0},
    {207, "Frequency", kKnob, 70, 150, 70, 80, 80, 2},
    {211, "Ratio Fine", kHSlider, 10, 140, 156, 100, 24, 0, 1, false, false, 100},
    {243, "R1", kKnob, 80, 240, 12, 80, 80, 2},
    {247, "R2", kKnob, 80, 320, 12, 80, 80, 2},
    {251, "R3", kKnob, 80, 400, 12, 80, 80, 2},
    {255, "R4", kKnob, 80, 480, 12, 80, 80, 2},
    {227, "L1", kKnob, 80, 240, 108, 80, 80, 2},
    {231, "L2", kKnob, 80, 320, 108, 80, 80, 2},
    {235, "L3", kKnob, 80, 400, 108, 80, 80, 2},
    {239, "L4", kKnob, 80, 480, 108, 80, 80, 2},
};

// The operator's remaining controls, again with operator 0's ids: Waveform is 307 here and 435 for
// operator 1. Ids are not in ascending order; the entries are grouped by where they stand.
constexpr Place kOperator[] = {
    {307, "Waveform", kBox, 80, 20, 12, 80, 34, 0},
    {291, "Input Source", kBox, 80, 20, 72, 80, 34, 0},
    {271, "Break Point", kBox, 70, 25, 132, 70, 34, 0},
    {219, "Detune", kKnob, 80, 115, 12, 80, 80, 2},
    {263, "KeyVel Sensitiv", kKnob, 80, 115, 108, 80, 80, 2},
    {259, "Key Rate Scale", kKnob, 80, 195, 12, 80, 80, 2},
    {267, "AM Sensitiv", kKnob, 80, 195, 108, 80, 80, 2},
    {275, "Left Depth", kKnob, 80, 275, 12, 80, 80, 2},
    {283, "Left Curve", kBox, 70, 275, 108, 70, 34, 0},
    {279, "Right Depth", kKnob, 80, 355, 12, 80, 80, 2},
    {287, "Right Curve", kBox, 70, 355, 108, 70, 34, 0},
    {298, "Level Source 1", kBox, 100, 445, 12, 100, 34, 0},
    {303, "Level Source 2", kBox, 100, 445, 72, 100, 34, 0},
    {300, "Level Depth Ctl", kBox, 100, 445, 132, 100, 34, 0},
    {299, "Level Depth", kKnob, 80, 545, 12, 80, 80, 2},
    {301, "Level MinDpt", kKnob, 80, 545, 108, 80, 80, 2},
    {302, "Level MaxDpt", kKnob, 80, 625, 108, 80, 80, 2},
    {292, "Freq Source 1", kBox, 100, 725, 12, 100, 34, 0},
    {297, "Freq Source 2", kBox, 100, 725, 72, 100, 34, 0},
    {294, "Freq DepthCtl", kBox, 100, 725, 132, 100, 34, 0},
    {293, "Freq Depth", kKnob, 80, 825, 12, 80, 80, 2},
    {295, "Freq MinDpt", kKnob, 80, 825, 108, 80, 80, 2},
    {296, "Freq MaxDpt", kKnob, 80, 905, 108, 80, 80, 2},
};

// These exist once, so their ids are used as they are. They stay at or below 167 and therefore
// clear of the operator ids, which start at 203.
constexpr Place kLayer[] = {
    {27, "Transpose", kKnob, 80, 100, 12, 80, 80, 2},
    {167, "Detune", kKnob, 80, 190, 12, 80, 80, 2},
    {19, "Feedback", kKnob, 80, 100, 108, 80, 80, 2},
    {23, "Osc Key Sync", kBox, 80, 190, 108, 80, 34, 0},
    {51, "Amp Mod Depth", kKnob, 100, 280, 12, 100, 80, 2},
    {55, "Pitch Mod Depth", kKnob, 100, 380, 12, 100, 80, 2},
    {59, "Pitch Mod Sens", kKnob, 100, 380, 108, 100, 80, 2},
    {39, "FM LFO Speed", kKnob, 100, 520, 12, 100, 80, 2},
    {35, "FM LFO Shape", kBox, 100, 520, 108, 100, 34, 0},
    {107, "ModWh LFO Pitch", kKnob, 100, 620, 12, 100, 80, 2},
    {155, "Press LFO Pitch", kKnob, 100, 620, 108, 100, 80, 2},
    {43, "FM LFO Delay", kKnob, 100, 760, 12, 100, 80, 2},
    {47, "FM LFO Key Sync", kBox, 100, 760, 108, 100, 34, 0},
    {111, "ModWh LFO->Amp", kKnob, 100, 870, 12, 100, 80, 2},
    {159, "Press LFO->Amp", kKnob, 100, 870, 108, 100, 80, 2},
};

// Levels fill the upper line and rates the lower one, and each stage's pair shares a left
// position: Level 2 and Rate 2 both stand at 190.
constexpr Place kPitchEnvelope[] = {
    {67, "Level 1", kKnob, 80, 100, 12, 80, 80, 2}, {71, "Level 2", kKnob, 80, 190, 12, 80, 80, 2},
    {75, "Level 3", kKnob, 80, 280, 12, 80, 80, 2}, {79, "Level 4", kKnob, 80, 370, 12, 80, 80, 2},
    {83, "Rate 1", kKnob, 80, 100, 108, 80, 80, 2}, {87, "Rate 2", kKnob, 80, 190, 108, 80, 80, 2},
    {91, "Rate 3", kKnob, 80, 280, 108, 80, 80, 2}, {95, "Rate 4", kKnob, 80, 370, 108, 80, 80, 2},
};

// Ids from 1001 up lie above those of six operators, whose highest is 128 * 5 + 307 = 947. A
// seventh operator would collide: 128 * 6 + 235 is 1003, the Key Track here.
constexpr Place kAmp[] = {
    {1001, "Adjust", kVSlider, 50, 180, 12, 60, 170, 0, 0, true, true, 120},
    {1002, "Vel Track", kKnob, 80, 260, 12, 80, 80, 2},
    {1003, "Key Track", kKnob, 80, 350, 12, 80, 80, 2},
    {1004, "Source 1", kBox, 100, 450, 12, 100, 34, 0},
    {1005, "Depth", kKnob, 80, 570, 12, 80, 80, 2},
    {1006, "Source 2", kBox, 100, 450, 72, 100, 34, 0},
    {1007, "Depth Ctl", kBox, 100, 450, 132, 100, 34, 0},
    {1008, "Min Depth", kKnob, 80, 660, 12, 80, 80, 2},
    {1009, "Max Depth", kKnob, 80, 750, 12, 80, 80, 2},
};

// Pan's id 1050 is repeated in kKnobStyles below; change both together, or the style no longer
// finds its knob.
constexpr Place kOutput[] = {
    {1050, "Pan", kKnob, 80, 130, 12, 80, 80, 2},
    {1051, "Crossfade", kBox, 100, 240, 32, 100, 34, 0},
    {1052, "Crossfade Sens", kBox, 100, 240, 108, 100, 34, 0},
    {1053, "Pan Mode", kBox, 100, 120, 108, 100, 34, 0},
    {1040, "Pan Table", kBox, 100, 450, 32, 100, 34, 0},
    {1041, "Drum Remap", kBox, 100, 580, 32, 100, 34, 0},
    {1042, "Exclusive Zone", kBox, 100, 710, 32, 100, 34, 0},
};

// The layer block's FM inputs carry their value-format code here: the
// layer block's rows hold range and group only.
struct InputPlace {
    Place place;
    // Copied to both param and paramType of the finished row.
    int param;
};

// Ids from here on are numbers of the layer block and are looked up with LayerIntClass::FmInput,
// not among the FM fields.
constexpr InputPlace kInputSource[] = {
    {{131, "Source Layer", kBox, 100, 30, 46, 100, 34, 0}, 222},
    {{186, "Adjust", kKnob, 80, 150, 30, 80, 80, 2}, 51},
    {{189, "Vel Track", kKnob, 80, 390, 30, 80, 80, 2}, 51},
    {{188, "Key Track", kKnob, 80, 310, 30, 80, 80, 2}, 70},
    {{190, "Source 1", kBox, 100, 480, 30, 100, 34, 0}, 567},
    {{191, "Depth", kKnob, 80, 592, 30, 80, 80, 2}, 51},
    {{195, "Source 2", kBox, 100, 480, 74, 100, 34, 0}, 567},
    {{192, "Depth Cnt", kBox, 100, 672, 30, 100, 34, 0}, 567},
    {{193, "Min Depth", kKnob, 80, 784, 30, 80, 80, 2}, 51},
    {{194, "Max Depth", kKnob, 80, 864, 30, 80, 80, 2}, 51},
};

// Id 167 is Vel Track here but Detune in kLayer. The two rows stay distinct only through their
// table and domain type, so an id alone does not identify a control.
constexpr InputPlace kKeyLevel[] = {
    {{164, "Adjust", kKnob, 90, 150, 30, 80, 80, 2}, 51},
    {{167, "Vel Track", kKnob, 90, 390, 30, 80, 80, 2}, 51},
    {{166, "Key Track", kKnob, 90, 310, 30, 80, 80, 2}, 70},
    {{168, "Source 1", kBox, 100, 480, 30, 100, 34, 0}, 567},
    {{169, "Depth", kKnob, 90, 592, 30, 80, 80, 2}, 51},
    {{173, "Source 2", kBox, 100, 480, 74, 100, 34, 0}, 567},
    {{170, "Depth Cnt", kBox, 100, 672, 30, 100, 34, 0}, 567},
    {{171, "Min Depth", kKnob, 90, 784, 30, 80, 80, 2}, 51},
    {{172, "Max Depth", kKnob, 80, 864, 30, 80, 80, 2}, 51},
};

// Has Fine and Fine Hz where the other two groups have a Key Track, and its adjust, tracking and
// depth entries carry other format codes. Entries copied over from those groups would need new
// codes.
constexpr InputPlace kKeyPitch[] = {
    {{148, "Adjust", kKnob, 90, 150, 30, 78, 78, 2}, 71},
    {{151, "Vel Track", kKnob, 90, 390, 30, 78, 78, 2}, 60},
    {{149, "Fine", kKnob, 90, 230, 30, 78, 78, 2}, 502},
    {{161, "Fine Hz", kKnob, 90, 310, 30, 78, 78, 2}, 3},
    {{152, "Source 1", kBox, 110, 480, 30, 110, 40, 0}, 567},
    {{153, "Depth", kKnob, 90, 592, 30, 78, 78, 2}, 60},
    {{157, "Source 2", kBox, 110, 480, 74, 110, 40, 0}, 567},
    {{154, "Depth Cnt", kBox, 110, 672, 30, 110, 40, 0}, 567},
    {{155, "Min Depth", kKnob, 90, 784, 30, 78, 78, 2}, 60},
    {{156, "Max Depth", kKnob, 90, 864, 30, 78, 78, 2}, 60},
};

// Fills in what both kinds of row share. Range, format codes, domain type, group and owner are
// left for the caller to set. The id comes separately because an operator's row is built from
// operator 0's place but needs its own number.
ControlRows::Row rowOf(const Place& p, Table table, int id) {
    ControlRows::Row r;
    r.table = table;
    r.index = id;
    r.left = p.left;
    r.top = p.top;
    r.width = p.width;
    r.height = p.height;
    r.backStyle = p.backStyle;
    r.xIndex = id;
    r.caption = p.caption;
    r.domain = 6;
    r.cntType = p.cntType;
    r.valueLabWidth = p.valueLabWidth;
    r.align = p.align;
    r.hasBevel = p.hasBevel;
    r.hasCaption = p.hasCaption;
    r.sliderSize = p.sliderSize;
    return r;
}

// Layout comes from the place, everything about the value from the FM field with the final id. A
// missing field throws, so a wrong id in a table shows up when the list is first built and not as
// a control with an empty range.
ControlRows::Row fmRow(const Place& p, int id) {
    const auto field = FmFields::Of(id);
    if (!field)
        throw std::logic_error("FM control " + std::to_string(id) + " has no FM field row");
    ControlRows::Row r = rowOf(p, Table::Fm, id);
    r.domainType = ControlRows::kFmDomain;
    r.min = field->min;
    r.max = field->max;
    r.param = field->param;
    r.paramType = field->param;
    r.group = field->group;
    // Has to come after domainType and group are set, since the owner is worked out from both.
    r.owner = VtxOwners::RouteOf(r.domainType, r.group);
    return r;
}

// Differs from fmRow in where the value data comes from: range and group are the layer row's,
// while the format code is the one written beside the place.
ControlRows::Row inputRow(const InputPlace& p) {
    const LayerIntClass::FmInputField* field = LayerIntClass::FmInput(p.place.id);
    if (!field)
        throw std::logic_error("FM input control " + std::to_string(p.place.id) + " has no layer row");
    ControlRows::Row r = rowOf(p.place, Table::FmInput, p.place.id);
    r.domainType = ControlRows::kLayerDomain;
    r.min = field->min;
    r.max = field->max;
    r.param = p.param;
    r.paramType = p.param;
    r.group = field->group;
    r.owner = VtxOwners::RouteOf(r.domainType, r.group);
    return r;
}

// Yields 35 rows per operator and 69 others. All main sections come first, operator by operator,
// and only then the second sections, so one operator's rows are not contiguous.
std::vector<ControlRows::Row> build() {
    std::vector<ControlRows::Row> rows;
    rows.push_back(fmRow(kAlgorithm, kAlgorithm.id));
    // Each operator's fields lie 128 above the previous one's: Level is 215 for operator 0, 343
    // for operator 1 and 471 for operator 2.
    for (int op = 0; op < FmFields::kOperators; ++op)
        for (const Place& p : kMain)
            rows.push_back(fmRow(p, 128 * op + p.id));
    for (int op = 0; op < FmFields::kOperators; ++op)
        for (const Place& p : kOperator)
            rows.push_back(fmRow(p, 128 * op + p.id));
    for (const Place& p : kLayer)
        rows.push_back(fmRow(p, p.id));
    for (const Place& p : kPitchEnvelope)
        rows.push_back(fmRow(p, p.id));
    for (const Place& p : kAmp)
        rows.push_back(fmRow(p, p.id));
    for (const Place& p : kOutput)
        rows.push_back(fmRow(p, p.id));
    for (const InputPlace& p : kInputSource)
        rows.push_back(inputRow(p));
    for (const InputPlace& p : kKeyLevel)
        rows.push_back(inputRow(p));
    for (const InputPlace& p : kKeyPitch)
        rows.push_back(inputRow(p));
    return rows;
}

// Refers to its control by table and id; this one is the Pan knob of kOutput.
constexpr ControlRows::KnobStyle kKnobStyles[] = {{Table::Fm, 1050, 2}};

} // namespace

const std::vector<ControlRows::Row>& Rows() {
    // Built on the first call and then shared, so the reference stays valid until the program
    // shuts down. If build throws, the static stays uninitialised and the next call tries again.
    static const std::vector<ControlRows::Row> rows = build();
    return rows;
}

// Both the row list and the style table have static storage, so the set remains usable however
// long the caller keeps it.
ControlRows::RowSet Set() {
    return {Rows(), kKnobStyles};
}

} // namespace FmControlRows
