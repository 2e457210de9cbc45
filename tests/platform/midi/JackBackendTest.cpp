#include "platform/midi/JackBackend.h"
#include "platform/ShutDown.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include <unistd.h>

namespace {

// A JACK server name nobody runs, for the time of a test.
class NoJackServer : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = qgetenv("JACK_DEFAULT_SERVER");
        qputenv("JACK_DEFAULT_SERVER",
                QStringLiteral("nq2se-nobody-%1").arg(QCoreApplication::applicationPid()).toUtf8());
    }
    void TearDown() override {
        if (m_previous.isNull())
            qunsetenv("JACK_DEFAULT_SERVER");
        else
            qputenv("JACK_DEFAULT_SERVER", m_previous);
    }

private:
    QByteArray m_previous;
};

// As on a machine where the server starts later: no error, nothing listed,
// nothing sent, and the client says it is looking for a server.
TEST_F(NoJackServer, TheClientLooksForOneAndRefusesWhatCannotGo) {
    JackBackend client("nq2se-test");
    EXPECT_FALSE(client.isValid());
    EXPECT_TRUE(client.serviceSought());
    EXPECT_FALSE(client.serviceStopped()) << "none ran: nothing stopped";
    EXPECT_TRUE(client.tellsChanges());
    EXPECT_EQ(client.numberOfSources(), 0);
    EXPECT_EQ(client.numberOfDestinations(), 0);
    EXPECT_FALSE(client.source(0).isValid());
    EXPECT_THROW(client.createSource("published"), std::runtime_error);

    MidiEndpoint somewhere;
    somewhere.backendName = "nowhere:in";
    auto out = client.createOutputPort("outport");
    auto in = client.createInputPort("inport");
    EXPECT_TRUE(out->send(MidiEndpoint{}, QByteArray("\x90\x3c\x40", 3))) << "no destination is no error";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(out->send(somewhere, QByteArray("\x90\x3c\x40", 3)));
    EXPECT_THROW(in->connectSource(somewhere), std::runtime_error);
    EXPECT_THROW(in->connectSource(MidiEndpoint{}), std::runtime_error);
    in->disconnectSource(somewhere);
    out->close();
    testing::internal::GetCapturedStderr();
}

// One client session at a time: a second backend while one is held is
// refused, and one made once it went is as any.
TEST_F(NoJackServer, AProcessHoldsOneClientAtATime) {
    auto first = std::make_unique<JackBackend>("nq2se-test");
    EXPECT_THROW(JackBackend("nq2se-second"), std::logic_error);
    first.reset();
    JackBackend next("nq2se-test");
    EXPECT_TRUE(next.serviceSought());
}

TEST_F(NoJackServer, AMessageLongerThanJackCarriesIsRefusedWithALogLine) {
    JackBackend client("nq2se-test");
    MidiEndpoint somewhere;
    somewhere.backendName = "nowhere:in";
    auto out = client.createOutputPort("outport");
    testing::internal::CaptureStderr();
    const bool sent = out->send(somewhere, QByteArray(JackBackend::kMaxMessage + 1, '\x01'));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sent);
    EXPECT_NE(log.find(std::to_string(JackBackend::kMaxMessage + 1) + " bytes refused"), std::string::npos) << log;
}

// Once the client and its last port are gone and its thread has ended,
// nothing of the client is left: its session (which keeps what it was given,
// here a token in the step callback) goes, also when a quit takes the close
// over and ends it.
TEST_F(NoJackServer, TheClientsSessionGoesWithItsLastPortAndClient) {
    for (const bool atQuit : {false, true}) {
        SCOPED_TRACE(atQuit ? "at a quit" : "while the program runs");
        auto token = std::make_shared<int>(0);
        const std::weak_ptr<int> kept = token;
        {
            auto client = std::make_unique<JackBackend>("nq2se-test", JackBackend::kOpenWaitMs,
                                                        [token](JackBackend::OpenStep) { (void)token; });
            token.reset();
            auto out = client->createOutputPort("outport");
            auto in = client->createInputPort("inport");
            if (atQuit)
                Platform::ShutDown::Begin();
            client.reset();
            out.reset();
            in.reset();
        }
        if (atQuit) {
            JackBackend::EndClosesAtQuit();
            Platform::ShutDown::Reset();
        }
        // Its thread lets go of it as it ends (at once here: no server answers).
        EXPECT_TRUE(TestSupport::WaitFor([&] { return kept.expired(); }, 20000)) << "the session was kept";
    }
}

size_t threadsOfTheProcess() {
    return static_cast<size_t>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// A process that ends without the quit's last step (an exit from anywhere)
// while a client closes, or has closed, on the quit's side ends as asked:
// neither the client's thread nor what it kept aborts it.
TEST(JackBackendAtExit, AClientClosingAtAQuitLetsTheProcessEndWhateverEndsIt) {
    for (const bool closeEnded : {true, false}) {
        SCOPED_TRACE(closeEnded ? "its close ended" : "its close still runs");
        EXPECT_EXIT(
            {
                qputenv("JACK_DEFAULT_SERVER",
                        QStringLiteral("nq2se-nobody-%1").arg(QCoreApplication::applicationPid()).toUtf8());
                // Held at its open until the process ends, where a close must wait.
                std::function<void(JackBackend::OpenStep)> atStep;
                if (!closeEnded)
                    atStep = [](JackBackend::OpenStep at) {
                        if (at == JackBackend::OpenStep::Opening)
                            for (;;)
                                ::pause();
                    };
                const size_t threads = threadsOfTheProcess();
                auto client =
                    std::make_unique<JackBackend>("nq2se-test", 0, atStep, closeEnded ? std::string() : "/");
                auto out = client->createOutputPort("outport");
                Platform::ShutDown::Begin();
                out.reset();
                client.reset();
                // The quit would wait for it here.
                if (closeEnded && !TestSupport::WaitFor([&] { return threadsOfTheProcess() <= threads; }, 20000))
                    std::exit(4);
                std::exit(3);
            },
            ::testing::ExitedWithCode(3), "");
    }
}

// Only jackd2's library, whose every look opens its metadata database, has
// its look spared, and only while its server's socket is missing and no slow
// look is due: any other library is asked as before, and a server whose
// socket lies elsewhere is still found by the slow looks. The socket's place
// is jackd2's own on Linux.
TEST(JackBackendLook, OnlyJackd2sLibraryWithoutItsServersSocketIsSparedBetweenSlowLooks) {
    const int zeros[4] = {0, 0, 0, 0};
    const int carla[4] = {1, 9, 12, 1};
    const int pipeWire[4] = {3, 0, 0, 0};
    struct Case {
        const char* version;
        const int* numbers;
        bool socketThere, slowLookDue, spared;
    };
    const Case cases[] = {
        {"1.9.21", zeros, false, false, true},
        {"1.9.21", zeros, false, true, false},   // a slow look: asked, the socket may lie elsewhere
        {"1.9.21", zeros, true, false, false},   // a server runs: asked
        {"1.9.12", carla, false, false, false},  // a host's own library
        {"0.0.0.0", zeros, false, false, false}, // PipeWire's, older
        {"3.0.0.0 (using PipeWire 0.3.65)", pipeWire, false, false, false},
        {"1.9.21 (using PipeWire)", zeros, false, false, false},
        {"0.125.0", zeros, false, false, false}, // JACK1
        {"", zeros, false, false, false},
        {nullptr, zeros, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JackBackend::SparesLook(c.version, c.numbers, c.socketThere, c.slowLookDue), c.spared)
            << (c.version ? c.version : "(no version)") << " socket " << c.socketThere << " slow look due "
            << c.slowLookDue;
    EXPECT_EQ(JackBackend::Jack2Socket(nullptr, 1000), "/dev/shm/jack_default_1000_0");
    EXPECT_EQ(JackBackend::Jack2Socket("", 0), "/dev/shm/jack_default_0_0");
    EXPECT_EQ(JackBackend::Jack2Socket("nq2se-lead", 0), "/dev/shm/jack_nq2se-lead_0_0");
    EXPECT_EQ(JackBackend::Jack2Socket("nq2se-lead", 1000, true), "/dev/shm/jack_nq2se-lead_0")
        << "a server shared between users names no user";
}

} // namespace
