#include "ui/widgets/canvas/EnvFMClass.h"

#include "platform/Picture.h"
#include "support/CanvasEvents.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

// One operator graph of the FM page: 400 x 100, MaxX and MaxY 99.
struct FmEnvelope {
    EnvFMClass control;
    FmEnvelope() {
        control.resize(400, 100);
        control.Open();
    }
    void set(std::initializer_list<int64_t> xs, std::initializer_list<int64_t> ys) {
        int k = 1;
        for (int64_t x : xs)
            control.SetValueX(k++, x);
        k = 1;
        for (int64_t y : ys)
            control.SetValueY(k++, y);
        control.Paint_Me(false);
    }
    QImage picture() const { return control.SLF->image().copy(); }
};

} // namespace

TEST(EnvFMClass, LayoutOfTheOperatorGraph) {
    FmEnvelope env;
    EXPECT_EQ(env.control.EWidth, 391);
    EXPECT_EQ(env.control.EHeight, 91);
    EXPECT_NEAR(env.control.ScaleX, 0.97222, 0.00001);
    EXPECT_NEAR(env.control.ScaleY, 0.85859, 0.00001);
    struct Case {
        int64_t x;
        std::array<int64_t, 4> xx;
    };
    const Case cases[] = {{99, {96, 192, 288, 384}}, {50, {48, 96, 144, 192}}, {0, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        env.set({c.x, c.x, c.x, c.x}, {});
        EXPECT_EQ(env.control.XX[0], 0) << "the graph starts at x 0";
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(env.control.XX[size_t(k)], c.xx[size_t(k - 1)]) << c.x << " point " << k;
    }
    const std::pair<int64_t, int64_t> levels[] = {{0, 88}, {50, 45}, {99, 3}};
    for (const auto& [level, y] : levels) {
        env.control.SetValueY(2, level);
        EXPECT_EQ(env.control.YY[2], y) << level;
    }
    const auto before = env.control.YY;
    env.control.SetValueY(2, 100);
    env.control.SetValueY(2, -1);
    EXPECT_EQ(env.control.YY, before) << "a level outside 0..99 changes nothing";
}

// The outline starts at the bottom left at level 0, rises through points 1
// to 4 and falls straight down at point 4, whatever level point 4 holds.
TEST(EnvFMClass, OutlineRisesFromTheBottomLeftThroughTheFourPoints) {
    FmEnvelope env;
    env.set({99, 50, 50, 99}, {99, 50, 70, 20});
    const int64_t x1 = env.control.XX[1], x2 = env.control.XX[2], x3 = env.control.XX[3],
                  x4 = env.control.XX[4];
    const int64_t y1 = env.control.YY[1], y2 = env.control.YY[2], y3 = env.control.YY[3],
                  y4 = env.control.YY[4];
    const QVector<QPoint> expected = {{-1, 93},           {-1, 88},           {int(x1), int(y1)},
                                      {int(x2), int(y2)}, {int(x3), int(y3)}, {int(x4), int(y4)},
                                      {int(x4), 88},      {int(x4), 88},      {int(x4), 88},
                                      {393, 88},          {393, 93}};
    EXPECT_EQ(env.control.Outline(), expected);
    EXPECT_EQ(y4, 70);
    // Left of point 1 the fill lies along the bottom only, not up to point 4's level.
    const QImage shown = env.picture();
    const auto bluish = [&](int x, int y) { return qBlue(shown.pixel(x, y)) - qRed(shown.pixel(x, y)) > 8; };
    EXPECT_TRUE(bluish(3, 87));
    EXPECT_FALSE(bluish(3, 78));
}

// A handle is a dot of 4 x 4 pixels round its point.
TEST(EnvFMClass, HandlesAreFourPixelsSquare) {
    FmEnvelope env;
    env.set({60, 60, 60, 60}, {50, 80, 80, 80});
    const QImage with = env.picture();
    env.control.Box[1] = false;
    env.control.Paint_Me(false);
    const QImage without = env.picture();
    QRect changed;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    const QPoint p(int(env.control.XX[1]), int(env.control.YY[1]));
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(QRect(p.x() - 2, p.y() - 2, 4, 4).contains(changed))
        << changed.x() << "," << changed.y() << " " << changed.width() << "x" << changed.height();
}

// While a point is held its read-out names its X value and its level; the
// release takes it away.
TEST(EnvFMClass, HeldPointShowsItsXValueAndLevel) {
    FmEnvelope env;
    env.set({64, 35, 90, 10}, {99, 80, 30, 0});
    QSignalSpy xs(&env.control, &EnvFMClass::ValueChangedX);
    const QPoint p2 = env.control.PointAt(2);
    EXPECT_EQ(env.control.ReadOut(), QString());
    press(env.control, p2.x(), p2.y());
    EXPECT_EQ(env.control.ReadOut(), QStringLiteral("R: 35 , L: 80"));
    drag(env.control, p2.x() + 3, p2.y());
    EXPECT_EQ(env.control.ReadOut(), QStringLiteral("R: 38 , L: 80"));
    ASSERT_EQ(xs.count(), 1);
    EXPECT_EQ(xs.at(0).at(1).toLongLong(), 38);
    const QImage held = env.picture();
    // The read-out lights pixels right of the point, up to its baseline; the release takes them away.
    const int textLeft = int(env.control.XX[2]) + 5, baseline = std::max<int>(15, int(env.control.YY[2]));
    const auto lit = [&](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y <= baseline + 3; ++y)
            for (int x = textLeft; x < a.width(); ++x)
                n += qGray(a.pixel(x, y)) > qGray(b.pixel(x, y)) + 40;
        return n;
    };
    release(env.control, p2.x() + 3, p2.y());
    EXPECT_EQ(env.control.ReadOut(), QString());
    const QImage released = env.picture();
    EXPECT_GT(lit(held, released), 20) << "the read-out is drawn right of the point while it is held";
    EXPECT_EQ(lit(released, held), 0);
}
