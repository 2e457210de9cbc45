/*
 * Checks how a StepPattern turns into a byte image and back, and how chords and functions change
 * its steps. An image holds a 20-byte name field, six header bytes ending in the step count, one
 * signed byte for each step and three closing bytes. RenderPattern writes all of it, while
 * SetPattern takes the bytes after the name and gets the name and number as arguments.
 */
#include "editors/performance/StepPattern.h"

#include <gtest/gtest.h>

namespace {

using Step = StepPattern::Step;

StepPattern Of(std::initializer_list<Step> steps) {
    StepPattern p;
    p.length = int(steps.size());
    int i = 0;
    for (const Step& s : steps)
        p.steps[size_t(i++)] = s;
    return p;
}

} // namespace

TEST(StepPattern, TheImageOfFourStepsBothWays) {
    StepPattern p = Of({{12, false}, {0, false}, {-1, false}, {0, true}});
    p.name = "Arps";
    const MemoryBlock image = p.RenderPattern(127);
    // Steps start at byte 26: 12 is 0C, -1 is FF and the switched-off step is 80. The size is 20 +
    // 6 + 4 + 3 = 33.
    const QByteArray expected = QByteArray("Arps") + QByteArray(16, '\0') +
                                QByteArray::fromHex("000101000004" "0C00FF80" "000000");
    EXPECT_EQ(image.toByteArray(), expected);
    EXPECT_EQ(image.size(), 33);

    StepPattern back;
    ASSERT_TRUE(back.SetPattern(9, image.mid(20, image.size() - 20), "Arps", 127));
    EXPECT_EQ(back.length, 4);
    EXPECT_EQ(back.steps[0], (Step{12, false}));
    EXPECT_EQ(back.steps[2], (Step{-1, false}));
    EXPECT_TRUE(back.steps[3].off);
    EXPECT_EQ(back.number, 9);

    // Off is the one byte -128 at every zoom, and the zoom changes no byte's meaning.
    EXPECT_EQ(StepPattern::RangeOfZoom(1), 12);
    EXPECT_EQ(p.RenderPattern(12).byteAt(29), 0x80);
    EXPECT_TRUE(p.steps[3].off);
}

TEST(StepPattern, EveryValueSurvivesARoundTripAtEveryZoom) {
    // Zoom 1 has a range of only 12, yet -20 and 127 must come back unchanged: the range does not
    // clip what is stored.
    const StepPattern p = Of({{-20, false}, {0, true}, {-13, false}, {127, false}, {-127, false}});
    for (int zoom = 1; zoom <= 11; ++zoom) {
        SCOPED_TRACE(zoom);
        const int64_t range = StepPattern::RangeOfZoom(zoom);
        const MemoryBlock image = p.RenderPattern(range);
        EXPECT_EQ(image.mid(26, 5).toByteArray(), QByteArray::fromHex("EC80F37F81"));
        StepPattern back;
        ASSERT_TRUE(back.SetPattern(1, image.mid(20, image.size() - 20), "P", range));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(back.steps[size_t(i)], p.steps[size_t(i)]) << "step " << i;
    }
}

TEST(StepPattern, ImagesTooShortOrWithoutStepsAreRefusedWhole) {
    StepPattern p = Of({{5, false}});
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"five bytes", QByteArray::fromHex("0001010000")},
        {"no steps", QByteArray::fromHex("000101000000000000")},
        {"49 steps", QByteArray::fromHex("000101000031") + QByteArray(52, '\0')},
        {"one step short", QByteArray::fromHex("00010100000301020000")},
    };
    for (const auto& c : cases) {
        // The last three bytes are cut off first, so the 49-step case is left with 55: six header
        // bytes and 49 step bytes. The same pattern is used for each case, so a refused load must
        // leave its one step alone.
        EXPECT_FALSE(p.SetPattern(3, MemoryBlock::fromByteArray(c.bytes.left(c.bytes.size() - 3)), "x", 127))
            << c.what;
        EXPECT_EQ(p.length, 1) << c.what;
        EXPECT_EQ(p.steps[0].value, 5) << c.what;
    }
}

TEST(StepPattern, ChordsAndFunctionsStayInsideTheRange) {
    // A fixed seed gives the same numbers at each run.
    std::mt19937 random(7);
    StepPattern p = Of({{2, false}, {}, {}, {}, {}, {}, {}, {}});
    p.ApplyChord(1, 0, 7, 127); // "Major"
    // Offsets 0, 4 and 7 on the root 2, repeated until the eighth step cuts the third round short.
    const int64_t major[] = {2, 6, 9, 2, 6, 9, 2, 6};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(p.steps[size_t(i)].value, major[i]) << i;

    StepPattern high = Of({{120, false}, {}, {}, {}, {}, {}});
    high.ApplyChord(7, 0, 5, 127); // "Major 7 (2)": offsets past the top fall back to the root
    // 120 + 7 is exactly 127 and still fits.
    const int64_t fallBack[] = {120, 127, 120, 120, 120, 120};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(high.steps[size_t(i)].value, fallBack[i]) << i;

    // "Invert" keeps -128 out and switched-off steps off.
    StepPattern wide = Of({{-128, false}, {0, true}, {12, false}});
    wide.ApplyFunction(3, 0, 2, 127, random);
    EXPECT_EQ(wide.steps[0].value, 127);
    EXPECT_TRUE(wide.steps[1].off);
    EXPECT_EQ(wide.steps[2].value, -12);

    // Paste before any copy does nothing; after a copy it gives the same steps back.
    StepPattern q = Of({{3, false}, {4, false}});
    q.ApplyFunction(1, 0, 1, 127, random);
    EXPECT_EQ(q.steps[0].value, 3);
    // Function 0 copies, 11 runs in between and 1 pastes, so step 1 must read 4 again.
    q.ApplyFunction(0, 0, 1, 127, random);
    q.ApplyFunction(11, 0, 1, 127, random);
    q.ApplyFunction(1, 0, 1, 127, random);
    EXPECT_EQ(q.steps[1].value, 4);

    // "Randomize" draws inside the zoom's range only.
    StepPattern r;
    r.ApplyFunction(4, 0, 47, 12, random);
    for (const Step& s : r.steps)
        EXPECT_TRUE(s.value >= -12 && s.value <= 12);
    // "Reverse" mirrors the selection.
    StepPattern m = Of({{1, false}, {2, false}, {3, false}});
    m.ApplyFunction(2, 0, 2, 127, random);
    EXPECT_EQ(m.steps[0].value, 3);
    EXPECT_EQ(m.steps[2].value, 1);
}
