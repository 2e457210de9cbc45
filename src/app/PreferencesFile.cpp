#include "app/PreferencesFile.h"

#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "state/Migration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/performance/Key_Piano_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "midi/ObjectModule.h"
#include "params/GEN_StrLayer_Module.h"
#include "platform/CountedWords.h"
#include "platform/ErrorPolicy.h"
#include "platform/Folders.h"
#include "platform/NumberText.h"
#include "platform/WritesBeside.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "ui/widgets/skin/Visual_Par_Module.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace MacModule {

namespace {

constexpr int kLines = 56;     // lines the program writes
constexpr int kMaxLines = 101; // a longer file is not a preferences file of ours
constexpr int kAny = INT_MIN;  // no range of its own: carried from file to file
constexpr int kReadAfterWriteMs = 3000; // a write handed before is read, not the file before it

struct NumberLine {
    int line;
    int* value;
    int low;
    int high;
    bool nonZero = false; // 0 is outside the range too
    bool chunkSize = false; // only a size MIDI Setup offers
};

bool takes(const NumberLine& row, int64_t v) {
    if (v < row.low || v > row.high || (row.nonZero && v == 0))
        return false;
    return !row.chunkSize ||
           std::find(ObjectModule::kChunkSizes.begin(), ObjectModule::kChunkSizes.end(), v) !=
               ObjectModule::kChunkSizes.end();
}

} // namespace

// Scanned by hand: a regular expression costs the start-up its compiler's code.
std::optional<int64_t> LeadingNumber(const QString& line) {
    const auto digit = [&](qsizetype at) { return at < line.size() && line[at] >= u'0' && line[at] <= u'9'; };
    const auto digitsFrom = [&](qsizetype at) {
        while (digit(at))
            ++at;
        return at;
    };
    const qsizetype start = NumberText::PastBlanks(line);
    qsizetype at = NumberText::PastSign(line, start);
    if (digit(at)) {
        at = digitsFrom(at);
        if (at < line.size() && line[at] == u'.')
            at = digitsFrom(at + 1);
    } else if (at < line.size() && line[at] == u'.' && digit(at + 1)) {
        at = digitsFrom(at + 1);
    } else {
        return std::nullopt;
    }
    if (at < line.size() && (line[at] == u'e' || line[at] == u'E')) {
        qsizetype exponent = at + 1;
        if (exponent < line.size() && (line[exponent] == u'+' || line[exponent] == u'-'))
            ++exponent;
        if (digit(exponent))
            at = digitsFrom(exponent);
    }
    const double v = line.mid(start, at - start).toDouble();
    // 2^63 is the first double past INT64_MAX (which no double holds): a
    // line "9223372036854775807" reads as it and would overflow the cast.
    constexpr double kPastInt64 = 9223372036854775808.0;
    if (!std::isfinite(v) || v >= kPastInt64 || v < -kPastInt64)
        return std::nullopt;
    return static_cast<int64_t>(v);
}

namespace {

std::vector<NumberLine> numberLines() {
    namespace D = Declaration_Module;
    namespace W = Win_Manage_Module;
    namespace M = MIDI_Module;
    const int lastPort = M::kMaxPorts - 1;
    std::vector<NumberLine> rows = {
        {3, &M::MIDI_IN_NUMBER, -1, lastPort},
        {4, &M::MIDI_OUT_NUMBER, -1, lastPort},
        {5, &M::MIDI_KBD_NUMBER, -1, lastPort},
        {6, &D::MIDIVolume, 1, 127},
        {7, &NQ1_MIDI_Module::GLOBAL_CHANNEL, kAny, INT_MAX},
        {8, &Key_Piano_Module::MIDI_CH, 0, 15},
        {11, &NQ1_MIDI_Module::LocalON, kAny, INT_MAX},
        {12, &W::LEdiType, kAny, INT_MAX},
    };
    // Preferences window choices and what only the file keeps.
    const int startUpHigh[10] = {1, 1, 1, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    for (int i = 0; i < 10; ++i)
        rows.push_back({13 + i, &W::Pref_StartUp[size_t(i)], i < 3 ? 0 : kAny, startUpHigh[i]});
    rows.push_back({23, &W::Pref_Control[0], -1, 1, true}); // wheel step: 1 or -1
    const int controlHigh[10] = {1, 4, 1, 1, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    for (int i = 1; i < 10; ++i)
        rows.push_back({23 + i, &W::Pref_Control[size_t(i)], i < 4 ? 0 : kAny, controlHigh[i]});
    for (int i = 0; i < 5; ++i)
        rows.push_back({34 + i, &GEN_StrLayer_Module::PARAMLAY[size_t(i)], 0, INT_MAX});
    // Another size, or none, leaves the start-up's default in force.
    rows.push_back({39, &ObjectModule::Chunk_Size_IN, 1, INT_MAX, false, true});
    rows.push_back({40, &ObjectModule::Chunk_Size_OUT, 1, INT_MAX, false, true});
    return rows;
}

QString iniPath() {
    return Migration_Module::app_Pref_Path() + INI_FILE;
}

using Lines = std::array<QString, kLines>;

// What this run knows the file holds: a write hands only the lines that differ.
Platform::WritesBeside::LineRecord s_record;

// The lines of a preferences text as the reader takes them.
QStringList textLines(const QByteArray& raw) {
    QStringList lines;
    QTextStream in(raw);
    while (!in.atEnd())
        lines.push_back(in.readLine());
    return lines;
}

QByteArray textOf(const QStringList& lines) {
    QByteArray data;
    for (const QString& line : lines) {
        data += line.toUtf8();
        data += '\n';
    }
    return data;
}

// The line a number row reads its value from: none when the text lacks it.
std::optional<QString> lineOf(const QStringList& lines, const NumberLine& row) {
    if (row.line > lines.size())
        return std::nullopt;
    return lines[row.line - 1];
}

// A line that gives its setting no value and is no blank the setting may
// have: the reader keeps the value in force, and the file is damaged.
bool holdsNoValue(const NumberLine& row, const QString& text) {
    const auto v = LeadingNumber(text);
    if (v && takes(row, *v))
        return false;
    return !text.trimmed().isEmpty() || row.low > 0 || row.nonZero;
}

// The lines (1-based) whose settings keep their values.
QStringList linesHoldingNoValue(const QStringList& lines) {
    QStringList kept;
    for (const NumberLine& row : numberLines())
        if (const auto text = lineOf(lines, row); text && holdsNoValue(row, *text))
            kept << QString::number(row.line);
    return kept;
}

// Why the start-up's reader calls a preferences text damaged, in its words
// (atStart: with what its reading kept), or with the words of a write that
// finds it so while the program runs; empty for a sound text. One judgement
// for both: a file the running program leaves is one the next start takes.
QString damageOf(const QStringList& lines, bool atStart) {
    const auto count = [&] {
        return QStringLiteral("it has %1 where the program writes %2")
            .arg(Platform::Counted(lines.size(), QStringLiteral("line"), QStringLiteral("lines")))
            .arg(kLines);
    };
    if (lines.size() > kMaxLines)
        return atStart ? QStringLiteral("it has more than 101 lines, so nothing was taken from it") : count();
    // Cut short: the program writes every line, so the lines past the cut are lost.
    if (lines.size() < kLines)
        return atStart ? QStringLiteral("it has %1 of the %2 lines the program writes, so the settings of the "
                                        "lines it lacks kept their values")
                             .arg(lines.size())
                             .arg(kLines)
                       : count();
    const QStringList kept = linesHoldingNoValue(lines);
    if (kept.size() == 1)
        return QStringLiteral("line %1 held no value in range").arg(kept[0]) +
               (atStart ? QStringLiteral(", and its setting kept its value") : QString());
    if (!kept.isEmpty())
        return QStringLiteral("lines %1 and %2 held no value in range")
                   .arg(kept.mid(0, kept.size() - 1).join(QStringLiteral(", ")), kept.last()) +
               (atStart ? QStringLiteral(", and their settings kept their values") : QString());
    return {};
}

// A damaged file is kept beside the new one, as a damaged working copy is,
// and told once with what its write did.
bool keepDamaged(const QString& why) {
    Platform::WritesBeside::KeepDamagedAside(
        iniPath(), QStringLiteral("The preferences file %1 is damaged: %2.").arg(iniPath(), why));
    return true;
}

QStringList viewLines();

bool readIni() {
    namespace D = Declaration_Module;
    if (INI_FILE.isEmpty())
        return false;
    s_record.Forget();
    Platform::WritesBeside::WaitForFile(iniPath(), kReadAfterWriteMs);
    QFile file(iniPath());
    if (!file.open(QIODevice::ReadOnly)) {
        if (!file.exists())
            s_record.ReadMissing();
        return false;
    }
    const QByteArray raw = file.readAll();
    file.close();
    const QStringList lines = textLines(raw);
    if (lines.size() > kMaxLines) {
        Platform::LogError("reading the preferences",
                           "more than 101 lines: not a preferences file of ours; nothing taken from it");
        s_record.Read(viewLines(), keepDamaged(damageOf(lines, true)));
        return false;
    }
    for (qsizetype i = 0; i < lines.size(); ++i)
        D::sss[size_t(i)] = lines[i];
    // A line the file lacks, or one that is not a number in range, keeps the
    // value in force: a short or damaged file never zeroes a setting.
    const auto lineAt = [&](int line) -> std::optional<QString> {
        if (line > lines.size())
            return std::nullopt;
        return lines[line - 1];
    };
    for (const NumberLine& row : numberLines()) {
        const auto text = lineOf(lines, row);
        if (!text)
            continue;
        if (holdsNoValue(row, *text))
            Platform::LogError("reading the preferences",
                               qPrintable(QStringLiteral("line %1 kept its value: \"%2\" is out of range")
                                              .arg(row.line)
                                              .arg(text->left(40))));
        if (const auto v = LeadingNumber(*text); v && takes(row, *v))
            *row.value = static_cast<int>(*v);
    }
    const QString why = damageOf(lines, true);
    const bool damaged = !why.isEmpty() && keepDamaged(why);
    if (const auto t = lineAt(9))
        D::CubasePatchFileName = *t;
    if (const auto t = lineAt(10))
        D::CakePatchFileName = *t;
    if (const auto t = lineAt(42)) {
        const auto v = LeadingNumber(*t);
        if (v && *v > 0)
            Speech_Module::SpeechON = true;
    }
    s_record.Read(viewLines(), damaged);
    return true;
}

// The 56 lines the program writes, as the values stand.
QStringList viewLines() {
    namespace D = Declaration_Module;
    Lines out{};
    out[0] = D::sss[0];
    out[1] = D::sss[1];
    out[32] = D::sss[32];
    for (const NumberLine& row : numberLines())
        out[size_t(row.line - 1)] = QString::number(*row.value);
    out[8] = D::CubasePatchFileName;
    out[9] = D::CakePatchFileName;
    out[40] = QStringLiteral("0");
    out[41] = Speech_Module::SpeechON ? QStringLiteral("1") : QStringLiteral("0");
    out[55] = QStringLiteral("0");
    // A carried text never breaks the one-value-per-line layout.
    for (QString& line : out)
        line.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return QStringList(out.begin(), out.end());
}

// The file as the writer merges into it. A file damaged since it was read
// (by a hand), as the start-up's reader judges it, is kept aside and told.
Platform::WritesBeside::LineFile lineFile() {
    Platform::WritesBeside::LineFile file;
    file.lines = textLines;
    file.text = textOf;
    file.damage = [](const QByteArray&, const QStringList& lines) { return damageOf(lines, false); };
    file.notice = [path = iniPath()](const QString& why) {
        return QStringLiteral("The preferences file %1 was damaged while the program ran: %2.")
            .arg(path, why);
    };
    file.linesWritten = kLines;
    return file;
}

// Hands what changed to the file's record (LineRecord::Write). mayGo: the
// bytes are a first start's.
bool writeIni(bool mayGo) {
    if (INI_FILE.isEmpty())
        return false;
    // What a first start would write, the next start makes again.
    s_record.Write(iniPath(), viewLines(), lineFile(), QStringLiteral("the preferences"), mayGo);
    return true;
}

} // namespace

bool ReadWriteIni(const QString& mode) {
    bool ok = false;
    const char* context = mode == QLatin1String("W") ? "writing the preferences" : "reading the preferences";
    Platform::Guarded(context, [&] {
        if (mode == QLatin1String("R"))
            ok = readIni();
        else if (mode == QLatin1String("W"))
            ok = writeIni(false);
    });
    return ok;
}

void WriteIniChanges(bool startsOwn) {
    Platform::Guarded("writing the preferences", [&] { writeIni(startsOwn); });
}

void WriteIniWhereMissing() {
    if (s_record.MissingOrDamaged())
        Platform::Guarded("writing the preferences", [] { writeIni(s_record.Missing()); });
}

void FollowIniFile() {
    if (!INI_FILE.isEmpty())
        Platform::WritesBeside::Follow(iniPath(), [] {
            return s_record.Look(iniPath(), viewLines(), lineFile(), QStringLiteral("the preferences"));
        });
}

void ForgetIniRead() {
    s_record.Forget();
}

void FileHistory(const QString& mode) {
    if (mode != QLatin1String("R"))
        return;
    Platform::Guarded("reading the file history", [] {
        const QString folder = Migration_Module::app_Pref_Path();
        Declaration_Module::NQ1_File_Hist.clear();
        // Older versions named the file with a carriage return at its end.
        QFile file(folder + QStringLiteral("nq1files.log"));
        if (!file.exists())
            file.setFileName(folder + QStringLiteral("nq1files.log\r"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (!line.isEmpty())
                Declaration_Module::NQ1_File_Hist.push_back(line);
        }
    });
}

void StartMeUp() {
    FileHistory(QStringLiteral("R"));
    Visual_Par_Module::LoadAllControlSupport();
}

} // namespace MacModule
