// Random use of every window: the real start-up against the fake instrument
// on the loopback, each top-level window opened from its real command, then
// random clicks (all three buttons), double clicks, drags, wheel steps and
// keys sent to it for a bounded time; while a box, menu, pop-up, dialog or
// wait is up, now and then a command that closes or replaces windows, and
// sometimes an answer to the box. The fixed sequences run first. A crash, a
// sanitizer's report, a window deleted under a loop that runs in it (an
// event to it, or the code that showed it, still below the loop on the
// stack), a menu left on screen without its window or a stall fails the run
// and prints the seed and the last actions; so do a box that comes up over a
// window that does not show, a key of a fixed sequence pressed under a box
// that did something (the mode changed, a window closed, a message sent, a
// loop opened), a fixed sequence that checks something (a window closed
// while a store waits) and does not reach one of its steps, and a window
// whose command opens nothing where this build has the window. The choices
// come from the seed alone.
//
//   nq2se_random_use [--seed S] [--seconds N | --steps N] [--only TEXT] [--no-scripted] [--no-random]
//                    [--stall-ms MS] [--list]
#include "randomuse/RandomUse.h"
#include "randomuse/RandomUseInstrument.h"

#include "app/App.h"
#include "app/Intr.h"
#include "editors/program/VinfoP.h"
#include "librarian/SetProgCont.h"
#include "midi/MIDI_Module.h"
#include "midi/StartUpHandshake.h"
#include "model/EditObjects.h"
#include "model/InstrumentOperation.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/FileChooser.h"
#include "platform/Folders.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "platform/NestedLoop.h"
#include "platform/UserPrompt.h"
#include "platform/midi/LoopbackBackend.h"
#include "platform/midi/MidiClient.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/TestProcess.h"
#include "ui/widgets/popups/Cnt_POP_nor.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <typeinfo>
#include <unistd.h>
#include <utility>

namespace RandomUse {

namespace {

uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::string Text(const QString& s) {
    return s.toStdString();
}

std::string NameOf(const QWidget* w) {
    if (!w)
        return "(gone)";
    std::string n = ClassOf(w);
    if (!w->windowTitle().isEmpty())
        n += " \"" + Text(w->windowTitle()) + "\"";
    if (auto* box = qobject_cast<const QMessageBox*>(w))
        n += " asking \"" + Text(box->text().left(70)) + "\"";
    return n;
}

// The level of the program's own event loop, once the run has begun.
int s_mainLoopLevel = 1;

// A loop runs above the program's own, or a box, dialog or menu is up: the
// run's own view, beside the program's (which a fault may blind).
bool LoopRuns() {
    return QThread::currentThread()->loopLevel() > s_mainLoopLevel || QApplication::activeModalWidget() ||
           QApplication::activePopupWidget() || Platform::NestedLoop::Runs();
}

bool IsLoopWidget(const QWidget* w) {
    return qobject_cast<const QMenu*>(w) || qobject_cast<const QMessageBox*>(w) ||
           (w->windowFlags() & Qt::WindowType_Mask) == Qt::Popup;
}

// The system's file dialogs stand in as a small modal dialog of a path and
// OK / Cancel: it runs a loop as they do, and takes clicks, keys and its
// text field's own menu, but never blocks and never leaves the run's folder.
class StandInFileChooser : public Platform::FileChooser {
public:
    explicit StandInFileChooser(QString folder) : m_folder(std::move(folder)) {}
    QString choosePath(Platform::FileChoice choice, const QString& title, const QString&, const QString&,
                       const QString& name) override {
        QDialog dialog;
        dialog.setWindowTitle(title.isEmpty() ? QStringLiteral("Choose a file") : title);
        dialog.setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(&dialog);
        auto* path = new QLineEdit(&dialog);
        path->setText(offered(choice, name));
        layout->addWidget(path);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        layout->addWidget(buttons);
        Note("  file dialog \"" + Text(dialog.windowTitle()) + "\" up");
        if (dialog.exec() != QDialog::Accepted)
            return {};
        // Whatever was typed, the file stays in the run's folder.
        QString file = QFileInfo(path->text()).fileName();
        if (file.isEmpty())
            file = QStringLiteral("typed");
        return QDir(m_folder).filePath(file);
    }

private:
    QString offered(Platform::FileChoice choice, const QString& name) const {
        const QDir dir(m_folder);
        if (choice == Platform::FileChoice::Save)
            return dir.filePath(name.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(name).fileName());
        // A file the program wrote earlier in the run, when there is one.
        const QStringList files = dir.entryList(QDir::Files, QDir::Time);
        return dir.filePath(files.isEmpty() ? QStringLiteral("none.nqs") : files.front());
    }
    QString m_folder;
};

// An action of the run on the stack: the window it went to. Whether code of
// that window runs below a loop, the deliveries say: a key it sent may have
// gone to a shortcut of the whole program.
struct Frame {
    QWidget* window;
};

// The events being delivered, the innermost last, as the program's notify
// sees them: the code of the windows they went to runs below everything above.
struct Delivery {
    uint64_t id;
    const QObject* receiver;
    int type;
    int level;                                  // the event loops' depth when it came
    std::array<const QWidget*, 3> windows{};    // its receiver's window, and a pop-up's owners
    const std::type_info* windowType = nullptr; // for the report: the window may have gone since
    const char* receiverClass = nullptr;
    bool loopSeen = false; // a step of the run ran inside it, at its own loop depth
    bool holds(const QWidget* w) const {
        return std::find(windows.begin(), windows.end(), w) != windows.end();
    }
};
std::vector<Delivery> s_deliveries;
uint64_t s_deliveryIds = 0;

Delivery DeliveryOf(QObject* receiver, QEvent* event) {
    Delivery d{++s_deliveryIds, receiver, int(event->type()), QThread::currentThread()->loopLevel()};
    QObject* o = receiver;
    while (o && !o->isWidgetType())
        o = o->parent();
    // A menu's items run its window's commands.
    const QWidget* w = o ? static_cast<QWidget*>(o)->window() : nullptr;
    if (w)
        d.windowType = &typeid(*w);
    d.receiverClass = receiver->metaObject()->className();
    for (size_t i = 0; w && i < d.windows.size(); ++i) {
        d.windows[i] = w;
        w = w->windowType() == Qt::Popup && w->parentWidget() ? w->parentWidget()->window() : nullptr;
    }
    return d;
}

// The delivery `i` has a loop running inside it: an event came in a deeper
// loop above it, or a step of the run ran inside it at its own loop depth.
bool LoopInside(size_t i) {
    if (s_deliveries[i].loopSeen)
        return true;
    for (size_t j = i + 1; j < s_deliveries.size(); ++j)
        if (s_deliveries[j].level > s_deliveries[i].level)
            return true;
    return false;
}

std::string DeliveryName(const Delivery& d) {
    std::string n = "event " + std::to_string(d.type) + " to " + d.receiverClass + " of ";
    if (d.windowType) {
        int status = 0;
        char* name = abi::__cxa_demangle(d.windowType->name(), nullptr, nullptr, &status);
        n += status == 0 && name ? name : d.windowType->name();
        std::free(name);
    } else {
        n += "(no window)";
    }
    return n + " at loop depth " + std::to_string(d.level);
}

struct ScriptStep {
    const char* what;
    std::function<bool()> ready; // null: at once
    std::function<void()> act;
};

struct Script {
    const char* name;
    std::vector<ScriptStep> steps;
    bool whole = false; // a step not reached fails the run: the sequence is a check
};

class Driver : public QObject {
public:
    Driver(const Options& options, StandInFileChooser& chooser, RandomUseInstrument& synth,
           std::function<size_t()> sentCount)
        : m_options(options), m_synth(synth), m_sentCount(std::move(sentCount)), m_windows(WindowCases()) {
        (void)chooser;
        m_scripts = Scripts();
        for (size_t i = 0; i < m_scripts.size(); ++i)
            if (m_options.only.isEmpty() || QString::fromLatin1(m_scripts[i].name).contains(m_options.only))
                m_cases.push_back({m_scripts[i].name, true, i});
        for (size_t i = 0; i < m_windows.size(); ++i)
            if (m_options.only.isEmpty() || QString::fromLatin1(m_windows[i].name).contains(m_options.only))
                m_cases.push_back({m_windows[i].name, false, i});
        m_case = m_options.resumeAt;
        qApp->installEventFilter(this);
    }

    bool done() const { return m_done; }
    int failures() const { return m_failures; }
    int nextCase() const { return m_case + 1; }
    // Where the next process goes on after the program quit: a window whose
    // seconds (or steps) are not used up runs on, with new choices; else the
    // next case. A window that quits again and again gets so many starts.
    struct Resume {
        int at = 0;
        int spentMs = 0;
        int spentSteps = 0;
        int starts = 1;
    };
    Resume resumeAfterQuit() const {
        static constexpr int kMostStarts = 30;
        if (m_case >= int(m_cases.size()) || m_cases[size_t(m_case)].scripted || budgetSpent() ||
            (m_phase != Phase::Open && m_phase != Phase::Run))
            return {nextCase()};
        if (m_starts >= kMostStarts) {
            std::printf("random-use:   ran %.1f s in %d starts; the next window\n", ranMs() / 1000.0,
                        m_starts);
            std::fflush(stdout);
            return {nextCase()};
        }
        return {m_case, int(m_spentMs + m_clock.elapsed()), m_spentSteps + m_step, m_starts + 1};
    }
    bool quitAnswered() const { return m_quitYes; }

    // Called once the main window is up.
    void start() {
        m_mainLevel = QThread::currentThread()->loopLevel();
        s_mainLoopLevel = m_mainLevel;
        m_started = true;
        SetStallBound(m_options.stallMs);
        beginCase();
        QTimer::singleShot(std::max(1, m_options.paceMs), this, [this] { tick(); });
    }

    // The program quit (its event loop ended) while the run was on.
    void programQuit() {
        Note("the program quit");
        checkAfterYes();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                boxHidden(*box);
        if (event->type() == QEvent::Hide && m_atBoxHide && watched->isWidgetType() &&
            ClassOf(watched) == "M_BAR_PN")
            std::exchange(m_atBoxHide, nullptr)(static_cast<QWidget*>(watched));
        // The code that shows a window holds it: the delivery it runs in, below this Show's own.
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            auto* w = static_cast<QWidget*>(watched);
            // Not the application's own calls: posted calls run one after another,
            // and what one of them showed the next does not hold.
            if (s_deliveries.size() >= 2 && s_deliveries[s_deliveries.size() - 2].receiver != qApp)
                m_shownUnder[w] = {s_deliveries[s_deliveries.size() - 2].id, Closing::Open};
            else
                m_shownUnder.erase(w);
            if (m_started)
                watch(w);
        }
        // Closed while that code waits in a loop, or with the code no longer waiting
        // (its delete may still come in a later loop of other code).
        if (event->type() == QEvent::Hide && watched->isWidgetType())
            if (const auto shown = m_shownUnder.find(static_cast<QWidget*>(watched));
                shown != m_shownUnder.end())
                shown->second.closing =
                    ShownByWaits(shown->second.by) ? Closing::UnderItsLoop : Closing::Calm;
        // A box stands over a window that shows: over one closed it would go with it, unanswered.
        if (event->type() == QEvent::Show && watched->isWidgetType())
            if (auto* box = static_cast<QWidget*>(watched); box->isWindow() && IsBox(*box) &&
                                                            box->parentWidget() &&
                                                            !box->parentWidget()->window()->isVisible())
                Fail("a box came up over a window that does not show: " + NameOf(box) + " over " +
                     NameOf(box->parentWidget()->window()));
        if (event->type() == QEvent::Show && m_quitYes && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && ClassOf(w) == "M_BAR_PN")
                Fail("a wait box came up after the exit was answered Yes: " + NameOf(w));
        }
        return false;
    }

private:
    struct Case {
        const char* name;
        bool scripted;
        size_t index; // in m_windows
    };
    enum class Phase { Open, Run, Unwind, Close, Done };

    // ---- the fixed sequences

    static bool ExitQuestionUp() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box && box->text().contains(QStringLiteral("Are you sure you want to exit?"));
    }
    static bool ClassUp(const char* name) {
        QWidget* m = QApplication::activeModalWidget();
        return m && ClassOf(m) == name;
    }

    // A message box or question, whichever class of the program's shows it.
    static bool IsBox(const QWidget& w) {
        return qobject_cast<const QMessageBox*>(&w) || ClassOf(&w) == "MsgWin";
    }
    static bool BoxUp() {
        QWidget* m = QApplication::activeModalWidget();
        return m && IsBox(*m);
    }

    ScriptStep key(const char* what, std::function<bool()> ready, int k, Qt::KeyboardModifiers mods = {}) {
        return {what, std::move(ready), [this, k, mods] { keyTo(scope(), k, mods); }};
    }

    // A key pressed while a box is up acts on the box or on nothing: the mode
    // stays, the windows that were open stay open, nothing is sent, and no
    // loop of its own comes up. Checked as the key returns and again at the
    // next step (what it posted has run then).
    ScriptStep keyUnderBox(const char* what, std::function<bool()> ready, int k,
                           Qt::KeyboardModifiers mods = {}) {
        return {what, std::move(ready), [this, what, k, mods] { pressUnderBox(what, scope(), k, mods); }};
    }

    struct KeyCheck {
        std::string key;
        std::string box;
        int mode = 0;
        size_t sent = 0;
        std::vector<std::pair<QPointer<QWidget>, std::string>> windows;
        bool inKey = false; // its delivery still runs: what the next step sees runs in a loop it opened
    };

    void pressUnderBox(const std::string& what, QWidget* to, int k, Qt::KeyboardModifiers mods,
                       std::string boxName = {}) {
        QWidget* box = QApplication::activePopupWidget();
        if (!box)
            box = QApplication::activeModalWidget();
        KeyCheck check;
        check.key = what;
        check.box = !boxName.empty() ? boxName : NameOf(box);
        check.mode = Win_Manage_Module::NQ1_Mode;
        check.sent = m_sentCount();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && !IsLoopWidget(t) && t->windowModality() == Qt::NonModal &&
                ClassOf(t) != "Intr")
                check.windows.emplace_back(t, NameOf(t));
        check.inKey = true;
        m_keyCheck = check;
        keyTo(to, k, mods);
        if (!m_keyCheck)
            return; // checked in a loop the key opened, and failed there
        m_keyCheck->inKey = false;
        checkKey("as it returned");
        if (m_sentCount() != m_keyCheck->sent)
            Fail("the key \"" + check.key + "\" under " + check.box + " sent " +
                 std::to_string(m_sentCount() - m_keyCheck->sent) + " messages to the instrument");
    }

    // The key that was pressed under a box did nothing.
    void checkKey(const char* when) {
        const KeyCheck& c = *m_keyCheck;
        const std::string under = "the key \"" + c.key + "\" under " + c.box;
        if (c.inKey)
            Fail(under + " ran a loop of its own: " + NameOf(QApplication::activeModalWidget()) + " / " +
                 NameOf(QApplication::activePopupWidget()));
        if (Win_Manage_Module::NQ1_Mode != c.mode)
            Fail(under + " changed the mode from " + std::to_string(c.mode) + " to " +
                 std::to_string(Win_Manage_Module::NQ1_Mode) + " (" + when + ")");
        for (const auto& [window, name] : c.windows)
            if (!window || !window->isVisible())
                Fail(under + " closed " + name + " (" + when + ")");
    }

    std::vector<Script> Scripts() {
        const auto mainUp = [] { return App::MainWindow() && App::MainWindow()->isVisible(); };
        const auto programMode = [this] {
            // The program mode, as F5 sets it.
            keyTo(App::MainWindow(), Qt::Key_F5, {});
        };
        std::vector<Script> scripts;
        // The exit question up, the four mode keys pressed (they act on nothing), Space answers Yes.
        scripts.push_back(
            {"mode keys under the exit question, then Yes",
             {{"F5 in the main window", mainUp, programMode},
              key("Ctrl+Q in the main window", mainUp, Qt::Key_Q, Qt::ControlModifier),
              keyUnderBox("F5 in the question", ExitQuestionUp, Qt::Key_F5),
              keyUnderBox("Ctrl+F5 in the question", ExitQuestionUp, Qt::Key_F5, Qt::ControlModifier),
              keyUnderBox("F6 in the question", ExitQuestionUp, Qt::Key_F6),
              keyUnderBox("Ctrl+F6 in the question", ExitQuestionUp, Qt::Key_F6, Qt::ControlModifier),
              key("Space answers Yes", ExitQuestionUp, Qt::Key_Space),
              {"a press in the main window", nullptr, [this] { pressMain(); }},
              {"a press in the main window", nullptr, [this] { pressMain(); }}}});
        // The program loader reads a stored program; F5, F6 and Ctrl+Q under its box act on
        // nothing; Ctrl+Q once the reads are over asks the exit question.
        const auto readBoxUp = [] { return ClassUp("M_BAR_PN"); };
        scripts.push_back(
            {"mode keys and Ctrl+Q under the program loader's read",
             {{"slow object replies", nullptr, [this] { m_synth.objectReplyDelayMs = 400; }},
              {"Program Loader on stored program 4096", mainUp,
               [] { Commands::Run(Commands::Names::ProgramLoaderWindow, int64_t(4096), 0); }},
              keyUnderBox("F5 in the read's box", readBoxUp, Qt::Key_F5),
              keyUnderBox("F6 in the read's box", readBoxUp, Qt::Key_F6),
              keyUnderBox("Ctrl+Q in the read's box", readBoxUp, Qt::Key_Q, Qt::ControlModifier),
              {"the read ends", [] { return !ClassUp("M_BAR_PN"); },
               [this] { m_synth.objectReplyDelayMs = 0; }},
              {"Ctrl+Q in the main window once the reads are over", [] { return !LoopRuns(); },
               [this] { keyTo(App::MainWindow(), Qt::Key_Q, Qt::ControlModifier); }},
              key("Space answers the exit question Yes", ExitQuestionUp, Qt::Key_Space),
              {"a press in the main window", nullptr, [this] { pressMain(); }}}});
        // Ctrl+W in the program loader just as its read box hides itself, its reads not yet over.
        const auto loaderWindow = []() -> QWidget* {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() && ClassOf(t) == "ProgramLoader")
                    return t;
            return nullptr;
        };
        scripts.push_back({"Ctrl+W in the program loader as its read box hides",
                           {{"slow object replies", nullptr, [this] { m_synth.objectReplyDelayMs = 400; }},
                            {"Ctrl+W for the loader once a read box hides", mainUp,
                             [this, loaderWindow] {
                                 m_atBoxHide = [this, loaderWindow](QWidget* box) {
                                     if (QWidget* loader = loaderWindow()) {
                                         note("Ctrl+W to " + NameOf(loader) + " as its read box hides");
                                         pressUnderBox("Ctrl+W in the program loader as its read box hides",
                                                       loader, Qt::Key_W, Qt::ControlModifier,
                                                       NameOf(box) + ", hiding");
                                     }
                                 };
                             }},
                            {"Program Loader on stored program 4096", mainUp,
                             [] { Commands::Run(Commands::Names::ProgramLoaderWindow, int64_t(4096), 0); }},
                            {"the reads end", [] { return !LoopRuns(); },
                             [this] {
                                 m_synth.objectReplyDelayMs = 0;
                                 m_atBoxHide = nullptr;
                             }},
                            {"a press in the main window", nullptr, [this] { pressMain(); }}}});
        // F6 under the exit question: once kept to run after a Yes, it reached the going main window.
        scripts.push_back({"multi mode under the exit question, then Yes",
                           {{"F5 in the main window", mainUp, programMode},
                            key("Ctrl+Q in the main window", mainUp, Qt::Key_Q, Qt::ControlModifier),
                            keyUnderBox("F6 in the question", ExitQuestionUp, Qt::Key_F6),
                            key("Space answers Yes", ExitQuestionUp, Qt::Key_Space),
                            {"a press in the main window", nullptr, [this] { pressMain(); }}}});
        // Ctrl+F5 while a menu of the main window is open, the data loader open on a file.
        const auto fileDialogUp = [] { return ClassUp("QDialog"); };
        const auto calm = [mainUp] { return mainUp() && !QApplication::activeModalWidget(); };
        const auto loaderUp = [calm] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() && ClassOf(t) == "NQ1_Loader")
                    return calm();
            return false;
        };
        const auto menuUp = [] { return QApplication::activePopupWidget() != nullptr; };
        // The data loader open on a file the program wrote; a menu of the main window, Ctrl+F5 in it.
        const auto openFileMenu = [this] {
            QMenuBar* bar = App::MainWindow()->menuBar();
            for (QAction* a : bar->actions())
                if (a->menu()) {
                    click(bar, bar->actionGeometry(a).center(), Qt::LeftButton);
                    break;
                }
        };
        scripts.push_back({"Ctrl+F5 under a menu of the main window, the data loader open",
                           {key("F6: the multi mode", calm, Qt::Key_F6),
                            {"File > Save NQ2 SE All Data As...", calm, MenuItem("FileSaveNQ1as")},
                            key("Return writes the file", fileDialogUp, Qt::Key_Return),
                            {"File > Load NQ2 SE Data File", calm, MenuItem("FileLoadNQ1")},
                            key("Return loads the file", fileDialogUp, Qt::Key_Return),
                            {"Custom in the load mode dialog", [] { return ClassUp("SelectLoadALL"); },
                             [this] {
                                 if (auto* b = QApplication::activeModalWidget()->findChild<QAbstractButton*>(
                                         QStringLiteral("PushB1")))
                                     click(b, QPoint(b->width() / 2, b->height() / 2), Qt::LeftButton);
                             }},
                            {"a click on the main window's File menu", loaderUp, openFileMenu},
                            keyUnderBox("Ctrl+F5 in the menu", menuUp, Qt::Key_F5, Qt::ControlModifier),
                            {"a press in the main window", nullptr, [this] { pressMain(); }}}});
        // A window closes and the window system leaves it the active one, its delete
        // still to come, just as code without a window asks a question; the delete
        // comes while the question is up (as it does when the close ran in a deeper
        // loop): the question stands and is answered.
        const auto editorUp = [this, calm] { return m_window && m_window->isVisible() && calm(); };
        const auto questionUp = [] { return BoxUp(); };
        scripts.push_back(
            {"a question from code without a window as a window closes",
             {{"Program > Edit > Common", calm, MenuItem("PROGRAMEDITCommon")},
              {"the window closes, still the active one, and code without a window asks", editorUp,
               [this] {
                   const QPointer<QWidget> closing = m_window.data();
                   closing->close();
                   if (closing && closing->isVisible())
                       return note("the window did not close: " + NameOf(closing));
                   if (!closing)
                       return note("the window went at its close");
                   QApplication::setActiveWindow(closing);
                   QTimer::singleShot(0, qApp, [this, closing] {
                       if (!closing)
                           return;
                       note("the closed window's delete comes, the question up: " + NameOf(closing));
                       QCoreApplication::removePostedEvents(closing, QEvent::DeferredDelete);
                       QDeferredDeleteEvent gone;
                       QCoreApplication::sendEvent(closing, &gone);
                   });
                   const bool yes = Platform::AskUser(Platform::NoWindow,
                                                      QStringLiteral("Leave multi mode without storing it?"));
                   note(std::string("the question was answered ") + (yes ? "Yes" : "No"));
               }},
              key("Return answers the question", questionUp, Qt::Key_Return),
              {"a press in the main window", nullptr, [this] { pressMain(); }}}});
        // A window's code asks; under its box the window closes (hidden, as code
        // closes it); once the box has ended the code asks again over it. The
        // second box stands over a window that shows (the check of every box's
        // showing), never over the one closed.
        scripts.push_back(
            {"a question over a window closed under its box",
             {{"Program > Edit > Common", calm, MenuItem("PROGRAMEDITCommon")},
              {"the window asks, and asks again once its box has ended", editorUp,
               [this] {
                   m_asker = m_window.data();
                   const QPointer<QWidget> asking = m_asker;
                   const bool first = Platform::AskUser(asking, QStringLiteral("Keep the window's changes?"));
                   note(std::string("the first question was answered ") + (first ? "Yes" : "No"));
                   if (!asking)
                       return note("the window went under its box");
                   const bool second = Platform::AskUser(
                       asking, QStringLiteral("Send the window's changes to the instrument?"));
                   note(std::string("the second question was answered ") + (second ? "Yes" : "No"));
               }},
              {"the window closes under its box", [this, questionUp] { return m_asker && questionUp(); },
               [this] { m_asker->hide(); }},
              key("Return answers the first question", questionUp, Qt::Key_Return),
              {"Return answers the second question", questionUp,
               [this] {
                   QWidget* box = QApplication::activeModalWidget();
                   note("the second box stands over " +
                        NameOf(box->parentWidget() ? box->parentWidget()->window() : nullptr));
                   keyTo(box, Qt::Key_Return, {});
               }},
              {"the closed window goes", [] { return !LoopRuns(); },
               [this] {
                   if (m_asker)
                       m_asker->deleteLater(); // freed as a window closed for good is
               }},
              {"a press in the main window", nullptr, [this] { pressMain(); }}},
             true});
        // The four write windows: a store started over a window, the window closed as
        // the store waits for the instrument (closed as code closes it: its delete
        // comes in the wait's loop), then the instrument answers late, or not at all.
        // What the store says after its wait must not reach the window that went.
        const auto f5 = key("F5: the program mode", calm, Qt::Key_F5);
        scripts.push_back(
            {"Write Program: the window that asked closes while the store waits",
             {f5,
              {"Program > Edit > Common", calm, MenuItem("PROGRAMEDITCommon")},
              {"an instrument that does not answer, a short silence", nullptr,
               [this] {
                   m_synth.acknowledge = false;
                   m_silenceMs = std::exchange(InstrumentOperation::SilenceMs, 1000);
               }},
              writeOver("Write Program over the editor",
                        [] { Commands::Run(Commands::Names::ProgramWriteDialog); }),
              {"the edit program has come", [] { return ClassUp("WritePRG") && EditProgramWhole(); }, [] {}},
              pressWrite("WritePRG"),
              closeAskerWhileStoreWaits(),
              afterTheWait(),
              instrumentAsBefore()},
             true});
        scripts.push_back(
            {"Write CC sequencer preset: the window that asked closes while the store waits",
             {f5,
              {"the CC sequencer", calm, [] { Commands::Run(Commands::Names::ProgramCCSequencer); }},
              refusingLate(),
              writeOver(
                  "its Write",
                  [] { Commands::Run(Commands::Names::CCSPresetWriteDialog, QByteArray("Late Refusal")); }),
              pressWrite("WritePreset"),
              closeAskerWhileStoreWaits(),
              afterTheWait(),
              instrumentAsBefore()},
             true});
        scripts.push_back({"Write Multi: the window that asked closes while the store waits",
                           {key("F6: the multi mode", calm, Qt::Key_F6),
                            {"Multi > Edit > Zones", calm, MenuItem("SETUPEDITZones")},
                            refusingLate(),
                            writeOver("Write Multi over the editor",
                                      [] { Commands::Run(Commands::Names::MultiWriteDialog); }),
                            pressWrite("WriteSTP"),
                            closeAskerWhileStoreWaits(),
                            afterTheWait(),
                            instrumentAsBefore(),
                            f5},
                           true});
        // The arrangement window's Send: the window goes with its arrangement while the
        // objects' writes wait for their acknowledgements.
        scripts.push_back(
            {"Send of a multi arrangement: its window closes while the writes wait",
             {key("F6: the multi mode", calm, Qt::Key_F6),
              {"Multi > Edit > Zones: the edit multi is read", calm, MenuItem("SETUPEDITZones")},
              {"the multi arrangement window, the edit multi received",
               [calm] {
                   const MultiClass* edit = EditObjects::Read().multi();
                   return calm() && edit && edit->Received();
               },
               [] { Commands::Run(Commands::Names::MultiArrangementWindow, int64_t(1)); }},
              // Multi 1 may hold nothing: the window says so.
              {"Return answers what the window says as it opens",
               [questionUp] { return questionUp() || (TopOfClass("SetupLoader") && !LoopRuns()); },
               [questionUp, this] {
                   if (questionUp())
                       keyTo(QApplication::activeModalWidget(), Qt::Key_Return, {});
               }},
              {"Import Current Multi", [] { return TopOfClass("SetupLoader") && !LoopRuns(); },
               [this] {
                   m_window = TopOfClass("SetupLoader");
                   keyTo(m_window, Qt::Key_I, Qt::ControlModifier);
               }},
              {"slow object replies", nullptr, [this] { m_synth.objectReplyDelayMs = 700; }},
              writeOver("its Send",
                        [this] {
                            if (auto* arrangement = m_window->findChild<SetProgCont*>())
                                arrangement->ButtFunction(3);
                        }),
              pressWrite("WriteSTP"),
              closeAskerWhileStoreWaits(),
              afterTheWait(),
              instrumentAsBefore(),
              f5},
             true});
        // The control map's Write runs the write dialog over the window; the
        // window closes under it (as code closes it: its delete, were it
        // deleted, comes in the dialog's loop). It must still be there while
        // the dialog's loop runs, and go once Write has returned.
        const auto controlMapUp = [this] {
            return m_window && m_window->isVisible() && ClassOf(m_window) == "VinfoP" &&
                   QApplication::activeModalWidget() == m_window && !QApplication::activePopupWidget() &&
                   QThread::currentThread()->loopLevel() == m_mainLevel;
        };
        scripts.push_back(
            {"the control map closes under its own Write dialog",
             {f5,
              // Chosen again until the channel holds it: a late reply to the mode
              // change (the mixer's dump) may say the channel holds none.
              {"program 1 on the channel, as the program list chooses it",
               [this, calm, since = std::make_shared<QElapsedTimer>()] {
                   if (Declaration_Module::CUR_Prg[size_t(Declaration_Module::CUR_CHANNEL)] != 0)
                       return true;
                   if (calm() && (!since->isValid() || since->elapsed() > 1000)) {
                       since->start();
                       note("program 1 chosen on the channel");
                       Commands::Run(Commands::Names::ProgramSelect, Declaration_Module::CUR_CHANNEL,
                                     int64_t(1), false);
                   }
                   return false;
               },
               [] {}},
              {"the control map, the edit program come", [calm] { return calm() && EditProgramWhole(); },
               [] { Commands::Run(Commands::Names::ProgramControlMap); }},
              {"a click on its Write", controlMapUp,
               [this] {
                   m_asker = m_window.data();
                   QWidget* write = static_cast<VinfoP*>(m_asker.data())->ButF(0);
                   click(write, QPoint(write->width() / 2, write->height() / 2), Qt::LeftButton);
               }},
              {"the window closes under its Write dialog", [this] { return m_asker && ClassUp("WritePRG"); },
               [this] {
                   note("the dialog stands over " +
                        NameOf(QApplication::activeModalWidget()->parentWidget()));
                   m_asker->close();
               }},
              {"Cancel ends the Write dialog", [this] { return ClassUp("WritePRG") || !m_asker; },
               [this] {
                   if (!m_asker)
                       Fail("the control map window was deleted under its own Write dialog's loop: closed "
                            "while the dialog ran, it must hide and go once Write has returned");
                   note(std::string("under the dialog the window ") +
                        (m_asker->isVisible() ? "still shows" : "is hidden"));
                   for (QAbstractButton* b :
                        QApplication::activeModalWidget()->findChildren<QAbstractButton*>())
                       if (b->isVisible() && b->text() == QStringLiteral("Cancel"))
                           return click(b, QPoint(b->width() / 2, b->height() / 2), Qt::LeftButton);
               }},
              {"the window goes once Write has returned", [this] { return !m_asker && !LoopRuns(); }, [] {}},
              {"a press in the main window", nullptr, [this] { pressMain(); }}},
             true});
        // A value pop-up over Program Common, an editor that is not modal: Qt
        // blocks no key to it, and only the pop-up's counting as a box keeps the
        // mode keys, the close and the quit from acting under it.
        const auto valuePopUpUp = [] {
            Cnt_POP_nor* popUp = Cnt_POP_nor::ifOpen();
            return popUp && !Cnt_POP_mod::ifOpen() && QApplication::activeWindow() == popUp &&
                   !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
        };
        const auto underValuePopUp = [this, valuePopUpUp](const char* what, int k,
                                                          Qt::KeyboardModifiers mods) {
            return ScriptStep{what, valuePopUpUp, [this, what, k, mods] {
                                  QWidget* popUp = Cnt_POP_nor::ifOpen();
                                  pressUnderBox(what, popUp, k, mods, NameOf(popUp) + " (the value pop-up)");
                              }};
        };
        scripts.push_back({"mode keys, Ctrl+W and Ctrl+Q under a value pop-up over Program Common",
                           {f5,
                            {"Program > Edit > Common", calm, MenuItem("PROGRAMEDITCommon")},
                            {"Return on a control of the editor opens its value pop-up", editorUp,
                             [this] { openValuePopUp(); }},
                            underValuePopUp("F6 in the value pop-up", Qt::Key_F6, {}),
                            underValuePopUp("Ctrl+F5 in the value pop-up", Qt::Key_F5, Qt::ControlModifier),
                            underValuePopUp("Ctrl+W in the value pop-up", Qt::Key_W, Qt::ControlModifier),
                            underValuePopUp("Ctrl+Q in the value pop-up", Qt::Key_Q, Qt::ControlModifier),
                            {"Escape closes the value pop-up", valuePopUpUp,
                             [this] { keyTo(Cnt_POP_nor::ifOpen(), Qt::Key_Escape, {}); }},
                            {"the editor stays", [] { return !Cnt_POP_nor::ifOpen() && !LoopRuns(); },
                             [this] {
                                 if (!m_window || !m_window->isVisible())
                                     Fail("the editor went with its value pop-up: " + NameOf(m_window));
                             }},
                            {"a press in the main window", nullptr, [this] { pressMain(); }}},
                           true});
        return scripts;
    }

    // The pointer over each control of the window in turn, and Return, until
    // one opens the value pop-up that is not modal; a modal one is escaped.
    void openValuePopUp() {
        std::vector<QPointer<VtxPageHost>> hosts;
        for (VtxPageHost* host : m_window->findChildren<VtxPageHost*>())
            hosts.emplace_back(host);
        for (const QPointer<VtxPageHost>& host : hosts) {
            if (!host || !host->isVisible())
                continue;
            for (size_t i = 0; host && i < host->Controls().size(); ++i) {
                const VtXVirPRGCont* control = host->Controls()[i];
                if (Cnt_POP_nor::ifOpen() || !m_window)
                    return;
                if (!control || !control->Visible || control->popmode_modal)
                    continue;
                const QPoint at(int(control->Left + control->width / 2),
                                int(control->Top + control->Height / 2));
                if (QWindow* w = m_window->windowHandle())
                    mouseEvent(w, host->mapTo(m_window, at), Qt::NoButton, QEvent::MouseMove, {});
                keyTo(m_window, Qt::Key_Return, {}, QStringLiteral("\r"));
                if (Cnt_POP_mod* modal = Cnt_POP_mod::ifOpen())
                    keyTo(modal, Qt::Key_Escape, {});
            }
        }
    }

    // ---- the write windows' sequences

    static QWidget* TopOfClass(const char* name) {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && ClassOf(t) == name)
                return t;
        return nullptr;
    }

    static bool EditProgramWhole() {
        const int channel = Declaration_Module::CUR_CHANNEL;
        const NQ1ProgClass* edit = EditObjects::Read().program(channel);
        return edit && edit->MixedNote(channel, "written").isEmpty();
    }

    // The window the sequence opened, the one the user acts in, asks for the write.
    ScriptStep writeOver(const char* what, std::function<void()> command) {
        return {what, [this] { return m_window && m_window->isVisible() && !LoopRuns(); },
                [this, command = std::move(command)] {
                    m_asker = nullptr;
                    QApplication::setActiveWindow(m_window);
                    command();
                }};
    }

    // Return presses Write; the window the dialog stands over is the one that asked.
    ScriptStep pressWrite(const char* dialog) {
        return {"Return presses Write", [dialog] { return ClassUp(dialog); },
                [this] {
                    QWidget* d = QApplication::activeModalWidget();
                    m_asker = d->parentWidget() ? d->parentWidget()->window() : nullptr;
                    note("the dialog stands over " + NameOf(m_asker));
                    if (!m_asker || m_asker == App::MainWindow())
                        Fail("the write dialog stood over no window the sequence closes: " + NameOf(m_asker));
                    keyTo(d, Qt::Key_Return, {});
                }};
    }

    // The store's wait is up: the window that asked closes and goes in the wait.
    ScriptStep closeAskerWhileStoreWaits() {
        return {"the window that asked closes while the store waits",
                [this] { return m_asker && ClassUp("M_BAR_PN"); },
                [this] {
                    const QPointer<QWidget> closing = m_asker;
                    closing->close();
                    if (closing && !closing->testAttribute(Qt::WA_DeleteOnClose))
                        closing->deleteLater(); // freed as a window closed for good is
                }};
    }

    // The wait is over, and the window that asked went in it; what the store
    // says then (where it says it in a box) is answered.
    ScriptStep afterTheWait() {
        const auto boxUp = [] { return BoxUp(); };
        return {"the wait is over: Return answers what the store says",
                [boxUp] { return boxUp() || !LoopRuns(); },
                [this, boxUp] {
                    if (m_asker)
                        Fail("the window that asked was still there when the store's wait ended: " +
                             NameOf(m_asker));
                    if (!boxUp())
                        return;
                    note("the store says: " + NameOf(QApplication::activeModalWidget()));
                    keyTo(QApplication::activeModalWidget(), Qt::Key_Return, {});
                }};
    }

    // Stores taken, and refused, a while after they came.
    ScriptStep refusingLate() {
        return {"an instrument that refuses stores late", nullptr, [this] {
                    m_synth.storeDelayMs = 700;
                    m_synth.sendStatus = 3;
                }};
    }

    ScriptStep instrumentAsBefore() {
        return {"the instrument as before", [] { return !LoopRuns(); },
                [this] {
                    m_synth.acknowledge = true;
                    m_synth.storeDelayMs = 0;
                    m_synth.sendStatus = 0;
                    m_synth.objectReplyDelayMs = 0;
                    if (m_silenceMs > 0)
                        InstrumentOperation::SilenceMs = std::exchange(m_silenceMs, 0);
                }};
    }

    static std::function<void()> MenuItem(const char* name) {
        return [name] {
            if (Platform::MenuItem* i = App::MenuBar()->Find(QString::fromLatin1(name)); i && i->action())
                i->action()->trigger();
        };
    }

    void pressMain() {
        if (QWidget* m = App::MainWindow(); m && m->isVisible())
            click(m, QPoint(m->width() / 2, m->height() / 3), Qt::LeftButton);
    }

    // ---- the run

    void beginCase() {
        while (m_case < int(m_cases.size()) &&
               (m_cases[size_t(m_case)].scripted ? !m_options.scripted : !m_options.random))
            ++m_case;
        if (m_case >= int(m_cases.size())) {
            m_phase = Phase::Done;
            return;
        }
        const Case& c = m_cases[size_t(m_case)];
        ++m_casesRun;
        // Its place in the whole list, not in the chosen ones: --only repeats the whole run's choices.
        const size_t place = c.scripted ? c.index : m_scripts.size() + c.index;
        const bool resumed = m_case == m_options.resumeAt && m_options.starts > 1 && !c.scripted;
        m_spentMs = resumed ? m_options.spentMs : 0;
        m_spentSteps = resumed ? m_options.spentSteps : 0;
        m_starts = resumed ? m_options.starts : 1;
        // A window started again after a quit makes new choices: the same ones quit again.
        m_rng.seed(SplitMix(m_options.seed ^ SplitMix(uint64_t(place) + 1)) ^
                   (m_starts > 1 ? SplitMix(uint64_t(m_starts)) : 0));
        m_step = 0;
        m_scriptStep = 0;
        m_unwindTries.clear();
        m_window = nullptr;
        m_windowRaw = nullptr;
        m_opened = false;
        m_bring = Bring::None;
        m_reopens = 0;
        m_waited = 0;
        m_clock.restart();
        m_caseClock.restart();
        m_phase = Phase::Open;
        if (m_starts > 1)
            std::printf("random-use: window %s again (start %d, %.1f s used)\n", c.name, m_starts,
                        m_spentMs / 1000.0);
        else
            std::printf("random-use: %s %s\n", c.scripted ? "sequence" : "window", c.name);
        std::fflush(stdout);
        where();
    }

    void where() {
        const Case& c = m_cases[size_t(std::min(m_case, int(m_cases.size()) - 1))];
        char text[512];
        std::snprintf(text, sizeof text,
                      "%s \"%s\", step %d (repeat: --seed %llu --only \"%s\" --steps %d%s)",
                      c.scripted ? "sequence" : "window", c.name, m_step,
                      static_cast<unsigned long long>(m_options.seed), c.name, m_step + 1,
                      c.scripted ? "" : " --no-scripted");
        SetWhere(text);
    }

    void note(const std::string& what) {
        char prefix[64];
        std::snprintf(prefix, sizeof prefix, "%d.%d [depth %zu] ", m_case, m_step, m_frames.size());
        Note(prefix + what);
    }

    uint64_t below(uint64_t n) { return n ? m_rng() % n : 0; }
    bool chance(int percent) { return int(below(100)) < percent; }

    void tick() {
        Beat();
        // The last is this step's own timer: a delivery below it at its loop depth runs a
        // loop of its own that gave it (events handled by hand); a deeper loop says so itself.
        for (size_t i = 0; i + 1 < s_deliveries.size(); ++i)
            if (s_deliveries[i].level == s_deliveries.back().level)
                s_deliveries[i].loopSeen = true;
        if (m_phase == Phase::Done) {
            if (m_frames.empty() && !QApplication::activeModalWidget() &&
                !QApplication::activePopupWidget()) {
                m_done = true;
                QCoreApplication::exit(0);
            } else {
                unwindOne();
                QTimer::singleShot(std::max(1, m_options.paceMs), this, [this] { tick(); });
            }
            return;
        }
        // Set before acting: a loop the action runs takes the next step.
        QTimer::singleShot(std::max(1, m_options.paceMs), this, [this] { tick(); });
        watchWindows();
        checkPopups();
        checkAfterYes();
        // The quit's own waits are bounded, and what it asks meanwhile runs a loop.
        if (m_quitYes && !LoopRuns() && m_sinceYes.elapsed() > 10000)
            Fail(std::string("the program went on 10 s after the exit was answered Yes (its main window ") +
                 (App::MainWindow() ? "still there" : "gone") + ")");
        const Case& c = m_cases[size_t(m_case)];
        // A window whose run goes on and on: steps still come, but nothing ends.
        if (m_caseClock.elapsed() > qint64(m_options.seconds * 1000) + 20000 && m_options.steps == 0)
            Fail(std::string("the window's run did not end within 20 s of its time (") +
                 (m_phase == Phase::Close    ? "closing its windows"
                  : m_phase == Phase::Unwind ? "ending its loops"
                                             : "running") +
                 "; up: " + NameOf(QApplication::activeModalWidget()) + " / " +
                 NameOf(QApplication::activePopupWidget()) + ")");
        switch (m_phase) {
        case Phase::Open:
            // What the window needs is being brought: its own waits are not ended
            // meanwhile, but what it says in a box is answered.
            if (m_bring == Bring::Running || m_bring == Bring::Waiting) {
                if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    unwindOne();
                    return;
                }
                if (m_bring == Bring::Running || !needsHeld(c))
                    return;
            }
            if (!m_frames.empty() || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
                unwindOne();
                return;
            }
            if (c.scripted) {
                m_phase = Phase::Run;
                return;
            }
            if (bringNeeds(c))
                open(c);
            return;
        case Phase::Run:
            if (c.scripted)
                scriptStep();
            else
                randomStep();
            return;
        case Phase::Unwind:
            if (!m_frames.empty() || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
                if (++m_waited > 400)
                    Fail("the open loops could not be closed: " + NameOf(QApplication::activeModalWidget()) +
                         ", " + NameOf(QApplication::activePopupWidget()));
                unwindOne();
                return;
            }
            m_phase = Phase::Close;
            m_waited = 0;
            m_unwindTries.clear();
            return;
        case Phase::Close:
            // A window's own question on its close: answered, not closed under.
            if (!m_frames.empty() || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
                if (++m_waited > 400)
                    Fail("the windows could not be closed: " + NameOf(QApplication::activeModalWidget()));
                unwindOne();
                return;
            }
            closeAll();
            if (!m_frames.empty() || QApplication::activeModalWidget())
                return; // a window's own question: answered by the next steps
            if (m_cases[size_t(m_case)].scripted)
                std::printf("random-use:   %d steps\n", m_step);
            else
                std::printf("random-use:   %d steps, ran %.1f s%s\n", m_spentSteps + m_step, ranMs() / 1000.0,
                            m_starts > 1 ? (" in " + std::to_string(m_starts) + " starts").c_str() : "");
            std::fflush(stdout);
            ++m_case;
            beginCase();
            return;
        case Phase::Done:
            return;
        }
    }

    // ---- the fixed sequences' steps

    void scriptStep() {
        if (m_keyCheck) {
            checkKey("at the next step");
            m_keyCheck.reset();
        }
        const Script& s = m_scripts[m_cases[size_t(m_case)].index];
        if (m_scriptStep >= s.steps.size()) {
            m_phase = Phase::Unwind;
            m_waited = 0;
            return;
        }
        // The window the sequence opened is the one it works in.
        if (m_scriptStep == 0 && m_step == 0) {
            m_before.clear();
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible())
                    m_before.insert(t);
        }
        findWindow();
        const ScriptStep& step = s.steps[m_scriptStep];
        if (step.ready && !step.ready()) {
            if (m_clock.elapsed() > 5000) {
                if (s.whole)
                    Fail(std::string("the sequence did not reach its step \"") + step.what +
                         "\" (up: " + NameOf(QApplication::activeModalWidget()) + ")");
                std::printf("random-use:   not reached: %s\n", step.what);
                std::fflush(stdout);
                m_notReached.push_back(std::string(s.name) + ": " + step.what);
                m_phase = Phase::Unwind;
                m_waited = 0;
            }
            return;
        }
        m_clock.restart();
        ++m_scriptStep;
        ++m_step;
        where();
        note(std::string(step.what) + " (to " + NameOf(scope()) + ")");
        act(scope(), step.act);
    }

    // ---- the random part

    bool loopUp() const {
        return !m_frames.empty() || QApplication::activeModalWidget() || QApplication::activePopupWidget();
    }

    // ---- what a window needs

    // Whether what the window needs has come; once the bring is over without
    // it, the window's run ends. From a fresh start-up (the first case of a
    // run, as --only runs it) it always comes: not there, it fails. Later the
    // run may have taken it away (the instrument's ports, the working copies
    // replaced by a file).
    bool needsHeld(const Case& c) {
        const WindowCase::Needs& needs = m_windows[c.index].needs;
        if (!needs.held || needs.held())
            return true;
        if (m_bringClock.elapsed() < (loopUp() ? 15000 : 5000))
            return false;
        const std::string missing =
            std::string("what the window \"") + c.name + "\" needs did not come: " + needs.what;
        if (m_casesRun == 1 && m_options.resumeAt == 0)
            Fail(missing + ", from a fresh start-up");
        std::printf("random-use:   %s; the run before took it away\n", missing.c_str());
        std::fflush(stdout);
        m_bring = Bring::Done;
        m_phase = Phase::Unwind;
        m_waited = 0;
        return false;
    }

    // True once the window has what it needs and nothing runs; else brings it
    // (once), and the windows that brought it close before the window opens.
    bool bringNeeds(const Case& c) {
        const WindowCase::Needs& needs = m_windows[c.index].needs;
        if (m_bring == Bring::None) {
            if (!needs.held || needs.held())
                return true;
            note(std::string("bring what the window needs: ") + needs.what);
            m_broughtBy.clear();
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible())
                    m_broughtBy.insert(t);
            m_bring = Bring::Running;
            m_bringClock.restart();
            act(App::MainWindow(), needs.bring);
            m_bring = Bring::Waiting;
            return false;
        }
        if (m_bring == Bring::Waiting) {
            m_bring = Bring::Done;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() && !m_broughtBy.count(t) && t != App::MainWindow() && !IsLoopWidget(t) &&
                    ClassOf(t) != "Intr") {
                    note("close " + NameOf(t) + ", which brought it");
                    const QPointer<QWidget> w = t;
                    act(w, [w] { w->close(); });
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    return false; // its question, if it asks one, is answered first
                }
        }
        return true;
    }

    void open(const Case& c) {
        const WindowCase& w = m_windows[c.index];
        m_before.clear();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible())
                m_before.insert(t);
        m_phase = Phase::Run;
        if (!w.open) {
            m_window = App::MainWindow();
            m_windowRaw = m_window;
            m_opened = true;
            return;
        }
        note(std::string("open ") + c.name);
        m_opening = true;
        act(App::MainWindow(), w.open);
        m_opening = false;
        m_opened = true;
        findWindow();
        // A modal window its command ran has come and gone already: it showed one.
        const bool none = !m_window && !m_windowRaw && m_frames.empty();
        if (w.notInThisBuild && !none)
            Fail(std::string("the window \"") + c.name + "\" is listed as not in this build (" +
                 w.notInThisBuild + "), yet " + w.command + " opened " +
                 NameOf(m_window ? m_window.data() : nullptr));
        if (!none)
            return;
        // Opened again after it went: what the run did meanwhile may keep it shut.
        if (m_reopens > 0) {
            std::printf("random-use:   opened again, its command showed no window\n");
        } else if (w.notInThisBuild) {
            std::printf("random-use:   not in this build: %s\n", w.notInThisBuild);
        } else if (w.needs.held && !w.needs.held()) {
            // A late reply took it away between its coming and the command.
            std::printf("random-use:   what it needs went before it opened: %s\n", w.needs.what);
        } else {
            Fail(std::string("the window \"") + c.name + "\" did not open: " + w.command +
                 " showed no window");
        }
        std::fflush(stdout);
        m_phase = Phase::Unwind;
        m_waited = 0;
    }

    void findWindow() {
        if (m_window)
            return;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && !m_before.count(t) && t != App::MainWindow() && !IsLoopWidget(t) &&
                ClassOf(t) != "Intr") {
                m_window = t;
                m_windowRaw = t;
                note("the window is " + NameOf(t));
                return;
            }
    }

    // The time the window has run, over its starts.
    qint64 ranMs() const { return m_spentMs + m_caseClock.elapsed(); }

    bool budgetSpent() const {
        if (m_options.steps > 0)
            return m_spentSteps + m_step >= m_options.steps;
        return m_spentMs + m_clock.elapsed() >= qint64(m_options.seconds * 1000);
    }

    void randomStep() {
        findWindow();
        if (budgetSpent()) {
            m_phase = Phase::Unwind;
            m_waited = 0;
            m_unwindTries.clear();
            return;
        }
        ++m_step;
        where();
        // The window went (closed by a key or a command): opened again, with nothing running.
        if ((!m_window || !m_window->isVisible()) && !loopUp() && m_opened) {
            const Case& c = m_cases[size_t(m_case)];
            if (m_windows[c.index].open && m_reopens < 50) {
                ++m_reopens;
                m_window = nullptr;
                // What it needs, brought again where the run took it away.
                m_bring = Bring::None;
                m_phase = Phase::Open;
                return;
            }
            if (!m_windows[c.index].open)
                m_window = App::MainWindow();
        }
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* modal = QApplication::activeModalWidget();
        const int r = int(below(100));
        if (loopUp() && r < 10 && m_options.closing) {
            closingCommand();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && !popup && r < 35) {
            answer(*box);
            return;
        }
        // Loops within loops: mostly ended before they go deep.
        if (m_frames.size() > 4 && r < 60) {
            unwindOne();
            return;
        }
        QWidget* target = popup ? popup : modal ? modal : pickWindow();
        if (!target)
            return;
        randomInput(target);
    }

    QWidget* pickWindow() {
        const int r = int(below(100));
        std::vector<QWidget*> others;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t != m_window && !IsLoopWidget(t) && ClassOf(t) != "Intr")
                others.push_back(t);
        if (r < 75 && m_window && m_window->isVisible())
            return m_window;
        if (r < 90 && !others.empty())
            return others[below(others.size())];
        if (QWidget* m = App::MainWindow(); m && m->isVisible())
            return m;
        return m_window && m_window->isVisible() ? m_window.data() : nullptr;
    }

    // The closing and replacing commands, as keys to whatever has the keyboard, or chosen.
    void closingCommand() {
        struct Key {
            const char* name;
            int key;
            Qt::KeyboardModifiers mods;
        };
        static const Key keys[] = {
            {"F5", Qt::Key_F5, {}},
            {"F6", Qt::Key_F6, {}},
            {"Ctrl+F5", Qt::Key_F5, Qt::ControlModifier},
            {"Ctrl+F6", Qt::Key_F6, Qt::ControlModifier},
            {"Ctrl+W", Qt::Key_W, Qt::ControlModifier},
            {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier},
        };
        const uint64_t pick = below(std::size(keys) + 2);
        if (pick < std::size(keys)) {
            note(std::string("closing key ") + keys[pick].name + " to " + NameOf(scope()));
            act(scope(), [this, k = keys[pick]] { keyTo(scope(), k.key, k.mods); });
            return;
        }
        // Chosen from the menu bar: reachable under a menu, not under a modal window.
        if (QApplication::activeModalWidget()) {
            note("closing key Ctrl+W to " + NameOf(scope()));
            act(scope(), [this] { keyTo(scope(), Qt::Key_W, Qt::ControlModifier); });
            return;
        }
        // No menu entry closes the editors: a mode change does, refused under a loop. Run
        // straight under a menu, it would pull windows from under a loop no user can reach.
        if (pick == std::size(keys) && !LoopRuns()) {
            note("close all the editors");
            act(scope(), [] { Commands::Run(Commands::Names::CloseEditorWindows); });
        } else {
            note("File > Load NQ2 SE Data File");
            act(scope(), [] {
                if (Platform::MenuItem* i = App::MenuBar()->Find(QStringLiteral("FileLoadNQ1")))
                    i->action()->trigger();
            });
        }
    }

    void answer(QMessageBox& box) {
        const std::string text = Text(box.text().left(60));
        switch (below(4)) {
        case 0:
        case 1: {
            const bool yes = below(2) == 0;
            QAbstractButton* b = box.button(yes ? QMessageBox::Yes : QMessageBox::No);
            if (!b)
                b = box.button(yes ? QMessageBox::Ok : QMessageBox::Cancel);
            if (!b && !box.buttons().isEmpty())
                b = box.buttons().front();
            if (!b)
                return;
            note(std::string("answer ") + (yes ? "Yes" : "No") + " (" + Text(b->text()) + ") to \"" + text +
                 "\"");
            QPointer<QAbstractButton> button = b;
            act(&box, [this, button] {
                if (button)
                    click(button, QPoint(button->width() / 2, button->height() / 2), Qt::LeftButton);
            });
            return;
        }
        case 2:
            note("Escape to \"" + text + "\"");
            act(&box, [this, b = QPointer<QWidget>(&box)] { keyTo(b, Qt::Key_Escape, {}); });
            return;
        default:
            note("Space to \"" + text + "\"");
            act(&box, [this, b = QPointer<QWidget>(&box)] { keyTo(b, Qt::Key_Space, {}); });
            return;
        }
    }

    // Where a press can land in a window: its widgets, the controls of its
    // pages, a menu's items.
    std::vector<QRect> targetsOf(QWidget& top) {
        std::vector<QRect> rects;
        if (auto* menu = qobject_cast<QMenu*>(&top)) {
            for (QAction* a : menu->actions())
                if (a->isVisible() && !a->isSeparator())
                    rects.push_back(menu->actionGeometry(a));
            return rects;
        }
        for (QWidget* w : top.findChildren<QWidget*>())
            if (w->isVisibleTo(&top) && w->width() > 0 && w->height() > 0)
                rects.push_back(QRect(w->mapTo(&top, QPoint(0, 0)), w->size()));
        return rects;
    }

    QPoint pointIn(QWidget& top) {
        const std::vector<QRect> rects = targetsOf(top);
        QRect r = top.rect();
        if (!rects.empty() && chance(80))
            r = rects[below(rects.size())];
        if (r.width() <= 0 || r.height() <= 0)
            return r.topLeft();
        // The middle of a control half of the time, else anywhere on it.
        if (chance(50))
            return r.center();
        return QPoint(r.left() + int(below(uint64_t(r.width()))), r.top() + int(below(uint64_t(r.height()))));
    }

    Qt::MouseButton button() {
        const int r = int(below(100));
        return r < 65 ? Qt::LeftButton : r < 90 ? Qt::RightButton : Qt::MiddleButton;
    }

    Qt::KeyboardModifiers modifiers() {
        const int r = int(below(100));
        return r < 85 ? Qt::NoModifier : r < 95 ? Qt::ShiftModifier : Qt::ControlModifier;
    }

    static const char* ButtonName(Qt::MouseButton b) {
        return b == Qt::LeftButton ? "left" : b == Qt::RightButton ? "right" : "middle";
    }

    void randomInput(QWidget* top) {
        QPointer<QWidget> target = top;
        const std::string name = NameOf(top);
        const int kind = int(below(100));
        const QPoint at = pointIn(*top);
        char where[64];
        std::snprintf(where, sizeof where, " at %d,%d of ", at.x(), at.y());
        if (kind < 35) {
            const Qt::MouseButton b = button();
            const Qt::KeyboardModifiers mods = modifiers();
            note(std::string(ButtonName(b)) + " click" + (mods ? " with a modifier" : "") + where + name);
            act(top, [this, target, at, b, mods] {
                if (target)
                    click(target, at, b, mods);
            });
        } else if (kind < 45) {
            const Qt::MouseButton b = button();
            note(std::string(ButtonName(b)) + " double click" + where + name);
            act(top, [this, target, at, b] {
                if (target)
                    doubleClick(target, at, b);
            });
        } else if (kind < 55) {
            const Qt::MouseButton b = chance(80) ? Qt::LeftButton : Qt::RightButton;
            const QPoint to = at + QPoint(int(below(121)) - 60, int(below(121)) - 60);
            note(std::string(ButtonName(b)) + " drag" + where + name + " by " +
                 std::to_string(to.x() - at.x()) + "," + std::to_string(to.y() - at.y()));
            act(top, [this, target, at, to, b] {
                if (target)
                    drag(target, at, to, b);
            });
        } else if (kind < 70) {
            const int steps = chance(50) ? 1 : -1;
            const Qt::KeyboardModifiers mods = modifiers();
            note(std::string("wheel ") + (steps > 0 ? "up" : "down") + where + name);
            act(top, [this, target, at, steps, mods] {
                if (target)
                    wheel(target, at, steps, mods);
            });
        } else if (kind < 95) {
            static const std::pair<int, const char*> keys[] = {
                {Qt::Key_Return, "\r"}, {Qt::Key_Escape, ""},    {Qt::Key_Space, " "},  {Qt::Key_Tab, "\t"},
                {Qt::Key_Up, ""},       {Qt::Key_Down, ""},      {Qt::Key_Left, ""},    {Qt::Key_Right, ""},
                {Qt::Key_PageUp, ""},   {Qt::Key_PageDown, ""},  {Qt::Key_Home, ""},    {Qt::Key_End, ""},
                {Qt::Key_Delete, ""},   {Qt::Key_Backspace, ""}, {Qt::Key_1, "1"},      {Qt::Key_5, "5"},
                {Qt::Key_0, "0"},       {Qt::Key_A, "a"},        {Qt::Key_Z, "z"},      {Qt::Key_Minus, "-"},
                {Qt::Key_Enter, "\r"},  {Qt::Key_F7, ""},        {Qt::Key_Period, "."}, {Qt::Key_K, "k"},
            };
            const auto& k = keys[below(std::size(keys))];
            Qt::KeyboardModifiers mods = modifiers();
            // The menu bar's keys that are no closing commands, now and then.
            static const int commandKeys[] = {Qt::Key_C, Qt::Key_V, Qt::Key_S,
                                              Qt::Key_N, Qt::Key_M, Qt::Key_P};
            int key = k.first;
            QString text = QString::fromLatin1(k.second);
            if (mods == Qt::ControlModifier) {
                key = commandKeys[below(std::size(commandKeys))];
                text.clear();
            } else if (mods == Qt::ShiftModifier) {
                text = text.toUpper();
            }
            note("key " + Text(QKeySequence(key | int(mods)).toString()) + " to " + name);
            act(top, [this, target, key, mods, text] {
                if (target)
                    keyTo(target, key, mods, text);
            });
        } else {
            note(std::string("move") + where + name);
            if (QWindow* w = top->window()->windowHandle())
                mouseEvent(w, top->mapTo(top->window(), at), Qt::NoButton, QEvent::MouseMove, {});
        }
    }

    // ---- input, as the window system gives it

    void mouseEvent(QWindow* w, QPoint at, Qt::MouseButton b, QEvent::Type type, Qt::KeyboardModifiers mods) {
        if (type == QEvent::MouseButtonPress)
            m_buttons |= b;
        else if (type == QEvent::MouseButtonRelease)
            m_buttons &= ~Qt::MouseButtons(b);
        m_time += 16;
        qt_handleMouseEvent(w, QPointF(at), w->mapToGlobal(QPointF(at)), m_buttons, b, type, mods,
                            int(m_time));
    }

    struct Place {
        QPointer<QWindow> window;
        QPoint at;
    };
    static Place placeOf(QWidget* target, QPoint at) {
        QWidget* top = target->window();
        return {top->windowHandle(), target->mapTo(top, at)};
    }

    // As a window manager does: a press in a window the user may reach makes it the active one
    // (what a command opens next is parented to it).
    static void activateAsPressed(QWidget* target) {
        QWidget* window = target->window();
        QWidget* modal = QApplication::activeModalWidget();
        if (!QApplication::activePopupWidget() && (!modal || modal == window) &&
            QApplication::activeWindow() != window && !IsLoopWidget(window))
            QApplication::setActiveWindow(window);
    }

    void click(QWidget* target, QPoint at, Qt::MouseButton b, Qt::KeyboardModifiers mods = {}) {
        m_time += 1000; // no double click with the step before
        activateAsPressed(target);
        const Place p = placeOf(target, at);
        if (!p.window)
            return;
        mouseEvent(p.window, p.at, b, QEvent::MouseButtonPress, mods);
        if (p.window)
            mouseEvent(p.window, p.at, b, QEvent::MouseButtonRelease, mods);
    }

    void doubleClick(QWidget* target, QPoint at, Qt::MouseButton b) {
        m_time += 1000;
        activateAsPressed(target);
        const Place p = placeOf(target, at);
        for (int i = 0; i < 2 && p.window; ++i) {
            mouseEvent(p.window, p.at, b, QEvent::MouseButtonPress, {});
            if (p.window)
                mouseEvent(p.window, p.at, b, QEvent::MouseButtonRelease, {});
        }
    }

    void drag(QWidget* target, QPoint from, QPoint to, Qt::MouseButton b) {
        m_time += 1000;
        activateAsPressed(target);
        const Place p = placeOf(target, from);
        if (!p.window)
            return;
        mouseEvent(p.window, p.at, b, QEvent::MouseButtonPress, {});
        const QPoint by = to - from;
        for (int i = 1; i <= 4 && p.window; ++i)
            mouseEvent(p.window, p.at + by * i / 4, Qt::NoButton, QEvent::MouseMove, {});
        if (p.window)
            mouseEvent(p.window, p.at + by, b, QEvent::MouseButtonRelease, {});
    }

    void wheel(QWidget* target, QPoint at, int steps, Qt::KeyboardModifiers mods) {
        QWidget* top = target->window();
        const QPoint inTop = target->mapTo(top, at);
        QWidget* under = top->childAt(inTop);
        if (!under)
            under = top;
        const QPoint local = under->mapFrom(top, inTop);
        QWheelEvent event(QPointF(local), QPointF(under->mapToGlobal(local)), QPoint(),
                          QPoint(0, 120 * steps), m_buttons, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &event);
    }

    void keyTo(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
        if (!target)
            return;
        QPointer<QWindow> w = target->window()->windowHandle();
        if (!w)
            return;
        // As a window manager does: the window in front has the keyboard.
        if (!QApplication::activePopupWidget() && QApplication::activeWindow() != target->window())
            QApplication::setActiveWindow(target->window());
        qt_handleKeyEvent(w, QEvent::KeyPress, key, mods, text);
        if (w)
            qt_handleKeyEvent(w, QEvent::KeyRelease, key, mods, text);
    }

    // What has the keyboard: a pop-up, a modal window, else the window under test or the main window.
    QWidget* scope() const {
        if (QWidget* p = QApplication::activePopupWidget())
            return p;
        if (QWidget* m = QApplication::activeModalWidget())
            return m;
        if (m_window && m_window->isVisible())
            return m_window;
        return App::MainWindow();
    }

    // Runs an action with its window on the stack of the run.
    void act(QWidget* on, const std::function<void()>& action) {
        if (!on) {
            action();
            return;
        }
        m_frames.push_back({on->window()});
        action();
        m_frames.pop_back();
    }

    // Ends the innermost loop as a user would: Escape first, then the way
    // out the box offers. Counted by kind: a window that asks again on each
    // Escape gets a fresh box each time.
    void unwindOne() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            const int tries = m_unwindTries[ClassOf(popup)]++;
            note("unwind: Escape to " + NameOf(popup));
            if (tries > 2)
                popup->close();
            else
                keyTo(popup, Qt::Key_Escape, {});
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const int tries = m_unwindTries[ClassOf(modal)]++;
        if (tries < 3) {
            note("unwind: Escape to " + NameOf(modal));
            keyTo(modal, Qt::Key_Escape, {});
            return;
        }
        if (tries < 6) {
            note("unwind: reject " + NameOf(modal));
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                QAbstractButton* b = box->button(QMessageBox::No);
                if (!b)
                    b = box->buttons().isEmpty() ? nullptr : box->buttons().back();
                if (b)
                    b->click();
                else
                    box->reject();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            } else {
                modal->close();
            }
            return;
        }
        // A box that takes no Escape nor reject: its buttons, in turn.
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(modal) && b->isEnabled())
                buttons.push_back(b);
        if (buttons.isEmpty()) {
            modal->close();
            return;
        }
        QAbstractButton* b = buttons[(tries - 6) % buttons.size()];
        // The clicks did not reach it: a box the user cannot answer. Pressed all the same, and said.
        if (tries > 30) {
            if (!m_unanswerable.count(ClassOf(modal)))
                std::printf("random-use:   %s took no click on its buttons; they are pressed directly\n",
                            NameOf(modal).c_str());
            m_unanswerable.insert(ClassOf(modal));
            note("unwind: " + Text(b->text()) + " pressed directly in " + NameOf(modal));
            b->click();
            return;
        }
        note("unwind: " + Text(b->text()) + " in " + NameOf(modal));
        click(b, QPoint(b->width() / 2, b->height() / 2), Qt::LeftButton);
    }

    void closeAll() {
        std::vector<QPointer<QWidget>> open;
        // Boxes and menus are ended as the user ends them, not closed under their loops.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t != App::MainWindow() && ClassOf(t) != "Intr" && !IsLoopWidget(t))
                open.push_back(t);
        for (const QPointer<QWidget>& w : open)
            if (w && w->isVisible()) {
                note("close " + NameOf(w));
                act(w, [w] {
                    if (w)
                        w->close();
                });
                if (QApplication::activeModalWidget())
                    return;
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- the checks

    void watchWindows() {
        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (!t->isVisible())
                continue;
            watch(t);
            const bool popup =
                qobject_cast<QMenu*>(t) || (t->windowFlags() & Qt::WindowType_Mask) == Qt::Popup;
            if (popup && !m_popupOwner.count(t)) {
                QWidget* owner = t->parentWidget() ? t->parentWidget()->window()
                                                   : (m_frames.empty() ? nullptr : m_frames.back().window);
                m_popupOwner[t] = owner;
            }
        }
    }

    // The windows the user works in, not boxes, menus and modal dialogs (whose own exec
    // stands their delete): their deletes are checked.
    void watch(QWidget* t) {
        if (!m_watched.count(t)) {
            m_watched.insert(t);
            connect(t, &QObject::destroyed, this, [this, t] { destroyed(t); });
        }
        if (!IsLoopWidget(t) && t->windowModality() == Qt::NonModal)
            m_userWindows[t] = NameOf(t);
        else
            m_userWindows.erase(t);
    }

    static bool ShownByWaits(uint64_t by) {
        for (size_t i = 0; i < s_deliveries.size(); ++i)
            if (s_deliveries[i].id == by)
                return LoopInside(i);
        return false;
    }

    void destroyed(QWidget* w) {
        m_watched.erase(w);
        m_popupOwner.erase(w);
        m_strikes.erase(w);
        const auto shown = m_shownUnder.find(w);
        const Shown shownBy = shown == m_shownUnder.end() ? Shown{} : shown->second;
        if (shown != m_shownUnder.end())
            m_shownUnder.erase(shown);
        const auto known = m_userWindows.find(w);
        if (known == m_userWindows.end())
            return;
        const std::string name = known->second;
        m_userWindows.erase(known);
        if (!LoopRuns())
            return;
        const std::string up =
            NameOf(QApplication::activeModalWidget()) + " / " + NameOf(QApplication::activePopupWidget());
        // Code of the window, or code that showed it, on the stack below a loop: it
        // goes on with the window once the loop has returned.
        for (size_t i = 0; i < s_deliveries.size(); ++i) {
            const Delivery& d = s_deliveries[i];
            if (d.type == QEvent::DeferredDelete && d.receiver == w)
                continue;
            if (d.holds(w) && LoopInside(i))
                Fail("a window was deleted under its own loop: " + name + ": its " + DeliveryName(d) +
                     " runs a loop (modal / pop-up up: " + up + ")");
            if (shownBy.by && d.id == shownBy.by && shownBy.closing != Closing::Calm && LoopInside(i))
                Fail("a window was deleted under the loop of the code that showed it: " + name +
                     ", shown by " + DeliveryName(d) + " (modal / pop-up up: " + up + ")");
        }
        // A box or menu of the window whose loop runs: the box goes with it.
        QWidget* loop = QApplication::activePopupWidget();
        if (!loop)
            loop = QApplication::activeModalWidget();
        if (loop && loop->parentWidget() && loop->parentWidget()->window() == w &&
            QThread::currentThread()->loopLevel() > m_mainLevel)
            Fail("a window was deleted under its own loop: " + name + " under " + NameOf(loop));
        // Any other window: no code of it waits in the loop.
        std::string under;
        for (const Delivery& d : s_deliveries)
            if (d.windowType && d.receiver != w)
                under += (under.empty() ? "; below: " : ", ") + DeliveryName(d);
        note("deleted while a loop ran: " + name + " (modal / pop-up up: " + up + under + ")");
    }

    void checkPopups() {
        for (auto& [popup, owner] : m_popupOwner) {
            if (!popup->isVisible() || !owner) {
                m_strikes.erase(popup);
                continue;
            }
            const bool alone = !owner->isVisible() && owner != popup;
            if (!alone) {
                m_strikes.erase(popup);
                continue;
            }
            if (++m_strikes[popup] > 3)
                Fail("a menu was left on screen without its window: " + NameOf(popup) + " of " +
                     NameOf(owner));
        }
    }

    void boxHidden(QMessageBox& box) {
        if (!box.text().contains(QStringLiteral("Are you sure you want to exit?")))
            return;
        QAbstractButton* clicked = box.clickedButton();
        if (clicked && box.buttonRole(clicked) == QMessageBox::YesRole) {
            m_quitYes = true;
            m_sinceYes.start();
            m_modeAtYes = Win_Manage_Module::NQ1_Mode;
            note("the exit was answered Yes");
        }
    }

    void checkAfterYes() {
        if (m_quitYes && Win_Manage_Module::NQ1_Mode != m_modeAtYes)
            Fail("a command ran after the exit was answered Yes: the mode went from " +
                 std::to_string(m_modeAtYes) + " to " + std::to_string(Win_Manage_Module::NQ1_Mode));
    }

    const Options m_options;
    RandomUseInstrument& m_synth;
    std::function<size_t()> m_sentCount; // the messages the program sent to the instrument so far
    std::optional<KeyCheck> m_keyCheck;  // a key pressed under a box, checked again at the next step
    std::vector<WindowCase> m_windows;
    std::vector<Script> m_scripts;
    std::vector<Case> m_cases;
    int m_case = 0;
    Phase m_phase = Phase::Open;
    std::mt19937_64 m_rng;
    int m_step = 0;
    size_t m_scriptStep = 0;
    QPointer<QWidget> m_window;
    QWidget* m_windowRaw = nullptr; // compared only, after the window went
    int m_mainLevel = 0;            // the loop depth of the program's own event loop
    bool m_started = false;
    std::function<void(QWidget* box)> m_atBoxHide; // once, as a wait box hides itself
    QPointer<QWidget> m_asker;                     // the window a write dialog stood over
    int m_silenceMs = 0;                           // the silence before a sequence shortened it
    enum class Closing { Open, UnderItsLoop, Calm };
    struct Shown {
        uint64_t by = 0; // the delivery whose code showed it
        Closing closing = Closing::Open;
    };
    std::map<const QWidget*, Shown> m_shownUnder;
    std::set<QWidget*> m_before;
    bool m_opened = false;
    // What the window needs: brought by its bring (running, then waited for), done.
    enum class Bring { None, Running, Waiting, Done };
    Bring m_bring = Bring::None;
    int m_casesRun = 0;             // in this process
    std::set<QWidget*> m_broughtBy; // the windows up before the bring
    QElapsedTimer m_bringClock;
    bool m_opening = false;
    int m_reopens = 0;
    int m_waited = 0;
    QElapsedTimer m_clock;
    QElapsedTimer m_caseClock;
    qint64 m_spentMs = 0; // before this process, over the window's earlier starts
    int m_spentSteps = 0;
    int m_starts = 1;
    std::vector<Frame> m_frames;
    std::set<QWidget*> m_watched;
    std::map<QWidget*, std::string> m_userWindows;
    std::map<QWidget*, QPointer<QWidget>> m_popupOwner;
    std::map<QWidget*, int> m_strikes;
    std::map<std::string, int> m_unwindTries; // by kind, within one ending of the loops
    std::set<std::string> m_unanswerable;
    Qt::MouseButtons m_buttons;
    uint64_t m_time = 1000;
    bool m_quitYes = false;
    QElapsedTimer m_sinceYes;
    int m_modeAtYes = 0;
    bool m_done = false;
    int m_failures = 0;
    std::vector<std::string> m_notReached;
};

// The program's application object, which keeps the stack of deliveries.
class WatchedApp : public App {
public:
    using App::App;
    bool notify(QObject* receiver, QEvent* event) override {
        if (!receiver || !event || QThread::currentThread() != thread())
            return App::notify(receiver, event);
        s_deliveries.push_back(DeliveryOf(receiver, event));
        struct Pop {
            ~Pop() { s_deliveries.pop_back(); }
        } pop;
        return App::notify(receiver, event);
    }
};

bool ParseOptions(const QStringList& args, Options& o, QString& home, bool& list, bool& seedGiven) {
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const auto next = [&]() -> QString { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == "--seed") {
            o.seed = next().toULongLong();
            seedGiven = true;
        } else if (a == "--seconds") {
            o.seconds = next().toDouble();
        } else if (a == "--steps") {
            o.steps = next().toInt();
        } else if (a == "--only") {
            o.only = next();
        } else if (a == "--no-scripted") {
            o.scripted = false;
        } else if (a == "--no-random") {
            o.random = false;
        } else if (a == "--stall-ms") {
            o.stallMs = next().toInt();
        } else if (a == "--pace-ms") {
            o.paceMs = next().toInt();
        } else if (a == "--resume-at") {
            o.resumeAt = next().toInt();
        } else if (a == "--spent-ms") {
            o.spentMs = next().toInt();
        } else if (a == "--spent-steps") {
            o.spentSteps = next().toInt();
        } else if (a == "--starts") {
            o.starts = next().toInt();
        } else if (a == "--home") {
            home = next();
        } else if (a == "--no-closing") {
            o.closing = false;
        } else if (a == "--keep-going") {
            o.keepGoing = true;
        } else if (a == "--failed") {
            o.failed = next().toInt();
        } else if (a == "--verbose") {
            Verbose = true;
        } else if (a == "--list") {
            list = true;
        } else {
            std::fprintf(stderr, "nq2se_random_use: unknown option %s\n", qPrintable(a));
            return false;
        }
    }
    return true;
}

// The program again in a fresh process, as the user starts it, at case `resumeAt`.
void StartAgain(const Options& o, const QString& home, int resumeAt, int failed, int spentMs = 0,
                int spentSteps = 0, int starts = 1) {
    QStringList again = {QStringLiteral("nq2se_random_use"),
                         "--seed",
                         QString::number(o.seed),
                         "--home",
                         home,
                         "--resume-at",
                         QString::number(resumeAt),
                         "--stall-ms",
                         QString::number(o.stallMs),
                         "--pace-ms",
                         QString::number(o.paceMs),
                         "--failed",
                         QString::number(failed)};
    if (starts > 1)
        again << "--spent-ms" << QString::number(spentMs) << "--spent-steps" << QString::number(spentSteps)
              << "--starts" << QString::number(starts);
    if (o.steps > 0)
        again << "--steps" << QString::number(o.steps);
    else
        again << "--seconds" << QString::number(o.seconds);
    if (!o.only.isEmpty())
        again << "--only" << o.only;
    if (!o.scripted)
        again << "--no-scripted";
    if (!o.random)
        again << "--no-random";
    if (o.keepGoing)
        again << "--keep-going";
    if (!o.closing)
        again << "--no-closing";
    if (Verbose)
        again << "--verbose";
    std::vector<QByteArray> bytes;
    for (const QString& a : again)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    execv("/proc/self/exe", argv.data());
    std::perror("execv");
}

} // namespace

} // namespace RandomUse

int main(int argc, char** argv) {
    using namespace RandomUse;
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    Options options;
    QString homePath;
    bool list = false, seedGiven = false;
    if (!ParseOptions(args, options, homePath, list, seedGiven))
        return 2;
    if (list) {
        for (const WindowCase& w : WindowCases())
            std::printf("%s%s\n", w.name, w.notInThisBuild ? " (not in this build)" : "");
        return 0;
    }
    if (!seedGiven)
        options.seed = std::random_device{}() | (uint64_t(std::random_device{}()) << 32);
    std::printf("random-use: seed %llu\n", static_cast<unsigned long long>(options.seed));
    std::fflush(stdout);
    InstallDeathReport(options.seed);
    SetWhere("the start-up");

    // A home of the run's own, kept over the restarts after a quit.
    TemporaryFoldersInMemory();
    std::unique_ptr<QTemporaryDir> ownHome;
    if (homePath.isEmpty()) {
        ownHome = std::make_unique<QTemporaryDir>();
        ownHome->setAutoRemove(false);
        homePath = ownHome->path();
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", homePath.toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    RemoveAtFailure(homePath.toStdString());
    const QString files = QDir(homePath).filePath(QStringLiteral("files"));
    QDir().mkpath(files);

    WatchedApp app(argc, argv);
    Platform::SetResourcesFolder(QStringLiteral(NQ2SE_TEST_RESOURCES_DIR));
    Intr::TickMs = 20;

    LoopbackBackend loop;
    Platform::MidiClientFactory = [&loop](const QString& name) { return loop.createClient(name); };
    const std::unique_ptr<MidiClient> device = loop.createClient(QStringLiteral("device"));
    RandomUseInstrument synth(*device);
    MIDI_Module::MIDI_IN_STRING = MIDI_Module::MIDI_OUT_STRING = QStringLiteral(":NQ2 SE");
    MIDI_Module::ReadWriteMIDI(QStringLiteral("W"));
    MIDI_Module::MIDI_IN_STRING.clear();
    MIDI_Module::MIDI_OUT_STRING.clear();

    StandInFileChooser chooser(files);
    Platform::BindFileChooser(&chooser);

    // What the program sent to the instrument, as the loopback took it (at once, before its delivery).
    const auto sentCount = [&loop, &device, &synth] {
        size_t sent = 0;
        for (int i = 0; i < device->numberOfDestinations(); ++i)
            if (const MidiEndpoint d = device->destination(i); d.name == synth.portName())
                sent += loop.sentTo(d.uniqueId).size();
        return sent;
    };
    Driver driver(options, chooser, synth, sentCount);
    if (options.keepGoing)
        GoOnAfterFailures([&] { StartAgain(options, homePath, driver.nextCase(), options.failed + 1); });
    // The run begins once the main window is up and the instrument has answered.
    QTimer begin;
    QElapsedTimer since;
    since.start();
    QObject::connect(&begin, &QTimer::timeout, [&] {
        QWidget* main = App::MainWindow();
        const StartUpHandshake* handshake = StartUpHandshake::current();
        const bool answered = handshake && handshake->state() == StartUpHandshake::State::Done;
        if (!main || !main->isVisible() || (!answered && since.elapsed() < 5000))
            return;
        begin.stop();
        driver.start();
    });
    begin.start(20);
    SetStallBound(60000);
    const int code = app.Run();
    if (!driver.done()) {
        driver.programQuit();
        const auto resume = driver.resumeAfterQuit();
        std::printf("random-use: the program quit (code %d); it starts again%s\n", code,
                    resume.starts > 1 ? " on the same window" : "");
        std::fflush(stdout);
        StartAgain(options, homePath, resume.at, options.failed, resume.spentMs, resume.spentSteps,
                   resume.starts);
        return 1;
    }
    if (options.failed > 0) {
        std::printf("random-use: seed %llu: %d failures\n", static_cast<unsigned long long>(options.seed),
                    options.failed);
        std::fflush(stdout);
        QDir(homePath).removeRecursively();
        std::_Exit(1);
    }
    std::printf("random-use: seed %llu passed\n", static_cast<unsigned long long>(options.seed));
    std::fflush(stdout);
    QDir(homePath).removeRecursively();
    std::_Exit(0);
}
