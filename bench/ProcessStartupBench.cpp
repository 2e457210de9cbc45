#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "platform/Folders.h"
#include "support/StoreFiller.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The program as a user starts it: a fresh process, exec to its main window
// drawn the first time, then quit, with full working copies of every bank in
// a home of its own. Reports start-up and quit in milliseconds (the splash
// window's given ticks included), the start-up's work apart from those
// ticks, the bytes it sent to the disk up to the main window (none but a
// file the program changes), the resident memory at the main window and at
// its peak before it, and each part of the memory the program holds for
// itself there. NQ2SE_BENCH_REST_S=N measures the resident and the held
// memory again N seconds later, the program left at rest, before the quit.
// The fixture is written once; a run that changes nothing leaves it as it is.
class FreshProcess {
public:
    FreshProcess() {
        const QString data = m_home.path() + "/data/nq2se/" + NQ1_File_Module::kDataFolderName;
        QDir().mkpath(data);
        auto store = std::make_unique<NQ1Class>();
        StoreFiller::FillUser(*store);
        for (int typeId : {138, 155, 156, 149, 112, 133, 164, 163, 168, 174, 103, 151}) {
            const QByteArray text = NQ1_File_Module::BankText(*store, typeId);
            const QString path = data + "/" + NQ1_File_Module::get_obj_data_file_name(typeId);
            if (Platform::WriteFileAtomically(path, text))
                m_bytes += text.size();
        }
    }
    bool valid() const { return m_home.isValid(); }

    // Every byte the program holds for itself: its anonymous pages, the
    // dirty pages of the files it maps (Private_Dirty and Shared_Dirty less
    // the anonymous ones), plus every file, memfd or shared memory only it
    // reaches (a file without a name, a memfd, a shared segment no other
    // process holds or maps), whole. The clean pages of the files it maps
    // are not its own (the system takes them back first, and whether smaps
    // calls them private moves with whatever else maps the same library):
    // they are counted apart, those of the program's own binary and those of
    // its libraries (with the other files it maps: fonts, the locale
    // archive), and judged by no figure.
    struct Held {
        double anonymousMiB = 0, dirtyFileMiB = 0, onlyItsFilesMiB = 0;
        int onlyItsFiles = 0;
        double cleanProgramMiB = 0, cleanLibrariesMiB = 0;
        double MiB() const { return anonymousMiB + dirtyFileMiB + onlyItsFilesMiB; }
    };
    static Held HeldOf(qint64 pid) {
        // A file by its device and inode, as smaps and stat give them.
        using Key = std::pair<quint64, quint64>;
        struct Mapping {
            Key key;
            QByteArray path;
            double anonymousKiB = 0, dirtyKiB = 0, cleanKiB = 0, residentKiB = 0;
        };
        std::vector<Mapping> mappings;
        QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
        Held h;
        if (!smaps.open(QIODevice::ReadOnly))
            return h;
        for (const QByteArray& line : smaps.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
                const QList<QByteArray> device = fields[3].split(':');
                Mapping m;
                m.key = {device.size() == 2
                             ? makedev(device[0].toUInt(nullptr, 16), device[1].toUInt(nullptr, 16))
                             : 0,
                         fields[4].toULongLong()};
                const qsizetype at = line.indexOf('/');
                m.path = at < 0 ? QByteArray() : line.mid(at);
                mappings.push_back(m);
            } else if (!mappings.empty() && fields.size() >= 2) {
                if (line.startsWith("Anonymous:"))
                    mappings.back().anonymousKiB = fields[1].toDouble();
                else if (line.startsWith("Private_Dirty:") || line.startsWith("Shared_Dirty:"))
                    mappings.back().dirtyKiB += fields[1].toDouble();
                else if (line.startsWith("Private_Clean:") || line.startsWith("Shared_Clean:"))
                    mappings.back().cleanKiB += fields[1].toDouble();
                else if (line.startsWith("Rss:"))
                    mappings.back().residentKiB = fields[1].toDouble();
            }
        }
        // What no other process can reach by a name: files without one
        // (removed, O_TMPFILE), memfds, and what lies in shared memory.
        const auto unnamed = [](const QByteArray& path) {
            return path.endsWith(" (deleted)") || path.startsWith("/memfd:") || path.startsWith("/SYSV") ||
                   path.startsWith("/dev/shm/");
        };
        std::map<Key, double> onlyIts; // bytes each holds
        for (const Mapping& m : mappings)
            if (m.key.second != 0 && unnamed(m.path))
                onlyIts[m.key] += m.residentKiB * 1024;
        const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
        for (const QString& fd :
             QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            struct stat st {};
            const QByteArray link = QFile::encodeName(fds + "/" + fd);
            char target[4096];
            const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
            if (::stat(link.constData(), &st) != 0 || !S_ISREG(st.st_mode) || n <= 0)
                continue;
            const QByteArray path(target, n);
            if (st.st_nlink == 0 || unnamed(path)) {
                double& bytes = onlyIts[{st.st_dev, st.st_ino}];
                bytes = std::max(bytes, double(st.st_blocks) * 512);
            }
        }
        // Those another process holds or maps too are not the program's alone.
        for (const QString& other : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            if (onlyIts.empty())
                break;
            if (other == QString::number(pid) || other.toLongLong() <= 0)
                continue;
            const QString itsFds = "/proc/" + other + "/fd";
            for (const QString& fd :
                 QDir(itsFds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
                struct stat st {};
                if (::stat(QFile::encodeName(itsFds + "/" + fd).constData(), &st) == 0)
                    onlyIts.erase({st.st_dev, st.st_ino});
            }
            QFile maps("/proc/" + other + "/maps");
            if (maps.open(QIODevice::ReadOnly))
                for (const QByteArray& line : maps.readAll().split('\n')) {
                    const QList<QByteArray> fields = line.simplified().split(' ');
                    const QList<QByteArray> device =
                        fields.size() >= 5 ? fields[3].split(':') : QList<QByteArray>();
                    if (device.size() == 2)
                        onlyIts.erase({makedev(device[0].toUInt(nullptr, 16), device[1].toUInt(nullptr, 16)),
                                       fields[4].toULongLong()});
                }
        }
        const QFileInfo binary(QStringLiteral("/proc/%1/exe").arg(pid));
        const QByteArray program = QFile::encodeName(binary.symLinkTarget());
        for (const Mapping& m : mappings) {
            h.anonymousMiB += m.anonymousKiB / 1024;
            if (m.path.isEmpty() || onlyIts.count(m.key) || unnamed(m.path))
                continue;
            h.dirtyFileMiB += std::max(0.0, m.dirtyKiB - m.anonymousKiB) / 1024;
            (m.path == program ? h.cleanProgramMiB : h.cleanLibrariesMiB) += m.cleanKiB / 1024;
        }
        for (const auto& [key, bytes] : onlyIts)
            h.onlyItsFilesMiB += bytes / (1024 * 1024);
        h.onlyItsFiles = int(onlyIts.size());
        return h;
    }
    // The bytes the process has sent to the disk so far (its write_bytes),
    // or -1 where the system does not tell.
    static double bytesWritten(qint64 pid) {
        QFile io(QStringLiteral("/proc/%1/io").arg(pid));
        if (io.open(QIODevice::ReadOnly))
            for (const QByteArray& line : io.readAll().split('\n'))
                if (line.startsWith("write_bytes:"))
                    return line.mid(12).trimmed().toDouble();
        return -1;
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
        Held held;
        // The bytes the program sent to the disk up to its main window.
        double writtenBytes = 0;
        // At rest, when asked.
        double restResidentMiB = 0;
        Held restHeld;
        QString error;
    };
    // restS: the seconds the program is left at rest after its main window
    // has drawn itself before it is measured again and quit (0: at once).
    Run run(int restS = qEnvironmentVariableIntValue("NQ2SE_BENCH_REST_S")) const {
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
        r.held = HeldOf(program.processId());
        r.writtenBytes = bytesWritten(program.processId());
        // NQ2SE_BENCH_SMAPS=FILE keeps the last run's map of what is resident, to see where it goes.
        if (qEnvironmentVariableIsSet("NQ2SE_BENCH_SMAPS")) {
            QFile from(QStringLiteral("/proc/%1/smaps").arg(program.processId()));
            QFile to(qEnvironmentVariable("NQ2SE_BENCH_SMAPS"));
            if (from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly))
                to.write(from.readAll());
        }
        if (restS > 0) {
            if (program.waitForFinished(restS * 1000)) {
                r.error = "the program ended while at rest";
                return r;
            }
            r.restResidentMiB = residentMiB(program.processId(), "VmRSS:");
            r.restHeld = HeldOf(program.processId());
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
    double startUp = 0, work = 0, quit = 0, resident = 0, residentFile = 0, peak = 0, restResident = 0,
           written = 0;
    FreshProcess::Held held, restHeld;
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
                         "held %.1f MiB), at rest %.1f MiB (held %.1f MiB), %.0f bytes written\n",
                         r.startUpMs, r.workMs, r.quitMs, r.residentMiB, r.peakMiB, r.held.MiB(),
                         r.restResidentMiB, r.restHeld.MiB(), r.writtenBytes);
        startUp += r.startUpMs;
        work += r.workMs;
        quit += r.quitMs;
        resident += r.residentMiB;
        residentFile += r.residentFileMiB;
        peak += r.peakMiB;
        restResident += r.restResidentMiB;
        written += r.writtenBytes;
        for (auto [sum, of] : {std::pair{&held, &r.held}, std::pair{&restHeld, &r.restHeld}}) {
            sum->anonymousMiB += of->anonymousMiB;
            sum->dirtyFileMiB += of->dirtyFileMiB;
            sum->onlyItsFilesMiB += of->onlyItsFilesMiB;
            sum->onlyItsFiles += of->onlyItsFiles;
            sum->cleanProgramMiB += of->cleanProgramMiB;
            sum->cleanLibrariesMiB += of->cleanLibrariesMiB;
        }
        state.SetIterationTime((r.startUpMs + r.quitMs) / 1000.0);
    }
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["startup_ms"] = benchmark::Counter(startUp, avg);
    state.counters["startup_work_ms"] = benchmark::Counter(work, avg);
    state.counters["startup_written_bytes"] = benchmark::Counter(written, avg);
    state.counters["quit_ms"] = benchmark::Counter(quit, avg);
    state.counters["rss_MiB"] = benchmark::Counter(resident, avg);
    state.counters["rss_file_MiB"] = benchmark::Counter(residentFile, avg);
    state.counters["rss_peak_MiB"] = benchmark::Counter(peak, avg);
    const auto heldCounters = [&](const std::string& prefix, const FreshProcess::Held& h) {
        state.counters[prefix + "held_MiB"] = benchmark::Counter(h.MiB(), avg);
        state.counters[prefix + "held_anon_MiB"] = benchmark::Counter(h.anonymousMiB, avg);
        state.counters[prefix + "held_dirty_file_MiB"] = benchmark::Counter(h.dirtyFileMiB, avg);
        state.counters[prefix + "held_only_its_files_MiB"] = benchmark::Counter(h.onlyItsFilesMiB, avg);
        state.counters[prefix + "held_only_its_files"] = benchmark::Counter(h.onlyItsFiles, avg);
        // Not the program's own: shown, judged by nothing.
        state.counters[prefix + "clean_program_MiB"] = benchmark::Counter(h.cleanProgramMiB, avg);
        state.counters[prefix + "clean_libraries_MiB"] = benchmark::Counter(h.cleanLibrariesMiB, avg);
    };
    heldCounters("", held);
    if (qEnvironmentVariableIntValue("NQ2SE_BENCH_REST_S") > 0) {
        state.counters["rest_rss_MiB"] = benchmark::Counter(restResident, avg);
        heldCounters("rest_", restHeld);
    }
    state.counters["copies_MiB"] = double(fixture.bytes()) / (1024 * 1024);
}

void BM_FreshProcessToMainWindowAndQuit(benchmark::State& state) {
    static const FreshProcess fixture;
    freshProcessToMainWindowAndQuit(state, fixture);
}
BENCHMARK(BM_FreshProcessToMainWindowAndQuit)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The quit as a user quits, 2 s after the main window has drawn itself with
// full working copies: under 0.1 s every time (quit_worst_ms), from the quit
// asked to the end of the process.
void BM_FreshProcessQuit2sAfterTheDraw(benchmark::State& state) {
    static const FreshProcess fixture;
    if (!fixture.valid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    double total = 0, worst = 0;
    for (auto _ : state) {
        const FreshProcess::Run r = fixture.run(2);
        if (!r.ok) {
            static std::string why;
            why = r.error.toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
        total += r.quitMs;
        worst = std::max(worst, r.quitMs);
        state.SetIterationTime(r.quitMs / 1000.0);
    }
    state.counters["quit_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    state.counters["quit_worst_ms"] = worst;
}
BENCHMARK(BM_FreshProcessQuit2sAfterTheDraw)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
