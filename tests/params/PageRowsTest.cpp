/*
 * Checks the page layouts and the row descriptions that the set-up functions write into layer,
 * common and organ controls. Tables supplies blank controls and a lookup function, the helpers run
 * the set-ups in a fixed order, and check compares sampled controls with literal expectations.
 * Several set-ups write to the same controls, so the last one to run decides the result, and much
 * of the file is about switching between the standard and organ descriptions. The layout arrays
 * and SharedRowsLayout are module-wide state that outlives a single test.
 */
#include "params/LayerBoundsModule.h"
#include "params/ProgCommExtraModule.h"
#include "params/RQ_BoundsModule.h"

#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

using ControlRows::Table;

namespace {

// Control tables as the page builders make them: layer 0..340 and the four
// DSP blocks, common 0..300 and the extra rows, organ 0..100.
class Tables {
public:
    Tables() {
        auto make = [this](Table t, int first, int last) {
            for (int i = first; i <= last; ++i)
                m_controls[{t, i}] = std::make_unique<VtXVirPRGCont>();
        };
        make(Table::Layer, 0, 340);
        // The blocks are 400 to 413, 500 to 513, 600 to 613 and 700 to 713; the numbers between
        // them have no control.
        for (int b = 4; b <= 7; ++b)
            make(Table::Layer, 100 * b, 100 * b + 13);
        make(Table::Common, 0, 300);
        make(Table::Common, 400, 402);
        make(Table::Organ, 0, 100);
    }
    ControlRows::ControlAt at() {
        // The lookup captures this, so it may be used only while the Tables object lives. It
        // answers null for an absent control and leaves the reaction to the set-up function.
        return [this](Table t, int i) -> VtXVirPRGCont* {
            auto it = m_controls.find({t, i});
            return it == m_controls.end() ? nullptr : it->second.get();
        };
    }
    // Unlike at(), this throws std::out_of_range for an absent control, so a wrong index in a test
    // shows up at once.
    VtXVirPRGCont& operator()(Table t, int i) { return *m_controls.at({t, i}); }
    void remove(Table t, int i) { m_controls.erase({t, i}); }

private:
    std::map<std::pair<Table, int>, std::unique_ptr<VtXVirPRGCont>> m_controls;
};

// Start-up order of the layer, common and organ set-ups.
void startUp(Tables& t) {
    using namespace LayerBoundsModule;
    // The order decides the outcome where set-ups share a control. The organ set-ups come last,
    // which is why layer 22 ends up as "Sus Pedal" here but as "Sustain Pedal" after
    // standardLayout. Style 0 puts the effect routing controls in group 122.
    Switch_FXCom_ControlStype(0, t.at());
    Initialize_commonCOMM(t.at());
    Initialize_commonLFO(t.at());
    Initialize_commonASR(t.at());
    Initialize_commonFUN(t.at());
    ProgCommExtraModule::Initialize_commonEXTRA(t.at());
    Initialize_LayerLayer(t.at());
    Initialize_LayerKeymap(t.at());
    Initialize_LayerASR(t.at());
    Initialize_LayerLFO(t.at());
    Initialize_LayerFUN(t.at());
    Initialize_LayerECNT(t.at());
    Initialize_LayerOUT(t.at());
    Initialize_LayerLFX(t.at());
    Initialize_LayerDRAL(t.at());
    Initialize_LayerDSP(t.at());
    RQ_BoundsModule::Initialize_rq_EQ(t.at());
    RQ_BoundsModule::Initialize_rq_DrawBars(t.at());
    RQ_BoundsModule::Initialize_rq_Misc(t.at());
    RQ_BoundsModule::Initialize_rq_Perc(t.at());
}

// These three set-ups are not part of startUp. They overwrite layer and common controls too: layer
// 228 changes from "Output" to "Hz", for instance.
void organLayout(Tables& t) {
    RQ_BoundsModule::Initialize_rq_Output(t.at());
    RQ_BoundsModule::Initialize_rq_ToneWheel(t.at());
    RQ_BoundsModule::Initialize_rq_DSP(t.at());
}

// Repeats just the set-ups needed to take the shared controls back from organLayout. It runs no
// organ set-up, so organ controls keep what they were given.
void standardLayout(Tables& t) {
    using namespace LayerBoundsModule;
    Initialize_commonCOMM(t.at());
    Initialize_LayerKeymap(t.at());
    Initialize_LayerLayer(t.at());
    Initialize_LayerOUT(t.at());
    Initialize_LayerDSP(t.at());
}

// What a sampled control must hold.
struct Expect {
    Table table;
    int index;
    const char* caption;
    int left, top, width, height;
    int min, max;
    int group;
    int cntType;
    int paramType;
    int backStyle;
};

// Uses EXPECT throughout, so one wrong field does not hide the others, and names the control in
// each message because all cases share these lines.
void check(Tables& t, const Expect& e) {
    const VtXVirPRGCont& c = t(e.table, e.index);
    const std::string where = (e.table == Table::Layer    ? "layer "
                               : e.table == Table::Common ? "common "
                                                          : "organ ") +
                              std::to_string(e.index);
    EXPECT_EQ(c.caption, QString::fromLatin1(e.caption)) << where;
    // The four numbers are compared as one array, so a failure prints the whole rectangle.
    EXPECT_EQ((std::array<int64_t, 4>{c.Left, c.Top, c.width, c.Height}),
              (std::array<int64_t, 4>{e.left, e.top, e.width, e.height}))
        << where;
    EXPECT_EQ(c.Min, e.min) << where;
    EXPECT_EQ(c.Max, e.max) << where;
    EXPECT_EQ(c.Group, e.group) << where;
    EXPECT_EQ(c.CntType, e.cntType) << where;
    EXPECT_EQ(c.ParamType, e.paramType) << where;
    EXPECT_EQ(c.BackStyle, e.backStyle) << where;
    // These two values are the same for every sampled control, whatever its table, and so are not
    // columns of Expect.
    EXPECT_EQ(c.XPM, 1111) << where;
    EXPECT_EQ(c.nValue, -999) << where;
}

constexpr Table L = Table::Layer, C = Table::Common, O = Table::Organ;

} // namespace

TEST(PageLayout, LayerPageSections) {
    const LayerBoundsModule::PageLayout page = LayerBoundsModule::LayerPageLayout();
    // The columns are section, left, top, width and height. Neighbours are 4 apart: section 0 is
    // 500 wide and section 1 starts at 504, section 0 is 206 high and section 2 starts at 210.
    const std::array<int, 5> sections[] = {
        {0, 0, 0, 500, 206},      {1, 504, 0, 500, 206},     {2, 0, 210, 500, 206},
        {3, 504, 210, 500, 206},  {4, 0, 420, 1004, 206},    {5, 0, 630, 1004, 370},
        {6, 0, 1004, 1004, 206},  {7, 0, 1214, 1004, 206},   {8, 0, 1424, 1004, 130},
        {9, 0, 1558, 500, 130},   {10, 504, 1558, 500, 130}, {11, 0, 1692, 1004, 270},
        {12, 0, 1966, 1004, 130}, {13, 0, 2100, 1004, 500},  {15, 0, 2604, 1004, 196},
    };
    for (const auto& [s, l, t, w, h] : sections)
        EXPECT_EQ((std::array<int, 4>{page.L[s], page.T[s], page.W[s], page.H[s]}),
                  (std::array<int, 4>{l, t, w, h}))
            << "section " << s;
    for (int s : {14, 16, 30})
        EXPECT_EQ(page.L[s] | page.T[s] | page.W[s] | page.H[s], 0) << s;
    // A row's top is the previous top plus its height plus 4, as in 630 + 370 + 4 = 1004. Sections
    // side by side share a row, and entries past the twelfth stay 0.
    const std::array<int, 12> rows = {0, 210, 420, 630, 1004, 1214, 1424, 1558, 1692, 1966, 2100, 2604};
    for (size_t r = 0; r < 31; ++r)
        EXPECT_EQ(page.Y[r], r < rows.size() ? rows[r] : 0) << "row " << r;
    // The last section's bottom edge, 2604 + 196, is the full page height.
    EXPECT_EQ(page.T[15] + page.H[15], 2800);
}

TEST(PageLayout, OrganPageSectionsAndBands) {
    const RQ_BoundsModule::PageLayout page = RQ_BoundsModule::OrganPageLayout();
    // Section numbers do not follow the order down the page: section 10 starts at 671 and section
    // 9 at 1161, below it.
    const std::array<int, 5> sections[] = {
        {0, 4, 62, 394, 210},    {1, 398, 62, 610, 210},  {2, 4, 276, 1004, 107},  {3, 4, 387, 260, 280},
        {4, 264, 387, 740, 280}, {5, 4, 1435, 1004, 130}, {6, 4, 1569, 500, 130},  {7, 508, 1569, 500, 130},
        {8, 4, 1703, 1004, 196}, {9, 4, 1161, 1004, 270}, {10, 4, 671, 1004, 350}, {11, 4, 1025, 1004, 132},
    };
    for (const auto& [s, l, t, w, h] : sections)
        EXPECT_EQ((std::array<int, 4>{page.L[s], page.T[s], page.W[s], page.H[s]}),
                  (std::array<int, 4>{l, t, w, h}))
            << "section " << s;
    // The bands are the distinct section tops in ascending order, again with gaps of 4: 387 + 280
    // + 4 = 671. The first starts at 62, not at 0.
    const std::array<int, 9> bands = {62, 276, 387, 671, 1025, 1161, 1435, 1569, 1703};
    for (size_t b = 0; b < 31; ++b)
        EXPECT_EQ(page.Y[b], b < bands.size() ? bands[b] : 0) << "band " << b;
    for (int s = 12; s <= 30; ++s)
        EXPECT_EQ(page.W[s], 0) << s;
    EXPECT_EQ(page.T[8] + page.H[8], 1899);

    // The second argument is the band shown first. With band 0 first, each band stands at its own
    // top.
    for (int b = 0; b <= 8; ++b)
        EXPECT_EQ(RQ_BoundsModule::BandTop(b, 0), bands[size_t(b)]);
    EXPECT_EQ(RQ_BoundsModule::BandTop(8, 8), 62);
    // Bands before the first one shown are moved to -1000, out of view.
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(RQ_BoundsModule::BandTop(b, 8), -1000);
    // Band 2 moves up to 62 and band 3 keeps its distance of 671 - 387 = 284 below it, which gives
    // 346.
    EXPECT_EQ(RQ_BoundsModule::BandTop(3, 2), 62 + 671 - 387);
}

TEST(PageLayout, StartUpFillsTheModuleArrays) {
    // The arrays read below are module-wide, so both functions must run before anything uses them.
    LayerBoundsModule::MakeLayerBounds();
    RQ_BoundsModule::MakeRQbounds();
    // LC_T is indexed by section and LC_Y by row. Section 15 is alone in row 11, so both give
    // 2604.
    EXPECT_EQ(LayerBoundsModule::LC_T[15], 2604);
    EXPECT_EQ(LayerBoundsModule::LC_Y[11], 2604);
    EXPECT_EQ(RQ_BoundsModule::RQC_L[4], 264);
    EXPECT_EQ(RQ_BoundsModule::RQC_Y[8], 1703);
}

TEST(PageRows, SampledRowsAfterStartUp) {
    Tables t;
    startUp(t);
    // The columns follow Expect: table, index, caption, rectangle, range, group, CntType,
    // ParamType and BackStyle. Matching layer and common controls can share a place and still
    // differ elsewhere: layer 91 and common 61 are both "Trigger" at 776, 27, but have groups 317
    // and 117 and parameter types 567 and 0. Captions are compared exactly, including the space at
    // the end of "Hold Until Decay ". Negative positions, such as -170 for common 83, are intended
    // values to match.
    const Expect cases[] = {
        // Pitch and amplitude.
        {L, 210, "KeyTrack", 308, 174, 74, 78, -120, 120, 365, 3, 0, 2},
        {L, 224, "Depth Ctl", 648, 30, 110, 40, 0, 998, 365, 0, 567, 0},
        {L, 228, "Output", 232, 30, 74, 78, -100, 100, 365, 3, 0, 2},
        // DSP blocks.
        {L, 513, "Output", 316, 310, 60, 78, -100, 100, 379, 3, 0, 2},
        {L, 709, "Source 2", 769, 214, 100, 40, 0, 998, 379, 0, 567, 0},
        {L, 738 - 30, "Max Depth", 938, 214, 60, 78, -123, 123, 379, 3, 0, 2},
        {L, 504, "Source 1", 269, 122, 100, 40, 0, 998, 379, 0, 567, 0},
        // ASR, LFO, functions.
        {L, 91, "Trigger", 776, 27, 110, 32, 0, 998, 317, 0, 567, 2},
        {L, 93, "Delay", 566, 27, 60, 80, 0, 249, 321, 3, 0, 2},
        {C, 61, "Trigger", 776, 27, 110, 32, 0, 998, 117, 0, 0, 2},
        {L, 98, "Rate Control", 237, 80, 202, 24, 0, 998, 359, 0, 567, 0},
        {C, 71, "Rate Control", 237, 80, 202, 24, 0, 998, 124, 0, 0, 0},
        {L, 105, "Phase", 237, 50, 202, 24, 0, 3, 362, 2, 0, 0},
        {L, 120, "", 570, 39, 130, 18, 0, 69, 351, 0, 0, 0},
        {C, 67, "", 570, 77, 130, 18, 0, 69, 120, 0, 567, 0},
        {C, 79, "", 420, 153, 130, 18, 0, 998, 120, 0, 567, 0},
        // Envelope controls.
        {L, 131, "", 350, 285, 80, 80, -100, 100, 347, 3, 0, 2},
        {L, 127, "", 260, 285, 80, 80, -120, 120, 347, 3, 0, 2},
        {L, 136, "", 530, 60, 130, 24, 0, 998, 347, 0, 0, 0},
        {L, 142, "", 670, 200, 80, 80, -43, 43, 347, 3, 0, 2},
        // Keymap, output, layer effects.
        {L, 6, "Stereo", 93, 7, 70, 18, 0, 1, 369, 1, 0, 0},
        {L, 0, "Key Map 1", 20, 27, 230, 22, 0, 5120, 355, 0, 0, 0},
        {L, 9, "Alt Control", 290, 50, 199, 22, 0, 998, 355, 0, 567, 0},
        {L, 302, "Level", 82, 16, 60, 183, -96, 24, 367, 4, 0, 0},
        {L, 76, "Output", 24, 10, 60, 183, -96, 24, 365, 4, 0, 0},
        {L, 275, "Out Main/Sub", 30, 30, 34, 11, 0, 1, 367, 11, 0, 0},
        {L, 280, "Layer FX Mode:", 25, 30, 244, 24, 0, 2, 353, 0, 0, 0},
        {L, 293, "Aux 2 Pre / Post", 385, 130, 34, 11, 0, 1, 363, 11, 0, 0},
        {L, 283, "Mod:", 290, 179, 170, 20, 0, 1000, 363, 0, 567, 0},
        // Layer behaviour.
        {L, 22, "Sus Pedal", 380, 60, 110, 16, 0, 3, 323, 0, 621, 0}, // the organ set-up's caption
        {L, 27, "Hold Until Decay ", 380, 175, 110, 16, 0, 1, 323, 1, 0, 0},
        {L, 19, "Enable Min", 70, 152, 286, 24, -127, 127, 323, 2, 0, 0},
        // Program common and effect routing.
        {C, 37, "Pitch Bend Range Up", 450, 48, 187, 17, -123, 123, 112, 5, 0, 1},
        {C, 57, "Out Pan Mode", 450, 8, 80, 35, 0, 1, 112, 0, 0, 1},
        {C, 83, "Insert Output Main/Sub", -170, 48, 34, 11, 0, 1, 122, 11, 0, 0},
        {C, 90, "Mod:", 304, 75, 170, 20, 0, 1000, 122, 0, 567, 1},
        {C, 91, "Mod:", 577, 75, 170, 20, 0, 1000, 122, 0, 0, 1},
        {C, 187, "Aux 2 Output Pre/Post", 710, 54, 34, 11, 0, 1, 122, 11, 0, 1},
        {C, 401, "Key", 820, 8, 50, 32, 0, 11, 480, 0, 0, 1},
        {C, 402, "Arp Preset", 680, 50, 120, 32, 1, 8191, 480, 0, 0, 1},
        // Organ rows.
        {O, 80, "", 608, 29, 40, 164, 0, 8, 250, 77, 0, 0},
        {O, 22, "", 602, 193, 50, 80, -12, 127, 250, 3, 0, 2},
        {O, 7, "Mode", -413, 38, 65, 33, 0, 1, 250, 0, 0, 0},
        {O, 9, "Key Click   On/Off", 630, 56, 120, 24, 0, 1, 253, 1, 0, 0},
        {O, 48, "Low Harm", 28, 233, 152, 24, 1, 9, 253, 0, 0, 0},
        {O, 47, "Steel Bar", 28, 285, 152, 24, 0, 9, 253, 0, 0, 0},
        {O, 40, "Pitch", 870, 172, 78, 78, 1, 120, 253, 3, 0, 2},
        {O, 65, "Width", 535, 78, 60, 80, -64, 64, 255, 3, 0, 2},
        {O, 67, "Leak Mode", 1100, 60, 135, 24, 0, 5, 323, 0, 0, 0},
        {L, 23, "Sos Pedal", 380, 83, 110, 16, 0, 1, 323, 1, 0, 0},
    };
    for (const Expect& e : cases)
        check(t, e);

    // Fields the table above does not show.
    EXPECT_EQ(t(L, 302).xIndex, 76);
    EXPECT_EQ(t(L, 513).Domain, 5);
    // MixP is the block's position counted from zero: 400 and 413 give 0, 513 gives 1, 600 gives 2
    // and 709 gives 3.
    const std::pair<int, int> blocks[] = {{400, 0}, {413, 0}, {513, 1}, {600, 2}, {709, 3}};
    for (const auto& [index, block] : blocks)
        EXPECT_EQ(t(L, index).MixP, block) << index;
    // Offsets 11 and 12 have controls in Tables but get no caption, although offset 13 does: 513
    // is "Output".
    for (int untouched : {411, 412, 511, 712})
        EXPECT_EQ(t(L, untouched).caption, QString()) << untouched;
    EXPECT_EQ(t(C, 37).Domain, 1);
    EXPECT_EQ(t(C, 400).NRPN_s, 10);
    EXPECT_EQ(t(C, 401).NRPN_p, 1);
    EXPECT_EQ(t(C, 402).NRPN_p, 2);
    // A described control can still be hidden: organ 7 has its caption "Mode" and its rectangle.
    EXPECT_FALSE(t(O, 7).Visible);
    // Dragging is treated differently for controls of one group: 22 and 80 are both in group 250,
    // yet only 22 has the flag.
    EXPECT_TRUE(t(O, 22).BlockDragSend);
    EXPECT_FALSE(t(O, 80).BlockDragSend);
    EXPECT_EQ(t(O, 72).Param, 25);
}

TEST(PageRows, KnobFacesAfterStartUp) {
    Tables t;
    startUp(t);
    // The last three entries guard against a face being set too widely. Layer 210 has CntType 3,
    // like common 58, but keeps face 0 where common 58 has face 2.
    const std::tuple<Table, int, int> faces[] = {
        {L, 96, 1}, {L, 97, 1},  {L, 101, 1}, {L, 102, 1}, {C, 72, 1},  {C, 73, 1}, {L, 79, 2},
        {L, 80, 2}, {L, 278, 1}, {L, 279, 1}, {L, 323, 1}, {L, 326, 2}, {C, 55, 1}, {C, 58, 2},
        {C, 86, 1}, {C, 87, 1},  {L, 98, 0},  {L, 210, 0}, {C, 61, 0},
    };
    for (const auto& [table, index, face] : faces)
        EXPECT_EQ(t(table, index).KnobType, face) << index;
}

TEST(PageRows, EffectRoutingStyleDressesForOneWindow) {
    Tables t;
    // Only style 1 selects group 121; 0, 2 and -1 all give 122. The same controls are reused
    // without a reset, so style 0 must undo everything style 1 did.
    const std::pair<int, int> styles[] = {{1, 121}, {0, 122}, {2, 122}, {-1, 122}};
    for (const auto& [style, group] : styles) {
        LayerBoundsModule::Switch_FXCom_ControlStype(style, t.at());
        for (int index : {84, 83, 96, 86, 90, 176, 95, 186, 108, 87, 91, 177, 107, 187})
            EXPECT_EQ(t(C, index).Group, group) << style << "/" << index;
        // These six controls change BackStyle along with the group. The two checked after the
        // loop, 187 and 186, hold 1 and 0 under each style.
        for (int index : {176, 90, 86, 177, 91, 87})
            EXPECT_EQ(t(C, index).BackStyle, style == 1 ? 0 : 1) << style << "/" << index;
        EXPECT_EQ(t(C, 187).BackStyle, 1);
        EXPECT_EQ(t(C, 186).BackStyle, 0);
    }
}

TEST(PageRows, OrganLayoutAndBackToStandard) {
    Tables t;
    startUp(t);
    // The organ layout is applied on top of a finished start-up, as a switch between programs
    // would find it.
    organLayout(t);
    // The same control can change its range as well as its text: layer 218 stays "Coarse" in the
    // same place, but its minimum goes from 0 to -128 and its group from 365 to 252.
    const Expect organ[] = {
        {L, 218, "Coarse", 80, 30, 74, 78, -128, 127, 252, 3, 0, 2},
        {L, 228, "Hz", 232, 30, 74, 78, -100, 100, 252, 3, 0, 2},
        {L, 211, "Vel Track", 384, 174, 74, 78, -96, 96, 252, 3, 0, 2},
        {L, 2, "Upper XPose", 120, 110, 270, 24, -168, 87, 254, 2, 0, 0},
        {L, 0, "Upper Tonewheel Keymap", 16, 31, 307, 24, 0, 999, 254, 0, 0, 0},
        {L, 76, "Level", 16, 60, 60, 183, -96, 24, 113, 4, 0, 0},
        {C, 100, "Globals", 185, 8, 75, 17, 0, 1, 101, 1, 0, 0},
        {C, 53, "Bend Range Dn", 220, 171, 160, 17, -123, 123, 111, 5, 0, 0},
        {C, 57, "OutPan Mode", 116, 150, 106, 35, 0, 1, 113, 0, 0, 0},
        {O, 3, "Num of Tone Wheels", -1570, 62, 170, 24, 24, 91, 254, 5, 0, 0},
        {O, 85, "Lower XPose", 120, 88, 270, 24, -128, 127, 254, 2, 0, 0},
    };
    for (const Expect& e : organ)
        check(t, e);
    EXPECT_EQ(t(C, 58).KnobType, 2);
    EXPECT_EQ(t(C, 53).SliderSize, 140);

    // Going back must restore every field the organ layout changed, so the minimum of layer 218
    // has to be 0 again and the group 365.
    standardLayout(t);
    const Expect standard[] = {
        {L, 218, "Coarse", 80, 30, 74, 78, 0, 127, 365, 3, 0, 2},
        {L, 228, "Output", 232, 30, 74, 78, -100, 100, 365, 3, 0, 2},
        {L, 2, "XPose", 20, 105, 300, 22, -128, 127, 355, 2, 0, 0},
        {L, 0, "Key Map 1", 20, 27, 230, 22, 0, 5120, 355, 0, 0, 0},
        {L, 76, "Output", 24, 10, 60, 183, -96, 24, 365, 4, 0, 0},
        {L, 22, "Sustain Pedal", 380, 60, 110, 16, 0, 3, 323, 0, 621, 0},
        {C, 37, "Pitch Bend Range Up", 450, 48, 187, 17, -123, 123, 112, 5, 0, 1},
        {C, 58, "Out Pan", 380, 8, 60, 80, -64, 64, 112, 3, 0, 1},
        // Organ rows keep their description.
        {O, 85, "Lower XPose", 120, 88, 270, 24, -128, 127, 254, 2, 0, 0},
    };
    for (const Expect& e : standard)
        check(t, e);
    // Knob faces have to survive both switches, since they are not among the fields that check
    // compares.
    EXPECT_EQ(t(C, 58).KnobType, 2);
    EXPECT_EQ(t(L, 79).KnobType, 2);
}

TEST(PageRows, OrganRowsDescribedAtStartUp) {
    // Collects organ indexes across five row sets to show that no organ control is described
    // twice, which would make its result depend on the order of the set-ups.
    std::set<int> described;
    for (const ControlRows::RowSet& set :
         {RQ_BoundsModule::DrawBarRows(), RQ_BoundsModule::PercRows(), RQ_BoundsModule::ToneWheelRows(),
          RQ_BoundsModule::EQRows(), RQ_BoundsModule::MiscRows()})
        for (const ControlRows::Row& row : set.rows) {
            // The set stores the index alone, so rows of other tables must be left out: layer 22
            // and organ 22 are different controls.
            if (row.table == Table::Organ) {
                // The second member of insert's result is false if the index was already there.
                EXPECT_TRUE(described.insert(row.index).second) << row.index;
            }
        }
    EXPECT_EQ(described.size(), 74u);
    // A row added for one of these indexes must be taken off this list and also changes the total
    // of 74 above.
    for (int bare : {0, 1, 2, 4, 6, 10, 11, 26, 27, 38, 39, 71, 84, 86, 88, 100})
        EXPECT_EQ(described.count(bare), 0u) << bare;
}

TEST(PageRows, MissingControlChangesNothing) {
    Tables t;
    // Control 216 is one that Initialize_LayerDSP needs. After a complete run, control 218 would
    // hold "Coarse" and a maximum of 127, so the blank values below show that the failed call left
    // it alone.
    t.remove(L, 216);
    EXPECT_THROW(LayerBoundsModule::Initialize_LayerDSP(t.at()), std::out_of_range);
    EXPECT_EQ(t(L, 218).caption, QString());
    EXPECT_EQ(t(L, 218).Max, 0);
}

TEST(PageRows, SharedRowsAreDescribedOnlyOnAChange) {
    using LayerBoundsModule::SharedRows;
    Tables t;
    startUp(t);
    // The layout value is shared by the whole process, so it is set here to match what startUp
    // described and to be independent of earlier tests.
    LayerBoundsModule::SharedRowsLayout = SharedRows::Standard;
    // The result tells whether the rows were described: asking for the layout already in force
    // gives false.
    EXPECT_FALSE(LayerBoundsModule::DescribeSharedRows(SharedRows::Standard, t.at()));
    EXPECT_TRUE(LayerBoundsModule::DescribeSharedRows(SharedRows::Organ, t.at()));
    EXPECT_EQ(t(L, 228).caption, QStringLiteral("Hz"));
    // The changed caption is a marker. If the second request for the organ layout described the
    // rows again, it would turn back into "Hz".
    t(L, 228).caption = QStringLiteral("touched");
    EXPECT_FALSE(LayerBoundsModule::DescribeSharedRows(SharedRows::Organ, t.at()));
    EXPECT_EQ(t(L, 228).caption, QStringLiteral("touched"));
    EXPECT_TRUE(LayerBoundsModule::DescribeSharedRows(SharedRows::Standard, t.at()));
    EXPECT_EQ(t(L, 228).caption, QStringLiteral("Output"));
    // Common 37 and layer 22 show that the switch reaches beyond the pitch section, into the
    // common rows and the layer's pedal settings.
    EXPECT_EQ(t(C, 37).caption, QStringLiteral("Pitch Bend Range Up"));
    EXPECT_EQ(t(L, 22).caption, QStringLiteral("Sustain Pedal"));

    // A switch that fails part-way leaves the layout value as it was, so the next one tries again.
    t.remove(L, 76);
    EXPECT_THROW(LayerBoundsModule::DescribeSharedRows(SharedRows::Organ, t.at()), std::out_of_range);
    EXPECT_EQ(LayerBoundsModule::SharedRowsLayout, SharedRows::Standard);
}
