/*
 * Exercises layer edits from the call to what is stored, announced and sent, plus the solo and
 * mute switches and the function menu with its texts. Most parameter tests place a program in the
 * edit slot of one channel, call LAY_Parameter, then compare the layer's values with what the
 * recorder caught; one sends to a simulated instrument instead. The code under test works on
 * global tables, so the fixtures hold those tables in scoped members and a program must be brought
 * in before an edit is made. The solo and mute tests compare the flag tables with the exact SysEx
 * bytes, and the menu tests replace the pop-up runner so that no menu has to be answered.
 */
#include "editors/layer/Layer_Module.h"

#include "state/Declaration_Module.h"
#include "midi/ClockWin.h"
#include "midi/NRPN_Module.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_ProgramModule.h"
#include "params/VP_Module_Names.h"
#include "support/DumpInstrument.h"
#include "support/MidiRig.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

using namespace Layer_Module;
using Sender = ModelOutbound::Sender;

namespace {

constexpr int kChannel = 3;

// Stops the deferred algorithm request a test armed, whatever the outcome.
struct AlgorithmTimerGuard {
    // The timer belongs to a singleton and outlives the test, so an armed request could otherwise
    // fire during a later one.
    ~AlgorithmTimerGuard() { ClockWin::instance().A_ALG().stop(); }
};

class LayerParameter : public ::testing::Test {
protected:
    // Builds a program from the fixture's parts and puts it in the channel's edit slot. The slot
    // shares ownership, so the returned reference holds only until the slot is replaced, for
    // instance by the next call. The organ mode is written on each call, so leaving the argument
    // out switches it off again.
    NQ1ProgClass& Bring(const ProgramFixtures::ProgramParts& parts, bool organ = false) {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(kChannel);
        ProgramFixtures::Receive(*program, parts);
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
        Declaration_Module::RQ8_MODE[kChannel] = organ;
        return *program;
    }

    ScopedValue<ProgramPageCache> cache{New_ProgramModule::Cache, ProgramPageCache()};
    ScopedValue<std::array<bool, 16>> modes{Declaration_Module::RQ8_MODE};
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, kChannel};
    ScopedValue<int> layer{Declaration_Module::CUR_LAYER, 0};
    ScopedValue<bool> gonot{Declaration_Module::GONOT, false};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    // Members are destroyed in reverse order, so the recorder below goes first and the timer is
    // stopped after it.
    AlgorithmTimerGuard timer;
    TestSupport::OutboundRecorder out;
};

} // namespace

// Stored in the values and the block, announced and sent, on the first, a
// middle and the last layer of a small and a full program.
TEST_F(LayerParameter, EditIsStoredAnnouncedAndSentOnSmallAndFullPrograms) {
    struct Case {
        int layers, layer, parameter;
        int64_t value;
    };
    // Three layers end at index 2 and 32 layers at index 31, so both last rows are covered along
    // with the first and an inner one.
    const Case cases[] = {
        {3, 0, 76, -12}, {3, 2, 88, 40}, {3, 1, 0, 5}, {32, 0, 106, 36}, {32, 30, 107, 96}, {32, 31, 76, -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.layers << " layers, layer " << c.layer << ", parameter " << c.parameter);
        NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(c.layers));
        std::vector<std::tuple<int, int, int>> announced;
        // Owns the connection below. It dies at the end of each pass, which disconnects the lambda
        // before its captured vector is destroyed and keeps passes from counting each other's
        // signals.
        QObject context;
        QObject::connect(&ModelNotifications::instance(), &ModelNotifications::layerParameterChanged,
                         &context, [&](int ch, int l, int n) { announced.emplace_back(ch, l, n); });
        // The recorder lives for the whole test, so the count of one expected below needs an empty
        // list in each pass.
        out.edits.clear();

        ASSERT_TRUE(LAY_Parameter(kChannel, c.layer, c.parameter, c.value));
        LayerIntClass& l = *p.LAY_X[size_t(c.layer)];
        // The value is kept twice, in the table DAT_L and in the layer's block that ParameterValue
        // reads; both have to agree after an edit.
        EXPECT_EQ(l.DAT_L[size_t(c.parameter)], c.value);
        EXPECT_EQ(l.ParameterValue(c.parameter), c.value);
        ASSERT_EQ(out.edits.size(), 1u);
        EXPECT_EQ(out.edits[0].sender, Sender::Layer);
        EXPECT_EQ(out.edits[0].channel, kChannel);
        EXPECT_EQ(out.edits[0].a1, c.layer);
        EXPECT_EQ(out.edits[0].number, c.parameter);
        EXPECT_EQ(out.edits[0].value, c.value);
        EXPECT_EQ(announced, (std::vector<std::tuple<int, int, int>>{{kChannel, c.layer, c.parameter}}));
    }
}

// Re-reading a layer from its block after an edit keeps the edit, where
// re-applying an older image would have taken it back.
TEST_F(LayerParameter, ReReadingTheLayerKeepsTheEdit) {
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(3));
    const int64_t before = p.LAY_X[1]->DAT_L[76];
    // Picks a value that differs from the fixture's, whatever that is: a stored -20 becomes -21,
    // anything else becomes -20. Without this the edit could be a no-op and the test would prove
    // nothing.
    ASSERT_TRUE(LAY_Parameter(kChannel, 1, 76, before == -20 ? -21 : -20));
    const int64_t edited = p.LAY_X[1]->DAT_L[76];
    // Collects the block from the layer as it stands now and applies it again, so an edit missing
    // from the block would be lost here.
    p.Set_Layer(1, p.LAY_X[1]->Collect_Layer(1));
    EXPECT_EQ(p.LAY_X[1]->DAT_L[76], edited);
    EXPECT_NE(edited, before);
}

TEST_F(LayerParameter, TimbreShiftBringsTheCoarsePitchKeptInItsRange) {
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(3));
    // Block and table are both set to 100 by hand, so the layer starts consistent and without an
    // edit being sent.
    ASSERT_TRUE(p.LAY_X[2]->SetParameterValue(218, 100));
    p.LAY_X[2]->DAT_L[218] = 100;
    // A shift of 40 leaves 127 - 40 = 87 as the highest coarse pitch, so the 100 held by parameter
    // 218 has to come down to 87.
    ASSERT_TRUE(LAY_Parameter(kChannel, 2, 7, 40));
    const int64_t kept = 127 - 40; // the top of the range the shift leaves
    EXPECT_EQ(p.LAY_X[2]->DAT_L[218], kept);
    EXPECT_EQ(p.LAY_X[2]->ParameterValue(218), kept);
    // The page shows what the layer keeps.
    EXPECT_EQ(New_ProgramModule::PRG_LAY(kChannel, 2, 218), kept);
}

TEST_F(LayerParameter, OrganProgramKeepsItsOwnRules) {
    // The rules follow the channel's mode; four layers show the first one's own.
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(4), true);
    ASSERT_TRUE(LAY_Parameter(kChannel, 0, 2, -5));
    // On the first organ layer the table holds 35 for an edit of -5, which is 40 higher, while the
    // message still carries -5. Layer 1 below stores -5 unchanged.
    EXPECT_EQ(p.LAY_X[0]->DAT_L[2], 35);
    ASSERT_EQ(out.edits.size(), 1u);
    EXPECT_EQ(out.edits[0].sender, Sender::LayerRQ8);
    EXPECT_EQ(out.edits[0].value, -5);
    ASSERT_TRUE(LAY_Parameter(kChannel, 1, 2, -5));
    EXPECT_EQ(p.LAY_X[1]->DAT_L[2], -5);

    // Only the first organ layer's coarse pitch follows the timbre shift.
    const int64_t pitch = p.LAY_X[3]->DAT_L[218];
    // The page's value is moved 3 away from the layer's, so that copying it into the layer would
    // show up in the check below.
    New_ProgramModule::PRG_LAY(kChannel, 3, 218) = pitch + 3;
    ASSERT_TRUE(LAY_Parameter(kChannel, 3, 7, 2));
    EXPECT_EQ(p.LAY_X[3]->DAT_L[218], pitch);

    // An organ edit the sender cannot address asks for no algorithm.
    out.answer = false;
    ASSERT_TRUE(LAY_Parameter(kChannel, 1, 76, -3));
    EXPECT_FALSE(ClockWin::instance().A_ALG().isActive());
}

TEST_F(LayerParameter, SuppressedSendingAndUnaddressedParameters) {
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(3));
    Declaration_Module::GONOT = true;
    // The sender is set to answer false as well, yet no algorithm request may follow while sending
    // is suppressed.
    out.answer = false;
    ASSERT_TRUE(LAY_Parameter(kChannel, 1, 25, 1));
    EXPECT_TRUE(out.edits.empty());
    EXPECT_EQ(p.LAY_X[1]->DAT_L[25], 1);
    EXPECT_EQ(p.LAY_X[1]->PED_VALUE[25], 1);
    EXPECT_EQ(out.deferredAlgorithmRequests, 0);

    // Nothing went out: the algorithm of the layer being edited is asked for later.
    Declaration_Module::GONOT = false;
    ASSERT_TRUE(LAY_Parameter(kChannel, 1, 150, 3));
    // The recorder lists the attempt even though it answers false; that answer is what leads to
    // the deferred request.
    EXPECT_EQ(out.edits.size(), 1u);
    EXPECT_EQ(out.deferredAlgorithmRequests, 1);
}

TEST_F(LayerParameter, OutsideTheEditProgramIsRefusedWhole) {
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(3));
    // A copy, not a reference, so the comparison at the end sees any change made by a refused
    // call.
    const auto before = p.LAY_X[2]->DAT_L;
    Program_Banks_Module::NQ1EDIT[0] = nullptr;
    // Channel 16 is refused although the table of edit programs has 17 slots, and layer 3 is one
    // past the end of a three-layer program.
    const std::tuple<int64_t, int64_t, int64_t> cases[] = {
        {16, 0, 76},        {-1, 0, 76},       {kChannel, 3, 76}, {kChannel, -1, 76},
        {kChannel, 2, 501}, {kChannel, 2, -1}, {0, 0, 76}, // a channel without an edit program
    };
    for (const auto& [ch, l, n] : cases) {
        SCOPED_TRACE(testing::Message() << ch << "/" << l << "/" << n);
        EXPECT_FALSE(LAY_Parameter(ch, l, n, 1));
    }
    EXPECT_TRUE(out.edits.empty());
    EXPECT_EQ(p.LAY_X[2]->DAT_L, before);
}

// The edit arrives at its address on the instrument, also on the last layer of a full program.
TEST_F(LayerParameter, EditsLandOnTheInstrument) {
    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    NRPN_Module::Reset_NRPNs();
    rig.start(":NQ2 SE", ":NQ2 SE");
    TestSupport::RealOutbound real;
    const NRPN_Module::Address level = NRPN_Module::LayerAddress(76);
    for (const auto& [layers, l, value] :
         {std::tuple{3, 2, -12}, std::tuple{32, 31, -7}, std::tuple{32, 0, 3}}) {
        SCOPED_TRACE(testing::Message() << layers << " layers, layer " << l);
        Bring(ProgramFixtures::LayerProgram(layers));
        // Delivery is not immediate. The count is taken before the edit so that the wait below
        // ends only once a further edit has been applied, and the value is read after that.
        const int applied = synth.editsApplied();
        ASSERT_TRUE(LAY_Parameter(kChannel, l, 76, value));
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() > applied; }));
        EXPECT_EQ(synth.editValue({kChannel, 2, l, level.a2, level.a3, level.a4}), value);
    }
}

namespace {

class SoloMute : public ::testing::Test {
protected:
    ScopedValue<std::array<std::array<int, 32>, 17>> solo{SoloL_ON, std::array<std::array<int, 32>, 17>{}};
    ScopedValue<std::array<std::array<int, 32>, 17>> mute{MuteL_ON, std::array<std::array<int, 32>, 17>{}};
    TestSupport::SentMidi sent;
};

// The expected flag row of one channel: zeros except for the given layer. A negative layer gives a
// row with nothing set.
std::array<int, 32> Only(int layer, int value = 1) {
    std::array<int, 32> a{};
    if (layer >= 0)
        a[size_t(layer)] = value;
    return a;
}

} // namespace

TEST_F(SoloMute, FlagsFollowTheMessagesSent) {
    int announced = 0;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::layerSoloMuteChanged, &context,
                     [&](int ch) { announced += ch == 2 || ch == 0 ? 1 : 100; });
    // Set beforehand so that a solo that touched the mute flags would be visible.
    MuteL_ON[2][9] = 1;
    // The last three bytes before F7 are channel, layer and state: 02 04 01 is channel 2, layer 4,
    // on. The byte before them is 22 for solo and 21 for mute.
    TestSupport::ExpectSysex(
        sent, {
                  {"solo 4", [] { EXPECT_TRUE(SoloLayer(2, 4, 1)); }, "F0 07 46 03 00 22 02 04 01 F7"},
                  {"solo 5 takes it from 4", [] { EXPECT_TRUE(SoloLayer(2, 5, 1)); },
                   "F0 07 46 03 00 22 02 05 01 F7"},
              });
    EXPECT_EQ(SoloL_ON[2], Only(5));
    EXPECT_EQ(MuteL_ON[2], Only(9)); // solo leaves mute alone
    TestSupport::ExpectSysex(
        sent, {{"solo off", [] { EXPECT_TRUE(SoloLayer(2, 5, 0)); }, "F0 07 46 03 00 22 02 05 00 F7"}});
    EXPECT_EQ(SoloL_ON[2], Only(-1));

    // Kind 2 mutes a layer and kind 1 unmutes it. The flag table holds 1 for a muted layer, not
    // the kind that was sent.
    TestSupport::ExpectSysex(
        sent, {
                  {"mute 7", [] { EXPECT_TRUE(MuteLayer(0, 7, 2)); }, "F0 07 46 03 00 21 00 07 02 F7"},
                  {"mute 31", [] { EXPECT_TRUE(MuteLayer(0, 31, 2)); }, "F0 07 46 03 00 21 00 1F 02 F7"},
                  {"unmute 7", [] { EXPECT_TRUE(MuteLayer(0, 7, 1)); }, "F0 07 46 03 00 21 00 07 01 F7"},
              });
    EXPECT_EQ(MuteL_ON[0], Only(31));
    // Kind 0 clears the whole channel: layer 3 was never muted, yet the flag of layer 31 goes too.
    TestSupport::ExpectSysex(
        sent, {{"unmute all", [] { EXPECT_TRUE(MuteLayer(0, 3, 0)); }, "F0 07 46 03 00 21 00 03 00 F7"}});
    EXPECT_EQ(MuteL_ON[0], Only(-1));
    // Three solo calls and four mute calls, one announcement each.
    EXPECT_EQ(announced, 7);
}

// A state no switch can show is never sent.
TEST_F(SoloMute, OutOfRangeIsRefusedAndSendsNothing) {
    // Flags are set first, so a refused call that cleared or moved them would be caught.
    SoloL_ON[1][2] = 1;
    MuteL_ON[1][3] = 1;
    const auto soloBefore = SoloL_ON, muteBefore = MuteL_ON;
    TestSupport::ExpectSysex(sent, {
                                       {"mute kind 5", [] { EXPECT_FALSE(MuteLayer(1, 3, 5)); }, ""},
                                       {"mute kind -1", [] { EXPECT_FALSE(MuteLayer(1, 3, -1)); }, ""},
                                       {"solo state 2", [] { EXPECT_FALSE(SoloLayer(1, 3, 2)); }, ""},
                                       {"layer 32", [] { EXPECT_FALSE(SoloLayer(1, 32, 1)); }, ""},
                                       {"channel 17", [] { EXPECT_FALSE(MuteLayer(17, 0, 2)); }, ""},
                                       {"layer -1", [] { EXPECT_FALSE(MuteLayer(1, -1, 0)); }, ""},
                                   });
    EXPECT_EQ(SoloL_ON, soloBefore);
    EXPECT_EQ(MuteL_ON, muteBefore);
}

TEST(FunctionMenu, OffersEachDefinedOperationOnce) {
    const MenuTree t = FunctionMenu();
    int items = 0, groups = 0, inside = 0;
    for (const MenuEntry& e : t.entries) {
        if (e.isHeading()) {
            ++groups;
            inside += int(e.entries.size());
        } else {
            ++items;
        }
    }
    // 32 entries at the top and 21 inside the groups make 53, the same as the 71 codes from 0 to
    // 70 less the 18 left out below.
    EXPECT_EQ(items, 32);
    EXPECT_EQ(groups, 5);
    EXPECT_EQ(inside, 21);
    std::vector<int> tags = t.tags();
    // Sorting drops the menu's order but keeps duplicates, so an operation offered twice fails the
    // comparison.
    std::sort(tags.begin(), tags.end());
    std::vector<int> defined;
    for (int c = 0; c <= 70; ++c) {
        const bool none = c == 7 || c == 8 || c == 11 || c == 12 || c == 14 || c == 15 || c == 21 ||
                          c == 24 || c == 26 || c == 28 || c == 30 || c == 34 || c == 40 ||
                          (c >= 44 && c <= 46) || c == 59 || c == 60;
        if (!none)
            defined.push_back(c);
    }
    EXPECT_EQ(tags, defined);
    // The path names the heading first, then the entry. Checked before the next line dereferences
    // the result.
    ASSERT_TRUE(t.find({"Diode", "diode(a - b)"}));
    EXPECT_EQ(t.find({"Diode", "diode(a - b)"})->tag, 64);
    EXPECT_EQ(t.find({"a(y + b)"})->tag, 54);
}

TEST(FunctionMenu, DismissalAndChoiceThroughThePopUp) {
    ScopedValue runner{MenuTree::Runner};
    MenuTree::Runner = [](const MenuTree&, QPoint) -> std::optional<int> { return std::nullopt; };
    // 999 stands for a dismissed menu; a choice returns the entry's tag, as with 53 below.
    EXPECT_EQ(PopMenuFunContol({10, 10}), 999);
    MenuTree::Runner = [](const MenuTree& t, QPoint) -> std::optional<int> {
        return t.find({"Ramp", "Ramp(f =(a + b)/4)"})->tag;
    };
    EXPECT_EQ(PopMenuFunContol({10, 10}), 53);
}

TEST(FunctionInputText, ConstantsAndSources) {
    // The cases sit where the step changes: 0.01 per value from 133 to 142, 0.02 from 142 to 182
    // (40 values for 0.80), 0.01 again up to 202, 0.02 up to 242, then 0.01 to 251. Value 192
    // keeps its minus sign.
    const std::pair<int64_t, const char*> cases[] = {
        {133, "-0.99"}, {141, "-0.91"}, {142, "-0.90"}, {181, "-0.12"}, {182, "-0.10"},
        {191, "-0.01"}, {192, "-0.00"}, {193, "0.01"},  {201, "0.09"},  {202, "0.10"},
        {242, "0.90"},  {243, "0.91"},  {251, "0.99"},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(PEPModFunControl(v), text) << v;
    // 132 and 252 lie just outside the constants, where the text has to match the general control
    // source name for the current channel.
    for (int64_t v : {132, 252, 0})
        EXPECT_EQ(PEPModFunControl(v), VP_Module::get_ModControl(Declaration_Module::CUR_CHANNEL, v, false))
            << v;
}
