/*
 * Drives a single template control without the program around it and records what it would send. A
 * value set by code, wheel, click or drag is checked against the control's own range, stored, and
 * then scaled into the range of each active entry bound to it. The fixture replaces the control's
 * sender by one that appends to a list, so a test compares parameter, channel, layer and value in
 * sending order. Limits and kind have to be set before Init, which derives the control's state
 * from them. Scaling, text reading and drawing are tested without the fixture.
 */
#include "debug/template_designer/ParameterKIT.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/ScopedValue.h"

#include <QImage>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

struct Sent {
    int64_t parameter, channel, layer, value;
    // Lets whole lists of sends be compared, so a missing, extra or misplaced send fails as well
    // as a wrong value.
    bool operator==(const Sent&) const = default;
};

// A control with its sends recorded.
class TemplateControl : public ::testing::Test {
protected:
    // The mouse positions in the tests are chosen for this size; another size would move the dial
    // under them.
    void SetUp() override { control.resize(100, 100); }
    void bind(int slot, int parameter, int layer, int pMin, int pMax,
              const QString& active = QStringLiteral("1")) {
        const size_t k = size_t(slot);
        control.PInx[k] = QString::number(parameter);
        control.PLayer[k] = QString::number(layer);
        control.PMin[k] = QString::number(pMin);
        control.PMax[k] = QString::number(pMax);
        control.PAct[k] = active;
        // The count only grows, so rebinding a lower slot does not hide the ones above it. A test
        // that wants fewer entries sets PCount itself.
        control.PCount = std::max<int64_t>(control.PCount, slot + 1);
    }
    // Init comes last because it works on the texts set before it; for kind 1 it even replaces
    // them with 0 and 1.
    void range(int min, int max, int kind = 3) {
        control.CntType = QString::number(kind);
        control.Min = QString::number(min);
        control.Max = QString::number(max);
        control.Init();
    }

    // Declared before the sender that writes to it, and so destroyed after it. The control comes
    // last and goes first, so it never outlives the list or the sender.
    std::vector<Sent> sent;
    ScopedValue<ParameterKIT::Sender> sender{ParameterKIT::Send(),
                                             [this](int64_t p, int64_t c, int64_t l, int64_t v) {
                                                 sent.push_back({p, c, l, v});
                                             }};
    // Channel 4 is the second number in the expected sends of this fixture.
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, 4};
    ScopedValue<std::array<int, 11>> prefs{Win_Manage_Module::Pref_Control};
    ParameterKIT control{nullptr, 0};
};

// The result is pMin plus the truncated product of the distance from cMin and the ratio of the two
// ranges. For 50 in 0..100 into 0..127 this is 63.5, cut to 63; for 0 in -64..63 the distance is
// 64 and the ratio 1, giving 64.
TEST(TemplateControlScaling, ControlValuesReachTheParameterRangeAsTheWorkedExamplesSay) {
    const struct {
        int cMin, cMax, v, pMin, pMax, expected;
    } cases[] = {
        {0, 100, 100, 0, 127, 126}, // 1.27 held in single precision, truncated
        {0, 100, 50, 0, 127, 63},   {0, 127, 127, 0, 100, 99}, {0, 127, 64, 0, 127, 64},
        {0, 127, 0, 127, 0, 127},   {0, 127, 127, 127, 0, 0}, // reversed entry
        {0, 127, 90, 64, 64, 64},   {10, 10, 10, 5, 90, 5},   // a one-value control never divides
        {-64, 63, 0, 0, 127, 64},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParameterKIT::ScaledValue(c.cMin, c.cMax, c.v, c.pMin, c.pMax), c.expected)
            << c.cMin << ".." << c.cMax << " value " << c.v << " into " << c.pMin << ".." << c.pMax;
}

TEST_F(TemplateControl, AValueGoesToEveryActiveEntryInOrderOnTheCurrentChannel) {
    range(0, 100);
    bind(0, 76, 0, 0, 127);
    bind(1, 79, 2, 0, 127, QStringLiteral("0")); // inactive
    bind(2, 12, 1, 0, 100);
    // Slot 3 is filled by hand and counted by setting PCount to 4, so it is skipped for its number
    // -1 and not for lying beyond the count. The bind after it raises the count to 5.
    control.PInx[3] = QStringLiteral("-1"); // no parameter chosen yet
    control.PAct[3] = QStringLiteral("1");
    control.PCount = 4;
    bind(4, 218, 31, 127, 0);
    control.ValueChanged(100);
    // The reversed entry gives 1, not 0: the distance, just under 127, is cut to 126 before it is
    // taken from 127.
    EXPECT_EQ(sent, (std::vector<Sent>{{76, 4, 0, 126}, {12, 4, 1, 100}, {218, 4, 31, 1}}));
    EXPECT_EQ(control.mValue, 100);

    sent.clear();
    // With no entries there is nothing to send, but the control still has to take the value.
    control.PCount = 0;
    control.ValueChanged(3);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(control.mValue, 3);
}

TEST_F(TemplateControl, ValueAndIncrementSendOnlyWhatTheyShould) {
    range(0, 10);
    bind(0, 76, 0, 0, 10);
    control.setValueQuiet(5); // showing sends nothing
    EXPECT_TRUE(sent.empty());
    control.setValueQ(6);
    EXPECT_EQ(sent, (std::vector<Sent>{{76, 4, 0, 6}}));
    sent.clear();
    // A value outside the range is dropped, not clamped: from 6, adding 5 leaves the value at 6,
    // so the later step of 4 reaches 10.
    control.PutValue(11); // outside the range
    control.Increment(5); // 11 too
    EXPECT_TRUE(sent.empty());
    control.Increment(4);
    EXPECT_EQ(sent, (std::vector<Sent>{{76, 4, 0, 10}}));
}

TEST_F(TemplateControl, WheelStepsByThePreferenceAndStopsAtTheEnds) {
    range(0, 2);
    bind(0, 76, 0, 0, 2);
    Win_Manage_Module::Pref_Control[0] = 1;
    control.show();
    const QPoint at(50, 30);
    // An angle of 120 is one notch of an ordinary wheel. sendEvent delivers the event before it
    // returns, so the value can be read straight after.
    const auto wheel = [&](int angle) {
        QWheelEvent e(at, control.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&control, &e);
    };
    wheel(-120); // scrolling down adds one
    wheel(-120);
    wheel(-120); // at Max: nothing
    EXPECT_EQ(control.mValue, 2);
    // A negative preference turns the direction round: the same notch now takes 2 back to 1. The
    // notch at Max left no send in the list.
    Win_Manage_Module::Pref_Control[0] = -1;
    wheel(-120);
    EXPECT_EQ(sent, (std::vector<Sent>{{76, 4, 0, 1}, {76, 4, 0, 2}, {76, 4, 0, 1}}));
}

TEST_F(TemplateControl, LedTogglesOnlyInsideAndIsForcedToOnOff) {
    range(0, 100, 1);
    EXPECT_EQ(control.Min, QStringLiteral("0"));
    EXPECT_EQ(control.Max, QStringLiteral("1"));
    bind(0, 17, 0, 0, 1);
    control.show();
    const QPoint inside(int(control.KnLeft) + 2, int(control.KnTop) + 2);
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, inside);
    // Three pixels left of the lamp, so this click must change nothing. If it toggled, the third
    // click would switch on again and the sends would be 1, 0, 1.
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint(int(control.KnLeft) - 3, 2));
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(sent, (std::vector<Sent>{{17, 4, 0, 1}, {17, 4, 0, 0}}));
}

TEST_F(TemplateControl, KnobDragsLinearlyByItsRangeAndTheBoxByPixels) {
    Win_Manage_Module::Pref_Control[2] = 0; // linear
    range(0, 10);
    control.show();
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
    QTest::mouseMove(&control, QPoint(50, 25)); // 15 pixels up: one step at Max below 15
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, QPoint(50, 25));
    EXPECT_EQ(control.mValue, 1);

    range(0, 127, 5);
    control.setValueQuiet(20);
    std::vector<int64_t> ups;
    QObject::connect(&control, &ParameterKIT::Mouse_UP, [&](int64_t v) { ups.push_back(v); });
    // The box is dragged sideways, one unit per pixel: 20 plus 7 pixels is 27. Mouse_UP reports
    // the final value once, on release.
    const int y = int(control.KnTop) + 5;
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, QPoint(30, y));
    QTest::mouseMove(&control, QPoint(37, y));
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, QPoint(37, y));
    EXPECT_EQ(control.mValue, 27);
    EXPECT_EQ(ups, std::vector<int64_t>{27});
}

TEST_F(TemplateControl, ACircularKnobAtItsEndDoesNotJumpAcrossTheDeadZone) {
    Win_Manage_Module::Pref_Control[2] = 1; // circular
    range(0, 127);
    control.setValueQuiet(127);
    control.show();
    control.Init(); // as the panel does at every press: the value last shown is forgotten
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
    QTest::mouseMove(&control, QPoint(30, 70)); // the low end of the dial: 4
    // Going from 127 to 4 would cross the gap at the bottom of the dial, so the move is ignored.
    // The next point, 83, is close enough to be taken within the same drag.
    EXPECT_EQ(control.mValue, 127);
    QTest::mouseMove(&control, QPoint(70, 30)); // upper right: 83
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, QPoint(70, 30));
    EXPECT_EQ(control.mValue, 83);
    EXPECT_EQ(sent, (std::vector<Sent>{}));
    bind(0, 76, 0, 0, 127);
    control.setValueQuiet(0);
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
    QTest::mouseMove(&control, QPoint(70, 30)); // from the low end across the middle: ignored
    // The mirror case: from 0 the jump to 83 was refused, while 4 lies near enough. That makes it
    // the only send.
    QTest::mouseMove(&control, QPoint(30, 70));
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, QPoint(30, 70));
    EXPECT_EQ(sent, (std::vector<Sent>{{76, 4, 0, 4}}));
}

TEST_F(TemplateControl, PressesWithTheMoveKeysAreLeftToTheCanvas) {
    range(0, 10);
    int selected = 0;
    QObject::connect(&control, &ParameterKIT::MouseIn, [&] { ++selected; });
    control.show();
    // The press still announces the control through MouseIn, so that it can be selected, but
    // starts no drag: 40 pixels up would otherwise raise the value, as 15 pixels make a step in
    // this range.
    QTest::mousePress(&control, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier, QPoint(50, 40));
    QTest::mouseMove(&control, QPoint(50, 0));
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier, QPoint(50, 0));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(control.mValue, 0);
    EXPECT_TRUE(sent.empty());
}

// Integer gives 0 both for a text without a number and for a real zero, so IsNumber is needed to
// tell them apart. Fractions are cut towards zero: -3.7 becomes -3.
TEST(TemplateControlValues, TextsReadAsTheNumberTheyBeginWith) {
    const struct {
        const char* text;
        int64_t integer;
        bool number;
    } cases[] = {{"12.9", 12, true}, {"-3.7", -3, true}, {"", 0, false},  {"abc", 0, false},
                 {"40px", 40, true}, {"1e2", 100, true}, {"-", 0, false}, {" 7", 7, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(KitValues::Integer(QString::fromLatin1(c.text)), c.integer) << c.text;
        EXPECT_EQ(KitValues::IsNumber(QString::fromLatin1(c.text)), c.number) << c.text;
    }
}

TEST(TemplateControlDrawing, EveryKindDrawsWithAOneValueRangeAndAnyLayout) {
    // Ranges of one value and sizes below the travel once divided by zero.
    for (int kind = 0; kind <= 5; ++kind)
        for (const QSize size : {QSize(100, 100), QSize(59, 40), QSize(0, 0)})
            for (int align = 0; align <= 2; ++align) {
                ParameterKIT c(nullptr, 0);
                c.resize(size);
                c.CntType = QString::number(kind);
                c.Align = align;
                c.Min = c.Max = QStringLiteral("5");
                c.Caption = QStringLiteral("Cutoff");
                c.Init();
                c.mValue = 5;
                // A QImage without width or height is null and cannot be painted on, so the 0 x 0
                // control is drawn into one pixel.
                QImage image(std::max(1, size.width()), std::max(1, size.height()), QImage::Format_ARGB32);
                c.render(&image);
                // Dividing by the empty span between Min and Max would leave an infinity or NaN
                // here even if drawing went through.
                EXPECT_TRUE(std::isfinite(c.Range)) << kind;
            }
}

} // namespace
