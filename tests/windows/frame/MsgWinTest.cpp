// The small question box: its answers and its keys.
#include "windows/frame/MsgWin.h"

#include "state/Declaration_Module.h"
#include "support/ScopedValue.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace D = Declaration_Module;

// Runs act on the box once it is shown and returns what the box returned.
int answerWith(bool ask, const std::function<void(MsgWin&)>& act, bool* noShown = nullptr) {
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = dynamic_cast<MsgWin*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer.stop();
        if (noShown)
            *noShown = box->PushB[MsgWin::kNo]->isVisible();
        act(*box);
    });
    timer.start();
    return ask ? MsgWin::Ask(QStringLiteral("Delete Program: 4100   Lead?"))
               : MsgWin::Message(QStringLiteral("Transmit Multi Data?\nThis may replace existing Multis."));
}

TEST(MsgWin, AnswersAreReturnedAndLeftForTheCaller) {
    ScopedValue<int> okSelect{D::OKSelect, 7};
    const auto press = [](int index) {
        return [index](MsgWin& box) { QTest::mouseClick(box.PushB[size_t(index)], Qt::LeftButton); };
    };
    const struct {
        bool ask;
        std::function<void(MsgWin&)> act;
        int answer;
        bool noShown;
    } cases[] = {
        {false, press(MsgWin::kYes), 1, true},
        {false, press(MsgWin::kNo), 2, true},
        {false, press(MsgWin::kCancel), 0, true},
        {false, [](MsgWin& box) { QTest::keyClick(&box, Qt::Key_Return); }, 0, true},
        {true, press(MsgWin::kYes), 1, false},
        {true, [](MsgWin& box) { QTest::keyClick(&box, Qt::Key_Enter); }, 0, false},
        // Escape answers nothing: the box stays until a button is pressed.
        {true,
         [](MsgWin& box) {
             QTest::keyClick(&box, Qt::Key_Escape);
             box.close();
             if (box.isVisible())
                 QTest::mouseClick(box.PushB[MsgWin::kYes], Qt::LeftButton);
         },
         1, false},
        {false, press(MsgWin::kNo), 2, true}, // after Ask, Message shows all three again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ask) + " " + std::to_string(c.answer));
        bool noShown = !c.noShown;
        EXPECT_EQ(answerWith(c.ask, c.act, &noShown), c.answer);
        EXPECT_EQ(D::OKSelect, c.answer);
        EXPECT_EQ(noShown, c.noShown);
    }
}

} // namespace
