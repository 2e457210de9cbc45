/*
 * Checks how a slider turns pixels into values and values into a thumb position, and when it tells
 * its owner. Drags, wheel steps and contextual presses report through Change, whereas setValue
 * changes the value silently. During a drag the report goes out before the slider stores the new
 * value, and a repeat of the last value is not reported.
 */
#include "ui/widgets/values/HSlider.h"

#include "state/Win_Manage_Module.h"
#include "support/CanvasEvents.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

// A function-panel slider: 130 x 12, 133 to 251.
struct PanelSlider {
    HSlider control;
    PanelSlider() {
        control.resize(130, 12);
        control.setMin(133);
        control.setMax(251);
        control.setValue(133);
    }
};

} // namespace

TEST(HSlider, PixelToValue) {
    PanelSlider s;
    // The values span 251 - 133 = 118 and the thumb's left edge travels 116 pixels, from 1 to 117,
    // so one pixel is slightly more than one value.
    EXPECT_FLOAT_EQ(s.control.Range, float(118.0 / 116.0));
    // Pixels count from 6 and fractions are cut off: x 7 gives 133 + 1.017, so 134. At x 122 the
    // float product falls just short of 118 and gives 250, and x 123 gives 252. The result can
    // pass the maximum, so callers have to clamp it.
    const std::pair<int, int64_t> cases[] = {{6, 133}, {7, 134}, {122, 250}, {123, 252}};
    for (const auto& [x, value] : cases)
        EXPECT_EQ(s.control.GetValueS(x), value) << x;
}

TEST(HSlider, DragReportsChangedValuesClampedBeforeShowingThem) {
    PanelSlider s;
    std::vector<int64_t> reported;
    QObject::connect(&s.control, &HSlider::Change, [&](int64_t v) {
        EXPECT_NE(s.control.Value(), v) << "the owner hears of a change before it shows";
        reported.push_back(v);
    });
    // The press alone reports nothing. The drags then give 252 clamped to 251, the same again and
    // so silent, a value below the minimum clamped to 133, and 134.
    press(s.control, 50, 5);
    drag(s.control, 123, 5);
    drag(s.control, 124, 5); // still 251
    drag(s.control, 2, 5);
    drag(s.control, 7, 5);
    release(s.control, 7, 5);
    EXPECT_EQ(reported, (std::vector<int64_t>{251, 133, 134}));
    EXPECT_EQ(s.control.Value(), 134);
    EXPECT_EQ(s.control.nValue, 134);
}

TEST(HSlider, StepsAndSilentValues) {
    Win_Manage_Module::Pref_Control[0] = 1;
    PanelSlider s;
    QSignalSpy changes(&s.control, &HSlider::Change);
    s.control.setValue(500); // clamped, silent
    EXPECT_EQ(s.control.Value(), 251);
    EXPECT_EQ(changes.count(), 0);
    wheel(s.control, true); // past the top: ignored
    EXPECT_EQ(s.control.Value(), 251);
    wheel(s.control, false);
    EXPECT_EQ(s.control.Value(), 250);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toLongLong(), 250);
    EXPECT_EQ(s.control.nValue, 0); // steps leave the drag's memory alone
}

TEST(HSlider, ContextualClickStepsTowardThePress) {
    PanelSlider s;
    s.control.setValue(192);
    // The thumb's left edge for 192, about 59. A press six pixels right of it steps up and one
    // five pixels right steps down, so the direction turns between those two.
    const int c = int((192 - 133) / s.control.Range + 1);
    press(s.control, c + 6, 5, Qt::RightButton);
    release(s.control, c + 6, 5, Qt::RightButton);
    EXPECT_EQ(s.control.Value(), 193);
    press(s.control, c + 5, 5, Qt::RightButton);
    EXPECT_EQ(s.control.Value(), 192);
}

TEST(HSlider, ThumbPlaceAndFrame) {
    PanelSlider s;
    // Left edge = (value - 133) / Range + 1: for 192 that is 59 / 1.017 + 1, or 59.
    const std::pair<int64_t, int> cases[] = {{133, 1}, {192, 59}, {251, 117}};
    for (const auto& [value, x] : cases) {
        s.control.setValue(value);
        const QImage image = render(s.control);
        // The first column that is not the fill or the frame is the thumb's.
        int first = -1;
        // If no thumb is drawn, first stays -1, which is outside the tolerance even for the
        // leftmost place, 1.
        for (int cx = 1; cx < 129 && first < 0; ++cx)
            if (image.pixel(cx, 3) != qRgb(36, 31, 28))
                first = cx;
        EXPECT_NEAR(first, x, 1) << value;
        EXPECT_EQ(image.pixel(0, 0), qRgb(36, 31, 28));
        EXPECT_EQ(image.pixel(50, 0), qRgb(70, 62, 64));
        EXPECT_EQ(image.pixel(129, 5), qRgb(118, 103, 107));
    }
}
