// Windows open inside their screen's available area: kept where they fit,
// moved in as little as it takes where part of them would be off the screen.
#include "platform/WindowPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using Platform::WindowPlacement;

TEST(WindowPlacement, AFrameIsMovedIntoTheAreaAsLittleAsItTakes) {
    const QRect screen(0, 0, 1920, 1200);
    const QRect belowAPanel(0, 28, 1920, 1172);
    const struct {
        const char* what;
        QRect frame;
        QRect area;
        QPoint to;
    } cases[] = {
        {"a window at 615 with 600 rows on a 1200 screen", {100, 615, 955, 600}, screen, {100, 600}},
        {"a window that fits keeps its place", {300, 200, 955, 600}, screen, {300, 200}},
        {"past the right edge", {1500, 100, 600, 400}, screen, {1320, 100}},
        {"past both edges", {1800, 1100, 600, 400}, screen, {1320, 800}},
        {"above the area, under a panel", {40, 10, 600, 400}, belowAPanel, {40, 28}},
        {"left of a second screen's area", {1900, 50, 400, 300}, QRect(1920, 0, 1280, 1024), {1920, 50}},
        {"larger than the area: its top-left corner on the screen", {50, 300, 2000, 1300}, screen, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowPlacement::Fitted(c.frame, c.area), c.to);
    }
}

// The program's own application fits every window the window manager places, dialogs too.
TEST(WindowPlacement, AShownWindowLiesInsideTheAvailableArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(300, 200);
    ASSERT_GT(area.width(), size.width());
    ASSERT_GT(area.height(), size.height());
    enum class Edge { None, Bottom, Right };
    const struct {
        const char* what;
        bool dialog;
        QPoint at;
        Edge moved; // the edge it is moved to meet; None: it keeps its place
    } cases[] = {
        {"partly below the screen", false, area.bottomLeft() + QPoint(40, -50), Edge::Bottom},
        {"a dialog partly right of it", true, area.topRight() + QPoint(-100, 30), Edge::Right},
        {"inside it", false, area.topLeft() + QPoint(20, 30), Edge::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget plain;
        QDialog dialog;
        QWidget& w = c.dialog ? static_cast<QWidget&>(dialog) : plain;
        w.resize(size);
        w.show();
        // Where the window manager puts it, in the moment after the show.
        const QRect before = w.frameGeometry();
        w.windowHandle()->setFramePosition(c.at);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return w.frameGeometry() != before && area.contains(w.frameGeometry());
        })) << "it lies partly off the screen";
        const QRect frame = w.frameGeometry();
        switch (c.moved) {
        case Edge::None:
            EXPECT_EQ(w.pos(), c.at);
            break;
        case Edge::Bottom:
            EXPECT_EQ(frame.bottom(), area.bottom());
            break;
        case Edge::Right:
            EXPECT_EQ(frame.right(), area.right());
            break;
        }
    }
}

} // namespace
