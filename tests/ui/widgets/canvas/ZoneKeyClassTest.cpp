/*
 * Checks a keyboard bar whose low and high ends can be dragged or stepped with the wheel. A press
 * picks a handle by its x position, and each pixel of travel then moves that end by one key;
 * hovering picks the handle for the wheel in the same way, but with narrower zones. Both routes
 * keep low at or below high and within 0 to 127, and signal a value only when it changes. PutValue
 * skips those limits. The keyboard picture is checked by comparing its columns with the bright and
 * dark originals.
 */
#include "ui/widgets/canvas/ZoneKeyClass.h"

#include "state/Win_Manage_Module.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/GridEvents.h"
#include "support/ScopedValue.h"
#include "ui/widgets/skin/Pictures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

// The bar is 336 wide: a label box at each side and the 269 columns of the keyboard from x 33
// between them. The x positions in the tests below rely on this size.
void layOut(ZoneKeyClass& bar, int low, int high) {
    bar.resize(336, 18);
    bar.Open();
    bar.Set_Zone(low, high);
}

// Takes the first argument of each recorded signal in the order sent, so a value sent twice shows
// up twice.
QList<int> ints(const QSignalSpy& spy) {
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).toInt();
    return values;
}

// The first and last column of a keyboard picture (placed at x in image)
// that show the bright keyboard where it differs from the dark one.
QPair<int, int> brightSpan(const QImage& image, int x0, int y0) {
    const QImage bright = Pictures::uOct127()->composed().convertToFormat(QImage::Format_ARGB32);
    const QImage dark = Pictures::uOct127drk()->composed().convertToFormat(QImage::Format_ARGB32);
    int first = -1, last = -1;
    for (int c = 0; c < 269; ++c) {
        // A column counts only if the two keyboards differ somewhere in it and the image equals
        // the bright one over all 18 rows. Columns that look the same in both prove nothing and
        // are passed over. If no column counts, the result is -1, -1.
        bool differs = false, matches = true;
        for (int y = 0; y < 18; ++y) {
            differs = differs || bright.pixel(c, y) != dark.pixel(c, y);
            matches = matches && image.pixel(x0 + c, y0 + y) == bright.pixel(c, y);
        }
        if (differs && matches) {
            if (first < 0)
                first = c;
            last = c;
        }
    }
    return {first, last};
}

} // namespace

TEST(ZoneKeyClass, KeyboardZoneLightsTheColumnsOfTheRange) {
    // The columns follow 25 pixels per octave: 36 is three octaves up, at 75, and 96 is eight, at
    // 200. A range that runs past the keyboard is cut to it, so -20..0 lights the same as key 0
    // alone, while an upside-down range or one wholly outside lights nothing.
    const struct {
        int low, high, first, last;
    } cases[] = {{60, 60, 125, 125}, {61, 61, 128, 129}, {0, 127, 0, 266},     {36, 96, 75, 200},
                 {60, 59, -1, -1},   {-20, 0, 0, 0},     {127, 300, 265, 266}, {130, 140, -1, -1}};
    for (const auto& c : cases) {
        const auto zone = ZoneKeyClass::KeyZonePicture(c.low, c.high);
        ASSERT_EQ(zone->width(), 269);
        ASSERT_EQ(zone->height(), 18);
        QImage image = zone->composed().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(brightSpan(image, 0, 0), qMakePair(c.first, c.last)) << c.low << ".." << c.high;
    }
}

TEST(ZoneKeyClass, PaintsKeyboardBetweenTheLabelBoxes) {
    ZoneKeyClass bar;
    layOut(bar, 60, 60);
    const QImage image = render(bar);
    EXPECT_EQ(brightSpan(image, 33, 0), qMakePair(125, 125)); // bar column 158
    EXPECT_EQ(image.pixel(16, 3), bar.LabP->pixel(16, 3));
    // The right label box starts at x 304, so its column 16 is bar column 320.
    EXPECT_EQ(image.pixel(320, 3), bar.LabP->pixel(16, 3));
    // Both names are drawn in the light label colour.
    const auto light = [&](int x0) {
        for (int y = 0; y < 14; ++y)
            for (int x = x0; x < x0 + 28; ++x)
                if (qRed(image.pixel(x, y)) > 200 && qBlue(image.pixel(x, y)) > 180)
                    return true;
        return false;
    };
    EXPECT_TRUE(light(2));
    EXPECT_TRUE(light(306));
}

TEST(ZoneKeyClass, PressZonesGrabAHandleOrClick) {
    const struct {
        int x;
        const char* what; // "L", "R" or "click"
    } cases[] = {{0, "L"}, {32, "L"}, {33, "click"}, {150, "click"}, {302, "click"}, {303, "R"}, {335, "R"}};
    for (const auto& c : cases) {
        ZoneKeyClass bar;
        layOut(bar, 40, 80);
        QSignalSpy clicks(&bar, &ZoneKeyClass::Click), low(&bar, &ZoneKeyClass::ValueChangedL),
            high(&bar, &ZoneKeyClass::ValueChangedR);
        press(bar, c.x, 5);
        // Two pixels to the right add two keys to the grabbed end: 40 becomes 42, or 80 becomes
        // 82. Between the handles the same movement changes neither end.
        drag(bar, c.x + 2, 5);
        release(bar, c.x + 2, 5);
        const QString what = QString::fromLatin1(c.what);
        EXPECT_EQ(clicks.count(), what == QLatin1String("click") ? 1 : 0) << c.x;
        EXPECT_EQ(ints(low), what == QLatin1String("L") ? QList<int>{42} : QList<int>{}) << c.x;
        EXPECT_EQ(ints(high), what == QLatin1String("R") ? QList<int>{82} : QList<int>{}) << c.x;
    }
}

TEST(ZoneKeyClass, ContextualPressPopsWithoutDragging) {
    ZoneKeyClass bar;
    layOut(bar, 40, 80);
    QSignalSpy pops(&bar, &ZoneKeyClass::Pop), low(&bar, &ZoneKeyClass::ValueChangedL);
    press(bar, 10, 5, Qt::RightButton);
    // The right button grabs no handle, so this movement over the low handle must leave the value
    // at 40.
    drag(bar, 20, 5);
    EXPECT_EQ(pops.count(), 1);
    EXPECT_EQ(low.count(), 0);
    EXPECT_EQ(bar.mValueL, 40);
}

TEST(ZoneKeyClass, DraggingStopsAtTheOtherHandleAndAtTheEndsAndSendsEachValueOnce) {
    ZoneKeyClass bar;
    layOut(bar, 40, 60);
    QSignalSpy low(&bar, &ZoneKeyClass::ValueChangedL);
    press(bar, 10, 5);
    // Travel counts from the press at 10, so x 30 gives 40 + 20 = 60, the high key. The five
    // positions after it would pass that key and are held at 60 without another signal.
    for (int x = 11; x <= 35; ++x) // travel 25: up to 65
        drag(bar, x, 5);
    QList<int> expected;
    for (int v = 41; v <= 60; ++v)
        expected << v;
    EXPECT_EQ(ints(low), expected);
    EXPECT_EQ(bar.mValueL, 60);
    // Back to where the handle stands sends nothing again; further left resumes.
    low.clear();
    drag(bar, 30, 5);
    drag(bar, 29, 5);
    EXPECT_EQ(ints(low), QList<int>{59});
    release(bar, 29, 5);

    // The high handle stops at 127.
    QSignalSpy high(&bar, &ZoneKeyClass::ValueChangedR);
    // Two keys are left above 125, so 321 and 322 send 126 and 127 and the other four positions
    // send nothing.
    bar.Set_Zone(40, 125);
    press(bar, 320, 5);
    for (int x = 321; x <= 326; ++x)
        drag(bar, x, 5);
    EXPECT_EQ(ints(high), (QList<int>{126, 127}));
    // And the low handle at 0.
    low.clear();
    bar.Set_Zone(1, 125);
    press(bar, 10, 5);
    drag(bar, 9, 5);
    // Travel of -5 would give -4; it is held at 0, which the position before has already sent.
    drag(bar, 5, 5);
    EXPECT_EQ(ints(low), QList<int>{0});
}

TEST(ZoneKeyClass, ANewDragSendsItsFirstValueEvenIfTheLastDragEndedThere) {
    ZoneKeyClass bar;
    layOut(bar, 40, 80);
    QSignalSpy low(&bar, &ZoneKeyClass::ValueChangedL);
    press(bar, 10, 5);
    drag(bar, 20, 5);
    release(bar, 20, 5);
    EXPECT_EQ(ints(low), QList<int>{50});
    // Set_Zone sends no signal itself, so the second 50 expected below can come only from the new
    // drag. The check against repeats must therefore start afresh with each press.
    bar.Set_Zone(40, 80); // the host shows another value meanwhile
    press(bar, 10, 5);
    drag(bar, 20, 5);
    EXPECT_EQ(ints(low), (QList<int>{50, 50}));
    EXPECT_EQ(bar.KeyL, 50);
}

TEST(ZoneKeyClass, HoverZonesNameTheHandleForTheWheel) {
    // The hover zones are narrower than the press zones: x 31 and 32, or 303 to 306, still grab a
    // handle when pressed but show no resize cursor.
    const struct {
        int x;
        const char* handle;
    } cases[] = {{0, "L"}, {30, "L"}, {31, ""}, {150, ""}, {306, ""}, {307, "R"}, {335, "R"}};
    for (const auto& c : cases) {
        ZoneKeyClass bar;
        layOut(bar, 40, 80);
        QSignalSpy left(&bar, &ZoneKeyClass::MoveL), right(&bar, &ZoneKeyClass::MoveR);
        GridEvents::hover(bar, c.x, 6);
        const QString handle = QString::fromLatin1(c.handle);
        EXPECT_EQ(bar.LorR, handle) << c.x;
        EXPECT_EQ(left.count(), handle == QLatin1String("L") ? 1 : 0) << c.x;
        EXPECT_EQ(right.count(), handle == QLatin1String("R") ? 1 : 0) << c.x;
        if (!handle.isEmpty()) {
            EXPECT_EQ((handle == QLatin1String("L") ? left : right).at(0), (QList<QVariant>{c.x, 6}));
        }
        EXPECT_EQ(bar.cursor().shape(), handle.isEmpty() ? Qt::ArrowCursor : Qt::SizeHorCursor) << c.x;
        leave(bar);
        EXPECT_EQ(bar.cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(bar.LorR, handle); // kept for the wheel
    }
}

TEST(ZoneKeyClass, WheelStepsTheHoveredHandleByThePreferenceAndNeverResendsAValue) {
    // Pref_Control[0] sets which way the wheel counts: with 1 a turn down adds a key, with -1 it
    // takes one away.
    ScopedValue direction(Win_Manage_Module::Pref_Control[0], 1);
    ZoneKeyClass bar;
    layOut(bar, 40, 41);
    QSignalSpy low(&bar, &ZoneKeyClass::ValueChangedL), high(&bar, &ZoneKeyClass::ValueChangedR);
    GridEvents::hover(bar, 10, 5);
    EXPECT_FALSE(wheel(bar, true)); // down: +1; the wheel is never taken
    EXPECT_FALSE(wheel(bar, true)); // 42 would pass the high key: refused
    EXPECT_EQ(ints(low), QList<int>{41});
    Win_Manage_Module::Pref_Control[0] = -1; // "Scroll Up to Increase values"
    wheel(bar, true);
    EXPECT_EQ(ints(low), (QList<int>{41, 40}));
    GridEvents::hover(bar, 320, 5);
    bar.Set_Zone(40, 127);
    wheel(bar, false); // up: +1, already at 127
    EXPECT_TRUE(high.isEmpty());
    wheel(bar, true);
    EXPECT_EQ(ints(high), QList<int>{126});
    // Away from both handles the wheel does nothing.
    GridEvents::hover(bar, 150, 5);
    wheel(bar, true);
    // Two signals from the low end and one from the high end, all sent before the pointer left the
    // handles.
    EXPECT_EQ(low.count() + high.count(), 3);
}

TEST(ZoneKeyClass, PutValueSetsAndReportsOneEndUnchecked) {
    ZoneKeyClass bar;
    layOut(bar, 40, 60);
    QSignalSpy low(&bar, &ZoneKeyClass::ValueChangedL), high(&bar, &ZoneKeyClass::ValueChangedR);
    // 0 stands for the low end and 1 for the high end; another index changes nothing and sends
    // nothing.
    bar.PutValue(2, 64);
    EXPECT_TRUE(low.isEmpty());
    EXPECT_TRUE(high.isEmpty());
    bar.PutValue(0, 100);
    EXPECT_EQ(ints(low), QList<int>{100});
    EXPECT_EQ(bar.mValueL, 100);
    // Low 100 is now above high 60. PutValue lets that through, and the keyboard shows no bright
    // column until the high end follows.
    EXPECT_EQ(brightSpan(render(bar), 33, 0), qMakePair(-1, -1));
    bar.PutValue(1, 110);
    EXPECT_EQ(ints(high), QList<int>{110});
    EXPECT_EQ(bar.KeyR, 110);
}
