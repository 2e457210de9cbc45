/*
 * Drives AlgClass with a stub renderer and checks its painting, its presses and what it reports.
 * The widget gets its diagram through the Renderer callable, draws it at (4, 3) inside a sunken
 * frame, and hands presses to GetBox in picture coordinates. A hit comes back out as ShowMenu,
 * while DisplayAlg reports block starts through SetEvent. Renderer may be unset: the frame is then
 * drawn alone and DisplayAlg emits nothing.
 */
#include "ui/widgets/canvas/AlgClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

// A diagram of two blocks: slots 0 and 1 form one block over x 0..219 of
// the picture, slot 2 one over x 240..439 (layout type 3: slot 3 starts none).
class TwoBlocks : public AlgDiagramRenderer {
public:
    TwoBlocks() : picture(440, 82) {
        picture.graphics().setForeColor(qRgb(0x20, 0x80, 0x40));
        picture.graphics().fillRect(0, 0, 440, 82);
    }
    Picture* diagram() override { return &picture; }
    bool blockBeginsAt(int slot) const override { return slot == 0 || slot == 2; }
    int GetBox(int x, int y) const override {
        asked << QPoint(x, y);
        // Rows 10 and 70 still count as inside. With the picture 3 pixels down, widget row 13 is
        // the first that hits.
        if (y < 10 || y > 70)
            return -1;
        if (x >= 0 && x <= 219)
            return 0;
        if (x >= 240 && x <= 439)
            return 2;
        return -1;
    }
    Picture picture;
    // Mutable because GetBox is const yet has to log the points it was asked about.
    mutable QList<QPoint> asked;
};

} // namespace

TEST(AlgClass, SunkenFrameAroundTheDiagram) {
    AlgClass view;
    view.resize(464, 90);
    QImage image = render(view); // no renderer yet: the frame only
    EXPECT_EQ(image.pixel(200, 0), qRgb(0x13, 0x14, 0x15));
    EXPECT_EQ(image.pixel(200, 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(200, 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(200, 87), qRgb(0x38, 0x39, 0x36));
    EXPECT_EQ(image.pixel(200, 88), qRgb(0x41, 0x42, 0x44));
    EXPECT_EQ(image.pixel(200, 89), qRgb(0x30, 0x31, 0x33));
    EXPECT_EQ(image.pixel(463, 40), qRgb(0x30, 0x31, 0x33));
    EXPECT_EQ(image.pixel(200, 40), qRgb(0x0B, 0x0B, 0x0B));

    auto renderer = std::make_shared<TwoBlocks>();
    view.Renderer = [renderer] { return renderer; };
    image = render(view);
    EXPECT_EQ(image.pixel(4, 3), qRgb(0x20, 0x80, 0x40));
    // Last pixel of the 440 x 82 picture: 4 + 439 = 443 and 3 + 81 = 84.
    EXPECT_EQ(image.pixel(443, 84), qRgb(0x20, 0x80, 0x40));
    EXPECT_EQ(image.pixel(3, 40), qRgb(0x0B, 0x0B, 0x0B));
}

TEST(AlgClass, PressOnABlockAsksForItsMenuInDiagramCoordinates) {
    AlgClass view;
    view.resize(464, 90);
    auto renderer = std::make_shared<TwoBlocks>();
    view.Renderer = [renderer] { return renderer; };
    QSignalSpy menus(&view, &AlgClass::ShowMenu);
    // The cases sit on the block edges. Widget x 223 is picture x 219, the last column of block 0;
    // 224 gives 220, in the gap; 244 gives 240, where slot 2 starts. Row 12 becomes 9 and misses.
    // The signal carries the widget x, not the picture x.
    const struct {
        int x, y, block;
    } cases[] = {{10, 40, 0},  {150, 40, 0}, {223, 40, 0},  {224, 40, -1}, {243, 40, -1},
                 {244, 40, 2}, {3, 40, -1},  {100, 12, -1}, {100, 13, 0}};
    for (const auto& c : cases) {
        menus.clear();
        press(view, c.x, c.y);
        release(view, c.x, c.y);
        if (c.block < 0) {
            EXPECT_TRUE(menus.isEmpty()) << c.x << "," << c.y;
        } else {
            ASSERT_EQ(menus.count(), 1) << c.x << "," << c.y;
            EXPECT_EQ(menus.at(0), (QList<QVariant>{c.x, c.block}));
        }
    }
    EXPECT_EQ(renderer->asked.first(), QPoint(6, 37)); // the picture sits at (4, 3)
}

TEST(AlgClass, DisplayAlgTellsWhichSlotsBeginABlock) {
    AlgClass view;
    view.resize(440, 90);
    QSignalSpy told(&view, &AlgClass::SetEvent);
    view.DisplayAlg(); // no renderer: nothing to tell
    EXPECT_TRUE(told.isEmpty());
    auto renderer = std::make_shared<TwoBlocks>();
    view.Renderer = [renderer] { return renderer; };
    view.DisplayAlg();
    ASSERT_EQ(told.count(), 1);
    // The flags stand for slots 1 to 3. Slot 0 begins a block too but is not reported, so the
    // first flag is false.
    EXPECT_EQ(told.at(0), (QList<QVariant>{false, true, false}));
}
