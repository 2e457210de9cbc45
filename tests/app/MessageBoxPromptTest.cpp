// The program's message boxes: each shows over the window that asks, and a
// window that goes under its box takes no answer; what the quit has to say
// comes where the main window stood.
#include "app/MessageBoxPrompt.h"

#include "app/App.h"
#include "midi/MIDI_Module.h"
#include "platform/MenuBar.h"
#include "platform/UserPrompt.h"
#include "platform/WritesBeside.h"
#include "state/Migration_Module.h"
#include "support/InstrumentFixture.h"
#include "support/Placed.h"
#include "support/ScopedValue.h"
#include "support/WaitFor.h"

#include "librarian/WritePRG.h"
#include "librarian/WriteSlotDialog.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "windows/frame/MsgWin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// What the user saw of the box that came up, before acting on it.
struct Seen {
    bool came = false;
    QPointer<QWidget> box; // null again once the box went
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QRect geometry;
    QString text;
    QString title;
    QMessageBox::StandardButtons buttons;
};

// The box of ours that is up, if any.
QDialog* shownBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if ((qobject_cast<QMessageBox*>(w) || qobject_cast<MsgWin*>(w)) && w->isVisible())
            return static_cast<QDialog*>(w);
    return nullptr;
}

// Runs ask; once one of our boxes is up and the window manager has answered
// for it, notes it and runs act on it. A box that never comes is given up
// after a deadline; one left up then is dismissed.
Seen underBox(const std::function<void()>& ask, const std::function<void(QWidget& box)>& act) {
    Seen seen;
    QTimer timer;
    timer.setInterval(5);
    QDeadlineTimer deadline(TestSupport::kWindowManagerMs);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QDialog* box = shownBox();
        if (deadline.hasExpired()) {
            timer.stop();
            if (box)
                box->done(0);
            return;
        }
        if (!box || !TestSupport::Placed(*box))
            return;
        timer.stop();
        seen.came = true;
        seen.box = box;
        seen.parent = box->parentWidget();
        seen.modality = box->windowModality();
        seen.geometry = box->geometry();
        seen.title = box->windowTitle();
        if (auto* m = qobject_cast<QMessageBox*>(box)) {
            seen.text = m->text();
            seen.buttons = m->standardButtons();
        }
        act(*box);
    });
    timer.start();
    ask();
    return seen;
}

// Yes where the box offers it, else OK.
void pressYes(QWidget& box) {
    if (auto* m = qobject_cast<QMessageBox*>(&box)) {
        QAbstractButton* yes = m->button(QMessageBox::Yes);
        (yes ? yes : m->button(QMessageBox::Ok))->click();
        return;
    }
    QTest::mouseClick(static_cast<MsgWin&>(box).PushB[MsgWin::kYes], Qt::LeftButton);
}

class MessageBoxes : public ::testing::Test {
protected:
    Platform::ScopedUserPrompt prompt{&MessageBoxPrompt::instance()};
};

} // namespace

// The Write Program dialog's refusal shows over the dialog, modal to it,
// instead of at the centre of the screen.
TEST_F(MessageBoxes, TheWriteDialogsRefusalShowsOverTheDialog) {
    WritePRG dialog;
    dialog.Prepare(4097, WritePRG::kStoreEditProgram, "Glass Bells", 7, 2);
    dialog.move(20, 20);
    dialog.show();
    // The user writes once the dialog is on the screen.
    ASSERT_TRUE(
        TestSupport::WaitFor([&] { return TestSupport::Placed(dialog); }, TestSupport::kWindowManagerMs));
    dialog.EFT->setText(QStringLiteral("100"));
    const Seen seen = underBox([&] { dialog.WriteB->click(); }, pressYes);
    ASSERT_TRUE(seen.came) << "no box came up";
    EXPECT_EQ(seen.text, QStringLiteral("1 to 4095 are factory slots"));
    EXPECT_EQ(seen.parent, &dialog);
    EXPECT_EQ(seen.modality, Qt::WindowModal);
    EXPECT_LE((seen.geometry.center() - dialog.geometry().center()).manhattanLength(), 40)
        << "centred over the dialog";
    EXPECT_TRUE(seen.box.isNull()) << "the box is gone once answered";
    EXPECT_FALSE(dialog.Chosen()) << "nothing was written";
}

// A box with a short text is as wide as its title bar needs: the window
// manager draws the title with the program's name after it, beside its
// icon and buttons, in a bar no wider than the box.
TEST_F(MessageBoxes, TheFactorySlotBoxIsWideEnoughForItsWholeTitle) {
    WritePRG dialog;
    dialog.Prepare(4097, WritePRG::kStoreEditProgram, "Glass Bells", 7, 2);
    dialog.show();
    ASSERT_TRUE(
        TestSupport::WaitFor([&] { return TestSupport::Placed(dialog); }, TestSupport::kWindowManagerMs));
    dialog.EFT->setText(QStringLiteral("100"));
    int textWidth = 0;
    QFont bold;
    const Seen seen =
        underBox([&] { dialog.WriteB->click(); },
                 [&](QWidget& box) {
                     bold = box.font();
                     bold.setBold(true);
                     if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                         textWidth = label->sizeHint().width();
                     pressYes(box);
                 });
    ASSERT_TRUE(seen.came);
    EXPECT_EQ(seen.title, QStringLiteral("Write Program"));
    const int titleBar =
        QFontMetrics(bold).horizontalAdvance(QStringLiteral("Write Program \u2014 NQ2 SE Editor"));
    EXPECT_LT(textWidth, titleBar) << "the text alone is narrower than the title";
    // The title bar's icon, buttons and margins beside the title.
    EXPECT_GE(seen.geometry.width(), titleBar + 160);
}

// Every kind of box is parented to the window that asks, under its title
// (a question with a title of its own keeps it), and answers while the
// window is there; closed (deleted) under its box, the window takes no
// answer, and the box goes with it.
TEST_F(MessageBoxes, EachBoxBelongsToItsWindowAndAWindowGoneTakesNoAnswer) {
    using Platform::UserPrompt;
    const struct {
        const char* kind;
        // Asks over owner; the answer Yes (or OK) gives, or none.
        std::function<std::optional<int>(QObject* owner)> ask;
        int pressed;
        const char* title;
        QMessageBox::StandardButtons buttons = {}; // when they matter
    } cases[] = {
        {"message",
         [](QObject* owner) {
             Platform::TellUser(owner, QStringLiteral("Select Program!"));
             return std::optional(1);
         },
         1, "Program Common"},
        {"yes or no",
         [](QObject* owner) {
             return Platform::AskUser(owner, QStringLiteral("Replace it?")) ? std::optional(1) : std::nullopt;
         },
         1, "Program Common"},
        {"OK or Cancel",
         [](QObject* owner) {
             return Platform::AskOkCancel(owner, QStringLiteral("Sort?")) ? std::optional(1) : std::nullopt;
         },
         1, "Program Common", QMessageBox::Ok | QMessageBox::Cancel},
        {"question box",
         [](QObject* owner) { return Platform::AskInBox(owner, QStringLiteral("Save FX Chain? "), true); },
         UserPrompt::kBoxYes, "Program Common"},
        {"three ways",
         [](QObject* owner) {
             const auto a = Platform::AskThreeWay(owner, QStringLiteral("Multi"), QStringLiteral("Save?"));
             return a ? std::optional(int(*a)) : std::nullopt;
         },
         int(UserPrompt::ThreeWay::Yes), "Multi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QWidget window;
        window.setWindowTitle(QStringLiteral("Program Common"));
        window.resize(400, 300);
        window.show();
        auto* pane = new QWidget(&window); // asks for its window
        std::optional<int> answer;
        Seen seen = underBox([&] { answer = c.ask(pane); }, pressYes);
        ASSERT_TRUE(seen.came) << "no box came up";
        EXPECT_EQ(seen.parent, &window) << "over the window of the widget that asks";
        EXPECT_EQ(seen.title, QLatin1String(c.title));
        EXPECT_EQ(seen.modality, Qt::WindowModal);
        if (c.buttons) {
            EXPECT_EQ(seen.buttons, c.buttons);
        }
        EXPECT_EQ(answer, std::optional(c.pressed));

        auto* closing = new QWidget;
        closing->show();
        answer = -1;
        seen = underBox([&] { answer = c.ask(closing); }, [&](QWidget&) { delete closing; });
        ASSERT_TRUE(seen.came);
        EXPECT_TRUE(seen.box.isNull()) << "the box went with its window";
        if (std::string(c.kind) == "message")
            continue; // a note has no answer to keep
        EXPECT_EQ(answer, std::nullopt);
    }
}

// Code without a window asks over the active window, modal to the program;
// with no window active the box stands alone.
TEST_F(MessageBoxes, CodeWithoutAWindowAsksOverTheActiveWindow) {
    auto* window = new QWidget;
    window->setWindowTitle(QStringLiteral("NQ2 SE Editor"));
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_EQ(QApplication::activeWindow(), window);
    // The delete question: the program's own box, under the active window's title.
    Seen asked = underBox(
        [] { Platform::AskInBox(Platform::NoWindow, QStringLiteral("Delete Program: 4100?"), false); },
        pressYes);
    ASSERT_TRUE(asked.came);
    EXPECT_EQ(asked.parent, window);
    EXPECT_EQ(asked.title, QStringLiteral("NQ2 SE Editor")) << "not a bare \"-\"";
    QApplication::setActiveWindow(window); // the box took the activation along
    EXPECT_EQ(Platform::PromptWindow(Platform::NoWindow), window);
    bool answer = true;
    Seen seen = underBox([&] { answer = Platform::AskUser(Platform::NoWindow, QStringLiteral("Delete?")); },
                         pressYes);
    ASSERT_TRUE(seen.came);
    EXPECT_EQ(seen.parent, window);
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
    EXPECT_TRUE(answer);
    // The active window stands for the owner: closed under the question, no answer.
    QApplication::setActiveWindow(window);
    seen = underBox([&] { answer = Platform::AskUser(Platform::NoWindow, QStringLiteral("Delete?")); },
                    [&](QWidget&) { delete window; });
    ASSERT_TRUE(seen.came);
    EXPECT_TRUE(seen.box.isNull());
    EXPECT_FALSE(answer);
}

// A window closed whose delete has not yet come may still be the active one
// (a command that closed it is still on its way): a box over it would go with
// it, unanswered. Code without a window asks over a window that shows, or
// over none.
TEST_F(MessageBoxes, CodeWithoutAWindowNeverAsksOverAClosedWindow) {
    const struct {
        const char* kind;
        std::function<bool()> ask;
    } cases[] = {
        {"question",
         [] { return Platform::AskUser(Platform::NoWindow, QStringLiteral("Leave multi mode?")); }},
        {"the program's own box",
         [] {
             return Platform::AskInBox(Platform::NoWindow, QStringLiteral("Delete Program: 4100?"), false) ==
                    std::optional(int(Platform::UserPrompt::kBoxYes));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto* closing = new QWidget;
        closing->setWindowTitle(QStringLiteral("Arp"));
        closing->setAttribute(Qt::WA_DeleteOnClose);
        closing->show();
        QApplication::setActiveWindow(closing);
        const QPointer<QWidget> gone(closing);
        closing->close();
        // Hidden, its delete posted: the platform may leave it active.
        QApplication::setActiveWindow(closing);
        ASSERT_FALSE(gone.isNull());
        EXPECT_EQ(Platform::PromptWindow(Platform::NoWindow), nullptr);
        bool answer = false;
        Seen seen = underBox([&] { answer = c.ask(); },
                             [&](QWidget& box) {
                                 const QPointer<QWidget> up(&box);
                                 delete gone.data(); // its delete comes while the box is up
                                 if (up)
                                     pressYes(*up);
                             });
        ASSERT_TRUE(seen.came);
        EXPECT_EQ(seen.parent, nullptr);
        EXPECT_NE(seen.title, QStringLiteral("Arp"));
        EXPECT_TRUE(answer) << "the box stood and was answered";
        EXPECT_TRUE(gone.isNull());
    }
}

// A transfer's window closes by itself once its transfer has ended: a box or
// a write dialog asked by code without a window while it is in front comes
// over the window under it (else the main window), and stays, answered,
// when the transfer's window goes.
TEST_F(MessageBoxes, AWindowThatClosesByItselfIsNoParent) {
    QWidget mainWindow;
    QObject registration;
    Commands::Register(Commands::Names::MainWindowAsks, &registration,
                       [&] { return static_cast<QWidget*>(&mainWindow); });
    mainWindow.show();
    auto* editor = new QWidget;
    editor->show();
    const struct {
        const char* name;
        QWidget* under; // the transfer window's parent
        QWidget* expected;
    } cases[] = {{"over an editor", editor, editor}, {"alone", nullptr, &mainWindow}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* transfer = new QDialog(c.under);
        Platform::ClosesByItself(*transfer);
        transfer->setAttribute(Qt::WA_DeleteOnClose);
        transfer->setWindowModality(Qt::ApplicationModal);
        transfer->show();
        QApplication::setActiveWindow(transfer);
        const QPointer<QDialog> gone(transfer);
        ASSERT_EQ(QApplication::activeModalWidget(), transfer);
        EXPECT_EQ(Platform::PromptWindow(Platform::NoWindow), c.expected);
        EXPECT_EQ(WriteSlotDialog::OwnerWindow(), c.expected) << "Write Program's parent";
        bool answer = false;
        Seen seen =
            underBox([&] { answer = Platform::AskUser(Platform::NoWindow, QStringLiteral("Write anyway?")); },
                     [&](QWidget& box) {
                         const QPointer<QWidget> up(&box);
                         transfer->close(); // its transfer ends while the box is up
                         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                         if (up)
                             pressYes(*up);
                     });
        ASSERT_TRUE(seen.came);
        EXPECT_EQ(seen.parent, c.expected);
        EXPECT_TRUE(gone.isNull()) << "the transfer's window went";
        EXPECT_TRUE(answer) << "the box went with the transfer's window, unanswered";
        delete gone.data();
    }
    delete editor;
}

// A window that asks while it does not show (closed, or not yet shown: a
// late reply's word): its box comes over the main window, which shows, not
// as a box that stands alone where the window manager puts it (a corner of
// the screen); the asking window still takes the answer along when it goes.
TEST_F(MessageBoxes, AWindowThatDoesNotShowAsksOverTheMainWindow) {
    QWidget mainWindow;
    QObject registration;
    Commands::Register(Commands::Names::MainWindowAsks, &registration,
                       [&] { return static_cast<QWidget*>(&mainWindow); });
    mainWindow.show();
    auto* closed = new QWidget;
    closed->show();
    closed->close();
    auto* owner = new QObject(closed); // an owner that is no widget, of that window
    for (QObject* asking : {static_cast<QObject*>(closed), owner}) {
        SCOPED_TRACE(asking == closed ? "the window" : "an object of it");
        EXPECT_EQ(Platform::PromptWindow(asking), &mainWindow);
        Seen seen =
            underBox([&] { Platform::TellUser(asking, QStringLiteral("Nothing was sent.")); }, pressYes);
        ASSERT_TRUE(seen.came);
        EXPECT_EQ(seen.parent, &mainWindow);
    }
    delete closed;
}

// What the quit has to say, after the real start-up and a quit by Ctrl+Q in
// the main window: the program's own box, painted with its words, centred
// where the main window stood, and the quit goes on once it is answered.
namespace QuitWordsTest {

QString preferencesFile() {
    return Migration_Module::app_Pref_Path() + "vspov4lb4emc.ini";
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

void removeBeside(const QString& path) {
    for (const char* end : {"", ".damaged", ".lock"})
        QFile::remove(path + end);
}

// What a box showed when it was answered.
struct Shown {
    QString text;
    QRect frame;
    bool painted = false;
    bool parented = false;
    std::string notCentred;
};

// Each message box that shows is answered from inside its own loop once its
// words have been painted: by its Yes (the exit question) or its OK.
class AnswersBoxesOncePainted : public QObject {
public:
    AnswersBoxesOncePainted() { qApp->installEventFilter(this); }
    ~AnswersBoxesOncePainted() override { qApp->removeEventFilter(this); }
    QList<Shown> shown;
    // Whether the last box was placed by the window manager before it was answered.
    bool placed = false;
    // Where the main window stood.
    QRect mainFrame;
    // Runs as the exit question is answered Yes (the main window then goes).
    std::function<void()> onYes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched);
                box && box->isWindow() && !m_up.contains(box)) {
                m_up << box;
                QTimer::singleShot(0, box, [this, box] { answer(*box); });
            }
        if (event->type() == QEvent::Paint)
            if (auto* label = qobject_cast<QLabel*>(watched); label && !label->text().isEmpty())
                if (auto* box = qobject_cast<QMessageBox*>(label->window());
                    box && label->text() == box->text())
                    m_painted << box;
        return false;
    }

private:
    void answer(QMessageBox& box) {
        const QPointer<QMessageBox> alive(&box);
        // The loop the box runs paints it and the window manager places it: waited for from inside it.
        const bool painted = TestSupport::WaitFor([&] { return !alive || m_painted.contains(alive.data()); },
                                                  TestSupport::kWindowManagerMs);
        placed = TestSupport::WaitFor([&] { return !alive || TestSupport::Placed(*alive); },
                                      TestSupport::kWindowManagerMs);
        if (!alive)
            return;
        shown.push_back(
            {box.text(), TestSupport::FrameOf(box), painted, box.parentWidget() != nullptr,
             TestSupport::NotCentred(box, "the quit's box", mainFrame, "where the main window stood")});
        QAbstractButton* button = box.button(QMessageBox::Yes);
        if (button && onYes)
            onYes();
        if (!button)
            button = box.button(QMessageBox::Ok);
        ASSERT_NE(button, nullptr) << box.text().toStdString();
        button->click();
    }
    QList<QMessageBox*> m_up;
    QList<QMessageBox*> m_painted;
};

class QuitWords : public StartedProgram::WithInstrument {
protected:
    void BeforeStart() override {
        removeBeside(preferencesFile());
        removeBeside(MIDI_Module::SettingsFilePath());
    }
    void TearDown() override {
        WithInstrument::TearDown();
        ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
        removeBeside(preferencesFile());
        removeBeside(MIDI_Module::SettingsFilePath());
    }

    Platform::ScopedUserPrompt boxes{&MessageBoxPrompt::instance()};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, App::TellInABox};
    ScopedValue<int> soon{App::SettingsWriteDelayMs, 20};
};

// A hand puts a line holding no value into the preferences file while the
// program runs; the user quits with Ctrl+Q and nothing changed. The exit
// question, then the quit's word on the damaged file, each painted with its
// text; the quit's box comes centred where the main window stood.
TEST_F(QuitWords, TheQuitsWordOnADamagedFileIsPaintedWhereTheMainWindowStood) {
    App::OpenMainWindow();
    QPointer<QMainWindow> main = App::MainWindow();
    ASSERT_TRUE(main && main->isVisible());
    ASSERT_TRUE(
        TestSupport::WaitFor([&] { return TestSupport::Placed(*main); }, TestSupport::kWindowManagerMs));
    ASSERT_TRUE(Platform::WritesBeside::WaitForFile(preferencesFile(), 10000));
    ASSERT_TRUE(Platform::WritesBeside::WaitForFile(MIDI_Module::SettingsFilePath(), 10000));
    const QByteArray written = fileBytes(preferencesFile());
    QList<QByteArray> lines = written.split('\n');
    lines[5] = "zzz";
    const QByteArray hands = lines.join('\n');
    // Another process's hand: the file is renamed over, as an editor saves it.
    QProcess hand;
    hand.start("/bin/sh", {"-c", "printf '%s' \"$2\" > \"$1.new\" && mv \"$1.new\" \"$1\"", "sh",
                           preferencesFile(), QString::fromUtf8(hands)});
    ASSERT_TRUE(hand.waitForFinished(30000));
    ASSERT_EQ(hand.exitCode(), 0);
    const QRect mainFrame = TestSupport::FrameOf(*main);

    AnswersBoxesOncePainted answers;
    answers.mainFrame = mainFrame;
    // The main window's menu bar is the run's: it stays when the window goes.
    answers.onYes = [] {
        if (Platform::MenuBar* bar = App::MenuBar(); bar && bar->widget())
            bar->widget()->setParent(nullptr);
    };
    QApplication::setActiveWindow(main);
    QTest::keyClick(main, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !main; }, 10000)) << "Ctrl+Q did not close the main window";
    ASSERT_EQ(answers.shown.size(), 1) << "the exit question";
    // As the program's event loop ends.
    App::Event_Close();

    ASSERT_EQ(answers.shown.size(), 2) << "the quit told nothing in a box";
    const Shown& word = answers.shown[1];
    EXPECT_TRUE(word.text.contains(preferencesFile() +
                                   " was damaged while the program ran: line 6 held no value in range"))
        << word.text.toStdString();
    EXPECT_TRUE(word.painted) << "the quit's box was not painted while it waited for its answer";
    EXPECT_FALSE(word.parented) << "over a main window that has gone";
    EXPECT_TRUE(answers.placed) << "the quit's box was never placed by the window manager";
    EXPECT_TRUE(word.notCentred.empty()) << word.notCentred;
    EXPECT_EQ(fileBytes(preferencesFile() + ".damaged"), hands);
    EXPECT_EQ(fileBytes(preferencesFile()), written);
}

} // namespace QuitWordsTest

namespace {

// Escape answers each question of the program as its Cancel, or as its No
// where it has no Cancel: the program's own question box (with "No" or
// without), Yes/No, OK/Cancel and Yes/No/Cancel; a message is read.
TEST_F(MessageBoxes, EscapeAnswersEachQuestionAsItsCancelOrNo) {
    using Platform::UserPrompt;
    const struct {
        const char* kind;
        std::function<std::optional<int>(QObject* owner)> ask;
        std::optional<int> escaped;
    } cases[] = {
        {"the question box",
         [](QObject* owner) {
             return Platform::AskInBox(owner, QStringLiteral("Delete Program: 4100?"), false);
         },
         UserPrompt::kBoxCancel},
        {"the question box with No",
         [](QObject* owner) { return Platform::AskInBox(owner, QStringLiteral("Save FX Chain? "), true); },
         UserPrompt::kBoxCancel},
        {"yes or no",
         [](QObject* owner) {
             return std::optional(int(Platform::AskUser(owner, QStringLiteral("Replace it?"))));
         },
         0},
        {"OK or Cancel",
         [](QObject* owner) {
             return std::optional(int(Platform::AskOkCancel(owner, QStringLiteral("Sort?"))));
         },
         0},
        {"three ways",
         [](QObject* owner) {
             const auto a = Platform::AskThreeWay(owner, QStringLiteral("Multi"), QStringLiteral("Save?"));
             return a ? std::optional(int(*a)) : std::nullopt;
         },
         int(UserPrompt::ThreeWay::Cancel)},
        {"message",
         [](QObject* owner) {
             Platform::TellUser(owner, QStringLiteral("Select Program!"));
             return std::optional(1);
         },
         1},
    };
    QWidget window;
    window.resize(400, 300);
    window.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::optional<int> answer = -1;
        const Seen seen = underBox([&] { answer = c.ask(&window); },
                                   [](QWidget& box) {
                                       QTest::keyClick(&box, Qt::Key_Escape);
                                       if (box.isVisible()) {
                                           ADD_FAILURE() << "Escape left the box up";
                                           static_cast<QDialog&>(box).done(0);
                                       }
                                   });
        ASSERT_TRUE(seen.came) << "no box came up";
        EXPECT_EQ(answer, c.escaped);
    }
}

} // namespace
