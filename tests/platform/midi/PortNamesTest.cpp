/*
 * Checks the rules that turn each MIDI system's full port name into one that can be remembered.
 * SplitName cuts the full name into client and port and drops the numbers a system assigns,
 * AnswersTo matches a device name against the result, and IsOwnPort tells the editor's ports from
 * others by the client part. Each test walks a table and names the failing row.
 */
#include "platform/midi/PortNames.h"

#include <gtest/gtest.h>

namespace {

using PortNames::Naming;

// One instrument as each MIDI system names it, and names that must not be
// taken for it. "shown" is what MIDI Setup lists and remembers (client:port).
TEST(PortNames, EachSystemsNameShapeGivesAStableShownNameThatAnswersToTheDevice) {
    const struct {
        Naming naming;
        const char* full;
        // Empty for CoreMidi and WinMM: the colon in "IAC Driver: Bus 1" belongs to the name and
        // does not split it.
        const char* client;
        // What is left without the system's additions: "Vantrell Tarvo MIDI 1 24:0" loses its
        // address, "Vantrell Tarvo 12" its index, and an a2j name its bridge prefix, bracketed
        // number and direction, so that the device becomes the client.
        const char* port;
        bool answersToTarvo;
    } cases[] = {
        {Naming::CoreMidi, "Vantrell Tarvo", "", "Vantrell Tarvo", true},
        {Naming::CoreMidi, "IAC Driver: Bus 1", "", "IAC Driver: Bus 1", false},
        {Naming::Alsa, "Vantrell Tarvo:Vantrell Tarvo MIDI 1 24:0", "Vantrell Tarvo", "Vantrell Tarvo MIDI 1",
         true},
        {Naming::Alsa, "Vantrell Tarvo:Vantrell Tarvo MIDI 1 128:0", "Vantrell Tarvo",
         "Vantrell Tarvo MIDI 1", true},
        {Naming::Alsa, "Midi Through:Midi Through Port-0 14:0", "Midi Through", "Midi Through Port-0", false},
        {Naming::Alsa, "Vantrell Tarvo 2:Port 20:0", "Vantrell Tarvo 2", "Port", false},
        {Naming::Jack, "nq2se-fake:Vantrell Tarvo", "nq2se-fake", "Vantrell Tarvo", true},
        {Naming::Jack, "system:midi_capture_1", "system", "midi_capture_1", false},
        {Naming::Jack, "a2j:Vantrell Tarvo [24] (capture): Vantrell Tarvo MIDI 1", "Vantrell Tarvo",
         "Vantrell Tarvo MIDI 1", true},
        {Naming::Jack, "a2j:Vantrell Tarvo (playback): Vantrell Tarvo MIDI 1", "Vantrell Tarvo",
         "Vantrell Tarvo MIDI 1", true},
        {Naming::WinMM, "Vantrell Tarvo 0", "", "Vantrell Tarvo", true},
        {Naming::WinMM, "Vantrell Tarvo 12", "", "Vantrell Tarvo", true},
        {Naming::WinMM, "Microsoft GS Wavetable Synth 1", "", "Microsoft GS Wavetable Synth", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.full);
        const PortNames::Split s = PortNames::SplitName(QString::fromUtf8(c.full), c.naming);
        EXPECT_EQ(s.client, c.client);
        EXPECT_EQ(s.port, c.port);
        MidiEndpoint e;
        e.model = s.client;
        e.name = s.port;
        // The search text is lower case and the names are not, so the match has to ignore case.
        // With an empty client the shown text begins with the colon, as ":Vantrell Tarvo", and
        // must still answer.
        EXPECT_EQ(PortNames::AnswersTo(e, e.model + ':' + e.name, "vantrell tarvo"), c.answersToTarvo);
    }
}

TEST(PortNames, TheSameDeviceInAnotherSessionHasTheSameShownName) {
    // Only the assigned number differs in each pair: 24:0 and 32:0, [24] and [32], 1 and 3. If it
    // stayed in the shown name, a remembered device would not be found again.
    const struct {
        Naming naming;
        const char* before;
        const char* after;
    } cases[] = {
        {Naming::Alsa, "Vantrell Tarvo:Vantrell Tarvo MIDI 1 24:0",
         "Vantrell Tarvo:Vantrell Tarvo MIDI 1 32:0"},
        {Naming::Jack, "a2j:Vantrell Tarvo [24] (capture): Vantrell Tarvo MIDI 1",
         "a2j:Vantrell Tarvo [32] (capture): Vantrell Tarvo MIDI 1"},
        {Naming::WinMM, "Vantrell Tarvo 1", "Vantrell Tarvo 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        const auto a = PortNames::SplitName(c.before, c.naming);
        const auto b = PortNames::SplitName(c.after, c.naming);
        EXPECT_EQ(a.client + ':' + a.port, b.client + ':' + b.port);
    }
}

TEST(PortNames, OurOwnPortsAreKnownByTheirClient) {
    const QString us = QStringLiteral("NQ2SE Editor");
    const struct {
        Naming naming;
        const char* full;
        // A JACK server adds a hyphen and digits when a client name is taken, so "-01" counts as
        // ours while "-x" and a bare "-" do not. Under ALSA the same "-01" does not count.
        bool own;
    } cases[] = {
        {Naming::Jack, "NQ2SE Editor:inport", true},
        {Naming::Jack, "NQ2SE Editor-01:inport", true},
        {Naming::Jack, "NQ2SE Editor-12:outport", true},
        {Naming::Jack, "NQ2SE Editor-x:inport", false},
        {Naming::Jack, "NQ2SE Editor-:inport", false},
        {Naming::Jack, "nq2se-fake:NQ2 SE", false},
        {Naming::Jack, "system:NQ2SE Editor", false},
        {Naming::Alsa, "NQ2SE Editor:inport 129:0", true},
        {Naming::Alsa, "NQ2SE Editor-01:inport 129:0", false},
        {Naming::Alsa, "Vantrell Tarvo:NQ2SE Editor 24:0", false},
        {Naming::CoreMidi, "NQ2SE Editor:inport", false},
        {Naming::WinMM, "NQ2SE Editor 1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortNames::IsOwnPort(c.full, c.naming, us), c.own) << c.full;
}

} // namespace
