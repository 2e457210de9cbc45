/*
 * Keeps a table of named tasks and serves both sides of a fresh process: Run starts this same
 * executable with the option and a name, and RunFromCommandLine in the child looks the name up and
 * runs it.
 */
#include "FreshProcess.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstring>
#include <map>

namespace FreshProcess {

namespace {

constexpr char kOption[] = "--fresh-process=";

// A static inside a function is made on first use, so tasks registered by static initialisers in
// other source files find the map ready, whatever their order.
std::map<QString, Task>& tasks() {
    static std::map<QString, Task> registered;
    return registered;
}

} // namespace

bool Register(const QString& name, Task task) {
    tasks()[name] = std::move(task);
    return true;
}

bool RunFromCommandLine(int argc, char** argv, int& exitCode) {
    // sizeof counts the closing zero, hence the - 1. Only the first argument is looked at, and
    // exitCode stays untouched when it does not match.
    if (argc < 2 || std::strncmp(argv[1], kOption, sizeof kOption - 1) != 0)
        return false;
    const QString name = QString::fromLocal8Bit(argv[1] + sizeof kOption - 1);
    const auto task = tasks().find(name);
    if (task == tasks().end()) {
        std::fprintf(stderr, "no fresh-process task %s\n", qPrintable(name));
        exitCode = 2;
        return true;
    }
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    exitCode = task->second(args);
    return true;
}

Result Run(const QString& name, const QStringList& args) {
    Result r;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{kOption + name} + args);
    if (!child.waitForStarted(10000)) {
        r.error = QStringLiteral("the fresh process did not start");
        return r;
    }
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished(5000);
        r.error = QStringLiteral("the fresh process did not end within 60 s");
        return r;
    }
    r.output = QString::fromLocal8Bit(child.readAllStandardOutput());
    // The exit code counts only after a normal exit, so a crashed child is not ok.
    r.ok = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (!r.ok)
        r.error = QStringLiteral("the fresh process failed (exit code %1)").arg(child.exitCode());
    return r;
}

} // namespace FreshProcess
