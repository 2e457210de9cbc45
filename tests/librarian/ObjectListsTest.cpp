// The lists the selector windows, the object browser and the bank grids show,
// and the search box reporting what is typed.
#include "librarian/CommandModule.h"
#include "windows/frame/YOXSearchCombo.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "support/ScopedValue.h"
#include "windows/main/VMAIN_Module.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Fills one slot through the store's visitor, whose generic lambda takes the object class of any
// type number used here. The 60-byte block is assigned before ReName, so the name goes to an
// object that already has data.
void put(NQ1Class& store, int type, int id, const char* name) {
    store.Visit(type, id, [&](auto& o) {
        o.DATA = MemoryBlock(60);
        o.ReName(name);
        return true;
    });
}

} // namespace

// Each row asks one store for the numbers of a type from a first number on. From 4096 on, type 138
// drops number 3 and leaves 4096, 5000, 8191. Sorted by name from 1, the names run "", "A", "b",
// "c", hence 8191, 5000, 4096, 3. Algorithm 7 has data too, so its empty list comes from the type
// and not from an empty slot.
TEST(ObjectLists, PresentObjectsFromAFirstNumberByNumberOrName) {
    NQ1Class store;
    put(store, 138, 3, "c");
    put(store, 138, 4096, "b");
    put(store, 138, 5000, "A");
    put(store, 138, 8191, "");
    put(store, 103, 40, "Just");
    put(store, 103, 133, "Beyond");
    put(store, 149, 7, "Alg");
    put(store, 112, 9, "Song");
    struct Case {
        const char* what;
        int type, first;
        bool sorted;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"user programs in number order", 138, 4096, false, {4096, 5000, 8191}},
        {"by name, case ignored, an empty name first", 138, 1, true, {8191, 5000, 4096, 3}},
        {"intonation tables stop at 132", 103, 1, false, {40}},
        {"no intonation table is a user one", 103, 4096, false, {}},
        {"algorithms are not listed", 149, 1, false, {}},
        {"a song with data", 112, 1, false, {9}},
        {"a first number beyond the last", 164, 9000, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CommandModule::FillList_Object(store, c.type, c.first, c.sorted), c.ids);
    }
}

TEST(ObjectLists, RomAndUserBanksListEveryNumber) {
    const VMAIN_Module::Bank rom = VMAIN_Module::RomOrUserBank(false);
    const VMAIN_Module::Bank user = VMAIN_Module::RomOrUserBank(true);
    // The size is asserted first, because front() and back() on an empty list are undefined.
    // Number 0 belongs to neither bank: 1 to 4095 makes 4095 numbers, 4096 to 8191 makes 4096.
    ASSERT_EQ(rom.numbers.size(), 4095u);
    EXPECT_EQ(rom.numbers.front(), 1);
    EXPECT_EQ(rom.numbers.back(), 4095);
    EXPECT_EQ(rom.heading, QStringLiteral("ROM Bank"));
    ASSERT_EQ(user.numbers.size(), 4096u);
    EXPECT_EQ(user.numbers.front(), 4096);
    EXPECT_EQ(user.numbers.back(), 8191);
    EXPECT_EQ(user.heading, QStringLiteral("USER Bank"));
}

// Typing (or completing to) an entry's whole text reports it at once, case
// ignored; the start of a name does only on Return.
TEST(SearchBox, TypingAWholeEntryReportsItOnce) {
    ScopedValue<std::shared_ptr<NQ1Class>> store{Declaration_Module::NQ1OBJ, std::make_shared<NQ1Class>()};
    put(*Declaration_Module::NQ1OBJ, 138, 1, "Alpha");
    put(*Declaration_Module::NQ1OBJ, 138, 2, "Bass");
    put(*Declaration_Module::NQ1OBJ, 138, 5, "Bass Walk");
    put(*Declaration_Module::NQ1OBJ, 138, 9, "bass");
    using VMAIN_Module::SearchMode;
    struct Case {
        SearchMode mode;
        const char* typed;
        std::vector<int> reported; // while typing, then on Return
    };
    // "BASS WALK" passes through "BASS", which is already the whole name of 2, so 2 is reported on
    // the way, then 5 at the last letter and 5 again on Return. Number 9 has the same name but for
    // case, and the first entry wins. "3" matches no entry, so even Return reports nothing.
    const Case cases[] = {
        {SearchMode::ProgramName, "BASS WALK", {2, 5, 5}},
        {SearchMode::ProgramName, "Bas", {2}}, // only Return takes the start of a name
        {SearchMode::ProgramNumber, "5 bass walk", {5, 5}},
        {SearchMode::ProgramNumber, "3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        YOXSearchCombo box;
        QSignalSpy spy(&box, &YOXSearchCombo::SearchResult);
        // The spy is attached before the fill, so a signal sent while the entries go in would be
        // counted.
        box.PREPARESEARCH(*Declaration_Module::NQ1OBJ, c.mode);
        EXPECT_EQ(spy.count(), 0) << "a fill reports nothing";
        EXPECT_EQ(VMAIN_Module::FindSelected(box.Entries, QString()), -1);
        QTest::keyClicks(box.lineEdit(), QString::fromLatin1(c.typed));
        QTest::keyClick(&box, Qt::Key_Return);
        std::vector<int> reported;
        for (const QList<QVariant>& args : spy)
            reported.push_back(args.at(0).toInt());
        EXPECT_EQ(reported, c.reported);
    }
}
