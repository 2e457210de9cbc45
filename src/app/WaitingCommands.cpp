#include "app/WaitingCommands.h"

#include <cstring>
#include <iterator>

namespace WaitingCommands {

namespace {

constexpr Row kRows[] = {
    // Menu commands.
    {"file.loadData", "the data file loader"},
    {"receive.fxAlgorithmParameters", "the effect algorithm catalogue tool"},
    {"debug.effects", "the effect debug window"},
    {"debug.arpeggiator", "the arpeggiator debug window"},
    // The program menus' services.
    {"program.save", "the program arrangement loader (ProgramLoader)"},
    {"program.load", "the program arrangement loader (ProgramLoader)"},
    {"program.loaderWindow", "the program arrangement loader (ProgramLoader)"},
    {"effects.modulation", "the effect modulation window"},
    // Replies and transfers.
    {"ReplyHooks::RecFX_FlagX", "the effect status window"},
    {"ReplyHooks::RecFX_Action", "the effect status window"},
    {"ReplyHooks::MidiExclRec", "the effect algorithm catalogue tool"},
    {"ReplyHooks::Select_ProgramChannel", "the program select window"},
    {"ReplyHooks::Exchange_FXBox", "the effect chain editor"},
    {"ReplyHooks::Copy_FXBox", "the effect chain editor"},
    {"ReplyHooks::ReceiveFX", "the effect chain editor"},
    {"DumpReq_Module::ShowStoredMultiSummary", "the main window's multi summary panel"},
    {"Load_Obj_from_File_Module::RefreshGrid", "the data file loader"},
    // Incoming MIDI.
    {"shiftPattern.setByKey", "the step pattern editor of the shift pattern chooser"},
    {"arpeggiator.setByKey", "the step pattern editor of the arpeggiator preset chooser"},
    {"organ.controllerUpdate", "the organ editor (RQ8Win), once it follows incoming controllers"},
    {"programSelect.incoming", "the program select window"},
    // Value texts.
    {"LabelFamilies::kEffectParameterName", "the effect chain editor"},
    {"LabelFamilies::kEffectChainCommon", "the effect chain editor"},
    // Windows' hooks for one another.
    {"Button_Class::Talk", "the spoken feedback of the buttons"},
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
