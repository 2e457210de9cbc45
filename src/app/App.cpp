#include "app/App.h"
#include "app/WaitWin.h"

#include "state/Declaration_Module.h"
#include "state/EditorFront.h"
#include "app/FileTypes_NQS.h"
#include "app/Intr.h"
#include "state/MacModule.h"
#include "state/SettingsChange.h"
#include "app/PreferencesFile.h"
#include "app/MenuBarAppNQE.h"
#include "app/MenuBarAppTVO.h"
#include "app/MessageBoxPrompt.h"
#include "state/Migration_Module.h"
#include "app/ModelWidgetProviders.h"
#include "app/PrefWin.h"
#include "app/WorkingCopyWatch.h"
#include "app/ShortCut_Module.h"
#include "app/WindowManagement.h"
#include "platform/Folders.h"
#include "platform/WritesBeside.h"
#include "platform/WaitingCommands.h"
#include "state/Win_Manage_Module.h"
#include "debug/Debug_Module.h"
#include "debug/template_designer/TemplateFile.h"
#include "editors/algorithm/AlgBank.h"
#include "editors/algorithm/AlgWin.h"
#include "model/FXALGModule.h"
#include "editors/effects/FXC_Sort_Module.h"
#include "model/FXChainClass.h"
#include "editors/effects/FXSelect.h"
#include "editors/effects/FXSelectPstID.h"
#include "editors/effects/FXMODWin.h"
#include "editors/effects/FXWin.h"
#include "model/FX_Alg_Class.h"
#include "editors/effects/New_FXModule.h"
#include "editors/effects/WinCopyFXBox.h"
#include "editors/layer/fm/FM_Module.h"
#include "editors/layer/Copy_ModuleBuffers.h"
#include "editors/layer/LAYR.h"
#include "editors/layer/LayMix.h"
#include "editors/layer/arrays/LRMAKE.h"
#include "editors/layer/Layer_Menu_Module.h"
#include "editors/layer/Layer_Module.h"
#include "editors/master/New_MasterModule.h"
#include "editors/multi/CaptureWindows.h"
#include "editors/multi/KeyZones.h"
#include "editors/multi/MFX_MultiFX.h"
#include "editors/multi/RecMLT.h"
#include "librarian/SetupLoader.h"
#include "librarian/ProgramLoader.h"
#include "librarian/loader/NQ1_Loader.h"
#include "editors/multi/SetupWin.h"
#include "editors/multi/Setup_Menu_Module.h"
#include "editors/multi/Setup_Module.h"
#include "editors/organ/RQ8Win.h"
#include "editors/organ/RQ8_PageLayout.h"
#include "editors/performance/Arp_Module.h"
#include "editors/performance/CC_Controls.h"
#include "editors/performance/Key_Piano_Module.h"
#include "editors/performance/MixerP.h"
#include "editors/performance/VPiano.h"
#include "editors/performance/ccsWin.h"
#include "editors/program/PrgCOMM.h"
#include "editors/program/Program_Menu_Module.h"
#include "editors/program/SlidWin.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "librarian/AboutWin.h"
#include "librarian/KeyMSel.h"
#include "windows/frame/LibControl.h"
#include "librarian/Menu_Module.h"
#include "librarian/ObjectSelect_Module.h"
#include "librarian/SongSelect.h"
#include "editors/program/WhatPlay.h"
#include "librarian/WriteDialogs.h"
#include "librarian/library/Lib_Prg_Module.h"
#include "librarian/library/window/Prg_LIB.h"
#include "librarian/properties/ProgProp.h"
#include "librarian/CommandModule.h"
#include "midi/DumpReq_Module.h"
#include "midi/ReplyHooks.h"
#include "midi/FIFOClass.h"
#include "midi/InstrumentReturn.h"
#include "midi/Connection.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/IOClass.h"
#include "midi/M_BAR_PN.h"
#include "midi/M_REC.h"
#include "midi/M_TRN.h"
#include "midi/Master_Module.h"
#include "midi/MidiOutbound.h"
#include "midi/Model_Module.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "midi/ObjectModule.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "model/EditObjects.h"
#include "model/InstrumentOperation.h"
#include "model/ModelNotifications.h"
#include "model/MultiClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "params/ALg_DSPModule.h"
#include "params/AlgControl.h"
#include "params/Alg_Fun_Module.h"
#include "params/FX_Module.h"
#include "params/GEN_StrLayer_Module.h"
#include "params/LayerBoundsModule.h"
#include "params/Modul_Module.h"
#include "params/NQ1_Labels_Module.h"
#include "params/New_ProgramModule.h"
#include "params/New_SetupModule.h"
#include "params/RQ_BoundsModule.h"
#include "params/VP_Module.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "platform/FileChooser.h"
#include "platform/Fonts.h"
#include "platform/MenuBar.h"
#include "platform/MenuHandlers.h"
#include "platform/NestedLoop.h"
#include "platform/ShutDown.h"
#include "platform/TextToSpeech.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/canvas/ChordClass.h"
#include "ui/widgets/popups/Cnt_POP_nor.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/ParameterLAYM.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN.h"

#include <QCursor>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <iterator>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

App* s_app = nullptr;

using Step = std::pair<const char*, void (*)()>;

void hideItems(std::initializer_list<const char*> names) {
    for (const char* name : names)
        App::MenuBar()->Item(QString::fromLatin1(name)).setVisible(false);
}

// Just below the main window's FILE (or MIDI) button, where its menu opens.
QPoint belowBankButton(bool file) {
    if (auto* main = qobject_cast<VMAIN*>(App::MainWindow()))
        if (BankCont* bank = main->BankCnt()) {
            QWidget* button =
                file ? static_cast<QWidget*>(bank->mButFILE) : static_cast<QWidget*>(bank->mButMIDI);
            return button->mapToGlobal(QPoint(0, button->height()));
        }
    return QCursor::pos();
}

// Single-object reads run in the transfer window.
void bindTransferWindow() {
    DumpReq_Module::ShowRecR = [](int kind, int recType, int chan, int layer, int64_t number) {
        M_BAR_PN::Get()->ShowRecR(kind, recType, chan, layer, static_cast<int>(number));
    };
}

// The start-up steps in their binding order; each relies on those before it.
const Step kOpenSteps[] = {
    // A prompt or file chooser bound before start-up (a test's) stays.
    {"user prompts",
     [] {
         if (!Platform::BoundUserPrompt())
             Platform::BindUserPrompt(&MessageBoxPrompt::instance());
         if (!Platform::BoundFileChooser())
             Platform::BindFileChooser(&Platform::FileDialogChooser::instance());
     }},
    {"wheel step", [] { Win_Manage_Module::Pref_Control[0] = 1; }},
    {"note velocity and octave",
     [] {
         Declaration_Module::MIDIVolume = 100;
         Declaration_Module::Octave = 60;
     }},
    {"effect algorithm catalogue",
     [] {
         auto catalogue = std::make_shared<FX_Alg_Class>();
         catalogue->Constructor();
         FXALGModule::FX_Alg_Obj = catalogue;
     }},
    {"knob and display picture masks", [] { Pictures::ApplyStartupMasks(1, 5); }},
    // A restart lays the pages out again and gives the shared rows their standard description.
    {"layer and organ page layouts",
     [] {
         LayerBoundsModule::MakeLayerBounds();
         RQ_BoundsModule::MakeRQbounds();
         LayerBoundsModule::SharedRowsLayout = LayerBoundsModule::SharedRows::Standard;
     }},
    {"menu bar",
     [] {
         App::SetMenuBar(&MenuBarAppNQE::instance());
         hideItems({"ReceiveDataSamples", "MIDITSeparator3", "TransmitDataKeyMaps", "TransmitDataSamples"});
     }},
    {"slider, LED and connection picture masks", [] { Pictures::ApplyStartupMasks(6, 13); }},
    {"object chunk sizes",
     [] {
         ObjectModule::Chunk_Size_IN = 2048;
         ObjectModule::Chunk_Size_OUT = 1024;
         MIDI_IO::NoteChannel = &Key_Piano_Module::MIDI_CH;
     }},
    {"SysEx identity", Model_Module::Set_Model_NQE},
    {"preferences file name", [] { MacModule::INI_FILE = QStringLiteral("vspov4lb4emc.ini"); }},
    {"controller numbers", NQ1_MIDI_Module::set_cc_controllers_NQE},
    {"preferences file", [] { MacModule::ReadWriteIni(QStringLiteral("R")); }},
    {"receive dispatcher",
     [] {
         NQ1_MIDI_Declarations_Module::Reset_FIFO();
         NQ1_MIDI_Module::FIFO_Receive = [](const MemoryBlock& message) {
             auto fifo = NQ1_MIDI_Declarations_Module::FIFO;
             if (fifo)
                 fifo->Receive(message);
         };
     }},
    {"object-protocol engine", NQ1_MIDI_Declarations_Module::Reset_IOI},
    {"MIDI path", [] { MacModule::MACX = true; }},
    {"pending notes", [] { NQ1_MIDI_Module::PRMC.clear(); }},
    {"end of line", [] { Declaration_Module::NL = QStringLiteral("\n"); }},
    {"chord player", [] { Declaration_Module::Chord = std::make_shared<ChordClass>(); }},
    {"what widgets read of the model and send", ModelWidgetProviders::Install},
    {"active parameter control keys",
     [] { Win_Manage_Module::ActiveControlKeyDown = &VtXVirPRGCont::ActiveKeyDown; }},
    {"version caption",
     [] { App::MenuBar()->Item(QStringLiteral("HelpVersion")).setText("Version " + App::ShortVersion()); }},
    {"object store and edit objects",
     [] {
         NQ1_Program_Setup_Module::InitializeNQ1Class();
         // Model objects reach the instrument through the MIDI side's senders and queue.
         ModelOutbound::bind(&MidiOutbound::instance());
         // The zone commands hold the user in the wait window until the instrument has made the change.
         MultiClass::WaitThen = [](const QString& text, int ms, std::function<void()> then) {
             WaitWin::instance().ShowWait(text, 101, ms, std::move(then));
         };
         Master_Module::Bring_Multi_Obj = MultiClass::Bring_Stored_Multi;
     }},
    {"algorithm diagram renderer",
     [] {
         auto diagram = std::make_shared<AlgControl>();
         diagram->Constructor();
         Alg_Fun_Module::AlgCnt = diagram;
         AlgControl::KeepSharedDiagramCurrent();
     }},
    {"DSP and effect value texts",
     [] {
         NQ1_Labels_Module::InstallLabels();
         Modul_Module::InstallLabels();
         ALg_DSPModule::InstallLabels();
         FX_Module::InstallLabels();
         // The box cells of the modulation rows name the presets of the chain being edited.
         LabelFamilies::Install(LabelFamilies::kEffectBoxName, [](const LabelFamilies::Query& q) {
             const FXChainClass* chain = EditObjects::Read().chain(ObjectModule::Cur_Chain);
             return chain ? QString::fromLatin1(chain->FXBOXNAME(q.value)) : QString();
         });
     }},
    {"layer map", Program_Banks_Module::configLayerMap},
    {"control-map tables", VP_Module::Initialize_INFOVP},
    {"file history and control pictures", MacModule::StartMeUp},
    {"program page tables",
     [] {
         Layer_Module::InstallLabels();
         New_ProgramModule::StartUp();
     }},
    {"organ page",
     [] {
         RQ8_PageLayout::StartUp();
         // The instrument's front-panel sliders play the drawbars.
         RQ8Win::StartUp([](int slider) {
             return slider >= 0 && slider < 9 ? NQ1_MIDI_Module::CNT_Slider[size_t(slider)] : -1;
         });
     }},
    {"FM page owners", FM_Module::StartUp},
    {"write dialogs and the window operations",
     [] {
         WriteDialogs::StartUp();
         Win_Manage_Module::StartUp();
     }},
    {"algorithm editor and bank",
     [] {
         AlgWin::StartUp();
         AlgBank::StartUp();
         Commands::Register(Commands::Names::ReceiveAlgorithmFactory, nullptr,
                            [] { return M_REC::ShowMeRange(200, 1, 4095); });
         // An algorithm written under an id becomes the layer's as a user's choice would.
         Write_Module::PutLayerAlgorithm = [](int channel, int layer, int id) {
             if (const auto& c = New_ProgramModule::VTXLAY[300])
                 c->PutValue(channel, layer, id);
         };
     }},
    {"global parameter table and the master windows",
     [] {
         New_MasterModule::StartUp();
         MultiFX::StartUp();
     }},
    {"layer parameter names for the parameter choosers",
     [] {
         GEN_StrLayer_Module::LoadVLYRLabels();
         LabelFamilies::Install(LabelFamilies::kParameterName, [](const LabelFamilies::Query& q) {
             return GEN_StrLayer_Module::Label(q.parameter);
         });
         // The layer arrays' parameter chooser steps only through numbers the catalogue names.
         LabelFamilies::Install(LabelFamilies::kCatalogueLabel, [](const LabelFamilies::Query& q) {
             return GEN_StrLayer_Module::Label(q.parameter);
         });
     }},
    {"program common window", PrgCOMM::StartUp},
    {"layer mixer", LayMix::StartUp},
    {"layer-mix maker and controller sliders",
     [] {
         LRMAKE::StartUp();
         SlidWin::StartUp();
     }},
    {"bank lists", BankCont::StartUp},
    // The delete question comes over the main window: the activation that
    // ends it tells the instrument nothing.
    {"main window's skip of its next activation",
     [] {
         Master_Module::SetNoDump = [] {
             if (VMAIN::exists())
                 VMAIN::instance().NoDump = true;
         };
     }},
    {"CC sequencer window", ccsWin::StartUp},
    // Before the menu commands: the Edit menu's Paste names what was copied.
    {"copy buffers and the program menus",
     [] {
         Copy_Module::StartUp();
         Program_Menu_Module::StartUp();
     }},
    {"layer value texts and menus of the mixer and the layer arrays",
     [] {
         LabelFamilies::Install(LabelFamilies::kEditedLayer, [](const LabelFamilies::Query& q) {
             return Layer_Module::Let_Layer_LabelX(q.layer, q.parameter, q.value);
         });
         Commands::Register(Commands::Names::LayerValueMenu, nullptr, &Layer_Module::PopMenuLayerPar);
         // A layer-mix control re-targeted to a parameter takes its range from the catalogue.
         ParameterLAYM::CatalogueRange = [](int64_t parameter) {
             GEN_StrLayer_Module::LoadVLYRLabels();
             if (parameter < 0 || parameter >= GEN_StrLayer_Module::kCatalogueSize)
                 return std::pair<int64_t, int64_t>{0, 0};
             return std::pair{GEN_StrLayer_Module::LR_Min[size_t(parameter)],
                              GEN_StrLayer_Module::LR_Max[size_t(parameter)]};
         };
     }},
    {"layer copy, paste and initialise of the other windows", Layer_Menu_Module::StartUp},
    {"keymap selector", [] { KeyMSel::StartUp(); }},
    {"song chooser", [] { SongSelect::StartUp(); }},
    {"object browser panel", [] { LibControl::StartUp(); }},
    {"program librarian", [] { Prg_LIB::StartUp(); }},
    {"program properties window", [] { ProgProp::StartUp(); }},
    {"object menus of the choosers", [] { ObjectSelect_Module::StartUp(); }},
    {"effect chain editor",
     [] {
         New_FXModule::StartUp();
         FXWin::StartUp();
         FXMODWin::StartUp();
         FXSelect::StartUp();
         FXSelectPstID::StartUp();
         WinCopyFXBox::StartUp();
         FXC_Sort_Module::StartUp();
     }},
    {"about box", [] { AboutWin::StartUp(App::ShortVersion()); }},
    {"key and velocity capture", Capture::StartUp},
    {"channel mixer", MixerP::StartUp},
    {"computer-keyboard notes", Key_Piano_Module::StartUp},
    {"controllers window",
     [] {
         CC_Controls::StartUp();
         namespace M = NQ1_MIDI_Module;
         const auto inRange = [](int channel, int controller) {
             return channel >= 0 && channel < 16 && controller >= 0 && controller < 128;
         };
         CC_Controls::ControllerCache.value = [inRange](int channel, int controller) {
             return inRange(channel, controller) ? M::CC_DATA[size_t(channel)][size_t(controller)] : 0;
         };
         CC_Controls::ControllerCache.store = [inRange](int channel, int controller, int value) {
             if (inRange(channel, controller) && value >= 0 && value < 128)
                 M::CC_DATA[size_t(channel)][size_t(controller)] = value;
         };
         CC_Controls::ControllerCache.number = [](int kind, int index) {
             if (kind < 0 || kind > 2 || index < 0 || index > 20)
                 return -1;
             const auto& numbers = kind == 0 ? M::CNT_Slider : kind == 1 ? M::CNT_Knob : M::CNT_Button;
             return numbers[size_t(index)];
         };
     }},
    {"what the instrument selects",
     [] {
         // A program change on the current channel in program mode selects that program here too.
         Commands::Register(Commands::Names::ProgramSelectIncoming, nullptr, [](int channel, int program) {
             if (channel >= 0 && channel < 16)
                 NQ1_Program_Setup_Module::Select_Prg_Program(channel, program);
         });
         // The instrument's answer to the channel query names the channel it plays.
         ReplyHooks::Select_ProgramChannel = [](int channel) {
             if (channel >= 0 && channel < 16)
                 CommandModule::Select_ProgramChannel(channel);
         };
         // A stored multi chosen for its summary shows its zones at once.
         DumpReq_Module::ShowStoredMultiSummary = [](int64_t id) {
             if (ObjMultiClass* m = Declaration_Module::NQ1OBJ ? NQ1Class::At(Declaration_Module::NQ1OBJ->Multi, id) : nullptr;
                 m && m->OK())
                 m->SetV_SetupSum();
         };
         Button_Class::Talk = Speech_Module::Talk;
     }},
    {"mouse piano", VPiano::StartUp},
    {"layer monitor",
     [] {
         WhatPlay::StartUp();
         Connection::hooks.WhatPlay_SetKeyNoteSm = [](int channel, int note) {
             if (WhatPlay* w = WhatPlay::ifOpen())
                 w->SetKeyNoteSm(channel, note);
         };
     }},
    {"arpeggiator editor", Arp_Module::StartUp},
    {"developer windows", Debug_Module::StartUp},
    {"Undo and Redo entries",
     [] {
         hideItems({"Separator1", "EditUndo", "EditRedo"});
     }},
    {"speech check mark",
     [] { App::MenuBar()->Item(QStringLiteral("OptionsSpeechEnable")).setChecked(Speech_Module::SpeechON); }},
    {"menu commands",
     [] {
         App::FollowEditorFront();
         App::AddMenuHandlers();
         App::ApplyCommandAvailability(*App::MenuBar());
         App::FRM_FunctionSet(Win_Manage_Module::FRMcur);
     }},
    {"multi parameter tables", New_SetupModule::Initialize_VTXSTP},
    {"multi editor, its value texts and the key zones window",
     [] {
         Setup_Module::InstallLabels();
         Setup_Menu_Module::StartUp();
         SetupWin::StartUp();
         SetupLoader::StartUp();
         RecMLT::StartUp();
         KeyZones::StartUp();
         Commands::Register(Commands::Names::RequestMasterMidi, nullptr,
                            [] { DumpReq_Module::ASK_MASTER_MIDI(); });
     }},
    {"program arrangement loader", ProgramLoader::StartUp},
    {"data file loader", NQ1_Loader::StartUp},
    {"bulk receive and transmit dialogs",
     [] {
         // The transmit queue's large and mixed modes run in the transmit dialog.
         SpoolClass::TransmitDialog = [](bool hideRange) -> TransferProgress* {
             M_TRN* dialog = M_TRN::Get();
             if (hideRange)
                 dialog->Hide_FromTo();
             return dialog;
         };
         Commands::Register(Commands::Names::BulkReceive, nullptr,
                            [](int kind) { return M_REC::ShowMe(kind); });
         Commands::Register(Commands::Names::BulkTransmit, nullptr,
                            [](int kind) { return M_TRN::ShowMe(kind); });
         // The main window's FILE and MIDI buttons: the menus of the bank shown, below the button.
         Commands::Register(Commands::Names::MainFile, nullptr,
                            [] { Menu_Module::PopUpMainFile(belowBankButton(true)); });
         Commands::Register(Commands::Names::MainMidi, nullptr,
                            [] { Menu_Module::PopUpMainMIDI(belowBankButton(false)); });
         NQ1_File_Module::AfterBankLoad = Menu_Module::AfterBankLoad;
         // Factory objects are never deleted, and the user is told so; user
         // intonation tables start at 32.
         Commands::Register(
             Commands::Names::DeleteStoredObject, nullptr, [](QObject* owner, int type, int64_t number) {
                 if (number >= ObjectSelect_Module::FirstUserId(type)) {
                     Master_Module::COM_Delete_OBJ(owner, type, number);
                     return;
                 }
                 Platform::TellUser(
                     owner,
                     QObject::tr("%1 is a factory object: only user objects (%2 and up) can be "
                                 "deleted.")
                         .arg(Master_Module::DeleteDescription(type, number).remove(QChar(0)).trimmed())
                         .arg(ObjectSelect_Module::FirstUserId(type)));
             });
     }},
    {"instrument comeback", InstrumentReturn::StartUp},
    {"MIDI ports",
     [] {
         bindTransferWindow();
         // The connection's note timers show the notes that arrive from the first one.
         Connection::instance();
         MIDI_OSX_Module::Initialize_MIDI_OSX();
     }},
};

bool noVPiano() {
    return Commands::IsBound(Commands::Names::PianoShow);
}
bool helpAddress() {
    return !Win_Manage_Module::HelpOnLineAddress.isEmpty();
}
bool guideAddress() {
    return !Win_Manage_Module::UsersGuideAddress.isEmpty();
}

// The bulk receive and transmit dialogs, opened with a kind.
template <int kind> bool receiveKind() {
    return M_REC::ShowMe(kind);
}
template <int kind> bool transmitKind() {
    return M_TRN::ShowMe(kind);
}

// Registration order. A row without a function is bound by its window.
namespace N = Commands::Names;
constexpr const char* kExitRefused =
    QT_TRANSLATE_NOOP("App", "The program does not exit while a question, menu or wait is open.");
constexpr const char* kModeRefused =
    QT_TRANSLATE_NOOP("App", "The mode does not change while a question, menu or wait is open.");

const App::Command kCommands[] = {
    {"FileExit", N::FileExit, App::FileExit, nullptr, kExitRefused},
    {"MIDIMIDISetup", N::MIDIMIDISetup, App::MIDIMIDISetup},
    {"OptionsVPiano", N::OptionsVPiano, App::OptionsVPiano, noVPiano},
    {"DebugDebugWindow", N::DebugDebugWindow},
    {"DebugNRPNORama", N::DebugNRPNORama},
    {"ModeSETUP", N::ModeSETUP, App::ModeSETUP, nullptr, kModeRefused},
    {"ModePROGRAM", N::ModePROGRAM, App::ModePROGRAM, nullptr, kModeRefused},
    {"ModeMASTER", N::ModeMASTER},
    {"PROGRAMEDITCommon", N::PROGRAMEDITCommon},
    {"PROGRAMEDITLayer", N::PROGRAMEDITLayer},
    {"OptionsCC_Sliders", N::OptionsCC_Sliders},
    {"HelpVersion", N::HelpVersion, App::HelpVersion},
    {"FilePreferences", N::FilePreferences, App::FilePreferences},
    {"ModeSONG", N::ModeSONG, App::ModeSONG, nullptr, kModeRefused},
    {"SETUPEDITMixer", N::SETUPEDITMixer},
    {"ReceiveProgramBank", N::ReceiveProgramBank, receiveKind<3>},
    {"ReceiveSetupBank", N::ReceiveSetupBank, receiveKind<8>},
    {"ReceiveDataFXData", N::ReceiveDataFXData, receiveKind<13>},
    {"TransmitDataProgramBanks", N::TransmitDataProgramBanks, transmitKind<3>},
    {"TransmitDataSetups", N::TransmitDataSetups, transmitKind<8>},
    {"DebugNRPNStaturONOFF", N::DebugNRPNStaturONOFF, App::DebugNRPNStaturONOFF},
    {"ReceiveDataAlgorithms", N::ReceiveDataAlgorithms, receiveKind<200>},
    {"TransmitDataFXChains", N::TransmitDataFXChains, transmitKind<13>},
    {"TransmitDataAlgorithms", N::TransmitDataAlgorithms, transmitKind<200>},
    {"FileSaveNQ1as", N::FileSaveNQ1as, App::FileSaveNQ1as},
    {"FileLoadNQ1", N::FileLoadNQ1},
    {"ModeMIDISETTINGS", N::ModeMIDISETTINGS},
    {"EffectsEffectSettings", N::EffectsEffectSettings},
    {"EffectsEQCompressor", N::EffectsEQCompressor, App::EffectsEQCompressor},
    {"SETUPEDITZones", N::SETUPEDITZones},
    {"HelpAbout", N::HelpAbout},
    {"HelpHelpOnLine", N::HelpHelpOnLine, App::HelpHelpOnLine, helpAddress},
    {"EditCopy", N::EditCopy, App::EditCopy},
    {"EditPaste", N::EditPaste, App::EditPaste},
    {"EditRename", N::EditRename, App::EditRename},
    {"EditWrite", N::EditWrite, App::EditWrite},
    {"EditRedo", N::EditRedo, App::EditRedo},
    {"EditUndo", N::EditUndo, App::EditUndo},
    {"NQ1forYOX", N::NQ1forYOX, App::NQ1forYOX},
    {"DebugTemplateKit", N::DebugTemplateKit},
    {"OptionsSpeechEnable", N::OptionsSpeechEnable, App::OptionsSpeachEnable},
    {"DebugXPMIOTest", N::DebugXPMIOTest},
    {"DebugObjectIO", N::DebugObjectIO},
    {"ReceiveDataPatternIntonation", N::ReceiveDataPatternIntonation, receiveKind<475>},
    {"ReceiveDataPatternsShift", N::ReceiveDataPatternsShift, receiveKind<455>},
    {"ReceiveDataPatternsVelocity", N::ReceiveDataPatternsVelocity, receiveKind<465>},
    {"ReceiveDataSongs", N::ReceiveDataSongs, receiveKind<405>},
    {"ReceiveDataSamples", N::ReceiveDataSamples, receiveKind<481>},
    {"ReceiveDataKeyMaps", N::ReceiveDataKeyMaps, receiveKind<480>},
    {"TransmitDataIntonationTable", N::TransmitDataIntonationTable, transmitKind<475>},
    {"TransmitDataShiftPatterns", N::TransmitDataShiftPatterns, transmitKind<455>},
    {"TransmitDataVelocityPatterns", N::TransmitDataVelocityPatterns, transmitKind<465>},
    {"TransmitDataSongs", N::TransmitDataSongs, transmitKind<405>},
    {"TransmitDataSamples", N::TransmitDataSamples, transmitKind<481>},
    {"TransmitDataKeyMaps", N::TransmitDataKeyMaps, transmitKind<480>},
    {"DebugNRPNMonitor", N::DebugNRPNMonitor},
    {"ReceiveDataFXPresets", N::ReceiveDataFXPresets, receiveKind<1313>},
    {"ModelVEXA88Installed", N::ModelVEXA88Installed, App::ModelVEXA88Installed},
    {"HelpUsersGuide", N::HelpUsersGuide, App::HelpUsersGuide, guideAddress},
    {"DebugToolsRq8Segmentdump", N::DebugToolsRq8Segmentdump},
    {"DebugToolsDebugVPt", N::DebugToolsDebugVPt},
    {"DebugDebugFX", N::DebugDebugFX},
    {"TransmitDataArpPreset", N::TransmitDataArpPreset, transmitKind<4555>},
    {"ReceiveDataArpPresets", N::ReceiveDataArpPresets, receiveKind<4555>},
    {"DebugDebugExtra", N::DebugDebugExtra},
    {"DebugDebugArp", N::DebugDebugArp},
    {"RequestMasterVolp", N::RequestMasterVolp, App::RequestMasterVolp},
    {"RequestMasterEdit", N::RequestMasterEdit, App::RequestMasterEdit},
    {"ReceiveDataFXAlgs", N::ReceiveDataFXAlgs, receiveKind<301>},
    {"ReceiveDataGetFXAlgParam", N::ReceiveDataGetFXAlgParam},
    {"TransmitDataArpPresets", N::TransmitDataArpPresets, transmitKind<4555>},
    {"ReceiveDataCCSeqPresets", N::ReceiveDataCCSeqPresets, receiveKind<4775>},
    {"TransmitDataCCSeqPresets", N::TransmitDataCCSeqPresets, transmitKind<4775>},
    {"ViewFullScreen", N::ViewFullScreen},
};
static_assert(std::size(kCommands) == 74);

const char* const kEditItems[] = {"EditCopy", "EditPaste", "EditWrite", "EditRename"};

#ifdef Q_OS_UNIX
int s_signalPipe[2] = {-1, -1};
std::atomic<int> s_signalsReceived{0};
static_assert(std::atomic<int>::is_always_lock_free, "counted in a signal handler");

// A second signal ends the process at once, whatever the first one's
// shut-down is doing: every file is replaced atomically, so a save cut short
// keeps the previous file.
void onSignal(int signo) {
    if (s_signalsReceived.fetch_add(1) > 0) {
        ::signal(signo, SIG_DFL);
        ::raise(signo);
        return;
    }
    const char c = 1;
    [[maybe_unused]] auto n = ::write(s_signalPipe[0], &c, 1);
}

// A session that ends (or Ctrl+C in a terminal) quits as the user would, so
// the shut-down still saves; no window is asked whether it may close.
void quitOnSignals(QObject* owner) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, s_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(s_signalPipe[1], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, [notifier] {
        char c = 0;
        if (::read(s_signalPipe[1], &c, 1) > 0) {
            App::EndedBySignal = true;
            QCoreApplication::exit(0);
        }
        notifier->setEnabled(true);
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    // The handler never runs inside itself, so the count stays exact.
    sigemptyset(&sa.sa_mask);
    for (int signo : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&sa.sa_mask, signo);
    sa.sa_flags = SA_RESTART;
    for (int signo : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signo, &sa, nullptr);
}
#endif

// Whether the main window shows a stored user program (or multi).
bool storedUserObject(bool program) {
    namespace D = Declaration_Module;
    const auto store = D::NQ1OBJ;
    if (!store)
        return false;
    const int channel = D::CUR_CHANNEL;
    const int n = program ? (channel >= 0 && channel < 16 ? D::CUR_Prg[size_t(channel)] : 0) : D::CUR_SetNo;
    if (n < 4096 || n > NQ1Class::kLastNumber)
        return false;
    if (program) {
        const ObjProgramClass* p = NQ1Class::At(store->Program, n);
        return p && p->OK();
    }
    const ObjMultiClass* m = NQ1Class::At(store->Multi, n);
    return m && m->OK();
}

// Hands the MIDI settings (closing MIDI) and the preferences to their writer;
// what could not be made, in words for the user.
QStringList writeSettingsAtShutDown() {
    QStringList unwritten;
    bool midiWritten = true;
    Platform::Guarded("shut-down: closing MIDI", [&] { midiWritten = MIDI_OSX_Module::KillMIDI_OSX(); });
    if (!midiWritten)
        unwritten << QObject::tr(
                         "The MIDI settings could not be written to %1; the previous file is unchanged.")
                         .arg(MIDI_Module::SettingsFilePath());
    if (!MacModule::ReadWriteIni(QStringLiteral("W"))) {
        Platform::LogError("shut-down", "the preferences file could not be written");
        unwritten << QObject::tr(
                         "The preferences could not be written to %1; the previous file is unchanged.")
                         .arg(Migration_Module::app_Pref_Path() + MacModule::INI_FILE);
    }
    return unwritten;
}

} // namespace

App::App(int& argc, char** argv) : Platform::Application(argc, argv) {
    s_app = this;
    VMAIN::QuitsWhenGone = true;
    if (!Tell)
        Tell = TellInABox;
    Speech_Module::Speaker = Platform::SayInterrupting;
    Speech_Module::VoiceAvailable = Platform::SpeechEngineAvailable;
    VirtualValueEntry::Install();
    // The main window asks before it quits; closing the splash must not.
    setQuitOnLastWindowClosed(false);
    Platform::Guarded("registering the file types", InitFileTypes);
    Platform::Guarded("building the first menu bar", [] { SetMenuBar(&MenuBarAppTVO::instance()); });
    Platform::Guarded("registering the menu commands", AddMenuHandlers);
    connect(this, &QCoreApplication::aboutToQuit, [] { Event_Close(); });
#ifdef Q_OS_UNIX
    quitOnSignals(this);
#endif
}

App::~App() {
    if (s_app == this) {
        s_app = nullptr;
        VMAIN::QuitsWhenGone = false;
    }
}

App* App::instance() {
    return s_app;
}

int App::Run() {
    Event_Open();
    Intr::instance();
    return Platform::RunMainLoop();
}

Platform::MenuBar* App::MenuBar() {
    return Platform::MenuBar::InForce();
}

void App::SetMenuBar(Platform::MenuBar* bar) {
    Platform::MenuBar::SetInForce(bar);
}

void App::InitFileTypes() {
    KitFileTypes::Initialize();
    FileTypes_NQS::Initialize();
}

void App::Event_Open() {
    Open_Editor();
}

void App::Event_Close() {
    Close_Editor();
}

void App::Open_Editor() {
    StartupFailures.clear();
    // A start-up after a shut-down (tests run several) lets waits run again.
    InstrumentOperation::Closed = false;
    Platform::ShutDown::Reset();
    Platform::WritesBeside::Reset();
    // What a write killed half-way left (the working copies' folder is cleared by their load).
    Platform::RemoveLeftoverWrites(Migration_Module::app_Pref_Path());
    for (const Step& step : kOpenSteps) {
        const QByteArray context = QByteArray("start-up step \"") + step.first + '"';
        if (!Platform::Guarded(context.constData(), step.second))
            StartupFailures << QString::fromLatin1(step.first);
    }
    // From here on what the user changes is written when it changes; the quit has little left.
    FollowSettingsChanges();
}

void App::PreLoad_NQ1() {
    WorkingCopiesLoaded = false;
    WorkingCopiesSafeToSave = false;
    WorkingCopiesProblem.clear();
    WorkingCopiesProblemTold = false;
    if (!LoadWorkingCopies)
        return;
    NQ1_File_Module::FileReport report;
    if (!Platform::Guarded("loading the working copies", [&] { report = LoadWorkingCopies(); })) {
        WorkingCopiesProblem = QObject::tr("An error stopped their load at start-up.");
        return;
    }
    // The data files keep each working copy that did not load completely as
    // it is at the next save, so the others may still be saved.
    WorkingCopiesSafeToSave = true;
    WorkingCopiesLoaded = report.ok;
    FollowStoredObjectChanges();
    // Another program's hand on the files from now on is told, and the store stays the program's own.
    WorkingCopyWatch::Start();
    for (const QString& problem : report.problems)
        Platform::LogError("loading the working copies", qPrintable(problem));
    WorkingCopiesProblem = report.problems.join(QLatin1Char('\n'));
#ifdef __GLIBC__
    // What the load let go of (its scratch) goes back; the allocator would keep its pages.
    malloc_trim(0);
#endif
}

namespace {

// A transfer changes the store object by object: its working copies are
// written when it ends, not once per object.
bool transferRunning() {
    const auto engine = ObjectModule::I_O_I;
    return Write_Module::SendSpoolON || (engine && engine->Receive_ON);
}

constexpr int kTransferRetryMs = 100;

QTimer& saveTimer() {
    static QTimer* timer = [] {
        auto* made = new QTimer(&ModelNotifications::instance());
        made->setSingleShot(true);
        QObject::connect(made, &QTimer::timeout, [] {
            Platform::Guarded("writing the changed working copies", App::SaveChangedWorkingCopies);
        });
        return made;
    }();
    return *timer;
}

// One write queued at a time; a sooner one (the mark at a transfer's end)
// moves a retry that waits for the transfer forward.
void queueWorkingCopySave(int delayMs) {
    QTimer& timer = saveTimer();
    if (!timer.isActive() || timer.remainingTime() > delayMs)
        timer.start(delayMs);
}

} // namespace

void App::FollowStoredObjectChanges() {
    static const bool following = [] {
        QObject::connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged,
                         &ModelNotifications::instance(),
                         [](int type, int) { NQ1_File_Module::MarkChanged(type); });
        // Every mark of the main store, whoever made it, queues one write.
        NQ1Class::Marked = [](const NQ1Class& store, int) {
            if (&store == Declaration_Module::NQ1OBJ.get() && WorkingCopiesSafeToSave && SaveWorkingCopies)
                queueWorkingCopySave(0);
        };
        NQ1_File_Module::AfterWrite = [] {
            if (WorkingCopiesSafeToSave && SaveWorkingCopies)
                queueWorkingCopySave(0);
        };
        return true;
    }();
    (void)following;
}

void App::SaveChangedWorkingCopies() {
    if (!WorkingCopiesSafeToSave || !SaveWorkingCopies || !WriteChangedWorkingCopies)
        return;
    if (transferRunning())
        return queueWorkingCopySave(kTransferRetryMs);
    // A write that runs takes this change in when it ends (AfterWrite).
    WriteChangedWorkingCopies();
}

namespace {

QString notLoadedText() {
    return QObject::tr("The working copies of the banks were not saved, so that the files on disk stay "
                       "as they are. %1")
        .arg(App::WorkingCopiesProblem.isEmpty() ? QObject::tr("They were not loaded at start-up.")
                                                 : App::WorkingCopiesProblem);
}

QStringList incompleteLines() {
    return {QObject::tr("These working copies did not load completely at start-up and were kept as they "
                        "are:"),
            App::WorkingCopiesProblem};
}

} // namespace

void App::TellInABox(const QString& text) {
    MessageBoxPrompt::warn(text);
}

void App::TellLoadProblems() {
    if (!Tell)
        return;
    // A damaged settings file read at start-up is told with the working copies, once.
    QStringList lines = Platform::WritesBeside::TakeDamageNotices();
    if (!WorkingCopiesProblemTold && !WorkingCopiesProblem.isEmpty()) {
        WorkingCopiesProblemTold = true;
        if (!WorkingCopiesSafeToSave)
            lines.prepend(
                QObject::tr("The working copies of the banks could not be loaded. %1 They will not be "
                            "saved when the program quits, so that the files on disk stay as they "
                            "are.")
                    .arg(WorkingCopiesProblem));
        else
            lines =
                (incompleteLines() << QObject::tr("They will not be saved over when the program quits.")) +
                lines;
    }
    if (!lines.isEmpty())
        Tell(lines.join(QLatin1Char('\n')));
}

namespace {

// "the working copies of the programs", "the preferences and the program
// library": what the quit still writes, and whether it is spoken of as many.
struct StillWriting {
    QString subject;
    bool plural = false;
};

StillWriting stillWriting(const QString& kinds) {
    QStringList names;
    bool plural = false;
    if (!kinds.isEmpty()) {
        names << QObject::tr("the working copies of the %1").arg(kinds);
        plural = true;
    }
    for (const auto& file : Platform::WritesBeside::NotYetWritten()) {
        if (!names.contains(file.what))
            names << file.what;
        plural = plural || file.plural;
    }
    plural = plural || names.size() > 1;
    QString subject = names.size() < 2 ? names.join(QString())
                                       : names.mid(0, names.size() - 1).join(QStringLiteral(", ")) +
                                             QObject::tr(" and ") + names.last();
    if (!subject.isEmpty())
        subject[0] = subject[0].toUpper();
    return {subject, plural};
}

bool quitWritesEnded() {
    return NQ1_File_Module::Working_Copy_Write_Ended() && Platform::WritesBeside::Ended();
}

// The quit's one question for every file it still writes; a No is kept, so
// that it is asked once.
bool s_quitRefused = false;

bool askToWaitForTheDisk(const QString& kinds) {
    const StillWriting still = stillWriting(kinds);
    const QString late = still.plural ? QObject::tr("%1 are still being written to disk.").arg(still.subject)
                                      : QObject::tr("%1 is still being written to disk.").arg(still.subject);
    if (App::EndedBySignal) {
        Platform::LogError("shut-down after a signal",
                           qPrintable(late + QObject::tr(" The quit goes on without them.")));
        s_quitRefused = true;
        return false;
    }
    // The question goes as soon as the disk has taken the writes: the quit then goes on by itself.
    QPointer<QObject> asker = new QObject;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (quitWritesEnded())
            delete asker.data();
    });
    watch.start();
    const bool wait = Platform::AskUser(
        asker,
        late + (still.plural ? QObject::tr(" Wait for the disk? No quits now: the changes made to them "
                                           "since they were last written are lost, and their files "
                                           "keep what they held before.")
                             : QObject::tr(" Wait for the disk? No quits now: the changes made to it "
                                           "since it was last written are lost, and its file keeps "
                                           "what it held before.")));
    delete asker.data();
    s_quitRefused = s_quitRefused || !wait;
    return wait;
}

// The settings and the library, written beside the window, within what is
// left of the quit's bound; the question, unless it was answered No. What is
// not written then is let go (the file under way stays whole) and logged.
void finishSettingsAtQuit(int ms) {
    namespace WB = Platform::WritesBeside;
    while (!WB::Wait(ms)) {
        if (!s_quitRefused && askToWaitForTheDisk(QString())) {
            ms = App::QuitWritesMs;
            continue;
        }
        if (quitWritesEnded())
            break;
        for (const auto& file : WB::LetGo())
            Platform::LogError("shut-down", qPrintable(QObject::tr("the changes to %1 since they were last "
                                                                   "written are lost: the quit did not wait "
                                                                   "for the disk to take them")
                                                           .arg(file.what)));
        break;
    }
    Platform::ShutDown::Phase("the settings and the library written");
}

QTimer* s_settingsTimer = nullptr;
bool s_followingSettings = false;

} // namespace

NQ1_File_Module::FileReport App::SaveWorkingCopiesAtQuit() {
    return NQ1_File_Module::Save_At_Quit([] { return QuitWritesMs; }, askToWaitForTheDisk,
                                         [](int64_t ms) { return Platform::WritesBeside::Wait(int(ms)); });
}

void App::WriteChangedSettings(bool startsOwn) {
    if (Platform::ShutDown::Began())
        return;
    // Each hands what changed to the writer beside the window, which merges it into the file.
    Platform::Guarded("writing the MIDI settings", [&] { MIDI_Module::WriteMIDIChanges(startsOwn); });
    MacModule::WriteIniChanges(startsOwn);
    Platform::Guarded("writing the program library", [] { Lib_Prg_Module::SaveDefault(); });
}

void App::FollowSettingsChanges() {
    if (s_settingsTimer == nullptr) {
        s_settingsTimer = new QTimer(QCoreApplication::instance());
        s_settingsTimer->setSingleShot(true);
        QObject::connect(s_settingsTimer, &QTimer::timeout, [] { WriteChangedSettings(); });
        QObject::connect(s_settingsTimer, &QObject::destroyed, [] { s_settingsTimer = nullptr; });
        // Not restarted by the next change: a drag's changes are written as it goes.
        QObject::connect(&SettingsChange::instance(), &SettingsChange::made, s_settingsTimer, [] {
            if (s_followingSettings && !s_settingsTimer->isActive())
                s_settingsTimer->start(SettingsWriteDelayMs);
        });
    }
    s_followingSettings = true;
    // A settings file a hand damaged while the program runs is told as one
    // the start-up found: at once once the main window shows, until then
    // with what the start-up has to tell.
    static const bool tellsDamage = [] {
        auto& found = Platform::WritesBeside::DamageFound::instance();
        QObject::connect(&found, &Platform::WritesBeside::DamageFound::found, &found, [] {
            if (const QMainWindow* w = MainWindow(); w && w->isVisible())
                Platform::Guarded("telling the damaged settings files", TellLoadProblems);
        });
        return true;
    }();
    (void)tellsDamage;
    // A hand's damage to a settings file is found when it comes, not at the next change.
    MIDI_Module::FollowMIDIFile();
    MacModule::FollowIniFile();
    // A first start's settings, and the replacement of a damaged file, now: the quit has nothing left.
    Platform::Guarded("writing the MIDI settings", MIDI_Module::WriteMIDIWhereMissing);
    MacModule::WriteIniWhereMissing();
}

bool App::SettingsWritePending() {
    return s_settingsTimer != nullptr && s_settingsTimer->isActive();
}

void App::StopFollowingSettings() {
    s_followingSettings = false;
    if (s_settingsTimer != nullptr)
        s_settingsTimer->stop();
}

void App::Close_Editor() {
    Platform::ShutDown::Phase("the windows closed");
    WorkingCopyWatch::Stop();
    // No wait on the instrument outlives the shut-down, nor asks anything during it.
    InstrumentOperation::EndAll();
    StopFollowingSettings();
    s_quitRefused = false;
    // The quit tells the settings files' failures with the working copies, in one message.
    Platform::WritesBeside::QuitBegins();
    const QDeadlineTimer bound(QuitWritesMs);
    QStringList lines = writeSettingsAtShutDown();
    Platform::ShutDown::Phase("MIDI closed, the settings handed to their writer");
    Platform::Guarded("shut-down: writing the program library", [] { Lib_Prg_Module::SaveDefault(true); });
    const auto tellLines = [&] {
        finishSettingsAtQuit(int(bound.remainingTime()));
        // A damaged settings file not told yet is told now, before what the quit could not write.
        lines = Platform::WritesBeside::TakeDamageNotices() + lines + Platform::WritesBeside::TakeFailures();
        if (lines.isEmpty())
            return;
        if (EndedBySignal)
            Platform::LogError("shut-down after a signal", qPrintable(lines.join(QLatin1Char('\n'))));
        else if (Tell)
            Tell(lines.join(QLatin1Char('\n')));
    };
    // Without a save to follow, a write of the working copies that runs still
    // ends first (bounded); the save waits for it itself.
    if (!SaveWorkingCopies || !WorkingCopiesSafeToSave) {
        if (!NQ1_File_Module::Wait_For_Working_Copy_Write(int(bound.remainingTime()))) {
            Platform::LogError("shut-down", "a write of the working copies did not end in time");
            NQ1_File_Module::Let_Go_Of_Working_Copy_Write();
        }
    }
    Platform::ShutDown::Phase("the working copies' write under way ended");
    if (!SaveWorkingCopies)
        return tellLines();
    // A load that stopped part-way leaves the store partial: saving it would
    // write over the user's banks.
    if (!WorkingCopiesSafeToSave) {
        if (!WorkingCopiesProblemTold || EndedBySignal) // a log line may repeat it
            lines << notLoadedText();
        return tellLines();
    }
    NQ1_File_Module::FileReport saved;
    if (!Platform::Guarded("shut-down: saving the working copies", [&] { saved = SaveWorkingCopies(); }))
        saved.fail(QObject::tr("An error stopped the save."));
    // Each file is named once: the kept ones are the load's problems.
    if (!WorkingCopiesLoaded && (!WorkingCopiesProblemTold || EndedBySignal))
        lines << incompleteLines();
    if (!saved.problems.isEmpty())
        lines << QObject::tr("These working copies could not be saved; their files keep their previous "
                             "contents:")
              << saved.problems;
    for (const QString& problem : saved.problems + saved.kept)
        Platform::LogError("saving the working copies", qPrintable(problem));
    Platform::ShutDown::Phase("the working copies written");
    tellLines();
}

QByteArray App::CopyBuffer(char kind) {
    if (!Commands::IsBound(Commands::Names::CopyBuffer))
        return {};
    return Commands::Call(Commands::Names::CopyBuffer, kind).value_or(QByteArray());
}

void App::FRM_FunctionSet(int code) {
    namespace W = Win_Manage_Module;
    W::FRMcur = code;
    W::FRM_Copy.clear();
    W::FRM_Paste.clear();
    W::FRM_Write.clear();
    W::FRM_Rename.clear();
    const auto buffer = [](char kind) { return CopyBuffer(kind); };
    // A copied zone's name is NUL-padded: the padding is no part of the label.
    const auto name = [&](char kind) { return QString::fromLatin1(buffer(kind).left(20).replace('\0', "")); };
    const auto pasteOf = [&](const char* label, char kind) {
        if (!buffer(kind).isEmpty())
            W::FRM_Paste = QString::fromLatin1(label) + name(kind);
    };
    switch (code) {
    case 1:
        // Write stores the edit program or multi under a user slot the dialog
        // proposes; Rename renames the shown user program or multi.
        if (W::NQ1_Mode == 0) {
            W::FRM_Copy = QStringLiteral("Copy Program ");
            pasteOf("Paste/Write: ", 'P');
            W::FRM_Write = QStringLiteral("Write Program");
            if (storedUserObject(true))
                W::FRM_Rename = QStringLiteral("Rename Program");
        } else if (W::NQ1_Mode == 1) {
            W::FRM_Copy = QStringLiteral("Copy Multi ");
            pasteOf("Paste/Write: ", 'M');
            W::FRM_Write = QStringLiteral("Write Multi");
            if (storedUserObject(false))
                W::FRM_Rename = QStringLiteral("Rename Multi");
        }
        break;
    case W::kEditProgramCommon:
    case W::kEditOrgan:
        W::FRM_Copy = QStringLiteral("Copy Program ");
        pasteOf("Paste ", 'P');
        W::FRM_Write = QStringLiteral("Write Program");
        break;
    case W::kEditLayer:
        W::FRM_Copy = QStringLiteral("Copy Layer");
        pasteOf("Paste Layer ", 'L');
        W::FRM_Write = QStringLiteral("Write Program");
        if (Declaration_Module::LAYR_Win)
            W::FRM_Rename = QStringLiteral("Rename Layer");
        break;
    case W::kEditAlgorithm:
        W::FRM_Copy = QStringLiteral("Copy Alg ");
        if (!buffer('A').isEmpty())
            W::FRM_Paste = QStringLiteral("Paste Alg");
        W::FRM_Write = QStringLiteral("Write Alg");
        break;
    case W::kEditMulti:
        W::FRM_Copy = QStringLiteral("Copy Zone");
        pasteOf("Paste Zone ", 'Z');
        W::FRM_Write = QStringLiteral("Write Multi");
        break;
    default:
        break;
    }
    Platform::MenuBar* bar = MenuBar();
    if (!bar)
        return;
    // An entry is enabled when the editor offers the command and its
    // operation exists in this build.
    const W::EditOps* ops = W::CurrentEditOps();
    const QString* labels[] = {&W::FRM_Copy, &W::FRM_Paste, &W::FRM_Write, &W::FRM_Rename};
    const char* letters[] = {"c", "p", "w", "r"};
    for (int i = 0; i < 4; ++i) {
        const std::function<void()>* op = ops ? W::EditOp(*ops, QString::fromLatin1(letters[i])) : nullptr;
        bar->Item(QString::fromLatin1(kEditItems[i])).setEnabled(!labels[i]->isEmpty() && op && *op);
    }
}

void App::FollowEditorFront() {
    static bool following = false;
    if (following)
        return;
    following = true;
    EditorFront& hub = EditorFront::instance();
    QObject::connect(&hub, &EditorFront::cameToFront, &hub, &App::FRM_FunctionSet);
    // Only the editor that owns the menu gives it up.
    QObject::connect(&hub, &EditorFront::left, &hub, [](int code) {
        if (Win_Manage_Module::FRMcur == code)
            FRM_FunctionSet(0);
    });
}

const App::Command* App::MenuCommands(size_t* count) {
    if (count)
        *count = std::size(kCommands);
    return kCommands;
}

void App::AddMenuHandlers() {
    for (const Command& c : kCommands) {
        if (c.run)
            Commands::Register(c.command, nullptr, c.run);
        Platform::MenuHandlers::AddMenuHandler(
            QString::fromLatin1(c.name),
            [command = c.command] { return Commands::Call(command).value_or(false); },
            c.refusal ? QCoreApplication::translate("App", c.refusal) : QString());
    }
    Platform::KeysActOnTheBoxUp();
}

void App::ApplyCommandAvailability(Platform::MenuBar& bar) {
    for (const Command& c : kCommands) {
        if (Platform::MenuItem* item = bar.Find(QString::fromLatin1(c.name))) {
            item->setEnabled(!WaitingCommands::Waits(c.command.text) && (!c.available || c.available()));
            item->setToolTip(WaitingCommands::WaitingTip(c.command.text));
        }
    }
}

// ---- Main window ----

QMainWindow* App::MainWindow() {
    return VMAIN::exists() ? &VMAIN::instance() : nullptr;
}

void App::OpenMainWindow() {
    VMAIN::instance().showMe();
    // What the start changed as the main window came (the views it chose), the next start
    // changes again: written now, and the quit does not wait for it.
    if (s_followingSettings) {
        s_settingsTimer->stop();
        WriteChangedSettings(true);
    }
#ifdef __GLIBC__
    // What the start-up let go of on its way (the splash, its set-up's
    // scratch) goes back to the system; the allocator would keep its pages.
    malloc_trim(0);
#endif
}

// ---- Menu commands ----

bool App::FileExit() {
    // The main window asks first when the preference says so; closing it quits.
    if (QMainWindow* main = MainWindow()) {
        main->close();
        return true;
    }
    QCoreApplication::exit(0);
    return false;
}

bool App::FileSaveNQ1as() {
    NQ1_File_Module::Save_All_As(true, QStringLiteral("Untitled"));
    return true;
}

bool App::FilePreferences() {
    PrefWin& w = PrefWin::instance();
    w.show();
    w.raise();
    w.activateWindow();
    return true;
}

bool App::HelpVersion() {
    return FilePreferences();
}

bool App::HelpHelpOnLine() {
    if (!Win_Manage_Module::HelpOnLineAddress.isEmpty())
        QDesktopServices::openUrl(QUrl(Win_Manage_Module::HelpOnLineAddress));
    return true;
}

bool App::HelpUsersGuide() {
    if (!Win_Manage_Module::UsersGuideAddress.isEmpty())
        QDesktopServices::openUrl(QUrl(Win_Manage_Module::UsersGuideAddress));
    return true;
}

static bool edit(const char* letter) {
    Win_Manage_Module::FRM_Function(QString::fromLatin1(letter));
    return true;
}

bool App::EditCopy() {
    return edit("c");
}
bool App::EditPaste() {
    return edit("p");
}
bool App::EditUndo() {
    return edit("u");
}
bool App::EditRedo() {
    return edit("d");
}
bool App::EditWrite() {
    return edit("w");
}
bool App::EditRename() {
    return edit("r");
}

// The mode switch is the main window's.
bool App::ModeSONG() {
    if (Commands::IsBound(Commands::Names::ModeSelect))
        Commands::Run(Commands::Names::ModeSelect, 2);
    else
        NQ1_Program_Setup_Module::Change_Mode(2);
    return true;
}

bool App::ModePROGRAM() {
    Commands::Run(Commands::Names::ModeSelect, 1);
    return true;
}

bool App::ModeSETUP() {
    Commands::Run(Commands::Names::ModeSelect, 0);
    return true;
}

bool App::MIDIMIDISetup() {
    ShortCut_Module::Editor(1, 0, 0);
    return true;
}

bool App::OptionsVPiano() {
    ShortCut_Module::Editor(2, 0, 0);
    return true;
}

bool App::OptionsSpeachEnable() {
    if (!Speech_Module::SpeechON && Speech_Module::VoiceAvailable && !Speech_Module::VoiceAvailable()) {
        if (Tell)
            Tell(QObject::tr("Speech stays off: no speech engine is installed on this computer.")
#ifdef Q_OS_LINUX
                 + QLatin1Char(' ') +
                 QObject::tr("On Debian or Ubuntu the package qt6-speech-flite-plugin provides one.")
#endif
            );
        return true;
    }
    Speech_Module::SpeechON = !Speech_Module::SpeechON;
    SettingsChange::Made();
    if (Platform::MenuBar* bar = MenuBar())
        bar->Item(QStringLiteral("OptionsSpeechEnable")).setChecked(Speech_Module::SpeechON);
    Speech_Module::SpeakNow(Speech_Module::SpeechON ? QStringLiteral("Speech enabled")
                                                    : QStringLiteral("Speech disabled"));
    return true;
}

bool App::DebugNRPNStaturONOFF() {
    Debug_Module::DebugNRPNStaturONOFF();
    return true;
}

bool App::RequestMasterVolp() {
    DumpReq_Module::ASK_MASTER_VOLP();
    return true;
}

bool App::RequestMasterEdit() {
    DumpReq_Module::ASK_MASTER_EDIT();
    return true;
}

bool App::EffectsEQCompressor() {
    return true;
}
bool App::NQ1forYOX() {
    return true;
}
bool App::ModelVEXA88Installed() {
    return true;
}
