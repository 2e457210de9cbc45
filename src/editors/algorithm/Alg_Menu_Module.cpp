/*
 * Offers the algorithm bank commands as two popup menus, one for files and one for MIDI transfers.
 * Each Pop function builds its menu, runs it at the given point and passes the resulting tag to
 * the matching action, which calls the file module or runs a named command.
 */
#include "editors/algorithm/Alg_Menu_Module.h"

#include "files/NQ1_File_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"

namespace Alg_Menu_Module {

MenuTree FileMenu() {
    MenuTree m;
    m.entries = {MenuEntry::Item(QStringLiteral("Save Algorithm Bank As..."), kSaveBank),
                 MenuEntry::Item(QStringLiteral("Load Algorithm Bank"), kLoadBank)};
    return m;
}

// Built anew for each popup, so an entry appears or goes as its command is bound or not; with none
// bound the menu is empty.
MenuTree MidiMenu() {
    namespace N = Commands::Names;
    // The transfers are offered while their dialogs are there to run them.
    MenuTree m;
    if (Commands::IsBound(N::ReceiveAlgorithmFactory))
        m.entries.push_back(
            MenuEntry::Item(QStringLiteral("Receive Algorithm Factory Bank"), kReceiveFactory));
    if (Commands::IsBound(N::ReceiveDataAlgorithms))
        m.entries.push_back(MenuEntry::Item(QStringLiteral("Receive Algorithm User Bank"), kReceiveUser));
    if (Commands::IsBound(N::TransmitDataAlgorithms))
        m.entries.push_back(MenuEntry::Item(QStringLiteral("Send Algorithm Bank"), kSendBank));
    return m;
}

// A tag that matches neither entry does nothing.
void FileAction(int tag) {
    if (tag == kSaveBank)
        NQ1_File_Module::Save_Bank_Obj(1, true, QString());
    else if (tag == kLoadBank)
        NQ1_File_Module::LoadTo_Bank_Alg_File(true, QString());
}

void MidiAction(int tag) {
    namespace N = Commands::Names;
    // The factory bank is the ids 1 to 4095, the user bank 4096 to 8191.
    if (tag == kReceiveFactory)
        Commands::Run(N::ReceiveAlgorithmFactory);
    else if (tag == kReceiveUser)
        Commands::Run(N::ReceiveDataAlgorithms);
    else if (tag == kSendBank)
        Commands::Run(N::TransmitDataAlgorithms);
}

// Only the owner and the position x, y are used; the two unnamed numbers are ignored.
void PopAlgFile(QWidget* owner, int, int, int x, int y) {
    FileAction(FileMenu().Exec(owner, QPoint(x, y)));
}

void PopAlgMidi(QWidget* owner, int, int, int x, int y) {
    MidiAction(MidiMenu().Exec(owner, QPoint(x, y)));
}

} // namespace Alg_Menu_Module
