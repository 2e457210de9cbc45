#include "BenchSkip.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "platform/Folders.h"
#include "support/StoreFiller.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include <signal.h>
#include <sys/types.h>

namespace {

// The program quitting while it is connected to an instrument over JACK: a
// JACK server of the benchmark's own (dummy driver, never the default one),
// the fake instrument on it, and the program started with full working
// copies of every bank and the instrument's ports saved, as a user's are.
// 2 s after the instrument has answered (its identity and its master dumps)
// and the main window has drawn itself, the program is quit through File >
// Exit. Reports the quit in milliseconds, the mean and the worst: from File >
// Exit to the end of the process, which closes every JACK client the program
// opened (or, with the server held as one that is stopping slowly holds its
// clients, leaves them once the quit's bound is spent): under 0.3 s every
// time with the server held. Skipped, with
// its reason, without jackd or when no JACK server can start here (a machine
// holds only so many).
class JackSetUp {
public:
    JackSetUp() {
        if (QStandardPaths::findExecutable("jackd").isEmpty() ||
            QStandardPaths::findExecutable("jack_lsp").isEmpty() ||
            QStandardPaths::findExecutable("jack_wait").isEmpty()) {
            m_notMade = "no jackd here";
            return;
        }
        // Full working copies, written once: a run that changes nothing leaves them.
        const QString data = m_data.path() + "/nq2se/" + NQ1_File_Module::kDataFolderName;
        QDir().mkpath(data);
        auto store = std::make_unique<NQ1Class>();
        StoreFiller::FillUser(*store);
        for (int typeId : {138, 155, 156, 149, 112, 133, 164, 163, 168, 174, 103, 151})
            if (!Platform::WriteFileAtomically(data + "/" + NQ1_File_Module::get_obj_data_file_name(typeId),
                                               NQ1_File_Module::BankText(*store, typeId))) {
                m_error = "the working copies could not be written";
                return;
            }
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("JACK_DEFAULT_SERVER", m_server);
        m_env.insert("JACK_NO_AUDIO_RESERVATION", "1");
        m_env.insert("JACK_NO_START_SERVER", "1");
        m_jackd.setProcessEnvironment(m_env);
        // Apart: jackd says why it failed on stderr, its banner (buffered) on stdout.
        m_jackd.setProcessChannelMode(QProcess::SeparateChannels);
        m_jackd.start("jackd",
                      {"-n", m_server, "--no-realtime", "-t", "2000", "-d", "dummy", "-r", "48000", "-p", "1024"});
        if (!m_jackd.waitForStarted(10000)) {
            m_notMade = "jackd could not be started";
            return;
        }
        // Up when jack_wait sees it; a server that cannot start (too many
        // servers on the machine) ends at once and is not waited for.
        QProcess wait;
        wait.start("jack_wait", {"-s", m_server, "-w", "-t", "10"});
        if (!wait.waitForStarted(10000)) {
            m_notMade = "jack_wait could not be started";
            return;
        }
        bool ended = false;
        while (!ended && wait.state() != QProcess::NotRunning && !wait.waitForFinished(20))
            ended = m_jackd.waitForFinished(20);
        if (ended || wait.exitCode() != 0) {
            wait.kill();
            wait.waitForFinished(5000);
            if (!ended)
                ended = m_jackd.waitForFinished(1000);
            m_notMade = "the JACK server did not start (" +
                        said(ended ? m_jackd.readAllStandardError() : QByteArray("it did not answer")) + ")";
            return;
        }
        m_fake.setProcessEnvironment(m_env);
        m_fake.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_fake.start(QStringLiteral(NQ2SE_FAKE_INSTRUMENT),
                     {"--api", "jack", "--name", "Vantrell Tarvo", "--dumps"});
        if (!m_fake.waitForStarted(10000)) {
            m_error = "the fake instrument did not start";
            return;
        }
        while (!m_fake.canReadLine() && m_fake.state() == QProcess::Running)
            m_fake.waitForReadyRead(10000);
        if (!m_fake.canReadLine() || !m_fake.readLine().startsWith("ready")) {
            // 77: it found no JACK server to publish its ports on.
            m_fake.waitForFinished(10000);
            if (m_fake.exitStatus() == QProcess::NormalExit && m_fake.exitCode() == 77)
                m_notMade = "the fake instrument found no JACK server";
            else
                m_error = "the fake instrument did not start";
            return;
        }
        // The fake's ports under the names the program shows: "client:port".
        QProcess lsp;
        lsp.setProcessEnvironment(m_env);
        lsp.start("jack_lsp", {"-p"});
        lsp.waitForFinished(10000);
        const QList<QByteArray> lines = lsp.readAllStandardOutput().split('\n');
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            if (!lines[i].endsWith(":Vantrell Tarvo"))
                continue;
            (lines[i + 1].contains("output") ? m_source : m_destination) = QString::fromUtf8(lines[i]);
        }
        if (m_source.isEmpty() || m_destination.isEmpty())
            m_error = "the fake instrument's ports are not listed";
    }
    ~JackSetUp() {
        m_fake.closeWriteChannel();
        if (!m_fake.waitForFinished(10000))
            m_fake.kill();
        m_jackd.terminate();
        if (!m_jackd.waitForFinished(10000))
            m_jackd.kill();
    }
    // Why the set-up could not be made here (skipped) / went wrong (failed); empty when made.
    const std::string& notMade() const { return m_notMade; }
    const std::string& error() const { return m_error; }

    // One start to the main window and quit, with the server held from just
    // before the quit when held; the quit's milliseconds, or a negative number.
    double quitMs(std::string& why, bool held) const {
        QTemporaryDir home;
        const QString config = home.path() + "/config/nq2se";
        QDir().mkpath(config);
        QFile settings(config + "/vnq1med.ini");
        if (!settings.open(QIODevice::WriteOnly))
            return why = "no settings file", -1;
        QByteArray text = "0\n0\n-1\n" + m_source.toUtf8() + "\n\n" + m_destination.toUtf8() + "\n";
        for (int i = 0; i < 18; ++i)
            text += "off\n";
        settings.write(text);
        settings.close();
        // Preferences' "Prompt on exit" off (line 15), so File > Exit quits at
        // once; line 6 the note velocity, the wheel step (line 23) 1, the chunk
        // sizes (lines 39, 40) as a start sets them. All 56 lines: a file cut
        // short is damaged, and told.
        QFile preferences(config + "/vspov4lb4emc.ini");
        if (!preferences.open(QIODevice::WriteOnly))
            return why = "no preferences file", -1;
        QList<QByteArray> lines(56, "0");
        for (int line : {1, 2, 9, 10, 33})
            lines[line - 1].clear();
        for (int line = 43; line <= 55; ++line)
            lines[line - 1].clear();
        lines[5] = "127";
        lines[14] = "1";
        lines[22] = "1";
        lines[38] = "2048";
        lines[39] = "1024";
        preferences.write(lines.join('\n') + '\n');
        preferences.close();

        QProcess program;
        QProcessEnvironment env = m_env;
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", m_data.path());
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("XDG_CACHE_HOME", home.path() + "/cache");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("NQ2SE_EXIT_WHEN_ASKED", "1");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(qEnvironmentVariable("NQ2SE_BENCH_PROGRAM", QStringLiteral(NQ2SE_PROGRAM)), {});
        // The instrument answers within a second or two; the bound is for a loaded machine.
        QElapsedTimer start;
        start.start();
        QByteArray out;
        while (!out.contains("main window drawn\n") || !out.contains("instrument answered\n")) {
            const qint64 left = 30000 - start.elapsed();
            if (left <= 0 || !program.waitForReadyRead(static_cast<int>(left))) {
                program.kill();
                program.waitForFinished(5000);
                return why = out.contains("main window drawn\n")
                                 ? "the instrument did not answer within 30 s (identity and master dumps)"
                                 : "no main window within 30 s",
                       -1;
            }
            out += program.readAllStandardOutput();
        }
        // As a user quits: a while after the window came.
        if (program.waitForFinished(2000))
            return why = "the program ended before its quit", -1;
        const auto pid = static_cast<pid_t>(m_jackd.processId());
        if (held)
            ::kill(pid, SIGSTOP);
        QElapsedTimer clock;
        clock.start();
        program.write("exit\n");
        const bool ended = program.waitForFinished(60000);
        const double ms = clock.nsecsElapsed() / 1e6;
        if (held) {
            ::kill(pid, SIGCONT);
            // The server lets go of the client the program left before the next start.
            QElapsedTimer letGo;
            letGo.start();
            while (listsOurClient() && letGo.elapsed() < 30000)
                QThread::msleep(50);
        }
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
            return why = "did not quit within 60 s", -1;
        }
        out += program.readAllStandardOutput();
        if (out.contains("no File > Exit"))
            return why = "the main window has no File > Exit", -1;
        if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
            return why = "the program did not end normally", -1;
        return ms;
    }

private:
    bool listsOurClient() const {
        QProcess lsp;
        lsp.setProcessEnvironment(m_env);
        lsp.start("jack_lsp", {});
        lsp.waitForFinished(10000);
        return lsp.readAllStandardOutput().contains("NQ2SE Editor");
    }
    // What a process said, its lines joined.
    static std::string said(const QByteArray& text) {
        QByteArrayList lines;
        for (const QByteArray& line : text.split('\n'))
            if (!line.trimmed().isEmpty())
                lines.push_back(line.trimmed());
        return lines.isEmpty() ? std::string("it said nothing") : lines.join("; ").toStdString();
    }

    // Named after the build, not the process: JACK frees a server's entry in
    // its registry (eight at most) only under the same name, so a server
    // killed before it could say goodbye is taken back by the next run.
    const QString m_server =
        QStringLiteral("nq2se-bench-quit-%1").arg(qHash(QStringLiteral(NQ2SE_PROGRAM)) & 0xffffffffu, 0, 16);
    QTemporaryDir m_data;
    QProcessEnvironment m_env;
    QProcess m_jackd;
    QProcess m_fake;
    QString m_source, m_destination;
    std::string m_notMade, m_error;
};

// held:1 holds the server (SIGSTOP) from just before File > Exit: the quit
// must not wait for a server that does not answer longer than its bound.
void BM_QuitConnectedOverJack(benchmark::State& state) {
    static const JackSetUp jack;
    if (!jack.notMade().empty()) {
        BenchSkip::SetUpNotMade(state, jack.notMade());
        return;
    }
    if (!jack.error().empty()) {
        state.SkipWithError(jack.error().c_str());
        return;
    }
    double total = 0, worst = 0;
    for (auto _ : state) {
        static std::string why;
        const double ms = jack.quitMs(why, state.range(0) != 0);
        if (ms < 0) {
            state.SkipWithError(why.c_str());
            return;
        }
        total += ms;
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["quit_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    state.counters["quit_worst_ms"] = worst;
}
BENCHMARK(BM_QuitConnectedOverJack)
    ->ArgName("held")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
