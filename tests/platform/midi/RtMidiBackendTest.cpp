#include "platform/midi/RtMidiBackend.h"
#include "platform/midi/ServiceRuns.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// Whatever this machine offers (ALSA, JACK with or without a server, nothing),
// the backend constructs, lists and sends without throwing.
TEST(RtMidiBackend, NoMidiServiceIsNotAnError) {
    RtMidiBackend client("nq2se-test");
    const int sources = client.numberOfSources();
    const int destinations = client.numberOfDestinations();
    EXPECT_GE(sources, 0);
    EXPECT_GE(destinations, 0);
    EXPECT_FALSE(client.source(sources).isValid()) << "past the end is no endpoint";
    auto out = client.createOutputPort("outport");
    EXPECT_TRUE(out->send(MidiEndpoint{}, QByteArray("\x90\x3c\x40", 3)));
    auto in = client.createInputPort("inport");
    EXPECT_THROW(in->connectSource(MidiEndpoint{}), std::exception);
    in->disconnectSource(MidiEndpoint{});
}

TEST(RtMidiBackend, JackRefusesMessagesItWouldDropWithALogLine) {
    RtMidiBackend client("nq2se-test", RtMidi::UNIX_JACK);
    if (client.api() != RtMidi::UNIX_JACK)
        GTEST_SKIP() << "RtMidi built without JACK";
    MidiEndpoint somewhere;
    somewhere.backendName = "nowhere:in";
    auto out = client.createOutputPort("outport");
    testing::internal::CaptureStderr();
    const bool sent = out->send(somewhere, QByteArray(RtMidiBackend::kJackMaxMessage + 1, '\x01'));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sent);
    EXPECT_NE(log.find("16380 bytes refused"), std::string::npos) << log;
}

// Over JACK with no server, as on a machine without MIDI: no RtMidi object is
// made, so the quit has no client's grace to sleep out.
TEST(RtMidiBackend, OverJackWithoutAServerNoClientIsMadeSoNoneWaitsAtQuit) {
    const QByteArray previous = qgetenv("JACK_DEFAULT_SERVER");
    qputenv("JACK_DEFAULT_SERVER",
            QStringLiteral("nq2se-nobody-%1").arg(QCoreApplication::applicationPid()).toUtf8());
    const size_t taken = ClosedMidiObjects::Taken();
    // Objects an earlier test closed may still wait out their grace here.
    const size_t waiting = ClosedMidiObjects::Waiting();
    {
        RtMidiBackend client("nq2se-test", RtMidi::UNIX_JACK);
        if (client.api() == RtMidi::UNIX_JACK) {
            EXPECT_FALSE(client.isValid());
            EXPECT_FALSE(client.serviceStopped()) << "none ran: nothing stopped";
            EXPECT_EQ(client.numberOfSources(), 0);
            MidiEndpoint somewhere;
            somewhere.backendName = "nowhere:in";
            auto out = client.createOutputPort("outport");
            testing::internal::CaptureStderr();
            EXPECT_FALSE(out->send(somewhere, QByteArray("\x90\x3c\x40", 3)));
            auto in = client.createInputPort("inport");
            EXPECT_THROW(in->connectSource(somewhere), std::exception);
            testing::internal::GetCapturedStderr();
        }
    }
    EXPECT_EQ(ClosedMidiObjects::Taken(), taken);
    EXPECT_LE(ClosedMidiObjects::Waiting(), waiting);
    if (previous.isNull())
        qunsetenv("JACK_DEFAULT_SERVER");
    else
        qputenv("JACK_DEFAULT_SERVER", previous);
}

// The socket looked for before an open must be jackd2's own, or a running
// server would be missed: a name it cannot be sure of means "open as ever".
TEST(RtMidiBackend, JackServerSocketIsNamedAsTheLibraryNamesIt) {
    const std::string longName(100, 'n');
    struct Case {
        const char* version;
        const char* server;
        bool promiscuous;
        QByteArray path;
    } const cases[] = {
        {"1.9.21", nullptr, false, "/dev/shm/jack_default_1000_0"},
        {"1.9.21", "studio", false, "/dev/shm/jack_studio_1000_0"},
        {"1.9.22", "a/b\\c", false, "/dev/shm/jack_a_b_c_1000_0"},
        {"1.9.21", "studio", true, "/dev/shm/jack_studio_0"},
        {"1.9.21", "", false, "/dev/shm/jack__1000_0"},
        {"1.9.21", longName.c_str(), false, {}},
        {"0.125.0", "studio", false, {}},
        {"3.0.0.0 (PipeWire)", nullptr, false, {}},
        {"", nullptr, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RtMidiBackend::JackServerSocketPath(c.version, c.server, c.promiscuous, 1000), c.path)
            << c.version << " " << (c.server ? c.server : "(none)");
}

} // namespace
