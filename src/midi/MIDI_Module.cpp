#include "midi/MIDI_Module.h"

#include "midi/Connection.h"
#include "state/MacModule.h"
#include "state/Migration_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MIDI_PC_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "midi/ProtocolCodes.h"
#include "midi/StartUpHandshake.h"
#include "platform/Bytes.h"
#include "platform/NumberText.h"
#include "platform/Folders.h"
#include "platform/WritesBeside.h"
#include "ui/widgets/Global_Module.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace MIDI_Module {

QByteArray IdentityRequest() {
    return Bytes::of({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
}

void Send_sysex(const QByteArray& message) {
    if (MacModule::MACX) {
        if (!MIDI_OSX_Module::MSBMIDIActionOutSYX(message))
            return; // not sent: the instrument went
    } else if (MIDI_PC_Module::MIDI_PC_OUTPUT_OUT) {
        MIDI_PC_Module::MIDI_PC_OUTPUT_OUT->SendData(message);
    }
    SysexSend = message;
}

void Send_CC(int status, int data1, int data2) {
    if (MacModule::MACX)
        MIDI_OSX_Module::MSBMIDIActionOutCC(status, data1, data2);
    else if (MIDI_PC_Module::MIDI_PC_OUTPUT_OUT)
        MIDI_PC_Module::MIDI_PC_OUTPUT_OUT->SendMessage(status, data1, data2);
    const MemoryBlock echo{static_cast<uint8_t>(status), static_cast<uint8_t>(data1),
                           static_cast<uint8_t>(data2)};
    if (status >= 0xB0 && status <= 0xBF)
        NQ1_MIDI_Module::Accept_CC(echo);
    else if (status >= 0xC0 && status <= 0xCF)
        NQ1_MIDI_Module::Accept_PC(echo);
}

void POLL() {
    ON_START_Sequence = codeOf(StartUpState::IdentityRequested);
    Set_OnOffLine(false);
    Connection::instance().Asked();
    Send_sysex(IdentityRequest());
    StartUpHandshake::Ask(StartUpState::IdentityRequested);
}

void Set_Silence() {
    for (int channel = 0; channel < 16; ++channel)
        Send_CC(0xB0 + channel, 123, 0);
}

void Set_OnOffLine(bool flag) {
    Global_Module::offline = flag;
}

QString SettingsFilePath() {
    return Migration_Module::app_Pref_Path() + QStringLiteral("vnq1med.ini");
}

namespace {

constexpr int kLinesKept = 51;
constexpr int kLinesWritten = 24;

// The decimal number at the start of the line, cut to an integer; 0 without
// one. Scanned by hand: a regular expression costs the start-up its
// compiler's code.
int numberAtStart(const QString& line) {
    const qsizetype start = NumberText::PastBlanks(line);
    qsizetype at = NumberText::PastSign(line, start);
    const qsizetype digits = at;
    while (at < line.size() && line[at] >= u'0' && line[at] <= u'9')
        ++at;
    if (at == digits)
        return 0;
    const QString number = line.mid(start, at - start);
    bool ok = false;
    const qlonglong v = number.toLongLong(&ok);
    if (!ok) // beyond 64 bits
        return number.startsWith('-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return static_cast<int>(
        std::clamp<qlonglong>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

struct Switch {
    bool* value;
    enum Rule { OnlyOn, UnlessOff, SetsWhenOn } rule;
};

// Lines 7 to 24, in file order.
const std::array<Switch, 18>& switches() {
    static const std::array<Switch, 18> table{{
        {&MI_ClockOn, Switch::SetsWhenOn},
        {&MI_Update, Switch::UnlessOff},
        {&VF_SysexOn, Switch::OnlyOn},
        {&VF_CCOn, Switch::OnlyOn},
        {&VF_ClockOn, Switch::OnlyOn},
        {&VF_NoteOn, Switch::OnlyOn},
        {&VF_PRGOn, Switch::OnlyOn},
        {&VFO_CCOn, Switch::OnlyOn},
        {&VFO_ClockOn, Switch::OnlyOn},
        {&VFO_NoteOn, Switch::OnlyOn},
        {&VFO_SysexOn, Switch::OnlyOn},
        {&MC_CCOn, Switch::OnlyOn},
        {&MC_PrgOn, Switch::OnlyOn},
        {&MC_ClockOn, Switch::OnlyOn},
        {&MC_NoteOn, Switch::OnlyOn},
        {&MC_SysexOn, Switch::OnlyOn},
        {&VFO_MIDIINOn, Switch::OnlyOn},
        {&VF_Update, Switch::OnlyOn},
    }};
    return table;
}

// A line break inside a port name would shift every later line of the file,
// and a NUL makes the file one the next start calls damaged: neither is kept
// in a name, read or written.
QString oneLine(const QString& name) {
    QString s = name;
    s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.remove(QChar(0));
    return s;
}

// What this run knows the file holds: a write hands only the lines that differ.
Platform::WritesBeside::LineRecord s_record;

// The lines of a file of ours: every line the program writes, the port
// numbers numbers, the switches "on" or "off" (an empty line keeps the
// value); what else it holds is damage. A file cut short or emptied lost
// what the program wrote there.
QString damageOf(const QByteArray& raw, const QStringList& lines) {
    if (raw.contains('\0') || QString::fromUtf8(raw).toUtf8() != raw)
        return QStringLiteral("it holds bytes that are not text");
    if (lines.isEmpty())
        return QStringLiteral("it is empty");
    if (lines.size() < kLinesWritten)
        return QStringLiteral("it has %1 of the %2 lines the program writes")
            .arg(lines.size())
            .arg(kLinesWritten);
    for (int i = 0; i < 3 && i < lines.size(); ++i) {
        const QString& line = lines[i];
        const qsizetype at = NumberText::PastSign(line, NumberText::PastBlanks(line));
        if (!line.trimmed().isEmpty() && (at >= line.size() || line[at] < u'0' || line[at] > u'9'))
            return QStringLiteral("line %1 holds no port number").arg(i + 1);
    }
    for (int i = 6; i < kLinesWritten && i < lines.size(); ++i)
        if (!lines[i].isEmpty() && lines[i] != QLatin1String("on") && lines[i] != QLatin1String("off"))
            return QStringLiteral("line %1 is neither \"on\" nor \"off\"").arg(i + 1);
    return {};
}

// Lines end in CR LF, CR or LF.
QStringList textLines(const QByteArray& raw) {
    const QString text = QString::fromUtf8(raw);
    // Lines end in CR LF, CR or LF.
    QStringList lines;
    qsizetype from = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] != u'\r' && text[at] != u'\n')
            continue;
        lines << text.mid(from, at - from);
        if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
            ++at;
        from = at + 1;
    }
    lines << text.mid(from);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line
    return lines;
}

QByteArray textOf(const QStringList& lines) {
    return (lines.join(QLatin1Char('\n')) + '\n').toUtf8();
}

QStringList viewLines() {
    QStringList lines{QString::number(MIDI_IN_NUMBER),  QString::number(MIDI_OUT_NUMBER),
                      QString::number(MIDI_KBD_NUMBER), oneLine(MIDI_IN_STRING),
                      oneLine(MIDI_KBD_STRING),         oneLine(MIDI_OUT_STRING)};
    for (const Switch& s : switches())
        lines << (*s.value ? QStringLiteral("on") : QStringLiteral("off"));
    static_assert(6 + std::tuple_size_v<std::decay_t<decltype(switches())>> == kLinesWritten);
    return lines;
}

void readSettings() {
    s_record.Forget();
    // A write handed before is read, not the file before it.
    Platform::WritesBeside::WaitForFile(SettingsFilePath(), 3000);
    QFile file(SettingsFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        if (!file.exists())
            s_record.ReadMissing();
        return;
    }
    const QByteArray raw = file.readAll();
    file.close();
    const QStringList lines = textLines(raw);
    // Kept beside the new file, as a damaged working copy is, and told once with what its write did.
    const QString why = damageOf(raw, lines);
    if (!why.isEmpty())
        Platform::WritesBeside::KeepDamagedAside(
            SettingsFilePath(),
            QStringLiteral("The MIDI settings file %1 is damaged: %2. What could be read was taken.")
                .arg(SettingsFilePath(), why));
    std::array<QString, kLinesKept> slot{};
    for (int i = 0; i < kLinesKept && i < lines.size(); ++i)
        slot[static_cast<size_t>(i)] = lines[i];

    MIDI_IN_NUMBER = numberAtStart(slot[0]);
    MIDI_OUT_NUMBER = numberAtStart(slot[1]);
    MIDI_KBD_NUMBER = numberAtStart(slot[2]);
    MIDI_IN_STRING = oneLine(slot[3]);
    MIDI_KBD_STRING = oneLine(slot[4]);
    MIDI_OUT_STRING = oneLine(slot[5]);
    for (size_t k = 0; k < switches().size(); ++k) {
        const Switch& s = switches()[k];
        const QString& line = slot[6 + k];
        switch (s.rule) {
        case Switch::OnlyOn:
            *s.value = line == QLatin1String("on");
            break;
        case Switch::UnlessOff:
            *s.value = line != QLatin1String("off");
            break;
        case Switch::SetsWhenOn:
            if (line == QLatin1String("on"))
                *s.value = true;
            break;
        }
    }
    s_record.Read(viewLines(), !why.isEmpty());
}

// The file as the writer merges into it: the lines past the 24th of an
// older version's file stay too. One damaged (cut short or emptied
// included) since it was read, by a hand, is kept aside and told.
Platform::WritesBeside::LineFile lineFile() {
    Platform::WritesBeside::LineFile file;
    file.lines = textLines;
    file.text = textOf;
    file.damage = damageOf;
    file.notice = [path = SettingsFilePath()](const QString& why) {
        return QStringLiteral("The MIDI settings file %1 was damaged while the program ran: %2.")
            .arg(path, why);
    };
    file.linesWritten = kLinesWritten;
    return file;
}

// Hands what changed to the file's record (LineRecord::Write). mayGo: the
// bytes are a first start's.
void writeSettings(bool mayGo) {
    // What a first start would write, the next start makes again.
    s_record.Write(SettingsFilePath(), viewLines(), lineFile(), QStringLiteral("the MIDI settings"), mayGo);
}

} // namespace

void ReadWriteMIDI(const QString& mode) {
    if (mode == QLatin1String("R"))
        readSettings();
    else if (mode == QLatin1String("W"))
        writeSettings(false);
}

void WriteMIDIChanges(bool startsOwn) {
    writeSettings(startsOwn);
}

void WriteMIDIWhereMissing() {
    if (s_record.MissingOrDamaged())
        writeSettings(s_record.Missing());
}

void FollowMIDIFile() {
    Platform::WritesBeside::Follow(SettingsFilePath(), [] {
        return s_record.Look(SettingsFilePath(), viewLines(), lineFile(),
                             QStringLiteral("the MIDI settings"));
    });
}

void ForgetMIDIRead() {
    s_record.Forget();
}

} // namespace MIDI_Module
