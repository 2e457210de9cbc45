// Keys and commands pressed while a box, menu or wait runs, after the real
// start-up against an instrument on the loopback: a key acts on the box or
// on nothing, a command that closes or replaces windows is refused with a
// word, and nothing runs later, once the box has gone. Each sequence here
// once crashed or ran a command on a window that had gone.
#include "app/App.h"
#include "app/MessageBoxPrompt.h"
#include "editors/multi/SetupWin.h"
#include "editors/program/PrgCOMM.h"
#include "librarian/ProgramLoader.h"
#include "librarian/WriteSlotDialog.h"
#include "midi/M_BAR_PN.h"
#include "midi/M_REC_SM.h"
#include "midi/M_TRN.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/MenuBar.h"
#include "platform/NestedLoop.h"
#include "platform/ShutDown.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/ArrangementImages.h"
#include "support/CanvasEvents.h"
#include "support/MidiRig.h"
#include "support/ObjectSynth.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/SaidLine.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "support/StoreFiller.h"
#include "support/WaitFor.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/StatClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

namespace D = Declaration_Module;
namespace N = Commands::Names;
namespace W = Win_Manage_Module;

constexpr int64_t kProgram = 4200;
const QString kExitQuestion = QStringLiteral("Are you sure you want to exit?");
const QString kModeRefused = QStringLiteral("The mode does not change while a question, menu or wait is open.");
const QString kCloseRefused =
    QStringLiteral("The window does not close while its question, menu or wait is open.");

// A key pressed in a box or menu, as the window system gives it the keyboard.
void Key(QWidget& up, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (!qobject_cast<QMenu*>(&up))
        QApplication::setActiveWindow(&up);
    QTest::keyClick(&up, key, modifiers);
}

// Every event posted so far has been delivered: a command kept to run
// later from them would have run.
void PostedEventsDelivered() {
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    ASSERT_TRUE(TestSupport::WaitFor([&] { return delivered; }));
}

// The word on a window's own line (not the main window's status line).
std::string LineOf(const QWidget* window) {
    return TestSupport::SaidLine(window);
}

// As on a real display, where hiding a window brings the window system's
// events: a pass of the event loop comes as the box hides, before its exec
// has returned.
class PassAsItHides : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched == parent())
            QCoreApplication::processEvents();
        return false;
    }
};

// Runs `then` as its box hides, before the box's exec has returned.
class WhenHidden : public QObject {
public:
    WhenHidden(QObject* box, std::function<void()> then) : QObject(box), m_then(std::move(then)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched == parent())
            m_then();
        return false;
    }

private:
    std::function<void()> m_then;
};

// Runs `body` once, from inside the loop of the first window of class Box
// that shows while it lives: posted as the window shows, it runs in the
// loop its exec has begun.
template <class Box> class WhenUp : public QObject {
public:
    explicit WhenUp(std::function<void(Box& box)> body) : m_body(std::move(body)) {
        qApp->installEventFilter(this);
    }
    ~WhenUp() override { qApp->removeEventFilter(this); }
    bool ran = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || m_posted)
            return false;
        auto* box = dynamic_cast<Box*>(watched);
        if (!box || !box->isWindow())
            return false;
        m_posted = true;
        QTimer::singleShot(0, box, [this, box] {
            ran = true;
            m_body(*box);
        });
        return false;
    }

private:
    std::function<void(Box& box)> m_body;
    bool m_posted = false;
};

// Counts the windows that come up while it lives: the waits on the
// instrument, the dialogs that ask for a slot, the message boxes. A message
// box after the first, and with `endWrites` a slot dialog, is ended from
// inside its loop, so that a box nobody answers cannot hold the test.
class BoxesShown : public QObject {
public:
    explicit BoxesShown(bool endWrites = false) : m_endWrites(endWrites) { qApp->installEventFilter(this); }
    ~BoxesShown() override { qApp->removeEventFilter(this); }
    int waits = 0;
    int writes = 0;
    int messageBoxes = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        if (dynamic_cast<M_BAR_PN*>(watched) || dynamic_cast<M_REC_SM*>(watched) ||
            dynamic_cast<M_TRN*>(watched))
            ++waits;
        if (auto* write = dynamic_cast<WriteSlotDialog*>(watched)) {
            ++writes;
            if (m_endWrites)
                QTimer::singleShot(0, write, [write] { write->reject(); });
        }
        if (auto* box = qobject_cast<QMessageBox*>(watched); box && ++messageBoxes > 1)
            QTimer::singleShot(0, box, [box] { box->reject(); });
        return false;
    }

private:
    bool m_endWrites;
};

class HeldCommands : public ::testing::Test {
protected:
    void SetUp() override {
        rig.loop.setIdentity(LoopbackBackend::Identity::Names);
        // A stored program on its own insert chain and algorithm: the Program
        // Loader reads it, then what it depends on, each in its own box.
        const auto put = [this](int type, int64_t id, const MemoryBlock& image, bool named) {
            const QByteArray bytes = image.toByteArray();
            synth.objects.Put(type, id, named ? bytes.left(20) : QByteArray(), named ? bytes.mid(20) : bytes);
        };
        put(138, kProgram, ArrangementImages::Program("Held Lead", 4300, 0, 0, {{1, 4310, 4500}}), true);
        put(156, 4300, ArrangementImages::Chain("Held Room", 4300), true);
        put(156, 4310, ArrangementImages::Chain("Held Chorus", 4310), true);
        put(149, 4500, StoreFiller::Image(149, 4500, 24), false);
        synth.onRequest = [this](const QByteArray&) { ++requests; };
        ProgramFixtures::Hold(synth, 0, 0, ProgramFixtures::LayerProgram(3)); // the edit program
        StartedProgram::OpenWithInstrumentPorts();
        if (HasFatalFailure())
            return;
        App::OpenMainWindow();
        ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
        main = &VMAIN::instance();
        ASSERT_EQ(W::NQ1_Mode, 0);
    }
    void TearDown() override {
        for (QWidget* w :
             {static_cast<QWidget*>(ProgramLoader::ifOpen()), static_cast<QWidget*>(PrgCOMM::ifOpen())})
            if (w)
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::Close();
    }

    std::string statusLine() const { return main ? main->StatO->Caption().toStdString() : std::string(); }
    // The menu bar is kept for the run: it must not go with the window a Yes closes.
    static void KeepMenuBar() {
        if (Platform::MenuBar* bar = App::MenuBar(); bar && bar->widget())
            bar->widget()->setParent(nullptr);
    }

    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    ObjectSynth synth{*device};
    int requests = 0;
    RecordingPrompt user;
    QPointer<VMAIN> main;
    ScopedValue<int> mode{W::NQ1_Mode};
    ScopedValue<int> preference{W::Pref_StartUp[2], 0}; // the exit question is asked
    ScopedValue<std::shared_ptr<MultiClass>> multi{Program_Banks_Module::NQ1SET};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

} // namespace

// The exit question is up (asked by Ctrl+Q in the main window); the mode keys,
// their Ctrl forms and Ctrl+S (Write) are pressed in it: none acts, the
// question stays. Then it is answered: Yes quits, No and Ctrl+W (its Escape)
// leave the program as it was, and neither brings what was pressed under it
// (no mode change, no editor, no Write dialog whose Write a Return would press).
TEST_F(HeldCommands, KeysUnderTheExitQuestionActOnItOrOnNothing) {
    Platform::ScopedUserPrompt boxes(&MessageBoxPrompt::instance());
    enum class Answer { Yes, No, CtrlW };
    for (const Answer answer : {Answer::No, Answer::CtrlW, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : answer == Answer::No ? "No" : "Ctrl+W");
        BoxesShown shown(true);
        bool asked = false;
        WhenUp<QMessageBox> up([&](QMessageBox& box) {
            asked = box.text() == kExitQuestion;
            const QPointer<QMessageBox> alive(&box);
            for (const auto& [key, modifiers] :
                 {std::pair{Qt::Key_F5, Qt::NoModifier}, {Qt::Key_F6, Qt::NoModifier},
                  {Qt::Key_F5, Qt::ControlModifier}, {Qt::Key_F6, Qt::ControlModifier},
                  {Qt::Key_S, Qt::ControlModifier}, {Qt::Key_Q, Qt::ControlModifier}}) {
                Key(box, key, modifiers);
                ASSERT_TRUE(alive && box.isVisible()) << "a key closed the question";
            }
            EXPECT_EQ(W::NQ1_Mode, 0);
            EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
            EXPECT_EQ(shown.writes, 0);
            if (answer == Answer::CtrlW) {
                Key(box, Qt::Key_W, Qt::ControlModifier);
                EXPECT_FALSE(alive && box.isVisible()) << "Ctrl+W did not answer the question";
                if (alive && box.isVisible())
                    box.reject();
                return;
            }
            if (answer == Answer::Yes)
                KeepMenuBar();
            // Space on the button that has the focus, as a user answers.
            QAbstractButton* button = box.button(answer == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
            ASSERT_NE(button, nullptr);
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        });
        Key(*main, Qt::Key_Q, Qt::ControlModifier);
        ASSERT_TRUE(up.ran) << "no question came";
        ASSERT_TRUE(asked);
        if (answer == Answer::Yes) {
            ASSERT_TRUE(MidiRig::waitFor([&] { return !main; })) << "Yes closes the main window";
        } else {
            EXPECT_TRUE(main && main->isVisible()) << "the program goes on";
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the question was answered";
        }
        PostedEventsDelivered();
        EXPECT_EQ(W::NQ1_Mode, 0) << "a mode key pressed under the question ran after it";
        EXPECT_EQ(PrgCOMM::ifOpen(), nullptr) << "Program Edit > Common ran after the question";
        EXPECT_EQ(SetupWin::ifOpen(), nullptr) << "Multi Edit > Zones ran after the question";
        EXPECT_EQ(shown.writes, 0) << "Ctrl+S pressed under the question opened Write after it";
        EXPECT_EQ(shown.messageBoxes, 1) << "Ctrl+Q pressed under the question asked it again";
    }
}

// Write Program is up (Ctrl+S in the main window or in Program Common); it
// refuses Escape, so Ctrl+W does nothing in it either. Cancel then ends it,
// and neither the window under it closes nor the exit question comes.
TEST_F(HeldCommands, CtrlWInTheWriteDialogDoesNothing) {
    struct Case {
        const char* name;
        std::function<QWidget*()> window;
    };
    const Case cases[] = {
        {"the main window", [this]() -> QWidget* { return main.data(); }},
        {"Program Common",
         [this]() -> QWidget* {
             CanvasEvents::click(*main->BankCnt()->ButEDIT, 5, 5);
             EXPECT_TRUE(MidiRig::waitFor([] { return PrgCOMM::ifOpen() != nullptr; }));
             return PrgCOMM::ifOpen();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.questions.clear();
        QPointer<QWidget> window = c.window();
        ASSERT_TRUE(window);
        bool stayed = false;
        WhenUp<WriteSlotDialog> up([&](WriteSlotDialog& dialog) {
            Key(dialog, Qt::Key_W, Qt::ControlModifier);
            Key(dialog, Qt::Key_Escape);
            stayed = dialog.isVisible();
            QTest::mouseClick(dialog.CancelB, Qt::LeftButton);
        });
        QApplication::setActiveWindow(window);
        Key(*window, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(up.ran) << "Ctrl+S brought no Write dialog";
        EXPECT_TRUE(stayed) << "Ctrl+W or Escape closed the Write dialog";
        PostedEventsDelivered();
        EXPECT_TRUE(window && window->isVisible()) << "the window under the dialog closed after Cancel";
        EXPECT_TRUE(user.questions.isEmpty()) << user.questions.join("\n").toStdString();
        EXPECT_TRUE(main);
    }
}

// The Program Loader reads a stored program and what it depends on, each
// read in its own "Receiving Program..." box whose exec returns after the box
// has hidden itself (the window system's pass as it hides). A mode key or
// Ctrl+Q pressed in the box acts on nothing, then or later: the loader
// finishes its reads, and neither the mode changes nor the exit question
// comes. The edit program's receive (Import Current Program) alike.
TEST_F(HeldCommands, AKeyPressedInAReadsBoxActsOnNothing) {
    struct Case {
        const char* name;
        std::function<void()> open;
        bool stored; // the stored program's read box, else the edit program's receive box
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const auto openLoader = [] { Commands::Run(N::ProgramLoaderWindow, kProgram, 0); };
    const auto importCurrent = [] {
        ProgramLoader::instance().show();
        ProgramLoader::instance().ImportCurrent();
    };
    const Case cases[] = {
        {"F6 in the stored program's read", openLoader, true, Qt::Key_F6, Qt::NoModifier},
        {"Ctrl+Q in the stored program's read", openLoader, true, Qt::Key_Q, Qt::ControlModifier},
        {"F6 in the edit program's receive", importCurrent, false, Qt::Key_F6, Qt::NoModifier},
        {"Ctrl+Q in the edit program's receive", importCurrent, false, Qt::Key_Q, Qt::ControlModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.questions.clear();
        const auto press = [&](QWidget& box) {
            box.installEventFilter(new PassAsItHides(&box));
            Key(box, c.key, c.modifiers);
            EXPECT_EQ(W::NQ1_Mode, 0);
            EXPECT_TRUE(user.questions.isEmpty());
        };
        std::unique_ptr<QObject> up;
        bool ran = false;
        if (c.stored)
            up = std::make_unique<WhenUp<M_BAR_PN>>([&](M_BAR_PN& box) {
                ran = true;
                press(box);
            });
        else
            up = std::make_unique<WhenUp<M_REC_SM>>([&](M_REC_SM& box) {
                ran = true;
                press(box);
            });
        const int before = requests;
        c.open();
        ASSERT_TRUE(ran) << "no box came up";
        if (c.stored) {
            EXPECT_GT(requests, before + 1) << "the program and what it depends on were read";
        }
        ASSERT_NE(ProgramLoader::ifOpen(), nullptr);
        PostedEventsDelivered();
        EXPECT_EQ(W::NQ1_Mode, 0) << "the mode key ran";
        EXPECT_TRUE(user.questions.isEmpty()) << "the exit question came";
        if (ProgramLoader* loader = ProgramLoader::ifOpen())
            loader->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(main);
    }
}

// The stored program's read box hides itself before its exec returns; Ctrl+W
// or Escape pressed in the Program Loader just then (the window system's
// pass as the box hides) leaves the loader open with a word on it: it does
// not close under the code that still reads into it, nor later.
TEST_F(HeldCommands, AWindowClosedAsItsReadsBoxHidesStays) {
    for (const bool ctrlW : {true, false}) {
        SCOPED_TRACE(ctrlW ? "Ctrl+W" : "Escape");
        bool pressed = false;
        bool shownAfterTheKey = false;
        std::string said;
        WhenUp<M_BAR_PN> up([&](M_BAR_PN& box) {
            box.installEventFilter(new WhenHidden(&box, [&] {
                ProgramLoader* loader = ProgramLoader::ifOpen();
                if (pressed || !loader)
                    return;
                pressed = true;
                QTest::keyClick(loader, ctrlW ? Qt::Key_W : Qt::Key_Escape,
                                ctrlW ? Qt::ControlModifier : Qt::NoModifier);
                shownAfterTheKey = loader->isVisible();
                said = LineOf(loader);
            }));
        });
        const int before = requests;
        Commands::Run(N::ProgramLoaderWindow, kProgram, 0);
        ASSERT_TRUE(pressed) << "no read box hid itself";
        EXPECT_TRUE(shownAfterTheKey) << "the loader closed under its own read";
        EXPECT_EQ(said, kCloseRefused.toStdString());
        EXPECT_GT(requests, before + 1) << "the program and what it depends on were read";
        PostedEventsDelivered();
        ASSERT_NE(ProgramLoader::ifOpen(), nullptr) << "the loader closed once its reads were over";
        ProgramLoader::ifOpen()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A question over the main window; F6 and the main window's MULTI button
// are refused under it, with the word on the main window's status line; the
// main window goes while it is up (as a quit takes it): nothing reaches its
// panels, and the mode stays.
TEST_F(HeldCommands, ARefusedCommandLeavesNothingForAWindowThatGoes) {
    Platform::ScopedUserPrompt boxes(&MessageBoxPrompt::instance());
    WhenUp<QMessageBox> up([&](QMessageBox& box) {
        Key(box, Qt::Key_F6);
        CanvasEvents::click(*main->BankCnt()->ButMLT, 5, 5);
        EXPECT_EQ(W::NQ1_Mode, 0);
        EXPECT_EQ(statusLine(), kModeRefused.toStdString());
        KeepMenuBar();
        delete main.data();
    });
    Platform::AskUser(main.data(), QStringLiteral("Go on?"));
    ASSERT_TRUE(up.ran);
    ASSERT_FALSE(main);
    PostedEventsDelivered();
    EXPECT_FALSE(Platform::NestedLoop::Runs());
    EXPECT_EQ(W::NQ1_Mode, 0) << "the mode changed after its window went";
}

// A menu of the main window is open and Ctrl+F5 (Program Edit > Common,
// which opens the program editor in the place of other windows) is pressed
// in it: the editor does not open, then or once the menu has gone, and the
// Program Loader open beside it stays.
TEST_F(HeldCommands, ACommandUnderAnOpenMenuDoesNotRunLater) {
    Commands::Run(N::ProgramLoaderWindow, kProgram, 0);
    QPointer<ProgramLoader> loader = ProgramLoader::ifOpen();
    ASSERT_TRUE(loader);
    Platform::MenuBar* bar = App::MenuBar();
    ASSERT_NE(bar, nullptr);
    QPointer<QMenu> menu = bar->Item(QStringLiteral("ModeMenu")).menu();
    ASSERT_TRUE(menu);
    menu->popup(main->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(MidiRig::waitFor([&] { return QApplication::activePopupWidget() == menu; }));
    Key(*menu, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr) << "the editor opened under the menu";
    EXPECT_TRUE(loader) << "a window went under the menu";
    menu->close();
    PostedEventsDelivered();
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr) << "the key ran once the menu had gone";
    EXPECT_TRUE(loader);
}

// The Program Loader is open and the exit is answered Yes; before the event
// loop has ended, Reload All Program Objects and Import Current Program are
// pressed in the loader's window (keys the user pressed as the question
// went), and a transmit is asked for: the quit has begun, so the instrument
// is asked nothing and no wait comes up (a transmit's would run with
// nothing left to end it).
TEST_F(HeldCommands, NoWaitBeginsOnceTheExitIsAnsweredYes) {
    Commands::Run(N::ProgramLoaderWindow, kProgram, 0);
    QPointer<ProgramLoader> loader = ProgramLoader::ifOpen();
    ASSERT_TRUE(loader);
    ASSERT_GT(requests, 0) << "the loader read the program as it opened";

    KeepMenuBar();
    user.answer = true;
    main->close();
    ASSERT_TRUE(user.questions.contains(kExitQuestion));
    ASSERT_TRUE(Platform::ShutDown::Began()) << "Yes begins the quit";

    const struct {
        const char* name;
        std::function<void()> press;
    } presses[] = {
        {"Ctrl+O: Reload All Program Objects", [&] { Key(*loader, Qt::Key_O, Qt::ControlModifier); }},
        {"Ctrl+I: Import Current Program", [&] { Key(*loader, Qt::Key_I, Qt::ControlModifier); }},
        {"MIDI > Transmit Data > FX Chains", [] { Commands::Call(N::TransmitDataFXChains); }},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        BoxesShown boxes;
        // A wait that came up all the same is ended from inside its loop, so the test goes on.
        WhenUp<QDialog> ender([](QDialog& dialog) { dialog.reject(); });
        const int before = requests;
        const qsizetype said = user.messages.size() + user.questions.size();
        p.press();
        EXPECT_EQ(requests, before) << "the instrument was asked after the Yes";
        EXPECT_EQ(boxes.waits, 0) << "a wait came up after the Yes";
        EXPECT_EQ(user.messages.size() + user.questions.size(), said) << "a box came up after the Yes";
    }
    ASSERT_TRUE(MidiRig::waitFor([&] { return !main; })) << "Yes closes the main window";
}
