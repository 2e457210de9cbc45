/*
 * Checks three text-bearing widgets through their public fields, their signals and the pixels they
 * render. The label tests cover caption placement, backgrounds and clicks; the panel test covers a
 * skin picture built on opening and kept afterwards; the last two cover a text line with no
 * background. An alpha of 0 in a rendered image means the widget drew nothing at that pixel.
 */
#include "ui/widgets/canvas/LabelClass.h"
#include "ui/widgets/canvas/MoonPanelClass.h"
#include "ui/widgets/canvas/StatClass.h"

#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/TextFits.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

TEST(LabelClass, CentredTextPlacement) {
    LabelClass label;
    label.resize(74, 16);
    label.Centered = true;
    label.setCaption(QStringLiteral("NONE"));
    // Four bytes take 30 pixels, so the left edge is (74 - 30) / 2 = 22. For the seven bytes set
    // after opening, (74 - 38.5) / 2 = 17.75 is kept as 17.
    label.Open(); // the caption it opens with: 7.5 pixels per byte
    EXPECT_EQ(label.CapLeft, 22);
    label.setCaption(QStringLiteral("Major 7")); // later captions: 5.5
    EXPECT_EQ(label.CapLeft, 17);
    label.setCaption(QStringLiteral("A caption far too long for it"));
    // The offset is not held at 0: a caption wider than the label starts left of it and loses both
    // ends.
    EXPECT_LT(label.CapLeft, 0);
    LabelClass left;
    left.resize(74, 16);
    left.setCaption(QStringLiteral("NONE"));
    EXPECT_EQ(left.CapLeft, 4);
}

TEST(LabelClass, BackgroundsInOrderOfPrecedence) {
    LabelClass label;
    label.resize(40, 12);
    label.BackColor = qRgb(0, 0, 200);
    label.HasBorder = true;
    QImage image = render(label);
    EXPECT_EQ(image.pixel(10, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(0, 5), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(10, 5), qRgb(0, 0, 200));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0); // corners keep what is beneath
    EXPECT_EQ(qAlpha(image.pixel(39, 11)), 0);
    label.ClearBack = true;
    EXPECT_EQ(qAlpha(render(label).pixel(10, 5)), 0);
    label.ClearBack = false;
    // This background also fills the corners that the border alone leaves transparent.
    label.HasBackGround = true;
    image = render(label);
    EXPECT_NE(image.pixel(10, 5), qRgb(0, 0, 200));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
}

TEST(LabelClass, ClickOnlyOnAReleaseInside) {
    LabelClass label;
    label.resize(40, 12);
    QSignalSpy clicks(&label, &LabelClass::Click);
    // Column 40 and row 12 are one past the last pixel, yet still count as inside; column 41 does
    // not.
    click(label, 40, 12);
    press(label, 5, 5);
    release(label, 41, 5);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(MoonPanelClass, SkinAndCaptionMadeOnceWhenItOpens) {
    MoonPanelClass panel;
    panel.resize(300, 56);
    panel.Caption = QStringLiteral("PROGRAM COMMON");
    panel.Textsize = 12;
    panel.CapLeft = 26;
    panel.CapTop = 21;
    panel.PaintMore = true;
    QSignalSpy opened(&panel, &MoonPanelClass::OpenME);
    panel.Open();
    // A second Open must neither emit OpenME again nor matter to the picture.
    panel.Open();
    EXPECT_EQ(opened.count(), 1);
    ASSERT_NE(panel.Gg, nullptr);
    EXPECT_EQ(panel.Gg->pixel(100, 0), qRgb(0x57, 0x5C, 0x63));
    bool caption = false;
    for (int x = 26; x < 120; ++x)
        caption = caption || qRed(panel.Gg->pixel(x, 17)) > 200;
    EXPECT_TRUE(caption);
    panel.resize(500, 80);
    // The picture keeps the width the panel had when opened.
    EXPECT_EQ(panel.Gg->width(), 300);
}

TEST(StatClass, DrawsOnlyItsText) {
    StatClass stat;
    stat.resize(60, 15);
    stat.TextColor = qRgb(0xDA, 0xDA, 0xDA);
    stat.FontSize = 12;
    EXPECT_EQ(qAlpha(render(stat).pixel(30, 7)), 0);
    stat.setCaption(QStringLiteral("MMMM"));
    // Scans a run of columns because a single one could fall between two strokes.
    const QImage image = render(stat);
    bool text = false;
    for (int x = 4; x < 40; ++x)
        text = text || qAlpha(image.pixel(x, 8)) > 0;
    EXPECT_TRUE(text);
    EXPECT_EQ(qAlpha(image.pixel(1, 8)), 0);
}

// The main window's status lines are 15 pixels high with a 12-pixel text:
// underscores and descenders show whole, as do the accents above capitals.
TEST(StatClass, ShowsItsTextWholeInTheMainWindowsLine) {
    // The accented capitals test the top edge, the underscore and tails the bottom. The escapes
    // are UTF-8 bytes, so the text must go through fromUtf8.
    const char* const captions[] = {
        "Another program changed NQ2SE_Program Data.dat",
        "gjpqy_",
        "\xC3\x85ngstr\xC3\xB6m \xC3\x89t\xC3\xA9",
        "Not Connected: looking for the MIDI server",
    };
    for (const char* caption : captions) {
        SCOPED_TRACE(caption);
        StatClass stat;
        stat.resize(604, 15);
        stat.TextColor = qRgb(0xDA, 0xDA, 0xDA);
        stat.FontSize = 12;
        stat.setCaption(QString::fromUtf8(caption));
        // Stops here if the caption was shortened, since the pixel check is about the full text.
        ASSERT_EQ(stat.ShownCaption(), stat.Caption());
        TextFits::ExpectStatCaptionWhole(stat);
    }
}
