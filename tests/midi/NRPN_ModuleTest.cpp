/*
 * Checks how parameter edits become runs of MIDI controllers, 110 to 114 for the address and 118
 * and 119 for the value. Senders turn a parameter number into an address and a packed or offset
 * value, and address controllers that repeat the previous message can be left out. The last
 * address sent is kept in the global registers NRPN_0 to NRPN_5, so a test that needs a whole
 * address clears them first. The first tests look at captured messages or at lookups that send
 * nothing; the last group sends to a fake instrument and reads the values back by address.
 */
#include "midi/NRPN_Module.h"

#include "state/Declaration_Module.h"
#include "midi/MidiOutbound.h"
#include "midi/ReplyHooks.h"
#include "model/LayerIntClass.h"
#include "model/MasterClass.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/DumpInstrument.h"
#include "support/MultiFixture.h"
#include "support/SentMidi.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace NRPN_Module;

namespace {

using CC = std::vector<int>; // controller numbers of one message, in wire order

class Edit : public ::testing::Test {
protected:
    // The registers are global and outlive a test, so they are cleared here. Class 0 differs from
    // the classes these tests send, which makes the first edit go out with its full address.
    void SetUp() override {
        NRPN_0 = NRPN_1 = NRPN_2 = NRPN_3 = NRPN_4 = NRPN_5 = 0;
        m_sent.clear();
    }
    // Controller numbers sent since the last call.
    CC numbers() {
        CC out;
        // take() empties the capture, so a message can be looked at by only one of numbers(),
        // controllers() and seen().
        for (const auto& m : m_sent.take())
            out.push_back(m.number);
        return out;
    }
    std::vector<Controller> controllers() { return m_sent.take(); }
    // (a2, a3, a4, raw) of the one edit message sent since the last call,
    // read off its controllers (a full address is expected).
    struct Seen {
        // -1 marks a controller that was not in the message, since real data bytes are 0 to 127.
        // An address part left out by the cache therefore shows as -1, not as its cached value.
        int a1 = -1, a2 = -1, a3 = -1, a4 = -1;
        int raw = -1;
        int klass = -1;
    };
    Seen seen() {
        Seen s;
        int msb = -1;
        for (const auto& c : m_sent.take()) {
            switch (c.number) {
            case 110:
                s.klass = c.data;
                break;
            case 111:
                s.a1 = c.data;
                break;
            case 112:
                s.a2 = c.data;
                break;
            case 113:
                s.a3 = c.data;
                break;
            case 114:
                s.a4 = c.data;
                break;
            case 118:
                msb = c.data;
                break;
            case 119:
                // Relies on 118 arriving before 119. For example 65 and then 72 give 65 * 128 + 72
                // = 8392, which is the value 200 plus 8192.
                s.raw = msb * 128 + c.data;
                break;
            }
        }
        return s;
    }
    TestSupport::SentMidi m_sent;
};

// A layer whose stored values and block bytes the test names.
struct FakeLayer {
    // Values by parameter number here, block bytes by offset in b. An entry missing from either
    // reads as 0, so a case lists only what matters to it.
    std::map<int, int64_t> d;
    std::map<int, int> b;
    // The returned functions capture this, so the view must not outlive the layer. Calling view()
    // on a temporary within a sender's argument list works because the temporary lives until the
    // whole expression ends.
    LayerValues view() const {
        return {[this](int n) {
                    auto it = d.find(n);
                    return it == d.end() ? int64_t{0} : it->second;
                },
                [this](int k) {
                    auto it = b.find(k);
                    return it == b.end() ? 0 : it->second;
                }};
    }
};

} // namespace

// A new a1 brings 112 and 113 along even when they are equal, and a new channel or class brings
// the whole address. A new a2 does not bring 113 with it. The controllers 114, 118 and 119 go out
// in each case.
TEST_F(Edit, AddressCacheLeavesOutUnchangedAddressControllers) {
    struct Case {
        int channel, klass, a1, a2, a3, a4;
        CC sent;
    };
    // Each follows a message to channel 0, class 2, a1 1, a2 9, a3 0, a4 2.
    const Case cases[] = {
        {0, 2, 1, 9, 0, 4, {114, 118, 119}},
        {0, 2, 1, 9, 1, 2, {113, 114, 118, 119}},
        {0, 2, 1, 1, 0, 18, {112, 114, 118, 119}},
        {0, 2, 3, 9, 0, 2, {111, 112, 113, 114, 118, 119}},
        {1, 2, 1, 9, 0, 2, {110, 111, 112, 113, 114, 118, 119}},
        {0, 3, 0, 9, 0, 2, {110, 111, 112, 113, 114, 118, 119}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channel << " " << c.klass << " " << c.a1 << " " << c.a2 << " "
                                        << c.a3 << " " << c.a4);
        // Primes the registers again for each case, because the case before left its own address
        // in them. The numbers() call that follows drops the priming message.
        ASSERT_TRUE(Send_NRPN_Any(0, 2, 1, 9, 0, 2, 0));
        numbers();
        ASSERT_TRUE(Send_NRPN_Any(c.channel, c.klass, c.a1, c.a2, c.a3, c.a4, 0));
        EXPECT_EQ(numbers(), c.sent);
    }
}

// Each step depends on the registers left by the step before it, so the order matters: the repeat
// at the start proves the cache is filled before the resets are tried.
TEST_F(Edit, FullAddressAfterStartResetWindowActivationAndCommand) {
    const CC full{110, 111, 112, 113, 114, 118, 119};
    Send_NRPN_Any(0, 2, 1, 9, 0, 2, 0);
    EXPECT_EQ(numbers(), full) << "first message after start-up";
    Send_NRPN_Any(0, 2, 1, 9, 0, 2, 0);
    EXPECT_EQ(numbers(), (CC{114, 118, 119})) << "same address again";

    Reset_NRPNs();
    Send_NRPN_Any(0, 2, 1, 9, 0, 2, 0);
    EXPECT_EQ(numbers(), full) << "after Reset_NRPNs";

    MidiOutbound::instance().forgetEditAddress(); // an editor window was activated
    Send_NRPN_Any(0, 2, 1, 9, 0, 2, 0);
    EXPECT_EQ(numbers(), full) << "after a window activation";

    // A layer command uses controllers 111 to 114 for its own data, so the cached address no
    // longer matches what was last sent on them. The command leaves class 0 in NRPN_1, and the
    // next edit has to send everything.
    Send_ZMB(0, 1, 0, 3, 2, 0, 0);
    numbers();
    Send_NRPN_Any(0, 2, 1, 9, 0, 2, 0);
    EXPECT_EQ(numbers(), full) << "after a layer command";
}

TEST_F(Edit, ValueTravelsAsValuePlus8192InTwoSevenBitHalves) {
    struct Case {
        int value, msb, lsb;
    };
    // The ends of the range are -8192, sent as 0, and 8191, sent as 16383. In between, -1 becomes
    // 8191 = 63 * 128 + 127 and 200 becomes 8392 = 65 * 128 + 72.
    const Case cases[] = {{0, 64, 0}, {-8192, 0, 0}, {8191, 127, 127}, {-1, 63, 127}, {200, 65, 72}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Forces all seven controllers out, so that the fixed indexes 5 and 6 below are the two
        // value halves. The status 0xB3 is 0xB0 plus channel 3.
        Reset_NRPNs();
        ASSERT_TRUE(Send_NRPN_Any(3, 2, 1, 9, 0, 2, c.value));
        const auto sent = controllers();
        ASSERT_EQ(sent.size(), 7u);
        EXPECT_EQ(sent[0], (Controller{0xB3, 110, 2}));
        EXPECT_EQ(sent[5], (Controller{0xB3, 118, c.msb}));
        EXPECT_EQ(sent[6], (Controller{0xB3, 119, c.lsb}));
    }
}

TEST_F(Edit, ByteOutOfRangeIsRefusedAndLeavesTheCache) {
    struct Case {
        const char* what;
        int channel, klass, a1, a2, a3, a4, value;
    };
    const Case cases[] = {
        {"value above 8191", 0, 2, 1, 9, 0, 2, 8192}, {"value below -8192", 0, 2, 1, 9, 0, 2, -8193},
        {"a1 of 128", 0, 2, 128, 9, 0, 2, 0},         {"negative a4", 0, 15, 0, 5, 0, -3, 0},
        {"channel 16", 16, 2, 1, 9, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good edit fills the registers with known numbers. A refused edit must not touch them,
        // or the next edit would leave out controllers for an address that was never sent.
        Send_NRPN_Any(0, 2, 1, 9, 0, 2, 0);
        numbers();
        EXPECT_FALSE(Send_NRPN_Any(c.channel, c.klass, c.a1, c.a2, c.a3, c.a4, c.value));
        EXPECT_TRUE(numbers().empty());
        EXPECT_EQ(NRPN_0, 0);
        EXPECT_EQ(NRPN_1, 2);
        EXPECT_EQ(NRPN_2, 1);
        EXPECT_EQ(NRPN_5, 2);
    }
    // The compressor rows 218..224 have no valid address byte.
    EXPECT_FALSE(Send_NRPN_MstCOMP(218, 0));
    EXPECT_TRUE(numbers().empty());
}

TEST_F(Edit, LayerCommandIsNineControllersWithItsLog) {
    const QStringList rows = Send_ZMB_test(0, 1, 0, 3, 2, 0, 0);
    // Each row shows status, controller and data in hex, then the controller in decimal. The
    // argument 3 travels plainly in 112, while 2 travels as 8194 = 64 * 128 + 2 in 113 and 114;
    // the two zeros become 64 and 0.
    const QStringList expected = {
        "B0  73  1          (115)",  "B0  6F  0          (111)",  "B0  70  3          (112)",
        "B0  71  40          (113)", "B0  72  2          (114)",  "B0  74  40          (116)",
        "B0  75  0          (117)",  "B0  76  40          (118)", "B0  77  0          (119)",
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(numbers(), (CC{115, 111, 112, 113, 114, 116, 117, 118, 119}));
    EXPECT_EQ(NRPN_1, 0);

    // Adding an FM layer carries 2043.
    Send_ZMB(5, 1, 0, 2, 2043, 0, 0);
    const auto sent = controllers();
    ASSERT_EQ(sent.size(), 9u);
    // 2043 + 8192 = 10235 = 79 * 128 + 123, so the number is split over 113 and 114.
    EXPECT_EQ(sent[3], (Controller{0xB5, 113, 79}));
    EXPECT_EQ(sent[4], (Controller{0xB5, 114, 123}));
}

TEST(EditAddress, LayerTableSampleRows) {
    // The flag and the three tables are global. Clearing them together makes the lookups below
    // fill the tables afresh, whatever an earlier test did; the flag is checked again after the
    // lookups.
    LayerSetNRPN = false;
    NR_LAY_S.fill(0);
    NR_LAY_I.fill(0);
    NR_LAY_P.fill(0);
    struct Case {
        int parameter;
        Address address;
    };
    // An empty Address means the parameter has none. A zero a4 is still an address, as for 19, and
    // two parameters can share one, as 10 and 11 do because their values are packed into one byte.
    const Case cases[] = {
        {0, {10, 0, 10}}, {28, {9, 0, 2}},   {19, {1, 0, 0}},    {301, {10, 0, 0}}, {117, {4, 1, 2}},
        {122, {4, 2, 0}}, {139, {7, 0, 3}},  {177, {11, 1, 12}}, {394, {11, 4, 0}}, {13, {}},
        {81, {}},         {82, {}},          {85, {}},           {108, {}},         {111, {}},
        {145, {}},        {163, {}},         {395, {}},          {512, {}},         {79, {11, 0, 17}},
        {133, {6, 0, 0}}, {144, {9, 0, 13}}, {243, {11, 3, 12}}, {10, {1, 0, 5}},   {11, {1, 0, 5}},
    };
    // One step outside either end of the table, whose valid indexes are 0 to 512.
    EXPECT_EQ(LayerAddress(-1), Address{});
    EXPECT_EQ(LayerAddress(513), Address{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        EXPECT_EQ(LayerAddress(c.parameter), c.address);
    }
    EXPECT_TRUE(LayerSetNRPN);
    // Every value is a valid data byte, and the documented maximum holds.
    for (int n = 0; n <= 512; ++n) {
        EXPECT_LE(NR_LAY_S[n], 27);
        EXPECT_LE(NR_LAY_I[n], 27);
        EXPECT_LE(NR_LAY_P[n], 27);
    }
}

// The accepted samples have a2 9, a3 0 or 2 and an even a4. An odd a4, an a3 of 3, another a2 or
// an a4 of 16 is turned down. The address {9, 0, 2} belongs to layer parameter 28, whose times
// above 127 are sent as negative numbers.
TEST(EditAddress, EnvelopeSegmentTimesOnly) {
    EXPECT_TRUE(Exception_Env(9, 0, 2));
    EXPECT_TRUE(Exception_Env(9, 2, 14));
    EXPECT_FALSE(Exception_Env(9, 0, 1));
    EXPECT_FALSE(Exception_Env(9, 3, 2));
    EXPECT_FALSE(Exception_Env(1, 0, 18));
    EXPECT_FALSE(Exception_Env(9, 0, 16));
}

TEST(EditAddress, OrganTableSampleRows) {
    RQ8SetNRPN = false;
    struct Case {
        int parameter;
        Address address;
    };
    // Addresses do not simply follow the parameter number: 63 is {1, 0, 24} but 64 goes back to
    // {0, 0, 27}, so an address cannot be worked out from its neighbour.
    const Case cases[] = {
        {2, {0, 0, 1}},   {25, {0, 0, 24}}, {28, {0, 0, 25}}, {37, {0, 0, 35}}, {38, {1, 0, 0}},
        {40, {1, 0, 1}},  {63, {1, 0, 24}}, {64, {0, 0, 27}}, {65, {0, 0, 36}}, {70, {1, 0, 29}},
        {72, {1, 0, 30}}, {85, {1, 0, 43}}, {87, {1, 0, 44}}, {0, {}},          {1, {}},
        {26, {}},         {27, {}},         {39, {}},         {71, {}},         {86, {}},
        {88, {}},         {150, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        EXPECT_EQ(OrganAddress(c.parameter), c.address);
    }
    Set_RQ8_NRPN();
    EXPECT_EQ(OrganAddress(64), (Address{0, 0, 27})) << "a second fill changes nothing";
}

// Some parameters send what the layer stores and not the argument: 218 is called with 7 but sends
// the stored -100, as 8092. Packed parameters also mix in other stored values or bits of a block
// byte, so the layer must be up to date before the call.
TEST_F(Edit, LayerSenderPacksAndOffsetsValues) {
    struct Case {
        const char* what;
        int parameter;
        int value;
        FakeLayer layer;
        Address address;
        int raw;
    };
    // Packed examples: 42 and 43 give 5 + 2 * 8 plus the kept 0x80, 149; 278 and 292 give 3 + 1 *
    // 128 = 131; 275, 290 and 291 give 1 + 2 + 4 = 7. Signed rows subtract 256 from 128 upwards,
    // so 200 becomes -56 and goes out as 8136, while 127 stays as it is and goes out as 8319.
    const Case cases[] = {
        {"plain value", 0, 5, {}, {10, 0, 10}, 8197},
        {"packed switches at 6's address",
         13,
         1,
         {{{12, 1}, {18, 1}, {21, 0}, {85, 1}, {6, 0}, {13, 1}}, {}},
         {1, 0, 8},
         8192 + 149},
        {"bit 6 of block byte 7 kept", 6, 0, {{}, {{7, 0xFF}}}, {1, 0, 8}, 8192 + 64},
        {"10 and 11 share a byte", 11, 3, {{{10, 2}, {11, 3}}, {{4, 0x45}}}, {1, 0, 5}, 8192 + 93},
        {"8 keeps bits 0 and 3..7", 8, 3, {{{8, 3}}, {{159, 0xFF}}}, {10, 0, 25}, 8192 + 255},
        {"43 at 42's address", 43, 2, {{{42, 5}, {43, 2}}, {{83, 0x80}}}, {9, 0, 0}, 8192 + 149},
        {"218 sends the stored value", 218, 7, {{{218, -100}}, {}}, {10, 0, 15}, 8092},
        {"2 sends the stored value", 2, 9, {{{2, 4}}, {}}, {10, 0, 1}, 8196},
        {"292 at 278's address", 292, 1, {{{278, 3}, {292, 1}}, {}}, {12, 0, 2}, 8192 + 131},
        {"291 at 275's address", 291, 1, {{{275, 1}, {290, 1}, {291, 1}}, {}}, {12, 0, 0}, 8192 + 7},
        {"5 with 1 sends 32", 5, 1, {}, {10, 0, 9}, 8224},
        {"5 with 2 sends 2", 5, 2, {}, {10, 0, 9}, 8194},
        {"signed box entry", 168, 200, {}, {11, 1, 5}, 8136},
        {"signed box entry 127", 236, 127, {}, {11, 3, 7}, 8319},
        {"signed grid row", 139, 200, {}, {7, 0, 3}, 8136},
        {"envelope time offset", 28, 200, {}, {9, 0, 2}, 8136},
        {"envelope time 128", 28, 128, {}, {9, 0, 2}, 8064},
        {"envelope time 255", 28, 255, {}, {9, 0, 2}, 8191},
        {"envelope time 100", 28, 100, {}, {9, 0, 2}, 8292},
        {"a4 0 is an address", 19, 1, {}, {1, 0, 0}, 8193},
        {"pan mode", 320, 1, {{{320, 2}}, {}}, {11, 0, 18}, 8192 + 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, address parts shared with the case before would be left out and read as
        // -1.
        Reset_NRPNs();
        EXPECT_TRUE(Send_NRPN_Layer(0, 1, c.parameter, c.value, c.layer.view()));
        const Seen s = seen();
        EXPECT_EQ(s.klass, 2);
        EXPECT_EQ(s.a1, 1);
        EXPECT_EQ((Address{s.a2, s.a3, s.a4}), c.address);
        EXPECT_EQ(s.raw, c.raw);
    }
    // 81 has no address and 600 lies beyond the table; both are refused before anything is sent.
    EXPECT_FALSE(Send_NRPN_Layer(0, 1, 81, 5, FakeLayer{}.view()));
    EXPECT_FALSE(Send_NRPN_Layer(0, 1, 600, 5, FakeLayer{}.view()));
    EXPECT_TRUE(numbers().empty());
}

TEST_F(Edit, PedalSwitchesGoToThePedalSender) {
    struct Case {
        int parameter, value, raw;
        Address address;
    };
    // Parameter 12 rotates its three settings, (value + 2) % 3, so 0, 1 and 2 travel as 2, 0 and
    // 1. The other parameters here send their value unchanged.
    const Case cases[] = {
        {12, 0, 8194, {1, 0, 18}}, // "PB Mode" 0 travels as 2
        {12, 1, 8192, {1, 0, 18}}, {12, 2, 8193, {1, 0, 18}}, {22, 1, 8193, {1, 0, 20}},
        {18, 1, 8193, {1, 0, 25}}, {27, 1, 8193, {1, 0, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        Reset_NRPNs();
        // The packed values would differ: the layer is never read on this route.
        EXPECT_TRUE(Send_NRPN_Layer(2, 0, c.parameter, c.value, FakeLayer{{{12, 3}, {18, 1}}, {}}.view()));
        const Seen s = seen();
        EXPECT_EQ((Address{s.a2, s.a3, s.a4}), c.address);
        EXPECT_EQ(s.raw, c.raw);
    }
}

TEST_F(Edit, OrganLayerSenderDiffersFromTheLayerSender) {
    struct Case {
        const char* what;
        int parameter;
        int value;
        FakeLayer layer;
        Address address;
        int raw;
    };
    // The same input can give another result than in the layer sender. 218 adds the stored 7, 10 +
    // 5 = 15, and 200 for parameter 168 or 28 goes out as 8392 instead of 8136. Parameter 12 goes
    // packed to {1, 0, 8} and not to the pedal address {1, 0, 18}.
    const Case cases[] = {
        {"12 is packed, not a pedal",
         12,
         1,
         {{{12, 1}, {18, 1}, {21, 0}, {85, 1}, {6, 0}, {13, 1}}, {}},
         {1, 0, 8},
         8192 + 149},
        {"218 adds D(7)", 218, 0, {{{218, 10}, {7, 5}}, {}}, {10, 0, 15}, 8207},
        {"signed box entry unchanged", 168, 200, {}, {11, 1, 5}, 8392},
        {"no envelope offset", 28, 200, {}, {9, 0, 2}, 8392},
        {"5 with 1 sends 32", 5, 1, {}, {10, 0, 9}, 8224},
        {"22 is a pedal", 22, 1, {}, {1, 0, 20}, 8193},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset_NRPNs();
        EXPECT_TRUE(Send_NRPN_LayerSTRQ8(0, 0, c.parameter, c.value, c.layer.view()));
        const Seen s = seen();
        EXPECT_EQ((Address{s.a2, s.a3, s.a4}), c.address);
        EXPECT_EQ(s.raw, c.raw);
    }
    // Parameters 19 and 20 map signed ranges onto 0..255.
    struct Map {
        int parameter, stored, sent;
    };
    // In these samples 19 sends stored + 192 from -63 to 63, stored - 64 from 64 up and stored +
    // 191 from -64 down, so 127 and -128 both give 63 and 128 does not occur. Parameter 20 sends
    // stored + 129 from 0 to 126 and stored + 128 from -127 to -1; 127 gives 0 and -128 stays
    // -128.
    const Map maps[] = {
        {19, -100, 91}, {19, -64, 127}, {19, -63, 129}, {19, 0, 192},     {19, 63, 255},
        {19, 64, 0},    {19, 127, 63},  {19, -128, 63}, {20, 0, 129},     {20, 126, 255},
        {20, 127, 0},   {20, -1, 127},  {20, -127, 1},  {20, -128, -128},
    };
    for (const Map& m : maps) {
        SCOPED_TRACE(testing::Message() << m.parameter << " stored " << m.stored);
        Reset_NRPNs();
        // Stores the same number that is passed as the argument, so the expected result holds
        // whichever of the two the sender reads.
        FakeLayer layer{{{m.parameter, m.stored}}, {}};
        EXPECT_TRUE(Send_NRPN_LayerSTRQ8(0, 0, m.parameter, m.stored, layer.view()));
        EXPECT_EQ(seen().raw, m.sent + 8192);
    }
    EXPECT_FALSE(Send_NRPN_LayerSTRQ8(0, 0, 81, 1, FakeLayer{}.view()));
}

TEST_F(Edit, OrganSender) {
    Reset_NRPNs();
    EXPECT_TRUE(Send_NRPN_RQ8(0, 2, 64));
    const auto sent = controllers();
    // The value 64 travels as 8256 = 64 * 128 + 64, which is why both halves are 64. Organ edits
    // use class 3.
    const std::vector<Controller> expected = {{0xB0, 110, 3}, {0xB0, 111, 0},  {0xB0, 112, 0}, {0xB0, 113, 0},
                                              {0xB0, 114, 1}, {0xB0, 118, 64}, {0xB0, 119, 64}};
    EXPECT_EQ(sent, expected);
    EXPECT_TRUE(Send_NRPN_RQ8(0, 38, -1));
    // There is no reset before this edit, so unchanged parts may be missing from it. Only a4 and
    // the value are compared, as these are sent with each edit.
    Seen s = seen();
    EXPECT_EQ(s.a4, 0);
    EXPECT_EQ(s.raw, 8191);
    EXPECT_FALSE(Send_NRPN_RQ8(0, 1, 5));
    EXPECT_FALSE(Send_NRPN_RQ8(0, 151, 5));
    EXPECT_TRUE(numbers().empty());
}

TEST_F(Edit, ProgramCommonSender) {
    std::map<int, int64_t> cmn;
    std::map<int, int> datc;
    // Both functions capture the maps by reference, so assigning cmn and datc in the loop changes
    // what the same program object returns. The count() test keeps a lookup from inserting an
    // entry.
    const ProgramValues program{[&](int n) { return cmn.count(n) ? cmn[n] : int64_t{0}; },
                                [&](int k) { return datc.count(k) ? datc[k] : 0; }};
    struct Case {
        const char* what;
        int parameter, value;
        std::map<int, int64_t> cmn;
        std::map<int, int> datc;
        Address address;
        int v;
    };
    // 186 is packed above 86, 5 + 2 * 128 = 261, and 177 above 83, 1 + 1 * 4 = 5. For 95 the block
    // byte 7 keeps its upper bits and loses bit 0, giving 6. 100 and 199 are called with 0 but
    // send the stored 2 and 1.
    const Case cases[] = {
        {"plain", 6, 3, {}, {}, {0, 0, 1}, 3},
        {"53 is negated", 53, 12, {}, {}, {1, 0, 19}, -12},
        {"186 at 86's address", 186, 0, {{86, 5}, {186, 2}}, {}, {5, 0, 2}, 261},
        {"177 at 83's address", 177, 0, {{83, 1}, {176, 0}, {177, 1}}, {}, {5, 0, 0}, 5},
        {"95 keeps bits 1..7", 95, 0, {{95, 0}}, {{95, 7}}, {5, 1, 0}, 6},
        {"Legato Play inverted", 103, 1, {{103, 1}}, {}, {1, 0, 27}, 0},
        {"Globals at 36's address", 100, 0, {{100, 2}}, {}, {1, 0, 2}, 2},
        {"Mono Sample XFade", 199, 0, {{199, 1}}, {}, {1, 0, 28}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cmn = c.cmn;
        datc = c.datc;
        Reset_NRPNs();
        EXPECT_TRUE(Send_NRPN_Prg(4, 0, c.parameter, c.value, program));
        const Seen s = seen();
        EXPECT_EQ(s.klass, 1);
        EXPECT_EQ((Address{s.a2, s.a3, s.a4}), c.address);
        EXPECT_EQ(s.raw, c.v + 8192);
    }
    EXPECT_FALSE(Send_NRPN_Prg(4, 0, 5, 1, program));
    EXPECT_TRUE(numbers().empty());

    int asked = 0;
    // The hook is global and captures a local by reference, so it has to be cleared before the
    // test returns. Of the three edits below, two ask for the program common data again.
    ReplyHooks::RequestProgramCommonAgain = [&] { ++asked; };
    Send_NRPN_Prg(4, 0, 102, 1, program);
    Send_NRPN_Prg(4, 0, 103, 1, program);
    Send_NRPN_Prg(4, 0, 104, 1, program);
    ReplyHooks::RequestProgramCommonAgain = nullptr;
    EXPECT_EQ(asked, 2);
}

TEST(EditAddress, MasterSettings) {
    struct Case {
        const char* what;
        MasterModel model;
        int parameter, value;
        int klass;
        Address address;
        int raw;
    };
    // A setting's index can stand for another number on the wire: PowerOff index 3 goes as 120
    // minutes, 8192 + 120 = 8312, and index 5 as 480, 8672. The result also depends on the model:
    // index 7 of parameter 206 stays 7 on TVO but becomes 147 on TVL, and parameter 210 keeps its
    // value but moves to another address.
    const Case cases[] = {
        {"PowerOff 2 hours", MasterModel::TVO, 106, 3, 14, {0, 0, 25}, 8312},
        {"PowerOff 8 hours", MasterModel::TVO, 106, 5, 14, {0, 0, 25}, 8672},
        {"SW 1 None", MasterModel::TVO, 206, -1, 14, {0, 0, 28}, 8191},
        {"SW 1 Favorite Inc", MasterModel::TVO, 206, 5, 14, {0, 0, 28}, 10192},
        {"SW 1 Arp On/Off is TVL only", MasterModel::TVO, 206, 7, 14, {0, 0, 28}, 8199},
        {"SW 1 Arp On/Off on TVL", MasterModel::TVL, 206, 7, 14, {0, 0, 28}, 8339},
        {"CP 2 Pressure", MasterModel::TVO, 210, 4, 14, {0, 1, 27}, 8324},
        {"CP 2 on TVL", MasterModel::TVL, 210, 4, 14, {0, 0, 27}, 8324},
        {"TVL class 15 row", MasterModel::TVL, 89, 3, 15, {6, 0, 1}, 8195},
        {"TK3 Display", MasterModel::TK3, 103, 40, 14, {7, 0, 6}, 8200},
        {"TVL Display as TVO", MasterModel::TVL, 103, 40, 14, {3, 0, 2}, 8232},
        {"TK3 inherits TVL", MasterModel::TK3, 208, 0, 14, {0, 1, 28}, 8256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only works out the edit and sends nothing, so this test needs no capture. An empty
        // result means the model has no such setting, as with 112 below, refused for TVL and
        // accepted for TK3.
        const auto e = Master_Edit(c.model, c.parameter, c.value);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->klass, c.klass);
        EXPECT_EQ(e->address, c.address);
        EXPECT_EQ(e->raw, c.raw);
    }
    EXPECT_FALSE(Master_Edit(MasterModel::TVO, 108, 0));
    EXPECT_FALSE(Master_Edit(MasterModel::TVO, 80, 0));
    EXPECT_FALSE(Master_Edit(MasterModel::TVL, 112, 0));
    EXPECT_FALSE(Master_Edit(MasterModel::TVL, 242, 0));
    EXPECT_TRUE(Master_Edit(MasterModel::TK3, 112, 0));
    EXPECT_FALSE(MasterComm_Edit(3, 0));
    EXPECT_EQ(MasterComm_Edit(70, 1)->address, (Address{0, 0, 22}));
    EXPECT_EQ(MasterMIDI_Edit(62, 1)->address, (Address{1, 0, 15}));
}

TEST_F(Edit, ZoneTempoAndCompressorAddresses) {
    Reset_NRPNs();
    // 12000 arrives as 120, 8312 - 8192, while 1000 below arrives unchanged, 9192 - 8192, so the
    // scaling depends on the size of the value.
    Send_NRPN_Setup_Zone(0, 3, 276, 12000, 1, 0, 7);
    EXPECT_EQ(seen().raw, 8312);
    Reset_NRPNs();
    Send_NRPN_Setup_Zone(0, 3, 276, 1000, 1, 0, 7);
    EXPECT_EQ(seen().raw, 9192);

    struct Case {
        int parameter, a4;
    };
    // 231 and 232 share one a4, so an address does not lead back to a single parameter.
    for (const Case& c : {Case{231, 3}, Case{232, 3}, Case{279, 27}}) {
        Reset_NRPNs();
        EXPECT_TRUE(Send_NRPN_MstCOMP(c.parameter, 0));
        EXPECT_EQ(seen().a4, c.a4);
    }
    Reset_NRPNs();
    Send_NRPN_MstCERoute(284, 0);
    EXPECT_EQ(seen().a4, 0);
}

TEST_F(Edit, SendersReadTheChannelsEditProgram) {
    auto program = std::make_shared<NQ1ProgClass>();
    // NQ1EDIT is global, so the channel's program is kept and put back at the end. These sender
    // calls take no view and find their data through the channel and layer numbers.
    auto saved = Program_Banks_Module::NQ1EDIT[2];
    Program_Banks_Module::NQ1EDIT[2] = program;
    LayerIntClass& layer = *program->LAY_X[1];
    layer.MLbL = MemoryBlock(318);
    // The same byte and stored values as in the fake layer case for parameter 11, so the result
    // must again be 93.
    layer.MLbL.setByte(4, 0x45);
    layer.DAT_L[10] = 2;
    layer.DAT_L[11] = 3;
    EXPECT_TRUE(Send_NRPN_Layer(2, 1, 11, 3));
    Seen s = seen();
    EXPECT_EQ((Address{s.a2, s.a3, s.a4}), (Address{1, 0, 5}));
    EXPECT_EQ(s.raw, 8192 + 93);

    program->CMN_E[86] = 5;
    program->CMN_E[186] = 2;
    // No reset is needed: the class changes from the layer's 2 to the program's 1, which sends the
    // full address that seen() needs.
    EXPECT_TRUE(Send_NRPN_Prg(2, 0, 186, 2));
    s = seen();
    EXPECT_EQ((Address{s.a2, s.a3, s.a4}), (Address{5, 0, 2}));
    EXPECT_EQ(s.raw, 8192 + 261);

    // The refusals of 95 and 107 depend on this block being empty. Parameter 186 above needs only
    // stored values and is sent without it.
    ASSERT_TRUE(program->DAT_C.isEmpty());
    EXPECT_FALSE(Send_NRPN_Prg(2, 0, 95, 1)) << "the aux 1 routing carries bits of a block not arrived";
    EXPECT_FALSE(Send_NRPN_Prg(2, 0, 107, 0));
    EXPECT_FALSE(Send_NRPN_Layer(2, 40, 11, 3)) << "no such layer";
    EXPECT_FALSE(Send_NRPN_Prg(16, 0, 6, 1)) << "no such channel";
    EXPECT_TRUE(numbers().empty());
    Program_Banks_Module::NQ1EDIT[2] = saved;
}

namespace {

// The program's MIDI against a fake instrument that applies edit runs.
class EditOnInstrument : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared as in the other fixture, so the first edit reaches the new instrument with a
        // full address it can store.
        NRPN_0 = NRPN_1 = NRPN_2 = NRPN_3 = NRPN_4 = NRPN_5 = 0;
        rig.start(":NQ2 SE", ":NQ2 SE");
        ASSERT_EQ(MIDI_Module::MIDI_OUT_NUMBER, 0);
    }
    // The count runs from the start of the test and is compared for equality, so callers pass the
    // running total. An extra edit makes the wait fail as well.
    bool waitForEdits(int n) {
        return MidiRig::waitFor([&] { return synth.editsApplied() == n; });
    }
    // The order of these members matters: the device is created from the rig's loop and the
    // instrument holds on to the device, and destruction runs the other way round.
    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
};

} // namespace

TEST_F(EditOnInstrument, EditsLandOnTheirAddressesDespiteLeftOutControllers) {
    // A run that exercises every branch of the cache; each edit must reach the
    // address it names even though most controllers are left out.
    struct Step {
        int channel, klass, a1, a2, a3, a4, value;
    };
    // In the fourth step a2 changes while a3 stays 1, so the instrument has to remember a3 from
    // the step before. The last step repeats the address and changes only the value, to the lowest
    // one allowed.
    const Step steps[] = {
        {0, 2, 1, 9, 0, 2, 100}, {0, 2, 1, 9, 0, 4, -5},  {0, 2, 1, 9, 1, 2, 7},
        {0, 2, 1, 1, 1, 18, 8},  {0, 2, 1, 1, 0, 18, 9},  {0, 2, 3, 1, 0, 18, 10},
        {1, 2, 3, 1, 0, 18, 11}, {0, 3, 3, 1, 0, 18, 12}, {0, 3, 3, 1, 0, 18, -8192},
    };
    int n = 0;
    for (const Step& s : steps) {
        ASSERT_TRUE(Send_NRPN_Any(s.channel, s.klass, s.a1, s.a2, s.a3, s.a4, s.value));
        // Waiting after each step ties a wrong value to the step that caused it.
        ASSERT_TRUE(waitForEdits(++n));
        EXPECT_EQ(synth.editValue({s.channel, s.klass, s.a1, s.a2, s.a3, s.a4}), s.value) << "step " << n;
    }
    // A layer command in between leaves the instrument's registers changed;
    // the next edit still lands on its own address.
    Send_ZMB(0, 1, 0, 4, 3, 0, 0);
    // Makes sure the command has been taken, and the registers on the instrument's side disturbed,
    // before the next edit is sent.
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth.commandsTaken() == 1; }));
    Send_NRPN_Any(0, 3, 3, 1, 0, 18, 77);
    ASSERT_TRUE(waitForEdits(++n));
    EXPECT_EQ(synth.editValue({0, 3, 3, 1, 0, 18}), 77);
}

TEST_F(EditOnInstrument, LayerEditIsReadBackFromTheInstrument) {
    auto program = std::make_shared<NQ1ProgClass>();
    auto saved = Program_Banks_Module::NQ1EDIT[0];
    Program_Banks_Module::NQ1EDIT[0] = program;
    program->LAY_X[0]->MLbL = MemoryBlock(318);
    program->LAY_X[0]->DAT_L[28] = 200;
    ASSERT_TRUE(Send_NRPN_Layer(0, 0, 28, 200)); // an envelope time above 127 travels as value - 256
    ASSERT_TRUE(waitForEdits(1));
    // The instrument reports the signed value without the 8192 offset, here -56. In the key, class
    // 2 is a layer edit and the next 0 is the layer.
    EXPECT_EQ(synth.editValue({0, 2, 0, 9, 0, 2}), 200 - 256);
    Program_Banks_Module::NQ1EDIT[0] = saved;
}

TEST_F(EditOnInstrument, MasterAndMultiObjectsSendThroughTheEditSenders) {
    // The rig binds the program's outbound: the objects reach the instrument.
    MasterClass master;
    ASSERT_TRUE(master.Upd_XPM(106, 3)); // "PowerOff time": 2 hours travels as its minute code
    ASSERT_TRUE(master.Upd_XPM(43, 1));
    ASSERT_TRUE(waitForEdits(2));
    EXPECT_EQ(synth.editValue({0, 14, 0, 0, 0, 25}), 120);
    EXPECT_EQ(synth.editValue({0, 14, 0, 1, 0, 1}), 1);

    MultiClass multi;
    using namespace MultiFixture;
    const MemoryBlock zone = buildZone(ZoneSpec{});
    ASSERT_TRUE(multi.OBJ_Set_Multi_Data(buildImage({zone, zone, zone, zone, zone})));
    // Packed before the zone is deleted, so it is the image that the send below is expected to
    // deliver.
    const QByteArray base = multi.PackBase();
    ASSERT_TRUE(multi.Send_Edit_SetupBase());
    ASSERT_TRUE(multi.Function_Delete_Zone(2));
    // The deletion is sent after the base, so once its command has been taken the base should be
    // there to compare.
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth.commandsTaken() == 1; }));
    EXPECT_EQ(synth.part(DumpInstrument::Key(0, 11, 0, 0, 0)), base);
    // The current channel is global and would carry over into later tests.
    Declaration_Module::CUR_CHANNEL = 0;
}
