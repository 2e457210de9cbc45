/*
 * Drives the pattern step editor through images, mouse events, played keys, typed lengths and
 * menus, and compares the resulting steps with the strips that show them. Each step holds a value
 * and an on/off state, which the zoom only displays: narrowing the range must not alter what is
 * written back. Tests load a pattern first, because the later actions work on its length and
 * current step. Timers and menus are triggered directly, so no test waits or needs a user.
 */
#include "editors/performance/PattShiftControl.h"

#include "editors/performance/PatGridClass.h"
#include "editors/performance/SlidButClass.h"
#include "editors/performance/SlidLabClass.h"
#include "editors/performance/SliderGroupClass.h"
#include "ui/widgets/popups/MenuTree.h"
#include "support/CanvasEvents.h"
#include "support/ScopedValue.h"
#include "ui/widgets/values/Button_Class.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The image from byte 20 on: the five constant bytes, the count and the steps.
MemoryBlock Steps(std::initializer_list<int> values) {
    // The count lands at offset 5 and the steps start at 6. With the 20-byte name in front, a
    // rendered image therefore has step i at byte 26 + i.
    QByteArray b = QByteArray::fromHex("0001010000");
    b.append(char(values.size()));
    for (int v : values)
        b.append(char(v & 0xFF));
    // Three zero bytes close the image after the last step, and rendering is expected to write
    // them too.
    b.append(QByteArray(3, '\0'));
    return MemoryBlock::fromByteArray(b);
}

// Gives each test a fresh editor. The two helpers read the LED and slider strips, not the stored
// steps, so they show what the zoom makes of a value.
struct PatternStepEditor : ::testing::Test {
    PattShiftControl psc;
    PatternStepEditor() { psc.resize(PattShiftControl::kWidth, 386); }
    bool lit(int step) const { return psc.PatLed()->xValue[0][size_t(step)] == 1; }
    int64_t slider(int step) const { return psc.PatSlid()->Value[size_t(step)]; }
};

} // namespace

TEST_F(PatternStepEditor, TheFourStepImageLoadsAndRendersBack) {
    ASSERT_TRUE(psc.SetPattern(4100, Steps({12, 0, -1, -128}), "Arps"));
    EXPECT_EQ(psc.PNX(), 4100);
    EXPECT_EQ(psc.StepsNum()->text(), QStringLiteral("4"));
    EXPECT_EQ(psc.Lab_To()->text(), QStringLiteral("4"));
    for (QWidget* strip :
         std::initializer_list<QWidget*>{psc.PatSlid(), psc.PatLed(), psc.ButUp(), psc.ButDn(), psc.PatLab()})
        EXPECT_EQ(strip->width(), 4 * 21);
    EXPECT_TRUE(lit(0) && lit(1) && lit(2));
    EXPECT_FALSE(lit(3)); // -128 is below the widest range: switched off
    EXPECT_EQ(slider(2), -1);
    psc.CapStep(3);
    EXPECT_EQ(psc.StepVC()->text(), QStringLiteral("NONE"));

    const QByteArray expected = QByteArray("Arps") + QByteArray(16, '\0') +
                                QByteArray::fromHex("000101000004"
                                                    "0C00FF80"
                                                    "000000");
    EXPECT_EQ(psc.RenderPattern().toByteArray(), expected);
    // Read after rendering, the name is filled with zeros to 20 bytes; a name that was just loaded
    // still has its own length.
    EXPECT_EQ(psc.NameX(), QByteArray("Arps") + QByteArray(16, '\0'));

    // At zoom 1 the switched-off step sits below the range and is still written
    // -128; back at the widest zoom it is still off.
    psc.SetZoom(1);
    EXPECT_EQ(psc.Min(), -12);
    // One below the minimum of -12 marks a step that is off, which keeps it apart from a low value
    // resting at -12.
    EXPECT_EQ(slider(3), -13);
    EXPECT_EQ(psc.RenderPattern().byteAt(29), 0x80);
    psc.SetZoom(11);
    EXPECT_FALSE(lit(3));
    EXPECT_EQ(psc.RenderPattern().byteAt(29), 0x80);
}

TEST_F(PatternStepEditor, AValueBelowTheZoomStaysAValue) {
    ASSERT_TRUE(psc.SetPattern(4100, Steps({-20, 3}), "Deep"));
    psc.SetZoom(1);
    EXPECT_TRUE(lit(0)) << "-20 is a value, not off, at zoom 1";
    // The slider stops at the range's lowest value, while the step itself keeps -20.
    EXPECT_EQ(slider(0), -12);
    psc.CapStep(0);
    EXPECT_EQ(psc.StepVC()->text(), QStringLiteral("-20"));
    // Byte 26 is the first step; -20 as an unsigned byte is 256 - 20 = 236, or 0xEC.
    EXPECT_EQ(psc.RenderPattern().byteAt(26), 0xEC) << "written back as it came";
}

TEST_F(PatternStepEditor, ShortOrOutOfRangeImagesLeaveTheEditorAsItWas) {
    ASSERT_TRUE(psc.SetPattern(4100, Steps({5, 6}), "Kept"));
    // Each image breaks one length rule. 49 (0x31) has all its step bytes but is one more than the
    // 48 the editor holds; the last case announces 3 steps and brings 2.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"four bytes", QByteArray::fromHex("00010100")},
        {"no count", QByteArray::fromHex("0001010000")},
        {"no steps", QByteArray::fromHex("000101000000")},
        {"49 steps", QByteArray::fromHex("000101000031") + QByteArray(49, '\1')},
        {"one step short", QByteArray::fromHex("0001010000030102")},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(psc.SetPattern(77, MemoryBlock::fromByteArray(c.bytes), "Other")) << c.what;
        EXPECT_EQ(psc.PNX(), 4100) << c.what;
        EXPECT_EQ(psc.NameX(), QByteArray("Kept")) << c.what;
        EXPECT_EQ(psc.PatLen(), 2) << c.what;
        EXPECT_EQ(psc.PatSlid()->Cols, 2) << c.what;
    }
}

TEST_F(PatternStepEditor, LedsArrowsAndPlayedKeysSetSteps) {
    ASSERT_TRUE(psc.SetPattern(4100, Steps({0, 0, 0, 0, 0, 0, 0, 124}), "P"));
    // The LED of step 7 switches it off; its up arrow turns it on at the lowest value.
    CanvasEvents::click(*psc.PatLed(), 6 * 21 + 5, 5);
    EXPECT_FALSE(lit(6));
    EXPECT_EQ(psc.StepNC()->text(), QStringLiteral("7"));
    EXPECT_EQ(psc.StepVC()->text(), QStringLiteral("NONE"));
    CanvasEvents::press(*psc.ButUp(), 6 * 21 + 5, 3);
    EXPECT_TRUE(psc.Timer1()->isActive());
    // The release falls far outside the strip and must still stop the repeat timer, or the value
    // would go on climbing.
    CanvasEvents::release(*psc.ButUp(), 900, 3);
    EXPECT_FALSE(psc.Timer1()->isActive());
    EXPECT_TRUE(lit(6));
    EXPECT_EQ(psc.Pattern().steps[6].value, -127);
    // The down arrow stops at the lowest value and never switches a step off.
    CanvasEvents::press(*psc.ButDn(), 6 * 21 + 5, 3);
    CanvasEvents::release(*psc.ButDn(), 6 * 21 + 5, 3);
    EXPECT_EQ(psc.Pattern().steps[6], (StepPattern::Step{-127, false}));

    // Held at three below the top: the press and two repeats reach it, later repeats change nothing.
    CanvasEvents::press(*psc.ButUp(), 7 * 21 + 5, 3);
    // From 124 the press gives 125 and the first two ticks 126 and 127; the other two find the top
    // already reached.
    for (int tick = 0; tick < 4; ++tick)
        QMetaObject::invokeMethod(psc.Timer1(), "timeout", Qt::DirectConnection);
    CanvasEvents::release(*psc.ButUp(), 7 * 21 + 5, 3);
    EXPECT_EQ(psc.Pattern().steps[7].value, 127);

    // Keys: off until latched; the step last pointed at takes key - 64 and does not advance.
    QMouseEvent hover(QEvent::MouseMove, QPointF(4 * 21 + 3, 100),
                      psc.PatSlid()->mapToGlobal(QPointF(4 * 21 + 3, 100)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    // No button is down: moving over the slider strip is enough to choose the step. Columns are 21
    // wide, so x = 87 falls in step index 4.
    QApplication::sendEvent(psc.PatSlid(), &hover);
    EXPECT_EQ(psc.CurrentStep, 4);
    // Key entry is not latched yet, so this key must leave the step at 0.
    psc.SetByKey(76);
    EXPECT_EQ(psc.Pattern().steps[4].value, 0);
    psc.ButF_Click(5);
    EXPECT_TRUE(psc.AcceptArpKey);
    EXPECT_TRUE(psc.ButF(5)->mValue);
    // Asks for isHidden because the editor itself is not shown here, and isVisible would be false
    // for its children in either state.
    EXPECT_FALSE(psc.StatN()->isHidden());
    EXPECT_TRUE(psc.StepsNum()->isHidden());
    psc.SetByKey(76);
    EXPECT_EQ(psc.Pattern().steps[4].value, 12);
    psc.SetByKey(52);
    EXPECT_EQ(psc.Pattern().steps[4].value, -12);
    psc.SetZoom(1);
    // 40 - 64 = -24, which lies below the -12 that zoom 1 can show.
    psc.SetByKey(40);
    EXPECT_TRUE(lit(4)) << "-24 is a value, below the zoom's range or not";
    EXPECT_EQ(psc.StepVC()->text(), QStringLiteral("-24"));
    // The notice ends after its time; key entry stays on until the button is pressed again.
    QMetaObject::invokeMethod(psc.Timer2(), "timeout", Qt::DirectConnection);
    EXPECT_TRUE(psc.StatN()->isHidden());
    EXPECT_FALSE(psc.StepsNum()->isHidden());
    EXPECT_TRUE(psc.AcceptArpKey);
    // Each press toggles the latch, so three presses from on go off, on and off again.
    psc.ButF_Click(5);
    psc.ButF_Click(5);
    psc.ButF_Click(5);
    EXPECT_FALSE(psc.AcceptArpKey);
}

TEST_F(PatternStepEditor, TypedLengthsAndTheStepRange) {
    ASSERT_TRUE(psc.SetPattern(4100, Steps({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "P"));
    psc.OpenLengthEntry();
    // The cases run in order on one editor, so a refused entry expects the length left by the case
    // before: "abc" keeps the 7 read from "7x".
    const struct {
        const char* typed;
        int length;
        const char* shown;
    } cases[] = {
        {"60", 48, "48"}, {"", 48, ""}, {"0", 48, ""}, {"16", 16, "16"}, {"7x", 7, "7x"}, {"abc", 7, ""},
    };
    for (const auto& c : cases) {
        psc.EditLEN()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(psc.PatLen(), c.length) << c.typed;
        EXPECT_EQ(psc.EditLEN()->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    psc.SetPatLen(16);
    EXPECT_EQ(psc.PatLed()->width(), 336);
    EXPECT_EQ(psc.Lab_From()->text(), QStringLiteral("1"));
    EXPECT_EQ(psc.Lab_To()->text(), QStringLiteral("16"));
    // Steps past the length are kept, but only the length is written.
    EXPECT_EQ(psc.Pattern().steps[9].value, 10);
    // 20 name bytes, 6 of header and count and 3 closing zeros make 29, plus one byte for each of
    // the 16 steps.
    EXPECT_EQ(psc.RenderPattern().size(), 29 + 16);

    // The range controls count steps from 1, the strip's limits from 0.
    psc.S_From()->setValue(5);
    psc.S_To()->setValue(8);
    EXPECT_EQ(psc.PatSlid()->X_From, 4);
    EXPECT_EQ(psc.PatSlid()->X_To, 7);
    psc.ApplyChord(1); // "Major" from step 5's value
    // Step 5 holds 5, so steps 5 to 8 become 5, 5 + 4, 5 + 7 and 5 again. Step 9 lies outside the
    // range and keeps its 9.
    const int64_t after[] = {1, 2, 3, 4, 5, 9, 12, 5, 9};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(psc.Pattern().steps[size_t(i)].value, after[i]) << i;
    EXPECT_EQ(slider(5), 9);
}

TEST_F(PatternStepEditor, MenusOpenBelowTheirButtonsAndApplyTheChoice) {
    ASSERT_TRUE(psc.SetPattern(4100, Steps({2, 0, 0, 0, 0, 0, 0, 0}), "P"));
    std::vector<QPoint> places;
    std::vector<QString> first;
    int answer = -1;
    // Stands in for the popup: it notes the place and first caption, then returns the current
    // answer, which the test changes between clicks.
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{
        MenuTree::Runner, [&](const MenuTree& m, QPoint at) -> std::optional<int> {
            places.push_back(at);
            first.push_back(m.entries.front().caption);
            return answer;
        }};
    // Without a kind of its own the editor has no menus.
    psc.ButF_Click(1);
    EXPECT_TRUE(places.empty());

    psc.SetPatType(163);
    answer = 1;
    psc.ButF_Click(1);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0], psc.ButF(1)->mapToGlobal(QPoint(0, 18)));
    EXPECT_EQ(first[0], QStringLiteral("Basic"));
    // Built on the first step's 2: 2, 2 + 4 and 2 + 7 repeat until the eight steps are filled,
    // ending inside the chord.
    const int64_t major[] = {2, 6, 9, 2, 6, 9, 2, 6};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(psc.Pattern().steps[size_t(i)].value, major[i]) << i;

    answer = 3; // "Invert"
    psc.ButF_Click(2);
    EXPECT_EQ(first[1], QStringLiteral("Reset"));
    // The third step held 9 from the chord, so inverting gives -9.
    EXPECT_EQ(psc.Pattern().steps[2].value, -9);
    answer = 1; // "Free Hand"
    psc.ButF_Click(0);
    EXPECT_EQ(first[2], QStringLiteral("Silder"));
    EXPECT_EQ(psc.PatSlid()->grmode, 1);
    answer = -1; // dismissed
    psc.ButF_Click(2);
    EXPECT_EQ(psc.Pattern().steps[2].value, -9);
}

TEST_F(PatternStepEditor, VelocityPatternsHaveNoChordsOrKeysAndTheStripsFollowTheHeight) {
    psc.SetPatType(164);
    EXPECT_TRUE(psc.ButF(1)->isHidden());
    EXPECT_TRUE(psc.ButF(5)->isHidden());
    EXPECT_EQ(psc.ButF(4)->x(), 144);
    EXPECT_EQ(psc.ButF(4)->Caption, QStringLiteral("Write"));
    // Shown before resizing because Qt holds back the resize event of a hidden widget, and the
    // strips are laid out from the new height.
    psc.show();
    psc.resize(PattShiftControl::kWidth, 390);
    EXPECT_EQ(psc.PatSlid()->height(), 289);
    EXPECT_EQ(psc.ButDn()->y(), 360);
    EXPECT_EQ(psc.PatLab()->y(), 370);
}
