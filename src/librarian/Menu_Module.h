#pragma once

#include <QPoint>

#include <cstdint>

class QObject;
class QWidget;

// The bank list's pop-up menus of the main window: the file and MIDI menus of
// the program and multi banks and the bank commands they carry out.
namespace Menu_Module {

// Positions handed to the last context-menu request; nothing reads them.
inline int CurX = 0;
inline int CurY = 0;

// Program bank menus: bank is the current program's number div 128.
void PopUpPrgFile(int64_t bank, QPoint at);
void PopUpPrgMIDI(int64_t bank, QPoint at);
// One program bank command by its tag: 200 receive, 300 transmit, 500 load
// a user bank file, 600 save one, 700 empty the bank, 900 the program loader.
void HandlerPopUpBank(int64_t bank, int tag);
// Empties the programs bank*128+1 .. bank*128+128 of the local store, after
// asking; false when the user said no.
bool InitializeProgramBank(int64_t bank);

// Multi bank menus.
void PopUpSetupFile(QPoint at);
void PopUpSetupMIDI(QPoint at);
// 2 receive, 3 transmit, 5 load a multi bank file, 6 save one, 7 empty the
// bank, 8 the multi arrangement window.
void HandlerPopUpSetupBank(int tag);
bool InitializeSetupBank();

// The context menu of one program of the bank list (number, and the click
// position kept in CurX/CurY); the menu opens at the mouse pointer over the
// owner's window. Returns the tag chosen, 0 when none or when the window went
// under the menu (the caller carries out 6, rename in place).
int PopUpPrgInBank(QWidget* owner, int64_t number, int x, int y);
// 1 copy, 2 paste/write, 3 save as arrangement, 4 load/write from file,
// 5 delete, 9 info page, 10 add to the library, 11 program properties.
// owner: the window that asked (its questions show over it).
void HandlerPopUpInBank(int tag, int64_t number, QObject* owner = nullptr);
// The same for one multi: 1 copy, 2 paste/write, 3 save arrangement,
// 4 load/write arrangement, 5 delete (6, rename, is the caller's).
int PopUpSetupInBank(QWidget* owner, int64_t id, int x, int y);
void HandlerPopUpSetupInBank(int tag, int64_t id, QObject* owner = nullptr);

// After a bank file was loaded into the store (its file kind): the lists
// are repainted and the user is offered to transmit the bank.
void AfterBankLoad(int fileKind);

// The main window's FILE and MIDI buttons: the menu of the bank shown.
void PopUpMainFile(QPoint at);
void PopUpMainMIDI(QPoint at);

// The editors' background menu off macOS: its one entry switches the
// window's full screen on or off.
void PopNAMM(QWidget* window, QPoint at);

} // namespace Menu_Module
