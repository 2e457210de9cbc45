#include "platform/midi/RtMidiBackend.h"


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

} // namespace
