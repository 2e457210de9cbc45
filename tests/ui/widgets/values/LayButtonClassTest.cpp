/*
 * Clicks, paints and focuses a LayButtonClass and reads the result from its signals and from
 * single pixels. A click only raises Click; mValue, and with it the latched face, changes through
 * SetValue, so the host decides which button stays down. The face colours tested are the base in
 * RC, GC and BC with a fixed amount added, and the red caption lets the text be found by its
 * colour.
 */
#include "ui/widgets/values/LayButtonClass.h"

#include "support/CanvasEvents.h"
#include "support/PixelProbe.h"

#include <QFocusEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

// A button of the layer and zone choosers.
void layOut(LayButtonClass& button, int width, int height, int fontSize, int fondOffset) {
    button.resize(width, height);
    button.RC = 11;
    button.GC = 24;
    button.BC = 38;
    button.TextColor = qRgb(255, 0, 0);
    button.FontSize = fontSize;
    button.FondOffset = fondOffset;
    button.SetCaption(QStringLiteral("ZONE 1"));
}

// The base 11, 24, 38 that layOut sets, with 12 added to each part.
constexpr QRgb kPressedFill = qRgb(23, 36, 50);

} // namespace

TEST(LayButtonClass, OnlyTheHostLatchesTheButton) {
    LayButtonClass button;
    layOut(button, 203, 20, 11, 3);
    QSignalSpy clicks(&button, &LayButtonClass::Click);
    // x 195 is far to the right of the caption, so the pixel shows the fill alone.
    EXPECT_NE(render(button).pixel(195, 10), kPressedFill);
    click(button, 10, 10);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(button.mValue);
    EXPECT_NE(render(button).pixel(195, 10), kPressedFill);

    button.SetValue(true);
    click(button, 10, 10);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(render(button).pixel(195, 10), kPressedFill);
    // Released outside: no click, and the latched face stays.
    press(button, 10, 10);
    release(button, 204, 10);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(render(button).pixel(195, 10), kPressedFill);
    button.SetValue(false);
    EXPECT_NE(render(button).pixel(195, 10), kPressedFill);
}

TEST(LayButtonClass, RaisedFaceHasItsOwnTopLineAndCaptionsMoveOneDownRightWhenPressed) {
    const struct { int height, fontSize, fondOffset; } cases[] = {{20, 11, 3}, {15, 10, 0}};
    for (const auto& c : cases) {
        LayButtonClass button;
        layOut(button, 160, c.height, c.fontSize, c.fondOffset);
        const QImage raised = render(button);
        // Base plus 96 on the top line and base plus 64 on the line below: 11 gives 107 and then
        // 75.
        EXPECT_EQ(raised.pixel(50, 0), qRgb(107, 120, 134));
        EXPECT_EQ(raised.pixel(50, 1), qRgb(75, 88, 102));
        EXPECT_EQ(raised.pixel(50, c.height - 1), qRgb(39, 39, 39));
        const QRect up = PixelProbe::Bounds(raised, PixelProbe::Reddish);
        ASSERT_FALSE(up.isEmpty());
        EXPECT_GE(up.left(), 4); // x 4, plus the glyph's own bearing
        EXPECT_LE(up.left(), 6);
        // The caption's lowest row is at most FontSize plus FondOffset, 14 in the first case and
        // 10 in the second, with two rows of slack for the font.
        EXPECT_LE(up.bottom(), c.fontSize + c.fondOffset);
        EXPECT_GE(up.bottom(), c.fontSize + c.fondOffset - 2);
        button.SetValue(true);
        const QImage pressed = render(button);
        EXPECT_EQ(pressed.pixel(150, 8), kPressedFill);
        EXPECT_EQ(PixelProbe::Bounds(pressed, PixelProbe::Reddish), up.translated(1, 1)) << c.height;
    }
}

TEST(LayButtonClass, KeysClickWithoutBeingTakenAndFocusSpeaksTheKindAndCaption) {
    LayButtonClass button;
    layOut(button, 203, 20, 11, 3);
    button.iTalk = QStringLiteral("Zone");
    QSignalSpy clicks(&button, &LayButtonClass::Click);
    // Enter and Return each raise a click but are passed on untaken; Down raises none.
    EXPECT_FALSE(key(button, Qt::Key_Enter));
    EXPECT_FALSE(key(button, Qt::Key_Return));
    EXPECT_FALSE(key(button, Qt::Key_Down));
    EXPECT_EQ(clicks.count(), 2);
    QSignalSpy talk(&button, &LayButtonClass::Talk);
    QFocusEvent in(QEvent::FocusIn);
    // Sent directly, so the button needs no window with the keyboard focus.
    QApplication::sendEvent(&button, &in);
    button.iTalk.clear();
    QApplication::sendEvent(&button, &in);
    ASSERT_EQ(talk.count(), 2);
    EXPECT_EQ(talk.at(0).at(0).toString(), QStringLiteral("Zone ZONE 1"));
    EXPECT_EQ(talk.at(1).at(0).toString(), QStringLiteral(" ZONE 1"));
}
