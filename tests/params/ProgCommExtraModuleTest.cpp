/*
 * Checks the menu built for a program page row and what a pick from it does. A stub label function
 * supplies the captions, the menu is either built directly or run through a replaced runner, and a
 * recording control collects the values that come out. The replacements are scoped objects, so
 * each must still be alive when the call it affects is made.
 */
#include "params/ProgCommExtraModule.h"

#include "state/Declaration_Module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include "support/LabelStubs.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

class RecordingControl : public VtXVirPRGCont {
public:
    std::vector<std::tuple<int64_t, int64_t, int64_t>> put;
    void PutValue(int64_t channel, int64_t layer, int64_t value) override {
        put.emplace_back(channel, layer, value);
    }
};

const char* const kKeys[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// The key names for row 401, nothing for values 12 and up (as the common labels give them).
QString commonLabel(int64_t, int64_t parameter, int64_t value) {
    // The range check also keeps the index inside the twelve-element kKeys.
    if (parameter == 401 && value >= 0 && value < 12)
        return QString::fromLatin1(kKeys[value]);
    return {};
}

} // namespace

TEST(ProgramExtraRows, KeyMenuOffersTheTwelveKeys) {
    LabelFamilies::Scoped labels(LabelFamilies::kCommon, LabelStubs::ByChannel(&commonLabel));
    const MenuTree tree = ProgCommExtraModule::EXTRAParMenu(401, 0, 14);
    ASSERT_EQ(tree.entries.size(), 12u); // 12 to 14 have no text and are left out
    for (int v = 0; v < 12; ++v) {
        EXPECT_EQ(tree.entries[size_t(v)].caption, QString::fromLatin1(kKeys[v]));
        EXPECT_EQ(tree.entries[size_t(v)].tag, v);
    }
    EXPECT_EQ(tree.dismissed, 999);
}

TEST(ProgramExtraRows, ShowMenuPutsTheChoiceOnTheCurrentChannel) {
    LabelFamilies::Scoped labels(LabelFamilies::kCommon, LabelStubs::ByChannel(&commonLabel));
    ScopedValue channel(Declaration_Module::CUR_CHANNEL, 3);
    int intonation = 0;
    ScopedValue chooser(ProgCommExtraModule::ShowIntonationSelect, [&] { ++intonation; });
    RecordingControl key;
    key.Min = 0;
    key.Max = 11;
    {
        // Stands in for the user: the entry is found by its caption and its tag comes back as the
        // choice, 6 for F#.
        ScopedValue choose(MenuTree::Runner, [](const MenuTree& tree, QPoint) -> std::optional<int> {
            const MenuEntry* fSharp = tree.find({"F#"});
            return fSharp ? fSharp->tag : std::nullopt;
        });
        ProgCommExtraModule::EXTRA_ShowMenu(key, 0, 401, 5, 5);
    }
    {
        ScopedValue dismiss(MenuTree::Runner, [](const MenuTree&, QPoint) { return std::optional<int>(); });
        ProgCommExtraModule::EXTRA_ShowMenu(key, 0, 401, 5, 5);
    }
    // One write from two menus: 3 is CUR_CHANNEL and 6 the tag of F#, while the dismissed menu
    // adds nothing.
    EXPECT_EQ(key.put, (std::vector<std::tuple<int64_t, int64_t, int64_t>>{{3, 0, 6}}));

    int menus = 0;
    ScopedValue count(MenuTree::Runner, [&](const MenuTree&, QPoint) -> std::optional<int> {
        ++menus;
        return std::nullopt;
    });
    RecordingControl other;
    ProgCommExtraModule::EXTRA_ShowMenu(other, 0, 402, 0, 0); // the arpeggiator preset has no menu
    ProgCommExtraModule::EXTRA_ShowMenu(other, 0, 400, 0, 0); // the intonation map opens its chooser
    EXPECT_EQ(menus, 0);
    // The counter has run since the start of the test, so 1 also shows that neither row 401 menu
    // opened the chooser.
    EXPECT_EQ(intonation, 1);
    EXPECT_TRUE(other.put.empty());
}
