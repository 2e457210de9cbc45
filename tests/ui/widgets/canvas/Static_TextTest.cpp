#include "ui/widgets/canvas/Static_Text.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

// A status line is cut to the label when it paints: whatever lines came
// between two paints, the painted one shows the last, cut or whole, with the
// whole line in the tool tip only when it was cut.
TEST(Static_Text, ALineIsCutWhenItPaintsAndOnlyTheLastOfARunCounts) {
    const QString longLine = QStringLiteral("Waiting at 4208 - Not Connected: the instrument's ports are not "
                                            "there. Switch it on, or choose them in MIDI Setup.");
    const QString shortLine = QStringLiteral("Receiving... 4100");
    struct Case {
        const char* what;
        QStringList lines; // set one after another, then one paint
        bool cut;
    };
    const Case cases[] = {
        {"short", {shortLine}, false},
        {"long", {longLine}, true},
        {"long then short", {longLine, shortLine}, false},
        {"short then long", {shortLine, longLine}, true},
        {"the same long line again", {longLine, longLine}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Static_Text label(QStringLiteral("-"));
        label.resize(200, 16);
        // An earlier line cut and painted: its tool tip must not stay.
        label.setElidedText(longLine + QStringLiteral(" (before)"));
        label.grab();
        for (const QString& line : c.lines)
            label.setElidedText(line);
        EXPECT_EQ(label.text(), c.lines.last()) << "whole until it paints";
        label.grab();
        const QString shown = label.text();
        EXPECT_EQ(shown != c.lines.last(), c.cut) << shown.toStdString();
        EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(shown), label.contentsRect().width());
        EXPECT_EQ(label.toolTip(), c.cut ? c.lines.last() : QString());
        if (c.cut) {
            EXPECT_TRUE(shown.startsWith(c.lines.last().left(10))) << shown.toStdString();
        }
    }
}

// A text put on the label directly after a line stands: the line's pending
// cut does not write over it.
TEST(Static_Text, ATextSetDirectlyAfterALineStands) {
    Static_Text label(QStringLiteral("-"));
    label.resize(200, 16);
    label.setElidedText(
        QStringLiteral("Waiting at 4208 - a reason much longer than the status line has room for"));
    label.setText(QStringLiteral("Failed: 4101"));
    label.grab();
    EXPECT_EQ(label.text(), "Failed: 4101");
    label.setElidedText(QStringLiteral("Receiving... 4102"));
    label.grab();
    EXPECT_EQ(label.text(), "Receiving... 4102");
}
