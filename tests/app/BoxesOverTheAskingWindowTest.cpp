// After the real start-up, against an instrument on the loopback: a box opens
// centred over the window that asked, every time; and while a value pop-up
// holds the keyboard over an editor, a key acts on the pop-up or on nothing.
#include "app/App.h"
#include "app/MessageBoxPrompt.h"
#include "editors/program/PrgCOMM.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/NestedLoop.h"
#include "state/Win_Manage_Module.h"
#include "support/CanvasEvents.h"
#include "support/InstrumentFixture.h"
#include "support/MidiRig.h"
#include "support/Placed.h"
#include "support/ProgramFixtures.h"
#include "support/SaidLine.h"
#include "support/ScopedValue.h"
#include "support/SettledLog.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/popups/Cnt_Combo.h"
#include "ui/widgets/popups/Cnt_POP_nor.h"
#include "ui/widgets/popups/MenuTree.h"
#include "ui/widgets/popups/ValueEntryCombo.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"
#include "ui/widgets/virtual/VtxPageHost.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

namespace N = Commands::Names;
namespace W = Win_Manage_Module;

const QString kExitQuestion = QStringLiteral("Are you sure you want to exit?");
const QString kModeRefused =
    QStringLiteral("The mode does not change while a question, menu or wait is open.");
const QString kExitRefused =
    QStringLiteral("The program does not exit while a question, menu or wait is open.");

class BoxesOverTheAskingWindow : public StartedProgram::WithInstrument {
protected:
    void BeforeStart() override { ProgramFixtures::Hold(*synth, 0, 0, ProgramFixtures::LayerProgram(3)); }
    void SetUp() override {
        WithInstrument::SetUp();
        if (HasFatalFailure())
            return;
        App::OpenMainWindow();
        ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
        main = &VMAIN::instance();
        TestSupport::SettleLog([this] { return synth->received().size(); });
    }
    std::vector<QWidget*> WindowsToClose() override { return {PrgCOMM::ifOpen()}; }

    static std::string line(const QWidget* window) { return TestSupport::SaidLine(window); }

    QPointer<VMAIN> main;
    ScopedValue<int> mode{W::NQ1_Mode};
    ScopedValue<int> preference{W::Pref_StartUp[2], 0}; // the exit question is asked
};

} // namespace

// Ctrl+Q in the main window asks whether to exit in a box over the main
// window's middle, every time, wherever the main window stands, once the
// window manager has placed it.
TEST_F(BoxesOverTheAskingWindow, TheExitQuestionOpensCentredOverTheMainWindowEveryTime) {
    Platform::ScopedUserPrompt boxes(&MessageBoxPrompt::instance());
    ASSERT_TRUE(
        TestSupport::WaitFor([&] { return TestSupport::Placed(*main); }, TestSupport::kWindowManagerMs));
    const QRect area = main->screen()->availableGeometry();
    const QPoint places[] = {TestSupport::FrameOf(*main).topLeft(), area.topLeft() + QPoint(40, 30),
                             area.topLeft() + QPoint(0, 0), area.topLeft() + QPoint(90, 10)};
    for (const QPoint& place : places) {
        SCOPED_TRACE("the main window dragged to " + TestSupport::At(place));
        main->windowHandle()->setFramePosition(place); // the user drags it there
        ASSERT_TRUE(TestSupport::WaitFor(
            [&] { return TestSupport::FrameOf(*main).topLeft() == place && TestSupport::Placed(*main); },
            TestSupport::kWindowManagerMs))
            << "the main window stands " << TestSupport::FrameText(TestSupport::FrameOf(*main));
        bool asked = false;
        QTimer::singleShot(0, main, [&] {
            const QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << "no box came";
            asked = true;
            EXPECT_EQ(box->text(), kExitQuestion);
            EXPECT_EQ(box->parentWidget(), main.data());
            const std::string fault =
                TestSupport::WaitCentred(*box, "the exit question", *main, "the main window");
            EXPECT_TRUE(fault.empty()) << fault;
            ASSERT_TRUE(box) << "the exit question went unanswered";
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        QApplication::setActiveWindow(main);
        QTest::keyClick(main, Qt::Key_Q, Qt::ControlModifier);
        ASSERT_TRUE(asked);
        EXPECT_TRUE(main && main->isVisible()) << "answered No, the program goes on";
    }
}

// A value pop-up over Program Common holds the keyboard, some text typed:
// the mode keys and Ctrl+Q are refused with a word on the editor's line,
// Ctrl+W closes nothing, and the pop-up stays with its text; Return then
// gives the control the typed value and closes it, and Escape closes the next
// one with the editor still open.
TEST_F(BoxesOverTheAskingWindow, AKeyUnderAValuePopUpActsOnItOrOnNothing) {
    ScopedValue entryBinding(VtxOwners::ValueEntry);
    VirtualValueEntry::Install();
    ScopedValue runner(MenuTree::Runner,
                       [](const MenuTree&, QPoint) -> std::optional<int> { return std::nullopt; });
    CanvasEvents::click(*main->BankCnt()->ButEDIT, 5, 5);
    ASSERT_TRUE(MidiRig::waitFor([] { return PrgCOMM::ifOpen() != nullptr; }));
    QPointer<QWidget> editor = PrgCOMM::ifOpen();
    // The value pop-up of the first control that has one, as Return over it opens it.
    const auto popUp = [&]() -> QPointer<Cnt_POP_nor> {
        QApplication::setActiveWindow(editor);
        for (VtxPageHost* host : editor->findChildren<VtxPageHost*>())
            for (const VtXVirPRGCont* control : host->Controls()) {
                if (Cnt_POP_nor::ifOpen())
                    return Cnt_POP_nor::ifOpen();
                if (!control || !control->Visible || !host->isVisible())
                    continue;
                const QPoint at(int(control->Left + control->width / 2),
                                int(control->Top + control->Height / 2));
                QMouseEvent move(QEvent::MouseMove, QPointF(at), host->mapToGlobal(QPointF(at)), Qt::NoButton,
                                 Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(host, &move);
                CanvasEvents::key(*host, Qt::Key_Return, QStringLiteral("\r"));
            }
        return Cnt_POP_nor::ifOpen();
    };
    QPointer<Cnt_POP_nor> entry = popUp();
    ASSERT_TRUE(entry && entry->isVisible()) << "no value pop-up came up";
    EXPECT_EQ(entry->TheForm, editor) << "opened over another window than the one whose control asked";
    QLineEdit* field = entry->Combo()->lineEdit();
    ASSERT_NE(field, nullptr);
    QApplication::setActiveWindow(entry); // the window system gives it the keyboard
    QTest::keyClicks(field, QStringLiteral("1"));
    const QString typed = field->text();
    ASSERT_FALSE(typed.isEmpty());
    EXPECT_TRUE(Platform::NestedLoop::Runs()) << "the pop-up holding the keyboard is no box";

    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const QString* said; // the word on the editor's line; none: nothing at all
    } keys[] = {
        {"F5", Qt::Key_F5, Qt::NoModifier, &kModeRefused},
        {"F6", Qt::Key_F6, Qt::NoModifier, &kModeRefused},
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, nullptr},
        {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, &kExitRefused},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        Platform::SayOnWindow(*editor, QString()); // what was said before goes
        user.questions.clear();
        QTest::keyClick(field, k.key, k.modifiers);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(editor && editor->isVisible()) << "the editor went under the pop-up";
        EXPECT_TRUE(entry && entry->isVisible()) << "the pop-up went";
        EXPECT_EQ(entry ? entry->Combo()->lineEdit()->text() : QString(), typed)
            << "the typed value was lost";
        EXPECT_EQ(W::NQ1_Mode, 0);
        EXPECT_TRUE(user.questions.isEmpty()) << user.questions.join("\n").toStdString();
        EXPECT_EQ(line(editor), k.said ? k.said->toStdString() : std::string());
        if (!entry || !editor)
            return;
    }

    // Return: the typed value goes to the control, the pop-up closes.
    const std::optional<int64_t> chosen = entry->Combo()->list().matchValue(typed);
    ASSERT_TRUE(chosen);
    std::optional<int64_t> given;
    QObject::connect(entry->Combo(), &ValueEntryCombo::closeRequested, editor,
                     [&, combo = entry->Combo()] { given = combo->NewValue; });
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(MidiRig::waitFor([&] { return !entry || !entry->isVisible(); })) << "Return left it up";
    EXPECT_EQ(given, chosen);
    EXPECT_TRUE(editor && editor->isVisible());

    // Escape: the next pop-up closes, the editor stays.
    entry = popUp();
    ASSERT_TRUE(entry && entry->isVisible());
    QApplication::setActiveWindow(entry);
    QTest::keyClick(entry->Combo()->lineEdit(), Qt::Key_Escape);
    EXPECT_TRUE(MidiRig::waitFor([&] { return !entry || !entry->isVisible(); })) << "Escape left it up";
    EXPECT_TRUE(editor && editor->isVisible()) << "Escape closed the editor under the pop-up";
    EXPECT_FALSE(Platform::NestedLoop::Runs());
}
