// The program's JACK backend over JACK servers of the test's own (dummy
// driver, names of their own, never the default server) against the fake
// instrument in processes of its own, and the program itself started, held
// up and killed over them. Returns 77 (skipped, with the reason) when no JACK
// server can start here, or when a case of it could not start its own.
#include "midi/Connection.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/Model_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "model/InstrumentPresence.h"
#include "platform/WritesBeside.h"
#include "platform/Application.h"
#include "platform/Bytes.h"
#include "platform/midi/JackBackend.h"
#include "state/MacModule.h"
#include "support/TestProcess.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kSkipped = 77;
// Generous: the machine may be loaded; every wait ends as soon as what it waits for came.
constexpr int kWaitMs = 30000;
// The round trip a JACK test's wiring is checked with, and how long its echo
// may take before the wiring is made again.
const QByteArray kRoundTrip = Bytes::of({0xF0, 0x7D, 0x52, 0x54, 0xF7});
constexpr int kRoundTripWaitMs = 5000;
constexpr int kWiringAttempts = 3;
// Unique per run: two runs on one JACK server must not answer each other.
const QString kPortName = QStringLiteral("NQ2 SE Under Test %1").arg(QCoreApplication::applicationPid());

// A JACK server's name of this checkout's: JACK takes back a registry place
// (eight on a machine) only under the same name, so a server of a run that
// could not stop it is taken back by the next run here, as the test command
// does for its own. Copies run side by side (scripts/stress) each give a
// tag of their own in NQ2SE_JACK_COPY.
QString serverName(const char* kind) {
    const QString copy = qEnvironmentVariable("NQ2SE_JACK_COPY");
    return QStringLiteral("nq2se-%1-%2%3")
        .arg(QLatin1String(kind))
        .arg(qHash(QStringLiteral(NQ2SE_CHECKOUT)) & 0xffffffffu, 0, 16)
        .arg(copy.isEmpty() ? QString() : "-" + copy);
}

QByteArray identityReply() {
    return Bytes::of({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x46, 0x00, 0x03, 0x00, '2', '.', '1', '0', 0xF7});
}

// A JACK server of the test's own under a name of its own; stopped with its
// owner, also when the test process ends without stopping it (a failed
// assertion, a time-out, a kill): it is told to stop when its parent goes.
class JackServer {
public:
    explicit JackServer(QString name) : m_name(std::move(name)) {}
    ~JackServer() { stop(); }
    const QString& name() const { return m_name; }
    // Empty when it answers; why it does not otherwise.
    QString start() {
        if (QStandardPaths::findExecutable("jackd").isEmpty())
            return QStringLiteral("no jackd here");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("JACK_NO_AUDIO_RESERVATION", "1");
        m_jackd.setProcessEnvironment(env);
        m_jackd.setProcessChannelMode(QProcess::MergedChannels);
        const pid_t parent = ::getpid();
        m_jackd.setChildProcessModifier([parent] {
            // Stopped, not killed: a killed server keeps its registry place
            // until a server of its name starts again.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent) // the parent went before the line above
                ::raise(SIGTERM);
        });
        // Clients get 2 s for a step the server waits on (0.5 s by default):
        // beside other servers on a loaded machine an activation can take longer.
        // jackd's own asynchronous mode: a synchronous one (-S) beside others
        // stalled for good now and then, taking no client for the rest of the run.
        // Periods of 4096 frames (85 ms): with 1024, clients late for their
        // period on a loaded machine left one of them unwoken more often.
        m_jackd.start("jackd",
                      {"-n", m_name, "--no-realtime", "-t", "2000", "-d", "dummy", "-r", "48000", "-p", "4096"});
        if (!m_jackd.waitForStarted(10000))
            return QStringLiteral("jackd did not start");
        // Up once its socket takes a connection, as libjack looks for a server
        // (a socket left by a server that died takes none). Not jack_wait:
        // that is a client of the server, and a client of the program that
        // opens while one comes and goes keeps that one's cycle signal for the
        // next client given its number (jackd2 1.9.21's libjack), which then
        // never runs: the whole graph stalls.
        QElapsedTimer clock;
        clock.start();
        while (!takesConnections() && m_jackd.state() == QProcess::Running && clock.elapsed() < 20000)
            m_jackd.waitForFinished(20);
        if (!takesConnections() || m_jackd.state() != QProcess::Running) {
            const QString said = saidBesidesItsBanner(m_jackd.readAll());
            stop();
            return QStringLiteral("the JACK server %1 did not start: %2").arg(m_name, said);
        }
        return {};
    }
    void stop() {
        if (m_jackd.state() == QProcess::NotRunning)
            return;
        resume();
        // Killed, a server would keep its place in jackd2's registry of
        // servers for good (eight at most on a machine): it gets time to stop.
        m_jackd.terminate();
        if (!m_jackd.waitForFinished(60000))
            m_jackd.kill();
        m_jackd.waitForFinished(5000);
    }
    // As a server that is stopping slowly holds its clients. A held server
    // takes its stop only once it goes on: a watcher lets it go on if the
    // test process ends while it is held.
    bool hold() {
        m_watcher.start("sh", {"-c", "while kill -0 $0 2>/dev/null; do sleep 0.2; done; kill -CONT $1",
                               QString::number(::getpid()), QString::number(pid())});
        m_watcher.waitForStarted(10000);
        return m_held = ::kill(pid(), SIGSTOP) == 0;
    }
    void resume() {
        if (m_held)
            ::kill(pid(), SIGCONT);
        m_held = false;
        if (m_watcher.state() != QProcess::NotRunning) {
            m_watcher.kill();
            m_watcher.waitForFinished(5000);
        }
    }
    pid_t pid() const { return static_cast<pid_t>(m_jackd.processId()); }
    bool running() const { return m_jackd.state() == QProcess::Running; }

private:
    // What jackd said, on one line, without the version and licence it
    // begins with: why it did not start comes last ("Too many servers
    // already active" where the machine holds all it can).
    static QString saidBesidesItsBanner(const QByteArray& output) {
        QStringList kept;
        for (const QString& line : QString::fromLocal8Bit(output).split('\n', Qt::SkipEmptyParts)) {
            static const QStringList banner = {"jackdmp ", "Copyright ", "This is free software",
                                               "under certain conditions"};
            if (std::none_of(banner.begin(), banner.end(),
                             [&](const QString& b) { return line.startsWith(b); }))
                kept << line.trimmed();
        }
        return kept.isEmpty() ? QStringLiteral("(it said nothing)") : kept.join(QStringLiteral("; "));
    }
    bool takesConnections() const {
        const QByteArray path = QByteArray::fromStdString(JackBackend::Jack2Socket(
            m_name.toUtf8().constData(), ::getuid(), qEnvironmentVariableIsSet("JACK_PROMISCUOUS_SERVER")));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        const bool taken = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return taken;
    }

    QString m_name;
    QProcess m_jackd;
    QProcess m_watcher;
    bool m_held = false;
};

// JACK_DEFAULT_SERVER for this process and the ones it starts, for a scope.
class UsingServer {
public:
    explicit UsingServer(const QString& name) : m_previous(qgetenv("JACK_DEFAULT_SERVER")) {
        qputenv("JACK_DEFAULT_SERVER", name.toUtf8());
    }
    ~UsingServer() { qputenv("JACK_DEFAULT_SERVER", m_previous); }

private:
    QByteArray m_previous;
};

// The fake instrument in a process of its own, its ports named name.
class FakeProcess {
public:
    ~FakeProcess() { switchOff(); }
    bool switchOn(const QString& name, QStringList extra = {}) {
        m_fake.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_fake.start(QStringLiteral(NQ2SE_FAKE_INSTRUMENT), QStringList{"--api", "jack", "--name", name} + extra);
        if (!m_fake.waitForStarted(10000))
            return false;
        while (!m_fake.canReadLine() && m_fake.state() == QProcess::Running)
            m_fake.waitForReadyRead(kWaitMs);
        return m_fake.canReadLine() && m_fake.readLine() == "ready\n";
    }
    void switchOff() {
        if (m_fake.state() == QProcess::NotRunning)
            return;
        m_fake.closeWriteChannel();
        if (!m_fake.waitForFinished(10000))
            m_fake.kill();
        m_fake.waitForFinished(5000);
    }
    QProcess& process() { return m_fake; }

private:
    QProcess m_fake;
};

// The test's one place among the machine's JACK servers (eight at most): the
// shared server, with the echoing fake the plain tests talk to, runs only
// while no test runs a server of its own, and a test with a server of its own
// stops it first. Never two servers of the test at once.
class SharedJack {
public:
    SharedJack() : m_server(serverName("jack-test")) { s_current = this; }
    ~SharedJack() {
        down();
        s_current = nullptr;
    }
    const QString& name() const { return m_server.name(); }
    // Empty once the server runs with the fake on it; why not otherwise.
    static QString Up() { return s_current ? s_current->up() : QStringLiteral("no shared JACK server"); }
    static void Down() {
        if (s_current)
            s_current->down();
    }

private:
    QString up() {
        if (m_server.running() && m_fake.process().state() == QProcess::Running)
            return {};
        down();
        if (const QString why = m_server.start(); !why.isEmpty())
            return why;
        if (!m_fake.switchOn(kPortName, {"--echo"})) {
            const int exit = m_fake.process().exitCode();
            down();
            return QStringLiteral("the fake instrument did not start (exit %1)").arg(exit);
        }
        return {};
    }
    void down() {
        m_fake.switchOff();
        m_server.stop();
    }
    JackServer m_server;
    FakeProcess m_fake;
    static inline SharedJack* s_current = nullptr;
};

// The display name of the fake's port among the names the program listed.
QString listedName(int count, const std::array<QString, MIDI_Module::kMaxPorts + 1>& names,
                   const QString& portName = kPortName) {
    for (int i = 1; i <= count; ++i) {
        if (names[static_cast<size_t>(i)].endsWith(QLatin1Char(':') + portName))
            return names[static_cast<size_t>(i)];
    }
    return {};
}

QString listing() {
    QString s = "sources:";
    for (int i = 1; i <= MIDI_Module::MIDIPORT_IN_COUNT; ++i)
        s += " [" + MIDI_Module::MIDIPORT_IN_NAME[static_cast<size_t>(i)] + "]";
    s += " destinations:";
    for (int i = 1; i <= MIDI_Module::MIDIPORT_OUT_COUNT; ++i)
        s += " [" + MIDI_Module::MIDIPORT_OUT_NAME[static_cast<size_t>(i)] + "]";
    return s + " saved in: " + MIDI_Module::MIDI_IN_STRING + " out: " + MIDI_Module::MIDI_OUT_STRING +
           " connected in: " + QString::number(MIDI_Module::MIDI_IN_NUMBER) +
           " out: " + QString::number(MIDI_Module::MIDI_OUT_NUMBER);
}

// The server's list of ports and connections.
QByteArray jackConnections() {
    QProcess lsp;
    lsp.start("jack_lsp", {"-c"});
    lsp.waitForFinished(10000);
    return lsp.readAllStandardOutput();
}

// Whether the server's list of ports and connections holds the text.
bool jackLists(const QByteArray& text) {
    return jackConnections().contains(text);
}

// Whether the server lists the port from connected to a port of the client to.
bool jackConnects(const QString& from, const QString& to) {
    bool under = false;
    for (const QByteArray& line : jackConnections().split('\n')) {
        if (!line.startsWith(' '))
            under = line == from.toUtf8();
        else if (under && line.trimmed().startsWith(to.toUtf8() + ':'))
            return true;
    }
    return false;
}

// The program's client closed, as the server has it. The next one opens only
// then: a client that opens while another comes and goes can keep that one's
// cycle signal and never run (jackd2 1.9.21).
[[nodiscard]] bool programsClientGone() {
    return TestSupport::WaitFor([] { return !jackLists("NQ2SE Editor"); }, kWaitMs);
}

std::unique_ptr<MidiClient> jackClient(const QString& name) {
    return std::make_unique<JackBackend>(name);
}

// The saved ports connected, at the start or as soon as the client found
// them (it says so itself: nothing but the event loop turns here).
[[nodiscard]] bool connectedByName() {
    return TestSupport::WaitFor(
        [] { return MIDI_Module::MIDI_IN_NUMBER >= 0 && MIDI_Module::MIDI_OUT_NUMBER >= 0; }, kWaitMs);
}

class JackIntegration : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString why = SharedJack::Up(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString(); // the machine's state, not the program's fault
        Platform::MidiClientFactory = jackClient;
        MacModule::MACX = true;
        Model_Module::Set_Model_NQE();
        NQ1_MIDI_Module::FIFO_Receive = [this](const MemoryBlock& m) { received.push_back(m.toByteArray()); };
        ASSERT_TRUE(programsClientGone()) << "the test before left it: " << jackConnections().toStdString();

        // First start: find the fake's ports by listing; then save their names
        // and start again, so the ports are connected the way a user's are.
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        QString in, out;
        ASSERT_TRUE(TestSupport::WaitFor(
            [&] {
                MIDI_OSX_Module::GetDeviceNamesOSX();
                in = listedName(MIDI_Module::MIDIPORT_IN_COUNT, MIDI_Module::MIDIPORT_IN_NAME);
                out = listedName(MIDI_Module::MIDIPORT_OUT_COUNT, MIDI_Module::MIDIPORT_OUT_NAME);
                return !in.isEmpty() && !out.isEmpty();
            },
            kWaitMs))
            << "the fake instrument's ports never showed up";
        MIDI_Module::MIDI_IN_STRING = in;
        MIDI_Module::MIDI_OUT_STRING = out;
        MIDI_Module::MIDI_KBD_STRING.clear();
        MIDI_Module::ReadWriteMIDI("W");
        // jackd2 1.9.21 beside other servers on a loaded machine now and then
        // stops waking a client that another client feeds, once the graph
        // changed (seen: the fake's input stood still while every other
        // client ran, until the next client of the program was wired). The
        // tests ask only once, so a round trip is made to work first: if
        // its echo does not come back, the program's client is opened and
        // wired again, as a user would start again.
        bool echoed = false;
        for (int attempt = 1; attempt <= kWiringAttempts && !echoed; ++attempt) {
            MIDI_OSX_Module::KillMIDI_OSX();
            ASSERT_TRUE(programsClientGone()) << jackConnections().toStdString();
            MIDI_OSX_Module::Initialize_MIDI_OSX();
            ASSERT_TRUE(connectedByName()) << listing().toStdString();
            // A reply needs the input wired as the server has it, not only
            // chosen: one that comes before is lost (the sends themselves
            // wait for the output's connection).
            ASSERT_TRUE(TestSupport::WaitFor(
                [&] { return jackConnects(in, QStringLiteral("NQ2SE Editor")); }, kWaitMs))
                << jackConnections().toStdString();
            MIDI_Module::Send_sysex(kRoundTrip);
            echoed = TestSupport::WaitFor(
                [&] { return std::find(received.begin(), received.end(), kRoundTrip) != received.end(); },
                kRoundTripWaitMs);
        }
        ASSERT_TRUE(echoed) << "no round trip after " << kWiringAttempts << " wirings: "
                            << jackConnections().toStdString();
        received.clear();
    }
    void TearDown() override {
        MIDI_OSX_Module::KillMIDI_OSX();
        NQ1_MIDI_Module::FIFO_Receive = nullptr;
        Platform::MidiClientFactory = nullptr;
        Platform::WritesBeside::Wait(10000); // what the close handed is written first
        QFile::remove(MIDI_Module::SettingsFilePath());
    }
    bool waitForReceived(size_t count) {
        return TestSupport::WaitFor([&] { return received.size() >= count; }, kWaitMs);
    }
    // What the fake echoed of the non-commercial id: the identity replies that
    // the connection's own requests bring (a connection made late asks again)
    // are not among them.
    std::vector<QByteArray> echoes() const {
        std::vector<QByteArray> out;
        for (const QByteArray& m : received)
            if (m.startsWith(Bytes::of({0xF0, 0x7D})))
                out.push_back(m);
        return out;
    }
    bool waitForEchoes(size_t count) {
        return TestSupport::WaitFor([&] { return echoes().size() >= count; }, kWaitMs);
    }
    qsizetype identityReplies() const { return std::count(received.begin(), received.end(), identityReply()); }
    std::vector<QByteArray> received;
};

TEST_F(JackIntegration, IdentityRequestOutIdentityReplyIn) {
    MIDI_Module::POLL();
    ASSERT_TRUE(waitForReceived(1));
    EXPECT_EQ(received.front(), identityReply());
}

TEST_F(JackIntegration, OurOwnPortsAreNeverListed) {
    MIDI_Module::POLL(); // the output port is open too now
    ASSERT_TRUE(waitForReceived(1));
    MIDI_OSX_Module::GetDeviceNamesOSX();
    for (const auto* list : {&MIDI_OSX_Module::realSources, &MIDI_OSX_Module::realDestinations}) {
        for (const MidiEndpoint& e : *list)
            EXPECT_FALSE(e.backendName.startsWith("NQ2SE Editor")) << e.backendName.toStdString();
    }
    EXPECT_FALSE(listing().contains("NQ2SE Editor")) << listing().toStdString();
}

TEST_F(JackIntegration, SysexAsLongAsJackCarriesComesBackIntact) {
    QByteArray message(JackBackend::kMaxMessage, '\0');
    message[0] = char(0xF0);
    message[1] = char(0x7D); // the fake echoes the non-commercial id
    for (qsizetype i = 2; i < message.size() - 1; ++i)
        message[i] = char(i % 128);
    message[message.size() - 1] = char(0xF7);
    MIDI_Module::Send_sysex(message);
    ASSERT_TRUE(waitForEchoes(1)) << jackConnections().toStdString() << " received " << received.size();
    ASSERT_EQ(echoes().front().size(), message.size());
    EXPECT_EQ(echoes().front(), message);
}

// Many messages at once, more than one period carries: each arrives once,
// whole and in order.
TEST_F(JackIntegration, AStreamOfMessagesArrivesWholeOnceAndInOrder) {
    std::vector<QByteArray> sent;
    for (int i = 0; i < 300; ++i) {
        QByteArray message(1 + i * 7 % 900, char(i % 128));
        message.prepend(Bytes::of({0xF0, 0x7D, static_cast<uint8_t>(i / 128), static_cast<uint8_t>(i % 128)}));
        message.append(char(0xF7));
        sent.push_back(message);
        MIDI_Module::Send_sysex(message);
    }
    ASSERT_TRUE(waitForEchoes(sent.size())) << echoes().size() << " of " << sent.size();
    EXPECT_EQ(echoes(), sent);
}

TEST_F(JackIntegration, ALongerMessageIsRefusedWithALogLineNotLostSilently) {
    const QByteArray before = MIDI_Module::SysexSend;
    QByteArray message(JackBackend::kMaxMessage + 1, '\x01');
    message[0] = char(0xF0);
    message[1] = char(0x7D);
    message[message.size() - 1] = char(0xF7);
    testing::internal::CaptureStderr();
    EXPECT_THROW(MIDI_Module::Send_sysex(message), std::runtime_error);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("refused"), std::string::npos) << log;
    EXPECT_EQ(MIDI_Module::SysexSend, before);

    // The connection still works after the refusal: its request brings a reply of its own.
    const qsizetype replies = identityReplies();
    MIDI_Module::POLL();
    EXPECT_TRUE(TestSupport::WaitFor([&] { return identityReplies() > replies; }, kWaitMs));
}


// A fake of its own under the name given, connected by name as at start-up,
// that a test switches off and on while the program runs.
class FakeOnJack : public ::testing::Test {
protected:
    explicit FakeOnJack(const QString& portName) : name(portName) {}

    // The program on the JACK backend, what it receives kept in received.
    void useTheJackBackend() {
        Platform::MidiClientFactory = factory;
        MacModule::MACX = true;
        Model_Module::Set_Model_NQE();
        NQ1_MIDI_Module::FIFO_Receive = [this](const MemoryBlock& m) {
            received.push_back(m.toByteArray());
            if (Connection::OutputWired() && Connection::InputWired())
                receivedWired.push_back(m.toByteArray());
        };
    }

    // The program's ports connected to the fake's, found by their names.
    void connectToTheFake() {
        useTheJackBackend();
        ASSERT_TRUE(programsClientGone()) << "the test before left it: " << jackConnections().toStdString();
        ASSERT_TRUE(switchOn());
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        QString in, out;
        ASSERT_TRUE(TestSupport::WaitFor(
            [&] {
                MIDI_OSX_Module::GetDeviceNamesOSX();
                in = listedName(MIDI_Module::MIDIPORT_IN_COUNT, MIDI_Module::MIDIPORT_IN_NAME, name);
                out = listedName(MIDI_Module::MIDIPORT_OUT_COUNT, MIDI_Module::MIDIPORT_OUT_NAME, name);
                return !in.isEmpty() && !out.isEmpty();
            },
            kWaitMs));
        MIDI_OSX_Module::KillMIDI_OSX();
        ASSERT_TRUE(programsClientGone()) << jackConnections().toStdString();
        saveNames(in, out);
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        ASSERT_TRUE(connectedByName()) << listing().toStdString();
    }
    static void saveNames(const QString& in, const QString& out) {
        MIDI_Module::MIDI_IN_STRING = in;
        MIDI_Module::MIDI_OUT_STRING = out;
        MIDI_Module::MIDI_KBD_STRING.clear();
        MIDI_Module::ReadWriteMIDI("W");
    }
    void disconnect() {
        MIDI_OSX_Module::KillMIDI_OSX();
        fake.switchOff();
        NQ1_MIDI_Module::FIFO_Receive = nullptr;
        Platform::MidiClientFactory = nullptr;
        Platform::WritesBeside::Wait(10000); // what the close handed is written first
        QFile::remove(MIDI_Module::SettingsFilePath());
        if (MIDI_IO::exists())
            delete &MIDI_IO::instance();
        InstrumentPresence::Away = false;
        InstrumentPresence::Forget();
    }
    bool switchOn() { return fake.switchOn(name, {"--echo"}); }
    void switchOff() { fake.switchOff(); }
    // A SysEx the fake echoes, sent and come back; a message sent while the
    // connection is still being made waits for it, so one send does.
    [[nodiscard]] bool roundTrip(char tag) {
        const QByteArray message = Bytes::of({0xF0, 0x7D, 0x01, static_cast<uint8_t>(tag), 0xF7});
        forgetReceived();
        MIDI_Module::Send_sysex(message);
        return TestSupport::WaitFor(
            [&] { return std::find(received.begin(), received.end(), message) != received.end(); }, kWaitMs);
    }
    // The identity reply, come in after the start-up requests went out again.
    // (Under load JACK may carry a message twice: an echo sent before may come
    // in again first.) A reply to a request of the connection before can come
    // in late, before the ports are wired again: only one that came in with
    // both wired counts (told apart as it comes in: one that comes as they are
    // wired is not missed).
    [[nodiscard]] bool identityCameBack() {
        return TestSupport::WaitFor(
            [&] {
                return std::find(receivedWired.begin(), receivedWired.end(), identityReply()) !=
                       receivedWired.end();
            },
            kWaitMs);
    }
    void forgetReceived() {
        received.clear();
        receivedWired.clear();
    }

    std::string receivedList() const {
        std::string s = "received:";
        for (const QByteArray& m : received)
            s += " [" + m.toHex(' ').toStdString() + "]";
        return s;
    }

    const QString name;
    FakeProcess fake;
    std::vector<QByteArray> received;
    std::vector<QByteArray> receivedWired; // what came in with both directions wired
    std::function<std::unique_ptr<MidiClient>(const QString&)> factory = jackClient;
};

// A second fake, switched off and on while the program runs: its ports go
// and come back under the same names.
class JackInstrumentSwitchedOffAndOn : public FakeOnJack {
protected:
    JackInstrumentSwitchedOffAndOn() : FakeOnJack(kPortName + QStringLiteral(" B")) {}
    void SetUp() override {
        if (const QString why = SharedJack::Up(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        connectToTheFake();
    }
    void TearDown() override { disconnect(); }
};

TEST_F(JackInstrumentSwitchedOffAndOn, ComesBackWholeInBothDirectionsWithItsIdentityAskedAgain) {
    for (const bool seenWhileOff : {true, false}) {
        SCOPED_TRACE(seenWhileOff ? "a look while it was off" : "off and on between two looks");
        ASSERT_TRUE(roundTrip(1)) << listing().toStdString();
        switchOff();
        if (seenWhileOff) {
            ASSERT_TRUE(TestSupport::WaitFor(
                [] { return MIDI_Module::MIDI_OUT_NUMBER < 0 && MIDI_Module::MIDI_IN_NUMBER < 0; }, kWaitMs))
                << "the server said its ports went";
        }
        forgetReceived();
        ASSERT_TRUE(switchOn());
        // The start-up requests again: the identity reply comes in through the input.
        ASSERT_TRUE(identityCameBack()) << listing().toStdString() << " " << receivedList();
        EXPECT_TRUE(roundTrip(2)) << "what is sent reaches it again";
        // Within the guard's gap the next return would wait: the round ends once it has passed.
        ASSERT_TRUE(TestSupport::WaitFor(MIDI_OSX_Module::ReconnectGapPassed, kWaitMs));
    }
}

// A JACK server of the test's own (never the default one others use), that
// the test stops, holds and starts under the running program.
class JackServerOfItsOwn : public FakeOnJack {
protected:
    explicit JackServerOfItsOwn(const QString& portName = kPortName + QStringLiteral(" C"))
        : FakeOnJack(portName), server(serverName("own")), usingIt(server.name()) {}
    void SetUp() override {
        SharedJack::Down(); // one server place at a time
        if (const QString why = server.start(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        connectToTheFake();
    }
    void TearDown() override {
        server.resume();
        disconnect();
        server.stop();
    }
    JackServer server;
    UsingServer usingIt;
};

TEST_F(JackServerOfItsOwn, StoppedAndStartedUnderTheProgramItStaysUpSaysSoAndFindsThePortsAgainByName) {
    ASSERT_TRUE(roundTrip(1));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first stop" : "second stop");
        server.stop();
        switchOff(); // its server went: the fake instrument is gone too
        ASSERT_TRUE(TestSupport::WaitFor([] { return MIDI_OSX_Module::client->serviceStopped(); }, kWaitMs))
            << "the server's shutdown is told, not looked for";
        EXPECT_FALSE(MIDI_OSX_Module::client->isValid());
        ASSERT_TRUE(TestSupport::WaitFor([] { return MIDI_Module::MIDI_OUT_NUMBER == -1; }, kWaitMs));
        EXPECT_EQ(Connection::instance().text(), "Not Connected: the MIDI server stopped");
        EXPECT_TRUE(InstrumentPresence::Away) << "edits are kept as while the instrument is away";
        MIDI_IO::instance().ShowPorts();
        EXPECT_TRUE(MIDI_IO::instance().NoMidiService->text().startsWith("The MIDI server stopped"));
        // Sends go nowhere without a word thrown, and closing waits for nothing.
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(MIDI_Module::Send_sysex(Bytes::of({0xF0, 0x7D, 0x01, 0x09, 0xF7})));
        EXPECT_NO_THROW(MIDI_Module::Send_CC(0xB0, 7, 100));
        testing::internal::GetCapturedStderr();
        MIDI_OSX_Module::MIDI_OUT_OSX_DEACTIVATE();

        if (const QString why = server.start(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString(); // the machine's state, not the program's fault
        ASSERT_TRUE(switchOn());
        forgetReceived();
        ASSERT_TRUE(identityCameBack()) << listing().toStdString();
        EXPECT_FALSE(MIDI_OSX_Module::client->serviceStopped());
        EXPECT_TRUE(roundTrip(2)) << "what is sent reaches it again";
        // The next return would wait for the gap: the round ends once it has passed.
        ASSERT_TRUE(TestSupport::WaitFor(MIDI_OSX_Module::ReconnectGapPassed, kWaitMs));
    }
}

// A server that stops answering (held with SIGSTOP, as one that is stopping
// slowly holds its clients): no look, send or close waits for it, the
// instrument stays connected until the server says it went, and the close at
// quit leaves the client to the end of the process after its short wait.
TEST_F(JackServerOfItsOwn, AHeldServerHoldsUpNoLookNoSendAndNoCloseAtQuit) {
    ASSERT_TRUE(roundTrip(1));
    ASSERT_TRUE(server.hold());
    const int leftOpen = JackBackend::LeftOpen();
    QElapsedTimer clock;
    clock.start();
    for (int look = 0; look < 3; ++look)
        MIDI_OSX_Module::FollowPortChanges();
    MIDI_Module::Send_sysex(Bytes::of({0xF0, 0x7D, 0x01, 0x05, 0xF7}));
    MIDI_OSX_Module::MIDI_OUT_OSX_DEACTIVATE();
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    const qint64 used = clock.elapsed();
    EXPECT_LT(used, 1000) << "a look, a send or a close waited for the server";
    EXPECT_GE(MIDI_Module::MIDI_OUT_NUMBER, 0) << "a server that does not answer is not one that went";
    EXPECT_GE(MIDI_Module::MIDI_IN_NUMBER, 0);
    EXPECT_FALSE(MIDI_OSX_Module::client->serviceStopped());

    clock.restart();
    testing::internal::CaptureStderr();
    MIDI_OSX_Module::KillMIDI_OSX();
    const qint64 closing = clock.elapsed();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_LT(closing, JackBackend::kCloseWaitMs + 1000) << "the quit's close waited for the server";
    EXPECT_EQ(JackBackend::LeftOpen(), leftOpen + 1) << log;

    // Once the server answers again a new start connects as ever.
    server.resume();
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    ASSERT_TRUE(connectedByName()) << listing().toStdString();
    EXPECT_TRUE(roundTrip(2)) << "what is sent reaches it once the server answers";
}

// The client a stopped server took along is never closed: libjack's close of
// it can wait for ever, under the lock every open of the process takes too,
// and the program then never connected again. It is let go and kept, unused,
// to the end of the process, and each next server is found without a restart.
class JackLostClientIsLetGo : public JackServerOfItsOwn {
protected:
    JackLostClientIsLetGo() : JackServerOfItsOwn(kPortName + QStringLiteral(" F")) {}
    struct Seen {
        std::mutex mutex;
        std::condition_variable changed;
        int letGo = 0;
    };
    void SetUp() override {
        factory = [seen = seen](const QString& clientName) -> std::unique_ptr<MidiClient> {
            return std::make_unique<JackBackend>(
                clientName, JackBackend::kOpenWaitMs, [seen](JackBackend::OpenStep at) {
                    if (at != JackBackend::OpenStep::LostLetGo)
                        return;
                    std::lock_guard lock(seen->mutex);
                    ++seen->letGo;
                    seen->changed.notify_all();
                });
        };
        JackServerOfItsOwn::SetUp();
    }
    bool letGoTimes(int times) {
        std::unique_lock lock(seen->mutex);
        return seen->changed.wait_for(lock, std::chrono::milliseconds(kWaitMs),
                                      [&] { return seen->letGo >= times; });
    }
    const std::shared_ptr<Seen> seen = std::make_shared<Seen>();
};

TEST_F(JackLostClientIsLetGo, EveryNextServerIsFoundWithoutARestart) {
    ASSERT_TRUE(roundTrip(1));
    // Each open after the first frees the client the server before took along.
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        server.stop();
        switchOff();
        ASSERT_TRUE(TestSupport::WaitFor([] { return MIDI_OSX_Module::client->serviceStopped(); }, kWaitMs));
        MIDI_IO::instance().ShowPorts();
        EXPECT_FALSE(MIDI_IO::instance().NoMidiService->text().contains("start the program again"))
            << MIDI_IO::instance().NoMidiService->text().toStdString();
        // Looks, sends and closes of ports wait for nothing meanwhile.
        QElapsedTimer clock;
        clock.start();
        MIDI_OSX_Module::FollowPortChanges();
        testing::internal::CaptureStderr();
        MIDI_Module::Send_sysex(Bytes::of({0xF0, 0x7D, 0x01, 0x05, 0xF7}));
        testing::internal::GetCapturedStderr();
        MIDI_OSX_Module::MIDI_OUT_OSX_DEACTIVATE();
        EXPECT_LT(clock.elapsed(), 1000) << "a look, a send or a port's close waited for the lost client";

        if (const QString why = server.start(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString(); // the machine's state, not the program's fault
        ASSERT_TRUE(switchOn());
        forgetReceived();
        ASSERT_TRUE(identityCameBack()) << "the next server was not found: " << listing().toStdString();
        EXPECT_TRUE(roundTrip(char(round + 1)))
            << "what is sent reaches it again: " << listing().toStdString() << " " << receivedList() << "\n"
            << jackConnections().toStdString();
        // The next return would wait for the gap: the round ends once it has passed.
        ASSERT_TRUE(TestSupport::WaitFor(MIDI_OSX_Module::ReconnectGapPassed, kWaitMs));
    }
    EXPECT_TRUE(letGoTimes(4)) << "each lost client was let go";
}

// A lost client holds up no close of the program's MIDI and is not left
// open: nothing of it is waited for.
TEST_F(JackLostClientIsLetGo, ItHoldsUpNoCloseOfTheProgramsMidi) {
    ASSERT_TRUE(roundTrip(1));
    server.stop();
    switchOff();
    ASSERT_TRUE(TestSupport::WaitFor([] { return MIDI_OSX_Module::client->serviceStopped(); }, kWaitMs));
    const int leftOpen = JackBackend::LeftOpen();
    QElapsedTimer clock;
    clock.start();
    testing::internal::CaptureStderr();
    MIDI_OSX_Module::KillMIDI_OSX();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_LT(clock.elapsed(), JackBackend::kCloseWaitMs + 1000) << "the close waited for the lost client";
    EXPECT_EQ(JackBackend::LeftOpen(), leftOpen) << log;
    EXPECT_TRUE(letGoTimes(1));
}

// The server runs but takes the program's client in slowly (as while it
// still holds the name of a killed run of the program): the program takes it
// as found, says it has not taken the program in yet instead of "looking for
// the MIDI server", and connects once it answers.
class JackServerSlowToTakeTheClient : public JackServerOfItsOwn {
protected:
    JackServerSlowToTakeTheClient() : JackServerOfItsOwn(kPortName + QStringLiteral(" H")) {}
    struct Holding {
        std::mutex mutex;
        std::condition_variable changed;
        bool reached = false;
        bool letGo = false;
    };
    void SetUp() override {
        SharedJack::Down(); // one server place at a time
        if (const QString why = server.start(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        factory = [holding = holding](const QString& clientName) -> std::unique_ptr<MidiClient> {
            return std::make_unique<JackBackend>(
                clientName, JackBackend::kOpenWaitMs, [holding](JackBackend::OpenStep at) {
                    if (at != JackBackend::OpenStep::Opening)
                        return;
                    std::unique_lock lock(holding->mutex);
                    holding->reached = true;
                    holding->changed.notify_all();
                    holding->changed.wait(lock, [&] { return holding->letGo; });
                });
        };
        useTheJackBackend();
        ASSERT_TRUE(switchOn());
        // Its ports as the fake's clients get them on a fresh server: its input first.
        saveNames("nq2se-fake-01:" + name, "nq2se-fake:" + name);
    }
    void TearDown() override {
        letGo();
        JackServerOfItsOwn::TearDown();
    }
    void letGo() {
        std::lock_guard lock(holding->mutex);
        holding->letGo = true;
        holding->changed.notify_all();
    }
    const std::shared_ptr<Holding> holding = std::make_shared<Holding>();
};

TEST_F(JackServerSlowToTakeTheClient, ItIsTakenAsFoundAndSaidSoAndConnectsOnceItAnswers) {
    testing::internal::CaptureStderr();
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("still looking"), std::string::npos) << log;
    EXPECT_EQ(log.find("no MIDI service"), std::string::npos) << log;
    EXPECT_TRUE(MIDI_OSX_Module::client->serviceBusy());
    EXPECT_FALSE(MIDI_OSX_Module::client->serviceSought()) << "a server that runs is not looked for";
    Connection::instance().Asked();
    EXPECT_EQ(Connection::instance().text(), Connection::BusyText());
    MIDI_IO::instance().ShowPorts();
    EXPECT_TRUE(MIDI_IO::instance().NoMidiService->text().startsWith("The MIDI server runs"))
        << MIDI_IO::instance().NoMidiService->text().toStdString();

    letGo();
    ASSERT_TRUE(connectedByName()) << listing().toStdString();
    EXPECT_FALSE(MIDI_OSX_Module::client->serviceBusy());
    ASSERT_TRUE(identityCameBack()) << "the start-up requests went out once it answered";
    EXPECT_TRUE(roundTrip(1));
}

// The program started while no server runs: it says it looks for one, and
// connects the saved ports by name once a server and the instrument are
// there, with nothing but its own event loop turning.
class JackServerStartedAfterTheProgram : public JackServerOfItsOwn {
protected:
    JackServerStartedAfterTheProgram() : JackServerOfItsOwn(kPortName + QStringLiteral(" D")) {}
    void SetUp() override {
        if (QStandardPaths::findExecutable("jackd").isEmpty())
            GTEST_SKIP() << "no jackd here";
        SharedJack::Down(); // one server place at a time
        useTheJackBackend();
    }
};

TEST_F(JackServerStartedAfterTheProgram, ThenTheSavedPortsAreConnectedByName) {
    // On a fresh server the fake's clients get these names: its input first.
    saveNames("nq2se-fake-01:" + name, "nq2se-fake:" + name);
    testing::internal::CaptureStderr();
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("still looking"), std::string::npos) << "not told it works offline for good: " << log;
    ASSERT_TRUE(MIDI_OSX_Module::client->serviceSought());
    EXPECT_FALSE(MIDI_OSX_Module::client->serviceStopped()) << "none ran: nothing stopped";
    MIDI_IO::instance().ShowPorts();
    EXPECT_TRUE(MIDI_IO::instance().NoMidiService->text().startsWith("Looking for the MIDI server"))
        << MIDI_IO::instance().NoMidiService->text().toStdString();
    Connection::instance().Asked();
    EXPECT_EQ(Connection::instance().text(), "Not Connected: looking for the MIDI server");

    if (const QString why = server.start(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString(); // the machine's state, not the program's fault
    EXPECT_TRUE(TestSupport::WaitFor(
        [] {
            return Connection::instance().text() ==
                   "Not Connected: the instrument's ports are not there. Switch it on, or choose them in "
                   "MIDI Setup.";
        },
        kWaitMs))
        << "a server found says what is missing now: " << Connection::instance().text().toStdString();
    EXPECT_TRUE(MIDI_OSX_Module::client->isValid());
    ASSERT_TRUE(switchOn());
    ASSERT_TRUE(connectedByName()) << listing().toStdString();
    EXPECT_EQ(MIDI_Module::MIDI_IN_STRING, "nq2se-fake-01:" + name);
    EXPECT_EQ(MIDI_Module::MIDI_OUT_STRING, "nq2se-fake:" + name);
    ASSERT_TRUE(identityCameBack()) << "the start-up requests went out once it was found";
    EXPECT_TRUE(roundTrip(1));
}

// A new user (no ports saved) starts the program, then the JACK server, then
// the instrument, whose two ports appear one after the other (as a USB
// interface or a loaded machine may register them), in either order: each
// side is connected by name as its port appears, and while one is missing
// the status line says which.
class JackInstrumentPortsApart : public JackServerOfItsOwn {
protected:
    JackInstrumentPortsApart() : JackServerOfItsOwn(QStringLiteral("Vantrell Tarvo")) {}
    void SetUp() override {
        if (QStandardPaths::findExecutable("jackd").isEmpty())
            GTEST_SKIP() << "no jackd here";
        SharedJack::Down(); // one server place at a time
        useTheJackBackend();
    }
    static QString status() { return Connection::instance().text(); }
};

TEST_F(JackInstrumentPortsApart, EachSideIsConnectedByNameWhenItsPortAppears) {
    struct Case {
        bool outputFirst;
        const char* missing; // the status line between the two ports
    };
    const Case cases[] = {
        {false, "Not Connected: the instrument's port for MIDI IN is not there. Choose it in MIDI Setup."},
        {true, "Not Connected: the instrument's port for MIDI OUT is not there. Choose it in MIDI Setup."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outputFirst ? "its output port first" : "its input port first");
        // A first start: no settings file, nothing remembered.
        Platform::WritesBeside::Wait(10000); // what the close handed is written first
        QFile::remove(MIDI_Module::SettingsFilePath());
        for (QString* remembered :
             {&MIDI_Module::MIDI_IN_STRING, &MIDI_Module::MIDI_OUT_STRING, &MIDI_Module::MIDI_KBD_STRING})
            remembered->clear();
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        MIDI_Module::POLL(); // as the main window asks at its opening
        ASSERT_TRUE(MIDI_OSX_Module::client->serviceSought());
        if (const QString why = server.start(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString(); // the machine's state, not the program's fault
        EXPECT_TRUE(TestSupport::WaitFor(
            [] {
                return status() == "Not Connected: no MIDI port is chosen for the instrument. Choose its "
                                   "ports in MIDI Setup.";
            },
            kWaitMs))
            << status().toStdString();

        // The second port comes at a line on the fake's input, long after the first.
        QStringList apart{"--ports-apart", "600000"};
        if (c.outputFirst)
            apart << "--output-first";
        ASSERT_TRUE(fake.switchOn(name, apart));
        int& first = c.outputFirst ? MIDI_Module::MIDI_IN_NUMBER : MIDI_Module::MIDI_OUT_NUMBER;
        int& second = c.outputFirst ? MIDI_Module::MIDI_OUT_NUMBER : MIDI_Module::MIDI_IN_NUMBER;
        ASSERT_TRUE(TestSupport::WaitFor([&] { return first >= 0; }, kWaitMs)) << listing().toStdString();
        EXPECT_LT(second, 0) << listing().toStdString();
        EXPECT_TRUE(TestSupport::WaitFor([&] { return status() == c.missing; }, kWaitMs))
            << status().toStdString();

        fake.process().write("\n");
        ASSERT_TRUE(connectedByName()) << "the side that came second: " << listing().toStdString();
        EXPECT_TRUE(MIDI_Module::MIDI_IN_STRING.endsWith(":Vantrell Tarvo")) << listing().toStdString();
        EXPECT_TRUE(MIDI_Module::MIDI_OUT_STRING.endsWith(":Vantrell Tarvo")) << listing().toStdString();
        EXPECT_TRUE(identityCameBack()) << "asked who it is once both sides were there; " << receivedList()
                                        << " " << jackConnections().toStdString();

        MIDI_OSX_Module::KillMIDI_OSX();
        fake.switchOff();
        server.stop();
        forgetReceived();
    }
}

// The server stops while the client opens, at each step of the open (the
// client's thread waits there until the server has stopped): the client
// notices that it went, lists nothing of it, and finds the next server itself.
class JackServerStoppedWhileTheClientOpens : public ::testing::Test {
protected:
    JackServerStoppedWhileTheClientOpens() : server(serverName("own")), usingIt(server.name()) {}
    void SetUp() override { SharedJack::Down(); } // one server place at a time
    void TearDown() override {
        fake.switchOff();
        server.stop();
    }
    // The client's thread stops at one step of the open until let go.
    struct Holding {
        std::mutex mutex;
        std::condition_variable changed;
        bool reached = false;
        bool letGo = false;
    };
    static bool lists(JackBackend& client, const QString& portName) {
        for (int i = 0, n = client.numberOfSources(); i < n; ++i)
            if (client.source(i).name == portName)
                return true;
        return false;
    }
    JackServer server;
    UsingServer usingIt;
    FakeProcess fake;
};

TEST_F(JackServerStoppedWhileTheClientOpens, ItIsNoticedAndTheNextServerIsFound) {
    using Step = JackBackend::OpenStep;
    const QString portName = kPortName + QStringLiteral(" E");
    const std::pair<Step, const char*> moments[] = {{Step::Opened, "opened"},
                                                    {Step::PortsRegistered, "its ports registered"},
                                                    {Step::Activated, "activated"},
                                                    {Step::Listed, "the ports listed"}};
    for (const auto& [moment, said] : moments) {
        SCOPED_TRACE(std::string("the server stopped once the client was ") + said);
        if (const QString why = server.start(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString(); // the machine's state, not the program's fault
        const auto holding = std::make_shared<Holding>();
        const auto atStep = [holding, step = moment](Step at) {
            std::unique_lock lock(holding->mutex);
            if (at != step || holding->reached)
                return;
            holding->reached = true;
            holding->changed.notify_all();
            holding->changed.wait(lock, [&] { return holding->letGo; });
        };
        auto client = std::make_unique<JackBackend>(QStringLiteral("NQ2SE Editor"), 0, atStep);
        auto input = client->createInputPort(QStringLiteral("inport"));
        {
            std::unique_lock lock(holding->mutex);
            ASSERT_TRUE(holding->changed.wait_for(lock, std::chrono::milliseconds(kWaitMs),
                                                  [&] { return holding->reached; }));
        }
        server.stop();
        {
            std::lock_guard lock(holding->mutex);
            holding->letGo = true;
            holding->changed.notify_all();
        }
        EXPECT_TRUE(TestSupport::WaitFor([&] { return !client->isValid() && client->numberOfSources() == 0; },
                                         kWaitMs))
            << "a server that went is not taken for one that runs";

        if (const QString why = server.start(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(fake.switchOn(portName));
        EXPECT_TRUE(
            TestSupport::WaitFor([&] { return client->isValid() && lists(*client, portName); }, kWaitMs))
            << "the next server was not found";
        fake.switchOff();
        input.reset();
        client.reset();
        server.stop();
    }
}

// jackd2's library with its server's socket not where the quick look looks
// (a server built with another folder, a socket of another name): the
// server is still found, by the slower looks that really ask the library,
// and not before the first of them is due.
TEST_F(JackServerStoppedWhileTheClientOpens, ARunningServerWhoseSocketIsElsewhereIsFoundByTheSlowLooks) {
    if (const QString why = server.start(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString portName = kPortName + QStringLiteral(" H");
    ASSERT_TRUE(fake.switchOn(portName));
    QElapsedTimer clock;
    clock.start();
    JackBackend client(QStringLiteral("NQ2SE Editor"), JackBackend::kOpenWaitMs, {},
                       "/dev/shm/nq2se-no-such-socket");
    EXPECT_FALSE(client.isValid()) << "the quick look found a socket that is not there";
    EXPECT_TRUE(TestSupport::WaitFor([&] { return client.isValid() && lists(client, portName); },
                                     JackBackend::kSlowLookMs + kWaitMs))
        << "a running server was not found";
    EXPECT_GE(clock.elapsed(), JackBackend::kSlowLookMs - JackBackend::kLookAgainMs)
        << "found before a slow look was due: the quick look does not rest on the socket";
}

// A server shared between users (JACK_PROMISCUOUS_SERVER, for it and its
// clients) names its socket without the user: the client finds it there.
TEST_F(JackServerStoppedWhileTheClientOpens, AServerSharedBetweenUsersIsFoundByItsOwnSocket) {
    const QByteArray previous = qgetenv("JACK_PROMISCUOUS_SERVER");
    const bool wasSet = qEnvironmentVariableIsSet("JACK_PROMISCUOUS_SERVER");
    qputenv("JACK_PROMISCUOUS_SERVER", "");
    struct PutBack {
        QByteArray value;
        bool set;
        ~PutBack() { set ? (void)qputenv("JACK_PROMISCUOUS_SERVER", value) : (void)qunsetenv("JACK_PROMISCUOUS_SERVER"); }
    } putBack{previous, wasSet};
    JackBackend client(QStringLiteral("NQ2SE Editor"));
    EXPECT_TRUE(client.serviceSought());
    if (const QString why = server.start(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString portName = kPortName + QStringLiteral(" G");
    ASSERT_TRUE(fake.switchOn(portName));
    EXPECT_TRUE(TestSupport::WaitFor([&] { return client.isValid() && lists(client, portName); }, kWaitMs))
        << "the shared server was not found";
}

// The program itself, in a process of its own, over a server of the test's
// own with the fake instrument's ports saved as a user's are.
class TheProgramOverJack : public ::testing::Test {
protected:
    TheProgramOverJack() : server(serverName("prog")), usingIt(server.name()) {}
    void SetUp() override {
        if (QStandardPaths::findExecutable("jack_lsp").isEmpty())
            GTEST_SKIP() << "no jack_lsp here";
        SharedJack::Down(); // one server place at a time
        if (const QString why = server.start(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(fake.switchOn("Vantrell Tarvo", {"--dumps", "--say-listed", "NQ2SE Editor:"}));
        ASSERT_TRUE(home.isValid());
        const QString config = home.path() + "/config/nq2se";
        QDir().mkpath(config);
        QFile settings(config + "/vnq1med.ini");
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        QByteArray text = "0\n0\n-1\nnq2se-fake-01:Vantrell Tarvo\n\nnq2se-fake:Vantrell Tarvo\n";
        for (int i = 0; i < 18; ++i)
            text += "off\n";
        settings.write(text);
    }
    void TearDown() override {
        server.resume();
        for (QProcess* p : {&program, &again}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        fake.switchOff();
        // (A server stopped before it let go of them dies: see below.)
        (void)TestSupport::WaitFor([] { return !jackLists("NQ2SE Editor"); }, kWaitMs);
        server.stop();
    }
    // Starts it; the milliseconds to its first drawn main window, or -1.
    // mode: the program's test mode (see main.cpp).
    qint64 start(QProcess& p, const QString& mode = QStringLiteral("NQ2SE_QUIT_AFTER_FIRST_DRAW")) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.path() + "/data");
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("XDG_CACHE_HOME", home.path() + "/cache");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert(mode, "1");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        // Another build of the program can be tried the same way.
        p.start(qEnvironmentVariable("NQ2SE_PROGRAM_UNDER_TEST", QStringLiteral(NQ2SE_PROGRAM)), {});
        QByteArray out;
        while (!out.contains("main window drawn\n")) {
            if (!p.waitForReadyRead(60000))
                return -1;
            out += p.readAllStandardOutput();
        }
        return clock.elapsed();
    }
    // The program's input connected to the instrument, as the server lists it.
    // Asked only once the instrument lists the program's ports: a lister's
    // client that comes and goes while the program's client opens can stall
    // the whole graph (jackd2 1.9.21).
    bool connected() {
        QProcess& said = fake.process();
        while (!said.canReadLine() && said.state() == QProcess::Running)
            if (!said.waitForReadyRead(kWaitMs))
                return false;
        if (!said.canReadLine() || said.readLine() != "listed\n")
            return false;
        return TestSupport::WaitFor([] { return jackLists("nq2se-fake-01:Vantrell Tarvo\n   NQ2SE Editor"); },
                                    kWaitMs);
    }
    // Asks it to quit; the milliseconds to the end of its process, or -1.
    static qint64 quit(QProcess& p) {
        QElapsedTimer clock;
        clock.start();
        p.write("quit\n");
        p.closeWriteChannel();
        if (!p.waitForFinished(60000))
            return -1;
        return clock.elapsed();
    }

    JackServer server;
    UsingServer usingIt;
    FakeProcess fake;
    QTemporaryDir home;
    QProcess program, again;
};

TEST_F(TheProgramOverJack, QuitsAtOnceWhileTheServerIsHeld) {
    ASSERT_GE(start(program), 0);
    ASSERT_TRUE(connected());
    ASSERT_TRUE(server.hold());
    const qint64 ms = quit(program);
    server.resume();
    // Stopped with the client of a process that ended still on its books,
    // jackd 1.9.21 dies of a broken pipe and keeps its place in the
    // machine's registry of servers for good.
    EXPECT_TRUE(TestSupport::WaitFor([] { return !jackLists("NQ2SE Editor"); }, kWaitMs))
        << "the server let go of the client the program left at its quit";
    EXPECT_GE(ms, 0) << "it did not quit within a minute";
    EXPECT_LT(ms, 5000) << "the quit waited for the held server";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(TheProgramOverJack, KilledWhileConnectedItsNextStartShowsItsWindowAtOnceAndQuits) {
    ASSERT_GE(start(program), 0);
    ASSERT_TRUE(connected());
    program.kill(); // SIGKILL
    program.waitForFinished(5000);
    const qint64 shown = start(again);
    ASSERT_GE(shown, 0) << "no window within a minute";
    EXPECT_LT(shown, 10000) << "the start waited for the server";
    const qint64 quitMs = quit(again);
    EXPECT_GE(quitMs, 0);
    EXPECT_LT(quitMs, 5000) << "the quit waited for the server";
    EXPECT_EQ(again.exitCode(), 0);
}

// The main window comes on the splash's last tick whatever the MIDI server
// does: started while the server answers nothing (as while it still holds a
// killed run's client), the program shows its window, keeps working, and
// connects and hears the instrument once the server answers. (The teardown
// ends it.)
TEST_F(TheProgramOverJack, StartedWhileTheServerAnswersNothingItShowsItsWindowAndConnectsLater) {
    ASSERT_TRUE(server.hold());
    const qint64 shown = start(program, QStringLiteral("NQ2SE_EXIT_WHEN_ASKED"));
    server.resume();
    ASSERT_GE(shown, 0) << "no window within a minute";
    EXPECT_LT(shown, 10000) << "the start waited for the server";
    QByteArray said;
    while (!said.contains("instrument answered")) {
        if (!program.waitForReadyRead(kWaitMs))
            break;
        said += program.readAllStandardOutput();
    }
    EXPECT_TRUE(said.contains("instrument answered"))
        << "no connection once the server answered: " << said.toStdString();
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    IsolateTestProcess(home);
    ::testing::InitGoogleTest(&argc, argv);
    Platform::Application app(argc, argv);

    // The tests' shared server, of their own; a machine where none can start
    // skips the whole test and says why.
    SharedJack shared;
    qputenv("JACK_DEFAULT_SERVER", shared.name().toUtf8());
    if (const QString why = SharedJack::Up(); !why.isEmpty()) {
        std::fprintf(stderr, "skipped: %s\n", qPrintable(why));
        return kSkipped;
    }
    const int result = RUN_ALL_TESTS();
    // A case that found no room for its own server did not run: the whole
    // test says so, so that a run that must test everything (CI) can tell.
    if (const int skipped = ::testing::UnitTest::GetInstance()->skipped_test_count();
        result == 0 && skipped > 0) {
        std::fprintf(stderr, "skipped: %d of the JACK tests did not run (their reasons above)\n", skipped);
        return kSkipped;
    }
    return result;
}
