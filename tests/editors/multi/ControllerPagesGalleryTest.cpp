/*
 * Renders the slider, switch and knob pages as gallery images and checks their text fit, geometry
 * and displayed values. The fixture loads a four-zone multi, then overwrites chosen parameters of
 * the third zone, which is the one the pages show. Each test builds one page through the factory,
 * renders it, then reads both the page's blocks and the shared parameter rows. The rows are global
 * tables, so what they hold depends on the current zone and on the page last refreshed.
 */
#include "editors/multi/ControllerBlock.h"
#include "editors/multi/ControllerPageFactory.h"
#include "editors/multi/MultiControllerPage.h"

#include "state/Declaration_Module.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_SetupModule.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/MultiFixture.h"
#include "support/OutboundRecorder.h"
#include "support/ScopedValue.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <gtest/gtest.h>

#include <memory>

using namespace New_SetupModule;

namespace {

// A four-zone multi whose third zone is edited, with values inside their ranges.
class ControllerPagesGallery : public testing::Test {
protected:
    ScopedValue<std::shared_ptr<MultiClass>> m_multi{Program_Banks_Module::NQ1SET,
                                                     std::make_shared<MultiClass>()};
    ScopedValue<int> m_zone{Declaration_Module::CUR_CHANNEL, 2};
    TestSupport::OutboundRecorder m_out;

    void SetUp() override {
        std::vector<MemoryBlock> zones;
        for (int z = 0; z < 4; ++z) {
            MultiFixture::ZoneSpec spec;
            // Slider 3 and Knob 3 off in the edited zone.
            spec.controls = std::vector<bool>(28, true);
            // Entry n owns parameters from 10 * n, so entry 6 covers 60 to 69 and entry 21 covers
            // 210 to 219; both are off in zone index 2 alone.
            spec.controls[6] = spec.controls[21] = z != 2;
            // Switch 1 in MIDI CC, Switch 2 a chord, Switch 3 off.
            spec.switches = std::vector<bool>(46, false);
            for (int used = 1; used <= 9; ++used)
                spec.switches[size_t(used)] = true;
            spec.entryCount = 1;
            spec.channel = z + 1;
            MultiFixture::ZonePlaces places;
            zones.push_back(MultiFixture::buildZone(spec, &places));
            // Entry 9 is the block starting at 900. The patch needs the offsets that buildZone
            // filled in, and must precede buildImage, which takes the finished zones.
            zones.back().setByte(places.switchItems[9] + 4, 1);
        }
        ASSERT_TRUE(multi().OBJ_Set_Multi_Data(MultiFixture::buildImage(zones)));
        Initialize_VTXSTP();
        // Entries from 19 up are knobs in group 370, the lower ones belong to group 37. For n = 5
        // this writes 50 to 52, -7 to 53, -1 to 54, 127 to 55 and 6 to 56.
        for (int n = 4; n <= 23; ++n) {
            const int group = n >= 19 ? 370 : 37, first = 10 * n;
            multi().w_MULTI_PAR_VALUE(group, 2, first + 2, 10 * n);
            multi().w_MULTI_PAR_VALUE(group, 2, first + 3, n - 12);
            multi().w_MULTI_PAR_VALUE(group, 2, first + 4, n % 2 ? -1 : n);
            multi().w_MULTI_PAR_VALUE(group, 2, first + 5, 127);
            multi().w_MULTI_PAR_VALUE(group, 2, first + 6, 1 + n % 9);
        }
        multi().w_MULTI_PAR_VALUE(39, 2, 802, 100);
        // A negative velocity at offset 18 makes the chord per key, which is what brings up the
        // rows from 920.
        multi().w_MULTI_PAR_VALUE(39, 2, 918, -1);
        for (int k = 0; k < 8; ++k)
            multi().w_MULTI_PAR_VALUE(39, 2, 910 + k, 60 + k);
        Declaration_Module::CUR_CHANNEL = 2; // loading the multi made zone 0 current
    }
    static MultiClass& multi() { return *Program_Banks_Module::NQ1SET; }

    static std::unique_ptr<MultiControllerPage> shown(int number) {
        // The cast is unchecked, so number must name a page that really is a MultiControllerPage.
        // With no parent widget, the returned pointer is the sole owner.
        std::unique_ptr<MultiControllerPage> p(
            static_cast<MultiControllerPage*>(MakeControllerPage(number, nullptr)));
        p->RestoreMe();
        // RestoreMe gives the page its place inside the editor; only the position is reset here,
        // the size stays.
        p->move(0, 0);
        return p;
    }
};

} // namespace

TEST_F(ControllerPagesGallery, Sliders) {
    auto p = shown(2);
    const QImage image = Gallery::Render(*p, QStringLiteral("MultiSliders"));
    ExpectNoTextCut(p.get());
    EXPECT_EQ(image.size(), QSize(860, 670));
    ControllerBlock* s1 = p->Block(0);
    EXPECT_EQ(s1->geometry(), QRect(0, 84, 860, 54));
    // Row positions are relative to their block, so this one ends at 46 within the 54-high strip.
    const VtXVirPRGCont& scale = Row(MLT_CNT, 42);
    EXPECT_EQ(QRect(int(scale.Left), int(scale.Top), int(scale.width), int(scale.Height)),
              QRect(426, 24, 50, 22));
    EXPECT_EQ(scale.mValue, 40);
    EXPECT_EQ(Row(MLT_CNT, 54).mValue, -1);
    // Slider 3 (controller 6) is off: its settings are hidden.
    EXPECT_FALSE(Row(MLT_CNT, 62).Visible);
}

TEST_F(ControllerPagesGallery, Switches) {
    auto p = shown(3);
    // The page opens on group 0, which holds only block 0; group 1 holds blocks 4 to 8, Switch 1
    // to Switch 5.
    p->ShowGroup(1);
    const QImage image = Gallery::Render(*p, QStringLiteral("MultiSwitches"));
    ExpectNoTextCut(p.get());
    EXPECT_EQ(image.size(), QSize(860, 670));
    EXPECT_EQ(p->Block(4)->geometry(), QRect(0, 40, 860, 90));
    EXPECT_EQ(Row(MLT_SW, 802).mValue, 100);
    EXPECT_TRUE(Row(MLT_SW, 920).Visible);
    EXPECT_EQ(Row(MLT_SW, 918).mValue, -1);
    EXPECT_FALSE(Row(MLT_SW, 1000).Visible);
    EXPECT_EQ(p->GroupButtonAt(1)->geometry(), QRect(125, 10, 80, 20));
}

TEST_F(ControllerPagesGallery, Knobs) {
    auto p = shown(22);
    const QImage image = Gallery::Render(*p, QStringLiteral("MultiKnobs"));
    ExpectNoTextCut(p.get());
    EXPECT_EQ(image.size(), QSize(860, 670));
    EXPECT_EQ(p->Block(4)->geometry(), QRect(0, 246, 860, 54));
    const VtXVirPRGCont& curve = Row(MLT_CNT, 206);
    EXPECT_EQ(QRect(int(curve.Left), int(curve.Top), int(curve.width), int(curve.Height)),
              QRect(570, 24, 100, 22));
    EXPECT_EQ(curve.mValue, 1 + 20 % 9);
    // Offset 7 is the mode, which SetUp never writes: 0 is "MIDI CC" from the loaded image, where
    // an off knob would read -1.
    EXPECT_EQ(Row(MLT_CNT, 197).mValue, 0);
}
