#include "editors/layer/LAYR.h"
#include "editors/layer/LayerContainer.h"
#include "platform/Picture.h"
#include "state/Declaration_Module.h"
#include "support/StartedProgramFixture.h"
#include "support/WindowsByCommand.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/values/FunWinCon.h"

#include <QImage>

namespace {

namespace D = Declaration_Module;

class FunctionsSectionAfterStartUp : public StartedProgram::Fixture {
protected:
    std::vector<QWidget*> WindowsToClose() override { return {LAYR::exists() ? &LAYR::instance() : nullptr}; }

    ScopedValue<std::array<bool, 16>> modes{D::RQ8_MODE};
    ScopedValue<int> channel{D::CUR_CHANNEL, 1};
    ScopedValue<int> layer{D::CUR_LAYER, 0};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
};

// The layer page's FUNCTIONS section is skinned to its whole 1004 x 196:
// the skin and the buffer are made at the size the section gives, so no
// strip at its right or bottom shows plain background.
TEST_F(FunctionsSectionAfterStartUp, SkinAndBufferFillTheSection) {
    WindowsByCommand::BringProgram(1, false);
    LAYR& w = LAYR::instance();
    w.Edit_Layer(0, true);
    ASSERT_NE(w.dral_L, nullptr);
    FunWinCon* fun = w.dral_L->LRC_Fun();
    ASSERT_NE(fun, nullptr);
    EXPECT_EQ(fun->size(), QSize(1004, 196));
    ASSERT_TRUE(fun->Pic && fun->BUFF);
    EXPECT_EQ(QSize(fun->Pic->width(), fun->Pic->height()), fun->size());
    EXPECT_EQ(QSize(fun->BUFF->width(), fun->BUFF->height()), fun->size());
    // The group frame's right edge lies at the section's right edge.
    Picture skin(1004, 196);
    Graphics_Module::PunchGroupSkin(skin);
    QImage shown(fun->size(), QImage::Format_ARGB32);
    fun->render(&shown);
    for (int y = 30; y < 190; y += 20)
        for (int x = 995; x < 1004; ++x)
            EXPECT_EQ(shown.pixel(x, y), skin.pixel(x, y)) << x << "," << y;
}

} // namespace
