#include "editors/program/ProgComm_Module.h"

#include "midi/NRPN_Module.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/NQ1ProgClassFields.h"
#include "model/Program_Banks_Module.h"
#include "params/New_ProgramModule.h"
#include "state/Declaration_Module.h"
#include "support/DumpInstrument.h"
#include "support/ManualTime.h"
#include "support/MidiRig.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace ProgComm_Module;
using TestSupport::OutboundRecorder;

namespace {

constexpr int kChannel = 4;

// The first parameter of the common block that has no edit message of its own.
int ParameterWithoutAddress() {
    for (const auto& f : CommonFields::All()) {
        const auto a = NRPN_Module::Get_Prog_NRPN(f.number);
        if (a[0] + a[2] == 0)
            return int(f.number);
    }
    return -1;
}

class CommonEdits : public ::testing::Test {
protected:
    void SetUp() override {
        New_ProgramModule::Initialize_VTXCOM();
        New_ProgramModule::RegisterOwners();
    }
    void TearDown() override { CancelBlockSends(); }

    NQ1ProgClass& Bring(int channel, const ProgramFixtures::ProgramParts& parts) {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(channel);
        ProgramFixtures::Receive(*program, parts);
        Program_Banks_Module::NQ1EDIT[size_t(channel)] = program;
        program->Display_Common(channel);
        return *program;
    }

    ScopedValue<ProgramPageCache> cache{New_ProgramModule::Cache, ProgramPageCache()};
    ScopedValue<std::array<bool, 16>> modes{Declaration_Module::RQ8_MODE};
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, kChannel};
    ScopedValue<bool> gonot{Declaration_Module::GONOT, false};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
};

} // namespace

// A page's edit goes through the common handler to the program, the instrument
// (its exact edit address and value) and the announcement.
TEST_F(CommonEdits, ControlEditLandsOnTheInstrumentAndInTheProgram) {
    NQ1ProgClass& p = Bring(kChannel, ProgramFixtures::LayerProgram(3));
    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    NRPN_Module::Reset_NRPNs();
    rig.start(":NQ2 SE", ":NQ2 SE");
    TestSupport::RealOutbound real;
    QSignalSpy announced(&ModelNotifications::instance(), &ModelNotifications::commonParameterChanged);

    struct Case {
        int parameter;
        int64_t value;
        int sentValue; // what the instrument keeps at the parameter's address
        int stored;    // the program's own value
    };
    const Case cases[] = {
        {37, 24, 24, 24},    // "Pitch Bend Range Up"
        {55, -40, -40, -40}, // "Out Gain", negative
        {53, -12, 12, 12},   // the bend-down range travels and is kept positive
    };
    for (const Case& c : cases) {
        const int applied = synth.editsApplied();
        New_ProgramModule::PCMN_ValueChanged(kChannel, c.parameter, c.value);
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() > applied; })) << c.parameter;
        const auto a = NRPN_Module::Get_Prog_NRPN(c.parameter == 53 ? 53 : c.parameter);
        EXPECT_EQ(synth.editValue({kChannel, 1, 0, a[0], a[1], a[2]}), c.sentValue) << c.parameter;
        EXPECT_EQ(p.CMN_E[size_t(c.parameter)], c.stored) << c.parameter;
        EXPECT_EQ(New_ProgramModule::PRG_COM(kChannel, c.parameter), c.value) << c.parameter;
        ASSERT_FALSE(announced.isEmpty());
        EXPECT_EQ(announced.last().at(0).toInt(), kChannel);
        EXPECT_EQ(announced.last().at(1).toInt(), c.parameter);
        EXPECT_FALSE(BlockSendPending(kChannel));
    }
}

// A parameter with no edit address goes out in the whole common block, once
// for a run of edits, with the last value; the block is the edited channel's.
TEST_F(CommonEdits, EditsWithoutAddressGoOutAsOneBlockOfTheEditedChannel) {
    const int parameter = ParameterWithoutAddress();
    ASSERT_GE(parameter, 0);
    NQ1ProgClass& p = Bring(kChannel, ProgramFixtures::LayerProgram(1));
    Bring(9, ProgramFixtures::LayerProgram(2));
    OutboundRecorder out;
    out.answer = false; // as the real sender answers for a parameter without address
    TestSupport::ManualTime time;

    for (int64_t v : {1, 0})
        COM_Parameter(kChannel, parameter, v);
    // The current channel moves on before the block goes.
    Declaration_Module::CUR_CHANNEL = 9;
    EXPECT_TRUE(out.dumps.empty());
    EXPECT_TRUE(BlockSendPending(kChannel));
    time.Advance(EditPath::kBlockSendMs - 1);
    EXPECT_TRUE(out.dumps.empty()) << "the block waits for the run of edits to end";
    time.Advance(1);
    ASSERT_EQ(out.dumps.size(), 1u);
    const auto& d = out.dumps.front();
    EXPECT_EQ(d.id, 0);
    EXPECT_EQ(d.area, 2);
    EXPECT_EQ(d.part, 0);
    EXPECT_EQ(d.flag, 1);
    EXPECT_EQ(d.channel, kChannel);
    EXPECT_EQ(d.data, p.PackCommon());
    NQ1ProgClass copy;
    ASSERT_TRUE(copy.Unpack_Common(d.data));
    EXPECT_EQ(copy.CMN_E[size_t(parameter)], 0);
    EXPECT_FALSE(BlockSendPending(kChannel));
}

// What is stored and what is sent, by the state of the program and the switch.
TEST_F(CommonEdits, SuppressedOrBlocklessEditsAreStoredButNotSent) {
    const int parameter = ParameterWithoutAddress();
    ASSERT_GE(parameter, 0);
    OutboundRecorder out;

    // Sending suppressed: stored, nothing sent, no block waiting.
    NQ1ProgClass& p = Bring(kChannel, ProgramFixtures::LayerProgram(1));
    {
        ScopedValue<bool> quiet{Declaration_Module::GONOT, true};
        COM_Parameter(kChannel, 37, 5);
        COM_Parameter(kChannel, parameter, 1);
    }
    EXPECT_EQ(p.CMN_E[37], 5);
    EXPECT_EQ(p.CMN_E[size_t(parameter)], 1);
    EXPECT_TRUE(out.edits.empty());
    EXPECT_FALSE(BlockSendPending(kChannel));

    // An organ program's edit without address is not lost either.
    out.answer = false;
    Declaration_Module::RQ8_MODE[kChannel] = true;
    COM_Parameter(kChannel, parameter, 2);
    EXPECT_TRUE(BlockSendPending(kChannel));
    FlushBlockSends();
    ASSERT_EQ(out.dumps.size(), 1u);
    Declaration_Module::RQ8_MODE[kChannel] = false;

    // A program whose common part never arrived sends no block of defaults,
    // nor one whose common is still arriving: the block holds the program
    // before it.
    Program_Banks_Module::NQ1EDIT[kChannel] = std::make_shared<NQ1ProgClass>();
    COM_Parameter(kChannel, parameter, 3);
    FlushBlockSends();
    EXPECT_EQ(out.dumps.size(), 1u);
    Bring(kChannel, ProgramFixtures::LayerProgram(1)).Awaits();
    COM_Parameter(kChannel, parameter, 4);
    FlushBlockSends();
    EXPECT_EQ(out.dumps.size(), 1u);

    // Out of range: ignored, nothing announced.
    QSignalSpy announced(&ModelNotifications::instance(), &ModelNotifications::commonParameterChanged);
    COM_Parameter(16, 37, 1);
    COM_Parameter(kChannel, 403, 1);
    EXPECT_TRUE(announced.isEmpty());
}
