/*
 * Checks a strip that lights a mark for each note at the column MarkX gives. Marks pile up from
 * one set_Left call to the next until Reset wipes them, so the tests send several notes, render
 * the strip and read the lit columns back from the pixels.
 */
#include "ui/widgets/canvas/NoteIndClass.h"

#include "support/CanvasEvents.h"

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

constexpr QRgb kBack = qRgb(0x1A, 0x1A, 0x1A);
constexpr QRgb kMark = qRgb(0x00, 0xFF, 0xFF);

// The columns of the strip's first row that show a mark.
QList<int> litColumns(NoteIndClass& strip) {
    const QImage image = render(strip);
    QList<int> lit;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, 0) == kMark) {
            EXPECT_EQ(image.pixel(x, image.height() - 1), kMark) << x; // the whole height
            lit << x;
        }
    }
    return lit;
}

} // namespace

// An octave takes 25 pixels, so note 61 stands at 5 * 25 + 3 = 128. The last note of an octave
// shares its column with the first of the next, as 59 and 60 do at 125.
TEST(NoteIndClass, MarkPositionsAt25PixelsPerOctave) {
    const struct {
        int note, x;
    } cases[] = {{0, 0},   {1, 3},    {4, 9},    {5, 10},   {8, 19},
                 {11, 25}, {59, 125}, {60, 125}, {61, 128}, {127, 265}};
    for (const auto& c : cases)
        EXPECT_EQ(NoteIndClass::MarkX(c.note), c.x) << c.note;
}

TEST(NoteIndClass, MarksAddUpUntilReset) {
    NoteIndClass strip;
    strip.resize(378, 5);
    strip.Open();
    EXPECT_EQ(render(strip).pixel(200, 2), kBack);
    for (int note : {61, 59, 60, 61, 127, 0})
        strip.set_Left(note);
    EXPECT_EQ(strip.Key_Left, 0);
    // A mark is two columns wide, so 59 and 60 together light just 125 and 126.
    EXPECT_EQ(litColumns(strip), (QList<int>{0, 1, 125, 126, 128, 129, 265, 266}));
    strip.Reset();
    EXPECT_TRUE(litColumns(strip).isEmpty());
    EXPECT_EQ(render(strip).pixel(377, 4), kBack);
}

TEST(NoteIndClass, NotesOutsideTheKeyboardLightNothing) {
    NoteIndClass strip;
    strip.resize(307, 5);
    strip.Open();
    for (int note : {-1, -11, -12, 128, 1000})
        strip.set_Left(note);
    EXPECT_TRUE(litColumns(strip).isEmpty());
}
