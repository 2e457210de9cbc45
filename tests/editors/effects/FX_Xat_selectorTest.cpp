/*
 * Checks a panel of effect category buttons from three sides: the lookup from category number to
 * name, the place and look of the buttons, and the signals a host receives. A click travels from a
 * button's Click signal to one of the panel's signals, where a QSignalSpy records the arguments.
 * Both tests that need a panel build their own, so a caption changed in one cannot reach the
 * other.
 */
#include "editors/effects/FX_Xat_selector.h"

#include "ui/widgets/values/Button_Class.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(FX_Xat_selector, CategoryNames) {
    // Numbers outside the known categories must give an empty string: 18 lies just past the last
    // button's 17, and -1 below the range.
    const std::pair<int, const char*> names[] = {
        {0, "---"},          {1, "Reverb"}, {8, "Delay"}, {10, "Distortion"}, {17, "EQ"},
        {99, "Recommended"}, {18, ""},      {20, ""},     {100, ""},          {-1, ""}};
    for (const auto& [number, name] : names)
        EXPECT_EQ(FX_Xat_selector::GetFXCatName(number), QString::fromLatin1(name)) << number;
}

// Three columns at x 0, 91 and 182, rows of 32 from y 56 in the given order;
// the list row "A...Z", "All FX", "Found" at y 6; every button 84 x 20.
TEST(FX_Xat_selector, ButtonsStandInTheirGrid) {
    FX_Xat_selector panel;
    EXPECT_EQ(panel.size(), QSize(276, 316));
    struct Place {
        int index, left, top;
        const char* caption;
    };
    // Numbers do not simply run along the rows. The right column holds 5, 8, 11, 14 and 17, so 8
    // stands at x 182 in the second row, 56 + 32 = 88.
    const Place categories[] = {
        {1, 0, 56, "Reverb"},        {2, 91, 56, "Chorus"},        {3, 0, 88, "Flanger"},
        {4, 91, 88, "Phaser"},       {5, 182, 56, "Tremolo"},      {6, 0, 120, "Panner"},
        {7, 91, 120, "Organ"},       {8, 182, 88, "Delay"},        {9, 0, 152, "Echo"},
        {10, 91, 152, "Distortion"}, {11, 182, 120, "Compressor"}, {12, 0, 184, "Enhancer"},
        {13, 91, 184, "Filter"},     {14, 182, 152, "Drums"},      {15, 0, 216, "Pitcher"},
        {16, 91, 216, "Guitar"},     {17, 182, 184, "EQ"},
    };
    for (const Place& p : categories) {
        SCOPED_TRACE(p.caption);
        Button_Class& b = panel.BFXcat(p.index);
        EXPECT_EQ(b.geometry(), QRect(p.left, p.top, 84, 20));
        EXPECT_EQ(b.Caption, QString::fromLatin1(p.caption));
        EXPECT_EQ(b.Style, 100);
        EXPECT_EQ(b.TextColor, qRgb(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(b.FontSize, 11);
        EXPECT_EQ(qRgb(b.RC, b.GC, b.BC), qRgb(21, 36, 42));
    }
    // Index 0 is the rightmost button, not the first.
    const Place lists[] = {{1, 0, 6, "A...Z"}, {2, 91, 6, "All FX"}, {0, 182, 6, "Found"}};
    for (const Place& p : lists) {
        EXPECT_EQ(panel.BFX(p.index).geometry(), QRect(p.left, p.top, 84, 20)) << p.caption;
        EXPECT_EQ(panel.BFX(p.index).Caption, QString::fromLatin1(p.caption));
    }
    // With its top at -25 and a height of 20, this button ends above the panel's upper edge.
    EXPECT_EQ(panel.BFXselnone().geometry(), QRect(230, -25, 84, 20));
    EXPECT_TRUE(panel.BFXselnone().isHidden());
}

TEST(FX_Xat_selector, ButtonsTellTheHostTheirNumberAndCaption) {
    FX_Xat_selector panel;
    QSignalSpy action(&panel, &FX_Xat_selector::Action);
    QSignalSpy found(&panel, &FX_Xat_selector::ActionFound);
    QSignalSpy none(&panel, &FX_Xat_selector::ActionSelnone);
    emit panel.BFXcat(8).Click();
    ASSERT_EQ(action.count(), 1);
    EXPECT_EQ(action.at(0).at(0).toInt(), 8);
    EXPECT_EQ(action.at(0).at(1).toString(), QStringLiteral("Delay"));
    // A renamed button hands over what it shows.
    panel.BFXcat(8).SetCaption(QStringLiteral("Echo"));
    emit panel.BFXcat(8).Click();
    EXPECT_EQ(action.at(1).at(1).toString(), QStringLiteral("Echo"));
    for (int index : {0, 1, 2})
        emit panel.BFX(index).Click();
    ASSERT_EQ(found.count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(found.at(i).at(0).toInt(), i);
    emit panel.BFXselnone().Click();
    EXPECT_EQ(none.count(), 1);
    // Still the two clicks on category 8: the list buttons and BFXselnone must not raise Action as
    // well.
    EXPECT_EQ(action.count(), 2);
}
