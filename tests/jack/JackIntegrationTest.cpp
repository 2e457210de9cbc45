// The real RtMidi backend over a JACK server against the fake instrument in a
// second process. Returns 77 (skipped) when no JACK server answers.
#include "midi/ConnectionStatus.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/Model_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "model/InstrumentPresence.h"
#include "platform/Application.h"
#include "platform/Bytes.h"
#include "platform/midi/RtMidiBackend.h"
#include "platform/midi/ServiceRuns.h"
#include "state/MacModule.h"
#include "support/TestProcess.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <signal.h>
#include <sys/types.h>

namespace {

constexpr int kSkipped = 77;
// Unique per run: two runs on one JACK server must not answer each other.
const QString kPortName = QStringLiteral("NQ2 SE Under Test %1").arg(QCoreApplication::applicationPid());

QByteArray identityReply() {
    return Bytes::of({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x46, 0x00, 0x03, 0x00, '2', '.', '1', '0', 0xF7});
}

// The display name of the fake's port among the names the program listed.
QString listedName(int count, const std::array<QString, MIDI_Module::kMaxPorts + 1>& names) {
    for (int i = 1; i <= count; ++i) {
        if (names[static_cast<size_t>(i)].endsWith(QLatin1Char(':') + kPortName))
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
    return s + " saved in: " + MIDI_Module::MIDI_IN_STRING + " out: " + MIDI_Module::MIDI_OUT_STRING;
}

class JackIntegration : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::MidiClientFactory = [](const QString& name) {
            return std::make_unique<RtMidiBackend>(name, RtMidi::UNIX_JACK);
        };
        MacModule::MACX = true;
        Model_Module::Set_Model_NQE();
        NQ1_MIDI_Module::FIFO_Receive = [this](const MemoryBlock& m) { received.push_back(m.toByteArray()); };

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
            10000))
            << "the fake instrument's ports never showed up";
        MIDI_OSX_Module::KillMIDI_OSX();
        MIDI_Module::MIDI_IN_STRING = in;
        MIDI_Module::MIDI_OUT_STRING = out;
        MIDI_Module::MIDI_KBD_STRING.clear();
        MIDI_Module::ReadWriteMIDI("W");
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        ASSERT_GE(MIDI_Module::MIDI_IN_NUMBER, 0) << listing().toStdString();
        ASSERT_GE(MIDI_Module::MIDI_OUT_NUMBER, 0) << listing().toStdString();
    }
    void TearDown() override {
        MIDI_OSX_Module::KillMIDI_OSX();
        NQ1_MIDI_Module::FIFO_Receive = nullptr;
        Platform::MidiClientFactory = nullptr;
        QFile::remove(MIDI_Module::SettingsFilePath());
    }
    bool waitForReceived(size_t count) {
        return TestSupport::WaitFor([&] { return received.size() >= count; }, 10000);
    }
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
    QByteArray message(RtMidiBackend::kJackMaxMessage, '\0');
    message[0] = char(0xF0);
    message[1] = char(0x7D); // the fake echoes the non-commercial id
    for (qsizetype i = 2; i < message.size() - 1; ++i)
        message[i] = char(i % 128);
    message[message.size() - 1] = char(0xF7);
    MIDI_Module::Send_sysex(message);
    ASSERT_TRUE(waitForReceived(1));
    ASSERT_EQ(received.front().size(), message.size());
    EXPECT_EQ(received.front(), message);
}

TEST_F(JackIntegration, ALongerMessageIsRefusedWithALogLineNotLostSilently) {
    const QByteArray before = MIDI_Module::SysexSend;
    QByteArray message(RtMidiBackend::kJackMaxMessage + 1, '\x01');
    message[0] = char(0xF0);
    message[1] = char(0x7D);
    message[message.size() - 1] = char(0xF7);
    testing::internal::CaptureStderr();
    EXPECT_THROW(MIDI_Module::Send_sysex(message), std::runtime_error);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("refused"), std::string::npos) << log;
    EXPECT_EQ(MIDI_Module::SysexSend, before);

    // The connection still works after the refusal.
    MIDI_Module::POLL();
    ASSERT_TRUE(waitForReceived(1));
    EXPECT_EQ(received.back(), identityReply());
}

// A fake of its own under the name given, connected by name as at start-up,
// that a test switches off and on while the program runs.
class FakeOnJack : public ::testing::Test {
protected:
    explicit FakeOnJack(const QString& portName) : name(portName) {}

    // The program's ports connected to the fake's, found by their names.
    void connectToTheFake() {
        Platform::MidiClientFactory = [](const QString& client) {
            return std::make_unique<RtMidiBackend>(client, RtMidi::UNIX_JACK);
        };
        MacModule::MACX = true;
        Model_Module::Set_Model_NQE();
        NQ1_MIDI_Module::FIFO_Receive = [this](const MemoryBlock& m) { received.push_back(m.toByteArray()); };
        ASSERT_TRUE(switchOn());
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        QString in, out;
        ASSERT_TRUE(TestSupport::WaitFor(
            [&] {
                MIDI_OSX_Module::GetDeviceNamesOSX();
                in = named(MIDI_Module::MIDIPORT_IN_COUNT, MIDI_Module::MIDIPORT_IN_NAME);
                out = named(MIDI_Module::MIDIPORT_OUT_COUNT, MIDI_Module::MIDIPORT_OUT_NAME);
                return !in.isEmpty() && !out.isEmpty();
            },
            10000));
        MIDI_OSX_Module::KillMIDI_OSX();
        MIDI_Module::MIDI_IN_STRING = in;
        MIDI_Module::MIDI_OUT_STRING = out;
        MIDI_Module::MIDI_KBD_STRING.clear();
        MIDI_Module::ReadWriteMIDI("W");
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        ASSERT_GE(MIDI_Module::MIDI_IN_NUMBER, 0);
        ASSERT_GE(MIDI_Module::MIDI_OUT_NUMBER, 0);
    }
    void disconnect() {
        MIDI_OSX_Module::KillMIDI_OSX();
        switchOff();
        NQ1_MIDI_Module::FIFO_Receive = nullptr;
        Platform::MidiClientFactory = nullptr;
        QFile::remove(MIDI_Module::SettingsFilePath());
    }
    bool switchOn() {
        fake.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        fake.start(QStringLiteral(NQ2SE_FAKE_INSTRUMENT), {"--api", "jack", "--name", name, "--echo"});
        if (!fake.waitForStarted(10000))
            return false;
        while (!fake.canReadLine() && fake.state() == QProcess::Running)
            fake.waitForReadyRead(10000);
        return fake.canReadLine() && fake.readLine() == "ready\n";
    }
    void switchOff() {
        if (fake.state() == QProcess::NotRunning)
            return;
        fake.closeWriteChannel();
        if (!fake.waitForFinished(10000))
            fake.kill();
        fake.waitForFinished(5000);
    }
    QString named(int count, const std::array<QString, MIDI_Module::kMaxPorts + 1>& names) const {
        for (int i = 1; i <= count; ++i) {
            if (names[static_cast<size_t>(i)].endsWith(QLatin1Char(':') + name))
                return names[static_cast<size_t>(i)];
        }
        return {};
    }
    // A SysEx the fake echoes, sent and come back.
    bool roundTrip(char tag) {
        const QByteArray message = Bytes::of({0xF0, 0x7D, 0x01, static_cast<uint8_t>(tag), 0xF7});
        received.clear();
        MIDI_Module::Send_sysex(message);
        return TestSupport::WaitFor([&] { return !received.empty() && received.back() == message; }, 5000);
    }

    const QString name;
    QProcess fake;
    std::vector<QByteArray> received;
};

// A second fake, switched off and on while the program runs: its ports go
// and come back under the same names.
class JackInstrumentSwitchedOffAndOn : public FakeOnJack {
protected:
    JackInstrumentSwitchedOffAndOn() : FakeOnJack(kPortName + QStringLiteral(" B")) {}
    void SetUp() override { connectToTheFake(); }
    void TearDown() override { disconnect(); }
};

TEST_F(JackInstrumentSwitchedOffAndOn, ComesBackWholeInBothDirectionsWithItsIdentityAskedAgain) {
    for (const bool seenWhileOff : {true, false}) {
        SCOPED_TRACE(seenWhileOff ? "a look while it was off" : "off and on between two looks");
        ASSERT_TRUE(roundTrip(1));
        switchOff();
        if (seenWhileOff) {
            ASSERT_TRUE(TestSupport::WaitFor(
                [] {
                    MIDI_OSX_Module::FollowPortChanges();
                    return MIDI_Module::MIDI_OUT_NUMBER < 0 && MIDI_Module::MIDI_IN_NUMBER < 0;
                },
                5000));
        }
        received.clear();
        ASSERT_TRUE(switchOn());
        // The start-up requests again: the identity reply comes in through the input.
        ASSERT_TRUE(TestSupport::WaitFor(
            [&] {
                MIDI_OSX_Module::FollowPortChanges();
                return !received.empty() && received.front() == identityReply();
            },
            10000))
            << listing().toStdString();
        EXPECT_TRUE(roundTrip(2)) << "what is sent reaches it again";
        // Within the guard's gap the next return would wait: let it pass.
        QTest::qWait(MIDI_OSX_Module::ReconnectGapMs);
    }
}

// A JACK server of the test's own (never the default one others use),
// stopped and started again under the running program with the fake on it.
class JackServerStoppedAndStarted : public FakeOnJack {
protected:
    JackServerStoppedAndStarted() : FakeOnJack(kPortName + QStringLiteral(" C")) {}
    void SetUp() override {
        if (QStandardPaths::findExecutable("jackd").isEmpty() ||
            QStandardPaths::findExecutable("jack_wait").isEmpty())
            GTEST_SKIP() << "no jackd here";
        m_previousServer = qgetenv("JACK_DEFAULT_SERVER");
        qputenv("JACK_DEFAULT_SERVER", m_server.toUtf8()); // for this process and the ones it starts
        ASSERT_TRUE(startServer());
        connectToTheFake();
    }
    void TearDown() override {
        disconnect();
        stopServer();
        if (MIDI_IO::exists())
            delete &MIDI_IO::instance();
        InstrumentPresence::Away = false;
        InstrumentPresence::Forget();
        if (m_previousServer.isNull())
            qunsetenv("JACK_DEFAULT_SERVER");
        else
            qputenv("JACK_DEFAULT_SERVER", m_previousServer);
    }
    bool startServer() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("JACK_NO_AUDIO_RESERVATION", "1");
        m_jackd.setProcessEnvironment(env);
        m_jackd.setProcessChannelMode(QProcess::MergedChannels);
        m_jackd.start("jackd",
                      {"-n", m_server, "--no-realtime", "-S", "-d", "dummy", "-r", "48000", "-p", "1024"});
        if (!m_jackd.waitForStarted(10000))
            return false;
        QProcess wait;
        wait.start("jack_wait", {"-s", m_server, "-w", "-t", "10"});
        return wait.waitForFinished(15000) && wait.exitCode() == 0 && m_jackd.state() == QProcess::Running;
    }
    void stopServer() {
        if (m_jackd.state() == QProcess::NotRunning)
            return;
        m_jackd.terminate();
        if (!m_jackd.waitForFinished(10000))
            m_jackd.kill();
        m_jackd.waitForFinished(5000);
    }
    const QString m_server = QStringLiteral("nq2se-stop-test-%1").arg(QCoreApplication::applicationPid());
    QByteArray m_previousServer;
    QProcess m_jackd;
};

TEST_F(JackServerStoppedAndStarted, TheProgramStaysUpSaysSoAndFindsThePortsAgainByName) {
    ASSERT_TRUE(roundTrip(1));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first stop" : "second stop");
        stopServer();
        switchOff(); // its server went: the fake instrument is gone too
        ASSERT_TRUE(TestSupport::WaitFor(
            [] {
                MIDI_OSX_Module::FollowPortChanges();
                return MIDI_OSX_Module::client->serviceStopped();
            },
            10000));
        EXPECT_FALSE(MIDI_OSX_Module::client->isValid());
        EXPECT_EQ(MIDI_Module::MIDI_OUT_NUMBER, -1);
        EXPECT_EQ(ConnectionStatus::instance().text(), "Not Connected: the MIDI server stopped");
        EXPECT_TRUE(InstrumentPresence::Away) << "edits are kept as while the instrument is away";
        MIDI_IO::instance().ShowPorts();
        EXPECT_TRUE(MIDI_IO::instance().NoMidiService->text().startsWith("The MIDI server stopped"));
        // Sends go nowhere without a word thrown; the clients of the server
        // that went are never touched again, not when their ports close.
        EXPECT_NO_THROW(MIDI_Module::Send_sysex(Bytes::of({0xF0, 0x7D, 0x01, 0x09, 0xF7})));
        EXPECT_NO_THROW(MIDI_Module::Send_CC(0xB0, 7, 100));
        MIDI_OSX_Module::MIDI_OUT_OSX_DEACTIVATE();
        RtMidiBackend::FlushClosedPorts();
        ClosedMidiObjects::WaitForTheCloser();
        EXPECT_EQ(ClosedMidiObjects::Waiting(), 0u);

        ASSERT_TRUE(startServer());
        ASSERT_TRUE(switchOn());
        received.clear();
        ASSERT_TRUE(TestSupport::WaitFor(
            [&] {
                MIDI_OSX_Module::FollowPortChanges();
                return !received.empty() && received.front() == identityReply();
            },
            15000))
            << listing().toStdString();
        EXPECT_FALSE(MIDI_OSX_Module::client->serviceStopped());
        EXPECT_TRUE(roundTrip(2)) << "what is sent reaches it again";
        QTest::qWait(MIDI_OSX_Module::ReconnectGapMs); // the next return would wait for the gap
    }
}

// A server that stops answering (held here with SIGSTOP, as one that is
// stopping slowly holds its clients) holds up the look at the ports only for
// the one short wait, and a port closed meanwhile does not wait for it: the
// window stays usable. The instrument stays connected until the server says
// it went; the closed port goes once the server answers again.
TEST_F(JackServerStoppedAndStarted, AServerThatDoesNotAnswerHoldsNothingUpButOneShortWait) {
    ASSERT_TRUE(roundTrip(1));
    const auto pid = static_cast<pid_t>(m_jackd.processId());
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    // Should something wait on the server after all, the server answers
    // again after a while and the time tells.
    std::atomic<bool> done{false};
    std::thread resume([pid, &done] {
        for (int i = 0; i < 300 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(pid, SIGCONT);
    });
    QElapsedTimer clock;
    clock.start();
    for (int look = 0; look < 3; ++look)
        MIDI_OSX_Module::FollowPortChanges();
    MIDI_OSX_Module::MIDI_OUT_OSX_DEACTIVATE();
    const qint64 ms = clock.elapsed();
    const bool answering = ServiceRun::Answering();
    done = true;
    resume.join();
    EXPECT_LT(ms, 10000) << "the looks or the close waited for the server";
    EXPECT_FALSE(answering);
    EXPECT_GE(MIDI_Module::MIDI_OUT_NUMBER, 0) << "a server that does not answer is not one that went";
    EXPECT_GE(MIDI_Module::MIDI_IN_NUMBER, 0);
    EXPECT_FALSE(MIDI_OSX_Module::client->serviceStopped());
    EXPECT_TRUE(TestSupport::WaitFor(
        [] {
            MIDI_OSX_Module::FollowPortChanges();
            return ServiceRun::Answering() && ClosedMidiObjects::Waiting() == 0;
        },
        10000))
        << "the closed port goes once the server answers";
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    EXPECT_TRUE(roundTrip(2)) << "what is sent reaches it once the server answers";
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    IsolateTestProcess(home);
    ::testing::InitGoogleTest(&argc, argv);
    Platform::Application app(argc, argv);

    QProcess fake;
    fake.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fake.start(QStringLiteral(NQ2SE_FAKE_INSTRUMENT), {"--api", "jack", "--name", kPortName, "--echo"});
    if (!fake.waitForStarted(10000)) {
        std::fprintf(stderr, "cannot start %s\n", NQ2SE_FAKE_INSTRUMENT);
        return 1;
    }
    while (!fake.canReadLine() && fake.state() == QProcess::Running)
        fake.waitForReadyRead(10000);
    if (!fake.canReadLine()) {
        fake.waitForFinished(10000);
        if (fake.exitStatus() == QProcess::NormalExit && fake.exitCode() == kSkipped) {
            std::fprintf(stderr, "no JACK server: skipped\n");
            return kSkipped;
        }
        std::fprintf(stderr, "the fake instrument did not start (exit %d)\n", fake.exitCode());
        return 1;
    }

    const int result = RUN_ALL_TESTS();
    fake.closeWriteChannel();
    if (!fake.waitForFinished(10000))
        fake.kill();
    RtMidiBackend::FlushClosedPorts();
    return result;
}
