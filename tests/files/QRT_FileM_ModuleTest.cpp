/*
 * Tests the load and save dialog flow, the cleaning of suggested file names and the table of bank
 * data types. The fixture stands in for the platform's file chooser, so SetFileDial gets a
 * scripted path back and the title, filter and name it passed can be checked. Bytes, file name and
 * last folder travel through variables in the Q namespace rather than arguments. These outlive a
 * single test, so a test sets the ones it depends on before calling.
 */
#include "files/QRT_FileM_Module.h"

#include "files/FileTypesObj.h"
#include "platform/FileChooser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Q = QRT_FileM_Module;

namespace {

// The dialog answers with chosen; what it was shown is kept.
class FileDialogs : public ::testing::Test, public Platform::FileChooser {
protected:
    // Open and save share this one override, and the unnamed fourth argument is ignored.
    QString choosePath(Platform::FileChoice choice, const QString& title, const QString& filter,
                       const QString&, const QString& name) override {
        shownMode = choice == Platform::FileChoice::Save ? 2 : 1;
        shownTitle = title;
        shownFilter = filter;
        shownName = name;
        return chosen;
    }
    // Registers the fixture as the chooser, which is how SetFileDial reaches choosePath without a
    // real dialog.
    Platform::ScopedFileChooser chooser{this};

    QTemporaryDir dir;
    QString chosen;
    // Uses the numbers SetFileDial takes as its second argument, 1 for open and 2 for save; 0
    // means no dialog was shown.
    int shownMode = 0;
    QString shownTitle, shownFilter, shownName;
};

} // namespace

TEST_F(FileDialogs, SaveAddsTheExtensionOnceAndWrites) {
    // The extension is added unless the path already ends in it, ignoring case: bank.NQ2SE_PB
    // stays as typed. Another type's extension is not replaced, so maps.nmix saved as kind 17
    // becomes maps.nmix.vmap.
    struct Case {
        int kind;
        const char* chosen;
        const char* written;
        const char* title;
    } cases[] = {
        {10, "bank", "bank.nq2se_pb", "Save NQ2SE Program Bank As..."},
        {10, "bank.nq2se_pb", "bank.nq2se_pb", "Save NQ2SE Program Bank As..."},
        {10, "bank.NQ2SE_PB", "bank.NQ2SE_PB", "Save NQ2SE Program Bank As..."},
        {17, "maps.nmix", "maps.nmix.vmap", "Save Key Map Bank Data As..."},
        {4, "p", "p.nq2se_xf", "Save NQ2SE FX Preset Bank  As..."},
        {197, "c", "c.vccsbank", "Save CC Seq Preset Bank Data As..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        chosen = dir.filePath(c.chosen);
        // The explicit length of 9 keeps the leading zero byte from ending the data. The zero,
        // 0xFF and CR LF bytes would expose any text conversion on the way to disk.
        Q::FILEMANData = QByteArray("\x00\xFF\r\nbytes", 9);
        ASSERT_TRUE(Q::SetFileDial(c.kind, 2, "Suggested"));
        EXPECT_EQ(shownTitle, c.title);
        EXPECT_EQ(shownName, "Suggested");
        EXPECT_EQ(Q::FILEMANFileName, dir.filePath(c.written));
        QFile f(dir.filePath(c.written));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), Q::FILEMANData);
        EXPECT_EQ(Q::DefExt, QString::fromLatin1(Q::TypeOfKind(c.kind)->extension));
    }
    // Holds the filter of the last case, kind 197, since each dialog overwrites it.
    EXPECT_EQ(shownFilter, "CC Seq Preset Bank Data (*.vccsbank)");
}

TEST_F(FileDialogs, DialogsStartInTheLastFolderUsedElseInTheDocumentsFolderNeverTheCurrentOne) {
    struct Restore {
        // A destructor clears the shared folder even when an ASSERT leaves the test early, so
        // later tests don't inherit a path inside the temporary directory.
        ~Restore() { Q::LastFolder.clear(); }
    } restore;
    Q::LastFolder.clear();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString fallback = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    EXPECT_EQ(Q::StartFolder(), fallback);
    EXPECT_NE(Q::StartFolder(), QDir::currentPath());

    ASSERT_TRUE(QDir(dir.path()).mkpath("banks"));
    chosen = dir.filePath("banks/mine");
    Q::FILEMANData = "x";
    ASSERT_TRUE(Q::SetFileDial(10, 2, "mine"));
    EXPECT_EQ(Q::StartFolder(), dir.filePath("banks")) << "a save is remembered";
    chosen = dir.filePath("other.vsng");
    EXPECT_FALSE(Q::SetFileDial(21, 1, "")) << "missing, but the folder was chosen";
    EXPECT_EQ(Q::StartFolder(), dir.path());

    ASSERT_TRUE(QDir(dir.filePath("banks")).removeRecursively());
    // Set by hand because the failed open above moved the remembered folder back to the parent,
    // which still exists.
    Q::LastFolder = dir.filePath("banks");
    EXPECT_EQ(Q::StartFolder(), fallback) << "a folder that went is not used";
}

TEST_F(FileDialogs, CancelledUnreadableAndUnknownAreFailures) {
    // An empty path is how the chooser reports a cancel. A cancelled save leaves the suggested
    // name in FILEMANFileName, while a cancelled open empties FILEMANData.
    chosen.clear();
    Q::FILEMANData = "text";
    EXPECT_FALSE(Q::SetFileDial(21, 2, "x"));
    EXPECT_EQ(Q::FILEMANFileName, "x");
    EXPECT_FALSE(Q::SetFileDial(21, 1, ""));
    EXPECT_TRUE(Q::FILEMANData.isEmpty());

    // An open that could not read its file fails; an empty file is read.
    chosen = dir.filePath("missing.vsng");
    EXPECT_FALSE(Q::SetFileDial(21, 1, ""));
    EXPECT_EQ(shownTitle, "Load Song Bank Data");
    QFile empty(dir.filePath("empty.vsng"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    chosen = empty.fileName();
    // Data is empty after both a failed open and this one, so only the return value tells them
    // apart.
    EXPECT_TRUE(Q::SetFileDial(21, 1, ""));
    EXPECT_TRUE(Q::FILEMANData.isEmpty());

    // A save whose write fails reports it.
    chosen = dir.filePath("no/such/folder/x");
    // The parent folders don't exist, so the file can't be created.
    Q::FILEMANData = "text";
    EXPECT_FALSE(Q::SetFileDial(21, 2, "x"));

    // Reset so that a remaining 0 proves the unknown kind 23 and the unknown mode 3 were refused
    // before any dialog opened.
    shownMode = 0;
    EXPECT_FALSE(Q::SetFileDial(23, 1, ""));
    EXPECT_FALSE(Q::SetFileDial(21, 3, ""));
    EXPECT_EQ(shownMode, 0);
}

TEST(FileNames, SuggestedNamesAreBareFileNames) {
    struct Case {
        const char* name;
        const char* cleaned;
    } cases[] = {
        {"", ""},
        {"a/b:c.d", "a b c d"},
        {"../../etc/passwd", "      etc passwd"},
        {"x...y", "x   y"},
        {"it's 'q'", "it s  q "},
        {"?", " "},
        {"C:\\Users\\me", "C  Users me"},
        {"Grand Piano 1", "Grand Piano 1"},
        {"tab\there", "tab here"},
    };
    // Each replaced character becomes one space and runs are not merged, so the length stays the
    // same: the six characters of ../../ give six spaces.
    for (const Case& c : cases)
        EXPECT_EQ(Q::GetRidOdWildCh(QString::fromLatin1(c.name)), QString::fromLatin1(c.cleaned)) << c.name;
    EXPECT_TRUE(Q::CheckExtensions(".NMIX"));
    EXPECT_FALSE(Q::CheckExtensions(".vmap"));
}

TEST(FileTypes, BankDataTypesInTheirOrder) {
    const auto types = FileTypesObj::AllTypes();
    // Stops the test here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(types.size(), 8u);
    EXPECT_STREQ(types[0]->name, "Key Map Bank Data");
    EXPECT_STREQ(types[1]->extension, ".vsng");
    EXPECT_STREQ(types[7]->name, "CC Seq Preset Bank Data");
    // Compares addresses: both lookups must return the same object, not equal copies.
    EXPECT_EQ(&FileTypesObj::ArpPresetBankData(), Q::TypeOfKind(195));
    EXPECT_EQ(Q::TypeOfKind(0), nullptr);
}
