// Where-used searches over a small fixture store: which multis play a
// program, which programs use an effect chain or run an algorithm.
#include "librarian/Property_Module.h"

#include "state/Declaration_Module.h"
#include "platform/STCollection.h"
#include "files/NQ1Class.h"
#include "model/ModelNotifications.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "platform/Progress.h"
#include "support/MultiFixture.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;

// Counts stepTo calls and keeps the last step, so a test can tell a search that walks the store
// from one answered from its table: the first leaves steps at NQ1Class::kLastNumber, the second
// leaves it at 0.
class CountingBar : public Platform::StepProgress {
public:
    void showProgress(bool) override {}
    void stepTo(int64_t step) override {
        ++steps;
        last = step;
    }
    int steps = 0;
    int64_t last = -1;
};

// A multi whose zones play the given programs.
MemoryBlock multiImage(const QByteArray& name, const std::vector<int>& programs) {
    std::vector<MemoryBlock> zones;
    for (int program : programs) {
        MultiFixture::ZonePlaces places;
        MemoryBlock zone = MultiFixture::buildZone({}, &places);
        // The number goes in as two bytes, high byte first, starting one past places.program: 4100
        // is 0x1004, so 0x10 and then 0x04.
        zone.setUInt16BE(places.program + 1, program);
        zones.push_back(zone);
    }
    return MultiFixture::buildImage(zones, name);
}

// What one layer refers to. Its chain counts as used only while effectOn is set: a layer with
// chain 5000 and the effect off gives no line for 5000, though its algorithm is still found.
struct LayerUse {
    int algorithm;
    int chain;
    bool effectOn;
};

// A program with its name, its insert, aux 1 and aux 2 chains and its layers.
void putProgram(int id, const QByteArray& name, std::array<int, 3> chains, const std::vector<LayerUse>& layers) {
    ObjProgramClass& p = *D::NQ1OBJ->Program[size_t(id)];
    // The image must exist before the writes below. OF_Layer of the layer count is where one more
    // layer would start, so every layer given fits in front of it.
    p.DATA = MemoryBlock(int(ObjProgramClass::OF_Layer(int64_t(layers.size()))) + 1);
    p.ReName(name);
    // Byte 60 holds the layer count. The damaged-count test overwrites it to claim more layers
    // than the image has.
    p.DATA.setByte(60, int(layers.size()));
    p.PAR_SET_Common(84, chains[0]);
    p.PAR_SET_Common(96, chains[1]);
    p.PAR_SET_Common(108, chains[2]);
    for (size_t k = 0; k < layers.size(); ++k) {
        const int64_t at = ObjProgramClass::OF_Layer(int64_t(k));
        // The algorithm number is split over two bytes that are not adjacent, high part at 158 and
        // low part at 160: 3001 becomes 11 and 185.
        p.DATA.setByte(int(at + 158), layers[k].algorithm >> 8);
        p.DATA.setByte(int(at + 160), layers[k].algorithm & 0xFF);
        p.DATA.setUInt16BE(int(at + 276), layers[k].chain);
        p.DATA.setByte(int(at + 280), layers[k].effectOn ? 1 : 0);
    }
}

// Changes the store without any notification. Once a table has been built, a test must emit
// storedObjectChanged itself for the searches to notice.
void putMulti(int id, const QByteArray& name, const std::vector<int>& programs) {
    D::NQ1OBJ->Multi[size_t(id)]->DATA = multiImage(name, programs);
}

QStringList linesOf(const STCollection& c) {
    QStringList out;
    for (int64_t i = 0; i < c.Count; ++i)
        out << QString::fromLatin1(c.Item[size_t(i)]);
    return out;
}

class WhereUsed : public ::testing::Test {
protected:
    void SetUp() override {
        D::NQ1OBJ = std::make_shared<NQ1Class>();
        // The tables outlive a single test, so they are dropped here to make the first search of
        // each test build from the new store.
        Property_Module::ResetProgamInSetups();
        Property_Module::ResetFXChainInPrograms();
        Property_Module::ResetAlgInPrograms();
    }
    void TearDown() override {
        // The next user of the searches starts from its own store.
        Property_Module::ResetProgamInSetups();
        Property_Module::ResetFXChainInPrograms();
        Property_Module::ResetAlgInPrograms();
    }
    // Uses a fresh list for each call, because the searches append to the list they are given.
    QStringList programIn(int64_t program, CountingBar* bar = nullptr) {
        STCollection lines;
        Property_Module::FindProgamInSetups(program, lines, bar);
        return linesOf(lines);
    }

    // Constructed before SetUp puts in the new store and destroyed after TearDown, so it spans the
    // whole time NQ1OBJ is swapped.
    ScopedValue<std::shared_ptr<NQ1Class>> store{D::NQ1OBJ};
};

TEST_F(WhereUsed, MultisThatPlayAProgramInAscendingNumberAndZone) {
    putMulti(12, "Split Bass", {4100, 20, 4100});
    putMulti(9, "Layers", {4100});
    putMulti(4200, "Other", {21});
    CountingBar bar;
    // Multi 12 is stored first but listed after 9. Zones count from 1, and its middle zone plays
    // 20, so only zones 1 and 3 appear.
    const QStringList expected{"0009  Layers:  Zone 1", "0012  Split Bass:  Zone 1", "0012  Split Bass:  Zone 3"};
    EXPECT_EQ(programIn(4100, &bar), expected);
    EXPECT_EQ(bar.steps, NQ1Class::kLastNumber) << "the first search reads every number";
    EXPECT_EQ(bar.last, 511);

    // From the table: the same lines, the bar left alone.
    CountingBar again;
    EXPECT_EQ(programIn(4100, &again), expected);
    EXPECT_EQ(again.steps, 0);
    EXPECT_EQ(programIn(21), QStringList{"4200  Other:  Zone 1"});
    EXPECT_TRUE(programIn(0, &again).isEmpty());
    EXPECT_EQ(again.steps, 0);

    // Lines go after what the list holds.
    STCollection lines;
    lines.Add("kept");
    Property_Module::FindProgamInSetups(20, lines, nullptr);
    EXPECT_EQ(linesOf(lines), (QStringList{"kept", "0012  Split Bass:  Zone 2"}));
}

TEST_F(WhereUsed, TheTableFollowsTheStore) {
    putMulti(12, "Split Bass", {4100});
    // This search builds the table; without it the notifications below would have nothing to bring
    // up to date.
    ASSERT_EQ(programIn(4100).size(), 1);
    auto& hub = ModelNotifications::instance();

    // A multi stored, emptied or changed since the build is read again.
    putMulti(30, "New", {4100});
    emit hub.storedObjectChanged(155, 30);
    D::NQ1OBJ->Multi[12]->DATA = MemoryBlock();
    emit hub.storedObjectChanged(155, 12);
    EXPECT_EQ(programIn(4100), QStringList{"0030  New:  Zone 1"});
    // The same multi moves from 4100 to 4101, so its earlier line must go.
    putMulti(30, "New", {4101});
    emit hub.storedObjectChanged(155, 30);
    EXPECT_TRUE(programIn(4100).isEmpty());

    // A whole bank received or loaded: the next search builds anew.
    putMulti(40, "Bank", {4100});
    // The -1 stands in place of a single number, so multi 40 is found without being named.
    emit hub.storedObjectChanged(155, -1);
    CountingBar bar;
    // Only 40 is left: multi 12 was emptied and 30 now plays 4101.
    EXPECT_EQ(programIn(4100, &bar), QStringList{"0040  Bank:  Zone 1"});
    EXPECT_EQ(bar.steps, NQ1Class::kLastNumber);

    // A new store is never answered from the old one's table.
    D::NQ1OBJ = std::make_shared<NQ1Class>();
    EXPECT_TRUE(programIn(4100).isEmpty());
}

TEST_F(WhereUsed, DamagedCountsReadNoMoreThanAnObjectHolds) {
    putMulti(12, "Damaged", {4100});
    ObjMultiClass& m = *D::NQ1OBJ->Multi[12];
    // The image holds one zone but now claims 255.
    m.DATA.setByte(int(m.Offset_ZoneNo()), 255);
    putProgram(13, "Damaged", {0, 0, 0}, {{149, 0, false}});
    // One layer is present and 200 are claimed. Unlike the multi, the program still gives the
    // layer it really holds.
    D::NQ1OBJ->Program[13]->DATA.setByte(60, 200);
    EXPECT_TRUE(programIn(4100).isEmpty()) << "a multi whose zones cannot be walked plays nothing";
    STCollection lines;
    Property_Module::FindAlgInPrograms(149, lines, nullptr);
    EXPECT_EQ(linesOf(lines), QStringList{"0013  Damaged:  Layer 1"});
}

TEST_F(WhereUsed, ProgramsThatUseAChainOrAnAlgorithm) {
    putProgram(4100, "Pad", {5000, 7, 5000}, {{3000, 5000, false}, {3001, 5000, true}});
    putProgram(20, "Lead", {1, 5000, 2}, {{3001, 9, true}});
    struct Case {
        bool chain;
        int64_t number;
        QStringList lines;
    };
    // Lines come by ascending program number, then insert, aux 1, aux 2 and layers. For 5000,
    // program 20 precedes 4100, whose layer 1 is missing because its effect is off.
    const Case cases[] = {
        {true, 5000, {"0020  Lead:  Aux 1", "4100  Pad:  FX Insert", "4100  Pad:  Aux 2", "4100  Pad:  Layer 2"}},
        {true, 7, {"4100  Pad:  Aux 1"}},
        {true, 9, {"0020  Lead:  Layer 1"}},
        {false, 3001, {"0020  Lead:  Layer 1", "4100  Pad:  Layer 2"}},
        {false, 3000, {"4100  Pad:  Layer 1"}},
        {false, 0, {}},
    };
    for (int pass = 0; pass < 2; ++pass) // built, then from the table
        for (const Case& c : cases) {
            // A failure in the repeat pass for chain 5000 is labelled "1 5000".
            SCOPED_TRACE(std::to_string(pass) + " " + std::to_string(c.number));
            STCollection lines;
            if (c.chain)
                Property_Module::FindFXChainInPrograms(c.number, lines, nullptr);
            else
                Property_Module::FindAlgInPrograms(c.number, lines, nullptr);
            EXPECT_EQ(linesOf(lines), c.lines);
        }
}

} // namespace
