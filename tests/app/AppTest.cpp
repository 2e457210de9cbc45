// The application shell: start-up and shut-down sequences, menu bars, menu
// commands, the Edit menu owner and the splash window.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "app/FileTypes_NQS.h"
#include "app/Intr.h"
#include "state/MacModule.h"
#include "app/MenuBarAppNQE.h"
#include "app/MenuBarAppTVO.h"
#include "app/MessageBoxPrompt.h"
#include "state/Migration_Module.h"
#include "app/PrefWin.h"
#include "state/Win_Manage_Module.h"
#include "app/WindowManagement.h"
#include "model/FXALGModule.h"
#include "editors/layer/LayMix.h"
#include "editors/layer/Layer_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "midi/Connection.h"
#include "model/InstrumentOperation.h"
#include "model/ModelNotifications.h"
#include "support/TestClock.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiOutbound.h"
#include "midi/Model_Module.h"
#include "midi/ObjectModule.h"
#include "midi/StartUpHandshake.h"
#include "params/Alg_Fun_Module.h"
#include "params/LayerBoundsModule.h"
#include "params/RQ_BoundsModule.h"
#include "platform/Folders.h"
#include "platform/WritesBeside.h"
#include "platform/CommandNames.h"
#include "platform/FileChooser.h"
#include "platform/MenuBar.h"
#include "platform/MenuHandlers.h"
#include "support/ManualTime.h"
#include "support/MidiRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/TestProcess.h"
#include "support/StoreFiller.h"
#include "support/TextFits.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/canvas/StatClass.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "ui/widgets/values/ParameterControl.h"
#include "support/StartedProgram.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <csignal>
#include <unistd.h>
#endif

#include <map>

namespace {

namespace D = Declaration_Module;
namespace W = Win_Manage_Module;
using Platform::MenuItem;

// The file name is appended with no separator between, so app_Pref_Path() has to end in one. The
// path is asked for again on each call and not kept.
QString prefsPath() {
    return Migration_Module::app_Pref_Path() + "vspov4lb4emc.ini";
}

// A start-up on the loopback MIDI backend, with the preferences and MIDI
// settings files of the test's own folders.
class Startup : public ::testing::Test {
protected:
    // Every test begins as a first start. A preferences file left by an earlier test would win
    // over the defaults, such as the volume of 100, that several tests check.
    void SetUp() override { QFile::remove(prefsPath()); }
    // Runs before the fixture's members are destroyed, so the program is closed while the rig, the
    // recording prompt and the replaced hooks still stand.
    void TearDown() override {
        QFile::remove(prefsPath());
        StartedProgram::Close(false);
    }
    // The destination has to be on the loopback before the editor opens, because opening MIDI is
    // part of the start-up. Only a destination is added here; a test that needs an input port adds
    // the source itself.
    void start() {
        rig.loop.addDestination("Synth", "Vantrell");
        App::Open_Editor();
    }
    // Looks in the bar the application uses at the moment, so it belongs after start(). Item()
    // throws std::out_of_range for a name it does not know, which makes a misspelt name fail the
    // test instead of passing unnoticed.
    static MenuItem& item(const char* name) { return App::MenuBar()->Item(QString::fromLatin1(name)); }
    // The captions a user sees in a menu (or submenu), in order.
    static QStringList shown(const char* menu) {
        // Only the direct children are read, so the entries of a submenu are not mixed in. A
        // visible separator gives an empty string, which the caller has to expect.
        QStringList out;
        for (const MenuItem* child : item(menu).children())
            if (child->Visible())
                out << child->Text();
        return out;
    }

    // Members are built in this order and destroyed in reverse. The rig comes first, so the
    // loopback backend outlives everything below it.
    MidiRig rig;
    RecordingPrompt user; // keeps the start-up from binding message boxes
    // Declared before the Tell hook that appends to it, so the list is still there for as long as
    // the hook can be called.
    QStringList told;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    // Messages for the user land in a list, so that a test can count them and read their words,
    // and no box waits for somebody to close it.
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell,
                                                          [this](const QString& text) { told << text; }};
    // Given no new value, this guard and the two below change nothing at the start. They are here
    // because the start-up, the load and the tests write these variables directly, and a value
    // left behind would change the next test.
    ScopedValue<bool> loaded{App::WorkingCopiesLoaded};
    ScopedValue<bool> speech{Speech_Module::SpeechON};
    ScopedValue<bool> signalled{App::EndedBySignal};
    ScopedValue<int> splashTick{Intr::TickMs, 20}; // the splash counts ticks, whatever their length
};

TEST_F(Startup, BuildsTheSystemWithEveryExistingStep) {
    // Without this the check on ModelOutbound below could be met by a binding that was there
    // before. With it cleared, only the start-up itself can have bound MidiOutbound.
    ModelOutbound::bind(nullptr); // the rig's binding is put back when it goes
    start();
    EXPECT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
    // No preferences file exists here, so these are the defaults. The preferences test below shows
    // which of them a stored file replaces.
    EXPECT_EQ(D::MIDIVolume, 100);
    EXPECT_EQ(D::Octave, 60);
    EXPECT_EQ(W::Pref_Control[0], 1);
    EXPECT_EQ(ObjectModule::Chunk_Size_IN, 2048);
    EXPECT_EQ(ObjectModule::Chunk_Size_OUT, 1024);
    EXPECT_EQ(ModelOutbound::bound(), &MidiOutbound::instance());
    EXPECT_EQ(Model_Module::SYSEX_HEADER().left(4), QByteArray("\xF0\x07\x46\x03"));
    EXPECT_TRUE(D::NQ1OBJ && D::NQ1MASTER && D::Chord && FXALGModule::FX_Alg_Obj && Alg_Fun_Module::AlgCnt);
    EXPECT_TRUE(MacModule::MACX);
    EXPECT_TRUE(Commands::IsBound(Commands::Names::LayerValueMenu))
        << "the mixer and the arrays offer the layer value menus";
    // The family is asserted first because the next check calls it. That check compares the text
    // the family gives for {0, 0, 76, 0} with what Layer_Module gives for (0, 76, 0), so the
    // family has to be bound to that very function's wording and not merely be present.
    ASSERT_TRUE(LabelFamilies::Has(LabelFamilies::kEditedLayer));
    EXPECT_EQ(LabelFamilies::Text(LabelFamilies::kEditedLayer, {0, 0, 76, 0}),
              Layer_Module::Let_Layer_LabelX(0, 76, 0));
    EXPECT_EQ(App::MenuBar(), &MenuBarAppNQE::instance());
    EXPECT_NE(MIDI_OSX_Module::client, nullptr) << "MIDI opens last";
    EXPECT_EQ(Platform::BoundUserPrompt(), &user) << "a prompt bound before start-up stays";
}

// A machine without any MIDI service is told once, and the start-up still
// ends with everything but MIDI; a running service tells nothing.
TEST_F(Startup, AMidiClientThatCannotBeCreatedIsToldAndTheStartUpGoesOn) {
    struct Case {
        bool serviceRunning;
        QStringList told;
    };
    const Case cases[] = {{true, {}}, {false, {"Couldn't create a MIDI Client..."}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serviceRunning ? "service running" : "no MIDI service");
        user.messages.clear();
        rig.loop.setServiceRunning(c.serviceRunning);
        // The whole start-up runs once per case, with the service switched before it, because the
        // client is created during the start-up and not when the service changes.
        start();
        EXPECT_EQ(user.messages, c.told);
        EXPECT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
        // A client object exists in both cases; only isValid() tells them apart. Code that uses
        // the client therefore cannot take a non-null pointer as a sign that MIDI works.
        ASSERT_NE(MIDI_OSX_Module::client, nullptr);
        EXPECT_EQ(MIDI_OSX_Module::client->isValid(), c.serviceRunning);
        // Closing the program is followed by ending MIDI as well, so that the next case creates
        // its client anew under its own service setting and does not meet the one made here.
        StartedProgram::Close(false);
        MIDI_OSX_Module::KillMIDI_OSX();
    }
}

TEST_F(Startup, LaysOutThePagesAndGivesTheSharedRowsTheirStandardDescription) {
    // Both tables are emptied first. They are global and an earlier start-up in the same process
    // may have filled them, so without this the two values checked below would prove nothing about
    // this start.
    LayerBoundsModule::LC_T.fill(0);
    RQ_BoundsModule::RQC_Y.fill(0);
    LayerBoundsModule::SharedRowsLayout = LayerBoundsModule::SharedRows::Organ; // in force before a restart
    start();
    EXPECT_EQ(LayerBoundsModule::LC_T[15], 2604);
    EXPECT_EQ(RQ_BoundsModule::RQC_Y[8], 1703);
    EXPECT_EQ(LayerBoundsModule::SharedRowsLayout, LayerBoundsModule::SharedRows::Standard);
}

// Protocol and model code reach the user only through the bound prompt, so
// the program must bind one before MIDI can bring the first reply; the data
// files ask for paths through the bound file chooser.
TEST_F(Startup, BindsMessageBoxesAsTheUserPrompt) {
    // Takes the fixture's recording prompt out for this test. The start-up leaves a prompt that is
    // already bound alone, so MessageBoxPrompt is bound only when it finds none; the chooser is
    // cleared for the same reason.
    Platform::ScopedUserPrompt none(nullptr);
    Platform::ScopedFileChooser noChooser(nullptr);
    start();
    EXPECT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
    EXPECT_EQ(Platform::BoundUserPrompt(), &MessageBoxPrompt::instance());
    EXPECT_EQ(Platform::BoundFileChooser(), &Platform::FileDialogChooser::instance());
}

TEST_F(Startup, PreferencesFileWinsOverTheDefaultsButNotTheOctave) {
    // The file holds one value per line, 56 in all, and the index is the line number less one:
    // lines[5] is the sixth line. Everything not set below is \"0\", so a value that is still not
    // 0 afterwards, such as the octave of 60, did not come from this file.
    QStringList lines(56, "0");
    lines[5] = "77";  // velocity
    lines[22] = "-1"; // wheel step
    lines[41] = "1";  // speech
    QFile f(prefsPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Joining 56 values gives 55 line ends, and the one added here closes the last line. That
    // makes 56, the same count the damaged-file test expects of a file the program writes.
    f.write((lines.join('\n') + '\n').toUtf8());
    f.close();
    start();
    EXPECT_EQ(D::MIDIVolume, 77);
    EXPECT_EQ(W::Pref_Control[0], -1);
    EXPECT_EQ(D::Octave, 60);
    EXPECT_TRUE(item("OptionsSpeechEnable").Checked()) << "the check mark follows the stored switch";
}

TEST_F(Startup, MenusShowWhatTheStartUpLeavesVisible) {
    start();
    // The captions are compared exactly, the double space in \"Speech  ON/OFF\" and the space at
    // the end of \"Save NQ2 SE All Data As... \" included. Hidden entries are absent from the
    // lists, so an entry that becomes visible by mistake fails here too.
    const struct {
        const char* menu;
        QStringList captions;
    } cases[] = {
        {"FileMenu",
         {"Save NQ2 SE All Data As... ", "Load NQ2 SE Data File", "-", "Preferences", "-", "Exit"}},
        {"EditMenu", {"Copy", "Paste", "-", "Write", "Rename"}},
        {"MIDIReceive",
         {"Programs", "Multi", "FX Chains", "-", "Algorithms", "FX Algorithm Catalogue", "-", "Shift Patterns",
          "Velocity Patterns", "Intonation Table", "Arp Presets", "CC Seq Presets", "-", "KeyMaps", "Songs"}},
        {"MIDITransmit",
         {"Programs", "Multi", "FX Chains", "-", "Algorithms", "-", "Shift Patterns", "Velocity Patterns",
          "Intonation Table", "Arp Presets", "CC Seq Presets"}},
        {"ModePROGRAMEDIT", {"Common", "Layer", "-", "Channel Mixer"}},
        {"OptionsMenu", {"Mouse Piano", "CC Controls", "-", "Speech  ON/OFF"}},
        {"HelpMenu", {"About", "Help On-Line", "-", "Version 1.1.0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        QStringList captions = shown(c.menu);
        for (QString& s : captions)
            s = s.isEmpty() ? "-" : s; // separators show no text
        EXPECT_EQ(captions, c.captions);
    }
    // The menu's own caption is not among its children, so it is checked apart. The ampersand is
    // Qt's mark for the mnemonic letter and belongs to the text.
    EXPECT_EQ(item("FileMenu").Text(), "&File");
    EXPECT_TRUE(item("UntitledSeparator0").Text().isEmpty()) << "a style would draw it as a stray \"-\"";
}

TEST_F(Startup, QuittingFollowsThePlatform) {
    start();
    const QAction* exit = item("FileExit").action();
    EXPECT_TRUE(exit->isVisible()) << "the Mac moves it to the application menu by its role";
    EXPECT_TRUE(exit->isEnabled());
    EXPECT_EQ(exit->menuRole(), QAction::QuitRole);
    const auto quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    // Qt knows no standard quit key on some platforms and then returns an empty list. The entry
    // must still have a key there, so Ctrl+Q is expected; elsewhere the entry has to carry all of
    // the platform's own bindings.
    EXPECT_EQ(exit->shortcuts(), quitKeys.isEmpty() ? QList{QKeySequence("Ctrl+Q")} : quitKeys);
}

TEST_F(Startup, CommandsWhoseWindowsDoNotExistYetAreDisabledAndTheOthersRun) {
    start();
    const struct {
        const char* name;
        bool enabled;
    } cases[] = {
        {"FilePreferences", true},     {"MIDIMidiSetup", true},       {"HelpVersion", true},
        {"OptionsSpeechEnable", true}, {"ReceiveProgramBank", true},  {"TransmitDataSetups", true},
        {"ModeMASTER", true},          {"HelpAbout", true},          {"OptionsCC_Sliders", true},
        {"EditCopy", false},           {"EditPaste", false},          {"FileSaveNQ1as", true},
        {"FileLoadNQ1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(item(c.name).Enabled(), c.enabled);
    }
    // Dispatch() finds a command through its registered handler, so the handlers are added before
    // the first call below.
    App::AddMenuHandlers();
    // The entry is named MIDIMidiSetup; its command is registered as MIDIMIDISetup.
    EXPECT_TRUE(Platform::MenuHandlers::Dispatch("MIDIMidiSetup"));
    EXPECT_TRUE(MIDI_IO::instance().isVisible());
    MIDI_IO::instance().close();
    EXPECT_TRUE(Platform::MenuHandlers::Dispatch("helpversion"));
    ASSERT_TRUE(PrefWin::exists());
    EXPECT_TRUE(PrefWin::instance().isVisible()) << "Help > Version opens the preferences";
    PrefWin::instance().close();
    // A true result means that a handler was found and took the command. For a name without a
    // handler Dispatch() returns false, as the handler test further down shows, so these three
    // commands have to stay registered.
    for (const char* empty : {"EffectsEQCompressor", "NQ1forYOX", "ModelVEXA88Installed"})
        EXPECT_TRUE(Platform::MenuHandlers::Dispatch(empty)) << empty;
}

TEST_F(Startup, SpeechSwitchFlipsTheCheckMarkAndConfirmsASwitchOnOnce) {
    start();
    QStringList spoken;
    ScopedValue speaker(Speech_Module::Speaker, [&](const QString& t) { spoken << t; });
    // Words equal to the last ones spoken are not said again. If an earlier test had left \"Speech
    // enabled\" here, the first switch-on would be silent and the list would stay empty.
    Speech_Module::Texttospeech.clear();
    // The switch goes on, off and on again. The first call speaks, the second says nothing, and
    // the third finds its words equal to the last spoken ones, so the list ends with one entry
    // although speech was switched on twice.
    App::OptionsSpeachEnable();
    EXPECT_TRUE(Speech_Module::SpeechON);
    EXPECT_TRUE(item("OptionsSpeechEnable").Checked());
    App::OptionsSpeachEnable();
    EXPECT_FALSE(item("OptionsSpeechEnable").Checked());
    App::OptionsSpeachEnable();
    EXPECT_EQ(spoken, QStringList{"Speech enabled"})
        << "off is silent; the second switch-on's words were the last spoken, so they are not said again";
}

TEST_F(Startup, SpeechWithoutAnEngineSaysSoAndStaysOff) {
    start();
    // Takes the present function when it is built and puts it back when the test ends. It must
    // stand above the replacement below, and as a destructor it also runs when the ASSERT leaves
    // the test early.
    struct Restore {
        std::function<bool()> saved = Speech_Module::VoiceAvailable;
        ~Restore() { Speech_Module::VoiceAvailable = saved; }
    } restore;
    Speech_Module::VoiceAvailable = [] { return false; };
    App::OptionsSpeachEnable();
    EXPECT_FALSE(Speech_Module::SpeechON);
    EXPECT_FALSE(item("OptionsSpeechEnable").Checked());
    // The size is asserted because the next line reads the first element, which does not exist
    // when nothing was told.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("no speech engine")) << told[0].toStdString();
}

TEST_F(Startup, EscLeavesFullScreenAsTheMenuSays) {
    // Opening the main window can bring the MIDI Setup window into being, which would outlive this
    // test. Asking exists() first means nothing is deleted when no such window was made. Being
    // declared first, it goes last among the test's locals.
    struct SetupWindowGoes {
        ~SetupWindowGoes() {
            if (MIDI_IO::exists())
                delete &MIDI_IO::instance();
        }
    } cleanUp; // the main window asks who is there through MIDI Setup
    start();
    App::OpenMainWindow();
    QMainWindow* w = App::MainWindow();
    // A window's own menu handlers are asked only while that window is active, so the main window
    // is made active before the command is sent.
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(Platform::MenuHandlers::Dispatch("ViewFullScreen"));
    // Asserted, because the check after the key press would also hold for a window that never went
    // to full screen.
    ASSERT_TRUE(w->windowState() & Qt::WindowFullScreen);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->windowState() & Qt::WindowFullScreen);
}

using Report = NQ1_File_Module::FileReport;

// A report with one problem in it. A plain Report{} stands for success in the tests below, so the
// two together cover both outcomes of a load or a save.
Report failed(const char* problem) {
    Report r;
    r.fail(problem);
    return r;
}

// The quit writes the MIDI settings, the preferences and the working copies;
// the settings go to their writer beside the window while the working copies
// are saved, and are on disk when the quit ends.
TEST_F(Startup, ShutDownSavesMidiSettingsPreferencesAndWorkingCopies) {
    start();
    // A load has to succeed before the quit saves: after a load that threw, the quit leaves the
    // working copies alone, as a later test shows. So the hook is set and PreLoad_NQ1() is called
    // before Close_Editor().
    App::LoadWorkingCopies = [] { return Report{}; };
    int saves = 0;
    App::SaveWorkingCopies = [&] {
        ++saves;
        return Report{};
    };
    // Removed while the program runs and with no setting changed, so the file can be back at the
    // end only because a write puts it there even when nothing differs.
    QFile::remove(MIDI_Module::SettingsFilePath());
    App::PreLoad_NQ1();
    App::Close_Editor();
    EXPECT_EQ(saves, 1);
    // Made again by the quit, or by a first start's write still under way.
    EXPECT_TRUE(Platform::WritesBeside::WaitForFile(MIDI_Module::SettingsFilePath(), 10000));
    EXPECT_TRUE(QFileInfo::exists(MIDI_Module::SettingsFilePath()))
        << "a file gone while running is made again";
    // A first start's preferences go to the disk from the start-up's end; the quit does not wait for them.
    EXPECT_TRUE(Platform::WritesBeside::WaitForFile(prefsPath(), 10000));
    EXPECT_TRUE(QFileInfo::exists(prefsPath()));
    EXPECT_TRUE(told.isEmpty());
}

// The shut-down ends every wait on the instrument before it writes anything:
// a reply after it drives nothing, and a wait started during it ends at once.
TEST_F(Startup, TheShutDownEndsEveryWaitOnTheInstrument) {
    start();
    TestSupport::TestClock clock;
    const auto waitForMaster = [] {
        // Only the reply to wait for and the words that name it are filled in. Nobody answers in
        // this test, so the operation stays open until something ends it from outside.
        InstrumentOperation::Step s;
        s.await = OperationAwait::OfMaster(ModelNotifications::MasterBlock::Midi);
        s.waitsFor = QStringLiteral("the master MIDI settings");
        return std::vector<InstrumentOperation::Step>{s};
    };
    InstrumentOperation waiting(waitForMaster());
    waiting.start();
    // Shows that the wait is really open before the shut-down. Without this an operation that had
    // failed at its start could be mistaken for one the shut-down ended.
    ASSERT_FALSE(waiting.finished());
    App::Close_Editor();
    EXPECT_EQ(waiting.result().outcome, InstrumentOperation::Outcome::Cancelled);
    // No time-out may be left armed by the cancelled wait; it would fall due after the program has
    // closed and drive an operation that is already over.
    EXPECT_FALSE(clock.Armed());
    // Started only after the shut-down, so nothing is left to cancel it from outside: it has to
    // find the closed state by itself in start() and end there.
    InstrumentOperation later(waitForMaster());
    later.start();
    EXPECT_EQ(later.result().outcome, InstrumentOperation::Outcome::Cancelled);
}

TEST_F(Startup, AStoppedLoadIsNeverSavedOverAndProblemsAreTold) {
    // One start-up serves all three cases. Each then runs its own load and quit, with the told
    // messages and the save count begun afresh, so the figures are per case.
    start();
    const struct {
        const char* what;
        // A lambda that only throws has the deduced return type void and would not convert to this
        // function type, which is why the first row below spells out its return type.
        std::function<Report()> load;
        std::function<Report()> save;
        // How often the save hook may run. A load that threw leaves the state of the store
        // unknown, so nothing is written: 0. An incomplete load still allows 1 save, and a save
        // that fails has also been tried once.
        int saves;
        QString toldContains;
    } cases[] = {
        {"load threw", []() -> Report { throw std::runtime_error("damaged file"); }, [] { return Report{}; },
         0, "not saved"},
        // The data files keep the damaged kind as it is; the others are saved.
        {"load incomplete", [] { return failed("programs unreadable"); }, [] { return Report{}; }, 1,
         "programs unreadable"},
        {"save failed", [] { return Report{}; }, [] { return failed("disk full"); }, 1, "disk full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        int saves = 0;
        App::LoadWorkingCopies = c.load;
        // The case's own save is wrapped so that the calls can be counted whatever it returns. The
        // exception of the first case must not leave PreLoad_NQ1() either, or the test would end
        // there.
        App::SaveWorkingCopies = [&] {
            ++saves;
            return c.save();
        };
        App::PreLoad_NQ1();
        App::Close_Editor();
        EXPECT_EQ(saves, c.saves);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains(c.toldContains)) << told[0].toStdString();
    }
}

TEST_F(Startup, ADamagedWorkingCopyIsToldOnceNamingItsFileOnceAndKept) {
    App::LoadWorkingCopies = NQ1_File_Module::PreLoad_NQ1;
    App::SaveWorkingCopies = [] { return NQ1_File_Module::PreSave_App(); };
    const QString folder = NQ1_File_Module::WorkingCopyFolder();
    // Emptied first, so that the one damaged file is the only working copy the load finds and the
    // single message can come from nothing else.
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString damaged = folder + "/" + NQ1_File_Module::get_obj_data_file_name(138);
    const QByteArray cutShort = "Prog*Bank>Prog*Dat*>0001 cut short";
    const struct {
        const char* when;
        // In the first case the message comes when the main window has shown and the quit adds
        // nothing to it. In the second nobody asks before the quit, so Close_Editor() has to tell
        // it. Either way the count ends at one.
        bool toldAfterTheMainWindow;
    } cases[] = {{"told after the main window showed", true}, {"quit before it showed", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cutShort);
        f.close();
        told.clear();
        start();
        App::PreLoad_NQ1();
        if (c.toldAfterTheMainWindow) {
            App::TellLoadProblems();
            ASSERT_EQ(told.size(), 1);
            App::TellLoadProblems();
            EXPECT_EQ(told.size(), 1) << "once";
        }
        App::Close_Editor();
        ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
        // Counts how often the path stands in the message, in the form the user's system writes
        // it. One message that listed the same file twice would pass the size check above but fail
        // here.
        EXPECT_EQ(told.join("\n").count(QDir::toNativeSeparators(damaged)), 1) << told[0].toStdString();
        QFile kept(damaged);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // Compared after the quit, since that is the moment at which a save could have replaced
        // the damaged bytes with an empty or partial bank.
        EXPECT_EQ(kept.readAll(), cutShort);
    }
    QDir(folder).removeRecursively();
}

// What the name holds while a settings file is written (the writer's thread).
QString s_writing;
// The words \"(no file)\" are kept when the name could not be opened, so that a missing file and
// an empty one can be told apart when the test fails.
QByteArray s_heldAtSync;
// Goes up at the first sync of the watched file and keeps later writes, such as the one at the
// quit, from replacing what was read then. The test has to lower it again before every start.
bool s_synced = false;
// Stands in for the disk sync, the step at which the new contents are written out but do not have
// the final name yet. Reading the name at that moment shows what a power cut would leave behind.
// It returns true so that the writer goes on as after a sync that worked.
bool heldAtSync(const QString& path) {
    if (path == s_writing && !s_synced) {
        s_synced = true;
        QFile file(path);
        s_heldAtSync = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
    }
    return true;
}

// A preferences file cut short, and a MIDI settings file with a NUL in a port name.
QByteArray shortPreferences() {
    QByteArray text;
    for (int line = 1; line <= 20; ++line)
        text += line == 6 ? "64\n" : line == 1 || line == 2 || line == 9 || line == 10 ? "\n" : "0\n";
    return text;
}

QByteArray nulInAPortName() {
    // These are six lines, and the 18 added below make 24, the count of a whole MIDI settings
    // file, so the length gives no hint of damage. The escape \\0 would take up a following octal
    // digit; it ends here because a letter comes next.
    static constexpr char kLines[] = "0\n0\n0\nSyn\0th\n\nSynth\n";
    // The length has to be passed. Built from the pointer alone, the text would end at the first
    // NUL, after \"Syn\".
    QByteArray text(kLines, sizeof kLines - 1); // the NUL inside is kept, the one at the end is not
    for (int i = 0; i < 18; ++i)
        text += "off\n";
    return text;
}

// A damaged preferences or MIDI settings file (not ours, cut short, a NUL
// in a line) is told once (with what else the start-up has to tell, or at
// the quit when nothing was told before) and kept beside the new file the
// program writes at the start-up's end, as a damaged working copy is kept:
// while the new file is written the damaged one still has the name. What
// the program wrote reads back undamaged at the next start.
TEST_F(Startup, ADamagedSettingsFileIsToldOnceAndKeptBesideTheNewOne) {
    // Holds for the whole test, so every settings file written by any start or quit below passes
    // through heldAtSync.
    const Platform::ScopedDiskSync sync(heldAtSync);
    const struct {
        const char* what;
        QString path;
        // Where the text has NULs in it the length is given, because the pointer alone would end
        // it at the first one. In the first row the 10 bytes are the nine written out and the
        // literal's closing NUL, and the kept copy must match all ten.
        QByteArray damaged;
        const char* toldStart;
        // Line ends expected in the new file the program writes: 56 for the preferences and 24 for
        // the MIDI settings, whatever the damaged file had.
        int lines;
    } files[] = {
        {"preferences", prefsPath(), QByteArray("\x01\xff\xfe\r\n\0\0\0\n", 10), "The preferences file ", 56},
        {"MIDI settings", MIDI_Module::SettingsFilePath(), "0\n0\n0\n\n\n\nbanana\n",
         "The MIDI settings file ", 24},
        {"preferences cut short", prefsPath(), shortPreferences(), "The preferences file ", 56},
        {"MIDI settings with a NUL in a port name", MIDI_Module::SettingsFilePath(), nulInAPortName(),
         "The MIDI settings file ", 24},
    };
    for (const auto& file : files)
        for (const bool toldAfterTheMainWindow : {true, false}) {
            SCOPED_TRACE(file.what);
            SCOPED_TRACE(toldAfterTheMainWindow ? "told after the main window showed"
                                                : "quit before it showed");
            // A copy kept by an earlier round would satisfy the checks on the kept file without
            // this start having made one.
            QFile::remove(file.path + ".damaged");
            {
                // The inner block closes the file, and so puts its bytes on the disk, before the
                // start-up reads it.
                QFile f(file.path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(file.damaged);
            }
            told.clear();
            s_writing = file.path;
            s_synced = false;
            start();
            if (toldAfterTheMainWindow) {
                // The main window comes after the splash: the start-up's write has ended.
                ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
                // Asked twice on purpose: the first call tells and uses up the problem, the second
                // must find nothing, and so must the quit that follows.
                App::TellLoadProblems();
                App::TellLoadProblems();
                ASSERT_EQ(told.size(), 1) << "once";
            }
            App::Close_Editor();
            ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
            // The message has to open with the kind of file and its full path, and the next check
            // wants the name of the kept copy in it, so that the user can find both files.
            EXPECT_TRUE(told[0].startsWith(file.toldStart + file.path + " is damaged"))
                << told[0].toStdString();
            EXPECT_TRUE(told[0].contains(QFileInfo(file.path).fileName() + ".damaged"))
                << told[0].toStdString();
            QFile kept(file.path + ".damaged");
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), file.damaged);
            QFile written(file.path);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            const QByteArray mine = written.readAll();
            EXPECT_EQ(mine.count('\n'), file.lines) << "a new file of the program's own";
            if (file.lines == 24) {
                EXPECT_FALSE(mine.contains('\0')) << "no NUL in a port name";
            }
            EXPECT_TRUE(s_synced);
            // The bytes read under the name during the sync are still the damaged ones. So the old
            // file was neither removed nor emptied beforehand, and at no moment up to then was the
            // name without a file.
            EXPECT_EQ(s_heldAtSync, file.damaged)
                << "the damaged file kept its name until the new one was whole";
            // A second start reads what the first one wrote. The kept copy is removed and the
            // messages cleared before it, so that any new message or new \".damaged\" file can
            // only mean that the program's own file was taken for a damaged one.
            StartedProgram::Close(false);
            QFile::remove(file.path + ".damaged");
            told.clear();
            start();
            App::Close_Editor();
            EXPECT_TRUE(told.isEmpty()) << "read back undamaged: " << told.join(" | ").toStdString();
            EXPECT_FALSE(QFile::exists(file.path + ".damaged"));
            StartedProgram::Close(false);
            // Each path comes up in more than one row, so the file goes before the next round
            // writes its own damaged bytes.
            QFile::remove(file.path);
        }
}

TEST_F(Startup, AfterASignalTheShutDownSavesAndLogsWhatItWouldTell) {
    start();
    App::LoadWorkingCopies = [] { return failed("programs unreadable"); };
    int saves = 0;
    App::SaveWorkingCopies = [&] {
        ++saves;
        return Report{};
    };
    App::PreLoad_NQ1();
    // Set after the load and just before the quit, so only the shut-down sees it. The fixture's
    // guard puts the flag back; left standing, it would send the messages of later tests to the
    // log.
    App::EndedBySignal = true;
    // Only the shut-down is captured, so the text searched below cannot have come from the
    // start-up or the load.
    testing::internal::CaptureStderr();
    App::Close_Editor();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(told.isEmpty()) << "nobody may be there to close a box";
    EXPECT_NE(log.find("shut-down after a signal: These working copies did not load completely"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("programs unreadable"), std::string::npos) << log;
    // A signal changes where problems are told, not what is saved: the incomplete load still gets
    // its one save, as in a normal quit.
    EXPECT_EQ(saves, 1);
    // A first start's preferences may still be under way: the quit does not wait for them.
    EXPECT_TRUE(Platform::WritesBeside::WaitForFile(prefsPath(), 10000));
    EXPECT_TRUE(QFileInfo::exists(prefsPath()));
}

// Moves the user's home, for as long as it lives, to one where the
// preferences folder cannot be made: a regular file stands in its path,
// which stops root as well as anyone.
class UnwritablePreferencesFolder {
public:
    // The old home is taken in the initialiser, before the body replaces it. The temporary folder
    // is declared above it and so exists by the time its path is used.
    UnwritablePreferencesFolder() : m_home(qgetenv("HOME")) {
        qputenv("HOME", m_dir.path().toLocal8Bit());
        // Asked after HOME has changed, so that the answer lies in the temporary folder, provided
        // the platform derives it from HOME.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        const QString relative = QDir(m_dir.path()).relativeFilePath(folder);
        // Takes the first part of the way to the preferences folder. For a folder \".config/app\"
        // under the new home that is \".config\", which is made as a regular file, so no folder
        // can be created below it.
        QFile blocker(m_dir.filePath(relative.section(QLatin1Char('/'), 0, 0)));
        // When the preferences folder does not follow HOME, the relative path climbs out with
        // \"..\" and nothing would be blocked where it matters. The flag then stays false, and the
        // test has to assert blocked() before it relies on the failure.
        m_blocked = !relative.startsWith("..") && blocker.open(QIODevice::WriteOnly);
    }
    // The environment is put back first; the temporary folder with the blocking file goes
    // afterwards, when the members are destroyed.
    ~UnwritablePreferencesFolder() { qputenv("HOME", m_home); }
    bool blocked() const { return m_blocked; }

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
    bool m_blocked = false;
};

TEST_F(Startup, SettingsThatCannotBeWrittenAtShutDownAreToldWithTheWorkingCopies) {
    start();
    App::LoadWorkingCopies = [] { return Report{}; };
    App::SaveWorkingCopies = [] { return failed("disk full"); };
    App::PreLoad_NQ1();
    // The write begun by the first start has to end before the home is moved. Still under way, it
    // could meet the blocked folder and its outcome would mix with that of the quit.
    ASSERT_TRUE(Platform::WritesBeside::WaitForFile(prefsPath(), 10000));
    // The quit writes what changed.
    D::MIDIVolume = 55;
    // Turned round instead of set to a fixed value, so that it differs from the stored one
    // whichever that was. The quit therefore has both a preference and a MIDI setting to write.
    MIDI_Module::VF_CCOn = !MIDI_Module::VF_CCOn;
    {
        // The inner block ends the blocked home right after the quit, so that the clean-up in
        // TearDown finds the usual folders again.
        UnwritablePreferencesFolder folder;
        ASSERT_TRUE(folder.blocked());
        App::Close_Editor();
    }
    ASSERT_EQ(told.size(), 1) << "one message for everything that was not written";
    for (const char* part : {"The MIDI settings could not be written", "vnq1med.ini",
                             "The preferences could not be written", "vspov4lb4emc.ini", "disk full"})
        EXPECT_TRUE(told[0].contains(part)) << part << " in " << told[0].toStdString();
}

TEST_F(Startup, WorkingCopiesInADataFolderAreSavedAndLoadedBackEqual) {
    App::LoadWorkingCopies = NQ1_File_Module::PreLoad_NQ1;
    App::SaveWorkingCopies = [] { return NQ1_File_Module::PreSave_App(); };
    QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
    start();
    App::PreLoad_NQ1();
    // The same ids fill both the program's store and the expected one further down. The comparison
    // relies on StoreFiller giving equal contents for equal ids.
    const std::array ids{4096, 4100, 8191};
    StoreFiller::Fill(*D::NQ1OBJ, ids);
    App::Close_Editor();
    EXPECT_TRUE(told.isEmpty()) << told.join("; ").toStdString();
    // Goes through the start-up and the load once more, so that what is compared has been through
    // the files on the disk and back.
    start();
    App::PreLoad_NQ1();
    EXPECT_TRUE(App::WorkingCopiesLoaded);
    NQ1Class expected;
    StoreFiller::Fill(expected, ids);
    for (int type : {138, 155, 156, 149})
        EXPECT_TRUE(StoreFiller::SameKind(*D::NQ1OBJ, expected, type)) << type;
    App::Close_Editor();
    QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
}

#ifdef Q_OS_LINUX
namespace {
// Every file and folder under folder (itself included), with how each stands.
std::map<QString, Platform::FileIdentity> standing(const QString& folder) {
    std::map<QString, Platform::FileIdentity> all{{folder, Platform::IdentityOf(folder)}};
    // Hidden and system entries are asked for too, since a temporary file often has a name that
    // starts with a dot. The \".\" and \"..\" entries are left out, as they would only repeat
    // folders.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        all.emplace(path, Platform::IdentityOf(path));
    }
    return all;
}

// The bytes this thread has sent to the disk (its own write_bytes).
qint64 bytesThisThreadWrote() {
    QFile io(QStringLiteral("/proc/thread-self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    // The line is matched from its start, so \"cancelled_write_bytes:\" is not taken for it. The
    // label with its colon is 12 characters long, and the number follows from there.
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("write_bytes:"))
            return line.mid(12).trimmed().toLongLong();
    return -1;
}

// What of folder this process holds open or mapped, a file without a name
// there included (the system names it "<folder>/#<inode> (deleted)").
QStringList heldIn(const QString& folder) {
    // The system lists resolved paths, so links in the folder's path are resolved first. The slash
    // at the end keeps a neighbour whose name merely begins the same from matching.
    const QByteArray inside = QFile::encodeName(QFileInfo(folder).canonicalFilePath()) + '/';
    QStringList held;
    for (const QString& fd :
         QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System)) {
        char target[4096];
        // readlink() adds no closing NUL, so only the n bytes it reports are used. A descriptor
        // that has gone since the listing, such as the one that read the listing itself, gives -1
        // and is passed over.
        const ssize_t n =
            ::readlink(QFile::encodeName("/proc/self/fd/" + fd).constData(), target, sizeof target - 1);
        if (n > 0 && QByteArray(target, n).startsWith(inside))
            held << "descriptor " + QString::fromLocal8Bit(target, n);
    }
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly))
        for (const QByteArray& line : maps.readAll().split('\n'))
            if (line.contains(" " + inside))
                held << "mapping " + QString::fromLocal8Bit(line.mid(line.indexOf('/')));
    return held;
}
} // namespace

// The real start-up with working copies of every kind writes nothing to the data
// folder: no copy of them is made there, named or not, no file is touched,
// and the load sends no byte to the disk. The store holds the files' bytes.
TEST_F(Startup, TheStartUpWritesNothingToTheDataFolder) {
    App::LoadWorkingCopies = NQ1_File_Module::PreLoad_NQ1;
    // Clean-up in a destructor, because the ASSERTs below can leave the test at several points,
    // and the twelve files would then be found by the next test that loads. What is remembered of
    // the load is dropped before its files go.
    struct Cleared {
        ~Cleared() {
            NQ1_File_Module::ForgetLoad();
            QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
            if (MIDI_IO::exists())
                delete &MIDI_IO::instance(); // the main window asks who is there
        }
    } cleared;
    QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(NQ1_File_Module::WorkingCopyFolder()));
    constexpr std::array kKinds{138, 155, 156, 149, 112, 133, 164, 163, 168, 174, 103, 151};
    // Serves twice: its banks are written as the files to load, and at the end the loaded store is
    // compared with it. The program's own store plays no part in making the files.
    NQ1Class banks;
    StoreFiller::Fill(banks, std::array{1, 4096, 8191});
    for (int typeId : kKinds)
        ASSERT_TRUE(Platform::WriteFileAtomically(NQ1_File_Module::WorkingCopyFolder() + "/" +
                                                      NQ1_File_Module::get_obj_data_file_name(typeId),
                                                  NQ1_File_Module::BankText(banks, typeId)));
    const QString data = Platform::DataFolder();
    // Taken after the files are in place and before the start-up, so everything the program does
    // from its first step on counts.
    const auto before = standing(data);

    start();
    // Read after start(), so that the figure covers the load alone. What the start-up may write,
    // such as the preferences, is not the concern of this check; the comparison of the two
    // pictures covers the data folder for the whole run.
    const qint64 written = bytesThisThreadWrote();
    App::PreLoad_NQ1();
    ASSERT_GE(written, 0) << "the system tells no thread's writes";
    EXPECT_EQ(bytesThisThreadWrote() - written, 0) << "bytes the load sent to the disk";
    ASSERT_TRUE(App::WorkingCopiesLoaded) << App::WorkingCopiesProblem.toStdString();
    App::OpenMainWindow();
    // Painted at once, so that whatever the window reads to show itself has happened before the
    // open files and the folder are looked at.
    App::MainWindow()->repaint();

    const QStringList held = heldIn(data);
    EXPECT_TRUE(held.isEmpty()) << "the program holds of the data folder: " << held.join("; ").toStdString();
    const auto after = standing(data);
    // Two passes are needed: this one finds files that were changed or have gone, and the next
    // finds files that are new. Neither would notice what the other does.
    for (const auto& [path, was] : before)
        EXPECT_TRUE(after.count(path) == 1 && after.at(path) == was) << "touched: " << path.toStdString();
    for (const auto& [path, now] : after)
        EXPECT_EQ(before.count(path), 1u) << "made: " << path.toStdString();
    for (int typeId : kKinds)
        EXPECT_TRUE(StoreFiller::SameKind(*D::NQ1OBJ, banks, typeId)) << typeId;
}
#endif

// Quit writes only the banks whose objects changed since the load: an object
// changed in place after a load, or given another's bytes, is one of them.
TEST_F(Startup, ObjectsChangedAfterALoadAreSavedAtQuit) {
    App::LoadWorkingCopies = NQ1_File_Module::PreLoad_NQ1;
    App::SaveWorkingCopies = [] { return NQ1_File_Module::PreSave_App(); };
    QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
    start();
    App::PreLoad_NQ1();
    // The first of three sessions only puts full banks on the disk, so that the second one starts
    // from a load and its changes can be told from what was loaded.
    StoreFiller::Fill(*D::NQ1OBJ, std::array{4096, 4100, 8191});
    App::Close_Editor();

    start();
    App::PreLoad_NQ1();
    // Two kinds of change: here the object stays the same and its contents change, while in the
    // next line the slot gets a new object with the bytes of another one. The quit has to notice
    // both, though neither goes through a load or a fill.
    D::NQ1OBJ->Program[4100]->ReName("Changed in place");
    D::NQ1OBJ->FXXChain[4096] = std::make_shared<ObjFXChainClass>(*D::NQ1OBJ->FXXChain[8191]);
    // A copy of the bytes, taken before the quit, since the comparison comes only after another
    // start and load.
    const MemoryBlock chain = D::NQ1OBJ->FXXChain[8191]->DATA;
    App::Close_Editor();
    EXPECT_TRUE(told.isEmpty()) << told.join("; ").toStdString();

    start();
    App::PreLoad_NQ1();
    EXPECT_EQ(D::NQ1OBJ->Program[4100]->Name(), "Changed in place");
    EXPECT_EQ(D::NQ1OBJ->FXXChain[4096]->DATA, chain);
    App::Close_Editor();
    QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
}

TEST_F(Startup, TheMainWindowsStatusLineSaysWhenTheInstrumentDoesNotAnswer) {
    struct Restore {
        ~Restore() {
            if (MIDI_IO::exists())
                delete &MIDI_IO::instance();
        }
    } restore;
    // The answer's time-outs fall due when the test moves time on: the line
    // waits as long as a loaded machine takes to open the window.
    TestSupport::ManualTime time;
    // Ports to a device that does not answer, chosen in an earlier session.
    rig.loop.addSource("Synth", "Vantrell");
    // A port is named by its maker, a colon and its name, so the source \"Synth\" of \"Vantrell\"
    // becomes \"Vantrell:Synth\". The two strings are written to the settings file and then
    // cleared, so that the start-up can only have them from the file.
    MIDI_Module::MIDI_IN_STRING = MIDI_Module::MIDI_OUT_STRING = QStringLiteral("Vantrell:Synth");
    MIDI_Module::ReadWriteMIDI("W");
    MIDI_Module::MIDI_IN_STRING.clear();
    MIDI_Module::MIDI_OUT_STRING.clear();
    start();
    App::OpenMainWindow(); // asks who is there; nothing answers
    auto* line = App::MainWindow()->findChild<StatClass*>("ConnectionStatus");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Caption(), "Not Connected: waiting for the instrument to answer");
    // The question must be out and its time-out running before time is moved on; otherwise the
    // advance below would pass without any effect.
    ASSERT_TRUE(StartUpHandshake::current() && StartUpHandshake::current()->timerRunning());
    // Moves on by the time-out times the number of tries, so that the last try runs out as well
    // and the handshake gives up.
    time.Advance(StartUpHandshake::kTries * StartUpHandshake::TimeoutMs);
    EXPECT_TRUE(TestSupport::WaitFor([&] {
        return line->Caption() == "No answer from the instrument: it did not say who it is";
    })) << line->Caption().toStdString();
    // An answer still counts after the handshake gave up: it replaces the message on the line. The
    // text arrives with a space in front, and the caption shows it without.
    Connection::instance().Answered(" Vantrell NQ2 SE OS Software version: 2.10");
    EXPECT_EQ(line->Caption(), "Vantrell NQ2 SE OS Software version: 2.10");
}

#ifdef Q_OS_LINUX
// The program itself in folders of its own, with a damaged programs working
// copy, so that its shut-down has something to tell. The splash ticks every
// splashTickMs: the load comes on the first tick, the main window (which
// tells what did not load) on the seventh.
class ProgramRun {
public:
    // Sets up everything the program will find, but does not start it: its environment, the short
    // or long splash and the damaged file have to be in place before its first step.
    explicit ProgramRun(int splashTickMs) {
        QProcessEnvironment env = ProgramEnvironment(m_home);
        env.insert("NQ2SE_SPLASH_TICK_MS", QString::number(splashTickMs));
        m_process.setProcessEnvironment(env);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        // The log goes to standard error. waitForReadyRead() watches the current read channel
        // only, so without this the waits below would look at the discarded standard output.
        m_process.setReadChannel(QProcess::StandardError);
        QDir().mkpath(QFileInfo(programsCopy()).path());
        QFile file(programsCopy());
        if (file.open(QIODevice::WriteOnly))
            file.write(kDamaged);
    }
    // The program has to be ended here in the body. The members go afterwards, the folder first
    // because it is declared last, and a program still running would lose its files under its
    // feet.
    ~ProgramRun() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    static constexpr const char* kDamaged = "Prog*Bank>Prog*Dat*>0001abc<Prog*Bank";

    // The folder carries the name of the test's own application, so the path is right only as long
    // as the test and the program run under the same application name. The same holds for
    // dataFile().
    QString configFile(const QString& name) const {
        return m_home.filePath("config/" + QCoreApplication::applicationName() + "/" + name);
    }
    QString dataFile(int typeId) const {
        return m_home.filePath("data/" + QCoreApplication::applicationName() + "/" +
                               NQ1_File_Module::kDataFolderName + "/" +
                               NQ1_File_Module::get_obj_data_file_name(typeId));
    }
    QString programsCopy() const { return dataFile(138); }

    // Starts the program and waits until it has loaded the working copies.
    bool startAndWaitForTheLoad() {
        m_process.start(QStringLiteral(NQ2SE_PROGRAM), {});
        return waitForLog("loading the working copies");
    }
    // Ends when the text has come, when 60 seconds have passed in all or when the program has
    // ended, whichever is first. What was read stays in m_log, so a text that came along with an
    // earlier one is found at once.
    bool waitForLog(const char* text) {
        QDeadlineTimer deadline(60000);
        while (!m_log.contains(text) && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(int(deadline.remainingTime()));
            m_log += m_process.readAllStandardError();
        }
        return m_log.contains(text);
    }
    // To be called only while the program runs: processId() is 0 otherwise, and kill() with 0
    // reaches the whole process group, the test included.
    void signal(int signo) { ::kill(pid_t(m_process.processId()), signo); }
    // Reads the rest of the log even when the wait fails, so that the failure message can show how
    // far the shut-down came.
    bool waitForEnd() {
        const bool ended = m_process.waitForFinished(60000);
        m_log += m_process.readAllStandardError();
        return ended;
    }

    QProcess m_process;
    QByteArray m_log;

private:
    QTemporaryDir m_home;
};

TEST(ShutDownOnSignal, OneSignalSavesLogsWhatWouldBeToldAndEndsWithStatusZero) {
    // The signal comes between the load and the main window, six ticks later.
    ProgramRun run(40);
    ASSERT_TRUE(run.startAndWaitForTheLoad()) << run.m_log.toStdString();
    run.signal(SIGTERM);
    ASSERT_TRUE(run.waitForEnd()) << "the shut-down waited: " << run.m_log.toStdString();
    // A process ended by a signal's default action is reported as CrashExit, so NormalExit with
    // code 0 shows that the program caught the signal and went through its own shut-down.
    EXPECT_EQ(run.m_process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.m_process.exitCode(), 0);
    EXPECT_TRUE(run.m_log.contains("shut-down after a signal: These working copies did not load completely"))
        << run.m_log.toStdString();
    for (const QString& file : {run.configFile("vspov4lb4emc.ini"), run.configFile("vnq1med.ini")})
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    // Nothing changed in the run: no working copy is written.
    for (int typeId : {155, 156, 149})
        EXPECT_FALSE(QFileInfo::exists(run.dataFile(typeId))) << typeId;
    QFile programs(run.programsCopy());
    ASSERT_TRUE(programs.open(QIODevice::ReadOnly));
    EXPECT_EQ(programs.readAll(), ProgramRun::kDamaged);
}

TEST(ShutDownOnSignal, ASecondSignalEndsTheProgramAtOnce) {
    ProgramRun run(1);
    ASSERT_TRUE(run.startAndWaitForTheLoad()) << run.m_log.toStdString();
    // Held, so that both signals are pending when it goes on.
    run.signal(SIGSTOP);
    run.signal(SIGTERM);
    run.signal(SIGINT);
    run.signal(SIGCONT);
    ASSERT_TRUE(run.waitForEnd()) << run.m_log.toStdString();
    EXPECT_EQ(run.m_process.exitStatus(), QProcess::CrashExit) << "ended by the second signal";
    // Even a shut-down broken off half-way must leave the damaged file byte for byte as it was.
    QFile programs(run.programsCopy());
    ASSERT_TRUE(programs.open(QIODevice::ReadOnly));
    EXPECT_EQ(programs.readAll(), ProgramRun::kDamaged);
}
#endif

TEST_F(Startup, SplashLoadsOnTheFirstTickAndShowsTheMainWindowOnTheSeventh) {
    start();
    // The -1 stands for \"not loaded\", so a load that never came cannot be mistaken for one
    // before the first counted tick.
    int loads = 0, ticks = 0, ticksAtLoad = -1;
    App::LoadWorkingCopies = [&] {
        ++loads;
        ticksAtLoad = ticks;
        return NQ1_File_Module::FileReport{};
    };
    // Short ticks, and the splash's clock stands still: it counts the timer's ticks alone.
    ScopedValue<int> tick{Intr::TickMs, 2};
    TestSupport::ManualTime time;
    Intr& splash = Intr::instance();
    // Qt calls slots in the order they were connected, and the splash connected its own before
    // this one. While it loads on the first tick the counter is therefore still 0, which is what
    // the check on ticksAtLoad expects.
    QObject::connect(&splash.Timer3, &QTimer::timeout, [&] { ++ticks; });
    EXPECT_EQ(splash.size(), QSize(600, 360)) << "the size of the splash picture";
    EXPECT_EQ(splash.VerLab->text(), "Version 1.1.0");
    EXPECT_EQ(splash.LabCp->y(), splash.LabelDS->y() + 15);
    EXPECT_LE(splash.LabCp->geometry().bottom(), splash.height()) << "the rights notice is on the picture";
    // The splash deletes itself when it is done. The pointer turns null at that moment, which
    // gives the wait something to look at; the reference must not be used after it.
    QPointer<Intr> watch(&splash);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return watch.isNull(); }, 5000));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(ticksAtLoad, 0) << "loaded on the first tick, none counted before it";
    EXPECT_EQ(ticks, Intr::kTicks) << "the main window came on the seventh";
    ASSERT_NE(App::MainWindow(), nullptr);
    EXPECT_TRUE(App::MainWindow()->isVisible());
    EXPECT_EQ(App::MainWindow()->menuBar(), App::MenuBar()->widget());
    EXPECT_TRUE(App::WorkingCopiesLoaded);
}

TEST_F(Startup, TheTimeTheLoadTakesIsPartOfTheSplashTimeNotAddedAfterIt) {
    start();
    // The splash's time on the test's clock: the load's time passes at once.
    TestSupport::ManualTime time;
    Intr& splash = Intr::instance();
    // A load longer than the splash's seven ticks: the main window follows it
    // at once, with no tick of the timer after the one that loaded.
    App::LoadWorkingCopies = [&] {
        // Longer than the whole splash: with an interval of 20 ms, 7 * 20 + 60 makes 200 ms
        // against the 140 ms of the seven ticks. Once the load returns, no splash time is left.
        time.Advance(Intr::kTicks * splash.Timer3.interval() + 60);
        return NQ1_File_Module::FileReport{};
    };
    int ticks = 0;
    QObject::connect(&splash.Timer3, &QTimer::timeout, [&] { ++ticks; });
    QPointer<Intr> watch(&splash);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return watch.isNull(); }, 5000));
    // The one tick is the tick that loaded. A splash that counted the load's time as extra would
    // show six more here.
    EXPECT_EQ(ticks, 1);
    ASSERT_NE(App::MainWindow(), nullptr);
    EXPECT_TRUE(App::MainWindow()->isVisible());
}

// ---- Menu bars ----

#ifdef NQ2SE_DEVELOPER_TOOLS
// The Debug menu of developer builds: the menu, a separator and its commands.
constexpr int kDebugCommands = 11;
// The two extra items are the menu itself and its separator, so a developer build adds 11 + 2 = 13
// to the 75 items of the bar.
constexpr int kDebugItems = kDebugCommands + 2;
#else
constexpr int kDebugCommands = 0;
constexpr int kDebugItems = 0;
#endif

TEST(MenuBars, NamesAreUniqueWithoutRegardToCaseAndTheTwinsDifferInThreeCaptions) {
    MenuBarAppNQE& nqe = MenuBarAppNQE::instance();
    MenuBarAppTVO& tvo = MenuBarAppTVO::instance();
    EXPECT_EQ(&nqe, &MenuBarAppNQE::instance());
    EXPECT_EQ(nqe.Count(), 75u + kDebugItems);
    EXPECT_EQ(nqe.Menus().size(), 7u + (kDebugItems > 0 ? 1 : 0));
    QSet<QString> names;
    int differ = 0;
    // A std::function, because the lambda calls itself by name. The ASSERT inside leaves only the
    // current call: an entry without a twin ends the walk below it, and the other branches are
    // still checked.
    std::function<void(const MenuItem*)> walk = [&](const MenuItem* i) {
        EXPECT_FALSE(names.contains(i->Name().toLower())) << i->Name().toStdString();
        names.insert(i->Name().toLower());
        const MenuItem* twin = tvo.Find(i->Name());
        ASSERT_NE(twin, nullptr) << i->Name().toStdString();
        EXPECT_EQ(twin->kind(), i->kind());
        EXPECT_EQ(twin->Shortcut(), i->Shortcut());
        // Counts the captions that differ apart from the version entry and those whose names start
        // with \"File\". These are checked by their exact text below or left out, so that the
        // count stays at the one remaining difference.
        differ +=
            twin->Text() != i->Text() && i->Name() != "HelpVersion" && !i->Name().startsWith("File") ? 1 : 0;
        for (const MenuItem* c : i->children())
            walk(c);
    };
    for (const MenuItem* m : nqe.Menus())
        walk(m);
    // The set holds lower-case names, so two names that differ only in case would make it smaller
    // than the number of items.
    EXPECT_EQ(names.size(), 75 + kDebugItems);
    EXPECT_EQ(differ, 1) << "OptionsCC_Sliders; the two File captions are checked below";
    EXPECT_EQ(tvo.Item("FileSaveNQ1as").Text(), "Save Tarvo All Data As... ");
    // Looked up in lower case on purpose: names are found whatever their case, and the same goes
    // for \"setupeditmixer\" below.
    EXPECT_EQ(tvo.Item("fileloadnq1").Text(), "Load Tarvo Data File");
    EXPECT_EQ(tvo.Item("OptionsCC_Sliders").Text(), "CC Sliders");
    MenuItem* mixer = nqe.Find("setupeditmixer");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->Text(), "Channel Mixer");
    EXPECT_EQ(mixer->parent()->Name(), "ModePROGRAMEDIT");
    EXPECT_EQ(nqe.Item("UntitledSeparator14").kind(), MenuItem::Kind::Separator);
    EXPECT_EQ(nqe.Item("FilePreferences").role(), MenuItem::Role::Preferences);
    EXPECT_EQ(nqe.Item("HelpAbout").role(), MenuItem::Role::About);
    EXPECT_EQ(nqe.Find("NoSuchItem"), nullptr);
    // The two lookups differ on an unknown name: Find() returns null for a caller that can cope,
    // and Item() throws for one that takes the entry for granted.
    EXPECT_THROW(nqe.Item("NoSuchItem"), std::out_of_range);
}

TEST(MenuBars, ShortcutsBecomeTheKeysOfThisPlatform) {
    // In Qt's key names Ctrl is the Command key on the Mac and Meta is its Control key. So \"Cmd\"
    // becomes \"Ctrl\" and \"Control\" becomes \"Meta\": \"Cmd+Control+F4\" turns into
    // \"Ctrl+Meta+F4\". Exchanged, the shortcut would move to another key on the Mac.
    const struct {
        const char* given;
        const char* qt;
    } cases[] = {{"Cmd+,", "Ctrl+,"}, {"Cmd+Control+F4", "Ctrl+Meta+F4"}, {"F5", "F5"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(MenuItem::QtShortcut(c.given), c.qt) << c.given;
    EXPECT_EQ(MenuBarAppNQE::instance().Item("SETUPEDITMixer").action()->shortcut(),
              QKeySequence("Ctrl+Meta+F4"));
}

TEST(MenuCommands, SeventyFourUniqueNamesAndEveryBarEntryHasOne) {
    size_t count = 0;
    const App::Command* commands = App::MenuCommands(&count);
    ASSERT_EQ(count, 74u);
    QSet<QString> names, commandNames;
    for (size_t i = 0; i < count; ++i) {
        // Compared in lower case because a bar entry and its command may differ in case, as
        // MIDIMidiSetup and MIDIMIDISetup do. The command texts on the next line keep their case.
        names.insert(QString::fromLatin1(commands[i].name).toLower());
        commandNames.insert(QString::fromLatin1(commands[i].command.text));
    }
    EXPECT_EQ(names.size(), 74);
    EXPECT_EQ(commandNames.size(), 74) << "each entry runs a command of its own";
    int onBar = 0;
    std::function<void(const MenuItem*)> walk = [&](const MenuItem* i) {
        // Menus and separators run nothing and need no command, so only entries of this kind are
        // looked up and counted.
        if (i->kind() == MenuItem::Kind::Command) {
            const bool has = names.contains(i->Name().toLower());
            EXPECT_TRUE(has) << i->Name().toStdString();
            onBar += has;
        }
        for (const MenuItem* c : i->children())
            walk(c);
    };
    for (const MenuItem* m : MenuBarAppNQE::instance().Menus())
        walk(m);
    // Without the Debug menu 49 of the 74 commands have an entry on this bar. The other 25 stay in
    // the table without one, so the table may not be cut down to what the bar shows.
    EXPECT_EQ(onBar, 49 + kDebugCommands);
}

TEST(MenuCommands, AWindowsHandlerGoesFirstWhileItIsActive) {
    int app = 0, win = 0;
    // The handlers and the calls write the name in different cases to show that case does not
    // matter. Each handler returns true, which tells Dispatch() that the command has been dealt
    // with.
    Platform::MenuHandlers::AddMenuHandler("TestCommand", [&] { return ++app > 0; });
    QWidget w;
    Platform::MenuHandlers::AddMenuHandler(&w, "testcommand", [&] { return ++win > 0; });
    EXPECT_TRUE(Platform::MenuHandlers::Dispatch("TESTCOMMAND"));
    EXPECT_EQ(app, 1);
    w.show();
    QApplication::setActiveWindow(&w);
    // Some platforms the tests run on do not let a window become active. The window's handler has
    // no precedence there, so its checks are made only when the activation took effect.
    if (QApplication::activeWindow() == &w) {
        EXPECT_TRUE(Platform::MenuHandlers::Dispatch("TestCommand"));
        EXPECT_EQ(win, 1);
    }
    EXPECT_FALSE(Platform::MenuHandlers::Dispatch("NoHandler"));
}

// ---- The Edit menu owner ----

class EditOwner : public ::testing::Test {
protected:
    // Runs after the guards below have taken the old values, so emptying both tables here changes
    // nothing for later tests. The bar is set because the entries' enabled state is read from it.
    void SetUp() override {
        App::SetMenuBar(&MenuBarAppNQE::instance());
        for (auto& ops : W::MainEditOps)
            ops = {};
        W::EditorEditOps.clear();
    }
    static bool enabled(const char* name) { return MenuBarAppNQE::instance().Item(name).Enabled(); }
    // Gives all four operations, in the order copy, paste, write, rename, each of which only notes
    // who was asked for what. The log is held by reference and has to outlive the tables the
    // result is put into; the name is copied.
    static W::EditOps all(QStringList& log, const QString& who) {
        return {[&log, who] { log << who + " copy"; }, [&log, who] { log << who + " paste"; },
                [&log, who] { log << who + " write"; }, [&log, who] { log << who + " rename"; }};
    }
    QMap<char, QByteArray> buffers;
    // Stands in for the copy buffers, one per kind letter. A letter with nothing stored gives an
    // empty array, which the labels below treat as nothing to paste.
    ScopedCommand<QByteArray(char)> copyBuffer{Commands::Names::CopyBuffer,
                                               [this](char k) { return buffers.value(k); }};
    ScopedValue<std::array<W::EditOps, 2>> mainOps{W::MainEditOps};
    ScopedValue<std::map<int, W::EditOps>> editorOps{W::EditorEditOps};
    ScopedValue<int> mode{W::NQ1_Mode};
    ScopedValue<int> front{W::FRMcur};
    ScopedValue<bool> layer{D::LAYR_Win};
};

TEST_F(EditOwner, LabelsFollowTheEditorAndItsCopyBuffer) {
    // The name takes up 20 characters: 11 of \"Grand Piano\" and 9 blanks. The labels show exactly
    // these, blanks included, and \"record\" after them must not appear.
    const QByteArray program = QByteArray("Grand Piano") + QByteArray(9, ' ') + "record";
    // With code 1 the mode decides: 0 is a program, 1 a multi, and 2 offers nothing even with a
    // full buffer. A Paste label needs contents in the buffer of the matching letter. Rename is
    // offered for code 101 only while the layer editor is open, and a code without a row of its
    // own, such as 300, clears all four.
    const struct {
        int code;
        int mode;
        bool layerOpen;
        QMap<char, QByteArray> buffers;
        QStringList labels; // copy, paste, write, rename
    } cases[] = {
        {0, 0, false, {}, {"", "", "", ""}},
        {1, 0, false, {}, {"Copy Program ", "", "Write Program", ""}},
        {1, 0, false, {{'P', program}}, {"Copy Program ", "Paste/Write: Grand Piano         ", "Write Program", ""}},
        {1, 1, false, {{'M', "Split"}}, {"Copy Multi ", "Paste/Write: Split", "Write Multi", ""}},
        {1, 2, false, {{'P', program}}, {"", "", "", ""}},
        {100,
         0,
         false,
         {{'P', program}},
         {"Copy Program ", "Paste Grand Piano         ", "Write Program", ""}},
        {101,
         0,
         true,
         {{'L', "Layer 1"}},
         {"Copy Layer", "Paste Layer Layer 1", "Write Program", "Rename Layer"}},
        {101, 0, false, {}, {"Copy Layer", "", "Write Program", ""}},
        {103, 0, false, {{'A', "Alg**Data>0000"}}, {"Copy Alg ", "Paste Alg", "Write Alg", ""}},
        {200, 1, false, {{'Z', "Zone"}}, {"Copy Zone", "Paste Zone Zone", "Write Multi", ""}},
        {300, 0, false, {{'P', program}}, {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        // Tells the rows apart in a failure message: code 200 in mode 1 shows as 2001. Rows that
        // differ only in their buffers share a number.
        SCOPED_TRACE(c.code * 10 + c.mode);
        W::NQ1_Mode = c.mode;
        D::LAYR_Win = c.layerOpen;
        buffers = c.buffers;
        // Works out the labels from the mode, the layer flag and the buffers as they are now, so
        // all three are set before the call.
        App::FRM_FunctionSet(c.code);
        EXPECT_EQ(W::FRMcur, c.code);
        EXPECT_EQ((QStringList{W::FRM_Copy, W::FRM_Paste, W::FRM_Write, W::FRM_Rename}), c.labels);
    }
}

TEST_F(EditOwner, EntriesAreEnabledOnlyWhereTheEditorOffersAnOperationThatExists) {
    QStringList log;
    W::MainEditOps[0] = all(log, "main");
    // An operation left null counts as not there: its entry is disabled, and the command does
    // nothing when it comes all the same, as EditWrite() below shows.
    W::MainEditOps[0].paste = nullptr; // this build has no paste for it
    W::MainEditOps[0].write = nullptr; // stored programs are written elsewhere
    App::FRM_FunctionSet(1);
    EXPECT_TRUE(enabled("EditCopy"));
    EXPECT_FALSE(enabled("EditPaste"));
    EXPECT_FALSE(enabled("EditWrite")) << "the main window offers no Write";
    EXPECT_FALSE(enabled("EditRename"));
    App::EditCopy();
    App::EditWrite();
    App::EditUndo();
    App::EditRedo();
    EXPECT_EQ(log, QStringList{"main copy"}) << "undo and redo do nothing";
    W::EditorEditOps[101] = all(log, "layer");
    App::FRM_FunctionSet(101);
    EXPECT_FALSE(enabled("EditRename")) << "the layer editor is closed";
    log.clear();
    // The entry may be disabled, yet the command can still come by another way. It goes to the
    // editor whose code is in FRMcur, here 101, and not to the main window's operations.
    App::EditPaste();
    EXPECT_EQ(log, QStringList{"layer paste"}) << "a command still acts on the editor in front";
    W::FRMcur = 0;
    App::EditCopy();
    EXPECT_EQ(log.size(), 1) << "no editor yet: nothing";
}

// ---- Editor windows ----

TEST(EditorWindows, KeysCloseStepOrPlay) {
    QStringList log;
    // Notes the two numbers handed to Win_Key_Down, so that the 3 and 4 in the log show they are
    // passed on unchanged, and claims the key by returning true.
    ScopedValue control(W::ActiveControlKeyDown, [&](int c1, int c2, const QString& k) {
        log << QString("control %1 %2 %3").arg(c1).arg(c2).arg(int(k.at(0).unicode()));
        return true;
    });
    ScopedCommand play(Commands::Names::PianoPlayKey, [&](const QString& k) { log << "play " + k; });
    ScopedValue mac(MacModule::MACX, true);
    // On the Mac setting, a W with the command key both closes the window and goes on to the
    // piano, while the control character 23 closes and plays nothing. The last column belongs to
    // D::Select_Key, a separate function tried on the same keys, where -999 is its answer for keys
    // it has no use for.
    const struct {
        QString key;
        bool command;
        bool closes;
        QString logged;
        int select;
    } cases[] = {
        {QString(QChar(27)), false, true, "", 999},
        {"w", true, true, "play w", -999},
        {"W", true, true, "play W", -999},
        {QString(QChar(23)), true, true, "", -999}, // Ctrl+W off the Mac, on the MIDI path the start-up sets
        {"w", false, false, "play w", -999},
        {QString(QChar(13)), false, false, "control 3 4 13", 100},
        {QString(QChar(3)), false, false, "control 3 4 3", 100},
        {QString(QChar(28)), false, false, "control 3 4 28", -1},
        {QString(QChar(31)), false, false, "control 3 4 31", -1},
        {QString(QChar(30)), false, false, "control 3 4 30", 1},
        {"z", false, false, "play z", -999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.key.at(0).unicode()));
        log.clear();
        QWidget window;
        // Shown first, since a window that was never visible would look closed in the check below.
        window.show();
        EXPECT_TRUE(W::Win_Key_Down(&window, 3, 4, c.key, c.command));
        EXPECT_EQ(!window.isVisible(), c.closes);
        EXPECT_EQ(log.join(";"), c.logged);
        EXPECT_EQ(D::Select_Key(c.key), c.select);
    }
}

// Off the Mac the command key is Ctrl: Ctrl+W closes the window as Cmd+W
// does there, whether the key's text is the letter or its control character,
// and plays nothing; a W without Ctrl is a note.
TEST(EditorWindows, CtrlWClosesOffTheMac) {
    QStringList played;
    ScopedCommand play(Commands::Names::PianoPlayKey, [&](const QString& k) { played << k; });
    ScopedValue mac(MacModule::MACX, false);
    const struct {
        QString key;
        bool command;
        bool closes;
    } cases[] = {
        {QString(QChar(23)), true, true},
        {"w", true, true},
        {"W", true, true},
        {"w", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.key.at(0).unicode()));
        played.clear();
        QWidget window;
        window.show();
        EXPECT_TRUE(W::Win_Key_Down(&window, 0, 0, c.key, c.command));
        EXPECT_EQ(!window.isVisible(), c.closes);
        // Closing and playing exclude each other here: each row must do one of them and not the
        // other, so one column serves both checks.
        EXPECT_EQ(played.isEmpty(), c.closes);
    }
}

TEST(EditorWindows, CleanUpClosesOpenWindowsInOrderAndSkipsThoseAnEarlierCloseClosed) {
    QStringList closed;
    ScopedValue closes(W::CleanUpClose);
    ScopedValue common(D::PrgCOMM_Win, true); // row 18, whose close also closes the layer mixer
    ScopedValue layer(D::LAYR_Win, true);     // row 22
    ScopedValue mixer(D::LayMix_Win, 1);      // row 23
    ScopedValue info(D::VinfoP_Win, 1);       // not in the table: stays open
    // Clears the mixer's flag as well as its own. CleanUp() therefore has to look at each flag
    // when it reaches that row: if it gathered the open windows beforehand, row 23 would still be
    // closed and \"LayMix\" would turn up in the list.
    W::CleanUpClose[18] = [&] {
        closed << "PrgCOMM";
        D::PrgCOMM_Win = false;
        D::LayMix_Win = 0;
    };
    W::CleanUpClose[22] = [&] {
        closed << "LAYR";
        D::LAYR_Win = false;
    };
    W::CleanUpClose[23] = [&] { closed << "LayMix"; };
    W::CleanUp();
    EXPECT_EQ(closed, (QStringList{"PrgCOMM", "LAYR"}));
    EXPECT_EQ(D::VinfoP_Win, 1);
    EXPECT_STREQ(W::CleanUpWindow(1), "SetupWin");
    EXPECT_STREQ(W::CleanUpWindow(33), "ccsWin");
}

// ---- Document file types ----

TEST(DocumentFileTypes, SixteenTypesInDocumentOrder) {
    FileTypes_NQS::Initialize();
    const auto& all = FileTypes_NQS::pAllFileTypes;
    ASSERT_EQ(all.size(), 16u);
    EXPECT_STREQ(all.front()->name, "NQ2SE All Data");
    EXPECT_STREQ(all.front()->extension, ".vnq2se");
    EXPECT_STREQ(all[9]->name, "NQ2SE FX Preset Bank ");
    EXPECT_STREQ(all.back()->name, "NQ2SE Program Arrangement");
    EXPECT_EQ(FileTypes_NQS::F_TarvoProgramLibrary(), QRT_FileM_Module::TypeOfKind(12));
    // Starts at 1 because the first type, the file of all data, has the extension \".vnq2se\" and
    // does not share the prefix of the others.
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_TRUE(QByteArray(all[i]->extension).startsWith(".nq2se_")) << i;
}

} // namespace

namespace {

TEST(PreferencesWindow, ShowsTheStoredChoicesAndStoresEachChoiceAtOnce) {
    // The values not given are 0. The 5 is no step the window knows, and the 7 fits no row of its
    // list, so opening the window has to cope with both.
    ScopedValue control(W::Pref_Control, std::array<int, 11>{5, 7, 1, 1});
    ScopedValue startUp(W::Pref_StartUp, std::array<int, 11>{1, 1, -2});
    PrefWin& w = PrefWin::instance();
    w.Activate();
    EXPECT_EQ(w.ECcom[0]->currentText(), "Scroll Up to Increase values");
    EXPECT_EQ(W::Pref_Control[0], -1) << "a step other than 1 is shown, and stored, as scrolling up";
    // A value without a row leaves the box without a choice and stays stored as it is, unlike the
    // step above, which is brought to -1 when it is shown.
    EXPECT_EQ(w.ECcom[1]->currentIndex(), -1) << "7 is not a row";
    EXPECT_EQ(w.ECcom[2]->currentText(), "Circular");
    EXPECT_TRUE(w.SUBox1->isChecked());
    EXPECT_TRUE(w.SUBox2->isChecked()) << "a stored value below 1 prompts on exit";
    EXPECT_EQ(w.ValueEntry->currentIndex(), -1) << "the stored value-entry style is not shown";
    EXPECT_EQ(w.ValueEntry->currentText(), "");
    EXPECT_EQ(W::Pref_Control[3], 1) << "opening stores no value-entry style";
    w.ECcom[0]->setCurrentIndex(0);
    // The first row stands for counting up with the other direction, so choosing it turns the
    // stored -1 into 1 at once, with no button to confirm.
    EXPECT_EQ(W::Pref_Control[0], 1);
    w.SUBox2->setChecked(false);
    EXPECT_EQ(W::Pref_StartUp[2], 1);
    w.ECcom[1]->setEditText("nine");
    EXPECT_EQ(W::Pref_Control[1], 7) << "typed text that is no row stores nothing";
    // Here the row number itself is what is stored. Both rows are tried, because the 1 stored at
    // first could not show whether a choice of the second row was written.
    w.ValueEntry->setCurrentIndex(0);
    EXPECT_EQ(W::Pref_Control[3], 0);
    w.ValueEntry->setCurrentIndex(1);
    EXPECT_EQ(W::Pref_Control[3], 1);
    w.ValueEntry->setCurrentIndex(0);
    // The first activation leaves this box blank. A second one must not blank it again, or the
    // user's choice would vanish from view each time the window comes to the front.
    w.Activate();
    EXPECT_EQ(w.ValueEntry->currentText(), "List Box") << "a later activation leaves the user's choice alone";
    // Esc deletes the window and does not just hide it, so the reference w must not be used after
    // the key press; the pointer tells when it has gone.
    QPointer<PrefWin> watch(&w);
    w.show();
    // Each page is brought to the front before it is measured, so that the check for cut text sees
    // every page while it is shown.
    for (int tab = 0; tab < w.TabPanel1->count(); ++tab) {
        SCOPED_TRACE(tab);
        w.TabPanel1->setCurrentIndex(tab);
        ExpectNoTextCut(&w);
    }
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(TestSupport::WaitFor([&] { return watch.isNull(); })) << "Esc closes it";
}

} // namespace
