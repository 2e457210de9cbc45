#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

// Turns one played key into the chosen chord: note-ons and note-offs for the
// chord's intervals above the key, on the keyboard's channel and velocity.
class ChordClass {
public:
    ChordClass();
    virtual ~ChordClass() = default;

    int64_t ChordNo = 0;
    std::vector<int64_t> NT; // semitones above the played key; NT[0] is 0

    // Shows the chord menu at the screen point over the owner's window; the
    // chosen chord, or 999 (also once the window went under the menu).
    virtual int64_t PopMe(QWidget* owner, int x, int y);
    virtual void PlayChord(int64_t root);
    virtual QString ChordName(int64_t chord) const;
    virtual void SetChord();
    virtual void EndChord(int64_t root);

    // Takes a menu answer (tag 1..10 for chords 0..9, anything else none).
    int64_t TakeMenuChoice(int tag);

    // Sends one three-byte message to the instrument; wired by the MIDI side.
    static inline std::function<void(int64_t status, int64_t data1, int64_t data2)> Send_CC;

private:
    void sendAll(int64_t status, int64_t root);
};
