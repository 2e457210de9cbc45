#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class FXBoxSteps;
class LayerIntClass;

// Where replies and transfers reach parts of the program that live in other
// subsystems (editors, the effect and multi windows, the library). Each is
// set by its owner at start-up; an unset hook does nothing
// (a value-returning one gives the neutral value), so the transfer engines
// never depend on a window that is not there.
namespace ReplyHooks {

// A model this version refuses: tell the user, then quit.
inline std::function<void(const QString& text)> RefuseModel;
// A modal note to the user (the wrong-size reply warning).
inline std::function<void(const QString& text)> ShowMessage;
// Asked when the same object stayed unanswered twice: true to ask again.
inline std::function<bool(const QString& question)> AskYesNo;

// Windows that follow acknowledgements.
inline std::function<void()> WinCopyZone_completed;
inline std::function<int()> RecFX_FlagX; // the effect status window's code; unset: window not up
inline std::function<void()> RecFX_Action;
inline std::function<bool()> RecMLT_ON;
inline std::function<void(const MemoryBlock& reply)> Handle_Err_Multi;
inline std::function<void(const QByteArray& text)> MidiExclRec; // effect-catalogue tool
inline std::function<void(int channel)> Select_ProgramChannel;

// The multi receive window (zone copy) and the multi and global settings editors.
inline std::function<int()> RecMLT_FlagX; // the mode the window was opened in
inline std::function<void(const QString& text)> RecMLT_Stat;
inline std::function<void(int zone)> RecMLT_ZoneArrived; // takes the zone as Exchange_A and runs Action
inline std::function<void(const QString& text)> SetupWin_Status;
inline std::function<void(bool noDump)> SetupWin_Set_No_Dump;
inline std::function<void()> MasterNQX_Display_MIDI;
inline std::function<void()> MasterNQX_Display_EDIT;
// The main window's zone strips: one five-value record per zone shown.
inline std::function<void(const std::vector<std::array<int64_t, 5>>& zones)> ShowZoneSummary;

// Effect-box exchange and paste.
inline std::function<FXBoxSteps*()> Exchange_FXBox;
inline std::function<FXBoxSteps*()> Copy_FXBox;
inline std::function<void(int code, int boxA, int boxB)> ReceiveFX;

// Program windows (the main window's channel picker and program panel, the
// program common window's layer strip, the info window, the mixer sweep).
struct LayerSummaryButton {
    QByteArray name; // 20 bytes as received
    int keyLow = 0;
    int keyHigh = 0;
    int asr[6] = {};
    QString gain;
    int keymap1 = 0;
    int keymap2 = 0; // 0: no second keymap
    int fxMode = 0;
    int alt = 0;
};
inline std::function<void(int layer, const LayerSummaryButton& button)> ShowLayerSummary;
inline std::function<void(int channel, const QString& caption)> SetChannelCaption;
inline std::function<void(const QStringList& lines, int catM, int catS)> ShowProgramPanel;
inline std::function<void(int number)> DisplayProgramProperty;
inline std::function<void(int channel)> Request_Mixer; // the mixer's sweep over the channels
inline std::function<int()> VinfoP_C_CHAN;             // the channel the info window shows
inline std::function<void()> Display_IP_FromDump;
inline std::function<void()> Display_VP_FromDump;
// The channel's decoded info pages and control map (the virtual parameter tables).
inline std::function<void(int channel, const MemoryBlock& block)> Decode_IP;
inline std::function<void(int channel, const MemoryBlock& block)> Decode_VP;

// Received objects.
inline std::function<void()> RepaintProgramList;
inline std::function<void()> RepaintMultiList;
inline std::function<void(const MemoryBlock& image)> DebugObject;

// Algorithm window and layer page: the window's in/out buttons from the
// layer and its diagram; the layer page's DSP panel and diagram; the list.
inline std::function<void(const LayerIntClass& layer)> RefreshAlgWin;
inline std::function<void(int channel, int layer)> RefreshLayerDSP;
inline std::function<void()> RedrawAlgGrid;

// The completion step of a transfer window (kind, channel, layer, object number).
inline std::function<void(int functionX, int chanX, int layerX, int prNo)> TransferCompleted;

// Calls hook with args when it is set.
template <class Hook, class... Args> void Call(const Hook& hook, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
}

} // namespace ReplyHooks
