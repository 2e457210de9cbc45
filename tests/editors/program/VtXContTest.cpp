/*
 * Puts three VtXCont controls on a VtxPageHost, renders it, feeds it mouse events, then compares
 * each control's value and the MIDI messages collected in SentMidi. Event positions are in host
 * coordinates, written as the control's origin plus a point inside it. The last test needs no
 * host: it draws two controls directly and reads pixels and labels from the images.
 */
#include "editors/program/VtXCont.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/program/PadsModule.h"
#include "midi/NRPN_Module.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::SentMidi;

// Pad controls of the kinds the pads editor does not build, on a page host:
// they take the family's gestures and still send their own edits.
class PadControlKinds : public ::testing::Test {
protected:
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, 0};
    VtXCont led, slider, drawbar;
    // Declared after the controls, so it is destroyed before them.
    VtxPageHost host;
    SentMidi sent;

    void SetUp() override {
        // The first edit after this sends controllers 110 to 113 ahead of its value; without the
        // reset, an earlier test's edit could leave them out.
        NRPN_Module::Reset_NRPNs();
        led.InitBounds(10, 10, 60, 40, true, 0);
        led.InitParams(4, QStringLiteral("Single"), 711, 0, 1, 1, 5555, 0, PadsModule::kSingleMode, 456, 0);
        led.InitApear(1, 0, 1, false, true, 0);
        slider.InitBounds(10, 60, 200, 30, true, 0);
        slider.InitParams(3, QStringLiteral("Velocity"), 711, 0, 124, 1, 5555, 0, PadsModule::kVelocityMode,
                          456, 0);
        slider.InitApear(2, 40, 1, true, true, 100);
        drawbar.InitBounds(220, 10, 40, 150, true, 0);
        drawbar.InitParams(0, QStringLiteral("Bar"), 711, 0, 8, 1, 5555, 0, PadsModule::kPadsControl, 456, 0);
        drawbar.InitApear(77, 30, 0, false, true, 0);
        host.resize(300, 200);
        host.SetContext(0, 0);
        host.SetControls({&led, &slider, &drawbar});
        CanvasEvents::render(host);
        // Drops whatever the setup and first render sent, so a test sees only its own messages.
        sent.clear();
    }
    // The host is given bare pointers to this fixture's members, so it lets go of them while they
    // still exist.
    void TearDown() override { host.SetControls({}); }
};

} // namespace

TEST_F(PadControlKinds, LedTakesPressesOnItselfOnlyAndAReleaseThereFlipsAndSends) {
    // KnLeft = width - 19 = 41, KnTop 4: the LED covers local x 41..60, y 4..16.
    ASSERT_EQ(led.KnLeft, 41);
    // Local x 40 is one pixel left of the LED; the next press, at y 3, is one above it.
    CanvasEvents::press(host, 10 + 40, 10 + 5);
    EXPECT_EQ(host.CurrentControl(), -1);
    CanvasEvents::press(host, 10 + 41, 10 + 3);
    EXPECT_EQ(host.CurrentControl(), -1);
    CanvasEvents::click(host, 10 + 59, 10 + 5);
    EXPECT_EQ(led.mValue, 1);
    CanvasEvents::click(host, 10 + 41, 10 + 16);
    EXPECT_EQ(led.mValue, 0);
    using C = NRPN_Module::Controller;
    // Two edits: the second repeats only 114, 118 and 119, since 110 to 113 have not changed.
    // Taking the messages also empties the log.
    EXPECT_EQ(sent.take(), (std::vector<C>{{0xB0, 110, 1},
                                           {0xB0, 111, 0},
                                           {0xB0, 112, 7},
                                           {0xB0, 113, 0},
                                           {0xB0, 114, 36},
                                           {0xB0, 118, 64},
                                           {0xB0, 119, 1},
                                           {0xB0, 114, 36},
                                           {0xB0, 118, 64},
                                           {0xB0, 119, 0}}));
    // A release beside it only redraws.
    CanvasEvents::press(host, 10 + 45, 10 + 5);
    CanvasEvents::release(host, 10 + 5, 10 + 5);
    EXPECT_EQ(led.mValue, 0);
    EXPECT_TRUE(sent.take().empty());
}

TEST_F(PadControlKinds, SliderDragSendsEveryStepAndTheDrawbarTakesNothing) {
    // Slider body from local x 100; value = (x - 100 - 18) * 124 / 62.
    CanvasEvents::press(host, 10 + 130, 60 + 10);
    // (150 - 100 - 18) * 124 / 62 = 64.
    CanvasEvents::drag(host, 10 + 150, 60 + 10);
    EXPECT_EQ(slider.mValue, 64);
    // The formula gives 564 here, held to the maximum of 124. The point is also outside the 300
    // wide host, so the drag goes on beyond its edge.
    CanvasEvents::drag(host, 10 + 400, 60 + 10);
    EXPECT_EQ(slider.mValue, 124);
    CanvasEvents::release(host, 10 + 400, 60 + 10);
    const auto out = sent.take();
    // Must stop the test when nothing was sent, as back() needs an element.
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back().data, 124 % 128);
    EXPECT_EQ(out[out.size() - 3].number, 114);
    EXPECT_EQ(out[out.size() - 3].data, 35);
    // A press on its value box starts no drag.
    CanvasEvents::press(host, 10 + 60, 60 + 10);
    // A running drag would have pulled the value down, as x 20 is left of the body.
    CanvasEvents::drag(host, 10 + 20, 60 + 10);
    EXPECT_EQ(slider.mValue, 124);

    CanvasEvents::press(host, 220 + 20, 10 + 60);
    EXPECT_EQ(host.CurrentControl(), -1);
    // Covers the value box gesture as well, the log having last been emptied before it.
    EXPECT_TRUE(sent.take().empty());
}

TEST_F(PadControlKinds, LabelButtonFaceHasItsBoxAtTheRightAndValueBoxItsLcd) {
    VtXCont key, box;
    key.InitBounds(0, 0, 76, 24, true, 0);
    key.InitParams(0, QStringLiteral("Key 1"), 0, -1, 127, 0, 5555, 0, PadsModule::kNoteKey, 457, 0);
    key.InitApear(5, 40, 1, false, true, 100);
    // 76 wide less the 40 given to InitApear.
    EXPECT_EQ(key.KnLeft, 36);
    EXPECT_EQ(key.KnTop, 0);
    key.SetValue(60);
    const QImage face = key.ImageX(0, 0)->image();
    EXPECT_EQ(qRed(face.pixel(36, 2)), 0);  // the black box from (36, 2)
    EXPECT_EQ(qRed(face.pixel(75, 15)), 0); // to the right edge
    // 60 = 5 * 12 + 0: note C, with octaves counted so that 60 falls in the fourth.
    EXPECT_EQ(key.ValueLabel, QStringLiteral("C 4"));
    box.InitBounds(0, 0, 170, 24, true, 0);
    box.InitParams(0, QStringLiteral("Pads Control"), 711, -1, 2, 1, 5555, 0, PadsModule::kPadsControl, 456,
                   0);
    box.InitApear(0, 84, 1, true, true, 100);
    ASSERT_TRUE(box.LabP);
    EXPECT_EQ(box.LabP->width(), 84);
    EXPECT_EQ(box.LabP->height(), 18);
    const QImage lcd = box.ImageX(0, 0)->image();
    // The mask removes the alpha byte, leaving only the colour to compare.
    EXPECT_EQ(lcd.pixel(86, 0) & 0xFFFFFF, 0x616161u); // the bevel's top-left edge
    EXPECT_EQ(lcd.pixel(169, 17) & 0xFFFFFF, 0u);      // and its dark corner
    EXPECT_EQ(box.ValueLabel, QStringLiteral("Arp"));  // value 0 until loaded
}
