/*
 * Drives the on-screen piano with synthetic mouse events and compares the signals, the KON flags
 * and the rendered pixels with known values. Each test builds its own piano, then sizes and opens
 * it through layOut; the signal tests attach their spies after that and read them back as key
 * lists with ints. The cases rest on one geometry: an octave is 126 pixels wide, a white key 18,
 * and the status text lies under the keys from row 96.
 */
#include "ui/widgets/canvas/GrandPiano_Class.h"

#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/GridEvents.h"
#include "support/PixelProbe.h"
#include "ui/widgets/skin/Pictures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

constexpr QRgb kBack = qRgb(0x0B, 0x13, 0x1A);

// The virtual piano window's keyboard.
void layOut(GrandPiano_Class& piano, bool dragMe = true) {
    // 639 pixels hold five octaves (5 * 126 = 630) and nine columns of key 60, so a test that
    // reaches further right must widen the piano first.
    piano.resize(639, 108);
    piano.DragMe = dragMe;
    piano.Open();
}

// Keeps the order and the repeats of the emissions, so comparing with a list also catches a key
// reported twice.
QList<int> ints(const QSignalSpy& spy) {
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).toInt();
    return values;
}

// The x of a white key's middle, in the first octave.
int whiteX(int shape) {
    // Left edges within an octave; 9 more is the middle of an 18-pixel key, so shape 7 gives 72 +
    // 9 = 81. The -1 entries stand for black keys and would yield 8: pass white shapes only.
    static const int left[12] = {0, -1, 18, -1, 36, 54, -1, 72, -1, 90, -1, 108};
    return left[shape] + 9;
}

} // namespace

TEST(GrandPiano_Class, HitTestFindsBlackKeysAboveRow63AndWhiteKeysBelow) {
    GrandPiano_Class piano;
    layOut(piano);
    // Octaves repeat every 126 columns, so 136 = 126 + 10 is key 13. The result is not capped at
    // 127: 1350 = 10 * 126 + 90 gives 120 + 9 = 129.
    const struct {
        int x, y, key;
    } cases[] = {{10, 62, 1},   {10, 63, 0},   {9, 0, 0},    {21, 0, 1},      {22, 0, 2},     {31, 10, 2},
                 {32, 10, 3},   {42, 10, 3},   {43, 10, 4},  {53, 10, 4},     {54, 10, 5},    {65, 10, 6},
                 {76, 10, 7},   {84, 10, 8},   {95, 10, 9},  {104, 10, 10},   {115, 10, 11},  {125, 80, 11},
                 {126, 80, 12}, {136, 62, 13}, {-5, 10, -1}, {1332, 80, 127}, {1350, 80, 129}};
    for (const auto& c : cases)
        EXPECT_EQ(piano.PianoZone(c.x, c.y), c.key) << c.x << "," << c.y;
}

TEST(GrandPiano_Class, PressesOutsideTheKeysOrContextualAreNotTaken) {
    GrandPiano_Class piano;
    layOut(piano);
    QSignalSpy on(&piano, &GrandPiano_Class::Key_ON), off(&piano, &GrandPiano_Class::Key_OFF);
    // Two points in the status strip, then the first column past the 639-pixel width.
    for (const QPoint p : {QPoint(20, 96), QPoint(20, 107), QPoint(639, 50)}) {
        press(piano, p.x(), p.y());
        release(piano, p.x(), p.y());
    }
    // The left button would find key 1 here, so only the button can be the reason for silence.
    press(piano, 20, 50, Qt::RightButton);
    release(piano, 20, 50, Qt::RightButton);
    EXPECT_TRUE(on.isEmpty());
    EXPECT_TRUE(off.isEmpty());
    press(piano, 5, 80); // the first press after opening sounds
    release(piano, 5, 80);
    EXPECT_EQ(ints(on), QList<int>{0});
    EXPECT_EQ(ints(off), QList<int>{0});
}

TEST(GrandPiano_Class, GlissandoSoundsEachKeyOnceAndReleasesThemInOrder) {
    GrandPiano_Class piano;
    layOut(piano);
    QSignalSpy on(&piano, &GrandPiano_Class::Key_ON), off(&piano, &GrandPiano_Class::Key_OFF);
    // Key 5, along row 80 to key 7 and back to key 5: key 5 is still down.
    press(piano, whiteX(5), 80);
    // Row 80 is below the black keys, so the path from 63 to 81 crosses keys 5 and 7 but not 6.
    for (int x = whiteX(5) + 1; x <= whiteX(7); ++x)
        drag(piano, x, 80);
    for (int x = whiteX(7) - 1; x >= whiteX(5); --x)
        drag(piano, x, 80);
    drag(piano, whiteX(5), 20); // straight up: no new key even over a black one
    EXPECT_EQ(ints(on), (QList<int>{5, 7}));
    release(piano, whiteX(5), 80);
    EXPECT_EQ(ints(off), (QList<int>{5, 7}));
    EXPECT_FALSE(piano.KON[5]);
    EXPECT_FALSE(piano.KON[7]);
    // Pressed again after the release, it sounds again.
    click(piano, whiteX(5), 80);
    EXPECT_EQ(ints(on), (QList<int>{5, 7, 5}));
}

TEST(GrandPiano_Class, WithoutDragOnlyThePressedKeySounds) {
    GrandPiano_Class piano;
    layOut(piano, false);
    QSignalSpy on(&piano, &GrandPiano_Class::Key_ON), off(&piano, &GrandPiano_Class::Key_OFF);
    press(piano, whiteX(0), 80);
    for (int x = whiteX(0); x < 300; x += 5)
        drag(piano, x, 80);
    // Column 300 lies over key 28 (2 * 126 + 48), yet the key that ends must be 0, the one
    // pressed.
    release(piano, 300, 80);
    EXPECT_EQ(ints(on), QList<int>{0});
    EXPECT_EQ(ints(off), QList<int>{0});
}

TEST(GrandPiano_Class, MouseLeavesKeysHeldOnTheComputerKeyboardAlone) {
    GrandPiano_Class piano;
    layOut(piano);
    QSignalSpy on(&piano, &GrandPiano_Class::Key_ON), off(&piano, &GrandPiano_Class::Key_OFF);
    // Sets KON without emitting Key_ON: the list checked below holds only the mouse's key 2.
    piano.Paint_KeyDN(60); // held on the computer keyboard
    const int x60 = 5 * 126 + 9;
    press(piano, whiteX(2), 80);
    release(piano, whiteX(2), 80);
    EXPECT_EQ(ints(off), QList<int>{2});
    EXPECT_TRUE(piano.KON[60]);
    // A mouse press on the held key neither sounds it again nor ends it.
    piano.resize(1400, 108);
    // x60 is 639, just outside the original width, hence the resize before this press.
    press(piano, x60, 80);
    release(piano, x60, 80);
    EXPECT_EQ(ints(on), QList<int>{2});
    EXPECT_EQ(ints(off), QList<int>{2});
    EXPECT_TRUE(piano.KON[60]);
    piano.Paint_KeyUP(60);
    EXPECT_FALSE(piano.KON[60]);
}

TEST(GrandPiano_Class, KeysShowTheirPicturesAndBlackKeysStayOnTop) {
    GrandPiano_Class piano;
    layOut(piano);
    const auto cUp = Pictures::key_Cu(), cDn = Pictures::key_Cd(), sUp = Pictures::key_Su();
    ASSERT_TRUE(cUp && cDn && sUp);
    EXPECT_EQ(render(piano).pixel(5, 80), cUp->pixel(5, 80));
    piano.Paint_KeyDN(0);
    QImage image = render(piano);
    EXPECT_EQ(image.pixel(5, 80), cDn->pixel(5, 80));
    // The C sharp picture starts at column 11, so column 15 shows its column 4.
    EXPECT_EQ(image.pixel(15, 30), sUp->pixel(4, 30)); // C sharp still over the pressed C
    piano.Paint_KeyUP(0);
    EXPECT_EQ(render(piano).pixel(5, 80), cUp->pixel(5, 80));
    // Keys outside 0..127 change nothing.
    image = render(piano);
    piano.Paint_KeyDN(128);
    piano.Paint_KeyUP(-1);
    EXPECT_EQ(render(piano), image);
}

TEST(GrandPiano_Class, StatusLineIsReplacedAndHoverNamesTheKey) {
    GrandPiano_Class piano;
    layOut(piano);
    const auto orange = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 100 && qBlue(p) < 120; };
    piano.SetParamerStat(QStringLiteral("Ch: 1  Key: C4  Vel: 100"));
    const QRect text = PixelProbe::Bounds(render(piano), orange, QRect(0, 96, 639, 12));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(text.left(), 10);
    EXPECT_LE(text.bottom(), 107);
    piano.SetParamerStat(QString());
    const QImage cleared = render(piano);
    EXPECT_TRUE(PixelProbe::Bounds(cleared, orange, QRect(0, 96, 639, 12)).isEmpty());
    EXPECT_EQ(cleared.pixel(300, 100), kBack);

    QSignalSpy over(&piano, &GrandPiano_Class::Key_Over);
    // Hovering twice over one key reports it twice; left of the keys nothing is reported.
    GridEvents::hover(piano, 10, 30);
    GridEvents::hover(piano, 10, 30);
    GridEvents::hover(piano, -3, 30);
    EXPECT_EQ(ints(over), (QList<int>{1, 1}));
}

TEST(GrandPiano_Class, WideningTheKeyboardShowsTheKeysThere) {
    GrandPiano_Class piano;
    layOut(piano);
    piano.resize(900, 108);
    const QImage image = render(piano);
    // Column 670 is 34 past the first octave-five C's left edge plus 6, inside the E that starts
    // at 630 + 36, so its picture's column 4 must show there.
    EXPECT_EQ(image.pixel(5 * 126 + 40, 80), Pictures::key_Eu()->pixel(4, 80));
}
