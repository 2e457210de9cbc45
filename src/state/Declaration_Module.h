#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

class NQ1Class;
class MasterClass;
class FXChainClass;
class ChordClass;
class Picture;

// Shared editor state that every part of the program reads and assigns by
// name. Values hold their load values until the start-up sequence runs.
namespace Declaration_Module {

// Current selection.
inline int CUR_CHANNEL = 0;             // program mode: MIDI channel 0..15; multi mode: zone 0..15
inline int CUR_LAYER = 0;               // 0..31, shown as CUR_LAYER + 1
inline std::array<int, 17> CUR_Prg{};   // program selected per channel 0..15; element 16 unused
inline int CUR_SetNo = 0;               // multi being edited; above 4095 a user multi
inline int CUR_MULTI = 0;               // the instrument's current multi, from the master edit block
inline std::array<bool, 16> RQ8_MODE{}; // channel's edit program is an organ program
inline int MSC_channel = 0;
inline int Cur_FXChain = 0;
inline int Cur_FXChannel = 0;
inline int Cur_LayerPlus = 0;

// Global objects, created by the start-up sequence and kept until shut-down.
inline std::shared_ptr<NQ1Class> NQ1OBJ;
inline std::shared_ptr<MasterClass> NQ1MASTER;
inline std::array<std::shared_ptr<FXChainClass>, 501> NQ1Chain{};
// Set by the start-up: an edit chain is made on its first use (most of the
// 501 are never touched). Until then a null slot hands out nothing.
inline bool NQ1ChainOnDemand = false;
inline std::shared_ptr<ChordClass> Chord;
inline QStringList NQ1_File_Hist;
inline std::shared_ptr<Picture> FxPimg;
inline bool FxPimgOK = false;
inline QString NL;

// Open-window flags: set while the window is open, tested before any code
// touches the window, so model code never creates a window by accident.
inline bool PrgCOMM_Win = false;
inline int VinfoP_Win = 0;
inline int DebNRPN_win = 0; // the edit-message log is open
inline int Slid_Win = 0;
inline bool LAYR_Win = false;
inline int WinCopyLayer_Win = 0;
inline int LRMake_Win = 0;
inline int LRARR_Win = 0;
inline int LayMix_Win = 0;
inline int LFAVORG_Win = 0;
inline bool RQ8Win_win = false;
inline int ALG_Win = 0;
inline int ALGBank_Win = 0;
inline bool Setup_Win = false;
inline int SetupSel_Win = 0;
inline int KeyZones_Win = 0;
inline int VelZones_Win = 0;
inline bool WinCopyZone_Win = false;
inline int Master_AFX_win = 0;
inline int MasterTab_Win = 0;
inline int FXWin_Win = 0;
inline int FXMore_Win = 0;
inline int FXSelect_Win = 0;
inline int FXSelectPstID_Win = 0;
inline int WinCopyFXBox_Win = 0;
inline int FXMODWin_Win = 0;
inline bool ArpEdit_ON = false;
inline bool ArpSelect_win = false;
inline int PatShiftEdit_win = 0;
inline int PatVelEdit_win = 0;
inline int PatIntEdit_win = 0;
inline int MixerP_Win = 0;
inline bool CC_Control_Win = false;
inline int ProgProp_Win = 0;
inline int KeyMSel_win = 0;
inline int SongSelect_Win = 0;
inline int NoteCatch_Win = 0; // set on activation, not on opening
inline int VeloCatch_Win = 0; // set on activation, not on opening
inline int WhatPlay_Win = 0;
// Which window shows incoming notes: 0 none, 1 program common window, 2 multi
// editor, 3 main window in multi mode.
inline int Accept_Note = 0;

// Switches.
inline bool GONOT = false;           // while true, edits are stored and shown but not sent
inline bool Double_Click_ON = false; // double-click detector of the owner-drawn grids
inline int OKSelect = 0;             // last message box answer: 0 Cancel, 1 Yes, 2 No

// Keyboard play and values carried by the preferences file.
inline int MIDIVolume = 0; // note velocity 0..127
inline int Octave = 0;     // lowest note of the computer keyboard, steps of 12 in 0..120
inline std::array<int, 51> TransPar{};
inline QString CubasePatchFileName;
inline QString CakePatchFileName;
inline std::array<QString, 101> sss{}; // preferences file lines while read or written: slot n-1 is line n

// Navigation code of a typed key (first character of its key text): 100 Enter
// or Return, 999 Escape, -1 left or down, 1 right or up, -999 any other key.
int Select_Key(const QString& key);

} // namespace Declaration_Module
