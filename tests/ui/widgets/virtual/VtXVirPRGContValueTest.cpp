/*
 * Steps, sets and toggles values on VtXVirPRGCont controls and checks two results: the value the
 * control holds afterwards and the values its owner was told about. A case binds a control with
 * InitParams, writes the starting value straight into mValue and calls one stepping or setting
 * method. Owners must be in place before that call, because the reports are collected through
 * them. Label stubs decide which values of a source list exist, so the same step can move by one,
 * jump a gap or stay put.
 */
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include "state/Win_Manage_Module.h"
#include "support/LabelStubs.h"
#include "support/ScopedValue.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Keeps the values reported to every domain's owner.
class Reports : public VtxOwner {
public:
    std::vector<int64_t> values;
    void ValueChanged(const VtxCall&, int64_t value, bool) override { values.push_back(value); }
};

// An owner for every key the stepping tests use, for one test.
struct AllOwners {
    // Declared before the scopes because they hold its address: members are destroyed in reverse
    // order, so the scopes go first.
    Reports reports;
    std::vector<std::unique_ptr<VtxOwners::ScopedOwner>> scopes;
    AllOwners() {
        using VtxOwners::kAnyGroup;
        // Every key gets the same Reports object, so a test reads one list whatever the domain.
        // Groups 379 and 470 are the ones the block and arpeggiator rows of the stepping table
        // pass to InitParams.
        for (VtxOwners::Key k : {VtxOwners::Key{VtxOwners::Domain::Layer, kAnyGroup},
                                 VtxOwners::Key{VtxOwners::Domain::Layer, 379},
                                 VtxOwners::Key{VtxOwners::Domain::ProgramCommon, kAnyGroup},
                                 VtxOwners::Key{VtxOwners::Domain::ProgramCommon, 470},
                                 VtxOwners::Key{VtxOwners::Domain::Organ, kAnyGroup},
                                 VtxOwners::Key{VtxOwners::Domain::Global, kAnyGroup},
                                 VtxOwners::Key{VtxOwners::Domain::Multi, kAnyGroup},
                                 VtxOwners::Key{VtxOwners::Domain::EffectRack, kAnyGroup},
                                 VtxOwners::Key{VtxOwners::Domain::EffectFunctions, kAnyGroup},
                                 VtxOwners::Key{VtxOwners::Domain::ControlMap, kAnyGroup}})
            scopes.push_back(std::make_unique<VtxOwners::ScopedOwner>(k, &reports));
    }
};

// Labels for layer values 0..37 and 43..200 (the gap of a modulation-source list).
QString GappedLabel(int64_t value) {
    // An empty string marks a value as unlabelled. Stepping up from 37 therefore passes 38 to 42
    // and lands on 43, while up from 200 finds nothing.
    return (value <= 37 || (value >= 43 && value <= 200)) ? QStringLiteral("v%1").arg(value) : QString();
}

} // namespace

TEST(VtXVirPRGContValue, SteppingTable) {
    AllOwners owners;
    // The stub ignores which parameter is asked for, so all layer rows see the same gaps. Whether
    // they matter depends on the control: index 9 jumps from 37 to 43, index 28 goes to the
    // unlabelled 38.
    LabelFamilies::Scoped layerLabels(
        LabelFamilies::kLayer,
        LabelStubs::Layer([](int64_t, int64_t, int64_t, int64_t v) { return GappedLabel(v); }));
    LabelFamilies::Scoped blockLabels(
        LabelFamilies::kBlock, LabelStubs::Block([](int64_t block, int64_t param, int64_t v) {
            // Block 2, parameter 4: only even sources have names.
            return block == 2 && param == 4 && v % 2 == 0 ? QStringLiteral("src") : QString();
        }));
    LabelFamilies::Scoped commonLabels(LabelFamilies::kCommon,
                                       LabelStubs::ByChannel([](int64_t, int64_t, int64_t v) {
                                           // With 5 as the sole named source, a step up from 2
                                           // passes 3 and 4. The same index in group 470 goes to
                                           // 3, without regard to labels.
                                           return v == 5 ? QStringLiteral("LFO") : QString();
                                       }));
    struct Case {
        const char* what;
        // The start may lie outside min and max, since it is written to the control directly.
        int64_t domain, group, domainSel, xIndex, mixP, min, max, start, step;
        int64_t shown;             // mValue afterwards
        std::vector<int64_t> sent; // values reported
    };
    // An empty list means an unchanged value is not reported. A start outside the range is pulled
    // to the nearest limit in either direction: 109 in -64..64 gives 64 for a step of 1 and of -1.
    // Organ row 14 also jumps from 127 to 129, from 132 to 252 and from 255 round to 0, gaps that
    // none of the stubs above contains.
    const Case cases[] = {
        {"layer step", 709, 0, 0, 28, 0, 0, 255, 10, 1, 11, {11}},
        {"at the top", 709, 0, 0, 28, 0, 0, 255, 255, 1, 255, {}},
        {"at the bottom", 709, 0, 0, 28, 0, 0, 255, 0, -1, 0, {}},
        {"step of nothing", 709, 0, 0, 28, 0, 0, 255, 9, 0, 9, {}},
        {"above the range, up", 709, 0, 0, 28, 0, -64, 64, 109, 1, 64, {64}},
        {"above the range, down", 709, 0, 0, 28, 0, -64, 64, 109, -1, 64, {64}},
        {"below the range, up", 709, 0, 0, 28, 0, -64, 64, -70, 1, -64, {-64}},
        {"algorithm number is not stepped", 709, 0, 0, 300, 0, 0, 50, 3, 1, 3, {}},
        {"control map is not stepped", 799, 0, 0, 205, 0, 0, 127, 3, 1, 3, {}},
        {"unknown domain", 650, 0, 0, 1, 0, 0, 127, 3, 1, 3, {}},
        {"effect rack", 705, 0, 0, 4, 0, 0, 127, 3, 1, 4, {4}},
        {"master", 711, 0, 0, 4, 0, 0, 127, 3, -1, 2, {2}},
        {"gap skipped up", 709, 0, 0, 9, 0, 0, 300, 37, 1, 43, {43}},
        {"gap skipped down", 709, 0, 0, 9, 0, 0, 300, 43, -1, 37, {37}},
        {"labelled neighbour", 709, 0, 0, 9, 0, 0, 300, 36, 1, 37, {37}},
        {"nothing labelled beyond", 709, 0, 0, 9, 0, 0, 300, 200, 1, 200, {}},
        {"row without gaps", 709, 0, 0, 28, 0, 0, 300, 37, 1, 38, {38}},
        {"block source skipped", 709, 379, 5, 604, 2, 0, 998, 2, 1, 4, {4}},
        {"block parameter unchecked", 709, 379, 5, 600, 2, 0, 998, 2, 1, 3, {3}},
        {"common source row", 701, 0, 1, 90, 0, 0, 1000, 2, 1, 5, {5}},
        {"common arpeggiator row", 701, 470, 1, 90, 0, 0, 1000, 2, 1, 3, {3}},
        {"organ gap up", 707, 0, 0, 14, 0, 0, 1000, 37, 1, 43, {43}},
        {"organ 128 up", 707, 0, 0, 14, 0, 0, 1000, 127, 1, 129, {129}},
        {"organ long gap up", 707, 0, 0, 14, 0, 0, 1000, 132, 1, 252, {252}},
        {"organ past the last source", 707, 0, 0, 14, 0, 0, 1000, 255, 1, 0, {0}},
        {"organ gap down", 707, 0, 0, 14, 0, 0, 1000, 43, -1, 37, {37}},
        {"organ 128 down", 707, 0, 0, 14, 0, 0, 1000, 129, -1, 127, {127}},
        {"organ long gap down", 707, 0, 0, 14, 0, 0, 1000, 252, -1, 132, {132}},
        {"organ other row", 707, 0, 0, 15, 0, 0, 1000, 37, 1, 38, {38}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The owners outlive the rows, so reports of the previous row would otherwise count for
        // this one.
        owners.reports.values.clear();
        VtXVirPRGCont c;
        // The argument order differs from the struct: the index comes first, the selector follows
        // the range and the group is second to last.
        c.InitParams(k.xIndex, QStringLiteral("P"), k.domain, k.min, k.max, k.domainSel, 5555, 0, 0, k.group,
                     1111);
        // The mix number is not among the InitParams arguments. With 2 here, index 604 reaches the
        // block stub's named parameter, so 2 steps to 4.
        c.MixP = k.mixP;
        c.mValue = k.start;
        c.Increment(0, 0, k.step);
        EXPECT_EQ(c.mValue, k.shown);
        EXPECT_EQ(owners.reports.values, k.sent);
    }
}

TEST(VtXVirPRGContValue, LabelSearchesEndWithoutLabels) {
    AllOwners owners;
    // No label source at all: a whole range without a labelled value.
    LabelFamilies::Scoped none(LabelFamilies::kLayer, nullptr);
    VtXVirPRGCont c;
    c.InitParams(9, QStringLiteral("Source"), 709, 0, 1000, 0, 5555, 0, 0, 0, 1111);
    c.mValue = 500;
    c.Increment(0, 0, 1);
    EXPECT_EQ(c.mValue, 500);
    // A failed search returns the value it started from, so a caller sees no change rather than an
    // invalid value.
    EXPECT_EQ(c.FindNext(0, 0, 500, -1), 500);
    EXPECT_TRUE(owners.reports.values.empty());

    // Controller destinations: the catalogue's labels, wrapping past 500 to 2.
    struct Case {
        const char* what;
        std::function<QString(int64_t)> label;
        int64_t start, direction, shown;
        std::vector<int64_t> sent;
    };
    // The list is captured by copy because the returned function is stored in the table and runs
    // long after this call has ended.
    const auto only = [](std::vector<int64_t> labelled) {
        return [labelled](int64_t d) {
            return std::find(labelled.begin(), labelled.end(), d) != labelled.end() ? QStringLiteral("x")
                                                                                    : QString();
        };
    };
    // From 499 the upward search passes 500 and goes on to 5, but a start at 500 itself finds
    // nothing. Downward there is no wrap: from 3 the search ends at the bottom and never reaches
    // 20.
    const Case cases[] = {
        {"next labelled up", only({20}), 10, 1, 20, {20}},
        {"next labelled down", only({3, 20}), 10, -1, 3, {3}},
        {"wraps past the end", only({5}), 499, 1, 5, {5}},
        {"nothing at the end", only({5}), 500, 1, 500, {}},
        {"nothing below zero", only({20}), 3, -1, 3, {}},
        {"empty catalogue", only({}), 250, 1, 250, {}},
        {"no catalogue", nullptr, 250, 1, 250, {}},
        {"no direction", only({20}), 10, 0, 10, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        owners.reports.values.clear();
        // Bound anew for each row, and before the control steps, because the search asks this
        // catalogue for its labels.
        LabelFamilies::Scoped catalogue(LabelFamilies::kCatalogueLabel, LabelStubs::Parameter(k.label));
        VtXVirPRGCont d;
        d.InitParams(1, QStringLiteral("Destination"), 713, 0, 500, 99, 5555, 0, 0, 0, 1111);
        d.mValue = k.start;
        d.Increase(0, 0, k.direction);
        EXPECT_EQ(d.mValue, k.shown);
        EXPECT_EQ(owners.reports.values, k.sent);
    }
}

TEST(VtXVirPRGContValue, IncreaseStepsLikeTheWheelUnlessItIsASourceList) {
    AllOwners owners;
    ScopedValue pref(Win_Manage_Module::Pref_Control);
    struct Case {
        int wheelPref;
        int64_t paramType, direction, shown;
    };
    // The direction is multiplied by the wheel preference: from 10, preference -1 with direction 1
    // gives 9, as does 1 with -1. Parameter types 567 and -1 leave the value at 10.
    for (const Case k :
         {Case{1, 0, 1, 11}, Case{-1, 0, 1, 9}, Case{1, 0, -1, 9}, Case{1, 567, 1, 10}, Case{1, -1, 1, 10}}) {
        SCOPED_TRACE(testing::Message() << k.wheelPref << " " << k.paramType << " " << k.direction);
        // This array is shared by the whole program, hence the ScopedValue around the loop.
        Win_Manage_Module::Pref_Control[0] = k.wheelPref;
        VtXVirPRGCont c;
        c.InitParams(4, QStringLiteral("P"), 711, 0, 127, 0, 5555, k.paramType, 0, 0, 1111);
        c.mValue = 10;
        c.Increase(0, 0, k.direction);
        EXPECT_EQ(c.mValue, k.shown);
    }
}

TEST(VtXVirPRGContValue, PutAndToggleTakeOnlyValuesInRange) {
    AllOwners owners;
    VtXVirPRGCont c;
    c.InitParams(4, QStringLiteral("P"), 711, -2, 5, 0, 5555, 0, 0, 0, 1111);
    c.mValue = 1;
    // Values outside the range are refused, not clamped as in stepping: 6 and -3 against -2..5
    // both leave 1. The limits themselves are accepted, as -2 shows.
    c.PutValue(0, 0, 6);
    c.PutValue(0, 0, -3);
    EXPECT_EQ(c.mValue, 1);
    c.PutValue(0, 0, -2);
    EXPECT_EQ(c.mValue, -2);
    // A range of -2..5 is no switch, so the toggle returns false and reports nothing.
    EXPECT_FALSE(c.ToggleValue(0, 0));
    EXPECT_EQ(owners.reports.values, (std::vector<int64_t>{-2}));

    VtXVirPRGCont s;
    s.InitParams(4, QStringLiteral("Switch"), 711, 0, 1, 0, 5555, 0, 0, 0, 1111);
    EXPECT_TRUE(s.ToggleValue(0, 0));
    EXPECT_EQ(s.mValue, 1);
    EXPECT_TRUE(s.ToggleValue(0, 0));
    EXPECT_EQ(s.mValue, 0);
    // Both controls report to the same owner, so the list still begins with the -2 from the first
    // one.
    EXPECT_EQ(owners.reports.values, (std::vector<int64_t>{-2, 1, 0}));
}
