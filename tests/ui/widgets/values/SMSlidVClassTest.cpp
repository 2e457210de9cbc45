/*
 * Exercises the slider's arithmetic, input handling and painting in both directions. Simulated
 * presses, drags, wheel turns and keys go in, and the tests compare the resulting value with the
 * list of values reported through Change. A drag has to begin with a press on the thumb, so tests
 * first place the thumb with setValue, which reports nothing itself. In group mode the owner
 * supplies the members' starting values and gets the moved ones back through GroupChanged.
 */
#include "ui/widgets/values/SMSlidVClass.h"

#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/GridEvents.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>

namespace {

// A slider with a recorder on its Change signal. The spy is declared after the slider because it
// is built from it. reported() hands over the values since the last call and empties the list, so
// calling it and ignoring the result discards earlier reports.
struct Slider {
    SMSlidVClass s;
    QSignalSpy changes{&s, &SMSlidVClass::Change};
    Slider(int w, int h, int64_t min, int64_t max, bool vertical) {
        s.resize(w, h);
        s.CntType = vertical ? 0 : 1;
        s.Min = min;
        s.Max = max;
        s.Open();
    }
    QList<int64_t> reported() {
        QList<int64_t> values;
        for (const auto& args : changes)
            values << args.at(0).value<int64_t>();
        changes.clear();
        return values;
    }
};

} // namespace

TEST(SMSlidVClass, PositionsAndValuesFollowTheTrack) {
    Slider v(10, 100, 0, 100, true);
    // 100 values spread over 92 pixels of travel, so one pixel is worth about 1.09 values.
    EXPECT_FLOAT_EQ(v.s.Range, 100.0f / 92.0f);
    struct Thumb {
        int64_t value;
        double offset;
    };
    for (const Thumb t : {Thumb{100, 0}, Thumb{0, 92}})
        EXPECT_NEAR(v.s.offsetOf(t.value) + 1, t.offset + 1, 1e-4) << t.value;
    struct Drag {
        int y;
        int64_t value;
    };
    // y 95 gives 1 only in single precision; beyond the ends the drag clamps.
    const Drag drags[] = {{3, 100}, {4, 99}, {95, 1}, {96, 0}, {150, 0}, {2, 100}, {-20, 100}};
    // Puts the thumb under the press that follows; a press beside it would only step, and the
    // drags would then do nothing.
    v.s.setValue(100);
    CanvasEvents::press(v.s, 5, 2); // on the thumb at the top
    for (const Drag& d : drags) {
        CanvasEvents::drag(v.s, 5, d.y);
        EXPECT_EQ(v.s.Value(), d.value) << "y " << d.y;
    }
    CanvasEvents::release(v.s, 5, 0);

    Slider h(424, 10, 0, 103, false);
    EXPECT_EQ(h.s.GetValueH(419), 103);
    EXPECT_EQ(h.s.GetValueH(3), 0);
}

TEST(SMSlidVClass, PressBesideTheThumbStepsOnceAndStartsNoDrag) {
    Slider v(10, 100, 0, 100, true);
    v.s.setValue(50); // thumb band from y 47 to 53
    // offsetOf(50) is 46, so k is 47, the first row that grabs the thumb; k + 6 = 53 is the last.
    const int k = int(v.s.offsetOf(50) + 1);
    struct Case {
        int y;
        int64_t value;
        bool grabbed;
    };
    const Case cases[] = {{k + 7, 49, false}, {k - 1, 50, false}, {k, 50, true}, {k + 6, 50, true}};
    int target = 95;
    for (const Case& c : cases) {
        v.s.setValue(50);
        v.reported();
        CanvasEvents::press(v.s, 5, c.y);
        target -= 10; // each drag ends on a value not reported before
        CanvasEvents::drag(v.s, 5, target);
        CanvasEvents::release(v.s, 5, target);
        // A grab reports the drag's value and nothing for the press itself. Otherwise the value
        // stays one step from 50 despite the drag: y 54 is below the thumb and gives 49, y 46 is
        // above it and gives 51.
        if (c.grabbed)
            EXPECT_EQ(v.reported(), QList<int64_t>{v.s.GetValueV(target)}) << "y " << c.y << " drags";
        else
            EXPECT_EQ(v.s.Value(), c.y > k ? 49 : 51) << "y " << c.y;
    }
    // At the ends a step goes nowhere and reports nothing.
    v.s.setValue(100);
    v.reported();
    // From 100 this press is below the thumb and steps to 99. From 0 the press at y 60 is above it
    // and steps to 1; the one at y 98 adds no report.
    CanvasEvents::press(v.s, 5, 90);
    v.s.setValue(0);
    CanvasEvents::press(v.s, 5, 60);
    CanvasEvents::press(v.s, 5, 98);
    EXPECT_EQ(v.reported(), (QList<int64_t>{99, 1}));
}

TEST(SMSlidVClass, GroupMovesEveryMemberByTheSliderTravel) {
    Slider h(107, 10, 0, 99, false); // one value per pixel
    h.s.GroupON = true;
    QSignalSpy groups(&h.s, &SMSlidVClass::GroupChanged);
    // Connected before the press, so that the members are filled in by the time a drag moves them.
    // HSMemX is the slider value that the travel is measured from.
    QObject::connect(&h.s, &SMSlidVClass::SetGroups, [&] {
        h.s.HSMem = {10, 95, 50};
        h.s.HSMemX = 40;
    });
    h.s.setValue(40);
    CanvasEvents::press(h.s, int(h.s.offsetOf(40)) + 2, 5);
    CanvasEvents::drag(h.s, 53, 5);
    CanvasEvents::drag(h.s, 43, 5);
    ASSERT_EQ(groups.count(), 2);
    // The drag to 53 gives value 50, a travel of 10 from 40: 10 becomes 20, 50 becomes 60, and 95
    // stops at 99. Back at 40 the travel is 0 and 95 returns, because the moves start from the
    // remembered values and not from the clamped ones.
    EXPECT_EQ(groups[0][0].value<QVector<int64_t>>(), (QVector<int64_t>{20, 99, 60}));
    EXPECT_EQ(groups[1][0].value<QVector<int64_t>>(), (QVector<int64_t>{10, 95, 50}));
    // A drag ending where the last drag reported raises nothing.
    CanvasEvents::drag(h.s, 43, 5);
    EXPECT_EQ(groups.count(), 2);

    Slider empty(107, 10, 0, 99, false);
    empty.s.GroupON = true;
    // Nobody answers SetGroups here, so there are no members, yet the drag still raises the signal
    // once.
    QSignalSpy none(&empty.s, &SMSlidVClass::GroupChanged);
    CanvasEvents::press(empty.s, 2, 5);
    CanvasEvents::drag(empty.s, 30, 5);
    ASSERT_EQ(none.count(), 1);
    EXPECT_TRUE(none[0][0].value<QVector<int64_t>>().isEmpty());
}

TEST(SMSlidVClass, WheelAndArrowKeysStepWithinTheRange) {
    struct Case {
        const char* name;
        int index;
        int64_t start;
        std::function<void(SMSlidVClass&)> input;
        QList<int64_t> reported;
    };
    // Left and Up both lower the value, Right and Down both raise it. An empty list means that the
    // input changed nothing. Of the indexes tried, only -1 switches the wheel off; INT_MIN still
    // steps.
    const Case cases[] = {
        {"wheel towards the user", INT_MIN, 5, [](auto& s) { GridEvents::wheelAt(s, 2, 2, true); }, {6}},
        {"wheel away", 0, 5, [](auto& s) { GridEvents::wheelAt(s, 2, 2, false); }, {4}},
        {"wheel away at Min", 3, 0, [](auto& s) { GridEvents::wheelAt(s, 2, 2, false); }, {}},
        {"index -1 ignores the wheel", -1, 5, [](auto& s) { GridEvents::wheelAt(s, 2, 2, true); }, {}},
        {"left", 0, 5, [](auto& s) { CanvasEvents::key(s, Qt::Key_Left); }, {4}},
        {"up", 0, 5, [](auto& s) { CanvasEvents::key(s, Qt::Key_Up); }, {4}},
        {"right", 0, 5, [](auto& s) { CanvasEvents::key(s, Qt::Key_Right); }, {6}},
        {"down at Max", 0, 10, [](auto& s) { CanvasEvents::key(s, Qt::Key_Down); }, {}},
        {"a letter", 0, 5, [](auto& s) { CanvasEvents::key(s, Qt::Key_A, "a"); }, {}},
    };
    for (const Case& c : cases) {
        Slider h(100, 10, 0, 10, false);
        h.s.Index = c.index;
        h.s.setValue(c.start);
        c.input(h.s);
        EXPECT_EQ(h.reported(), c.reported) << c.name;
    }
    Slider quiet(100, 10, 0, 127, false);
    quiet.s.setValue(200);
    EXPECT_EQ(quiet.s.Value(), 127);
    EXPECT_TRUE(quiet.reported().isEmpty()) << "a value set by the owner is not reported";
}

TEST(SMSlidVClass, GalleryDrawsTheThumbWhereTheValueIs) {
    // As on an envelope panel: the times' slider under the graph, the
    // levels' beside it, on the panel's dark ground.
    QWidget panel;
    panel.resize(480, 130);
    QPalette dark = panel.palette();
    dark.setColor(QPalette::Window, QColor(0x1B, 0x1C, 0x1F));
    panel.setPalette(dark);
    panel.setAutoFillBackground(true);
    auto* graph = new QWidget(&panel);
    graph->setGeometry(10, 10, 446, 100);
    QPalette black = graph->palette();
    black.setColor(QPalette::Window, Qt::black);
    graph->setPalette(black);
    // A plain child widget otherwise lets its parent's ground show through, and the graph would
    // not be black.
    graph->setAutoFillBackground(true);
    auto* v = new SMSlidVClass(&panel);
    v->setGeometry(459, 10, 10, 100);
    v->Max = 100;
    auto* h = new SMSlidVClass(&panel);
    h->setGeometry(24, 113, 424, 10);
    h->CntType = 1;
    h->Max = 103;
    panel.show();
    v->setValue(0);
    h->setValue(103);
    const QImage image = Gallery::Render(panel, QStringLiteral("SMSlidVClass"));
    ExpectNoTextCut(&panel);
    // At Min the thumb covers rows 93 to 99 of the slider, so row 95 lies inside it. Across, at
    // Max, it starts at column 417, so 420 is on the thumb and 20 is bare track.
    EXPECT_EQ(image.pixel(459 + 3, 10 + 95), qRgb(0x9D, 0x9D, 0x9D))
        << "vertical thumb at the bottom for Min";
    EXPECT_EQ(image.pixel(24 + 420, 113 + 4), qRgb(0x9D, 0x9D, 0x9D))
        << "horizontal thumb at the right for Max";
    EXPECT_NE(image.pixel(24 + 20, 113 + 4), qRgb(0x9D, 0x9D, 0x9D));
    EXPECT_EQ(image.pixel(2, 2), qRgb(0x1B, 0x1C, 0x1F)) << "no unpainted ground";
}
