#include "state/Win_Manage_Module.h"

#include "state/MacModule.h"
#include "platform/Canvas.h"
#include "platform/CommandNames.h"
#include "platform/UserPrompt.h"

#include <QKeyEvent>
#include <QWidget>

namespace Win_Manage_Module {

namespace {

// The windows of the clean-up table in the mode change's closing order.
const char* const kCleanUpWindows[] = {
    "SetupWin",
    "SetupSel",
    "AlgBank",
    "PatIntEdit",
    "PatVelEdit",
    "PatShiftEdit",
    "ArpSelect",
    "ArpLib",
    "CCSLib",
    "FXWin",
    "FXMore",
    "FXMODWin",
    "FXSelect",
    "FXSelectPstID",
    "WinCopyFXBox",
    "AlgWin",
    "WinCopyZone",
    "PrgCOMM",
    "KeyZones",
    "RQ8Win",
    "VelZones",
    "LAYR",
    "LayMix",
    "LFAVORG",
    "WhatPlay",
    "LRMAKE",
    "LRARR",
    "ProgProp",
    "WinCopyLayer",
    "KeyMSel",
    "ArpEdit",
    "MultiFX",
    "ccsWin",
};

static_assert(std::size(kCleanUpWindows) == kCleanUpRows);

} // namespace

const char* CleanUpWindow(int row) {
    return (row < 1 || row > int(std::size(kCleanUpWindows))) ? "" : kCleanUpWindows[row - 1];
}

bool AskToSaveSetup() {
    return Platform::AskUser(Platform::NoWindow, QObject::tr("The multi has been edited and is not stored in the instrument. "
                                         "Leave multi mode without storing it?"));
}

const EditOps* CurrentEditOps() {
    if (FRMcur == 1)
        return (NQ1_Mode == 0 || NQ1_Mode == 1) ? &MainEditOps[size_t(NQ1_Mode)] : nullptr;
    const auto it = EditorEditOps.find(FRMcur);
    return it == EditorEditOps.end() ? nullptr : &it->second;
}

const std::function<void()>* EditOp(const EditOps& ops, const QString& letter) {
    if (letter == QLatin1String("c"))
        return &ops.copy;
    if (letter == QLatin1String("p"))
        return &ops.paste;
    if (letter == QLatin1String("w"))
        return &ops.write;
    if (letter == QLatin1String("r"))
        return &ops.rename;
    return nullptr;
}

void FRM_Function(const QString& command) {
    const EditOps* ops = CurrentEditOps();
    if (!ops)
        return;
    const std::function<void()>* op = EditOp(*ops, command);
    if (op && *op)
        (*op)();
}

QString KeyCodeText(const QKeyEvent& event) {
    return Platform::KeyText(event);
}

bool Win_Key_Down(QWidget* window, int context1, int context2, const QString& key, bool commandKey) {
    // A key without text (Ctrl, Shift held alone) is no note and no command.
    if (key.isEmpty())
        return false;
    const int code = key.at(0).unicode();
    // Ctrl+W's text off the Mac is its control character, whichever MIDI path
    // the start-up chose: the window closes and no note plays.
    if (commandKey && code == 23 && window) {
        window->close();
        return true;
    }
    if (MacModule::MACX && commandKey && (code == 87 || code == 119) && window)
        window->close();
    // Elsewhere Ctrl+W closes the window as Cmd+W does on the Mac; its text is
    // the control character, which plays no note.
    if (!MacModule::MACX && commandKey && (code == 87 || code == 119 || code == 23) && window) {
        window->close();
        return true;
    }
    switch (code) {
    case 3:
    case 13:
    case 28:
    case 29:
    case 30:
    case 31:
        return ActiveControlKeyDown ? ActiveControlKeyDown(context1, context2, key) : true;
    case 27:
        if (window)
            window->close();
        return true;
    default:
        Commands::Run(Commands::Names::PianoPlayKey, key);
        return true;
    }
}

} // namespace Win_Manage_Module
