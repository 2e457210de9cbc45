/*
 * Checks which rows KeymapLists gives for a named view of a keymap store, and how it tells user
 * keymaps from factory ones. The tests fill stores with Put and compare ids or whole rows as
 * vectors, so order counts as much as content. Fixed lists are tested on a store holding every id,
 * the other views mostly on small ones. Factory sets are text made by Record, passed as bytes or
 * through a file.
 */
#include "librarian/KeymapLists.h"

#include "files/NQ1Class.h"
#include "support/ResourcesIn.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Both ends of a range count and the ranges keep the order given: {{1000, 1005}, {1033, 1033}}
// gives seven ids, 1033 last.
std::vector<int> Ids(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> ids;
    for (auto [a, b] : ranges)
        for (int i = a; i <= b; ++i)
            ids.push_back(i);
    return ids;
}

// The data comes first, as a keymap needs it to count as present; 60 bytes are enough for a name,
// 10 are not.
void Put(NQ1Class& store, int id, const char* name, int size = 60) {
    store.KeyMap[size_t(id)]->DATA = MemoryBlock(size);
    store.KeyMap[size_t(id)]->ReName(name);
}

// Every keymap 1..8191 present and named.
NQ1Class& FullStore() {
    // Filled on the first call and then shared for the rest of the run, so a caller must not
    // change it.
    static NQ1Class store = [] {
        NQ1Class s;
        for (int id = 1; id <= 8191; ++id)
            Put(s, id, "K");
        return s;
    }();
    return store;
}

std::vector<int> RowIds(const std::vector<KeymapLists::Row>& rows) {
    std::vector<int> ids;
    for (const auto& r : rows)
        ids.push_back(r.id);
    return ids;
}

// The id is padded to four digits and stands in both the opening and the closing mark: 5 is
// written 0005.
QByteArray Record(int id, const QByteArray& content) {
    const QByteArray n = QByteArray::number(id).rightJustified(4, '0');
    return "KeyM*Dat*>" + n + content + "<KeyM*Dat*" + n + "\r";
}

} // namespace

namespace KeymapLists {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of Row;
// failures then show the id and name.
void PrintTo(const Row& r, std::ostream* os) {
    *os << r.id << " \"" << r.name.toStdString() << "\"";
}
} // namespace KeymapLists

// The fixed lists keep their given order, which is not the order of the ids.
TEST(KeymapLists, CategoriesInTheirOwnOrder) {
    EXPECT_EQ(KeymapLists::Categories().size(), 26u);
    struct Case {
        const char* name;
        std::vector<int> ids;
    };
    // The first list has 42 + 6 + 1 + 16 + 4 + 1 = 70 ids, the first number in the table of sizes
    // below. An unknown name gives no rows rather than an error.
    const Case cases[] = {
        {"Piano", Ids({{1, 42}, {1000, 1005}, {1033, 1033}, {1409, 1424}, {1793, 1796}, {1808, 1808}})},
        {"Classic Key Misc", {810, 815, 820, 825}},
        {"Saxes", Ids({{96, 102}})},
        {"String Sections - Full, Single Inst.", {700, 701, 705, 706, 710, 711, 715, 716, 720, 721}},
        {"String Sections - Divisi, Single Inst.", {725, 726, 730, 731, 735, 736, 740, 741}},
        {"Silence", {999, 1027}},
        {"Other...", Ids({{327, 329},
                          {592, 599},
                          {3235, 3235},
                          {3290, 3290},
                          {3292, 3293},
                          {3531, 3531},
                          {3553, 3555},
                          {3557, 3557},
                          {3562, 3562}})},
        {"No Such Category", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowIds(KeymapLists::RowsOf(FullStore(), QString::fromLatin1(c.name))), c.ids) << c.name;
    const std::vector<int> ep = KeymapLists::CategoryIds(QStringLiteral("Electric Piano"));
    EXPECT_EQ(ep.size(), 75u);
    const auto at = [&](int id) { return std::find(ep.begin(), ep.end(), id) - ep.begin(); };
    // 835 stands before 826 and 2074 before 1425, so a list sorted by id would fail both checks.
    EXPECT_LT(at(835), at(826));
    EXPECT_LT(at(2074), at(1425));
    // One size for each category, in the order of Categories(), so moving, adding or removing one
    // means changing this table too.
    const int sizes[] = {70,  75,  40, 4,   30, 35, 7,  17, 30, 20, 50, 28, 27,
                         147, 253, 33, 115, 13, 27, 19, 16, 10, 8,  16, 14, 18};
    for (size_t i = 0; i < 26; ++i)
        EXPECT_EQ(KeymapLists::CategoryIds(QString::fromLatin1(KeymapLists::Categories()[i].name)).size(),
                  size_t(sizes[i]))
            << KeymapLists::Categories()[i].name;
    // Repeats inside one list count as well, so 4 is the number of places that hold 538 over all
    // the categories.
    int holding538 = 0;
    for (const auto& c : KeymapLists::Categories()) {
        const auto ids = KeymapLists::CategoryIds(QString::fromLatin1(c.name));
        holding538 += int(std::count(ids.begin(), ids.end(), 538));
    }
    EXPECT_EQ(holding538, 4);
}

// Named views list keymaps with names only; "Found" and "All" go by data.
TEST(KeymapLists, ViewsOfAStore) {
    NQ1Class store;
    Put(store, 5, "Grand A");
    Put(store, 1000, "Upright");
    Put(store, 7000, "Mine");
    store.KeyMap[12]->DATA = MemoryBlock(10); // data, too short for a name
    // Keymap 12 lies in the Piano range 1 to 42 but has no name, so it is left out here and listed
    // under "Found".
    const std::vector<KeymapLists::Row> piano = KeymapLists::RowsOf(store, QStringLiteral("Piano"));
    EXPECT_EQ(piano, (std::vector<KeymapLists::Row>{{5, "Grand A"}, {1000, "Upright"}}));
    EXPECT_EQ(RowIds(KeymapLists::RowsOf(store, QStringLiteral("Found"))),
              (std::vector<int>{5, 12, 1000, 7000}));
    const auto all = KeymapLists::RowsOf(store, QStringLiteral("All"));
    // Row 0 is keymap 1, so id 5 is at index 4; the size must be right before the rows are
    // indexed.
    ASSERT_EQ(all.size(), 8191u);
    EXPECT_EQ(all[4], (KeymapLists::Row{5, "Grand A"}));
    EXPECT_EQ(all[11], (KeymapLists::Row{12, ""}));
    EXPECT_EQ(all.back(), (KeymapLists::Row{8191, ""}));

    NQ1Class empty;
    EXPECT_EQ(KeymapLists::RowsOf(empty, QStringLiteral("All")).size(), 8191u);
    for (const char* name : {"Found", "Silence", "Other...", "Drums", "User"})
        EXPECT_TRUE(KeymapLists::RowsOf(empty, QString::fromLatin1(name), QByteArray()).empty()) << name;
}

// A user keymap is present in the store and absent from the factory set:
// bytes and names are not compared, and the user area is not assumed.
TEST(KeymapLists, UserKeymapsByPresence) {
    const QByteArray factory = Record(5, "factory five") + Record(6, "factory six") + Record(7, "") +
                               Record(4100, "a factory id in the user area");
    struct Case {
        const char* what;
        std::vector<int> stored;
        std::vector<int> user;
    };
    const Case cases[] = {
        {"exactly the factory set", {5, 6}, {}},
        {"a keymap where the factory set has none", {5, 5000, 4096, 6}, {4096, 5000}},
        {"below the user area", {3, 5}, {3}},
        {"an empty factory record is no factory keymap", {7}, {7}},
        {"a factory id in the user area", {4100, 8191}, {8191}},
    };
    for (const Case& c : cases) {
        NQ1Class store;
        for (int id : c.stored)
            Put(store, id, "changed in place");
        EXPECT_EQ(KeymapLists::UserKeymaps(store, factory), c.user) << c.what;
    }
    NQ1Class store;
    // Id 0 has data and a name here and still stays out of the result.
    Put(store, 0, "never looked at");
    Put(store, 9, "no factory file");
    EXPECT_EQ(KeymapLists::UserKeymaps(store, QByteArray()), (std::vector<int>{9}));
}

// The factory set is read from the file beside the program; without it every
// present keymap counts as the user's.
TEST(KeymapLists, UserListReadsTheFactoryFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    NQ1Class store;
    Put(store, 5, "Grand A");
    Put(store, 4200, "Mine");
    {
        ResourcesIn resources(dir.path());
        EXPECT_EQ(KeymapLists::Check_Factory_Presets_KeyMaps(store), (std::vector<int>{5, 4200}));
    }
    QFile file(dir.filePath(QStringLiteral("NQ2SE_KeyMap_Data.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Record(5, QByteArray(40, 'x')));
    // Closing writes the buffered record out before it is read. It holds 40 bytes against the
    // store's 60, and 5 is still taken as a factory keymap.
    file.close();
    ResourcesIn resources(dir.path());
    EXPECT_EQ(KeymapLists::Check_Factory_Presets_KeyMaps(store), (std::vector<int>{4200}));
    EXPECT_EQ(KeymapLists::RowsOf(store, QStringLiteral("User")),
              (std::vector<KeymapLists::Row>{{4200, "Mine"}}));
}
