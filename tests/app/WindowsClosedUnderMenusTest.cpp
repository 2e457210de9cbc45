// Windows closed while one of their menus, boxes or pop-ups is up: after the
// real start-up, every control of each window is pressed with either button;
// whatever loop the press runs (a menu, a message box, a dialog) sees the edit
// program replaced and the window closed and deleted before it returns. Under
// AddressSanitizer any handler that touches the window afterwards fails.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "model/EditChains.h"
#include "editors/algorithm/AlgBank.h"
#include "editors/algorithm/AlgWin.h"
#include "model/FXALGModule.h"
#include "model/FXChainClass.h"
#include "editors/effects/FXMODWin.h"
#include "editors/effects/FXRackCon.h"
#include "editors/effects/FXSelect.h"
#include "editors/effects/FXWin.h"
#include "model/FX_Alg_Class.h"
#include "editors/effects/FX_menu_Module.h"
#include "editors/effects/New_FXModule.h"
#include "editors/layer/LAYR.h"
#include "editors/layer/LayMix.h"
#include "editors/master/MasterNQX.h"
#include "editors/master/Master_AFX.h"
#include "editors/multi/MFX_MultiFX.h"
#include "editors/multi/SetupWin.h"
#include "editors/organ/RQ8Win.h"
#include "editors/performance/ArpEdit.h"
#include "editors/performance/ArpLib.h"
#include "editors/performance/ArpSelect.h"
#include "editors/performance/MixerP.h"
#include "editors/performance/PatternChooser.h"
#include "editors/performance/VPiano.h"
#include "editors/performance/ccsWin.h"
#include "editors/program/PrgCOMM.h"
#include "librarian/library/window/Prg_LIB.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/NRPN_Module.h"
#include "midi/ObjectModule.h"
#include "model/ModelNotifications.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/FX_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/Canvas.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/MenuBar.h"
#include "platform/UserPrompt.h"
#include "support/CanvasEvents.h"
#include "support/ChainFixture.h"
#include "support/MidiRig.h"
#include "support/MultiFixture.h"
#include "support/ObjectSynth.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "support/WindowsByCommand.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/popups/CntCnt.h"
#include "ui/widgets/popups/Cnt_Combo.h"
#include "ui/widgets/popups/Cnt_POP_nor.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/ModEditCont.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <QAbstractButton>
#include <QAbstractItemView>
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

using WindowsByCommand::FromArpeggiator;
using WindowsByCommand::MultiEditorOn;
using WindowsByCommand::Opens;
using WindowsByCommand::Settle;

// Where a user can press in a window: each visible control of each page host,
// the middle of every other canvas and of every push button, and the first
// row of every list or table.
struct Target {
    QPointer<QWidget> canvas;
    QPoint at;
};

bool Shows(const QWidget& w, const QWidget& window) {
    return w.isVisibleTo(&window) && w.width() > 0 && w.height() > 0;
}

std::vector<Target> TargetsOf(QWidget& window) {
    std::vector<Target> targets;
    for (Platform::Canvas* c : window.findChildren<Platform::Canvas*>()) {
        if (!Shows(*c, window))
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
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (Shows(*b, window))
            targets.push_back({b, QPoint(b->width() / 2, b->height() / 2)});
    for (QAbstractItemView* v : window.findChildren<QAbstractItemView*>()) {
        if (!Shows(*v, window) || !v->model() || v->model()->rowCount() == 0)
            continue;
        const QRect row = v->visualRect(v->model()->index(0, 0));
        if (row.isValid())
            targets.push_back({v->viewport(), row.center()});
    }
    return targets;
}

// Runs a window's command and gives the window it showed: a top-level
// window that was not shown before.
QWidget* ShownBy(const std::function<void()>& command) {
    std::set<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            before.insert(w);
    command();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !before.count(w) && w != App::MainWindow())
            return w;
    return nullptr;
}

// Whether a window was sent a close: one under way (its own question box
// is up) refuses a second.
class CloseSeen : public QObject {
public:
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close)
            seen = true;
        return false;
    }
};

// The user's answer to any box: the window goes first. A window's own
// question is then answered the way that acts (Yes, the first choice, the
// number and name offered): the window that went takes none of it.
class ClosingPrompt : public Platform::UserPrompt {
public:
    std::function<void()> closeWindow;
    void message(QObject*, const QString&) override { closeWindow(); }
    bool askYesNo(QObject*, const QString&) override {
        closeWindow();
        return false;
    }
    void refuseAndQuit(QObject*, const QString&) override { closeWindow(); }
    ThreeWay askThreeWay(QObject*, const QString&, const QString&) override {
        closeWindow();
        return ThreeWay::Yes;
    }
    int askChoice(QObject*, const QString&, const std::function<int()>&) override {
        closeWindow();
        return 1;
    }
    int64_t askNumber(QObject*, const QString&, int64_t current, const std::function<int64_t()>&) override {
        closeWindow();
        return current;
    }
    std::optional<NumberAndName> askNumberAndName(QObject*, const QString&, const NumberAndName& offered,
                                                  const std::function<std::optional<NumberAndName>()>&) override {
        closeWindow();
        return offered;
    }

private:
    Platform::ScopedUserPrompt m_binding{this};
};

// What a window edits, brought anew before it opens and again just before it
// goes: a handler that holds the old object is caught.
enum class Brought {
    LayerProgram, // a three-layer program on the channel's edit buffer
    OrganProgram,
    Multi, // a four-zone edit multi, its zones' programs on channels 1-4
    Chain, // the program on channel 1 and its insert chain's edit buffer
};

struct WindowCase;

constexpr int kZones = 4;
constexpr int kChain = 35;
constexpr int kChainChannel = 0;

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

    static void bringProgram(int channel, bool organ) { WindowsByCommand::BringProgram(channel, organ); }

    static void bring(Brought what) {
        switch (what) {
        case Brought::LayerProgram:
        case Brought::OrganProgram:
            bringProgram(kChannel, what == Brought::OrganProgram);
            D::CUR_CHANNEL = kChannel;
            break;
        case Brought::Multi:
            WindowsByCommand::BringMulti(kZones);
            break;
        case Brought::Chain: {
            bringProgram(kChainChannel, false);
            D::CUR_CHANNEL = kChainChannel;
            std::shared_ptr<FXChainClass>& slot = D::NQ1Chain[size_t(kChain)];
            slot = slot ? std::make_shared<FXChainClass>(*slot) : std::make_shared<FXChainClass>();
            slot->Number = kChain;
            break;
        }
        }
        D::CUR_LAYER = 0;
    }

    static void closeOthers(QWidget* keep) { WindowsByCommand::CloseOthers(keep); }

    void closeEachWindowUnderEachMenu(const std::vector<WindowCase>& cases);

    MidiRig rig;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<std::array<bool, 16>> modes{D::RQ8_MODE};
    ScopedValue<int> channel{D::CUR_CHANNEL, kChannel};
    ScopedValue<int> layer{D::CUR_LAYER, 0};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<std::shared_ptr<MultiClass>> multi{Program_Banks_Module::NQ1SET};
    ScopedValue<std::shared_ptr<FXChainClass>> chain{D::NQ1Chain[size_t(kChain)]};
    ScopedValue<ChainRef> edited{New_FXModule::EditedChain};
    ScopedValue<int> curChain{ObjectModule::Cur_Chain};
};

struct WindowCase {
    const char* name;
    Brought brought;                // what the window edits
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

// A window a command shows, found once the command has run.
std::vector<WindowCase> WindowCases() {
    return {
        {"layer editor", Brought::LayerProgram, OpenLayerEditor, PlainClose},
        {"layer mixer", Brought::LayerProgram,
         [] { return static_cast<QWidget*>(&LayMix::OpenForCurrentChannel()); }, PlainClose},
        {"program common window", Brought::LayerProgram,
         [] {
             EXPECT_TRUE(PrgCOMM::ShowForCurrentChannel());
             return static_cast<QWidget*>(PrgCOMM::ifOpen());
         },
         PlainClose},
        {"program common window, pads", Brought::LayerProgram,
         [] {
             EXPECT_TRUE(PrgCOMM::ShowForCurrentChannel());
             PrgCOMM* w = PrgCOMM::ifOpen();
             if (w)
                 w->ShowPads();
             return static_cast<QWidget*>(w);
         },
         PlainClose},
        {"program common window, modulation sources with their assignments", Brought::LayerProgram,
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
        {"program common window, organ common part arrives", Brought::LayerProgram,
         [] {
             EXPECT_TRUE(PrgCOMM::ShowForCurrentChannel());
             return static_cast<QWidget*>(PrgCOMM::ifOpen());
         },
         OrganCommonArrives},
        {"organ editor", Brought::OrganProgram,
         [] {
             EXPECT_TRUE(RQ8Win::ShowForCurrentChannel());
             return static_cast<QWidget*>(RQ8Win::ifOpen());
         },
         PlainClose},
        // The windows below open from their commands as the menus and buttons run them.
        {"multi editor, zones", Brought::Multi, MultiEditorOn(-1), PlainClose},
        {"multi editor, common page", Brought::Multi, MultiEditorOn(SetupWin::kCommon), PlainClose},
        {"multi editor, riff page", Brought::Multi, MultiEditorOn(SetupWin::kRiff), PlainClose},
        {"multi editor, wheels page", Brought::Multi, MultiEditorOn(SetupWin::kWheels), PlainClose},
        {"multi editor, sliders page", Brought::Multi, MultiEditorOn(SetupWin::kSliders), PlainClose},
        {"multi editor, switches page", Brought::Multi, MultiEditorOn(SetupWin::kSwitches), PlainClose},
        {"multi editor, knobs page", Brought::Multi, MultiEditorOn(SetupWin::kKnobs), PlainClose},
        {"multi editor, pedals page", Brought::Multi, MultiEditorOn(SetupWin::kPedalCC), PlainClose},
        {"multi editor, arpeggiator page", Brought::Multi, MultiEditorOn(SetupWin::kArp), PlainClose},
        {"multi effects", Brought::Multi,
         Opens<MultiFX>([] { Commands::Run(Commands::Names::MultiFxWindow); }), PlainClose},
        {"mixer", Brought::Multi, Opens<MixerP>([] { Commands::Run(Commands::Names::MainMixer); }),
         PlainClose},
        {"global settings", Brought::LayerProgram,
         Opens<MasterNQX>([] { Commands::Call(Commands::Names::ModeMASTER); }), PlainClose},
        {"global effect settings", Brought::LayerProgram,
         Opens<Master_AFX>([] { Commands::Call(Commands::Names::EffectsEffectSettings); }), PlainClose},
        {"arpeggiator", Brought::LayerProgram,
         Opens<ArpEdit>([] { Commands::Run(Commands::Names::ProgramArpeggiator); }), PlainClose},
        {"arpeggiator of a zone", Brought::Multi,
         Opens<ArpEdit>([] { Commands::Run(Commands::Names::MultiArpeggiator); }), PlainClose},
        {"arpeggiator's shift pattern chooser", Brought::LayerProgram,
         Opens<PatShiftEdit>(FromArpeggiator(Commands::Names::ArpShiftPatternChooser)), PlainClose},
        {"arpeggiator's velocity pattern chooser", Brought::LayerProgram,
         Opens<PatVelEdit>(FromArpeggiator(Commands::Names::ArpVelocityPatternChooser)), PlainClose},
        // Every number listed: its view button steps without a menu, and a preset's pop-up is on every row.
        {"arpeggiator's preset chooser", Brought::LayerProgram,
         Opens<ArpSelect>([] {
             FromArpeggiator(Commands::Names::ArpPresetChooser)();
             if (ArpSelect* w = ArpSelect::ifOpen())
                 w->GridShow_Type(3);
         }),
         PlainClose},
        {"arpeggiator's library", Brought::LayerProgram,
         Opens<ArpLib>(FromArpeggiator(Commands::Names::ArpLibrary)), PlainClose},
        {"librarian", Brought::LayerProgram,
         Opens<Prg_LIB>([] { Commands::Run(Commands::Names::MainLibrarian); }), PlainClose},
        {"CC sequencer", Brought::LayerProgram,
         Opens<ccsWin>([] { Commands::Run(Commands::Names::ProgramCCSequencer); }), PlainClose},
        {"algorithm editor", Brought::LayerProgram,
         Opens<AlgWin>([] { Commands::Run(Commands::Names::AlgorithmEditor); }), PlainClose},
        {"algorithm bank", Brought::LayerProgram,
         Opens<AlgBank>([] { Commands::Run(Commands::Names::LayerAlgorithmBank, 0); }), PlainClose},
        {"on-screen piano", Brought::LayerProgram,
         Opens<VPiano>([] { Commands::Run(Commands::Names::PianoShow); }), PlainClose},
        {"template kit", Brought::LayerProgram,
         [] { return ShownBy([] { Commands::Call(Commands::Names::DebugTemplateKit); }); }, PlainClose},
    };
}

// Presses every control of each window with either button; whatever loop a
// press runs sees what the window edits replaced and the window closed and
// deleted before it returns.
void WindowsClosedUnderMenus::closeEachWindowUnderEachMenu(const std::vector<WindowCase>& cases) {
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int choose = 0; choose < 2; ++choose) {
            SCOPED_TRACE(choose ? "a choice is made" : "the menu is dismissed");
            bring(c.brought);
            QPointer<QWidget> window = c.open();
            ASSERT_NE(window, nullptr);
            CloseSeen closes;
            window->installEventFilter(&closes);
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
                    const bool underWay = closes.seen;
                    bring(c.brought);
                    c.close(*window);
                    Settle();
                    // A window holds a close asked under a loop of its own until that loop returns.
                    EXPECT_TRUE(closes.seen || !window || !window->isVisible())
                        << "the window was not closed";
                    // Deleted all the same, as when the window it belongs to goes. A close under
                    // way ends once its box returns; the window is deleted after it.
                    if (!underWay || !window || !window->isVisible())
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
                // A menu made a child of the window goes with it.
                QPointer<QWidget> up = QApplication::activePopupWidget();
                if (!up)
                    up = QApplication::activeModalWidget();
                if (!up)
                    return;
                closeWindow();
                if (auto* dialog = qobject_cast<QDialog*>(up.data()))
                    dialog->reject();
                else if (up)
                    up->close();
            });

            for (size_t i = 0; i < targets.size(); ++i) {
                for (const Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
                    if (!window) {
                        bring(c.brought);
                        window = c.open();
                        ASSERT_NE(window, nullptr);
                        closes.seen = false;
                        window->installEventFilter(&closes);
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

TEST_F(WindowsClosedUnderMenus, EveryMenuOfEveryWindowReturnsSafelyWhenTheWindowWentUnderIt) {
    closeEachWindowUnderEachMenu(WindowCases());
}

// The effect windows read their chain from the instrument: one on the
// loopback holds the program's insert chain, six boxes with two modulation
// routings.
class EffectWindowsClosedUnderMenus : public WindowsClosedUnderMenus {
protected:
    void SetUp() override {
        ChainFixture::HoldModulated(synth, kChainChannel, kChain, "Big Hall Chain", ChainFixture::SixBoxes());
        MIDI_Module::MIDI_IN_STRING = ":NQ2 SE";
        MIDI_Module::MIDI_OUT_STRING = ":NQ2 SE";
        MIDI_Module::ReadWriteMIDI("W");
        MIDI_Module::MIDI_IN_STRING.clear();
        MIDI_Module::MIDI_OUT_STRING.clear();
        WindowsClosedUnderMenus::SetUp();
        if (HasFatalFailure())
            return;
        App::OpenMainWindow();
        ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; }));
        FXALGModule::FX_Alg_Obj = ChainFixture::Catalogue();
    }
    void TearDown() override {
        WindowsClosedUnderMenus::TearDown();
        FX_Module::FXCHANGED = false;
        FX_menu_Module::Copy_FXBox.reset();
        NRPN_Module::Reset_NRPNs();
    }

    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    ObjectSynth synth{*device};
    ScopedValue<std::shared_ptr<FX_Alg_Class>> catalogue{FXALGModule::FX_Alg_Obj};
};

// The chooser of the program's insert chain, as its button in the program windows runs it.
FXSelect* OpenChainChooser() {
    Commands::Run(Commands::Names::EffectChainChooser, 503, kChainChannel, 0, int64_t(0));
    return FXSelect::ifOpen();
}

// The chooser's EDIT, until the chain and its boxes are shown.
FXWin* OpenChainEditor() {
    FXSelect* chooser = OpenChainChooser();
    if (!chooser)
        return nullptr;
    emit chooser->ButEDIT().Click();
    EXPECT_TRUE(MidiRig::waitFor([] {
        FXWin* w = FXWin::ifOpen();
        return w && D::EditChain(kChain)->NoOfBoxes == 6 && w->FXRack(5).RACKID == 600;
    }));
    return FXWin::ifOpen();
}

std::vector<WindowCase> EffectWindowCases() {
    return {
        // The chain map, the racks and each box's pop-up menu.
        {"effect chain editor", Brought::Chain, [] { return static_cast<QWidget*>(OpenChainEditor()); },
         PlainClose},
        {"effect modulation", Brought::Chain,
         []() -> QWidget* {
             FXWin* editor = OpenChainEditor();
             if (!editor)
                 return nullptr;
             emit editor->ButC(6).Click();
             return FXMODWin::ifOpen();
         },
         PlainClose},
    };
}

TEST_F(EffectWindowsClosedUnderMenus, EveryMenuOfEveryEffectWindowReturnsSafelyWhenTheWindowWentUnderIt) {
    closeEachWindowUnderEachMenu(EffectWindowCases());
}

// The modulation panel's assignment list: a press on a layer's row, or an
// arrow key to it, runs the source menu of that layer's row; the window goes
// while it is up.
TEST_F(WindowsClosedUnderMenus, ModulationAssignmentReturnsSafelyWhenTheWindowWentUnderItsMenu) {
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button == Qt::LeftButton ? "left" : "right");
        bring(Brought::LayerProgram);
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
            bring(Brought::LayerProgram);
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
            bring(Brought::LayerProgram);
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
        void message(QObject*, const QString&) override {}
        bool askYesNo(QObject*, const QString&) override { return false; }
        void refuseAndQuit(QObject*, const QString&) override {}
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
        bring(c.brought);
        QPointer<QWidget> window = c.open();
        ASSERT_NE(window, nullptr);
        const size_t count = TargetsOf(*window).size();
        for (size_t i = 0; i < count && done.size() < 3 * std::size(gestures); ++i) {
            if (!window) {
                bring(c.brought);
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
            bring(c.brought);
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
