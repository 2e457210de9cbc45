// Every top-level window, opened as the user opens it: the menu bar's item
// where it has one, else the command its button or menu runs.
#include "randomuse/RandomUse.h"

#include "app/App.h"
#include "files/NQ1Class.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "state/Declaration_Module.h"

#include <QAction>

namespace RandomUse {

namespace {

namespace N = Commands::Names;

// Ties the text that names a way in to the call that takes it, so both go into a case together.
// open may be empty, as it is for the main window.
struct Opener {
    std::string command;
    std::function<void()> open;
};

// The menu bar's item of that name, chosen.
Opener Menu(const char* item) {
    // The lambda keeps the bare pointer, not a copy of the text, so item has to outlive the case.
    // The string literals passed below do.
    return {std::string("the menu item ") + item, [item] {
                // The bar is looked up when the case is opened, not when the list is built. If the
                // bar, the item or its action is absent, the call does nothing and reports nothing
                // here.
                if (Platform::MenuBar* bar = App::MenuBar())
                    if (Platform::MenuItem* i = bar->Find(QString::fromLatin1(item)); i && i->action())
                        i->action()->trigger();
            }};
}

// The name and the arguments are copied into the closure, so it can run after this call has
// returned, and again with the same values.
template <class Sig, class... A> Opener Command(Commands::Name<Sig> name, A... args) {
    return {std::string("the command ") + name.text, [name, args...] { Commands::Run(name, args...); }};
}

// The arpeggiator window first, then its chooser or library.
Opener FromArpeggiator(Commands::Name<void()> command) {
    // The parameter type admits only commands without arguments. Both names go into the text, so a
    // failure in either step points to this route.
    return {std::string("the command ") + N::ProgramArpeggiator.text + ", then " + command.text, [command] {
                Commands::Run(N::ProgramArpeggiator);
                Commands::Run(command);
            }};
}

Opener FromCCSequencer(Commands::Name<void()> command) {
    // The second command follows the first directly, with no wait here for events that the first
    // may have queued.
    return {std::string("the command ") + N::ProgramCCSequencer.text + ", then " + command.text, [command] {
                Commands::Run(N::ProgramCCSequencer);
                Commands::Run(command);
            }};
}

// Shared by the loader case, the properties case and the need below, so that they mean the same
// program. The need's text spells the number by hand and has to change with it.
constexpr int64_t kStoredProgram = 4096;

// The control map shows the channel's current program: none at the start-up.
const WindowCase::Needs kCurrentProgram{
    "a current program on the channel (program 1, chosen as the program list chooses it)",
    [] { return Declaration_Module::CUR_Prg[size_t(Declaration_Module::CUR_CHANNEL)] != 0; },
    [] { Commands::Run(N::ProgramSelect, Declaration_Module::CUR_CHANNEL, int64_t(1), false); }};

// The properties show a stored program the working copy holds whole: read
// as the program loader reads it.
const WindowCase::Needs kStoredProgramRead{
    "stored program 4096 read (the program loader on it)",
    [] {
        // A null store, a null program or one whose OK() is false gives false, so the check can be
        // made before anything is loaded.
        const NQ1Class* store = Declaration_Module::NQ1OBJ.get();
        const ObjProgramClass* program = store ? NQ1Class::At(store->Program, kStoredProgram) : nullptr;
        return program && program->OK();
    },
    [] { Commands::Run(N::ProgramLoaderWindow, kStoredProgram, 0); }};

#ifdef NQ2SE_DEVELOPER_TOOLS
// Null marks the tools' windows as present in this build.
constexpr const char* kDeveloperTool = nullptr;
#else
// The tools' cases stay in the list without the option too, and carry this text as the reason they
// cannot be opened.
constexpr const char* kDeveloperTool = "a developer tool (built with -DNQ2SE_DEVELOPER_TOOLS=ON)";
#endif

} // namespace

// Building the list opens nothing: the cases hold closures for the caller to run. Its length and
// order are the same with and without the developer tools.
std::vector<WindowCase> WindowCases() {
    std::vector<WindowCase> cases;
    // A case that gives no needs gets an empty Needs, and one that gives no build note gets null.
    const auto add = [&cases](const char* name, Opener opener, WindowCase::Needs needs = {},
                              const char* notInThisBuild = nullptr) {
        // The braces fill WindowCase by position, so this order has to follow its declaration.
        cases.push_back(
            {name, std::move(opener.command), std::move(opener.open), std::move(needs), notInThisBuild});
    };
    // The one case with an empty open. Calling an empty std::function throws
    // std::bad_function_call, so it has to be tested before the call.
    add("main window", {"none (it is up from the start-up)", nullptr});
    // The first string only names the case; the second is the key given to the menu bar's Find. A
    // misspelt key still compiles, and the opener then does nothing.
    add("program common", Menu("PROGRAMEDITCommon"));
    add("layer editor", Menu("PROGRAMEDITLayer"));
    add("channel mixer", Menu("SETUPEDITMixer"));
    add("multi editor", Menu("SETUPEDITZones"));
    add("global settings", Menu("ModeMASTER"));
    add("MIDI setup", Menu("MIDIMidiSetup"));
    add("preferences", Menu("FilePreferences"));
    add("data loader", Menu("FileLoadNQ1"));
    add("receive programs", Menu("ReceiveProgramBank"));
    add("receive multis", Menu("ReceiveSetupBank"));
    add("receive chains", Menu("ReceiveDataFXData"));
    add("transmit programs", Menu("TransmitDataProgramBanks"));
    add("mouse piano", Menu("OptionsVPiano"));
    add("CC controls", Menu("OptionsCC_Sliders"));
    add("about", Menu("HelpAbout"));
    // The same command and arguments that kStoredProgramRead runs to have the program read.
    add("program loader", Command(N::ProgramLoaderWindow, kStoredProgram, 0));
    add("program librarian", Command(N::MainLibrarian));
    add("mixer", Command(N::MainMixer));
    add("global effect settings", Command(N::MainEffects));
    add("controllers", Command(N::ProgramControllers));
    add("key zones", Command(N::ProgramKeyZones));
    add("program write", Command(N::ProgramWriteDialog));
    add("multi write", Command(N::MultiWriteDialog));
    add("arpeggiator", Command(N::ProgramArpeggiator));
    add("arpeggiator of a zone", Command(N::MultiArpeggiator));
    add("shift pattern chooser", FromArpeggiator(N::ArpShiftPatternChooser));
    add("velocity pattern chooser", FromArpeggiator(N::ArpVelocityPatternChooser));
    add("arpeggiator preset chooser", FromArpeggiator(N::ArpPresetChooser));
    add("arpeggiator library", FromArpeggiator(N::ArpLibrary));
    // The need looks at the current channel when it is called, and a program number of 0 there
    // counts as none.
    add("control map", Command(N::ProgramControlMap), kCurrentProgram);
    add("CC sequencer", Command(N::ProgramCCSequencer));
    add("CC sequencer preset chooser", FromCCSequencer(N::CCSPresetChooser));
    add("CC sequencer library", FromCCSequencer(N::CCSLibrary));
    add("layer mixer", Command(N::LayerMixer));
    add("layer monitor", Command(N::LayerMonitor));
    add("layer mix maker", Command(N::LayerMixMaker));
    add("controller sliders", Command(N::ProgramControllerSliders));
    add("algorithm editor", Command(N::AlgorithmEditor));
    add("algorithm bank", Command(N::LayerAlgorithmBank, 0));
    add("multi effects", Command(N::MultiFxWindow));
    add("effect chain chooser", Command(N::EffectChainChooser, 503, 0, 0, int64_t(0)));
    add("program properties", Command(N::ProgramProperties, kStoredProgram), kStoredProgramRead);
    add("multi arrangement", Command(N::MultiArrangementWindow, int64_t(1)));
    add("intonation chooser", Command(N::IntonationChooser, 711));
    add("song chooser", Command(N::SongChooser, QStringLiteral("PRGR"), 0, 0));
    // The Debug menu's windows.
    add("debug window", Menu("DebugDebugWindow"), {}, kDeveloperTool);
    // The empty braces stand for no needs, so that the build note can be given in fourth place.
    add("NRPN-O-RAMA", Menu("DebugNRPNORama"), {}, kDeveloperTool);
    add("NRPN monitor", Menu("DebugNRPNMonitor"), {}, kDeveloperTool);
    add("object IO", Menu("DebugObjectIO"), {}, kDeveloperTool);
    add("control map tables", Menu("DebugToolsDebugVPt"), {}, kDeveloperTool);
    add("template kit", Menu("DebugTemplateKit"), {}, kDeveloperTool);
    return cases;
}

} // namespace RandomUse
