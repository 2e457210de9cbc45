// The JACK backend's threads at work over a real JACK server, in this
// process: the server stopped and started under the client, an instrument's
// ports appearing apart, a quit while the server is held. The server is the
// one scripts/thread-sanitized starts beside the test process (the thread
// sanitizer's runtime cannot start a process from this one): the test asks
// it to start, stop, hold and let go of the server through the two pipes
// named in NQ2SE_JACK_CONTROL. Without them the tests skip.
#include "platform/midi/JackBackend.h"
#include "platform/midi/JackRing.h"
#include "platform/ShutDown.h"
#include "platform/Bytes.h"
#include "support/WaitFor.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#ifdef NQ2SE_HAVE_JACK

#include <jack/jack.h>
#include <jack/midiport.h>

namespace {

constexpr int kWaitMs = 60000; // generous: every wait ends as soon as what it waits for came
constexpr int kRoundTripWaitMs = 10000;

// The script's server: each request is a line on ask, each answer a line on told.
class ScriptsServer {
public:
    static bool There() { return !qEnvironmentVariableIsEmpty("NQ2SE_JACK_CONTROL"); }
    // The answer's first word ("started", "stopped", "held", "resumed",
    // "failed"), or empty when none came in time.
    static std::string Ask(const char* what) {
        const QByteArray dir = qgetenv("NQ2SE_JACK_CONTROL");
        // Opened first, so the answer has a reader; without a writer yet it shows nothing.
        const int told = ::open((dir + "/told").constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (told < 0)
            return {};
        // Read and write, so that the open waits for no reader and the line
        // stays in the pipe until the script reads it (a script that went
        // leaves the answer's wait to its bound).
        const int ask = ::open((dir + "/ask").constData(), O_RDWR | O_CLOEXEC);
        if (ask < 0) {
            ::close(told);
            return {};
        }
        const std::string line = std::string(what) + "\n";
        const bool asked = ::write(ask, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        std::string answer;
        QElapsedTimer clock;
        clock.start();
        while (asked && answer.find('\n') == std::string::npos && clock.elapsed() < kWaitMs) {
            pollfd fd{told, POLLIN, 0};
            if (::poll(&fd, 1, static_cast<int>(kWaitMs - clock.elapsed())) <= 0)
                break;
            char buffer[256];
            const ssize_t n = ::read(told, buffer, sizeof buffer);
            if (n > 0)
                answer.append(buffer, static_cast<size_t>(n));
            else if (n == 0 && (fd.revents & POLLHUP) != 0 && answer.empty())
                continue; // a writer came and went before writing: none told yet
        }
        ::close(ask);
        ::close(told);
        return answer.substr(0, answer.find_first_of(" \n"));
    }
};

// The instrument: a plain libjack client beside the backend (a process holds
// one backend) whose input, once there, goes back out of its output in the
// same cycle. It is made and closed while the server runs.
class Echo {
public:
    explicit Echo(bool withInput = true) {
        jack_status_t status{};
        m_client = jack_client_open("nq2se-echo", JackNoStartServer, &status);
        if (!m_client)
            return;
        m_output = jack_port_register(m_client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(m_client, &Echo::process, this);
        if (!m_output || jack_activate(m_client) != 0) {
            jack_client_close(m_client);
            m_client = nullptr;
            return;
        }
        if (withInput)
            addInput();
    }
    ~Echo() {
        if (m_client)
            jack_client_close(m_client);
    }
    bool isValid() const { return m_client != nullptr; }
    // Messages sent back, counted relaxed: a test that reads
    // them learns how far the stream went without ordering itself after the
    // backend's cycles (as reading the window's side of the backend would).
    int echoed() const { return m_echoed.load(std::memory_order_relaxed); }
    void addInput() {
        m_input = jack_port_register(m_client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    }

private:
    static int process(jack_nframes_t frames, void* arg) {
        auto* echo = static_cast<Echo*>(arg);
        // As the backend's own cycle does: the server's order between the
        // two clients' cycles, told to the thread sanitizer.
        void* out = jack_port_get_buffer(echo->m_output, frames);
        JackRing::TakeOver(out);
        jack_midi_clear_buffer(out);
        jack_port_t* in = echo->m_input.load();
        void* from = in ? jack_port_get_buffer(in, frames) : nullptr;
        if (from)
            JackRing::TakeOver(from);
        int echoed = 0;
        for (jack_nframes_t k = 0, n = from ? jack_midi_get_event_count(from) : 0; k < n; ++k) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, from, k) == 0 &&
                jack_midi_event_write(out, event.time, event.buffer, event.size) == 0)
                ++echoed;
        }
        echo->m_echoed.fetch_add(echoed, std::memory_order_relaxed);
        if (from)
            JackRing::HandOn(from);
        JackRing::HandOn(out);
        return 0;
    }

    jack_client_t* m_client = nullptr;
    jack_port_t* m_output = nullptr;
    std::atomic<jack_port_t*> m_input{nullptr};
    std::atomic<int> m_echoed{0};
};

// Waits for what another thread counts without turning the event loop: the
// window's side of the backend does nothing meanwhile. The counts only grow,
// so no look misses what they wait for.
template <class Predicate> [[nodiscard]] bool WaitOutsideTheLoop(Predicate predicate, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!predicate()) {
        if (clock.elapsed() > ms)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The program's side: a client with an input and an output port, and what
// reached its input.
class JackBackendOnAServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ScriptsServer::There())
            GTEST_SKIP() << "scripts/thread-sanitized runs these over a server it starts";
    }
    void TearDown() override {
        if (!ScriptsServer::There())
            return;
        input.reset();
        output.reset();
        client.reset();
        EXPECT_EQ(ScriptsServer::Ask("stop"), "stopped");
    }
    [[nodiscard]] static bool startServer() { return ScriptsServer::Ask("start") == "started"; }
    [[nodiscard]] static bool stopServer() { return ScriptsServer::Ask("stop") == "stopped"; }

    void openClient() {
        client = std::make_unique<JackBackend>("nq2se-under-test");
        client->setChangeHandler([this] { ++changes; });
        input = client->createInputPort("in");
        input->setReadHandler([this](const MidiPacketList& packets) {
            for (const MidiPacket& p : packets)
                received.push_back(p.data);
        });
        output = client->createOutputPort("out");
    }
    // The echo's port of that name, as the client lists it now; invalid while it is not there.
    MidiEndpoint echoPort(bool source) {
        const int n = source ? client->numberOfSources() : client->numberOfDestinations();
        for (int i = 0; i < n; ++i) {
            const MidiEndpoint e = source ? client->source(i) : client->destination(i);
            if (e.backendName.startsWith("nq2se-echo") && e.name == (source ? "out" : "in"))
                return e;
        }
        return {};
    }
    [[nodiscard]] bool listed(bool source) {
        return TestSupport::WaitFor([&] { return echoPort(source).isValid(); }, kWaitMs);
    }
    // The client open on the running server and a message out to the echo
    // and back in. jackd2 1.9.21 now and then stops waking a client for good
    // once it was late for its first cycles (jackd: "client ... was not
    // finished"; under the thread sanitizer the first client of the process
    // mostly is): a client whose echo does not come back is opened again
    // with a new echo, as the JACK integration test does, and as a user
    // would start again.
    [[nodiscard]] bool wire(std::unique_ptr<Echo>& echo, uint8_t tag) {
        for (int attempt = 1; attempt <= 3; ++attempt) {
            echo.reset();
            input.reset();
            output.reset();
            client.reset();
            openClient();
            if (!TestSupport::WaitFor([&] { return client->isValid(); }, kWaitMs))
                return false;
            echo = std::make_unique<Echo>();
            if (!echo->isValid() || !listed(true) || !listed(false))
                return false;
            if (roundTrip(tag, kRoundTripWaitMs))
                return true;
        }
        return false;
    }
    [[nodiscard]] bool roundTrip(uint8_t tag, int waitMs = kWaitMs) {
        const MidiEndpoint from = echoPort(true);
        const MidiEndpoint to = echoPort(false);
        if (!from.isValid() || !to.isValid())
            return false;
        input->connectSource(from);
        const QByteArray message = Bytes::of({0xF0, 0x7D, 0x01, tag, 0xF7});
        received.clear();
        if (!output->send(to, message))
            return false;
        return TestSupport::WaitFor(
            [&] { return std::find(received.begin(), received.end(), message) != received.end(); }, waitMs);
    }

    std::unique_ptr<JackBackend> client;
    std::unique_ptr<MidiInputPort> input;
    std::unique_ptr<MidiOutputPort> output;
    std::vector<QByteArray> received;
    int changes = 0;
};

// Each port is told as it comes, and the first is connected while the
// second is still missing. (What a late port carries is the round trips'
// part: a graph that changes under clients as slow as the sanitizer makes
// them stalls jackd2 1.9.21 now and then.)
TEST_F(JackBackendOnAServer, AnInstrumentsPortsAppearingApartAreEachListedAsTheyCome) {
    ASSERT_TRUE(startServer());
    openClient();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return client->isValid(); }, kWaitMs));
    const int before = changes;
    Echo echo(false);
    ASSERT_TRUE(echo.isValid());
    ASSERT_TRUE(listed(true)) << "its output came first";
    EXPECT_TRUE(TestSupport::WaitFor([&] { return changes > before; }, kWaitMs)) << "its coming was told";
    EXPECT_FALSE(echoPort(false).isValid());
    EXPECT_NO_THROW(input->connectSource(echoPort(true)));
    const int between = changes;
    echo.addInput();
    ASSERT_TRUE(listed(false)) << "its input came second";
    EXPECT_TRUE(TestSupport::WaitFor([&] { return changes > between; }, kWaitMs)) << "its coming was told";
    EXPECT_TRUE(output->send(echoPort(false), Bytes::of({0xF0, 0x7D, 0x01, 0x02, 0xF7})));
}

TEST_F(JackBackendOnAServer, StoppedAndStartedUnderTheClientItIsFoundAgainAndCarriesBothWays) {
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(startServer());
        {
            std::unique_ptr<Echo> echo;
            if (round == 1) {
                ASSERT_TRUE(wire(echo, 1));
            } else {
                // The same client found the server again by itself.
                ASSERT_TRUE(TestSupport::WaitFor([&] { return client->isValid(); }, kWaitMs))
                    << "the server was not found";
                echo = std::make_unique<Echo>();
                ASSERT_TRUE(echo->isValid());
                ASSERT_TRUE(listed(true) && listed(false)) << "the echo's ports were not told";
                EXPECT_TRUE(roundTrip(static_cast<uint8_t>(round)));
            }
        }
        ASSERT_TRUE(TestSupport::WaitFor([&] { return !echoPort(true).isValid(); }, kWaitMs))
            << "the echo's ports stayed listed after it closed";
        const int before = changes;
        ASSERT_TRUE(stopServer());
        ASSERT_TRUE(TestSupport::WaitFor([&] { return client->serviceStopped() && changes > before; }, kWaitMs))
            << "the server's end was not told";
        EXPECT_FALSE(client->isValid());
        EXPECT_EQ(client->numberOfSources(), 0);
        EXPECT_EQ(client->numberOfDestinations(), 0);
        MidiEndpoint gone;
        gone.backendName = "nq2se-echo:in";
        testing::internal::CaptureStderr();
        EXPECT_FALSE(output->send(gone, Bytes::of({0xF0, 0x7D, 0x01, 0x09, 0xF7})));
        testing::internal::GetCapturedStderr();
    }
}

// Messages enough to go round each ring (a megabyte each way) and a half
// more, out through the backend's output ring to the echo and back in
// through its input ring, each arriving whole, once and in order. All but
// the last go out at once: the output ring fills, and the rest waits. The
// last is sent once the backend's cycles have read some of the ring while
// the window's side did nothing, so that what waited is written into room
// just read, which the window knows of only through the ring. A read that
// gives its room back before its bytes are copied, or without telling the
// thread sanitizer, is then a race it reports.
TEST_F(JackBackendOnAServer, ThousandsOfLongMessagesGoRoundBothRingsAndComeBackWholeInOrder) {
    constexpr int kMessages = 3000;
    constexpr int kSize = 500;
    ASSERT_TRUE(startServer());
    std::unique_ptr<Echo> echo;
    ASSERT_TRUE(wire(echo, 1));
    received.clear();
    std::vector<QByteArray> sent;
    sent.reserve(kMessages);
    for (int k = 0; k < kMessages; ++k) {
        QByteArray m(kSize, Qt::Uninitialized);
        m[0] = char(0xF0);
        m[1] = 0x7D;
        m[2] = char((k >> 7) & 0x7F);
        m[3] = char(k & 0x7F);
        for (int i = 4; i < kSize - 1; ++i)
            m[i] = char((k + i) & 0x7F);
        m[kSize - 1] = char(0xF7);
        sent.push_back(m);
    }
    const MidiEndpoint to = echoPort(false);
    ASSERT_TRUE(to.isValid());
    const int echoedBefore = echo->echoed();
    for (int k = 0; k < kMessages - 1; ++k)
        ASSERT_TRUE(output->send(to, sent[static_cast<size_t>(k)])) << "refused after " << k << " messages";
    // Two periods' worth read out of the ring and echoed.
    ASSERT_TRUE(WaitOutsideTheLoop([&] { return echo->echoed() - echoedBefore >= 64; }, kWaitMs))
        << "the echo sent back " << echo->echoed() - echoedBefore << " messages";
    ASSERT_TRUE(output->send(to, sent.back()));
    // Each wait is for the next arrival: the whole stream may take as long as
    // the machine makes it, while it keeps coming.
    size_t had = 0;
    while (received.size() < sent.size()) {
        ASSERT_TRUE(TestSupport::WaitFor([&] { return received.size() > had; }, kWaitMs))
            << "the stream stopped after " << received.size() << " of " << sent.size() << " messages";
        had = received.size();
    }
    ASSERT_EQ(received.size(), sent.size());
    for (size_t k = 0; k < sent.size(); ++k)
        ASSERT_EQ(received[k], sent[k]) << "message " << k << " came back changed or out of order";
}

// Held (SIGSTOP), the server answers nothing: the quit lets go of the client
// within the quit's bound and leaves it to the end of the process; once the
// server goes on, the next client connects as ever.
TEST_F(JackBackendOnAServer, AQuitWithTheServerHeldEndsWithinItsBound) {
    ASSERT_TRUE(startServer());
    {
        std::unique_ptr<Echo> echo;
        ASSERT_TRUE(wire(echo, 1));
    }
    const int leftOpen = JackBackend::LeftOpen();
    ASSERT_EQ(ScriptsServer::Ask("hold"), "held");
    QElapsedTimer clock;
    clock.start();
    testing::internal::CaptureStderr();
    Platform::ShutDown::Begin();
    input.reset();
    output.reset();
    client.reset();
    JackBackend::EndClosesAtQuit();
    const qint64 quitMs = clock.elapsed();
    testing::internal::GetCapturedStderr();
    Platform::ShutDown::Reset();
    EXPECT_EQ(ScriptsServer::Ask("resume"), "resumed");
    EXPECT_LT(quitMs, 5000) << "the quit waited for the held server";
    EXPECT_EQ(JackBackend::LeftOpen(), leftOpen + 1) << "the client was left to the end of the process";

    std::unique_ptr<Echo> echo;
    EXPECT_TRUE(wire(echo, 2));
}

} // namespace

#endif
