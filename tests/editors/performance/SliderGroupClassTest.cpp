/*
 * Feeds mouse and wheel events to a SliderGroupClass and checks which steps report a change, which
 * values they keep and which pixels they draw. The fixture shows 16 steps and gathers the
 * ValueChanged signals in one list, which a test clears between its phases. The drawing test sets
 * values directly and reads the buffer image.
 */
#include "editors/performance/SliderGroupClass.h"

#include "state/Win_Manage_Module.h"
#include "support/CanvasEvents.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct StepSliderGroup : ::testing::Test {
    SliderGroupClass g;
    std::vector<std::pair<int, int64_t>> changes;
    StepSliderGroup() {
        // 1008 pixels over 48 steps make a column 21 wide; with 16 steps shown the columns keep
        // that width, so the pattern ends at 336.
        g.setGeometry(0, 0, 1008, 271);
        g.Open();
        g.ChangeCols(16);
        QObject::connect(&g, &SliderGroupClass::ValueChanged,
                         [this](int step, int64_t v) { changes.emplace_back(step, v); });
    }
};

} // namespace

TEST_F(StepSliderGroup, DragsStayInsideThePatternAndReportOnlyChanges) {
    CanvasEvents::press(g, 2 * 21 + 3, 100);
    EXPECT_TRUE(changes.empty()); // a press alone changes nothing
    // Slider mode: the pressed slider follows the pointer's height wherever it goes.
    CanvasEvents::drag(g, 900, 0);
    CanvasEvents::drag(g, 900, 0);
    CanvasEvents::release(g, 900, 0);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (std::pair<int, int64_t>{2, 127}));

    // Free hand past the last of 16 steps sets no hidden step.
    changes.clear();
    g.grmode = 1;
    CanvasEvents::press(g, 10, 271);
    // Visits all 48 columns once at the bottom edge, so 32 of the drags fall past the pattern.
    for (int x = 10; x < 1000; x += 21)
        CanvasEvents::drag(g, x, 271);
    CanvasEvents::release(g, 1000, 271);
    for (const auto& [step, v] : changes) {
        EXPECT_LT(step, 16);
        EXPECT_EQ(v, -127);
    }
    EXPECT_EQ(changes.size(), 16u);
    for (int s = 16; s < 48; ++s)
        EXPECT_EQ(g.Value[size_t(s)], 0) << s;

    // A step at the top reports nothing more.
    changes.clear();
    g.SetValue(3, 127);
    g.Increment(3, 1);
    EXPECT_TRUE(changes.empty());
    g.Increment(3, -1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].second, 126);
}

TEST_F(StepSliderGroup, TheWheelFollowsThePreference) {
    ScopedValue<std::array<int, 11>> prefs{Win_Manage_Module::Pref_Control};
    Win_Manage_Module::Pref_Control[0] = -1; // "Scroll Up to Increase values"
    CanvasEvents::wheel(g, false);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (std::pair<int, int64_t>{0, 1}));
}

TEST_F(StepSliderGroup, TilesShowTheRangeValuesAndSwitchedOffSteps) {
    g.SetToFrom(4, 7);
    // Held by reference so that each read below sees what the SetValue before it drew.
    const QImage& b = g.Buffer();
    const int centre = 271 / 2;
    EXPECT_EQ(b.pixelColor(21 * 2 + 6, 10), g.ColorBackSel);
    EXPECT_EQ(b.pixelColor(21 * 5 + 6, 10), g.ColorBackG);
    g.SetValue(5, 1);
    EXPECT_EQ(b.pixelColor(21 * 5 + 6, centre - 1), g.ColorFore);
    EXPECT_EQ(b.pixelColor(21 * 5 + 6, centre - 2), g.ColorBackG);
    g.SetValue(6, -20);
    EXPECT_EQ(b.pixelColor(21 * 6 + 6, centre + 5), g.ColorFore);
    EXPECT_EQ(b.pixelColor(21 * 6 + 6, centre - 5), g.ColorBackG);
    // One below Min marks a step as switched off: ColorGrid at the centre and no bar, where -20
    // above fills downwards.
    g.SetValue(7, g.Min - 1);
    EXPECT_EQ(b.pixelColor(21 * 7 + 6, centre), g.ColorGrid);
    EXPECT_EQ(b.pixelColor(21 * 7 + 6, centre + 5), g.ColorBackG);
}
