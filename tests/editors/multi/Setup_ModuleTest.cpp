#include "editors/multi/Setup_Module.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/MultiClass.h"
#include "model/ObjProgramClass.h"
#include "model/ObjSongClass.h"
#include "model/Program_Banks_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "params/New_SetupModule.h"
#include "support/MultiFixture.h"
#include "support/OutboundRecorder.h"
#include "support/ScopedValue.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Setup_Module;

namespace {

struct NamedStore {
    ScopedValue<std::shared_ptr<NQ1Class>> store{Declaration_Module::NQ1OBJ, std::make_shared<NQ1Class>()};
    NamedStore() {
        auto program = Declaration_Module::NQ1OBJ->Program[130];
        program->DATA = MemoryBlock(200);
        program->ReName("Grand");
        auto song = Declaration_Module::NQ1OBJ->Song[5];
        song->DATA = MemoryBlock(100);
        song->ReName("Groove");
    }
};

} // namespace

// The value texts of the multi, worked examples first; the extremes of the
// integer give a text or none, never a wrapped number.
TEST(SetupLabels, FormatsGiveTheirTexts) {
    NamedStore names;
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    const struct {
        int64_t format, value;
        const char* text;
    } cases[] = {
        {60, 0, "Channel 1"},
        {60, 15, "Channel 16"},
        {116, 96, "0 dB"},
        {116, 0, "-96 dB"},
        {116, -1, "PRG"},
        {17, -1, "PROG"},
        {17, 2, "2 ST"},
        {36, 5, "5 ct"},
        {303, 7, "Only SW"},
        {303, 0, "Both"},
        {303, -1, "NONE"},
        {67, 2, ""},
        {61, 2, ""},
        {61, 0, "Zone Mutes "},
        {67, -1, "Off"},
        {50, 65535, "NONE"},
        {71, 65535, "NONE"},
        {71, 5, "RIFF NO: 5 Groove"},
        {50, 5, "5  Groove"},
        {1, 130, "130   Grand"},
        {8, -7, "-7"},
        {250, 3, ""},
        {12, 50, "50%"},
        {19, 50, "50%"},
        {69, -1, "PRG"},
        {69, 40, "40%"},
        {16, -1, "NONE"},
        {28, 0, "OFF"},
        {28, 2, "Arp 2"},
        {64, 0, "AUTO"},
        {302, -1, "PER NOTE"},
        {1000, 60, "C4"},
        {1000, -1, "NONE"},
        {216, 1, "External"},
        {83, 1, "Fixed"},
        {10, -12, "-12 ST"},
        // Ids the store does not hold: the number, nothing read past the store.
        {50, 9000, "9000"},
        {71, 8192, "RIFF NO: 8192"},
        {1, 9000, "9000   "},
        {60, kMax, ""},
        {60, kMin, "Channel -9223372036854775807"},
        {116, kMin, ""},
        {116, kMax, "9223372036854775711 dB"},
        {8, kMin, "-9223372036854775808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Let_Setup_Label(c.format, c.value), QString::fromLatin1(c.text))
            << c.format << " " << c.value;
}

// Menus list the values with a text; 999 is a value like the others.
TEST(SetupLabels, MenusLeaveOutEmptyTextsAndDismissalIsNoValue) {
    EXPECT_EQ(SetupValueMenu(67, -1, 2).tags(), (std::vector<int>{-1, 0, 1}));
    EXPECT_TRUE(SetupValueMenu(250, 0, 10).entries.empty());
    EXPECT_TRUE(SetupValueMenu(0, 5, 4).entries.empty());

    ScopedValue runner(MenuTree::Runner,
                       std::function<std::optional<int>(const MenuTree&, QPoint)>(
                           [](const MenuTree&, QPoint) { return std::optional<int>(999); }));
    EXPECT_EQ(PopMenuSetupPar(0, 990, 1000, 0, 0), std::optional<int64_t>(999));
    MenuTree::Runner = [](const MenuTree&, QPoint) { return std::nullopt; };
    EXPECT_EQ(PopMenuSetupPar(0, 990, 1000, 0, 0), std::nullopt);
    EXPECT_EQ(PopMenuSetupPar(250, 0, 10, 0, 0), std::nullopt);
}

namespace {

class ValueEntrySpy : public VtxValueEntry {
public:
    void Show(VtXVirPRGCont& control, int64_t, int64_t layer, int64_t, int, int, int, bool) override {
        shown = &control;
        zone = layer;
    }
    VtXVirPRGCont* shown = nullptr;
    int64_t zone = -1;
};

} // namespace

// A row's value menu: a long range goes to the value-entry pop-up; a short
// one lists its texts and a dismissal changes nothing.
TEST(SetupLabels, RowMenusUseTheValueEntryForLongRanges) {
    ScopedValue multi{Program_Banks_Module::NQ1SET, std::make_shared<MultiClass>()};
    MultiFixture::ZoneSpec spec;
    ASSERT_TRUE(Program_Banks_Module::NQ1SET->OBJ_Set_Multi_Data(
        MultiFixture::buildImage({MultiFixture::buildZone(spec), MultiFixture::buildZone(spec)})));
    New_SetupModule::Initialize_VTXSTP();
    LabelFamilies::Scoped labels{LabelFamilies::kSetup, [](const LabelFamilies::Query& q) {
                                     return Let_Setup_Label(q.parameter, q.value);
                                 }};
    TestSupport::OutboundRecorder out;
    ValueEntrySpy spy;
    ScopedValue entry(VtxOwners::ValueEntry, static_cast<VtxValueEntry*>(&spy));
    int menus = 0;
    ScopedValue runner(MenuTree::Runner, std::function<std::optional<int>(const MenuTree&, QPoint)>(
                                             [&](const MenuTree&, QPoint) {
                                                 ++menus;
                                                 return std::nullopt;
                                             }));
    VtXVirPRGCont& bank = New_SetupModule::Row(New_SetupModule::MLT_ZONE, 11); // 0..2048
    New_SetupModule::STP_ShowMenu(bank, 1, 11, 0, 0);
    EXPECT_EQ(spy.shown, &bank);
    EXPECT_EQ(spy.zone, 1);
    EXPECT_EQ(menus, 0);

    VtXVirPRGCont& mode = New_SetupModule::Row(New_SetupModule::MLT_ZONE, 37); // 0..1
    New_SetupModule::STP_ShowMenu(mode, 1, 37, 0, 0);
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(out.edits.empty());
}
