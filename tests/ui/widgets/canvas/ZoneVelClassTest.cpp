/*
 * Checks an upright velocity bar with a caption, a number box for each end and a column that shows
 * the range, high velocities at the top. The y position of a press or hover decides which end is
 * meant; dragging up or turning the wheel then changes that end, and a signal goes out only when
 * its value changes. The two ends may meet but not cross. The lower limit depends on the route: a
 * drag stops at 1, the wheel goes down to 0.
 */
#include "ui/widgets/canvas/ZoneVelClass.h"

#include "state/Win_Manage_Module.h"
#include "support/CanvasEvents.h"
#include "support/GridEvents.h"
#include "support/ScopedValue.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

constexpr QRgb kColumn = qRgb(0x35, 0x35, 0x35);
constexpr QRgb kFrame = qRgb(0x74, 0x74, 0x74);
constexpr QRgb kRangeFill = qRgb(0x2D, 0x38, 0x40);
constexpr QRgb kRangeEdge = qRgb(0x79, 0x91, 0xA2);

// The 55 by 150 size fixes the bands and picture rows that the tests below address by number.
void layOut(ZoneVelClass& bar, int low, int high) {
    bar.resize(55, 150);
    bar.Caption = QStringLiteral("Vel Zone");
    bar.Open();
    bar.Set_Zone(low, high);
}

QList<int> ints(const QSignalSpy& spy) {
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).toInt();
    return values;
}

// Left edge of the light digits in the label box whose top is at y.
int digitsLeft(const QImage& image, int top) {
    // Goes column by column, so the first light pixel found is the leftmost one of the number. The
    // box's border rows are left out, and -1 means that no digit was found.
    for (int x = 23; x < 55; ++x)
        for (int y = top + 2; y < top + 12; ++y)
            if (qRed(image.pixel(x, y)) > 150 && qBlue(image.pixel(x, y)) > 130)
                return x;
    return -1;
}

} // namespace

TEST(ZoneVelClass, ColumnShowsTheRangeWithVelocityUpwards) {
    ZoneVelClass bar;
    layOut(bar, 1, 127);
    QImage image = render(bar);
    EXPECT_EQ(image.pixel(10, 15), kFrame);     // picture row 0
    // Velocity v is drawn at bar row 143 - v: 127 at 16, 1 at 142, and 0 would be at 143.
    EXPECT_EQ(image.pixel(10, 16), kRangeEdge); // velocity 127
    EXPECT_EQ(image.pixel(10, 80), kRangeFill);
    EXPECT_EQ(image.pixel(10, 142), kRangeEdge); // velocity 1
    EXPECT_EQ(image.pixel(10, 143), kColumn);    // velocity 0 lies outside
    EXPECT_EQ(image.pixel(0, 80), kFrame);
    // Numbers centred by their digit count: 127 from x 31, 1 from x 37.
    EXPECT_GE(digitsLeft(image, 15), 31);
    EXPECT_LE(digitsLeft(image, 15), 33);
    EXPECT_GE(digitsLeft(image, 131), 37);
    EXPECT_LE(digitsLeft(image, 131), 39);

    bar.Set_Zone(64, 64);
    image = render(bar);
    // With both ends equal, the top and bottom edges fall on the same row and no fill is left
    // between them.
    EXPECT_EQ(image.pixel(10, 79), kRangeEdge); // one row, bar row 143 - 64
    EXPECT_EQ(image.pixel(10, 78), kColumn);
    EXPECT_EQ(image.pixel(10, 80), kColumn);
    bar.Set_Zone(70, 60); // upside down: nothing drawn
    image = render(bar);
    for (int y = 60; y < 100; ++y)
        EXPECT_EQ(image.pixel(10, y), kColumn) << y;
}

TEST(ZoneVelClass, PressBandsClickGrabOrIgnore) {
    // The bands are 0 to 18 for a click, 19 to 32 for the top end and 130 to 145 for the bottom
    // end. A press elsewhere does nothing.
    const struct {
        int y;
        const char* what; // "click", "T", "B" or ""
    } cases[] = {{0, "click"}, {16, "click"}, {18, "click"}, {19, "T"},  {32, "T"}, {33, ""},
                 {80, ""},     {129, ""},     {130, "B"},    {145, "B"}, {146, ""}};
    for (const auto& c : cases) {
        ZoneVelClass bar;
        layOut(bar, 40, 80);
        QSignalSpy clicks(&bar, &ZoneVelClass::Click), top(&bar, &ZoneVelClass::ValueChangedT),
            bottom(&bar, &ZoneVelClass::ValueChangedB);
        press(bar, 30, c.y);
        drag(bar, 30, c.y - 2); // two pixels up: two steps more
        release(bar, 30, c.y - 2);
        const QString what = QString::fromLatin1(c.what);
        EXPECT_EQ(clicks.count(), what == QLatin1String("click") ? 1 : 0) << c.y;
        EXPECT_EQ(ints(top), what == QLatin1String("T") ? QList<int>{82} : QList<int>{}) << c.y;
        EXPECT_EQ(ints(bottom), what == QLatin1String("B") ? QList<int>{42} : QList<int>{}) << c.y;
    }
}

TEST(ZoneVelClass, ContextualPressPopsWithoutDragging) {
    ZoneVelClass bar;
    layOut(bar, 40, 80);
    QSignalSpy pops(&bar, &ZoneVelClass::Pop), top(&bar, &ZoneVelClass::ValueChangedT);
    press(bar, 30, 20, Qt::RightButton);
    // Ten pixels up in the top end's band would raise 80 to 90 if the right button had grabbed it.
    drag(bar, 30, 10);
    EXPECT_EQ(pops.count(), 1);
    EXPECT_TRUE(top.isEmpty());
}

TEST(ZoneVelClass, DraggingStopsAtTheOtherHandleAndAtOneAndSendsEachValueOnce) {
    ZoneVelClass bar;
    layOut(bar, 60, 70);
    QSignalSpy top(&bar, &ZoneVelClass::ValueChangedT), bottom(&bar, &ZoneVelClass::ValueChangedB);
    press(bar, 30, 20);
    // Each pixel down takes one off: y 30 gives 70 - 10 = 60, the bottom's value, and the five
    // positions after it are held there without a signal.
    for (int y = 21; y <= 35; ++y) // down 15: the top would reach 55
        drag(bar, 30, y);
    QList<int> expected;
    for (int v = 69; v >= 60; --v)
        expected << v;
    EXPECT_EQ(ints(top), expected);
    top.clear();
    drag(bar, 30, 30); // back at the top's own value
    // One pixel above y 30 is a travel of 9 from the press, so 70 - 9 = 61 is sent.
    drag(bar, 30, 29);
    EXPECT_EQ(ints(top), QList<int>{61});
    release(bar, 30, 29);

    bar.Set_Zone(3, 100);
    press(bar, 30, 135);
    // 136 and 137 give 2 and 1; the rest would go below 1 and send nothing.
    for (int y = 136; y <= 140; ++y)
        drag(bar, 30, y);
    EXPECT_EQ(ints(bottom), (QList<int>{2, 1}));
    release(bar, 30, 140);
    // A new drag sends its first value even where the last drag ended.
    bar.Set_Zone(3, 100);
    press(bar, 30, 135);
    // Two pixels down from 3 gives 1, the value the last drag sent. The press has to forget that
    // value or this signal would be missing.
    drag(bar, 30, 137);
    EXPECT_EQ(ints(bottom), (QList<int>{2, 1, 1}));
}

TEST(ZoneVelClass, HoverBandsNameTheHandleForTheWheel) {
    // The top end's hover band starts at 14, above its press band, which starts at 19. From 14 to
    // 18 the bar shows the resize cursor, but a press there is a click.
    const struct {
        int y;
        const char* handle;
    } cases[] = {{13, ""}, {14, "T"}, {32, "T"}, {33, ""}, {129, ""}, {130, "B"}, {145, "B"}, {146, ""}};
    for (const auto& c : cases) {
        ZoneVelClass bar;
        layOut(bar, 40, 80);
        GridEvents::hover(bar, 5, c.y);
        const QString handle = QString::fromLatin1(c.handle);
        EXPECT_EQ(bar.BorT, handle) << c.y;
        EXPECT_EQ(bar.cursor().shape(), handle.isEmpty() ? Qt::ArrowCursor : Qt::SizeVerCursor) << c.y;
        leave(bar);
        EXPECT_EQ(bar.cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(bar.BorT, handle);
    }
}

TEST(ZoneVelClass, WheelStepsTheHoveredHandleDownToZeroAndNeverResendsAValue) {
    // With 1 a turn down adds one and a turn up takes one away.
    ScopedValue direction(Win_Manage_Module::Pref_Control[0], 1);
    ZoneVelClass bar;
    layOut(bar, 1, 2);
    QSignalSpy top(&bar, &ZoneVelClass::ValueChangedT), bottom(&bar, &ZoneVelClass::ValueChangedB);
    GridEvents::hover(bar, 5, 140);
    EXPECT_FALSE(wheel(bar, false)); // up: -1; the wheel is never taken
    wheel(bar, false);               // already 0
    wheel(bar, true);
    wheel(bar, true);
    wheel(bar, true); // 3 would pass the top: refused
    EXPECT_EQ(ints(bottom), (QList<int>{0, 1, 2}));
    GridEvents::hover(bar, 5, 20);
    // The bottom stands at 2 and so does the top, so a step to 1 is refused.
    wheel(bar, false); // the top may not go below the bottom
    EXPECT_TRUE(top.isEmpty());
    wheel(bar, true);
    EXPECT_EQ(ints(top), QList<int>{3});
    GridEvents::hover(bar, 5, 80);
    wheel(bar, true);
    // Three signals from the bottom and one from the top; the turn between the bands added none.
    EXPECT_EQ(top.count() + bottom.count(), 4);
}
