// What a user meets after the real start-up: every button of every window and
// every entry of the menu bar does something when pressed. It opens a window,
// a menu or a dialog, sends to the instrument, tells or asks the user,
// changes what the model holds or what its window shows, or it is disabled
// and its tooltip says why. A button or entry that does none of these is
// dead, whatever the command registry says about its command.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "state/Win_Manage_Module.h"
#include "editors/algorithm/AlgBank.h"
#include "editors/algorithm/AlgWin.h"
#include "editors/effects/FXSelect.h"
#include "editors/layer/LAYR.h"
#include "editors/layer/LayMix.h"
#include "editors/master/MasterNQX.h"
#include "editors/master/Master_AFX.h"
#include "editors/multi/KeyZones.h"
#include "editors/multi/MFX_MultiFX.h"
#include "editors/multi/SetupWin.h"
#include "editors/organ/RQ8Win.h"
#include "editors/performance/ArpEdit.h"
#include "editors/performance/ArpLib.h"
#include "editors/performance/ArpSelect.h"
#include "editors/performance/CCSSelect.h"
#include "editors/performance/CC_Controls.h"
#include "editors/performance/MixerP.h"
#include "editors/performance/PatIntEdit.h"
#include "editors/performance/PatternChooser.h"
#include "editors/performance/VPiano.h"
#include "editors/performance/ccsWin.h"
#include "editors/program/PrgCOMM.h"
#include "editors/program/ProgSelect.h"
#include "editors/program/VinfoP.h"
#include "files/NQ1_File_Module.h"
#include "librarian/AboutWin.h"
#include "librarian/KeyMSel.h"
#include "librarian/SongSelect.h"
#include "editors/program/WhatPlay.h"
#include "librarian/library/window/Prg_LIB.h"
#include "librarian/properties/ProgProp.h"
#include "midi/MIDI_IO.h"
#include "model/ModelNotifications.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/FileChooser.h"
#include "platform/MenuBar.h"
#include "platform/UserPrompt.h"
#include "support/CanvasEvents.h"
#include "support/MidiRig.h"
#include "support/MultiFixture.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "support/WindowsByCommand.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/main/BankCont.h"
#include "windows/main/BankFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMetaMethod>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace D = Declaration_Module;

constexpr int kChannel = 4;
constexpr int kZones = 4;

using WindowsByCommand::FromArpeggiator;
using WindowsByCommand::MultiEditorOn;
using WindowsByCommand::Opens;
using WindowsByCommand::Settle;

// The user's side while a press runs: every message, question and file
// dialog is seen and answered no (or cancelled).
class SeeingUser : public Platform::UserPrompt, public Platform::FileChooser {
public:
    int seen = 0;
    void message(QObject*, const QString&) override { ++seen; }
    bool askYesNo(QObject*, const QString&) override {
        ++seen;
        return false;
    }
    void refuseAndQuit(QObject*, const QString&) override { ++seen; }
    QString choosePath(Platform::FileChoice, const QString&, const QString&, const QString&,
                       const QString&) override {
        ++seen;
        return {};
    }

private:
    Platform::ScopedUserPrompt m_prompt{this};
    Platform::ScopedFileChooser m_chooser{this};
};

// Everything a press can be seen to do, counted from one moment on.
class Effects {
public:
    explicit Effects(MidiRig& rig, int32_t synth) : m_rig(rig), m_synth(synth) {
        // Every announcement of the hub: the model changed.
        const QMetaObject* meta = ModelNotifications::instance().metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                m_spies.push_back(
                    std::make_unique<QSignalSpy>(&ModelNotifications::instance(), meta->method(i)));
        // Menus and dialogs Qt runs itself are seen from their own loop and closed.
        QObject::connect(&m_inLoop, &QTimer::timeout, [this] {
            QPointer<QWidget> up = QApplication::activePopupWidget();
            if (!up)
                up = QApplication::activeModalWidget();
            if (!up)
                return;
            ++m_loops;
            if (auto* dialog = qobject_cast<QDialog*>(up.data()))
                dialog->reject();
            else if (up)
                up->close();
        });
    }

    // Starts counting for a press in window (null: the menu bar); the first
    // menu the press pops up is answered with `choose` (none: dismissed).
    void start(QWidget* window, QWidget* pressed, std::optional<int> choose = std::nullopt) {
        m_window = window;
        m_pressed = pressed;
        m_user = std::make_unique<SeeingUser>();
        m_menus = 0;
        m_loops = 0;
        for (auto& spy : m_spies)
            spy->clear();
        m_rig.loop.clearSent(m_synth);
        // What goes to the instrument: recorded, and handed on to the engines.
        m_out.reset();
        m_out = std::make_unique<TestSupport::OutboundRecorder>(ModelOutbound::bound());
        m_bar = barState();
        m_shown = shownWindows();
        m_face = face();
        m_first.reset();
        m_choose = choose;
        m_runner = std::make_unique<ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>>>(
            MenuTree::Runner, [this](const MenuTree& tree, QPoint) -> std::optional<int> {
                if (!m_first) {
                    m_first = tree;
                    // The choice is what is looked at, not the menu that offered it.
                    if (m_choose)
                        return m_choose;
                }
                ++m_menus;
                return std::nullopt;
            });
        m_inLoop.start(0);
    }

    // What the press did, in words (what its window shows is looked at last,
    // and only when nothing else was seen); empty when it did nothing.
    std::string stop() {
        m_inLoop.stop();
        m_runner.reset();
        std::string what;
        const auto add = [&](bool did, const char* text) {
            if (did)
                what += what.empty() ? text : std::string(", ") + text;
        };
        add(m_menus > 0 || (m_first && !m_choose), "a menu");
        add(m_loops > 0, "a dialog or menu of its own");
        add(m_user->seen > 0, "a message, question or file dialog");
        add(!m_rig.loop.sentTo(m_synth).empty() || asksInstrument(*m_out), "sent to the instrument");
        m_out.reset();
        add(barState() != m_bar, "the menu bar changed");
        bool announced = false;
        for (auto& spy : m_spies)
            announced = announced || !spy->isEmpty();
        add(announced, "a model change");
        add(shownWindows() != m_shown, "a window shown or closed");
        // The window drawn again only where nothing else was seen: a draw costs more than every other look.
        add(!m_window.isNull() != m_windowWas ||
                (m_window && (m_window->windowState() != m_state || (what.empty() && face() != m_face))),
            "its window changed");
        m_user.reset();
        return what;
    }

    // The first menu the last press popped up.
    const std::optional<MenuTree>& firstMenu() const { return m_first; }

private:
    static std::set<QWidget*> shownWindows() {
        std::set<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown.insert(w);
        return shown;
    }
    // The window as drawn, the pressed button left out (its face shows the
    // press, its focus and its latch, which say nothing of what it did).
    static bool asksInstrument(const TestSupport::OutboundRecorder& o) {
        return !o.dumps.empty() || !o.edits.empty() || !o.commands.empty() || !o.controlChanges.empty() ||
               !o.asked.empty() || !o.queued.empty() || !o.objects.empty() || !o.layerCommands.empty() ||
               !o.parts.empty() || !o.writes.empty() || !o.objectsAsked.empty() || !o.chainsAsked.empty() ||
               !o.boxCommands.empty() || !o.reads.empty() || o.queuesMade > 0 || o.runs > 0;
    }
    // The menu bar's entries as the user reads them: texts, checks, enabling.
    static QStringList barState() {
        QStringList state;
        Platform::MenuBar* bar = App::MenuBar();
        if (!bar)
            return state;
        const std::function<void(Platform::MenuItem*)> walk = [&](Platform::MenuItem* item) {
            state << item->Text() + QString::number(item->Checked()) + QString::number(item->Enabled()) +
                         QString::number(item->Visible());
            for (Platform::MenuItem* child : item->children())
                walk(child);
        };
        for (Platform::MenuItem* menu : bar->Menus())
            walk(menu);
        return state;
    }
    QImage face() {
        m_windowWas = !m_window.isNull();
        if (!m_window)
            return {};
        m_state = m_window->windowState();
        QImage image = CanvasEvents::render(*m_window);
        if (m_pressed) {
            const QRect r(m_pressed->mapTo(m_window.data(), QPoint(0, 0)), m_pressed->size());
            for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
                for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
                    image.setPixel(x, y, 0);
        }
        return image;
    }

    MidiRig& m_rig;
    int32_t m_synth;
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
    QTimer m_inLoop;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_pressed;
    bool m_windowWas = false;
    Qt::WindowStates m_state;
    std::unique_ptr<TestSupport::OutboundRecorder> m_out;
    QStringList m_bar;
    std::unique_ptr<SeeingUser> m_user;
    std::unique_ptr<ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>>> m_runner;
    int m_menus = 0;
    int m_loops = 0;
    std::optional<MenuTree> m_first;
    std::optional<int> m_choose;
    std::set<QWidget*> m_shown;
    QImage m_face;
};

// What a window edits, brought before it opens.
enum class Brought { LayerProgram, OrganProgram, Multi };

struct WindowCase {
    const char* name;
    Brought brought;
    std::function<QWidget*()> open;
};

std::vector<WindowCase> WindowCases() {
    namespace N = Commands::Names;
    return {
        {"main window", Brought::LayerProgram,
         [] {
             App::OpenMainWindow();
             return static_cast<QWidget*>(App::MainWindow());
         }},
        {"layer editor", Brought::LayerProgram,
         [] {
             LAYR& w = LAYR::instance();
             w.Edit_Layer(0, true);
             return static_cast<QWidget*>(&w);
         }},
        {"layer mixer", Brought::LayerProgram,
         [] { return static_cast<QWidget*>(&LayMix::OpenForCurrentChannel()); }},
        {"program common window", Brought::LayerProgram,
         [] {
             PrgCOMM::ShowForCurrentChannel();
             return static_cast<QWidget*>(PrgCOMM::ifOpen());
         }},
        {"program common window, pads", Brought::LayerProgram,
         [] {
             PrgCOMM::ShowForCurrentChannel();
             PrgCOMM* w = PrgCOMM::ifOpen();
             if (w)
                 w->ShowPads();
             return static_cast<QWidget*>(w);
         }},
        {"organ editor", Brought::OrganProgram,
         [] {
             RQ8Win::ShowForCurrentChannel();
             return static_cast<QWidget*>(RQ8Win::ifOpen());
         }},
        {"program chooser", Brought::LayerProgram,
         [] {
             ProgSelect& w = ProgSelect::instance();
             w.ShowMe(QStringLiteral("Szone"), D::CUR_CHANNEL, 0);
             return static_cast<QWidget*>(&w);
         }},
        {"program information", Brought::LayerProgram, Opens<VinfoP>([] { Commands::Run(N::MainParams); })},
        {"controllers", Brought::LayerProgram, Opens<CC_Controls>([] { Commands::Run(N::MainControls); })},
        {"effect chain chooser", Brought::LayerProgram,
         Opens<FXSelect>([] { Commands::Run(N::EffectChainChooser, 503, kChannel, 0, int64_t(0)); })},
        {"multi editor, zones", Brought::Multi, MultiEditorOn(-1)},
        {"multi editor, common page", Brought::Multi, MultiEditorOn(SetupWin::kCommon)},
        {"multi editor, riff page", Brought::Multi, MultiEditorOn(SetupWin::kRiff)},
        {"multi editor, wheels page", Brought::Multi, MultiEditorOn(SetupWin::kWheels)},
        {"multi editor, sliders page", Brought::Multi, MultiEditorOn(SetupWin::kSliders)},
        {"multi editor, switches page", Brought::Multi, MultiEditorOn(SetupWin::kSwitches)},
        {"multi editor, knobs page", Brought::Multi, MultiEditorOn(SetupWin::kKnobs)},
        {"multi editor, pedals page", Brought::Multi, MultiEditorOn(SetupWin::kPedalCC)},
        {"multi editor, arpeggiator page", Brought::Multi, MultiEditorOn(SetupWin::kArp)},
        {"multi effects", Brought::Multi, Opens<MultiFX>([] { Commands::Run(N::MultiFxWindow); })},
        {"mixer", Brought::Multi, Opens<MixerP>([] { Commands::Run(N::MainMixer); })},
        {"global settings", Brought::LayerProgram, Opens<MasterNQX>([] { Commands::Call(N::ModeMASTER); })},
        {"global effect settings", Brought::LayerProgram,
         Opens<Master_AFX>([] { Commands::Call(N::EffectsEffectSettings); })},
        {"arpeggiator", Brought::LayerProgram, Opens<ArpEdit>([] { Commands::Run(N::ProgramArpeggiator); })},
        {"arpeggiator of a zone", Brought::Multi, Opens<ArpEdit>([] { Commands::Run(N::MultiArpeggiator); })},
        {"arpeggiator's shift pattern chooser", Brought::LayerProgram,
         Opens<PatShiftEdit>(FromArpeggiator(N::ArpShiftPatternChooser))},
        {"arpeggiator's velocity pattern chooser", Brought::LayerProgram,
         Opens<PatVelEdit>(FromArpeggiator(N::ArpVelocityPatternChooser))},
        {"arpeggiator's preset chooser", Brought::LayerProgram,
         Opens<ArpSelect>(FromArpeggiator(N::ArpPresetChooser))},
        {"arpeggiator's library", Brought::LayerProgram, Opens<ArpLib>(FromArpeggiator(N::ArpLibrary))},
        {"librarian", Brought::LayerProgram, Opens<Prg_LIB>([] { Commands::Run(N::MainLibrarian); })},
        {"CC sequencer", Brought::LayerProgram, Opens<ccsWin>([] { Commands::Run(N::ProgramCCSequencer); })},
        {"algorithm editor", Brought::LayerProgram, Opens<AlgWin>([] { Commands::Run(N::AlgorithmEditor); })},
        {"algorithm bank", Brought::LayerProgram,
         Opens<AlgBank>([] { Commands::Run(N::LayerAlgorithmBank, 0); })},
        {"on-screen piano", Brought::LayerProgram, Opens<VPiano>([] { Commands::Run(N::PianoShow); })},
    };
}

// What a button is called in a report: its caption, else its tooltip or name.
std::string NameOf(QWidget& w) {
    QString name;
    if (auto* b = qobject_cast<Button_Class*>(&w))
        name = b->Caption;
    else if (auto* b = qobject_cast<QAbstractButton*>(&w))
        name = b->text();
    if (name.trimmed().isEmpty())
        name = w.toolTip();
    if (name.trimmed().isEmpty())
        name = w.objectName();
    if (name.trimmed().isEmpty())
        name = QString::fromLatin1(w.metaObject()->className());
    return name.simplified().toStdString();
}

// The buttons a user can see in a window, in a stable order.
std::vector<QPointer<QWidget>> ButtonsOf(QWidget& window) {
    std::vector<QPointer<QWidget>> buttons;
    const auto shows = [&](QWidget& w) { return w.isVisibleTo(&window) && w.width() > 0 && w.height() > 0; };
    for (Button_Class* b : window.findChildren<Button_Class*>())
        if (shows(*b))
            buttons.emplace_back(b);
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (shows(*b))
            buttons.emplace_back(b);
    return buttons;
}

// Presses whose effect none of the signs above can see, each with what it
// does: a view, page or mode already in force chosen again, a state kept for
// later (a copy, a favourite, a drag mode), or nothing to act on in the
// fixture. Anything else found doing nothing fails.
struct Quiet {
    const char* press;
    const char* why;
};
const Quiet kQuiet[] = {
    {"main window: By ID", "the search box \"By Name\" showed is refilled, by number"},
    {"program chooser: By ID", "the search box \"By Name\" showed is refilled, by number"},
    {"program chooser: Found", "a list view is left as it is"},
    {"layer editor: KEYMAPS", "the page already shown"},
    {"organ editor: Tone Wheel", "the section already at the top"},
    {"multi editor, common page: COMMON", "the page already shown"},
    {"multi editor, sliders page: COMMON", "the page already shown"},
    {"multi editor, switches page: COMMON", "the page already shown"},
    {"multi editor, knobs page: COMMON", "the page already shown"},
    {"arpeggiator's shift pattern chooser: Found > Found", "the view already shown"},
    {"arpeggiator's velocity pattern chooser: Found > Found", "the view already shown"},
    {"arpeggiator's preset chooser: Found > Found", "the view already shown"},
    {"arpeggiator's library: Found > Found", "the view already shown"},
    {"layer mixer: Favorites > Add current configuration", "kept in the favourites menu"},
    {"program common window: Edit > Copy Program Common", "kept in the copy buffer"},
    {"program common window, pads: Edit > Copy Program Common", "kept in the copy buffer"},
    {"arpeggiator: Mode > Slider", "the grid's drag mode"},
    {"arpeggiator: Mode > Draw", "the grid's drag mode"},
    {"arpeggiator of a zone: Mode > Slider", "the grid's drag mode"},
    {"arpeggiator of a zone: Mode > Draw", "the grid's drag mode"},
    {"arpeggiator's velocity pattern chooser: Mode > Silder", "the grid's drag mode"},
    {"arpeggiator's velocity pattern chooser: Mode > Free Hand", "the grid's drag mode"},
    {"arpeggiator's velocity pattern chooser: Functions > Reset", "no pattern chosen in the fixture"},
    {"arpeggiator's velocity pattern chooser: Functions > Copy steps", "no pattern chosen in the fixture"},
    {"arpeggiator's velocity pattern chooser: Functions > Paste steps", "no pattern chosen in the fixture"},
    {"arpeggiator's velocity pattern chooser: Functions > Reverse", "no pattern chosen in the fixture"},
    {"arpeggiator's velocity pattern chooser: Functions > Invert", "no pattern chosen in the fixture"},
    {"arpeggiator's shift pattern chooser: Edit", "no pattern chosen in the fixture"},
    {"effect chain chooser: ->->->", "no chain chosen in the fixture"},
    {"arpeggiator's library: MANAGER", "the library pane over the chooser"},
    {"librarian: Edit", "no library entry chosen in the fixture"},
    {"librarian: New", "no library entry chosen in the fixture"},
    {"librarian: ->->->", "no library entry chosen in the fixture"},
    {"librarian: <-<-<-", "no library entry chosen in the fixture"},
    {"librarian: <-", "no library entry chosen in the fixture"},
    {"algorithm bank: Refresh", "recounts the usage, the same in the fixture"},
    // The Edit menu's entries stand for the editor window in front; none is.
    {"EditCopy \"Copy\" (disabled, and no tooltip says why)", "no editor window in front"},
    {"EditPaste \"Paste\" (disabled, and no tooltip says why)", "no editor window in front"},
    {"EditWrite \"Write\" (disabled, and no tooltip says why)", "no editor window in front"},
    {"EditRename \"Rename\" (disabled, and no tooltip says why)", "no editor window in front"},
    {"HelpHelpOnLine \"Help On-Line\" (disabled, and no tooltip says why)", "no help page address is known"},
};

// The presses found doing nothing that the table above does not explain.
std::string Unexplained(const std::vector<std::string>& found) {
    std::string list;
    for (const std::string& f : found) {
        bool explained = false;
        for (const Quiet& q : kQuiet)
            explained = explained || f == q.press;
        if (!explained)
            list += "\n  " + f;
    }
    return list;
}

class EveryControlAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        synth = rig.loop.addDestination("Synth", "Vantrell");
        // The instrument's port is the one saved: what the windows send reaches it.
        MIDI_Module::MIDI_OUT_STRING = QStringLiteral("Vantrell:Synth");
        MIDI_Module::ReadWriteMIDI("W");
        MIDI_Module::MIDI_OUT_STRING.clear();
        App::Open_Editor();
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
        // Stored programs and multis, so the lists and views have something to show.
        D::NQ1OBJ = BankFixture::Store();
        App::OpenMainWindow();
    }
    void TearDown() override {
        closeOthers(nullptr);
        StartedProgram::Close();
    }

    static void bring(Brought what) {
        if (what == Brought::Multi) {
            WindowsByCommand::BringMulti(kZones);
        } else {
            WindowsByCommand::BringProgram(kChannel, what == Brought::OrganProgram);
            D::CUR_CHANNEL = kChannel;
        }
        D::CUR_LAYER = 0;
    }

    static void closeOthers(QWidget* keep) { WindowsByCommand::CloseOthers(keep); }

    MidiRig rig;
    int32_t synth = 0;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<std::array<bool, 16>> modes{D::RQ8_MODE};
    ScopedValue<int> channel{D::CUR_CHANNEL, kChannel};
    ScopedValue<int> layer{D::CUR_LAYER, 0};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<std::shared_ptr<MultiClass>> multi{Program_Banks_Module::NQ1SET};
    ScopedValue<int> mode{Win_Manage_Module::NQ1_Mode};
    ScopedValue<std::shared_ptr<NQ1Class>> store{D::NQ1OBJ};
};

} // namespace

// The entries of a pop-up menu a user can choose, with their captions.
void ChoosableEntries(const std::vector<MenuEntry>& entries, const QString& path,
                      std::vector<std::pair<int, std::string>>& out) {
    for (const MenuEntry& e : entries) {
        if (e.separator || !e.enabled)
            continue;
        const QString caption = path.isEmpty() ? e.caption : path + QStringLiteral(" > ") + e.caption;
        if (e.tag && !e.caption.trimmed().isEmpty())
            out.push_back({*e.tag, caption.simplified().toStdString()});
        ChoosableEntries(e.entries, caption, out);
    }
}

// Each button of each window, pressed, and each entry of the menu it pops
// up, chosen: it does something, or it is disabled and its tooltip says why.
TEST_F(EveryControlAnswers, EveryButtonAndItsMenuEntriesDoSomething) {
    Effects effects(rig, synth);
    std::vector<std::string> dead;
    int pressed = 0;
    for (const WindowCase& c : WindowCases()) {
        SCOPED_TRACE(c.name);
        bring(c.brought);
        QPointer<QWidget> window = c.open();
        ASSERT_NE(window, nullptr) << c.name;
        const size_t count = ButtonsOf(*window).size();
        // Presses button i, the first menu it pops answered with choose; what
        // it did (empty: nothing), or nullopt when the button is not there.
        const auto press = [&](size_t i, std::optional<int> choose) -> std::optional<std::string> {
            if (!window) {
                bring(c.brought);
                window = c.open();
                if (!window)
                    return std::nullopt;
            }
            // Windows rebuild their buttons when they open again: press the same one now.
            const std::vector<QPointer<QWidget>> now = ButtonsOf(*window);
            if (i >= now.size() || !now[i])
                return std::nullopt;
            QPointer<QWidget> target = now[i];
            target->setFocus();
            effects.start(window, target, choose);
            const QPoint at(target->width() / 2, target->height() / 2);
            CanvasEvents::press(*target, at.x(), at.y());
            if (target)
                CanvasEvents::release(*target, at.x(), at.y());
            std::string did = effects.stop();
            closeOthers(window);
            return did;
        };
        for (size_t i = 0; i < count; ++i) {
            if (!window) {
                bring(c.brought);
                window = c.open();
                ASSERT_NE(window, nullptr);
            }
            const std::vector<QPointer<QWidget>> now = ButtonsOf(*window);
            if (i >= now.size() || !now[i])
                continue;
            const std::string button = NameOf(*now[i]);
            const std::string name = std::string(c.name) + ": " + button;
            if (!now[i]->isEnabled()) {
                if (now[i]->toolTip().trimmed().isEmpty())
                    dead.push_back(name + " (disabled, and no tooltip says why)");
                continue;
            }
            ++pressed;
            const std::optional<std::string> did = press(i, std::nullopt);
            if (!did)
                continue;
            if (did->empty()) {
                dead.push_back(name);
                continue;
            }
            if (!effects.firstMenu())
                continue;
            std::vector<std::pair<int, std::string>> entries;
            ChoosableEntries(effects.firstMenu()->entries, {}, entries);
            for (const auto& [tag, caption] : entries) {
                SCOPED_TRACE(caption);
                const std::optional<std::string> chosen = press(i, tag);
                if (chosen && chosen->empty())
                    dead.push_back(name + " > " + caption);
            }
        }
        if (window && window != App::MainWindow())
            window->close();
        closeOthers(nullptr);
    }
    EXPECT_GT(pressed, 0);
    const std::string list = Unexplained(dead);
    EXPECT_TRUE(list.empty()) << "buttons and menu entries that do nothing:" << list;
}

// Each entry of the menu bar, chosen: it does something, or it is disabled
// and its tooltip says why. Quitting is left out: it ends the program.
TEST_F(EveryControlAnswers, EveryMenuBarEntryDoesSomething) {
    Effects effects(rig, synth);
    Platform::MenuBar* bar = App::MenuBar();
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> dead;
    int chosen = 0;
    std::vector<Platform::MenuItem*> entries;
    const std::function<void(Platform::MenuItem*)> walk = [&](Platform::MenuItem* item) {
        if (item->kind() == Platform::MenuItem::Kind::Command)
            entries.push_back(item);
        for (Platform::MenuItem* child : item->children())
            walk(child);
    };
    for (Platform::MenuItem* menu : bar->Menus())
        walk(menu);
    ASSERT_FALSE(entries.empty());
    for (Platform::MenuItem* item : entries) {
        const std::string name = item->Name().toStdString() + " \"" + item->Text().toStdString() + "\"";
        SCOPED_TRACE(name);
        if (item->role() == Platform::MenuItem::Role::Quit || !item->Visible())
            continue;
        bring(Brought::LayerProgram);
        if (!item->Enabled()) {
            if (item->ToolTip().trimmed().isEmpty() || item->ToolTip() == item->Text())
                dead.push_back(name + " (disabled, and no tooltip says why)");
            continue;
        }
        ASSERT_NE(item->action(), nullptr);
        ++chosen;
        // The entries act on the window in front: the main window.
        App::MainWindow()->show();
        App::MainWindow()->activateWindow();
        QApplication::setActiveWindow(App::MainWindow());
        effects.start(App::MainWindow(), nullptr);
        item->action()->trigger();
        std::string did = effects.stop();
        closeOthers(nullptr);
        if (did.empty()) {
            // A mode entry does nothing in its own mode: chosen again from the other.
            BankCont::Tarvo_SelectMode(Win_Manage_Module::NQ1_Mode == 0 ? 0 : 1);
            effects.start(App::MainWindow(), nullptr);
            item->action()->trigger();
            did = effects.stop();
            closeOthers(nullptr);
            BankCont::Tarvo_SelectMode(1);
        }
        if (did.empty())
            dead.push_back(name);
    }
    EXPECT_GT(chosen, 0);
    const std::string list = Unexplained(dead);
    EXPECT_TRUE(list.empty()) << "menu entries that do nothing:" << list;
}

// The top-level window of that kind the user sees, if one shows.
template <class W> QWidget* Showing() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<W*>(w) && w->isVisible())
            return w;
    return nullptr;
}

template <class W> std::function<QWidget*()> Shows(std::function<void()> command) {
    return [command]() -> QWidget* {
        command();
        return Showing<W>();
    };
}

// The windows of the button test and the choosers, tool and information
// windows opened from them, each by its real command.
std::vector<WindowCase> KeyCases() {
    namespace N = Commands::Names;
    std::vector<WindowCase> cases = WindowCases();
    const std::vector<WindowCase> more = {
        {"song chooser", Brought::LayerProgram,
         Shows<SongSelect>([] { Commands::Run(N::SongChooser, QStringLiteral("PRGR"), kChannel, 0); })},
        {"keymap chooser", Brought::LayerProgram,
         Shows<KeyMSel>([] { Commands::Run(N::LayerKeymapSelector, kChannel, 0, 1, 0, QPoint(300, 200)); })},
        {"intonation chooser", Brought::LayerProgram,
         Shows<PatIntEdit>([] { Commands::Run(N::IntonationChooser, 0); })},
        {"CC sequence preset chooser", Brought::LayerProgram, Shows<CCSSelect>([] {
             Commands::Run(N::ProgramCCSequencer);
             Commands::Run(N::CCSPresetChooser);
         })},
        {"played notes", Brought::LayerProgram, Shows<WhatPlay>([] { Commands::Run(N::LayerMonitor); })},
        {"program properties", Brought::LayerProgram,
         Shows<ProgProp>([] { Commands::Run(N::ProgramProperties, int64_t(1)); })},
        {"about", Brought::LayerProgram, Shows<AboutWin>([] { Commands::Call(N::HelpAbout); })},
        {"MIDI setup", Brought::LayerProgram, Shows<MIDI_IO>([] { Commands::Call(N::MIDIMIDISetup); })},
        {"key zones", Brought::Multi, Shows<KeyZones>([] { Commands::Run(N::ProgramKeyZones); })},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

// The keys a user presses in every window, wherever its focus is: a letter
// plays a note from the computer keyboard, Escape closes the window (Cancel
// for a tool window) and so does Ctrl+W (Cmd+W on the Mac), which plays
// nothing. The main window stays: it only plays.
TEST_F(EveryControlAnswers, EveryWindowPlaysALetterAndClosesWithEscapeAndCtrlW) {
    QStringList played;
    ScopedCommand play(Commands::Names::PianoPlayKey, [&](const QString& k) { played << k; });
    std::vector<std::string> wrong;
    for (const WindowCase& c : KeyCases()) {
        SCOPED_TRACE(c.name);
        const bool main = std::string(c.name) == "main window";
        const auto open = [&]() -> QPointer<QWidget> {
            bring(c.brought);
            QPointer<QWidget> w = c.open();
            if (w && !w->isVisible())
                w->show();
            if (w)
                QApplication::setActiveWindow(w);
            return w;
        };
        const auto focused = [](QWidget* w) { return w->focusWidget() ? w->focusWidget() : w; };
        QPointer<QWidget> w = open();
        if (!w) {
            wrong.push_back(std::string(c.name) + ": does not open");
            continue;
        }
        played.clear();
        QTest::keyClick(focused(w), Qt::Key_Z);
        // The piano plays typed notes on the channel its box shows (its own test).
        if (std::string(c.name) != "on-screen piano" && played.join(",") != "z")
            wrong.push_back(std::string(c.name) + ": a letter plays nothing");
        if (!w->isVisible())
            w = open();
        if (!main) {
            QTest::keyClick(focused(w), Qt::Key_Escape);
            Settle();
            if (w && w->isVisible())
                wrong.push_back(std::string(c.name) + ": Escape leaves it open");
            if (w && w->isVisible())
                w->close();
            w = open();
            ASSERT_FALSE(w.isNull());
            played.clear();
            // As X11 and Windows give it: the control character for its text.
            QTest::sendKeyEvent(QTest::Click, focused(w), Qt::Key_W, QString(QChar(23)), Qt::ControlModifier);
            Settle();
            if (w && w->isVisible())
                wrong.push_back(std::string(c.name) + ": Ctrl+W leaves it open");
            if (!played.isEmpty())
                wrong.push_back(std::string(c.name) + ": Ctrl+W plays a note");
        }
        if (w && w != App::MainWindow())
            w->close();
        closeOthers(nullptr);
    }
    std::string list;
    for (const std::string& f : wrong)
        list += "\n  " + f;
    EXPECT_TRUE(wrong.empty()) << "windows that do not take their keys:" << list;
}

// Every window exists now: no text of the program (nor a comment) still
// says that one does not.
TEST(NoWindowIsWaitedFor, NoTextSaysAWindowDoesNotExistYet) {
    const QRegularExpression waiting(QStringLiteral("(does|do) not exist yet"),
                                     QRegularExpression::CaseInsensitiveOption);
    std::vector<std::string> found;
    QDirIterator files(QStringLiteral(NQ2SE_SOURCE_DIR), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    int read = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++read;
        int line = 0;
        while (!f.atEnd()) {
            const QString text = QString::fromUtf8(f.readLine());
            ++line;
            if (!waiting.match(text).hasMatch())
                continue;
            found.push_back(path.mid(path.indexOf(QLatin1String("/src/")) + 1).toStdString() + ":" +
                            std::to_string(line) + ": " + text.trimmed().toStdString());
        }
    }
    EXPECT_GT(read, 100) << "the sources were not found";
    std::string list;
    for (const std::string& f : found)
        list += "\n  " + f;
    EXPECT_TRUE(found.empty()) << "texts that still wait for a window:" << list;
}
