/*
 * Drives ModelOutbound through the MidiOutbound instance and checks what a fake instrument on a
 * loopback MIDI connection makes of it. Most tests send something, wait for the instrument's
 * counters or received list to show its arrival, and only then compare the stored value or the raw
 * bytes. The senders lean on program-wide state such as Cur_Chain, SmallWindow, SendSpool and the
 * last NRPN address, so the fixture sets these up and clears them. The last two tests do without
 * the fixture: one runs the queue on an InstrumentRig, the other looks only at the binding.
 */
#include "midi/MidiOutbound.h"
#include "midi/ClockWin.h"

#include "midi/MIDI_Module.h"
#include "midi/Master_Module.h"
#include "midi/Model_Module.h"
#include "midi/NRPN_Module.h"
#include "midi/ObjectModule.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "platform/Bytes.h"
#include "support/DumpInstrument.h"
#include "support/FakeTransferWindow.h"
#include "support/InstrumentRig.h"
#include "support/MidiRig.h"
#include "support/WaitFor.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Sender = ModelOutbound::Sender;
using Part = ModelOutbound::Part;
using Command = ModelOutbound::Command;
using LayerCommand = ModelOutbound::LayerCommand;

// The order of the first members matters: the device client comes from the rig's loop and the
// synth is built on that client, so rig, device and synth must be declared, and are destroyed in
// reverse, in this sequence.
class Outbound : public ::testing::Test {
protected:
    void SetUp() override {
        // The last sent address outlives a test, while each test gets a new instrument that never
        // heard it.
        NRPN_Module::Reset_NRPNs();
        rig.start(":NQ2 SE", ":NQ2 SE");
        // A fatal failure here makes gtest skip the test body, so no test sends without output 0.
        ASSERT_EQ(MIDI_Module::MIDI_OUT_NUMBER, 0);
        SpoolClass::SmallWindow = [this] { return &window; };
    }
    void TearDown() override {
        // The callback hands out a pointer to the fixture's window, so it must go before the
        // fixture does.
        SpoolClass::SmallWindow = nullptr;
        Write_Module::SendSpool.reset();
        ObjectModule::Cur_Chain = 0;
    }
    // Messages the instrument received from the n-th on.
    std::vector<QByteArray> receivedFrom(size_t n) const {
        const auto& all = synth.received();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size())), all.end()};
    }

    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    FakeTransferWindow window;
    ModelOutbound& out = MidiOutbound::instance();
};

} // namespace

// Each sender applies its own address and value rules; the edit lands where
// that sender puts it.
TEST_F(Outbound, EditMessagesLandWhereTheirSenderAddressesThem) {
    // Looked up with the same 5 that the organ row passes as its last field; the row then expects
    // class 3 with this address's a2 to a4.
    const NRPN_Module::Address organ = NRPN_Module::OrganAddress(5);
    ASSERT_TRUE(organ.hasAddress());
    struct Case {
        const char* what;
        ModelOutbound::EditMessage message;
        int chain;
        DumpInstrument::EditKey key; // channel, class, a1, a2, a3, a4
        int value;
    };
    // Fields run channel, class, a1 to a4, value and a last number some senders use to find the
    // address. The plain row keeps its address as given, while the master MIDI row passes zeros
    // and gets class 14, a2 1, a4 1 from its 43. Values can change too: zone tempo 12000 arrives
    // as 120, power-off choice 3 as 120. FXChain depends on Cur_Chain: chain 5 gives class 8 and
    // keeps a1, chain 33 gives class 7 with a1 1 in place of 4.
    const Case cases[] = {
        {"plain", {Sender::Any, 2, 2, 1, 9, 0, 2, 100, 0}, 0, {2, 2, 1, 9, 0, 2}, 100},
        {"multi base", {Sender::SetB, 0, 4, 0, 0, 0, 3, 5, 16}, 0, {0, 4, 0, 0, 0, 3}, 5},
        {"multi effects", {Sender::SetFX, 0, 6, 0, 1, 15, 2, -1, 64}, 0, {0, 6, 0, 1, 15, 2}, -1},
        {"zone tempo in hundredths",
         {Sender::Setup_Zone, 0, 5, 3, 1, 0, 4, 12000, 276},
         0,
         {0, 5, 3, 1, 0, 4},
         120},
        {"organ", {Sender::RQ8, 1, 0, 0, 0, 0, 0, 9, 5}, 0, {1, 3, 0, organ.a2, organ.a3, organ.a4}, 9},
        {"layer chain", {Sender::FXChain, 0, 0, 2, 3, 0, 0, -1, 0}, 5, {0, 8, 2, 3, 0, 0}, -1},
        {"aux chain", {Sender::FXChain, 2, 0, 4, 1, 0, 4, 4, 0}, 33, {2, 7, 1, 1, 0, 4}, 4},
        {"master tempo", {Sender::AnyTempo, 0, 0, 0, 0, 0, 0, 121, 400}, 0, {0, 5, 0, 5, 0, 24}, 121},
        {"tempo fraction", {Sender::AnyFraction, 0, 0, 0, 0, 0, 0, 7, 401}, 0, {0, 5, 0, 5, 0, 25}, 7},
        {"master MIDI", {Sender::MstMIDI, 0, 0, 0, 0, 0, 0, 1, 43}, 0, {0, 14, 0, 1, 0, 1}, 1},
        {"power-off minutes", {Sender::MstTarvoTVO, 0, 0, 0, 0, 0, 0, 3, 106}, 0, {0, 14, 0, 0, 0, 25}, 120},
        {"master effects", {Sender::MstFX, 0, 0, 0, 1, 15, 2, -1, 64}, 0, {0, 15, 0, 1, 15, 2}, -1},
        {"compressor", {Sender::MstCOMP, 0, 0, 0, 0, 0, 0, 1, 231}, 0, {0, 15, 0, 5, 0, 3}, 1},
        {"effect routing", {Sender::MstCERoute, 0, 0, 0, 0, 0, 0, 1, 283}, 0, {0, 15, 0, 0, 0, 9}, 1},
    };
    int applied = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectModule::Cur_Chain = c.chain;
        ASSERT_TRUE(out.sendEdit(c.message));
        ++applied;
        // Delivery is asynchronous, so the count has to reach this edit before its value is read.
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() == applied; }));
        EXPECT_EQ(synth.editValue(c.key), c.value);
    }
    // A chain the instrument does not edit live sends nothing.
    ObjectModule::Cur_Chain = 34;
    EXPECT_FALSE(out.sendEdit({Sender::FXChain, 0, 0, 0, 0, 0, 7, 3, 0}));
}

TEST_F(Outbound, DumpPartsRequestsAndCommandsGoOutAtOnce) {
    // The payload carries its own closing F7, and the instrument's stored part is compared with
    // that byte included.
    ModelOutbound::Dump base{0, 11, 0, 1, 0, QByteArray::fromHex("0102F7"), 1, false};
    ModelOutbound::Dump zone{0, 11, 0, 2, 1, QByteArray::fromHex("0304F7"), 3, true};
    ASSERT_TRUE(out.sendDump(base));
    ASSERT_TRUE(out.sendDump(zone));
    // Waiting for the second dump covers both, since they leave in order on one output.
    ASSERT_TRUE(
        MidiRig::waitFor([&] { return synth.part(DumpInstrument::Key(0, 11, 0, 2, 1)).has_value(); }));
    EXPECT_EQ(synth.part(DumpInstrument::Key(0, 11, 0, 1, 0)), base.data);
    EXPECT_EQ(synth.flagOf(DumpInstrument::Key(0, 11, 0, 1, 0)), 1);
    EXPECT_EQ(synth.part(DumpInstrument::Key(0, 11, 0, 2, 1)), zone.data);
    base.channel = 200; // no such byte: refused, nothing sent
    EXPECT_FALSE(out.sendDump(base));

    // Requests: area, channel byte, part and index of the part asked for.
    struct Ask {
        Part part;
        int64_t id;
        int channel, index;
        std::array<int, 4> address;
    };
    // With id 0 the channel byte is the channel itself, 3 for a program layer. A stored id puts 32
    // there instead, as program 130 and setup 4100 show. The id bytes at offsets 6 and 7 are not
    // compared.
    const Ask asks[] = {
        {Part::ProgramLayer, 0, 3, 2, {2, 3, 1, 2}},   {Part::ProgramLayer, 130, 3, 2, {2, 32, 1, 2}},
        {Part::ProgramRQ8, 0, 3, 0, {2, 3, 2, 0}},     {Part::ProgramVPT, 0, 4, 0, {2, 4, 5, 0}},
        {Part::SetupZone, 0, 0, 4, {11, 0, 2, 4}},     {Part::MasterVolp, 0, 0, 0, {4, 0, 3, 0}},
        {Part::SetupFX, 0, 0, 0, {11, 0, 1, 0}},       {Part::ProgramPad, 0, 3, 0, {2, 3, 11, 0}},
        {Part::ProgramFM, 0, 3, 4, {2, 3, 9, 4}},      {Part::Algorithm, 0, 3, 2, {5, 3, 1, 2}},
        {Part::SetupBase, 4100, 0, 0, {11, 32, 0, 0}}, {Part::SetupSummary, 0, 0, 0, {11, 0, 3, 0}},
    };
    for (const Ask& a : asks) {
        // The size before the send is also the index of the message about to arrive.
        const size_t before = synth.received().size();
        out.askPart(a.part, a.id, a.channel, a.index);
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth.received().size() > before; }));
        const QByteArray m = synth.received()[before];
        ASSERT_EQ(m.size(), 13);
        EXPECT_EQ((std::array<int, 4>{Bytes::at(m, 5), Bytes::at(m, 8), Bytes::at(m, 9), Bytes::at(m, 10)}),
                  a.address)
            << int(a.part);
    }

    // Commands: the zone command is an edit run, the others SysEx commands.
    ASSERT_TRUE(out.sendCommand(Command::Zone, 10, 2));
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth.commandsTaken() == 1; }));
    // Numbers above 127 are split into two 7-bit bytes, high one first: 4100 is 32 * 128 + 4 and
    // becomes 32, 4; 130 becomes 1, 2. Print_Command builds the expected framing, so these rows
    // pin down the arguments only.
    const struct {
        Command command;
        int64_t a, b;
        QByteArray expected;
    } commands[] = {
        {Command::ChangeChannel, 5, 0, Master_Module::Print_Command({64, 5})},
        {Command::GetChannel, 0, 0, Master_Module::Print_Command({51})},
        {Command::ProgramChange, 5, 4100, Master_Module::Print_Command({32, 5, 32, 4})},
        {Command::MultiChange, 130, 0, Master_Module::Print_Command({17, 1, 2})},
    };
    for (const auto& c : commands) {
        const size_t before = synth.received().size();
        ASSERT_TRUE(out.sendCommand(c.command, c.a, c.b));
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth.received().size() > before; }));
        EXPECT_EQ(synth.received()[before].toHex(' '), c.expected.toHex(' '));
    }
    // The mode travels as an edit, not as a SysEx command, and mode 1 is stored as 2.
    const int applied = synth.editsApplied();
    ASSERT_TRUE(out.sendCommand(Command::Mode, 1));
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() > applied; }));
    EXPECT_EQ(synth.editValue({0, 12, 0, 0, 0, 11}), 2);

    // Layer commands: solo and mute are SysEx commands, the others command runs.
    const struct {
        LayerCommand command;
        int channel;
        int64_t layer, value;
        QByteArray expected;
    } layerCommands[] = {
        {LayerCommand::Solo, 2, 4, 1, Master_Module::Print_Command({0x22, 2, 4, 1})},
        {LayerCommand::Mute, 16, 31, 2, Master_Module::Print_Command({0x21, 16, 31, 2})},
    };
    for (const auto& c : layerCommands) {
        const size_t before = synth.received().size();
        ASSERT_TRUE(out.sendLayerCommand(c.command, c.channel, c.layer, c.value));
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth.received().size() > before; }));
        EXPECT_EQ(synth.received()[before].toHex(' '), c.expected.toHex(' '));
    }
    // The zone command above was counted too, so the loop starts from the current count and
    // expects exactly one more per command.
    int taken = synth.commandsTaken();
    for (LayerCommand c : {LayerCommand::Add, LayerCommand::Duplicate, LayerCommand::Delete}) {
        ASSERT_TRUE(out.sendLayerCommand(c, 3, 1, 0));
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth.commandsTaken() == taken + 1; })) << int(c);
        ++taken;
    }
    EXPECT_FALSE(out.sendLayerCommand(LayerCommand::Solo, 3, 200, 1)) << "a byte out of range is refused";
}

// Forgetting the edit address makes the next edit message carry all of it.
TEST_F(Outbound, ForgettingTheEditAddressClearsTheSentAddress) {
    // A value other than 0 makes the clearing visible.
    NRPN_Module::NRPN_1 = 12;
    out.forgetEditAddress();
    EXPECT_EQ(NRPN_Module::NRPN_1, 0);
}

// An edit without an address asks for the layer's algorithm after a short
// countdown; a burst of them asks once, and a request made meanwhile drops it.
TEST_F(Outbound, DeferredAlgorithmRequestCountsDownOnceForABurst) {
    QTimer& timer = ClockWin::instance().A_ALG();
    timer.stop();
    out.deferAlgorithmRequest();
    ASSERT_TRUE(timer.isActive());
    EXPECT_TRUE(timer.isSingleShot());
    EXPECT_EQ(timer.interval(), 100);
    // The countdown must have visibly moved before the second call: a restart would put the
    // remaining time back to 100, above the value read next, and the comparison would catch it.
    const int left = timer.remainingTime();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return timer.remainingTime() < left; }));
    const int running = timer.remainingTime();
    out.deferAlgorithmRequest();
    EXPECT_LE(timer.remainingTime(), running) << "a running countdown is left to run";
    out.dropDeferredAlgorithmRequest();
    EXPECT_FALSE(timer.isActive());
}

// The queue runs to the instrument's last acknowledgement; a run the user
// closes early is not done.
TEST(OutboundQueue, ReportsWhetherTheInstrumentTookEverything) {
    InstrumentRig rig;
    rig.AnswerDumps();
    FakeTransferWindow window;
    SpoolClass::SmallWindow = [&window] { return &window; };
    ModelOutbound& out = MidiOutbound::instance();
    // Without a spool there is no queue, so queuing and running must both report false until
    // newQueue has made one.
    Write_Module::SendSpool.reset();
    EXPECT_FALSE(out.hasQueue());
    EXPECT_FALSE(out.queueMessage("x", "x", 0));
    EXPECT_FALSE(out.runQueue());
    const QByteArray part = Model_Module::Dump_Print(0, 11, 0, 1, 0, QByteArray::fromHex("0102F7"), 1);
    for (bool closedAtOnce : {false, true}) {
        SCOPED_TRACE(closedAtOnce);
        // Both passes share one window, so the state left by the first is cleared.
        window.Closed = false;
        // An empty lambda is not the same as nullptr here. A WhileShown that returns at once ends
        // the window before the instrument has acknowledged the parts, so runQueue gives false;
        // with nullptr the queue runs to its end and gives true.
        window.WhileShown = closedAtOnce ? std::function<void()>([] {}) : nullptr;
        out.newQueue();
        ASSERT_TRUE(out.hasQueue());
        ASSERT_TRUE(out.queueMessage(part, "Base", 0));
        ASSERT_TRUE(out.queueMessage(part, "Base again", 0));
        EXPECT_EQ(out.runQueue(), !closedAtOnce);
    }
    SpoolClass::SmallWindow = nullptr;
    Write_Module::SendSpool.reset();
}

TEST(OutboundBinding, UnboundSendsNothingAndScopesPutTheBindingBack) {
    ModelOutbound::bind(nullptr);
    // current() yields a usable object even when nothing is bound, one that refuses every send
    // tried here; bound() is what tells the two states apart.
    ModelOutbound& unbound = ModelOutbound::current();
    EXPECT_EQ(ModelOutbound::bound(), nullptr);
    EXPECT_FALSE(unbound.sendEdit({}));
    EXPECT_FALSE(unbound.sendDump({}));
    EXPECT_FALSE(unbound.runQueue());
    // Has no effect while unbound, as the next check shows.
    unbound.newQueue();
    EXPECT_FALSE(unbound.hasQueue());
    {
        // The scope binds on construction; leaving the block restores the earlier binding, here
        // none.
        ModelOutbound::Scope scope(MidiOutbound::instance());
        EXPECT_EQ(ModelOutbound::bound(), &MidiOutbound::instance());
    }
    EXPECT_EQ(ModelOutbound::bound(), nullptr);
}
