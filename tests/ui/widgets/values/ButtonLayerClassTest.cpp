/*
 * Drives a layer strip through its setters and synthetic mouse events, then judges it by its
 * public fields, its signals and pixels of the rendered image. The fixture swaps in its own keymap
 * store and LED pictures before the strip exists, so the tests depend on no loaded instrument.
 * Pixel positions are mostly written as an area's origin plus an offset inside it, which shows
 * which part of the strip a failing probe belongs to. Mouse tests pair a press with a release,
 * because the strip keeps a pressed state between the two and decides about the click only at the
 * release.
 */
#include "ui/widgets/values/ButtonLayerClass.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/ObjKeyMapClass.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/GridEvents.h"
#include "support/ScopedLeds.h"
#include "support/ScopedValue.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Visual_Par_Module.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

// A strip of the program window's layer summary, with the LED sets loaded
// for the test only.
struct StripFixture {
    // Members are built in the order written, so the LED pictures and the store are in place
    // before the strip is constructed, and they outlive it.
    ScopedLeds leds;
    // The stored keymaps the strip names: 123 "Keymap 123" and 5; 9000 is past the store.
    ScopedValue<std::shared_ptr<NQ1Class>> store{Declaration_Module::NQ1OBJ, std::make_shared<NQ1Class>()};
    // Must stay above the strip: the strip is a child of this widget but not on the heap. Being
    // destroyed first, it leaves the host's child list; the other way round the host would delete
    // a member.
    QWidget host;
    ButtonLayerClass strip{&host};

    explicit StripFixture(int index = 0) {
        // Only these two ids get data. Any other id inside the store, such as 7, stands for an
        // empty slot.
        for (int id : {123, 5}) {
            ObjKeyMapClass& keymap = *Declaration_Module::NQ1OBJ->KeyMap[size_t(id)];
            keymap.DATA = MemoryBlock(40);
            keymap.ReName(QByteArray("Keymap ") + QByteArray::number(id));
        }
        host.resize(900, 40);
        strip.resize(854, 34);
        // The base colour from which the pressed edges are derived: 96 is added for the light
        // ones, giving 106, 106, 124, and taken off for the dark ones, which clamp at 0.
        strip.RC = 10;
        strip.GC = 10;
        strip.BC = 28;
        strip.Index = index;
        strip.Open();
    }
};

// True when at least one pixel of the area has both red and green above 200; blue is not looked
// at, so yellowish text counts too. The area must lie inside the image.
bool lightTextIn(const QImage& image, const QRect& area) {
    // QRect's bottom() and right() are the last row and column inside it, hence the inclusive
    // loops: QRect(14, 3, 55, 12) covers x 14 to 68 and y 3 to 14.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) > 200)
                return true;
    return false;
}

} // namespace

// Index 0 and 31 draw light text in the label area, while -1 leaves it without any.
TEST(ButtonLayerClass, LabelNamesTheLayerOfItsPlaceInTheRow) {
    const struct {
        int index;
        bool label;
    } cases[] = {{0, true}, {31, true}, {-1, false}};
    for (const auto& c : cases) {
        StripFixture f(c.index);
        EXPECT_EQ(lightTextIn(render(f.strip), QRect(14, 3, 55, 12)), c.label) << c.index;
    }
}

TEST(ButtonLayerClass, NameFallsBackToTheFirstKeymapsName) {
    StripFixture f;
    f.strip.Set_KeyMap(0, 123);
    EXPECT_EQ(f.strip.CapKeyMap[0], QStringLiteral("123 Keymap 123"));
    EXPECT_EQ(f.strip.mCapName, QStringLiteral("Keymap 123"));
    f.strip.Set_NameCap(QStringLiteral("   (unnamed)"));
    EXPECT_EQ(f.strip.CapName, QStringLiteral("Keymap 123"));
    f.strip.Set_NameCap(QStringLiteral("Strings"));
    EXPECT_EQ(f.strip.CapName, QStringLiteral("Strings"));
    f.strip.Set_KeyMap(1, 0);
    EXPECT_TRUE(f.strip.CapKeyMap[1].isEmpty());
    EXPECT_EQ(f.strip.mCapName, QStringLiteral("Keymap 123"));
    f.strip.Set_KeyMap(0, 0);
    EXPECT_TRUE(f.strip.CapKeyMap[0].isEmpty());
    f.strip.Set_NameCap(QStringLiteral("   "));
    EXPECT_TRUE(f.strip.CapName.isEmpty());
    // Ids beyond the store and empty slots show their number alone; other lines are refused.
    f.strip.Set_KeyMap(1, 9000);
    f.strip.Set_KeyMap(0, 7);
    f.strip.Set_KeyMap(2, 5);
    EXPECT_EQ(f.strip.CapKeyMap[1], QStringLiteral("9000 "));
    EXPECT_EQ(f.strip.CapKeyMap[0], QStringLiteral("7 "));
}

// The arrays read as x, y pairs from element 1 on. Each time widens its own section: 100 adds 9,
// so x runs 1, 10, 19, 28, and 255 adds 24, so it runs 1, 25, 49, 73. The outline stays at y 12 up
// to x1, peaks at x2 and is back at 12 at x3. The two envelopes differ only in the peak's row, 1
// against 0.
TEST(ButtonLayerClass, EnvelopeShapesFromTheAsrTimes) {
    const struct {
        int d, a, r, x1, x2, x3;
    } cases[] = {{0, 0, 0, 1, 1, 1}, {100, 100, 100, 10, 19, 28}, {255, 255, 255, 25, 49, 73}};
    for (const auto& c : cases) {
        StripFixture f;
        f.strip.Set_ASR(c.d, c.a, c.r, c.d, c.a, c.r);
        EXPECT_EQ(f.strip.AX1,
                  (std::array<int, 15>{0, 1, 16, 1, 12, c.x1, 12, c.x2, 1, c.x3, 12, 68, 12, 68, 16}));
        EXPECT_EQ(f.strip.AX2,
                  (std::array<int, 15>{0, 1, 16, 1, 12, c.x1, 12, c.x2, 0, c.x3, 12, 68, 12, 68, 16}));
    }
}

TEST(ButtonLayerClass, AreasDrawnAtTheirPlaces) {
    StripFixture f;
    f.strip.Set_KeyZone(60, 60);
    f.strip.Set_ASR(100, 100, 100, 100, 100, 100);
    // Without a gain text the probes in that field meet its bevel and not a character.
    f.strip.Set_Gain(QString());
    const QImage image = render(f.strip);
    EXPECT_EQ(image.pixel(5, 5), qRgb(0x14, 0x16, 0x18)); // margins
    EXPECT_EQ(image.pixel(850, 30), qRgb(0x14, 0x16, 0x18));
    EXPECT_EQ(image.pixel(385 + 25, 15 + 5), qRgb(20, 20, 20)); // the gain field's bevel, row 5
    EXPECT_EQ(qAlpha(image.pixel(385 + 49, 15 + 13)), 255);     // its corner shows the strip beneath
    EXPECT_EQ(image.pixel(465 + 125, 8 + 2), Pictures::uOct127()->pixel(125, 2)); // the one bright key
    EXPECT_EQ(image.pixel(755 + 40, 5), qRgb(0x13, 0x14, 0x15));                  // the envelope frame
    // Times of 100 put the last moving point at x 28, so at x 60 the outline is flat between y 12
    // and its base at 16. Row 14 is therefore inside the band and row 4 is above it.
    EXPECT_EQ(image.pixel(755 + 3 + 60, 5 + 3 + 14), qRgb(0x4B, 0x4B, 0x4B));     // ASR 1's band
    EXPECT_EQ(image.pixel(755 + 3 + 60, 5 + 3 + 4), qRgb(0x2D, 0x38, 0x40));      // above it
    EXPECT_EQ(image.pixel(75 + 149, 9 + 5), qRgb(0x5B, 0x5B, 0x5B));              // name caption edge
    EXPECT_EQ(image.pixel(235 + 60, 7), image.pixel(235 + 110, 17)); // keymap captions on one flat colour
}

// Both ends have to be in the body: a press outside is not taken, and a later release inside then
// does not click. On the left x 70 still clicks and 69 does not; on the right 833 does and 840
// does not.
TEST(ButtonLayerClass, PressAreasAndClickOnRelease) {
    const struct {
        QPoint press, release;
        bool taken, clicks;
    } cases[] = {
        {{100, 10}, {100, 10}, true, true},  {{100, 10}, {60, 25}, true, false},
        {{100, 10}, {10, 5}, true, false},   {{100, 10}, {840, 10}, true, false},
        {{100, 10}, {900, 10}, true, false}, {{100, 10}, {833, 10}, true, true},
        {{40, 10}, {100, 10}, false, false}, {{60, 25}, {100, 10}, false, false},
        {{70, 30}, {70, 30}, true, true},    {{100, 10}, {69, 21}, true, false},
    };
    for (const auto& c : cases) {
        // A new strip per case, so no pressed state or signal count carries over.
        StripFixture f;
        QSignalSpy clicks(&f.strip, &ButtonLayerClass::Click);
        press(f.strip, c.press.x(), c.press.y());
        EXPECT_EQ(f.strip.MDown, c.taken) << c.press.x() << "," << c.press.y();
        release(f.strip, c.release.x(), c.release.y());
        EXPECT_FALSE(f.strip.MDown);
        EXPECT_EQ(clicks.count(), c.clicks ? 1 : 0) << c.release.x() << "," << c.release.y();
    }
}

TEST(ButtonLayerClass, PressedBodySinksWithLightBottomAndRightEdges) {
    StripFixture f;
    const QImage up = render(f.strip);
    press(f.strip, 100, 10);
    const QImage down = render(f.strip);
    // The edges probed here lie at x 10 and 843 and at y 0 and 33, so the pressed body is inset by
    // ten pixels at the sides and fills the height of 34.
    EXPECT_EQ(down.pixel(10, 10), qRgb(0, 0, 0));                    // dark left edge (base - 96, clamped)
    EXPECT_EQ(down.pixel(100, 0), qRgb(0, 0, 0));                    // and top
    EXPECT_EQ(down.pixel(843, 10), qRgb(106, 106, 124));             // light right edge
    EXPECT_EQ(down.pixel(100, 33), qRgb(106, 106, 124));             // and bottom
    EXPECT_EQ(down.pixel(466 + 1, 8 + 5 + 1), up.pixel(466, 8 + 5)); // content one right and down
    release(f.strip, 100, 10);
    // Compares the whole image, so anything left over from the pressed look would fail here.
    EXPECT_EQ(render(f.strip), up);
}

TEST(ButtonLayerClass, LedsToggleAndReportWithoutRedrawingUntilTheHostAnswers) {
    StripFixture f;
    f.host.show();
    QSignalSpy mutes(&f.strip, &ButtonLayerClass::PopMute), solos(&f.strip, &ButtonLayerClass::PopSolo);
    // Two clicks on the same LED report 1 and then 0: the signal carries the new state, not the
    // old one.
    click(f.strip, 25, 25);
    click(f.strip, 25, 25);
    click(f.strip, 50, 22);
    EXPECT_EQ(mutes.count(), 2);
    EXPECT_EQ(mutes.at(0).at(0).toInt(), 1);
    EXPECT_EQ(mutes.at(1).at(0).toInt(), 0);
    ASSERT_EQ(solos.count(), 1);
    EXPECT_EQ(solos.at(0).at(0).toInt(), 1);
    // The click itself has already stored the state, before the host calls any setter.
    EXPECT_EQ(f.strip.Solo, 1);
    f.strip.Set_Mute(1);
    EXPECT_EQ(render(f.strip).pixel(20 + 7, 20 + 5), Visual_Par_Module::LedRdm[1]->pixel(7, 5));
    f.strip.Set_Mute(3); // no such LED
    EXPECT_EQ(f.strip.Mute, 1);
    // Hidden: stored, shown at the next paint after ShowMe.
    f.strip.HideMe();
    // Hiding parks the strip left of the host as a sliver five pixels wide, so ShowMe has to bring
    // back both the place and the size.
    EXPECT_EQ(f.strip.geometry().x(), -100);
    EXPECT_EQ(f.strip.width(), 5);
    // The earlier click left Solo at 1. The unlit picture checked after ShowMe therefore proves
    // that this hidden change reached the paint.
    f.strip.Set_Solo(0);
    EXPECT_EQ(f.strip.Solo, 0);
    f.strip.ShowMe();
    EXPECT_EQ(f.strip.geometry(), QRect(30, 0, 854, 34));
    EXPECT_EQ(render(f.strip).pixel(45 + 7, 20 + 5), Visual_Par_Module::LedYem[0]->pixel(7, 5));
}

TEST(ButtonLayerClass, ContextualPressAsksForTheMenuAndTheChooserBlocksEveryPress) {
    StripFixture f;
    QSignalSpy pops(&f.strip, &ButtonLayerClass::Pop), clicks(&f.strip, &ButtonLayerClass::Click),
        mutes(&f.strip, &ButtonLayerClass::PopMute);
    press(f.strip, 300, 12, Qt::RightButton);
    release(f.strip, 300, 12, Qt::RightButton);
    ASSERT_EQ(pops.count(), 1);
    EXPECT_EQ(pops.at(0), (QList<QVariant>{300, 12}));
    EXPECT_TRUE(clicks.isEmpty());

    // Puts the flag back when the test ends; left at 1 it would block the presses of later tests.
    ScopedValue chooser(Declaration_Module::WinCopyLayer_Win, 1);
    press(f.strip, 300, 12, Qt::RightButton);
    click(f.strip, 25, 25);
    click(f.strip, 100, 10);
    // Still the one request from before the chooser was opened.
    EXPECT_EQ(pops.count(), 1);
    EXPECT_TRUE(mutes.isEmpty());
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_EQ(f.strip.Mute, 0);
}

TEST(ButtonLayerClass, HoverNamesTheLeds) {
    StripFixture f;
    // One strip serves all the cases in turn, so the empty tips after "Solo" also show that
    // leaving an LED clears the tip. Row 20 gives no tip although the LED picture starts there.
    const struct {
        int x, y;
        const char* tip;
    } cases[] = {{25, 25, "Mute"}, {50, 25, "Solo"}, {25, 20, ""}, {300, 10, ""}};
    for (const auto& c : cases) {
        GridEvents::hover(f.strip, c.x, c.y);
        EXPECT_EQ(f.strip.toolTip(), QString::fromLatin1(c.tip)) << c.x << "," << c.y;
    }
}
