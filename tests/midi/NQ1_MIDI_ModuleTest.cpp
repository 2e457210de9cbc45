/*
 * Feeds raw MIDI packets to SysexFilter and checks where the bytes end up: whole SysEx messages go
 * to FIFO_Receive, notes and program changes to registered commands, controller values into stored
 * tables. The fixture puts recorders at those ends, so a test compares the dispatched messages and
 * the event texts with what it expects. The filter remembers an unfinished message between calls,
 * which is how packets are joined and why tests reset it between cases. The last test leaves the
 * filter aside and calls the panel controller lookup directly.
 */
#include "midi/NQ1_MIDI_Module.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "platform/Bytes.h"
#include "support/MidiRig.h"
#include "support/ScopedCommand.h"

#include <gtest/gtest.h>

namespace {

using B = MidiRig;
namespace N = NQ1_MIDI_Module;

class InputFilter : public ::testing::Test {
protected:
    void SetUp() override {
        MidiRig::resetGlobals();
        N::FIFO_Receive = [this](const MemoryBlock& m) { dispatched.push_back(m.toByteArray()); };
    }
    void TearDown() override {
        // The controller test changes both the channel and the mode, so they are put back to 0 for
        // the next test.
        Declaration_Module::CUR_CHANNEL = 0;
        Win_Manage_Module::NQ1_Mode = 0;
        MidiRig::resetGlobals();
    }
    void feed(std::initializer_list<QByteArray> packets) {
        for (const QByteArray& p : packets)
            N::SysexFilter(p);
    }
    std::vector<QByteArray> dispatched;
    std::vector<std::string> events;
    // Makes a handler that logs its name, channel and value as text, so 0x91 0x40 0x10 reads "on 1
    // 64": the channel counts from 0 and the velocity is not part of it.
    std::function<void(int, int)> record(std::string what) {
        return [this, what](int channel, int value) {
            events.push_back(what + " " + std::to_string(channel) + " " + std::to_string(value));
        };
    }
    // The handlers write to events, so they are declared after it: they are registered once it
    // exists and gone before it is destroyed.
    ScopedCommand<void(int, int)> noteOn{Commands::Names::PianoNoteOn, record("on")};
    ScopedCommand<void(int, int)> noteOff{Commands::Names::PianoNoteOff, record("off")};
    ScopedCommand<void(int, int)> select{Commands::Names::ProgramSelectIncoming, record("select")};
};

TEST_F(InputFilter, SysexIsJoinedAcrossPacketsAndShortMessagesAroundItAreRouted) {
    // The place of a status byte decides what happens to an open SysEx. A packet that begins with
    // a note leaves the message open for the next piece, but a note status after SysEx data in the
    // same packet ends it, and the later 3, F7 reaches nobody. Real-time bytes are taken out
    // without ending anything. In the last row 0x3E 0x40 reuses the 0x90 before it, and 0x92 0x40
    // 0x00 counts as a note-off because its velocity is 0.
    struct Case {
        const char* what;
        std::vector<QByteArray> packets;
        std::vector<QByteArray> dispatched;
        std::vector<std::string> events;
    } cases[] = {
        {"one packet", {B::bytes({0xF0, 1, 2, 3, 0xF7})}, {B::bytes({0xF0, 1, 2, 3, 0xF7})}, {}},
        {"three packets",
         {B::bytes({0xF0, 7, 0x46}), B::bytes({1, 2}), B::bytes({3, 0xF7})},
         {B::bytes({0xF0, 7, 0x46, 1, 2, 3, 0xF7})},
         {}},
        {"a new F0 discards the unfinished message",
         {B::bytes({0xF0, 1, 2}), B::bytes({0xF0, 3, 0xF7})},
         {B::bytes({0xF0, 3, 0xF7})},
         {}},
        {"a packet of notes between the pieces is routed and the SysEx goes on",
         {B::bytes({0xF0, 1, 2}), B::bytes({0x90, 0x3C, 0x40, 0x80, 0x3C, 0x00}), B::bytes({3, 0xF7})},
         {B::bytes({0xF0, 1, 2, 3, 0xF7})},
         {"on 0 60", "off 0 60"}},
        {"a status byte inside a piece cuts the SysEx short",
         {B::bytes({0xF0, 1, 2, 0x90, 0x3C, 0x40}), B::bytes({3, 0xF7})},
         {},
         {"on 0 60"}},
        {"real time inside a SysEx does not cut it",
         {B::bytes({0xF0, 1, 0xF8, 2}), B::bytes({0xFE, 3, 0xF7})},
         {B::bytes({0xF0, 1, 2, 3, 0xF7})},
         {}},
        {"two messages in one packet, and a note after them",
         {B::bytes({0xF0, 1, 0xF7, 0xF0, 2, 0xF7, 0x91, 0x40, 0x10})},
         {B::bytes({0xF0, 1, 0xF7}), B::bytes({0xF0, 2, 0xF7})},
         {"on 1 64"}},
        {"a message that ends inside a packet, then the start of the next",
         {B::bytes({0xF0, 1}), B::bytes({2, 0xF7, 0xF0, 9}), B::bytes({0xF7})},
         {B::bytes({0xF0, 1, 2, 0xF7}), B::bytes({0xF0, 9, 0xF7})},
         {}},
        {"stray data and a lone F7 reach nobody",
         {B::bytes({0x0A, 0x0B}), B::bytes({0xF7}), B::bytes({0xF0, 5, 0xF7})},
         {B::bytes({0xF0, 5, 0xF7})},
         {}},
        {"every short message of a packet, running status included",
         {B::bytes({0x90, 0x3C, 0x40, 0x3E, 0x40, 0x80, 0x3C, 0x00, 0x92, 0x40, 0x00})},
         {},
         {"on 0 60", "on 0 62", "off 0 60", "off 2 64"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dispatched.clear();
        events.clear();
        // Keeps a row from starting with what the one before left in the filter.
        N::Reset();
        for (const QByteArray& p : c.packets)
            N::SysexFilter(p);
        EXPECT_EQ(dispatched, c.dispatched);
        EXPECT_EQ(events, c.events);
    }
}

// Data bytes are looked at several at a time: the byte that ends a piece is
// found at every place of a long packet, at either end of a word or inside one.
TEST_F(InputFilter, TheByteThatEndsAPieceIsFoundWhereverItLies) {
    // Twenty positions pass every offset of an eight-byte word at least twice.
    for (int at = 0; at < 20; ++at) {
        SCOPED_TRACE(at);
        const QByteArray data(at, '\x11');
        const QByteArray tail(11, '\x22');
        N::Reset();
        dispatched.clear();
        events.clear();
        // The end.
        N::SysexFilter(B::bytes({0xF0}) + data + B::bytes({0xF7}) + tail);
        // The tail after F7 has no status byte of its own, so it is stray data and must not appear
        // in the message.
        EXPECT_EQ(dispatched, std::vector<QByteArray>{B::bytes({0xF0}) + data + B::bytes({0xF7})});
        // Real time in the middle: the message goes on past it.
        dispatched.clear();
        N::SysexFilter(B::bytes({0xF0}) + data + B::bytes({0xF8}) + tail + B::bytes({0xF7}));
        EXPECT_EQ(dispatched, std::vector<QByteArray>{B::bytes({0xF0}) + data + tail + B::bytes({0xF7})});
        // A note cuts it short, and is routed.
        dispatched.clear();
        N::SysexFilter(B::bytes({0xF0}) + data + B::bytes({0x90, 0x3C, 0x40}));
        EXPECT_TRUE(dispatched.empty());
        // The events were cleared only at the top of the round, so this also shows that the tail
        // and the F8 produced none.
        EXPECT_EQ(events, std::vector<std::string>{"on 0 60"});
    }
}

TEST_F(InputFilter, DispatchedMessageIsKeptAsTheLastOne) {
    feed({B::bytes({0xF0, 0x7E, 0x00}), B::bytes({0x06, 0x02, 0xF7})});
    EXPECT_EQ(N::MINM, B::bytes({0xF0, 0x7E, 0x00, 0x06, 0x02, 0xF7}));
    // Nothing may stay in the parser after a dispatch, or the next message would begin with old
    // bytes.
    EXPECT_TRUE(N::InstrumentInput.partialSysex().isEmpty());
}

TEST_F(InputFilter, ASysexPastTheCapIsDroppedWithALogLineAndTheNextOneArrives) {
    QByteArray piece(256 * 1024, '\x55');
    testing::internal::CaptureStderr();
    // Four pieces of 256 KiB and the F0 make 1048576 + 1 = 1048577 bytes, the number in the log
    // line. The F7 that follows belongs to the dropped message, and the short SysEx after it must
    // come through.
    feed({B::bytes({0xF0}), piece, piece, piece, piece, B::bytes({0xF7}), B::bytes({0xF0, 1, 0xF7})});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dispatched, std::vector<QByteArray>{B::bytes({0xF0, 1, 0xF7})});
    EXPECT_NE(log.find("SysEx dropped after 1048577 bytes: longer than 1 MiB"), std::string::npos) << log;

    // In one packet: the count is of every byte that arrived, not the F0 alone.
    dispatched.clear();
    testing::internal::CaptureStderr();
    // Here 1 + 2 * 1048576 = 2097153 bytes are counted, with the F0 and without the F7.
    feed({B::bytes({0xF0}) + QByteArray(2 * 1024 * 1024, '\x55') + B::bytes({0xF7})});
    const std::string onePacket = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(dispatched.empty());
    EXPECT_NE(onePacket.find("SysEx dropped after 2097153 bytes"), std::string::npos) << onePacket;

    // A message of exactly the cap still passes, its F0 and F7 included. It is sent in two packets
    // because the cap applies to the joined message.
    QByteArray justFits(MidiStreamParser::kMaxSysex, '\x01');
    justFits[0] = char(0xF0);
    justFits[justFits.size() - 1] = char(0xF7);
    dispatched.clear();
    feed({justFits.left(1000), justFits.mid(1000)});
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0].size(), MidiStreamParser::kMaxSysex);
}

TEST_F(InputFilter, ControllersAndProgramChangesUpdateTheStoredValues) {
    Declaration_Module::CUR_CHANNEL = 2;
    // Controller 0x20 sets the bank and the program change then selects bank * 128 + program: 5 *
    // 128 + 10 = 650.
    feed({B::bytes({0xB2, 0x20, 0x05}), B::bytes({0xC2, 0x0A})});
    EXPECT_EQ(N::MIDI_bn[2], 5);
    EXPECT_EQ(N::MIDI_Pr[2], 10);
    EXPECT_EQ(N::CC_DATA[2][32], 0) << "bank LSB is kept apart";
    EXPECT_EQ(events, std::vector<std::string>{"select 2 650"});

    events.clear();
    // A program change has one data byte where a controller has two. Taking two would swallow the
    // 0xB3 and lose the last controller.
    feed({B::bytes({0xB0, 0x00, 0x01, 0xB1, 0x07, 0x64, 0xC1, 0x05, 0xB3, 0x0A, 0x40})});
    EXPECT_EQ(N::CC_DATA[0][0], 0) << "bank MSB is neither stored nor shown";
    EXPECT_EQ(N::CC_DATA[1][7], 100) << "the second message of the packet";
    EXPECT_EQ(N::MIDI_Pr[1], 5);
    EXPECT_EQ(N::CC_DATA[3][10], 64) << "after a program change";
    EXPECT_TRUE(events.empty()) << "a program change on another channel selects nothing";

    Win_Manage_Module::NQ1_Mode = 1;
    feed({B::bytes({0xC2, 0x0B})});
    EXPECT_EQ(N::MIDI_Pr[2], 11);
    EXPECT_TRUE(events.empty()) << "in multi mode only the number is kept";
}

TEST_F(InputFilter, NotesReachTheWindowsThatFollowThem) {
    // Starts at -1, which no note or velocity can be, so a catch that never happened shows.
    int caughtNote = -1, caughtVelocity = -1;
    ScopedCommand noteCatch(Commands::Names::MultiNoteCatch, [&](int n) { caughtNote = n; });
    ScopedCommand veloCatch(Commands::Names::MultiVelocityCatch, [&](int v) { caughtVelocity = v; });
    Declaration_Module::NoteCatch_Win = 1;
    Declaration_Module::VeloCatch_Win = 1;
    Declaration_Module::Accept_Note = 1;

    feed({B::bytes({0x95, 0x30, 0x7F}), B::bytes({0x95, 0x31, 0x00})});
    EXPECT_EQ(caughtNote, 0x30) << "velocity 0 is a note-off: no learning";
    EXPECT_EQ(caughtVelocity, 0x7F);
    // Two messages came in but only the real note-on is queued; the one with velocity 0 adds
    // nothing.
    ASSERT_EQ(N::PRMC.size(), 1u);
    EXPECT_EQ(N::PRMC.front().channel, 5);
    EXPECT_EQ(N::PRMC.front().note, 0x30);
    EXPECT_EQ(events, (std::vector<std::string>{"on 5 48", "off 5 49"}));

    Declaration_Module::NoteCatch_Win = 0;
    Declaration_Module::VeloCatch_Win = 0;
}

TEST(PanelControllers, SlidersAreSearchedFirstThenKnobsThenButtons) {
    // Fills the controller number tables that the lookups below search.
    N::set_cc_controllers_NQE();
    EXPECT_EQ(N::CNT_Slider[0], 12);
    EXPECT_EQ(N::CNT_Knob[11], 29);
    EXPECT_EQ(N::CNT_Button[8], 90);
    std::vector<std::array<int, 3>> moved;
    ScopedCommand stored(Commands::Names::ControllersSetStored, [&](int kind, int i, int v) {
        moved.push_back({kind, i, v});
    });
    Declaration_Module::CC_Control_Win = true;
    // The search stops at the first match, so only the slider is reported, as kind 0, although a
    // knob has the same number.
    N::UpdateControls_NQE(27, 64);  // slider 7 and knob 9 share it
    N::UpdateControls_NQE(29, 127); // knob 11 is not searched
    N::UpdateControls_NQE(80, 127);
    Declaration_Module::CC_Control_Win = false;
    N::UpdateControls_NQE(12, 1); // window closed
    // Four calls leave two entries: 29 finds nothing, and 12 is slider 0 but comes after the
    // window flag was cleared.
    EXPECT_EQ(moved, (std::vector<std::array<int, 3>>{{0, 7, 64}, {2, 0, 127}}));
}

} // namespace
