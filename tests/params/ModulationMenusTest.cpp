/*
 * Checks the menus that choose a control source, an effect modulation source or a multi
 * destination, and the conversion of a MenuTree into a Qt menu. Most tests build a tree and look
 * up entries by their caption path. The choice tests put a runner in place that walks such a path,
 * then compare the number returned, where 999 stands for no choice. Names a program gives its
 * controls come in through VP_Module::ControlDescription, which is consulted while a tree is being
 * built.
 */
#include "ui/widgets/popups/MenuTree.h"
#include "params/Modul_Module.h"
#include "params/VP_Module_Names.h"

#include "support/ScopedValue.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

QStringList captions(const std::vector<MenuEntry>& entries) {
    QStringList list;
    for (const MenuEntry& entry : entries)
        list << entry.caption;
    return list;
}

// An entry without a tag becomes -999, so a stray separator or heading fails the comparison
// instead of being skipped.
std::vector<int> tagsOf(const MenuEntry& heading) {
    std::vector<int> tags;
    for (const MenuEntry& entry : heading.entries)
        tags.push_back(entry.tag.value_or(-999));
    return tags;
}

// Chooses the entry at a caption path instead of waiting for a user; an
// empty path dismisses the menu.
struct Choose {
    // The path is captured by value because the lambda is called long after the constructor's
    // parameter is gone.
    explicit Choose(QStringList path)
        : runner(MenuTree::Runner, [path](const MenuTree& tree, QPoint) -> std::optional<int> {
              const std::vector<MenuEntry>* entries = &tree.entries;
              const MenuEntry* found = nullptr;
              for (const QString& caption : path) {
                  auto it = std::find_if(entries->begin(), entries->end(),
                                         [&](const MenuEntry& e) { return e.caption == caption; });
                  // A caption that is not in the menu ends like a dismissal, so a mistyped path
                  // shows up as 999 and not as an error of its own.
                  if (it == entries->end())
                      return std::nullopt;
                  found = &*it;
                  entries = &it->entries;
              }
              // A path that stops at a heading returns the heading's tag, which is empty, so it
              // counts as no choice.
              return found ? found->tag : std::nullopt;
          }) {}
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner;
};

// The lookup goes through this object's address, so names added after construction are still
// found, and the object must stay in place. An empty string means that the control has no name.
struct Descriptions {
    std::map<int, QString> names; // for every channel
    ScopedValue<std::function<QString(int, int)>> bound{VP_Module::ControlDescription,
                                                        [this](int, int control) {
                                                            auto it = names.find(control);
                                                            return it == names.end() ? QString() : it->second;
                                                        }};
};

} // namespace

// Here the last argument limits the menu to global sources. At the root this drops only the four
// entries at the end; the other differences lie inside the categories.
TEST(ControlSourceMenu, RootOrderIsTheSameInBothModes) {
    const QStringList common = {"OFF",           "ON",
                                "-ON",           "NQ2 SE SLIDERS",
                                "NQ2 SE KNOBS",  "NQ2 SE SWITCHES",
                                "NQ2 SE PEDALS", "MIDI",
                                "WHEEL",         "KEY / NOTE",
                                "CONTROLLERS",   "VELOCITY",
                                "PRESSURE",      "RANDOM",
                                "ENVELOPE",      "LFO",
                                "FUNCTIONS",     "CLOCK",
                                "G Phase 1",     "G Phase 2"};
    EXPECT_EQ(captions(Modul_Module::ModContolMenu(0, true).entries), common);
    EXPECT_EQ(captions(Modul_Module::ModContolMenu(0, false).entries),
              common + QStringList({"V Trig 1", "V Trig 2", "Atk State", "Roll Off"}));
    const MenuTree tree = Modul_Module::ModContolMenu(0, false);
    // The tags follow the knobs' positions and not their numbers: "Knob 4" is fourth and has tag
    // 3.
    EXPECT_EQ(tagsOf(*tree.find({"NQ2 SE KNOBS"})), (std::vector<int>{14, 17, 18, 3, 9}));
    EXPECT_EQ(tagsOf(*tree.find({"NQ2 SE SWITCHES"})), (std::vector<int>{85, 86, 87, 89, 90, 254, 29}));
    EXPECT_EQ(tagsOf(*tree.find({"NQ2 SE PEDALS"})), (std::vector<int>{64, 66, 67, 11, 255}));
    EXPECT_EQ(tree.find({"NQ2 SE MIDI"}), nullptr);
    EXPECT_EQ(tree.find({"MIDI"})->entries.size(), 39u);
    // The same number can be offered twice under different captions: 3 is also "Knob 4" among the
    // knobs.
    EXPECT_EQ(tree.find({"MIDI", "MIDI 3"})->tag, 3);
    EXPECT_EQ(tree.find({"CONTROLLERS", "Data+MPr"})->tag, 117);
}

TEST(ControlSourceMenu, GlobalOnlyLeavesOutThePerVoiceSources) {
    const std::vector<int> all = Modul_Module::ModContolMenu(0, false).tags();
    const std::vector<int> global = Modul_Module::ModContolMenu(0, true).tags();
    // A multiset, because a number may stand in more than one category. Each global tag cancels
    // one occurrence, and what is left are the entries that were dropped.
    std::multiset<int> missing(all.begin(), all.end());
    for (int tag : global)
        missing.erase(missing.find(tag));
    std::set<int> expected = {112, 114, 115, 118, 252};
    for (int n = 96; n <= 110; ++n)
        expected.insert(n);
    for (int n = 121; n <= 126; ++n)
        expected.insert(n);
    EXPECT_EQ(std::set<int>(missing.begin(), missing.end()), expected);
    // The expected set has 5 single numbers, 15 from 96 to 110 and 6 from 121 to 126, which makes
    // 26. The equal count shows that each was dropped exactly once.
    EXPECT_EQ(missing.size(), 26u);
    // Every category keeps at least one item.
    for (const MenuEntry& entry : Modul_Module::ModContolMenu(0, true).entries) {
        if (entry.isHeading()) {
            EXPECT_FALSE(entry.entries.empty()) << entry.caption.toStdString();
        }
    }
}

TEST(ControlSourceMenu, ChoicesAndDismissal) {
    // "OFF" returns 0, a real choice, so 999 is needed to tell a dismissal from it.
    const std::pair<QStringList, int> cases[] = {
        {{}, 999},
        {{"OFF"}, 0},
        {{"-ON"}, 128},
        {{"Roll Off"}, 252},
        {{"WHEEL", "Pitch Wheel"}, 35},
        {{"NQ2 SE SLIDERS", "Slider 5+Switch 5"}, 254},
        {{"WHEEL"}, 999}, // a heading cannot be chosen
    };
    for (const auto& [path, result] : cases) {
        Choose choose(path);
        EXPECT_EQ(Modul_Module::PopMenuModContol(0, 10, 10, false), result) << path.join('/').toStdString();
    }
}

TEST(ControlSourceMenu, ControlsTheProgramNamesAreMarked) {
    Descriptions described;
    // Control 24 stands under both the sliders and MIDI, and the name is added in both places. For
    // 29 only the MIDI entry changes, while "Variation" keeps its caption. 69 has no entry in this
    // menu, and naming it must not create one.
    described.names[24] = QStringLiteral("Cutoff");
    described.names[29] = QStringLiteral("Split");
    described.names[69] = QStringLiteral("Nowhere");
    const MenuTree tree = Modul_Module::ModContolMenu(0, false);
    const MenuEntry* slider = tree.find({"NQ2 SE SLIDERS", "Slider 1 (Cutoff)"});
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->connectedIcon);
    EXPECT_EQ(slider->tag, 24);
    EXPECT_NE(tree.find({"MIDI", "MIDI 24 (Cutoff)"}), nullptr);
    EXPECT_NE(tree.find({"NQ2 SE SWITCHES", "Variation"}), nullptr);
    EXPECT_NE(tree.find({"MIDI", "MIDI 29 (Split)"}), nullptr);
    for (int tag : tree.tags())
        EXPECT_NE(tag, 69);
    EXPECT_FALSE(tree.find({"NQ2 SE KNOBS", "Knob 1"})->connectedIcon);
}

// This tree is separate from the control source menu and differs in detail: the switches start
// with 29, and the MIDI section runs without gaps from 01 to 95.
TEST(EffectModulationMenu, TreeFollowsThisModelsPanel) {
    const MenuTree tree = Modul_Module::ModFXMenu();
    EXPECT_EQ(tree.entries.size(), 24u);
    EXPECT_EQ(captions(tree.entries).mid(0, 5),
              (QStringList{"OFF", "ON", "NQ2 SE  SLIDERS", "NQ2 SE KNOBS", "NQ2 SE SWITCHES"}));
    // The caption has two spaces here but one in the control source menu. The lookup compares
    // captions exactly, so the two cannot be exchanged.
    EXPECT_EQ(tagsOf(*tree.find({"NQ2 SE  SLIDERS"})), (std::vector<int>{24, 25, 26, 27, 28}));
    EXPECT_EQ(tagsOf(*tree.find({"NQ2 SE KNOBS"})), (std::vector<int>{14, 17, 18, 3, 9}));
    EXPECT_EQ(tagsOf(*tree.find({"NQ2 SE SWITCHES"})), (std::vector<int>{29, 85, 86, 87, 89, 90}));
    const MenuEntry* midi = tree.find({"MIDI"});
    ASSERT_NE(midi, nullptr);
    ASSERT_EQ(midi->entries.size(), 95u);
    EXPECT_EQ(midi->entries.front().caption, QStringLiteral("MIDI 01"));
    EXPECT_EQ(midi->entries.back().caption, QStringLiteral("MIDI 95"));
    EXPECT_EQ(captions(tree.entries).last(), QStringLiteral("Slider 5+Switch 5"));
    const std::vector<int> tags = tree.tags();
    // 128, "-ON" in the control source menu, is not offered for effects.
    EXPECT_EQ(std::count(tags.begin(), tags.end(), 128), 0);
    EXPECT_EQ(tree.find({"FUNCTIONS", "FX FUN 4"})->tag, 42);
}

TEST(EffectModulationMenu, ChoicesAndDismissal) {
    // MIDI captions are padded to two digits here, so the path needs "MIDI 01" where the control
    // source menu has "MIDI 3".
    const std::pair<QStringList, int> cases[] = {
        {{}, 999},
        {{"OFF"}, 0},
        {{"ON"}, 127},
        {{"MIDI", "MIDI 01"}, 1},
        {{"MIDI", "MIDI 47"}, 47},
        {{"NQ2 SE KNOBS", "Knob 4"}, 3},
        {{"WHEEL", "Pitch Wheel"}, 35},
        {{"WHEEL"}, 999},
    };
    for (const auto& [path, result] : cases) {
        Choose choose(path);
        EXPECT_EQ(Modul_Module::PopMenuModFX(0, 0), result) << path.join('/').toStdString();
    }
}

TEST(MultiDestinationMenu, WithoutNamedControllers) {
    const MenuTree tree = Modul_Module::MultiDestMenu(0);
    EXPECT_EQ(captions(tree.entries),
              (QStringList{"OFF", "MIDI", "CONTROLLERS", "PITCH", "ARP", "RIFF", "DATA", "TEMPO",
                           "PROGRAM CHANGE", "MULTI CHANGE", "ZONE", "Panic"}));
    const MenuEntry* midi = tree.find({"MIDI"});
    ASSERT_EQ(midi->entries.size(), 115u);
    // Two other entries come before "MIDI 1", so positions in this section do not equal controller
    // numbers.
    EXPECT_EQ(midi->entries[2].caption, QStringLiteral("MIDI 1"));
    EXPECT_EQ(tree.find({"CONTROLLERS"})->entries.back().tag, 132);
    const std::vector<int> tags = tree.tags();
    // SEP_ModDestVP describes these two numbers as "Unused", so the menu must not offer them.
    for (int never : {169, 179})
        EXPECT_EQ(std::count(tags.begin(), tags.end(), never), 0);
}

// A named controller leaves the MIDI section for PARAMETERS, a heading that appears only when
// there is something to put in it.
TEST(MultiDestinationMenu, NamedControllersMoveToParameters) {
    Descriptions described;
    described.names[74] = QStringLiteral("Cutoff & Res");
    described.names[7] = QStringLiteral("Level");
    // 0, 100 and 121 have names as well but must not be moved; the exact list expected below would
    // show them.
    described.names[0] = QStringLiteral("never");
    described.names[100] = QStringLiteral("never");
    described.names[121] = QStringLiteral("never");
    const MenuTree tree = Modul_Module::MultiDestMenu(3);
    const MenuEntry* parameters = tree.find({"PARAMETERS"});
    ASSERT_NE(parameters, nullptr);
    // The entries are in order of controller number, so 7 comes before 74 although it was named
    // later.
    EXPECT_EQ(captions(parameters->entries), (QStringList{"MIDI 7 (Level)", "MIDI 74 (Cutoff & Res)"}));
    EXPECT_TRUE(parameters->entries[0].connectedIcon);
    EXPECT_EQ(tree.find({"MIDI", "MIDI 74"}), nullptr);
    // Entries under CONTROLLERS stay where they are, whatever the program calls its controls.
    EXPECT_NE(tree.find({"CONTROLLERS", "Volume"}), nullptr);
    // Two controllers moved out, so the 115 entries of the unnamed menu become 113.
    EXPECT_EQ(tree.find({"MIDI"})->entries.size(), 113u);

    // "OFF" is -1 here and not 0, because 0 is a destination of its own, "Bank" in SEP_ModDestVP.
    const std::pair<QStringList, int> cases[] = {
        {{}, 999}, {{"OFF"}, -1}, {{"Panic"}, 161}, {{"PARAMETERS", "MIDI 74 (Cutoff & Res)"}, 74}};
    for (const auto& [path, result] : cases) {
        Choose choose(path);
        EXPECT_EQ(Modul_Module::PopMenuMultiDest(3, 0, 0), result) << path.join('/').toStdString();
    }
}

// Qt takes a single ampersand in an action's text as the mark of a shortcut key, so fill doubles
// it to have it displayed.
TEST(MenuTree, QtMenuEscapesAmpersandsAndOffersNoBlankEntries) {
    MenuTree tree;
    tree.entries.push_back(MenuEntry::Item(QStringLiteral("Drive & Tone"), 1));
    tree.entries.push_back(MenuEntry::Item(QString(), 2));
    tree.entries.push_back(MenuEntry::Heading(QStringLiteral("EMPTY")));
    tree.entries.push_back(MenuEntry::Separator());
    tree.entries.push_back(
        MenuEntry::Heading(QStringLiteral("A&B"), {MenuEntry::Item(QStringLiteral("x"), 3)}));
    QMenu menu;
    tree.fill(menu);
    const QList<QAction*> actions = menu.actions();
    // Of the five entries, the item without a caption and the heading without items are left out,
    // which leaves three actions.
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Drive && Tone"));
    // The tag travels in the action's data, which is how a chosen action can be turned back into a
    // number.
    EXPECT_EQ(actions[0]->data().toInt(), 1);
    EXPECT_TRUE(actions[1]->isSeparator());
    ASSERT_NE(actions[2]->menu(), nullptr);
    EXPECT_EQ(actions[2]->text(), QStringLiteral("A&&B"));
}
