/*
 * Checks EnvClass, an envelope graph whose points move in both time and level. SetValueX and
 * SetValueY store values and recompute the point positions XX and YY in picture pixels; Eleft and
 * ETop shift these to control coordinates for mouse events. A press grabs a nearby point, drags
 * change its values and emit ValueChangedX or ValueChangedY, and a release ends the hold. Paint_Me
 * draws into the SLF picture but leaves it alone when nothing shown has changed.
 */
#include "ui/widgets/canvas/EnvClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"

#include <QSignalSpy>

#include <functional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

// The layer page's envelope editor: 446 x 100, MaxX 255.
struct LayerEnvelope {
    EnvClass control;
    // A maximum of 100 gives a plain level graph. With 200 the value 100 lands in the middle,
    // which the tests use as the bipolar form.
    explicit LayerEnvelope(int64_t maxY) {
        control.resize(446, 100);
        control.MaxX = 255;
        control.MaxY = maxY;
        control.Open();
    }
};

} // namespace

TEST(EnvClass, LayoutOfTheLayerPageEnvelope) {
    LayerEnvelope env(100);
    EXPECT_EQ(env.control.EWidth, 437);
    EXPECT_EQ(env.control.EHeight, 91);
    EXPECT_NEAR(env.control.ScaleX, 0.2415, 0.0001);
    // Pixels are cut down, not rounded: 255 x 0.2415 is 61.6 and gives 61, 1 gives 0, and 5 gives
    // 1.
    const std::pair<int64_t, int64_t> spans[] = {{255, 61}, {1, 0}, {5, 1}};
    for (const auto& [time, pixels] : spans) {
        env.control.SetValueX(1, time);
        EXPECT_EQ(env.control.XX[1], pixels) << time;
    }
    for (int i = 1; i <= 7; ++i)
        env.control.SetValueX(i, 255);
    // Each span is cut to whole pixels before adding: 7 x 61 = 427. Scaling the total time in one
    // go would give 431.
    EXPECT_EQ(env.control.XX[7], 427);
    env.control.SetValueY(3, 100);
    // Y grows downward, so the highest level has the smallest y: 100 is at row 2 and 0 at row 88.
    EXPECT_EQ(env.control.YY[3], 2);
    env.control.SetValueY(3, 0);
    EXPECT_EQ(env.control.YY[3], 88);
    LayerEnvelope bipolar(200);
    bipolar.control.SetValueY(2, 100);
    EXPECT_EQ(bipolar.control.YY[2], 45);
    bipolar.control.SetValueY(2, 200);
    EXPECT_EQ(bipolar.control.YY[2], 2);
}

TEST(EnvClass, OutOfRangeValuesAndIndexesChangeNothing) {
    LayerEnvelope env(100);
    env.control.SetValueY(2, 40);
    const auto before = env.control.YY;
    // A level outside 0 to MaxY is ignored, not clamped: 101 leaves the stored 40 in place. The
    // same goes for an index that names no point.
    env.control.SetValueY(2, 101);
    env.control.SetValueY(2, -1);
    env.control.SetValueY(13, 50);
    EXPECT_EQ(env.control.YY, before);
    EXPECT_EQ(env.control.ValueY[2], 40);
    env.control.SetValueX(0, 50);
    env.control.SetValueX(13, 50);
    env.control.SetValueX(-1, 50);
    // Index 0 is not a settable point, so its value stays 0 and point 1 is not pushed to the
    // right.
    EXPECT_EQ(env.control.ValueX[0], 0);
    EXPECT_EQ(env.control.XX[1], 0);
}

TEST(EnvClass, GridAndFrameOfThePicture) {
    LayerEnvelope env(100);
    Picture* slf = env.control.SLF.get();
    ASSERT_NE(slf, nullptr);
    // Grid lines at 23, 44, 65 and the outline at 2 and 88 stand out from the
    // rows beside them (the glass shades the background row by row).
    const auto level = [&](int y) { return qGray(slf->pixel(400, y)); };
    for (int y : {23, 44, 65, 2, 88}) {
        EXPECT_GT(level(y), level(y - 1)) << y;
        EXPECT_GT(level(y), level(y + 1)) << y;
    }
}

TEST(EnvClass, PressGrabsWithinFivePixelsAndTheLowerIndexWins) {
    LayerEnvelope env(100);
    env.control.SetValueX(1, 100); // point 1 at x 24
    env.control.SetValueY(1, 50);
    // XX and YY are picture positions; mouse events need the control's margins added.
    const int cx = int(env.control.XX[1] + env.control.Eleft), cy = int(env.control.YY[1] + env.control.ETop);
    const struct {
        int dx, dy;
        bool grabs;
    } cases[] = {{5, 0, true},  {-5, 0, true},  {0, 5, true},  {0, -5, true},
                 {6, 0, false}, {-6, 0, false}, {0, 6, false}, {0, -6, false}};
    // The reach is five pixels inclusive on both axes. The release after each press clears the
    // hold, so one case cannot affect the next.
    for (const auto& c : cases) {
        press(env.control, cx + c.dx, cy + c.dy);
        EXPECT_EQ(env.control.DragOn, c.grabs) << c.dx << "," << c.dy;
        release(env.control, cx + c.dx, cy + c.dy);
    }
    // Points 2 and 3 on top of each other: 2 is taken.
    env.control.SetValueX(2, 0);
    env.control.SetValueX(3, 0);
    env.control.SetValueY(2, 10);
    env.control.SetValueY(3, 10);
    press(env.control, int(env.control.XX[2] + 5), int(env.control.YY[2] + 5));
    EXPECT_EQ(env.control.DownIndex, 2);
    release(env.control, 0, 0);
}

TEST(EnvClass, DragReportsTimesAndLevelsOnePixelPerUnit) {
    LayerEnvelope env(100);
    env.control.SetValueX(3, 250);
    env.control.SetValueY(3, 30);
    // Every emitted pair is kept in order, so the final comparison also catches signals that
    // should not have been sent.
    std::vector<std::pair<int64_t, int64_t>> times, levels;
    QObject::connect(&env.control, &EnvClass::ValueChangedX, [&](int64_t i, int64_t v) {
        times.push_back({i, v});
    });
    QObject::connect(&env.control, &EnvClass::ValueChangedY, [&](int64_t i, int64_t v) {
        levels.push_back({i, v});
    });
    const int x = int(env.control.XX[3] + 5), y = int(env.control.YY[3] + 5);
    press(env.control, x, y);
    // The first drag event only moves x off its last value; its level is not looked at.
    drag(env.control, x, y - 19);
    EXPECT_EQ(env.control.ValueY[3], 30);
    drag(env.control, x, y - 20); // up by 20: level 50
    // Twenty pixels up adds twenty units to 30. Dragging counts pixels and does not use the
    // drawing scale, where 100 levels span 86 rows.
    EXPECT_EQ(env.control.ValueY[3], 50);
    drag(env.control, x + 3, y - 20);
    // The time went from 250 to 253 on the drag before; five more pixels would make 258, above
    // MaxX, so 255 is stored and reported.
    drag(env.control, x + 8, y - 20); // past 255: clamped
    drag(env.control, x + 9, y - 40); // time unchanged at 255: the level is not looked at
    EXPECT_EQ(env.control.ValueY[3], 50);
    release(env.control, x + 9, y - 40);
    // Just two time reports: the drags that left x alone and the last one, already at the limit,
    // sent none.
    EXPECT_EQ(times, (std::vector<std::pair<int64_t, int64_t>>{{3, 253}, {3, 255}}));
    EXPECT_EQ(levels, (std::vector<std::pair<int64_t, int64_t>>{{3, 50}}));
    EXPECT_FALSE(env.control.Down);
}

TEST(EnvClass, LabelWhileHeldAndAlternativeFill) {
    LayerEnvelope env(200);
    env.control.SetValueX(5, 103);
    env.control.SetValueY(5, 150);
    env.control.Paint_Me(false);
    // A deep copy of the picture with no point held, kept as the reference for both comparisons
    // below.
    const QImage idle = env.control.SLF->image().copy();
    press(env.control, int(env.control.XX[5] + 5), int(env.control.YY[5] + 5));
    drag(env.control, int(env.control.XX[5] + 5), int(env.control.YY[5] + 5) + 0);
    env.control.Paint_Me(false);
    // Light label text right of the point.
    int lightest = 0;
    for (int x = int(env.control.XX[5]) + 6; x < int(env.control.XX[5]) + 60; ++x)
        for (int y = 0; y < 91; ++y)
            lightest = qMax(lightest, qGray(env.control.SLF->pixel(x, y)));
    EXPECT_GT(lightest, 150);
    release(env.control, 0, 0);
    // The release alone has to remove the label; Paint_Me is not called in between. The comparison
    // covers the whole picture.
    EXPECT_EQ(env.control.SLF->image(), idle);
    env.control.AltCol = true;
    env.control.Paint_Me(false);
    EXPECT_NE(env.control.SLF->image(), idle);
}

// The graph picture is drawn again only when what it shows changed, and then
// shows what a graph drawn anew with the same points and colours shows.
TEST(EnvClass, TheGraphPictureFollowsEveryChangeAndOnlyThen) {
    LayerEnvelope graph(100);
    // Each change is a function on a control, so it can be applied to the long-lived graph and
    // replayed on a fresh one.
    struct Change {
        const char* what;
        std::function<void(EnvClass&)> apply;
    };
    const Change changes[] = {
        {"time", [](EnvClass& e) { e.SetValueX(2, 120); }},
        {"level", [](EnvClass& e) { e.SetValueY(3, 20); }},
        {"fill colour", [](EnvClass& e) { e.EnvColor_F = qRgb(200, 0, 0); }},
        {"line colour", [](EnvClass& e) { e.EnvColor_D = qRgb(0, 200, 0); }},
        {"alternative colours", [](EnvClass& e) { e.AltCol = true; }},
        {"picture drawn on",
         [](EnvClass& e) {
             // This paints straight into the picture without touching any value or colour, so
             // Paint_Me has to notice that the picture itself was altered and restore it.
             e.SLF->graphics().setForeColor(qRgb(255, 0, 255));
             e.SLF->graphics().fillRect(0, 0, 30, 30);
         }},
    };
    graph.control.Paint_Me(false);
    // QImage gives altered contents a new cacheKey, so an unchanged key shows that the second
    // Paint_Me did not draw. Comparing pixels could not tell, since a redraw would give the same
    // ones.
    const qint64 key = graph.control.SLF->image().cacheKey();
    graph.control.Paint_Me(false);
    EXPECT_EQ(graph.control.SLF->image().cacheKey(), key);
    std::vector<std::function<void(EnvClass&)>> applied;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const QImage before = graph.control.SLF->image();
        change.apply(graph.control);
        graph.control.Paint_Me(false);
        // Marks drawn over the picture go: it shows the graph as it was.
        const bool drawnOn = std::string_view(change.what) == "picture drawn on";
        EXPECT_EQ(graph.control.SLF->image() == before, drawnOn);
        // Changes pile up on the graph, so the fresh one needs them all in the same order. Drawing
        // on the picture is left out because it changes no value the graph is built from.
        if (!drawnOn)
            applied.push_back(change.apply);
        // A new envelope each round has no earlier picture to reuse, so a stale part left in the
        // old one shows up as a difference.
        LayerEnvelope anew(100);
        for (const auto& apply : applied)
            apply(anew.control);
        anew.control.Paint_Me(false);
        EXPECT_EQ(graph.control.SLF->image(), anew.control.SLF->image());
    }
}
