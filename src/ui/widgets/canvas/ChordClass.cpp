/*
 * Keeps a table of ten chords as semitone offsets and sends one MIDI message per offset for a
 * played key. A menu choice passes through TakeMenuChoice into ChordNo and SetChord, which fills
 * NT; PlayChord and EndChord both walk NT through sendAll. NT has to stay the same between the two
 * calls for the note-offs to match the note-ons.
 */
#include "ui/widgets/canvas/ChordClass.h"

#include "state/Declaration_Module.h"
#include "platform/Platform.h"
#include "ui/widgets/KeyNames.h"
#include "ui/widgets/popups/MenuTree.h"


#include <array>
#include <initializer_list>

namespace {

struct Chord {
    const char* name;
    std::initializer_list<int64_t> intervals; // above the played key, which is 0
};

const std::array<Chord, 10> kChords = {{
    {"NONE", {}},
    {"Basic", {7}},
    {"Major", {4, 7}},
    {"Minor", {3, 7}},
    {"Major(2)", {7, 12, 16, 19}},
    {"Minor(2)", {7, 12, 15, 19}},
    {"Major 7", {4, 7, 10}},
    {"Minor 7", {3, 7, 10}},
    {"Major 7 (2)", {7, 10, 12, 16, 19}},
    {"Minor 7 (2)", {7, 10, 12, 15, 19}},
}};

} // namespace

ChordClass::ChordClass() : NT(11, 0) {}

QString ChordClass::ChordName(int64_t chord) const {
    if (chord < 0 || chord >= int64_t(kChords.size()))
        return {};
    return QString::fromLatin1(kChords[size_t(chord)].name);
}

int64_t ChordClass::PopMe(QWidget* owner, int x, int y) {
    MenuTree menu;
    menu.dismissed = 0;
    // Tags run one above the chord number, which leaves 0 free for a dismissed menu: Major, chord
    // 2, has tag 3.
    for (int chord = 0; chord < int(kChords.size()); ++chord)
        menu.entries.push_back(MenuEntry::Item(ChordName(chord), chord + 1));
    return TakeMenuChoice(menu.Exec(owner, QPoint(x, y)));
}

int64_t ChordClass::TakeMenuChoice(int tag) {
    if (tag < 1 || tag > int(kChords.size()))
        return 999;
    ChordNo = tag - 1;
    SetChord();
    return ChordNo;
}

void ChordClass::SetChord() {
    if (ChordNo <= 0 || ChordNo >= int64_t(kChords.size()))
        return; // NONE keeps the previous notes: the callers play single notes then
    // The played key itself comes first, so Major (4, 7) gives NT = 0, 4, 7, and root 60 sounds
    // 60, 64 and 67.
    const auto& intervals = kChords[size_t(ChordNo)].intervals;
    NT.resize(intervals.size() + 1);
    NT[0] = 0;
    size_t i = 1;
    for (int64_t semitones : intervals)
        NT[i++] = semitones;
}

void ChordClass::sendAll(int64_t status, int64_t root) {
    const int64_t channel = KeyNames::PlayChannel;
    const int64_t velocity = Declaration_Module::MIDIVolume;
    for (size_t i = 0; i < NT.size(); ++i) {
        if (i > 0)
            Platform::YieldToEventLoop();
        const int64_t note = root + NT[i];
        // A note past 127 has no MIDI data byte: it is left out, not sent wrapped.
        if (note < 0 || note > 127)
            continue;
        // The channel is added into the low half of the status byte: 0x90 on channel 2 goes out as
        // 0x92.
        if (Send_CC)
            Send_CC(status + channel, note, velocity);
    }
}

void ChordClass::PlayChord(int64_t root) {
    sendAll(0x90, root);
}

void ChordClass::EndChord(int64_t root) {
    sendAll(0x80, root);
}
