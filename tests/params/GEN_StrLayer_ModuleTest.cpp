/*
 * Drives the layer parameter catalogue, the favourites file and its menu, the parameter chooser
 * and the layer edit menus. The menus are built as MenuTree values, so a test either inspects the
 * tree directly or puts a lambda in MenuTree::Runner that answers in place of a user. The
 * functions under test work on module-wide state such as the LR_ arrays, PARAMLAY, the NQ1EDIT
 * slots and the handler functions, which ScopedValue objects hold for one scope. File tests write
 * into a temporary folder, except the last, which uses the path the program itself uses.
 */
#include "params/GEN_StrLayer_Module.h"

#include "app/App.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"

#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace GEN_StrLayer_Module;

namespace {

// Chooses the entry with this tag instead of waiting for a user; nullopt dismisses.
struct ChooseTag {
    // The lambda holds this object's address, so a ChooseTag has to stay where it was constructed
    // while its runner is in use.
    explicit ChooseTag(std::optional<int> tag)
        : runner(MenuTree::Runner, [tag, this](const MenuTree& tree, QPoint) {
              // Copied, because the tree is only passed by reference and may be gone when the test
              // looks at it. Each menu overwrites the one before, so this is the last tree shown.
              shown = tree;
              return tag;
          }) {}
    // Declared ahead of the runner so that it is constructed before the lambda can write to it and
    // destroyed after it.
    MenuTree shown;
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner;
};

// An empty catalogue for the test, whatever earlier tests filled.
struct FreshCatalogue {
    ScopedValue<std::array<QString, kCatalogueSize>> labels{LR_Label, std::array<QString, kCatalogueSize>{}};
    ScopedValue<std::array<int64_t, kCatalogueSize>> mins{LR_Min, std::array<int64_t, kCatalogueSize>{}};
    ScopedValue<std::array<int64_t, kCatalogueSize>> maxs{LR_Max, std::array<int64_t, kCatalogueSize>{}};
    // Cleared together with the arrays: if it stayed true, LoadVLYRLabels would skip the fill and
    // the arrays would remain empty.
    ScopedValue<bool> loaded{LoadVLAYLabels_OK, false};
};

// Lists one level only and does not descend into headings. A separator shows up as "-", as the
// expected lists below have it.
QStringList captions(const std::vector<MenuEntry>& entries) {
    QStringList list;
    for (const MenuEntry& entry : entries)
        list << entry.caption;
    return list;
}

// The file is opened without text translation, so carriage returns and line feeds arrive as given.
// It is closed when the function returns, before a test reads it. A failed ASSERT leaves only this
// helper, not the calling test.
void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

// The single fill is proved by overwriting a loaded entry: a second fill would put "XPose" back in
// place of "changed".
TEST(LayerCatalogue, EmptyUntilLoadedThenFilledOnce) {
    FreshCatalogue fresh;
    for (int n = 0; n < kCatalogueSize; ++n)
        ASSERT_TRUE(LR_Label[size_t(n)].isEmpty() && LR_Min[size_t(n)] == 0 && LR_Max[size_t(n)] == 0) << n;
    LoadVLYRLabels();
    EXPECT_TRUE(LoadVLAYLabels_OK);
    LR_Label[2] = QStringLiteral("changed");
    LoadVLYRLabels(); // a second call does not fill again
    EXPECT_EQ(LR_Label[2], QStringLiteral("changed"));
}

// Checks picked entries exactly, then holds the whole catalogue to general rules, so that an entry
// outside the sample is still covered by the range checks and the count.
TEST(LayerCatalogue, SampledEntriesAndGaps) {
    FreshCatalogue fresh;
    LoadVLYRLabels();
    struct Case {
        int n;
        const char* label;
        int64_t min, max;
    };
    // The first number is the index into all three arrays, which is also the parameter number the
    // favourites and the chooser use.
    const Case cases[] = {
        {0, "Key Map 1", 0, 999},
        {2, "XPose", -128, 127},
        {27, "Hold Until Decay", 0, 1},
        {22, "Sus Pedal", 0, 3}, // all four settings, not only the first two
        {57, "Env 2 Rel 3 %", -100, 100},
        {76, "Level", -96, 24},
        {125, "Env Cnt  Decay Adjust", -43, 43},
        {126, "Env Cnt  Release Adjust", -43, 43},
        {128, "Env Cnt Attack KeyTkr", -43, 43},
        {131, "Env Cnt Impact KeyTrk", -100, 100},
        {211, "Level Vel Track", -96, 96},
        {218, "Pitch Coarse", -128, 127},
        {228, "Pitch Hz", -100, 100},
        {277, "Insert Chain", 0, 8191},
        {300, "Alg ID#", 1, 8191},
        {326, "Out Pan", -64, 64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LR_Label[size_t(c.n)], QString::fromLatin1(c.label)) << c.n;
        EXPECT_EQ(LR_Min[size_t(c.n)], c.min) << c.n;
        EXPECT_EQ(LR_Max[size_t(c.n)], c.max) << c.n;
    }
    int catalogued = 0;
    for (int n = 0; n < kCatalogueSize; ++n) {
        // An empty label is what marks a gap, and a gap must not carry a range either.
        if (LR_Label[size_t(n)].isEmpty()) {
            EXPECT_TRUE(LR_Min[size_t(n)] == 0 && LR_Max[size_t(n)] == 0) << n;
            continue;
        }
        ++catalogued;
        EXPECT_LE(LR_Min[size_t(n)], LR_Max[size_t(n)]) << n;
        // Entry 300, "Alg ID#", runs from 1 to 8191 and is the one entry whose minimum lies above
        // zero.
        if (n != 300) {
            EXPECT_LE(LR_Min[size_t(n)], 0) << n;
        }
    }
    // Adding or removing a catalogue entry changes this count, and the gaps listed below may need
    // to follow.
    EXPECT_EQ(catalogued, 170);
    for (int gap :
         {77, 78, 81, 82, 106, 111, 144, 209, 229, 276, 284, 289, 294, 299, 302, 319, 321, 322, 324, 327})
        EXPECT_TRUE(LR_Label[size_t(gap)].isEmpty()) << gap;
}

// The numbers are chosen for what one byte per parameter could not hold: 300 and 326 exceed 255,
// and 10 and 13 are the line break bytes. The first and third favourites are equal, which shows
// that duplicates survive and order is kept.
TEST(LayerFavourites, FileKeepsEveryParameterNumber) {
    QTemporaryDir dir;
    const QString path = dir.filePath("vnq1lfav.ini");
    const Favourites saved = {{2, 3, 4, 5, 7}, {0, 10, 13, 300, 326}, {2, 3, 4, 5, 7}};
    ASSERT_TRUE(WriteFavourites(path, saved));
    const FavouritesRead read = ReadFavourites(path);
    // Shows that the writer produces the new form, which the reader tells apart from the old one.
    EXPECT_FALSE(read.oldForm);
    EXPECT_EQ(read.refused, 0);
    EXPECT_EQ(read.favourites, saved);

    // An empty list leaves a file that reads back empty.
    ASSERT_TRUE(WriteFavourites(path, {}));
    EXPECT_TRUE(ReadFavourites(path).favourites.empty());
}

// In the old form a favourite is five raw bytes, one per parameter, ended by a line break of any
// of the three kinds. The bytes count as unsigned, so \xfe reads as 254.
TEST(LayerFavourites, OldFormIsStillRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath("vnq1lfav.ini");
    struct Case {
        const char* name;
        QByteArray data;
        Favourites expected;
        int refused;
    };
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end and leave the array empty.
    const QByteArray zero("\x00\x03\x04\x05\x07", 5);
    // In the last case the parameter number 10 is itself a line feed, so 2 10 4 5 7 falls apart
    // into a line of one byte and a line of three. Neither has five, which makes two refused
    // lines, and the intact line after them is still read. Empty lines are skipped without being
    // counted.
    const Case cases[] = {
        {"line feeds, empty lines between",
         QByteArray("\x02\x03\x04\x05\x07\n\n\x12\x14\x16\x18\x1a\n"),
         {{2, 3, 4, 5, 7}, {18, 20, 22, 24, 26}},
         0},
        {"carriage return and line feed",
         QByteArray("\x02\x03\x04\x05\x07\r\n\xfe\x03\x04\x05\x07\r\n"),
         {{2, 3, 4, 5, 7}, {254, 3, 4, 5, 7}},
         0},
        {"carriage returns only",
         QByteArray("\x02\x03\x04\x05\x07\r\x08\x03\x04\x05\x07\r"),
         {{2, 3, 4, 5, 7}, {8, 3, 4, 5, 7}},
         0},
        {"a zero byte", zero + '\n', {{0, 3, 4, 5, 7}}, 0},
        {"a line a 10 broke",
         QByteArray("\x02\x0a\x04\x05\x07\n\x02\x03\x04\x05\x07\n"),
         {{2, 3, 4, 5, 7}},
         2},
    };
    for (const Case& c : cases) {
        writeFile(path, c.data);
        const FavouritesRead read = ReadFavourites(path);
        EXPECT_TRUE(read.oldForm) << c.name;
        EXPECT_EQ(read.favourites, c.expected) << c.name;
        EXPECT_EQ(read.refused, c.refused) << c.name;
    }
}

TEST(LayerFavourites, BadLinesOfTheNewFormAreRefusedAndMissingFileIsEmpty) {
    QTemporaryDir dir;
    const QString path = dir.filePath("vnq1lfav.ini");
    EXPECT_TRUE(ReadFavourites(path).favourites.empty());
    // After the header, "1 2 3" is too short, "2 3 x 5 7" holds something other than a number, and
    // "2 3 4 5 501" has five numbers but one too large. Those are the three refused; the empty
    // line is not counted, and the good line after it is still read.
    writeFile(path,
              QByteArray(kFavouritesHeader) + "\n2 3 4 5 7\n1 2 3\n2 3 x 5 7\n2 3 4 5 501\n\n9 9 9 9 9\n");
    const FavouritesRead read = ReadFavourites(path);
    EXPECT_EQ(read.favourites, (Favourites{{2, 3, 4, 5, 7}, {9, 9, 9, 9, 9}}));
    EXPECT_EQ(read.refused, 3);
}

TEST(LayerFavourites, FailedWriteKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("vnq1lfav.ini");
    ASSERT_TRUE(WriteFavourites(path, {{2, 3, 4, 5, 7}}));
    // A folder where the temporary file would go makes the write fail.
    const QString blocked = dir.filePath("missing/vnq1lfav.ini");
    EXPECT_FALSE(WriteFavourites(blocked, {{1, 1, 1, 1, 1}}));
    EXPECT_EQ(ReadFavourites(path).favourites, (Favourites{{2, 3, 4, 5, 7}}));
}

// Tag 1 adds, tag 2 organises, and the favourites are tagged from 100 by their position in the
// list. PopLayFav returns a favourite only when one was chosen; adding, organising and dismissing
// all return nothing.
TEST(LayerFavourites, MenuAddsChoosesAndOrganises) {
    FreshCatalogue fresh;
    LoadVLYRLabels();
    // This is the configuration that the add entry appends to the list.
    ScopedValue paramlay(PARAMLAY, std::array<int, 5>{2, 3, 4, 5, 7});
    Favourites list;
    {
        ChooseTag choose(1); // "Add current configuration", twice
        EXPECT_FALSE(PopLayFav(0, 0, list));
        EXPECT_FALSE(PopLayFav(0, 0, list));
        // The tree kept is the one from the second call, built before its own addition, so it
        // shows one favourite although the list then holds two. With a single favourite there is
        // no "Organize" entry.
        EXPECT_EQ(captions(choose.shown.entries), (QStringList{"Add current configuration", "-",
                                                               "XPose | KeyTrack | Vel Track | Alt Method | "
                                                               "Timbre Shift"}));
    }
    EXPECT_EQ(list, (Favourites{{2, 3, 4, 5, 7}, {2, 3, 4, 5, 7}}));
    // The third favourite has position 2 and therefore tag 100 + 2 = 102.
    list.push_back({300, 0, 10, 13, 326});
    {
        ChooseTag choose(102);
        EXPECT_EQ(PopLayFav(0, 0, list), (Favourite{300, 0, 10, 13, 326}));
        EXPECT_EQ(choose.shown.entries.back().caption,
                  QStringLiteral("Alg ID# | Key Map 1 | Hi Velocity | Layer Trigger | Out Pan"));
        EXPECT_EQ(choose.shown.entries.back().tag, 102);
    }
    {
        ChooseTag dismiss(std::nullopt);
        EXPECT_FALSE(PopLayFav(0, 0, list));
        EXPECT_EQ(list.size(), 3u);
    }
    int organised = 0;
    // The organiser receives the caller's list itself and not a copy, so erasing one of the three
    // favourites here leaves two in the test's own list.
    ScopedValue organiser(OrganizeFavourites, [&](Favourites& l) {
        ++organised;
        l.erase(l.begin());
    });
    ChooseTag organise(2);
    EXPECT_FALSE(PopLayFav(0, 0, list));
    EXPECT_EQ(organised, 1);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(captions(organise.shown.entries).mid(0, 3),
              (QStringList{"Add current configuration", "Organize", "-"}));
}

// Covers both shapes of the chooser: with false every section lists its parameters, with true some
// sections shrink because the program's globals are on.
TEST(LayerParameterChooser, SectionsEntriesAndGlobals) {
    FreshCatalogue fresh; // the chooser fills the catalogue itself
    const MenuTree standard = LayParNoMenu(false);
    EXPECT_TRUE(LoadVLAYLabels_OK);
    EXPECT_EQ(captions(standard.entries),
              (QStringList{"KEYMAP", "LAYER", "PITCH", "AMP", "ALG", "OUTPUT", "LFO 1", "LFO 2", "ASR 1",
                           "ASR 2", "FUNCTION 1", "FUNCTION 2", "FUNCTION 3", "FUNCTION 4", "AMP ENV",
                           "ENV 2", "ENV 3", "ENV CONTROLS", "LAYER FX"}));
    const std::vector<int> tags = standard.tags();
    EXPECT_EQ(tags.size(), 164u);
    // The set has as many members as the list, so no parameter is offered twice.
    EXPECT_EQ(std::set<int>(tags.begin(), tags.end()).size(), 164u);
    for (int never : {0, 1, 6, 323, 325, 326})
        EXPECT_EQ(std::count(tags.begin(), tags.end(), never), 0) << never;
    // An offered number that falls into a catalogue gap would give an entry without a name.
    for (int n : tags)
        EXPECT_FALSE(Label(n).isEmpty()) << n;
    EXPECT_EQ(standard.find({"LAYER"})->entries.back().tag, 11);
    EXPECT_EQ(standard.find({"AMP"})->entries.front().caption, QStringLiteral("Level"));
    EXPECT_EQ(standard.find({"FUNCTION 3", "Fun. 3 Input b"})->tag, 118);
    EXPECT_EQ(standard.find({"LAYER FX"})->entries[2].tag, 277);

    const MenuTree globals = LayParNoMenu(true);
    EXPECT_EQ(globals.tags().size(), 156u);
    // With globals on, these two sections hold a single entry whose tag, -1, is not a parameter
    // number.
    for (const char* section : {"ASR 2", "LFO 2"}) {
        const MenuEntry* entry = globals.find({section});
        ASSERT_EQ(entry->entries.size(), 1u);
        EXPECT_EQ(entry->entries[0].caption, QStringLiteral("Program GLB"));
        EXPECT_EQ(entry->entries[0].tag, -1);
    }
    EXPECT_EQ(globals.find({"FUNCTION 2"})->entries.size(), 3u);
}

// The chooser takes its shape from GlobalsON in the program of the channel it is opened for, and
// the flag is read anew at each call.
TEST(LayerParameterChooser, ReadsTheChannelsGlobalsSwitch) {
    auto program = std::make_shared<NQ1ProgClass>();
    ScopedValue edit(Program_Banks_Module::NQ1EDIT[4], program);
    // Dismissing the menu and choosing "Program GLB" both come back as -1, so a caller cannot tell
    // them apart; a real parameter such as 221 is returned unchanged.
    const std::pair<std::optional<int>, int> cases[] = {{std::nullopt, -1}, {-1, -1}, {221, 221}};
    for (bool globals : {false, true}) {
        program->GlobalsON = globals;
        for (const auto& [tag, result] : cases) {
            ChooseTag choose(tag);
            EXPECT_EQ(PopLayParNo(4, 2, 0, 0), result);
            // The entry exists only while globals are on, so finding it shows which of the two
            // menus was opened.
            EXPECT_EQ(choose.shown.find({"ASR 2", "Program GLB"}) != nullptr, globals);
        }
    }
    // A channel without a program has no switch to read, and the call throws instead of showing a
    // menu.
    ScopedValue none(Program_Banks_Module::NQ1EDIT[5], std::shared_ptr<NQ1ProgClass>());
    EXPECT_THROW(PopLayParNo(5, 0, 0, 0), std::out_of_range);
}

// Captions count from 1 and tags from 0, so "Layer 32" carries tag 31. No layers give an empty
// menu.
TEST(LayerEditMenu, LayerListFollowsTheLayerCount) {
    EXPECT_TRUE(EditPOPMenu(0).entries.empty());
    EXPECT_EQ(captions(EditPOPMenu(1).entries), QStringList{"Layer 1"});
    const MenuTree full = EditPOPMenu(32);
    EXPECT_EQ(full.entries.back().caption, QStringLiteral("Layer 32"));
    EXPECT_EQ(full.entries.back().tag, 31);
}

TEST(LayerEditMenu, EntriesOfferOnlyWhatIsCarriedOut) {
    // Both functions start unbound, and the menu is then empty. The plain assignments further down
    // fill them one at a time while these two objects hold the variables.
    ScopedValue handler(HandlerPopUpLayerEdit, nullptr);
    ScopedValue initializer(InitializeLayer, nullptr);
    EXPECT_TRUE(EditMenu(2, {}).entries.empty());

    HandlerPopUpLayerEdit = [](int, int, int) {};
    // Layer index 2 is shown as "Layer 3". The paste entry that names a layer is absent because
    // the copy buffer is empty.
    EXPECT_EQ(captions(EditMenu(2, {}).entries), (QStringList{"Copy Layer 3", "Paste Layer From..."}));
    InitializeLayer = [](int, int) {};
    const MenuTree empty = EditMenu(2, {});
    EXPECT_EQ(captions(empty.entries),
              (QStringList{"Copy Layer 3", "Paste Layer From...", "-", "Initialize Layer 3"}));
    // The tags follow the order of display, not their value, and the separator contributes none.
    EXPECT_EQ(empty.tags(), (std::vector<int>{1, 4, 3}));

    // The layer's name fills the first 20 bytes of the buffer: 13 characters and 7 zero bytes
    // here. The caption has to stop at the zeros and leave out the data behind them.
    const QByteArray buffer = QByteArray("Strings & Pad") + QByteArray(7, '\0') + "layer data";
    const MenuTree full = EditMenu(0, buffer);
    EXPECT_EQ(captions(full.entries), (QStringList{"Copy Layer 1", "Paste Layer Strings & Pad",
                                                   "Paste Layer From...", "-", "Initialize Layer 1"}));
    EXPECT_EQ(full.tags(), (std::vector<int>{1, 2, 4, 3}));
    // A name with no zero byte is cut after 20 characters, which is the "t" of "twenty".
    EXPECT_EQ(captions(EditMenu(0, QByteArray("A name longer than twenty bytes")).entries)[1],
              QStringLiteral("Paste Layer A name longer than t"));
}

TEST(LayerEditMenu, ChoicesReachTheirHandlers) {
    auto program = std::make_shared<NQ1ProgClass>();
    // The layer list is built from this count, so it has to reach at least 3 for the tag 2 chosen
    // below to exist.
    program->ProgramLayerNo = 3;
    ScopedValue edit(Program_Banks_Module::NQ1EDIT[6], program);
    // Stands in for the copy buffer and answers only for kind 'L', so asking for another kind
    // would yield an empty buffer.
    ScopedCommand buffer(Commands::Names::CopyBuffer,
                         [](char kind) { return kind == 'L' ? QByteArray("Bass") : QByteArray(); });
    std::vector<std::tuple<int, int, int>> handled;
    std::vector<std::pair<int, int>> initialized;
    ScopedValue handler(HandlerPopUpLayerEdit,
                        [&](int c, int l, int choice) { handled.emplace_back(c, l, choice); });
    ScopedValue initializer(InitializeLayer, [&](int c, int l) { initialized.emplace_back(c, l); });

    // First the layer list (Layer 3 = 2), then the edit menu.
    for (int choice : {1, 2, 4, 3}) {
        int call = 0;
        // PopUpEditPOP opens two menus in a row through the same runner, so the call counter
        // decides which one is being answered.
        ScopedValue runner(MenuTree::Runner, [&](const MenuTree&, QPoint) -> std::optional<int> {
            return ++call == 1 ? 2 : choice;
        });
        PopUpEditPOP(6, 10, 20);
    }
    EXPECT_EQ(handled, (std::vector<std::tuple<int, int, int>>{{6, 2, 1}, {6, 2, 2}, {6, 2, 4}}));
    EXPECT_EQ(initialized, (std::vector<std::pair<int, int>>{{6, 2}}));

    // Dismissing either menu calls nothing.
    handled.clear();
    // With 1 the layer list itself is dismissed. With 2 the first layer, tag 0, is chosen and the
    // edit menu is dismissed.
    for (int dismissAt : {1, 2}) {
        int call = 0;
        ScopedValue runner(MenuTree::Runner, [&](const MenuTree&, QPoint) -> std::optional<int> {
            return ++call == dismissAt ? std::nullopt : std::optional<int>(0);
        });
        PopUpEditPOP(6, 10, 20);
    }
    EXPECT_TRUE(handled.empty());
}

TEST(LayerFavourites, ReadWriteKeepsTheFileInThePreferencesFolder) {
    const QString path = FavouritesPath();
    ASSERT_TRUE(path.endsWith(QStringLiteral("vnq1lfav.ini")));
    // A destructor does the removal so that the file also goes when a failed ASSERT leaves the
    // test early.
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(path); }
    } remove{path};
    QFile::remove(path);

    // The list starts filled, so the read has to clear it and not merely leave it alone when there
    // is no file.
    Favourites list = {{1, 2, 3, 4, 5}};
    ASSERT_TRUE(ReadWriteLayF(QStringLiteral("R"), list)); // no file: an empty list
    EXPECT_TRUE(list.empty());
    list = {{2, 3, 4, 5, 7}, {277, 300, 10, 13, 0}};
    ASSERT_TRUE(ReadWriteLayF(QStringLiteral("W"), list));
    Favourites again;
    ASSERT_TRUE(ReadWriteLayF(QStringLiteral("X"), again)); // other modes do nothing
    EXPECT_TRUE(again.empty());
    ASSERT_TRUE(ReadWriteLayF(QStringLiteral("R"), again));
    EXPECT_EQ(again, list);
}
