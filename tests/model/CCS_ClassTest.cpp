/*
 * Checks the byte image of the CC sequencer: where the settings and steps of its four lanes lie,
 * how a new step count moves them, and which block of a multi reply belongs to a zone. Edits go
 * through EditPath::Apply, which changes the sequencer of the named channel's edit program,
 * announces the change and, unless send is off, puts it out as controller messages. Lane offsets
 * depend on the step count in byte 27, so a stale count would put a write into the wrong lane.
 * Mode, channel and edit programs are global, and the fixture sets them up for each test.
 */
#include "model/CCS_Class.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/performance/CCS_Module.h"
#include "midi/NRPN_Module.h"
#include "model/EditPath.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Controller = NRPN_Module::Controller;
using TestSupport::SentMidi;

// A block of n steps whose settings and steps differ byte by byte: lane L's
// setting p holds 10 L + (p - 55) / 4, step i of lane L holds L * 20 + i.
MemoryBlock Block(int steps) {
    MemoryBlock b(CCS_Class::BlockSize(steps));
    b.setByte(27, steps);
    b.setByte(35, 2);
    for (int lane = 0; lane < 4; ++lane) {
        // Behind 52 common bytes each lane takes 44 bytes plus 4 for each step. With 16 steps that
        // is 108, so lane 2 starts at 52 + 216 = 268 and its setting 63 lies at 268 + 11 = 279.
        const int base = 52 + lane * (44 + 4 * steps);
        for (int p = 55; p <= 79; p += 4)
            b.setByte(base + p - 52, 10 * lane + (p - 55) / 4);
        // Step 0 lies 47 bytes into its lane and the steps are 4 bytes apart. Factor 20 keeps the
        // lanes' values distinct for up to 20 steps.
        for (int i = 0; i < steps; ++i)
            b.setByte(base + 47 + 4 * i, lane * 20 + i);
    }
    return b;
}

// A program part: 4 bytes ahead of the block.
MemoryBlock WithHeader(const MemoryBlock& block) {
    MemoryBlock part(4);
    part.resize(4 + block.size());
    for (int64_t i = 0; i < block.size(); ++i)
        part.setByte(4 + i, block.byteAt(i));
    return part;
}

// The blocks follow each other with no header and no gap, the way a multi reply holds its zones.
MemoryBlock Concat(const std::vector<MemoryBlock>& blocks) {
    MemoryBlock out;
    for (const MemoryBlock& b : blocks) {
        const int64_t at = out.size();
        out.resize(at + b.size());
        for (int64_t i = 0; i < b.size(); ++i)
            out.setByte(at + i, b.byteAt(i));
    }
    return out;
}

std::vector<Controller> On(int channel, std::vector<std::pair<int, int>> ccs) {
    std::vector<Controller> out;
    for (auto [cc, v] : ccs)
        out.push_back({0xB0 + channel, cc, v});
    return out;
}

class CCSequencerBlock : public ::testing::Test {
protected:
    // The sequencer of channel's edit program, a block of 16 steps installed: what edits reach.
    CCS_Class& sequencerOf(int channel) {
        auto& program = Program_Banks_Module::NQ1EDIT[size_t(channel)];
        program = std::make_shared<NQ1ProgClass>();
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns one. The reference handed out belongs to the program made here, so a second
        // call for the same channel ends its use.
        EXPECT_TRUE(program->CC_S->ApplyCCSData(WithHeader(Block(16)), channel));
        return *program->CC_S;
    }

    ScopedValue<int> mode{Win_Manage_Module::NQ1_Mode, 0};
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, 0};
    ScopedValue<bool> gonot{Declaration_Module::GONOT, false};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    CCS_Class ccs;
};

} // namespace

TEST_F(CCSequencerBlock, ANewBlockReadsEmptyAndInstalledBlocksLandAtTheirOffsets) {
    // 64 bytes for the steps, 255 where there is none, and byte 64 for the index of the last step:
    // 16 steps give 15, no steps give -1, which reads as 255.
    MemoryBlock lane(65);
    ccs.get_ccSequencer(0, lane);
    EXPECT_EQ(ccs.get_StepNo(), 0);
    EXPECT_EQ(lane.byteAt(0), 255);
    EXPECT_EQ(lane.byteAt(63), 255);
    EXPECT_EQ(lane.byteAt(64), 255);
    EXPECT_EQ(ccs.get_Name(), QStringLiteral("Edited CC Seq"));

    EXPECT_FALSE(ccs.ApplyCCSData(MemoryBlock(99))) << "under 100 bytes";
    ASSERT_TRUE(ccs.ApplyCCSData(WithHeader(Block(16)), 0));
    EXPECT_EQ(ccs.get_StepNo(), 16);
    // The image keeps 2000 bytes of room behind the installed block.
    EXPECT_EQ(ccs.Data.size(), CCS_Class::BlockSize(16) + 2000);
    EXPECT_EQ(ccs.calc_Param_offset(63, 2), 279);
    // Parameter 99 is step 0, so step 5 of lane 3 lies at 376 + 47 + 20 = 443.
    EXPECT_EQ(ccs.calc_Param_offset(99, 3) + 4 * 5, 443);
    // The mode is setting 63, the third of its lane, 10 * 2 + 2 = 22. The MIDI CC is the second,
    // 10 * 3 + 1 = 31.
    EXPECT_EQ(ccs.get_c_Mode(2), 22);
    EXPECT_EQ(ccs.get_c_MIDICC(3), 31);
    EXPECT_EQ(ccs.get_Sync(), 2);
    ccs.get_ccSequencer(3, lane);
    EXPECT_EQ(lane.byteAt(5), 65);
    EXPECT_EQ(lane.byteAt(15), 75);
    EXPECT_EQ(lane.byteAt(16), 255) << "past the step count";
    EXPECT_EQ(lane.byteAt(64), 15);

    // Signed Add, and a common setting that touches only its own byte.
    const MemoryBlock before = ccs.Data;
    // A negative value is kept as its low byte, 256 - 5 = 251, and has to read back with its sign.
    ccs.CCS_Value_set(71, 1, -5);
    EXPECT_EQ(ccs.Data.byteAt(ccs.calc_Param_offset(71, 1)), 251);
    EXPECT_EQ(ccs.CCS_Value_get(71, 1), -5);
    ccs.CCS_Value_set(71, 1, 127);
    EXPECT_EQ(ccs.CCS_Value_get(71, 1), 127);
    // Put back so that the loop below can compare the whole image and find byte 35 as the only
    // difference.
    ccs.CCS_Value_set(71, 1, before.byteAt(ccs.calc_Param_offset(71, 1)));
    // Lane 4 stands for the settings that the four lanes have in common.
    ccs.CCS_Value_set(35, 4, 3);
    for (int64_t i = 0; i < before.size(); ++i) {
        if (i != 35) {
            ASSERT_EQ(ccs.Data.byteAt(i), before.byteAt(i)) << i;
        }
    }
    EXPECT_EQ(ccs.Data.byteAt(35), 3);
}

TEST_F(CCSequencerBlock, AStepCountChangeLaysTheLanesOutAgainSoLaterEditsLandInTheirLanes) {
    ASSERT_TRUE(ccs.ApplyCCSData(WithHeader(Block(8)), 0));
    // Position 15 means 16 steps. A lane grows from 76 to 108 bytes, so setting 63 of lane 2 moves
    // from 215 to 279; a write to the old place would now land inside lane 1.
    ccs.CCS_Value_set(27, 4, 15); // the length control's 16th position
    EXPECT_EQ(ccs.get_StepNo(), 16);
    // Every lane keeps its settings and steps at the new places.
    for (int lane = 0; lane < 4; ++lane) {
        EXPECT_EQ(ccs.get_c_Mode(lane), 10 * lane + 2) << lane;
        EXPECT_EQ(ccs.CCS_Value_get(79, lane), 10 * lane + 6) << lane;
        MemoryBlock steps(65);
        ccs.get_ccSequencer(lane, steps);
        EXPECT_EQ(steps.byteAt(7), lane * 20 + 7) << lane;
        EXPECT_EQ(steps.byteAt(8), 0) << "a new step starts at 0";
    }
    ccs.CCS_Value_set(63, 2, 5);
    EXPECT_EQ(ccs.Data.byteAt(279), 5);
    EXPECT_EQ(ccs.get_c_Mode(1), 12) << "lane 1 untouched";
    EXPECT_EQ(ccs.get_c_Mode(3), 32) << "lane 3 untouched";

    // Shorter again: the steps that remain keep their values.
    ccs.CCS_Value_set(27, 4, 3);
    EXPECT_EQ(ccs.get_StepNo(), 4);
    EXPECT_EQ(ccs.get_c_Mode(2), 5);
    MemoryBlock steps(65);
    ccs.get_ccSequencer(3, steps);
    EXPECT_EQ(steps.byteAt(3), 63);
    EXPECT_EQ(steps.byteAt(4), 255);

    // A new object: positions past its image neither fail nor write.
    CCS_Class fresh;
    // The lanes start at byte 52, so in an image of 30 bytes the last setting of lane 3 does not
    // exist: reading gives 0, and writing must not make the image grow.
    fresh.Data.resize(30);
    EXPECT_EQ(fresh.CCS_Value_get(79, 3), 0);
    EXPECT_NO_THROW(fresh.CCS_Value_set(79, 3, 9));
    EXPECT_EQ(fresh.Data.size(), 30);
}

TEST_F(CCSequencerBlock, TheZoneWalkFindsTheZonesBlockAndNeverFallsBackToTheFirstZone) {
    Win_Manage_Module::NQ1_Mode = 1;
    // The zone number is the block's place in the reply, and the offset counts from 1: zone 0
    // gives 1, and zone 2 gives 649 behind the 648 bytes of the two blocks ahead of it.
    const MemoryBlock reply = Concat({Block(8), Block(4), Block(2)});
    Declaration_Module::CUR_CHANNEL = 2;
    ASSERT_EQ(ccs.calc_ZoneCCS_Offset(reply), 649);
    ASSERT_TRUE(ccs.ApplyCCSData(reply, 2));
    EXPECT_EQ(ccs.get_StepNo(), 2);

    // Zone 3 is not in the reply: the image stays as it was.
    Declaration_Module::CUR_CHANNEL = 3;
    EXPECT_FALSE(ccs.calc_ZoneCCS_Offset(reply).has_value());
    EXPECT_FALSE(ccs.ApplyCCSData(reply, 3));
    EXPECT_EQ(ccs.get_StepNo(), 2);
    // A zone cut short by the reply's end is not installed either.
    Declaration_Module::CUR_CHANNEL = 1;
    // Of zone 1 only 100 bytes are left, enough to read its step count at byte 27 but not to hold
    // its lanes, so a check for the start of the zone would not do.
    EXPECT_FALSE(ccs.ApplyCCSData(reply.mid(0, CCS_Class::BlockSize(8) + 100), 1));
    Declaration_Module::CUR_CHANNEL = 0;
    EXPECT_EQ(ccs.calc_ZoneCCS_Offset(reply), 1);
}

TEST_F(CCSequencerBlock, StepEditsAreKeptInTheBlockAndAnnounced) {
    CCS_Class& seq = sequencerOf(3);
    QSignalSpy spy(&ModelNotifications::instance(), &ModelNotifications::ccsParameterChanged);
    const auto edit = [](int lane, int step, int value) {
        EditPath::Edit e = CCS_Module::StepEdit(3, lane, step, value);
        // Nothing is sent, so only the image and the signal are under test here.
        e.send = false;
        EditPath::Apply(e);
    };
    edit(2, 6, 99);
    edit(3, 7, -1);
    edit(3, 40, 5); // past the step count: not stored
    MemoryBlock steps(65);
    seq.get_ccSequencer(2, steps);
    EXPECT_EQ(steps.byteAt(6), 99);
    seq.get_ccSequencer(3, steps);
    EXPECT_EQ(steps.byteAt(7), 255);
    EXPECT_EQ(seq.Data.size(), CCS_Class::BlockSize(16) + 2000);
    // The edit past the step count is announced as well, which makes three. The signal carries
    // channel, value, lane and step in that order.
    ASSERT_EQ(spy.size(), 3);
    EXPECT_EQ(spy[0][0].toInt(), 3);
    EXPECT_EQ(spy[0][1].toInt(), 99);
    EXPECT_EQ(spy[0][2].toInt(), 2);
    EXPECT_EQ(spy[0][3].toInt(), 6);
}

TEST_F(CCSequencerBlock, EditsSendTheExactMessagesOnTheChannelTheyName) {
    SentMidi sent;
    struct Case {
        const char* what;
        int mode;
        int channel;
        // In the cases marked as step, parameter holds the lane and lane holds the step: 3 and 7
        // mean step 7 of lane 3.
        int parameter, lane;
        int value;
        bool step;
        std::vector<Controller> bytes;
    };
    // Controllers 118 and 119 carry the value as (c118 - 64) * 128 + c119: 100 is 64 and 100, -5
    // is 63 and 123. Controllers 110 to 112 give the first part of the address and are left out
    // once the channel has received it, so the later cases on channel 3 depend on the order of the
    // table. Step count position 15 goes out as the count, 16.
    const std::vector<Case> cases = {
        {"scale of lane 2 = 100 on channel 3", 0, 3, 67, 2, 100, false,
         On(3, {{110, 1}, {111, 0}, {112, 11}, {113, 2}, {114, 8}, {118, 64}, {119, 100}})},
        {"step 7 of lane 3 skipped", 0, 3, 3, 7, -1, true, On(3, {{113, 7}, {114, 17}, {118, 63}, {119, 127}})},
        {"number of steps 15", 0, 3, 27, 4, 15, false, On(3, {{113, 0}, {114, 2}, {118, 64}, {119, 16}})},
        {"add -5 on lane 1", 0, 3, 71, 1, -5, false, On(3, {{113, 1}, {114, 10}, {118, 63}, {119, 123}})},
        {"another channel than the current one", 0, 7, 15, 4, 1, false,
         On(7, {{110, 1}, {111, 0}, {112, 11}, {113, 0}, {114, 1}, {118, 64}, {119, 1}})},
        {"sync of zone 5 in multi mode: the zone is the channel and the address", 1, 5, 35, 4, 2, false,
         On(5, {{110, 1}, {111, 5}, {112, 11}, {113, 0}, {114, 5}, {118, 64}, {119, 2}})},
        {"a parameter without an address", 0, 3, 83, 0, 1, false, {}},
    };
    Declaration_Module::CUR_CHANNEL = 0;
    // Forgets the addresses sent so far, so the first case on a channel must carry the full one.
    // The blocks are installed while the mode is still 0, the mode that WithHeader's layout is
    // for.
    NRPN_Module::Reset_NRPNs();
    for (int ch : {3, 5, 7})
        sequencerOf(ch);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Win_Manage_Module::NQ1_Mode = c.mode;
        if (c.step)
            EditPath::Apply(CCS_Module::StepEdit(c.channel, c.parameter, c.lane, c.value));
        else
            EditPath::Apply(CCS_Module::SettingEdit(c.channel, c.parameter, c.lane, c.value));
        EXPECT_EQ(sent.take(), c.bytes);
    }
    EXPECT_FALSE(CCS_Class::Send_NRPN_CCS(0, 83, 0, 1, false));
}

// Families with plain numbers may count from 0 and show from 1, as 332 does. Others have a text
// for some values and the bare number for the rest: 337 names 4 but shows 5 as it is. A family
// that is not known, 999, also gives the number.
TEST(CCSequencerTexts, FamiliesGiveTheirTexts) {
    const struct {
        int family, value;
        const char* text;
    } cases[] = {
        {332, 0, "1"},      {332, 63, "64"},     {334, 150, "150%"}, {338, 16, "1/16"},
        {335, -12, "-12"},  {336, 0, "None"},    {336, 74, "74"},    {333, 9, "9"},
        {333, 7, "LOC+MIDI+USB"}, {341, 16, "Tri HiLHio Rand2"}, {337, 5, "5"}, {337, 4, "Arp with Reset"},
        {331, 12, "12"},   {999, 3, "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCS_Module::Let_Label_CCS(c.family, c.value), QString::fromLatin1(c.text))
            << c.family << " " << c.value;
}
