// An editor's message box or pop-up menu is up, and a command that closes or
// replaces windows arrives (a mode key, the Mode menu, the main window's mode
// buttons, File > Exit, the main window's close box, another window closing
// it): after the real start-up, against an instrument on the loopback, the
// editor stays, a key acts on the box or on nothing, a command is refused
// with a word on the editor's own line (where the user looks, not the main
// window's behind it), and nothing runs once the box or menu has gone.
#include "app/App.h"
#include "app/MessageBoxPrompt.h"
#include "editors/performance/CCSLib.h"
#include "editors/program/PrgCOMM.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/NestedLoop.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/CanvasEvents.h"
#include "support/InstrumentFixture.h"
#include "support/MidiRig.h"
#include "support/MultiMasterParts.h"
#include "support/ProgramFixtures.h"
#include "support/SaidLine.h"
#include "support/ScopedValue.h"
#include "support/SettledLog.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/StatClass.h"
#include "ui/widgets/popups/Cnt_POP_nor.h"
#include "ui/widgets/popups/MenuTree.h"
#include "ui/widgets/popups/ValueEntryCombo.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"
#include "ui/widgets/virtual/VtxPageHost.h"
#include "windows/frame/EditorWindow.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace D = Declaration_Module;
namespace N = Commands::Names;
namespace W = Win_Manage_Module;

constexpr int kProgram = 4200;
const QString kExitQuestion = QStringLiteral("Are you sure you want to exit?");
const QString kModeRefused = QStringLiteral("The mode does not change while a question, menu or wait is open.");
const QString kExitRefused =
    QStringLiteral("The program does not exit while a question, menu or wait is open.");
const QString kCloseRefused =
    QStringLiteral("The window does not close while its question, menu or wait is open.");

// Notes in real message boxes, each running its own loop until a button is
// pressed; questions answered by the recording prompt.
class RealNotes : public MessageBoxPrompt {
public:
    explicit RealNotes(RecordingPrompt& answers) : m_answers(answers) {}
    bool askYesNo(QObject* owner, const QString& question) override {
        return m_answers.askYesNo(owner, question);
    }

private:
    RecordingPrompt& m_answers;
    Platform::ScopedUserPrompt m_binding{this};
};

// How many times the instrument was told a mode (the whole address, then the value).
int ModesTold(const std::vector<std::string>& received) {
    const std::vector<std::string> mode = {"B0 6E 0C", "B0 6F 00", "B0 70 00",
                                           "B0 71 00", "B0 72 0B", "B0 76 40"};
    int told = 0;
    for (size_t i = 0; i + mode.size() < received.size(); ++i)
        if (std::equal(mode.begin(), mode.end(), received.begin() + long(i)) &&
            received[i + mode.size()].rfind("B0 77 ", 0) == 0)
            ++told;
    return told;
}

class WindowsOutliveTheirLoops : public StartedProgram::WithInstrument {
protected:
    void BeforeStart() override {
        ProgramFixtures::Hold(*synth, 0, 0, ProgramFixtures::LayerProgram(3));
        MultiMasterParts::PutMaster(*synth, 3, MultiMasterParts::MixerBlock({{kProgram, 1, 64, 100}}));
    }
    void SetUp() override {
        WithInstrument::SetUp();
        if (HasFatalFailure())
            return;
        App::OpenMainWindow();
        ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
        main = &VMAIN::instance();
        TestSupport::SettleLog([this] { return synth->received().size(); });
    }
    std::vector<QWidget*> WindowsToClose() override { return {PrgCOMM::ifOpen(), CCSLib::ifOpen()}; }

    std::string statusLine() const { return main ? main->StatO->Caption().toStdString() : std::string(); }
    // The line of the window under the box or menu, where the user looks: what was refused.
    static std::string waitingLine(const QWidget* window) { return TestSupport::SaidLine(window); }

    QPointer<VMAIN> main;
    ScopedValue<int> mode{W::NQ1_Mode};
    ScopedValue<int> preference{W::Pref_StartUp[2], 0}; // the exit question is asked
};

// A window-closing command, sent while the box or menu is up.
struct Command {
    const char* name;
    std::function<void(QWidget& up, QWidget& window)> send;
    const QString* refusal{}; // the editor's word; none: a key the box takes or leaves
};

// Every event posted so far has been delivered: a command kept to run
// later from them would have run.
void PostedEventsDelivered() {
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    ASSERT_TRUE(MidiRig::waitFor([&] { return delivered; }));
}

// A key pressed in the box or menu; a box is the active window, as the window system makes it.
void Key(QWidget& up, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (!qobject_cast<QMenu*>(&up))
        QApplication::setActiveWindow(&up);
    QTest::keyClick(&up, key, modifiers);
}

std::vector<Command> ClosingCommands() {
    return {
        {"F5", [](QWidget& up, QWidget&) { Key(up, Qt::Key_F5); }},
        {"F6", [](QWidget& up, QWidget&) { Key(up, Qt::Key_F6); }},
        {"Mode > SONG", [](QWidget&, QWidget&) { Commands::Call(N::ModeSONG); }, &kModeRefused},
        {"the main window's MULTI button",
         [](QWidget&, QWidget&) { CanvasEvents::click(*VMAIN::instance().BankCnt()->ButMLT, 5, 5); },
         &kModeRefused},
        {"File > Exit (Ctrl+Q)", [](QWidget& up, QWidget&) { Key(up, Qt::Key_Q, Qt::ControlModifier); }},
        {"File > Exit", [](QWidget&, QWidget&) { Commands::Call(N::FileExit); }, &kExitRefused},
        {"the main window's close box", [](QWidget&, QWidget&) { VMAIN::instance().close(); },
         &kExitRefused},
        {"another window closes it", [](QWidget&, QWidget& window) { window.close(); }, &kCloseRefused},
    };
}

// A loop an editor runs: the editor opened, and the press that runs the loop.
struct Loop {
    const char* name;
    std::function<QWidget*()> open;
    std::function<void(QWidget& window)> run;
    std::function<void(QWidget& up)> end; // the user's answer that ends it
};

std::vector<Loop> Loops(BankCont& bank) {
    return {
        {"Program Common's File menu",
         [&bank]() -> QWidget* {
             CanvasEvents::click(*bank.ButEDIT, 5, 5);
             EXPECT_TRUE(MidiRig::waitFor([] { return PrgCOMM::ifOpen() != nullptr; }));
             return PrgCOMM::ifOpen();
         },
         [](QWidget& window) { CanvasEvents::click(*static_cast<PrgCOMM&>(window).ButC(0), 5, 5); },
         // A press beside the menu, as the user closes it.
         [](QWidget& up) { QTest::mouseClick(&up, Qt::LeftButton, {}, QPoint(-5, -5)); }},
        {"the CC library's box",
         []() -> QWidget* {
             Commands::Run(N::CCSLibrary);
             return CCSLib::ifOpen();
         },
         [](QWidget& window) { static_cast<CCSLib&>(window).SelectObject(kProgram); },
         [](QWidget& up) {
             if (auto* box = qobject_cast<QMessageBox*>(&up))
                 QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
         }},
    };
}

} // namespace

TEST_F(WindowsOutliveTheirLoops, ACommandThatClosesWindowsIsRefusedUnderTheEditorsBoxOrMenu) {
    RealNotes notes(user);
    for (const Loop& loop : Loops(*main->BankCnt())) {
        SCOPED_TRACE(loop.name);
        for (const Command& command : ClosingCommands()) {
            SCOPED_TRACE(command.name);
            user.questions.clear();
            QPointer<QWidget> window = loop.open();
            ASSERT_NE(window, nullptr);
            bool inside = false;
            QTimer::singleShot(0, [&] {
                QPointer<QWidget> up = QApplication::activePopupWidget();
                if (!up)
                    up = QApplication::activeModalWidget();
                ASSERT_NE(up, nullptr) << "no box or menu is up";
                inside = true;
                EXPECT_TRUE(Platform::NestedLoop::Runs());
                command.send(*up, *window);
                EXPECT_TRUE(window && window->isVisible()) << "the editor went under its own loop";
                EXPECT_EQ(W::NQ1_Mode, 0);
                EXPECT_TRUE(user.questions.isEmpty()) << user.questions.join("\n").toStdString();
                if (command.refusal) {
                    EXPECT_EQ(waitingLine(window), command.refusal->toStdString());
                    EXPECT_NE(statusLine(), command.refusal->toStdString()) << "said behind the editor";
                }
                EXPECT_TRUE(up && up->isVisible()) << "the box or menu went";
                if (up)
                    loop.end(*up);
            });
            loop.run(*window);
            ASSERT_TRUE(inside) << "the loop never ran";
            PostedEventsDelivered();
            EXPECT_EQ(W::NQ1_Mode, 0) << "the mode changed once the box or menu had gone";
            EXPECT_TRUE(user.questions.isEmpty()) << "the exit question came once the box or menu had gone";
            EXPECT_TRUE(main);
            EXPECT_TRUE(window && window->isVisible()) << "the editor closed once the box or menu had gone";
            if (window)
                window->close();
            ASSERT_TRUE(MidiRig::waitFor([&] { return !window; }));
            SkipReceived();
        }
    }
}

// A mode change with an editor in front tells the instrument the mode once:
// the main window, active again as the editors go, tells it nothing more;
// a later activation of its own tells it again.
TEST_F(WindowsOutliveTheirLoops, AModeChangeWithAnEditorOpenTellsTheModeOnce) {
    // Later than the activations the start-up saw on the real clock, however
    // long the process has run (a slow build reaches 100 s within the run).
    qint64 now = EditorWindowBase::Clock() + 100000;
    ScopedValue clock(EditorWindowBase::Clock, [&] { return now; });
    const auto activateMain = [&] {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(main, &e);
    };
    for (const int toMode : {1, 0}) {
        SCOPED_TRACE(toMode);
        CanvasEvents::click(*main->BankCnt()->ButEDIT, 5, 5);
        ASSERT_TRUE(MidiRig::waitFor([] { return D::PrgCOMM_Win || D::Setup_Win; }));
        TestSupport::SettleLog([this] { return synth->received().size(); });
        SkipReceived();
        now += 5000;
        CanvasEvents::click(toMode == 1 ? *main->BankCnt()->ButMLT : *main->BankCnt()->ButPRG, 5, 5);
        ASSERT_EQ(W::NQ1_Mode, toMode);
        now += 600; // as the window system gives the main window back the focus
        activateMain();
        EXPECT_EQ(ModesTold(Received(7)), 1);
        now += 5000; // the user comes back to the main window later
        QEvent away(QEvent::WindowDeactivate);
        QApplication::sendEvent(main, &away);
        activateMain();
        EXPECT_EQ(ModesTold(Received(7)), 1) << "a real activation tells it again";
    }
}

namespace {

// What Qt runs itself over an editor, with none of our loops counted: each
// `within` shows it, runs the body while it is up, and ends it as the user would.
struct QtsOwn {
    const char* name;
    bool modal; // a modal window, which keeps every shortcut from the menu bar
    std::function<void(QWidget& editor, const std::function<void(QWidget& up)>& body)> within;
};

// Runs `body` from inside the dialog's own loop, then rejects the dialog.
void InsideExec(QDialog& dialog, const std::function<void(QWidget& up)>& body) {
    bool inside = false;
    QTimer::singleShot(0, &dialog, [&] {
        inside = true;
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        QApplication::setActiveWindow(&dialog);
        body(dialog);
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(inside) << "the dialog's loop never ran";
}

std::vector<QtsOwn> QtsOwnLoops() {
    return {
        {"a value pop-up's text field menu", false,
         [](QWidget& editor, const std::function<void(QWidget & up)>& body) {
             // The value pop-up of the first control that has one, as Return on it opens
             // it; the controls' own menus are dismissed on the way.
             ScopedValue runner(MenuTree::Runner,
                                [](const MenuTree&, QPoint) -> std::optional<int> { return std::nullopt; });
             QApplication::setActiveWindow(&editor); // the user works in the editor
             for (VtxPageHost* host : editor.findChildren<VtxPageHost*>()) {
                 for (const VtXVirPRGCont* control : host->Controls()) {
                     if (Cnt_POP_nor::ifOpen() && Cnt_POP_nor::ifOpen()->isVisible())
                         break;
                     if (!control || !control->Visible || !host->isVisible())
                         continue;
                     const QPoint at(int(control->Left + control->width / 2),
                                     int(control->Top + control->Height / 2));
                     QMouseEvent move(QEvent::MouseMove, QPointF(at), host->mapToGlobal(QPointF(at)),
                                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                     QApplication::sendEvent(host, &move);
                     CanvasEvents::key(*host, Qt::Key_Return, QStringLiteral("\r"));
                 }
             }
             QPointer<Cnt_POP_nor> entry = Cnt_POP_nor::ifOpen();
             ASSERT_TRUE(entry && entry->isVisible()) << "no value pop-up came up";
             QLineEdit* field = entry->Combo()->lineEdit();
             ASSERT_NE(field, nullptr);
             QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(4, 4),
                                         field->mapToGlobal(QPoint(4, 4)));
             QApplication::sendEvent(field, &menuEvent);
             QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr) << "the text field's menu is not up";
             body(*menu);
             EXPECT_TRUE(entry && entry->isVisible()) << "the value pop-up went from under its menu";
             EXPECT_TRUE(menu && menu->isVisible()) << "the menu went";
             if (menu)
                 menu->close();
         }},
        {"an application-modal box", true,
         [](QWidget& editor, const std::function<void(QWidget & up)>& body) {
             QMessageBox box(QMessageBox::Information, QString(), QStringLiteral("Qt's own box"),
                             QMessageBox::Ok, &editor);
             box.setWindowModality(Qt::ApplicationModal);
             InsideExec(box, body);
         }},
        {"a file dialog", true,
         [](QWidget& editor, const std::function<void(QWidget & up)>& body) {
             QFileDialog dialog(&editor, QStringLiteral("Open"));
             dialog.setOption(QFileDialog::DontUseNativeDialog);
             dialog.setWindowModality(Qt::ApplicationModal);
             InsideExec(dialog, body);
         }},
    };
}

} // namespace

// The same commands under the menus and modal windows Qt runs itself: a text
// field's own menu, a box or a file dialog no code of ours counts. A key
// acts on what is up or on nothing (Ctrl+W cancels a dialog as its Escape
// does); a command is refused with one word on the editor's line; nothing
// runs once it has gone.
TEST_F(WindowsOutliveTheirLoops, ACommandThatClosesWindowsIsRefusedUnderQtsOwnMenusAndModalWindows) {
    RealNotes notes(user);
    ScopedValue entryBinding(VtxOwners::ValueEntry);
    VirtualValueEntry::Install();
    struct Case {
        const char* name;
        std::function<void(QWidget& up)> send;
        const QString* refusal = nullptr; // none: a key the box takes or leaves
        bool cancels = false;             // in a dialog, it ends the dialog
    };
    const Case commands[] = {
        {"F5", [](QWidget& up) { Key(up, Qt::Key_F5); }},
        {"F6", [](QWidget& up) { Key(up, Qt::Key_F6); }},
        {"the command F5 runs", [](QWidget&) { Commands::Call(N::ModePROGRAM); }, &kModeRefused},
        {"Mode > SONG", [](QWidget&) { Commands::Call(N::ModeSONG); }, &kModeRefused},
        {"Ctrl+Q", [](QWidget& up) { Key(up, Qt::Key_Q, Qt::ControlModifier); }},
        {"File > Exit", [](QWidget&) { Commands::Call(N::FileExit); }, &kExitRefused},
        {"Ctrl+W", [](QWidget& up) { Key(up, Qt::Key_W, Qt::ControlModifier); }, nullptr, true},
    };
    for (const QtsOwn& loop : QtsOwnLoops()) {
        SCOPED_TRACE(loop.name);
        for (const Case& command : commands) {
            SCOPED_TRACE(command.name);
            user.questions.clear();
            CanvasEvents::click(*main->BankCnt()->ButEDIT, 5, 5);
            ASSERT_TRUE(MidiRig::waitFor([] { return PrgCOMM::ifOpen() != nullptr; }));
            QPointer<QWidget> window = PrgCOMM::ifOpen();
            loop.within(*window, [&](QWidget& up) {
                EXPECT_TRUE(Platform::NestedLoop::Runs());
                const QPointer<QWidget> alive(&up);
                // Pressed twice: one word, no box.
                for (int press = 0; press < 2 && alive && up.isVisible(); ++press) {
                    command.send(up);
                    EXPECT_TRUE(window && window->isVisible()) << "the editor went under Qt's own loop";
                    EXPECT_EQ(W::NQ1_Mode, 0);
                    EXPECT_TRUE(user.questions.isEmpty()) << user.questions.join("\n").toStdString();
                    if (command.refusal) {
                        EXPECT_EQ(waitingLine(window), command.refusal->toStdString());
                        EXPECT_NE(statusLine(), command.refusal->toStdString()) << "said behind the editor";
                    }
                }
                const bool ended = !alive || !up.isVisible();
                EXPECT_EQ(ended, command.cancels && loop.modal) << "the dialog ended";
            });
            if (HasFatalFailure())
                return;
            PostedEventsDelivered();
            EXPECT_EQ(W::NQ1_Mode, 0) << "the mode changed once it had gone";
            EXPECT_TRUE(user.questions.isEmpty()) << "the exit question came once it had gone";
            EXPECT_TRUE(window && window->isVisible()) << "the editor closed once it had gone";
            if (window)
                window->close();
            ASSERT_TRUE(MidiRig::waitFor([&] { return !window; }));
            SkipReceived();
        }
    }
}
