/*
 * Checks EnvASRClass, an envelope graph whose points can be dragged in time but not in level.
 * SetValueX stores a time and lays the points out one after another; a press picks a point by its
 * x, and a drag reports new times through ValueChangedX. Paint_Me draws the graph into the SLF
 * picture, which the colour test compares.
 */
#include "ui/widgets/canvas/EnvASRClass.h"

#include "platform/Picture.h"
#include "support/CanvasEvents.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

// Size and ranges are set before Open, the order the tests here rely on.
struct Asr {
    EnvASRClass control;
    Asr() {
        control.resize(205, 48);
        control.MaxX = 249;
        control.MaxY = 100;
        control.Open();
    }
};

} // namespace

TEST(EnvASRClass, LayoutOfThePoints) {
    Asr asr;
    EXPECT_EQ(asr.control.EWidth, 196);
    EXPECT_EQ(asr.control.EHeight, 39);
    EXPECT_NEAR(asr.control.ScaleX, 0.2544, 0.0001);
    for (int i = 1; i <= 3; ++i)
        asr.control.SetValueX(i, 249);
    // 249 x 0.2544 is 63.3, cut to 63. Times are durations, so each point starts from the one
    // before: 63, 126, 189.
    EXPECT_EQ(asr.control.XX[1], 63);
    EXPECT_EQ(asr.control.XX[2], 126);
    EXPECT_EQ(asr.control.XX[3], 189);
    EXPECT_EQ(asr.control.XY[4], 29); // base line
    EXPECT_EQ(asr.control.XY[2], 42); // bottom vertices
    EXPECT_EQ(asr.control.YY[1], 36);
    EXPECT_EQ(asr.control.YY[2], 2); // 36 - 100 x 0.33f falls just short of 3
}

TEST(EnvASRClass, PointsAreFoundOnXAlone) {
    Asr asr;
    asr.control.SetValueX(1, 100);
    asr.control.SetValueX(2, 100);
    const int x = int(asr.control.XX[1] + asr.control.Eleft);
    // Heights -30 and 90 lie outside the 48-pixel control and still grab, so y plays no part.
    for (int y : {-30, 0, 24, 90}) {
        press(asr.control, x + 5, y);
        EXPECT_TRUE(asr.control.DragOn) << y;
        EXPECT_EQ(asr.control.DownIndex, 1);
        release(asr.control, x + 5, y);
    }
    // Reach is five pixels inclusive; the sixth misses.
    press(asr.control, x + 6, 20);
    EXPECT_FALSE(asr.control.DragOn);
    // Delay and attack 0: points 1 and 2 at x 0; point 1 is taken.
    asr.control.SetValueX(1, 0);
    asr.control.SetValueX(2, 0);
    press(asr.control, 5, 20);
    EXPECT_EQ(asr.control.DownIndex, 1);
    release(asr.control, 5, 20);
}

TEST(EnvASRClass, DragMovesOnlyTimes) {
    Asr asr;
    asr.control.SetValueX(1, 40);
    QSignalSpy times(&asr.control, &EnvASRClass::ValueChangedX);
    const int x = int(asr.control.XX[1] + asr.control.Eleft);
    press(asr.control, x, 20);
    drag(asr.control, x, 5);
    drag(asr.control, x, 40);
    EXPECT_EQ(times.count(), 0);
    drag(asr.control, x + 10, 40);
    ASSERT_EQ(times.count(), 1);
    EXPECT_EQ(times.at(0).at(0).toLongLong(), 1);
    // Ten pixels add ten units, 40 to 50. Dragging does not go through ScaleX.
    EXPECT_EQ(times.at(0).at(1).toLongLong(), 50);
    release(asr.control, x + 10, 40);
}

TEST(EnvASRClass, AlternativeColoursChangeFillAndOutline) {
    Asr asr;
    asr.control.SetValueX(1, 60);
    asr.control.SetValueX(2, 60);
    asr.control.SetValueX(3, 60);
    asr.control.Paint_Me(false);
    const QImage normal = asr.control.SLF->image().copy();
    asr.control.AltCol = true;
    asr.control.Paint_Me(false);
    const QImage alt = asr.control.SLF->image();
    // Inside the peak (fill) and on the line at the attack point (outline).
    const int peakX = int(asr.control.XX[2]);
    EXPECT_NE(normal.pixel(peakX - 3, 25), alt.pixel(peakX - 3, 25));
    EXPECT_NE(normal.pixel(peakX, 20), alt.pixel(peakX, 20));
}
