#include "editors/organ/RQ8Win.h"
#include "editors/organ/RQC_Panel.h"
#include "params/New_ProgramModule.h"
#include "state/Declaration_Module.h"
#include "support/StartedProgramFixture.h"
#include "support/WindowsByCommand.h"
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

} // namespace
