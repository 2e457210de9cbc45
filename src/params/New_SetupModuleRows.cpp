/*
 * Holds the multi's parameter rows, pane places and control index ranges as constant tables, and
 * copies them into vectors of Row, Placement and Block when asked. Zone, riff, knob and ribbon
 * destination rows carry an s, i, p address, while the others are known by xIndex alone. Zone and
 * riff rows leave here without bounds or look, which ZonePlacements and RiffPlacements supply
 * under the same xIndex. The functions share no mutable state and can be called in any order. An
 * xIndex does not identify a row across arrays: 3000 lies in both EffectBlocks and PadBlocks.
 */
#include "params/New_SetupModuleRows.h"

namespace New_SetupModule::Rows {

namespace {

// A row sent as a zone message: index, caption, range, s, p, label id, and
// whether its menu is the zone's program chooser.
struct Addressed {
    // Has to lie inside the block range of its family, 2 to 96 for kZone and 250 to 292 for kRiff,
    // since those ranges say where controls are made.
    int xIndex;
    const char* caption;
    // s and p become the message address in addressedRows, while i keeps Row's default of 0; param
    // plays no part in the address. Two rows may share an address: riff rows 276 (-2 to 1) and 292
    // (20 to 400) both use s 6, p 14, so xIndex is what tells them apart.
    int min, max, s, p, param;
    // The default lets table entries leave it out; 93 in kZone is the one entry that sets it.
    bool programChooser = false;
};

// Zone rows (group 43), in the order they are described.
constexpr Addressed kZone[] = {
    {2, "Active", 1, 2, 0, 0, 5},
    {3, "Channel", 1, 16, 0, 1, 2},
    {4, "Destination", 0, 7, 0, 2, 6},
    {11, "MIDI Bank", 0, 2048, 0, 8, 0},
    {12, "MIDI Program", 0, 127, 0, 9, 4},
    {13, "Entry Prog Chg", 0, 1, 0, 10, 9},
    {14, "Bank Mode", 0, 4, 0, 11, 7},
    {17, "Key Zone Low", 0, 127, 0, 15, 1000},
    {18, "Key Zone High", 0, 127, 0, 16, 1000},
    {19, "Note Map", 0, 12, 0, 17, 11},
    {21, "Transpose", -128, 127, 0, 18, 10},
    {22, "Arp Off/On", 0, 1, 0, 19, 9},
    {26, "Volume", -1, 127, 0, 23, 16},
    {28, "Pan", -1, 127, 0, 25, 16},
    {27, "Exit Vol", -1, 127, 0, 24, 16},
    {29, "Exit Pan", -1, 127, 0, 26, 16},
    {31, "Vel Scale", -300, 300, 1, 0, 12},
    {33, "Offset", -128, 127, 1, 1, 0},
    {34, "Velocity Low", 0, 127, 1, 2, 0},
    {35, "Velocity High", 0, 127, 1, 3, 0},
    {36, "Vel Curve", 1, 9, 1, 4, 14},
    {37, "Mode", 0, 1, 1, 5, 83},
    {38, "", 0, 127, 1, 6, 0},
    {40, "Input Channel.", 0, 34, 0, 36, 167},
    {93, "Program Assign", 0, 8191, 0, 14, 1, true},
    {5, "Bend Range Up ST", -1, 127, 0, 3, 17},
    {95, "Bend Range Dn ST", -1, 127, 0, 34, 17},
};

// Riff rows (group 35), in the order they are described.
constexpr Addressed kRiff[] = {
    {257, "Active", 0, 1, 6, 0, 9},
    {260, "Song", 1, 8191, 6, 1, 71},
    {262, "Loop", 1, 2, 6, 2, 70},
    {263, "Rec Channel", 0, 1, 6, 3, 9},
    {264, "Transpose", 0, 1, 6, 4, 9},
    {265, "Root Note", 0, 127, 6, 5, 1000},
    {266, "Trigger Low", 0, 127, 6, 6, 1000},
    {267, "Trigger High", 0, 127, 6, 7, 1000},
    {268, "Release Low", 0, 127, 6, 8, 1000},
    {269, "Release High", 0, 127, 6, 9, 1000},
    {270, "Cond Rel", 0, 1, 6, 10, 9},
    {271, "Local", 0, 1, 6, 11, 9},
    {272, "Sync Zone", 0, 35, 6, 12, 40},
    {273, "Sync Type", 0, 10, 6, 13, 41},
    {274, "Rel Sync Zone", 0, 35, 6, 24, 40},
    {275, "Rel Sync Type", 0, 10, 6, 25, 41},
    {276, "Tempo", -2, 1, 6, 14, 43},
    {277, "Tempo Fractional", 0, 0, 6, 15, 0},
    {278, "Src Track", -1, 127, 6, 16, 42},
    {281, "Start", 0, 0, 6, 17, 0},
    {282, "Start", 0, 0, 6, 18, 0},
    {285, "Stop", 0, 0, 6, 19, 0},
    {286, "Stop", 0, 0, 6, 20, 0},
    {288, "Velocity", 0, 255, 6, 21, 12},
    {290, "Duration", 1, 1000, 6, 22, 12},
    {291, "Tick Offset", -16000, 16000, 6, 23, 0},
    {292, "Tempo BPM", 20, 400, 6, 14, 27},
    {250, "Riff Start MS", 1, 100, 0, 0, 0},
    {251, "Riff Start LS", 1, 4, 0, 0, 0},
    {252, "Riff Start Fraction", 0, 959, 0, 0, 0},
    {253, "Riff Stop MS", 1, 100, 0, 0, 0},
    {254, "Riff Stop LS", 1, 4, 0, 0, 0},
    {255, "Riff Stop Fraction", 0, 959, 0, 0, 0},
};

// A row described by its index, with its place and look.
struct Indexed {
    // Entries of this kind get no address, so xIndex is their whole identity and group and param
    // may repeat: 1025 and 1027 both have group 4, param 250.
    int xIndex;
    const char* caption;
    int min, max, group, param;
    Bounds bounds;
    Look look;
};

constexpr Look kBox{0, 100, 1, false, true, 0};

// Common and tempo rows of MLT_COMM, in the order they are set up.
constexpr Indexed kCommon[] = {
    {1016, "Mutes", 0, 1, 3, 61, {-1115, 98, 194, 22, true, 1}, kBox},
    {1020, "Arp Globals", 0, 10, 3, 28, {-1150, 75, 127, 22, true, 1}, {0, 52, 1, false, true, 0}},
    {1021, "Arp Sync", 0, 1, 3, 62, {115, 98, 165, 22, false, 1}, kBox},
    {1024, "RQ8 Channel", 0, 15, 3, 60, {100, 40, 180, 24, true, 1}, {0, 80, 1, false, true, 0}},
    {1026, "Clock source", 0, 1, 4, 216, {100, 80, 180, 24, true, 1}, {0, 80, 1, true, true, 0}},
    {1025, "", 20, 320, 4, 250, {100, 200, 220, 19, true, 0}, {2, 1, 1, false, true, 220}},
    {1027, "", 0, 99, 4, 250, {100, 240, 220, 19, true, 0}, {2, 1, 1, false, true, 220}},
};

// CommonRows does not return this row. Its index falls inside the common range 1003 to 1029, yet
// EffectBlocks also lists 1022 as a block of its own. Group, param and range are the same as those
// of 1024 in kCommon.
constexpr Indexed kAuxFxChannel = {1022, "AUX FX Channel", 0, 15, 3, 60, {20, 410, 194, 22, true, 1}, kBox};

// Aux override rows, in pairs of AUX 1 and AUX 2.
constexpr Indexed kOverrides[] = {
    {3167, "Override", 0, 1, 27, 102, {70, 72, 50, 32, true, 1}, {0, 50, 0, false, true, 0}},
    {3169, "Override", 0, 1, 31, 102, {70, 238, 50, 32, true, 1}, {0, 50, 0, false, true, 0}},
    {3162, "Chain", 0, 8191, 27, 101, {130, 72, 160, 32, true, 1}, {0, 160, 0, true, true, 0}},
    {3164, "Chain", 0, 8191, 31, 101, {130, 238, 160, 32, true, 1}, {0, 160, 0, true, true, 0}},
    {3171, "Output", 0, 2, 29, 122, {-300, 72, 50, 32, true, 1}, {0, 50, 0, false, true, 1}},
    {3173, "Output", 0, 2, 33, 122, {-300, 238, 50, 32, true, 1}, {0, 50, 0, false, true, 1}},
    {3174, "Mod Override", 0, 255, 27, 103, {320, 72, 130, 32, true, 1}, {0, 130, 0, true, true, 0}},
    {3175, "Mod Override", 0, 255, 31, 103, {320, 238, 130, 32, true, 1}, {0, 130, 0, true, true, 0}},
};

// The eight rows of each MIDI channel: block base, caption (before the
// channel number, or whole), range, group, label id, value width, and
// whether channels 5 to 16 show it.
struct ChannelBlock {
    // Channel c, counted from 0, sits at base + c, so the block at 3300 ends at 3315. The space
    // above 3115 is not all free: kOverrides uses indices from 3162 to 3175.
    int base;
    const char* caption;
    bool numbered; // caption followed by the channel number
    int min, max, group, param, valueWidth;
    // When false, the rows of channels 5 to 16 are still built, but with visible false.
    bool allVisible;
};
constexpr ChannelBlock kChannelBlocks[] = {
    {3000, "", true, 0, 1, 13, 100, 40, false},
    {3100, "", true, 0, 2, 19, 117, 40, false},
    {3200, "", true, 0, 2, 25, 117, 40, false},
    {3300, "AUX 1", false, -1, 100, 17, 69, 50, false},
    {3400, "AUX 2", false, -1, 100, 23, 69, 50, false},
    {3500, "AUX 1 chn ", true, -1, 127, 15, 100, 40, true},
    {3600, "AUX 2 chn ", true, -1, 127, 21, 100, 40, true},
    {3700, "Out  ", true, -1, 127, 46, 100, 40, true},
};

// EqRows copies this look and overwrites the valueLabWidth of 0 with the row's own width, so the 0
// does not reach a Row.
constexpr Look kEqKnob{3, 0, 1, true, true, 140};
// The align of 0 holds for groups 9 and 5; EqRows changes it to 1 for group 11.
constexpr Look kEqBox{0, 0, 0, false, true, 0};

// The compressor's three bands take six rows each, and each later band is the one before it with
// 12 added to xIndex and 210 to left: Attack is 2245 at left 273, then 2257 at 483, then 2269 at
// 693. A change to the range or place of one band needs the same change in the other two to keep
// them alike.
struct EqRow {
    int xIndex;
    const char* caption;
    int min, max, group, param, left, top, width, height;
    bool knob;
    int valueWidth;
};

// EQ (group 9), compressor (5) and the pair's settings (11), in set-up order.
constexpr EqRow kEq[] = {
    {2189, "In/Out", 0, 1, 9, 104, 22, 38, 50, 32, false, 50},
    {2191, "Gain", -127, 48, 9, 107, 119, 26, 60, 80, true, 52},
    {2193, "Freq", -11, 127, 9, 108, 119, 111, 60, 80, true, 60},
    {2195, "Out Gain", -127, 48, 9, 107, 32, 89, 60, 80, true, 52},
    {2197, "Gain", -127, 48, 9, 107, 205, 26, 60, 80, true, 52},
    {2199, "Freq", -11, 127, 9, 108, 205, 111, 60, 80, true, 60},
    {2201, "Gain", -127, 48, 9, 107, 293, 26, 60, 80, true, 52},
    {2203, "Freq", -11, 127, 9, 108, 293, 111, 60, 80, true, 60},
    {2205, "Width", 0, 151, 9, 109, 357, 74, 60, 80, true, 45},
    {2207, "Gain", -127, 48, 9, 107, 444, 26, 60, 80, true, 52},
    {2209, "Freq", 0, 127, 9, 108, 444, 111, 60, 80, true, 60},
    {2211, "Width", 0, 151, 9, 109, 507, 74, 60, 80, true, 45},
    {2213, "Gain", -127, 48, 9, 107, 594, 26, 60, 80, true, 52},
    {2215, "Freq", 0, 127, 9, 108, 594, 111, 60, 80, true, 60},
    {2217, "Width", 0, 150, 9, 109, 657, 74, 60, 80, true, 45},
    {2231, "In/Out", 0, 1, 5, 104, 22, 45, 50, 32, false, 50},
    {2233, "SC Input", 0, 2, 5, 105, 22, 87, 70, 32, false, 70},
    {2235, "Fdbk Com Prs", 0, 1, 5, 104, 22, 135, 70, 32, false, 50},
    {2237, "Out Gain", -128, 48, 5, 107, 115, 25, 70, 80, true, 52},
    {2239, "ComPrsChar", 0, 2, 5, 106, 186, 25, 70, 32, false, 70},
    {2241, "Crossover 1", -11, 127, 5, 108, 115, 111, 70, 80, true, 60},
    {2243, "Crossover 2", -11, 127, 5, 108, 186, 111, 70, 80, true, 60},
    {2245, "Attack", 0, 254, 5, 110, 273, 26, 60, 80, true, 60},
    {2247, "Release", 0, 255, 5, 111, 337, 26, 60, 80, true, 60},
    {2249, "Smth", 0, 254, 5, 110, 401, 26, 60, 80, true, 60},
    {2251, "Ratio", 0, 89, 5, 112, 273, 111, 60, 80, true, 60},
    {2253, "Threshold", -127, 0, 5, 107, 337, 111, 60, 80, true, 52},
    {2255, "MakeUp", -128, 48, 5, 107, 401, 111, 60, 80, true, 52},
    {2257, "Attack", 0, 254, 5, 110, 483, 26, 60, 80, true, 60},
    {2259, "Release", 0, 255, 5, 111, 547, 26, 60, 80, true, 60},
    {2261, "Smth", 0, 254, 5, 110, 611, 26, 60, 80, true, 60},
    {2263, "Ratio", 0, 89, 5, 112, 483, 111, 60, 80, true, 60},
    {2265, "Threshold", -127, 0, 5, 107, 547, 111, 60, 80, true, 52},
    {2267, "MakeUp", -128, 48, 5, 107, 611, 111, 60, 80, true, 52},
    {2269, "Attack", 0, 254, 5, 110, 693, 26, 60, 80, true, 60},
    {2271, "Release", 0, 255, 5, 111, 757, 26, 60, 80, true, 60},
    {2273, "Smth", 0, 254, 5, 110, 821, 26, 60, 80, true, 60},
    {2275, "Ratio", 0, 89, 5, 112, 693, 111, 60, 80, true, 60},
    {2277, "Threshold", -127, 0, 5, 107, 757, 111, 60, 80, true, 52},
    {2279, "MakeUp", -128, 48, 5, 107, 821, 111, 60, 80, true, 52},
    {2282, "Order", 0, 1, 11, 113, 323, 3, 182, 21, false, 120},
    {2283, "Bypass", 0, 1, 11, 114, 535, 3, 210, 21, false, 140},
    {2284, "Mode", 0, 1, 11, 115, 140, 3, 132, 21, false, 90},
};

// A continuous controller's rows: position, caption, range, parameter, label id.
struct ControllerRow {
    // Added to ten times the controller number to give xIndex, so it must stay below 10 or it
    // would run into the next controller's rows. Neither table uses position 1, and position is
    // not p: position 2 goes with p 1, and position 6 with p 7.
    int position;
    const char* caption;
    int min, max, p, param;
};
constexpr ControllerRow kKnob[] = {
    {0, "Destination", -1, 181, 0, 188}, {2, "Scale", -300, 300, 1, 19}, {3, "Offset", -128, 127, 2, 0},
    {4, "Entry", -1, 127, 5, 37},        {5, "Exit", -1, 127, 6, 37},    {6, "Curve", 1, 3, 7, 14},
    {7, "Mode", -1, 0, 14, 67},
};

struct RibbonSectionRow {
    ControllerRow row;
    // Top and height are missing here because they are the same for the whole table; RibbonRows
    // sets them to 60 and 22.
    int left, width;
    Look look;
};
// Differs from kKnob in more than layout: position 3 is captioned Add instead of Offset, the curve
// runs from 1 to 9 instead of 1 to 3, and there is no position 7.
constexpr RibbonSectionRow kRibbonSection[] = {
    {{0, "Destination", -1, 181, 0, 188}, 290, 130, {0, 130, 1, false, false, 0}},
    {{2, "Scale", -300, 300, 1, 19}, 440, 50, {5, 50, 1, true, false, 140}},
    {{3, "Add", -128, 127, 2, 0}, 500, 50, {5, 50, 1, true, false, 140}},
    {{4, "Entry", -1, 127, 5, 37}, 700, 50, {5, 50, 1, true, false, 140}},
    {{5, "Exit", -1, 127, 6, 37}, 760, 50, {5, 50, 1, true, false, 0}},
    {{6, "Curve", 1, 9, 7, 14}, 580, 100, {0, 100, 1, false, false, 140}},
};

// Three offsets are used out of a stride of four, so the sections start at 1003, 1007 and 1011,
// and 1006 and 1010 have no row.
struct RibbonBaseRow {
    int offset; // from 1003 + 4 * (section - 1)
    const char* caption;
    int min, max, param, left, width, height;
    Look look;
};
constexpr RibbonBaseRow kRibbonBase[] = {
    {0, "Configuration", 0, 1, 23, 10, 130, 22, {0, 130, 1, false, false, 0}},
    {1, "Spring", 0, 1, 9, 160, 50, 30, {0, 50, 1, false, false, 140}},
    {2, "Center", 0, 127, 0, 220, 50, 30, {5, 50, 1, true, false, 140}},
};

// Pairs with kZone by xIndex, not by position: both list the same 27 indices, in different orders.
// A row added to kZone alone would get neither bounds nor look from this table.
constexpr Placement kZonePlaces[] = {
    {2, {223, 8, 50, 32, true, 0}, {1, 40, 0, false, true, 0}},
    {3, {15, 54, 98, 24, true, 0}, {0, 40, 1, false, true, 0}},
    {4, {15, 78, 190, 24, true, 0}, {0, 112, 1, false, true, 0}},
    {11, {15, 126, 103, 24, true, 0}, {5, 50, 1, true, true, 140}},
    {12, {15, 150, 103, 24, true, 0}, {5, 30, 1, true, true, 140}},
    {13, {143, 150, 112, 17, true, 0}, {1, 30, 1, false, true, 0}},
    {14, {143, 126, 133, 24, true, 0}, {0, 65, 1, true, true, 140}},
    {17, {420, -27, 58, 24, false, 0}, {5, 70, 1, true, true, 140}},
    {18, {764, -27, 58, 24, false, 0}, {5, 70, 1, true, true, 140}},
    {21, {418, 38, 128, 22, true, 0}, {5, 60, 1, true, true, 140}},
    {19, {418, 62, 128, 22, true, 0}, {0, 70, 1, false, true, 0}},
    {22, {-573, 172, 97, 17, false, 0}, {1, 30, 1, false, true, 0}},
    {26, {283, 9, 55, 180, true, 0}, {4, 40, 0, true, true, 120}},
    {27, {343, 9, 55, 180, true, 0}, {4, 40, 0, true, true, 120}},
    {28, {353, 112, 60, 78, true, 2}, {3, 40, 1, true, true, 140}},
    {29, {474, 112, 60, 78, true, 2}, {3, 40, 1, true, true, 140}},
    {31, {573, 88, 100, 22, true, 0}, {5, 45, 1, true, true, 140}},
    {33, {680, 88, 80, 22, true, 0}, {5, 38, 1, true, true, 140}},
    {36, {573, 62, 187, 22, true, 0}, {0, 110, 1, false, true, 0}},
    {34, {938, 9, 58, 24, false, 0}, {5, 70, 1, true, true, 140}},
    {35, {938, 141, 58, 24, false, 0}, {5, 70, 1, true, true, 140}},
    {93, {128, -36, 189, 24, false, 0}, {0, 220, 1, true, true, 140}},
    {5, {573, 126, 160, 22, true, 1}, {5, 50, 1, true, true, 140}},
    {95, {573, 150, 160, 22, true, 1}, {5, 50, 1, true, true, 140}},
    {40, {-150, 102, 190, 22, false, 0}, {0, 112, 1, false, true, 0}},
    {37, {573, 38, 135, 22, true, 0}, {0, 80, 1, false, true, 0}},
    {38, {720, 38, 40, 22, true, 0}, {5, 38, 1, true, true, 140}},
};

constexpr Look kRiffLed{1, 130, 1, false, true, 0};
constexpr Look kRiffBox{0, 110, 1, false, true, 0};
constexpr Look kRiffKey{5, 46, 1, true, true, 0};
constexpr Look kRiffHidden{0, 100, 1, false, true, 0};
// A box of 100 by 100 with its corner at -100, -100 ends at 0, 0, so it stays outside the pane
// even apart from visible being false.
constexpr Bounds kOffPane{-100, -100, 100, 100, false, 1};

// Riff rows 277, 281, 282, 285 and 286, whose range is 0 to 0, have no entry here, so code that
// looks up a placement for a riff row must cope with finding none.
constexpr Placement kRiffPlaces[] = {
    {257, {105, 21, 63, 24, true, 1}, kRiffLed},
    {260, {185, 21, 291, 24, true, 1}, {0, 250, 1, true, true, 140}},
    {262, {185, 182, 125, 24, true, 1}, {0, 80, 1, false, true, 0}},
    {263, {46, 208, 93, 24, true, 1}, kRiffLed},
    {264, {46, 182, 93, 24, true, 1}, kRiffLed},
    {270, {46, 260, 93, 24, true, 1}, kRiffLed},
    {271, {46, 286, 93, 24, true, 1}, kRiffLed},
    {272, {570, 56, 190, 24, true, 1}, kRiffBox},
    {273, {570, 82, 190, 24, true, 1}, kRiffBox},
    {278, {330, 182, 98, 24, true, 1}, {5, 40, 1, true, true, 0}},
    {288, {450, 208, 310, 24, true, 1}, {2, 50, 1, true, true, 200}},
    {290, {450, 182, 310, 24, true, 1}, {2, 50, 1, true, true, 200}},
    {291, {185, 208, 125, 24, true, 1}, {5, 60, 1, true, true, 0}},
    {274, {570, 108, 190, 24, true, 1}, kRiffBox},
    {275, {570, 134, 190, 24, true, 1}, kRiffBox},
    {276, {185, 234, 150, 24, true, 1}, {0, 100, 1, false, true, 0}},
    {265, {31, 102, 50, 20, false, 0}, kRiffKey},
    {266, {8, 55, 50, 20, false, 0}, kRiffKey},
    {267, {60, 55, 50, 20, false, 0}, kRiffKey},
    {268, {8, 79, 50, 20, false, 0}, kRiffKey},
    {269, {60, 79, 50, 20, false, 0}, kRiffKey},
    {292, kOffPane, kRiffHidden},
    {250, kOffPane, kRiffHidden},
    {251, kOffPane, kRiffHidden},
    {252, kOffPane, kRiffHidden},
    {253, kOffPane, kRiffHidden},
    {254, kOffPane, kRiffHidden},
    {255, kOffPane, kRiffHidden},
};

// Taking the table as an array reference lets N be deduced, so a table can grow without a count to
// update. The result keeps table order, which is the order of description. bounds and look stay
// empty, and owner is set for a program chooser row alone.
template <size_t N> std::vector<Row> addressedRows(const Addressed (&table)[N], int group) {
    std::vector<Row> rows;
    for (const auto& a : table) {
        Row r;
        r.xIndex = a.xIndex;
        // fromLatin1 turns each byte into one character, so captions in the tables must stay
        // within Latin-1; a multi-byte UTF-8 character would come out as several.
        r.caption = QString::fromLatin1(a.caption);
        r.min = a.min;
        r.max = a.max;
        r.group = group;
        r.param = a.param;
        r.addressed = true;
        r.s = a.s;
        r.p = a.p;
        if (a.programChooser) {
            // Its menu goes to the zone's program chooser, an owner of its own.
            VtxOwners::Route route = VtxOwners::RouteOf(VtxOwners::Code(VtxOwners::Domain::Multi), group);
            // The route is first built as for the rest of the group and then has its menu key
            // alone replaced, so its other parts stay as they were. The literal 43 equals the
            // group that ZoneRows passes in.
            route.menu = VtxOwners::Key{VtxOwners::Domain::Multi, 43};
            r.owner = route;
        }
        rows.push_back(r);
    }
    return rows;
}

// Fills bounds and look, which addressedRows does not, and leaves addressed false, which marks the
// row for description by index.
Row indexedRow(const Indexed& x) {
    Row r;
    r.xIndex = x.xIndex;
    r.caption = QString::fromLatin1(x.caption);
    r.min = x.min;
    r.max = x.max;
    r.group = x.group;
    r.param = x.param;
    r.bounds = x.bounds;
    r.look = x.look;
    return r;
}

} // namespace

std::vector<Row> ZoneRows() {
    return addressedRows(kZone, 43);
}

std::vector<Row> RiffRows() {
    return addressedRows(kRiff, 35);
}

std::vector<Row> CommonRows() {
    std::vector<Row> rows;
    for (const auto& x : kCommon)
        rows.push_back(indexedRow(x));
    return rows;
}

// A caller that wants all the effect rows has to add this one itself, since the result of
// EffectRows leaves it out.
Row EffectChannelRow() {
    return indexedRow(kAuxFxChannel);
}

// Returns 136 rows: 16 channels of 8 blocks, then the 8 overrides. The channel loop is the outer
// one, so the order is 3000, 3100 and so on up to 3700, then 3001, and not ascending by index.
std::vector<Row> EffectRows() {
    std::vector<Row> rows;
    for (int c = 0; c < 16; ++c)
        for (const auto& b : kChannelBlocks) {
            Row r;
            r.xIndex = b.base + c;
            // c counts from 0 but the caption from 1, so index 3502 reads "AUX 1 chn 3". An empty
            // caption with numbered set gives the bare number.
            r.caption = b.numbered ? QString::fromLatin1(b.caption) + QString::number(c + 1)
                                   : QString::fromLatin1(b.caption);
            r.min = b.min;
            r.max = b.max;
            r.group = b.group;
            r.param = b.param;
            // Channels are 60 apart, from left 9 for channel 1 to 909 for channel 16. The eight
            // rows of one channel all get the same rectangle and differ in visible alone, so
            // showing two blocks in the same parent would stack them.
            r.bounds = Bounds{9 + 60 * c, 7, 40, 32, c < 4 || b.allVisible, 1};
            r.look = Look{0, b.valueWidth, 0, false, true, 0};
            rows.push_back(r);
        }
    for (const auto& x : kOverrides)
        rows.push_back(indexedRow(x));
    return rows;
}

std::vector<Row> EqRows() {
    std::vector<Row> rows;
    for (const auto& e : kEq) {
        Row r;
        r.xIndex = e.xIndex;
        r.caption = QString::fromLatin1(e.caption);
        r.min = e.min;
        r.max = e.max;
        r.group = e.group;
        r.param = e.param;
        // These two rows get full bounds like the others but start hidden; 2284, the third row of
        // group 11, starts visible.
        const bool hidden = e.xIndex == 2282 || e.xIndex == 2283;
        const int backStyle = e.group == 11 ? 1 : 0;
        r.bounds = Bounds{e.left, e.top, e.width, e.height, !hidden, backStyle};
        Look look = e.knob ? kEqKnob : kEqBox;
        look.valueLabWidth = e.valueWidth;
        // Group 11 has no knob rows, so this changes the align of kEqBox from 0 to 1; kEqKnob has
        // 1 already.
        if (e.group == 11)
            look.align = 1;
        r.look = look;
        rows.push_back(r);
    }
    return rows;
}

// Returns 63 rows, seven for each of nine controllers. The number n serves twice, as the tens of
// xIndex and as i in the address: Entry of controller 19 is xIndex 194 with s 2, i 19, p 5. bounds
// and look stay empty.
std::vector<Row> KnobRows() {
    std::vector<Row> rows;
    for (int n = 19; n <= 27; ++n)
        for (const auto& k : kKnob) {
            Row r;
            r.xIndex = 10 * n + k.position;
            r.caption = QString::fromLatin1(k.caption);
            r.min = k.min;
            r.max = k.max;
            r.group = 370;
            r.param = k.param;
            r.addressed = true;
            r.s = 2;
            r.i = n;
            r.p = k.p;
            rows.push_back(r);
        }
    return rows;
}

// Returns two kinds of row under group 372: first 9 base rows without an address, then 18
// destination rows with one. Code that walks the result has to check addressed for each row.
std::vector<Row> RibbonRows() {
    std::vector<Row> rows;
    for (int s = 1; s <= 3; ++s)
        for (const auto& b : kRibbonBase) {
            Row r;
            // Section 3 with offset 2 gives 1003 + 8 + 2 = 1013, the highest base index.
            r.xIndex = 1003 + 4 * (s - 1) + b.offset;
            r.caption = QString::fromLatin1(b.caption);
            r.min = b.min;
            r.max = b.max;
            r.group = 372;
            r.param = b.param;
            r.bounds = Bounds{b.left, 60, b.width, b.height, true, 1};
            r.look = b.look;
            rows.push_back(r);
        }
    for (int i = 11; i <= 13; ++i)
        for (const auto& x : kRibbonSection) {
            Row r;
            // Curve of section 12 is 10 * 12 + 6 = 126, addressed by s 2, i 12, p 7. Neither left
            // nor top depends on i, so the three sections share the same places.
            r.xIndex = 10 * i + x.row.position;
            r.caption = QString::fromLatin1(x.row.caption);
            r.min = x.row.min;
            r.max = x.row.max;
            r.group = 372;
            r.param = x.row.param;
            r.addressed = true;
            r.s = 2;
            r.i = i;
            r.p = x.row.p;
            r.bounds = Bounds{x.left, 60, x.width, 22, true, 1};
            r.look = x.look;
            rows.push_back(r);
        }
    return rows;
}

std::vector<Placement> ZonePlacements() {
    return {std::begin(kZonePlaces), std::end(kZonePlaces)};
}

std::vector<Placement> RiffPlacements() {
    return {std::begin(kRiffPlaces), std::end(kRiffPlaces)};
}

// Both ends of a block are inclusive. This one spans 95 indices while kZone has 27 rows, so an
// index inside a block need not have a row that describes it.
std::vector<Block> ZoneBlocks() {
    return {{2, 96}};
}

std::vector<Block> RiffBlocks() {
    return {{250, 292}};
}

// Covers the ribbon rows as well as the common ones: base rows 1003 to 1013 fall in the first
// block and destination rows 110 to 136 in the second.
std::vector<Block> CommonBlocks() {
    return {{1003, 1029}, {110, 140}};
}

// Creation order is not index order here: the override block 3162 to 3175 comes before 3100 to
// 3115, and 1022 comes last. The eight channel blocks have 16 indices each, one per channel, and
// must grow along with the channel loop in EffectRows.
std::vector<Block> EffectBlocks() {
    return {{3000, 3015}, {3162, 3175}, {3100, 3115}, {3200, 3215}, {3300, 3315},
            {3400, 3415}, {3500, 3515}, {3600, 3615}, {3700, 3715}, {1022, 1022}};
}

std::vector<Block> EqBlocks() {
    return {{2189, 2284}};
}

std::vector<Block> WheelBlocks() {
    return {{0, 27}};
}

std::vector<Block> PressureBlocks() {
    return {{30, 37}};
}

std::vector<Block> PedalCCBlocks() {
    return {{80, 97}};
}

// Split in two because 80 to 97 belongs to the pedals and 110 to 140 to CommonBlocks. Index 140 is
// in both that list and this one, so the two lists cannot serve one array without a clash.
std::vector<Block> SliderBlocks() {
    return {{40, 77}, {140, 187}};
}

// Has to match the loop in KnobRows, whose first index is 190 and whose last is 10 * 27 + 7 = 277.
std::vector<Block> KnobBlocks() {
    return {{190, 277}};
}

// The family order is kept as creation order and is not ascending: the pedals at 80 to 97 come
// before the sliders at 40 to 77. A new family has to be added to this list as well as given its
// own function.
std::vector<Block> ControllerBlocks() {
    std::vector<Block> blocks;
    for (const auto& family :
         {WheelBlocks(), PressureBlocks(), PedalCCBlocks(), SliderBlocks(), KnobBlocks()})
        blocks.insert(blocks.end(), family.begin(), family.end());
    return blocks;
}

// Switch pedals 1a, 1b, 2a, 2b.
std::vector<Block> PedalSWBlocks() {
    std::vector<Block> blocks;
    // Each number gives 29 indices, such as 1700 to 1728 for 17.
    for (int n : {5, 6, 7, 17})
        blocks.push_back({100 * n, 100 * n + 28});
    return blocks;
}

// Key triggers 1 to 12: 31 indices each.
std::vector<Block> KeySWBlocks() {
    std::vector<Block> blocks;
    // The last block ends at 2930, below the pads, which start at 3000.
    for (int n = 18; n <= 29; ++n)
        blocks.push_back({100 * n, 100 * n + 30});
    return blocks;
}

// Sequencer, arpeggiator latch and switch, variation, front-panel switches.
std::vector<Block> SwitchBlocksNQE() {
    std::vector<Block> blocks;
    // The gaps are deliberate in effect: 5, 6, 7 and 17 are in PedalSWBlocks, and 18 to 29 in
    // KeySWBlocks. A number present in two lists would make SwitchBlocks return the same indices
    // twice.
    for (int n : {1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16})
        blocks.push_back({100 * n, 100 * n + 28});
    return blocks;
}

// The pads: four panes of four, each pad a switch-type block, so the pads
// page finds its rows in place.
std::vector<Block> PadBlocks() {
    std::vector<Block> blocks;
    // The last pad gives 4500 to 4528. The pads follow on from the key triggers in steps of 100,
    // so no pad block overlaps another switch block.
    for (int pad = 0; pad < 16; ++pad)
        blocks.push_back({3000 + 100 * pad, 3000 + 100 * pad + 28});
    return blocks;
}

// Joins 4, 12, 13 and 16 blocks into 45, with no index in two of them. The families are joined in
// this order, which is not ascending: 500 comes first and 100 follows the key triggers.
std::vector<Block> SwitchBlocks() {
    std::vector<Block> blocks;
    for (const auto& family : {PedalSWBlocks(), KeySWBlocks(), SwitchBlocksNQE(), PadBlocks()})
        blocks.insert(blocks.end(), family.begin(), family.end());
    return blocks;
}

} // namespace New_SetupModule::Rows
