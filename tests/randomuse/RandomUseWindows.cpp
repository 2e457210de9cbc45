// Every top-level window, opened as the user opens it: the menu bar's item
// where it has one, else the command its button or menu runs.
#include "randomuse/RandomUse.h"

#include "app/App.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"

#include <QAction>

namespace RandomUse {

namespace {

namespace N = Commands::Names;

// The menu bar's item of that name, chosen.
std::function<void()> Menu(const char* item) {
    return [item] {
        if (Platform::MenuBar* bar = App::MenuBar())
            if (Platform::MenuItem* i = bar->Find(QString::fromLatin1(item)); i && i->action())
                i->action()->trigger();
    };
}

template <class Sig, class... A> std::function<void()> Command(Commands::Name<Sig> name, A... args) {
    return [name, args...] { Commands::Run(name, args...); };
}

// The arpeggiator window first, then its chooser or library.
std::function<void()> FromArpeggiator(Commands::Name<void()> command) {
    return [command] {
        Commands::Run(N::ProgramArpeggiator);
        Commands::Run(command);
    };
}

std::function<void()> FromCCSequencer(Commands::Name<void()> command) {
    return [command] {
        Commands::Run(N::ProgramCCSequencer);
        Commands::Run(command);
    };
}

} // namespace

std::vector<WindowCase> WindowCases() {
    std::vector<WindowCase> cases;
    const auto add = [&cases](const char* name, std::function<void()> open) {
        cases.push_back({name, std::move(open)});
    };
    add("main window", nullptr);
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
    add("program loader", Command(N::ProgramLoaderWindow, int64_t(4096), 0));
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
    add("control map", Command(N::ProgramControlMap));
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
    add("program properties", Command(N::ProgramProperties, int64_t(4096)));
    add("multi arrangement", Command(N::MultiArrangementWindow, int64_t(1)));
    add("intonation chooser", Command(N::IntonationChooser, 711));
    add("song chooser", Command(N::SongChooser, QStringLiteral("PRGR"), 0, 0));
    add("debug window", Menu("DebugDebugWindow"));
    add("NRPN-O-RAMA", Menu("DebugNRPNORama"));
    add("NRPN monitor", Menu("DebugNRPNMonitor"));
    add("object IO", Menu("DebugObjectIO"));
    add("control map tables", Menu("DebugToolsDebugVPt"));
    add("template kit", Menu("DebugTemplateKit"));
    return cases;
}

} // namespace RandomUse
