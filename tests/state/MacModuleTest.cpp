/*
 * Checks byte-exact name fields, in-place byte replacement and whole-file saving. The table tests
 * give each case a fresh string, because NameStr, NameStrN and MidStr change their argument, while
 * FixName returns its result. The file tests save and read back, one in a temporary folder and one
 * under the data folder.
 */
#include "state/MacModule.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace MacModule;

TEST(MacModule, NameFieldsPadAndCut) {
    struct Case {
        QByteArray in;
        int64_t n;
        bool blanks;
        QByteArray expected;
    };
    const Case cases[] = {
        {"abc", 20, false, QByteArray("abc") + QByteArray(17, '\0')},
        {QByteArray(25, 'n'), 20, false, QByteArray(20, 'n')},
        {"", 0, false, ""},
        {"abc", 5, true, "abc  "},
        {"abcdef", 3, true, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.constData());
        QByteArray s = c.in;
        // NameStr fills with blanks, so "abc" at 5 gains two; NameStrN fills with zero bytes, 17
        // of them for "abc" at 20. Both cut a longer name.
        c.blanks ? NameStr(s, c.n) : NameStrN(s, c.n);
        EXPECT_EQ(s, c.expected);
    }
}

TEST(MacModule, FixNameIsAlways18Bytes) {
    EXPECT_EQ(FixName(QByteArray(16, 'a')), QByteArray(16, 'a') + QByteArray(2, '\0'));
    // Of the 20 letters only the first 16, up to P, are kept; the last two bytes are zero.
    EXPECT_EQ(FixName(QByteArray("ABCDEFGHIJKLMNOPQRST")),
              QByteArray("ABCDEFGHIJKLMNOP") + QByteArray(2, '\0'));
    EXPECT_EQ(FixName(""), QByteArray(18, '\0'));
}

// start counts from 1: start 3 with count 1 replaces the c of "abcdef".
TEST(MacModule, MidStrReplacesBytesInPlace) {
    struct Case {
        int64_t start, count;
        QByteArray t;
        QByteArray expected;
    };
    const Case cases[] = {
        {3, 1, "X", "abXdef"},       {3, 2, "X", "abXef"}, // t shorter than count: the string gets shorter
        {1, 6, "UVWXYZ", "UVWXYZ"},                        //
        {3, 1, "1234567", "abcdef"},                       // t longer than s: unchanged
        {7, 1, "X", "abcdef"},                             // start past the end: unchanged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.constData());
        QByteArray s = "abcdef";
        MidStr(s, c.start, c.count, c.t);
        EXPECT_EQ(s, c.expected);
    }
}

TEST(MacModule, SaveFileReplacesAtomicallyAndReportsFailure) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("bank.dat");
    // The length is given because the constructor would otherwise stop at the zero byte. These 7
    // bytes are also longer than "second", so a leftover tail would show.
    ASSERT_TRUE(Save_File(path, QByteArray("first\0\xff", 7)));
    ASSERT_TRUE(Save_File(path, "second"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "second");

    const QString missing = dir.filePath("no-such-folder/bank.dat");
    EXPECT_FALSE(Save_File(missing, "x"));
    // A failed save must not create the folder it lacked.
    EXPECT_FALSE(QDir(dir.filePath("no-such-folder")).exists());
    EXPECT_FALSE(Save_File("", "x"));
}

TEST(MacModule, SaveFileFolderWritesUnderTheDataFolder) {
    const QString folder = "MacModuleTest_Data";
    // Clears what a run that stopped at a failed ASSERT left behind, since such a run never
    // reaches the removal at the end.
    QDir(Platform::DataFolder() + "/" + folder).removeRecursively();
    ASSERT_TRUE(Save_File_Folder(folder, "programs.bin", "bytes"));
    QFile f(Platform::DataFolder() + "/" + folder + "/programs.bin");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "bytes");
    QDir(Platform::DataFolder() + "/" + folder).removeRecursively();
}
