/*
 * Checks the list, bank and search functions of VMAIN_Module against the numbers and names that
 * BankFixture puts in the store. Tests that read the store open a fixture scope first, then take
 * the store from NQ1OBJ and pass it to the functions under test. The sorting and bank layout tests
 * need no store. Most checks run from tables of cases, with a trace naming the row that failed.
 */
#include "windows/main/VMAIN_Module.h"

#include "windows/main/BankFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VMAIN_Module;

namespace {

// Gives the numbers as a std::vector<int>, the type of the expected lists, so one EXPECT_EQ checks
// length, order and values together.
std::vector<int> numbersOf(const View& view) {
    return Numbers(view);
}

} // namespace

TEST(BankViews, ListsHoldOnlyStoredObjectsInNumberOrder) {
    // Declared before the store reference and the views, so it is destroyed after them at the end
    // of the test.
    BankFixture::Scope scope;
    const NQ1Class& store = *Declaration_Module::NQ1OBJ;
    struct Case {
        const char* what;
        View view;
        std::vector<int> numbers;
    };
    // Programs and multis are numbered separately: 1, 2 and 4200 occur in both. The user range
    // takes in 4096 but not 4095, and includes 8191. Program 12 is listed under both category 2
    // and kFmCategory, so categories may overlap. Bank 0 covers 1 to 128, which leaves out 300 and
    // everything above it.
    const Case cases[] = {
        {"found programs", StoredPrograms(store), {1, 2, 5, 7, 9, 12, 300, 4095, 4096, 4100, 4200, 8191}},
        {"user programs", StoredPrograms(store, kFirstUser, kLastNumber), {4096, 4100, 4200, 8191}},
        {"found multis", StoredMultis(store), {1, 2, 4097, 4200}},
        {"user multis", StoredMultis(store, kFirstUser, kLastNumber), {4097, 4200}},
        {"piano", ProgramsOfCategory(store, 1), {1}},
        {"e-piano", ProgramsOfCategory(store, 2), {2, 12}},
        {"organ", ProgramsOfCategory(store, 4), {5, 300}},
        {"strings / pad", ProgramsOfCategory(store, 5), {9, 4096, 4200}},
        {"a category nobody has", ProgramsOfCategory(store, 3), {}},
        {"FM programs by their first layer", ProgramsOfCategory(store, kFmCategory), {12, 8191}},
        {"no such category", ProgramsOfCategory(store, 11), {}},
        {"a bank's stored places, empty ones dropped",
         ProgramsOf(store, ProgramBank(0).numbers),
         {1, 2, 5, 7, 9, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(numbersOf(c.view), c.numbers);
    }
    const View found = StoredPrograms(store);
    // Index 2 is the third row of 1, 2, 5, hence program 5.
    EXPECT_EQ(found[2], (Entry{5, "Tonewheel 1"})) << "each row carries its own name";
    EXPECT_EQ(CategoryHeading(4), "ORGAN");
    EXPECT_EQ(CategoryHeading(kFmCategory), "FM Programs");
}

TEST(BankViews, SortByNameIsStableAndByteWise) {
    // The numbers are out of order on purpose: a sort that broke ties by number would put 9 before
    // 4200. Lowercase "bass" lands last, even after "Zed".
    View view = {{4200, "Analog Pad"}, {3, "bass"}, {9, "Analog Pad"}, {1, "Zed"}, {2, "Bass"}, {5, ""}};
    SortByName(view);
    // Equal names keep the order they had (4200 before 9); bytes compare, so
    // capitals come first and the empty name leads.
    EXPECT_EQ(numbersOf(view), (std::vector<int>{5, 4200, 9, 2, 1, 3}));
}

TEST(BankViews, BanksListTheirPlacesAndSelectTheirOwnFirstProgram) {
    struct Case {
        int bank;
        int first, last, count;
        const char* heading;
        int selected;
    };
    // Most banks start at bank * 128 + 1, so bank 8 starts at 1025. Bank 32 starts at 4096 instead
    // of 4097, bank 33 holds just 951 to 958, and bank 63 stops at 8191, one short of 128 places.
    // A selected value of 0 means the bank offers no program to select.
    const Case cases[] = {
        {0, 1, 128, 128, "ROM Bank 1", 1},
        {8, 1025, 1152, 128, "USER Bank 1", 1025},
        {20, 2561, 2688, 128, "", 0},
        // A bank view selects a program of the bank it shows, never one outside it.
        {25, 3201, 3328, 128, "", 3201},
        {32, 4096, 4223, 128, "", 4096},
        {33, 951, 958, 8, "GM Drum Kits", 951},
        {63, 8065, 8191, 127, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        const Bank b = ProgramBank(c.bank);
        // Fatal on a mismatch, because front() and back() below are undefined on an empty vector.
        ASSERT_EQ(int(b.numbers.size()), c.count);
        EXPECT_EQ(b.numbers.front(), c.first);
        EXPECT_EQ(b.numbers.back(), c.last);
        EXPECT_EQ(b.heading, c.heading);
        EXPECT_EQ(b.first, c.selected);
    }
}

TEST(BankSearch, EntriesAndTypedTextFindTheObjectByItsNumberOrName) {
    BankFixture::Scope scope;
    const NQ1Class& store = *Declaration_Module::NQ1OBJ;
    const auto byName = SearchEntries(store, SearchMode::ProgramName);
    const auto byNumber = SearchEntries(store, SearchMode::ProgramNumber);
    const auto multis = SearchEntries(store, SearchMode::MultiNumber);
    // Stops the test before the indexing below if the list has the wrong size.
    ASSERT_EQ(byName.size(), 12u);
    EXPECT_EQ(byName[1].text, "Stage EP");
    EXPECT_EQ(byNumber[1].text, "2 Stage EP");
    EXPECT_EQ(multis[2].text, "4097 Live Set");
    EXPECT_TRUE(SearchEntries(store, SearchMode::None).empty());

    struct Case {
        const char* what;
        // Points at one of the lists built above, which must outlive the table.
        const std::vector<SearchEntry>* entries;
        SearchMode mode;
        const char* typed;
        // The object's number, not its position in the list; 0 means nothing matched.
        int found;
    };
    const Case cases[] = {
        // Not the 12th stored program (8191), the program numbered 12.
        {"a typed number is the object's number", &byNumber, SearchMode::ProgramNumber, "12", 12},
        {"a number nobody holds", &byNumber, SearchMode::ProgramNumber, "13", 0},
        {"an entry's whole text", &byNumber, SearchMode::ProgramNumber, "4100 Bass Line", 4100},
        {"blanks around the number", &byNumber, SearchMode::ProgramNumber, " 300 ", 300},
        {"not a number", &byNumber, SearchMode::ProgramNumber, "Pad", 0},
        {"a multi by its number", &multis, SearchMode::MultiNumber, "4200", 4200},
        {"a whole name", &byName, SearchMode::ProgramName, "Warm Pad", 4096},
        {"equal names give the lower number", &byName, SearchMode::ProgramName, "Analog Pad", 9},
        {"the start of a name, case ignored", &byName, SearchMode::ProgramName, "bra", 7},
        {"nothing typed", &byName, SearchMode::ProgramName, "  ", 0},
        {"no such name", &byName, SearchMode::ProgramName, "Kazoo", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FindEntry(*c.entries, c.mode, QString::fromLatin1(c.typed)), c.found);
    }
}
