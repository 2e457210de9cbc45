/*
 * Exercises the channel picker: its caption, its 16-row menu and its painted face. Channels count
 * from 0 in the code and from 1 in the texts. A press opens the menu and does not return until it
 * closes, so answerMenu has to be called before the press and acts from inside the menu's own
 * event loop. A choice goes out through Changed first and reaches Cap afterwards; a dismissed menu
 * changes nothing.
 */
#include "ui/widgets/values/MChannelClass.h"

#include "support/CanvasEvents.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace CanvasEvents;

namespace {

// Acts on the pop-up menu once it is up: row is the row to choose, -1 dismisses.
void answerMenu(int row, QStringList* rows = nullptr) {
    // The zero timer fires only once an event loop runs, which here is the menu's own. rows is
    // captured as a pointer and must outlive that moment.
    QTimer::singleShot(0, [row, rows] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        if (rows)
            for (QAction* a : menu->actions())
                rows->push_back(a->text() + QLatin1Char('/') + a->data().toString());
        if (row < 0) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(menu, &esc);
            return;
        }
        // Return triggers whichever action is active, so the wanted row is made active first.
        menu->setActiveAction(menu->actions().at(row));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    });
}

} // namespace

TEST(MChannelClass, ShowsChannelsOneToSixteenAndRefusesOthers) {
    MChannelClass picker;
    // Channel 7 comes last so that the refusals below can be seen to leave it in place.
    const std::pair<int, const char*> shown[] = {{0, "Channel 1"}, {15, "Channel 16"}, {6, "Channel 7"}};
    for (const auto& [channel, text] : shown) {
        EXPECT_TRUE(picker.SetChannel(channel));
        EXPECT_EQ(picker.Cap, QString::fromLatin1(text));
    }
    for (int channel : {16, -1, 1000}) {
        EXPECT_FALSE(picker.SetChannel(channel)) << channel;
        EXPECT_EQ(picker.Cap, QStringLiteral("Channel 7"));
    }
}

TEST(MChannelClass, OpensAtItsOwnSize) {
    QWidget window;
    auto* picker = new MChannelClass(&window);
    picker->setGeometry(10, 10, 100, 16);
    QSignalSpy opened(picker, &MChannelClass::OpenMe);
    picker->Open();
    EXPECT_EQ(opened.count(), 1);
    // Open replaces the 100 by 16 given above with the picker's own size.
    EXPECT_EQ(picker->size(), QSize(110, 18));
}

TEST(MChannelClass, MenuChoiceIsReportedBeforeItShows) {
    MChannelClass picker;
    picker.resize(110, 18);
    picker.SetChannel(2);
    std::vector<std::pair<int, QString>> changes;
    // Cap is read while the signal is being sent: going from channel 2 to 6, it still says Channel
    // 3.
    QObject::connect(&picker, &MChannelClass::Changed,
                     [&](int channel) { changes.emplace_back(channel, picker.Cap); });
    QStringList rows;
    answerMenu(6, &rows);
    press(picker, 50, 9);
    ASSERT_EQ(rows.size(), 16);
    EXPECT_EQ(rows.front(), QStringLiteral("Channel 1/100"));
    EXPECT_EQ(rows.back(), QStringLiteral("Channel 16/115"));
    EXPECT_EQ(changes, (std::vector<std::pair<int, QString>>{{6, QStringLiteral("Channel 3")}}));
    EXPECT_EQ(picker.Cap, QStringLiteral("Channel 7"));

    // The channel already shown is reported again; a dismissed menu reports nothing.
    answerMenu(6);
    press(picker, 50, 9);
    EXPECT_EQ(changes.size(), 2u);
    answerMenu(-1);
    press(picker, 50, 9);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(picker.Cap, QStringLiteral("Channel 7"));

    // Menu tags are 100 plus the channel, 100 to 115, so 99 and 116 lie just outside.
    for (int tag : {99, 116, 0})
        picker.TakeMenuChoice(tag);
    EXPECT_EQ(changes.size(), 2u);
}

TEST(MChannelClass, FaceFrameTextAndArrow) {
    MChannelClass picker;
    picker.resize(110, 18);
    QImage image = render(picker);
    // Before any channel: frame and arrow only.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0xB6, 0xB6, 0xB6));
    EXPECT_EQ(image.pixel(109, 17), qRgb(0xB6, 0xB6, 0xB6));
    for (int x = 6; x < 90; ++x)
        ASSERT_EQ(image.pixel(x, 10), qRgb(0, 0, 0)) << x;
    // The arrow: rows 7 to 11 narrowing from 96..104 to 100.
    EXPECT_EQ(image.pixel(96, 7), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixel(104, 7), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixel(100, 11), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixel(99, 11), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(105, 7), qRgb(0, 0, 0));

    picker.SetChannel(9);
    image = render(picker);
    bool white = false;
    // One fully white pixel is enough, since smoothed glyph edges can be blends.
    for (int x = 5; x < 90 && !white; ++x)
        for (int y = 3; y < 15 && !white; ++y)
            white = image.pixel(x, y) == qRgb(0xFF, 0xFF, 0xFF);
    EXPECT_TRUE(white) << "the caption is drawn in white";
}
