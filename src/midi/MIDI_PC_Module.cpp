/*
 * Lists the system's MIDI ports by name and opens the chosen ones through one shared client. The
 * port numbers index that client's lists, so the enumeration, which creates the client, has to run
 * before an activation can do anything. Each activation reads its number from MIDI_Module, opens
 * the port and stores its display name for the settings. The keyboard input is wired straight to
 * the output object, so the output is activated before the keyboard.
 */
#include "midi/MIDI_PC_Module.h"

#include "midi/MIDI_Module.h"
#include "platform/ErrorPolicy.h"

namespace MIDI_PC_Module {

namespace {
constexpr int kOpenFlags = 0x10000;
}

void GetDeviceNamesPC() {
    namespace M = MIDI_Module;
    MIDI_PC_CLIENT = Platform::CreateMidiClient(QStringLiteral("NQ2SE Editor"));
    // With 70 sources the count stops at 64: i ends at 63 and fills entry 64, the last in the
    // table.
    M::MIDIPORT_IN_COUNT = std::min(MIDI_PC_CLIENT->numberOfSources(), M::kMaxPorts);
    for (int i = 0; i < M::MIDIPORT_IN_COUNT; ++i) {
        const MidiEndpoint e = MIDI_PC_CLIENT->source(i);
        // An invalid endpoint leaves its entry as it was, and later ports keep their places: port
        // 2 is still named by entry 3.
        if (e.isValid())
            M::MIDIPORT_IN_NAME[static_cast<size_t>(i + 1)] = e.name;
    }
    M::MIDIPORT_OUT_COUNT = std::min(MIDI_PC_CLIENT->numberOfDestinations(), M::kMaxPorts);
    for (int j = 0; j < M::MIDIPORT_OUT_COUNT; ++j) {
        const MidiEndpoint e = MIDI_PC_CLIENT->destination(j);
        if (e.isValid())
            M::MIDIPORT_OUT_NAME[static_cast<size_t>(j + 1)] = e.name;
    }
}

void MIDI_IN_PC_ACTIVATE() {
    MIDI_IN_PC_DEACTIVATE();
    const int number = MIDI_Module::MIDI_IN_NUMBER;
    if (number < 0 || !MIDI_PC_CLIENT)
        return;
    MIDI_PC_INPUT_IN = std::make_unique<MyWindowsMIDIInputMBS>();
    MIDI_PC_INPUT_IN->Open(*MIDI_PC_CLIENT, number, kOpenFlags);
    // A failed open or start returns before the name is stored, so the remembered name survives.
    if (MIDI_PC_INPUT_IN->Lasterror != 0)
        return;
    MIDI_PC_INPUT_IN->Start();
    if (MIDI_PC_INPUT_IN->Lasterror != 0)
        return;
    MIDI_Module::MIDI_IN_STRING = MIDI_Module::MIDIPORT_IN_NAME[static_cast<size_t>(number + 1)];
}

void MIDI_OUT_PC_ACTIVATE() {
    MIDI_OUT_PC_DEACTIVATE();
    const int number = MIDI_Module::MIDI_OUT_NUMBER;
    if (number < 0 || !MIDI_PC_CLIENT)
        return;
    // Destroys the previous output object, which is possible only because the deactivation above
    // has already unhooked the keyboard from it.
    MIDI_PC_OUTPUT_OUT = std::make_unique<MyWindowsMIDIOutputMBS>();
    MIDI_PC_OUTPUT_OUT->Open(*MIDI_PC_CLIENT, number);
    if (MIDI_PC_OUTPUT_OUT->Lasterror != 0)
        return;
    MIDI_Module::MIDI_OUT_STRING = MIDI_Module::MIDIPORT_OUT_NAME[static_cast<size_t>(number + 1)];
}

void MIDI_KBD_PC_ACTIVATE() {
    const int number = MIDI_Module::MIDI_KBD_NUMBER;
    if (number < 0 || number == MIDI_Module::MIDI_IN_NUMBER || !MIDI_PC_CLIENT)
        return;
    // Without an open output there is nothing to pass the keyboard on to.
    if (!MIDI_PC_OUTPUT_OUT || !MIDI_PC_OUTPUT_OUT->isOpen()) {
        Platform::LogError("controller keyboard", "no MIDI output open to pass it on to");
        return;
    }
    MIDI_KBD_PC_DEACTIVATE();
    MIDI_PC_INPUT_KBD = std::make_unique<MyWindowsMIDIKeyboardMBS>();
    MIDI_PC_INPUT_KBD->Open(*MIDI_PC_CLIENT, number, kOpenFlags);
    if (MIDI_PC_INPUT_KBD->Lasterror != 0)
        return;
    // Activating the output again drops this link; only another keyboard activation restores it.
    MIDI_PC_INPUT_KBD->Connect(MIDI_PC_OUTPUT_OUT.get());
    MIDI_PC_INPUT_KBD->Start();
    if (MIDI_PC_INPUT_KBD->Lasterror != 0)
        return;
    MIDI_Module::MIDI_KBD_STRING = MIDI_Module::MIDIPORT_IN_NAME[static_cast<size_t>(number + 1)];
}

void MIDI_IN_PC_DEACTIVATE() {
    if (MIDI_PC_INPUT_IN)
        MIDI_PC_INPUT_IN->Close();
}

void MIDI_OUT_PC_DEACTIVATE() {
    if (MIDI_PC_INPUT_KBD) // the thru must not outlive the output it points at
        MIDI_PC_INPUT_KBD->Connect(nullptr);
    if (MIDI_PC_OUTPUT_OUT)
        MIDI_PC_OUTPUT_OUT->Close();
}

void MIDI_KBD_PC_DEACTIVATE() {
    if (MIDI_PC_INPUT_KBD)
        MIDI_PC_INPUT_KBD->Close();
}

void KillMIDI_PC() {
    // Guarded, so a failed save still lets the ports close.
    Platform::Guarded("saving the MIDI settings", [] { MIDI_Module::ReadWriteMIDI(QStringLiteral("W")); });
    MIDI_IN_PC_DEACTIVATE();
    MIDI_OUT_PC_DEACTIVATE();
    MIDI_KBD_PC_DEACTIVATE();
}

} // namespace MIDI_PC_Module
