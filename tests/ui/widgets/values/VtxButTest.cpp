/*
 * Drives a VtxBut with synthetic mouse events and reads back its state, its VtxButAct signal and
 * its rendered pixels. The toolbar cases share initMixerButton, whose 36 x 14 size and known
 * colours fix the literal pixel positions and release points. A press sets Down and changes the
 * face; the release clears Down and decides by its position whether the signal goes out. The
 * picture case builds its own 20 x 16 button, since the last argument of Initialize selects the
 * kind.
 */
#include "ui/widgets/values/VtxBut.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

// A mixer toolbar button as the mixer sets it up.
void initMixerButton(VtxBut& button, const QString& caption, int command) {
    button.resize(36, 14);
    // The first two greys are the released and pressed faces; 0x73 and black are the top-left and
    // bottom-right frame edges while released. The pixel checks below rely on that order.
    button.Initialize(caption, command, qRgb(0x46, 0x46, 0x46), qRgb(0x20, 0x20, 0x20),
                      qRgb(0xFF, 0xC2, 0x00), qRgb(0x73, 0x73, 0x73), qRgb(0, 0, 0), 0);
    button.SetJustific(36, 11);
    button.leftOffset = 7;
}

// The smallest rectangle holding the pixels inside the frame that differ from the face.
QRect captionBounds(const QImage& image, QRgb face) {
    // Uniting a null QRect with a pixel gives just that pixel. If no pixel differs the result
    // stays empty, which the caller must rule out before comparing.
    QRect bounds;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if (image.pixel(x, y) != face && qAlpha(image.pixel(x, y)) == 255)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

TEST(VtxBut, ReportsOnlyReleasesStrictlyInsideWithYMeasuredFromTheBottom) {
    const struct {
        int x, y;
        bool reports;
    } cases[] = {{5, 4, true},  {1, 1, true},   {35, 13, true}, {0, 4, false}, {36, 4, false},
                 {5, 0, false}, {5, 14, false}, {-3, 5, false}, {5, 40, false}};
    for (const auto& c : cases) {
        VtxBut button;
        initMixerButton(button, QStringLiteral("Load"), 80);
        QSignalSpy acts(&button, &VtxBut::VtxButAct);
        press(button, 5, 5);
        EXPECT_TRUE(button.Down);
        release(button, c.x, c.y);
        EXPECT_FALSE(button.Down);
        ASSERT_EQ(acts.count(), c.reports ? 1 : 0) << c.x << "," << c.y;
        if (c.reports) {
            // The reported y is taken from the height of 14: a release at y 4 gives 4 - 14 = -10,
            // one at 13 gives -1.
            EXPECT_EQ(acts.at(0), (QList<QVariant>{80, c.x, c.y - 14}));
        }
    }
}

TEST(VtxBut, FacesOffOnAndPressedWithTheirFrames) {
    VtxBut button;
    initMixerButton(button, QString(), 84);
    const QRgb back = qRgb(0x46, 0x46, 0x46), pressed = qRgb(0x20, 0x20, 0x20), on = qRgb(0x10, 0x60, 0x90);
    const QRgb up = qRgb(0x73, 0x73, 0x73), dn = qRgb(0, 0, 0);
    QImage off = render(button);
    EXPECT_EQ(off.pixel(20, 6), back);
    EXPECT_EQ(off.pixel(10, 0), up);
    EXPECT_EQ(off.pixel(0, 6), up);
    EXPECT_EQ(off.pixel(10, 13), dn);
    EXPECT_EQ(off.pixel(35, 6), dn);

    button.SetValue(true, on, qRgb(255, 255, 255));
    EXPECT_EQ(render(button).pixel(20, 6), on);
    // Pressed overrides on: the pressed face with its frame turned round.
    press(button, 5, 5);
    QImage down = render(button);
    EXPECT_EQ(down.pixel(20, 6), pressed);
    EXPECT_EQ(down.pixel(10, 0), dn);
    EXPECT_EQ(down.pixel(10, 13), up);
    release(button, 50, 50);
    EXPECT_EQ(render(button).pixel(20, 6), on);
    EXPECT_TRUE(button.Value); // only the host switches it
}

TEST(VtxBut, PressedCaptionSitsOneRightAndOneUp) {
    VtxBut button;
    initMixerButton(button, QStringLiteral("Save"), 81);
    const QRgb face = qRgb(0x30, 0x30, 0x30);
    // With one colour for both faces, captionBounds can use the same reference for the released
    // and the held image. The frame, which swaps on a press, is excluded by its one-pixel inset.
    button.BackColor = button.BackColorDn = face;
    button.ForeColor = qRgb(255, 255, 255);
    const QRect released = captionBounds(render(button), face);
    ASSERT_FALSE(released.isEmpty());
    press(button, 5, 5);
    const QRect held = captionBounds(render(button), face);
    EXPECT_EQ(held, released.translated(1, -1));
}

TEST(VtxBut, JustificationIsOnlyStoredAndOtherKindsPaintNothingButStillReport) {
    VtxBut button;
    initMixerButton(button, QStringLiteral("Init"), 85);
    const QImage before = render(button);
    button.SetJustific(0, 30);
    EXPECT_EQ(button.Justific, 0);
    EXPECT_EQ(button.FontSize, 30);
    EXPECT_EQ(render(button), before);

    button.Style = 3;
    const QImage nothing = render(button);
    for (const QPoint p : {QPoint(0, 0), QPoint(18, 7), QPoint(35, 13)})
        EXPECT_EQ(qAlpha(nothing.pixel(p)), 0);
    QSignalSpy acts(&button, &VtxBut::VtxButAct);
    click(button, 5, 4);
    EXPECT_EQ(acts.count(), 1);
}

TEST(VtxBut, PictureKindFramesItsPictureInBlackAndSilver) {
    VtxBut button;
    button.resize(20, 16);
    button.Initialize(QStringLiteral("x"), 86, 0, 0, 0, 0, 0, 9);
    ASSERT_NE(button.BackGround, nullptr);
    EXPECT_EQ(button.BackGround->width(), 10);
    // The picture is filled red so that its place can be read off: drawn from (2, 2), its last
    // pixel is (11, 11), and (12, 12) already shows silver.
    button.BackGround->graphics().setForeColor(qRgb(200, 0, 0));
    button.BackGround->graphics().fillRect(0, 0, 10, 10);
    const QImage image = render(button);
    EXPECT_EQ(image.pixel(10, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(15, 1), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixel(2, 2), qRgb(200, 0, 0));
    EXPECT_EQ(image.pixel(11, 11), qRgb(200, 0, 0));
    EXPECT_EQ(image.pixel(12, 12), qRgb(0xC0, 0xC0, 0xC0));
}
