#include "FuzzSupport.h"

#include "app/ModelWidgetProviders.h"
#include "platform/Application.h"
#include "platform/Folders.h"
#include "platform/UserPrompt.h"
#include "support/TestProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

namespace {

QTemporaryDir* home = nullptr;

bool s_yes = false;

// Answers every note and question at once with no (a cancel), quietly: a
// reader's refusal is part of what is fuzzed, its box is not. A yes-no
// question may be answered yes instead (AnswerYes).
class QuietPrompt : public Platform::UserPrompt {
public:
    void message(QObject*, const QString&) override {}
    bool askYesNo(QObject*, const QString&) override { return s_yes; }
    int askInBox(QObject*, const QString&, bool) override { return kBoxCancel; }
    void refuseAndQuit(QObject*, const QString&) override {}
    ThreeWay askThreeWay(QObject*, const QString&, const QString&) override { return ThreeWay::Cancel; }
    bool askOkCancel(QObject*, const QString&) override { return false; }
    int askChoice(QObject*, const QString&, const std::function<int()>&) override { return 0; }
    int64_t askNumber(QObject*, const QString&, int64_t, const std::function<int64_t()>&) override { return -1; }
    std::optional<NumberAndName> askNumberAndName(QObject*, const QString&, const NumberAndName&,
                                                  const std::function<std::optional<NumberAndName>()>&) override {
        return std::nullopt;
    }
};

// The pooled threads the process still has, as the system lists them.
int PooledThreads() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    int pooled = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Thread (pooled)"))
            ++pooled;
    }
    return pooled;
}

void print(const char* label, const QByteArray& bytes) {
    std::fprintf(stderr, "%s (%lld bytes): %s\n", label, static_cast<long long>(bytes.size()),
                 bytes.left(2000).toHex(' ').constData());
}

} // namespace

void Start() {
    static int argc = 1;
    static char name[] = "nq2se_fuzz";
    static char* argv[] = {name, nullptr};
    TemporaryFoldersInMemory();
    home = new QTemporaryDir;
    IsolateTestProcess(*home);
    new Platform::Application(argc, argv);
    ModelWidgetProviders::Install();
    QCoreApplication::setApplicationName(QStringLiteral("nq2se-fuzz"));
    Platform::SetResourcesFolder(QStringLiteral(NQ2SE_FUZZ_RESOURCES_DIR));
    QDir().mkpath(home->filePath(QStringLiteral("scratch")));
    BindQuietPrompt();
    // The image conversions' pooled threads end with their pools at the
    // exit, before the leak check: one still ending during the check breaks
    // the check itself. The exit waits until they have gone from the process.
    std::atexit([] {
        QThreadPool::globalInstance()->waitForDone();
        for (int i = 0; i < 5000 && PooledThreads() > 0; ++i)
            QThread::msleep(1);
        // The fuzzer leaves by exit(): the home's own destructor never runs.
        home->remove();
    });
}

void AnswerYes(bool yes) {
    s_yes = yes;
}

void BindQuietPrompt() {
    static QuietPrompt prompt;
    Platform::BindUserPrompt(&prompt);
}

QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString Scratch(const QString& name) {
    return home->filePath(QStringLiteral("scratch/") + name);
}

void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Failed("the fuzz input could not be written to a file", bytes);
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Broken(const char* what, const QByteArray& first, const QByteArray& second) {
    std::fprintf(stderr, "broken round trip: %s\n", what);
    print("written first", first);
    print("written after reading it back", second);
    std::abort();
}

void Failed(const char* what, const QByteArray& bytes) {
    std::fprintf(stderr, "%s\n", what);
    print("bytes", bytes);
    std::abort();
}

} // namespace Fuzz
