/*
 * Drives a ButtonChanClass with synthetic mouse, key and focus events and checks its signals,
 * caption and painted pixels. Most tests call layOut first, because the expected edges and face
 * colours are worked out from its 237 x 20 box and base colour 21, 21, 30. Open reads the current
 * channel and the channel-to-program table from Declaration_Module, so its test holds both in
 * ScopedValue while it changes them.
 */
#include "ui/widgets/values/ButtonChanClass.h"

#include "state/Declaration_Module.h"
#include "support/CanvasEvents.h"
#include "support/PixelProbe.h"
#include "support/ScopedValue.h"

#include <QFocusEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

// A picker button as the main window lays it out.
void layOut(ButtonChanClass& button, int index) {
    button.resize(237, 20);
    button.FontSize = 12;
    button.NotCentered = true;
    button.RC = 21;
    button.GC = 21;
    button.BC = 30;
    button.Index = index;
}

} // namespace

TEST(ButtonChanClass, ClickOnReleaseWithinTheButtonEdgesIncluded) {
    // Both limits are inclusive: 237 and 20 still click, although the last pixel of the box is at
    // 236, 19. The values 238, 21 and -1 fall outside.
    const struct {
        int x, y;
        bool clicks;
    } cases[] = {{10, 10, true},   {0, 0, true},    {237, 20, true},
                 {238, 10, false}, {10, 21, false}, {-1, 5, false}};
    for (const auto& c : cases) {
        ButtonChanClass button;
        layOut(button, 2);
        QSignalSpy clicks(&button, &ButtonChanClass::Click);
        // The press is the same in each case and only the release point varies; mDown has to clear
        // even when no click follows.
        press(button, 5, 5);
        EXPECT_TRUE(button.mDown);
        release(button, c.x, c.y);
        EXPECT_FALSE(button.mDown);
        EXPECT_EQ(clicks.count(), c.clicks ? 1 : 0) << c.x << "," << c.y;
    }
}

TEST(ButtonChanClass, OpeningNamesTheChannelsProgramAndMarksTheCurrentChannel) {
    ScopedValue channel(Declaration_Module::CUR_CHANNEL, 3);
    ScopedValue programs(Declaration_Module::CUR_Prg);
    Declaration_Module::CUR_Prg[15] = 42;
    Declaration_Module::CUR_Prg[3] = 9000; // not a stored id
    QList<int> asked;
    // Records each id it is asked for, so the test can tell which buttons led to a lookup. The
    // byte E9 is é in Latin-1 and has to reach the caption as that one character.
    const auto names = [&](int id) {
        asked << id;
        return QByteArray("Grand\xE9 Piano");
    };

    ButtonChanClass last;
    layOut(last, 15);
    last.ProgramName = names;
    last.Open();
    // Index 15 is shown as 16, because the index counts from 0 and the caption from 1; CUR_Prg[15]
    // supplies the 42.
    EXPECT_EQ(last.Caption(), QStringLiteral("16:   42   Grand\u00E9 Piano"));
    EXPECT_FALSE(last.Bold);
    EXPECT_EQ(last.Text_Color, qRgb(0xCD, 0xCD, 0xCD));
    EXPECT_EQ(last.Text_Color_Sel, qRgb(0xE2, 0xA7, 0x1D));

    ButtonChanClass current;
    layOut(current, 3);
    current.ProgramName = names;
    current.Open();
    EXPECT_TRUE(current.Bold);
    // The number is padded to two digits, and the id 9000 is still shown, but the name after it
    // stays empty.
    EXPECT_EQ(current.Caption(), QStringLiteral("04:   9000   "));
    EXPECT_EQ(asked, QList<int>{42}); // ids outside the store are never asked for
    // The current channel's button shows pressed without being held.
    EXPECT_EQ(render(current).pixel(230, 10), qRgb(33, 33, 42));
    // The release ends the press, yet the face must stay pressed because channel 3 is still the
    // current one.
    click(current, 10, 10);
    EXPECT_EQ(render(current).pixel(230, 10), qRgb(33, 33, 42));
}

TEST(ButtonChanClass, CaptionPlacedAtTheMarginOrCentredByBytes) {
    // The centred results fit (width - 5.5 * bytes) / 2 with the fraction dropped: (237 - 165) / 2
    // = 36 and (100 - 16.5) / 2 = 41. A caption wider than the button gives a negative left, (100
    // - 110) / 2 = -5, which is not clamped. With NotCentered the margin is 6 even for that
    // caption.
    const struct {
        bool notCentered;
        int width, bytes, capLeft;
    } cases[] = {{false, 237, 30, 36}, {false, 100, 20, -5}, {false, 100, 3, 41}, {true, 100, 20, 6}};
    for (const auto& c : cases) {
        ButtonChanClass button;
        button.resize(c.width, 20);
        button.NotCentered = c.notCentered;
        button.SetCaption(QString(c.bytes, QLatin1Char('x')));
        EXPECT_EQ(button.CapLeft, c.capLeft) << c.width << " " << c.bytes;
    }
}

TEST(ButtonChanClass, FacesFromThePickersBaseColour) {
    ButtonChanClass button;
    layOut(button, 0);
    QImage raised = render(button);
    // Colours are offsets from the base 21, 21, 30: the top row adds 32, and the highlight below
    // it adds 64, giving 85, 85, 94.
    EXPECT_EQ(raised.pixel(100, 0), qRgb(53, 53, 62));
    EXPECT_EQ(raised.pixel(100, 1), qRgb(85, 85, 94)); // highlight
    EXPECT_EQ(raised.pixel(1, 10), qRgb(85, 85, 94));
    EXPECT_EQ(raised.pixel(235, 10), qRgb(0, 0, 0)); // base - 64, clamped
    EXPECT_EQ(raised.pixel(236, 10), qRgb(39, 39, 39));
    EXPECT_EQ(raised.pixel(100, 17), qRgb(2, 2, 11)); // base - 19
    press(button, 5, 5);
    QImage pressed = render(button);
    // Pressed, the sampled face pixel is the base plus 12 and the bottom row the base plus 96, so
    // 21 becomes 117 and 30 becomes 126.
    EXPECT_EQ(pressed.pixel(230, 10), qRgb(33, 33, 42));
    EXPECT_EQ(pressed.pixel(100, 19), qRgb(117, 117, 126));
    EXPECT_EQ(pressed.pixel(100, 0), qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(pressed.pixel(0, 0)), 0); // corners left unpainted
}

TEST(ButtonChanClass, CaptionColourBySelectionAndPress) {
    // Pure blue and pure red let the probes tell which of the two colours the caption was drawn
    // in.
    const QRgb plain = qRgb(0, 0, 255), selected = qRgb(255, 0, 0);
    ButtonChanClass button;
    layOut(button, 5);
    button.SetCaption(QStringLiteral("HIJ"));
    button.Text_Color = plain;
    button.Text_Color_Sel = selected;
    using PixelProbe::Blueish, PixelProbe::Bounds, PixelProbe::Reddish;
    const QRect up = Bounds(render(button), Blueish);
    ASSERT_FALSE(up.isEmpty());
    EXPECT_GE(up.left(), 6); // the margin, plus the glyph's own bearing
    EXPECT_LE(up.left(), 8);
    EXPECT_TRUE(Bounds(render(button), Reddish).isEmpty());
    // Held, the pressed face always uses the selection colour, one pixel right and down.
    press(button, 5, 5);
    // Comparing whole bounds checks the shift and the size together: the caption moves by one
    // pixel each way and is not cut.
    EXPECT_EQ(Bounds(render(button), Reddish), up.translated(1, 1));
    EXPECT_TRUE(Bounds(render(button), Blueish).isEmpty());
    release(button, 5, 5);
    EXPECT_EQ(Bounds(render(button), Blueish), up);
    // Selection without a press changes the colour only; the caption stays at its released
    // position.
    button.Selected = true;
    EXPECT_EQ(Bounds(render(button), Reddish), up);
}

TEST(ButtonChanClass, ReturnAndEnterClickWithoutTakingTheKeyAndFocusSpeaks) {
    ButtonChanClass button;
    layOut(button, 0);
    button.SetCaption(QStringLiteral("01:   1   Piano"));
    QSignalSpy clicks(&button, &ButtonChanClass::Click);
    EXPECT_FALSE(key(button, Qt::Key_Return));
    EXPECT_FALSE(key(button, Qt::Key_Enter));
    EXPECT_FALSE(key(button, Qt::Key_A, QStringLiteral("a")));
    // One click each from Return and Enter, none from A.
    EXPECT_EQ(clicks.count(), 2);
    QSignalSpy talk(&button, &ButtonChanClass::Talk);
    // Sending the event directly runs the focus handling at once, without the button having to be
    // shown in an active window.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(&button, &focus);
    ASSERT_EQ(talk.count(), 1);
    EXPECT_EQ(talk.at(0).at(0).toString(), QStringLiteral("01:   1   Piano"));
}
