/*
 * Checks a zone strip with a text row for program, category and channel above a keyboard that
 * shows the key range. SetZone takes five values, looks the program up in the bound store and
 * redraws the whole strip, so a Store must exist before SetZone is called for the names to be
 * found. The mouse part checks that a press draws the strip sunken and that a click counts only
 * when the button comes up inside.
 */
#include "ui/widgets/canvas/ZoneSumClass.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/Program_Banks_Module.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/ScopedValue.h"
#include "ui/widgets/skin/Pictures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

// A store with program 5 "Warm Pad 5" of main category 3, "PADS".
struct Store {
    // Must stay above bound, which is initialised from it: members are built in the order they are
    // declared.
    std::shared_ptr<NQ1Class> store = std::make_shared<NQ1Class>();
    ScopedValue<std::shared_ptr<NQ1Class>> bound{Declaration_Module::NQ1OBJ, store};
    ScopedValue<QString> category{Program_Banks_Module::CategoryPrg_M[3], QStringLiteral("PADS")};
    Store() {
        ObjProgramClass& p = *store->Program[5];
        p.DATA = MemoryBlock(400);
        p.ReName("Warm Pad 5");
        p.ReCatM(3);
    }
};

void layOut(ZoneSumClass& strip) {
    strip.resize(336, 38);
    strip.Open();
}

// First and last keyboard column (of the 269) showing the bright keyboard.
QPair<int, int> brightSpan(const QImage& image) {
    const QImage bright = Pictures::uOct127()->composed().convertToFormat(QImage::Format_ARGB32);
    const QImage dark = Pictures::uOct127drk()->composed().convertToFormat(QImage::Format_ARGB32);
    int first = -1, last = -1;
    for (int c = 0; c < 269; ++c) {
        bool differs = false, matches = true;
        for (int y = 0; y < 18; ++y) {
            differs = differs || bright.pixel(c, y) != dark.pixel(c, y);
            // The keyboard lies at (33, 19) in the strip, below the text row.
            matches = matches && image.pixel(33 + c, 19 + y) == bright.pixel(c, y);
        }
        if (differs && matches) {
            if (first < 0)
                first = c;
            last = c;
        }
    }
    return {first, last};
}

} // namespace

TEST(ZoneSumClass, ZoneValuesGiveProgramChannelAndKeyRange) {
    ZoneSumClass strip;
    layOut(strip);
    Store store;
    // The values are the program's high and low byte, the low and high key, and the channel: 0 *
    // 256 + 5 is program 5.
    strip.SetZone({0, 5, 36, 96, 1});
    EXPECT_EQ(strip.mProgName, QStringLiteral("Warm Pad 5"));
    EXPECT_EQ(strip.mCatM, QStringLiteral("PADS"));
    EXPECT_EQ(strip.mChan, QStringLiteral("Chn: 1"));
    EXPECT_EQ(strip.KeyL, 36);
    EXPECT_EQ(strip.MvalueR, 96);
    const QImage image = render(strip);
    EXPECT_EQ(brightSpan(image), qMakePair(75, 200));
    EXPECT_EQ(image.pixel(100, 0), qRgb(0, 0, 0)); // the LCD row's frame
    EXPECT_EQ(image.pixel(100, 16), qRgb(0xD3, 0xD3, 0xD3));
    EXPECT_EQ(image.pixel(16, 22), strip.LabP->pixel(16, 3));

    // Program 2 * 256 + 3, an empty slot, has no name; ids above the store's last neither.
    strip.SetZone({2, 3, 60, 60, 16});
    EXPECT_TRUE(strip.mProgName.isEmpty());
    EXPECT_TRUE(strip.mCatM.isEmpty());
    // 0x20 * 256 + 1 gives 8193. The key range 60..59 is upside down, so the keyboard lights
    // nothing.
    strip.SetZone({0x20, 0x01, 60, 59, 16});
    EXPECT_TRUE(strip.mProgName.isEmpty());
    EXPECT_TRUE(strip.mCatM.isEmpty());
    EXPECT_EQ(brightSpan(render(strip)), qMakePair(-1, -1));
}

TEST(ZoneSumClass, EachZoneRedrawsTheWholeStrip) {
    Store store;
    ZoneSumClass reused, fresh;
    for (ZoneSumClass* strip : {&reused, &fresh})
        layOut(*strip);
    // The first zone lights the whole keyboard and has another channel. If the second did not
    // paint over all of it, the picture would differ from that of the strip which never showed it.
    reused.SetZone({0, 9, 0, 127, 3});
    reused.SetZone({0, 5, 48, 50, 2});
    fresh.SetZone({0, 5, 48, 50, 2});
    EXPECT_EQ(render(reused), render(fresh));
}

TEST(ZoneSumClass, PressShowsItSunkenAndAReleaseInsideClicks) {
    ZoneSumClass strip;
    layOut(strip);
    strip.SetZone({0, 1, 36, 96, 1});
    QSignalSpy clicks(&strip, &ZoneSumClass::Click), pops(&strip, &ZoneSumClass::Pop);
    press(strip, 100, 10);
    QImage image = render(strip);
    // Sunken means dark lines at the top and left and light ones at the bottom and right.
    EXPECT_EQ(image.pixel(100, 0), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixel(0, 20), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixel(100, 37), qRgb(0xCC, 0xCC, 0xCC));
    EXPECT_EQ(image.pixel(335, 20), qRgb(0xCC, 0xCC, 0xCC));
    release(strip, 100, 10);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(render(strip).pixel(100, 0), qRgb(0, 0, 0));
    press(strip, 100, 10);
    // 400 is beyond the strip's 336 columns: no click is sent, but the pressed state must still
    // end.
    release(strip, 400, 10);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(strip.mDown);
    // Contextual: Pop only, never sunken.
    press(strip, 100, 10, Qt::RightButton);
    EXPECT_EQ(pops.count(), 1);
    EXPECT_FALSE(strip.mDown);
    EXPECT_EQ(render(strip).pixel(100, 0), qRgb(0, 0, 0));
    EXPECT_EQ(clicks.count(), 1);
}
