#include "debug/monitor/MessageDescriptions.h"

#include <array>

namespace MessageDescriptions {

namespace {

using Slots = std::array<QString, 11>;

int at(const QByteArray& m, int i) {
    return static_cast<unsigned char>(m.at(i));
}

// Every slot, empty or not, is followed by one blank.
QString join(const Slots& words) {
    QString text;
    for (const QString& s : words)
        text += s + QLatin1Char(' ');
    return text;
}

void objectWord(const QByteArray& m, Slots& words) {
    if (at(m, 5) == 0x5A)
        words[4] = QStringLiteral("Obj");
    else if (at(m, 5) == 0x5B)
        words[4] = QStringLiteral("ObjDep");
}

QString pick(int index, std::initializer_list<const char*> words) {
    if (index < 0 || index >= static_cast<int>(words.size()))
        return {};
    return QString::fromLatin1(*(words.begin() + index));
}

QString describe(const QByteArray& input, bool reply) {
    const QByteArray m = input.left(20);
    if (m.size() < 12)
        return {};
    Slots words;
    objectWord(m, words);
    // As the receive dispatcher reads it: 0 acknowledges, 1 carries data, the rest are errors.
    const int status = at(m, 11);
    if (reply && status == 0)
        words[0] = QStringLiteral("ACK");
    else if (reply && status != 1)
        words[0] = QStringLiteral("ERR:  ") + QString::number(status);
    if (m.size() != 13) {
        const int area = at(m, 5), storage = at(m, 8), part = at(m, 9), index = at(m, 10);
        words[7] = storage == 32 ? QStringLiteral("ROM") : QStringLiteral("BUF");
        switch (area) {
        case 2:
            words[4] = QStringLiteral("Prg");
            words[8] = pick(part, {"Comm", "Layr", "RQ8L", "LSum", "Info", "VPT"});
            break;
        case 3:
            words[4] = QStringLiteral("Sys");
            break;
        case 4:
            words[4] = QStringLiteral("MASTER");
            words[8] = pick(part, {"MIDI", "FX", "Edit", "Volp"});
            break;
        case 5:
            words[4] = QStringLiteral("Alg");
            words[7] = QStringLiteral("Ch:") + QString::number(storage);
            words[9] = QStringLiteral("Lr:") + QString::number(index);
            break;
        case 11:
            words[4] = QStringLiteral("Mlt");
            words[8] = pick(part, {"Base", "FX", "Zone", "Sum"});
            if (part == 2)
                words[9] = QStringLiteral(" no.") + QString::number(index);
            break;
        case 12:
            words[4] = QStringLiteral("FX Pst");
            break;
        case 13:
            if (part == 0)
                words[4] = QStringLiteral("FX Base");
            else if (part >= 16 && part <= 32)
                words[4] = QStringLiteral("FX Box");
            break;
        default:
            break;
        }
    }
    return join(words);
}

} // namespace

QString getRecDesc(const QByteArray& message) {
    return describe(message, true);
}

QString getSentDesc(const QByteArray& message) {
    return describe(message, false);
}

QString getTrnDesc(const QByteArray& input) {
    if (input.size() < 12)
        return {};
    Slots words;
    objectWord(input, words);
    return join(words);
}

} // namespace MessageDescriptions
