/*
 * Checks the MIDI module from two sides: the bytes it hands to an output port, and the text file
 * that holds its port choices and switches. The send tests put destinations into a rig, call the
 * module, then read back what the destination received. The settings tests set the module's shared
 * variables, call ReadWriteMIDI with "W" or "R", and compare the file text or the variables. Those
 * variables outlive a test, so they are reset around each settings test and, in several, again
 * before a read. The file is written beside the caller, so it may be looked at only after
 * Platform::WritesBeside::Wait has returned.
 */
#include "midi/MIDI_Module.h"

#include "midi/Connection.h"
#include "midi/MIDI_IO.h"
#include "midi/Model_Module.h"
#include "model/InstrumentPresence.h"
#include "platform/WritesBeside.h"
#include "platform/Bytes.h"
#include "support/MidiRig.h"
#include "support/ScopedValue.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <limits>

namespace {

using B = MidiRig;

// Gives each test one wired output and no input or keyboard port. The number kept in synth is the
// handle by which the rig reports, clears or removes that destination.
class MIDI_ModuleSend : public ::testing::Test {
protected:
    void SetUp() override {
        // The port is added before start because the number checked below must already be found by
        // then. The saved name is maker, colon, port name.
        synth = rig.loop.addDestination("Synth", "Vantrell");
        rig.start({}, "Vantrell:Synth");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without an
        // output. 0 is the first listed port, not "none".
        ASSERT_EQ(MIDI_Module::MIDI_OUT_NUMBER, 0);
    }
    MidiRig rig;
    int32_t synth = 0;
};

TEST_F(MIDI_ModuleSend, HeaderIsTheFamilyModelAndDeviceOfThisBuild) {
    // No closing F7 here: a whole message is this prefix, a body and then F7.
    EXPECT_EQ(Model_Module::SYSEX_HEADER(), B::bytes({0xF0, 0x07, 0x46, 0x03, 0x00}));
}

TEST_F(MIDI_ModuleSend, PollAsksWhoIsThereAndRestartsTheHandshake) {
    // Both values are ones POLL has to overwrite, so the checks below cannot pass on what an
    // earlier test left.
    Global_Module::offline = true;
    MIDI_Module::ON_START_Sequence = 404;
    MIDI_Module::POLL();
    // The universal identity request of the MIDI standard: 7E is the non-realtime class, 7F
    // addresses every device, and 06 01 asks for identity.
    const QByteArray request = B::bytes({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
    ASSERT_EQ(rig.loop.sentTo(synth), std::vector<QByteArray>{request});
    EXPECT_EQ(MIDI_Module::SysexSend, request);
    EXPECT_EQ(MIDI_Module::ON_START_Sequence, 101);
    EXPECT_FALSE(Global_Module::offline);
    EXPECT_EQ(MIDI_IO::instance().StatC->text(),
              "Not Connected: the instrument's port for MIDI IN is not there. Choose it in MIDI Setup.")
        << "only the instrument's input is listed";
}

TEST_F(MIDI_ModuleSend, ShortMessagesGoOutAtTheirRealLengthAndControllersEchoLocally) {
    struct Case {
        // The status decides the length on the wire, and a data value it has no use for is passed
        // as 0 and must not go out: 0xD0, 5, 0 leaves as the two bytes D0 05, and 0xF8 leaves
        // alone.
        int status, data1, data2;
        QByteArray wire;
    } cases[] = {
        {0xB5, 7, 100, B::bytes({0xB5, 0x07, 0x64})},
        {0xC3, 10, 0, B::bytes({0xC3, 0x0A})}, // never a third byte: it would read as a second program change
        {0x90, 60, 100, B::bytes({0x90, 0x3C, 0x64})},
        {0xD0, 5, 0, B::bytes({0xD0, 0x05})},
        {0xE2, 0, 64, B::bytes({0xE2, 0x00, 0x40})},
        {0xF8, 0, 0, B::bytes({0xF8})},
        {0xFE, 0, 0, B::bytes({0xFE})},
        {0xF2, 1, 2, B::bytes({0xF2, 0x01, 0x02})},
    };
    for (const Case& c : cases) {
        // The rig keeps adding to its list of sent messages, so it is emptied to compare each case
        // with exactly one message.
        rig.loop.clearSent(synth);
        MIDI_Module::Send_CC(c.status, c.data1, c.data2);
        EXPECT_EQ(rig.loop.sentTo(synth), std::vector<QByteArray>{c.wire}) << Bytes::hex(c.wire).constData();
    }
    // The low four bits of the status are the channel, counted from 0: B5 lands in row 5 and C3 in
    // entry 3. The note 0x90, 60 would show up in row 0, column 60 if it were echoed too.
    EXPECT_EQ(NQ1_MIDI_Module::CC_DATA[5][7], 100) << "control change echoed to Accept_CC";
    EXPECT_EQ(NQ1_MIDI_Module::MIDI_Pr[3], 10) << "program change echoed to Accept_PC";
    EXPECT_EQ(NQ1_MIDI_Module::CC_DATA[0][60], 0) << "a note is not echoed";
}

TEST_F(MIDI_ModuleSend, SilenceIsAllNotesOffOnEveryChannelInOrder) {
    MIDI_Module::Set_Silence();
    const auto sent = rig.loop.sentTo(synth);
    // Fatal on purpose, since the loop below indexes 16 entries.
    ASSERT_EQ(sent.size(), 16u);
    // Adding ch to B0 gives the control change status of each channel, B0 to BF; 7B is controller
    // 123, all notes off.
    for (int ch = 0; ch < 16; ++ch)
        EXPECT_EQ(sent[static_cast<size_t>(ch)], B::bytes({0xB0 + ch, 0x7B, 0x00}));
}

TEST_F(MIDI_ModuleSend, SysexGoesOutWholeAndUncheckedAndIsRemembered) {
    // Long enough to show splitting: the 1000 bytes have to arrive as one entry, not as several
    // pieces.
    QByteArray big(1000, '\x11');
    big[0] = char(0xF0);
    big[999] = char(0xF7);
    MIDI_Module::Send_sysex(big);
    MIDI_Module::Send_sysex(B::bytes({0x01, 0x02})); // no F0, no F7: the caller's business
    const auto sent = rig.loop.sentTo(synth);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], big);
    // Only the latest message is remembered, so the short one has replaced the big one.
    EXPECT_EQ(MIDI_Module::SysexSend, B::bytes({0x01, 0x02}));
}

// Unplugged after it was chosen, before the port follower saw it: the
// instrument is away from then on, as when the follower sees it go, and the
// send that did not go out is no error thrown through the window that sent.
TEST_F(MIDI_ModuleSend, ASendTheUnpluggedOutputDidNotTakeThrowsNothingAndIsNotRememberedAsSent) {
    ScopedValue<bool> away{InstrumentPresence::Away};
    // A send that succeeds first gives SysexSend a known value, which the failing send must leave
    // as it is.
    MIDI_Module::Send_sysex(B::bytes({0xF0, 0x01, 0xF7}));
    rig.loop.removeEndpoint(synth);
    EXPECT_NO_THROW(MIDI_Module::Send_sysex(B::bytes({0xF0, 0x02, 0xF7})));
    EXPECT_EQ(MIDI_Module::SysexSend, B::bytes({0xF0, 0x01, 0xF7}));
    EXPECT_TRUE(InstrumentPresence::Away);
    EXPECT_EQ(
        Connection::instance().text(),
        "Not Connected: the instrument's ports are not there. Switch it on, or choose them in MIDI Setup.");
    // The output is already known to be gone here, and a short message must be as quiet about that
    // as SysEx.
    EXPECT_NO_THROW(MIDI_Module::Send_CC(0xB0, 7, 1));
}

// Stands outside the fixture because SetUp there chooses an output. The port is listed, but no
// saved name asks for it, so the number stays -1, which means none.
TEST(MIDI_ModuleNoOutput, SendingWithNoOutputChosenSendsNothingAndIsNoError) {
    MidiRig rig;
    const int32_t synth = rig.loop.addDestination("Synth");
    rig.start();
    EXPECT_EQ(MIDI_Module::MIDI_OUT_NUMBER, -1);
    EXPECT_NO_THROW(MIDI_Module::Send_sysex(B::bytes({0xF0, 0xF7})));
    EXPECT_NO_THROW(MIDI_Module::Send_CC(0x90, 1, 2));
    EXPECT_TRUE(rig.loop.sentTo(synth).empty());
}

// The MIDI settings file.
class MidiSettingsFile : public ::testing::Test {
protected:
    // Without a file and with start values, a test sees only what it wrote itself.
    void SetUp() override {
        MidiRig::resetGlobals();
        QFile::remove(MIDI_Module::SettingsFilePath());
    }
    // Both removals of the settings path are needed: removeRecursively leaves a plain file alone,
    // and QFile::remove does not delete a folder. The ".damaged" copy goes too, so that the next
    // test cannot mistake it for its own.
    void TearDown() override {
        Platform::WritesBeside::Reset();
        QDir(MIDI_Module::SettingsFilePath()).removeRecursively(); // a folder a test put in the file's place
        QFile::remove(MIDI_Module::SettingsFilePath());
        QFile::remove(MIDI_Module::SettingsFilePath() + ".damaged");
        MidiRig::resetGlobals();
    }
    // The file once its writer beside the window has written what was handed.
    static QByteArray fileText() {
        // Reading before the writer is done could return the previous text. A file that cannot be
        // opened gives an empty array, the same as an empty file.
        EXPECT_TRUE(Platform::WritesBeside::Wait(10000));
        QFile f(MIDI_Module::SettingsFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Goes round the module, which is how a test plays a hand or another run editing the file.
    // WriteOnly empties the file first, so it holds exactly this text. A failed ASSERT leaves only
    // this helper, not the calling test.
    static void writeText(const QByteArray& text) {
        QFile f(MIDI_Module::SettingsFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST_F(MidiSettingsFile, StartValuesWriteTwentyFourLines) {
    MIDI_Module::ReadWriteMIDI("W");
    QByteArray expected = "0\n0\n0\n\n\n\n";
    for (int i = 0; i < 18; ++i)
        expected += "off\n";
    EXPECT_EQ(fileText(), expected);
}

// Settings that did not change are not written again.
TEST_F(MidiSettingsFile, UnchangedSettingsAreNotWrittenAgain) {
    MIDI_Module::ReadWriteMIDI("W");
    ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
    // A fixed moment far in the past: a new write would stamp the present time, so an equal time
    // proves that nothing was written, whatever the resolution of the file system's clock.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    // Waits first, since a write still under way would otherwise look like no write at all.
    const auto modified = [] {
        EXPECT_TRUE(Platform::WritesBeside::Wait(10000));
        return QFileInfo(MIDI_Module::SettingsFilePath()).lastModified().toUTC();
    };
    {
        // setFileTime needs an open file, and ReadWrite opens it without emptying it.
        QFile f(MIDI_Module::SettingsFilePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    MIDI_Module::ReadWriteMIDI("W");
    EXPECT_EQ(modified(), old);
    MIDI_Module::MIDI_OUT_STRING = "Vantrell:NQ2 SE Out";
    MIDI_Module::ReadWriteMIDI("W");
    EXPECT_NE(modified(), old);
    EXPECT_EQ(fileText().split('\n')[5], "Vantrell:NQ2 SE Out");
}

TEST_F(MidiSettingsFile, WhatIsWrittenReadsBack) {
    namespace M = MIDI_Module;
    // The numbers, names and two switches differ from the start values, so after the reset below
    // only a real read can bring them back.
    M::MIDI_IN_NUMBER = 2;
    M::MIDI_OUT_NUMBER = 5;
    M::MIDI_KBD_NUMBER = -1;
    M::MIDI_IN_STRING = "Vantrell:NQ2 SE In";
    M::MIDI_KBD_STRING = "Keys:Port";
    M::MIDI_OUT_STRING = "Vantrell:NQ2 SE Out";
    M::MC_SysexOn = true;
    M::VF_Update = true;
    M::ReadWriteMIDI("W");
    const QList<QByteArray> lines = fileText().split('\n');
    EXPECT_EQ(lines[2], "-1");
    EXPECT_EQ(lines[3], "Vantrell:NQ2 SE In");
    EXPECT_EQ(lines[4], "Keys:Port") << "names in the order input, keyboard, output";
    EXPECT_EQ(lines[21], "on");
    MidiRig::resetGlobals();
    M::ReadWriteMIDI("R");
    EXPECT_EQ(M::MIDI_IN_NUMBER, 2);
    EXPECT_EQ(M::MIDI_OUT_NUMBER, 5);
    EXPECT_EQ(M::MIDI_KBD_NUMBER, -1);
    EXPECT_EQ(M::MIDI_IN_STRING, "Vantrell:NQ2 SE In");
    EXPECT_EQ(M::MIDI_KBD_STRING, "Keys:Port");
    EXPECT_EQ(M::MIDI_OUT_STRING, "Vantrell:NQ2 SE Out");
    EXPECT_TRUE(M::MC_SysexOn);
    EXPECT_TRUE(M::VF_Update);
    // A switch left off must stay off: the two that are on do not spill over to others.
    EXPECT_FALSE(M::VF_SysexOn);
}

TEST_F(MidiSettingsFile, ReadingFollowsTheRulesOfEachLine) {
    namespace M = MIDI_Module;
    // The checks capture nothing because they look at the module's shared variables, which the
    // loop at the end resets and fills from text before each call.
    struct Case {
        QByteArray text;
        std::function<void()> check;
        const char* what;
    } cases[] = {
        {"", [] { EXPECT_TRUE(M::MI_Update) << "an empty line 8 means on"; }, "empty file"},
        {"12abc\n 7\nx\nIn\r\nKbd\rOut\n",
         [] {
             // Digits count up to the first other character, so "12abc" is 12; a leading blank is
             // skipped, and a line without a number is 0. "\r\n" ends one line, and so does a lone
             // "\r", which puts Kbd and Out on lines of their own.
             EXPECT_EQ(M::MIDI_IN_NUMBER, 12);
             EXPECT_EQ(M::MIDI_OUT_NUMBER, 7);
             EXPECT_EQ(M::MIDI_KBD_NUMBER, 0);
             EXPECT_EQ(M::MIDI_IN_STRING, "In");
             EXPECT_EQ(M::MIDI_KBD_STRING, "Kbd");
             EXPECT_EQ(M::MIDI_OUT_STRING, "Out");
         },
         "numbers at the start of a line, any line end"},
        {"\t+3\r\r-0x\n-99999999999999999999\n\n\n\n",
         [] {
             EXPECT_EQ(M::MIDI_IN_NUMBER, 3);
             EXPECT_EQ(M::MIDI_OUT_NUMBER, 0) << "an empty line between two returns";
             EXPECT_EQ(M::MIDI_KBD_NUMBER, 0);
             EXPECT_EQ(M::MIDI_IN_STRING, "-99999999999999999999");
         },
         "signs, blanks and returns"},
        {"- 4\n+\n99999999999999999999\n",
         [] {
             // Digits have to follow the sign directly, so the blank in "- 4" makes it 0. Twenty
             // nines do not wrap round but stop at the largest int.
             EXPECT_EQ(M::MIDI_IN_NUMBER, 0);
             EXPECT_EQ(M::MIDI_OUT_NUMBER, 0);
             EXPECT_EQ(M::MIDI_KBD_NUMBER, std::numeric_limits<int>::max());
         },
         "no digits after the sign, a number beyond 64 bits"},
        {"9223372036854775807\n-9223372036854775808\n-9223372036854775809\n",
         [] {
             // Cutting 9223372036854775807 down to 32 bits would give -1, and -9223372036854775808
             // would give 0. The value is held at the limits of int instead.
             EXPECT_EQ(M::MIDI_IN_NUMBER, std::numeric_limits<int>::max());
             EXPECT_EQ(M::MIDI_OUT_NUMBER, std::numeric_limits<int>::min());
             EXPECT_EQ(M::MIDI_KBD_NUMBER, std::numeric_limits<int>::min());
         },
         "the edges of 64 bits"},
        {"0\n0\n0\n\n\n\nON\noff\nyes\n",
         [] {
             // The comparison minds case, so "ON" is not "on".
             EXPECT_FALSE(M::MI_ClockOn) << "only \"on\" switches on";
             EXPECT_FALSE(M::MI_Update);
             EXPECT_FALSE(M::VF_SysexOn);
         },
         "switch words"},
    };
    for (const Case& c : cases) {
        // Needed before every case, since reading alone does not bring all variables back to their
        // start values; the clock switch, once on, stays on.
        MidiRig::resetGlobals();
        writeText(c.text);
        M::ReadWriteMIDI("R");
        SCOPED_TRACE(c.what);
        c.check();
    }
}

TEST_F(MidiSettingsFile, ClockSwitchIsNeverClearedByReading) {
    QByteArray on = "0\n0\n0\n\n\n\non\n";
    writeText(on);
    MIDI_Module::ReadWriteMIDI("R");
    ASSERT_TRUE(MIDI_Module::MI_ClockOn);
    writeText("0\n0\n0\n\n\n\noff\n");
    MIDI_Module::ReadWriteMIDI("R");
    EXPECT_TRUE(MIDI_Module::MI_ClockOn);
}

TEST_F(MidiSettingsFile, MissingFileChangesNothingAndExtraLinesDoNothing) {
    // SetUp has removed the file, so the read finds none and has to leave these values alone.
    MIDI_Module::MIDI_IN_NUMBER = 9;
    MIDI_Module::MIDI_IN_STRING = "kept";
    MIDI_Module::ReadWriteMIDI("R");
    EXPECT_EQ(MIDI_Module::MIDI_IN_NUMBER, 9);
    EXPECT_EQ(MIDI_Module::MIDI_IN_STRING, "kept");

    QByteArray thirty;
    for (int i = 1; i <= 30; ++i)
        thirty += (i <= 24 ? QByteArray(i <= 3 ? "1" : i <= 6 ? "n" : "on") : QByteArray("99")) + "\n";
    writeText(thirty);
    MIDI_Module::ReadWriteMIDI("R");
    EXPECT_EQ(MIDI_Module::MIDI_IN_NUMBER, 1);
    EXPECT_TRUE(MIDI_Module::VF_Update);
    MIDI_Module::ReadWriteMIDI("X"); // any other mode does nothing
}

// A line break or a NUL in a port name: the lines after it stay in place,
// and what the program wrote reads back undamaged.
TEST_F(MidiSettingsFile, APortNameWithALineBreakOrANulCannotDamageTheFile) {
    MIDI_Module::MIDI_IN_STRING = "Bad\nName";
    // The NUL is added as a QChar because a string literal would end at it.
    MIDI_Module::MIDI_OUT_STRING = QString("Syn") + QChar(0) + "th";
    MIDI_Module::MC_SysexOn = true;
    MIDI_Module::ReadWriteMIDI("W");
    EXPECT_FALSE(fileText().contains('\0'));
    MidiRig::resetGlobals();
    // Drops notices held from before, so the last check speaks only of the read that follows.
    Platform::WritesBeside::TakeDamageNotices();
    MIDI_Module::ReadWriteMIDI("R");
    // The line break has become a blank and the NUL is gone. Left in, the break would push all
    // later lines down by one, which the switch checked below would show.
    EXPECT_EQ(MIDI_Module::MIDI_IN_STRING, "Bad Name");
    EXPECT_EQ(MIDI_Module::MIDI_OUT_STRING, "Synth");
    EXPECT_TRUE(MIDI_Module::MC_SysexOn);
    EXPECT_TRUE(Platform::WritesBeside::TakeDamageNotices().isEmpty());
}

// A write hands the lines this run changed since it read the file, merged
// into the file as it is on disk then: what a hand or another run wrote on
// the other lines stays, and so do the lines past the 24th of an older
// version's file.
TEST_F(MidiSettingsFile, AWriteMergesWhatChangedIntoTheFileAsItIsOnDisk) {
    QByteArray read = "0\n0\n0\nIn\n\nOut A\n";
    for (int i = 0; i < 18; ++i)
        read += "off\n";
    QList<QByteArray> handEdited = read.split('\n');
    handEdited[8] = "on"; // line 9
    QList<QByteArray> older = read.split('\n');
    older.removeLast();
    for (int i = 25; i <= 51; ++i)
        older << "older " + QByteArray::number(i);
    older << "";
    const struct {
        const char* what;
        QByteArray onDisk;
        QByteArray written;
    } cases[] = {
        {"a hand's line", handEdited.join('\n'), handEdited.join('\n').replace("Out A", "Out B")},
        {"an older version's 51 lines", older.join('\n'), older.join('\n').replace("Out A", "Out B")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MidiRig::resetGlobals();
        writeText(read);
        MIDI_Module::ReadWriteMIDI("R");
        writeText(c.onDisk);
        MIDI_Module::MIDI_OUT_STRING = "Out B";
        MIDI_Module::ReadWriteMIDI("W");
        EXPECT_EQ(fileText(), c.written);
    }
}

// A file a hand damaged while the program runs (cut short and emptied
// included: what the program wrote there is lost) is kept aside and told at
// the next change, as one read damaged at start is; a change made while
// the disk refused its write is written by the next.
TEST_F(MidiSettingsFile, DamageFoundWhileRunningIsKeptAsideAndAFailedChangeWaitsForTheNext) {
    QByteArray read = "0\n0\n0\nIn\n\nOut A\n";
    for (int i = 0; i < 18; ++i)
        read += "off\n";
    const struct {
        QByteArray hands;
        const char* why;
    } cases[] = {
        {QByteArray(read).replace("0\nIn\n", "keys\nIn\n"), "line 3 holds no port number"},
        {"0\n0\n0\n", "it has 3 of the 24 lines the program writes"},
        {"", "it is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        MidiRig::resetGlobals();
        // Otherwise the copy kept in the previous case could pass for this one.
        QFile::remove(MIDI_Module::SettingsFilePath() + ".damaged");
        writeText(read);
        MIDI_Module::ReadWriteMIDI("R");
        writeText(c.hands);
        MIDI_Module::MIDI_OUT_STRING = "Out B";
        MIDI_Module::ReadWriteMIDI("W");
        // The new file comes from the values the run holds, not from the damaged text. fileText
        // also waits for the writer, so it has to come before the kept copy is opened.
        EXPECT_EQ(fileText(), QByteArray(read).replace("Out A", "Out B"));
        QFile kept(MIDI_Module::SettingsFilePath() + ".damaged");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.hands);
        const QStringList told = Platform::WritesBeside::TakeDamageNotices();
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0].toStdString(), ("The MIDI settings file " + MIDI_Module::SettingsFilePath() +
                                          " was damaged while the program ran: " + c.why +
                                          ". It is kept as \"vnq1med.ini.damaged\" and a new one is written.")
                                             .toStdString());
    }

    // A folder in the file's place: the write cannot replace it.
    const QByteArray before = fileText();
    // The file has to go before a folder can take its path, and the folder inside it keeps it from
    // being empty.
    ASSERT_TRUE(QFile::remove(MIDI_Module::SettingsFilePath()));
    ASSERT_TRUE(QDir().mkpath(MIDI_Module::SettingsFilePath() + "/held"));
    MIDI_Module::MIDI_IN_STRING = "In B";
    MIDI_Module::ReadWriteMIDI("W");
    ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
    EXPECT_FALSE(Platform::WritesBeside::TakeFailures().isEmpty()) << "the failure is told";
    ASSERT_TRUE(QDir(MIDI_Module::SettingsFilePath()).removeRecursively());
    // The disk again holds the old "In", and only the variable says "In B".
    writeText(before);
    // The value has not changed since the refused write, so it gets to disk only if that write was
    // not counted as done.
    MIDI_Module::ReadWriteMIDI("W"); // the quit, nothing changed since
    EXPECT_EQ(fileText(), QByteArray(before).replace("In\n", "In B\n"));
}

} // namespace
