/*
 * These tests run the program library through its global state: lists of programs by category, an
 * in-use flag and a default file on disk. Programs are added, collected into one tagged text and
 * read back, and the reports, messages and lists are compared with what went in. Because that
 * state outlives a test, the fixture clears it before and after each one. Loading appends to what
 * is held, so tests that want only the text's own programs clear the lists first.
 */
#include "librarian/library/Lib_Prg_Module.h"

#include "platform/WritesBeside.h"
#include "support/RecordingPrompt.h"

#include <QFile>

#include <gtest/gtest.h>

namespace L = Lib_Prg_Module;

namespace {

// A nonzero mark goes into the image's last byte, so a round trip that loses the end of an image
// shows up as changed bytes.
ObjProgramClass program(const char* name, int category, char mark = 0) {
    ObjProgramClass p;
    p.DATA = ObjProgramClass::DefaultImage();
    p.ReName(name);
    p.ReCatM(category);
    if (mark)
        p.DATA.setByte(p.DATA.size() - 1, mark);
    return p;
}

// Gives the names in stored order, so comparisons check the order as well as the content. The
// category indexes the lists directly and must be a valid one.
QStringList names(int category) {
    QStringList out;
    for (const ObjProgramClass& p : L::LIB_PRG[size_t(category)])
        out << QString::fromLatin1(p.Name());
    return out;
}

// Every test starts from an empty, unloaded library and no default file.
class ProgramLibrary : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Files go as well as memory: a default file left behind would be read into the next test by
    // the first call that loads it.
    static void reset() {
        L::Clear();
        L::LIB_PRG_On = false;
        L::Cur_LPrgCat = 0;
        L::Win_Lib = 0;
        L::Changed = nullptr;
        L::ResetDefaultState();
        QFile::remove(L::DefaultPath());
        QFile::remove(L::DefaultPath() + ".damaged");
    }
    RecordingPrompt prompt;
};

TEST_F(ProgramLibrary, WritesCategoriesInOrderAndReadsThemBack) {
    // The adding order is category 0, 3, 0 on purpose. The text must come out as Alpha, Beta,
    // Delta, numbered 0, 1, 2 by place in the text and not by time of adding.
    L::Libra_Program_AddItem(program("Alpha", 0), 0);
    L::Libra_Program_AddItem(program("Delta", 3), 3);
    L::Libra_Program_AddItem(program("Beta", 0, 1), 0);
    const QByteArray text = L::F_Collect_Library_Program();
    const qsizetype r0 = text.indexOf("<NQ1Pr_Lib00000"), r1 = text.indexOf("<NQ1Pr_Lib00001"),
                    r2 = text.indexOf("<NQ1Pr_Lib00002");
    ASSERT_EQ(r0, 0);
    ASSERT_GT(r1, r0);
    ASSERT_GT(r2, r1);
    EXPECT_TRUE(text.mid(r1, r2 - r1).contains("Beta")); // category 0 before category 3
    EXPECT_TRUE(text.endsWith("NQ1Pr_Lib>00002"));

    L::Clear();
    const L::LoadReport report = L::F_Load_Library_Program(text);
    EXPECT_TRUE(report.read);
    EXPECT_EQ(report.added, 3);
    EXPECT_EQ(report.skipped, 0);
    EXPECT_TRUE(report.message.isEmpty());
    EXPECT_EQ(names(0), QStringList({"Alpha", "Beta"}));
    EXPECT_EQ(names(3), QStringList({"Delta"}));
    // Collecting again must give the same bytes, which covers whole images, Beta's marked last
    // byte included, and not just names.
    EXPECT_EQ(L::F_Collect_Library_Program(), text);
}

TEST_F(ProgramLibrary, DamagedTextsAreToldAndOnlyWholeRecordsAreTaken) {
    const QByteArray a = program("Alpha", 0).Format_LIB(0);
    const QByteArray b = program("Bravo", 2).Format_LIB(1);
    const QByteArray c = program("Charlie", 4).Format_LIB(3); // a gap in the numbering
    QByteArray cut = b;
    // The closing tag with its number is 15 bytes, so this removes the tag and the last 5 bytes
    // before it.
    cut.chop(20); // no closing tag
    struct Case {
        const char* what;
        QByteArray text;
        bool read;
        int added;
        int skipped;
        const char* told = nullptr; // the whole message, where the counts are said
    };
    const char* damaged = "The program library file is damaged: ";
    // Skipped counts damaged stretches, not bytes. In a + cut + c the middle record never closes,
    // yet Charlie after it is still found: 2 added, 1 skipped. Junk in two places counts 2, and a
    // well-tagged record holding only "short" counts 1.
    const Case cases[] = {
        {"under 100 bytes", a.left(99), false, 0, 0},
        {"no records", QByteArray(300, 'x'), false, 0, 0},
        {"a numbering gap loses nothing", a + b + c, true, 3, 0},
        {"a cut record among whole ones", a + cut + c, true, 2, 1, "2 programs were read, 1 damaged part was left out."},
        {"stray bytes between records", a + "junk" + b, true, 2, 1},
        {"stray bytes twice", a + "junk" + b + "junk" + c, true, 3, 2,
         "3 programs were read, 2 damaged parts were left out."},
        {"a record too short for a program", a + QByteArray("<NQ1Pr_Lib00001short") + "NQ1Pr_Lib>00001", true, 1, 1,
         "1 program was read, 1 damaged part was left out."},
        {"only a damaged record", cut + QByteArray(100, 'x'), false, 0, 1,
         "its one record holds no program; it was not read."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The list and the flag are both put back for each case, since an earlier successful read
        // would otherwise satisfy the checks of a later failing one.
        L::Clear();
        L::LIB_PRG_On = false;
        const L::LoadReport r = L::F_Load_Library_Program(k.text);
        EXPECT_EQ(r.read, k.read);
        EXPECT_EQ(r.added, k.added);
        EXPECT_EQ(r.skipped, k.skipped);
        EXPECT_EQ(L::LIB_PRG_On, k.read);
        // Silence is right only when nothing was skipped and the text was read or empty. The
        // 99-byte text skips nothing but is not read either, so it must give a message.
        EXPECT_EQ(r.message.isEmpty(), k.skipped == 0 && (k.read || k.text.isEmpty()));
        if (k.told) {
            EXPECT_EQ(r.message, damaged + QString::fromLatin1(k.told));
        }
        if (!k.read) {
            for (int cat = 0; cat < L::kCategories; ++cat)
                EXPECT_EQ(L::Size(cat), 0);
        }
    }
}

// Names typed as the library's own tags: every entry reads back whole, to its
// image's own length. An image whose bytes do not end at their own length
// (longer than its layout, or with no layout to give one) would be cut at the
// next read: it is not added, and the user is told.
TEST_F(ProgramLibrary, EntriesWhoseBytesHoldTheRecordTagsReadBackWhole) {
    // This becomes record 0, so its name equals its own closing tag. The next entry becomes record
    // 1 and its name equals the opening tag of a record 2. A reader that merely searched for tags
    // would cut both.
    EXPECT_TRUE(L::Libra_Program_AddItem(program("NQ1Pr_Lib>00000", 0), 0));
    EXPECT_TRUE(L::Libra_Program_AddItem(program("<NQ1Pr_Lib00002", 0), 0));
    ObjProgramClass longer = program("NQ1Pr_Lib>00002", 0);
    longer.DATA.append(QByteArray("NQ1Pr_Lib>00002<NQ1Pr_Lib00003"));
    ObjProgramClass noLength = program("No length", 0);
    noLength.DATA.setByte(60, 200); // a layer count no layout has
    for (const ObjProgramClass* refused : {&longer, &noLength}) {
        SCOPED_TRACE(refused->Name().toStdString());
        prompt.messages.clear();
        EXPECT_FALSE(L::Libra_Program_AddItem(*refused, 0));
        EXPECT_FALSE(L::Add_Program_To_Lib(*refused, 0));
        // One message comes from each of the two ways of adding. The list is emptied per program,
        // so the count does not run on.
        ASSERT_EQ(prompt.messages.size(), 2);
        EXPECT_TRUE(prompt.messages[0].contains("was not added to the library"))
            << prompt.messages[0].toStdString();
    }
    const QByteArray text = L::F_Collect_Library_Program();

    L::Clear();
    const L::LoadReport report = L::F_Load_Library_Program(text);
    EXPECT_EQ(report.added, 2);
    EXPECT_EQ(report.skipped, 0);
    EXPECT_TRUE(report.message.isEmpty()) << report.message.toStdString();
    EXPECT_EQ(names(0), QStringList({"NQ1Pr_Lib>00000", "<NQ1Pr_Lib00002"}));
    EXPECT_EQ(L::F_Collect_Library_Program(), text);

    // A file written before that holds one: it is left out and told, not taken cut.
    L::Clear();
    // Format_LIB writes the image without the check made on adding, which lets the test build a
    // text that adding would refuse to produce.
    const QByteArray older =
        program("Before", 0).Format_LIB(0) + noLength.Format_LIB(1) + program("After", 0).Format_LIB(2);
    const L::LoadReport read = L::F_Load_Library_Program(older);
    EXPECT_EQ(read.added, 2);
    EXPECT_EQ(read.skipped, 1);
    EXPECT_TRUE(read.message.contains("damaged")) << read.message.toStdString();
    EXPECT_EQ(names(0), QStringList({"Before", "After"}));
}

TEST_F(ProgramLibrary, RecordsLandInTheirOwnCategoryAndStrayCategoriesInTheFirst) {
    ObjProgramClass stray = program("Stray", 0);
    // 77 is no library category, so the reader has to choose one: the program goes to category 0.
    stray.ReCatM(77);
    const QByteArray text = program("Seven", 7).Format_LIB(0) + stray.Format_LIB(1);
    ASSERT_TRUE(L::F_Load_Library_Program(text).read);
    EXPECT_EQ(names(7), QStringList({"Seven"}));
    EXPECT_EQ(names(0), QStringList({"Stray"}));
    EXPECT_EQ(L::LIB_PRG[0][0].CatM(), 0); // stamped: it reads back where it stands
}

TEST_F(ProgramLibrary, ReadingAddsAfterWhatTheLibraryHolds) {
    L::Libra_Program_AddItem(program("Held", 1), 1);
    const QByteArray text = program("Read", 1).Format_LIB(0);
    ASSERT_TRUE(L::F_Load_Library_Program(text).read);
    EXPECT_EQ(names(1), QStringList({"Held", "Read"}));
}

TEST_F(ProgramLibrary, DuplicatesAreTheProgramAsGivenAndEntriesAreCopies) {
    ObjProgramClass bank = program("Keys", 5);
    EXPECT_TRUE(L::Libra_Program_AddItem(bank, 5));
    // The second add is refused because the stored copy, stamped 5, equals the given program byte
    // for byte.
    EXPECT_FALSE(L::Libra_Program_AddItem(bank, 5));
    // Filed under another category it never matches the copies there, which carry 7.
    EXPECT_TRUE(L::Libra_Program_AddItem(bank, 7));
    EXPECT_TRUE(L::Libra_Program_AddItem(bank, 7));
    EXPECT_TRUE(L::AddPresetToLibLg(bank, 7));
    EXPECT_FALSE(L::AddPresetToLibLg(bank, 5));
    // Category 5 took one of three attempts. Category 7 took all three, because each comparison
    // was between a program carrying 5 and copies stamped 7.
    EXPECT_EQ(L::Size(5), 1);
    EXPECT_EQ(L::Size(7), 3);
    EXPECT_EQ(L::LIB_PRG[7][0].CatM(), 7);
    EXPECT_EQ(L::LIB_PRG[7][2].CatM(), 7);
    // The stamp goes on the stored copy only; the caller's program keeps its category, and
    // renaming it later does not reach the library.
    EXPECT_EQ(bank.CatM(), 5);
    bank.ReName("Changed");
    EXPECT_EQ(names(5), QStringList({"Keys"}));

    ObjProgramClass shortImage;
    shortImage.DATA = MemoryBlock::fromByteArray(QByteArray(99, 'a'));
    EXPECT_FALSE(L::Libra_Program_AddItem(shortImage, 0));
    shortImage.DATA = ObjProgramClass::DefaultImage();
    EXPECT_TRUE(L::Libra_Program_AddItem(shortImage, 0));
    EXPECT_TRUE(L::LIB_PRG_On);
}

// is_ROM does more than answer: when the number is below 4096, it also tells the user. Callers
// therefore need no message of their own, and should not use it as a silent test.
TEST_F(ProgramLibrary, FactoryNumbersRefuseWritesWithAMessage) {
    for (int64_t n : {int64_t(-1), int64_t(0), int64_t(1), int64_t(256), int64_t(4095)}) {
        SCOPED_TRACE(n);
        prompt.messages.clear();
        EXPECT_TRUE(L::is_ROM(n));
        EXPECT_EQ(prompt.messages, QStringList({"Writing to ROM BANK is disabeld."}));
    }
    prompt.messages.clear();
    EXPECT_FALSE(L::is_ROM(4096));
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(ProgramLibrary, AddReadsTheDefaultFileFirstAndShutDownWritesItBack) {
    {
        // The inner block closes the file, so its bytes are on disk before the library opens it.
        QFile f(L::DefaultPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(program("OnDisk", 2).Format_LIB(0));
    }
    EXPECT_TRUE(L::Add_Program_To_Lib(program("New", 2), 2));
    EXPECT_TRUE(L::Add_Program_To_Lib(program("New", 2), 2)); // no duplicate test here
    EXPECT_EQ(names(2), QStringList({"OnDisk", "New", "New"}));
    ASSERT_TRUE(L::SaveDefault());
    // With the lists emptied and the flag taken back, the three names below can only come from the
    // saved text.
    L::Clear();
    L::LIB_PRG_On = false;
    L::EnsureLoaded(); // reads what was handed to the writer
    EXPECT_EQ(names(2), QStringList({"OnDisk", "New", "New"}));
}

TEST_F(ProgramLibrary, ADamagedDefaultFileIsToldAndPutAsideBeforeItIsWrittenOver) {
    // The cut drops the closing tag, and the filler keeps the text above 100 bytes, so it fails as
    // a damaged record and not as a text that is too short.
    const QByteArray damaged = program("Kept", 0).Format_LIB(0).left(150) + QByteArray(100, 'x');
    {
        QFile f(L::DefaultPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    L::EnsureLoaded();
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains("damaged"));
    EXPECT_FALSE(L::LIB_PRG_On);
    EXPECT_TRUE(L::SaveDefault()); // not in use: nothing written
    // Adding puts the library in use, so the next save really writes and has to move the damaged
    // file aside first.
    L::Libra_Program_AddItem(program("Fresh", 1), 1);
    ASSERT_TRUE(L::SaveDefault());
    // Saving hands the text to a writer that may still be busy when SaveDefault returns; both
    // files are opened only once it has finished.
    ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
    QFile aside(L::DefaultPath() + ".damaged");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), damaged);
    QFile written(L::DefaultPath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), L::F_Collect_Library_Program());
}

TEST_F(ProgramLibrary, TheOlderRecordFormatIsRead) {
    const ObjProgramClass p = program("Older", 6);
    // The older tags have no underscore and wrap the Format_PRG text. The category still comes
    // from the program itself, so it lands in 6.
    const QByteArray text = "<NQ1PrgLib00000" + p.Format_PRG(0) + "NQ1PrgLib>00000";
    const L::LoadReport r = L::F_Load_Library_Program(text);
    EXPECT_TRUE(r.read);
    EXPECT_EQ(names(6), QStringList({"Older"}));
    EXPECT_EQ(L::LIB_PRG[6][0].DATA.toByteArray(), p.DATA.toByteArray());
}

} // namespace
