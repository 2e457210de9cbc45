#include "ui/widgets/KeyZoneClass.h"
#include "ui/widgets/VtxGridControl.h"

#include "support/Gallery.h"

#include <gtest/gtest.h>

// The key-zone keyboard and the grids as a user sees them, with small fixtures.

TEST(GridsGallery, KeyZoneClass) {
    // The key-zones window: one row per layer of a three-layer program.
    QWidget window;
    window.resize(631, 93);
    window.setStyleSheet(QStringLiteral("background: #202020"));
    auto* zones = new KeyZoneClass(&window);
    zones->move(35, 0);
    zones->ChannelCount = 3;
    zones->Open();
    zones->SetValueLR(0, 59, 0);
    zones->SetValueLR(1, 84, 60);
    zones->SetValueLR(2, 127, 36);
    zones->CurIndex = 1;
    ASSERT_EQ(zones->size(), QSize(596, 93));
    const QImage image = Gallery::Render(window, QStringLiteral("KeyZoneClass"));
    // Row 1's handles sit on C4 and C6.
    const int y = KeyZoneClass::kRowsTop + KeyZoneClass::kRowPitch + 2;
    EXPECT_EQ(image.pixel(35 + 35 + KeyZoneClass::GetPos(60) + 2, y), qRgb(0x7F, 0x7F, 0x7F));
    EXPECT_EQ(image.pixel(35 + 35 + KeyZoneClass::GetPos(84) + 2, y), qRgb(0x7F, 0x7F, 0x7F));
    // Label boxes are black; the host shows between them and the bar.
    EXPECT_EQ(image.pixel(35 + 1, KeyZoneClass::kRowsTop + 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(35 + 34, KeyZoneClass::kRowsTop + 5), qRgb(0x20, 0x20, 0x20));
}

TEST(GridsGallery, VtxGridControl) {
    // The librarian's bank list: 128 programs, the fifth to seventh selected.
    VtxGridControl grid;
    grid.resize(330, 404);
    grid.HeadHeight = 24;
    grid.RowHeight = 20;
    grid.DisplayType = 2;
    grid.MultiSelect = true;
    grid.Initialize(40, 160, 100, 3, qRgb(0x14, 0x16, 0x18));
    grid.SetCustomColors(1, false);
    grid.ChangeMode(0, {}, 128, QStringLiteral("Bank 1: User Programs"));
    static const char* const kNames[] = {"Grand Piano", "Warm Pad", "Slap Bass", "Brass Stab", "Glass Bells"};
    static const char* const kCategories[] = {"PIANO", "PAD", "BASS", "BRASS", "BELL"};
    grid.GetCaption = [](int value, int column) {
        if (column == 0)
            return QString::number(value);
        return QString::fromLatin1(column == 1 ? kNames[value % 5] : kCategories[value % 5]);
    };
    grid.setRow(4);
    grid.RowSel = 6;
    const QImage image = Gallery::Render(grid, QStringLiteral("VtxGridControl"));
    ASSERT_EQ(image.size(), QSize(330, 404));
    // Heading gradient, a raised and a pressed face of column 1, the strip with its thumb.
    EXPECT_EQ(image.pixel(300, 3), qRgb(14, 14, 14));
    EXPECT_EQ(image.pixel(43 + 30, 24 + 20 * 3 + 5), qRgb(37, 37, 37));
    EXPECT_EQ(image.pixel(43 + 30, 24 + 20 * 5 + 5), qRgb(32, 32, 32));
    EXPECT_EQ(image.pixel(330 - 17 + 8, 400), qRgb(29, 29, 38));
}
