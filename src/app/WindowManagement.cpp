#include "app/WindowManagement.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/performance/Arp_Module.h"
#include "editors/performance/CCS_Module.h"
#include "editors/program/VinfoP.h"
#include "files/NQ1Class.h"
#include "librarian/CommandModule.h"
#include "midi/DumpReq_Module.h"
#include "midi/ProtocolCodes.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "params/New_SetupModule.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"

#include <QObject>

#include <cstring>

namespace Win_Manage_Module {

bool AskToSaveSetup() {
    return Platform::AskUser(QObject::tr("The multi has been edited and is not stored in the instrument. "
                                         "Leave multi mode without storing it?"));
}

void Program_Info() {
    namespace D = Declaration_Module;
    const int channel = D::CUR_CHANNEL;
    if (channel < 0 || channel > 15)
        return;
    if (!CommandModule::Loaded_PN) {
        CommandModule::Select_Program(channel, 1, false);
        CommandModule::Loaded_PN = 1;
    }
    const int number = D::CUR_Prg[size_t(channel)];
    if (number == 0)
        return;
    VinfoP::ShowForProgram(number, channel);
}

void Write_Program() {
    namespace D = Declaration_Module;
    if (NQ1_Mode != 0 && NQ1_Mode != 1)
        return;
    const int channel = D::CUR_CHANNEL;
    if (channel < 0 || channel > 15)
        return;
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
    if (number < kFirstUserSlot) {
        Platform::TellUser(QObject::tr("%1 %2 is a factory slot; a copy is pasted only into user slots "
                                       "(%3 and up).")
                               .arg(QString::fromLatin1(kind))
                               .arg(number)
                               .arg(kFirstUserSlot));
        return false;
    }
    return !occupied || Platform::AskUser(QObject::tr("%1 %2 holds an object. Replace it with the copy and "
                                                      "write it to the instrument?")
                                              .arg(QString::fromLatin1(kind))
                                              .arg(number));
}

void pasteProgram(int number) {
    const QByteArray record = Commands::Call(Commands::Names::ProgramCopiedText).value_or(QByteArray());
    const auto& store = Declaration_Module::NQ1OBJ;
    ObjProgramClass* stored = store ? NQ1Class::At(store->Program, number) : nullptr;
    if (record.isEmpty() || !stored)
        return;
    // Read whole before the slot changes: a copy that does not read leaves it as it was.
    ObjProgramClass copy;
    copy.U_Format_PRG(record);
    if (!copy.OK()) {
        Platform::TellUser(
            QObject::tr("The copied program could not be read; program %1 was left as it was.").arg(number));
        return;
    }
    if (!mayReplace("Program", number, stored->OK()))
        return;
    stored->DATA = copy.DATA;
    stored->Send_ROM(number, true);
}

void pasteMulti(int number) {
    const QByteArray record = Commands::Call(Commands::Names::CopyBuffer, 'M').value_or(QByteArray());
    const auto& store = Declaration_Module::NQ1OBJ;
    ObjMultiClass* stored = store ? NQ1Class::At(store->Multi, number) : nullptr;
    if (record.isEmpty() || !stored)
        return;
    ObjMultiClass copy;
    if (!copy.U_Format_STP(record) || !copy.OK()) {
        Platform::TellUser(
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

struct CleanUpRow {
    const char* window;
    bool* flag;
    int* count;
};

// Closing order of the mode change; a window's close event clears its flag,
// so a row that an earlier close has already closed is skipped.
const CleanUpRow kCleanUp[] = {
    {"SetupWin", &D::Setup_Win, nullptr},
    {"SetupSel", nullptr, &D::SetupSel_Win},
    {"AlgBank", nullptr, &D::ALGBank_Win},
    {"PatIntEdit", nullptr, &D::PatIntEdit_win},
    {"PatVelEdit", nullptr, &D::PatVelEdit_win},
    {"PatShiftEdit", nullptr, &D::PatShiftEdit_win},
    {"ArpSelect", &D::ArpSelect_win, nullptr},
    {"ArpLib", &Arp_Module::ArpLib_on, nullptr},
    {"CCSLib", &CCS_Module::CCSLib_on, nullptr},
    {"FXWin", nullptr, &D::FXWin_Win},
    {"FXMore", nullptr, &D::FXMore_Win},
    {"FXMODWin", nullptr, &D::FXMODWin_Win},
    {"FXSelect", nullptr, &D::FXSelect_Win},
    {"FXSelectPstID", nullptr, &D::FXSelectPstID_Win},
    {"WinCopyFXBox", nullptr, &D::WinCopyFXBox_Win},
    {"AlgWin", nullptr, &D::ALG_Win},
    {"WinCopyZone", &D::WinCopyZone_Win, nullptr},
    {"PrgCOMM", &D::PrgCOMM_Win, nullptr},
    {"KeyZones", nullptr, &D::KeyZones_Win},
    {"RQ8Win", &D::RQ8Win_win, nullptr},
    {"VelZones", nullptr, &D::VelZones_Win},
    {"LAYR", &D::LAYR_Win, nullptr},
    {"LayMix", nullptr, &D::LayMix_Win},
    {"LFAVORG", nullptr, &D::LFAVORG_Win},
    {"WhatPlay", nullptr, &D::WhatPlay_Win},
    {"LRMAKE", nullptr, &D::LRMake_Win},
    {"LRARR", nullptr, &D::LRARR_Win},
    {"ProgProp", nullptr, &D::ProgProp_Win},
    {"WinCopyLayer", nullptr, &D::WinCopyLayer_Win},
    {"KeyMSel", nullptr, &D::KeyMSel_win},
    {"ArpEdit", &D::ArpEdit_ON, nullptr},
    {"MultiFX", &New_SetupModule::MultiFX_ON, nullptr},
    {"ccsWin", &CCS_Module::ccsWin_ON, nullptr},
};
static_assert(std::size(kCleanUp) == 33);

} // namespace

bool CleanUpFlagOpen(int row) {
    if (row < 1 || row > int(std::size(kCleanUp)))
        return false;
    const CleanUpRow& r = kCleanUp[row - 1];
    return r.flag ? *r.flag : *r.count >= 1;
}

const char* CleanUpWindow(int row) {
    return (row < 1 || row > int(std::size(kCleanUp))) ? "" : kCleanUp[row - 1].window;
}

void CloseByCleanUpName(const char* window) {
    for (int row = 1; row < int(CleanUpClose.size()); ++row)
        if (std::strcmp(CleanUpWindow(row), window) == 0) {
            if (CleanUpFlagOpen(row) && CleanUpClose[size_t(row)])
                CleanUpClose[size_t(row)]();
            return;
        }
}

void CleanUp() {
    for (int row = 1; row <= int(std::size(kCleanUp)); ++row) {
        // A window that bound no close has no way to close: its flag stays.
        if (CleanUpFlagOpen(row) && CleanUpClose[size_t(row)])
            CleanUpClose[size_t(row)]();
    }
}

} // namespace Win_Manage_Module
