// Commands that close or replace windows, pressed while a box, menu or wait
// runs, after the real start-up against an instrument on the loopback: each
// waits until the loop's exec has returned and the code that ran it has
// finished, and is dropped when its moment has passed (the program quits,
// its window goes).
#include "app/App.h"
#include "app/MessageBoxPrompt.h"
#include "editors/multi/SetupWin.h"
#include "editors/program/PrgCOMM.h"
#include "librarian/ProgramLoader.h"
#include "midi/M_BAR_PN.h"
#include "midi/M_REC_SM.h"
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
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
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
const QString kModeWaits = QStringLiteral("The mode changes when the open question, menu or wait has ended.");

// A key pressed in a box or menu, as the window system gives it the keyboard.
void Key(QWidget& up, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (!qobject_cast<QMenu*>(&up))
        QApplication::setActiveWindow(&up);
    QTest::keyClick(&up, key, modifiers);
}

// Every event posted so far has been delivered: a held command that was
// going to run from them has run.
void PostedEventsDelivered() {
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    ASSERT_TRUE(TestSupport::WaitFor([&] { return delivered; }));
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

// Counts the reads' wait boxes that come up while it lives.
class WaitBoxesShown : public QObject {
public:
    WaitBoxesShown() { qApp->installEventFilter(this); }
    ~WaitBoxesShown() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show &&
            (dynamic_cast<M_BAR_PN*>(watched) || dynamic_cast<M_REC_SM*>(watched)))
            ++count;
        return false;
    }
};

// Hands the first widget shown that `take` takes to it, then goes.
class FirstShown : public QObject {
public:
    FirstShown(QObject* app, std::function<bool(QObject*)> take) : QObject(app), m_take(std::move(take)) {
        app->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_take && event->type() == QEvent::Show && watched->isWidgetType() && m_take(watched)) {
            m_take = nullptr;
            parent()->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    std::function<bool(QObject*)> m_take;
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
        // A watch whose box never came must not reach into the next test.
        for (const QPointer<QObject>& watch : m_polls)
            delete watch.data();
        for (QWidget* w :
             {static_cast<QWidget*>(ProgramLoader::ifOpen()), static_cast<QWidget*>(PrgCOMM::ifOpen())})
            if (w)
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::Close();
    }

    std::string statusLine() const { return main ? main->StatO->Caption().toStdString() : std::string(); }

    // Runs `body` once, from inside the first box of that kind while it is up:
    // from the box's own show, at the first pass of its loop (a poll can miss
    // a box that comes and goes between two of its turns).
    template <class Box> void WhenUp(std::function<void(Box& box)> body) {
        auto* watch = new FirstShown(QCoreApplication::instance(), [body = std::move(body)](QObject* shown) {
            auto* box = dynamic_cast<Box*>(shown);
            if (!box)
                return false;
            QMetaObject::invokeMethod(
                box, [box, body] { if (box->isVisible()) body(*box); }, Qt::QueuedConnection);
            return true;
        });
        m_polls.push_back(watch);
    }

    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    ObjectSynth synth{*device};
    int requests = 0;
    RecordingPrompt user;
    QPointer<VMAIN> main;
    std::vector<QPointer<QObject>> m_polls;
    ScopedValue<int> mode{W::NQ1_Mode};
    ScopedValue<int> preference{W::Pref_StartUp[2], 0}; // the exit question is asked
    ScopedValue<std::shared_ptr<MultiClass>> multi{Program_Banks_Module::NQ1SET};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

} // namespace

// The exit question is up; the mode keys and their Ctrl forms are pressed,
// each waiting, then Space answers Yes: the program quits and none of them
// runs on the closing main window.
TEST_F(HeldCommands, AQuitAnsweredYesDropsEveryHeldCommand) {
    Platform::ScopedUserPrompt boxes(&MessageBoxPrompt::instance());
    bool asked = false;
    WhenUp<QMessageBox>([&](QMessageBox& box) {
        asked = box.text() == kExitQuestion;
        Key(box, Qt::Key_F5);
        Key(box, Qt::Key_F6);
        EXPECT_EQ(statusLine(), kModeWaits.toStdString()) << "the question is over the main window";
        Key(box, Qt::Key_F5, Qt::ControlModifier);
        Key(box, Qt::Key_F6, Qt::ControlModifier);
        EXPECT_EQ(W::NQ1_Mode, 0);
        EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
        // Space on the button that has the focus, as a user answers.
        QAbstractButton* yes = box.button(QMessageBox::Yes);
        ASSERT_NE(yes, nullptr);
        yes->setFocus();
        QTest::keyClick(yes, Qt::Key_Space);
    });
    // The menu bar is kept for the run: it must not go with the window the Yes closes.
    if (Platform::MenuBar* bar = App::MenuBar(); bar && bar->widget())
        bar->widget()->setParent(nullptr);
    main->close();
    ASSERT_TRUE(asked);
    ASSERT_TRUE(MidiRig::waitFor([&] { return !main; })) << "Yes closes the main window";
    PostedEventsDelivered();
    EXPECT_EQ(W::NQ1_Mode, 0) << "a held mode change ran after the Yes";
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr) << "a held Program Edit > Common ran after the Yes";
    EXPECT_EQ(SetupWin::ifOpen(), nullptr) << "a held Multi Edit > Zones ran after the Yes";
}

// The Program Loader reads a stored program and what it depends on, each
// read in its own "Receiving Program..." box whose exec returns after the box
// has hidden itself. A mode key pressed in the first box waits until the
// loader has finished with its panel; the exit question a Ctrl+Q pressed
// there asks comes only then, so a Yes leaves no read behind it. The edit
// program's receive (Import Current Program) keeps the same order.
TEST_F(HeldCommands, AKeyPressedInAReadsBoxWaitsUntilTheLoaderHasFinished) {
    struct Case {
        const char* name;
        std::function<void()> open;
        bool stored; // the stored program's read box, else the edit program's receive box
        bool quit;   // Ctrl+Q, else F6
    };
    const auto openLoader = [] { Commands::Run(N::ProgramLoaderWindow, kProgram, 0); };
    const auto importCurrent = [] {
        ProgramLoader::instance().show();
        ProgramLoader::instance().ImportCurrent();
    };
    const Case cases[] = {
        {"F6 in the stored program's read", openLoader, true, false},
        {"Ctrl+Q in the stored program's read", openLoader, true, true},
        {"F6 in the edit program's receive", importCurrent, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.questions.clear();
        user.answer = false; // No: the program goes on, for the next case
        bool pressed = false;
        int requestsAtQuestion = -1;
        user.whileAsked = [&] { requestsAtQuestion = requests; };
        const auto press = [&](QWidget& box) {
            pressed = true;
            box.installEventFilter(new PassAsItHides(&box));
            Key(box, c.quit ? Qt::Key_Q : Qt::Key_F6, c.quit ? Qt::ControlModifier : Qt::NoModifier);
            EXPECT_EQ(W::NQ1_Mode, 0);
            EXPECT_TRUE(user.questions.isEmpty());
        };
        if (c.stored)
            WhenUp<M_BAR_PN>(press);
        else
            WhenUp<M_REC_SM>(press);
        const int before = requests;
        c.open();
        ASSERT_TRUE(pressed) << "no box came up";
        if (c.stored) {
            EXPECT_GT(requests, before + 1) << "the program and what it depends on were read";
        }
        // Back from the loader's reads: nothing ran under them.
        EXPECT_EQ(W::NQ1_Mode, 0) << "the mode changed under the loader's read";
        EXPECT_TRUE(user.questions.isEmpty()) << "the exit question came under the loader's read";
        ASSERT_NE(ProgramLoader::ifOpen(), nullptr);
        if (c.quit) {
            ASSERT_TRUE(MidiRig::waitFor([&] { return user.questions.contains(kExitQuestion); }));
            EXPECT_EQ(requestsAtQuestion, requests) << "the loader read on after the question";
        } else {
            EXPECT_TRUE(MidiRig::waitFor([] { return W::NQ1_Mode == 1; })) << "the mode change ran at last";
            BankCont::Tarvo_SelectMode(1);
        }
        if (ProgramLoader* loader = ProgramLoader::ifOpen())
            loader->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(main);
    }
}

// The stored program's read box hides itself before its exec returns; Ctrl+W
// or Escape pressed in the Program Loader just then (the window system's
// pass as the box hides) closes the loader once its reads are over, not
// under the code that still reads into it.
TEST_F(HeldCommands, AWindowClosedAsItsReadsBoxHidesClosesOnceTheReadsAreOver) {
    for (const bool ctrlW : {true, false}) {
        SCOPED_TRACE(ctrlW ? "Ctrl+W" : "Escape");
        bool pressed = false;
        bool shownAfterTheKey = false;
        WhenUp<M_BAR_PN>([&](M_BAR_PN& box) {
            auto* hides = new WhenHidden(&box, [&] {
                ProgramLoader* loader = ProgramLoader::ifOpen();
                if (pressed || !loader)
                    return;
                pressed = true;
                QTest::keyClick(loader, ctrlW ? Qt::Key_W : Qt::Key_Escape,
                                ctrlW ? Qt::ControlModifier : Qt::NoModifier);
                shownAfterTheKey = loader->isVisible();
            });
            box.installEventFilter(hides);
        });
        const int before = requests;
        Commands::Run(N::ProgramLoaderWindow, kProgram, 0);
        ASSERT_TRUE(pressed) << "no read box hid itself";
        EXPECT_TRUE(shownAfterTheKey) << "the loader closed under its own read";
        EXPECT_GT(requests, before + 1) << "the program and what it depends on were read";
        EXPECT_TRUE(TestSupport::WaitFor([] {
            return !ProgramLoader::ifOpen() || !ProgramLoader::ifOpen()->isVisible();
        })) << "the loader closed once its reads were over";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A question over the main window; F6 and the main window's MULTI button
// wait under it; the main window goes while it is up (as a quit takes it):
// the mode change goes with it, and nothing reaches its panels.
TEST_F(HeldCommands, AHeldCommandGoesWithItsWindow) {
    Platform::ScopedUserPrompt boxes(&MessageBoxPrompt::instance());
    bool inside = false;
    WhenUp<QMessageBox>([&](QMessageBox& box) {
        inside = true;
        Key(box, Qt::Key_F6);
        CanvasEvents::click(*main->BankCnt()->ButMLT, 5, 5);
        EXPECT_EQ(W::NQ1_Mode, 0);
        EXPECT_EQ(statusLine(), kModeWaits.toStdString());
        if (Platform::MenuBar* bar = App::MenuBar(); bar && bar->widget())
            bar->widget()->setParent(nullptr);
        delete main.data();
    });
    Platform::AskUser(main.data(), QStringLiteral("Go on?"));
    ASSERT_TRUE(inside);
    ASSERT_FALSE(main);
    PostedEventsDelivered();
    EXPECT_TRUE(TestSupport::WaitFor([] { return !Platform::NestedLoop::Runs(); }));
    PostedEventsDelivered();
    EXPECT_EQ(W::NQ1_Mode, 0) << "the mode changed after its window went";
}

// A menu of the main window is open and Ctrl+F5 (Program Edit > Common,
// which opens the program editor in the place of other windows) is pressed
// in it: the editor opens once the menu has gone, and the Program Loader
// open beside it stays while the menu is up.
TEST_F(HeldCommands, ACommandThatOpensAWindowWaitsForAnOpenMenu) {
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
    EXPECT_EQ(statusLine(), "\u201CCommon\u201D runs when the open question, menu or wait has ended.");
    menu->close();
    EXPECT_TRUE(MidiRig::waitFor([] { return PrgCOMM::ifOpen() != nullptr; })) << "the command ran at last";
    EXPECT_NE(statusLine(), "\u201CCommon\u201D runs when the open question, menu or wait has ended.");
}

// The Program Loader is open and the exit is answered Yes; before the event
// loop has ended, Reload All Program Objects and Import Current Program are
// pressed in the loader's window (keys the user pressed as the question went):
// the quit has begun, so the instrument is asked nothing and no wait box
// comes up.
TEST_F(HeldCommands, NoReadBeginsOnceTheExitIsAnsweredYes) {
    Commands::Run(N::ProgramLoaderWindow, kProgram, 0);
    QPointer<ProgramLoader> loader = ProgramLoader::ifOpen();
    ASSERT_TRUE(loader);
    ASSERT_GT(requests, 0) << "the loader read the program as it opened";

    // The menu bar is kept for the run: it must not go with the window the Yes closes.
    if (Platform::MenuBar* bar = App::MenuBar(); bar && bar->widget())
        bar->widget()->setParent(nullptr);
    user.answer = true;
    main->close();
    ASSERT_TRUE(user.questions.contains(kExitQuestion));
    ASSERT_TRUE(Platform::ShutDown::Began()) << "Yes begins the quit";

    const struct {
        const char* name;
        Qt::Key key;
    } keys[] = {{"Ctrl+O: Reload All Program Objects", Qt::Key_O},
                {"Ctrl+I: Import Current Program", Qt::Key_I}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        WaitBoxesShown boxes;
        const int before = requests;
        const qsizetype said = user.messages.size() + user.questions.size();
        Key(*loader, k.key, Qt::ControlModifier);
        EXPECT_EQ(requests, before) << "the instrument was asked after the Yes";
        EXPECT_EQ(boxes.count, 0) << "a wait box came up after the Yes";
        EXPECT_EQ(user.messages.size() + user.questions.size(), said) << "a box came up after the Yes";
    }
    ASSERT_TRUE(MidiRig::waitFor([&] { return !main; })) << "Yes closes the main window";
}
