/*
 * Checks which popup menu Layer_Module opens for a layer parameter, what the menu holds and what
 * the call returns. The fixture replaces MenuTree's runner, so a menu is recorded and answered at
 * once with a preset choice instead of waiting for a user. Tests set up the edit program or page
 * cache, set the choice, call a PopMenu function and compare the recorded tree or the returned
 * number. A dismissed menu comes back as 999, and the tests keep that apart from real choices such
 * as 127.
 */
#include "editors/layer/Layer_Module.h"

#include "state/Declaration_Module.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/Modul_Module.h"
#include "params/New_ProgramModule.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace Layer_Module;

namespace {

constexpr int kChannel = 6;

using Items = std::vector<std::pair<int, QString>>;

// Flattens a tree into number and caption pairs in menu order. An entry without a tag becomes -1,
// so it stays visible in a comparison.
Items ItemsOf(const MenuTree& tree) {
    Items items;
    for (const MenuEntry& e : tree.entries)
        items.emplace_back(e.tag.value_or(-1), e.caption);
    return items;
}

// Runs the menus without a user: records each menu shown and where, and
// answers with `choice` (none: dismissed).
class LayerMenus : public ::testing::Test {
protected:
    void SetUp() override { Program(4); }

    // Replaces the channel's edit program with one of the given size. The returned reference is
    // valid while the slot keeps that program, so another call can leave it dangling.
    NQ1ProgClass& Program(int layers) {
        auto program = std::make_shared<NQ1ProgClass>();
        program->ProgramLayerNo = layers;
        for (int l = 0; l < layers; ++l)
            program->LAY_X[size_t(l)] = std::make_shared<LayerIntClass>();
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
        return *program;
    }

    std::optional<int> choice;
    std::vector<MenuTree> shown;
    std::vector<QPoint> where;
    // Declared after the members its lambda writes to, so it is destroyed before them and the
    // earlier runner is back in place while they still exist. Each tree is copied, because the
    // caller's menu need not outlive the call.
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{
        MenuTree::Runner, [this](const MenuTree& tree, QPoint at) -> std::optional<int> {
            shown.push_back(tree);
            where.push_back(at);
            return choice;
        }};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, kChannel};
    ScopedValue<ProgramPageCache> cache{New_ProgramModule::Cache, ProgramPageCache()};
};

} // namespace

// Each parameter opens the menu of what its value names, whatever range it is given.
TEST_F(LayerMenus, ParametersOpenTheMenuOfWhatTheirValueNames) {
    enum Kind { WideSources, AllSources, Operations, Layers, Shapes, Values };
    // Both reference lists are taken before the loop starts switching GlobalsON. The check that
    // they differ is essential, as kindOf could not separate the two kinds otherwise.
    const std::vector<int> wide = Modul_Module::ModContolMenu(kChannel, true).tags();
    const std::vector<int> all = Modul_Module::ModContolMenu(kChannel, false).tags();
    ASSERT_NE(wide, all);
    // Recognises a menu by its tags alone, ignoring captions. Whatever matches no special menu
    // counts as a plain value list, so Values is the fallback and not a positive match.
    const auto kindOf = [&](const MenuTree& tree) {
        const std::vector<int> tags = tree.tags();
        if (tags == wide)
            return WideSources;
        if (tags == all)
            return AllSources;
        if (tags == FunctionMenu().tags())
            return Operations;
        if (tags == OtherLayerMenu(1).tags())
            return Layers;
        if (tags == LFOShapeMenu(1).tags())
            return Shapes;
        return Values;
    };
    struct Case {
        int parameter;
        bool globals;
        Kind kind;
    };
    // For some parameters the globals switch decides: 91 opens the wide list with it on and the
    // full list with it off. Parameter 14 is wide either way, while 112 stays with the full list
    // even with globals on.
    const Case cases[] = {
        {14, false, WideSources}, {14, true, WideSources},  {91, true, WideSources},
        {91, false, AllSources},  {103, true, WideSources}, {113, true, WideSources},
        {119, true, WideSources}, {117, false, AllSources}, {112, true, AllSources},
        {114, true, AllSources},  {116, true, AllSources},  {118, true, AllSources},
        {9, false, AllSources},   {17, true, AllSources},   {83, true, AllSources},
        {86, true, AllSources},   {98, true, AllSources},   {136, true, AllSources},
        {139, true, AllSources},  {212, true, AllSources},  {227, true, AllSources},
        {282, true, AllSources},  {283, true, AllSources},  {120, false, Operations},
        {123, false, Operations}, {301, false, Layers},     {281, false, Layers},
        {99, false, Shapes},      {104, false, Shapes},     {41, false, Values},
        {135, false, Values},     {300, false, Values},
    };
    for (const Case& c : cases) {
        Program_Banks_Module::NQ1EDIT[kChannel]->GlobalsON = c.globals;
        // Emptied for each case, so the size check counts the menus of this call alone.
        shown.clear();
        where.clear();
        choice = std::nullopt;
        // The range 0 to 1 is far smaller than the special menus, so a match of their full tag
        // lists shows that it was ignored for them.
        EXPECT_EQ(PopMenuLayerPar(1, c.parameter, 0, 1, QPoint(40, 50)), 999) << c.parameter;
        // Must be an ASSERT, because the next checks read the first element.
        ASSERT_EQ(shown.size(), 1u) << c.parameter;
        EXPECT_EQ(kindOf(shown[0]), c.kind) << c.parameter;
        EXPECT_EQ(where[0], QPoint(40, 50)) << c.parameter;
    }
    // A chosen source comes back as chosen.
    choice = 127;
    // 127 lies outside the given range of 0 to 0 and must still come back unclipped.
    EXPECT_EQ(PopMenuLayerPar(1, 9, 0, 0, QPoint()), 127);
    choice = 64;
    EXPECT_EQ(PopMenuLayerPar(1, 121, 0, 0, QPoint()), 64);
}

TEST_F(LayerMenus, PlainListsHoldEveryValueWithItsText) {
    choice = 3;
    // Both ends of the range are included, so 0 to 4 gives five entries.
    EXPECT_EQ(PopMenuLayerPar(2, 22, 0, 4, QPoint()), 3);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(ItemsOf(shown[0]), (Items{{0, "Off"}, {1, "On"}, {2, "On2"}, {3, "On3"}, {4, "4"}}));

    // The aux sends read by the unit of that layer on the current channel.
    New_ProgramModule::PRG_LAY(kChannel, 2, 290) = 1;
    // The neighbouring channel and layer are set to dB, so "0 %" can come only from layer 2 of the
    // current channel.
    New_ProgramModule::PRG_LAY(kChannel + 1, 2, 290) = 0;
    New_ProgramModule::PRG_LAY(kChannel, 1, 290) = 0;
    EXPECT_EQ(ItemsOf(LayerValueMenu(2, 278, 0, 1)), (Items{{0, "0 %"}, {1, "1 %"}}));
    EXPECT_EQ(ItemsOf(LayerValueMenu(1, 278, 0, 1)), (Items{{0, "OFF"}, {1, "-95 dB"}}));

    // Nothing to choose from, and a chosen 999, both read as no choice.
    choice = std::nullopt;
    // The minimum of 1 is above the maximum of 0, which leaves the list empty.
    EXPECT_EQ(PopMenuLayerPar(2, 41, 1, 0, QPoint()), 999);
    EXPECT_TRUE(LayerValueMenu(2, 41, 1, 0).entries.empty());
    choice = 999;
    EXPECT_EQ(PopMenuLayerPar(2, 150, 998, 1000, QPoint()), 999);
}

TEST_F(LayerMenus, OtherLayerMenusOfferEveryOtherLayer) {
    struct Case {
        int layers;
        int64_t asking;
        Items items;
    };
    // Tags count layers from 0 and captions from 1, so asking as 2 drops "Layer 3". "NONE" leads
    // with tag 127. An asking number beyond the program, such as 7 with two layers, removes
    // nothing.
    const Case cases[] = {
        {4, 2, {{127, "NONE"}, {0, "Layer 1"}, {1, "Layer 2"}, {3, "Layer 4"}}},
        {1, 0, {{127, "NONE"}}},
        {2, 7, {{127, "NONE"}, {0, "Layer 1"}, {1, "Layer 2"}}},
        {0, 0, {{127, "NONE"}}},
    };
    for (const Case& c : cases) {
        Program(c.layers);
        EXPECT_EQ(ItemsOf(OtherLayerMenu(c.asking)), c.items) << c.layers << " layers, asking " << c.asking;
    }
    // An empty slot must leave the "NONE" entry instead of being dereferenced.
    Program_Banks_Module::NQ1EDIT[kChannel].reset();
    EXPECT_EQ(ItemsOf(OtherLayerMenu(0)), (Items{{127, "NONE"}}));

    Program(4);
    choice = 127;
    // Choosing "NONE" is a real answer, 127, and must not be confused with the 999 of a dismissed
    // menu.
    EXPECT_EQ(PopMenuUseFX(1, QPoint()), 127);
    EXPECT_EQ(PopMenuAltInp(1, QPoint()), 127);
    choice = 3;
    EXPECT_EQ(PopMenuAltInp(1, QPoint()), 3);
    choice = std::nullopt;
    EXPECT_EQ(PopMenuUseFX(1, QPoint()), 999);
}

TEST_F(LayerMenus, ShapeMenuOffersTheNamedShapes) {
    const Items items = ItemsOf(LFOShapeMenu(0));
    // The count is 30 shapes from 0 to 29 plus 16 from 40 to 59, where 52, 53, 56 and 57 are left
    // out. It is asserted first because fixed positions are read next.
    ASSERT_EQ(items.size(), 46u);
    EXPECT_EQ(items.front(), (std::pair<int, QString>{0, "None"}));
    // Position and value agree up to 29; the next entry jumps to 40, so a menu position cannot
    // serve as the shape's value.
    EXPECT_EQ(items[29], (std::pair<int, QString>{29, "Smp+Hold"}));
    EXPECT_EQ(items[30], (std::pair<int, QString>{40, "3 Step"}));
    EXPECT_EQ(items.back(), (std::pair<int, QString>{59, "+ 12 Step"}));
    EXPECT_EQ(items[items.size() - 2], (std::pair<int, QString>{58, "12  Step"}));
    for (const auto& [value, caption] : items)
        EXPECT_FALSE((value >= 30 && value <= 39) || value == 52 || value == 53 || value == 56 || value == 57)
            << value;
    choice = 58;
    EXPECT_EQ(PopMenuLFOShape(0, QPoint()), 58);
    choice = std::nullopt;
    EXPECT_EQ(PopMenuLFOShape(0, QPoint()), 999);
}
