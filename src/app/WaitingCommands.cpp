#include "app/WaitingCommands.h"

#include <cstring>
#include <iterator>

namespace WaitingCommands {

namespace {

constexpr Row kRows[] = {
    // Menu commands.
    {"file.loadData", "the data file loader"},
    {"programEdit.channelMixer", "the channel mixer"},
    {"receive.fxAlgorithmParameters", "the effect algorithm catalogue tool"},
    {"options.ccControls", "the controllers window"},
    {"debug.templateKit", "the template designer"},
    {"debug.effects", "the effect debug window"},
    {"debug.arpeggiator", "the arpeggiator debug window"},
    {"piano.show", "the mouse piano"},
    {"piano.playKey", "the computer-keyboard piano"},
    // The main window's buttons.
    {"main.mixer", "the channel mixer"},
    {"main.controls", "the controllers window"},
    {"main.librarian", "the program library"},
    // The program windows' openers.
    {"program.controllers", "the controllers window"},
    {"program.arpeggiator", "the arpeggiator editor"},
    {"program.ccSequencer", "the CC sequencer editor"},
    {"layer.monitor", "the layer monitor"},
    // The layer rows' choosers.
    {"layer.insertChain", "the effect chain chooser"},
    {"layer.algorithmBank", "the algorithm bank"},
    // The program menus' services.
    {"program.save", "the program arrangement loader (ProgramLoader)"},
    {"program.load", "the program arrangement loader (ProgramLoader)"},
    {"program.addToLibrary", "the program library (its receive window, M_REC_SM)"},
    {"multi.copyZone", "the multi receive window (RecMLT)"},
    {"program.loaderWindow", "the program arrangement loader (ProgramLoader)"},
    {"multi.loadArrangement", "the multi arrangement loader (SetupLoader)"},
    {"multi.saveArrangement", "the multi arrangement loader (SetupLoader)"},
    {"multi.arrangementWindow", "the multi arrangement loader (SetupLoader)"},
    {"program.properties", "the program properties window"},
    {"program.addStoredToLibrary", "the program library"},
    {"effects.copyBox", "the effect transfer window (RecFX)"},
    // Replies and transfers.
    {"ReplyHooks::WinCopyZone_completed", "the zone copy window"},
    {"ReplyHooks::RecFX_FlagX", "the effect status window"},
    {"ReplyHooks::RecFX_Action", "the effect status window"},
    {"ReplyHooks::RecMLT_ON", "the multi receive window"},
    {"ReplyHooks::RecMLT_FlagX", "the multi receive window"},
    {"ReplyHooks::RecMLT_ZoneArrived", "the multi receive window"},
    {"ReplyHooks::Handle_Err_Multi", "the multi receive window"},
    {"ReplyHooks::MidiExclRec", "the effect algorithm catalogue tool"},
    {"ReplyHooks::Select_ProgramChannel", "the program select window"},
    {"ReplyHooks::Exchange_FXBox", "the effect chain editor"},
    {"ReplyHooks::Copy_FXBox", "the effect chain editor"},
    {"ReplyHooks::ReceiveFX", "the effect chain editor"},
    {"ReplyHooks::Request_Mixer", "the channel mixer"},
    {"DumpReq_Module::ShowStoredMultiSummary", "the main window's multi summary panel"},
    {"Write_Module::PutLayerAlgorithm", "the algorithm bank"},
    {"Load_Obj_from_File_Module::RefreshGrid", "the data file loader"},
    // Incoming MIDI.
    {"piano.noteOn", "the mouse piano"},
    {"piano.noteOff", "the mouse piano"},
    {"piano.pitchWheel", "the mouse piano"},
    {"piano.modWheel", "the mouse piano"},
    {"shiftPattern.setByKey", "the shift pattern editor"},
    {"arpeggiator.setByKey", "the arpeggiator editor"},
    {"controllers.channel", "the controllers window"},
    {"controllers.setStatus", "the controllers window"},
    {"controllers.setStored", "the controllers window"},
    {"ccSequencer.indicator", "the CC sequencer editor"},
    {"organ.controllerUpdate", "the organ editor (RQ8Win), once it follows incoming controllers"},
    {"programSelect.incoming", "the program select window"},
    {"StatWin::PlayNoteON", "the computer-keyboard piano"},
    // Value texts.
    {"LabelFamilies::kEffectParameterName", "the effect chain editor"},
    {"LabelFamilies::kEffectChainCommon", "the effect chain editor"},
    {"LabelFamilies::kArpeggiator", "the arpeggiator editor"},
    {"LabelFamilies::kCatalogueLabel", "the layer parameter catalogue of the layer array's parameter chooser"},
    // Windows' hooks for one another.
    {"ProgCommExtraModule::ShowIntonationSelect", "the intonation table chooser"},
    {"Button_Class::Talk", "the spoken feedback of the buttons"},
    {"ChordClass::Send_CC", "the chord window"},
    // The choosers' object menus and library panes.
    {"object.popupMenu", "the object pop-up menus (ObjectSelect_Module)"},
    {"object.browserPane", "the object browser panel (LibControl)"},
};

} // namespace

std::span<const Row> Rows() {
    return kRows;
}

bool Waits(const char* name) {
    for (const Row& r : kRows)
        if (std::strcmp(r.name, name) == 0)
            return true;
    return false;
}

QString WaitingTip(const char* name) {
    for (const Row& r : kRows) {
        if (std::strcmp(r.name, name) != 0)
            continue;
        // The window column may add the class a row waits for in brackets: not for users.
        QString window = QString::fromLatin1(r.window);
        if (const qsizetype open = window.indexOf(QLatin1String(" ("));
            open >= 0 && window.indexOf(QLatin1Char(')'), open) >= 0)
            window.remove(open, window.indexOf(QLatin1Char(')'), open) - open + 1);
        return QStringLiteral("Its window does not exist yet: ") + window;
    }
    return {};
}

} // namespace WaitingCommands
