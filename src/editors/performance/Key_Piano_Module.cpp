/*
 * Plays MIDI notes from typed letters and lets other keys change octave, velocity and sustain.
 * KeyWatch sees a key press first and records the physical key in s_pressing; the typed character
 * then reaches PlayNoteON, and Trigger_Note_ON marks the key in notes_key and copies s_pressing to
 * s_held. On release, KeyReleased finds the offset through s_held and Trigger_Note_OFF ends the
 * note. StartUp must run first, as it installs the filter and binds the hooks.
 */
#include "editors/performance/Key_Piano_Module.h"

#include "state/SettingsChange.h"
#include "state/Declaration_Module.h"
#include "editors/performance/VPiano.h"
#include "midi/StatWin.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/CommandNames.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/canvas/ChordClass.h"
#include "ui/widgets/values/Button_Class.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace Key_Piano_Module {

namespace {

namespace D = Declaration_Module;

// US position codes of the note keys z s x d c v g b h n j m.
constexpr int kKeyCodes[12] = {6, 1, 7, 2, 8, 9, 5, 11, 4, 45, 38, 46};
// Same order as kKeyCodes: the position in either table is the note's offset in semitones, so 'v'
// is offset 5 with code 9.
constexpr char kNoteKeys[] = "zsxdcvgbhnjm";

// Which physical key started the note of each offset, so its release ends it.
struct Held {
    int scanCode = 0;
    int qtKey = 0;
};
std::array<Held, 12> s_held{};
// The key press being handled, as the event filter saw it.
Held s_pressing{};

// Carries notes as well as controllers, and does nothing while no output is set. Values are cut to
// a byte, so callers keep them in range.
void send(int status, int data1, int data2) {
    if (VtxOutbound* out = WidgetProviders::Outbound)
        out->SendControlChange(uint8_t(status), uint8_t(data1), uint8_t(data2));
}

void status(const QString& text) {
    StatWin& w = StatWin::instance();
    w.Stat->setText(text);
    w.Timer1.stop();
    w.Timer1.start();
    w.show();
}

// Key presses and releases anywhere in the program: which physical key a
// typed note came from, and when it goes up.
class KeyWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            s_pressing = {int(k->nativeScanCode()), k->key()};
        } else if (event->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(event);
            // A held key repeats as release and press pairs on some platforms; acting on those
            // releases would chop the note.
            if (!k->isAutoRepeat())
                KeyReleased(int(k->nativeScanCode()), k->key());
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void StartUp() {
    static KeyWatch* watch = nullptr;
    // A second call must not install a second filter, and without an application object there is
    // nothing to watch.
    if (!watch && QCoreApplication::instance()) {
        watch = new KeyWatch;
        QCoreApplication::instance()->installEventFilter(watch);
    }
    Commands::Register(Commands::Names::PianoPlayKey, nullptr, [](const QString& key) { PlayNoteON(key); });
    StatWin::PlayNoteON = [](const QString& key) { PlayNoteON(key); };
    ChordClass::Send_CC = [](int64_t status, int64_t data1, int64_t data2) {
        // Checked before the cut to a byte, which would turn 300 into 44.
        if (status >= 0 && status <= 255 && data1 >= 0 && data1 <= 127 && data2 >= 0 && data2 <= 127)
            send(int(status), int(data1), int(data2));
    };
}

int getKeyCode(int offset) {
    return offset >= 0 && offset < 12 ? kKeyCodes[offset] : 100;
}

int getKeyNumb(int keyCode) {
    for (int i = 0; i < 12; ++i)
        if (kKeyCodes[i] == keyCode)
            return i;
    return 100;
}

void PlayNoteON(const QString& key) {
    if (const int played = std::clamp(D::CUR_CHANNEL, 0, 15); played != MIDI_CH) {
        MIDI_CH = played;
        SettingsChange::Made();
    }
    // Only the first character counts, and case matters: "Z" plays nothing.
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (code == ' ') {
        Set_Silence();
        return;
    }
    for (int offset = 0; offset < 12; ++offset)
        if (code == kNoteKeys[offset]) {
            Trigger_Note_ON(offset);
            return;
        }
    switch (code) {
    case 'o':
    case 'p':
        // Octave is the note number of 'z' and moves by 12. The last step up goes from 108 to 120;
        // 60 is shown as octave 3.
        if (code == 'o' && D::Octave > 0)
            D::Octave -= 12;
        if (code == 'p' && D::Octave < 115)
            D::Octave += 12;
        status(QStringLiteral("Octave ") + QString::number(D::Octave / 12 - 2));
        return;
    case 'u':
    case 'i':
        // A step is taken only below 122 and above 4; a note-on of velocity 0
        // would be a note-off, so the step from 5 stops at 1.
        if (code == 'i' && D::MIDIVolume < 122)
            D::MIDIVolume += 5;
        if (code == 'u' && D::MIDIVolume > 4)
            D::MIDIVolume = std::max(D::MIDIVolume - 5, 1);
        status(QStringLiteral("Note Velocity: ") + QString::number(D::MIDIVolume));
        return;
    case '\'':
        SUS_ON = !SUS_ON;
        send(0xB0 + MIDI_CH, 64, SUS_ON ? 127 : 0);
        // An open piano window shows the state on its own button; otherwise, also when ifOpen
        // gives null, the status window does.
        if (VPiano* piano = VPiano_Win == 1 ? VPiano::ifOpen() : nullptr)
            piano->SusBut()->SetValue(SUS_ON);
        else
            status(SUS_ON ? QStringLiteral("Sustain ON") : QStringLiteral("Sustain OFF"));
        return;
    default:
        return;
    }
}

// offset must be 0..11, since it indexes s_held. A key already marked is ignored, so auto-repeat
// does not strike the note again. With Octave at 60, 'c' (offset 4) plays note 64.
void Trigger_Note_ON(int offset) {
    const int code = getKeyCode(offset);
    if (code > 256 || notes_key[size_t(code)])
        return;
    notes_key[size_t(code)] = true;
    s_held[size_t(offset)] = s_pressing;
    const int note = offset + D::Octave;
    const int velocity = std::clamp(D::MIDIVolume, 1, 127);
    // A chosen chord takes over the note entirely. At Octave 120 offsets above 7 pass 127 and send
    // no single note.
    if (D::Chord && D::Chord->ChordNo > 0)
        D::Chord->PlayChord(note);
    else if (note <= 127)
        send(0x90 + MIDI_CH, note, velocity);
    StatusStr =
        QStringLiteral("Play Chn: %1 Key: %2 Vel: %3").arg(MIDI_CH + 1).arg(KEYLIST(note)).arg(velocity);
}

void KeyReleased(int scanCode, int qtKey) {
    for (int offset = 0; offset < 12; ++offset) {
        const Held& h = s_held[size_t(offset)];
        if (!notes_key[size_t(getKeyCode(offset))])
            continue;
        // The scan code names the physical key even if the layout changes while it is down. Where
        // the platform gives none (0), the Qt key is compared instead.
        const bool same = scanCode != 0 && h.scanCode != 0 ? scanCode == h.scanCode : qtKey == h.qtKey;
        if (same)
            Trigger_Note_OFF(getKeyCode(offset));
    }
}

void Trigger_Note_OFF(int keyCode) {
    const int b = getKeyNumb(keyCode);
    if (keyCode >= 0 && keyCode <= 256)
        notes_key[size_t(keyCode)] = false;
    // An unknown code gives 100 from getKeyNumb and ends here, with only its mark cleared.
    if (b > 11)
        return;
    s_held[size_t(b)] = {};
    const int note = b + D::Octave;
    if (D::Chord && D::Chord->ChordNo > 0)
        D::Chord->EndChord(note);
    else if (note <= 127)
        send(0x80 + MIDI_CH, note, std::clamp(D::MIDIVolume, 1, 127));
}

void FirePiano(int note, int velocity) {
    if (note < 0 || note > 127)
        return;
    // Velocity is at least 1, because a note-on with 0 means note-off.
    send(0x90 + MIDI_CH, note, std::clamp(velocity, 1, 127));
}

int Popchannel(int x, int y) {
    MenuTree menu;
    // A dismissed menu returns 0, outside the tags 1..16, and so becomes -1. "Channel 1" becomes
    // 0.
    menu.dismissed = 0;
    for (int i = 1; i <= 16; ++i)
        menu.entries.push_back(MenuEntry::Item(QStringLiteral("Channel ") + QString::number(i), i));
    const int tag = menu.Exec(nullptr, QPoint(x, y));
    return tag >= 1 && tag <= 16 ? tag - 1 : -1;
}

void Set_Silence() {
    // Controller 123 is All Notes Off, sent on all 16 channels, not just MIDI_CH.
    for (int channel = 0; channel < 16; ++channel)
        send(0xB0 + channel, 123, 0);
    // The held keys stay marked until their release, so their repeats start nothing.
}

// Clears the bookkeeping only; no message goes to the instrument.
void Reset() {
    notes_key.fill(false);
    s_held.fill({});
    s_pressing = {};
    SUS_ON = false;
}

} // namespace Key_Piano_Module
