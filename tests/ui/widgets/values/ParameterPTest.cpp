/*
 * Drives a ParameterP control with simulated keys, wheel turns and mouse drags, and checks its
 * value, the changes it reports and the thumb it paints. Each test opens a fresh control through
 * the helper, acts on it, then reads its state, signal counts or picture. Wheel direction comes
 * from the static Win_Manage_Module::Pref_Control, which outlives a test, so the test that
 * reverses it also sets it back to 1.
 */
#include "ui/widgets/values/ParameterP.h"

#include "state/Win_Manage_Module.h"
#include "support/CanvasEvents.h"
#include "ui/widgets/skin/Pictures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

struct Wheel {
    ParameterP control;
    explicit Wheel(int kind) {
        // Kind and Max go in before Open, so the control already has them when it opens.
        control.CntType = kind;
        control.Max = 127;
        control.Open();
    }
};

} // namespace

TEST(ParameterP, OpensAtThePicturesSizeAndThePitchWheelCentres) {
    Wheel mod(30), pitch(31);
    EXPECT_EQ(mod.control.size(), QSize(Pictures::SliderVBlue()->width(), Pictures::SliderVBlue()->height()));
    EXPECT_EQ(mod.control.Value, 0);
    EXPECT_EQ(mod.control.mValue, -99);
    EXPECT_EQ(pitch.control.Value, 64);
    EXPECT_EQ(pitch.control.mValue, 64);
    // A 100 pixel body less an 18 pixel thumb leaves 82 pixels of travel, so one pixel is worth
    // about 1.55 values.
    EXPECT_FLOAT_EQ(mod.control.Range, float(127.0 / (100 - 18)));
}

TEST(ParameterP, StepsStayInRangeAndReportOnce) {
    Win_Manage_Module::Pref_Control[0] = 1;
    Wheel mod(30);
    QSignalSpy changed(&mod.control, &ParameterP::ValueChanged);
    EXPECT_TRUE(key(mod.control, Qt::Key_Down)); // at 0: nothing
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(key(mod.control, Qt::Key_Up));
    EXPECT_EQ(mod.control.Value, 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(wheel(mod.control, true)); // reported as not handled, still steps
    EXPECT_EQ(mod.control.Value, 2);
    // With -1 the same wheel turn counts the other way, and 2 falls back to 1.
    Win_Manage_Module::Pref_Control[0] = -1;
    wheel(mod.control, true);
    EXPECT_EQ(mod.control.Value, 1);
    Win_Manage_Module::Pref_Control[0] = 1;
    mod.control.SetValue(127);
    changed.clear();
    key(mod.control, Qt::Key_Up);
    EXPECT_EQ(mod.control.Value, 127);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(key(mod.control, Qt::Key_A));
}

TEST(ParameterP, SetValueIsSilentAndIgnoresNegativeForThePicture) {
    Wheel mod(30);
    QSignalSpy changed(&mod.control, &ParameterP::ValueChanged);
    mod.control.SetValue(40);
    EXPECT_EQ(mod.control.mValue, 40);
    mod.control.SetValue(-5);
    // Value takes -5 as given; only mValue holds on to the last non-negative number.
    EXPECT_EQ(mod.control.Value, -5);
    EXPECT_EQ(mod.control.mValue, 40);
    EXPECT_EQ(changed.count(), 0);
}

TEST(ParameterP, DragMapsHeightToValue) {
    Wheel mod(30);
    QSignalSpy changed(&mod.control, &ParameterP::ValueChanged);
    press(mod.control, 5, 50);
    drag(mod.control, 5, 400); // far below: 0, which counts since mValue starts at -99
    EXPECT_EQ(mod.control.Value, 0);
    EXPECT_EQ(changed.count(), 1);
    drag(mod.control, 5, 3); // above 10: the top
    EXPECT_EQ(mod.control.Value, 127);
    drag(mod.control, 5, 10);
    // y 3 already gave 127, so y 10 lands on the same value and adds no report.
    EXPECT_EQ(changed.count(), 2);
    drag(mod.control, 5, 30); // 20 pixels down
    // 20 * 1.549 is 30.98, floored to 30, which leaves 97.
    EXPECT_EQ(mod.control.Value, 127 - int64_t(std::floor(20 * double(mod.control.Range))));
    QSignalSpy released(&mod.control, &ParameterP::MouseUp);
    release(mod.control, 5, 30);
    EXPECT_EQ(released.count(), 1); // the owner decides what a release does
    EXPECT_EQ(changed.count(), 3);
}

TEST(ParameterP, ThumbIsDrawnAtItsValue) {
    Wheel mod(30);
    // Finds the thumb's top row by comparing column 10 of the painted control with the bare body;
    // -1 means that no row differs.
    const auto thumbRowsAt = [&](int64_t value) {
        mod.control.SetValue(value);
        const QImage image = render(mod.control);
        const QImage body = Pictures::SliderVBlue()->composed().convertToFormat(QImage::Format_ARGB32);
        int first = -1;
        for (int y = 0; y < image.height() && first < 0; ++y)
            if (image.pixel(10, y) != body.pixel(10, y))
                first = y;
        return first;
    };
    EXPECT_EQ(thumbRowsAt(127), 0);
    EXPECT_EQ(thumbRowsAt(0), 100 - 18);
}
