/*
 * Checks the mixer's channel strip, its program button and its category label as single widgets,
 * without an instrument or the mixer window. The owner puts values into the strip with
 * ValueChanged_NQ2, which updates caption and knob or fader position. Mouse gestures go the other
 * way: the strip emits VtxMixCompAct, and the shown value stays until the owner answers with a new
 * one. The fixture plays an owner that writes the requests down and never answers. The button
 * tests cover how a name is split over two lines and which signal a click gives.
 */
#include "editors/performance/MixComp.h"
#include "editors/performance/ChanButClass.h"
#include "editors/performance/MixCatClass.h"

#include "support/CanvasEvents.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Strip : ::testing::Test {
    Strip() {
        strip.Open();
        strip.resize(58, 584);
        // The signal carries no arguments; the request lies in the strip's fields, so it is copied
        // at once, before the next gesture overwrites them. For call type 1 the wanted value is in
        // chValue, for the others Par_mValue is recorded.
        QObject::connect(&strip, &MixComp::VtxMixCompAct, [this] {
            acts.push_back({strip.CallType, strip.Param,
                            strip.CallType == 1 ? strip.chValue[size_t(strip.Param)]
                                                : strip.Par_mValue[size_t(strip.Param)]});
        });
    }
    struct Act {
        // Call types met here: 1 asks for a new value, 3 for a chooser, 4 for a switch to toggle.
        int64_t callType, param, value;
        bool operator==(const Act&) const = default;
    };
    MixComp strip;
    std::vector<Act> acts;
};

} // namespace

TEST_F(Strip, KnobFramesFaderOffsetsAndCaptionsFollowTheLayout) {
    struct Case {
        int element;
        int64_t value;
        int64_t knobIndex;
        const char* caption;
    };
    // For elements 4 and 11 the index is a knob picture, 0 to 54, with pan 0 in the middle at 27.
    // For fader 12 it is a distance downwards, so it grows as the gain falls: 1 at 24 dB, 143 at
    // -96 dB. Values out of range are held at the nearest end, as 30 becomes 24 dB.
    const Case cases[] = {
        {4, 0, 0, "0 %"},         {4, 1, 0, "1 %"},      {4, 2, 1, "2 %"},        {4, 25, 13, "25 %"},
        {4, 50, 27, "50 %"},      {4, 75, 41, "75 %"},   {4, 97, 54, "97 %"},     {4, 100, 54, "100 %"},
        {4, 101, 54, "100 %"}, // held within 0..100 while the send type is unknown
        {11, -64, 0, "-64"},      {11, -32, 13, "-32"},  {11, -1, 26, "-1"},      {11, 0, 27, "0"},
        {11, 32, 41, "32"},       {11, 64, 54, "64"},    {12, 24, 1, "24 dB"},    {12, 23, 2, "23 dB"},
        {12, 0, 29, "0 dB"},      {12, -1, 30, "-1 dB"}, {12, -48, 86, "-48 dB"}, {12, -95, 141, "-95 dB"},
        {12, -96, 143, "-96 dB"}, {12, 30, 1, "24 dB"},
    };
    // A value equal to the shown one is skipped, so without this the first case, 0, would leave
    // its caption unset.
    strip.ForgetShown(); // a fresh strip has shown 0 everywhere
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.element << " " << c.value);
        strip.ValueChanged_NQ2(c.element, c.value);
        EXPECT_EQ(strip.KnobIndex[size_t(c.element)], c.knobIndex);
        EXPECT_EQ(strip.Caption[size_t(c.element)].toStdString(), c.caption);
        EXPECT_EQ(strip.Par_Value[size_t(c.element)], strip.Par_mValue[size_t(c.element)]);
    }
}

TEST_F(Strip, SendKnobsTakeTheRangeOfTheSendType) {
    // With send type 0 the value runs past 100 and is captioned in decibels, 96 lower: 120 reads
    // 24 dB. Type 1 is a percentage, so the same 120 is held at 100.
    strip.SetSendType(4, 0);
    strip.ValueChanged_NQ2(4, 120);
    EXPECT_EQ(strip.Par_Value[4], 120);
    EXPECT_EQ(strip.Caption[4], QStringLiteral("24 dB"));
    EXPECT_EQ(strip.KnobIndex[4], 54);
    strip.SetSendType(4, 1);
    strip.ValueChanged_NQ2(4, 120);
    EXPECT_EQ(strip.Par_Value[4], 100);
    EXPECT_EQ(strip.Caption[4], QStringLiteral("100 %"));
    EXPECT_EQ(strip.dbt[4], 1);
}

TEST_F(Strip, ARefreshRedrawsEveryValueEvenTheShownOneAndChain999) {
    strip.ValueChanged_NQ2(1, 999);
    strip.ValueChanged_NQ2(11, 0);
    // The false captions reveal whether a later call redraws: they survive a skipped call and are
    // replaced by a real one.
    strip.Caption[1] = QStringLiteral("stale");
    strip.Caption[11] = QStringLiteral("stale");
    strip.ValueChanged_NQ2(11, 0); // shown already: nothing
    EXPECT_EQ(strip.Caption[11], QStringLiteral("stale"));
    strip.ChainName = [](int64_t chain) { return QStringLiteral("Chain %1").arg(chain); };
    strip.ForgetShown();
    strip.ValueChanged_NQ2(1, 999);
    strip.ValueChanged_NQ2(11, 0);
    EXPECT_EQ(strip.Caption[1], QStringLiteral("Chain 999"));
    EXPECT_EQ(strip.Caption[11], QStringLiteral("0"));
}

TEST_F(Strip, FaderHeightsGiveTheirValuesBack) {
    struct Case {
        int y;
        int64_t value;
    };
    // Heights beyond the fader's travel aren't clamped here: 408 gives 29 and 600 gives -132. The
    // limit of -96 to 24 is applied when a gesture is handled.
    for (const Case& c :
         {Case{408, 29}, {415, 24}, {416, 24}, {500, -47}, {557, -95}, {558, -96}, {600, -132}}) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(strip.GetValueV(12, c.y), c.value);
    }
    // Each decibel must come back from the position it is drawn at, or a fader would shift when
    // merely touched. The point read lies 7 pixels below the drawn offset: for 24 dB, 408 + 1 + 7
    // = 416, which reads as 24.
    for (int64_t v = -96; v <= 24; ++v) {
        strip.MoveSlider(12, v);
        EXPECT_EQ(strip.GetValueV(12, 408 + strip.KnobIndex[12] + 7), v);
    }
}

TEST_F(Strip, LevelLedsLightOnePerTwelveDecibels) {
    struct Case {
        int64_t level;
        int lit;
    };
    // The first light comes on at -90 and the second at -84; from there each 12 dB adds one. 0 dB
    // lies 84 above that, so 7 more make 9.
    for (const Case& c : {Case{-96, 0}, {-91, 0}, {-90, 1}, {-85, 1}, {-84, 2}, {0, 9}, {24, 11}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(MixComp::LitLevelLeds(c.level), c.lit);
    }
}

// The border pixels of a control count as outside: the LED answers from x 37 to 49, but not at 36
// or 50. A miss is -1.
TEST_F(Strip, HitTestIsStrictAndTheRoutingSwitchesAreNeverHit) {
    EXPECT_EQ(strip.FindControl(36, 8), -1); // left column of the LED
    EXPECT_EQ(strip.FindControl(37, 8), 0);
    EXPECT_EQ(strip.FindControl(49, 13), 0);
    EXPECT_EQ(strip.FindControl(50, 8), -1);
    EXPECT_EQ(strip.FindControl(20, 420), 12);
    for (int y = 0; y < 584; ++y)
        for (int e : {2, 5, 9})
            EXPECT_NE(strip.FindControl(5, y), e);
}

TEST_F(Strip, GesturesAskTheOwnerAndChangeNothingThemselves) {
    strip.ValueChanged_NQ2(4, 40);
    // A knob dragged 10 up and 3 right asks for 53; the strip still shows 40.
    CanvasEvents::press(strip, 20, 100);
    CanvasEvents::drag(strip, 23, 90);
    CanvasEvents::release(strip, 23, 90);
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_EQ(acts[0], (Act{1, 4, 53}));
    EXPECT_EQ(strip.Par_Value[4], 40);
    // The fader is clamped, and asks nothing while the value is the shown one.
    acts.clear();
    strip.ValueChanged_NQ2(12, 24);
    CanvasEvents::press(strip, 25, 420);
    // The drag to the top gives 24, which is already shown, so it asks nothing. The drag far below
    // is held at -96 and makes the one request; the release adds none.
    CanvasEvents::drag(strip, 25, 300);
    CanvasEvents::drag(strip, 25, 700);
    CanvasEvents::release(strip, 25, 700);
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_EQ(acts[0], (Act{1, 12, -96}));
    // A switch toggles on release over itself; released elsewhere it cancels.
    acts.clear();
    CanvasEvents::click(strip, 20, 168);
    CanvasEvents::press(strip, 20, 168);
    CanvasEvents::release(strip, 20, 300);
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_EQ(acts[0], (Act{4, 6, 1}));
    // A chain field asks for its chooser.
    acts.clear();
    CanvasEvents::click(strip, 20, 40);
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_EQ(acts[0].callType, 3);
    EXPECT_EQ(acts[0].param, 1);
}

TEST(ProgramButton, NamesAreCutByTheirWordsAndCapitals) {
    ChanButClass b;
    b.InitializeMe(QStringLiteral("01:BS1:000 "), QStringLiteral("Arial"), 11, 0, false, 0);
    b.Open();
    const auto cut = [&](const QString& name) {
        b.SetCaptions(5, name);
        return std::make_pair(b.xCaptionT, b.xCaptionB);
    };
    const QString wideWord = QStringLiteral("WWWWWWWWWW");
    // The splits depend on measured text width, so the test stops here if the font is too narrow
    // for its wide names.
    ASSERT_GE(b.TextWidth(wideWord), 51);
    EXPECT_EQ(cut(QStringLiteral("Pad")), std::make_pair(QStringLiteral("Pad"), QString()));
    EXPECT_EQ(cut(QStringLiteral("  Strings Ensemble  ")),
              std::make_pair(QStringLiteral("Strings "), QStringLiteral("Ensemble")));
    // Outer spaces are dropped first. Two words take a line each and four are split two and two,
    // while the three words below stay on one line.
    EXPECT_EQ(cut(QStringLiteral("An Organ Of Old")),
              std::make_pair(QStringLiteral("An Organ "), QStringLiteral("Of Old")));
    EXPECT_EQ(cut(QStringLiteral("Big WWWWWWWW WW")),
              std::make_pair(QStringLiteral("Big WWWWWWWW WW"), QString()));
    EXPECT_EQ(cut(QStringLiteral("Big WWWWWWWW")),
              std::make_pair(QStringLiteral("Big "), QStringLiteral("WWWWWWWW")));
    // Without spaces the cut falls before a capital that follows a small letter. The leading "AB"
    // stays together, and the later "Pad" stays in the second line.
    EXPECT_EQ(cut(QStringLiteral("ABsynthLeadPad")),
              std::make_pair(QStringLiteral("ABsynth"), QStringLiteral("LeadPad")));
    EXPECT_EQ(cut(QStringLiteral("wwwwwwwwwwwwww")),
              std::make_pair(QStringLiteral("wwwwwwwwwwwwww"), QString()));
    EXPECT_EQ(b.nCaption, QStringLiteral("wwwwwwwwwwwwww"));
    EXPECT_EQ(b.xNum, QStringLiteral("5"));
}

// The place of the press decides between editor and chooser. The release only has to fall inside
// the button, so a press in the corner released over the body still opens the editor.
TEST(ProgramButton, TheCornerOpensTheEditorAndTheBodyTheChooser) {
    ChanButClass b;
    b.resize(58, 44);
    int banks = 0, edit = 0;
    QObject::connect(&b, &ChanButClass::showPRBanks, [&] { ++banks; });
    QObject::connect(&b, &ChanButClass::showEdit, [&] { ++edit; });
    CanvasEvents::press(b, 43, 15);   // x = W - 15: the corner
    CanvasEvents::release(b, 10, 30); // released over the body
    CanvasEvents::press(b, 42, 15);   // x = W - 16: the body
    CanvasEvents::release(b, 42, 15);
    CanvasEvents::press(b, 10, 10);
    CanvasEvents::release(b, 0, 10); // on the left edge: not counted
    EXPECT_EQ(edit, 1);
    EXPECT_EQ(banks, 1);
    EXPECT_FALSE(b.DownAOn || b.DownBOn);
}

TEST(CategoryLabel, CaptionStartIsCutTowardsZero) {
    EXPECT_EQ(MixCatClass::CaptionX(58, 51), 3);
    // (58 - 65) / 2 is -3.5, and integer division gives -3. Rounding down would give -4 and move
    // wide captions one pixel left.
    EXPECT_EQ(MixCatClass::CaptionX(58, 65), -3);
}
