/*
 * Cuts full port names into a client part and a port part, and recognises ports by them.
 * SplitName() picks the rule by naming scheme and IsOwnPort() tests the client part it returns,
 * while AnswersTo() compares the names an endpoint already carries. No state is kept beyond
 * patterns built on first use.
 */
#include "platform/midi/PortNames.h"

#include <QRegularExpression>

#include <algorithm>

namespace PortNames {

namespace {

Split atFirstColon(const QString& name) {
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {{}, name};
    return {name.left(colon), name.mid(colon + 1)};
}

} // namespace

Split SplitName(const QString& fullName, Naming naming) {
    switch (naming) {
    case Naming::CoreMidi:
        return {{}, fullName}; // a colon there belongs to the name
    case Naming::Alsa: {
        // Anchored at the end, so only the last number pair goes: "Synth:Out 2 128:0" becomes
        // "Synth:Out 2", then client "Synth" and port "Out 2".
        static const QRegularExpression numbers(QStringLiteral(" \\d+:\\d+$"));
        QString shown = fullName;
        shown.remove(numbers);
        return atFirstColon(shown);
    }
    case Naming::Jack: {
        Split s = atFirstColon(fullName);
        // The ALSA bridge names the device in the port and numbers it per session.
        static const QRegularExpression bridged(
            QStringLiteral("^(.*?)(?: \\[\\d+\\])? \\((?:capture|playback)\\): (.*)$"));
        // For "a2j:Synth [24] (capture): Out" the first split leaves the port "Synth [24]
        // (capture): Out", from which the pattern takes "Synth" and "Out". A port that does not
        // fit keeps the first split.
        if (s.client == QLatin1String("a2j")) {
            const auto m = bridged.match(s.port);
            if (m.hasMatch())
                return {m.captured(1), m.captured(2)};
        }
        return s;
    }
    case Naming::WinMM: {
        static const QRegularExpression index(QStringLiteral(" \\d+$"));
        QString shown = fullName;
        shown.remove(index);
        return {{}, shown};
    }
    }
    return {{}, fullName};
}

bool IsOwnPort(const QString& fullName, Naming naming, const QString& clientName) {
    if (clientName.isEmpty() || naming == Naming::CoreMidi || naming == Naming::WinMM)
        return false; // opened ports are no endpoints there
    const QString client = SplitName(fullName, naming).client;
    if (client == clientName)
        return true;
    if (naming != Naming::Jack || !client.startsWith(clientName + QLatin1Char('-')))
        return false;
    const QString suffix = client.mid(clientName.size() + 1);
    // all_of() is true for an empty range, so a bare "-" is ruled out first: "Name-01" is ours,
    // "Name-" and "Name-x" are not.
    return !suffix.isEmpty() &&
           std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.isDigit(); });
}

bool AnswersTo(const MidiEndpoint& endpoint, const QString& shownName, const QString& deviceName) {
    const auto same = [&](const QString& name) {
        return !name.isEmpty() && name.compare(deviceName, Qt::CaseInsensitive) == 0;
    };
    return same(shownName) || same(endpoint.model) || same(endpoint.name);
}

} // namespace PortNames
