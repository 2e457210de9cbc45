/*
 * Checks how ChordClass turns a menu tag into a chord number and a list of intervals, and how it
 * plays them. TakeMenuChoice sets ChordNo and NT; PlayChord and EndChord add the intervals to a
 * root key and send one message per note through the static Send_CC hook. Channel and velocity
 * come from module variables read at the time of sending, so tests that compare whole messages set
 * them first.
 */
#include "ui/widgets/canvas/ChordClass.h"

#include "state/Declaration_Module.h"
#include "editors/performance/Key_Piano_Module.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Message = std::array<int64_t, 3>;

// Send_CC is static and the lambda captures this, so the destructor must clear the hook or it
// would point at a dead object. Two of these alive at once would overwrite each other's hook.
struct SentMessages {
    std::vector<Message> sent;
    SentMessages() {
        ChordClass::Send_CC = [this](int64_t s, int64_t d1, int64_t d2) { sent.push_back({s, d1, d2}); };
    }
    ~SentMessages() { ChordClass::Send_CC = nullptr; }
};

} // namespace

TEST(ChordClass, NamesAndNotesOfEveryChord) {
    const struct {
        int tag;
        const char* name;
        std::vector<int64_t> notes;
    } cases[] = {
        {2, "Basic", {0, 7}},
        {3, "Major", {0, 4, 7}},
        {4, "Minor", {0, 3, 7}},
        {5, "Major(2)", {0, 7, 12, 16, 19}},
        {6, "Minor(2)", {0, 7, 12, 15, 19}},
        {7, "Major 7", {0, 4, 7, 10}},
        {8, "Minor 7", {0, 3, 7, 10}},
        {9, "Major 7 (2)", {0, 7, 10, 12, 16, 19}},
        {10, "Minor 7 (2)", {0, 7, 10, 12, 15, 19}},
    };
    // Menu tags run one ahead of chord numbers: tag 2 is chord 1, and tag 1 is NONE.
    for (const auto& c : cases) {
        ChordClass chord;
        EXPECT_EQ(chord.TakeMenuChoice(c.tag), c.tag - 1);
        EXPECT_EQ(chord.ChordName(c.tag - 1), QString::fromLatin1(c.name));
        EXPECT_EQ(chord.NT, c.notes) << c.name;
    }
    ChordClass chord;
    EXPECT_EQ(chord.ChordName(0), QStringLiteral("NONE"));
    EXPECT_EQ(chord.ChordName(10), QString());
    EXPECT_EQ(chord.ChordName(-1), QString());
}

TEST(ChordClass, NoChoiceChangesNothingAndNoneKeepsTheNotes) {
    ChordClass chord;
    chord.TakeMenuChoice(3);
    // Tag 0 means nothing was chosen. It returns 999 and leaves ChordNo at 2, set by tag 3.
    EXPECT_EQ(chord.TakeMenuChoice(0), 999);
    EXPECT_EQ(chord.ChordNo, 2);
    EXPECT_EQ(chord.TakeMenuChoice(1), 0);
    EXPECT_EQ(chord.ChordNo, 0);
    EXPECT_EQ(chord.NT, (std::vector<int64_t>{0, 4, 7}));
}

TEST(ChordClass, PlaysAndEndsTheChordOnTheKeyboardChannel) {
    SentMessages midi;
    Declaration_Module::MIDIVolume = 100;
    Key_Piano_Module::MIDI_CH = 0;
    ChordClass chord;
    chord.TakeMenuChoice(9); // Major 7 (2)
    chord.PlayChord(60);
    // Status is 0x90 plus channel 0, velocity is MIDIVolume 100 (0x64), and the keys are 60 plus
    // 0, 7, 10, 12, 16 and 19.
    const std::vector<Message> on = {{0x90, 0x3C, 0x64}, {0x90, 0x43, 0x64}, {0x90, 0x46, 0x64},
                                     {0x90, 0x48, 0x64}, {0x90, 0x4C, 0x64}, {0x90, 0x4F, 0x64}};
    EXPECT_EQ(midi.sent, on);
    midi.sent.clear();
    // The release follows the chord and channel current at the release.
    chord.TakeMenuChoice(3);
    Key_Piano_Module::MIDI_CH = 2;
    chord.EndChord(60);
    EXPECT_EQ(midi.sent, (std::vector<Message>{{0x82, 60, 100}, {0x82, 64, 100}, {0x82, 67, 100}}));
    // The channel is shared state, so it is put back for later tests.
    Key_Piano_Module::MIDI_CH = 0;
}

TEST(ChordClass, NotesPast127AreLeftOut) {
    SentMessages midi;
    ChordClass chord;
    chord.TakeMenuChoice(5); // 0, 7, 12, 16, 19
    chord.PlayChord(115);
    // 115, 122 and 127 go out; 131 and 134 are dropped, not clamped.
    ASSERT_EQ(midi.sent.size(), 3u);
    EXPECT_EQ(midi.sent.back()[1], 127);
}
