#include "editors/organ/RQ8Win.h"
#include "editors/organ/RQC_Panel.h"
#include "params/New_ProgramModule.h"
#include "platform/Picture.h"
#include "state/Declaration_Module.h"
#include "support/StartedProgramFixture.h"
#include "support/WindowsByCommand.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QRect>

#include <algorithm>

namespace {

namespace D = Declaration_Module;
using New_ProgramModule::VTXLAY;
using New_ProgramModule::VTXRQ8;

// The organ editor after the real start-up, showing an organ program.
class OrganSectionsAfterStartUp : public StartedProgram::Fixture {
protected:
    static constexpr int kChannel = 2;

    RQ8Win& open() {
        WindowsByCommand::BringProgram(kChannel, true);
        D::CUR_CHANNEL = kChannel;
        D::CUR_LAYER = 0;
        EXPECT_TRUE(RQ8Win::ShowForCurrentChannel());
        RQ8Win* w = RQ8Win::ifOpen();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    std::vector<QWidget*> WindowsToClose() override { return {RQ8Win::ifOpen()}; }

    ScopedValue<std::array<bool, 16>> modes{D::RQ8_MODE};
    ScopedValue<int> channel{D::CUR_CHANNEL};
    ScopedValue<int> layer{D::CUR_LAYER};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
};

// The "Misc." section hosts its eight organ rows only: "Leak Mode" stands
// past the section's right edge where no press reaches it, and the two layer
// pedal rows the organ layout describes there are shown by no section.
TEST_F(OrganSectionsAfterStartUp, MiscSectionHostsItsOrganRowsWithLeakModeOffThePane) {
    RQ8Win& w = open();
    w.DisplayAll();
    RQC_Panel& misc = *w.Panel("Misc");
    const VtXVirPRGCont& leak = *VTXRQ8[67];
    EXPECT_EQ(leak.caption, QStringLiteral("Leak Mode"));
    EXPECT_EQ(leak.Left, 1100);
    EXPECT_EQ(leak.Top, 60);
    EXPECT_TRUE(misc.Hosts(&leak));
    EXPECT_GE(leak.Left, misc.width());
    const auto& hosted = misc.Controls();
    const int leakAt = int(std::find(hosted.begin(), hosted.end(), &leak) - hosted.begin());
    for (int y = 0; y < misc.height(); ++y)
        for (int x = 0; x < misc.width(); ++x)
            ASSERT_NE(misc.HitTest(x, y), leakAt) << x << "," << y;
    for (const int organ : {5, 12, 24, 68, 69, 70, 87})
        EXPECT_TRUE(misc.Hosts(VTXRQ8[size_t(organ)].get())) << organ;
    for (const int pedal : {22, 23}) {
        EXPECT_EQ(VTXLAY[size_t(pedal)]->Group, 323) << pedal;
        for (RQC_Panel* p : w.Panels())
            EXPECT_FALSE(p->Hosts(VTXLAY[size_t(pedal)].get())) << p->objectName().toStdString() << " " << pedal;
    }
}

// The organ editor's Program FX band names its three sections in light grey
// on the group skin, each just right of the section's first control.
TEST_F(OrganSectionsAfterStartUp, ProgramFXBandCaptionsItsThreeSections) {
    RQ8Win& w = open();
    w.DisplayAll();
    RQC_Panel& fx = *w.Panel("ProgramFX");
    ASSERT_NE(fx.Skin(), nullptr);
    Picture& skin = const_cast<Picture&>(*fx.Skin());
    Picture plain(skin.width(), skin.height());
    Graphics_Module::PunchGroupSkin(plain);
    for (const int x : {40, 308, 580}) {
        SCOPED_TRACE(x);
        int changed = 0, light = 0;
        for (int y = 2; y <= 19; ++y)
            for (int dx = 0; dx < 50; ++dx) {
                const QRgb p = skin.pixel(x + dx, y);
                changed += p != plain.pixel(x + dx, y) ? 1 : 0;
                light += qRed(p) >= 0xD0 && qGreen(p) >= 0xD0 && qBlue(p) >= 0xD0 ? 1 : 0;
            }
        EXPECT_GT(changed, 20);
        EXPECT_GT(light, 5);
        // Nothing is written left of the caption's start.
        for (int y = 2; y <= 19; ++y)
            for (int dx = 1; dx <= 2; ++dx)
                EXPECT_EQ(skin.pixel(x - dx, y), plain.pixel(x - dx, y)) << dx << "," << y;
    }
}

} // namespace
