/*
 * Pins the strings that Layer_Module gives for raw layer and common program values. Expected texts
 * come from literal tables or from the shared vocabulary functions that some rows hand over to.
 * The fixture supplies a private object store, an edit program and an empty page cache, and the
 * label functions read from that state. Case tables run through ExpectAll, which picks the
 * function by way of textOf. The send tests write a unit first and read the label afterwards,
 * because one raw value changes its text with the unit. The last test installs the labels and
 * follows them into the value lists.
 */
#include "editors/layer/Layer_Module.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/NQ1_Labels_Module.h"
#include "params/New_ProgramModule.h"
#include "params/VP_Module_Names.h"
#include "support/ScopedValue.h"
#include "ui/widgets/popups/ValueLists.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Layer_Module;

namespace {

constexpr int kChannel = 4;

// A store with a few named objects, an edit program with three layers on
// the test channel and clean page caches, all put back after the test.
class ValueTexts : public ::testing::Test {
protected:
    // Runs after the fixture's members are built, so the test store is already bound and the
    // previous edit programs are already saved when a slot is overwritten here.
    void SetUp() override {
        Name(store->KeyMap, 5, "Piano Map");
        Name(store->Song, 8, "Groove");
        // The leading blank makes the list forms skip the name while the plain forms still print
        // it: song 9 reads "9  Hidden" under parameter 8 but gives an empty text under 1008.
        Name(store->Song, 9, " Hidden");
        Name(store->FXXChain, 12, "Strings");
        Name(store->FXXChain, 13, " Hidden");
        // The outer blanks exercise trimming: parameter 400 with value 2 has to read "2  Just",
        // with nothing after the name.
        Name(store->Patt_Int, 2, "  Just ");
        auto program = std::make_shared<NQ1ProgClass>();
        // Keep this count equal to the number of layer objects created below, which sit at indexes
        // 0 to 2.
        program->ProgramLayerNo = 3;
        for (int l = 0; l < 3; ++l)
            program->LAY_X[size_t(l)] = std::make_shared<LayerIntClass>();
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
    }
    template <class T>
    static void Name(NQ1Class::Array<T>& array, int id, const QByteArray& name) {
        // The slot's object must already exist, since it is dereferenced and not created here. The
        // block is assigned before the rename because a later assignment would replace whatever
        // the rename had stored in it.
        array[size_t(id)]->DATA = MemoryBlock(40);
        array[size_t(id)]->ReName(name);
    }
    // Reaches the edit program directly, bypassing the page cache. The index must be 0 to 2, the
    // layers SetUp creates.
    LayerIntClass& EditLayer(int l) { return *Program_Banks_Module::NQ1EDIT[kChannel]->LAY_X[size_t(l)]; }

    // Has to stay above the next member: members are initialised in declaration order, and the
    // binding copies this pointer.
    std::shared_ptr<NQ1Class> store = std::make_shared<NQ1Class>();
    ScopedValue<std::shared_ptr<NQ1Class>> bound{Declaration_Module::NQ1OBJ, store};
    // Takes no replacement value, unlike its neighbours: it remembers the whole array, and SetUp
    // then changes one slot in place.
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    // Let_Layer_LabelX has no channel argument, so the current channel must agree with the slot
    // that SetUp fills.
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, kChannel};
    // Starting from a fresh cache matters for the sends: a unit that no test has written reads as
    // dB.
    ScopedValue<ProgramPageCache> cache{New_ProgramModule::Cache, ProgramPageCache()};
};

enum Fn { Layer, LayerX, Common };

struct Case {
    Fn fn;
    int64_t parameter;
    int64_t value;
    // Expected text in UTF-8. An empty string here also matches a null QString, because Qt's
    // comparison treats the two as equal.
    const char* text;
};

// Layer rows are asked for layer index 1, the second layer. Common rows have no layer, and LayerX
// rows pass no channel.
QString textOf(Fn fn, int64_t parameter, int64_t value) {
    switch (fn) {
    case Layer:
        return Let_Layer_Label(kChannel, 1, parameter, value);
    case LayerX:
        return Let_Layer_LabelX(1, parameter, value);
    case Common:
        return Let_PrgCommon_Label(kChannel, parameter, value);
    }
    // Reached if the value matches no enumerator; without it the function could end without
    // returning a string.
    return {};
}

// Uses EXPECT, not ASSERT, so one wrong row does not hide later ones. The message prints the
// function as a number: 0 for Layer, 1 for LayerX, 2 for Common.
void ExpectAll(std::span<const Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(textOf(c.fn, c.parameter, c.value), QString::fromUtf8(c.text))
            << "function " << int(c.fn) << ", parameter " << c.parameter << ", value " << c.value;
}

} // namespace

TEST_F(ValueTexts, LayerParametersReadAsTheirRowsSay) {
    // Scale and decimals belong to the parameter, not to the raw number: 5 under parameter 127
    // reads "1.0 dB", while 10 under 131 reads "0.20 dB". Adding 1000 to a chain parameter selects
    // its list form, so value 0 changes from dashes under 277 to "NONE" under 1277.
    static constexpr Case kCases[] = {
        // Sustain pedal in mixed case; a number without a meaning only where numbers are shown.
        {Layer, 22, 0, "Off"},
        {Layer, 22, 1, "On"},
        {Layer, 22, 2, "On2"},
        {Layer, 22, 3, "On3"},
        {Layer, 22, 4, "4"},
        {LayerX, 22, 3, "On3"},
        {LayerX, 22, 4, ""},
        {Layer, 6, 0, "OFF"},
        {Layer, 21, 1, "ON"},
        {Layer, 27, 5, "ON"},
        // The explicit number rows keep their texts in both forms.
        {Layer, 7, -12, "-12 ST"},
        {LayerX, 218, 3, "3 ST"},
        {Layer, 211, 5, "5 dB"},
        {Layer, 219, -3, "-3 ct"},
        {Layer, 300, 171, "171"},
        {LayerX, 300, 171, "171"},
        {LayerX, 19, 0, "0"},
        {LayerX, 326, -64, "-64"},
        // Numbers without a row.
        {Layer, 150, 9, "9"},
        {LayerX, 150, 9, ""},
        {Layer, 501, -2, "-2"},
        // Keymaps: number, one blank, name; an empty slot keeps the blank.
        {Layer, 0, 5, "5 Piano Map"},
        {Layer, 1, 6, "6 "},
        {Layer, 1, 9000, "9000 "},
        // Names and units.
        {Layer, 2, -5, "-5 ST"},
        {Layer, 5, 0, "Switched"},
        {Layer, 8, 3, "Noise"},
        {Layer, 13, 1, "Reverse"},
        {Layer, 10, 7, "fff"},
        {LayerX, 11, 8, ""},
        {Layer, 12, 2, "Key"},
        {Layer, 18, 0, "Reverse"},
        {Layer, 28, 0, "0 s"},
        {Layer, 95, 1, "0.002 s"},
        {Layer, 35, 50, "50 %"},
        {Layer, 144, 20, "20 %"},
        {Layer, 41, 0, "User"},
        {Layer, 41, 1, "Natural"},
        {Layer, 42, 0, "Off"},
        {Layer, 58, 2, "Seg 2 F"},
        {Layer, 74, 4, "Seg 1 B"},
        {Layer, 43, 0, "Inf"},
        {Layer, 75, 3, "3 x"},
        {Layer, 76, -6, "-6 dB"},
        {Layer, 323, 3, "3 dB"},
        {Layer, 87, 0, "Normal"},
        {Layer, 92, 2, "Repeat"},
        {Layer, 99, 58, "12  Step"},
        {Layer, 104, 0, "None"},
        {LayerX, 99, 30, ""},
        {Layer, 105, 1, "90 deg"},
        {Layer, 112, 133, "-0.99"},
        {Layer, 119, 192, "-0.00"},
        {Layer, 116, 251, "0.99"},
        {Layer, 120, 0, "None"},
        {Layer, 123, 31, "sin(a + b)"},
        {Layer, 121, 53, "Ramp(f = (a + b)/4)"},
        {Layer, 127, 5, "1.0 dB"},
        {Layer, 143, 5, "1.0 dB"},
        {Layer, 131, 10, "0.20 dB"},
        {Layer, 210, 50, "1.00 dB/key"},
        {Layer, 228, 15, "1.50 Hz"},
        {Layer, 277, 0, "---------------"},
        {Layer, 277, 12, "12  Strings"},
        {Layer, 280, 0, "Use Program FX"},
        {Layer, 280, 2, "Use Another Layer FX"},
        {Layer, 281, 2, "Layer 3"},
        {Layer, 290, 0, "dB"},
        {Layer, 291, 1, "%"},
        {Layer, 292, 0, "POST"},
        {Layer, 293, 1, "PRE"},
        {Layer, 301, 127, "None"},
        {Layer, 301, 3, "Layer 4"},
        {Layer, 320, 1, "+MIDI"},
        {Layer, 325, 3, "Reverse"},
        // The list form of the insert chain: "NONE", and nothing for a chain without a name.
        {Layer, 1277, 0, "NONE"},
        {Layer, 1277, 12, "12  Strings"},
        {Layer, 1277, 13, ""},
        {Layer, 1277, 14, ""},
        {LayerX, 1277, 12, ""},
    };
    ExpectAll(kCases);
}

// The rows that hand over to another vocabulary use it, whatever channel asks.
TEST_F(ValueTexts, LayerParametersUseTheSharedVocabularies) {
    // Comparing with the shared function pins the hand-over itself, so a change of wording there
    // does not break these checks.
    for (int64_t p : {3, 220})
        EXPECT_EQ(Let_Layer_Label(kChannel, 1, p, 40), NQ1_Labels_Module::PEP1KeyTrk(40)) << p;
    for (int64_t p : {4, 221, 223, 225, 226})
        EXPECT_EQ(Let_Layer_Label(kChannel, 1, p, -40), NQ1_Labels_Module::PEP1VelTrk(-40)) << p;
    for (int64_t p : {124, 128, 132, 140}) {
        EXPECT_EQ(Let_Layer_Label(kChannel, 1, p, 20), NQ1_Labels_Module::PEPEnvCntAdj(20)) << p;
        // Proves that the two vocabularies differ at 20. If they agreed there, the check above
        // could not tell which one the row uses.
        EXPECT_NE(Let_Layer_Label(kChannel, 1, p, 20), NQ1_Labels_Module::PEPEnvDBAdj(20)) << p;
    }
    EXPECT_EQ(Let_Layer_Label(kChannel, 1, 15, 90), QStringLiteral("1.000s"));
    EXPECT_EQ(Let_Layer_Label(kChannel, 1, 96, 20), NQ1_Labels_Module::PEPLFOMinMax(20));
    EXPECT_EQ(Let_Layer_Label(kChannel, 1, 84, 0), QStringLiteral("0 None"));
    for (int64_t p : {9, 14, 17, 83, 86, 91, 98, 103, 136, 139, 212, 214, 217, 222, 224, 227, 282, 283}) {
        const QString name = VP_Module::get_ModControl(0, 1, false);
        // Without this, two empty texts would count as a match in the loop's comparisons.
        EXPECT_FALSE(name.isEmpty());
        EXPECT_EQ(Let_Layer_Label(kChannel, 1, p, 1), name) << p;
        // Channel 11 gets no edit program from the fixture, so the name must not depend on the
        // channel that asks.
        EXPECT_EQ(Let_Layer_Label(11, 1, p, 1), name) << p;
    }
}

// An aux send reads in dB or percent by its layer's unit: the value texts
// take the unit from the page cache, the stepping texts from the edit program.
TEST_F(ValueTexts, AuxSendsFollowTheirLayersUnit) {
    // The cached unit decides the expected label and the program's unit decides labelX, which lets
    // one row set the two against each other.
    struct SendCase {
        int64_t cachedType, programType, value;
        const char* label;
        const char* labelX;
    };
    // In dB, 0 is "OFF" and other values read as value minus 96, so 1 gives "-95 dB" and 120 gives
    // "24 dB". The last two rows hold different units in cache and program: with {1, 0, 96} the
    // cache yields "96 %" while the program yields "0 dB". Unit 2 reads as percent too.
    static constexpr SendCase kCases[] = {
        {1, 1, 96, "96 %", "96 %"},    {0, 0, 96, "0 dB", "0 dB"},    {0, 0, 0, "OFF", "OFF"},
        {0, 0, 1, "-95 dB", "-95 dB"}, {0, 0, 120, "24 dB", "24 dB"}, {2, 2, 7, "7 %", "7 %"},
        {1, 0, 96, "96 %", "0 dB"},    {0, 1, 0, "OFF", "0 %"},
    };
    for (int send : {278, 279}) {
        // Each send has its own unit parameter: 278 goes with 290, and 279 with 291.
        const int type = send == 278 ? 290 : 291;
        for (const SendCase& c : kCases) {
            New_ProgramModule::PRG_LAY(kChannel, 1, type) = c.cachedType;
            EditLayer(1).DAT_L[size_t(type)] = c.programType;
            EXPECT_EQ(Let_Layer_Label(kChannel, 1, send, c.value), QString::fromUtf8(c.label)) << send;
            EXPECT_EQ(Let_Layer_LabelX(1, send, c.value), QString::fromUtf8(c.labelX)) << send;
        }
    }
    // Another layer's unit and another channel's cache do not count.
    New_ProgramModule::PRG_LAY(kChannel, 1, 290) = 1;
    EXPECT_EQ(Let_Layer_Label(kChannel, 2, 278, 96), QStringLiteral("0 dB"));
    EXPECT_EQ(Let_Layer_Label(kChannel + 1, 1, 278, 96), QStringLiteral("0 dB"));
    // A channel or layer the cache does not hold reads in dB instead of failing.
    EXPECT_EQ(Let_Layer_Label(16, 1, 278, 96), QStringLiteral("0 dB"));
    // Value 0 separates the units clearly: dB gives "OFF" where percent would give "0 %".
    EXPECT_EQ(Let_Layer_Label(kChannel, 40, 278, 0), QStringLiteral("OFF"));
}

TEST_F(ValueTexts, CommonParametersReadAsTheirRowsSay) {
    // Negative values are not handled alike: -1 is "OFF" for parameter 100 but "ON" for 105. Song
    // numbers turn into "NONE" at 60000, so 59999 still prints as a number. Parameter 401 names 0
    // to 11 from "C" to "B", and the values tested on either side, -1 and 12, fall back to plain
    // numbers.
    static constexpr Case kCases[] = {
        {Common, 100, -1, "OFF"},
        {Common, 100, 0, "OFF"},
        {Common, 100, 2, "ON"},
        {Common, 104, 1, "ON"},
        {Common, 105, -1, "ON"},
        {Common, 52, 0, "OFF"},
        {Common, 83, 0, "MAIN"},
        {Common, 83, 1, "SEC."},
        {Common, 95, 2, "SEC."},
        {Common, 107, -1, "SEC."},
        // Songs: one blank and no test of the name; the list form two blanks and only named songs.
        {Common, 8, 60000, "NONE"},
        {Common, 8, 65535, "NONE"},
        {Common, 8, 12, "12 "},
        {Common, 8, 8, "8 Groove"},
        {Common, 8, 9, "9  Hidden"},
        {Common, 8, 59999, "59999 "},
        {Common, 1008, 60000, "NONE"},
        {Common, 1008, 8, "8  Groove"},
        {Common, 1008, 9, ""},
        {Common, 1008, 12, ""},
        // Effect chains.
        {Common, 84, 0, "---------------"},
        {Common, 96, 12, "12  Strings"},
        {Common, 108, 13, "13   Hidden"},
        {Common, 1084, 0, "NONE"},
        {Common, 1096, 12, "12  Strings"},
        {Common, 1108, 13, ""},
        {Common, 40, 0, "OFF"},
        {Common, 40, 1, "Vant 1"},
        {Common, 40, 2, "Vant 2"},
        {Common, 40, 3, "3"},
        {Common, 55, -4, "-4 dB"},
        {Common, 57, 0, "Fixed"},
        {Common, 57, 1, "+MIDI"},
        {Common, 57, 2, "2"},
        {Common, 176, 0, "dB"},
        {Common, 177, 1, "%"},
        {Common, 176, 2, "2"},
        {Common, 186, 0, "POST"},
        {Common, 187, 1, "PRE"},
        {Common, 400, 0, "NONE"},
        {Common, 400, 2, "2  Just"},
        {Common, 401, 0, "C"},
        {Common, 401, 1, "C#"},
        {Common, 401, 11, "B"},
        {Common, 401, 12, "12"},
        {Common, 401, -1, "-1"},
        // Numbers without a row.
        {Common, 39, 7, "7"},
        {Common, 54, -7, "-7"},
        {Common, 56, 1, "1"},
        {Common, 85, 2, "2"},
        {Common, 101, 3, "3"},
        {Common, 106, 4, "4"},
        // The program-global rows read like the layer's.
        {Common, 62, 1, "Hold"},
        {Common, 63, 1, "0.002 s"},
        {Common, 67, 31, "sin(a + b)"},
        {Common, 77, 0, "None"},
        {Common, 68, 193, "0.01"},
        {Common, 79, 133, "-0.99"},
        {Common, 74, 3, "270 deg"},
        {Common, 75, 58, "12  Step"},
    };
    ExpectAll(kCases);

    EXPECT_EQ(Let_PrgCommon_Label(kChannel, 37, 100), NQ1_Labels_Module::PEP1VelTrk(100));
    EXPECT_EQ(Let_PrgCommon_Label(kChannel, 53, -100), NQ1_Labels_Module::PEP1VelTrk(-100));
    EXPECT_EQ(Let_PrgCommon_Label(kChannel, 38, 20), NQ1_Labels_Module::PEPPORTO(20));
    // Common parameter numbers are separate from layer numbers: common 61 reads like layer 91,
    // while common 91 takes the source name directly.
    for (int64_t source : {1, 12, 130}) {
        EXPECT_EQ(Let_PrgCommon_Label(kChannel, 61, source), Let_Layer_Label(kChannel, 0, 91, source));
        EXPECT_EQ(Let_PrgCommon_Label(kChannel, 71, source), Let_Layer_Label(kChannel, 0, 103, source));
        EXPECT_EQ(Let_PrgCommon_Label(kChannel, 90, source), VP_Module::get_ModControl(0, source, false));
        EXPECT_EQ(Let_PrgCommon_Label(kChannel, 91, source), VP_Module::get_ModControl(0, source, false));
    }
    EXPECT_EQ(Let_PrgCommon_Label(kChannel, 72, 20), Let_Layer_Label(kChannel, 0, 101, 20));
    EXPECT_EQ(Let_PrgCommon_Label(kChannel, 73, -2), Let_Layer_Label(kChannel, 0, 102, -2));
}

// The common sends read by their unit in the cache: dB, percent, or a plain
// number for any other unit (where a layer send would read percent).
TEST_F(ValueTexts, CommonSendsFollowTheirUnit) {
    struct SendCase {
        int64_t type, value;
        const char* text;
    };
    // Value 0 alone tells the three unit cases apart: "OFF", "0 %" and "0".
    static constexpr SendCase kCases[] = {
        {0, 0, "OFF"},   {1, 0, "0 %"},     {2, 0, "0"},       {0, 1, "-95 dB"},
        {0, 96, "0 dB"}, {0, 120, "24 dB"}, {1, 100, "100 %"},
    };
    for (int send : {86, 87})
        for (const SendCase& c : kCases) {
            // The unit sits 90 above its send, so 86 uses 176 and 87 uses 177.
            New_ProgramModule::PRG_COM(kChannel, send + 90) = c.type;
            EXPECT_EQ(Let_PrgCommon_Label(kChannel, send, c.value), QString::fromUtf8(c.text)) << send;
        }
    New_ProgramModule::PRG_COM(kChannel, 176) = 1;
    // The test channel now holds percent, so "OFF" shows that neither the next channel nor the
    // invalid channel -1 picks up its unit.
    EXPECT_EQ(Let_PrgCommon_Label(kChannel + 1, 86, 0), QStringLiteral("OFF"));
    EXPECT_EQ(Let_PrgCommon_Label(-1, 86, 0), QStringLiteral("OFF"));
}

// Installed, the texts reach the controls' label slots and the value lists,
// which leave out the values without a meaning.
TEST_F(ValueTexts, InstalledTextsFeedControlsAndValueLists) {
    namespace L = LabelFamilies;
    // Starts from an empty table, so the entries found below can come from InstallLabels alone and
    // not from an earlier installation.
    ScopedValue<std::map<L::Key, L::Family>> labels{L::Table(), std::map<L::Key, L::Family>{}};
    InstallLabels();
    ASSERT_TRUE(L::Has(L::kLayer));
    ASSERT_TRUE(L::Has(L::kCommon));
    // The last two numbers of the key are the parameter and its value.
    EXPECT_EQ(L::Text(L::kLayer, {kChannel, 0, 22, 2}), QStringLiteral("On2"));
    EXPECT_EQ(L::Text(L::kCommon, {kChannel, 0, 83, 0}), QStringLiteral("MAIN"));

    const ValueLists::Sources sources = ValueLists::StoreSources();
    ValueList chains;
    ValueLists::Control insert;
    insert.xIndex = 84;
    insert.channel = kChannel;
    // The range spans the cases that matter: 0 for no chain, 12 with a normal name, 13 with a
    // leading blank and 14 without a name.
    insert.min = 0;
    insert.max = 14;
    ASSERT_TRUE(ValueLists::Make_COM(insert, sources, chains));
    QStringList captions;
    for (int row = 0; row < chains.size(); ++row)
        captions << chains.caption(row);
    // The control asks with index 84, whose plain text for 0 is a row of dashes, so "NONE" shows
    // that the list uses the list form.
    EXPECT_TRUE(captions.contains(QStringLiteral("NONE"))) << captions.join('|').toStdString();
    EXPECT_TRUE(captions.contains(QStringLiteral("12  Strings"))) << captions.join('|').toStdString();
    // Joining the captions makes this a substring search, which also catches the name behind its
    // number.
    EXPECT_FALSE(captions.join('|').contains(QStringLiteral("Hidden"))) << captions.join('|').toStdString();

    ValueList shapes;
    ValueLists::Control shape;
    shape.xIndex = 99;
    // Runs across the gap from 30 to 39, where the shape numbers have no name.
    shape.min = 28;
    shape.max = 41;
    ASSERT_TRUE(ValueLists::Make_LAY(shape, sources, shapes));
    QStringList shapeCaptions;
    for (int row = 0; row < shapes.size(); ++row)
        shapeCaptions << shapes.caption(row);
    EXPECT_TRUE(shapeCaptions.contains(QStringLiteral("Smp+Hold")));
    EXPECT_TRUE(shapeCaptions.contains(QStringLiteral("+ 3 Step")));
    // Unnamed shapes must be left out altogether: neither an empty row nor, as checked next, a
    // bare number may stand in for them.
    EXPECT_FALSE(shapeCaptions.contains(QString()));
    EXPECT_FALSE(shapeCaptions.contains(QStringLiteral("35")));
}
