// Windows open inside their screen's available area: kept where they fit,
// moved in as little as it takes where part of them would be off the screen.
#include "platform/WindowPlacement.h"

#include "support/Placed.h"

#include <QDialog>
#include <QEvent>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QScreen>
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
        ASSERT_TRUE(
            TestSupport::WaitFor([&] { return TestSupport::Placed(w); }, TestSupport::kWindowManagerMs));
        // Where the window manager puts it, in the moment after the show.
        const QRect before = TestSupport::FrameOf(w);
        w.windowHandle()->setFramePosition(c.at);
        EXPECT_TRUE(TestSupport::WaitFor(
            [&] {
                const QRect frame = TestSupport::FrameOf(w);
                return frame != before && area.contains(frame);
            },
            TestSupport::kWindowManagerMs))
            << "it lies partly off the screen: " << TestSupport::FrameText(TestSupport::FrameOf(w));
        const QRect frame = TestSupport::FrameOf(w);
        switch (c.moved) {
        case Edge::None:
            EXPECT_EQ(frame.topLeft(), c.at);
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

// Offscreen, plays the window system as it puts a box on the screen: a word
// about a window (the box's place and size, or the window under it placed)
// comes before the box's exposure has reached the program, as a window
// manager's placing comes before it maps the box. The box's exposes wait
// meanwhile. Under a window manager the box just shows: the window manager
// says its own words.
class WordAsTheBoxGoesOnTheScreen : public QObject {
public:
    explicit WordAsTheBoxGoesOnTheScreen(QWidget& box) : m_box(box) { qApp->installEventFilter(this); }
    ~WordAsTheBoxGoesOnTheScreen() override { qApp->removeEventFilter(this); }

    // Shows the box, and reports `moved` at `to` (its client area) as it goes on the screen.
    [[nodiscard]] bool Show(QWidget& moved, const QRect& to) {
        if (!TestSupport::NoWindowManager()) {
            m_box.show();
            return true;
        }
        m_held = false;
        m_holding = true;
        m_box.show();
        bool reported = TestSupport::WaitFor([&] { return m_held; }, TestSupport::kWindowManagerMs);
        if (reported) {
            WindowSystemMoves moves(moved);
            moved.windowHandle()->setGeometry(to);
            reported = TestSupport::WaitFor([&] { return moves.count > 0; }, TestSupport::kWindowManagerMs);
        }
        m_holding = false;
        QExposeEvent expose(QRegion(QRect(QPoint(), m_box.size())));
        QCoreApplication::sendEvent(m_box.windowHandle(), &expose);
        return reported;
    }

protected:
    // Installed after the program's placement, it sees an event first.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_holding || event->type() != QEvent::Expose || watched != m_box.windowHandle())
            return false;
        m_held = true;
        return true;
    }

private:
    QWidget& m_box;
    bool m_holding = false;
    bool m_held = false;
};

// A box shows centred over the window that asked, from that window's frame
// and by its own size, every time it shows, once the window manager has
// answered for it. What the window system reports of the box before that (a
// new window at the screen's corner, its frame partly off it, at the size
// its window was made with) is never taken for its place or its size; and a
// box over a window that the window manager places only as the box goes on
// the screen goes along with that window.
TEST(WindowPlacement, ABoxOpensCentredOverTheWindowThatAskedEveryTime) {
    using TestSupport::WaitCentred;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget asking;
    asking.resize(400, 300);
    asking.move(area.topLeft() + QPoint(150, 100));
    asking.show();
    ASSERT_TRUE(
        TestSupport::WaitFor([&] { return TestSupport::Placed(asking); }, TestSupport::kWindowManagerMs));
    QDialog box(&asking);
    box.resize(200, 80);
    WordAsTheBoxGoesOnTheScreen firstWord(box);
    for (int shown = 0; shown < 3; ++shown) {
        SCOPED_TRACE("shown " + std::to_string(shown + 1) + " times");
        ASSERT_TRUE(firstWord.Show(box, QRect(area.topLeft(), QSize(100, 30))))
            << "the window system said nothing of the box";
        const std::string fault = WaitCentred(box, "the box", asking, "the window that asked");
        EXPECT_TRUE(fault.empty()) << fault;
        EXPECT_EQ(box.size(), QSize(200, 80)) << "the box took the size the window system first reported";
        box.hide();
        // The user moves the window; the box shows over it there the next time.
        asking.move(asking.pos() + QPoint(60, 40));
        ASSERT_TRUE(
            TestSupport::WaitFor([&] { return TestSupport::Placed(asking); }, TestSupport::kWindowManagerMs));
    }

    // Asked over a window that has just shown, which the window manager
    // places as the box goes on the screen.
    QWidget loader;
    loader.resize(300, 200);
    loader.show();
    QDialog notice(&loader);
    notice.resize(150, 60);
    WordAsTheBoxGoesOnTheScreen placedMeanwhile(notice);
    ASSERT_TRUE(placedMeanwhile.Show(loader, QRect(area.topLeft() + QPoint(300, 250), loader.size())));
    const std::string fault = WaitCentred(notice, "the box", loader, "the window placed after it");
    EXPECT_TRUE(fault.empty()) << fault;
}

} // namespace
