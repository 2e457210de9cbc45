// Windows closed while one of their menus, boxes or pop-ups is up: after the
// real start-up, every control of each window is pressed with either button;
// whatever loop the press runs (a menu, a message box, a dialog) sees the edit
// program replaced and the window closed and deleted before it returns. Under
// AddressSanitizer any handler that touches the window afterwards fails.
#include "app/App.h"
#include "app/Declaration_Module.h"
#include "editors/layer/LAYR.h"
#include "editors/layer/LayMix.h"
#include "editors/organ/RQ8Win.h"
#include "editors/program/PrgCOMM.h"
#include "midi/MIDI_IO.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/MenuTree.h"
#include "platform/Canvas.h"
#include "platform/MenuBar.h"
#include "platform/UserPrompt.h"
#include "support/CanvasEvents.h"
#include "support/MidiRig.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "ui/widgets/popups/CntCnt.h"
#include "ui/widgets/popups/Cnt_Combo.h"
#include "ui/widgets/popups/Cnt_POP_nor.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/ModEditCont.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

namespace D = Declaration_Module;

constexpr int kChannel = 4;

void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Where a user can press in a window: each visible control of each page host
// and the middle of every other canvas.
struct Target {
    QPointer<QWidget> canvas;
    QPoint at;
};

std::vector<Target> TargetsOf(QWidget& window) {
    std::vector<Target> targets;
    for (Platform::Canvas* c : window.findChildren<Platform::Canvas*>()) {
        if (!c->isVisibleTo(&window) || c->width() <= 0 || c->height() <= 0)
            continue;
        if (auto* host = qobject_cast<VtxPageHost*>(c)) {
            for (const VtXVirPRGCont* control : host->Controls())
                if (control && control->Visible)
                    targets.push_back({c, QPoint(int(control->Left + control->width / 2),
                                                 int(control->Top + control->Height / 2))});
        } else {
            targets.push_back({c, QPoint(c->width() / 2, c->height() / 2)});
        }
    }
    return targets;
}

// The user's answer to any box: the window goes first.
class ClosingPrompt : public Platform::UserPrompt {
public:
    std::function<void()> closeWindow;
    void message(const QString&) override { closeWindow(); }
    bool askYesNo(const QString&) override {
        closeWindow();
        return false;
    }
    void refuseAndQuit(const QString&) override { closeWindow(); }

private:
    Platform::ScopedUserPrompt m_binding{this};
};

class WindowsClosedUnderMenus : public ::testing::Test {
protected:
    void SetUp() override {
        rig.loop.addDestination("Synth", "Vantrell");
        App::Open_Editor();
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
    }
    void TearDown() override {
        closeOthers(nullptr);
        StartedProgram::Close();
    }

    // A program on the channel's edit buffer, as a reply brings it; a new
    // object each time, so a handler holding the old one is caught.
    static void bring(bool organ) {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(kChannel);
        ProgramFixtures::Receive(*program,
                                 organ ? ProgramFixtures::OrganProgram() : ProgramFixtures::LayerProgram(3));
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
        D::RQ8_MODE[kChannel] = organ;
        D::CUR_CHANNEL = kChannel;
        D::CUR_LAYER = 0;
        program->Display_Common(kChannel);
        if (organ)
            program->Display_RQ8(kChannel);
        for (int l = 0; l < (organ ? 1 : 3); ++l)
            program->Display_Layer(kChannel, l);
    }

    // Closes every top-level window but the main window and `keep`.
    static void closeOthers(QWidget* keep) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != keep && w != App::MainWindow() && w->isVisible())
                w->close();
        Settle();
    }

    MidiRig rig;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<std::array<bool, 16>> modes{D::RQ8_MODE};
    ScopedValue<int> channel{D::CUR_CHANNEL, kChannel};
    ScopedValue<int> layer{D::CUR_LAYER, 0};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
};

struct WindowCase {
    const char* name;
    bool organ;                     // the window edits an organ program
    std::function<QWidget*()> open; // opens the window on its page
    // Closes the window from inside a loop as the program does; null: close().
    std::function<void(QWidget&)> close;
};

void PlainClose(QWidget& w) {
    w.close();
}

// An organ program's common part arriving: the program common window goes.
void OrganCommonArrives(QWidget&) {
    D::RQ8_MODE[kChannel] = true;
    emit ModelNotifications::instance().programPartChanged(kChannel, ModelNotifications::ProgramPart::Common);
}

// Every page of the layer window is built when it opens; parked pages are pressed too.
QWidget* OpenLayerEditor() {
    LAYR& w = LAYR::instance();
    w.Edit_Layer(0, true);
    return &w;
}

std::vector<WindowCase> WindowCases() {
    return {
        {"layer editor", false, OpenLayerEditor, PlainClose},
        {"layer mixer", false, [] { return static_cast<QWidget*>(&LayMix::OpenForCurrentChannel()); },
         PlainClose},
        {"program common window", false,
         [] {
             EXPECT_TRUE(PrgCOMM::ShowForCurrentChannel());
             return static_cast<QWidget*>(PrgCOMM::ifOpen());
         },
         PlainClose},
        {"program common window, pads", false,
         [] {
             EXPECT_TRUE(PrgCOMM::ShowForCurrentChannel());
             PrgCOMM* w = PrgCOMM::ifOpen();
             if (w)
                 w->ShowPads();
             return static_cast<QWidget*>(w);
         },
         PlainClose},
        {"program common window, modulation sources with their assignments", false,
         [] {
             EXPECT_TRUE(PrgCOMM::ShowForCurrentChannel());
             PrgCOMM* w = PrgCOMM::ifOpen();
             if (w) {
                 CanvasEvents::click(*w->ButMod(), 5, 5);
                 // A source picked: the layers' assignments show beside it.
                 w->ModEdit()->ModGrid_ValueChanged(1, 1);
                 EXPECT_TRUE(w->ModEdit()->ParGrid()->isVisibleTo(w));
             }
             return static_cast<QWidget*>(w);
         },
         PlainClose},
        {"program common window, organ common part arrives", false,
         [] {
             EXPECT_TRUE(PrgCOMM::ShowForCurrentChannel());
             return static_cast<QWidget*>(PrgCOMM::ifOpen());
         },
         OrganCommonArrives},
        {"organ editor", true,
         [] {
             EXPECT_TRUE(RQ8Win::ShowForCurrentChannel());
             return static_cast<QWidget*>(RQ8Win::ifOpen());
         },
         PlainClose},
    };
}

TEST_F(WindowsClosedUnderMenus, EveryMenuOfEveryWindowReturnsSafelyWhenTheWindowWentUnderIt) {
    const std::vector<WindowCase> cases = WindowCases();

    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int choose = 0; choose < 2; ++choose) {
            SCOPED_TRACE(choose ? "a choice is made" : "the menu is dismissed");
            bring(c.organ);
            QPointer<QWidget> window = c.open();
            ASSERT_NE(window, nullptr);
            const std::vector<Target> targets = TargetsOf(*window);
            ASSERT_FALSE(targets.empty());
            int popped = 0;
            bool closing = false;
            // From inside the loop: the edit program is replaced, then the window goes.
            const auto closeWindow = [&] {
                if (closing)
                    return;
                closing = true;
                ++popped;
                if (window) {
                    bring(c.organ);
                    c.close(*window);
                    Settle();
                    EXPECT_TRUE(!window || !window->isVisible()) << "the window did not close";
                    delete window.data();
                }
                closing = false;
            };
            ClosingPrompt prompt;
            prompt.closeWindow = closeWindow;
            ScopedValue runner(MenuTree::Runner, [&](const MenuTree& tree, QPoint) -> std::optional<int> {
                closeWindow();
                const std::vector<int> tags = tree.tags();
                if (choose && !tags.empty())
                    return tags.front();
                return std::nullopt;
            });
            // Menus and dialogs Qt runs itself: closed from their own loop.
            QTimer inLoop;
            QObject::connect(&inLoop, &QTimer::timeout, [&] {
                QWidget* up = QApplication::activePopupWidget();
                if (!up)
                    up = QApplication::activeModalWidget();
                if (!up)
                    return;
                closeWindow();
                if (auto* dialog = qobject_cast<QDialog*>(up))
                    dialog->reject();
                else
                    up->close();
            });

            for (size_t i = 0; i < targets.size(); ++i) {
                for (const Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
                    if (!window) {
                        bring(c.organ);
                        window = c.open();
                        ASSERT_NE(window, nullptr);
                    }
                    // Pages are rebuilt when a window opens again: press where the same target is now.
                    const std::vector<Target> now = TargetsOf(*window);
                    if (i >= now.size() || !now[i].canvas)
                        continue;
                    QPointer<QWidget> canvas = now[i].canvas;
                    inLoop.start(0);
                    CanvasEvents::press(*canvas, now[i].at.x(), now[i].at.y(), button);
                    if (canvas)
                        CanvasEvents::release(*canvas, now[i].at.x(), now[i].at.y(), button);
                    // Return on the pressed control: what the keys open.
                    if (canvas && button == Qt::LeftButton)
                        CanvasEvents::key(*canvas, Qt::Key_Return, QStringLiteral("\r"));
                    inLoop.stop();
                    closeOthers(window);
                }
            }
            EXPECT_GT(popped, 0) << "no menu of the window was reached";
            if (window)
                window->close();
            closeOthers(nullptr);
        }
    }
}

// The modulation panel's assignment list: a press on a layer's row, or an
// arrow key to it, runs the source menu of that layer's row; the window goes
// while it is up.
TEST_F(WindowsClosedUnderMenus, ModulationAssignmentReturnsSafelyWhenTheWindowWentUnderItsMenu) {
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button == Qt::LeftButton ? "left" : "right");
        bring(false);
        ASSERT_TRUE(PrgCOMM::ShowForCurrentChannel());
        QPointer<PrgCOMM> window = PrgCOMM::ifOpen();
        CanvasEvents::click(*window->ButMod(), 5, 5);
        window->ModEdit()->ModGrid_ValueChanged(1, 1);
        QPointer<VtxGridControl> assignments = window->ModEdit()->ParGrid();
        ASSERT_TRUE(assignments->isVisibleTo(window));
        int popped = 0;
        const auto closeWindow = [&] {
            ++popped;
            if (!window)
                return;
            bring(false);
            window->close();
            Settle();
            delete window.data();
        };
        ScopedValue runner(MenuTree::Runner, [&](const MenuTree& tree, QPoint) -> std::optional<int> {
            closeWindow();
            const std::vector<int> tags = tree.tags();
            return tags.empty() ? std::nullopt : std::optional<int>(tags.front());
        });
        QTimer inLoop;
        QObject::connect(&inLoop, &QTimer::timeout, [&] {
            QPointer<QWidget> up = QApplication::activePopupWidget();
            if (!up)
                up = QApplication::activeModalWidget();
            if (!up)
                return;
            closeWindow();
            if (up)
                up->close();
        });
        inLoop.start(0);
        const int y = assignments->HeadHeight + assignments->RowHeight / 2;
        CanvasEvents::press(*assignments, 30, y, button);
        if (assignments)
            CanvasEvents::release(*assignments, 30, y, button);
        EXPECT_GT(popped, 0) << "no menu came up on the press";
        // The arrow keys step to the next layer's row and run its menu too.
        if (!window) {
            bring(false);
            ASSERT_TRUE(PrgCOMM::ShowForCurrentChannel());
            window = PrgCOMM::ifOpen();
            CanvasEvents::click(*window->ButMod(), 5, 5);
            window->ModEdit()->ModGrid_ValueChanged(1, 1);
            assignments = window->ModEdit()->ParGrid();
        }
        popped = 0;
        CanvasEvents::key(*assignments, Qt::Key_Down);
        inLoop.stop();
        EXPECT_GT(popped, 0) << "no menu came up on the key";
        EXPECT_TRUE(!window);
        closeOthers(nullptr);
    }
}

// The value pop-up runs no loop of its own: it stays up over its window.
// The window goes under it (its program replaced first), then the user
// types and applies, escapes or picks a row in it: nothing may reach the
// window's controls, and the pop-up keeps no hold on them.
TEST_F(WindowsClosedUnderMenus, ValueEntryUpWhenItsWindowGoesReachesNothingOfIt) {
    struct QuietPrompt : Platform::UserPrompt {
        void message(const QString&) override {}
        bool askYesNo(const QString&) override { return false; }
        void refuseAndQuit(const QString&) override {}
        Platform::ScopedUserPrompt binding{this};
    } prompt;
    // The application object installs the controls' value entry; the tests have none.
    ScopedValue entryBinding(VtxOwners::ValueEntry);
    VirtualValueEntry::Install();
    ScopedValue runner(MenuTree::Runner,
                       [](const MenuTree&, QPoint) -> std::optional<int> { return std::nullopt; });
    // Menus and dialogs Qt runs itself are dismissed; value pop-ups stay.
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        QWidget* up = QApplication::activePopupWidget();
        if (!up)
            up = QApplication::activeModalWidget();
        if (!up || qobject_cast<ValueEntryWindow*>(up))
            return;
        if (auto* dialog = qobject_cast<QDialog*>(up))
            dialog->reject();
        else
            up->close();
    });
    const auto entryUp = []() -> ValueEntryWindow* {
        if (Cnt_POP_mod* w = Cnt_POP_mod::ifOpen())
            return w;
        if (Cnt_POP_nor* w = Cnt_POP_nor::ifOpen())
            return w;
        return CntCnt::ifOpen();
    };
    using Gesture = std::function<void(ValueEntryCombo&)>;
    const std::pair<const char*, Gesture> gestures[] = {
        {"typed and applied",
         [](ValueEntryCombo& c) {
             QTest::keyClicks(c.lineEdit(), QStringLiteral("1"));
             QTest::keyClick(c.lineEdit(), Qt::Key_Return);
         }},
        {"escaped", [](ValueEntryCombo& c) { QTest::keyClick(c.lineEdit(), Qt::Key_Escape); }},
        {"row picked",
         [](ValueEntryCombo& c) {
             const int row = c.count() > 1 ? 1 : 0;
             c.setCurrentIndex(row);
             emit c.activated(row);
         }},
    };

    int reached = 0;
    for (const WindowCase& c : WindowCases()) {
        SCOPED_TRACE(c.name);
        // Each kind of pop-up once per gesture and window.
        std::set<std::pair<QString, int>> done;
        bring(c.organ);
        QPointer<QWidget> window = c.open();
        ASSERT_NE(window, nullptr);
        const size_t count = TargetsOf(*window).size();
        for (size_t i = 0; i < count && done.size() < 3 * std::size(gestures); ++i) {
            if (!window) {
                bring(c.organ);
                window = c.open();
                ASSERT_NE(window, nullptr);
            }
            const std::vector<Target> now = TargetsOf(*window);
            if (i >= now.size() || !now[i].canvas)
                continue;
            QPointer<QWidget> canvas = now[i].canvas;
            dismiss.start(0);
            CanvasEvents::press(*canvas, now[i].at.x(), now[i].at.y());
            if (canvas)
                CanvasEvents::release(*canvas, now[i].at.x(), now[i].at.y());
            // Return on the control under the pointer: what the keys open.
            if (canvas && !entryUp()) {
                QMouseEvent move(QEvent::MouseMove, QPointF(now[i].at),
                                 canvas->mapToGlobal(QPointF(now[i].at)), Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(canvas, &move);
                if (canvas)
                    CanvasEvents::key(*canvas, Qt::Key_Return, QStringLiteral("\r"));
            }
            dismiss.stop();
            QPointer<ValueEntryWindow> entry = entryUp();
            if (!entry || !window) {
                closeOthers(window);
                continue;
            }
            const QString kind = QString::fromLatin1(entry->metaObject()->className());
            int g = 0;
            while (g < int(std::size(gestures)) && done.count({kind, g}))
                ++g;
            if (g == int(std::size(gestures))) {
                closeOthers(window);
                continue;
            }
            done.insert({kind, g});
            SCOPED_TRACE(kind.toStdString() + ", " + gestures[g].first);
            ++reached;
            // A key opens the pop-up of a control of this window, never of one
            // a closed window left behind.
            if (auto* strip = qobject_cast<Cnt_POP_nor*>(entry.data())) {
                bool inWindow = false;
                for (const VtxPageHost* h : window->findChildren<VtxPageHost*>())
                    for (const VtXVirPRGCont* control : h->Controls())
                        inWindow = inWindow || control == strip->Combo()->VTXC();
                EXPECT_TRUE(inWindow) << "target " << i << ": the pop-up is of another window's control";
            }
            bring(c.organ);
            c.close(*window);
            Settle();
            delete window.data();
            Settle();
            EXPECT_TRUE(!entry || (!entry->isVisible() && !entry->Combo()->isBound()))
                << "the pop-up stayed up for the closed window";
            if (entry)
                gestures[g].second(*entry->Combo());
            Settle();
            EXPECT_TRUE(!entry || !entry->Combo()->isBound())
                << "the pop-up edits a control of the closed window";
            closeOthers(nullptr);
        }
        if (window)
            window->close();
        closeOthers(nullptr);
    }
    EXPECT_GT(reached, 0) << "no value pop-up came up";
}

} // namespace
