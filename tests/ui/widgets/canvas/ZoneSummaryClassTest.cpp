/*
 * Checks a wide one-line strip that shows a zone's number, program, channel and key range, and
 * marks notes on its keyboard. SetZone reads the program from the bound store and draws the
 * picture; SetKeyNoteSm then draws marks into that picture, and ResetKeys restores what was there
 * before. Most checks read the strip's own image() rather than a rendering of the widget, so they
 * see the drawing right after each call.
 */
#include "ui/widgets/canvas/ZoneSummaryClass.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/Program_Banks_Module.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/PixelProbe.h"
#include "support/ScopedValue.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A store with program 200 "Warm Pad" of main category 3, "Pads".
struct Store {
    // Declared first because bound takes its value from it.
    std::shared_ptr<NQ1Class> store = std::make_shared<NQ1Class>();
    ScopedValue<std::shared_ptr<NQ1Class>> bound{Declaration_Module::NQ1OBJ, store};
    ScopedValue<QString> category{Program_Banks_Module::CategoryPrg_M[3], QStringLiteral("Pads")};
    Store() {
        ObjProgramClass& p = *store->Program[200];
        p.DATA = MemoryBlock(400);
        p.ReName("Warm Pad");
        p.ReCatM(3);
    }
};

struct Strip {
    // The spies below connect to z as they are built, so z has to be declared before them.
    ZoneSummaryClass z;
    QSignalSpy clicks{&z, &ZoneSummaryClass::Click};
    QSignalSpy pops{&z, &ZoneSummaryClass::Pop};
    explicit Strip(int index = 0) {
        z.resize(700, 24);
        z.Index = index;
    }
    // Reads the strip's stored picture, which is 23 rows high in a widget of 24.
    QRgb at(int x, int y) const { return z.image()->image().pixel(x, y); }
};

} // namespace

TEST(ZoneSummaryClass, SetZoneTakesProgramChannelAndKeysFromTheZone) {
    Store store;
    struct Case {
        std::array<int, 5> values;
        const char* name;
        const char* category;
        const char* channel;
        int chan;
    };
    // Program ids are high byte * 256 + low byte: 32, 0 gives 8192, which the store does not hold,
    // so the number itself stands in for the name. The channel text counts from 1 and Chan from 0,
    // so 16 is kept as 15.
    const Case cases[] = {
        {{0, 200, 36, 96, 1}, "Warm Pad", "Pads", "Chn: 1", 0},
        {{32, 0, 36, 96, 16}, "8192", "", "Chn: 16", 15},
        {{0, 201, 0, 127, 2}, "", "", "Chn: 2", 1}, // an empty slot has no name
    };
    for (const Case& c : cases) {
        Strip s;
        s.z.SetZone(c.values);
        EXPECT_EQ(s.z.mProgName, c.name);
        EXPECT_EQ(s.z.mCatM, c.category);
        EXPECT_EQ(s.z.mChan, c.channel);
        EXPECT_EQ(s.z.Chan, c.chan);
        EXPECT_EQ(s.z.KeyL, c.values[2]);
        EXPECT_EQ(s.z.KeyR, c.values[3]);
        EXPECT_EQ(s.z.image()->width(), 700);
        EXPECT_EQ(s.z.image()->height(), 23);
    }
}

TEST(ZoneSummaryClass, ZoneNumberMovesLeftFromTheTenthStrip) {
    Store store;
    // Index counts from 0, so 9 is the tenth strip. The two-digit number needs more room and
    // starts further left, which puts ink in the first six columns; a single digit leaves them
    // black.
    for (auto [index, textLeftOf7] : {std::pair{8, false}, std::pair{9, true}}) {
        Strip s(index);
        s.z.SetZone({0, 200, 36, 96, 1});
        const QImage image = s.z.image()->image();
        bool drawn = false;
        for (int x = 0; x < 6; ++x)
            for (int y = 2; y < 14; ++y)
                drawn = drawn || image.pixel(x, y) != qRgb(0, 0, 0);
        EXPECT_EQ(drawn, textLeftOf7) << "index " << index;
    }
}

// Marks stand out in the note-name colour, also after a click on the strip,
// and leaving a note puts the keyboard back.
TEST(ZoneSummaryClass, PlayedNotesAreMarkedVisiblyAndCleared) {
    Store store;
    Strip s;
    s.z.SetZone({0, 200, 36, 96, 1});
    // The pixels are taken before any mark is drawn, to prove later that ResetKeys brings back the
    // same keyboard colours.
    const QRgb keyboard60 = s.at(520, 12);
    const QRgb keyboard64 = s.at(ZoneSummaryClass::MarkX(64), 15);
    CanvasEvents::click(s.z, 100, 10); // leaves the dark frame colour set
    s.z.SetKeyNoteSm(60, true);
    s.z.SetKeyNoteSm(64, false);
    EXPECT_EQ(ZoneSummaryClass::MarkX(60), 520);
    EXPECT_TRUE(s.z.KeysOn[60]);
    EXPECT_EQ(s.at(520, 12), qRgb(0xFF, 0xFF, 0xF0));
    EXPECT_EQ(s.at(521, 19), qRgb(0xFF, 0xFF, 0xF0));
    EXPECT_EQ(s.at(ZoneSummaryClass::MarkX(64), 15), qRgb(0xFF, 0xFF, 0xF0));
    s.z.ResetKeys();
    EXPECT_FALSE(s.z.KeysOn[60]);
    EXPECT_FALSE(s.z.KeysOn[64]);
    EXPECT_EQ(s.at(520, 12), keyboard60);
    EXPECT_EQ(s.at(ZoneSummaryClass::MarkX(64), 15), keyboard64);
    // Notes outside the MIDI range are ignored.
    s.z.SetKeyNoteSm(128, true);
    s.z.SetKeyNoteSm(-1, true);
}

TEST(ZoneSummaryClass, ClickOnlyWhenReleasedOverTheStrip) {
    Store store;
    struct Case {
        const char* name;
        int releaseX, releaseY;
        Qt::MouseButton button;
        int clicks, pops;
    };
    const Case cases[] = {
        {"inside", 50, 10, Qt::LeftButton, 1, 0},
        {"right edge counts", 700, 24, Qt::LeftButton, 1, 0},
        {"outside", 50, 40, Qt::LeftButton, 0, 0},
        {"contextual", 50, 10, Qt::RightButton, 0, 1},
    };
    for (const Case& c : cases) {
        Strip s;
        s.z.SetZone({0, 200, 36, 96, 1});
        // The frame's colour before the press, which a right click must leave unchanged.
        const QRgb corner = s.at(5, 0);
        CanvasEvents::press(s.z, 50, 10, c.button);
        if (c.button == Qt::RightButton)
            EXPECT_EQ(s.at(5, 0), corner) << "no pressed frame for a contextual click";
        else
            EXPECT_EQ(s.at(5, 0), qRgb(0x80, 0x80, 0x80)) << c.name;
        // The edge itself still counts as inside: (700, 24) clicks on a strip of 700 by 24, while
        // y 40 does not.
        CanvasEvents::release(s.z, c.releaseX, c.releaseY, c.button);
        EXPECT_EQ(s.clicks.count(), c.clicks) << c.name;
        EXPECT_EQ(s.pops.count(), c.pops) << c.name;
    }
}

TEST(ZoneSummaryClass, GalleryShowsAZoneListOfThreeStrips) {
    Store store;
    // The panel owns the strips made below and deletes them. It is declared after the store, so
    // the strips are gone before the store is.
    QWidget panel;
    panel.resize(700, 90);
    const std::array<std::array<int, 5>, 3> zones = {
        {{0, 200, 36, 96, 1}, {0, 12, 0, 59, 2}, {32, 0, 60, 127, 10}}};
    ZoneSummaryClass* first = nullptr;
    for (int i = 0; i < 3; ++i) {
        auto* z = new ZoneSummaryClass(&panel);
        z->setGeometry(0, 30 * i, 700, 24);
        z->Index = i;
        z->SetZone(zones[size_t(i)]);
        first = first ? first : z;
    }
    first->SetKeyNoteSm(60, true);
    const QImage image = Gallery::Render(panel, QStringLiteral("ZoneSummaryClass"));
    ExpectNoTextCut(&panel);
    // The first strip lies at the panel's top left, so key 60 has the same column here, 520, as in
    // the strip's own picture.
    EXPECT_EQ(image.pixel(520, 14), qRgb(0xFF, 0xFF, 0xF0));
    EXPECT_TRUE(PixelProbe::Contains(image, qRgb(0xFF, 0xFF, 0xFF), QRect(70, 2, 100, 12))) << "program name";
}
