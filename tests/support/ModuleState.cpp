/*
 * Puts the program's shared state back when a test ends, so tests in one process do not meet each
 * other's leftovers. Snapshot goes through a long list of globals, adding to s_restore a function
 * that puts a slot back and to s_names the slot's full name. Reset deletes windows and closes
 * MIDI, then runs those functions in the order they were added, and last sees to the resources
 * folder and the pictures. A googletest listener calls it. Snapshot has to come before the first
 * Reset, as both lists are empty until then.
 */
#include "support/ModuleState.h"

#include "app/App.h"
#include "platform/WritesBeside.h"
#include "state/Declaration_Module.h"
#include "state/NewMLTModule.h"
#include "windows/frame/EditorWindow.h"
#include "app/Intr.h"
#include "app/PreferencesFile.h"
#include "state/Migration_Module.h"
#include "state/MacModule.h"
#include "debug/template_designer/TemplateFile.h"
#include "app/ShortCut_Module.h"
#include "app/WaitWin.h"
#include "state/Win_Manage_Module.h"
#include "debug/Debug_Module.h"
#include "debug/senders/TestXPM.h"
#include "debug/dumps/DebNewVP.h"
#include "debug/fxcatalogue/GetFXAlg.h"
#include "model/FXALGModule.h"
#include "editors/effects/FXMODWin.h"
#include "editors/effects/FXModControls.h"
#include "editors/effects/FXWin.h"
#include "editors/effects/FX_menu_Module.h"
#include "editors/effects/New_FXModule.h"
#include "editors/layer/fm/FM_Module.h"
#include "editors/layer/Copy_Module.h"
#include "editors/layer/Copy_ModuleBuffers.h"
#include "editors/layer/LayMix.h"
#include "editors/layer/Layer_Module.h"
#include "editors/layer/arrays/LRMAKE.h"
#include "editors/organ/RQ8Win.h"
#include "editors/master/MasterNQX.h"
#include "editors/master/New_MasterModule.h"
#include "librarian/SetupLoader.h"
#include "editors/multi/Setup_Menu_Module.h"
#include "editors/performance/Arp_Module.h"
#include "editors/performance/CCS_Module.h"
#include "editors/performance/CC_Controls.h"
#include "editors/performance/Key_Piano_Module.h"
#include "editors/performance/Mix_Module.h"
#include "editors/program/PrgCOMM.h"
#include "editors/program/ProgComm_Module.h"
#include "editors/program/VinfoP.h"
#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1_File_Module.h"
#include "files/QRT_FileM_Module.h"
#include "files/ROM_Obj_Module.h"
#include "files/Resource_Data_Module.h"
#include "librarian/AboutWin.h"
#include "librarian/CommandModule.h"
#include "librarian/Menu_Module.h"
#include "librarian/ObjectSelect_Module.h"
#include "librarian/ProgCont.h"
#include "librarian/ProgramLoader.h"
#include "librarian/SetProgCont.h"
#include "librarian/loader/NQ1LoadCont.h"
#include "librarian/loader/NQ1_Loader.h"
#include "midi/ClockWin.h"
#include "midi/Connection.h"
#include "librarian/library/Lib_Prg_Module.h"
#include "librarian/library/window/Prg_LIB.h"
#include "midi/DumpReq_Module.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MIDI_PC_Module.h"
#include "midi/M_BAR_PN.h"
#include "midi/M_REC.h"
#include "midi/M_REC_SM.h"
#include "midi/M_TRN.h"
#include "midi/Master_Module.h"
#include "midi/MidiTraffic.h"
#include "midi/Model_Module.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "midi/NRPN_Module.h"
#include "midi/ObjectModule.h"
#include "midi/Opcode_Module.h"
#include "midi/ReplyHooks.h"
#include "midi/SpoolClass.h"
#include "midi/StartUpHandshake.h"
#include "midi/StatWin.h"
#include "midi/Write_Module.h"
#include "model/InstrumentOperation.h"
#include "model/InstrumentPresence.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/Program_Banks_Module.h"
#include "params/Alg_Fun_Module.h"
#include "params/FX_Module.h"
#include "params/GEN_StrLayer_Module.h"
#include "params/LayerBoundsModule.h"
#include "ui/widgets/popups/MenuTree.h"
#include "params/ModToVP_module.h"
#include "params/New_ProgramModule.h"
#include "params/New_SetupModule.h"
#include "params/OrganHooks.h"
#include "params/ProgCommExtraModule.h"
#include "params/RQ_BoundsModule.h"
#include "params/VP_Module.h"
#include "params/VP_Module_Names.h"
#include "platform/Commands.h"
#include "platform/FileChooser.h"
#include "platform/Folders.h"
#include "platform/Platform.h"
#include "platform/ShutDown.h"
#include "platform/UserPrompt.h"
#include "platform/midi/MidiClient.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/KeyNames.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/canvas/ChordClass.h"
#include "ui/widgets/popups/ValueLists.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/JustCont.h"
#include "ui/widgets/values/ParameterControl.h"
#include "ui/widgets/values/ParameterLAYM.h"
#include "ui/widgets/virtual/VtXVirFMCont.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN.h"

#include <QFile>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ModuleState {

namespace {

// The functions Reset runs, front to back. They stay on the list after a run, so each must be fit
// to run again after the next test.
std::vector<std::function<void()>> s_restore;
// The names the completeness check looks up. They do not pair off with s_restore: one function may
// answer for several names, some functions have no name, and the names from kClearedByReset have
// no function.
std::vector<std::string> s_names;
// The resources folder as Snapshot found it. Reset goes back to it when a test has switched
// folders.
QString s_resources;
// This and the next counter hold what Pictures reported right after StartupPictures last ran.
// Reset compares both with the current values: a difference in either means the pictures are no
// longer the ones made there.
uint64_t s_pictureGeneration = 0;
uint64_t s_pictureMaskRuns = 0;

// Every picture read anew, with the masks the start-up gives them.
void StartupPictures() {
    // Forgetting comes first, since masks laid over pictures that already have them would give a
    // different result. The two counters are read last, so that they include this run and a Reset
    // after a test that left the pictures alone finds them equal.
    Pictures::ForgetAll();
    Pictures::ApplyStartupMasks(1, 13);
    s_pictureGeneration = Pictures::Generation();
    s_pictureMaskRuns = Pictures::StartupMaskRuns();
}

// The namespace aliases the restore list is written with.
const std::pair<const char*, const char*> kAliases[] = {
    {"D::", "Declaration_Module::"},
    {"W::", "Win_Manage_Module::"},
    {"M::", "MIDI_Module::"},
    {"N::", "NQ1_MIDI_Module::"},
};

// Writes out a leading alias, because the completeness check knows globals by their full names:
// W::FRMcur becomes Win_Manage_Module::FRMcur. A name with none of these prefixes comes back as it
// is. An alias used in Snapshot but not entered in kAliases would leave the short form on the
// list, and the check would report the global as missing.
std::string qualified(std::string name) {
    // rfind from position 0 can match only at the very start of the name. So the M:: entry leaves
    // MIDI_IO::NoteChannel alone, and nothing in the middle of a name is replaced.
    for (const auto& [alias, full] : kAliases)
        if (name.rfind(alias, 0) == 0)
            return full + name.substr(std::strlen(alias));
    return name;
}

// The closure holds the slot by reference and its present value by copy. The slot must therefore
// outlive the list, which a global does, and its type must be copyable, also because std::function
// accepts only copyable closures. What cannot be copied goes through restore() instead. T comes
// from the slot, so the way of comparing is settled at compile time.
template <class T> void keepNamed(T& slot, const char* name) {
    s_names.push_back(qualified(name));
    s_restore.push_back([&slot, initial = slot] {
        // Most slots are as they were: a compare reads, an assignment writes
        // (and makes resident) every page of the large tables after each test.
        if constexpr (std::is_trivially_copyable_v<T>) {
            // For a trivially copyable type equal bytes mean an equal value. Padding may differ
            // while the value does not, which costs one needless assignment and nothing more. If
            // the type is or holds a pointer, only the pointer is compared and put back, not what
            // it points to.
            if (std::memcmp(&slot, &initial, sizeof(T)) == 0)
                return;
        } else if constexpr (std::is_same_v<T, ProgramPageCache>) {
            // This type is not trivially copyable, so its bytes do not settle whether two values
            // are equal and its own comparison is used. Other types of that kind, such as a
            // QString, pass both tests by and are assigned at every reset.
            if (slot == initial)
                return;
        }
        // A copy and not a move, because the recorded value is needed again after the next test.
        slot = initial;
    });
}
// Puts the slot back to its value at the snapshot; the slot's name goes on
// the list the completeness check reads.
#define keep(slot) keepNamed(slot, #slot)

// A restore that is not a recorded value, and what it puts back.
void restore(std::initializer_list<const char*> names, std::function<void()> fn) {
    // One function may put back several globals, so every one of them is named here. These names
    // are typed by hand, unlike those the keep macro makes from the slot itself: renaming a global
    // means changing its text here too.
    for (const char* name : names)
        s_names.push_back(qualified(name));
    // The function is called at every reset, so it must not use up anything it has captured.
    s_restore.push_back(std::move(fn));
}

// What Reset() clears itself, by deleting the windows and closing MIDI
// before the recorded values go back.
const char* const kClearedByReset[] = {
    // Each window class's live instance: null once its window is deleted.
    "EditorWindow::s_live",
    "MIDI_IO::s_instance",
    "StatWin::s_instance",
    // The open MIDI connection: KillMIDI_OSX.
    "MIDI_OSX_Module::client",
    "MIDI_OSX_Module::outport",
    "MIDI_OSX_Module::MIDIOSXPortIN",
    "MIDI_OSX_Module::MIDIOSXPortKbd",
    "MIDI_OSX_Module::currentDest",
    "MIDI_OSX_Module::currentSource",
    "MIDI_OSX_Module::currentSourceKBD",
    "MIDI_OSX_Module::realSources",
    "MIDI_OSX_Module::realDestinations",
    "MIDI_OSX_Module::handshake",
    "MIDI_OSX_Module::portWatch",
    // What the input has received: NQ1_MIDI_Module::Reset.
    "NQ1_MIDI_Module::InstrumentInput",
    "NQ1_MIDI_Module::MINM",
    "NQ1_MIDI_Module::CC_DATA",
    "NQ1_MIDI_Module::MIDI_bn",
    "NQ1_MIDI_Module::MIDI_Pr",
    "NQ1_MIDI_Module::PRMC",
};

// Windows are deleted rather than closed: a close may only hide them, and a
// hidden window's timers would still fire into the next test.
void deleteLeftWindows() {
    // A window deletes the windows it owns with it: hold them by QPointer.
    std::vector<QPointer<QWidget>> left;
    // The pointers are gathered before the first delete, as deleting changes the set of top-level
    // widgets and one window may take others on the list with it. The QPointer of such a window is
    // then null and the loop below passes over it, where a plain pointer would lead to a second
    // delete.
    for (QWidget* w : QApplication::topLevelWidgets())
        left.emplace_back(w);
    for (const QPointer<QWidget>& w : left) {
        // Menus and menu bars belong to the program's bars, which keep them for the run.
        if (!w || qobject_cast<QMenu*>(w.data()) || qobject_cast<QMenuBar*>(w.data()))
            continue;
        // Deleted on the spot. With deleteLater the window would live on until events are handled,
        // and its destructor could then write to globals that have already been put back.
        delete w.data();
    }
}

// googletest calls OnTestEnd after the fixture's TearDown and destructor, so Reset does not pull
// windows away from a fixture still using them. It is called for a failed test as well.
class ResetListener : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { Reset(); }
};

} // namespace

// What a slot holds when this runs is what later tests start with, so no test may have changed
// anything yet. The entries run in the order written here, after Reset has deleted the windows and
// closed MIDI; the order counts only where two entries touch the same state. For a new global use
// keep if it can be copied and assigned, and restore() with its name written by hand if not.
void Snapshot() {
    // Both lists are started anew, so a second call replaces the recorded values. Added to the end
    // instead, the new functions would run after the old ones at every reset.
    s_restore.clear();
    // These names go on the list without a function, since Reset handles them by calls of its own.
    // Left out, they would be reported by the check as missing.
    s_names.assign(std::begin(kClearedByReset), std::end(kClearedByReset));
    s_resources = Platform::ResourcesFolder();
    // Run here so that the two picture counters hold real values before the first Reset compares
    // them.
    StartupPictures();
    // The menu bar is reached through a getter and a setter, so there is no variable for keep to
    // refer to. The getter's result is captured now and handed to the setter at each reset. The
    // prompt, the chooser and the outbound below follow the same pattern.
    restore({"App::MenuBar"}, [bar = App::MenuBar()] { App::SetMenuBar(bar); });
    // The start-up binds message boxes when no prompt is bound; a later test must not meet one.
    restore({"Platform::BoundUserPrompt"},
            [prompt = Platform::BoundUserPrompt()] { Platform::BindUserPrompt(prompt); });
    restore({"Platform::BoundFileChooser"},
            [chooser = Platform::BoundFileChooser()] { Platform::BindFileChooser(chooser); });
    // The start-up binds the MIDI side as the model's outbound; a later test meets what it had.
    restore({"ModelOutbound::bound"}, [outbound = ModelOutbound::bound()] { ModelOutbound::bind(outbound); });
    namespace D = Declaration_Module;
    // The macro turns its argument into text just as it is written, here D::CUR_CHANNEL, and
    // qualified() makes Declaration_Module::CUR_CHANNEL of it. That is why the alias must be
    // spelled as in kAliases.
    keep(D::CUR_CHANNEL);
    keep(D::CUR_LAYER);
    keep(D::CUR_Prg);
    keep(D::CUR_SetNo);
    keep(D::CUR_MULTI);
    keep(D::RQ8_MODE);
    keep(D::MSC_channel);
    keep(D::Cur_FXChain);
    keep(D::Cur_FXChannel);
    keep(D::Cur_LayerPlus);
    keep(D::NQ1OBJ);
    keep(D::NQ1MASTER);
    keep(D::NQ1Chain);
    keep(D::NQ1ChainOnDemand);
    keep(D::Chord);
    keep(D::NQ1_File_Hist);
    keep(D::FxPimg);
    keep(D::FxPimgOK);
    keep(D::NL);
    // Reset has deleted the left windows before these values go back. Whatever a window's
    // destructor writes to such a slot is therefore overwritten and does not reach the next test.
    keep(D::PrgCOMM_Win);
    keep(D::VinfoP_Win);
    keep(D::Slid_Win);
    keep(D::LAYR_Win);
    keep(D::WinCopyLayer_Win);
    keep(D::LRMake_Win);
    keep(D::LRARR_Win);
    keep(D::LayMix_Win);
    keep(D::LFAVORG_Win);
    keep(D::RQ8Win_win);
    keep(D::ALG_Win);
    keep(D::ALGBank_Win);
    keep(D::Setup_Win);
    keep(D::SetupSel_Win);
    keep(D::KeyZones_Win);
    keep(D::VelZones_Win);
    keep(D::WinCopyZone_Win);
    keep(NewMLTModule::RecMLT_ON);
    keep(D::Master_AFX_win);
    keep(D::MasterTab_Win);
    keep(D::FXWin_Win);
    keep(D::FXMore_Win);
    keep(D::FXSelect_Win);
    keep(D::FXSelectPstID_Win);
    keep(D::WinCopyFXBox_Win);
    keep(D::FXMODWin_Win);
    keep(D::ArpEdit_ON);
    keep(D::ArpSelect_win);
    keep(D::PatShiftEdit_win);
    keep(D::PatVelEdit_win);
    keep(D::PatIntEdit_win);
    keep(D::MixerP_Win);
    keep(D::CC_Control_Win);
    keep(D::ProgProp_Win);
    keep(D::KeyMSel_win);
    keep(D::SongSelect_Win);
    keep(D::NoteCatch_Win);
    keep(D::VeloCatch_Win);
    keep(D::WhatPlay_Win);
    keep(D::GONOT);
    keep(D::Double_Click_ON);
    keep(D::OKSelect);
    keep(D::MIDIVolume);
    keep(D::Octave);
    keep(D::TransPar);
    keep(D::CubasePatchFileName);
    keep(D::CakePatchFileName);
    keep(D::sss);
    namespace W = Win_Manage_Module;
    keep(W::NQ1_Mode);
    keep(W::FRMcur);
    keep(W::FRM_Copy);
    keep(W::FRM_Paste);
    keep(W::FRM_Write);
    keep(W::FRM_Rename);
    keep(W::SetupHasChanged);
    keep(W::Write_Prog_ON);
    keep(W::Pref_Control);
    keep(W::Pref_StartUp);
    keep(W::LEdiType);
    keep(W::MainEditOps);
    keep(W::EditorEditOps);
    keep(W::CleanUpClose);
    keep(W::ActiveControlKeyDown);

    // Slots outside the four aliased namespaces are written with their full names, which
    // qualified() returns unchanged.
    keep(App::StartupFailures);
    keep(App::LoadWorkingCopies);
    keep(App::SaveWorkingCopies);
    keep(App::WriteChangedWorkingCopies);
    keep(App::QuitWritesMs);
    keep(App::SettingsWriteDelayMs);
    keep(App::WorkingCopiesLoaded);
    keep(App::WorkingCopiesSafeToSave);
    keep(App::WorkingCopiesProblem);
    keep(App::WorkingCopiesProblemTold);
    keep(App::EndedBySignal);
    keep(App::Tell);
    keep(App::ShowMainWindow);
    // Written in full, this records the same name that W::HelpOnLineAddress would give, so either
    // spelling satisfies the check.
    keep(Win_Manage_Module::HelpOnLineAddress);
    keep(Win_Manage_Module::UsersGuideAddress);
    keep(MacModule::MACX);
    keep(MacModule::FLICKER);
    keep(MacModule::INI_FILE);
    keep(EditorWindowBase::Clock);
    keep(InstrumentPresence::Away);
    keep(InstrumentPresence::EditedWhileAway);
    keep(InstrumentPresence::MultiEditedWhileAway);
    keep(InstrumentPresence::EditedProgram);
    keep(InstrumentPresence::ReturnJustAsked);

    keep(Debug_Module::Debug_Win);
    keep(Debug_Module::DEBUGNRPN_WIN);
    keep(Debug_Module::DebugOb_Win);
    keep(Debug_Module::DebRq8_ON);
    keep(Debug_Module::DebVPT_ON);
    keep(Debug_Module::DebFX_ON);
    keep(Debug_Module::DebExtra_ON);
    keep(D::DebNRPN_win);
    keep(DebNewVP::test_PN);
    keep(GetFXAlg::WalkEnd);
    keep(MidiTraffic::SentSysex);
    keep(MidiTraffic::ReceivedSysex);
    keep(MidiTraffic::SentShort);
    keep(MidiTraffic::ReceivedShort);
    keep(MidiTraffic::SentEdit);

    keep(FXALGModule::FX_Alg_Obj);
    keep(Arp_Module::ArpLib_on);
    keep(Arp_Module::ARP_VAL);
    keep(Arp_Module::SeqDrawSteps);
    keep(CCS_Module::CCSLib_on);
    keep(CCS_Module::ccsWin_ON);
    keep(CC_Controls::ControllerCache);
    keep(Key_Piano_Module::SUS_ON);
    keep(Key_Piano_Module::VPiano_Win);
    keep(Key_Piano_Module::notes_key);
    keep(Key_Piano_Module::StatusStr);
    keep(Mix_Module::COPY_MIXER);
    keep(Mix_Module::COPY_MIXER_CH);
    keep(Mix_Module::Mix_Rec_ON);
    keep(CCS_Module::CCSSelect_win);
    keep(CCS_Module::Initialized_CCS);
    keep(CCS_Module::DrawMode);
    keep(CCS_Module::VTX_CCS);
    keep(KeyNames::PlayChannel);
    // Two entries for one value do no harm, as both recorded the same thing and the second merely
    // finds or writes it again. Both are needed because the check goes by declared names and does
    // not know that they share a value.
    keep(Key_Piano_Module::MIDI_CH); // the same value under its older name

    keep(Load_Obj_from_File_Module::LoadedDATA);
    keep(Load_Obj_from_File_Module::LastWalk);
    keep(Load_Obj_from_File_Module::RefreshGrid);
    keep(NQ1_File_Module::PosInString);
    keep(NQ1_File_Module::AfterBankLoad);
    keep(NQ1_File_Module::BeforeEachFile);
    keep(QRT_FileM_Module::FILEMANFileName);
    keep(QRT_FileM_Module::FILEMANDialogTitle);
    keep(QRT_FileM_Module::FILEMANData);
    keep(QRT_FileM_Module::DefExt);
    keep(QRT_FileM_Module::LastFolder);
    keep(KitFileTypes::AllFileTypes);
    keep(ROM_Obj_Module::rom_OBJECT);
    keep(ROM_Obj_Module::rom_OBJECT_intialized);

    keep(DumpReq_Module::ShowRecR);
    keep(DumpReq_Module::ShowStoredMultiSummary);
    keep(MIDI_IO::NoteChannel);
    keep(Connection::hooks);
    namespace M = MIDI_Module;
    keep(M::SysexSend);
    keep(M::ON_START_Sequence);
    keep(M::MIDI_IN_NUMBER);
    keep(M::MIDI_OUT_NUMBER);
    keep(M::MIDI_KBD_NUMBER);
    keep(M::MIDI_IN_STRING);
    keep(M::MIDI_OUT_STRING);
    keep(M::MIDI_KBD_STRING);
    keep(M::MIDIPORT_IN_COUNT);
    keep(M::MIDIPORT_OUT_COUNT);
    keep(M::MIDIPORT_IN_NAME);
    keep(M::MIDIPORT_OUT_NAME);
    keep(M::MC_Enabled);
    keep(M::MC_SysexOn);
    keep(M::MI_ClockOn);
    keep(M::VF_SysexOn);
    keep(M::VF_CCOn);
    keep(M::VF_ClockOn);
    keep(M::VF_NoteOn);
    keep(M::VF_PRGOn);
    keep(M::VF_Update);
    keep(M::VFO_CCOn);
    keep(M::VFO_ClockOn);
    keep(M::VFO_NoteOn);
    keep(M::VFO_SysexOn);
    keep(M::VFO_MIDIINOn);
    keep(M::MC_CCOn);
    keep(M::MC_PrgOn);
    keep(M::MC_ClockOn);
    keep(M::MC_NoteOn);
    keep(M::MI_Update);
    keep(M::Win_MIDI_IO);
    // The Windows path's MIDI connection; a fresh process has none.
    restore({"MIDI_PC_Module::MIDI_PC_INPUT_IN", "MIDI_PC_Module::MIDI_PC_INPUT_KBD",
             "MIDI_PC_Module::MIDI_PC_OUTPUT_OUT", "MIDI_PC_Module::MIDI_PC_CLIENT"},
            [] {
                // These are emptied rather than given back a recorded value, so nothing is
                // captured at the snapshot. The client is let go last, after the inputs and the
                // output.
                MIDI_PC_Module::MIDI_PC_INPUT_IN.reset();
                MIDI_PC_Module::MIDI_PC_INPUT_KBD.reset();
                MIDI_PC_Module::MIDI_PC_OUTPUT_OUT.reset();
                MIDI_PC_Module::MIDI_PC_CLIENT.reset();
            });
    // Waiting times are slots like the others. One that a test shortens to finish sooner goes back
    // to the recorded value, so the next test does not run into a timeout it never asked for.
    keep(StartUpHandshake::TimeoutMs);
    keep(StartUpHandshake::RetryMs);
    keep(MIDI_OSX_Module::ReconnectGapMs);
    keep(Connection::SearchMs);
    // Nothing is recorded here: the one object stays where it is, and Forget is called on it at
    // each reset.
    restore({"Connection::instance"}, [] { Connection::instance().Forget(); });
    keep(M_REC::CloseMs);
    keep(M_BAR_PN::CloseMs);
    keep(M_REC_SM::CloseMs);
    keep(ClockWin::WithdrawCheckMs);
    keep(Intr::TickMs);
    keep(Platform::YieldSliceMs);
    keep(Master_Module::SetNoDump);
    keep(Master_Module::Bring_Multi_Obj);
    keep(Model_Module::Family_ID);
    keep(Model_Module::Model_ID);
    keep(Model_Module::Device_ID);
    keep(NQ1_MIDI_Declarations_Module::FIFO);
    namespace N = NQ1_MIDI_Module;
    keep(N::FIFO_Receive);
    keep(Declaration_Module::Accept_Note);
    keep(N::CNT_Slider);
    keep(N::CNT_Knob);
    keep(N::CNT_Button);
    keep(N::GLOBAL_CHANNEL);
    keep(N::LocalON);
    keep(NRPN_Module::NRPN_0);
    keep(NRPN_Module::NRPN_1);
    keep(NRPN_Module::NRPN_2);
    keep(NRPN_Module::NRPN_3);
    keep(NRPN_Module::NRPN_4);
    keep(NRPN_Module::NRPN_5);
    keep(NRPN_Module::NR_LAY_S);
    keep(NRPN_Module::NR_LAY_I);
    keep(NRPN_Module::NR_LAY_P);
    keep(NRPN_Module::LayerSetNRPN);
    keep(NRPN_Module::NR_RQ8_S);
    keep(NRPN_Module::NR_RQ8_I);
    keep(NRPN_Module::NR_RQ8_P);
    keep(NRPN_Module::RQ8SetNRPN);
    keep(ReplyHooks::RequestProgramCommonAgain);
    keep(ObjectModule::I_O_I);
    keep(ObjectModule::Chunk_Size_IN);
    keep(ObjectModule::Chunk_Size_OUT);
    keep(ObjectModule::Cur_Chain);
    keep(Opcode_Module::ACK_OPCODE);
    keep(Opcode_Module::ACK_LayerPlus);
    keep(Opcode_Module::ACK_BoxPos);
    keep(SpoolClass::TransmitDialog);
    keep(SpoolClass::SmallWindow);
    keep(StatWin::PlayNoteON);
    keep(Write_Module::SendSpool);
    keep(Write_Module::SendSpoolON);
    keep(Write_Module::PutLayerAlgorithm);

    keep(MultiClass::WaitThen);
    keep(NQ1_Program_Setup_Module::pCUR_CHANNEL);
    keep(NQ1_Program_Setup_Module::zCUR_CHANNEL);
    keep(Program_Banks_Module::NQ1EDIT);
    keep(Program_Banks_Module::NQ1SET);
    keep(Program_Banks_Module::LMN);
    keep(Program_Banks_Module::CategoryPrg_M);
    keep(Program_Banks_Module::CategoryPrg_S);

    keep(Alg_Fun_Module::AlgCnt);
    keep(Alg_Fun_Module::DSPType);
    keep(Alg_Fun_Module::DSPCnt);
    keep(Alg_Fun_Module::DSPMod);
    keep(Alg_Fun_Module::DSPCntOn);
    // Table() has to return a reference to the stored table, as keepNamed takes an lvalue it can
    // assign to. The call is made once, now; the closure keeps the reference and writes the copy
    // back through it. The recorded name ends in a pair of parentheses, so it matches no variable
    // name found in a header.
    keep(LabelFamilies::Table());
    keep(FX_Module::f_Mod_Exists);
    keep(FX_Module::f_Mod_No);
    keep(FX_Module::f_Mod_Adj);
    keep(FX_Module::f_Mod_Src);
    keep(FX_Module::f_Mod_Dph);
    keep(FX_Module::f_MOD_BoxNum);
    keep(FX_Module::f_MOD_BoxFXID);
    keep(FX_Module::ChainMapCaption);
    keep(FX_Module::FXCHANGED);
    keep(GEN_StrLayer_Module::PARAMLAY);
    keep(Layer_Module::SoloL_ON);
    keep(Layer_Module::MuteL_ON);
    keep(Copy_Module::Copy_Layer);
    keep(Copy_Module::Copy_ProgCom);
    keep(Copy_Module::Copy_Program);
    keep(Copy_Module::Copy_Program_count);
    keep(Copy_Module::Copy_Setup);
    keep(Copy_Module::Copy_Setup_count);
    keep(Copy_Module::Copy_Zone);
    keep(Copy_Module::Copy_Alg);
    keep(FX_menu_Module::Copy_FXChain);
    keep(FX_menu_Module::Copy_FXChain_count);
    keep(FX_menu_Module::Copy_FXBox);
    keep(FX_menu_Module::MyIndex);
    keep(New_FXModule::EditedChain);
    keep(New_FXModule::BoxOn);
    keep(New_FXModule::CatalogueMissingTold);
    keep(New_FXModule::VTX_FXF);
    keep(New_FXModule::VTX_FXM);
    keep(New_FXModule::MOD_BoxNum);
    keep(New_FXModule::MOD_BoxFXID);
    keep(New_FXModule::MOD_ParPerBox);
    keep(New_FXModule::MOD_NOB);
    keep(New_FXModule::RereadMs);
    keep(FXMODWin::ModChangedMs);
    keep(FXWin::ReadDelayMs);
    keep(InstrumentOperation::SilenceMs);
    keep(InstrumentOperation::Closed);
    keep(Lib_Prg_Module::LIB_PRG);
    keep(Lib_Prg_Module::Cur_LPrgCat);
    keep(Lib_Prg_Module::LIB_PRG_On);
    keep(Lib_Prg_Module::Win_Lib);
    keep(Lib_Prg_Module::Changed);
    keep(Menu_Module::CurX);
    keep(ObjectSelect_Module::Clipboards);
    keep(Menu_Module::CurY);
    keep(GEN_StrLayer_Module::LR_Label);
    keep(GEN_StrLayer_Module::LR_Min);
    keep(GEN_StrLayer_Module::LR_Max);
    keep(GEN_StrLayer_Module::LoadVLAYLabels_OK);
    keep(GEN_StrLayer_Module::OrganizeFavourites);
    keep(GEN_StrLayer_Module::HandlerPopUpLayerEdit);
    keep(GEN_StrLayer_Module::InitializeLayer);
    keep(Commands::Bound);
    keep(Commands::UnboundLogged);
    keep(ModToVP_module::Mod_A_Box);
    keep(ModToVP_module::Mod_B_Box);
    keep(ModToVP_module::Mod_C_Box);
    keep(ModToVP_module::Mod_D_Box);
    keep(ModToVP_module::Mod_L_Src);
    keep(New_SetupModule::MultiFX_ON);
    keep(MenuTree::Runner);
    keep(VP_Module::ControlDescription);
    keep(LayerBoundsModule::LC_L);
    keep(LayerBoundsModule::LC_T);
    keep(LayerBoundsModule::LC_W);
    keep(LayerBoundsModule::LC_H);
    keep(LayerBoundsModule::LC_Y);
    keep(LayerBoundsModule::SharedRowsLayout);
    keep(RQ_BoundsModule::RQC_L);
    keep(RQ_BoundsModule::RQC_T);
    keep(RQ_BoundsModule::RQC_W);
    keep(RQ_BoundsModule::RQC_H);
    keep(RQ_BoundsModule::RQC_Y);
    keep(ProgCommExtraModule::ShowIntonationSelect);
    keep(New_SetupModule::Initialized_VTXSTP_ini_Ribbon);
    keep(New_SetupModule::RowsPending);
    // The multi rows are made by the table set-up; a fresh process has none.
    restore({"New_SetupModule::MLT_ZONE", "New_SetupModule::MLT_RIFF", "New_SetupModule::MLT_COMM",
             "New_SetupModule::MLT_MFX", "New_SetupModule::MLT_MEQ", "New_SetupModule::MLT_CNT",
             "New_SetupModule::MLT_SW"},
            [] {
                // The containers themselves stay and are only emptied, so references to them
                // remain valid. A braced list in a range-based for needs one element type, so a
                // container of another type cannot simply be added and needs a statement of its
                // own.
                for (auto* rows :
                     {&New_SetupModule::MLT_ZONE, &New_SetupModule::MLT_RIFF, &New_SetupModule::MLT_COMM,
                      &New_SetupModule::MLT_MFX, &New_SetupModule::MLT_MEQ, &New_SetupModule::MLT_CNT,
                      &New_SetupModule::MLT_SW})
                    rows->clear();
            });
    keep(VP_Module::INFOVP);
    keep(ReplyHooks::Decode_IP);
    keep(ReplyHooks::Decode_VP);
    keep(ReplyHooks::DebugObject);
    keep(ReplyHooks::Select_ProgramChannel);
    keep(ReplyHooks::TransferCompleted);
    keep(VtXVirPRGCont::Active);
    keep(VtXVirPRGCont::ActiveReady);
    keep(New_ProgramModule::VTXACT); // the same values under their older names
    keep(New_ProgramModule::ACT_READY);
    keep(VtXVirFMCont::KeysReady);
    keep(New_ProgramModule::ACT_FMREADY); // the same value under its older name
    keep(New_ProgramModule::OrganValueMenu);
    keep(OrganHooks::Registered);
    keep(OrganHooks::MissingLogged);
    keep(VtxOwners::Owners);
    keep(VtxOwners::Unowned);
    keep(VtxOwners::ValueEntry);
    keep(WidgetProviders::Outbound);
    keep(WidgetProviders::Edits);
    keep(WidgetProviders::Names);
    keep(WidgetProviders::Modulation);
    keep(WidgetProviders::Store);
    keep(VtxOwners::EffectCatalogue);
    keep(VtxOwners::ValueEntryMissingLogged);
    keep(VtxOwners::CatalogueMissingLogged);
    keep(VtXVirPRGCont::ContextualPress);
    keep(New_ProgramModule::Cache);
    // The start-up leaves the caches following the model; a fresh process does not.
    restore({"New_ProgramModule::ModelFollowed"}, [] { New_ProgramModule::ModelFollowed.reset(); });
    keep(New_ProgramModule::VTXLAY);
    keep(New_ProgramModule::VTXCOM);
    keep(New_ProgramModule::VTXRQ8);
    keep(New_ProgramModule::Initialize_VTXLAY_STD_OK);
    keep(New_ProgramModule::Initialize_VTXLAY_RQ8_OK);
    keep(New_ProgramModule::VTX_FM);
    keep(New_ProgramModule::VTX_LFM);
    keep(FM_Module::FM_initialized);
    keep(FM_Module::UnsentToldOnce);
    keep(New_MasterModule::MSTPAR);
    keep(New_MasterModule::TablePending);
    keep(New_MasterModule::WarnA);
    keep(New_MasterModule::WarnB);
    // An action with no global behind it goes straight on the list. It has no name, as the check
    // has nothing to look for.
    s_restore.push_back([] { ProgComm_Module::CancelBlockSends(); });
    keep(VinfoP::PopMidiCC);

    keep(Platform::MidiClientFactory);
    // The hook is atomic, and an atomic cannot be copied, so keep would not compile for it. The
    // value is loaded once now, and each reset stores it again. The two hooks after it are handled
    // the same way.
    restore({"Platform::DiskSyncHook"},
            [hold = Platform::DiskSyncHook.load()] { Platform::DiskSyncHook = hold; });
    restore({"Platform::FolderSyncHook"},
            [hold = Platform::FolderSyncHook.load()] { Platform::FolderSyncHook = hold; });
    restore({"Platform::WhileReadHook"},
            [hold = Platform::WhileReadHook.load()] { Platform::WhileReadHook = hold; });
    // The settings' writer follows no start-up of a test after its end.
    // A start-up writes the settings files it does not find: the next test
    // finds the folder as the run began.
    QStringList madeByTests;
    // Only files absent at this moment are noted. A settings file that was there before the run is
    // not on the list and so is not deleted by a reset. If, say, the first path exists and the
    // second does not, madeByTests holds just the second.
    for (const QString& file :
         {Migration_Module::app_Pref_Path() + "vspov4lb4emc.ini", MIDI_Module::SettingsFilePath()})
        if (!QFile::exists(file))
            madeByTests << file;
    // The order counts: following the settings is stopped before the files are removed, as a write
    // coming after the removal would make them anew. The list is captured by copy because the
    // local variable is gone when this runs.
    s_restore.push_back([madeByTests] {
        App::StopFollowingSettings();
        Platform::WritesBeside::Reset();
        // Removing a file that no test has written simply fails, and the result is ignored on
        // purpose.
        for (const QString& file : madeByTests)
            QFile::remove(file);
        // The next test's first settings write is whole, as a fresh process's is.
        MacModule::ForgetIniRead();
        // Done after the files are removed, so that what was read from them does not outlive them.
        MIDI_Module::ForgetMIDIRead();
    });
    keep(Button_Class::Talk);
    keep(RQ8Win::SliderController);
    keep(ChordClass::Send_CC);
    keep(Global_Module::offline);
    keep(Global_Module::USER_TYPE_ADV);
    keep(Global_Module::BankBrowserRepaint);
    keep(CommandModule::Loaded_PN);
    keep(CommandModule::A_CPL_ON);
    keep(CommandModule::A_CSZ_ON);
    keep(CommandModule::Arm);
    keep(CommandModule::EditMultiAsLoaded);
    keep(BankCont::PopCategoryMenu);
    keep(VMAIN::QuitsWhenGone);
    keep(Speech_Module::SpeechON);
    keep(Speech_Module::Texttospeech);
    keep(Speech_Module::Speaker);
    keep(Speech_Module::VoiceAvailable);
    keep(Speech_Module::SpeakText);
    keep(Speech_Module::ToldNoVoice);
    // Runs after the Speech_Module slots above have gone back, since the list is worked through in
    // order. Like the cancelled block sends, it has no global to name.
    s_restore.push_back([] { Speech_Module::CancelTalk(); });
    // As with LabelFamilies::Table(), the slot is whatever the returned reference points at,
    // fetched once at the snapshot.
    keep(ValueLists::Bound());
    keep(ParameterControl::KeymapHoldsData);
    keep(ParameterLAYM::CatalogueRange);
    keep(JustCont::PopList);
    keep(Setup_Menu_Module::ProgramEdited);
    keep(AboutWin::ShortVersion);
}

// Works from the outside in: first the objects that can still act on the globals, then the
// globals, then the pictures that depend on the resources folder. Putting values back before the
// windows are gone would let their destructors change them again. It may be called any number of
// times, as it uses up none of what Snapshot recorded.
void Reset() {
    // Objects handed to deleteLater wait for an event loop, which may not run again before the
    // next test. Sending only the deferred deletes finishes them off without delivering other
    // posted events, and before the remaining windows are gathered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    deleteLeftWindows();
    // A test that opened no connection leaves client unset, and then there is nothing to close.
    if (MIDI_OSX_Module::client)
        MIDI_OSX_Module::KillMIDI_OSX();
    // Clears what the MIDI input has received, the last group of names in kClearedByReset. It
    // follows the closing of MIDI, so that an open port does not fill it again.
    NQ1_MIDI_Module::Reset();
    NQ1_File_Module::ForgetLoad();
    // A shut-down run by a test is over: a later close is no quit's.
    Platform::ShutDown::Reset();
    // A deferred request left armed would go out in the middle of the next test.
    CommandModule::CancelDeferred();
    // Inside this loop the variable hides the function restore() above; the call runs the stored
    // closure.
    for (const auto& restore : s_restore)
        restore();
    // The folder is switched back before the resource data is forgotten, so that whatever is read
    // next comes from the recorded folder. When no test touched the folder, the data already read
    // is kept and the next test is spared reading it again.
    if (Platform::ResourcesFolder() != s_resources) {
        Platform::SetResourcesFolder(s_resources);
        Resource_Data_Module::ForgetAll();
        // The largest 64-bit value stands for a generation that is not reached by counting. If
        // both generations were 5, the comparison below would see no change; with
        // 18446744073709551615 recorded it does, and the pictures are read anew from the folder
        // just put back.
        s_pictureGeneration = ~uint64_t(0);
    }
    // The pictures as the start-up leaves them, masked once: a test that let
    // go of them, or ran the start-up again (masking them again), leaves
    // pictures no program draws with.
    if (Pictures::Generation() != s_pictureGeneration || Pictures::StartupMaskRuns() != s_pictureMaskRuns)
        StartupPictures();
}

// Hands out the list itself and not a copy. It is empty before Snapshot and changes if Snapshot
// runs again. It may hold a name twice, or one that is no variable's name.
const std::vector<std::string>& Restored() {
    return s_names;
}

// googletest takes ownership of the listener and deletes it, so there is no delete here. A second
// call would add a second listener and run the reset twice per test. End events reach listeners in
// reverse order of adding, so this one runs before those added earlier.
void ResetAfterEveryTest() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
}

} // namespace ModuleState
