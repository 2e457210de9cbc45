#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Work timed in a process of its own: the benchmark program starts itself
// again with --fresh-process=NAME, the child runs the task registered under
// that name and prints what it measured, and the parent reads it. A first
// time in a process (pictures, fonts and tables not yet loaded) is timed so,
// once per process.
namespace FreshProcess {

// A task prints its figures on standard output and returns the process's exit code.
using Task = std::function<int(const QStringList& args)>;

// Registers a task at static initialisation; returns true for that use.
bool Register(const QString& name, Task task);

// The task of the argument --fresh-process=NAME, run with the arguments after
// it; false when the command line names none (then the benchmarks run).
bool RunFromCommandLine(int argc, char** argv, int& exitCode);

struct Result {
    bool ok = false;
    QString output; // the child's standard output
    QString error;  // why not ok
};
// Runs the task in a fresh process of this program and waits for its end.
Result Run(const QString& name, const QStringList& args = {});

} // namespace FreshProcess
