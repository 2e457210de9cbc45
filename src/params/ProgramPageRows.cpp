/*
 * Builds the control descriptors of the layer and program-common pages at compile time and hands
 * them out as read-only spans. Small constexpr helpers fill in what similar controls share, and
 * layerRows and commonRows join the pieces into one array per page, in page order. Separate tables
 * give page groups by program mode, slots that only carry a group, knob picture families and the
 * slot runs in use. The accessors at the end return views of these constants, so callers need no
 * setup and own nothing.
 */
#include "params/ProgramPageRows.h"

#include <array>

namespace ProgramPageRows {
namespace {

// --- layer page ---

// A row of the layer or common table in the order the pages list the fields.
constexpr Row row(ControlRows::Table table, int slot, int left, int top, int width, int height, bool visible,
                  int backStyle, int xIndex, const char* caption, int domainType, int min, int max,
                  int domain, int param, int group, int cntType, int valueLabWidth, int align, bool hasBevel,
                  bool hasCaption, int sliderSize) {
    // Field by field, because the arguments follow the page's listing order and not the layout of
    // Row. Nearly all are plain ints, so two swapped arguments would still compile.
    Row r;
    r.table = table;
    r.index = slot;
    r.left = left;
    r.top = top;
    r.width = width;
    r.height = height;
    r.visible = visible;
    r.backStyle = backStyle;
    r.xIndex = xIndex;
    r.caption = caption;
    r.domainType = domainType;
    r.min = min;
    r.max = max;
    r.domain = domain;
    r.param = param;
    r.group = group;
    r.cntType = cntType;
    r.valueLabWidth = valueLabWidth;
    r.align = align;
    r.hasBevel = hasBevel;
    r.hasCaption = hasCaption;
    r.sliderSize = sliderSize;
    return r;
}
// Passes its arguments on unchanged, so a call lists everything row takes after the table,
// starting with the slot.
template <class... Fields> constexpr Row layerRow(Fields... fields) {
    return row(ControlRows::Table::Layer, fields...);
}
template <class... Fields> constexpr Row commonRow(Fields... fields) {
    return row(ControlRows::Table::Common, fields...);
}

// The three envelopes share one layout; they differ in their slots, groups,
// level ranges, and in the width of the third one's loop row.
struct Envelope {
    // The slots after base follow a fixed plan: seven times, then the levels, with the loop at
    // base + 14 and its count at base + 15. For base 44 that is times 44 to 50, levels 51 to 57,
    // loop 58 and count 59.
    int base;       // first time slot; the levels follow the seven times
    int levelCount; // the amplitude envelope's seventh level is a label button of its own
    int levelMin;
    int timeGroup;
    int levelGroup;
    int loopGroup;
    int loopWidth;
};
constexpr Envelope kEnvelopes[] = {
    {28, 6, 0, 327, 329, 325, 100},
    {44, 7, -100, 337, 339, 335, 100},
    {60, 7, -100, 343, 345, 341, 93},
};
// In slot order: the index is the offset from the envelope's first time slot, so reordering the
// names would caption the wrong knobs.
constexpr const char* kSegments[] = {"Attack 1",  "Attack 2",  "Attack 3", "Decay 1",
                                     "Release 1", "Release 2", "Release 3"};

// The slot is passed twice, as table index and as xIndex, so the two can't drift apart.
constexpr Row knob(int slot, int left, int top, const char* caption, int min, int max, int group) {
    return layerRow(slot, left, top, 60, 80, true, 2, slot, caption, kLayer, min, max, 0, 0, group, 3, 60, 0,
                    false, true, 0);
}

// Top is fixed at 9, which puts the loop, its count and the mode on one line above the knobs at
// 36.
constexpr Row box(int slot, int left, int width, const char* caption, int min, int max, int group,
                  int labWidth, bool hasCaption) {
    return layerRow(slot, left, 9, width, 22, true, 0, slot, caption, kLayer, min, max, 0, 0, group, 0,
                    labWidth, 1, true, hasCaption, 0);
}

// Rows per envelope: seven times, the levels, the loop and its count, and the
// amplitude envelope's mode.
constexpr int kEnvelopeRowCount = 3 * (7 + 2) + 6 + 7 + 7 + 1;

// Fills exactly kEnvelopeRowCount rows: 27 times and loop rows, 20 levels and one mode, 48 in all.
// One row too many would fail to compile, as the array is built in a constant expression; one too
// few would leave a default Row at the end unnoticed.
constexpr std::array<Row, kEnvelopeRowCount> envelopeRows() {
    std::array<Row, kEnvelopeRowCount> rows{};
    int n = 0;
    for (const Envelope& e : kEnvelopes) {
        // Knobs are 60 wide on a 70 pixel pitch, so the seven run from left 20 to 440.
        for (int k = 0; k < 7; ++k)
            rows[n++] = knob(e.base + k, 20 + 70 * k, 36, kSegments[k], 0, 255, e.timeGroup);
        for (int k = 0; k < e.levelCount; ++k)
            // Only envelope 3 names its levels, as the time above each.
            rows[n++] = knob(e.base + 7 + k, 20 + 70 * k, 118, e.base == 60 ? kSegments[k] : "", e.levelMin, 100,
                             e.levelGroup);
        // Slot 41 is 28 + 7 + 6, where the other envelopes have their seventh level. The amplitude
        // envelope stops at six levels, which leaves the slot free for its mode.
        if (e.base == 28)
            rows[n++] = box(41, 155, 100, "Mode", 0, 1, 333, 65, true);
        // Loop slots come out as 42, 58 and 74. The count beside each takes the next slot and has
        // no caption.
        rows[n++] = box(e.base + 14, 276, e.loopWidth, "Loop", 0, 6, e.loopGroup, 65, true);
        rows[n++] = box(e.base + 15, 386, 50, "", 0, 31, e.loopGroup, 50, false);
    }
    return rows;
}

constexpr Row kAlgorithmRows[] = {
    layerRow(300, 64, 32, 134, 22, true, 0, 300, "Alg ID", kLayer, 1, 8191, 0, 0, 301, 0, 80, 1, true, true,
             160),
    layerRow(301, 64, 64, 134, 22, true, 0, 301, "Alt Input", kLayer, 0, 32, 0, 0, 301, 0, 80, 1, false, true,
             0),
};
// Has a slot outside the envelope's run because 41 holds the mode. Its range of 0 to 100 matches
// the other amplitude levels, so a change to levelMin there belongs here too.
constexpr Row kSeventhLevel =
    layerRow(144, 577, -61, 55, 18, true, 0, 144, "", kLayer, 0, 100, 0, 0, 331, 5, 55, 1, false, false, 0);
// The key-zone rows are hidden: the key-range windows put their values in them.
constexpr Row kZoneRows[] = {
    layerRow(10, 880, 5, 73, 32, true, 0, 10, "Hi Velocity", kLayer, 0, 7, 0, 0, 377, 0, 60, 0, true, true,
             0),
    layerRow(11, 880, 42, 73, 32, true, 0, 11, "Low Velocity", kLayer, 0, 7, 0, 0, 377, 0, 60, 0, true, true,
             0),
    layerRow(106, 320, -52, 60, 13, false, 0, 106, "Key Zone Hi", kLayer, 0, 120, 0, 0, 375, 0, 40, 1, false,
             true, 140),
    layerRow(107, 382, -52, 60, 13, false, 0, 107, "Key Zone Low", kLayer, 0, 120, 0, 0, 375, 0, 40, 1, false,
             true, 140),
};

// Two algorithm rows, 48 envelope rows, the seventh level and four zone rows make 55. The sum must
// follow when a row is added to any of these tables.
constexpr int kLayerRowCount = 2 + kEnvelopeRowCount + 1 + 4;

constexpr std::array<Row, kLayerRowCount> layerRows() {
    std::array<Row, kLayerRowCount> rows{};
    int n = 0;
    for (const Row& r : kAlgorithmRows)
        rows[n++] = r;
    for (const Row& r : envelopeRows())
        rows[n++] = r;
    rows[n++] = kSeventhLevel;
    for (const Row& r : kZoneRows)
        rows[n++] = r;
    return rows;
}

// Built once at compile time with static storage, which is what lets LayerRows return a span that
// stays valid for the whole run.
constexpr auto kLayerRows = layerRows();

// --- program-common page ---

constexpr Row kGlobals = commonRow(100, 30, 3, 70, 17, true, 1, 100, "Globals", kCommon, 0, 1, 1, 0, 100, 1,
                                   120, 1, false, true, 0);

// Sets what the on/off rows have in common: height 17, range 0 to 1 and a value label of 120.
// Callers choose place, width, visibility, caption and group.
constexpr Row led(int slot, int left, int top, int width, bool visible, const char* caption, int group) {
    return commonRow(slot, left, top, width, 17, visible, 1, slot, caption, kCommon, 0, 1, 1, 0, group, 1,
                     120, 1, false, true, 0);
}

constexpr Row kCommonFixed[] = {
    commonRow(8, -630, 8, 200, 35, false, 1, 8, "Song", kCommon, 1, 8191, 0, 0, 110, 0, 200, 0, true, true,
              140),
    commonRow(38, 130, 72, 175, 17, false, 1, 38, "Portamento Rate", kCommon, 0, 127, 1, 0, 110, 5, 80, 1,
              true, true, 140),
    commonRow(40, 556, 8, 80, 35, true, 1, 40, "Drum Remap", kCommon, 0, 2, 0, 0, 110, 0, 80, 0, false, true,
              0),
    kGlobals,
    led(102, 130, 3, 90, true, "Monophonic", 102),
    led(103, 230, 3, 80, false, "Legato Play", 110),
    led(104, 130, 49, 90, false, "Portamento", 104),
    led(105, 230, 49, 80, false, "Attack", 110),
    led(199, 130, 26, 130, true, "Mono Sample XFade", 200),
    commonRow(50, 28, 22, 50, 174, true, 0, 50, "Mod Wh", kCommon, -1, 127, 99, 7, 114, 4, 40, 0, true, true,
              120),
    commonRow(51, 91, 22, 50, 174, true, 0, 51, "Breath", kCommon, -1, 127, 99, 7, 114, 4, 40, 0, true, true,
              120),
    commonRow(52, 28, 200, 71, 19, true, 0, 52, "Switch 2", kCommon, 0, 1, -1, 7, 114, 1, 75, 1, true, true,
              120),
};

// The nine numbered controller rows, 50 pixels apart; the caption is the
// controller number, which is also the label format.
constexpr const char* kControllerCaptions[] = {"6", "13", "22", "23", "24", "25", "26", "27", "28"};
// Paired by index with the captions above; the number becomes the row's param. Both lists need the
// same nine entries in the same order.
constexpr int kControllerNumbers[] = {6, 13, 22, 23, 24, 25, 26, 27, 28};

// Both ends count, so slots 200 to 300 make 101 rows.
constexpr int kControlMapRows = kControlMapLast - kControlMapFirst + 1;
// 12 fixed rows, 9 controllers and 101 control-map rows give 122. The 12 is the length of
// kCommonFixed, kGlobals included, and has to be kept in step by hand.
constexpr int kCommonRowCount = 12 + 9 + kControlMapRows;

constexpr std::array<Row, kCommonRowCount> commonRows() {
    std::array<Row, kCommonRowCount> rows{};
    int n = 0;
    for (const Row& r : kCommonFixed)
        rows[n++] = r;
    // Slots 41 to 49 at lefts 172 to 572. They continue the row that starts with slots 50 and 51,
    // at the same top and height.
    for (int i = 0; i < 9; ++i)
        rows[n++] = commonRow(41 + i, 172 + 50 * i, 22, 40, 174, true, 0, 41 + i, kControllerCaptions[i],
                              kCommon, -1, 127, 99, kControllerNumbers[i], 114, 4, 40, 0, true, true, 120);
    // These rows differ only in their slot. All start hidden at 0, 0, so this table gives them a
    // size but no useful place.
    for (int k = kControlMapFirst; k <= kControlMapLast; ++k)
        rows[n++] = commonRow(k, 0, 0, 340, 36, false, 1, k, "VP", kControlMap, -1, 127, 1, 0, 125, 2, 40, 1,
                              true, true, 200);
    return rows;
}

constexpr auto kCommonRows = commonRows();

// --- mode groups ---

constexpr GroupRun kModeGroups[] = {
    {Table::Common, 83, 84, 122, 121},   {Table::Common, 86, 87, 122, 121},
    {Table::Common, 90, 91, 122, 121},   {Table::Common, 95, 96, 122, 121},
    {Table::Common, 107, 108, 122, 121}, {Table::Common, 176, 177, 122, 121},
    {Table::Common, 186, 187, 122, 121}, {Table::Common, 71, 75, 124, 123},
    {Table::Common, 67, 69, 120, 119},   {Table::Common, 77, 79, 120, 119},
    {Table::Common, 61, 62, 117, 115},   {Table::Common, 63, 65, 118, 116},
    {Table::Layer, 112, 123, 351, 349},  {Table::Layer, 86, 87, 317, 311},
    {Table::Layer, 91, 92, 317, 311},    {Table::Layer, 88, 90, 319, 313},
    {Table::Layer, 93, 95, 321, 315},    {Table::Layer, 96, 100, 359, 357},
    {Table::Layer, 101, 105, 362, 361},
};

// None of these slots has a row in kLayerRows, so the group given here is not a second value for a
// described control.
constexpr GroupOnly kLayerGroupOnly[] = {{185, 303}, {201, 305}, {233, 307}, {249, 309}};

// 2 selects the pan knob pictures.
constexpr KnobFamily kLayerKnobs[] = {{278, 1}, {279, 1}, {323, 1}, {326, 2}};
// Slots 72 and 73 also lie in the mode run 71 to 75 above, so their group follows the mode while
// the picture family stays the same.
constexpr KnobFamily kCommonKnobs[] = {{72, 1}, {73, 1}};

// The last four runs are the DSP blocks written out: block 3 starts at 400 + 3 * 100 = 700 and its
// 14 rows end at 713. They must change along with kBlockBase, kBlockStride and kBlockRows.
constexpr SlotRun kLayerSlots[] = {{0, 340}, {400, 413}, {500, 513}, {600, 613}, {700, 713}};

} // namespace

std::span<const Row> LayerRows() {
    return kLayerRows;
}
std::span<const Row> CommonRows() {
    return kCommonRows;
}
// Refers to the separate constant, not to its copy inside CommonRows: the contents are equal but
// the addresses differ, so compare by slot and not by pointer.
const Row& CommonGlobalsRow() {
    return kGlobals;
}
// For example, layer slot 86 belongs to group 317 in standard mode and to 311 in organ mode.
std::span<const GroupRun> ModeGroups() {
    return kModeGroups;
}
std::span<const GroupOnly> LayerGroupOnly() {
    return kLayerGroupOnly;
}
std::span<const KnobFamily> LayerKnobFamilies() {
    return kLayerKnobs;
}
std::span<const KnobFamily> CommonKnobFamilies() {
    return kCommonKnobs;
}
std::span<const SlotRun> LayerSlots() {
    return kLayerSlots;
}

} // namespace ProgramPageRows
