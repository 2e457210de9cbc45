/*
 * Describes the program's whole menu bar as one flat table and builds the bar from it. A row gives
 * the menu it belongs to, the submenu if it sits in one, its own name, kind, caption and shortcut,
 * and sometimes a role; PROGRAMEDITLayer, for one, names ModeMenu and then ModePROGRAMEDIT. The
 * first call of instance() makes the shared bar and runs Constructor, which copies the table,
 * swaps in other captions where asked and passes the rows to Build. The Debug menu is in the table
 * only when NQ2SE_DEVELOPER_TOOLS is defined, so the number of rows depends on the build.
 */
#include "app/MenuBarAppNQE.h"

#include <iterator>
#include <vector>

namespace {

using K = Platform::MenuItem::Kind;
using R = Platform::MenuItem::Role;
using Row = Platform::MenuBar::Row;

// One row per item in display order; a menu's rows follow it.
const Row kRows[] = {
    {"", "", "FileMenu", K::Menu, "&File", ""},
    {"FileMenu", "", "FileSaveNQ1as", K::Command, "Save NQ2 SE All Data As... ", ""},
    {"FileMenu", "", "FileLoadNQ1", K::Command, "Load NQ2 SE Data File", ""},
    {"FileMenu", "", "UntitledSeparator", K::Separator, "-", nullptr},
    {"FileMenu", "", "FilePreferences", K::Command, "Preferences", "Cmd+,", R::Preferences},
    {"FileMenu", "", "UntitledSeparator0", K::Separator, "-", nullptr},
    {"FileMenu", "", "FileExit", K::Command, "Exit", "Cmd+Q", R::Quit},

    {"", "", "EditMenu", K::Menu, "Edit", ""},
    {"EditMenu", "", "EditCopy", K::Command, "Copy", "Cmd+C"},
    {"EditMenu", "", "EditPaste", K::Command, "Paste", "Cmd+V"},
    {"EditMenu", "", "Separator1", K::Separator, "-", nullptr},
    {"EditMenu", "", "EditUndo", K::Command, "Undo", "Cmd+Z"},
    {"EditMenu", "", "EditRedo", K::Command, "Redo", "Cmd+Y"},
    {"EditMenu", "", "UntitledSeparator2", K::Separator, "-", nullptr},
    {"EditMenu", "", "EditWrite", K::Command, "Write", "Cmd+S"},
    {"EditMenu", "", "EditRename", K::Command, "Rename", "Cmd+N"},

    {"", "", "ModeMenu", K::Menu, "Mode", ""},
    {"ModeMenu", "", "ModePROGRAM", K::Command, "PROGRAM", "F5"},
    {"ModeMenu", "", "ModePROGRAMEDIT", K::Submenu, "PROGRAM EDIT", nullptr},
    {"ModeMenu", "ModePROGRAMEDIT", "PROGRAMEDITCommon", K::Command, "Common", "Cmd+F5"},
    {"ModeMenu", "ModePROGRAMEDIT", "PROGRAMEDITLayer", K::Command, "Layer", ""},
    {"ModeMenu", "ModePROGRAMEDIT", "UntitledSeparator14", K::Separator, "-", nullptr},
    {"ModeMenu", "ModePROGRAMEDIT", "SETUPEDITMixer", K::Command, "Channel Mixer", "Cmd+Control+F4"},
    {"ModeMenu", "", "ModeSETUP", K::Command, "MULTI", "F6"},
    {"ModeMenu", "", "ModeSETUPEDIT", K::Submenu, "MULTI EDIT", nullptr},
    {"ModeMenu", "ModeSETUPEDIT", "SETUPEDITZones", K::Command, "Zones", "Cmd+F6"},
    {"ModeMenu", "", "UntitledSeparator12", K::Separator, "-", nullptr},
    {"ModeMenu", "", "ModeMASTER", K::Command, "GLOBAL SETTINGS", "F7"},

    {"", "", "MIDIMenu", K::Menu, "MIDI", ""},
    {"MIDIMenu", "", "MIDIMidiSetup", K::Command, "MIDI Setup", "Cmd+M"},
    {"MIDIMenu", "", "UntitledSeparator3", K::Separator, "-", nullptr},
    {"MIDIMenu", "", "MIDIReceive", K::Submenu, "Receive Data", nullptr},
    {"MIDIMenu", "MIDIReceive", "ReceiveProgramBank", K::Command, "Programs", ""},
    {"MIDIMenu", "MIDIReceive", "ReceiveSetupBank", K::Command, "Multi", ""},
    {"MIDIMenu", "MIDIReceive", "ReceiveDataFXData", K::Command, "FX Chains", ""},
    {"MIDIMenu", "MIDIReceive", "MIDIRSeparator1", K::Separator, "-", nullptr},
    {"MIDIMenu", "MIDIReceive", "ReceiveDataAlgorithms", K::Command, "Algorithms", ""},
    // No catalogue files are shipped: the instrument is their only source, so
    // the tool that writes them from it is the user's way to effect names.
    {"MIDIMenu", "MIDIReceive", "ReceiveDataGetFXAlgParam", K::Command, "FX Algorithm Catalogue", ""},
    {"MIDIMenu", "MIDIReceive", "MIDIRSeparator2", K::Separator, "-", nullptr},
    {"MIDIMenu", "MIDIReceive", "ReceiveDataPatternsShift", K::Command, "Shift Patterns", ""},
    {"MIDIMenu", "MIDIReceive", "ReceiveDataPatternsVelocity", K::Command, "Velocity Patterns", ""},
    {"MIDIMenu", "MIDIReceive", "ReceiveDataPatternIntonation", K::Command, "Intonation Table", ""},
    {"MIDIMenu", "MIDIReceive", "ReceiveDataArpPresets", K::Command, "Arp Presets", ""},
    {"MIDIMenu", "MIDIReceive", "ReceiveDataCCSeqPresets", K::Command, "CC Seq Presets", ""},
    {"MIDIMenu", "MIDIReceive", "MIDIRSeparator3", K::Separator, "-", nullptr},
    {"MIDIMenu", "MIDIReceive", "ReceiveDataKeyMaps", K::Command, "KeyMaps", ""},
    {"MIDIMenu", "MIDIReceive", "ReceiveDataSamples", K::Command, "Samples", ""},
    {"MIDIMenu", "MIDIReceive", "ReceiveDataSongs", K::Command, "Songs", ""},
    {"MIDIMenu", "", "MIDITransmit", K::Submenu, "Transmit Data", nullptr},
    {"MIDIMenu", "MIDITransmit", "TransmitDataProgramBanks", K::Command, "Programs", ""},
    {"MIDIMenu", "MIDITransmit", "TransmitDataSetups", K::Command, "Multi", ""},
    {"MIDIMenu", "MIDITransmit", "TransmitDataFXChains", K::Command, "FX Chains", ""},
    {"MIDIMenu", "MIDITransmit", "MIDITSeparator1", K::Separator, "-", nullptr},
    {"MIDIMenu", "MIDITransmit", "TransmitDataAlgorithms", K::Command, "Algorithms", ""},
    {"MIDIMenu", "MIDITransmit", "MIDITSeparator2", K::Separator, "-", nullptr},
    {"MIDIMenu", "MIDITransmit", "TransmitDataShiftPatterns", K::Command, "Shift Patterns", ""},
    {"MIDIMenu", "MIDITransmit", "TransmitDataVelocityPatterns", K::Command, "Velocity Patterns", ""},
    {"MIDIMenu", "MIDITransmit", "TransmitDataIntonationTable", K::Command, "Intonation Table", ""},
    {"MIDIMenu", "MIDITransmit", "TransmitDataArpPresets", K::Command, "Arp Presets", ""},
    {"MIDIMenu", "MIDITransmit", "TransmitDataCCSeqPresets", K::Command, "CC Seq Presets", ""},
    {"MIDIMenu", "MIDITransmit", "MIDITSeparator3", K::Separator, "-", nullptr},
    {"MIDIMenu", "MIDITransmit", "TransmitDataKeyMaps", K::Command, "KeyMaps", ""},
    {"MIDIMenu", "MIDITransmit", "TransmitDataSamples", K::Command, "Samples", ""},

    {"", "", "OptionsMenu", K::Menu, "Options", ""},
    {"OptionsMenu", "", "OptionsVPiano", K::Command, "Mouse Piano", "Cmd+P"},
    {"OptionsMenu", "", "OptionsCC_Sliders", K::Command, "CC Controls", "Cmd+U"},
    {"OptionsMenu", "", "UntitledSeparator4", K::Separator, "-", nullptr},
    {"OptionsMenu", "", "OptionsSpeechEnable", K::Command, "Speech  ON/OFF", "Cmd+T"},

    {"", "", "ViewMenu", K::Menu, "View", ""},
    {"ViewMenu", "", "ViewFullScreen", K::Command, "Full Screen (use ESC Key to exit)", ""},

#ifdef NQ2SE_DEVELOPER_TOOLS
    {"", "", "DebugMenu", K::Menu, "Debug", ""},
    {"DebugMenu", "", "DebugDebugWindow", K::Command, "Debug", ""},
    {"DebugMenu", "", "DebugNRPNORama", K::Command, "NRPN-O-RAMA", ""},
    {"DebugMenu", "", "DebugNRPNMonitor", K::Command, "NRPN Monitor", ""},
    {"DebugMenu", "", "DebugXPMIOTest", K::Command, "Test I/O XPM", ""},
    {"DebugMenu", "", "DebugSeparator1", K::Separator, "-", nullptr},
    {"DebugMenu", "", "DebugToolsRq8Segmentdump", K::Command, "Organ Segment Dump", ""},
    {"DebugMenu", "", "DebugDebugExtra", K::Command, "Extra Data Dump", ""},
    {"DebugMenu", "", "DebugDebugFX", K::Command, "Effect Dump", ""},
    {"DebugMenu", "", "DebugDebugArp", K::Command, "Arpeggiator Dump", ""},
    {"DebugMenu", "", "DebugObjectIO", K::Command, "Object IO", ""},
    {"DebugMenu", "", "DebugToolsDebugVPt", K::Command, "Control Map Tables", ""},
    {"DebugMenu", "", "DebugTemplateKit", K::Command, "Template Design Kit", ""},
#endif

    {"", "", "HelpMenu", K::Menu, "Help", ""},
    {"HelpMenu", "", "HelpAbout", K::Command, "About", "", R::About},
    {"HelpMenu", "", "HelpHelpOnLine", K::Command, "Help On-Line", ""},
    {"HelpMenu", "", "UntitledSeparator8", K::Separator, "-", nullptr},
    {"HelpMenu", "", "HelpVersion", K::Command, "Version", ""},
};

// Set once, by instance(), and never reset, so a reference handed out earlier keeps naming the
// same bar.
MenuBarAppNQE* s_nqe = nullptr; // kept for the run, as the platform keeps a bar

} // namespace

// Builds the bar on the first call and returns that same bar on later ones. The caller gets a
// reference to an object it does not own and must not delete.
MenuBarAppNQE& MenuBarAppNQE::instance() {
    if (!s_nqe) {
        auto* bar = new MenuBarAppNQE();
        bar->Constructor();
        // Stored only after Constructor has returned: exists() stays false while the rows are
        // being built, and if the building throws, the pointer is still null and the next call
        // starts again.
        s_nqe = bar;
    }
    return *s_nqe;
}

// Asks without side effects, where instance() would build the bar just to answer.
bool MenuBarAppNQE::exists() {
    return s_nqe != nullptr;
}

// Replaces captions by row name, not by the text shown: an entry from ModeSETUP to "Setups" turns
// the caption "MULTI" into "Setups", while the row keeps its name, its place and its F6 shortcut.
// Rows without an entry keep the table's caption, and an entry whose key matches no row has no
// effect.
void MenuBarAppNQE::Constructor(const std::map<QString, QString>& captionFor) {
    // A working copy, so that the replaced captions never reach the constant table. Only the
    // pointers are copied; the texts they point to are literals, which last for the whole run.
    std::vector<Row> rows(std::begin(kRows), std::end(kRows));
    std::vector<QByteArray> keep; // the replaced captions outlive Build
    // Row names are distinct in the table, so each entry is used at most once and this room is
    // enough.
    keep.reserve(captionFor.size());
    for (Row& r : rows) {
        // The match is exact and case-sensitive, so renaming a row in the table also means
        // changing the keys that callers pass.
        const auto it = captionFor.find(QString::fromLatin1(r.name));
        // Presence decides, not content: an entry with an empty text gives an empty caption rather
        // than the table's.
        if (it != captionFor.end()) {
            // Row captions are narrow strings, so a replacement has to fit Latin-1; other
            // characters do not survive the conversion.
            keep.push_back(it->second.toLatin1());
            // Points into the stored array, since the row owns no text and a pointer into the
            // conversion's temporary result would dangle after the statement.
            r.caption = keep.back().constData();
        }
    }
    // Comes last, once every caption is settled and while the replaced texts still exist. The rows
    // go over in table order, in which each menu or submenu stands before the rows that name it; a
    // new row must keep to that.
    Build(rows.data(), rows.size());
}
