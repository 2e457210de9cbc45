#include "platform/Platform.h"
#include "platform/Application.h"
#include "platform/ErrorPolicy.h"
#include "platform/Folders.h"

#include <QDeadlineTimer>
#include <QFile>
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

TEST(Platform, YieldLetsQueuedWorkRun) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QDeadlineTimer deadline(5000);
    while (!ran && !deadline.hasExpired())
        Platform::YieldToEventLoop();
    EXPECT_TRUE(ran);
}
