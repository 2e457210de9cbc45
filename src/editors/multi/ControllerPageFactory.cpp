/*
 * Turns a page number into a controller page of the multi editor. Except for the pads, the pages
 * share one class and differ only in the Spec that a function here returns. A Spec is filled by
 * position, so its values must keep their order. Each block entry starts with group, first grid
 * index, caption and top, and a Spec ends with the page's working top and height.
 */
#include "editors/multi/ControllerPageFactory.h"

#include "editors/multi/MultiControllerPage.h"
#include "editors/multi/Multi_PadsCon.h"

namespace {

using Page = MultiControllerPage;
using Kind = Page::BlockKind;
using Rule = Page::AdditionRule;

// Tops grow by the block height: 30, 84 and 138 are 54 apart. First indices are 10 apart, and each
// block's mode lies 7 above its first index, so Mod Wheel has its mode at 27.
Page::Spec wheels() {
    return {
        "Multi_WheelCon",
        Kind::Continuous,
        54,
        {{7, 0, "Pitch Up", 30, false}, {7, 10, "Pitch Down", 84, false}, {7, 20, "Mod Wheel", 138, true}},
        2,
        10,
        {7},
        Rule::None,
        false,
        {},
        {},
        250,
        420};
}

// Slider 5 starts at 140 instead of 80 because 80 and 90 are the first indices of the CC pedals.
// Its mode is therefore at 147.
Page::Spec sliders() {
    return {"Multi_SlidersCon",
            Kind::Continuous,
            54,
            {{37, 40, "Slider 1", 84, false},
             {37, 50, "Slider 2", 138, false},
             {37, 60, "Slider 3", 192, false},
             {37, 70, "Slider 4", 246, false},
             {37, 140, "Slider 5", 300, true}},
            4,
            10,
            {37},
            Rule::None,
            false,
            {},
            {},
            55,
            670};
}

Page::Spec knobs() {
    return {"Multi_KnobsCon",
            Kind::Continuous,
            54,
            {{370, 190, "Knob 1", 30, false},
             {370, 200, "Knob 2", 84, false},
             {370, 210, "Knob 3", 138, false},
             {370, 220, "Knob 4", 192, false},
             {370, 230, "Knob 5", 246, true}},
            4,
            10,
            {370},
            Rule::None,
            false,
            {},
            {},
            55,
            670};
}

Page::Spec pressure() {
    return {"Multi_PressureCon",
            Kind::Continuous,
            54,
            {{70, 30, "Pressure", 30, true}},
            0,
            10,
            {70},
            Rule::None,
            false,
            {},
            {},
            250,
            420};
}

// Unlike the other continuous pages here, this one uses Rule::Always, the rule by which a page
// asks for the zone's additional part.
Page::Spec ccPedals() {
    return {"Multi_PedalCCCon",
            Kind::Continuous,
            54,
            {{441, 80, "CC Pedal ", 30, true}, {441, 90, "CC Pedal 2 ", 84, false}},
            0,
            10,
            {441},
            Rule::Always,
            false,
            {1},
            {},
            250,
            420};
}

// Pedal SW 2b breaks the step of 100 because 800 belongs to Switch 1. The last block ends at 300 +
// 90 = 390, within the page height of 420.
Page::Spec switchPedals() {
    return {"Multi_PedalSWCon",
            Kind::Switch,
            90,
            {{41, 500, "Pedal SW 1a ", 30, false},
             {41, 600, "Pedal SW 1b ", 120, false},
             {41, 700, "Pedal SW 2a ", 210, false},
             {41, 1700, "Pedal SW 2b ", 300, true}},
            3,
            50,
            {41},
            Rule::PerKey,
            false,
            {},
            {},
            250,
            420};
}

// The number lists and the last two numbers of each caption entry are positions in the block list,
// not grid indices: "Switch 1 - 5" spans 4 to 8. Moving or inserting a block means changing them
// too. Blocks of different spans share tops, such as 40 for Variation, Arp Switch and Switch 1, so
// they would overlap if shown together.
Page::Spec switches() {
    return {"Multi_SwitchesCon",
            Kind::Switch,
            90,
            {{39, 400, "Variation", 40, true},
             {39, 300, "Arp Switch", 40, false},
             {39, 200, "Arp Latch", 130, false},
             {39, 100, "CC Sequencer", 220, true},
             {39, 800, "Switch 1", 40, false},
             {39, 900, "Switch 2", 130, false},
             {39, 1000, "Switch 3", 220, false},
             {39, 1100, "Switch 4", 310, false},
             {39, 1200, "Switch 5", 400, true}},
            8,
            50,
            {39},
            Rule::PerKey,
            true,
            {1, 2, 3, 4, 5, 6, 7, 8},
            {{"Variation", 40, 0, 0}, {"Switch 1 - 5", 125, 4, 8}, {"Arp / CC Seq.", 210, 1, 3}},
            55,
            670};
}

// The block list starts empty and the loop below fills it; the spans 0 to 3, 4 to 7 and 8 to 11
// rely on exactly twelve blocks in key order.
Page::Spec keys() {
    Page::Spec s{"Multi_KeysCon",
                 Kind::Key,
                 70,
                 {},
                 11,
                 50,
                 // The per-key velocities of the key triggers are kept with the pads' (group 45).
                 {111, 45},
                 Rule::PerKey,
                 false,
                 {4, 5, 6, 7, 8, 9, 10, 11},
                 {{"Keys 1 - 4 ", 34, 0, 3}, {"Keys 5 - 8", 120, 4, 7}, {"Keys 9 - 12", 206, 8, 11}},
                 55,
                 670};
    static const char* const kCaptions[12] = {"Key 1", "Key 2", "Key 3", "Key 4",  "Key 5",  "Key 6",
                                              "Key 7", "Key 8", "Key 9", "Key 10", "Key 11", "Key 12"};
    // The top restarts after every fourth key and the flag is set on the fourth. For k = 5, Key 6
    // gets index 2300 and top 110; for k = 11, Key 12 gets 2900, top 250 and the flag.
    for (int k = 0; k < 12; ++k)
        s.blocks.push_back({111, 1800 + 100 * k, kCaptions[k], 40 + 70 * (k % 4), k % 4 == 3});
    return s;
}

} // namespace

// Every call makes a new page, owned by the parent through Qt, or by the caller if the parent is
// null. The numbers have gaps, and an unlisted one gives null, so the result must be tested before
// use.
QWidget* MakeControllerPage(int page, QWidget* parent) {
    switch (page) {
    case 1:
        return new MultiControllerPage(wheels(), parent);
    case 2:
        return new MultiControllerPage(sliders(), parent);
    case 3:
        return new MultiControllerPage(switches(), parent);
    case 4:
        return new MultiControllerPage(switchPedals(), parent);
    case 5:
        return new MultiControllerPage(ccPedals(), parent);
    case 20:
        return new MultiControllerPage(keys(), parent);
    case 21:
        return new MultiControllerPage(pressure(), parent);
    case 22:
        return new MultiControllerPage(knobs(), parent);
    case 24:
        return new Multi_PadsCon(parent);
    default:
        return nullptr;
    }
}
