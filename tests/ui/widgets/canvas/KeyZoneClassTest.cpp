#include "ui/widgets/canvas/KeyZoneClass.h"

#include "state/Win_Manage_Module.h"
#include "editors/performance/Key_Piano_Module.h"
#include "support/CanvasEvents.h"
#include "support/GridEvents.h"
#include "support/ScopedValue.h"
#include "ui/widgets/skin/Pictures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A control opened by its host with the given rows, inside a window so that
// the pointer's window x can be checked.
struct Zones {
    QWidget window;
    KeyZoneClass* control;
    explicit Zones(int rows = 1) {
        control = new KeyZoneClass(&window);
        control->move(258, 15);
        control->ChannelCount = rows;
        control->Open();
    }
    KeyZoneClass& z() { return *control; }
    // y in the middle of a row.
    static int rowY(int row) { return KeyZoneClass::kRowsTop + KeyZoneClass::kRowPitch * row + 8; }
    static int keyX(int key) { return 35 + KeyZoneClass::GetPos(key); }
};

std::vector<int> rows(const QSignalSpy& spy) {
    std::vector<int> out;
    for (const auto& args : spy)
        out.push_back(args.at(0).toInt());
    return out;
}

} // namespace

TEST(KeyZoneClass, KeyPlacesAndDragBandsAgree) {
    const std::pair<int, int> places[] = {{0, 0}, {1, 8}, {12, 52}, {60, 248}, {126, 518}, {127, 521}};
    for (const auto& [key, x] : places)
        EXPECT_EQ(KeyZoneClass::GetPos(key), x) << key;
    // A drag step at a key's own place reaches that key, the ends included.
    for (int key = 0; key <= 127; ++key)
        EXPECT_EQ(KeyZoneClass::KeyAtOffset(KeyZoneClass::GetPos(key)), key) << key;
    const std::pair<int, int> steps[] = {{20 - 35, 0}, {590 - 35, 127}, {49 + 6, 13}, {48, 11}, {49, 12}};
    for (const auto& [offset, key] : steps)
        EXPECT_EQ(KeyZoneClass::KeyAtOffset(offset), key) << offset;
}

TEST(KeyZoneClass, KeyNames) {
    const std::pair<int, const char*> names[] = {{0, "C-1"},  {48, "C3"}, {60, "C4"},
                                                 {61, "C#4"}, {72, "C5"}, {127, "G9"}};
    for (const auto& [key, name] : names)
        EXPECT_EQ(Key_Piano_Module::KEYLIST(key), QString::fromLatin1(name)) << key;
}

TEST(KeyZoneClass, OpeningSizesTheControlForItsRows) {
    const std::tuple<int, int, int> cases[] = {{1, 596, 59}, {16, 596, 314}, {40, 596, 17 * 32 + 42}};
    for (const auto& [rowsWanted, w, h] : cases) {
        Zones zones(rowsWanted);
        EXPECT_EQ(zones.z().size(), QSize(w, h)) << rowsWanted;
        EXPECT_EQ(zones.z().PP, 35);
        EXPECT_EQ(zones.z().ValueR[0], 127);
        EXPECT_EQ(zones.z().ValueL[0], 0);
    }
}

TEST(KeyZoneClass, APressTakesTheHandleUnderIt) {
    struct Case {
        int low, high, x;
        bool taken;
        int handle;
    } cases[] = {
        {60, 60, 100, true, 1},                                      // edges at one place: the high handle
        {127, 127, 40, true, 0},                                     //   unless both are at the top
        {40, 80, Zones::keyX(40) + 1, true, 0},                      // just inside the low handle
        {40, 80, Zones::keyX(40) + 5, true, 0},                      // its last column
        {40, 80, Zones::keyX(40), false, 0},                         // its left edge is not on it
        {40, 80, Zones::keyX(40) + 6, false, 0},                     // nor the column after it
        {40, 80, Zones::keyX(80) + 3, true, 1},                      // the high handle
        {40, 80, (Zones::keyX(40) + Zones::keyX(80)) / 2, false, 0}, // the bar between
    };
    for (const Case& c : cases) {
        Zones zones;
        zones.z().SetValueLR(0, c.high, c.low);
        zones.z().HL = -1;
        CanvasEvents::press(zones.z(), c.x, Zones::rowY(0));
        QSignalSpy pointer(&zones.z(), &KeyZoneClass::ZonePointer);
        CanvasEvents::release(zones.z(), c.x, Zones::rowY(0));
        EXPECT_EQ(pointer.count(), c.taken ? 1 : 0) << c.low << ".." << c.high << " at " << c.x;
        if (c.taken) {
            EXPECT_EQ(zones.z().HL, c.handle) << c.low << ".." << c.high << " at " << c.x;
        }
    }
}

TEST(KeyZoneClass, PressesOutsideTheRowsAreIgnoredAndKeepTheCurrentRow) {
    Zones zones(2);
    zones.z().CurIndex = 1;
    QSignalSpy pointer(&zones.z(), &KeyZoneClass::ZonePointer);
    for (int y : {10, Zones::rowY(2), Zones::rowY(40)}) {
        CanvasEvents::press(zones.z(), 100, y);
        CanvasEvents::release(zones.z(), 100, y);
        EXPECT_EQ(zones.z().CurIndex, 1) << y;
    }
    EXPECT_EQ(pointer.count(), 0);
    CanvasEvents::render(zones.z()); // paints with a valid current row
}

TEST(KeyZoneClass, DraggingAHandleReportsEachNewKeyAndStopsAtTheOtherHandle) {
    Zones zones;
    KeyZoneClass& z = zones.z();
    z.SetValueLR(0, 80, 40);
    QSignalSpy lows(&z, &KeyZoneClass::ValueChangedL), highs(&z, &KeyZoneClass::ValueChangedR);
    QSignalSpy pointer(&z, &KeyZoneClass::ZonePointer);

    CanvasEvents::press(z, Zones::keyX(80) + 2, Zones::rowY(0));
    CanvasEvents::drag(z, Zones::keyX(84), 200);   // y plays no part
    CanvasEvents::drag(z, Zones::keyX(84) + 1, 5); // same key: nothing
    CanvasEvents::drag(z, Zones::keyX(30), 5);     // below the low key: refused
    CanvasEvents::drag(z, Zones::keyX(40), 5);     // meets it
    CanvasEvents::release(z, Zones::keyX(40), 5);
    EXPECT_EQ(z.ValueR[0], 40);
    EXPECT_EQ(z.ValueL[0], 40);
    EXPECT_EQ(highs.count(), 2);
    EXPECT_EQ(lows.count(), 0);
    ASSERT_EQ(pointer.count(), 3);
    EXPECT_EQ(pointer.at(0), (QVariantList{true, KeyZoneClass::GetPos(84) + 258 + 35}));
    EXPECT_EQ(pointer.at(1), (QVariantList{true, KeyZoneClass::GetPos(40) + 258 + 35}));
    EXPECT_EQ(pointer.at(2), (QVariantList{false, 35}));

    // The low handle cannot pass the high key either.
    z.SetValueLR(0, 80, 40);
    highs.clear();
    CanvasEvents::press(z, Zones::keyX(40) + 2, Zones::rowY(0));
    CanvasEvents::drag(z, Zones::keyX(90), 5);
    CanvasEvents::release(z, Zones::keyX(90), 5);
    EXPECT_EQ(z.ValueL[0], 40);
    EXPECT_EQ(z.ValueR[0], 80);
    EXPECT_EQ(lows.count() + highs.count(), 0);
}

TEST(KeyZoneClass, ANewDragReportsTheKeyWherePreviousDragEnded) {
    Zones zones;
    KeyZoneClass& z = zones.z();
    z.SetValueLR(0, 64, 60);
    CanvasEvents::press(z, Zones::keyX(64) + 2, Zones::rowY(0));
    CanvasEvents::drag(z, Zones::keyX(72), 5);
    CanvasEvents::release(z, Zones::keyX(72), 5);
    // The host shows another layer, and the user drags its high key to 72.
    z.SetValueLR(0, 64, 60);
    QSignalSpy highs(&z, &KeyZoneClass::ValueChangedR);
    CanvasEvents::press(z, Zones::keyX(64) + 2, Zones::rowY(0));
    CanvasEvents::drag(z, Zones::keyX(72), 5);
    CanvasEvents::release(z, Zones::keyX(72), 5);
    EXPECT_EQ(z.ValueR[0], 72);
    EXPECT_EQ(highs.count(), 1);
}

TEST(KeyZoneClass, SettingOneEdgeReportsOnlyTheEdgeItPushes) {
    Zones zones;
    KeyZoneClass& z = zones.z();
    z.SetValueLR(0, 80, 40);
    QSignalSpy lows(&z, &KeyZoneClass::ValueChangedL), highs(&z, &KeyZoneClass::ValueChangedR);
    z.SetValueL(0, 90);
    EXPECT_EQ(z.ValueL[0], 90);
    EXPECT_EQ(z.ValueR[0], 90);
    EXPECT_EQ(rows(highs), std::vector<int>{0});
    EXPECT_EQ(lows.count(), 0);

    highs.clear();
    z.SetValueR(0, 20);
    EXPECT_EQ(z.ValueL[0], 20);
    EXPECT_EQ(z.ValueR[0], 20);
    EXPECT_EQ(rows(lows), std::vector<int>{0});
    EXPECT_EQ(highs.count(), 0);

    // What is no row or no key changes nothing.
    lows.clear();
    z.SetValueL(1, 10);
    z.SetValueL(-1, 10);
    z.SetValueL(0, 128);
    z.SetValueR(0, -1);
    z.SetValueLR(0, 200, 10);
    z.SetValueLR(33, 100, 10);
    EXPECT_EQ(z.ValueL[0], 20);
    EXPECT_EQ(z.ValueR[0], 20);
    EXPECT_EQ(z.ValueL[1], 0);
    EXPECT_EQ(lows.count() + highs.count(), 0);
}

TEST(KeyZoneClass, TheWheelStepsTheEdgeUnderItAndReportsIt) {
    ScopedValue step(Win_Manage_Module::Pref_Control[0], 1);

    struct Case {
        int low, high, x;
        bool down;
        int wantLow, wantHigh;
        int lowEvents, highEvents;
    } cases[] = {
        {0, 60, 400, false, 0, 59, 0, 1},    // right half, scrolling up: high key down one
        {0, 60, 100, false, 0, 60, 0, 0},    // left half below 0: nothing
        {0, 60, 100, true, 1, 60, 1, 0},     // left half up one
        {60, 60, 298, true, 61, 61, 1, 1},   // the middle counts as the left half; it pushes the high key
        {10, 127, 596, true, 10, 127, 0, 0}, // the right edge, above 127: nothing
    };
    for (const Case& c : cases) {
        Zones zones;
        KeyZoneClass& z = zones.z();
        z.SetValueLR(0, c.high, c.low);
        QSignalSpy lows(&z, &KeyZoneClass::ValueChangedL), highs(&z, &KeyZoneClass::ValueChangedR);
        GridEvents::hover(z, c.x, Zones::rowY(0));
        EXPECT_FALSE(GridEvents::wheelAt(z, c.x, Zones::rowY(0), c.down)) << "the window may scroll too";
        EXPECT_EQ(z.ValueL[0], c.wantLow) << c.x;
        EXPECT_EQ(z.ValueR[0], c.wantHigh) << c.x;
        EXPECT_EQ(lows.count(), c.lowEvents) << c.x;
        EXPECT_EQ(highs.count(), c.highEvents) << c.x;
    }

    // Over the keyboard picture, or with no wheel step set, the wheel does nothing.
    Zones zones;
    QSignalSpy highs(&zones.z(), &KeyZoneClass::ValueChangedR);
    GridEvents::hover(zones.z(), 400, 10);
    GridEvents::wheelAt(zones.z(), 400, 10, false);
    Win_Manage_Module::Pref_Control[0] = 0;
    GridEvents::hover(zones.z(), 400, Zones::rowY(0));
    GridEvents::wheelAt(zones.z(), 400, Zones::rowY(0), false);
    EXPECT_EQ(zones.z().ValueR[0], 127);
    EXPECT_EQ(highs.count(), 0);
}

TEST(KeyZoneClass, ThePointerChoosesTheRowShownOnTheKeyboard) {
    Zones zones(3);
    KeyZoneClass& z = zones.z();
    z.SetValueLR(2, 90, 30);
    GridEvents::hover(z, 300, Zones::rowY(2));
    EXPECT_EQ(z.CurIndex, 2);
    GridEvents::hover(z, 300, Zones::rowY(3)); // below the last row: stays
    EXPECT_EQ(z.CurIndex, 2);
    GridEvents::hover(z, Zones::keyX(90) + 2, Zones::rowY(2));
    EXPECT_EQ(z.cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(z.HL, 1);
    GridEvents::hover(z, 300, Zones::rowY(2));
    EXPECT_EQ(z.cursor().shape(), Qt::ArrowCursor);

    // One row: the pointer never moves the current row.
    Zones single;
    GridEvents::hover(single.z(), 300, Zones::rowY(2));
    EXPECT_EQ(single.z().CurIndex, 0);
}

TEST(KeyZoneClass, TheKeyboardShowsTheCurrentRangeBright) {
    Zones zones(2);
    KeyZoneClass& z = zones.z();
    z.SetValueLR(1, 72, 60);
    z.CurIndex = 1;
    const QImage image = CanvasEvents::render(z);
    const auto bright = Pictures::OctaveSM12(), dark = Pictures::OctaveSM12D();
    ASSERT_TRUE(bright && dark);
    const int l = KeyZoneClass::GetPos(60), r = KeyZoneClass::GetPos(72);
    const std::pair<int, bool> columns[] = {{0, false}, {l - 1, false}, {l, true}, {r - 1, true}, {r, false}};
    for (const auto& [c, inside] : columns) {
        const QRgb want = (inside ? bright : dark)->pixel(c % 49, 30);
        EXPECT_EQ(image.pixel(35 + c, 30), want) << c;
    }
    // Row 1's strip: the bar, its handles and black label boxes.
    const int y = KeyZoneClass::kRowsTop + KeyZoneClass::kRowPitch;
    EXPECT_EQ(image.pixel(35 + l + 2, y + 2), qRgb(0x7F, 0x7F, 0x7F));
    EXPECT_EQ(image.pixel(35 + (l + r) / 2, y + 8), qRgb(0xA2, 0xA2, 0xA2));
    EXPECT_EQ(image.pixel(35 + 400, y + 2), qRgb(0x48, 0x48, 0x48));
    EXPECT_EQ(image.pixel(1, y + 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(594, y + 1), qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(image.pixel(33, y + 5)), 0) << "the host shows between label and bar";
}
