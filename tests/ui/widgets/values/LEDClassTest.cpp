/*
 * Presses and releases an LEDClass off screen and compares its centre pixel with the pictures in
 * LedRdm to tell which look is painted. A press only shows the held look; the release inside the
 * lamp flips Value and raises Click with the new value, whereas SetValue changes it without a
 * signal.
 */
#include "ui/widgets/values/LEDClass.h"

#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/ScopedLeds.h"
#include "ui/widgets/skin/Visual_Par_Module.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

struct Lamp {
    ScopedLeds leds;
    LEDClass control;
    explicit Lamp(int typex) {
        control.resize(14, 10);
        control.Typex = typex;
    }
    QRgb centre() { return render(control).pixel(7, 5); }
};

} // namespace

TEST(LEDClass, ClickTogglesAndShowsThePressedLookWhileHeld) {
    Lamp lamp(5);
    QSignalSpy clicks(&lamp.control, &LEDClass::Click);
    const auto& set = Visual_Par_Module::LedRdm;
    // Picture 0 is the off look, 1 the on look and 2 the held one.
    EXPECT_EQ(lamp.centre(), set[0]->pixel(7, 5));
    press(lamp.control, 3, 3);
    EXPECT_EQ(lamp.centre(), set[2]->pixel(7, 5));
    release(lamp.control, 3, 3);
    EXPECT_EQ(lamp.control.Value, 1);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toLongLong(), 1);
    EXPECT_EQ(lamp.centre(), set[1]->pixel(7, 5));
    // 2 counts as on, so the click turns it to 0.
    lamp.control.SetValue(2);
    click(lamp.control, 3, 3);
    EXPECT_EQ(lamp.control.Value, 0);
    EXPECT_EQ(clicks.at(1).at(0).toLongLong(), 0);
}

TEST(LEDClass, ReleaseEdges) {
    const struct {
        int x, y;
        bool switches;
    } cases[] = {{14, 5, true}, {5, 9, true}, {5, 10, false}, {15, 5, false}, {-1, 5, false}, {3, -1, false}};
    // The lamp is 14 by 10: x 14 still counts as inside, but y 10 does not.
    for (const auto& c : cases) {
        Lamp lamp(0);
        QSignalSpy clicks(&lamp.control, &LEDClass::Click);
        press(lamp.control, 3, 3);
        release(lamp.control, c.x, c.y);
        EXPECT_EQ(lamp.control.Value, c.switches ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(clicks.count(), c.switches ? 1 : 0);
        EXPECT_FALSE(lamp.control.mDown);
    }
}

TEST(LEDClass, SetValueIsSilentAndUnknownSetsDrawNothingButStillSwitch) {
    // No picture set belongs to Typex 6, so the centre stays transparent.
    Lamp lamp(6);
    QSignalSpy clicks(&lamp.control, &LEDClass::Click);
    lamp.control.SetValue(1);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(qAlpha(lamp.centre()), 0);
    click(lamp.control, 2, 2);
    EXPECT_EQ(lamp.control.Value, 0);
    EXPECT_EQ(clicks.count(), 1);
}
