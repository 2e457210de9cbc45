/*
 * Checks MSButton and msCheckClass, which act at different moments: the button raises Changed when
 * released inside itself, while the check toggles and raises Clicked on the press. The brightness
 * arithmetic and the painting of an unknown style are tested on plain images.
 */
#include "ui/widgets/values/MSButton.h"
#include "ui/widgets/values/msCheckClass.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(MSButton, OnlyAReleaseInsideRaisesChanged) {
    MSButton b;
    b.resize(198, 16);
    QSignalSpy changed(&b, &MSButton::Changed);
    struct Case {
        QPoint release;
        bool raises;
    } cases[] = {{{0, 5}, false}, {{198, 5}, true},  {{5, 0}, true},
                 {{5, 16}, true}, {{199, 5}, false}, {{5, 17}, false}};
    // For a size of 198 by 16 the far edges x 198 and y 16 still count as inside, and so does y 0,
    // but x 0 does not.
    for (const Case& c : cases) {
        changed.clear();
        QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(b.Down);
        QTest::mouseRelease(&b, Qt::LeftButton, {}, c.release);
        EXPECT_FALSE(b.Down);
        EXPECT_EQ(changed.count(), c.raises ? 1 : 0) << c.release.x() << "," << c.release.y();
    }
}

TEST(MSButton, BrightnessChangesStayInRange) {
    QImage p(1, 1, QImage::Format_ARGB32);
    p.setPixel(0, 0, qRgb(250, 10, 100));
    // 250 + 15 stops at 255, and 10 - 30 below stops at 0.
    EXPECT_EQ(MSButton::ChangeBrightness(p, 15).pixel(0, 0), qRgb(255, 25, 115));
    EXPECT_EQ(MSButton::ChangeBrightness(p, -30).pixel(0, 0), qRgb(220, 0, 70));
}

TEST(MSButton, AnUnknownStyleLeavesTheHostShowingThrough) {
    MSButton b;
    b.resize(40, 16);
    b.Style = 17;
    QImage canvas(40, 16, QImage::Format_ARGB32);
    canvas.fill(Qt::red);
    QPainter g(&canvas);
    b.PaintMe(g);
    // Ended before the canvas is read and before a second painter opens on it.
    g.end();
    EXPECT_EQ(canvas.pixel(20, 8), QColor(Qt::red).rgb());
    b.Style = 16;
    QPainter g2(&canvas);
    b.PaintMe(g2);
    g2.end();
    EXPECT_NE(canvas.pixel(20, 8), QColor(Qt::red).rgb());
}

TEST(msCheckClass, APressTogglesAtOnceAndSetValueRaisesNothing) {
    msCheckClass led;
    led.setGeometry(0, 0, 22, 16);
    led.Open();
    // Open sets the check's own size in place of 22 by 16.
    EXPECT_EQ(led.size(), QSize(20, 20));
    QSignalSpy clicked(&led, &msCheckClass::Clicked);
    QTest::mousePress(&led, Qt::LeftButton);
    EXPECT_TRUE(led.mValue);
    EXPECT_EQ(clicked.count(), 1);
    led.SetValue(true);
    led.SetValue(false);
    EXPECT_EQ(clicked.count(), 1);
}

} // namespace
