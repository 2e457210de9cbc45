/*
 * Describes the global settings controls as constant rows: where each stands, its range, the key
 * of its value text and the group that decides its behaviour. G and E fill in what the rows of one
 * kind share, so the tables list only the differences. Two functions hand the tables out as spans,
 * and New_MasterModule.cpp applies them to its controls. The row number is the global parameter
 * number, and code there tests some of these numbers directly, so a number can't be changed in one
 * place alone.
 */
#include "editors/master/New_MasterModule.h"

#include <array>

namespace New_MasterModule {

namespace {

using ControlRows::Row;
using ControlRows::Table;

// A row of the global page: 24 high, visible, no background, caption left of
// the value, slider length 100.
constexpr Row G(int no, const char* caption, int min, int max, int key, int domain, int left, int top,
                int width, int kind, int box, bool bevel, int group, int sliderSize = 100) {
    Row r;
    r.table = Table::Master;
    r.index = no;
    r.left = left;
    r.top = top;
    r.width = width;
    r.height = 24;
    r.visible = true;
    r.backStyle = 0;
    // The owner in New_MasterModule.cpp takes the parameter number from xIndex, not from the slot,
    // so xIndex and index must stay equal.
    r.xIndex = no;
    r.caption = caption;
    r.domainType = ControlRows::kMasterDomain;
    r.min = min;
    r.max = max;
    r.domain = domain;
    r.paramType = 0;
    // For these groups this is the key given to Let_MASTER_Label, so it chooses the words and not
    // the parameter: "SW 1" to "SW 3" share key 240.
    r.param = key;
    r.group = group;
    r.cntType = kind;
    r.valueLabWidth = box;
    r.align = 1;
    r.hasBevel = bevel;
    r.hasCaption = true;
    r.sliderSize = sliderSize;
    return r;
}

constexpr int kBox = ControlRows::kBox, kLabel = ControlRows::kLabelButton, kSlider = ControlRows::kHSlider;

// Groups 31 and 32 both start at top 28 and step by 28, so the twelfth line lies at 28 + 11 * 28 =
// 336. The ranges also limit the menus, which run from min to max: key 240 has words up to 8, but
// the SW rows end at 6, so their menus end with "Favorite Dec".
constexpr Row kGlobalPage[] = {
    // Main 1.
    G(4, "Tune", -100, 100, 221, 1, 12, 28, 131, kLabel, 50, true, 31),
    G(6, "Transpose", -128, 100, 203, 1, 12, 56, 131, kLabel, 50, true, 31),
    G(70, "FX Mode", 0, 1, 225, 0, 12, 84, 191, kBox, 110, false, 31),
    G(103, "Display", 0, 2, 230, 0, 12, 112, 180, kBox, 80, false, 31),
    G(104, "Show Controllers", 0, 1, 231, 0, 12, 140, 180, kBox, 80, false, 31),
    G(105, "Auto Power Off", 0, 1, 232, 0, 12, 168, 180, kBox, 80, false, 31),
    G(106, "PowerOff time", 0, 5, 233, 0, 12, 196, 180, kBox, 80, false, 31),
    G(107, "Audio Input", 0, 1, 234, 0, 12, 224, 180, kBox, 80, false, 31),
    G(24, "Clock source", 0, 1, 216, 0, 12, 252, 180, kBox, 80, false, 31),
    G(109, "OutPair B Mode", 0, 1, 235, 0, 12, 280, 180, kBox, 80, false, 31),
    G(110, "Audio Out S/M", 0, 1, 236, 0, 12, 308, 180, kBox, 80, false, 31),
    G(111, "Multicontrollers", 0, 1, 237, 0, 12, 336, 180, kBox, 80, false, 31),
    // Main 2.
    G(8, "Velocity Map", 1, 10, 204, 1, 12, 28, 180, kBox, 100, false, 32),
    G(10, "Pressure Map", 1, 7, 205, 1, 12, 56, 180, kBox, 100, false, 32),
    G(12, "Intonation", 0, 2048, 222, 1, 12, 84, 180, kBox, 120, false, 32),
    G(14, "Key", 0, 11, 223, 1, 200, 84, 52, kBox, 26, true, 32),
    G(20, "Drum Remap", 0, 1, 213, 0, 12, 112, 190, kBox, 100, false, 32),
    G(204, "Pedal Noise", 0, 1, 238, 0, 12, 140, 190, kBox, 100, false, 32),
    G(205, "User Type", 0, 1, 239, 0, 12, 168, 190, kBox, 100, false, 32),
    G(206, "SW 1", -1, 6, 240, 0, 12, 196, 190, kBox, 100, false, 32),
    G(207, "SW 2", -1, 6, 240, 0, 12, 224, 190, kBox, 100, false, 32),
    G(208, "SW 3", -1, 6, 240, 0, 12, 252, 190, kBox, 100, false, 32),
    G(209, "CP 1", -1, 4, 243, 0, 12, 280, 190, kBox, 100, false, 32),
    G(210, "CP 2", -1, 4, 243, 0, 12, 308, 190, kBox, 100, false, 32),
    G(211, "Rotary Override", 0, 1, 241, 0, 12, 336, 190, kBox, 100, false, 32),
    // MIDI.
    G(43, "Destination", 1, 7, 201, 0, 12, 28, 190, kBox, 120, false, 33),
    G(301, "Change Multi", 1, 2, 242, 1, 12, 56, 190, kBox, 80, false, 33),
    G(59, "Bank Select", 1, 3, 211, 1, 12, 84, 128, kBox, 60, false, 33),
    G(53, "Program Change Mode", 0, 2, 210, 1, 12, 112, 188, kBox, 70, false, 33),
    G(60, "Local Keyboard", 0, 16, 212, 1, 12, 140, 188, kBox, 90, false, 33),
    G(58, "Sysex ID", 0, 127, 0, 1, 12, 168, 108, kBox, 40, false, 33),
    G(400, "", 20, 320, 250, 0, 22, 264, 220, kSlider, 1, false, 33, 220),
    G(401, "", 0, 99, 250, 0, 22, 292, 220, kSlider, 1, false, 33, 220),
};

// The effect routing: per channel, all at one place and size.
constexpr const char* kChannelCaptions[16] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                              "9", "10", "11", "12", "13", "14", "15", "16"};
constexpr const char* kAux1Captions[16] = {"AUX 1 chn 1",  "AUX 1 chn 2",  "AUX 1 chn 3",  "AUX 1 chn 4",
                                           "AUX 1 chn 5",  "AUX 1 chn 6",  "AUX 1 chn 7",  "AUX 1 chn 8",
                                           "AUX 1 chn 9",  "AUX 1 chn 10", "AUX 1 chn 11", "AUX 1 chn 12",
                                           "AUX 1 chn 13", "AUX 1 chn 14", "AUX 1 chn 15", "AUX 1 chn 16"};
constexpr const char* kAux2Captions[16] = {"AUX 2 chn 1",  "AUX 2 chn 2",  "AUX 2 chn 3",  "AUX 2 chn 4",
                                           "AUX 2 chn 5",  "AUX 2 chn 6",  "AUX 2 chn 7",  "AUX 2 chn 8",
                                           "AUX 2 chn 9",  "AUX 2 chn 10", "AUX 2 chn 11", "AUX 2 chn 12",
                                           "AUX 2 chn 13", "AUX 2 chn 14", "AUX 2 chn 15", "AUX 2 chn 16"};

// Unlike G this sets a background style, makes every row a box and takes height, alignment and the
// caption flag from the caller. The code lands in param, where RoutingText gets it from.
constexpr Row E(int no, const char* caption, int left, int top, int width, int height, int min, int max,
                int code, int group, int box, int align, bool bevel, bool hasCaption) {
    Row r;
    r.table = Table::Master;
    r.index = no;
    r.left = left;
    r.top = top;
    r.width = width;
    r.height = height;
    r.visible = true;
    r.backStyle = 1;
    r.xIndex = no;
    r.caption = caption;
    r.domainType = ControlRows::kMasterDomain;
    r.min = min;
    r.max = max;
    r.domain = 0;
    r.paramType = 0;
    r.param = code;
    r.group = group;
    r.cntType = ControlRows::kBox;
    r.valueLabWidth = box;
    r.align = align;
    r.hasBevel = bevel;
    r.hasCaption = hasCaption;
    r.sliderSize = 0;
    return r;
}

// One line of sixteen channel controls. base is the parameter of channel 1, and captions must
// point at sixteen texts, because the fill below reads index 0 to 15.
struct ChannelRow {
    int base;
    const char* const* captions;
    int min, max, code, group, box;
};
constexpr ChannelRow kChannelRows[] = {
    {kAllocation, kChannelCaptions, 0, 1, 100, 7, 40}, {kAux1Point, kChannelCaptions, 0, 2, 117, 13, 40},
    {kAux2Point, kChannelCaptions, 0, 2, 117, 21, 40}, {kAux1Level, kAux1Captions, -1, 127, 116, 11, 50},
    {kAux2Level, kAux2Captions, -1, 127, 116, 19, 50},
};

constexpr auto kEffectRows = [] {
    // Five lines of sixteen plus eight bus controls make 88. The size has to match: one row too
    // many stops the compile, since this runs as a constant expression, while one too few leaves a
    // default row at the end that Initialize_VTXMSTeffect would still use.
    std::array<Row, 5 * 16 + 8> rows{};
    size_t n = 0;
    // Channel k + 1 gets parameter base + k and left 9 + 59 * k: for channel 16 the allocation is
    // 3015 at 894, and its right edge, 934, still fits the window width of 952.
    for (const ChannelRow& c : kChannelRows)
        for (int k = 0; k < 16; ++k)
            rows[n++] = E(c.base + k, c.captions[k], 9 + 59 * k, 7, 40, 32, c.min, c.max, c.code, c.group,
                          c.box, 0, false, true);
    // Four controls for each AUX bus; the second set lies 148 lower than the first. Their numbers,
    // 3162 to 3175, fall between the sixteen send points from 3100 and those from 3200, so no slot
    // is used twice.
    const Row bus[] = {
        E(3167, "Override", 131, 73, 99, 24, 0, 2, 102, 23, 40, 1, false, true),
        E(3162, "Chain", 244, 73, 218, 24, 0, 8191, 101, 23, 180, 1, true, true),
        E(3174, "Mod Override", 531, 73, 204, 24, 0, 255, 103, 23, 130, 1, true, true),
        E(3171, "AUX 1 Override Chain Output", 466, 102, 34, 11, 0, 2, 122, 25, 180, 1, false, false),
        E(3169, "Override", 131, 221, 99, 24, 0, 2, 102, 27, 40, 1, false, true),
        E(3164, "Chain", 244, 221, 218, 24, 0, 8191, 101, 27, 180, 1, true, true),
        E(3175, "Mod Override", 531, 221, 204, 24, 0, 255, 103, 27, 130, 1, true, true),
        E(3173, "AUX 2 Override Chain Output", 531, 250, 34, 11, 0, 2, 122, 29, 180, 1, false, false),
    };
    for (const Row& r : bus)
        rows[n++] = r;
    return rows;
}();

} // namespace

std::span<const ControlRows::Row> GlobalPageRows() {
    // The span points at a constant with static storage, so callers may keep it.
    return kGlobalPage;
}

std::span<const ControlRows::Row> EffectRoutingRows() {
    return kEffectRows;
}

} // namespace New_MasterModule
