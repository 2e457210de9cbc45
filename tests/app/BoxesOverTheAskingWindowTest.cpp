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
#include <QDialog>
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

#include <algorithm>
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
        ASSERT_TRUE(TestSupport::DraggedTo(*main, place))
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

namespace {

// The user drags the box to `to` (its frame's top-left): empty while it
// stands there and stays there as the user then moves the main window; else
// the fault, named.
std::string DroppedStays(QWidget& box, const std::string& name, QWidget& main, const QPoint& to) {
    using TestSupport::At;
    using TestSupport::FrameOf;
    box.windowHandle()->setFramePosition(to);
    if (!TestSupport::WaitFor([&] { return FrameOf(box).topLeft() == to; }, TestSupport::kWindowManagerMs))
        return name + " was taken back to " + At(FrameOf(box).topLeft()) +
               ", not left where the user dropped it at " + At(to);
    const QPoint mainTo = FrameOf(main).topLeft() + QPoint(0, 6);
    if (!TestSupport::DraggedTo(main, mainTo))
        return "the main window never got to " + At(mainTo);
    if (FrameOf(box).topLeft() != to)
        return name + " went to " + At(FrameOf(box).topLeft()) +
               " as the main window moved; the user had left it at " + At(to);
    return {};
}

} // namespace

// The exit question (Ctrl+Q) and Write Program (Ctrl+S) over a main window
// partly off the screen, and over one inside it: the box comes centred over
// the main window; the user drags it, and it stays where it is dropped, also
// when the user then moves the main window.
TEST_F(BoxesOverTheAskingWindow, ABoxTheUserDragsStaysWhereItIsDroppedWhereverTheMainWindowStands) {
    Platform::ScopedUserPrompt boxes(&MessageBoxPrompt::instance());
    ASSERT_TRUE(
        TestSupport::WaitFor([&] { return TestSupport::Placed(*main); }, TestSupport::kWindowManagerMs));
    const QRect area = main->screen()->availableGeometry();
    const struct {
        const char* name;
        Qt::Key key; // with Ctrl
    } asked[] = {{"the exit question", Qt::Key_Q}, {"Write Program", Qt::Key_S}};
    const QPoint places[] = {area.topLeft() + QPoint(-122, 40), area.topLeft() + QPoint(30, 20)};
    for (const auto& a : asked)
        for (const QPoint& place : places) {
            SCOPED_TRACE(std::string(a.name) + " over the main window at " + TestSupport::At(place));
            ASSERT_TRUE(TestSupport::DraggedTo(*main, place))
                << "the main window stands " << TestSupport::FrameText(TestSupport::FrameOf(*main));
            bool came = false;
            std::string fault;
            QTimer::singleShot(0, main, [&] {
                const QPointer<QDialog> box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr) << "no box came";
                came = true;
                fault = TestSupport::WaitCentred(*box, a.name, *main, "the main window");
                if (fault.empty() && box) {
                    const QRect frame = TestSupport::FrameOf(*box);
                    const QPoint to(std::min(frame.x() + 37, area.right() + 1 - frame.width()),
                                    std::min(frame.y() + 23, area.bottom() + 1 - frame.height()));
                    fault = DroppedStays(*box, a.name, *main, to);
                }
                ASSERT_TRUE(box) << a.name << " went unanswered";
                if (auto* question = qobject_cast<QMessageBox*>(box.data()))
                    QTest::mouseClick(question->button(QMessageBox::No), Qt::LeftButton);
                else
                    box->reject();
            });
            QApplication::setActiveWindow(main);
            QTest::keyClick(main, a.key, Qt::ControlModifier);
            ASSERT_TRUE(came);
            EXPECT_TRUE(fault.empty()) << fault;
            EXPECT_TRUE(main && main->isVisible()) << "answered No, the program goes on";
        }
}

// Code without a window asks while the main window is hidden: its box opens
// centred over the main window's last place, where the program put it since
// it hid; and, after it showed again and the user dragged it, where it stood
// as it hid again.
TEST_F(BoxesOverTheAskingWindow, ABoxOverNoWindowOpensOverTheMainWindowsLastPlace) {
    Platform::ScopedUserPrompt boxes(&MessageBoxPrompt::instance());
    ASSERT_TRUE(
        TestSupport::WaitFor([&] { return TestSupport::Placed(*main); }, TestSupport::kWindowManagerMs));
    const QRect area = main->screen()->availableGeometry();
    const QSize size = TestSupport::FrameOf(*main).size();
    // The box over no window, checked against the frame `stood` and answered.
    const auto asked = [&](const QRect& stood, const char* where) {
        SCOPED_TRACE(where);
        bool came = false;
        std::string fault;
        QTimer::singleShot(0, main, [&] {
            const QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << "no box came";
            came = true;
            EXPECT_EQ(box->parentWidget(), nullptr) << "the box stands over a window";
            const bool placed = TestSupport::WaitFor([&] { return !box || TestSupport::Placed(*box); },
                                                     TestSupport::kWindowManagerMs);
            ASSERT_TRUE(box);
            fault = placed ? TestSupport::NotCentred(*box, "the box", stood, where)
                           : "the box was never placed by the window manager";
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        MessageBoxPrompt::warn(QStringLiteral("Nothing was written."));
        EXPECT_TRUE(came);
        EXPECT_TRUE(fault.empty()) << fault;
    };

    main->hide();
    // The program puts the hidden window in a place it keeps.
    const QPoint kept = area.topLeft() + QPoint(150, 40);
    main->move(kept);
    asked(QRect(kept, size), "where the program put the hidden main window");

    main->show();
    ASSERT_TRUE(TestSupport::WaitFor(
        [&] { return TestSupport::FrameOf(*main).topLeft() == kept && TestSupport::Placed(*main); },
        TestSupport::kWindowManagerMs))
        << "the main window shows " << TestSupport::FrameText(TestSupport::FrameOf(*main));
    const QPoint dragged = area.topLeft() + QPoint(60, 90);
    ASSERT_TRUE(TestSupport::DraggedTo(*main, dragged));
    main->hide();
    asked(QRect(dragged, size), "where the main window stood as it hid");
    main->show();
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
