/*
 * Checks a progress bar that draws a segment for each step it is given while visible. A step sent
 * to a hidden bar is dropped, so show or showProgress(true) must come before SetValue or stepTo.
 * Hiding the bar and showing it again starts with an empty picture.
 */
#include "ui/widgets/canvas/PBarClass.h"

#include "support/CanvasEvents.h"

#include <gtest/gtest.h>

using namespace CanvasEvents;

TEST(PBarClass, HiddenBarsAndRepeatedStepsStoreNothing) {
    PBarClass bar;
    bar.resize(335, 6);
    bar.SetValue(4);
    EXPECT_EQ(bar.VAlue, 0);
    bar.show();
    bar.SetValue(4);
    bar.SetValue(4);
    EXPECT_EQ(bar.VAlue, 4);
    // Reset leaves the stored step as it was.
    bar.Reset();
    EXPECT_EQ(bar.VAlue, 4);
    bar.SetValue(1000); // beyond the width: kept, nothing shown
    EXPECT_EQ(bar.VAlue, 1000);
}

TEST(PBarClass, SegmentsAtStepTimesMultipleStayForTheRun) {
    PBarClass bar;
    bar.resize(60, 6);
    bar.Multip = 3;
    bar.Forecolor = qRgb(0x10, 0xB3, 0xE2);
    bar.BAckColor = qRgb(0x0D, 0x91, 0xB7);
    bar.show();
    QImage image;
    // Step times Multip gives a segment's left column, here 3, 6 and 9. Each is two columns wide,
    // which leaves column 5 transparent between the first two.
    for (int step : {1, 2, 3}) {
        bar.SetValue(step);
        image = render(bar);
    }
    for (int x : {3, 6, 9}) {
        EXPECT_EQ(image.pixel(x, 0), qRgb(0x10, 0xB3, 0xE2)) << x;
        EXPECT_EQ(image.pixel(x + 1, 5), qRgb(0x10, 0xB3, 0xE2)) << x;
        EXPECT_EQ(image.pixel(x, 2), qRgb(0x0D, 0x91, 0xB7)) << x;
    }
    EXPECT_EQ(qAlpha(image.pixel(5, 2)), 0);
    EXPECT_EQ(qAlpha(image.pixel(0, 2)), 0);
    bar.hide();
    bar.show(); // a new run
    EXPECT_EQ(qAlpha(render(bar).pixel(3, 2)), 0);
}

TEST(PBarClass, EnginesShowAndStepItAsAProgress) {
    PBarClass bar;
    bar.resize(335, 6);
    Platform::StepProgress& progress = bar;
    progress.stepTo(4);
    EXPECT_EQ(bar.VAlue, 0) << "a hidden bar keeps no step";
    progress.showProgress(true);
    EXPECT_TRUE(bar.isVisible());
    progress.stepTo(4);
    EXPECT_EQ(bar.VAlue, 4);
    progress.showProgress(false);
    EXPECT_FALSE(bar.isVisible());
}
