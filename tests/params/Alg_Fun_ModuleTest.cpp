#include "params/Alg_Fun_Module.h"

#include "editors/algorithm/AlgControl.h"
#include "support/ScopedValue.h"
#include "ui/widgets/VtXVirPRGCont.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

using namespace Alg_Fun_Module;

namespace {

// The catalogue rows and the diagram, restored after each test.
class Catalogue : public ::testing::Test {
protected:
    ScopedValue<std::shared_ptr<AlgControl>> m_diagram{AlgCnt, std::make_shared<AlgControl>()};
    ScopedValue<decltype(DSPType)> m_types{DSPType};
    ScopedValue<decltype(DSPCnt)> m_counts{DSPCnt};
    ScopedValue<decltype(DSPMod)> m_mods{DSPMod};

    void layout(int code, int block = 0, int ins = 0, int outs = 0) {
        AlgCnt->AlgTypeNo = code;
        AlgCnt->NoIns[size_t(block)] = ins;
        AlgCnt->NoOuts[size_t(block)] = outs;
    }
    // Every cell of every block holds a marker, to see what a call clears.
    void fillRows() {
        for (auto* table : {&DSPType[0], &DSPType[1], &DSPType[2], &DSPType[3], &DSPMod[0], &DSPMod[1],
                            &DSPMod[2], &DSPMod[3]})
            table->fill(QStringLiteral("x"));
        for (auto& row : DSPCnt)
            row.fill(QStringLiteral("x"));
    }
    static auto rows() { return std::make_tuple(DSPType, DSPCnt, DSPMod); }
    // name, unit, fine, offset, pad, track of a block
    static QStringList cells(int b) {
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

struct CaptionCase {
    int layout;
    int block;
    int ins;
    int outs;
    int64_t function;
    const char* caption;
};

TEST_F(Catalogue, CaptionsBySpanWidthAndFlags) {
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
        EXPECT_EQ(ALGTSETCAPTION(c.block, c.function), QString::fromLatin1(c.caption))
            << "layout " << c.layout << " block " << c.block << " function " << c.function;
        layout(0, c.block, 0, 0);
    }
}

TEST_F(Catalogue, RowsOfTheSpansBlocks) {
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
        fillRows();
        layout(c.layout);
        ALGTSETCAPTION(c.block, c.function);
        EXPECT_EQ(cells(c.rowBlock), c.cells) << "layout " << c.layout << " function " << c.function;
    }
}

TEST_F(Catalogue, TwinNumbersShareTheirRows) {
    const std::pair<int, std::pair<int64_t, int64_t>> twins[] = {
        {0, {15, 22}}, {0, {16, 23}}, {0, {34, 45}}, {1, {2, 5}}, {1, {3, 7}}, {1, {4, 9}}, {1, {11, 51}}};
    for (const auto& [code, pair] : twins) {
        layout(code);
        const QString first = ALGTSETCAPTION(0, pair.first);
        const auto firstRows = rows();
        const QString second = ALGTSETCAPTION(0, pair.second);
        EXPECT_EQ(first, second) << pair.first;
        EXPECT_EQ(firstRows, rows()) << pair.first;
    }
}

TEST_F(Catalogue, CallsTouchOnlyTheSpansCells) {
    // A span elsewhere, or no span at all: nothing changes.
    fillRows();
    layout(5);
    const auto before = rows();
    EXPECT_EQ(ALGTSETCAPTION(1, 2), QString());
    layout(8);
    EXPECT_EQ(ALGTSETCAPTION(0, 2), QString());
    EXPECT_EQ(before, rows());

    // A three-block span from block 1 leaves block 0 and the unused columns.
    layout(6);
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
    AlgCnt->NoIns[1] = 1;
    AlgCnt->NoOuts[1] = 1;
    EXPECT_EQ(ALGTSETCAPTION(0, 3), QStringLiteral("BAND PASS"));
}

TEST_F(Catalogue, CaptionQueryAgreesAndLeavesTheRowsAlone) {
    for (int code = 0; code <= 7; ++code)
        for (int ins = 0; ins <= 1; ++ins)
            for (int outs = 0; outs <= 1; ++outs) {
                layout(code, 0, ins, outs);
                for (int b = 1; b < 4; ++b) {
                    AlgCnt->NoIns[size_t(b)] = ins;
                    AlgCnt->NoOuts[size_t(b)] = outs;
                }
                for (int block = 0; block < 4; ++block)
                    for (int64_t f = -1; f <= 128; ++f) {
                        fillRows();
                        const auto before = rows();
                        const QString query = CaptionOf(block, f);
                        ASSERT_EQ(before, rows()) << code << " " << block << " " << f;
                        ASSERT_EQ(query, ALGTSETCAPTION(block, f)) << code << " " << block << " " << f;
                    }
            }
}

TEST_F(Catalogue, NoDiagramYetGivesNoCaption) {
    AlgCnt.reset();
    EXPECT_EQ(ALGTSETCAPTION(0, 70), QString());
    EXPECT_EQ(CaptionOf(0, 70), QString());
    EXPECT_THROW(ALGTSETCAPTION(4, 70), std::out_of_range);
}

TEST(Alg_Fun_Module, FunctionCodes) {
    const std::pair<int64_t, int64_t> cases[] = {{5, 2},   {7, 3},     {9, 4},   {11, 51},  {22, 15},
                                                 {23, 16}, {34, 45},   {0, 60},  {108, 60}, {60, 60},
                                                 {36, 36}, {109, 109}, {-1, -1}, {70, 70}};
    for (const auto& [function, code] : cases)
        EXPECT_EQ(AlgFU(function), code) << function;
}

namespace {

// Layer page controls 400..713, as the ranges address them.
struct DspControls {
    std::vector<std::unique_ptr<VtXVirPRGCont>> owned;
    std::vector<VtXVirPRGCont*> page = std::vector<VtXVirPRGCont*>(800, nullptr);
    DspControls() {
        for (int b = 0; b < 4; ++b)
            for (int k = 0; k <= 13; ++k) {
                owned.push_back(std::make_unique<VtXVirPRGCont>());
                owned.back()->Min = -1000;
                owned.back()->Max = 1000;
                page[size_t(400 + 100 * b + k)] = owned.back().get();
            }
    }
    VtXVirPRGCont& at(int b, int k) { return *page[size_t(400 + 100 * b + k)]; }
    std::pair<int64_t, int64_t> range(int b, int k) { return {at(b, k).Min, at(b, k).Max}; }
};

void layOut(int block, DspControls& controls) {
    using Member = void (*)(int64_t, int64_t, std::span<VtXVirPRGCont* const>);
    const Member members[] = {Let_AlgModMinMax0, Let_AlgModMinMax1, Let_AlgModMinMax2, Let_AlgModMinMax3};
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13})
        members[block](block, k, controls.page);
}

} // namespace

TEST_F(Catalogue, SlotRangesFollowTheUnitCodes) {
    ScopedValue on(DSPCntOn);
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
    DSPCntOn[3][11] = true;
    layOut(3, controls);
    Let_AlgModMinMax3(3, 11, controls.page);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(DSPCntOn[3][size_t(k)], k == 4 || k == 6 || k == 9 || k == 10) << k;
    EXPECT_EQ(controls.range(3, 10), std::make_pair(int64_t(0), int64_t(3)));
    EXPECT_EQ(controls.range(3, 0), std::make_pair(int64_t(-1000), int64_t(1000)));

    // Square sync master and slave widths on the last block.
    layout(7);
    ALGTSETCAPTION(0, 111);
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
    EXPECT_EQ(controls.at(0, 0).mValue, -96);
    EXPECT_EQ(controls.at(0, 2).mValue, 7);
    // No control at an index only sets the flag.
    std::vector<VtXVirPRGCont*> none(10, nullptr);
    Let_AlgModMinMax0(0, 0, none);
    EXPECT_TRUE(DSPCntOn[0][0]);
}
