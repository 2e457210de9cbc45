#pragma once

#include "BenchApplication.h"
#include "IsolatedDataFolder.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "state/Declaration_Module.h"
#include "support/StoreFiller.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

// The main store with every user id of every kind filled, and every working
// copy on disk, as after a start-up with full banks, in a data folder of the
// benchmarks' own; null (the benchmark skipped) when the working copies
// could not be written.
inline NQ1Class* fullStoreWithItsWorkingCopies(benchmark::State& state) {
    ensureApplication();
    isolateDataFolder();
    QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
    NQ1_File_Module::ForgetLoad();
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
    StoreFiller::FillUser(*Declaration_Module::NQ1OBJ);
    if (NQ1_File_Module::PreSave_App().ok)
        return Declaration_Module::NQ1OBJ.get();
    state.SkipWithError("the working copies could not be written");
    return nullptr;
}

// The benchmark's longest gap as its counter, and its store and what the
// files know of it gone.
inline void endWithTheLongestGap(benchmark::State& state, double longestMs) {
    state.counters["longest_gap_ms"] = longestMs;
    Declaration_Module::NQ1OBJ.reset();
    NQ1_File_Module::ForgetLoad();
}

// The longest gap, in nanoseconds, between two turns of the window's event
// loop from start (run at its first turn) until done, looked at every turn,
// is true.
inline qint64 longestGapUntil(const std::function<void()>& start, const std::function<bool()>& done) {
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    bool started = false;
    // A timer of no interval fires at every turn of the loop.
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (started && done())
            loop.quit();
    });
    QTimer::singleShot(0, [&] {
        start();
        started = true;
    });
    clock.start();
    turn.start();
    loop.exec();
    return std::max(longest, clock.nsecsElapsed() - last);
}
