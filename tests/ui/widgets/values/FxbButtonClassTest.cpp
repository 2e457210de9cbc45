// The two faces of an effect preset button: edges where the pressed look
// lights the other sides, and texts one pixel right and down when pressed.
#include "platform/Graphics.h"
#include "support/PixelProbe.h"
#include "ui/widgets/values/FxbButtonClass.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

QImage face(const std::function<void(Graphics&)>& paint) {
    QImage image(185, 20, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 0));
    QPainter p(&image);
    Graphics g(p, 185, 20);
    paint(g);
    p.end();
    return image;
}

bool white(QRgb p) {
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
}

} // namespace

TEST(FxbButtonFaces, EdgesAndTextsOfTheUpAndDownLooks) {
    const QImage up = face([](Graphics& g) { FXPresetNamesModule::FXP_PicUp(g, "Big Hall", "RVRB"); });
    const QImage down = face([](Graphics& g) { FXPresetNamesModule::FXP_PicDn(g, "Big Hall", "RVRB"); });
    struct Edge {
        const QImage* image;
        int x, y;
        QRgb colour;
    };
    const Edge edges[] = {
        {&up, 100, 0, qRgb(107, 124, 130)},  {&up, 100, 1, qRgb(75, 92, 98)},   {&up, 1, 10, qRgb(75, 92, 98)},
        {&up, 100, 18, qRgb(203, 220, 226)}, {&up, 183, 10, qRgb(203, 220, 226)}, {&up, 100, 19, qRgb(39, 39, 39)},
        {&up, 184, 10, qRgb(39, 39, 39)},    {&down, 100, 19, qRgb(107, 124, 130)},
        {&down, 184, 10, qRgb(107, 124, 130)}, {&down, 0, 10, qRgb(171, 188, 194)},
        {&down, 100, 0, qRgb(171, 188, 194)},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(testing::Message() << (e.image == &up ? "up " : "down ") << e.x << "," << e.y);
        EXPECT_EQ(e.image->pixel(e.x, e.y) & 0xFFFFFF, e.colour & 0xFFFFFF);
    }
    // The name in white beside the category plate, moved by one pixel when pressed.
    const QRect inner(2, 2, 180, 16);
    const QRect name = PixelProbe::Bounds(up, white, inner);
    ASSERT_FALSE(name.isEmpty());
    EXPECT_GE(name.left(), 65);
    EXPECT_EQ(PixelProbe::Bounds(down, white, inner.translated(1, 1) & inner), name.translated(1, 1));
}
