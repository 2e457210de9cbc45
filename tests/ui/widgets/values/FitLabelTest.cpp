#include "ui/widgets/values/FitLabel.h"

#include "platform/Fonts.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

const QString kLong =
    QStringLiteral("The multi's common settings did not arrive from the instrument. Nothing was done "
                   "yet. Not Connected: the MIDI server stopped.");

FitLabel& sized(FitLabel& line, int width, int height, bool wrap) {
    QFont f = Platform::TextFont(QStringLiteral("Arial"));
    f.setPixelSize(12);
    line.setFont(f);
    line.setWordWrap(wrap);
    line.resize(width, height);
    return line;
}

// The part of a cut text the line draws: the text's start, then an ellipsis.
void expectCutStart(const QString& shown, const QString& whole) {
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    QString start = shown.chopped(1);
    start.replace(QLatin1Char('\n'), QLatin1Char(' '));
    EXPECT_TRUE(whole.startsWith(start.trimmed())) << shown.toStdString();
}

} // namespace

// A text that fits is drawn whole and needs no tip; one that does not is cut
// with an ellipsis at the line's width, and its tip holds the whole text.
TEST(FitLabel, ALongTextIsCutAndWholeInTheTip) {
    const struct {
        int width, height;
        bool wrap;
        const char* text;
        bool cut;
    } cases[] = {
        {330, 18, false, "Zone 3 pasted", false},
        {330, 18, false, nullptr, true},
        {1400, 18, false, nullptr, false},
        {180, 60, true, "Channel 1: its program has not arrived yet", false},
        {180, 30, true, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const QString text = c.text ? QString::fromLatin1(c.text) : kLong;
        FitLabel line(text);
        sized(line, c.width, c.height, c.wrap);
        EXPECT_EQ(line.text(), text) << "the text stays whole";
        EXPECT_EQ(line.Cut(), c.cut);
        if (!c.cut) {
            EXPECT_EQ(line.ShownText(), text);
            EXPECT_EQ(line.TipText(), QString());
            continue;
        }
        expectCutStart(line.ShownText(), text);
        const QFontMetrics metrics(line.font());
        for (const QString& drawn : line.ShownText().split(QLatin1Char('\n')))
            EXPECT_LE(metrics.horizontalAdvance(drawn), c.width) << drawn.toStdString();
        EXPECT_LE(line.ShownText().count(QLatin1Char('\n')) + 1, c.height / metrics.lineSpacing());
        EXPECT_EQ(line.TipText(), text);
    }
}

// A tip of the line's own comes after the whole text, unless it holds it.
TEST(FitLabel, ItsOwnTipFollowsTheWholeText) {
    FitLabel line(kLong);
    sized(line, 200, 18, false);
    line.setToolTip(QStringLiteral("Click to ask the instrument again."));
    EXPECT_EQ(line.TipText(), kLong + QStringLiteral("\nClick to ask the instrument again."));
    line.setToolTip(kLong + QStringLiteral("\nClick to ask the instrument again."));
    EXPECT_EQ(line.TipText(), line.toolTip());
    line.setText(QStringLiteral("Short"));
    EXPECT_EQ(line.TipText(), line.toolTip()) << "a whole text leaves the tip as set";
}

// Rich text (a line with a link) is drawn as a label draws it.
TEST(FitLabel, RichTextIsLeftToTheLabel) {
    FitLabel line(QStringLiteral("Reading channel 3  <a href=\"cancel\">Cancel</a>"));
    sized(line, 60, 18, false);
    EXPECT_FALSE(line.Cut());
    EXPECT_EQ(line.ShownText(), line.text());
}
