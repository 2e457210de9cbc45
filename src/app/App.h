#pragma once

#include "platform/Application.h"

#include "files/NQ1_File_Module.h"
#include "platform/Commands.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace Platform {
class MenuBar;
}
class QMainWindow;

// The application object: version data, the menu bar in force, the start-up
// and shut-down sequences, the menu commands and the owner of the Edit menu.
// The sequences and commands are static so that they also run where the
// process's QApplication is not an App (the tests).
class App : public Platform::Application {
    Q_OBJECT
public:
    // Early start-up: file types, the application's first menu bar and the
    // menu commands. The open event runs from Run().
    App(int& argc, char** argv);
    ~App() override;

    // The application object; nullptr while the process has none.
    static App* instance();

    // The open event, the splash window, the event loop; the close event runs
    // when the loop ends. Returns the exit code.
    int Run();

    // Version data.
    static constexpr int kMajor = 1, kMinor = 1, kBug = 0, kBuild = 13;
    static QString ShortVersion() { return QStringLiteral("1.1.0"); }
    static QString CompanyName() { return QStringLiteral("Vantrell"); }

    // The menu bar in force; nullptr before the first is installed.
    static Platform::MenuBar* MenuBar();
    static void SetMenuBar(Platform::MenuBar* bar);

    static void Event_Open();
    static void Event_Close();

    // The start-up sequence: every step the program has so far, in order. A step
    // that fails is logged with its name and the sequence goes on with the
    // next; the names of the failed steps are kept in StartupFailures.
    static void Open_Editor();
    // The shut-down sequence: MIDI settings, preferences, working copies, library.
    static void Close_Editor();
    static inline QStringList StartupFailures;

    // The working copies of all banks (the data files; tests replace them).
    // The save keeps a working copy that did not load completely as it is.
    static inline std::function<NQ1_File_Module::FileReport()> LoadWorkingCopies =
        NQ1_File_Module::PreLoad_NQ1;
    // The quit's save of the working copies, beside the window: what has not
    // reached the disk within QuitWritesMs, the user is asked to wait for
    // (again and again) or to lose; after a signal nobody may answer, and the
    // log names it.
    static NQ1_File_Module::FileReport SaveWorkingCopiesAtQuit();
    static inline int QuitWritesMs = 3000;
    // The MIDI settings, the preferences and the program library are handed
    // to their writer beside the window SettingsWriteDelayMs after a change
    // is said (SettingsChange; what is said meanwhile goes with it), from the
    // end of the start-up, and at the quit; only what changed is written. The
    // start-up's end writes a settings file it did not find or found damaged.
    static void FollowSettingsChanges();
    static void StopFollowingSettings();
    // startsOwn: the changes are the start's own (the views the main window
    // chose as it came), which the next start makes again.
    static void WriteChangedSettings(bool startsOwn = false);
    // A change was said and is not yet handed to the writer.
    static bool SettingsWritePending();
    static inline int SettingsWriteDelayMs = 100;
    static inline std::function<NQ1_File_Module::FileReport()> SaveWorkingCopies =
        &App::SaveWorkingCopiesAtQuit;
    // Starts writing the changed working copies beside the window (tests replace it).
    static inline bool (*WriteChangedWorkingCopies)() = NQ1_File_Module::Write_Changed_Working_Copies;
    // Loads the working copies (the splash window's first tick). A load that
    // threw leaves nothing safe to save.
    static void PreLoad_NQ1();
    // From a load that left them safe to save: a stored object announced
    // changed marks its kind, and the changed working copies are written once
    // the event loop is back and no transfer runs (a bulk receive writes at
    // its end). Follows from the first call to the end of the run.
    static void FollowStoredObjectChanges();
    static void SaveChangedWorkingCopies();
    static inline bool WorkingCopiesLoaded = false;     // every working copy loaded completely
    static inline bool WorkingCopiesSafeToSave = false; // the load ran to its end
    static inline QString WorkingCopiesProblem;
    // Tells the user once what did not load (soon after the main window
    // shows); the shut-down then does not tell it again.
    static void TellLoadProblems();
    static inline bool WorkingCopiesProblemTold = false;

    // Shows a message to the user; tests replace it.
    static inline std::function<void(const QString& text)> Tell;
    // The program's Tell: a box answered before it returns, over the main
    // window while it shows and, at the quit, where it last stood.
    static void TellInABox(const QString& text);
    // A terminate, interrupt or hang-up signal ended the session. Nobody may
    // be there to close a box, so the shut-down writes what it would tell to the log.
    static inline bool EndedBySignal = false;

    // Shows the main window, creating it on first use; tests replace it.
    static inline std::function<void()> ShowMainWindow;
    static void OpenMainWindow();
    // The main window; nullptr while it does not exist.
    static QMainWindow* MainWindow();

    // The Edit menu follows the editor in front (code as in Win_Manage_Module::FRMcur).
    static void FRM_FunctionSet(int code);
    // Follows what the editors announce on the EditorFront hub with
    // FRM_FunctionSet, from the first call (the start-up's) to the end of the run.
    static void FollowEditorFront();
    // The copy buffer of a kind (the command copy.buffer); empty while none is bound.
    static QByteArray CopyBuffer(char kind);

    // Menu commands: one row per menu item name, in registration order, with
    // the command it runs (Commands). The application registers the rows with
    // a function; another window binds the others. A command no window has
    // bound waits (platform/WaitingCommands), and its menu entry is disabled.
    struct Command {
        const char* name;
        Commands::Name<bool()> command;
        bool (*run)() = nullptr;
        bool (*available)() = nullptr; // when set, the entry is enabled only while it answers true
        // What the user is told when the command is refused while a loop runs
        // (every menu command is); none: words naming the entry.
        const char* refusal = nullptr;
    };
    static const Command* MenuCommands(size_t* count);
    static void AddMenuHandlers();
    // Enables each command entry of the bar exactly when its command can run.
    static void ApplyCommandAvailability(Platform::MenuBar& bar);

    // The commands.
    static bool FileExit();
    static bool FileSaveNQ1as();
    static bool FilePreferences();
    static bool HelpVersion();
    static bool HelpHelpOnLine();
    static bool HelpUsersGuide();
    static bool EditCopy();
    static bool EditPaste();
    static bool EditUndo();
    static bool EditRedo();
    static bool EditWrite();
    static bool EditRename();
    static bool ModeSONG();
    static bool ModePROGRAM();
    static bool ModeSETUP();
    static bool MIDIMIDISetup();
    static bool OptionsVPiano();
    static bool OptionsSpeachEnable();
    static bool DebugNRPNStaturONOFF();
    static bool RequestMasterVolp();
    static bool RequestMasterEdit();
    static bool EffectsEQCompressor();
    static bool NQ1forYOX();
    static bool ModelVEXA88Installed();

private:
    static void InitFileTypes();
};
