/*
 * Checks how clients of one LoopbackBackend exchange MIDI. Packets reach a read handler only when
 * the Qt event loop runs, so the tests send first, spin the loop through WaitFor, and look at the
 * captured bytes last. A published endpoint is visible to another client while its owner holds it,
 * and objects are looked up by unique id.
 */
#include "platform/midi/LoopbackBackend.h"
#include "support/WaitFor.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Takes int so that bytes above 0x7F, such as 0xF0, can stand in braces without a narrowing error
// where char is signed.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

TEST(LoopbackBackend, DeliversPacketListsInOrderOnlyToConnectedPortsAfterTheEventLoopRuns) {
    LoopbackBackend loop;
    const int32_t keys = loop.addSource("Keys", "Maker");
    const int32_t other = loop.addSource("Other");
    auto client = loop.createClient("test");
    auto port = client->createInputPort("inport");
    std::vector<QByteArray> got;
    port->setReadHandler([&](const MidiPacketList& packets) {
        for (const auto& p : packets)
            got.push_back(p.data);
    });
    ASSERT_EQ(client->numberOfSources(), 2);
    port->connectSource(client->source(0));

    loop.sendFromSource(keys, {{bytes({0xF0, 0x01}), 0}, {bytes({0x02, 0xF7}), 0}});
    // Sent between the two sends from Keys: were the unconnected source delivered too, its note
    // would stand at index 2 and the checks below would fail.
    loop.sendFromSource(other, {{bytes({0x90, 0x3C, 0x40}), 0}});
    loop.sendFromSource(keys, {{bytes({0xB0, 0x07, 0x64}), 0}});
    EXPECT_TRUE(got.empty()) << "delivery waits for the event loop, as from a MIDI thread";

    ASSERT_TRUE(TestSupport::WaitFor([&] { return got.size() == 3; }));
    EXPECT_EQ(got[0], bytes({0xF0, 0x01}));
    EXPECT_EQ(got[1], bytes({0x02, 0xF7}));
    EXPECT_EQ(got[2], bytes({0xB0, 0x07, 0x64}));

    port->disconnectSource(client->source(0));
    EXPECT_EQ(loop.listenersOf(keys), 0);
}

TEST(LoopbackBackend, PublishedEndpointsConnectTwoClients) {
    LoopbackBackend loop;
    auto app = loop.createClient("app");
    auto device = loop.createClient("device");
    auto deviceIn = device->createDestination("Synth In");
    auto deviceOut = device->createSource("Synth Out");
    QByteArray atDevice, atApp;
    deviceIn->setReadHandler([&](const MidiPacketList& p) { atDevice += p.front().data; });

    ASSERT_EQ(app->numberOfDestinations(), 1);
    ASSERT_EQ(app->numberOfSources(), 1);
    EXPECT_EQ(app->destination(0).name, "Synth In");
    auto in = app->createInputPort("in");
    in->setReadHandler([&](const MidiPacketList& p) { atApp += p.front().data; });
    in->connectSource(app->source(0));
    auto out = app->createOutputPort("out");

    EXPECT_TRUE(out->send(app->destination(0), bytes({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7})));
    // A published source names no destination: its bytes go to the port connected to it, here the
    // app's.
    deviceOut->send(bytes({0xFE}));
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !atDevice.isEmpty() && !atApp.isEmpty(); }));
    EXPECT_EQ(atDevice, bytes({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}));
    EXPECT_EQ(atApp, bytes({0xFE}));

    // The device client still lives here; destroying the endpoint's handle alone withdraws it.
    deviceIn.reset();
    EXPECT_EQ(app->numberOfDestinations(), 0) << "an endpoint goes with its owner";
    EXPECT_TRUE(out->send(MidiEndpoint{}, bytes({0x90, 0, 0}))) << "no destination: nothing sent, no error";
}

TEST(LoopbackBackend, ObjectsAreFoundByUniqueId) {
    LoopbackBackend loop;
    loop.addObject(500, QString("Box"));
    loop.addObject(501, std::nullopt);
    auto client = loop.createClient("c");
    // A named object, one without a name and an unknown id give three different answers: the text,
    // an empty string, and nullopt.
    EXPECT_EQ(client->nameOfObject(500), QString("Box"));
    EXPECT_EQ(client->nameOfObject(501), QString());
    EXPECT_EQ(client->nameOfObject(502), std::nullopt);
    EXPECT_THROW(client->createInputPort("in")->connectSource(MidiEndpoint{}), std::runtime_error);
}

} // namespace
