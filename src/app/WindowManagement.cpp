/*
 * Carries out program and multi actions for the editors and closes their windows as a group.
 * StartUp binds the functions to command names, through which other code reaches them. The program
 * functions work on the current channel in Declaration_Module, while a paste goes from the copy
 * buffer through a check into the stored object and on to the instrument. Closing relies on two
 * parallel tables: the open flags here and the close hooks in CleanUpClose, matched by row number.
 */
#include "app/WindowManagement.h"

#include "editors/layer/LAYR.h"
#include "editors/organ/RQ8Win.h"
#include "editors/performance/Arp_Module.h"
#include "editors/performance/CCS_Module.h"
#include "editors/program/PrgCOMM.h"
#include "editors/program/VinfoP.h"
#include "files/NQ1Class.h"
#include "librarian/CommandModule.h"
#include "midi/DumpReq_Module.h"
#include "midi/ProtocolCodes.h"
#include "model/EditObjects.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "model/WriteStore.h"
#include "params/New_SetupModule.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"

#include <QObject>

#include <cstring>

namespace Win_Manage_Module {

void Program_Info() {
    namespace D = Declaration_Module;
    const int channel = D::CUR_CHANNEL;
    if (channel < 0 || channel > 15)
        return;
    // Runs only while Loaded_PN is zero; setting it afterwards keeps later calls from selecting
    // program 1 again.
    if (!CommandModule::Loaded_PN) {
        CommandModule::Select_Program(channel, 1, false);
        CommandModule::Loaded_PN = 1;
    }
    // Read after the selection above, so a number changed there is the one shown.
    const int number = D::CUR_Prg[size_t(channel)];
    if (number == 0)
        return;
    VinfoP::ShowForProgram(number, channel);
}

void Edit_Program(int channel, bool show) {
    if (channel < 0 || channel > 15)
        return;
    namespace D = Declaration_Module;
    // The switch comes first because the steps below work from CUR_CHANNEL, not from the argument.
    if (channel != D::CUR_CHANNEL)
        CommandModule::Select_ProgramChannel(channel);
    // The organ editor is tried first, and its false result hands over to the common window. With
    // show false neither opens, but the edit program is still brought in below.
    if (show && !RQ8Win::ShowForCurrentChannel())
        PrgCOMM::ShowForCurrentChannel();
    if (NQ1ProgClass* edit = EditObjects::Get().program(D::CUR_CHANNEL))
        edit->Bring_Program(D::CUR_CHANNEL);
}

void Write_Program() {
    namespace D = Declaration_Module;
    // Song mode, 2, has no program write and leaves here before anything is changed.
    if (NQ1_Mode != 0 && NQ1_Mode != 1)
        return;
    const int channel = D::CUR_CHANNEL;
    if (channel < 0 || channel > 15)
        return;
    // Program_Info treats 0 as no program, so the dialog is given a real number to propose.
    if (D::CUR_Prg[size_t(channel)] == 0)
        D::CUR_Prg[size_t(channel)] = 1;
    // The dialog proposes the channel's current program and takes the edit
    // program's name and categories.
    Commands::Run(Commands::Names::ProgramWriteDialog);
}

namespace {

constexpr int kFirstUserSlot = 4096;

// A paste writes at once: never into a factory slot, and into an occupied
// user slot only when the user says so.
bool mayReplace(const char* kind, int number, bool occupied) {
    // The refusals come before the question, so the user is not asked about a paste that cannot go
    // ahead. Number 4095 stops here, 4096 goes on.
    if (number < kFirstUserSlot) {
        Platform::TellUser(Platform::NoWindow, QObject::tr("%1 %2 is a factory slot; a copy is pasted only into user slots "
                                       "(%3 and up).")
                               .arg(QString::fromLatin1(kind))
                               .arg(number)
                               .arg(kFirstUserSlot));
        return false;
    }
    // Refused at once, as a write is: the slot would change here only.
    if (WriteStore::RefusedOffline(
            Platform::NoWindow,
            QObject::tr("%1 %2 was not pasted").arg(QString::fromLatin1(kind)).arg(number)))
        return false;
    // An empty slot gives true without a question; for an occupied one the user's answer is the
    // result.
    return !occupied || Platform::AskUser(Platform::NoWindow, QObject::tr("%1 %2 holds an object. Replace it with the copy and "
                                                      "write it to the instrument?")
                                              .arg(QString::fromLatin1(kind))
                                              .arg(number));
}

void pasteProgram(int number) {
    const QByteArray record = Commands::Call(Commands::Names::ProgramCopiedText).value_or(QByteArray());
    const auto& store = Declaration_Module::NQ1OBJ;
    // Stays null when there is no store, and the test below then ends the paste without a message.
    ObjProgramClass* stored = store ? NQ1Class::At(store->Program, number) : nullptr;
    if (record.isEmpty() || !stored)
        return;
    // Read whole before the slot changes: a copy that does not read leaves it as it was.
    ObjProgramClass copy;
    copy.U_Format_PRG(record);
    if (!copy.OK()) {
        Platform::TellUser(Platform::NoWindow,
            QObject::tr("The copied program could not be read; program %1 was left as it was.").arg(number));
        return;
    }
    if (!mayReplace("Program", number, stored->OK()))
        return;
    // The slot takes the new data before Send_ROM, which is called on the slot itself and not on
    // the copy.
    stored->DATA = copy.DATA;
    stored->Send_ROM(number, true);
}

// Follows the steps of pasteProgram, but the copy buffer is asked for kind 'M', and the unpacking
// reports its own success, tested along with OK().
void pasteMulti(int number) {
    const QByteArray record = Commands::Call(Commands::Names::CopyBuffer, 'M').value_or(QByteArray());
    const auto& store = Declaration_Module::NQ1OBJ;
    ObjMultiClass* stored = store ? NQ1Class::At(store->Multi, number) : nullptr;
    if (record.isEmpty() || !stored)
        return;
    ObjMultiClass copy;
    if (!copy.U_Format_STP(record) || !copy.OK()) {
        Platform::TellUser(Platform::NoWindow,
            QObject::tr("The copied multi could not be read; multi %1 was left as it was.").arg(number));
        return;
    }
    if (!mayReplace("Multi", number, stored->OK()))
        return;
    stored->DATA = copy.DATA;
    stored->Send_ROM(number, true);
}

} // namespace

void Editor_ROM_Functions(int objectType, int action, int number) {
    if (number < 1 || (objectType != kProgramObject && objectType != kMultiObject))
        return;
    const bool program = objectType == kProgramObject;
    switch (action) {
    case kRomCopy:
        // The hook is tested before the call; with none set, a copy request does nothing.
        if (DumpReq_Module::ShowRecR) {
            using Op = TransferOperation;
            DumpReq_Module::ShowRecR(codeOf(program ? Op::CopyStoredProgram : Op::CopyStoredMulti), -1, 0, 0,
                                     number);
        }
        break;
    case kRomPaste:
        if (program)
            pasteProgram(number);
        else
            pasteMulti(number);
        break;
    case kRomWrite:
        // The slot number is not passed on: the write dialogs are opened without it, though it
        // still had to pass the test at the top.
        if (program)
            Write_Program();
        else
            Commands::Run(Commands::Names::MultiWriteDialog);
        break;
    default:
        break;
    }
}

namespace {

namespace D = Declaration_Module;

// One window's open state, held either as a bool or as a count. Exactly one of the two pointers is
// set in a row, and CleanUpFlagOpen depends on that.
struct CleanUpRow {
    bool* flag;
    int* count;
};

// The open flags of the clean-up table's windows, row by row in the order of
// their names (CleanUpWindow); a window's close event clears its flag, so a
// row that an earlier close has already closed is skipped.
const CleanUpRow kCleanUp[] = {
    {&D::Setup_Win, nullptr}, // SetupWin
    {nullptr, &D::SetupSel_Win}, // SetupSel
    {nullptr, &D::ALGBank_Win}, // AlgBank
    {nullptr, &D::PatIntEdit_win}, // PatIntEdit
    {nullptr, &D::PatVelEdit_win}, // PatVelEdit
    {nullptr, &D::PatShiftEdit_win}, // PatShiftEdit
    {&D::ArpSelect_win, nullptr}, // ArpSelect
    {&Arp_Module::ArpLib_on, nullptr}, // ArpLib
    {&CCS_Module::CCSLib_on, nullptr}, // CCSLib
    {nullptr, &D::FXWin_Win}, // FXWin
    {nullptr, &D::FXMore_Win}, // FXMore
    {nullptr, &D::FXMODWin_Win}, // FXMODWin
    {nullptr, &D::FXSelect_Win}, // FXSelect
    {nullptr, &D::FXSelectPstID_Win}, // FXSelectPstID
    {nullptr, &D::WinCopyFXBox_Win}, // WinCopyFXBox
    {nullptr, &D::ALG_Win}, // AlgWin
    {&D::WinCopyZone_Win, nullptr}, // WinCopyZone
    {&D::PrgCOMM_Win, nullptr}, // PrgCOMM
    {nullptr, &D::KeyZones_Win}, // KeyZones
    {&D::RQ8Win_win, nullptr}, // RQ8Win
    {nullptr, &D::VelZones_Win}, // VelZones
    {&D::LAYR_Win, nullptr}, // LAYR
    {nullptr, &D::LayMix_Win}, // LayMix
    {nullptr, &D::LFAVORG_Win}, // LFAVORG
    {nullptr, &D::WhatPlay_Win}, // WhatPlay
    {nullptr, &D::LRMake_Win}, // LRMAKE
    {nullptr, &D::LRARR_Win}, // LRARR
    {nullptr, &D::ProgProp_Win}, // ProgProp
    {nullptr, &D::WinCopyLayer_Win}, // WinCopyLayer
    {nullptr, &D::KeyMSel_win}, // KeyMSel
    {&D::ArpEdit_ON, nullptr}, // ArpEdit
    {&New_SetupModule::MultiFX_ON, nullptr}, // MultiFX
    {&CCS_Module::ccsWin_ON, nullptr}, // ccsWin
};
// Stops the build when a row is added or dropped without the count following. Two swapped rows are
// not caught: one window's flag would then decide another window's close.
static_assert(std::size(kCleanUp) == kCleanUpRows);

} // namespace

// Rows count from 1 while the array counts from 0, so row 18 reads kCleanUp[17], the PrgCOMM flag.
// A row outside the table counts as closed.
bool CleanUpFlagOpen(int row) {
    if (row < 1 || row > int(std::size(kCleanUp)))
        return false;
    const CleanUpRow& r = kCleanUp[row - 1];
    // With flag null, count must be set, so it is read without a test; 1 or more means open.
    return r.flag ? *r.flag : *r.count >= 1;
}

void CloseByCleanUpName(const char* window) {
    // Element 0 of CleanUpClose belongs to no row, so the search starts at 1.
    for (int row = 1; row < int(CleanUpClose.size()); ++row)
        if (std::strcmp(CleanUpWindow(row), window) == 0) {
            if (CleanUpFlagOpen(row) && CleanUpClose[size_t(row)])
                CleanUpClose[size_t(row)]();
            // The first row with the name ends the search, even if its window was closed or had no
            // hook.
            return;
        }
}

// Has to run before a window calls one of these names. LayerEdit is bound straight to LAYR, the
// others to functions of this namespace.
void StartUp() {
    namespace N = Commands::Names;
    Commands::Register(N::ProgramInfo, nullptr, &Program_Info);
    Commands::Register(N::ProgramWrite, nullptr, &Write_Program);
    Commands::Register(N::ProgramEdit, nullptr, &Edit_Program);
    Commands::Register(N::LayerEdit, nullptr, &LAYR::Edit_ChannelLayer);
    Commands::Register(N::CloseByCleanUpName, nullptr, &CloseByCleanUpName);
    Commands::Register(N::CloseEditorWindows, nullptr, &CleanUp);
    Commands::Register(N::StoredObjectFunction, nullptr, &Editor_ROM_Functions);
}

void CleanUp() {
    // The flag is read afresh at each row, just before its close, because closing one window may
    // close others further down. The last row, 33, uses CleanUpClose[33], so that array needs at
    // least 34 elements.
    for (int row = 1; row <= int(std::size(kCleanUp)); ++row) {
        // A window that bound no close has no way to close: its flag stays.
        if (CleanUpFlagOpen(row) && CleanUpClose[size_t(row)])
            CleanUpClose[size_t(row)]();
    }
}

} // namespace Win_Manage_Module
