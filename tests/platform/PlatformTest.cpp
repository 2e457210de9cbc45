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

namespace {
QByteArray Held(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

QStringList Aside(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.quit-*")}, QDir::Files);
}
} // namespace

// At a quit, a write the disk is slow to take goes on apart once the quit's
// bound has passed, and replaces the file whole when the disk has it; until
// then the old file stays as it was. A quick disk replaces the file before
// the write returns, and a write that cannot be done says so and leaves
// nothing aside.
TEST(Platform, AQuitWriteTheDiskIsSlowToTakeEndsApartAndWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.txt");
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "before"));
    Platform::QuitWrites quit;
    const auto quitBegins = [] {
        Platform::ShutDown::Reset();
        Platform::ShutDown::Begin();
    };

    quitBegins();
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "quick"));
    EXPECT_EQ(Held(path), "quick");
    EXPECT_TRUE(Aside(dir.path()).isEmpty());

    // The disk takes the new bytes well after the quit's bound.
    Platform::QuitWriteDelayMs = 1000;
    quitBegins();
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "slow"));
    EXPECT_EQ(Held(path), "quick") << "the old file stays until the new bytes are on the disk";
    EXPECT_EQ(Aside(dir.path()).size(), 1);
    EXPECT_TRUE(TestSupport::WaitFor([&] { return Held(path) == "slow"; }));
    EXPECT_TRUE(TestSupport::WaitFor([&] { return Aside(dir.path()).isEmpty(); }));
    Platform::QuitWriteDelayMs = 0;

    // A folder in the way of the rename.
    quitBegins();
    const QString blocked = dir.filePath("blocked");
    ASSERT_TRUE(QDir(dir.path()).mkdir("blocked"));
    EXPECT_FALSE(Platform::WriteFileAtomically(blocked, "bad"));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_TRUE(Aside(dir.path()).isEmpty());
    EXPECT_EQ(Held(path), "slow");
}

TEST(Platform, YieldLetsQueuedWorkRun) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QDeadlineTimer deadline(5000);
    while (!ran && !deadline.hasExpired())
        Platform::YieldToEventLoop();
    EXPECT_TRUE(ran);
}
