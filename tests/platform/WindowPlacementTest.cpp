// Windows open inside their screen's available area: kept where they fit,
// moved in as little as it takes where part of them would be off the screen.
#include "platform/WindowPlacement.h"

#include "support/Placed.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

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

// A box is centred over the frame of the window that asked, then kept inside
// the area; a resizable window too large for the area gives up as much of its
// size as it takes, down to the least that still shows it whole.
TEST(WindowPlacement, ABoxIsCentredOverItsWindowAndAWindowTooLargeIsMadeSmaller) {
    const QRect screen(0, 0, 1366, 768);
    const struct {
        const char* what;
        QSize box;
        QRect over;
        QPoint at;
    } centred[] = {
        {"over the middle of its window", {502, 107}, {177, 51, 1011, 665}, {431, 330}},
        {"its window moved mostly off the screen: kept inside",
         {619, 240},
         {599, 280, 1026, 768},
         {747, 528}},
        {"its window at the top-left corner", {200, 100}, {0, 0, 400, 300}, {100, 100}},
    };
    for (const auto& c : centred) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowPlacement::Centred(c.box, c.over, screen), c.at);
    }
    const QMargins titleBar(1, 20, 1, 5);
    const QSize sequencer(1024, 752);
    const QSize least(1024, 724);
    const struct {
        const char* what;
        QSize area;
        QSize to;
    } sized[] = {
        {"the CC sequencer on a 1366 x 768 screen: 25 rows lower", {1366, 768}, {1024, 743}},
        {"on a screen that holds it", {1920, 1080}, sequencer},
        {"on a screen too small even for its least: its own size", {800, 600}, sequencer},
        {"down to its least exactly", {1366, 749}, {1024, 724}},
    };
    for (const auto& c : sized) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowPlacement::FittedSize(sequencer, titleBar, c.area, least), c.to);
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
        ASSERT_TRUE(TestSupport::WaitFor([&] { return TestSupport::Placed(w); }));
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

// Counts the moves the window system reports of a window.
class WindowSystemMoves : public QObject {
public:
    explicit WindowSystemMoves(QWidget& window) : m_window(window) { m_window.installEventFilter(this); }
    ~WindowSystemMoves() override { m_window.removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Move && event->spontaneous();
        return false;
    }

private:
    QWidget& m_window;
};

// A box shows centred over the window that asked, from that window's
// frame, every time it shows, once the window manager has placed it. What
// the window system reports of the box before it is placed (a new window at
// the screen's corner, partly off it) is never taken for a place to fit it
// to; and a box shown over a window that the window manager places only
// after it goes along with that window. Offscreen, where no window manager
// places anything, the test plays it.
TEST(WindowPlacement, ABoxOpensCentredOverTheWindowThatAskedEveryTime) {
    using TestSupport::WaitCentred;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget asking;
    asking.resize(400, 300);
    asking.move(area.topLeft() + QPoint(150, 100));
    asking.show();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return TestSupport::Placed(asking); }));
    QDialog box(&asking);
    box.resize(200, 80);
    for (int shown = 0; shown < 3; ++shown) {
        SCOPED_TRACE("shown " + std::to_string(shown + 1) + " times");
        box.show();
        if (TestSupport::NoWindowManager()) {
            // The window system's first word on the new box: the corner, partly off the screen.
            WindowSystemMoves reported(box);
            box.windowHandle()->setFramePosition(area.topLeft() - QPoint(1, 20));
            ASSERT_TRUE(TestSupport::WaitFor([&] { return reported.count > 0; }));
        }
        const std::string fault = WaitCentred(box, "the box", asking, "the window that asked");
        EXPECT_TRUE(fault.empty()) << fault;
        box.hide();
        // The user moves the window; the box shows over it there the next time.
        asking.move(asking.pos() + QPoint(60, 40));
        ASSERT_TRUE(TestSupport::WaitFor([&] { return TestSupport::Placed(asking); }));
    }

    // Asked over a window that has just shown, which the window manager
    // places a moment later.
    QWidget loader;
    loader.resize(300, 200);
    loader.show();
    QDialog notice(&loader);
    notice.resize(150, 60);
    notice.show();
    if (TestSupport::NoWindowManager()) {
        const QPoint placed = area.topLeft() + QPoint(300, 250);
        loader.windowHandle()->setFramePosition(placed);
        ASSERT_TRUE(TestSupport::WaitFor([&] { return loader.frameGeometry().topLeft() == placed; }));
    }
    const std::string fault = WaitCentred(notice, "the box", loader, "the window placed after it");
    EXPECT_TRUE(fault.empty()) << fault;
}

} // namespace
