#include "files/NQ1_File_Module.h"

#include "state/Declaration_Module.h"
#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "files/Resource_Data_Module.h"
#include "platform/Folders.h"
#include "support/RecordingPrompt.h"
#include "support/ResourcesIn.h"
#include "support/ScopedValue.h"
#include "support/StoreFiller.h"
#include "support/WaitFor.h"

#include <QDateTime>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>

#include <signal.h>

#include <csignal>
#include <cstdio>
#endif

namespace F = NQ1_File_Module;

namespace {

constexpr int kAllKinds[] = {138, 155, 156, 149, 112, 133, 164, 163, 168, 174, 103, 151};
constexpr int kSmallKinds[] = {103, 112, 133, 151, 163, 164, 168, 174};

QString copyPath(int typeId) {
    return F::WorkingCopyFolder() + "/" + F::get_obj_data_file_name(typeId);
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Working copies in the tests' own data folder, no factory files.
class WorkingCopies : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(F::WorkingCopyFolder()).removeRecursively();
        fresh();
    }
    void TearDown() override { QDir(F::WorkingCopyFolder()).removeRecursively(); }
    void fresh() { Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>(); }
    NQ1Class& store() { return *Declaration_Module::NQ1OBJ; }
    // Saves every kind as the program does: four at shut-down, the small ones after transfers.
    void saveAll() {
        ASSERT_TRUE(F::PreSave_App().ok);
        for (int typeId : kSmallKinds)
            ASSERT_TRUE(F::FILE_OBJ_SAVE(typeId));
    }

    QTemporaryDir resources;
    ResourcesIn resourcesIn{resources.path()};
    ScopedValue<std::shared_ptr<NQ1Class>> storeSlot{Declaration_Module::NQ1OBJ};
};

} // namespace

TEST_F(WorkingCopies, NamesAndFolder) {
    EXPECT_EQ(F::get_obj_data_file_name(138), "NQ2SE_Program Data.dat");
    EXPECT_EQ(F::get_obj_data_file_name(151), "NQ2SE_FX_Preset_Data.dat");
    EXPECT_EQ(F::get_obj_data_file_name(103), "NQ2SE_Pat_Int_Data.dat");
    EXPECT_TRUE(F::get_obj_data_file_name(158).isEmpty());
    EXPECT_TRUE(F::WorkingCopyFolder().startsWith(Platform::DataFolder()));
    EXPECT_TRUE(F::WorkingCopyFolder().endsWith("/NQ2SE_Data"));
}

TEST_F(WorkingCopies, FactorylessStartWorksAndWritesWhatChangedAtClose) {
    const auto loaded = F::PreLoad_NQ1();
    EXPECT_TRUE(loaded.ok) << loaded.problems.join("\n").toStdString();
    EXPECT_TRUE(F::WorkingCopiesComplete());
    for (int typeId : kAllKinds)
        EXPECT_FALSE(store().ImageOf(typeId, 1)->size() > 0) << typeId;

    // Edited or received while running, then closed: the kinds left as
    // loaded get no file.
    store().Program[4096]->DATA = StoreFiller::Image(138, 4096, 3000);
    EXPECT_TRUE(F::PreSave_App().ok);
    for (int typeId : kAllKinds)
        EXPECT_EQ(QFile::exists(copyPath(typeId)), typeId == 138) << typeId;
    EXPECT_FALSE(F::FILE_OBJ_SAVE(158));
    EXPECT_FALSE(F::FILE_OBJ_SAVE(138)); // the large kinds are saved at close
    store().Song[4096]->DATA = StoreFiller::Image(112, 4096, 300);
    EXPECT_TRUE(F::FILE_OBJ_SAVE(112));
    EXPECT_TRUE(QFile::exists(copyPath(112)));

    fresh();
    EXPECT_TRUE(F::PreLoad_NQ1().ok);
    EXPECT_EQ(store().Program[4096]->DATA, StoreFiller::Image(138, 4096, 3000));
}

TEST_F(WorkingCopies, EveryKindLoadsBackEqual) {
    StoreFiller::Fill(store(), std::array{1, 2, 131, 132, 4095, 4096, 5000, 8191});
    const NQ1Class saved = store();
    saveAll();
    fresh();
    EXPECT_TRUE(F::PreLoad_NQ1().ok);
    for (int typeId : kAllKinds)
        EXPECT_TRUE(StoreFiller::SameKind(saved, store(), typeId)) << typeId;
    EXPECT_TRUE(F::Save_ALL_NQ1(QByteArray()).isEmpty());
}

TEST_F(WorkingCopies, AllDataTextHoldsTheBanksInOrder) {
    const QByteArray all = F::Save_ALL_NQ1("all");
    EXPECT_TRUE(all.startsWith("Prog*Bank>"));
    EXPECT_TRUE(all.endsWith("<CCS *Bank"));
    EXPECT_FALSE(all.contains("FXpr*Bank>"));
    qsizetype at = 0;
    for (const char* tag :
         {"Prog*Bank>", "Set**Bank>", "FX***Bank>", "Alg**Bank>", "Song*Bank>", "PatS*Bank>", "PatV*Bank>",
          "IntT*Bank>", "KeyM*Bank>", "Arp *Bank>", "CCS *Bank>"}) {
        const qsizetype next = all.indexOf(tag);
        EXPECT_GE(next, at) << tag;
        at = next;
    }
}

TEST_F(WorkingCopies, DamagedCopiesLoadWhatIsSoundAndAreNotSavedOver) {
    StoreFiller::Fill(store(), std::array{1, 2, 3, 4096});
    const NQ1Class saved = store();
    saveAll();
    const QByteArray programs = read(copyPath(138));
    const QByteArray songs = read(copyPath(112));
    const QByteArray algs = read(copyPath(149));

    struct Case {
        const char* name;
        int typeId;
        QByteArray damaged;
        std::vector<int> sound; // ids read all the same
    } cases[] = {
        // Cut short in program 3: programs 1 and 2 are read.
        {"truncated", 138, programs.left(programs.indexOf("Prog*Dat*>0003") + 500), {1, 2}},
        // Song 3's record placed before song 2's.
        {"out of order",
         112,
         [&] {
             const qsizetype r2 = songs.indexOf("Song*Dat*>0002"), r3 = songs.indexOf("Song*Dat*>0003"),
                             r4 = songs.indexOf("Song*Dat*>0004");
             return songs.left(r2) + songs.mid(r3, r4 - r3) + songs.mid(r2, r3 - r2) + songs.mid(r4);
         }(),
         {1, 3, 4096}},
        // Every record's closing tag damaged: nothing is read as sound.
        {"no record closed", 138, QByteArray(programs).replace("<Prog*Dat*", "<Prog#Dat*"), {}},
        // Algorithm 2 one byte short.
        {"wrong length", 149, QByteArray(algs).remove(algs.indexOf("<Alg**Data0002") - 1, 1), {1, 3, 4096}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(copyPath(c.typeId), c.damaged);
        fresh();
        const auto loaded = F::PreLoad_NQ1();
        EXPECT_FALSE(loaded.ok);
        EXPECT_FALSE(F::WorkingCopiesComplete());
        ASSERT_EQ(loaded.problems.size(), 1);
        EXPECT_TRUE(loaded.problems[0].contains(F::get_obj_data_file_name(c.typeId)));
        for (int id : c.sound)
            EXPECT_EQ(*store().ImageOf(c.typeId, id), *saved.ImageOf(c.typeId, id)) << id;
        // The other kinds load whole.
        EXPECT_TRUE(StoreFiller::SameKind(saved, store(), c.typeId == 155 ? 156 : 155));

        // Shut-down and transfers keep the damaged file, whatever its kind; the others are written.
        const auto closing = F::PreSave_App();
        EXPECT_FALSE(closing.ok);
        EXPECT_TRUE(closing.problems.isEmpty()) << closing.problems.join(" | ").toStdString();
        EXPECT_EQ(closing.kept.size(), 1);
        EXPECT_EQ(read(copyPath(c.typeId)), c.damaged);
        EXPECT_FALSE(F::FILE_OBJ_SAVE(c.typeId));
        EXPECT_EQ(read(copyPath(c.typeId)), c.damaged);
        // Written when the shell is told to.
        EXPECT_TRUE(F::Save_Working_Copy(c.typeId, true).ok);
        EXPECT_NE(read(copyPath(c.typeId)), c.damaged);
        // Put the good copy back for the next case.
        write(copyPath(c.typeId), c.typeId == 138 ? programs : c.typeId == 112 ? songs : algs);
    }
}

TEST_F(WorkingCopies, AWriteThatFailsIsReportedAndKeepsTheOldFile) {
    store().Multi[5]->DATA = StoreFiller::Image(155, 5, 900);
    ASSERT_TRUE(F::PreSave_App().ok);
    const QByteArray before = read(copyPath(155));
    // A folder where the program working copy should be: it cannot be read
    // at start-up nor written at close.
    ASSERT_TRUE(QFile::remove(copyPath(138)));
    ASSERT_TRUE(QDir().mkpath(copyPath(138)));
    fresh();
    const auto loaded = F::PreLoad_NQ1();
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(store().Multi[5]->OK());
    const auto closing = F::PreSave_App(true);
    EXPECT_FALSE(closing.ok);
    ASSERT_EQ(closing.problems.size(), 1);
    EXPECT_TRUE(closing.problems[0].contains("Program Data"));
    EXPECT_EQ(read(copyPath(155)), before);
}

TEST_F(WorkingCopies, EffectPresetsNeedAWholeBank) {
    write(resources.filePath("FXPresetData.dat"),
          "junkFXpr*Bank>FXps*Dat*>0001" + QByteArray(30, 'f') + "<FXps*Dat*0001<FXpr*Bank");
    Resource_Data_Module::ForgetAll();
    // Short working copies give the factory presets and are reported.
    write(copyPath(151), "FXpr*Bank>FXps*Dat*>0002" + QByteArray(99951, 'w') + "<FXps*Dat*0002<FXpr*Bank");
    ASSERT_EQ(read(copyPath(151)).size(), 99999);
    EXPECT_FALSE(F::PreLoad_NQ1().ok);
    EXPECT_EQ(store().FX_Box[1]->DATA.toByteArray(), QByteArray(30, 'f'));
    EXPECT_FALSE(store().FX_Box[2]->OK());

    write(copyPath(151), "FXpr*Bank>FXps*Dat*>0002" + QByteArray(99952, 'w') + "<FXps*Dat*0002<FXpr*Bank");
    fresh();
    EXPECT_TRUE(F::PreLoad_NQ1().ok);
    EXPECT_FALSE(store().FX_Box[1]->OK());
    EXPECT_EQ(store().FX_Box[2]->DATA.size(), 99952);
}

TEST_F(WorkingCopies, FactorySetsFillKindsWithoutAWorkingCopy) {
    write(resources.filePath("NQ2SE_Song_Data.dat"),
          "Song*Bank>Song*Dat*>0007" + QByteArray(40, 's') + "<Song*Dat*0007<Song*Bank");
    Resource_Data_Module::ForgetAll();
    store().KeyMap[3]->DATA = MemoryBlock(30);
    ASSERT_TRUE(F::FILE_OBJ_SAVE(133));
    write(copyPath(138), QByteArray()); // an empty working copy counts as none
    fresh();
    EXPECT_TRUE(F::PreLoad_NQ1().ok);
    EXPECT_EQ(store().Song[7]->DATA.toByteArray(), QByteArray(40, 's'));
    EXPECT_EQ(store().KeyMap[3]->DATA, MemoryBlock(30));
}

// A working copy is written at close only when its images changed since it
// was read or written; every way of changing a stored object counts.
TEST_F(WorkingCopies, OnlyChangedKindsAreWrittenAtClose) {
    StoreFiller::Fill(store(), std::array{1, 2, 4096});
    saveAll();
    const QDateTime old = QDateTime::fromSecsSinceEpoch(978307200); // 2001-01-01
    const auto age = [&] {
        for (int typeId : kAllKinds) {
            QFile f(copyPath(typeId));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
    };
    const auto written = [&](int typeId) { return QFileInfo(copyPath(typeId)).lastModified() != old; };

    struct Case {
        const char* path;
        int typeId; // the kind changed; -1 for none
        std::function<void(NQ1Class&)> change;
    } cases[] = {
        {"nothing", -1, [](NQ1Class&) {}},
        {"read without change", -1,
         [](NQ1Class& s) {
             s.FXXChain[1]->Set_Par_Obj();
             (void)s.Program[2]->Name();
         }},
        {"same bytes assigned", -1, [](NQ1Class& s) { s.Multi[1]->DATA = MemoryBlock(s.Multi[1]->DATA); }},
        {"image replaced", 138, [](NQ1Class& s) { s.Program[2]->DATA = StoreFiller::Image(138, 9, 4000); }},
        {"one byte in place", 155,
         [](NQ1Class& s) { s.Multi[1]->DATA.setByte(7, s.Multi[1]->DATA.byteAt(7) ^ 1); }},
        {"renamed", 156, [](NQ1Class& s) { s.FXXChain[2]->ReName("Renamed chain"); }},
        {"copied in", 149, [](NQ1Class& s) { s.Alg[3]->CopyFrom(StoreFiller::Image(149, 3, 24)); }},
        {"slot renewed empty", 138, [](NQ1Class& s) { ASSERT_TRUE(s.Renew(138, 4096)); }},
        {"slot replaced", 156, [](NQ1Class& s) { s.FXXChain[1] = std::make_shared<ObjFXChainClass>(); }},
        // Copies carry their source's revision: a copy of another object's
        // bytes, or of bytes changed since, is a change all the same.
        {"slot given a copy of another", 138,
         [](NQ1Class& s) { s.Program[1] = std::make_shared<ObjProgramClass>(*s.Program[2]); }},
        {"copy of a changed copy", 155,
         [](NQ1Class& s) {
             MemoryBlock copy = s.Multi[1]->DATA;
             copy.setByte(7, copy.byteAt(7) ^ 1);
             s.Multi[2]->DATA = copy;
         }},
        {"bytes moved out", 149, [](NQ1Class& s) { MemoryBlock taken(std::move(s.Alg[1]->DATA)); }},
        {"swapped with a neighbour", 156,
         [](NQ1Class& s) { std::swap(s.FXXChain[1]->DATA, s.FXXChain[2]->DATA); }},
        {"record read", 155,
         [](NQ1Class& s) { s.Multi[2]->U_Format_STP(s.Multi[1]->Format_STP(2).replace(30, 1, "Q")); }},
        {"small kind", 112, [](NQ1Class& s) { s.Song[1]->DATA.setByte(3, s.Song[1]->DATA.byteAt(3) ^ 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        age();
        fresh();
        ASSERT_TRUE(F::PreLoad_NQ1().ok);
        c.change(store());
        EXPECT_TRUE(F::PreSave_App().ok);
        for (int typeId : kSmallKinds)
            EXPECT_TRUE(F::FILE_OBJ_SAVE(typeId)) << typeId;
        for (int typeId : kAllKinds)
            EXPECT_EQ(written(typeId), typeId == c.typeId) << typeId;
        // What was written loads back as the store holds it.
        const NQ1Class held = store();
        fresh();
        ASSERT_TRUE(F::PreLoad_NQ1().ok);
        for (int typeId : kAllKinds)
            EXPECT_TRUE(StoreFiller::SameKind(held, store(), typeId)) << typeId;
    }

    // A working copy removed or replaced behind the program's back is left
    // as it is until the program's own is kept; then it is written again.
    fresh();
    ASSERT_TRUE(F::PreLoad_NQ1().ok);
    const QByteArray multis = read(copyPath(155));
    ASSERT_TRUE(QFile::remove(copyPath(155)));
    write(copyPath(149), "Alg**Bank><Alg**Bank");
    EXPECT_FALSE(F::PreSave_App().ok);
    EXPECT_FALSE(QFileInfo::exists(copyPath(155)));
    EXPECT_EQ(read(copyPath(149)), "Alg**Bank><Alg**Bank");
    EXPECT_EQ(F::Working_Copies_Changed_Elsewhere(), (QList<int>{149, 155}));
    F::Keep_Working_Copy(149);
    F::Keep_Working_Copy(155);
    EXPECT_TRUE(F::PreSave_App().ok);
    EXPECT_EQ(read(copyPath(155)), multis);
    EXPECT_NE(read(copyPath(149)), "Alg**Bank><Alg**Bank");
}

TEST_F(WorkingCopies, LoadedObjectsShareTheCopiedBytesAndNoChangeReachesTheFile) {
    StoreFiller::Fill(store(), std::array{1, 2, 4096});
    const NQ1Class filled = store();
    saveAll();
    fresh();
    ASSERT_TRUE(F::PreLoad_NQ1().ok);
    EXPECT_TRUE(store().Program[1]->DATA.isShared());
    EXPECT_TRUE(store().Multi[2]->DATA.isShared());
    EXPECT_TRUE(store().FXXChain[2]->DATA.isShared());
    EXPECT_TRUE(store().Song[1]->DATA.isShared());

    // A change is the object's own: the file keeps its bytes.
    const QByteArray programs = read(copyPath(138));
    MemoryBlock& edited = store().Program[1]->DATA;
    edited.setByte(30, edited.byteAt(30) ^ 1);
    EXPECT_FALSE(edited.isShared());
    EXPECT_EQ(read(copyPath(138)), programs);

    // The program's own save replaces the file; the objects that still share
    // the old one read their bytes as loaded.
    ASSERT_TRUE(F::PreSave_App().ok);
    EXPECT_NE(read(copyPath(138)), programs);
    EXPECT_TRUE(store().Program[2]->DATA.isShared());
    EXPECT_EQ(store().Program[2]->DATA, filled.Program[2]->DATA);
    for (int typeId : kAllKinds) {
        if (typeId != 138) {
            EXPECT_TRUE(StoreFiller::SameKind(filled, store(), typeId)) << typeId;
        }
    }
    const NQ1Class held = store();
    fresh();
    ASSERT_TRUE(F::PreLoad_NQ1().ok);
    EXPECT_TRUE(StoreFiller::SameKind(held, store(), 138));
}

#ifdef Q_OS_LINUX
namespace {
// Whether the process maps the file at path itself.
bool mapsTheFile(const QString& path) {
    const QByteArray file = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (const qsizetype at = line.indexOf('/'); at >= 0 && line.mid(at) == file)
            return true;
    return false;
}
} // namespace

// The objects share bytes only this process holds, never the file:
// another program's hand on a working copy (cut in place as `cp` does,
// written over at the same size, a file renamed over it, removed) changes
// nothing the store shows or writes, ends nothing, and is found once. No
// save writes over it until the program's own is kept; then the save writes
// the store over the file, and after it nothing is found.
TEST_F(WorkingCopies, AnotherProgramsHandOnAWorkingCopyNeverReachesTheStoreAndIsFoundOnce) {
    struct Hand {
        const char* what;
        std::function<void(const QString& path, const QByteArray& other)> act;
    };
    const auto inPlace = [](const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
        QFile file(path);
        ASSERT_TRUE(file.open(mode));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    const Hand hands[] = {
        {"cut to nothing", [](const QString& path, const QByteArray&) { ASSERT_TRUE(QFile::resize(path, 0)); }},
        {"cut and written anew, as cp does",
         [&](const QString& path, const QByteArray& other) { inPlace(path, other, QIODevice::WriteOnly); }},
        {"written over in place at the same size",
         [&](const QString& path, const QByteArray&) {
             QByteArray same(read(path).size(), 'x');
             inPlace(path, same, QIODevice::ReadWrite);
         }},
        {"another file renamed over it",
         [](const QString& path, const QByteArray& other) {
             write(path + ".other", other);
             ASSERT_TRUE(::rename(QFile::encodeName(path + ".other"), QFile::encodeName(path)) == 0);
         }},
        {"removed", [](const QString& path, const QByteArray&) { ASSERT_TRUE(QFile::remove(path)); }},
    };
    constexpr std::array kIds{1, 2, 700, 4096, 8191};
    for (const Hand& hand : hands) {
        SCOPED_TRACE(hand.what);
        QDir(F::WorkingCopyFolder()).removeRecursively();
        F::ForgetLoad();
        fresh();
        StoreFiller::Fill(store(), kIds);
        const NQ1Class filled = store();
        saveAll();
        // Another bank of programs, as a backup holds it.
        NQ1Class backup;
        StoreFiller::Fill(backup, std::array{3});
        const QByteArray other = F::BankText(backup, 138);
        fresh();
        ASSERT_TRUE(F::PreLoad_NQ1().ok);
        ASSERT_TRUE(store().Program[4096]->DATA.isShared());
        EXPECT_FALSE(mapsTheFile(copyPath(138)));
        EXPECT_EQ(F::Working_Copies_Changed_Elsewhere(), QList<int>()) << "nothing changed yet";

        hand.act(copyPath(138), other);
        for (int id : kIds) {
            EXPECT_EQ(store().Program[id]->Name(), filled.Program[id]->Name()) << id;
            EXPECT_EQ(store().Program[id]->DATA, filled.Program[id]->DATA) << id;
        }
        EXPECT_EQ(F::Working_Copies_Changed_Elsewhere(), QList<int>{138});
        EXPECT_EQ(F::Working_Copies_Changed_Elsewhere(), QList<int>()) << "found once";
        const QByteArray left = read(copyPath(138));
        store().MarkChanged(138);
        EXPECT_FALSE(F::PreSave_App().ok);
        EXPECT_EQ(read(copyPath(138)), left) << "written over before the user answered";

        // Kept: what the program writes over the file is its own store, whole.
        F::Keep_Working_Copy(138);
        ASSERT_TRUE(F::PreSave_App().ok);
        EXPECT_EQ(F::Working_Copies_Changed_Elsewhere(), QList<int>()) << "its own write is no other hand";
        fresh();
        ASSERT_TRUE(F::PreLoad_NQ1().ok);
        EXPECT_TRUE(StoreFiller::SameKind(filled, store(), 138));
    }
}

// Several files changed at once are each found; a file that did not load
// completely, changed by another program and kept, is still left as that
// program wrote it.
TEST_F(WorkingCopies, ChangesOfSeveralFilesAreEachFoundAndAKeptFileStaysAsTheOtherProgramLeftIt) {
    StoreFiller::Fill(store(), std::array{1, 4096});
    saveAll();
    fresh();
    ASSERT_TRUE(F::PreLoad_NQ1().ok);
    write(copyPath(138), "changed");
    write(copyPath(155), "changed too");
    EXPECT_EQ(F::Working_Copies_Changed_Elsewhere(), (QList<int>{138, 155}));

    // The programs' file cut short before the start: it is kept as it is.
    const QByteArray programs = F::BankText(store(), 138);
    write(copyPath(138), programs.left(programs.size() - 100));
    fresh();
    ASSERT_FALSE(F::PreLoad_NQ1().ok);
    write(copyPath(138), "another program's");
    EXPECT_EQ(F::Working_Copies_Changed_Elsewhere(), QList<int>{138});
    F::Keep_Working_Copy(138);
    F::PreSave_App();
    EXPECT_EQ(read(copyPath(138)), "another program's");
}
#endif

// "Load it" reads and walks the file beside the window into a store of its
// own: until the window's thread takes the objects in, the store is the
// program's own and no write replaces the file; then it is the file's, and
// nothing is left to write. A quit that comes while a load is under way
// takes in the load that has read its file and writes nothing over it.
TEST_F(WorkingCopies, LoadItTakesTheFileInOnTheWindowsThreadAndNoWriteReplacesItMeanwhile) {
    constexpr std::array kIds{1, 4096, 8191};
    StoreFiller::Fill(store(), kIds);
    saveAll();
    NQ1Class filled;
    StoreFiller::Fill(filled, kIds);
    NQ1Class backup;
    StoreFiller::Fill(backup, std::array{3, 5000});
    const QByteArray other = F::BankText(backup, 138);
    for (const bool quitMeanwhile : {false, true}) {
        SCOPED_TRACE(quitMeanwhile ? "the quit while it loads" : "the load taken in");
        ASSERT_TRUE(Platform::WriteFileAtomically(copyPath(138), F::BankText(filled, 138)));
        fresh();
        ASSERT_TRUE(F::PreLoad_NQ1().ok);
        ASSERT_TRUE(Platform::WriteFileAtomically(copyPath(138), other));
        ASSERT_EQ(F::Working_Copies_Changed_Elsewhere(), QList<int>{138});
        std::optional<F::FileReport> told;
        F::Load_Working_Copy(138, [&](const F::FileReport& report) { told = report; });
        EXPECT_FALSE(told) << "the load was taken in before the window's thread turned";
        EXPECT_TRUE(StoreFiller::SameKind(store(), filled, 138)) << "the store changed before the load was taken in";
        store().Program[4096]->ReName("Edited meanwhile");
        store().MarkChanged(138);
        EXPECT_FALSE(F::Write_Changed_Working_Copies() && F::Kinds_Not_Yet_Written().contains(138));
        ASSERT_TRUE(F::Wait_For_Working_Copy_Write(60000));
        EXPECT_EQ(read(copyPath(138)), other) << "a write replaced the file while it was being loaded";
        if (quitMeanwhile) {
            const F::FileReport quit = F::Save_At_Quit([] { return 60000; }, [](const QString&) { return false; });
            EXPECT_TRUE(quit.ok) << quit.problems.join(" | ").toStdString() << quit.kept.join(" | ").toStdString();
        } else {
            ASSERT_TRUE(TestSupport::WaitFor([&] { return told.has_value(); }, 60000)) << "the load never ended";
            EXPECT_TRUE(told->ok) << told->problems.join(" | ").toStdString();
            EXPECT_FALSE(F::Write_Changed_Working_Copies()) << "the file loaded is written again";
        }
        EXPECT_TRUE(StoreFiller::SameKind(store(), backup, 138)) << "the store is not the file's";
        EXPECT_FALSE(F::Working_Copy_Load_Running());
        EXPECT_EQ(read(copyPath(138)), other) << "the file loaded was written over";
    }
}

// What changed is written at once: one test decides, after a change as at
// the quit, every kind whose images differ from its file and only those, so
// a change nobody marked goes with the next one. A mark without a change
// writes nothing.
TEST_F(WorkingCopies, AChangeWritesEveryKindThatDiffersFromItsFileAndOnlyThose) {
    RecordingPrompt user;
    ASSERT_TRUE(F::PreLoad_NQ1().ok);
    store().Program[4096]->DATA = StoreFiller::Image(138, 4096, 3000);
    store().MarkChanged(138);
    store().Song[4096]->DATA = StoreFiller::Image(112, 4096, 300); // not marked
    EXPECT_TRUE(F::Save_Changed_Working_Copies().ok);
    for (int typeId : kAllKinds)
        EXPECT_EQ(QFile::exists(copyPath(typeId)), typeId == 138 || typeId == 112) << typeId;
    EXPECT_FALSE(store().Changed(138));
    EXPECT_EQ(F::LastWriteBytes(), read(copyPath(138)).size() + read(copyPath(112)).size());
    const QDateTime programs = QFileInfo(copyPath(138)).lastModified();
    const QDateTime songs = QFileInfo(copyPath(112)).lastModified();

    // Marked again without a change: the file is as the store.
    store().MarkChanged(138);
    EXPECT_TRUE(F::Save_Changed_Working_Copies().ok);
    EXPECT_FALSE(store().Changed(138));
    EXPECT_EQ(QFileInfo(copyPath(138)).lastModified(), programs);

    // Nor does the quit write anything again.
    EXPECT_TRUE(F::PreSave_App().ok);
    EXPECT_EQ(QFileInfo(copyPath(138)).lastModified(), programs);
    EXPECT_EQ(QFileInfo(copyPath(112)).lastModified(), songs);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();

    fresh();
    ASSERT_TRUE(F::PreLoad_NQ1().ok);
    EXPECT_EQ(store().Program[4096]->DATA, StoreFiller::Image(138, 4096, 3000));
    EXPECT_EQ(store().Song[4096]->DATA, StoreFiller::Image(112, 4096, 300));
}

// The files are written beside the window from the images as they were when
// asked: a change made while a write runs starts nothing and reaches no file
// of that write, the write ends telling that a change waits, and the next
// write puts it on disk. The quit waits for a write that runs, then has
// nothing left to write.
TEST_F(WorkingCopies, AChangeMadeWhileAWriteRunsIsWrittenAfterIt) {
    RecordingPrompt user;
    ASSERT_TRUE(F::PreLoad_NQ1().ok);
    // The writer's thread waits here until the test lets it go on.
    static std::mutex mutex;
    static std::condition_variable changed;
    static bool held;
    static bool release;
    held = release = false;
    ScopedValue<void (*)()> gate{F::BeforeEachFile, [] {
                                     std::unique_lock lock(mutex);
                                     held = true;
                                     changed.notify_all();
                                     changed.wait_for(lock, std::chrono::seconds(10), [] { return release; });
                                 }};
    static int after;
    after = 0;
    ScopedValue<void (*)()> afterWrite{F::AfterWrite, [] { ++after; }};

    store().Program[4096]->DATA = StoreFiller::Image(138, 4096, 3000);
    store().MarkChanged(138);
    ASSERT_TRUE(F::Write_Changed_Working_Copies());
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return held; }));
    }
    EXPECT_TRUE(F::WorkingCopyWriteRunning());
    // Changed while the programs are being written.
    store().Program[4096]->DATA = StoreFiller::Image(138, 4096, 1000);
    store().Program[4097]->DATA = StoreFiller::Image(138, 4097, 2000);
    store().MarkChanged(138);
    EXPECT_FALSE(F::Write_Changed_Working_Copies()) << "a write runs: the change waits for its end";
    EXPECT_FALSE(F::Wait_For_Working_Copy_Write(1)) << "held";
    {
        const std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    ASSERT_TRUE(F::Wait_For_Working_Copy_Write(10000));
    EXPECT_FALSE(F::WorkingCopyWriteRunning());
    EXPECT_TRUE(F::LastWriteReport().ok);
    EXPECT_EQ(after, 1) << "the waiting change is told once the write ended";
    {
        NQ1Class onDisk;
        Load_Obj_from_File_Module::LoadKind(138, onDisk, read(copyPath(138)));
        EXPECT_EQ(onDisk.Program[4096]->DATA, StoreFiller::Image(138, 4096, 3000)) << "as it was when asked";
        EXPECT_TRUE(onDisk.Program[4097]->DATA.isEmpty());
    }

    // The next write has the change; a quit while it runs waits for it and
    // then writes nothing.
    ASSERT_TRUE(F::Write_Changed_Working_Copies());
    EXPECT_TRUE(F::PreSave_App().ok);
    EXPECT_FALSE(F::WorkingCopyWriteRunning());
    const QDateTime written = QFileInfo(copyPath(138)).lastModified();
    EXPECT_TRUE(F::PreSave_App().ok);
    EXPECT_EQ(QFileInfo(copyPath(138)).lastModified(), written);
    fresh();
    ASSERT_TRUE(F::PreLoad_NQ1().ok);
    EXPECT_EQ(store().Program[4096]->DATA, StoreFiller::Image(138, 4096, 1000));
    EXPECT_EQ(store().Program[4097]->DATA, StoreFiller::Image(138, 4097, 2000));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// A working copy that did not load whole is never written over, at once or
// at the quit, and the user, told at the load, is not told again.
TEST_F(WorkingCopies, APartlyLoadedKindIsNeverWrittenOver) {
    RecordingPrompt user;
    StoreFiller::Fill(store(), std::array{1, 2, 3});
    saveAll();
    const QByteArray programs = read(copyPath(138));
    const QByteArray cut = programs.left(programs.indexOf("Prog*Dat*>0003") + 500);
    write(copyPath(138), cut);
    fresh();
    EXPECT_FALSE(F::PreLoad_NQ1().ok);
    store().Program[4096]->DATA = StoreFiller::Image(138, 4096, 3000);
    store().MarkChanged(138);
    store().Multi[4096]->DATA = StoreFiller::Image(155, 4096, 900);
    store().MarkChanged(155);
    const F::FileReport atOnce = F::Save_Changed_Working_Copies();
    EXPECT_TRUE(atOnce.problems.isEmpty()) << atOnce.problems.join(" | ").toStdString();
    EXPECT_EQ(read(copyPath(138)), cut);
    EXPECT_FALSE(store().Changed(155)) << "the other kind is written";
    EXPECT_TRUE(F::PreSave_App().problems.isEmpty());
    EXPECT_EQ(read(copyPath(138)), cut);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// Nothing unchanged is written at the quit: not the kinds read from no file,
// and not the banks of empty objects, whatever the run did to their slots
// without changing a byte.
TEST_F(WorkingCopies, TheQuitWritesNothingUnchanged) {
    StoreFiller::Fill(store(), std::array{1, 4096});
    for (int typeId : {155, 156}) // as the user's empty banks
        for (int id : {1, 4096})
            store().Visit(typeId, id, [](auto& object) { object.DATA = MemoryBlock(); });
    ASSERT_TRUE(F::PreSave_App().ok);
    ASSERT_TRUE(QFile::remove(copyPath(112))); // a kind with no file: the factory set, here none
    const QDateTime old = QDateTime::fromSecsSinceEpoch(978307200); // 2001-01-01
    for (int typeId : kAllKinds) {
        QFile f(copyPath(typeId));
        if (f.exists()) {
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
    }
    fresh();
    ASSERT_TRUE(F::PreLoad_NQ1().ok);
    // What a run does to slots without changing their bytes.
    for (int id = 1; id <= NQ1Class::kLastNumber; id += 97) {
        (void)store().Multi[size_t(id)];
        (void)store().FXXChain[size_t(id)];
        (void)store().Song[size_t(id)];
    }
    store().Multi[1]->DATA.clear();
    store().Multi[4096]->DATA.resize(0);
    store().FXXChain[4096]->DATA = MemoryBlock(0);
    store().Song[7] = std::make_shared<ObjSongClass>();
    EXPECT_TRUE(F::PreSave_App().ok);
    for (int typeId : kAllKinds) {
        const QFileInfo file(copyPath(typeId));
        EXPECT_TRUE(!file.exists() || file.lastModified() == old) << typeId;
    }
    EXPECT_FALSE(QFile::exists(copyPath(112)));
}

#ifdef Q_OS_UNIX
// Files may grow to `bytes` while it lives: a longer write fails as on a
// full disk (and raises no signal).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_was);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_was;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_was);
        std::signal(SIGXFSZ, m_signal);
    }
    bool set() const { return m_set; }

private:
    rlimit m_was{};
    void (*m_signal)(int) = nullptr;
    bool m_set = false;
};

// A write that fails keeps the previous file and is tried again at the next
// change; the user is told once however often it is tried, and again only
// after it was written.
TEST_F(WorkingCopies, AFailedWriteKeepsThePreviousFileAndIsToldOnce) {
    RecordingPrompt user;
    store().Program[4096]->DATA = StoreFiller::Image(138, 4096, 3000);
    ASSERT_TRUE(F::PreSave_App().ok);
    const QByteArray before = read(copyPath(138));
    const auto failing = [&](int round) {
        const QByteArray previous = read(copyPath(138));
        FileSizeLimit limit(rlim_t(before.size() / 2));
        ASSERT_TRUE(limit.set());
        store().Program[4097 + round]->DATA = StoreFiller::Image(138, 4097 + round, 3000);
        store().MarkChanged(138);
        const F::FileReport report = F::Save_Changed_Working_Copies();
        EXPECT_FALSE(report.ok);
        EXPECT_EQ(read(copyPath(138)), previous);
    };
    for (int round = 0; round < 3; ++round)
        failing(round);
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
    EXPECT_TRUE(user.messages[0].contains(F::get_obj_data_file_name(138))) << user.messages[0].toStdString();
    EXPECT_TRUE(user.messages[0].contains("the previous file is unchanged"))
        << user.messages[0].toStdString();

    EXPECT_TRUE(F::Save_Changed_Working_Copies().ok);
    EXPECT_FALSE(store().Changed(138));
    EXPECT_NE(read(copyPath(138)), before);
    failing(3);
    EXPECT_EQ(user.messages.size(), 2) << "a new failure after a write is told";
}
#endif

#ifdef Q_OS_UNIX
namespace {

constexpr const char* kWriteUntilKilled = "NQ2SE_WRITE_UNTIL_KILLED";
constexpr const char* kStartAfterTheKill = "NQ2SE_START_AFTER_THE_KILL";
constexpr const char* kHomeOfTheRuns = "NQ2SE_HOME_OF_THE_RUNS";

// The children of the test below share one home, as two runs of the program do.
void takeTheRunsHome() {
    qputenv("HOME", qgetenv(kHomeOfTheRuns));
}

// The first child: full user banks, one change after another, each written
// as after a change in the program, until it is killed.
[[noreturn]] void writeUntilKilled() {
    takeTheRunsHome();
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
    NQ1Class& store = *Declaration_Module::NQ1OBJ;
    StoreFiller::FillUser(store);
    F::ForgetLoad();
    F::PreSave_App();
    F::BeforeEachFile = [] {
        std::fputs("writing\n", stdout);
        std::fflush(stdout);
    };
    for (int round = 1;; ++round) {
        store.Program[4096]->DATA.setByte(100, round & 0x7F);
        store.Multi[4096]->DATA.setByte(100, round & 0x7F);
        store.MarkChanged(138);
        F::Save_Changed_Working_Copies();
    }
}

// The second: the next start's load of the working copies, then its end.
[[noreturn]] void startAfterTheKill() {
    takeTheRunsHome();
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
    const bool loaded = F::Load_ALL_NQ1({}).ok;
    std::fflush(stdout);
    std::_Exit(loaded ? 0 : 3);
}

// A working copy as the writer leaves it: its bank whole, every record sound.
::testing::AssertionResult whole(const QString& path, int typeId) {
    const QByteArray text = read(path);
    const F::BankKind& kind = *F::KindOf(typeId);
    if (!text.startsWith(kind.bankOpen) || !text.endsWith(kind.bankClose))
        return ::testing::AssertionFailure() << path.toStdString() << " is cut (" << text.size() << " bytes)";
    NQ1Class loaded;
    if (!Load_Obj_from_File_Module::LoadKind(typeId, loaded, text).sound())
        return ::testing::AssertionFailure() << path.toStdString() << " holds a damaged record";
    return ::testing::AssertionSuccess();
}

} // namespace

// A kill -9 at any moment of a write beside the window: every working copy
// on disk is whole (the state before or after a change), and once the next
// start has run nothing else is left in the folder (a temporary file of the
// write that was cut is removed). The attempts run side by side, each in a
// home of its own.
TEST(WorkingCopyKill, AKillDuringAWriteLeavesEveryFileWhole) {
    if (qEnvironmentVariableIsSet(kWriteUntilKilled))
        writeUntilKilled();
    if (qEnvironmentVariableIsSet(kStartAfterTheKill))
        startAfterTheKill();
    struct Attempt {
        QTemporaryDir home;
        QProcessEnvironment next;
        QProcess child;
        QByteArray out;
        bool killed = false;
        QProcess start;
    };
    constexpr int kAttempts = 4;
    std::array<Attempt, kAttempts> attempts;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        SCOPED_TRACE(attempt);
        Attempt& a = attempts[size_t(attempt)];
        ASSERT_TRUE(a.home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", a.home.path());
        env.insert(kHomeOfTheRuns, a.home.path() + "/home");
        a.next = env;
        env.insert(kWriteUntilKilled, "1");
        a.child.setProcessEnvironment(env);
        a.child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Killed while a later write runs, a little further into it each time.
        QObject::connect(&a.child, &QProcess::readyReadStandardOutput, &a.child, [&a, attempt] {
            a.out += a.child.readAllStandardOutput();
            if (a.killed || a.out.count("writing") < 3 + attempt % 2)
                return;
            a.killed = true;
            const pid_t pid = pid_t(a.child.processId());
            QTimer::singleShot(attempt * 7, Qt::PreciseTimer, &a.child, [pid] { ::kill(pid, SIGKILL); });
        });
        a.child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=WorkingCopyKill.*"});
        ASSERT_TRUE(a.child.waitForStarted(10000));
    }
    // The children never end by themselves: each ends at its kill.
    ASSERT_TRUE(TestSupport::WaitFor(
        [&] {
            return std::all_of(attempts.begin(), attempts.end(),
                               [](const Attempt& a) { return a.child.state() == QProcess::NotRunning; });
        },
        60000));
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        SCOPED_TRACE(attempt);
        Attempt& a = attempts[size_t(attempt)];
        ASSERT_TRUE(a.killed) << a.out.toStdString();
        ASSERT_GE(a.out.count("writing"), 3) << a.out.toStdString();
        a.next.insert(kStartAfterTheKill, "1");
        a.start.setProcessEnvironment(a.next);
        a.start.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        a.start.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=WorkingCopyKill.*"});
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        SCOPED_TRACE(attempt);
        Attempt& a = attempts[size_t(attempt)];
        ASSERT_TRUE(a.start.waitForFinished(60000));
        ASSERT_EQ(a.start.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(a.start.exitCode(), 0) << "the next start read every working copy";

        QStringList copies;
        QDirIterator files(a.home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (QFileInfo(path).path().endsWith(F::kDataFolderName))
                copies << path;
        }
        ASSERT_EQ(copies.size(), qsizetype(std::size(kAllKinds))) << copies.join(", ").toStdString();
        for (int typeId : kAllKinds) {
            const auto at = std::find_if(copies.begin(), copies.end(), [&](const QString& path) {
                return QFileInfo(path).fileName() == F::get_obj_data_file_name(typeId);
            });
            ASSERT_NE(at, copies.end()) << typeId;
            EXPECT_TRUE(whole(*at, typeId));
        }
    }
}
#endif
