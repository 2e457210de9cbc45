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
#include <optional>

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
    // Escape to the box, or to the button that has the focus; a box it
    // leaves up is answered Yes.
    const auto escape = [](std::optional<int> focus) {
        return [focus](MsgWin& box) {
            QWidget* to = &box;
            if (focus) {
                to = box.PushB[size_t(*focus)];
                to->setFocus();
            }
            QTest::keyClick(to, Qt::Key_Escape);
            if (box.isVisible()) {
                ADD_FAILURE() << "Escape left the box up";
                QTest::mouseClick(box.PushB[MsgWin::kYes], Qt::LeftButton);
            }
        };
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
        // Escape is Cancel, with "No" offered or not, and with the focus on "Yes".
        {true, escape(std::nullopt), 0, false},
        {false, escape(std::nullopt), 0, true},
        {true, escape(MsgWin::kYes), 0, false},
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
