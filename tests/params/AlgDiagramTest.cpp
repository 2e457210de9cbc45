/*
 * Checks how a block diagram becomes a list of pipe and box segments, without painting anything.
 * Draw takes a Geometry, for the editor or the thumbnail, and a Model of layout, flags and
 * sources, and fills both the list and the Points that DrawLink needs to run one pipe from an
 * output to an input. The tests pin single links with fixed numbers first, then use DrawLink as
 * the expected value for the routing. Later ones cover the hit test, the decoding of thumbnail
 * records into a Model, and the block captions, which come from a global catalogue.
 */
#include "params/AlgDiagram.h"
#include "params/AlgControl.h"
#include "params/AlgSmControl.h"
#include "params/Alg_Fun_Module.h"

#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace AlgDiagram;
using K = Segment::Kind;

Segment H(int64_t x, int64_t y, int64_t w) {
    return {K::PipeH, x, y, w};
}
Segment V(int64_t x, int64_t y, int64_t h) {
    return {K::PipeV, x, y, h};
}
// A box carries its slot as a fifth value, which pipes leave at the default. Only the width is
// given, so a box's height plays no part in these comparisons.
Segment B(int slot, int64_t x, int64_t y, int64_t w) {
    return {K::Box, x, y, w, slot};
}

// A caller that wants the positions Draw worked out passes its own Points; otherwise they go into
// a local that is thrown away.
std::vector<Segment> drawn(const Geometry& g, const Model& m, Points* points = nullptr) {
    Points p;
    SegmentList list;
    Draw(g, m, points ? *points : p, list);
    return list.segments;
}

// The points of layout 0 with one-slot blocks: outputs at 105 + 100 s (or 32 + 25 s).
Points layout0(const Geometry& g) {
    Points p;
    // Draw runs here only for the points it fills, so the segments are dropped.
    SegmentList ignored;
    Draw(g, Model{}, p, ignored);
    return p;
}

std::vector<Segment> link(const Geometry& g, Output o, Input i, int slot, int to) {
    SegmentList list;
    DrawLink(g, layout0(g), list, o, i, slot, to);
    return list.segments;
}

// Looks for the part as one unbroken run in the given order, so a stray piece in between also
// fails. An empty part is refused, because std::search matches an empty range at once and the
// check would pass for nothing.
bool contains(const std::vector<Segment>& all, const std::vector<Segment>& part) {
    return !part.empty() && std::search(all.begin(), all.end(), part.begin(), part.end()) != all.end();
}

struct LinkCase {
    const char* name;
    const Geometry& (*geometry)();
    Output from;
    Input into;
    // The slot whose output is used and the stage a bridge leads to, or -1 for a straight link to
    // the next slot.
    int slot, to;
    std::vector<Segment> segments;
};

} // namespace

// The worked numbers of the pipe primitives at both sizes.
TEST(AlgDiagram, LinksDrawTheirPipesInOrder) {
    // At editor size the A pins sit at row 33, single pins at 40 and B pins at 47; an output
    // starts at column 105 + 100 * slot and the next input lies 20 further. OUT to INB from slot 0
    // therefore goes right from 105 to 115 at row 40, down, and right again at row 47 to 125. A
    // bridge to stage 2 ends at 25 + 100 * 2 = 225. The thumbnail has its pins at rows 10, 12 and
    // 14.
    const LinkCase cases[] = {
        {"OUT IN Str 0", &Editor, Output::OUT, Input::IN, 0, -1, {H(105, 40, 20)}},
        {"OUT INB Str 0",
         &Editor,
         Output::OUT,
         Input::INB,
         0,
         -1,
         {H(105, 40, 10), V(115, 40, 10), H(115, 47, 10)}},
        {"OUTA INB Str 0",
         &Editor,
         Output::OUTA,
         Input::INB,
         0,
         -1,
         {H(105, 33, 10), V(115, 33, 17), H(115, 47, 10)}},
        {"OUTB INA Str 1",
         &Editor,
         Output::OUTB,
         Input::INA,
         1,
         -1,
         {V(205, 40, 10), H(205, 40, 20), V(225, 33, 10)}},
        {"OUTA IN Str 3", &Editor, Output::OUTA, Input::IN, 3, -1, {H(405, 33, 20), V(425, 33, 7)}},
        {"OUT IN Bridge 0 2",
         &Editor,
         Output::OUT,
         Input::IN,
         0,
         2,
         {H(105, 15, 120), V(225, 15, 25), V(105, 15, 28)}},
        {"OUTA INB Bridge 0 2",
         &Editor,
         Output::OUTA,
         Input::INB,
         0,
         2,
         {V(105, 15, 21), H(105, 15, 110), V(215, 15, 35), H(215, 47, 10)}},
        {"OUTB IN Bridge 1 2",
         &Editor,
         Output::OUTB,
         Input::IN,
         1,
         2,
         {H(205, 70, 20), V(225, 40, 33), V(205, 47, 23)}},
        {"OUT INB Bridge 1 3",
         &Editor,
         Output::OUT,
         Input::INB,
         1,
         3,
         {H(205, 70, 120), V(205, 40, 33), V(325, 47, 26)}},
        {"OUTB INB Bridge 2 4",
         &Editor,
         Output::OUTB,
         Input::INB,
         2,
         4,
         {V(305, 47, 28), H(305, 75, 120), V(425, 47, 31)}},
        {"OUTA INA Bridge 1 4",
         &Editor,
         Output::OUTA,
         Input::INA,
         1,
         4,
         {V(205, 10, 26), H(205, 10, 220), V(425, 10, 23)}},
        {"thumb OUT IN Str 0", &Thumbnail, Output::OUT, Input::IN, 0, -1, {H(32, 12, 4)}},
        {"thumb OUTA INB Str 1",
         &Thumbnail,
         Output::OUTA,
         Input::INB,
         1,
         -1,
         {H(57, 10, 1), V(58, 10, 5), H(58, 14, 3)}},
        {"thumb OUTB INB Bridge 0 2",
         &Thumbnail,
         Output::OUTB,
         Input::INB,
         0,
         2,
         {V(32, 14, 5), H(32, 19, 28), V(60, 14, 6)}},
        {"thumb OUTA INB Bridge 1 3",
         &Thumbnail,
         Output::OUTA,
         Input::INB,
         1,
         3,
         {V(57, 10, 1), H(57, 10, 27), V(83, 10, 5), H(83, 14, 3)}},
        {"thumb OUT IN Bridge 2 4",
         &Thumbnail,
         Output::OUT,
         Input::IN,
         2,
         4,
         {H(82, 1, 28), V(110, 1, 11), V(82, 1, 12)}},
    };
    // Whole lists are compared, so an extra piece or a changed order fails too.
    for (const LinkCase& c : cases)
        EXPECT_EQ(link(c.geometry(), c.from, c.into, c.slot, c.to), c.segments) << c.name;
}

// Layout 0 with single inputs and outputs: four 70-pixel boxes drawn last,
// stubs at 25 + 100 s and ending at 105 + 100 s, the output stub at 425.
TEST(AlgDiagram, FourSingleBlocksDrawStubsFeedsAndBoxesLast) {
    Model m;
    // Rows 0 to 3 are the blocks and row 4 is the diagram output. Codes 0 and 1 are the diagram
    // inputs and block outputs count on from 2, so 2, 3, 4 and 5 chain the four blocks in turn.
    m.ConnectIN = {{{0, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}};
    const std::vector<Segment> s = drawn(Editor(), m);
    // Must stop the test on a short list, since the code below steps back four from the end and
    // reads the first four.
    ASSERT_GE(s.size(), 4u);
    EXPECT_EQ(
        std::vector<Segment>(s.end() - 4, s.end()),
        (std::vector<Segment>{B(0, 30, 31, 70), B(1, 130, 31, 70), B(2, 230, 31, 70), B(3, 330, 31, 70)}));
    const std::vector<Segment> stubs = {H(0, 22, 10), H(0, 40, 10), H(25, 40, 25), H(80, 40, 25)};
    EXPECT_TRUE(std::equal(stubs.begin(), stubs.end(), s.begin()));
    for (const Segment& stub :
         {H(125, 40, 25), H(180, 40, 25), H(325, 40, 25), H(380, 40, 25), H(425, 40, 25)})
        EXPECT_NE(std::find(s.begin(), s.end(), stub), s.end()) << stub.x;
    // Stage 0 from input 0 turns down at 25; each block feeds the next straight.
    EXPECT_TRUE(contains(s, {H(0, 22, 25), V(25, 22, 18)}));
    for (int b = 0; b < 4; ++b)
        EXPECT_TRUE(contains(s, {H(105 + 100 * b, 40, 20)})) << b;
}

// Drawing reads the model only: a joined slot's outputs count as one, but
// the model keeps what it holds, and the same model draws the same twice.
TEST(AlgDiagram, DrawingNeverChangesTheModel) {
    Model m;
    // Layout 7 joins all four slots into one block, so the flags in slots 1 to 3 belong to no
    // block of their own and yet must stay unchanged.
    m.AlgTypeNo = 7;
    m.NoOuts = {1, 1, 1, 1};
    m.ConnectIN[4] = {2, 0};
    Points p;
    const std::vector<Segment> first = drawn(Editor(), m, &p);
    EXPECT_EQ(m.NoOuts, (std::array<int64_t, 4>{1, 1, 1, 1}));
    // The joined block's output leaves at its right end, 105 + 100 * 3 = 405, although it is kept
    // under slot 0.
    EXPECT_EQ(p.PointOutLeft[0], 405);
    EXPECT_EQ(p.BOXE, (std::array<bool, 5>{true, false, false, false, false}));
    // One slot is 70 wide and each further slot adds 100, so 70 + 3 * 100 = 370.
    EXPECT_EQ(first.back(), B(0, 30, 31, 370));
    EXPECT_EQ(first, drawn(Editor(), m));
}

// The feeds of a block from the diagram inputs.
TEST(AlgDiagram, DiagramInputsFeedEveryStage) {
    struct Case {
        const char* name;
        Model model;
        std::vector<Segment> pipes;
    };
    Model oneFromInput1;
    oneFromInput1.ConnectIN[0] = {1, 0};
    Model bothFromInput1;
    // A 1 here gives the block two inputs, A and B, instead of a single one.
    bothFromInput1.NoIns[0] = 1;
    bothFromInput1.ConnectIN[0] = {1, 1};
    Model slot1FromInput0;
    slot1FromInput0.ConnectIN[1] = {0, 0};
    Model slot2FromInput1;
    slot2FromInput1.ConnectIN[2] = {1, 0};
    Model slot1BFromInput1;
    slot1BFromInput1.NoIns[1] = 1;
    // Input A gets 9 so that only B names a diagram input.
    slot1BFromInput1.ConnectIN[1] = {9, 1};
    Model outputFromInput0;
    outputFromInput0.ConnectIN[4] = {0, 0};
    Model outputBFromInput1;
    outputBFromInput1.NoIns[4] = 1;
    outputBFromInput1.ConnectIN[4] = {1, 1};
    // For stages after the first, input 0 runs along row 22 and input 1 along row 58. In the stage
    // 2 case the lane starts at 10 and runs 215 to column 225, the pipe there leads up to pin row
    // 40, and the short one at 10 joins the lane to the input stub at row 40. A B input is reached
    // 10 columns earlier and entered at row 47.
    const Case cases[] = {
        {"stage 0 from input 1", oneFromInput1, {H(0, 40, 25)}},
        {"stage 0 A and B from input 1",
         bothFromInput1,
         {H(10, 33, 15), V(10, 33, 10), H(10, 47, 15), V(10, 40, 7)}},
        {"stage 1 from input 0", slot1FromInput0, {H(25, 22, 100), V(125, 22, 18), H(10, 22, 15)}},
        {"stage 2 from input 1", slot2FromInput1, {H(10, 58, 215), V(225, 40, 21), V(10, 40, 18)}},
        {"stage 1 B from input 1",
         slot1BFromInput1,
         {H(10, 58, 105), V(115, 47, 14), V(10, 40, 18), H(115, 47, 10)}},
        {"output from input 0", outputFromInput0, {H(25, 22, 400), V(425, 22, 18), H(10, 22, 15)}},
        {"output B from input 1",
         outputBFromInput1,
         {H(10, 58, 405), V(415, 47, 14), V(10, 40, 18), H(415, 47, 10)}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(contains(drawn(Editor(), c.model), c.pipes)) << c.name;
}

// Sources from earlier blocks: straight next to the block, bridged over
// others, and the lane taken into slot 2 where block 2 has two outputs.
TEST(AlgDiagram, BlockOutputsAreRoutedStraightOrOverTheLane) {
    struct Case {
        const char* name;
        int64_t layout;
        std::array<int64_t, 4> outs;
        int stage;
        int64_t ins;
        std::array<int64_t, 2> sources;
        Output from;
        Input into;
        int slot, to;
    };
    // Block outputs are numbered from left to right, two for a block whose flag is 1. With flags
    // 1, 1, 1, 0 block 0 takes sources 2 and 3, so source 4 is output A of block 1. It takes the
    // lane into stage 2 because block 2 has two outputs and one input; with one output, or with
    // two inputs, the same source runs straight.
    const Case cases[] = {
        {"slot 1, single output", 0, {0, 0, 0, 0}, 1, 0, {2, 0}, Output::OUT, Input::IN, 0, -1},
        {"slot 1, output B of a one-output block",
         0,
         {0, 0, 0, 0},
         1,
         0,
         {3, 0},
         Output::OUTB,
         Input::IN,
         0,
         -1},
        {"slot 2 wide block 0, B", 1, {1, 0, 0, 0}, 2, 0, {3, 0}, Output::OUTB, Input::IN, 0, -1},
        {"slot 3 over two blocks", 0, {0, 0, 0, 0}, 3, 0, {2, 0}, Output::OUT, Input::IN, 0, 3},
        {"slot 3 from the wide block 1", 2, {0, 1, 0, 0}, 3, 1, {0, 4}, Output::OUTB, Input::INB, 1, -1},
        {"slot 2 lane, block 2 two outputs", 0, {1, 1, 1, 0}, 2, 0, {4, 0}, Output::OUTA, Input::IN, 1, 2},
        {"slot 2 straight, block 2 one output",
         0,
         {1, 1, 0, 0},
         2,
         0,
         {4, 0},
         Output::OUTA,
         Input::IN,
         1,
         -1},
        {"slot 2 input A straight", 0, {1, 1, 1, 0}, 2, 1, {4, 0}, Output::OUTA, Input::INA, 1, -1},
        {"slot 2 input B straight", 0, {1, 1, 1, 0}, 2, 1, {0, 4}, Output::OUTA, Input::INB, 1, -1},
        {"stray code in layout 3", 3, {0, 0, 0, 0}, 3, 1, {3, 0}, Output::OUT, Input::INA, 1, 3},
    };
    for (const Case& c : cases) {
        Model m;
        m.AlgTypeNo = c.layout;
        m.NoOuts = c.outs;
        m.NoIns[size_t(c.stage)] = c.ins;
        m.ConnectIN[size_t(c.stage)] = c.sources;
        Points p;
        // Draw has to run first, because it fills the points DrawLink uses next. With the same
        // points on both sides, the test is about the choice of output, input and bridge, not
        // about coordinates.
        const std::vector<Segment> all = drawn(Editor(), m, &p);
        SegmentList expected;
        DrawLink(Editor(), p, expected, c.from, c.into, c.slot, c.to);
        EXPECT_TRUE(contains(all, expected.segments)) << c.name;
    }
}

// Codes no block's output has draw nothing, in every stage.
TEST(AlgDiagram, SourcesThatNameNoOutputDrawNothing) {
    for (int stage = 1; stage <= 4; ++stage)
        for (int64_t code : {10, 11, -1}) {
            Model m;
            m.ConnectIN[size_t(stage)] = {code, 0};
            Model none = m;
            none.ConnectIN[size_t(stage)] = {99, 0};
            // The expected drawing has -5 in the same place, so a code that drew a pipe would make
            // the lists differ.
            Model reference;
            reference.ConnectIN[size_t(stage)] = {-5, 0};
            EXPECT_EQ(drawn(Editor(), m), drawn(Editor(), reference)) << stage << " " << code;
        }
    // An output source past the last one dealt out draws nothing at the output either.
    Model m;
    // With single outputs in layout 0, 7 is the first source without a link, as the first case of
    // the next test shows.
    m.ConnectIN[4] = {7, 0};
    Model reference;
    reference.ConnectIN[4] = {-1, 0};
    EXPECT_EQ(drawn(Editor(), m), drawn(Editor(), reference));
}

TEST(AlgDiagram, OutputSourcesDealtToTheBlocks) {
    struct Case {
        const char* name;
        int64_t layout;
        std::array<int64_t, 4> outs;
        std::vector<int64_t> links; // for sources 2, 3, ...
    };
    // The link for a source depends on the outputs counted before it: source 4 gives 6 in layout 0
    // with single outputs, but 4 in layout 2 when slots 0 and 1 have two each. A source past the
    // last output gives -1, and so does layout 8.
    const Case cases[] = {
        {"layout 0, single outputs", 0, {0, 0, 0, 0}, {0, 3, 6, 18, 20, -1}},
        {"layout 2, two outputs on slots 0 and 1", 2, {1, 1, 0, 0}, {1, 2, 4, 5, 18, 20}},
        {"layout 0, a count of 2 packs into the row", 0, {2, 0, 0, 0}, {0, 4, 5, 6, 18, 20}},
        {"layout 7, two outputs", 7, {1, 0, 0, 0}, {10, 11, -1}},
        {"layout 8", 8, {0, 0, 0, 0}, {-1, -1}},
        {"a row past the layout's", 5, {3, 0, 0, 0}, {-1, -1}},
    };
    for (const Case& c : cases)
        for (size_t i = 0; i < c.links.size(); ++i)
            EXPECT_EQ(OutputLink(c.layout, c.outs, int64_t(i) + 2), c.links[i])
                << c.name << " source " << i + 2;
    // Source 1 is a diagram input and not a block output, so it has no link.
    EXPECT_EQ(OutputLink(0, {0, 0, 0, 0}, 1), -1);
}

TEST(AlgDiagram, HitTestFindsTheBlockStrictlyInsideItsBox) {
    struct Case {
        int64_t layout, x, y;
        int slot;
    };
    // Edges do not count as inside. The box of slot 0 starts at 30 and is 70 wide, so 31 hits
    // while 30 and 100 miss; in height 33 and 65 hit, 32 and 66 miss. A joined block answers with
    // its first slot, so 350 in layout 6 gives 1.
    const Case cases[] = {{0, 30, 45, -1},  {0, 31, 45, 0},   {0, 100, 45, -1}, {0, 115, 45, -1},
                          {0, 150, 45, 1},  {0, 350, 45, 3},  {0, 400, 45, -1}, {7, 100, 45, 0},
                          {7, 399, 45, 0},  {6, 350, 45, 1},  {6, 150, 45, 1},  {0, 50, 33, 0},
                          {0, 50, 65, 0},   {0, 50, 32, -1},  {0, 50, 66, -1},  {8, 50, 45, -1},
                          {-1, 50, 45, -1}, {5, 230, 45, -1}, {5, 231, 45, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(GetBox(Editor(), c.layout, c.x, c.y), c.slot) << c.layout << " " << c.x << "," << c.y;
}

namespace {

QByteArray record(std::initializer_list<std::pair<int, int>> bytes) {
    QByteArray r(24, '\0');
    for (auto [i, v] : bytes)
        r[i] = char(v);
    return r;
}

} // namespace

TEST(AlgThumbnail, RecordsDecodeIntoLayoutsFlagsAndSources) {
    AlgDiagram::Model m;
    // Bytes 1 to 3 together choose the layout: 3, 0, 2 gives 5 here, and 1, 1, 1 below gives 0.
    ASSERT_TRUE(AlgSmControl::Decode(record({{1, 3}, {2, 0}, {3, 2}}), m));
    EXPECT_EQ(m.AlgTypeNo, 5);
    ASSERT_TRUE(
        AlgSmControl::Decode(record({{1, 1}, {2, 1}, {3, 1}, {20, 3}, {21, 2}, {22, 255}, {23, 254}}), m));
    EXPECT_EQ(m.AlgTypeNo, 0);
    // Only bit 0 of bytes 20 to 23 counts: 3, 2, 255 and 254 give 1, 0, 1, 0.
    EXPECT_EQ(m.NoOuts, (std::array<int64_t, 4>{1, 0, 1, 0}));
    // Layout 0 with flags 1, 0, 0, 1: stage 3 sources 4 and 6 are 4 and 5,
    // the output's 8 and 9 are 6 and 7; input B byte 10 is input 0.
    ASSERT_TRUE(AlgSmControl::Decode(
        record({{20, 1}, {23, 1}, {11, 4}, {12, 6}, {13, 8}, {14, 9}, {9, 2}, {10, 10}}), m));
    // The bytes number two outputs for every slot, present or not, while the model numbers only
    // those that exist. Slot 0 has 2 and 3, slots 1 and 2 have 4 and 5, slot 3 has 6 and 7, so
    // byte value 6, the first output of slot 2, becomes 5.
    EXPECT_EQ(m.ConnectIN[3], (std::array<int64_t, 2>{4, 5}));
    EXPECT_EQ(m.ConnectIN[4], (std::array<int64_t, 2>{6, 7}));
    EXPECT_EQ(m.ConnectIN[2], (std::array<int64_t, 2>{2, 0}));
    // Byte 10 is set, so stage 2 has a second input even though its source decodes to 0.
    EXPECT_EQ(m.NoIns[2], 1);
    EXPECT_EQ(m.NoIns[1], 0);
    // Layout 5, f21 = 1: stage 2 sources 4 and 5 become 2 and 3; the output's 8 becomes 4.
    ASSERT_TRUE(AlgSmControl::Decode(record({{1, 2}, {3, 2}, {21, 1}, {9, 4}, {10, 5}, {13, 8}}), m));
    EXPECT_EQ(m.ConnectIN[2], (std::array<int64_t, 2>{2, 3}));
    EXPECT_EQ(m.ConnectIN[4][0], 4);
    // The flag was read from byte 21 but lands on slot 0, under which the joined block is kept.
    EXPECT_EQ(m.NoOuts, (std::array<int64_t, 4>{1, 0, 0, 0}));
}

// A damaged record draws the background only, and every record starts
// afresh: nothing of the record before shows in the next.
TEST(AlgThumbnail, EveryRecordStartsFromACleanRenderer) {
    AlgSmControl r;
    r.Constructor();
    r.SetMe(record({{1, 1}, {19, 0}, {14, 0}, {12, 5}, {20, 1}}));
    EXPECT_TRUE(r.Drawn);
    const std::vector<Segment> wide = r.Segments();
    // 20 bytes are too few, as the flags of a record reach up to byte 23.
    r.SetMe(QByteArray(20, '\0'));
    EXPECT_FALSE(r.Drawn);
    EXPECT_TRUE(r.Segments().empty());
    r.SetMe(record({{3, 4}}));
    EXPECT_FALSE(r.Drawn) << "a join byte of 4 names no layout";
    r.SetMe(QByteArray());
    EXPECT_FALSE(r.Drawn) << "an empty record changes nothing";

    const QByteArray plain = record({});
    AlgSmControl fresh;
    fresh.Constructor();
    fresh.SetMe(plain);
    // Leaves a source and three output flags behind. The plain record after it must give the same
    // segments and sources as a renderer that was given nothing else.
    r.SetMe(record({{12, 7}, {20, 1}, {21, 1}, {22, 1}}));
    r.SetMe(plain);
    EXPECT_EQ(r.Segments(), fresh.Segments());
    EXPECT_EQ(r.Fields.ConnectIN, fresh.Fields.ConnectIN);
    // The boxes of the thumbnail: 17 wide every 25, at row 9.
    const std::vector<Segment>& s = fresh.Segments();
    EXPECT_EQ(std::vector<Segment>(s.end() - 4, s.end()),
              (std::vector<Segment>{B(0, 13, 9, 17), B(1, 38, 9, 17), B(2, 63, 9, 17), B(3, 88, 9, 17)}));
}

// Captions come from the catalogue for the layout's block widths; a renderer
// of its own is captioned from its own counts and leaves the catalogue's
// rows alone; a layout outside 0..7 keeps the captions and still draws.
TEST(AlgControlCaptions, CaptionsFollowTheLayoutAndTheRenderersOwnCounts) {
    ScopedValue<std::shared_ptr<AlgControl>> keep{Alg_Fun_Module::AlgCnt};
    ScopedValue<decltype(Alg_Fun_Module::DSPType)> rows{Alg_Fun_Module::DSPType};
    auto shared = std::make_shared<AlgControl>();
    shared->Constructor();
    // These flags make function 70 read NONE in slot 0; the second control keeps its default
    // counts and gets SINE for the same function.
    shared->NoOuts = {1, 1, 1, 1};
    Alg_Fun_Module::AlgCnt = shared;
    shared->ALGTYPECONFIG(70, 70, 70, 70);
    EXPECT_EQ(shared->Caption[0], QStringLiteral("NONE")) << "one slot with two outputs runs no function";

    // A marker in the shared row, to catch the second control writing its own result there.
    Alg_Fun_Module::DSPType[0][0] = QStringLiteral("kept");
    AlgControl own;
    own.Constructor();
    own.AlgTypeNo = 6;
    // Layout 6 has one block in slot 0 and one across slots 1 to 3, so both 5s fall on covered
    // slots and their captions stay empty.
    own.ALGTYPECONFIG(70, 0, 5, 5);
    EXPECT_EQ(own.Caption[0], QStringLiteral("SINE"));
    EXPECT_TRUE(own.Caption[2].isEmpty());
    EXPECT_TRUE(own.Caption[3].isEmpty());
    EXPECT_EQ(Alg_Fun_Module::DSPType[0][0], QStringLiteral("kept"));

    own.AlgTypeNo = 8;
    const uint64_t before = own.Revision();
    // Function 15 does not replace the caption, because layout 8 names no blocks to caption, yet
    // the revision still moves. Only a difference is checked, not its size.
    own.ALGTYPECONFIG(15, 15, 15, 15);
    EXPECT_EQ(own.Caption[0], QStringLiteral("SINE"));
    EXPECT_NE(own.Revision(), before);
    EXPECT_EQ(own.BOXE, (std::array<bool, 5>{true, false, false, false, false}));
}
