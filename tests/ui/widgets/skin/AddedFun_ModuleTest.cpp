/*
 * Checks how a knob's angle selects a filmstrip frame and that Paint_Knob copies that frame to the
 * given place.
 */
#include "ui/widgets/skin/AddedFun_Module.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <gtest/gtest.h>

using namespace AddedFun_Module;

// The expected frames fit steps of 5.3 with the fraction cut off: 286 / 5.3 is just under 54 and
// gives 53. Results are held within 0 and 54.
TEST(Paint_Knob, AngleToFrame) {
    const std::pair<float, int> cases[] = {{0.f, 0},    {5.29f, 0},   {-20.f, 0},  {10.6f, 2},
                                           {286.f, 53}, {286.2f, 54}, {290.f, 54}, {1000.f, 54}};
    for (const auto& [angle, frame] : cases)
        EXPECT_EQ(KnobFrame(angle), frame) << angle;
}

TEST(Paint_Knob, DrawsTheFrameOfItsFilmstripAndNothingForTypeThree) {
    Pictures::ForgetAll();
    const auto strip = Pictures::Knob_NQ2_46_Filmstrip();
    const auto pan = Pictures::Knob_NQ2_46_Filmstrip_pan();
    const struct {
        int type;
        float angle;
        Picture* source;
        int frame;
    } cases[] = {{0, 290, strip.get(), 54}, {1, 10.6f, strip.get(), 2}, {2, 0, pan.get(), 0}};
    for (const auto& c : cases) {
        Picture target(50, 50);
        Paint_Knob(target.graphics(), c.type, 2, 3, c.angle);
        // Frame n starts at 47 * n in the strip, so 10.6 reads from x 94.
        for (const QPoint p : {QPoint(23, 23), QPoint(10, 30), QPoint(35, 12)})
            EXPECT_EQ(target.pixel(2 + p.x(), 3 + p.y()), c.source->pixel(47 * c.frame + p.x(), p.y()))
                << "type " << c.type;
    }
    Picture untouched(50, 50);
    Paint_Knob(untouched.graphics(), 3, 0, 0, 100);
    EXPECT_EQ(qAlpha(untouched.pixel(23, 23)), 0);
}
