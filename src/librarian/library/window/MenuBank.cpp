/*
 * Keeps the librarian's menu bar as one constant table and hands it to the WindowMenuBar base. A
 * row gives the name of the menu it belongs to, its own name, its kind, its caption and its
 * shortcut; the top menus belong to no menu and leave the first field empty. CommandNames walks
 * the same table, so a command added to it appears both in the bar and in the list of names. The
 * librarian window finds entries by these names to bind, hide, grey or retitle them, so a name
 * changed here has to change there too.
 */
#include "librarian/library/window/MenuBank.h"

#include <iterator>

namespace {

using K = Platform::MenuItem::Kind;
using Row = Platform::MenuBar::Row;

// One row per item in display order; a menu's rows follow it.
const Row kRows[] = {
    {"", "", "FileMenu", K::Menu, "File", ""},
    {"FileMenu", "", "FileSeparator2", K::Separator, "-", nullptr},
    {"FileMenu", "", "FileQuit", K::Command, "Exit", ""},

    {"", "", "BankMenu", K::Menu, "&Bank", ""},
    {"BankMenu", "", "mnuBankCopy", K::Command, "Copy", "Cmd+C"},
    {"BankMenu", "", "mnuBankPaste", K::Command, "Paste", "Cmd+V"},
    {"BankMenu", "", "mnuBankRename", K::Command, "Rename", "Cmd+N"},
    {"BankMenu", "", "UntitledSeparator", K::Separator, "-", nullptr},
    {"BankMenu", "", "mnuBankSelectAll", K::Command, "Select All", "Cmd+A"},
    {"BankMenu", "", "UntitledSeparator0", K::Separator, "-", nullptr},
    {"BankMenu", "", "mnuBankDelete", K::Command, "Delete", "Cmd+D"},
    {"BankMenu", "", "mnuBankEdit", K::Command, "Edit Program From Bank", "Cmd+E"},
    {"BankMenu", "", "SpacerMenu1", K::Separator, "-", nullptr},
    {"BankMenu", "", "mnuBankLoadUserBank", K::Command, "Load User Bank Data", "Cmd+Shift+O"},
    {"BankMenu", "", "mnuBankSaveUserBank", K::Command, "Save User Bank Data As", "Cmd+Shift+S"},

    {"", "", "LibrarianMenu", K::Menu, "Librarian", ""},
    {"LibrarianMenu", "", "mnuLibCopy", K::Command, "Copy", "Cmd+Shift+Option+C"},
    {"LibrarianMenu", "", "mnuLibPaste", K::Command, "Paste", "Cmd+Shift+Option+V"},
    {"LibrarianMenu", "", "mnuLibCut", K::Command, "Cut", "Cmd+Shift+Option+X"},
    {"LibrarianMenu", "", "mnuLibDelete", K::Command, "Delete", "Cmd+Shift+Option+D"},
    {"LibrarianMenu", "", "UntitledSeparator1", K::Separator, "-", nullptr},
    {"LibrarianMenu", "", "mnuLibSelectAll", K::Command, "Select All", "Cmd+Shift+A"},
    {"LibrarianMenu", "", "UntitledSeparator3", K::Separator, "-", nullptr},
    {"LibrarianMenu", "", "mnuLibEdit", K::Command, "Edit Program From Lib", "Cmd+Shift+Option+E"},
    {"LibrarianMenu", "", "mnuLibRename", K::Command, "Rename Program", "Cmd+Shift+Option+N"},
    {"LibrarianMenu", "", "UntitledMenu3", K::Separator, "-", nullptr},
    {"LibrarianMenu", "", "mnuLibNew", K::Command, "New Library", ""},
    {"LibrarianMenu", "", "UntitledMenu2", K::Separator, "-", nullptr},
    {"LibrarianMenu", "", "mnuLibClearCat", K::Command, "Clear Category", ""},
    {"LibrarianMenu", "", "UntitledMenu1", K::Separator, "-", nullptr},
    {"LibrarianMenu", "", "mnuLibLoad", K::Command, "Load Library File", ""},
    {"LibrarianMenu", "", "mnuLibSave", K::Command, "Save Library File As", ""},
    {"LibrarianMenu", "", "UntitledMenu0", K::Separator, "-", nullptr},
    {"LibrarianMenu", "", "mnuLibLoadFromBank", K::Command, "Load From User Bank Data", ""},
    {"LibrarianMenu", "", "mnuLibImportFromFile", K::Command, "Import From Program Bank File", ""},

    {"", "", "MIDIMenu", K::Menu, "MIDI", ""},
    {"MIDIMenu", "", "MidiReceiveUserBank", K::Command, "Receive User Bank", "Cmd+R"},
    {"MIDIMenu", "", "MidiTransmitUserBank", K::Command, "Transmit User Bank", "Cmd+T"},
    {"MIDIMenu", "", "UntitledSeparator2", K::Separator, "-", nullptr},
    {"MIDIMenu", "", "MIDIMidiSetup", K::Command, "MIDI Setup", "Cmd+M"},

    {"", "", "Options", K::Menu, "Options", ""},
    {"Options", "", "OptionsPiano", K::Command, "Mouse Piano", "Cmd+P"},

    {"", "", "HelpMenu", K::Menu, "Help", ""},
    {"HelpMenu", "", "HelpHelpOnLine", K::Command, "Help On-Line", ""},
};

} // namespace

// The row count comes from the array itself, so rows can be added or taken out without a second
// number to keep in step. The table has static storage and outlives the bar built from it.
MenuBank::MenuBank() : WindowMenuBar(kRows, std::size(kRows)) {}

// Filters the table by kind, so menus and separators are left out: the File menu gives FileQuit
// alone, the Bank menu its eight commands. The order is that of the rows, and the list is built
// anew on each call.
std::vector<QString> MenuBank::CommandNames() {
    std::vector<QString> names;
    for (const Row& r : kRows)
        if (r.kind == K::Command)
            names.push_back(QString::fromLatin1(r.name));
    return names;
}
