#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QObject;
class QWidget;

namespace RandomUse {

struct Options {
    uint64_t seed = 0;
    double seconds = 3;   // per window, the bound of a run
    int steps = 0;        // per window instead of seconds (repeats a run step for step)
    QString only;         // the windows whose name holds this text
    bool scripted = true; // the fixed sequences before the random part
    bool random = true;
    int stallMs = 5000;
    int resumeAt = 0; // the case to go on with after the program quit
    // A window's run the program's quit cut short goes on in the next process:
    // what it has used so far, and how many times it has started.
    int spentMs = 0;
    int spentSteps = 0;
    int starts = 1;
    int paceMs = 1; // between steps: a timer, so the posted events of a step (deletes) go first
    bool closing = true;    // the closing commands pressed under loops
    bool keepGoing = false; // a failure is reported and the run goes on with the next case
    int failed = 0;         // failures reported before a restart
};

// A window opened from its real command.
struct WindowCase {
    const char* name;
    std::string command; // what opens it, for the reports
    std::function<void()> open;
    // What the window needs that the start-up alone does not give it (a
    // current program, a stored program read): brought first where it is not
    // there, so that the window opens alone (--only) as in the whole run.
    struct Needs {
        const char* what = nullptr;
        std::function<bool()> held;
        std::function<void()> bring;
    } needs;
    // A window this build leaves out (a developer tool): its command opens nothing.
    const char* notInThisBuild = nullptr;
};
std::vector<WindowCase> WindowCases();

// The last actions and where the run is, for the report of a failure.
void Note(const std::string& action);
extern bool Verbose; // every action printed as it is sent
void SetWhere(const std::string& where);
// Prints the seed, where the run is and the last actions, then ends the process (code 1).
[[noreturn]] void Fail(const std::string& reason);
void PrintReport(const char* reason);
// With --keep-going: called after a failure's report (it starts the run again at the next case).
void GoOnAfterFailures(std::function<void()> goOn);
// The folder removed when a failure ends the run.
void RemoveAtFailure(const std::string& home);
// The report when the process dies (sanitizer, signal) and the watchdog for stalls.
void InstallDeathReport(uint64_t seed);
void Beat();
void SetStallBound(int ms);

// A widget's class name for reports.
std::string ClassOf(const QObject* object);

} // namespace RandomUse
