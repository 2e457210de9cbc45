/*
 * Pins down how arpeggiator values are named, offered in menus, sent and stored. The label tests
 * are plain calls; the edit tests go through ARP_ValueChanged for settings and StepChanged for
 * single steps, then compare the controllers sent, the data kept, or both. Domain 701 leads an
 * edit to the edit program of the given channel, 713 to a zone of the edit multi in NQ1SET. Both
 * objects must be in place before an edit, which SetUp sees to.
 */
#include "editors/performance/Arp_Module.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "midi/NRPN_Module.h"
#include "model/ArpBlock.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "support/MultiFixture.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using NRPN_Module::Controller;

namespace {

TEST(ArpLabels, ValueTextsOfEveryLabelCode) {
    struct Case {
        int64_t code, value;
        const char* text;
    };
    // Edges worth knowing: 19, one below the slowest tempo of 20 bpm, reads System; code 18 pads
    // to two digits, so 5 is .05 and 10 is .10; notes count octaves from C-1 at 0, which makes 60
    // C4 and 127, being 10 * 12 + 7, G9.
    const Case cases[] = {
        {17, 19, "System"},    {17, 20, "20 bpm"},     {17, 320, "320 bpm"},       {18, 0, ".00"},
        {18, 5, ".05"},        {18, 10, ".10"},        {18, 99, ".99"},            {9, -1, "Off"},
        {9, 0, "Classic"},     {9, 1, "Step Sequencer"}, {4, 0, "NONE"},           {4, -1, "NONE"},
        {4, 7, "16 Short"},    {4, 8, "8"},            {1000, 60, "C4"},           {1000, 0, "C-1"},
        {1000, 127, "G9"},     {1000, -1, "NONE"},     {10, -88, "-88 ST"},        {33, 1, "1/1"},
        {2, 100, "100%"},      {3, 0, "Fixed"},        {3, 1, "Pattern"},          {14, 0, "Alg"},
        {14, 1, "Pattern"},    {30, 0, "OFF"},         {30, 1, "ON"},              {0, 48, "48"},
        {22, 7, "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Arp_Module::Let_Arp_Label(c.code, c.value), QString::fromLatin1(c.text))
            << c.code << " " << c.value;
}

TEST(ArpLabels, ValueMenusListOnlyLabelledValuesAndDismissalChangesNothing) {
    std::vector<MenuEntry> shown;
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{
        MenuTree::Runner, [&](const MenuTree& m, QPoint) -> std::optional<int> {
            shown = m.entries;
            return std::nullopt;
        }};
    // The range runs from 0 to 12, but 10, 11 and 12 have no text and get no entry. 999 lies
    // outside the range and tells the caller that nothing was chosen.
    EXPECT_EQ(Arp_Module::PopMenuArpPar(31, 0, 12, 0, 0), 999);
    ASSERT_EQ(shown.size(), 10u); // "Latch": ten labelled values
    EXPECT_EQ(*shown.front().tag, 0);
    EXPECT_EQ(*shown.back().tag, 9);
}

// The edit program on channel 2 and a four-zone edit multi, the real MIDI path.
class ArpEdits : public ::testing::Test {
protected:
    void SetUp() override {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(2);
        ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(1));
        MemoryBlock arp(ArpBlock::SizeWithSteps(4));
        arp.setByte(41, 1);
        arp.setByte(51, 4);
        program->DAT_ARP = arp;
        Program_Banks_Module::NQ1EDIT[2] = program;
        auto multi = std::make_shared<MultiClass>();
        ASSERT_TRUE(multi->OBJ_Set_Multi_Data(MultiFixture::buildImage(MultiFixture::usedZones(4))));
        Program_Banks_Module::NQ1SET = multi;
        NRPN_Module::Reset_NRPNs();
        sent.clear();
    }
    static std::unique_ptr<VtXVirPRGCont> control(int64_t domain, int n, int p) {
        auto c = std::make_unique<VtXVirPRGCont>();
        // The wide range, -200 to 8191, leaves room for the values the tests send. In a setting's
        // message the 5 or 6 chosen by domain comes back as controller 112, and p as controller
        // 114.
        c->SetCont(n, QStringLiteral("test"), -200, 8191, domain, 470, domain == 713 ? 5 : 6, 0, p, 0);
        return c;
    }
    std::vector<Controller> run(const std::function<void()>& edit) {
        // Reset first, clear second: each edit then starts from the same NRPN state, and anything
        // the reset itself might send is not counted as the edit's.
        NRPN_Module::Reset_NRPNs();
        sent.clear();
        edit();
        return sent.take();
    }

    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<std::shared_ptr<MultiClass>> multi{Program_Banks_Module::NQ1SET};
    ScopedValue<bool> gonot{Declaration_Module::GONOT, false};
    ScopedValue<bool> changed{Win_Manage_Module::SetupHasChanged, false};
    TestSupport::SentMidi sent;
    TestSupport::RealOutbound real;
};

} // namespace

TEST_F(ArpEdits, SettingsAndStepsGoOutAsTheirExactMessagesAndAreKept) {
    const auto zone = control(713, 2, 9);
    const auto program = control(701, 2, 9);
    const auto state = control(701, 16, 2);
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::vector<Controller> bytes;
    };
    // Controllers 118 and 119 carry the value plus 8192 in two 7-bit halves: 50 gives 8242 = 64 *
    // 128 + 50, and -5 gives 8187 = 63 * 128 + 123. Controller 111 is the zone, 0 for a program,
    // and 113 the step, 0 for a setting. The empty list of the last case means that step 48 sends
    // nothing at all.
    const Case cases[] = {
        {"zone 3, Duration 50",
         [&] { Arp_Module::ARP_ValueChanged(*zone, 0, 3, 2, 50); },
         {{0xB0, 110, 5}, {0xB0, 111, 3}, {0xB0, 112, 5}, {0xB0, 113, 0}, {0xB0, 114, 9}, {0xB0, 118, 64},
          {0xB0, 119, 50}}},
        {"program on channel 2, Duration 50",
         [&] { Arp_Module::ARP_ValueChanged(*program, 2, 0, 2, 50); },
         {{0xB2, 110, 1}, {0xB2, 111, 0}, {0xB2, 112, 6}, {0xB2, 113, 0}, {0xB2, 114, 9}, {0xB2, 118, 64},
          {0xB2, 119, 50}}},
        {"program State on",
         [&] { Arp_Module::ARP_ValueChanged(*state, 2, 0, 16, 1); },
         {{0xB2, 110, 1}, {0xB2, 111, 0}, {0xB2, 112, 6}, {0xB2, 113, 0}, {0xB2, 114, 2}, {0xB2, 118, 64},
          {0xB2, 119, 1}}},
        {"program step 1 note -5",
         [&] { Arp_Module::StepChanged(701, 2, 0, ArpBlock::Note, 1, -5); },
         {{0xB2, 110, 1}, {0xB2, 111, 0}, {0xB2, 112, 6}, {0xB2, 113, 1}, {0xB2, 114, 34}, {0xB2, 118, 63},
          {0xB2, 119, 123}}},
        {"zone 1 step 2 beat 8",
         [&] { Arp_Module::StepChanged(713, 0, 1, ArpBlock::Beat, 2, 8); },
         {{0xB0, 110, 5}, {0xB0, 111, 1}, {0xB0, 112, 5}, {0xB0, 113, 2}, {0xB0, 114, 37}, {0xB0, 118, 64},
          {0xB0, 119, 8}}},
        {"a step past the grid", [&] { Arp_Module::StepChanged(701, 2, 0, ArpBlock::Note, 48, 1); }, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.edit), c.bytes) << c.what;

    // What went out is kept: the zone, the program's part, the step.
    EXPECT_EQ(Program_Banks_Module::NQ1SET->r_MULTI_PAR_VALUE(470, 3, 2), 50);
    EXPECT_TRUE(Win_Manage_Module::SetupHasChanged);
    // The cases ran one after another on the same fixture, so their edits have added up in this
    // one block.
    const MemoryBlock& block = Program_Banks_Module::NQ1EDIT[2]->DAT_ARP;
    EXPECT_EQ(block.byteAt(15), 50);
    EXPECT_EQ(block.byteAt(6), 1);
    // Notes are signed but stored in a byte: -5 is held as 251, hence the cast.
    EXPECT_EQ(int8_t(block.byteAt(ArpBlock::LaneStart(4, ArpBlock::Note) + 1)), -5);
    EXPECT_EQ(Arp_Module::ARP_VAL[16], 1);
}

TEST_F(ArpEdits, AStepCountChangeReshapesTheProgramsPartSoItIsWrittenWhole) {
    const auto steps = control(701, 10, 33);
    Arp_Module::StepChanged(701, 2, 0, ArpBlock::Beat, 3, 16);
    Arp_Module::ARP_ValueChanged(*steps, 2, 0, 10, 8);
    const MemoryBlock& block = Program_Banks_Module::NQ1EDIT[2]->DAT_ARP;
    ASSERT_EQ(block.size(), ArpBlock::SizeWithSteps(8));
    // LaneStart takes the step count, so going from 4 to 8 steps has to carry a lane's values to
    // its new place; the beat set at step 3 before the change is looked up there.
    EXPECT_EQ(block.byteAt(ArpBlock::LaneStart(8, ArpBlock::Beat) + 3), 16);
    // The written program carries the part as the stored program reads it back.
    ObjProgramClass stored;
    stored.DATA = Program_Banks_Module::NQ1EDIT[2]->Render_Obj();
    EXPECT_EQ(stored.GET_ARP(), block);
}

TEST_F(ArpEdits, AZonesStepEditIsKeptInItsStepsAndNowhereElse) {
    MultiFixture::ZoneSpec spec;
    spec.patternArp = true;
    spec.patternBytes = {4, 4, 4, 4, 4};
    std::vector<MemoryBlock> zones = MultiFixture::usedZones(2);
    // usedZones(2) fills zones 0 and 1, so the pattern zone pushed here becomes zone 2.
    zones.push_back(MultiFixture::buildZone(spec));
    auto m = std::make_shared<MultiClass>();
    ASSERT_TRUE(m->OBJ_Set_Multi_Data(MultiFixture::buildImage(zones)));
    Program_Banks_Module::NQ1SET = m;
    ASSERT_EQ(m->read_ZONE_Arp_NumberSteps(2), 4);
    const MemoryBlock before = m->DATA;
    Arp_Module::StepChanged(713, 0, 2, ArpBlock::Beat, 3, 8);
    Arp_Module::StepChanged(713, 0, 2, ArpBlock::Note, 0, -5);
    EXPECT_EQ(m->read_ZONE_Arp_SQ_BEAT(2, 3), 8);
    EXPECT_EQ(int8_t(m->read_ZONE_Arp_SQ_NOTE(2, 0)), -5);
    // Same size: steps are written in place, without reshaping the zone.
    EXPECT_EQ(m->DATA.size(), before.size());
    EXPECT_TRUE(Win_Manage_Module::SetupHasChanged);
    // A step the zone does not hold changes nothing.
    const MemoryBlock held = m->DATA;
    // The zone has four steps, 0 to 3; 4 is the first one past them and is refused, although the
    // same call on step 3 went through.
    Arp_Module::StepChanged(713, 0, 2, ArpBlock::Beat, 4, 8);
    EXPECT_EQ(m->DATA, held);
}
