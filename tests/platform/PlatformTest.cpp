#include "platform/Platform.h"
#include "platform/Application.h"
#include "platform/ErrorPolicy.h"
#include "platform/Folders.h"
#include "platform/ShutDown.h"
#include "support/WaitFor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

class Thrower : public QObject {
public:
    int events = 0;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            ++events;
            throw std::runtime_error("handler failed");
        }
        return QObject::event(e);
    }
};

} // namespace

TEST(ErrorPolicy, AnExceptionInAnEventIsLoggedAndTheLoopGoesOn) {
    Thrower thrower;
    testing::internal::CaptureStderr();
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&thrower);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(thrower.events, 2);
    EXPECT_NE(log.find("handler failed"), std::string::npos);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(Platform::Guarded("timer", [] { throw std::out_of_range("bad offset"); }));
    EXPECT_TRUE(Platform::Guarded("timer", [] {}));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("error in timer: bad offset"), std::string::npos);
}

TEST(Platform, FoldersStayOutOfTheUsersRealFolders) {
    ASSERT_TRUE(QStandardPaths::isTestModeEnabled());
    EXPECT_FALSE(Platform::PreferencesFolder().isEmpty());
    EXPECT_FALSE(Platform::DataFolder().isEmpty());
    EXPECT_TRUE(QDir(Platform::DataFolder()).exists());
    EXPECT_TRUE(Platform::ResourcePath("knob.png").endsWith("/resources/knob.png"));
}

TEST(Platform, AtomicWriteKeepsTheOldFileWhenTheWriteCannotHappen) {
    QTemporaryDir dir;
    const QString path = dir.filePath("working.dat");
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "good"));
    // A folder in the way of the rename: the write fails and nothing else changes.
    EXPECT_FALSE(Platform::WriteFileAtomically(dir.path(), "bad"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "good");
}

// A large file and an odd end come back whole.
TEST(Platform, AnAtomicWriteOfALargeFileKeepsEveryByte) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bank.dat");
    for (const qsizetype size : {qsizetype(64 * 1024), qsizetype(64 * 1024 + 1), qsizetype(3 * 64 * 1024 - 7)}) {
        QByteArray data(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            data[i] = char(i * 31 + i / 4096);
        ASSERT_TRUE(Platform::WriteFileAtomically(path, data)) << size;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), data) << size;
    }
}

// A file is read whole into the program's memory, with the identity of the
// file it read; a missing file or a folder in its place is no read.
TEST(Platform, AWholeFileIsReadWithTheIdentityOfWhatWasRead) {
    QTemporaryDir dir;
    QByteArray large(3 * 1024 * 1024 + 7, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 31 + i / 4096);
    struct Case {
        const char* what;
        QByteArray held; // written first unless a folder or nothing is there
        bool file, read;
    };
    const Case cases[] = {
        {"a bank", "<Prog*Bank>records<Prog*Bank>", true, true},
        {"a large file", large, true, true},
        {"an empty file", "", true, true},
        {"no file", "", false, false},
        {"a folder in its place", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QString::fromLatin1(c.what));
        if (c.file) {
            ASSERT_TRUE(Platform::WriteFileAtomically(path, c.held));
        } else if (c.what == std::string_view("a folder in its place")) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        QByteArray bytes = "left from before";
        Platform::FileIdentity read;
        EXPECT_EQ(Platform::ReadWholeFile(path, bytes, read) == Platform::WholeRead::Read, c.read);
        EXPECT_EQ(bytes, c.held);
        EXPECT_EQ(read, Platform::IdentityOf(path));
    }
}

#ifdef Q_OS_LINUX
namespace Platform {
void PrintTo(WholeRead outcome, std::ostream* os) {
    *os << (outcome == WholeRead::Read     ? "Read"
            : outcome == WholeRead::Failed ? "Failed"
                                           : "ChangedWhileRead");
}
} // namespace Platform

namespace {
// Another program's write while the file is read: a byte more each read,
// for as many reads as are left.
int s_changesLeft = 0;
void appendWhileRead(const QString& path) {
    if (s_changesLeft <= 0)
        return;
    --s_changesLeft;
    QFile file(path);
    if (file.open(QIODevice::Append))
        file.write("+");
}
} // namespace

// A file changed during a read is read again; one that changed during each
// of the three reads is no file at all: nothing of it is handed back.
TEST(Platform, AFileChangedDuringEveryReadIsNotTakenAsAnyOfTheReads) {
    QTemporaryDir dir;
    const QString path = dir.filePath("NQ2SE_Program Data.dat");
    const struct {
        int changes;
        Platform::WholeRead outcome;
        QByteArray bytes;
    } cases[] = {
        {0, Platform::WholeRead::Read, "<Prog*Bank>"},
        {1, Platform::WholeRead::Read, "<Prog*Bank>+"},
        {2, Platform::WholeRead::Read, "<Prog*Bank>++"},
        {3, Platform::WholeRead::ChangedWhileRead, ""},
    };
    const Platform::ScopedWhileRead other(appendWhileRead);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changes);
        ASSERT_TRUE(Platform::WriteFileAtomically(path, "<Prog*Bank>"));
        s_changesLeft = c.changes;
        QByteArray bytes = "left from before";
        Platform::FileIdentity read;
        EXPECT_EQ(Platform::ReadWholeFile(path, bytes, read), c.outcome)
            << "a file whose reads disagree was taken as the last read found it";
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(read, Platform::IdentityOf(path));
    }
}
#endif

namespace {
QByteArray Held(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
} // namespace

// A disk whose sync fails: the write says so, the old file stays as it was
// and nothing is left beside it; once the disk works the file is replaced.
TEST(Platform, AFailedSyncFailsTheWriteAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.txt");
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "before"));
    {
        const Platform::ScopedDiskSync failing([](const QString&) { return false; });
        EXPECT_FALSE(Platform::WriteFileAtomically(path, "after"));
        EXPECT_EQ(Held(path), "before");
        EXPECT_EQ(Files(dir.path()), QStringList{"preferences.txt"});
    }
    EXPECT_EQ(Platform::DiskSyncHook.load(), nullptr) << "the hook goes with its scope";
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "after"));
    EXPECT_EQ(Held(path), "after");
    EXPECT_EQ(Files(dir.path()), QStringList{"preferences.txt"});
}

#ifdef Q_OS_UNIX
// What a killed write left is removed at the next start: the temporary files
// of the writers (and of older versions) of runs that ended; a run that goes
// on (this one) keeps its own.
// A replacement another program races: a file changed before the rename is
// left as that program made it, with nothing beside it; the identity handed
// back is the file written, and a write in place after the rename makes the
// file another. The file written keeps its other bits and can always be
// read and written by its owner.
TEST(Platform, AReplacementLeavesAFileChangedMeanwhileAndNamesTheFileItWrote) {
    QTemporaryDir dir;
    const QString path = dir.filePath("NQ2SE_Program Data.dat");
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "before"));
    const Platform::FileIdentity seen = Platform::IdentityOf(path);
    Platform::FileIdentity written;
    {
        const Platform::ScopedDiskSync other([](const QString& target) {
            QFile file(target);
            return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write("other's") == 7;
        });
        EXPECT_EQ(Platform::ReplaceFileUnlessChanged(path, "mine", &seen, written),
                  Platform::Replaced::ChangedMeanwhile);
    }
    EXPECT_EQ(Held(path), "other's");
    EXPECT_EQ(Files(dir.path()), QStringList{"NQ2SE_Program Data.dat"});

    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadGroup | QFileDevice::ExeOther));
    const Platform::FileIdentity now = Platform::IdentityOf(path);
    ASSERT_EQ(Platform::ReplaceFileUnlessChanged(path, "mine", &now, written), Platform::Replaced::Written);
    EXPECT_EQ(Held(path), "mine");
    EXPECT_EQ(written, Platform::IdentityOf(path));
    // The owner's, the group's and the others' bits, not what this user may do.
    EXPECT_EQ(QFile::permissions(path) & QFileDevice::Permissions(0x7077),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ExeOther);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write("MINE");
    }
    EXPECT_NE(written, Platform::IdentityOf(path)) << "a same-size write in place is not seen";
}

namespace {
// Another program's hand right after the program's rename, within the same
// tick of the file system's clock.
const char* s_hand = nullptr;
void handAfterTheRename(const QString& path) {
    if (s_hand == nullptr)
        return;
    if (s_hand == std::string_view("chmod 000"))
        ::chmod(QFile::encodeName(path).constData(), 0);
    else if (s_hand == std::string_view("chmod, its mode as it was"))
        ::chmod(QFile::encodeName(path).constData(), 0640);
}
} // namespace

// The mode is part of what the program wrote: a mode changed right after
// the rename makes the file another than the one the program names as
// written; the program's own write, or a mode set as it was, is not another.
TEST(Platform, AModeChangedRightAfterTheRenameIsNotTheFileWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("NQ2SE_Program Data.dat");
    const struct {
        const char* hand;
        bool another;
    } cases[] = {{"none", false}, {"chmod, its mode as it was", false}, {"chmod 000", true}};
    const Platform::ScopedFolderSync after(handAfterTheRename);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hand);
        s_hand = nullptr;
        ASSERT_TRUE(Platform::WriteFileAtomically(path, "before"));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        const Platform::FileIdentity seen = Platform::IdentityOf(path);
        Platform::FileIdentity written;
        s_hand = c.hand;
        ASSERT_EQ(Platform::ReplaceFileUnlessChanged(path, "mine", &seen, written), Platform::Replaced::Written);
        EXPECT_EQ(written.mode, 0640u) << "the identity written does not hold the mode the program wrote";
        EXPECT_EQ(written != Platform::IdentityOf(path), c.another)
            << (c.another ? "the other program's mode was taken for the program's own write"
                          : "the program's own write is taken for another program's");
    }
}

TEST(Platform, TheNextStartRemovesWhatAKilledWriteLeft) {
    QTemporaryDir dir;
    const QString gone = QStringLiteral("999999999"); // beyond any process number
    const QString own = QString::number(QCoreApplication::applicationPid());
    const QStringList leftovers{"vq1.nprl.writing-" + gone + "-4", "vnq1med.ini.quit-" + gone};
    const QStringList kept{"vnq1med.ini", "vq1.nprl", "vq1.nprl.damaged", "vq1.nprl.writing-" + own + "-7",
                           "notes.writing-x"};
    for (const QString& name : leftovers + kept) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(Platform::RemoveLeftoverWrites(dir.path()), 2);
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(Files(dir.path()), expected);
}
#endif

TEST(Platform, YieldLetsQueuedWorkRun) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QDeadlineTimer deadline(5000);
    while (!ran && !deadline.hasExpired())
        Platform::YieldToEventLoop();
    EXPECT_TRUE(ran);
}
