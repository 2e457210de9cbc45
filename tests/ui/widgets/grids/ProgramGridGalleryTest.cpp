#include "ui/widgets/grids/LscrollClass.h"
#include "ui/widgets/grids/VtxPrgGridControl.h"
#include "ui/widgets/values/MChannelClass.h"

#include "support/Gallery.h"
#include "support/TextFits.h"

#include <gtest/gtest.h>

// The program grid as the bank browser shows it: a bank of 128 programs with
// categories, program 6 selected, scrolled to the top.
TEST(GridsGallery, ProgramGrid) {
    VtxPrgGridControl grid;
    grid.resize(400, 424);
    grid.RowHeight = 20;
    grid.HeadHeight = 24;
    grid.TextSize = 12;
    grid.ColorHeadFore = qRgb(0xFF, 0xFF, 0xFF);
    grid.Initialize(40, 46, 144, 120, 4, qRgb(3, 4, 5));
    grid.SetCustomColors(1, false);
    static const char* const kNames[] = {"Grand Piano",  "Tine Keys",     "Clavinet", "Tonewheel",
                                         "Warm Strings", "Brass Section", "Saw Lead", "Nylon Guitar",
                                         "Kit One",      "Odd FX"};
    static const char* const kCategories[] = {"Piano", "E.Piano", "Clavier", "Organ", "Strings",
                                              "Brass", "Synth",   "Guitar",  "Drums", "Misc"};
    grid.GetCaption = [](int value, int index) {
        const int i = (value - 1) % 10;
        return index == 0   ? QString::number(value)
               : index == 1 ? QString::fromLatin1(kNames[i])
                            : QString::fromLatin1(kCategories[i]);
    };
    grid.GetCatM = [](int value) { return (value - 1) % 10 + 1; };
    grid.GetCatS = [](int value) { return (value - 1) / 10 % 3; };
    std::vector<int> values{0};
    for (int v = 1; v <= 128; ++v)
        values.push_back(v);
    grid.ChangeMode(1, values, 128, QStringLiteral("Bank A"));
    grid.SetValue(6, false);

    const QImage image = Gallery::Render(grid, QStringLiteral("ProgramGrid"));
    ExpectNoTextCut(&grid);
    ASSERT_EQ(image.size(), QSize(400, 424));
    // Heading ramp, its first line grey 9.
    EXPECT_EQ(image.pixel(390, 2), qRgb(9, 9, 9));
    // The selection bar under row 5's number, the fixed column elsewhere.
    const int selectedTop = 24 + 5 * 20;
    EXPECT_EQ(image.pixel(5, selectedTop + 3), qRgb(0x69, 0x69, 0x69));
    EXPECT_EQ(image.pixel(5, 24 + 3 * 20 + 3), qRgb(0x33, 0x33, 0x33));
    // Each row's icon frame is black at the icon column's left edge.
    EXPECT_EQ(image.pixel(3 + 44, 24 + 2 * 20 + 5), qRgb(0, 0, 0));
    // The scroll strip: outline, then the gradient's second column.
    EXPECT_EQ(image.pixel(400 - 17, 300), qRgb(0x38, 0x3A, 0x41));
    EXPECT_EQ(image.pixel(400 - 16, 300), qRgb(50, 50, 59));
    // A raised name cell's top edge is lighter than its sunken one on the selection.
    EXPECT_NE(image.pixel(3 + 86 + 5, 24 + 3 * 20), image.pixel(3 + 86 + 5, selectedTop));
}

// The MIDI Setup window's channel picker showing channel 10.
TEST(GridsGallery, ChannelPicker) {
    MChannelClass picker;
    picker.resize(100, 16);
    picker.Open();
    picker.SetChannel(9);
    const QImage image = Gallery::Render(picker, QStringLiteral("ChannelPicker"));
    ExpectNoTextCut(&picker);
    ASSERT_EQ(image.size(), QSize(110, 18));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0xB6, 0xB6, 0xB6));
    EXPECT_EQ(image.pixel(100, 9), qRgb(0xC0, 0xC0, 0xC0));
}

// A panel's vertical skinned bar a third of the way down, and the horizontal
// form with a caption on its thumb, side by side.
TEST(GridsGallery, SkinnedScrollBars) {
    QWidget panel;
    panel.resize(240, 200);
    auto* vertical = new LscrollClass(&panel);
    vertical->setGeometry(0, 0, 16, 200);
    vertical->SetPosition(33, false);
    auto* horizontal = new LscrollClass(&panel);
    horizontal->Orient = 1;
    horizontal->setGeometry(30, 0, 200, 16);
    horizontal->SetPosition(50, false);
    horizontal->GetCaption = [] { return QStringLiteral("50"); };
    const QImage image = Gallery::Render(panel, QStringLiteral("SkinnedScrollBars"));
    ExpectNoTextCut(&panel);
    ASSERT_EQ(image.size(), QSize(240, 200));
    // The vertical track below the thumb, and the horizontal track's outline.
    EXPECT_EQ(image.pixel(8, 170), qRgb(0x53, 0x53, 0x53));
    EXPECT_EQ(image.pixel(30 + 16 + 2, 0), qRgb(0x40, 0x40, 0x40));
}
