#include "ui/widgets/KeyZoneClass.h"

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
