// A middle click on a text area while the primary selection holds nothing
// never reaches Qt (whose paste of an empty X selection crashes); other
// buttons and other widgets get their clicks as before.
#include "platform/Application.h"

#include <QClipboard>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Records the mouse buttons that reach a widget.
class ButtonSpy : public QObject {
public:
    std::vector<Qt::MouseButton> pressed;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)
            pressed.push_back(static_cast<QMouseEvent*>(e)->button());
        return false;
    }
};

} // namespace

TEST(MiddleClickPaste, AnEmptySelectionIsNeverPastedIntoATextArea) {
    ASSERT_TRUE(dynamic_cast<Platform::Application*>(QCoreApplication::instance()));
    if (QClipboard* c = QGuiApplication::clipboard(); c->supportsSelection())
        c->clear(QClipboard::Selection);
    QPlainTextEdit plain(QStringLiteral("kept"));
    QTextEdit rich(QStringLiteral("kept"));
    QLineEdit line(QStringLiteral("kept"));
    QPushButton button(QStringLiteral("other"));
    const struct {
        const char* what;
        QWidget* target; // where the clicks land
        bool guarded;
    } cases[] = {
        {"plain text area", plain.viewport(), true},
        {"rich text area", rich.viewport(), true},
        {"line edit", &line, true},
        {"push button", &button, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.target->window()->resize(200, 100);
        c.target->window()->show();
        ButtonSpy spy;
        c.target->installEventFilter(&spy);
        QTest::mouseClick(c.target, Qt::MiddleButton, {}, QPoint(20, 10));
        QTest::mouseDClick(c.target, Qt::MiddleButton, {}, QPoint(20, 10));
        QTest::mouseClick(c.target, Qt::LeftButton, {}, QPoint(20, 10));
        const auto count = [&](Qt::MouseButton b) { return std::count(spy.pressed.begin(), spy.pressed.end(), b); };
        EXPECT_EQ(count(Qt::LeftButton), 2);
        if (c.guarded)
            EXPECT_EQ(count(Qt::MiddleButton), 0);
        else
            EXPECT_GE(count(Qt::MiddleButton), 2) << "middle clicks elsewhere arrive";
        c.target->removeEventFilter(&spy);
        // A double click through QTest leaves its button held for the tests after.
        if (QGuiApplication::mouseButtons() & Qt::MiddleButton)
            QTest::mouseRelease(c.target, Qt::MiddleButton, {}, QPoint(20, 10));
        c.target->window()->hide();
    }
    EXPECT_EQ(plain.toPlainText(), QStringLiteral("kept"));
    EXPECT_EQ(rich.toPlainText(), QStringLiteral("kept"));
    EXPECT_EQ(line.text(), QStringLiteral("kept"));
    EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton) << "no button left held for the tests after";
}
