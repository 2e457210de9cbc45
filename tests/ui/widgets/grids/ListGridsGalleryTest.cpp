#include "ui/widgets/canvas/KeyZoneClass.h"
#include "ui/widgets/grids/VptGridControl.h"
#include "ui/widgets/grids/VtxGridControl.h"

#include "platform/Graphics.h"
#include "support/Gallery.h"
#include "support/TextFits.h"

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
    ExpectNoTextCut(&window);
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
    ExpectNoTextCut(&grid);
    ASSERT_EQ(image.size(), QSize(330, 404));
    // Heading gradient, a raised and a pressed face of column 1, the strip with its thumb.
    EXPECT_EQ(image.pixel(300, 3), qRgb(14, 14, 14));
    EXPECT_EQ(image.pixel(43 + 30, 24 + 20 * 3 + 5), qRgb(37, 37, 37));
    EXPECT_EQ(image.pixel(43 + 30, 24 + 20 * 5 + 5), qRgb(32, 32, 32));
    EXPECT_EQ(image.pixel(330 - 17 + 8, 400), qRgb(29, 29, 38));
}

TEST(GridsGallery, VptGridControl) {
    // A program's virtual-parameter table: 14 entries, the second selected.
    VptGridControl table;
    table.RowHeight = 36;
    table.Initialize({0, 40, 340, 85, 120, 50, 200, 0, 0}, 9);
    table.resize(835 + 24, 400);
    table.ResizeMe(397, 0);
    table.Rows = 14;
    table.ColType[6] = 1;
    for (size_t c = 0; c < 9; ++c) {
        table.Color_Back[c] = qRgb(0, 0, 0);
        table.Color_BackSel[c] = qRgb(0x40, 0x40, 0x40);
        table.Color_Fore[c] = table.Color_ForeSel[c] = qRgb(0xEA, 0xEA, 0xEA);
        table.ColCentred[c] = true;
    }
    table.Color_Back[0] = qRgb(0x40, 0x40, 0x40);
    table.ColCentred[2] = table.ColCentred[4] = false;
    table.Color_Fore[3] = table.Color_ForeSel[3] = qRgb(0x81, 0x81, 0x81);
    table.SetRow(1);
    static const char* const kNames[] = {"Filter Cutoff", "Resonance", "Attack", "Release", "Detune"};
    table.GetVPCaption = [](int row, int column) {
        switch (column) {
        case 1:
            return QString::number(row + 1);
        case 2:
            return QString::fromLatin1(kNames[row % 5]);
        case 3:
            return QStringLiteral("L%1").arg(row % 4 + 1);
        case 4:
            return QStringLiteral("Layer param");
        case 5:
            return QStringLiteral("%1").arg(row * 7 % 128);
        case 6:
            return QString::number(row * 7 % 128);
        default:
            return QString();
        }
    };
    table.GetPicture = [](Graphics& g, int, int row) {
        g.setForeColor(qRgb(0x20, 0x22, 0x26));
        g.fillRect(10, 8, 180, 8);
        g.setForeColor(qRgb(0x4A, 0x8C, 0xC8));
        g.fillRect(10, 8, 180 * (row * 7 % 128) / 127, 8);
    };
    const QImage image = Gallery::Render(table, QStringLiteral("VptGridControl"));
    ExpectNoTextCut(&table);
    ASSERT_EQ(image.size(), QSize(859, 360));
    EXPECT_EQ(image.pixel(400, 36 + 3), qRgb(0x40, 0x40, 0x40));           // the selected row
    EXPECT_EQ(image.pixel(380, 20), qRgb(0x72, 0x72, 0x72));               // the line right of column 2
    EXPECT_EQ(image.pixel(635 + 11, 36 * 3 + 10), qRgb(0x4A, 0x8C, 0xC8)); // a slider
    EXPECT_EQ(image.pixel(859 - 18 + 8, 350), qRgb(29, 29, 38));           // the scroll track
}
