/*
 * Exercises the block catalogue of an algorithm diagram and the edits made through it. A test sets
 * the layout code and in/out flags in AlgCnt, then asks ALGTSETCAPTION for a function, which
 * returns a caption and writes texts into the shared tables DSPType, DSPCnt and DSPMod. The range
 * setters read those texts to set control limits and DSPCntOn flags, so a caption call has to come
 * first unless a test fills the cells by hand. The later tests add a program and a MIDI recorder
 * to check what is stored and what goes out.
 */
#include "params/Alg_Fun_Module.h"

#include "state/Declaration_Module.h"
#include "midi/DumpReq_Module.h"
#include "midi/NRPN_Module.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/AlgControl.h"
#include "params/ModToVP_module.h"
#include "support/OutboundRecorder.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

using namespace Alg_Fun_Module;

namespace {

// The catalogue rows and the diagram, restored after each test.
class Catalogue : public ::testing::Test {
protected:
    // The two-argument form puts a fresh AlgControl in place for the test. The three tables below
    // are only saved, so they start with whatever they hold at that moment.
    ScopedValue<std::shared_ptr<AlgControl>> m_diagram{AlgCnt, std::make_shared<AlgControl>()};
    ScopedValue<decltype(DSPType)> m_types{DSPType};
    ScopedValue<decltype(DSPCnt)> m_counts{DSPCnt};
    ScopedValue<decltype(DSPMod)> m_mods{DSPMod};

    // Sets the layout code for the whole diagram but the flags of one block only. Flags given to
    // another block earlier stay as they were.
    void layout(int code, int block = 0, int ins = 0, int outs = 0) {
        AlgCnt->AlgTypeNo = code;
        AlgCnt->NoIns[size_t(block)] = ins;
        AlgCnt->NoOuts[size_t(block)] = outs;
    }
    // Every cell of every block holds a marker, to see what a call clears.
    void fillRows() {
        // A braced list needs one pointer type, which the DSPType and DSPMod rows share; the
        // DSPCnt rows get a loop of their own.
        for (auto* table : {&DSPType[0], &DSPType[1], &DSPType[2], &DSPType[3], &DSPMod[0], &DSPMod[1],
                            &DSPMod[2], &DSPMod[3]})
            table->fill(QStringLiteral("x"));
        for (auto& row : DSPCnt)
            row.fill(QStringLiteral("x"));
    }
    // make_tuple copies the tables, so a snapshot taken before a call does not follow later writes
    // and can be compared with a new one.
    static auto rows() { return std::make_tuple(DSPType, DSPCnt, DSPMod); }
    // name, unit, fine, offset, pad, track of a block
    static QStringList cells(int b) {
        // DSPType[b][2], DSPCnt[b][3] and DSPMod[b][1] are not part of the result; a test that
        // cares about those columns has to read them directly.
        return {DSPType[b][0], DSPType[b][1], DSPCnt[b][0], DSPCnt[b][1], DSPCnt[b][2], DSPMod[b][0]};
    }
};

QStringList list(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromLatin1(t);
    return out;
}

} // namespace

// One call and its expected caption. The flags are set on the block that is asked, so {2, 1, 0, 1,
// 93} means layout 2, block 1, no in, one out, function 93.
struct CaptionCase {
    int layout;
    int block;
    int ins;
    int outs;
    int64_t function;
    const char* caption;
};

TEST_F(Catalogue, CaptionsBySpanWidthAndFlags) {
    // An empty caption and "NONE" mean different things. "NONE" comes back when a span starts at
    // the block but has no such function for its width and flags, as 70 does on layout 0 with one
    // in. The empty text comes back when no span starts there, as at block 1 of layout 1, or when
    // a flag is outside 0..1, as in the last row.
    const CaptionCase cases[] = {
        {0, 3, 0, 0, 70, "SINE"},
        {0, 3, 0, 0, 72, "SAW "},
        {0, 0, 0, 0, 22, "LOPASS"},
        {0, 0, 0, 0, 75, "NONE"},
        {0, 0, 1, 0, 75, "XFADE"},
        {0, 0, 1, 0, 70, "NONE"},
        {0, 0, 1, 0, 78, "NONE"},
        {0, 1, 0, 1, 70, "NONE"},
        {1, 0, 0, 0, 5, "2 POLE LOWPASS"},
        {1, 0, 0, 0, 114, "FM OPERATOR"},
        {1, 0, 0, 0, 93, "NONE"},
        {2, 1, 1, 0, 81, "NONE"},
        {2, 1, 0, 1, 93, "PANNER"},
        {2, 1, 0, 1, 81, "NONE"},
        {2, 1, 1, 1, 81, "BAL/WID"},
        {2, 1, 1, 1, 93, "NONE"},
        {3, 0, 0, 0, 94, "PARAMETRIC EQ"},
        {6, 1, 0, 0, 100, "PWM "},
        {6, 1, 0, 0, 70, "NONE"},
        {6, 1, 1, 0, 94, "NONE"},
        {7, 0, 0, 0, 111, "SYNC SQUARE (master) >>"},
        {7, 0, 0, 0, 112, ">> SYNC SQUARE (slave)"},
        {7, 0, 0, 0, 2, "NONE"},
        {7, 0, 0, 1, 65, "NONE"},
        {0, 2, 0, 0, 60, "NONE"},
        {0, 2, 0, 0, 0, "NONE"},
        {0, 2, 0, 0, 127, "NONE"},
        {0, 2, 0, 0, -1, "NONE"},
        {5, 1, 0, 0, 2, ""},
        {1, 1, 0, 0, 70, ""},
        {8, 0, 0, 0, 70, ""},
        {0, 0, 2, 0, 70, ""},
    };
    for (const auto& c : cases) {
        layout(c.layout, c.block, c.ins, c.outs);
        // Qt treats a null QString and an empty one as equal, so a "" in the table matches either.
        EXPECT_EQ(ALGTSETCAPTION(c.block, c.function), QString::fromLatin1(c.caption))
            << "layout " << c.layout << " block " << c.block << " function " << c.function;
        // Clears the flags of this block, since the next row sets only those of its own block.
        layout(0, c.block, 0, 0);
    }
}

TEST_F(Catalogue, RowsOfTheSpansBlocks) {
    // The function is asked at block, while the compared cells are those of rowBlock, because a
    // span wider than one block spreads its texts. Function 2 at block 2 of layout 4 writes "LP
    // Freq" to block 2 and "LP Res" to block 3.
    struct RowCase {
        int layout;
        int block;
        int64_t function;
        int rowBlock;
        QStringList cells;
    };
    const RowCase cases[] = {
        {0, 3, 70, 3, list({"Sin Pch", "st", "Tune", "Hz", "18", "ct"})},
        {0, 1, 104, 1, list({"AP Freq", "Frq", "Fine", "", "18", "ctlpn"})},
        {0, 1, 78, 1, list({"Wrap", "db", "Kstart", "", "18", "db"})},
        {4, 2, 2, 2, list({"LP Freq", "frq", "Fine", "", "36", "ctlpn"})},
        {4, 2, 2, 3, list({"LP Res", "dbsa", "", "", "18", "db3"})},
        {1, 0, 74, 1, list({"Shape", "nu", "KStart", "nu", "18", "PwMNu"})},
        {1, 0, 92, 1, list({"Shape 2", "", "", "", "", "dbg"})},
        {1, 0, 99, 1, list({"", "", "", "", "", ""})},
        {1, 0, 73, 1, list({"", "", "", "", "18", ""})},
        {1, 0, 114, 0, list({"FM Freq", "frq", "Fine", "", "36", "ctlpn"})},
        {1, 0, 119, 1, list({"FM Width", "boct", "", "", "", "boct"})},
        {6, 1, 94, 3, list({"EQ Amp", "db2", "", "", "", "db6"})},
        {6, 1, 100, 1, list({"PWM Pch", "st", "Tune", "Hz", "", "ct"})},
        {6, 1, 100, 3, list({"", "", "", "", "18", ""})},
        {7, 0, 96, 3, list({"TP Sep", "ctlpn", "Fine", "", "", "ct"})},
        {7, 0, 101, 2, list({"Gain", "dbg", "", "", "", "dbg"})},
        {7, 0, 110, 0, list({"Saw Pch", "st", "Tune", "", "", "ct"})},
        {7, 0, 113, 3, list({"", "", "", "", "18", ""})},
        {7, 0, 112, 0, list({"", "", "", "", "", ""})},
        {0, 2, 200, 2, list({"", "", "", "", "18", ""})},
    };
    for (const auto& c : cases) {
        // With a marker in each cell, an expected empty text shows that the call cleared the cell
        // and did not just find it empty.
        fillRows();
        layout(c.layout);
        ALGTSETCAPTION(c.block, c.function);
        EXPECT_EQ(cells(c.rowBlock), c.cells) << "layout " << c.layout << " function " << c.function;
    }
}

TEST_F(Catalogue, TwinNumbersShareTheirRows) {
    // Each entry is a layout code and two function numbers that must give one result. On layout 1,
    // for example, 2 and 5 both stand for "2 POLE LOWPASS".
    const std::pair<int, std::pair<int64_t, int64_t>> twins[] = {
        {0, {15, 22}}, {0, {16, 23}}, {0, {34, 45}}, {1, {2, 5}}, {1, {3, 7}}, {1, {4, 9}}, {1, {11, 51}}};
    for (const auto& [code, pair] : twins) {
        layout(code);
        const QString first = ALGTSETCAPTION(0, pair.first);
        // The copy has to be taken here, because the second call writes the same cells again.
        const auto firstRows = rows();
        const QString second = ALGTSETCAPTION(0, pair.second);
        EXPECT_EQ(first, second) << pair.first;
        EXPECT_EQ(firstRows, rows()) << pair.first;
    }
}

TEST_F(Catalogue, CallsTouchOnlyTheSpansCells) {
    // A span elsewhere, or no span at all: nothing changes.
    fillRows();
    // On layout 5 no span starts at block 1, and on layout 8 none starts at block 0. Both calls
    // return before they write, so one snapshot serves for the two.
    layout(5);
    const auto before = rows();
    EXPECT_EQ(ALGTSETCAPTION(1, 2), QString());
    layout(8);
    EXPECT_EQ(ALGTSETCAPTION(0, 2), QString());
    EXPECT_EQ(before, rows());

    // A three-block span from block 1 leaves block 0 and the unused columns.
    layout(6);
    // No refill is needed before this call, since the two calls above left the markers in place.
    ALGTSETCAPTION(1, 94);
    EXPECT_EQ(cells(0), list({"x", "x", "x", "x", "x", "x"}));
    EXPECT_EQ(DSPType[1][2], QStringLiteral("x"));
    EXPECT_EQ(DSPCnt[1][3], QStringLiteral("x"));
    EXPECT_EQ(DSPMod[1][1], QStringLiteral("x"));

    // A four-block span with no catalogue clears all four blocks, pad 18 on the first.
    fillRows();
    layout(7, 0, 0, 1);
    EXPECT_EQ(ALGTSETCAPTION(0, 65), QStringLiteral("NONE"));
    EXPECT_EQ(cells(0), list({"", "", "", "", "18", ""}));
    for (int b = 1; b < 4; ++b)
        EXPECT_EQ(cells(b), list({"", "", "", "", "", ""})) << b;

    // Flags outside 0..1 clear the span and set no pad range.
    fillRows();
    layout(0, 2, 2, 0);
    EXPECT_EQ(ALGTSETCAPTION(2, 70), QString());
    EXPECT_EQ(cells(2), list({"", "", "", "", "", ""}));

    // The second block's flags have no say.
    layout(1, 0, 0, 0);
    // The span covers blocks 0 and 1, and its flags are read at block 0, where it starts. Function
    // 3 therefore keeps its caption although both flags of block 1 are set.
    AlgCnt->NoIns[1] = 1;
    AlgCnt->NoOuts[1] = 1;
    EXPECT_EQ(ALGTSETCAPTION(0, 3), QStringLiteral("BAND PASS"));
}

TEST_F(Catalogue, CaptionQueryAgreesAndLeavesTheRowsAlone) {
    // Walks 8 layouts, 4 flag pairs, 4 blocks and the functions -1 to 128, which is 16640
    // combinations. The function range goes one past each end of 0..127 to cover numbers outside
    // it.
    for (int code = 0; code <= 7; ++code)
        for (int ins = 0; ins <= 1; ++ins)
            for (int outs = 0; outs <= 1; ++outs) {
                layout(code, 0, ins, outs);
                for (int b = 1; b < 4; ++b) {
                    // layout() has set the flags of block 0 only. The other blocks get the same
                    // pair, so a span starting at any block is tried with it.
                    AlgCnt->NoIns[size_t(b)] = ins;
                    AlgCnt->NoOuts[size_t(b)] = outs;
                }
                for (int block = 0; block < 4; ++block)
                    for (int64_t f = -1; f <= 128; ++f) {
                        // The refill belongs inside the loop, because the ALGTSETCAPTION call of
                        // the previous round has overwritten cells.
                        fillRows();
                        const auto before = rows();
                        const QString query = CaptionOf(block, f);
                        // The rows must be compared before the next line, whose call is meant to
                        // change them. ASSERT ends the test at the first mismatch, so one fault
                        // does not report thousands of lines.
                        ASSERT_EQ(before, rows()) << code << " " << block << " " << f;
                        ASSERT_EQ(query, ALGTSETCAPTION(block, f)) << code << " " << block << " " << f;
                    }
            }
}

TEST_F(Catalogue, NoDiagramYetGivesNoCaption) {
    AlgCnt.reset();
    EXPECT_EQ(ALGTSETCAPTION(0, 70), QString());
    EXPECT_EQ(CaptionOf(0, 70), QString());
    // The block number is checked even without a diagram: 4 is past the last block and throws,
    // where a valid block gives the empty caption.
    EXPECT_THROW(ALGTSETCAPTION(4, 70), std::out_of_range);
}

TEST(Alg_Fun_Module, FunctionCodes) {
    // The higher or lower twin folds onto the number that stands for both, and 0 and 108 become
    // 60, the number the menu uses for "NONE". Other numbers, even -1, pass through unchanged.
    const std::pair<int64_t, int64_t> cases[] = {{5, 2},   {7, 3},     {9, 4},   {11, 51},  {22, 15},
                                                 {23, 16}, {34, 45},   {0, 60},  {108, 60}, {60, 60},
                                                 {36, 36}, {109, 109}, {-1, -1}, {70, 70}};
    for (const auto& [function, code] : cases)
        EXPECT_EQ(AlgFU(function), code) << function;
}

namespace {

// Layer page controls 400..713, as the ranges address them.
struct DspControls {
    // Owns the controls, while page holds plain pointers to them. The pointers stay valid when
    // this vector grows, because only the unique_ptr objects move.
    std::vector<std::unique_ptr<VtXVirPRGCont>> owned;
    std::vector<VtXVirPRGCont*> page = std::vector<VtXVirPRGCont*>(800, nullptr);
    DspControls() {
        for (int b = 0; b < 4; ++b)
            for (int k = 0; k <= 13; ++k) {
                owned.push_back(std::make_unique<VtXVirPRGCont>());
                // Limits wider than the ranges the tests expect, so a control whose range was not
                // set is easy to tell.
                owned.back()->Min = -1000;
                owned.back()->Max = 1000;
                // The index is 400 plus 100 per block plus the slot, so slot 13 of block 3 sits at
                // 713. Entries without a control stay null.
                page[size_t(400 + 100 * b + k)] = owned.back().get();
            }
    }
    // Dereferences without a check, so b must be 0..3 and k 0..13.
    VtXVirPRGCont& at(int b, int k) { return *page[size_t(400 + 100 * b + k)]; }
    std::pair<int64_t, int64_t> range(int b, int k) { return {at(b, k).Min, at(b, k).Max}; }
};

// Runs the range setter of one block over its slots, as a page does when it is laid out. The block
// picks the function and is passed to it as well, so it must be 0..3. Slots 11 and 12 are left
// out.
void layOut(int block, DspControls& controls) {
    using Member = void (*)(int64_t, int64_t, std::span<VtXVirPRGCont* const>);
    const Member members[] = {Let_AlgModMinMax0, Let_AlgModMinMax1, Let_AlgModMinMax2, Let_AlgModMinMax3};
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13})
        members[block](block, k, controls.page);
}

} // namespace

TEST_F(Catalogue, SlotRangesFollowTheUnitCodes) {
    ScopedValue on(DSPCntOn);
    // The five texts go into the cells of block 1, and the slot decides which one counts: unit for
    // slot 0, fine for 1, offset for 13, pad for 10, and track for slots 2, 3, 5, 7 and 8. One
    // track code can give different limits by slot: "dbd" gives -100..100 on slot 2 but -96..96 on
    // slot 3. Slots 4, 6 and 9 apply without any text and keep their limits.
    struct RangeCase {
        const char* unit;
        const char* fine;
        const char* offset;
        const char* pad;
        const char* track;
        int slot;
        bool applies;
        std::pair<int64_t, int64_t> range; // {-1000, 1000}: untouched
    };
    const std::pair<int64_t, int64_t> untouched{-1000, 1000};
    const RangeCase cases[] = {
        {"Pan", "", "", "", "", 0, true, {-64, 64}},    {"st", "", "", "", "", 0, true, {-120, 60}},
        {"boct", "", "", "", "", 0, true, {0, 150}},    {"%b", "", "", "", "", 0, true, {-127, 127}},
        {"ct", "", "", "", "", 0, false, untouched},    {"", "Kstart", "", "", "", 1, true, {-128, 127}},
        {"", "Tune", "", "", "", 1, true, {-100, 100}}, {"", "dbg", "", "", "", 1, false, untouched},
        {"", "", "Hz", "", "", 13, true, {-100, 100}},  {"", "", "nu", "", "", 13, false, untouched},
        {"", "", "", "18", "", 10, true, {0, 3}},       {"", "", "", "36", "", 10, true, {0, 3}},
        {"", "", "", "", "", 10, false, untouched},     {"", "", "", "", "dbd", 2, true, {-100, 100}},
        {"", "", "", "", "dbd", 3, true, {-96, 96}},    {"", "", "", "", "dbt", 8, true, {-96, 96}},
        {"", "", "", "", "ndb", 3, true, {-60, 60}},    {"", "", "", "", "ndb", 5, true, {-96, 96}},
        {"", "", "", "", "%x", 3, true, {0, 100}},      {"", "", "", "", "%x", 2, true, {-100, 100}},
        {"", "", "", "", "%x", 7, true, {-100, 100}},   {"", "", "", "", "ct", 2, true, {-120, 120}},
        {"", "", "", "", "ct", 3, true, {-123, 123}},   {"", "", "", "", "db", 3, false, untouched},
        {"", "", "", "", "f", 3, false, untouched},     {"", "", "", "", "", 4, true, untouched},
        {"", "", "", "", "", 6, true, untouched},       {"", "", "", "", "", 9, true, untouched},
    };
    for (const auto& c : cases) {
        // New controls for each row, so limits set by an earlier row cannot pass for a result of
        // this one.
        DspControls controls;
        DSPType[1][1] = QString::fromLatin1(c.unit);
        DSPCnt[1][0] = QString::fromLatin1(c.fine);
        DSPCnt[1][1] = QString::fromLatin1(c.offset);
        DSPCnt[1][2] = QString::fromLatin1(c.pad);
        DSPMod[1][0] = QString::fromLatin1(c.track);
        Let_AlgModMinMax1(1, c.slot, controls.page);
        EXPECT_EQ(DSPCntOn[1][size_t(c.slot)], c.applies)
            << c.unit << c.fine << c.track << " slot " << c.slot;
        EXPECT_EQ(controls.range(1, c.slot), c.range) << c.unit << c.fine << c.track << " slot " << c.slot;
    }
}

TEST_F(Catalogue, LaidOutBlocksOfRealFunctions) {
    ScopedValue on(DSPCntOn);
    DspControls controls;
    // A block without a function: only the sources, and the pad the catalogue leaves.
    layout(0, 3, 0, 1);
    ALGTSETCAPTION(3, 70);
    // Set beforehand so that the later false shows the setter cleared it. layOut skips slot 11,
    // hence the separate call below.
    DSPCntOn[3][11] = true;
    layOut(3, controls);
    Let_AlgModMinMax3(3, 11, controls.page);
    // Slots 4, 6 and 9 are the sources. Slot 10 is on because "NONE" still leaves "18" in the pad
    // cell.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(DSPCntOn[3][size_t(k)], k == 4 || k == 6 || k == 9 || k == 10) << k;
    EXPECT_EQ(controls.range(3, 10), std::make_pair(int64_t(0), int64_t(3)));
    EXPECT_EQ(controls.range(3, 0), std::make_pair(int64_t(-1000), int64_t(1000)));

    // Square sync master and slave widths on the last block.
    layout(7);
    ALGTSETCAPTION(0, 111);
    // The function was asked at block 0, but its span covers all four blocks, so the cells that
    // block 3 reads here come from that call.
    layOut(3, controls);
    EXPECT_EQ(controls.range(3, 0), std::make_pair(int64_t(1), int64_t(99)));
    EXPECT_TRUE(DSPCntOn[3][0]);
    EXPECT_FALSE(DSPCntOn[3][1]);
}

TEST_F(Catalogue, NewRangeKeepsTheValueInside) {
    ScopedValue on(DSPCntOn);
    DspControls controls;
    controls.at(0, 0).mValue = -120; // a pitch far down
    controls.at(0, 2).mValue = 7;
    layout(0);
    ALGTSETCAPTION(0, 98); // gain: coarse -96..48
    layOut(0, controls);
    // -120 lies below the new minimum and is pulled up to -96, while 7 on slot 2 is within its
    // range and stays.
    EXPECT_EQ(controls.at(0, 0).mValue, -96);
    EXPECT_EQ(controls.at(0, 2).mValue, 7);
    // No control at an index only sets the flag.
    std::vector<VtXVirPRGCont*> none(10, nullptr);
    // The page has 10 entries, so index 400 is past its end and the setter has to cope without a
    // control.
    Let_AlgModMinMax0(0, 0, none);
    EXPECT_TRUE(DSPCntOn[0][0]);
}

namespace {

// Channel 0's edit program with its layers, the current layer 2, the wire
// read back, and the diagram of layout 0 with one-in one-out blocks.
class BlockEdit : public Catalogue {
protected:
    // Edits write into the program table and the four boxes, which are shared by the whole
    // process, so they are saved here and put back afterwards.
    ScopedValue<decltype(Program_Banks_Module::NQ1EDIT)> m_programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<decltype(ModToVP_module::Mod_A_Box)> m_a{ModToVP_module::Mod_A_Box};
    ScopedValue<decltype(ModToVP_module::Mod_B_Box)> m_b{ModToVP_module::Mod_B_Box};
    ScopedValue<decltype(ModToVP_module::Mod_C_Box)> m_c{ModToVP_module::Mod_C_Box};
    ScopedValue<decltype(ModToVP_module::Mod_D_Box)> m_d{ModToVP_module::Mod_D_Box};
    ScopedValue<int> m_channel{Declaration_Module::CUR_CHANNEL, 0};
    ScopedValue<int> m_layer{Declaration_Module::CUR_LAYER, 2};
    ScopedValue<bool> m_quiet{Declaration_Module::GONOT, false};
    TestSupport::SentMidi m_sent;
    TestSupport::RealOutbound m_real; // block edits reach the wire through the model's outbound
    std::shared_ptr<NQ1ProgClass> m_program = std::make_shared<NQ1ProgClass>();

    void SetUp() override {
        Program_Banks_Module::NQ1EDIT[0] = m_program;
        // Each layer needs memory for block edits to write into; the tests read single bytes of it
        // back, from offset 185 on.
        for (int l = 0; l < 4; ++l)
            m_program->LAY_X[size_t(l)]->MLbL = MemoryBlock(318);
        layout(0);
        NRPN_Module::Reset_NRPNs();
        // Comes after the reset, so that a test starts with an empty recorder whatever the steps
        // before it sent.
        m_sent.clear();
    }
    // What the edit of `parameter` with `value` puts on the wire by itself.
    std::vector<NRPN_Module::Controller> edit(int64_t layer, int64_t parameter, int64_t value) {
        // Builds the expected bytes by sending the parameter directly. The resets before and after
        // keep this send and the tested one from influencing each other through NRPN state. It
        // reads from the same recorder, so the tested output must be taken first.
        NRPN_Module::Reset_NRPNs();
        NRPN_Module::Send_NRPN_Layer(0, layer, parameter, value);
        auto wire = m_sent.take();
        NRPN_Module::Reset_NRPNs();
        return wire;
    }
    std::vector<QByteArray> requests(int64_t layer) {
        // Gives the layer request and then the algorithm request, the order the tested code must
        // keep. The recorder has to be emptied before, or older messages would be in the result.
        DumpReq_Module::ASK_PROGRAM_LAYER(0, 0, layer);
        DumpReq_Module::ASK_ALG(0, 0, layer);
        return m_sent.sysex();
    }
    // Returns a reference into channel 0, so tests can write through it. A row has 15 entries
    // indexed by slot, and entry 14 holds the function number.
    auto& row(int block, int layer) { return ModToVP_module::Box(block)[0][size_t(layer)]; }
};

} // namespace

TEST_F(BlockEdit, SlotEditsGoToTheirLayerParameter) {
    // Within block 2, slots 0 and 13 are 13 parameters apart, 230 and 243. Slot 14 is the function
    // and has a number away from the slot values, 354 for block 1.
    const std::tuple<int, int, int64_t> cases[] = {
        {2, 13, 243}, {3, 10, 262}, {2, 0, 230}, {0, 5, 169}, {1, 14, 354}};
    for (const auto& [block, slot, parameter] : cases) {
        EXPECT_EQ(BlockParameter(block, slot), parameter) << block << "/" << slot;
        LAY_Mod_Parameter(block, slot, 0, 1, 3);
        const auto sent = m_sent.take();
        EXPECT_EQ(sent, edit(1, parameter, 3)) << block << "/" << slot;
        EXPECT_FALSE(sent.empty());
    }
    // Slot 11 has no layer parameter, so the lookup gives -1 and an edit of it puts nothing on the
    // wire.
    EXPECT_EQ(BlockParameter(0, 11), -1);
    LAY_Mod_Parameter(0, 11, 0, 1, 3);
    EXPECT_TRUE(m_sent.take().empty());
}

TEST_F(BlockEdit, SlotEditKeepsTheBlocksOtherSettings) {
    row(1, 1) = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0, 13, 70};
    // A mark in the neighbouring block, to show further down that a new function on block 1 clears
    // only its own row.
    row(2, 1)[0] = 42;
    LAY_Mod_Parameter(1, 5, 0, 1, -20);
    EXPECT_EQ(row(1, 1), (std::array<int64_t, 15>{1, 2, 3, 4, 5, -20, 7, 8, 9, 10, 11, 0, 0, 13, 70}));
    // In layer memory the function byte of block 1 is at 185 and its slot values follow, so slot 5
    // is at 191. Negative values are stored in two's complement: -20 reads back as 236.
    EXPECT_EQ(m_program->LAY_X[1]->MLbL.byteAt(185 + 1 + 5), 256 - 20);

    // Slot 14 changes the function. That zeroes the other entries of the row and their bytes,
    // since the old settings belonged to the old function.
    LAY_Mod_Parameter(1, 14, 0, 1, 72);
    EXPECT_EQ(row(1, 1), (std::array<int64_t, 15>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 72}));
    EXPECT_EQ(row(2, 1)[0], 42);
    EXPECT_EQ(m_program->LAY_X[1]->MLbL.byteAt(185), 72);
    EXPECT_EQ(m_program->LAY_X[1]->MLbL.byteAt(185 + 1 + 5), 0);
}

TEST_F(BlockEdit, QuietEditsUpdateButSendNothing) {
    ScopedValue quiet(Declaration_Module::GONOT, true);
    int announced = 0;
    // Ties the connection to this scope. It is destroyed before announced, so the lambda cannot
    // run with a dangling reference.
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::layerChanged, &context,
                     [&](int, int) { ++announced; });
    // Layer 2 is the current layer set by the fixture, which is why this edit is announced while
    // the one to layer 1 is not.
    LAY_Mod_Parameter(0, 3, 0, 2, 9);
    EXPECT_TRUE(m_sent.take().empty());
    EXPECT_EQ(row(0, 2)[3], 9);
    EXPECT_EQ(announced, 1);
    // Another layer: stored and nobody told.
    LAY_Mod_Parameter(0, 3, 0, 1, 9);
    EXPECT_EQ(announced, 1);
}

TEST_F(BlockEdit, ChosenFunctionIsSentThenLayerAndAlgorithmAsked) {
    row(1, 2)[14] = 15;
    const MenuTree menu = AlgFunMenu(1);
    ASSERT_GE(menu.entries.size(), 3u);
    EXPECT_EQ(menu.entries[0].caption, QStringLiteral("NONE"));
    EXPECT_EQ(menu.entries[0].tag, 60);
    EXPECT_TRUE(menu.entries[1].separator);
    EXPECT_EQ(menu.dismissed, 999);
    std::vector<int> numbers;
    // Entries 0 and 1 are "NONE" and the separator; the functions start at 2.
    for (size_t i = 2; i < menu.entries.size(); ++i) {
        numbers.push_back(*menu.entries[i].tag);
        EXPECT_EQ(menu.entries[i].caption, CaptionOf(1, *menu.entries[i].tag));
    }
    // The numbers rise, and twins appear once: 45 is listed and 34 is not.
    EXPECT_EQ(numbers, (std::vector<int>{15, 16, 19, 20, 27, 45, 70, 72, 78, 82, 83, 85, 88, 89, 98, 104}));

    // The user picks "SINE" from the menu shown at the diagram.
    ScopedValue runner(MenuTree::Runner, [](const MenuTree&, QPoint) { return std::optional<int>(70); });
    PopMenuAlgFun(1, 10, 20);
    const auto wire = m_sent.all();
    m_sent.clear();
    // One edit, then the two requests.
    std::vector<NRPN_Module::Controller> edits;
    std::vector<QByteArray> sysex;
    // Sorts the messages by status byte: 0xF0 is a system exclusive request, and 0xB0 to 0xBF with
    // three bytes is a controller of the edit. Once a request is seen, no further edit may follow.
    for (const QByteArray& m : wire) {
        if (uint8_t(m[0]) == 0xF0)
            sysex.push_back(m.toHex(' ').toUpper());
        else if (m.size() == 3 && (uint8_t(m[0]) & 0xF0) == 0xB0) {
            EXPECT_TRUE(sysex.empty()) << "an edit after a request";
            edits.push_back({uint8_t(m[0]), uint8_t(m[1]), uint8_t(m[2])});
        }
    }
    EXPECT_EQ(edits, edit(2, 354, 70));
    EXPECT_EQ(sysex, requests(2));
    EXPECT_EQ(row(1, 2)[14], 70);
    EXPECT_EQ(AlgCnt->BlockFunction[1], 70);
    EXPECT_EQ(DSPType[1][0], QStringLiteral("Sin Pch"));

    // "NONE" applies no function.
    ApplyAlgFun(1, 60);
    // The menu number 60 is stored as 0, the reverse of AlgFU, which turns 0 into 60.
    EXPECT_EQ(row(1, 2)[14], 0);
}

TEST_F(BlockEdit, DismissedMenuOrMissingSpanChangesNothing) {
    ALGTSETCAPTION(1, 70);
    row(1, 2)[14] = 70;
    const auto before = rows();
    // A copy of the row, not a reference, so later changes to the row would show.
    const auto box = row(1, 2);
    ScopedValue dismiss(MenuTree::Runner, [](const MenuTree&, QPoint) { return std::optional<int>(); });
    PopMenuAlgFun(1, 10, 20);
    EXPECT_TRUE(m_sent.all().empty());
    // 999 is the tag of a dismissed menu; the others are not offered for this block on this
    // layout.
    for (int64_t chosen : {999, 0, 5, 61, 1000}) {
        ApplyAlgFun(1, chosen);
        EXPECT_TRUE(m_sent.all().empty()) << chosen;
        EXPECT_EQ(before, rows()) << chosen;
        EXPECT_EQ(box, row(1, 2)) << chosen;
    }
    EXPECT_EQ(before, rows()); // building the menu asked 127 captions
    layout(1);
    // Layout 1 has no span starting at block 1. Below, a one-block span with only an out has no
    // functions. In both cases the menu lacks even its "NONE" entry.
    EXPECT_TRUE(AlgFunMenu(1).entries.empty());
    layout(0, 1, 0, 1);
    EXPECT_TRUE(AlgFunMenu(1).entries.empty());
    for (int64_t twin : {5, 7, 9, 11, 22, 23, 34}) {
        // 22, 23 and 34 are twins on layout 0, the rest on layout 1, so each is looked for where
        // its partner is offered.
        layout(twin == 22 || twin == 23 || twin == 34 ? 0 : 1, 0, 0, 0);
        for (int tag : AlgFunMenu(0).tags())
            EXPECT_NE(tag, twin);
    }
}
