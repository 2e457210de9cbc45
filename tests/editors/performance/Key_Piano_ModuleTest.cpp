// Notes played from the computer keyboard, through the real start-up, reach
// the instrument as exact bytes.
#include "editors/performance/Key_Piano_Module.h"

#include "state/Declaration_Module.h"
#include "editors/performance/Mix_Module.h"
#include "editors/performance/MixerP.h"
#include "midi/StatWin.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/InstrumentFixture.h"
#include "support/MidiRig.h"
#include "support/ScopedValue.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace D = Declaration_Module;

// Key events go straight to the mixer window, and the tests judge them by the bytes that reach the
// fake instrument. The position `mark` in the instrument's log separates one step from the next:
// each call of played() reports what came after it and moves it on.
class ComputerKeyboard : public StartedProgram::WithInstrument {
protected:
    void SetUp() override {
        WithInstrument::SetUp();
        Key_Piano_Module::Reset();
        Commands::Run(Commands::Names::SETUPEDITMixer);
        window = MixerP::ifOpen();
        ASSERT_NE(window, nullptr);
        // The opening's last message: the mixer's request for the master
        // volumes, sent at the platform's activation of the window.
        const QByteArray volumes =
            MidiRig::bytes({0xF0, 0x07, 0x46, 0x03, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7});
        // The request must be in the log before `mark` is taken. Arriving later, it would count
        // towards the number played() waits for and end that wait before the note had come.
        ASSERT_TRUE(TestSupport::WaitFor([&] {
            const auto& received = synth->received();
            return std::find(received.begin(), received.end(), volumes) != received.end();
        }));
        mark = synth->received().size();
    }
    void TearDown() override {
        if (StatWin::exists())
            delete &StatWin::instance();
        WithInstrument::TearDown();
        Key_Piano_Module::Reset();
        Mix_Module::Reset();
    }
    std::vector<QWidget*> WindowsToClose() override { return {MixerP::ifOpen()}; }
    // sendEvent delivers the event before it returns and goes to the window itself, whatever has
    // the focus. The scan code stands for the physical key, `text` for what the layout types with
    // it, and `repeat` marks the events a held key produces.
    void key(QEvent::Type type, int qtKey, const QString& text, quint32 scan = 0, bool repeat = false) {
        QKeyEvent e(type, qtKey, Qt::NoModifier, scan, 0, 0, text, repeat);
        QApplication::sendEvent(window, &e);
    }
    void press(int qtKey, const QString& text, quint32 scan = 0, bool repeat = false) {
        key(QEvent::KeyPress, qtKey, text, scan, repeat);
    }
    // The one-line status window's text, empty while it is not up.
    static QString status() { return StatWin::exists() ? StatWin::instance().Stat->text() : QString(); }
    void release(int qtKey, const QString& text, quint32 scan = 0) {
        key(QEvent::KeyRelease, qtKey, text, scan);
    }
    // The short messages the instrument took since the last call, as hex.
    std::vector<std::string> played(size_t atLeast = 0) {
        // The wait counts messages of every length past the mark, and its outcome isn't checked
        // here. If too few come, the caller's comparison fails on a short list. With `atLeast` 0
        // it doesn't wait at all.
        MidiRig::waitFor([&] { return synth->received().size() >= mark + atLeast; });
        std::vector<std::string> out;
        // Notes and controllers are three bytes long, so the longer requests and dumps that share
        // the log are left out.
        for (size_t i = mark; i < synth->received().size(); ++i)
            if (synth->received()[i].size() == 3)
                out.push_back(synth->received()[i].toHex(' ').toUpper().toStdString());
        // The mark also passes the messages left out above, so the next call starts with an empty
        // slate.
        mark = synth->received().size();
        return out;
    }

    QWidget* window = nullptr;
    size_t mark = 0;
    // Tests change these globals freely; each gets its earlier value back with the fixture. The
    // channel starts at 0, which is why the expected status bytes end in 0, as in 90 and 80.
    ScopedValue<int> velocity{D::MIDIVolume};
    ScopedValue<int> octave{D::Octave};
    ScopedValue<int> channel{D::CUR_CHANNEL, 0};
};

} // namespace

TEST_F(ComputerKeyboard, TheLetterRowPlaysAnOctaveAndEachKeyEndsItsOwnNote) {
    // The expected bytes rest on these two defaults: 60 is 3C, the note of the Z key, and velocity
    // 100 is 64. Other keys add their semitones, so M gives 60 + 11 = 71, or 47.
    ASSERT_EQ(D::MIDIVolume, 100);
    ASSERT_EQ(D::Octave, 60);
    struct Case {
        int qtKey;
        const char* text;
        const char* on;
        const char* off;
    };
    const Case cases[] = {
        {Qt::Key_Z, "z", "90 3C 64", "80 3C 64"}, {Qt::Key_S, "s", "90 3D 64", "80 3D 64"},
        {Qt::Key_D, "d", "90 3F 64", "80 3F 64"}, {Qt::Key_G, "g", "90 42 64", "80 42 64"},
        {Qt::Key_N, "n", "90 45 64", "80 45 64"}, {Qt::Key_M, "m", "90 47 64", "80 47 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        press(c.qtKey, QString::fromLatin1(c.text), 0);
        press(c.qtKey, QString::fromLatin1(c.text), 0, true); // the key repeats: no second note
        EXPECT_EQ(played(1), std::vector<std::string>{c.on});
        release(c.qtKey, QString::fromLatin1(c.text));
        EXPECT_EQ(played(1), std::vector<std::string>{c.off});
    }
    // Two keys held end in either order; capitals play nothing.
    press(Qt::Key_Z, QStringLiteral("z"), 52);
    press(Qt::Key_X, QStringLiteral("x"), 53);
    press(Qt::Key_Z, QStringLiteral("Z"), 52);
    EXPECT_EQ(played(2), (std::vector<std::string>{"90 3C 64", "90 3E 64"}));
    // X was pressed last and goes up first. The note-offs must follow the order of the releases,
    // 3E before 3C, and not that of the presses.
    release(Qt::Key_X, QStringLiteral("x"), 53);
    release(Qt::Key_Z, QStringLiteral("z"), 52);
    EXPECT_EQ(played(2), (std::vector<std::string>{"80 3E 64", "80 3C 64"}));
}

TEST_F(ComputerKeyboard, ANoteEndsOnTheReleaseOfTheKeyThatTypedItOnAnyLayout) {
    // A layout that types z on the key Qt calls Y (scan code 29).
    press(Qt::Key_Y, QStringLiteral("z"), 29);
    EXPECT_EQ(played(1), std::vector<std::string>{"90 3C 64"});
    // Both releases carry the text "z", so the text can't tell which key started the note. The two
    // together must give a single note-off.
    release(Qt::Key_Z, QStringLiteral("z"), 52); // another key going up ends nothing
    release(Qt::Key_Y, QStringLiteral("z"), 29);
    EXPECT_EQ(played(1), std::vector<std::string>{"80 3C 64"});
}

TEST_F(ComputerKeyboard, SpaceSilencesAndHeldKeysStayMarkedUntilReleased) {
    press(Qt::Key_Z, QStringLiteral("z"), 52);
    // Takes the note-on out of the way, so that the next call sees just what the space bar sends.
    played(1);
    press(Qt::Key_Space, QStringLiteral(" "));
    std::vector<std::string> off;
    // Builds controller 123 (7B), All Notes Off, with value 0 for each of the 16 channels in
    // order: B0 7B 00 up to BF 7B 00.
    for (int c = 0; c < 16; ++c)
        off.push_back(QByteArray::fromHex(QByteArray::number(0xB0 + c, 16) + "7B00")
                          .toHex(' ')
                          .toUpper()
                          .toStdString());
    EXPECT_EQ(played(16), off);
    // The held key repeats: no new note; its release still ends the note.
    press(Qt::Key_Z, QStringLiteral("z"), 52, true);
    release(Qt::Key_Z, QStringLiteral("z"), 52);
    EXPECT_EQ(played(1), std::vector<std::string>{"80 3C 64"});
    // The release cleared the key's mark, so a fresh press sounds again.
    press(Qt::Key_Z, QStringLiteral("z"), 52);
    EXPECT_EQ(played(1), std::vector<std::string>{"90 3C 64"});
    release(Qt::Key_Z, QStringLiteral("z"), 52);
    played(1);
}

TEST_F(ComputerKeyboard, VelocityKeysStepOnlyInsideTheirLimits) {
    struct Case {
        int from;
        int qtKey;
        const char* text;
        int to;
    };
    // A step is 5. Upwards it is taken while the result stays below 127: 121 gives 126, but 122
    // stays. Downwards a result below 0 is refused, so 4 stays, while an exact 0 becomes 1.
    const Case cases[] = {
        {100, Qt::Key_I, "i", 105}, {121, Qt::Key_I, "i", 126}, {122, Qt::Key_I, "i", 122},
        {126, Qt::Key_I, "i", 126}, {127, Qt::Key_I, "i", 127}, {100, Qt::Key_U, "u", 95},
        {9, Qt::Key_U, "u", 4},     {4, Qt::Key_U, "u", 4},     {2, Qt::Key_U, "u", 2},
        {5, Qt::Key_U, "u", 1}, // never 0: a note-on of velocity 0 is a note-off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + c.text);
        D::MIDIVolume = c.from;
        // The keys aren't released between the cases, yet each press steps. Unlike note keys, they
        // aren't blocked by an earlier press without a release.
        press(c.qtKey, QString::fromLatin1(c.text));
        EXPECT_EQ(D::MIDIVolume, c.to);
        // The status line shows the velocity after a refused step too, then with the unchanged
        // number.
        EXPECT_EQ(status(), QStringLiteral("Note Velocity: ") + QString::number(c.to));
    }
}

TEST_F(ComputerKeyboard, OctaveVelocityAndSustainKeys) {
    // The key toggles controller 64 (hex 40), the sustain pedal: the first press sends 7F, the
    // second 00.
    press(Qt::Key_Apostrophe, QStringLiteral("'"));
    EXPECT_EQ(played(1), std::vector<std::string>{"B0 40 7F"});
    EXPECT_EQ(status(), QStringLiteral("Sustain ON"));
    press(Qt::Key_Apostrophe, QStringLiteral("'"));
    EXPECT_EQ(played(1), std::vector<std::string>{"B0 40 00"});
    EXPECT_EQ(status(), QStringLiteral("Sustain OFF"));
    press(Qt::Key_O, QStringLiteral("o"));
    // The status counts octaves so that base note 60 is octave 3, and 12 semitones lower is octave
    // 2. KEYLIST numbers differently and names note 60 C4.
    EXPECT_EQ(status(), QStringLiteral("Octave 2"));
    press(Qt::Key_P, QStringLiteral("p"));
    EXPECT_EQ(status(), QStringLiteral("Octave 3"));
    D::Octave = 120;
    press(Qt::Key_P, QStringLiteral("p"));
    EXPECT_EQ(status(), QStringLiteral("Octave 8"));
    // From base note 120, H is 8 semitones up, past MIDI's highest note 127. B is 7 up and gives
    // exactly 127, or 7F, the one message expected.
    press(Qt::Key_H, QStringLiteral("h"), 43); // 128: nothing goes out
    press(Qt::Key_B, QStringLiteral("b"), 56);
    EXPECT_EQ(played(1), std::vector<std::string>{"90 7F 64"});
    release(Qt::Key_B, QStringLiteral("b"), 56);
    release(Qt::Key_H, QStringLiteral("h"), 43);
    played(1);
    // The velocity stays 1..127: a note-on never carries 0.
    D::Octave = 60;
    // Nineteen steps of 5 take 100 down to 5, the twentieth gives 1 in place of 0, and the last
    // changes nothing.
    for (int i = 0; i < 21; ++i)
        press(Qt::Key_U, QStringLiteral("u"));
    EXPECT_EQ(D::MIDIVolume, 1);
    EXPECT_EQ(status(), QStringLiteral("Note Velocity: 1"));
    press(Qt::Key_Z, QStringLiteral("z"), 52);
    EXPECT_EQ(played(1), std::vector<std::string>{"90 3C 01"});
    release(Qt::Key_Z, QStringLiteral("z"), 52);
    played(1);
    // The keys play on the channel being edited.
    D::CUR_CHANNEL = 4;
    // C is 4 semitones above 60, so note 64 or hex 40. The velocity is still the 1 reached above,
    // and the note-off carries it as well.
    press(Qt::Key_C, QStringLiteral("c"), 54);
    EXPECT_EQ(played(1), std::vector<std::string>{"94 40 01"});
    release(Qt::Key_C, QStringLiteral("c"), 54);
    EXPECT_EQ(played(1), std::vector<std::string>{"84 40 01"});
}

// The two lookups run in opposite directions, between a note's place in the row (0 to 11) and its
// key code. Both answer 100 when there is no such note key, so 100 must not be used as a place or
// a code.
TEST(KeyTable, CodesAndNamesOfTheNoteKeys) {
    EXPECT_EQ(Key_Piano_Module::getKeyCode(0), 6);
    EXPECT_EQ(Key_Piano_Module::getKeyCode(11), 46);
    EXPECT_EQ(Key_Piano_Module::getKeyCode(12), 100);
    EXPECT_EQ(Key_Piano_Module::getKeyNumb(45), 9);
    EXPECT_EQ(Key_Piano_Module::getKeyNumb(0), 100);
    EXPECT_EQ(Key_Piano_Module::KEYLIST(0), QStringLiteral("C-1"));
    EXPECT_EQ(Key_Piano_Module::KEYLIST(60), QStringLiteral("C4"));
    EXPECT_EQ(Key_Piano_Module::KEYLIST(61), QStringLiteral("C#4"));
    // 127 is 10 × 12 + 7: the eighth name of its octave, G, and octave 10 - 1 = 9.
    EXPECT_EQ(Key_Piano_Module::KEYLIST(127), QStringLiteral("G9"));
}
