#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "platform/Folders.h"
#include "support/StoreFiller.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace {

// The program as a user starts it: a fresh process, exec to its main window
// drawn the first time, then quit, with full working copies of every bank in
// a home of its own. Reports start-up and quit in milliseconds (the splash
// window's given ticks included), the start-up's work apart from those
// ticks, the resident memory at the main window and at its peak before it,
// and the program's private memory there. NQ2SE_BENCH_REST_S=N measures the
// resident and the private memory again N seconds later, the program left at
// rest, before the quit.
// The fixture is written once; a run that changes nothing leaves it as it is.
class FreshProcess {
public:
    // How the working copies were written: as the program writes them, or
    // each in one write, as earlier versions did (the page cache then holds
    // each file in pieces as large as that write).
    enum class Written { AsTheProgramWrites, InOneWrite };
    explicit FreshProcess(Written written = Written::AsTheProgramWrites) {
        const QString data = m_home.path() + "/data/nq2se/" + NQ1_File_Module::kDataFolderName;
        QDir().mkpath(data);
        auto store = std::make_unique<NQ1Class>();
        StoreFiller::FillUser(*store);
        for (int typeId : {138, 155, 156, 149, 112, 133, 164, 163, 168, 174, 103, 151}) {
            // Written as the program writes its working copies: the page
            // cache then holds them as it would at the user's next start.
            const QByteArray text = NQ1_File_Module::BankText(*store, typeId);
            const QString path = data + "/" + NQ1_File_Module::get_obj_data_file_name(typeId);
            if (written == Written::InOneWrite ? writeInOne(path, text) : Platform::WriteFileAtomically(path, text))
                m_bytes += text.size();
        }
    }
    bool valid() const { return m_home.isValid(); }

    // What the program itself holds: its anonymous pages and its private
    // dirty pages (smaps' Anonymous and Private_Dirty). A page the program
    // wrote is mostly both, so each mapping counts the larger of the two: the
    // pages are counted once, where the two fields' sum counts them twice.
    struct Private {
        double MiB = 0;
        double anonymousMiB = 0, privateDirtyMiB = 0;
    };
    static Private PrivateOf(qint64 pid) {
        QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
        Private p;
        if (!smaps.open(QIODevice::ReadOnly))
            return p;
        double anonymous = 0, dirty = 0;
        for (const QByteArray& line : smaps.readAll().split('\n')) {
            if (line.startsWith("Anonymous:")) {
                anonymous = kiB(line) / 1024.0;
            } else if (line.startsWith("Private_Dirty:")) {
                dirty = kiB(line) / 1024.0;
            } else if (line.startsWith("VmFlags:")) { // a mapping's last line
                p.MiB += std::max(anonymous, dirty);
                p.anonymousMiB += anonymous;
                p.privateDirtyMiB += dirty;
                anonymous = dirty = 0;
            }
        }
        return p;
    }
    qint64 bytes() const { return m_bytes; }

    struct Run {
        bool ok = false;
        double startUpMs = 0, quitMs = 0, residentMiB = 0;
        // The most that was resident at any time up to the main window (the load's peak).
        double peakMiB = 0;
        // The part of it that is mapped files (the program, its libraries, the working copies).
        double residentFileMiB = 0;
        // The start-up's own work: exec to drawn, less the splash's stand,
        // plus the load that ran inside it.
        double workMs = 0;
        Private held;
        // At rest, when asked (NQ2SE_BENCH_REST_S).
        double restResidentMiB = 0;
        Private restHeld;
        QString error;
    };
    Run run() const {
        Run r;
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home.path());
        env.insert("XDG_DATA_HOME", m_home.path() + "/data");
        env.insert("XDG_CONFIG_HOME", m_home.path() + "/config");
        env.insert("XDG_CACHE_HOME", m_home.path() + "/cache");
        // NQ2SE_BENCH_PLATFORM=xcb (with DISPLAY) measures the program on a display.
        env.insert("QT_QPA_PLATFORM", qEnvironmentVariable("NQ2SE_BENCH_PLATFORM", QStringLiteral("offscreen")));
        env.insert("NQ2SE_QUIT_AFTER_FIRST_DRAW", "1");
        // A JACK server that happens to run maps about 100 MB of its own into
        // every client: the program gets a server name nobody runs.
        env.insert("JACK_DEFAULT_SERVER",
                   "nq2se-bench-" + QString::number(QCoreApplication::applicationPid()));
        env.insert("JACK_NO_START_SERVER", "1");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        // NQ2SE_BENCH_PROGRAM runs another build of the program, to compare.
        const QString path = qEnvironmentVariable("NQ2SE_BENCH_PROGRAM", QStringLiteral(NQ2SE_PROGRAM));
        program.start(path, {});
        if (!program.waitForStarted(10000)) {
            r.error = "the program did not start";
            return r;
        }
        QByteArray out;
        while (!out.contains("main window drawn\n")) {
            if (!program.waitForReadyRead(30000)) {
                r.error = "no main window within 30 s";
                program.kill();
                program.waitForFinished(5000);
                return r;
            }
            out += program.readAllStandardOutput();
        }
        r.startUpMs = clock.nsecsElapsed() / 1e6;
        double splashMs = 0, loadMs = 0;
        const qsizetype at = out.indexOf("nq2se: splash ");
        if (at < 0 || std::sscanf(out.constData() + at, "nq2se: splash %lf ms, load %lf ms", &splashMs, &loadMs) != 2) {
            r.error = "the program did not say how long its splash stood";
            program.kill();
            program.waitForFinished(5000);
            return r;
        }
        r.workMs = r.startUpMs - splashMs + loadMs;
        r.residentMiB = residentMiB(program.processId(), "VmRSS:");
        r.residentFileMiB = residentMiB(program.processId(), "RssFile:");
        r.peakMiB = residentMiB(program.processId(), "VmHWM:");
        r.held = PrivateOf(program.processId());
        // NQ2SE_BENCH_SMAPS=FILE keeps the last run's map of what is resident, to see where it goes.
        if (qEnvironmentVariableIsSet("NQ2SE_BENCH_SMAPS")) {
            QFile from(QStringLiteral("/proc/%1/smaps").arg(program.processId()));
            QFile to(qEnvironmentVariable("NQ2SE_BENCH_SMAPS"));
            if (from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly))
                to.write(from.readAll());
        }
        if (const int restS = qEnvironmentVariableIntValue("NQ2SE_BENCH_REST_S"); restS > 0) {
            if (program.waitForFinished(restS * 1000)) {
                r.error = "the program ended while at rest";
                return r;
            }
            r.restResidentMiB = residentMiB(program.processId(), "VmRSS:");
            r.restHeld = PrivateOf(program.processId());
        }
        const qint64 quitAsked = clock.nsecsElapsed();
        program.write("quit\n");
        program.closeWriteChannel();
        if (!program.waitForFinished(60000)) {
            r.error = "did not quit within 60 s";
            program.kill();
            program.waitForFinished(5000);
            return r;
        }
        r.quitMs = (clock.nsecsElapsed() - quitAsked) / 1e6;
        r.ok = program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
        if (!r.ok)
            r.error = "the program did not end normally";
        return r;
    }

private:
    static bool writeInOne(const QString& path, const QByteArray& text) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush();
    }
    // The number of a line "Name:   123 kB".
    static double kiB(const QByteArray& line) {
        return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble();
    }
    static double residentMiB(qint64 pid, const QByteArray& key) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(key))
                return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
        return 0;
    }

    QTemporaryDir m_home;
    qint64 m_bytes = 0;
};

void freshProcessToMainWindowAndQuit(benchmark::State& state, const FreshProcess& fixture) {
    if (!fixture.valid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    double startUp = 0, work = 0, quit = 0, resident = 0, residentFile = 0, peak = 0, restResident = 0;
    FreshProcess::Private held, restHeld;
    for (auto _ : state) {
        const FreshProcess::Run r = fixture.run();
        if (!r.ok) {
            static std::string why;
            why = r.error.toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
        if (qEnvironmentVariableIsSet("NQ2SE_BENCH_EACH_RUN"))
            std::fprintf(stderr,
                         "run: start-up %.0f ms (work %.0f ms), quit %.0f ms, %.1f MiB (peak %.1f MiB, "
                         "private %.1f MiB)"
                         ", at rest %.1f MiB (private %.1f MiB)\n",
                         r.startUpMs, r.workMs, r.quitMs, r.residentMiB, r.peakMiB, r.held.MiB,
                         r.restResidentMiB, r.restHeld.MiB);
        startUp += r.startUpMs;
        work += r.workMs;
        quit += r.quitMs;
        resident += r.residentMiB;
        residentFile += r.residentFileMiB;
        peak += r.peakMiB;
        restResident += r.restResidentMiB;
        for (auto [sum, of] : {std::pair{&held, &r.held}, std::pair{&restHeld, &r.restHeld}}) {
            sum->MiB += of->MiB;
            sum->anonymousMiB += of->anonymousMiB;
            sum->privateDirtyMiB += of->privateDirtyMiB;
        }
        state.SetIterationTime((r.startUpMs + r.quitMs) / 1000.0);
    }
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["startup_ms"] = benchmark::Counter(startUp, avg);
    state.counters["startup_work_ms"] = benchmark::Counter(work, avg);
    state.counters["quit_ms"] = benchmark::Counter(quit, avg);
    state.counters["rss_MiB"] = benchmark::Counter(resident, avg);
    state.counters["rss_file_MiB"] = benchmark::Counter(residentFile, avg);
    state.counters["rss_peak_MiB"] = benchmark::Counter(peak, avg);
    state.counters["private_MiB"] = benchmark::Counter(held.MiB, avg);
    state.counters["private_anon_MiB"] = benchmark::Counter(held.anonymousMiB, avg);
    state.counters["private_dirty_MiB"] = benchmark::Counter(held.privateDirtyMiB, avg);
    if (qEnvironmentVariableIntValue("NQ2SE_BENCH_REST_S") > 0) {
        state.counters["rest_rss_MiB"] = benchmark::Counter(restResident, avg);
        state.counters["rest_private_MiB"] = benchmark::Counter(restHeld.MiB, avg);
        state.counters["rest_private_anon_MiB"] = benchmark::Counter(restHeld.anonymousMiB, avg);
        state.counters["rest_private_dirty_MiB"] = benchmark::Counter(restHeld.privateDirtyMiB, avg);
    }
    state.counters["copies_MB"] = double(fixture.bytes()) / 1e6;
}

void BM_FreshProcessToMainWindowAndQuit(benchmark::State& state) {
    static const FreshProcess fixture;
    freshProcessToMainWindowAndQuit(state, fixture);
}
BENCHMARK(BM_FreshProcessToMainWindowAndQuit)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The same with working copies an earlier version wrote, each in one write.
void BM_FreshProcessToMainWindowAndQuitCopiesWrittenInOne(benchmark::State& state) {
    static const FreshProcess fixture(FreshProcess::Written::InOneWrite);
    freshProcessToMainWindowAndQuit(state, fixture);
}
BENCHMARK(BM_FreshProcessToMainWindowAndQuitCopiesWrittenInOne)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
