/*
 * Checks the text format of template files from both sides: Kit_CollectAll and CollectTempCntr
 * write records, and Parse reads them back or refuses the text with a reason. Most tests start
 * from the record built by knob() and change its text with replacements, cuts or flipped bits, to
 * tell damage that costs one parameter entry from damage that costs the whole file. A refusal
 * returns no records, while bad entries are dropped and counted. Controls are numbered from 000 in
 * the text but from 1 in the messages.
 */
#include "debug/template_designer/TemplateFile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace TemplateFile;

// Tells Parse which parameter numbers exist. Entries with another number are dropped, apart from
// -1, which means that none is chosen yet.
bool known(int64_t n) {
    return n == 12 || n == 76 || n == 218;
}

// A complete record with one bound parameter. Its index 12 is accepted by known(), so Parse drops
// nothing from it unless a test changes it.
Record knob() {
    Record r;
    r.content.Caption = QStringLiteral("Cutoff");
    r.content.Min = QStringLiteral("0");
    r.content.Max = QStringLiteral("127");
    r.content.CntType = QStringLiteral("3");
    r.content.PCount = 1;
    r.content.PInx[0] = QStringLiteral("12");
    r.content.PLayer[0] = QStringLiteral("0");
    r.content.PMin[0] = QStringLiteral("0");
    r.content.PMax[0] = QStringLiteral("127");
    r.content.PAct[0] = QStringLiteral("1");
    r.left = 10;
    r.top = 20;
    r.width = 100;
    r.height = 100;
    return r;
}

TEST(TemplateFileFormat, AKnobIsWrittenAsTheTaggedRecord) {
    // The layout is pinned byte for byte, including the opening tag ParMAX beside the closing tag
    // ParMax. Numbers get at least three digits and larger ones are not cut, so 1000 keeps four.
    EXPECT_EQ(
        Kit_CollectAll({knob()}),
        QByteArray("<Control000<ControlCapCutoffControlCap><ControlMin0ControlMin><ControlMax127ControlMax>"
                   "<ControlLeft10ControlLeft><ControlTop20ControlTop><ControlWdh100ControlWdh>"
                   "<ControlHigh100ControlHigh><ControlType3ControlType><ParCount1ParCount>"
                   "<Parameter000<ParIndex12ParIndex><ParLayer0ParLayer><ParMin0ParMin><ParMAX127ParMax>"
                   "<ParAct1ParAct>Parameter>000Control>000"));
    EXPECT_EQ(Kit_CollectAll({}), QByteArray());
    EXPECT_EQ(Number(7), "007");
    EXPECT_EQ(Number(42), "042");
    EXPECT_EQ(Number(1000), "1000");
}

TEST(TemplateFileFormat, AnyCaptionAndValueRoundTrip) {
    std::vector<Record> panel;
    // Captions holding the format's own tags, entity text, a non-ASCII letter or nothing at all
    // must not be taken for structure when read back. Min is given a piece of a tag for the same
    // reason.
    for (const char* caption :
         {"", "ControlMin>", "a<ControlCap b", "ControlCap>", "&lt; & <>", "Filtre é"}) {
        Record r = knob();
        r.content.Caption = QString::fromUtf8(caption);
        r.content.Min = QStringLiteral("<ParMin");
        panel.push_back(r);
    }
    panel[2].left = -3;
    panel[3].content.PCount = 0;
    const Read read = Parse(Kit_CollectAll(panel), known);
    ASSERT_TRUE(read.refusal.isEmpty()) << read.refusal.toStdString();
    ASSERT_EQ(read.records.size(), panel.size());
    for (size_t i = 0; i < panel.size(); ++i) {
        EXPECT_EQ(read.records[i].content.Caption, panel[i].content.Caption);
        EXPECT_EQ(read.records[i].content.Min, QStringLiteral("<ParMin"));
        EXPECT_EQ(read.records[i].content.PCount, panel[i].content.PCount);
        EXPECT_EQ(read.records[i].left, panel[i].left);
    }
    EXPECT_EQ(read.records[0].content.PInx[0], QStringLiteral("12"));
    EXPECT_EQ(read.records[0].content.PMax[0], QStringLiteral("127"));
    EXPECT_EQ(read.droppedEntries, 0);
}

TEST(TemplateFileFormat, ReaderAndWriterStopAtTheSameNumberOfControls) {
    // Five more records than allowed go in. Numbering starts at 000, so 300 as the last number
    // means 301 controls were written, and the reader returns the same count.
    const std::vector<Record> many(kMaxControls + 5, knob());
    const QByteArray text = Kit_CollectAll(many);
    EXPECT_TRUE(text.contains("Control>300"));
    EXPECT_FALSE(text.contains("<Control301"));
    EXPECT_EQ(Parse(text, known).records.size(), size_t(kMaxControls));
}

TEST(TemplateFileFormat, ReadingIgnoresWhatSurroundsTheRecords) {
    QByteArray text = "junk" + CollectTempCntr(0, knob()) + CollectTempCntr(1, knob()) + "trailing";
    const Read read = Parse(text, known);
    EXPECT_EQ(read.records.size(), 2u);
    Record odd = knob();
    QByteArray rec = CollectTempCntr(0, odd);
    // Positions and sizes are read leniently: 12.7 becomes 12, -3.5 becomes -3 and letters become
    // 0. Letters in a parameter count, by contrast, refuse the file.
    rec.replace("<ControlLeft10", "<ControlLeft12.7");
    rec.replace("<ControlTop20", "<ControlTop-3.5");
    rec.replace("<ControlWdh100", "<ControlWdhabc");
    const Read fractions = Parse(rec, known);
    ASSERT_EQ(fractions.records.size(), 1u);
    EXPECT_EQ(fractions.records[0].left, 12);
    EXPECT_EQ(fractions.records[0].top, -3);
    EXPECT_EQ(fractions.records[0].width, 0);
}

TEST(TemplateFileFormat, DamagedTextsAreRefusedWhole) {
    const QByteArray good = CollectTempCntr(0, knob());
    // Numbered 1 so that it follows good correctly and its kind is the one thing wrong. The intact
    // first control is not returned either.
    QByteArray badKind = CollectTempCntr(1, knob());
    badKind.replace("<ControlType3", "<ControlType9");
    QByteArray noCount = good;
    noCount.replace("<ParCount1ParCount>", "");
    QByteArray lettersCount = good;
    lettersCount.replace("<ParCount1", "<ParCountmany");
    const struct {
        const char* what;
        QByteArray text;
        const char* says;
    } cases[] = {
        {"too short", "<Control0", "too short"},
        {"no record at all", "a text without any control in it", "no control record"},
        {"no record 000", CollectTempCntr(1, knob()), "it is damaged: control 1 is missing before control 2"},
        {"a kind outside 0 to 5", good + badKind, "control 2 has the kind \"9\""},
        {"a missing field", noCount, "no ParCount field"},
        {"a count that is no number", lettersCount, "parameter count \"many\""},
        {"cut inside a control", good + CollectTempCntr(1, knob()).left(120), "it is cut: control 2 has no end"},
        {"cut inside the first control", good.left(good.size() - 12), "it is cut: control 1 has no end"},
    };
    for (const auto& c : cases) {
        const Read read = Parse(c.text, known);
        EXPECT_TRUE(read.records.empty()) << c.what;
        EXPECT_TRUE(read.refusal.contains(QString::fromLatin1(c.says)))
            << c.what << ": " << read.refusal.toStdString();
    }
}

// One flipped bit in a control's start tag, or a control left out, of a
// four-control file: refused whole, not read as a smaller panel.
TEST(TemplateFileFormat, AControlWithoutItsStartIsRefusedWhole) {
    const QByteArray four = Kit_CollectAll({knob(), knob(), knob(), knob()});
    auto flipped = [&four](const char* tag, int bit) {
        QByteArray text = four;
        // Finds the last byte of the tag's first occurrence, where the next line flips one bit.
        // Bit 5 turns the l of <Control into L; bit 0 turns the last digit of <Control002 into 3.
        const qsizetype at = text.indexOf(tag) + qsizetype(qstrlen(tag)) - 1;
        text[at] = char(text[at] ^ (1 << bit));
        return text;
    };
    // Must equal the third record of four byte for byte, or replace would find nothing. With start
    // and end both gone the control is reported as missing, whereas a spoiled start with its end
    // still present is reported as having no start.
    QByteArray third = CollectTempCntr(2, knob());
    QByteArray noThird = four;
    noThird.replace(third, "");
    const struct {
        const char* what;
        QByteArray text;
        const char* says;
    } cases[] = {
        {"a letter of the tag", flipped("<Control", 5), "it is damaged: control 1 has no start"},
        {"a letter of the third tag", flipped("Control>001<Control", 1), "it is damaged: control 3 has no start"},
        {"a digit of the third tag", flipped("<Control002", 0), "it is damaged: control 3 has no start"},
        {"a digit of the last tag", flipped("<Control003", 2), "it is damaged: control 4 has no start"},
        {"the third left out", noThird, "it is damaged: control 3 is missing before control 4"},
    };
    for (const auto& c : cases) {
        const Read read = Parse(c.text, known);
        EXPECT_TRUE(read.records.empty()) << c.what;
        EXPECT_TRUE(read.refusal.contains(QString::fromLatin1(c.says)))
            << c.what << ": " << read.refusal.toStdString();
    }
}

TEST(TemplateFileFormat, BadEntriesAreDroppedAndCounted) {
    Record r = knob();
    r.content.PCount = 6;
    // Each pair is a parameter and a layer. 76 and -1 are kept; 999 and 5 are unknown to known(),
    // layer 32 is out of range and x is no number. That drops 4, and the 2 entries added by the
    // raised count make 6.
    const char* rows[][2] = {{"76", "0"}, {"999", "0"}, {"5", "0"}, {"218", "32"}, {"-1", "1"}, {"12", "x"}};
    for (size_t i = 0; i < 6; ++i) {
        r.content.PInx[i] = QString::fromLatin1(rows[i][0]);
        r.content.PLayer[i] = QString::fromLatin1(rows[i][1]);
        r.content.PMin[i] = QStringLiteral("0");
        r.content.PMax[i] = QStringLiteral("127");
        r.content.PAct[i] = QStringLiteral("1");
    }
    QByteArray text = CollectTempCntr(0, r);
    text.replace("<ParCount6", "<ParCount8"); // two entries have no record at all
    const Read read = Parse(text, known);
    ASSERT_EQ(read.records.size(), 1u);
    const KitContent& c = read.records[0].content;
    EXPECT_EQ(c.PCount, 2);
    EXPECT_EQ(c.PInx[0], QStringLiteral("76"));
    EXPECT_EQ(c.PInx[1], QStringLiteral("-1")); // no parameter chosen yet is kept
    EXPECT_EQ(read.droppedEntries, 6);

    QByteArray huge = CollectTempCntr(0, knob());
    huge.replace("<ParCount1", "<ParCount500");
    const Read capped = Parse(huge, known);
    ASSERT_EQ(capped.records.size(), 1u);
    EXPECT_EQ(capped.records[0].content.PCount, 1);
    EXPECT_EQ(capped.droppedEntries, 500 - 1);

    // Two controls that each claim a count near the largest: the tally stays bounded.
    QByteArray twice = CollectTempCntr(0, knob()) + CollectTempCntr(1, knob());
    // replace changes the count in both controls. Each then lacks 1073741899 entries, and their
    // sum 2147483798 would pass the 32-bit signed maximum of 2147483647, so the tally stops at 1
    // << 30.
    twice.replace("<ParCount1", "<ParCount1073741900");
    const Read bounded = Parse(twice, known);
    ASSERT_EQ(bounded.records.size(), 2u);
    EXPECT_EQ(bounded.droppedEntries, 1 << 30);
}

TEST(TemplateFileFormat, FieldCutterNeedsBothTagsInOrder) {
    EXPECT_EQ(K_GET_DATA_FROM_FILE("<A", "A>", "x<AvalueA>y"), "value");
    EXPECT_EQ(K_GET_DATA_FROM_FILE("<A", "A>", "A>x<Av"), "");
    // Adjacent tags give an empty value, the same result as a missing field; HasField tells the
    // two apart.
    EXPECT_EQ(K_GET_DATA_FROM_FILE("<A", "A>", "<AA>"), "");
    EXPECT_TRUE(HasField("<A", "A>", "<AA>"));
    EXPECT_FALSE(HasField("<A", "A>", "<A"));
}

TEST(TemplateFileType, IsRegisteredOnceUnderTheDialogsFilterName) {
    // Initialize may run more than once: the second call must not add the type to AllFileTypes
    // again.
    KitFileTypes::Initialize();
    KitFileTypes::Initialize();
    const KitFileTypes::FileType* type = KitFileTypes::ApplicationNq1Q1t();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, QStringLiteral("application/nq1 q1t"));
    EXPECT_EQ(type->extensions, QStringLiteral("q1t"));
    EXPECT_TRUE(type->imported);
    EXPECT_EQ(std::count(KitFileTypes::AllFileTypes.begin(), KitFileTypes::AllFileTypes.end(), type), 1);
}

} // namespace
