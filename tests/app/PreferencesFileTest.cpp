// The preferences file "vspov4lb4emc.ini" and the file history (MacModule).
#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "app/PreferencesFile.h"
#include "state/Migration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/performance/Key_Piano_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "midi/ObjectModule.h"
#include "params/GEN_StrLayer_Module.h"
#include "platform/WritesBeside.h"
#include "ui/widgets/skin/Speech_Module.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;
namespace W = Win_Manage_Module;

class PreferencesFile : public ::testing::Test {
protected:
    void SetUp() override {
        MacModule::INI_FILE = "vspov4lb4emc.ini";
        // A settings write an earlier test handed lands first: landing after
        // the file is gone, it would be a file changed by another hand.
        Platform::WritesBeside::Reset();
        QFile::remove(path());
        QFile::remove(path() + ".damaged");
        setDefaults();
    }
    void TearDown() override {
        Platform::WritesBeside::Reset();
        QDir(path()).removeRecursively(); // a folder a test put in the file's place
        QFile::remove(path());
        QFile::remove(path() + ".damaged");
        setDefaults();
        W::Pref_Control[0] = 0;
    }
    static QString path() { return Migration_Module::app_Pref_Path() + "vspov4lb4emc.ini"; }
    // The values start-up has set when the file is read.
    static void setDefaults() {
        D::sss.fill({});
        D::MIDIVolume = 100;
        W::Pref_Control.fill(0);
        W::Pref_Control[0] = 1;
        W::Pref_StartUp.fill(0);
        W::LEdiType = 0;
        GEN_StrLayer_Module::PARAMLAY.fill(0);
        Key_Piano_Module::MIDI_CH = 0;
        NQ1_MIDI_Module::GLOBAL_CHANNEL = NQ1_MIDI_Module::LocalON = 0;
        MIDI_Module::MIDI_IN_NUMBER = MIDI_Module::MIDI_OUT_NUMBER = MIDI_Module::MIDI_KBD_NUMBER = 0;
        ObjectModule::Chunk_Size_IN = 2048;
        ObjectModule::Chunk_Size_OUT = 1024;
        Speech_Module::SpeechON = false;
        D::CubasePatchFileName.clear();
        D::CakePatchFileName.clear();
    }
    static void writeLines(const QStringList& lines) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((lines.join('\n') + '\n').toUtf8());
    }
    // The file once its writer beside the window has written what was handed.
    static QStringList readLines() {
        EXPECT_TRUE(Platform::WritesBeside::Wait(10000));
        QFile f(path());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // A full file as the program writes it, with line n (1-based) replaced.
    static QStringList fullFile(std::initializer_list<std::pair<int, QString>> changes = {}) {
        QStringList lines(56, "0");
        lines[0] = "carried one";
        lines[1] = "carried two";
        lines[8] = "cubase.pat";
        lines[9] = "cake.ins";
        lines[32] = "carried 33";
        for (int i = 42; i < 55; ++i)
            lines[i] = "";
        lines[2] = "2";   // input port
        lines[3] = "-1";  // output port: none
        lines[5] = "90";  // velocity
        lines[7] = "9";   // keyboard channel
        lines[22] = "-1"; // wheel step
        lines[23] = "3";  // resolution
        lines[38] = "512";
        lines[39] = "256";
        lines[41] = "1"; // speech
        for (const auto& [line, text] : changes)
            lines[line - 1] = text;
        return lines;
    }
};

TEST_F(PreferencesFile, MissingFileKeepsTheDefaultsAndTheFirstWriteHas56Lines) {
    EXPECT_FALSE(MacModule::ReadWriteIni("R"));
    EXPECT_EQ(D::MIDIVolume, 100);
    EXPECT_EQ(W::Pref_Control[0], 1);
    EXPECT_EQ(ObjectModule::Chunk_Size_IN, 2048);
    ASSERT_TRUE(MacModule::ReadWriteIni("W"));
    const QStringList lines = readLines();
    ASSERT_EQ(lines.size(), 56);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[32], "");
    EXPECT_EQ(lines[5], "100");
    EXPECT_EQ(lines[22], "1");
    EXPECT_EQ(lines[38], "2048");
    EXPECT_EQ(lines[39], "1024");
    EXPECT_EQ(lines[40], "0");
    EXPECT_EQ(lines[41], "0");
    EXPECT_EQ(lines[55], "0");
}

TEST_F(PreferencesFile, AFullFileIsAppliedAndWrittenBackLineForLine) {
    const QStringList file = fullFile();
    writeLines(file);
    ASSERT_TRUE(MacModule::ReadWriteIni("R"));
    EXPECT_EQ(MIDI_Module::MIDI_IN_NUMBER, 2);
    EXPECT_EQ(MIDI_Module::MIDI_OUT_NUMBER, -1);
    EXPECT_EQ(D::MIDIVolume, 90);
    EXPECT_EQ(Key_Piano_Module::MIDI_CH, 9);
    EXPECT_EQ(W::Pref_Control[0], -1);
    EXPECT_EQ(W::Pref_Control[1], 3);
    EXPECT_EQ(ObjectModule::Chunk_Size_IN, 512);
    EXPECT_EQ(ObjectModule::Chunk_Size_OUT, 256);
    EXPECT_TRUE(Speech_Module::SpeechON);
    EXPECT_EQ(D::CubasePatchFileName, "cubase.pat");
    setDefaults(); // the line table is kept; the values are not
    D::sss[0] = "carried one";
    D::sss[1] = "carried two";
    D::sss[32] = "carried 33";
    ASSERT_TRUE(MacModule::ReadWriteIni("R"));
    ASSERT_TRUE(MacModule::ReadWriteIni("W"));
    EXPECT_EQ(readLines(), file);
}

TEST_F(PreferencesFile, AShortFileKeepsTheValuesOfTheLinesItLacks) {
    writeLines({"a", "b", "3", "4", "5"});
    ASSERT_TRUE(MacModule::ReadWriteIni("R"));
    EXPECT_EQ(MIDI_Module::MIDI_IN_NUMBER, 3);
    EXPECT_EQ(MIDI_Module::MIDI_KBD_NUMBER, 5);
    EXPECT_EQ(D::MIDIVolume, 100) << "never zeroed by a line the file lacks";
    EXPECT_EQ(W::Pref_Control[0], 1) << "the wheel keeps working";
    EXPECT_EQ(ObjectModule::Chunk_Size_IN, 2048);
    EXPECT_EQ(ObjectModule::Chunk_Size_OUT, 1024);
    EXPECT_FALSE(Speech_Module::SpeechON);
}

TEST_F(PreferencesFile, ValuesOutOfRangeOrNotNumbersKeepTheValueInForce) {
    struct Case {
        int line;
        QString text;
        int* value;
        int expected;
    };
    const Case cases[] = {
        {6, "0", &D::MIDIVolume, 100},
        {6, "128", &D::MIDIVolume, 100},
        {6, "127", &D::MIDIVolume, 127},
        {6, "1", &D::MIDIVolume, 1},
        {6, "letters", &D::MIDIVolume, 100},
        {6, "64 and more", &D::MIDIVolume, 64},
        {6, "99.9", &D::MIDIVolume, 99},
        // A number's forms: blanks, sign, fraction, exponent, each where it may stand.
        {6, " \t\v+7", &D::MIDIVolume, 7},
        {6, ".5e2", &D::MIDIVolume, 50},
        {6, "5.E1x", &D::MIDIVolume, 50},
        {6, "1e", &D::MIDIVolume, 1},
        {6, "12e+", &D::MIDIVolume, 12},
        {6, "3e-0", &D::MIDIVolume, 3},
        {6, "+", &D::MIDIVolume, 100},
        {6, ".", &D::MIDIVolume, 100},
        {6, "+.e1", &D::MIDIVolume, 100},
        {6, "x5", &D::MIDIVolume, 100},
        {6, "\u00A05", &D::MIDIVolume, 100},
        {6, "\u0665", &D::MIDIVolume, 100},
        {8, "16", &Key_Piano_Module::MIDI_CH, 0},
        {8, "-1", &Key_Piano_Module::MIDI_CH, 0},
        {8, "15", &Key_Piano_Module::MIDI_CH, 15},
        {23, "0", &W::Pref_Control[0], 1},
        {23, "5", &W::Pref_Control[0], 1},
        {23, "-1", &W::Pref_Control[0], -1},
        {24, "7", &W::Pref_Control[1], 0},
        {39, "0", &ObjectModule::Chunk_Size_IN, 2048},
        {39, "-5", &ObjectModule::Chunk_Size_IN, 2048},
        // Only a size MIDI Setup offers: another leaves the default in force.
        {39, "4096.9", &ObjectModule::Chunk_Size_IN, 2048},
        {39, "100", &ObjectModule::Chunk_Size_IN, 2048},
        {39, "128", &ObjectModule::Chunk_Size_IN, 128},
        {40, "2048", &ObjectModule::Chunk_Size_OUT, 2048},
        {40, "1000", &ObjectModule::Chunk_Size_OUT, 1024},
        {39, "8193", &ObjectModule::Chunk_Size_IN, 2048},
        {40, "1e9", &ObjectModule::Chunk_Size_OUT, 1024},
        {3, "64", &MIDI_Module::MIDI_IN_NUMBER, 0},
        {3, "-1", &MIDI_Module::MIDI_IN_NUMBER, -1},
        // The edges of 32 and 64 bits: nothing past them is cast.
        {7, "2147483647", &NQ1_MIDI_Module::GLOBAL_CHANNEL, 2147483647},
        {7, "2147483648", &NQ1_MIDI_Module::GLOBAL_CHANNEL, 0},
        {7, "-2147483648", &NQ1_MIDI_Module::GLOBAL_CHANNEL, -2147483647 - 1},
        {7, "-2147483649", &NQ1_MIDI_Module::GLOBAL_CHANNEL, 0},
        {7, "9223372036854775807", &NQ1_MIDI_Module::GLOBAL_CHANNEL, 0},
        {7, "9223372036854775808", &NQ1_MIDI_Module::GLOBAL_CHANNEL, 0},
        {7, "-9223372036854775808", &NQ1_MIDI_Module::GLOBAL_CHANNEL, 0},
        {7, "-9223372036854775809", &NQ1_MIDI_Module::GLOBAL_CHANNEL, 0},
        {7, "1e19", &NQ1_MIDI_Module::GLOBAL_CHANNEL, 0},
        {7, "-1e400", &NQ1_MIDI_Module::GLOBAL_CHANNEL, 0},
        {42, "9223372036854775807", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("line %1: %2").arg(c.line).arg(c.text).toStdString());
        setDefaults();
        writeLines(fullFile({{c.line, c.text}}));
        // The full file's own values, where the case does not change them.
        ASSERT_TRUE(MacModule::ReadWriteIni("R"));
        if (c.value != nullptr)
            EXPECT_EQ(*c.value, c.expected);
        else
            EXPECT_FALSE(Speech_Module::SpeechON) << "a number past 64 bits is no number";
    }
}

// A change made while the disk refuses the write is not lost: the next
// change writes it with its own, and so does the quit with none.
TEST_F(PreferencesFile, AChangeWhoseWriteFailedIsWrittenByTheNextChangeAndByTheQuit) {
    for (const bool byQuit : {false, true}) {
        SCOPED_TRACE(byQuit ? "the quit" : "the next change");
        setDefaults();
        const QStringList file = fullFile();
        writeLines(file);
        ASSERT_TRUE(MacModule::ReadWriteIni("R"));
        // A folder in the file's place: the write cannot replace it.
        ASSERT_TRUE(QFile::remove(path()));
        ASSERT_TRUE(QDir().mkpath(path() + "/held"));
        D::MIDIVolume = 55;
        MacModule::WriteIniChanges(false);
        ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
        EXPECT_FALSE(Platform::WritesBeside::TakeFailures().isEmpty()) << "the failure is told";
        ASSERT_TRUE(QDir(path()).removeRecursively());
        writeLines(file);
        if (byQuit) {
            ASSERT_TRUE(MacModule::ReadWriteIni("W"));
        } else {
            Key_Piano_Module::MIDI_CH = 3;
            MacModule::WriteIniChanges(false);
        }
        const QStringList written = readLines();
        ASSERT_EQ(written.size(), 56);
        EXPECT_EQ(written[5], "55") << "the change made while the write failed";
        EXPECT_EQ(written[7], byQuit ? "9" : "3");
    }
}

// A file a hand damaged while the program runs is not replaced without a
// word: the next change keeps it aside and tells, as a damaged file read at
// start is, saying what the start-up's reader would find: too few lines, or
// lines that hold no value in range.
TEST_F(PreferencesFile, AFileDamagedWhileTheProgramRunsIsKeptAsideAndTold) {
    const struct {
        QStringList hand;
        const char* kept;
        const char* why;
    } cases[] = {
        {{"by", "hand"}, "by\nhand\n", "it has 2 lines where the program writes 56"},
        {{"by hand"}, "by hand\n", "it has 1 line where the program writes 56"},
        // Judged as the start-up's reader judges it: a line the next start could not take.
        {fullFile({{6, "zzz"}}), nullptr, "line 6 held no value in range"},
        {fullFile({{6, "zzz"}, {8, "16"}}), nullptr, "lines 6 and 8 held no value in range"},
    };
    int volume = 55;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QFile::remove(path() + ".damaged");
        writeLines(fullFile());
        ASSERT_TRUE(MacModule::ReadWriteIni("R"));
        writeLines(c.hand);
        D::MIDIVolume = ++volume;
        MacModule::WriteIniChanges(false);
        const QStringList written = readLines();
        ASSERT_EQ(written.size(), 56);
        EXPECT_EQ(written[5], QString::number(volume));
        QFile kept(path() + ".damaged");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.kept ? QByteArray(c.kept) : (c.hand.join('\n') + '\n').toUtf8());
        const QStringList told = Platform::WritesBeside::TakeDamageNotices();
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains("damaged while the program ran")) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(c.why)) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains("vspov4lb4emc.ini.damaged")) << told[0].toStdString();
    }
}

// Every setting a window sets, at both ends of what it offers, is written and
// read back as it was, and the file is never called damaged for it.
TEST_F(PreferencesFile, EverySettingRoundTripsAtBothEndsOfItsRange) {
    struct Setting {
        const char* name;
        int* value;
        int low;
        int high;
    };
    const Setting settings[] = {
        {"input port", &MIDI_Module::MIDI_IN_NUMBER, -1, MIDI_Module::kMaxPorts - 1},
        {"output port", &MIDI_Module::MIDI_OUT_NUMBER, -1, MIDI_Module::kMaxPorts - 1},
        {"keyboard port", &MIDI_Module::MIDI_KBD_NUMBER, -1, MIDI_Module::kMaxPorts - 1},
        {"note velocity", &D::MIDIVolume, 1, 127},
        {"note channel", &Key_Piano_Module::MIDI_CH, 0, 15},
        {"wheel step", &W::Pref_Control[0], -1, 1},
        {"resolution", &W::Pref_Control[1], 0, 4},
        {"control 3", &W::Pref_Control[2], 0, 1},
        {"control 4", &W::Pref_Control[3], 0, 1},
        {"start-up 1", &W::Pref_StartUp[0], 0, 1},
        {"start-up 2", &W::Pref_StartUp[1], 0, 1},
        {"start-up 3", &W::Pref_StartUp[2], 0, 1},
        {"read chunk", &ObjectModule::Chunk_Size_IN, ObjectModule::kChunkSizes.front(),
         ObjectModule::kChunkSizes.back()},
        {"write chunk", &ObjectModule::Chunk_Size_OUT, ObjectModule::kChunkSizes.front(),
         ObjectModule::kChunkSizes.back()},
    };
    for (const Setting& s : settings) {
        for (const int end : {s.low, s.high}) {
            SCOPED_TRACE(QString("%1 = %2").arg(s.name).arg(end).toStdString());
            setDefaults();
            MacModule::ForgetIniRead();
            *s.value = end;
            ASSERT_TRUE(MacModule::ReadWriteIni("W"));
            ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
            setDefaults();
            // Away from the end, so that only the read can bring it back.
            *s.value = end == s.low ? s.high : s.low;
            ASSERT_TRUE(MacModule::ReadWriteIni("R"));
            EXPECT_EQ(*s.value, end);
            EXPECT_TRUE(Platform::WritesBeside::TakeDamageNotices().isEmpty());
            EXPECT_FALSE(QFile::exists(path() + ".damaged"));
        }
    }
}

// The scanner at the edges of 64 bits: 2^63 is the first double past
// INT64_MAX, and a cast of it has no defined value (x86-64 gives INT64_MIN,
// which every line's range would refuse all the same): it is no number.
TEST(PreferencesNumbers, NothingPastSixtyFourBitsIsCast) {
    const struct {
        const char* text;
        std::optional<int64_t> expected;
    } cases[] = {
        {"9223372036854775808", std::nullopt},
        {"9223372036854775807", std::nullopt}, // reads as 2^63
        {"9.223372036854775808e18", std::nullopt},
        {"9223372036854775296", std::nullopt},                 // rounds up to 2^63
        {"9223372036854774784", INT64_C(9223372036854774784)}, // the last double below 2^63
        {"-9223372036854775808", INT64_MIN},
        {"-9223372036854777856", std::nullopt}, // the first double below -2^63
        {"1e19", std::nullopt},
        {"-1e400", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MacModule::LeadingNumber(c.text), c.expected) << c.text;
}

// Written at every quit: preferences that did not change are not written
// again (no wait for the disk), and a change is.
TEST_F(PreferencesFile, UnchangedPreferencesAreNotWrittenAgain) {
    ASSERT_TRUE(MacModule::ReadWriteIni("W"));
    ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    const auto modified = [] {
        EXPECT_TRUE(Platform::WritesBeside::Wait(10000));
        return QFileInfo(path()).lastModified().toUTC();
    };
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(MacModule::ReadWriteIni("W"));
    EXPECT_EQ(modified(), old);
    D::MIDIVolume = 77;
    ASSERT_TRUE(MacModule::ReadWriteIni("W"));
    EXPECT_NE(modified(), old);
    EXPECT_EQ(readLines()[5], "77");
}

TEST_F(PreferencesFile, SpeechTurnsOnOnlyForANumberAboveZero) {
    for (const auto& [text, on] : {std::pair{"2", true}, {"0", false}, {"x", false}, {"-3", false}}) {
        SCOPED_TRACE(text);
        setDefaults();
        writeLines(fullFile({{42, text}}));
        MacModule::ReadWriteIni("R");
        EXPECT_EQ(Speech_Module::SpeechON, on);
    }
}

TEST_F(PreferencesFile, OneHundredAndOneLinesAreReadButALongerFileIsNotOurs) {
    QStringList lines = fullFile();
    while (lines.size() < 101)
        lines << "extra";
    writeLines(lines);
    EXPECT_TRUE(MacModule::ReadWriteIni("R"));
    EXPECT_EQ(D::MIDIVolume, 90);
    setDefaults();
    writeLines(lines << "one too many");
    EXPECT_FALSE(MacModule::ReadWriteIni("R"));
    EXPECT_EQ(D::MIDIVolume, 100);
    EXPECT_EQ(D::sss[0], "") << "nothing of it is carried either";
}

TEST_F(PreferencesFile, DamagedBytesReadAsTextAndAreNeverWrittenIntoOtherLines) {
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x01\xff\xfe\r\n\0\0\0\n", 10) + QByteArray(300, '\xee'));
    f.close();
    MacModule::ReadWriteIni("R");
    EXPECT_EQ(D::MIDIVolume, 100);
    EXPECT_EQ(W::Pref_Control[0], 1);
    ASSERT_TRUE(MacModule::ReadWriteIni("W"));
    EXPECT_EQ(readLines().size(), 56) << "a carried line never splits the layout";
}

TEST_F(PreferencesFile, UnknownModesDoNothing) {
    EXPECT_FALSE(MacModule::ReadWriteIni("X"));
    EXPECT_FALSE(QFile::exists(path()));
}

class FileHistoryTest : public ::testing::Test {
protected:
    void TearDown() override {
        QFile::remove(folder() + "nq1files.log");
        QFile::remove(folder() + "nq1files.log\r");
        D::NQ1_File_Hist.clear();
    }
    static QString folder() { return Migration_Module::app_Pref_Path(); }
    static void write(const QString& name, const QByteArray& data) {
        QFile f(folder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
};

TEST_F(FileHistoryTest, NonEmptyLinesInOrder) {
    struct Case {
        QByteArray data;
        QStringList expected;
    };
    const Case cases[] = {
        {"A\n\nB\n", {"A", "B"}},
        {"\n", {}},
        {"only\r\nwindows\r\n", {"only", "windows"}},
    };
    for (const Case& c : cases) {
        write("nq1files.log", c.data);
        D::NQ1_File_Hist = {"stale"};
        MacModule::FileHistory("R");
        EXPECT_EQ(D::NQ1_File_Hist, c.expected);
    }
}

TEST_F(FileHistoryTest, MissingFileGivesAnEmptyListAndTheOldNameIsStillRead) {
    D::NQ1_File_Hist = {"stale"};
    MacModule::FileHistory("R");
    EXPECT_TRUE(D::NQ1_File_Hist.isEmpty());
    write("nq1files.log\r", "old\n");
    MacModule::FileHistory("R");
    EXPECT_EQ(D::NQ1_File_Hist, QStringList{"old"});
    MacModule::FileHistory("W");
    EXPECT_EQ(D::NQ1_File_Hist, QStringList{"old"}) << "only R reads";
}

} // namespace
