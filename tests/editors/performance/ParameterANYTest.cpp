// The controller control's presses by kind and its PutValue.
#include "editors/performance/ParameterANY.h"

#include "platform/Picture.h"
#include "support/ScopedValue.h"
#include "ui/widgets/skin/Visual_Par_Module.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// The LED kind takes a press inside the box of the first red LED picture at
// KnLeft, KnTop (edges included); the horizontal slider at or right of
// KnLeft and at or below KnTop, held as a pressed slider. Neither changes
// the value.
TEST(ControllerControl, LedAndHorizontalSliderKindsTakeTheirPresses) {
    ScopedValue leds{Visual_Par_Module::LedRd, std::array<Visual_Par_Module::PictureRef, 3>{
                                                   std::make_shared<Picture>(12, 9), nullptr, nullptr}};
    const struct {
        int64_t kind;
        int x, y;
        bool taken;
    } cases[] = {
        {1, 10, 20, true},  {1, 22, 29, true},  {1, 9, 25, false},  {1, 23, 25, false},
        {1, 15, 19, false}, {1, 15, 30, false}, {2, 10, 20, true},  {2, 60, 70, true},
        {2, 9, 40, false},  {2, 40, 19, false}, {6, 30, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.x << ", " << c.y);
        ParameterANY control;
        control.resize(80, 80);
        control.CntType = c.kind;
        control.Max = 127;
        control.Init();
        control.KnLeft = 10;
        control.KnTop = 20;
        control.mValue = 33;
        std::vector<int64_t> reported;
        QObject::connect(&control, &ParameterANY::ValueChanged, [&](int64_t v) { reported.push_back(v); });
        const QPointF at(c.x, c.y);
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        press.setAccepted(false);
        QApplication::sendEvent(&control, &press);
        EXPECT_EQ(press.isAccepted(), c.taken);
        EXPECT_EQ(control.DownB, c.kind == 2 && c.taken ? 1 : 0) << "a pressed slider is held down";
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&control, &release);
        EXPECT_EQ(control.DownB, 0);
        EXPECT_EQ(control.mValue, 33);
        EXPECT_TRUE(reported.empty());
    }
}

// PutValue reports a value within the range and keeps none: the host's
// SetValue stores what it takes.
TEST(ControllerControl, PutValueReportsWithoutStoring) {
    ParameterANY control;
    control.resize(60, 90);
    control.CntType = 3;
    control.Max = 127;
    control.Init();
    control.SetValue(10);
    std::vector<int64_t> reported;
    QObject::connect(&control, &ParameterANY::ValueChanged, [&](int64_t v) { reported.push_back(v); });
    for (int64_t v : {64, 128, -1, 0})
        control.PutValue(v);
    EXPECT_EQ(reported, (std::vector<int64_t>{64, 0}));
    EXPECT_EQ(control.mValue, 10);
}

} // namespace
