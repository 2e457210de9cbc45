#include "model/FM_Class.h"
#include "midi/FIFOClass.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "midi/NRPN_Module.h"
#include "model/EditPath.h"
#include "model/FmAddresses.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/DumpInstrument.h"
#include "support/MidiRig.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"

#include <QObject>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

using EditPath::Edit;
using EditPath::Kind;
using NRPN_Module::Controller;

namespace {

std::vector<Controller> CCs(int channel, std::vector<std::pair<int, int>> ccs) {
    std::vector<Controller> out;
    for (auto [cc, v] : ccs)
        out.push_back({0xB0 + channel, cc, v});
    return out;
}

// The whole address run of a class-22 edit on layer `layer`.
std::vector<Controller> Full(int channel, int layer, std::array<int, 3> at, int hi, int lo) {
    return CCs(channel,
               {{110, 22}, {111, layer}, {112, at[0]}, {113, at[1]}, {114, at[2]}, {118, hi}, {119, lo}});
}

// Channels 0 and 3 hold a three-layer program.
class FmPrograms : public ::testing::Test {
protected:
    FmPrograms() {
        for (int ch : {0, 3}) {
            auto p = std::make_shared<NQ1ProgClass>();
            p->SetChannel(ch);
            ProgramFixtures::Receive(*p, ProgramFixtures::LayerProgram(3));
            Program_Banks_Module::NQ1EDIT[size_t(ch)] = p;
        }
    }
    ~FmPrograms() override { NRPN_Module::Reset_NRPNs(); }

    FM_Class& fm(int ch, int layer) {
        return *Program_Banks_Module::NQ1EDIT[size_t(ch)]->L_FM[size_t(layer)];
    }
    LayerIntClass& layer(int ch, int l) {
        return *Program_Banks_Module::NQ1EDIT[size_t(ch)]->LAY_X[size_t(l)];
    }

    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<bool> gonot{Declaration_Module::GONOT, false};
};

// The MIDI output reaches a recorder on the loopback.
class FmEdits : public FmPrograms {
protected:
    // Runs an edit on a fresh address cache and returns what went out.
    std::vector<Controller> run(const Edit& e) {
        NRPN_Module::Reset_NRPNs();
        sent.clear();
        EditPath::Apply(e);
        return sent.take();
    }

    TestSupport::SentMidi sent;
};

} // namespace

// Each FM edit's exact bytes from an empty address cache, the value it
// leaves in the model, and parameters the instrument has no address for.
TEST_F(FmEdits, EditsGoOutAsClass22AtTheirAddresses) {
    struct Case {
        const char* what;
        Edit edit;
        std::vector<Controller> bytes;
    };
    const Case cases[] = {
        {"algorithm 5, address 0,0,0", {Kind::Fm, 0, 2, 11, 5}, Full(0, 2, {0, 0, 0}, 64, 5)},
        {"operator 2 level", {Kind::Fm, 0, 2, 471, 99}, Full(0, 2, {0, 2, 4}, 64, 99)},
        {"frequency depth 123 in cents", {Kind::Fm, 0, 0, 293, 123}, Full(0, 0, {3, 0, 15}, 120, 32)},
        {"frequency depth -127 held to -7200", {Kind::Fm, 0, 0, 293, -127}, Full(0, 0, {3, 0, 15}, 7, 96)},
        {"minimum depth raw", {Kind::Fm, 0, 0, 295, -100}, Full(0, 0, {3, 0, 21}, 63, 28)},
        {"pitch envelope rate 4", {Kind::Fm, 3, 1, 95, 20}, Full(3, 1, {2, 0, 108}, 64, 20)},
        {"transpose", {Kind::Fm, 3, 1, 27, -128}, Full(3, 1, {2, 0, 21}, 63, 0)},
        {"amplifier source 2", {Kind::Fm, 0, 0, 1006, 4}, Full(0, 0, {5, 0, 25}, 64, 4)},
        {"drum remap", {Kind::Fm, 0, 0, 1041, 3}, Full(0, 0, {5, 0, 10}, 64, 3)},
        {"operator 5 waveform", {Kind::Fm, 0, 0, 947, 2}, Full(0, 0, {3, 5, 2}, 64, 2)},
        {"crossfade: stored, no address", {Kind::Fm, 0, 0, 1051, 7}, {}},
        {"source layer none", {Kind::FmInput, 0, 1, 131, -1}, Full(0, 1, {4, 0, 50}, 64, 0)},
        {"source layer 1", {Kind::FmInput, 0, 1, 131, 0}, Full(0, 1, {4, 0, 50}, 64, 1)},
        {"source layer 32", {Kind::FmInput, 0, 1, 131, 31}, Full(0, 1, {4, 0, 50}, 64, 32)},
        {"key level velocity (167 of the layer block)",
         {Kind::FmInput, 0, 0, 167, -5},
         Full(0, 0, {4, 0, 21}, 63, 123)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(c.edit), c.bytes);
        const int64_t kept =
            c.edit.kind == Kind::Fm
                ? fm(c.edit.channel, c.edit.index).FM_Value_get(c.edit.index, c.edit.number)
                : layer(c.edit.channel, c.edit.index).FML_Value_get(c.edit.index, c.edit.number);
        EXPECT_EQ(kept, c.edit.value);
    }
    // The same parameter again: only its number and value go out.
    EditPath::Apply({Kind::Fm, 0, 2, 471, 98});
    sent.clear();
    EditPath::Apply({Kind::Fm, 0, 2, 471, 97});
    EXPECT_EQ(sent.take(), CCs(0, {{114, 4}, {118, 64}, {119, 97}}));
}

// A new frequency mode resets the frequency in its new form, on any layer,
// and the instrument hears the reset first.
TEST_F(FmEdits, ModeChangeSendsTheFrequencyResetFirst) {
    // Operator 2 of layer 1 (not the layer on screen) in ratio mode with coarse 9.
    ASSERT_TRUE(fm(0, 1).FM_Value_set(1, FM_Class::fm_main_Freq_ms(2), 9));
    const int64_t mode = FM_Class::fm_main_Mode(2), freq = FM_Class::fm_main_Freq_ms(2);
    std::vector<std::array<int, 3>> announced;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::fmParameterChanged, &context,
                     [&](int ch, int l, int id, bool) {
                         announced.push_back({ch, l, id});
                     });
    auto bytes = Full(0, 1, {0, 2, 6}, 64, 0);
    for (const Controller& c : CCs(0, {{114, 1}, {118, 64}, {119, 1}}))
        bytes.push_back(c);
    EXPECT_EQ(run({Kind::Fm, 0, 1, int(mode), 1}), bytes);
    EXPECT_TRUE(fm(0, 1).FixedFrequency(1, 2));
    EXPECT_EQ(fm(0, 1).FM_Value_get(1, freq), 0);
    EXPECT_EQ(announced, (std::vector<std::array<int, 3>>{{0, 1, int(mode)}, {0, 1, int(freq)}}));

    // Fixed: 399 fits now and goes out as 67, 15; 400 does not.
    EXPECT_EQ(run({Kind::Fm, 0, 1, int(freq), 399}), Full(0, 1, {0, 2, 6}, 67, 15));
    EXPECT_EQ(fm(0, 1).Block(1).byteAt(freq - 1), 1);
    EXPECT_EQ(fm(0, 1).Block(1).byteAt(freq), 143);
    EXPECT_TRUE(run({Kind::Fm, 0, 1, int(freq), 400}).empty());

    // Back to ratio: frequency 0 first, then the mode; 64 no longer fits.
    auto back = Full(0, 1, {0, 2, 6}, 64, 0);
    for (const Controller& c : CCs(0, {{114, 1}, {118, 64}, {119, 0}}))
        back.push_back(c);
    EXPECT_EQ(run({Kind::Fm, 0, 1, int(mode), 0}), back);
    EXPECT_EQ(fm(0, 1).FM_Value_get(1, freq), 0);
    EXPECT_TRUE(run({Kind::Fm, 0, 1, int(freq), 64}).empty());

    // Sending held back: stored and reset all the same, nothing sent.
    Edit quiet{Kind::Fm, 0, 1, int(mode), 1};
    quiet.send = false;
    EXPECT_TRUE(run(quiet).empty());
    EXPECT_TRUE(fm(0, 1).FixedFrequency(1, 2));
}

// Refused edits store, send and announce nothing.
TEST_F(FmEdits, RefusedEditsLeaveEverythingAsItWas) {
    // Layer 1 with a short FM part: its ids beyond 120 lie outside.
    fm(0, 1).ApplyData(1, MemoryBlock(120));
    const Edit refused[] = {
        {Kind::Fm, 0, 8, 11, 5},        // no FM block above layer 7
        {Kind::Fm, 0, -1, 11, 5},       // no such layer
        {Kind::Fm, 1, 0, 11, 5},        // no program on the channel
        {Kind::Fm, 0, 0, 11, 33},       // algorithms run 1..32
        {Kind::Fm, 0, 0, 11, 0},        //
        {Kind::Fm, 0, 0, 219, 8},       // detune -7..7
        {Kind::Fm, 0, 0, 299, 128},     // signed byte beyond 127
        {Kind::Fm, 0, 0, 292, 256},     // a source number takes one byte
        {Kind::Fm, 0, 0, 206, 1},       // the fixed frequency's high byte is no parameter
        {Kind::Fm, 0, 0, 1054, 1},      // no such parameter
        {Kind::Fm, 0, 1, 1001, 10},     // outside the short block
        {Kind::FmInput, 0, 0, 131, 32}, // source layers -1..31
        {Kind::FmInput, 0, 0, 150, 1},  // no FM parameter at 150
        {Kind::FmInput, 0, 3, 131, 0},  // the program has three layers
        {Kind::Fm, 0, 3, 11, 5},        //
    };
    int announced = 0;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::fmParameterChanged, &context,
                     [&] { ++announced; });
    const MemoryBlock block0 = fm(0, 0).Block(0), block1 = fm(0, 1).Block(1);
    const MemoryBlock layerBlock = layer(0, 0).MLbL;
    for (const Edit& e : refused) {
        SCOPED_TRACE(testing::Message() << int(e.kind) << " " << e.channel << " " << e.index << " "
                                        << e.number << " " << e.value);
        EXPECT_FALSE(EditPath::Apply(e).accepted);
        EXPECT_TRUE(sent.take().empty());
    }
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(fm(0, 0).Block(0), block0);
    EXPECT_EQ(fm(0, 1).Block(1), block1);
    EXPECT_EQ(layer(0, 0).MLbL, layerBlock);
    // What lies outside the short block reads nothing.
    EXPECT_EQ(fm(0, 1).FM_Value_get(1, 1001), 0);
}

// The address tables, the worked examples of each, and the cents of the
// frequency depth.
TEST(FmAddresses, TablesGiveSectionOperatorAndNumber) {
    using FM_Module::Address;
    const std::tuple<Address (*)(int64_t), int64_t, Address> cases[] = {
        {FM_Module::get_XPM_FM_Main, 11, {0, 0, 0}},     {FM_Module::get_XPM_FM_Main, 203, {0, 0, 1}},
        {FM_Module::get_XPM_FM_Main, 843, {0, 5, 1}},    {FM_Module::get_XPM_FM_Main, 206, {0, 0, 2}},
        {FM_Module::get_XPM_FM_Main, 339, {0, 1, 3}},    {FM_Module::get_XPM_FM_Main, 895, {0, 5, 108}},
        {FM_Module::get_XPM_FM_Main, 219, {0, 0, 0}},    {FM_Module::get_XPM_FM_Main, 1023, {0, 0, 0}},
        {FM_Module::get_XPM_FM_Layer, 167, {2, 0, 20}},  {FM_Module::get_XPM_FM_Layer, 155, {2, 0, 12}},
        {FM_Module::get_XPM_FM_Layer, 67, {2, 0, 101}},  {FM_Module::get_XPM_FM_Layer, 203, {0, 0, 0}},
        {FM_Module::get_XPM_FM_Input, 155, {4, 0, 9}},   {FM_Module::get_XPM_FM_Input, 194, {4, 0, 38}},
        {FM_Module::get_XPM_FM_Input, 174, {0, 0, 0}},   {FM_Module::get_XPM_FM_Oper, 603, {3, 3, 6}},
        {FM_Module::get_XPM_FM_Oper, 429, {3, 1, 9}},    {FM_Module::get_XPM_FM_Oper, 424, {3, 1, 23}},
        {FM_Module::get_XPM_FM_Oper, 1005, {0, 0, 0}},   {FM_Module::get_XPM_FM_AmpOut, 1005, {5, 0, 24}},
        {FM_Module::get_XPM_FM_AmpOut, 1050, {5, 0, 1}}, {FM_Module::get_XPM_FM_AmpOut, 1051, {0, 0, 0}},
        {FM_Module::get_XPM_FM_AmpOut, 307, {0, 0, 0}},
    };
    for (const auto& [table, id, at] : cases)
        EXPECT_EQ(table(id), at) << id;
    const std::pair<int, int> cents[] = {{0, 0},      {20, 20},   {21, 22},     {35, 50},    {36, 55},
                                         {77, 1000},  {78, 1100}, {117, 5000},  {118, 5300}, {123, 7200},
                                         {127, 7200}, {-21, -22}, {-127, -7200}};
    for (auto [index, c] : cents)
        EXPECT_EQ(FM_Module::FIX_FM_OP_FreqDepth(index), c) << index;
}

// The layer window asks for the FM part; the fake instrument answers, and
// its arrival replaces the block, is announced, and edits then land on the
// instrument.
TEST_F(FmPrograms, FakeInstrumentAnswersTheFmPartAndTakesTheEdits) {
    MidiRig rig;
    // The receive dispatcher as start-up makes it.
    NQ1_MIDI_Declarations_Module::FIFO = std::make_shared<FIFOClass>();
    struct Dispatcher {
        ~Dispatcher() { NQ1_MIDI_Declarations_Module::Reset_FIFO(); }
    } dispatcher;
    ScopedValue<decltype(NQ1_MIDI_Module::FIFO_Receive)> receive{
        NQ1_MIDI_Module::FIFO_Receive,
        [](const MemoryBlock& m) { NQ1_MIDI_Declarations_Module::FIFO->Receive(m); }};
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    MemoryBlock part(1100);
    part.setByte(11, 7);                        // algorithm 7
    part.setByte(FM_Class::fm_main_Mode(1), 1); // operator 1 fixed
    part.setByte(FM_Class::fm_main_Freq_ms(1) - 1, 1);
    part.setByte(FM_Class::fm_main_Freq_ms(1), 44); // 300
    synth.setPart(DumpInstrument::Key(0, 2, 3, 9, 1), MIDI_codec_Module::Data_Pack(part).toByteArray());
    rig.start(":NQ2 SE", ":NQ2 SE");
    std::vector<std::pair<int, int>> arrived;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::fmPartArrived, &context,
                     [&](int ch, int l) {
                         arrived.push_back({ch, l});
                     });
    EXPECT_FALSE(fm(3, 1).Received(1));
    ModelOutbound::current().askPart(ModelOutbound::Part::ProgramFM, 0, 3, 1);
    ASSERT_TRUE(MidiRig::waitFor([&] { return !arrived.empty(); }));
    EXPECT_EQ(arrived, (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_TRUE(fm(3, 1).Received(1));
    EXPECT_EQ(fm(3, 1).Block(1).size(), 1100);
    EXPECT_EQ(fm(3, 1).FM_Value_get(1, 11), 7);
    EXPECT_EQ(fm(3, 1).FM_Value_get(1, FM_Class::fm_main_Freq_ms(1)), 300);

    struct Case {
        Edit edit;
        DumpInstrument::EditKey at;
    };
    const Case cases[] = {
        {{Kind::Fm, 3, 1, 11, 5}, {3, 22, 1, 0, 0, 0}},
        {{Kind::Fm, 3, 1, 471, 99}, {3, 22, 1, 0, 2, 4}},
        {{Kind::Fm, 3, 1, int(FM_Class::fm_main_Freq_ms(1)), 399}, {3, 22, 1, 0, 1, 6}},
        {{Kind::Fm, 3, 1, 1001, 120}, {3, 22, 1, 5, 0, 20}},
        {{Kind::FmInput, 3, 1, 131, 0}, {3, 22, 1, 4, 0, 50}},
    };
    int applied = synth.editsApplied();
    for (const Case& c : cases) {
        EXPECT_TRUE(EditPath::Apply(c.edit).sent);
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() == applied + 1; }));
        ++applied;
        const int64_t expected = c.edit.kind == Kind::FmInput ? c.edit.value + 1 : c.edit.value;
        EXPECT_EQ(synth.editValue(c.at), expected) << c.edit.number;
    }
}

// The routines the FM controls will call are forwards to the path.
TEST_F(FmEdits, ControlRoutinesForwardToThePath) {
    NRPN_Module::Reset_NRPNs();
    sent.clear();
    fm(0, 2).Set_FM_Parameter(0, 2, 11, 5, true);
    EXPECT_EQ(sent.take(), Full(0, 2, {0, 0, 0}, 64, 5));
    EXPECT_EQ(fm(0, 2).FM_Value_get(2, 11), 5);
    fm(0, 2).Set_FM_Parameter(0, 2, 11, 6, false);
    EXPECT_TRUE(sent.take().empty());
    EXPECT_EQ(fm(0, 2).FM_Value_get(2, 11), 6);
    // Same channel and class, another layer: 110 is left out.
    layer(0, 1).FML_Parameter_set(0, 1, 131, 31, true);
    EXPECT_EQ(sent.take(), CCs(0, {{111, 1}, {112, 4}, {113, 0}, {114, 50}, {118, 64}, {119, 32}}));
    EXPECT_EQ(layer(0, 1).FML_Value_get(1, 131), 31);
}
