/*
 * Exercises a push button through real mouse and key events and through direct changes of its
 * fields, then checks signals and rendered pixels. The fields Style, mValue, mDown and HasPicture
 * select the face drawn at the next paint, so the skin tests set them and render again. Expected
 * pixels come either from the skin pictures themselves or from arithmetic on the base colour. The
 * speech callback is shared by the class and has to be cleared after use.
 */
#include "ui/widgets/values/Button_Class.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/PixelProbe.h"
#include "ui/widgets/skin/Pictures.h"

#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

using namespace CanvasEvents;

// The bounds include the far edges: on an 80 by 20 button a release at x 80 or y 20 still clicks,
// one past the last drawn pixel at 79 and 19, while 81, 21 and -1 do not.
TEST(Button_Class, ClickOnReleaseWithinTheBoundsEdgesIncluded) {
    const struct {
        int x, y;
        bool clicks;
    } cases[] = {{10, 10, true}, {80, 20, true}, {81, 10, false}, {10, 21, false}, {-1, 5, false}};
    for (const auto& c : cases) {
        Button_Class button;
        button.resize(80, 20);
        QSignalSpy clicks(&button, &Button_Class::Click);
        press(button, 5, 5);
        EXPECT_TRUE(button.mDown);
        release(button, c.x, c.y);
        EXPECT_EQ(clicks.count(), c.clicks ? 1 : 0) << c.x << "," << c.y;
        // The release position is stored even when it lies outside and gives no click.
        EXPECT_EQ(button.CurX, c.x);
        EXPECT_EQ(button.CurY, c.y);
        EXPECT_FALSE(button.mDown);
    }
}

TEST(Button_Class, ReturnAndEnterClickOtherKeysGoToTheHost) {
    Button_Class button;
    button.resize(80, 20);
    QSignalSpy clicks(&button, &Button_Class::Click);
    EXPECT_TRUE(key(button, Qt::Key_Return));
    EXPECT_TRUE(key(button, Qt::Key_Enter));
    EXPECT_EQ(clicks.count(), 2);
    // The result tells whether the button took the key. With no Key_Down handler set, a space is
    // left untaken.
    EXPECT_FALSE(key(button, Qt::Key_Space, QStringLiteral(" ")));
    QString seen;
    // The handler gets the key's text, and its return value becomes the answer to whether the key
    // was taken.
    button.Key_Down = [&](const QString& k) {
        seen = k;
        return true;
    };
    EXPECT_TRUE(key(button, Qt::Key_Space, QStringLiteral(" ")));
    EXPECT_EQ(seen, QStringLiteral(" "));
    // A key handled by the host is not a click: the count is still that of Return and Enter.
    EXPECT_EQ(clicks.count(), 2);
}

TEST(Button_Class, LatchedButtonStaysPressedThroughAClick) {
    Button_Class button;
    button.resize(80, 20);
    button.Style = 100;
    const QImage up = render(button);
    button.SetValue(true);
    const QImage latched = render(button);
    EXPECT_NE(up, latched);
    // The press and release pass through the pressed look, but must not clear the latched value
    // that SetValue stored.
    click(button, 5, 5);
    EXPECT_TRUE(button.mValue);
    EXPECT_EQ(render(button), latched);
}

TEST(Button_Class, SkinsByStyle) {
    Button_Class button;
    button.resize(90, 20);
    button.Caption = QStringLiteral("OK");
    button.FontSize = 10;
    button.TextColor = qRgb(255, 255, 255);
    // Style 100: the light caps and centre pictures.
    button.Style = 100;
    QImage image = render(button);
    EXPECT_EQ(image.pixel(2, 10), Pictures::tvo_but_L()->pixel(2, 10));
    // The right cap begins at x 70 on this button of width 90, so x 88 shows its column 18.
    EXPECT_EQ(image.pixel(88, 10), Pictures::tvo_but_R()->pixel(18, 10));
    button.Style = 101;
    EXPECT_EQ(render(button).pixel(2, 10), Pictures::tvo_b_but_L()->pixel(2, 10));
    // 103 and above: caption only.
    button.Style = 103;
    // Zero alpha means that nothing was painted here, where the other styles have their left cap.
    EXPECT_EQ(qAlpha(render(button).pixel(2, 10)), 0);
    // The rubber skin: 24 rows, masked ends, font size written back.
    button.resize(90, 30);
    button.Style = 102;
    image = render(button);
    // The paint itself raised the size from 10 to 11, so the field must be read after the render.
    EXPECT_EQ(button.FontSize, 11);
    // The button is 30 high but the skin covers rows 0 to 23, which leaves row 27 transparent.
    EXPECT_EQ(qAlpha(image.pixel(45, 27)), 0);
    EXPECT_LT(qAlpha(image.pixel(0, 0)), 40); // the end masks round the corners
    EXPECT_LT(qAlpha(image.pixel(89, 0)), 40);
    EXPECT_EQ(qAlpha(image.pixel(45, 12)), 255);
    // The right end starts at x 66, which is 90 - 24, and is taken from column 100 of the picture:
    // x 80 is 14 columns in, so column 114.
    EXPECT_EQ(image.pixel(80, 12), Pictures::nq2_rub_0()->pixel(100 + 80 - 66, 12));
    // Its caption keeps the fixed light grey, unless the owner lets it follow TextColor.
    button.TextColor = qRgb(255, 0, 0);
    EXPECT_TRUE(PixelProbe::Bounds(render(button), PixelProbe::Reddish).isEmpty());
    button.captionFollowsTextColor = true;
    EXPECT_FALSE(PixelProbe::Bounds(render(button), PixelProbe::Reddish).isEmpty());
}

// A skinned button keeps the face it composed for the next paint: a change of
// anything the face shows gives the face a fresh button of that state has.
TEST(Button_Class, SkinnedFaceFollowsEveryChangeOfWhatItShows) {
    const auto setUp = [](Button_Class& b) {
        b.resize(90, 20);
        b.Style = 100;
        b.Caption = QStringLiteral("OK");
        b.FontSize = 10;
        b.TextColor = qRgb(0xDD, 0xDD, 0xDD);
    };
    const struct {
        const char* change;
        std::function<void(Button_Class&)> apply;
    } cases[] = {
        {"caption", [](Button_Class& b) { b.Caption = QStringLiteral("KEYS"); }},
        {"text colour", [](Button_Class& b) { b.TextColor = qRgb(0xFF, 0xFF, 0xFF); }},
        {"font size", [](Button_Class& b) { b.FontSize = 11; }},
        {"width", [](Button_Class& b) { b.resize(70, 20); }},
        {"dark skin", [](Button_Class& b) { b.Style = 101; }},
        {"pressed", [](Button_Class& b) { b.mDown = true; }},
        {"caption only", [](Button_Class& b) { b.Style = 103; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // One button has painted before the change and so holds a composed face; the other gets
        // the same change before its first paint and has nothing stale to show.
        Button_Class painted, fresh;
        setUp(painted);
        const QImage before = render(painted);
        // The second paint, which may use the kept face, must equal the first.
        EXPECT_EQ(render(painted), before);
        c.apply(painted);
        setUp(fresh);
        c.apply(fresh);
        const QImage after = render(fresh);
        // Guards the comparison below: if the change made no visible difference, a stale face
        // would pass unnoticed.
        EXPECT_NE(after, before);
        EXPECT_EQ(render(painted), after);
    }
}

TEST(Button_Class, NormalSkinGradientAndEdges) {
    Button_Class button;
    button.resize(60, 40);
    button.RC = button.GC = button.BC = 35;
    QImage image = render(button);
    // At row 5 the raised face is 35 + 32 - 15 = 52 in each channel.
    EXPECT_EQ(image.pixel(30, 5), qRgb(35 + 32 - 15, 35 + 32 - 15, 35 + 32 - 15));
    EXPECT_EQ(qAlpha(image.pixel(30, 25)), 0); // rows below 20 are left for the picture case
    EXPECT_EQ(image.pixel(30, 39), qRgb(0x27, 0x27, 0x27));
    // Pressing turns the light round: the top edge goes dark and the bottom edge becomes 35 + 96 =
    // 131. The body is now filled at row 20 too, with 35 + 12 = 47.
    button.SetValue(true);
    image = render(button);
    EXPECT_EQ(image.pixel(30, 0), qRgb(0, 0, 0)); // 35 - 96, clamped
    EXPECT_EQ(image.pixel(30, 39), qRgb(131, 131, 131));
    EXPECT_EQ(image.pixel(30, 20), qRgb(47, 47, 47));
}

TEST(Button_Class, MissingSkinPicturesLeaveTheButtonUndrawnWithoutHarm) {
    Button_Class button;
    button.resize(60, 20);
    button.HasPicture = true; // but no Image
    EXPECT_EQ(qAlpha(render(button).pixel(30, 10)), 0);
    // The probe at (30, 10) is the middle of the 60 by 20 button, where even this small picture
    // has to appear.
    button.Image = std::make_shared<Picture>(10, 6);
    button.Image->graphics().setForeColor(qRgb(9, 200, 9));
    button.Image->graphics().fillRect(0, 0, 10, 6);
    EXPECT_EQ(render(button).pixel(30, 10), qRgb(9, 200, 9));
}

TEST(Button_Class, OpenMeOnceAndSpeechOnlyOnRequest) {
    Button_Class button;
    QSignalSpy opened(&button, &Button_Class::OpenMe);
    button.Open();
    // A second Open must not announce the button again.
    button.Open();
    EXPECT_EQ(opened.count(), 1);
    QString spoken;
    Button_Class::Talk = [&](const QString& s) { spoken = s; };
    button.Caption = QStringLiteral("Write");
    button.InFocus();
    EXPECT_EQ(spoken, QStringLiteral("Write"));
    // Talk is static and the lambda refers to a local string, so leaving it set would let a later
    // test's button write to a dead variable.
    Button_Class::Talk = nullptr;
}
