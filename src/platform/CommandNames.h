#pragma once

#include "platform/Commands.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

class QObject;
class QWidget;

#include <cstdint>
#include <iterator>

// Every command of the program: constant, name, the call it takes. A command
// no window has bound stands in the table of waiting commands
// (platform/WaitingCommands) until its window binds it.
#define NQ2SE_COMMANDS(X)                                                                                    \
    /* The menu bar's commands (the menu item's name as the constant); true: handled. */                     \
    X(FileExit, "file.exit", bool())                                                                         \
    X(FileSaveNQ1as, "file.saveAllAs", bool())                                                               \
    X(FileLoadNQ1, "file.loadData", bool())                                                                  \
    X(FilePreferences, "file.preferences", bool())                                                           \
    X(EditCopy, "edit.copy", bool())                                                                         \
    X(EditPaste, "edit.paste", bool())                                                                       \
    X(EditUndo, "edit.undo", bool())                                                                         \
    X(EditRedo, "edit.redo", bool())                                                                         \
    X(EditWrite, "edit.write", bool())                                                                       \
    X(EditRename, "edit.rename", bool())                                                                     \
    X(ModePROGRAM, "mode.program", bool())                                                                   \
    X(ModeSETUP, "mode.multi", bool())                                                                       \
    X(ModeSONG, "mode.song", bool())                                                                         \
    X(ModeMASTER, "mode.globalSettings", bool())                                                             \
    X(ModeMIDISETTINGS, "mode.midiSettings", bool())                                                         \
    X(PROGRAMEDITCommon, "programEdit.common", bool())                                                       \
    X(PROGRAMEDITLayer, "programEdit.layer", bool())                                                         \
    X(SETUPEDITMixer, "programEdit.channelMixer", bool())                                                    \
    X(SETUPEDITZones, "multiEdit.zones", bool())                                                             \
    X(MIDIMIDISetup, "midi.setup", bool())                                                                   \
    X(ReceiveProgramBank, "receive.programs", bool())                                                        \
    X(ReceiveSetupBank, "receive.multis", bool())                                                            \
    X(ReceiveDataFXData, "receive.fxChains", bool())                                                         \
    X(ReceiveDataAlgorithms, "receive.algorithms", bool())                                                   \
    X(ReceiveAlgorithmFactory, "receive.algorithmFactory", bool())                                           \
    X(ReceiveDataPatternsShift, "receive.shiftPatterns", bool())                                             \
    X(ReceiveDataPatternsVelocity, "receive.velocityPatterns", bool())                                       \
    X(ReceiveDataPatternIntonation, "receive.intonation", bool())                                            \
    X(ReceiveDataArpPresets, "receive.arpPresets", bool())                                                   \
    X(ReceiveDataCCSeqPresets, "receive.ccSeqPresets", bool())                                               \
    X(ReceiveDataKeyMaps, "receive.keymaps", bool())                                                         \
    X(ReceiveDataSamples, "receive.samples", bool())                                                         \
    X(ReceiveDataSongs, "receive.songs", bool())                                                             \
    X(ReceiveDataFXPresets, "receive.fxPresets", bool())                                                     \
    X(ReceiveDataFXAlgs, "receive.fxAlgorithms", bool())                                                     \
    X(ReceiveDataGetFXAlgParam, "receive.fxAlgorithmParameters", bool())                                     \
    X(TransmitDataProgramBanks, "transmit.programs", bool())                                                 \
    X(TransmitDataSetups, "transmit.multis", bool())                                                         \
    X(TransmitDataFXChains, "transmit.fxChains", bool())                                                     \
    X(TransmitDataAlgorithms, "transmit.algorithms", bool())                                                 \
    X(TransmitDataShiftPatterns, "transmit.shiftPatterns", bool())                                           \
    X(TransmitDataVelocityPatterns, "transmit.velocityPatterns", bool())                                     \
    X(TransmitDataIntonationTable, "transmit.intonation", bool())                                            \
    X(TransmitDataArpPreset, "transmit.arpPreset", bool())                                                   \
    X(TransmitDataArpPresets, "transmit.arpPresets", bool())                                                 \
    X(TransmitDataCCSeqPresets, "transmit.ccSeqPresets", bool())                                             \
    X(TransmitDataKeyMaps, "transmit.keymaps", bool())                                                       \
    X(TransmitDataSamples, "transmit.samples", bool())                                                       \
    X(TransmitDataSongs, "transmit.songs", bool())                                                           \
    /* The bulk receive and transmit dialogs by kind (the menus' and bank menus' kind codes). */             \
    X(BulkReceive, "bulk.receive", bool(int))                                                                \
    X(BulkTransmit, "bulk.transmit", bool(int))                                                              \
    X(ProgramLoaderWindow, "program.loaderWindow", void(int64_t program, int channel))                       \
    X(MultiArrangementLoad, "multi.loadArrangement", void(int64_t multi))                                    \
    X(MultiArrangementSave, "multi.saveArrangement", void(int64_t multi))                                    \
    X(MultiArrangementWindow, "multi.arrangementWindow", void(int64_t multi))                                \
    X(DeleteStoredObject, "object.delete", void(QObject* owner, int type, int64_t number))                   \
    X(ProgramProperties, "program.properties", void(int64_t program))                                        \
    X(ProgramAddStoredToLibrary, "program.addStoredToLibrary", void(int64_t program))                        \
    X(OptionsVPiano, "options.mousePiano", bool())                                                           \
    X(OptionsCC_Sliders, "options.ccControls", bool())                                                       \
    X(OptionsSpeechEnable, "options.speech", bool())                                                         \
    X(ViewFullScreen, "view.fullScreen", bool())                                                             \
    X(HelpAbout, "help.about", bool())                                                                       \
    X(HelpHelpOnLine, "help.online", bool())                                                                 \
    X(HelpUsersGuide, "help.usersGuide", bool())                                                             \
    X(HelpVersion, "help.version", bool())                                                                   \
    X(EffectsEffectSettings, "effects.settings", bool())                                                     \
    X(EffectsEQCompressor, "effects.eqCompressor", bool())                                                   \
    X(RequestMasterVolp, "request.masterVolume", bool())                                                     \
    X(RequestMasterEdit, "request.masterEdit", bool())                                                       \
    X(NQ1forYOX, "model.nq1ForYox", bool())                                                                  \
    X(ModelVEXA88Installed, "model.vexa88Installed", bool())                                                 \
    X(DebugDebugWindow, "debug.window", bool())                                                              \
    X(DebugNRPNORama, "debug.nrpnORama", bool())                                                             \
    X(DebugNRPNStaturONOFF, "debug.nrpnStatus", bool())                                                      \
    X(DebugNRPNMonitor, "debug.nrpnMonitor", bool())                                                         \
    X(DebugTemplateKit, "debug.templateKit", bool())                                                         \
    X(DebugXPMIOTest, "debug.xpmIoTest", bool())                                                             \
    X(DebugObjectIO, "debug.objectIo", bool())                                                               \
    X(DebugToolsRq8Segmentdump, "debug.organSegmentDump", bool())                                            \
    X(DebugToolsDebugVPt, "debug.controlMap", bool())                                                        \
    X(DebugDebugFX, "debug.effects", bool())                                                                 \
    X(DebugDebugExtra, "debug.extra", bool())                                                                \
    X(DebugDebugArp, "debug.arpeggiator", bool())                                                            \
    /* The walk through the stored programs' control maps (a button of the control-map window). */         \
    X(DebugLiveVP, "debug.liveControlMap", bool())                                                           \
    /* A description check's verdict as the title of that walk's window. */                                \
    X(DebugLiveVPTitle, "debug.liveControlMapTitle", void(const QString& verdict))                          \
    /* The shell's window operations: program information, clean-up closes, stored-object copy, paste. */    \
    X(ProgramInfo, "program.info", void())                                                                   \
    X(CloseByCleanUpName, "window.closeByCleanUpName", void(const char* window))                             \
    /* The editor windows closed before the editor mode changes. */                                          \
    X(CloseEditorWindows, "window.closeEditors", void())                                                     \
    X(StoredObjectFunction, "storedObject.function", void(int type, int action, int number))                 \
    /* The editors' openers: a channel's program editor, a layer of a channel's program. */                  \
    X(ProgramEdit, "program.edit", void(int channel, bool show))                                             \
    X(LayerEdit, "layer.edit", void(int channel, int layer, bool show))                                      \
    /* The editor mode as the main window's mode buttons switch it: 0 multi, 1 program, 2 song. */           \
    X(ModeSelect, "mode.select", void(int mode))                                                             \
    /* The main window, which asks the program's own questions (the instrument's return). */               \
    X(MainWindowAsks, "main.window", QWidget*())                                                             \
    /* The copy buffers' texts by kind: 'P' program, 'M' multi, 'L' layer, 'Z' zone, 'A' algorithm; */       \
    /* empty when nothing was copied. */                                                                     \
    X(CopyBuffer, "copy.buffer", QByteArray(char kind))                                                      \
    /* Ask the instrument for a zone of the edit multi, or a box of the chain being edited, to copy it. */   \
    X(MultiCopyZone, "multi.copyZone", void(int zone))                                                       \
    X(EffectsCopyBox, "effects.copyBox", void(int box))                                                      \
    /* The effect chain editor's tools: the modulation window, the preset chooser and the box import */    \
    /* window on a box (0-based) of an edit chain. */                                                        \
    /* The chain chooser of an effect context: context, channel, layer, the context's chain. */            \
    X(EffectChainChooser, "effects.chainChooser", void(int context, int channel, int layer, int64_t chain))  \
    X(EffectsModulation, "effects.modulation", void(int chain, int layer))                                   \
    X(EffectPresetChooser, "effects.presetChooser", void(int chain, int box))                                \
    X(EffectBoxImport, "effects.boxImport", void(int chain, int box))                                        \
    /* The on-screen piano, and the computer-keyboard player: a typed key plays its note. */                 \
    X(PianoShow, "piano.show", void())                                                                       \
    X(PianoPlayKey, "piano.playKey", void(const QString& key))                                               \
    /* The wait window's request of the current zone (the multi editor sets its no-dump flags first). */     \
    X(MultiRequestCurrentZone, "multi.requestCurrentZone", void())                                           \
    /* The multi editor's effects page: the "Multi FX" window on the edit multi. */                          \
    X(MultiFxWindow, "multi.effects", void())                                                                \
    /* The main window's buttons. */                                                                         \
    X(MainGlobal, "main.global", void())                                                                     \
    X(MainEffects, "main.effects", void())                                                                   \
    X(MainMixer, "main.mixer", void())                                                                       \
    X(MainParams, "main.params", void())                                                                     \
    X(MainControls, "main.controls", void())                                                                 \
    X(MainFile, "main.file", void())                                                                         \
    X(MainMidi, "main.midi", void())                                                                         \
    X(MainWrite, "main.write", void())                                                                       \
    X(MainLibrarian, "main.librarian", void())                                                               \
    /* EDIT in multi mode: the multi editor. */                                                              \
    X(MainEditMulti, "main.editMulti", void())                                                               \
    /* A zone strip of the main window: the multi editor on that zone. */                                    \
    X(MultiEditZone, "multi.editZone", void(int zone))                                                       \
    /* A zone was given a stored program: its display, the mixer and the edit program follow. */             \
    X(MultiProgramAssigned, "multi.programAssigned", void(int zone, int64_t program))                        \
    /* Ask the instrument for the master MIDI settings. */                                                   \
    X(RequestMasterMidi, "request.masterMidi", void())                                                       \
    /* The program windows' openers. */                                                                      \
    X(ProgramWrite, "program.write", void())                                                                 \
    X(ProgramControllers, "program.controllers", void())                                                     \
    X(ProgramKeyZones, "program.keyZones", void())                                                           \
    X(ProgramArpeggiator, "program.arpeggiator", void())                                                     \
    /* The arpeggiator window for the multi's current zone. */                                              \
    X(MultiArpeggiator, "multi.arpeggiator", void())                                                         \
    /* The arpeggiator window's choosers and library; a captured key range into its panel (false: closed). */ \
    X(ArpShiftPatternChooser, "arpeggiator.shiftPatternChooser", void())                                     \
    X(ArpVelocityPatternChooser, "arpeggiator.velocityPatternChooser", void())                               \
    X(ArpPresetChooser, "arpeggiator.presetChooser", void())                                                 \
    X(ArpLibrary, "arpeggiator.library", void())                                                             \
    X(ArpKeyRange, "arpeggiator.keyRange", bool(int low, int high))                                          \
    /* The intonation table chooser for the global setting (711) or the program's map (701). */             \
    X(IntonationChooser, "intonation.chooser", void(int mode))                                               \
    X(ProgramControlMap, "program.controlMap", void())                                                       \
    X(ProgramCCSequencer, "program.ccSequencer", void())                                                     \
    /* The CC sequencer of the zone being edited, its preset chooser and its library of programs. */         \
    X(MultiCCSequencer, "multi.ccSequencer", void())                                                         \
    X(CCSPresetChooser, "ccSequencer.presetChooser", void())                                                 \
    X(CCSLibrary, "ccSequencer.library", void())                                                             \
    X(LayerMixer, "layer.mixer", void())                                                                     \
    X(LayerMonitor, "layer.monitor", void())                                                                 \
    X(LayerMixMaker, "layer.mixMaker", void())                                                               \
    X(ProgramControllerSliders, "program.controllerSliders", void())                                         \
    /* The edit program's write dialog of the main window (a user slot). */                                  \
    X(ProgramWriteDialog, "program.writeDialog", void())                                                     \
    /* The edit multi's write dialog. */                                                                     \
    X(MultiWriteDialog, "multi.writeDialog", void())                                                         \
    /* The preset write dialogs of the arpeggiator and CC-sequencer editors, with the name proposed. */      \
    X(ArpPresetWriteDialog, "arpeggiator.writeDialog", void(const QByteArray& name))                         \
    X(CCSPresetWriteDialog, "ccSequencer.writeDialog", void(const QByteArray& name))                         \
    /* The algorithm write dialog for a layer of a channel's edit program. */                               \
    X(AlgorithmWriteDialog, "algorithm.writeDialog", void(int channel, int layer))                           \
    X(AlgorithmEditor, "algorithm.editor", void())                                                           \
    /* The effect chain write dialog: proposed id, the layer of the effect, name, the chain being edited. */ \
    X(FXChainWriteDialog, "effects.writeDialog",                                                             \
      void(int64_t destination, int layer, const QByteArray& name, int chain))                               \
    /* The write dialog of a song, pattern, intonation table or preset given as its data (-1: a free id). */ \
    X(ObjectWriteDialog, "object.writeDialog",                                                               \
      bool(int64_t destination, int type, const QByteArray& data, const QByteArray& name))                   \
    /* The choosers of the layer rows (mixer and arrays). */                                                 \
    X(LayerInsertChain, "layer.insertChain", void(int channel, int layer, int64_t chain))                    \
    X(LayerAlgorithmBank, "layer.algorithmBank", void(int layer))                                            \
    X(LayerKeymapSelector, "layer.keymapSelector",                                                           \
      void(int channel, int layer, int slot, int64_t current, QPoint at))                                    \
    /* The song chooser aimed at a target: "PRGR" the program of channel, "SSSR" the riff of zone, */        \
    /* "MSTS" the global default song. */                                                                    \
    X(SongChooser, "song.chooser", void(const QString& code, int channel, int zone))                         \
    /* The copy, paste and delete menu of a stored object of a kind: 1 copy, 2 paste (stored and */          \
    /* sent), 3 delete, -1 nothing. */                                                                       \
    X(ObjectPopupMenu, "object.popupMenu", int(int type, int64_t number, QPoint at))                         \
    /* The object browser pane of a kind laid over a chooser window, or taken away. */                       \
    X(ObjectBrowserPane, "object.browserPane", void(QWidget * host, int type, bool show))                    \
    /* A layer parameter's value menu: the chosen value or 999. */                                           \
    X(LayerValueMenu, "layer.valueMenu",                                                                     \
      int64_t(int layer, int parameter, int64_t min, int64_t max, QPoint at))                                \
    /* The program menus' services: the copy buffers, files, the library. */                                 \
    X(ProgramCopiedText, "program.copiedText", QByteArray())                                                 \
    X(ProgramCopiedCommon, "program.copiedCommon", QByteArray())                                             \
    X(ProgramSetCopiedCommon, "program.setCopiedCommon", void(QByteArray packedCommon))                      \
    X(ProgramSave, "program.save", void(int64_t program, int channel))                                       \
    X(ProgramLoad, "program.load", void(int64_t program, int channel))                                       \
    X(ProgramSelect, "program.select", void(int channel, int64_t program, bool organ))                       \
    X(ProgramAddToLibrary, "program.addToLibrary", void(int channel))                                        \
    /* The windows that follow incoming MIDI. */                                                             \
    X(MultiNoteCatch, "multi.noteCatch", void(int note))                                                     \
    X(MultiVelocityCatch, "multi.velocityCatch", void(int velocity))                                         \
    X(PianoNoteOn, "piano.noteOn", void(int channel, int note))                                              \
    X(PianoNoteOff, "piano.noteOff", void(int channel, int note))                                            \
    /* value: the high 7 bits of the bend. */                                                                \
    X(PianoPitchWheel, "piano.pitchWheel", void(int channel, int value))                                     \
    X(PianoModWheel, "piano.modWheel", void(int channel, int value))                                         \
    /* A played note sets the editor's value while it accepts keys. */                                       \
    X(ShiftPatternSetByKey, "shiftPattern.setByKey", void(int note))                                         \
    X(ArpeggiatorSetByKey, "arpeggiator.setByKey", void(int note))                                           \
    /* The controllers window: its channel, a controller's value, a stored control (kind 0 slider, */        \
    /* 1 knob, 2 button; index 0..8). */                                                                     \
    X(ControllersChannel, "controllers.channel", int())                                                      \
    X(ControllersSetStatus, "controllers.setStatus", void(int channel, int controller, int value))           \
    X(ControllersSetStored, "controllers.setStored", void(int kind, int index, int value))                   \
    X(CCSequencerIndicator, "ccSequencer.indicator", void(int controller, int value))                        \
    X(OrganControllerUpdate, "organ.controllerUpdate", void(int controller, int value))                      \
    X(ProgramSelectIncoming, "programSelect.incoming", void(int channel, int program))                       \
    /* Windows of one family opened, followed or told by another (true: shown; for the multi editor: */     \
    /* it was in front already). */                                                                          \
    X(EffectChainGive, "effects.giveChain", void(int context, int channel, int layer, int64_t chain))        \
    X(ProgramControlMapOf, "program.controlMapOf", void(int64_t program, int channel))                       \
    X(ProgramControlMapClose, "program.closeControlMap", void())                                             \
    /* The window given closes when the program common window closes. */                                     \
    X(ProgramCommonClosesWith, "program.closesWith", void(QWidget * window))                                 \
    /* The program chooser for kind ("Szone", "CMix") on channel; a choice goes to the calls given. */       \
    X(ProgramChooser, "program.chooser",                                                                     \
      void(const QString& kind, int64_t channel, std::function<void(int64_t channel, int program)> toChannel, \
           std::function<void(int64_t zone, int program)> toZone))                                          \
    /* The key range capture window for kind on (first, second), starting at low..high. */                  \
    X(CaptureNoteRange, "capture.noteRange",                                                                 \
      void(const QString& kind, int first, int second, int low, int high))                                   \
    /* The editor's mode told to the instrument and shown by the bank lists. */                              \
    X(MainRefreshMode, "main.refreshMode", void())

namespace Commands::Names {

#define NQ2SE_COMMAND_CONSTANT(id, text, ...) inline constexpr Name<__VA_ARGS__> id{text};
NQ2SE_COMMANDS(NQ2SE_COMMAND_CONSTANT)
#undef NQ2SE_COMMAND_CONSTANT

// Every name, in the order above.
#define NQ2SE_COMMAND_TEXT(id, text, ...) text,
inline constexpr const char* kAll[] = {NQ2SE_COMMANDS(NQ2SE_COMMAND_TEXT)};
#undef NQ2SE_COMMAND_TEXT

} // namespace Commands::Names
