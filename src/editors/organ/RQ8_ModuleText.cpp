/*
 * Turns organ control values into the texts the page shows and builds the value menus from those
 * same texts. Let_RQ8_Label picks the wording by format number; RQ8MenuItems calls it for each
 * value of a range, and PopMenuRQ8Par runs the resulting list as a menu. RegisterLabels installs
 * the same function as the organ label family, so a control and its menu agree on the text.
 */
#include "editors/organ/RQ8_ModuleText.h"

#include "state/Declaration_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "ui/widgets/virtual/VtxOwners.h"


#include <cmath>
#include <cstdlib>

namespace RQ8_Module {
namespace {

QString fixed(double v, int decimals) {
    return QString::number(v, 'f', decimals);
}

// The range check comes before the pointer step, so a value past the end of the list gives an
// empty text instead of reading beyond it.
QString word(int64_t value, std::initializer_list<const char*> words) {
    if (value < 0 || value >= int64_t(words.size()))
        return {};
    return QString::fromLatin1(*(words.begin() + value));
}

// Half-decibel steps read as a number without trailing zeros ("1000", "-0.5").
QString halfDb(int64_t value) {
    if (value % 2 == 0)
        return QString::number(value / 2);
    // The sign is written separately because integer division loses it: -1 / 2 is 0, yet the text
    // must be "-0.5".
    return (value < 0 ? QStringLiteral("-") : QString()) + QString::number(std::llabs(value) / 2) + ".5";
}

} // namespace

QString RQ8_25088_Frq(int64_t value) {
    if (value < 0 || value > 127)
        return QStringLiteral("0 Hz");
    // Twelve steps make an octave: 57 gives 440 Hz and 69 gives 880 Hz. The result is rounded to
    // whole hertz, so 0 (about 16.35) reads "16 Hz".
    const double hz = 440.0 * std::pow(2.0, double(value - 57) / 12.0);
    return QString::number(std::llround(hz)) + " Hz";
}

QString RQ8_01_510s(int64_t value) {
    // Whole hundredths, so the texts are exact.
    const int64_t cs = value <= 1 ? 1 + value : 2 + (value - 2) * 2;
    // The remainder is padded to two digits: value 3 gives 4 hundredths, "0.04 s", and 255 gives
    // 508, "5.08 s".
    return QString::number(cs / 100) + "." + QString::number(std::llabs(cs % 100)).rightJustified(2, '0') +
           " s";
}

QString Let_RQ8_Label(int64_t, int64_t format, int64_t value) {
    switch (format) {
    case 0:
        return QString::number(value);
    case 1: {
        const QString m = fixed(double(std::llabs(value)) * 0.2, 1) + " dB";
        return value < 0 ? "- " + m : m;
    }
    case 2:
        return RQ8_25088_Frq(value);
    case 3:
        return QString::number(value * 2) + " ST";
    case 4: {
        // Cut toward zero; -1 would read as a level the leak never has.
        int64_t d = int64_t(-96.0 + double(value) * 1.51 * 0.5);
        if (d == -1)
            d = 0;
        return QString::number(d) + " dB";
    }
    case 5:
        return word(value, {"None", "Type A", "Type X", "Type Y", "Type Z", "Type R"});
    case 6:
        return word(value, {"Slow", "Fast"});
    case 7:
        if (value >= 0 && value <= 2)
            return "Vib " + QString::number(value + 1);
        if (value >= 3 && value <= 5)
            return "Chr " + QString::number(value - 2);
        return {};
    case 8:
        return QString::number(value) + " dB";
    case 9:
        return word(value, {"None", "Sustain", "Sostenuto", "Soft"});
    case 10:
        return QString::number(value) + " ST";
    case 11:
        return word(value, {"Equal", "Tamm's", "Ulf's", "Orin's"});
    case 12:
        return word(value, {"Equal", "Bright", "Mellow", "Junky"});
    case 13:
        return word(value, {"Soft", "Loud"});
    case 14:
        return word(value, {"Low", "High"});
    case 15:
        return QString::number(value) + " %";
    // The value counts tenths of a decibel; the sign is set apart so that -5 reads "-0.5 dB".
    case 16: {
        const QString m =
            QString::number(std::llabs(value) / 10) + "." + QString::number(std::llabs(value) % 10);
        return (value < 0 ? "-" + m : m) + " dB";
    }
    case 17:
        return RQ8_01_510s(value);
    case 18:
        return value == 0 ? QStringLiteral(" None") : " DrawBar  " + QString::number(value);
    // In 0..1999 the decimal is always written, so 4 reads "2.0 dB"; outside it halfDb drops a
    // zero decimal, so 2000 reads "1000 dB".
    case 19:
        if (value >= 0 && value <= 1999)
            return QString::number(value / 2) + (value % 2 ? ".5" : ".0") + " dB";
        return halfDb(value) + " dB";
    case 20: {
        const int64_t ms = 5 + value * 5; // thousandths
        const QString m = QString::number(std::llabs(ms) / 1000) + "." +
                          QString::number(std::llabs(ms) % 1000).rightJustified(3, '0');
        return (ms < 0 ? "-" + m : m) + " s";
    }
    case 21:
        return word(value, {"Normal", "Hard", "Perc Hard"});
    case 22:
        return word(value, {"PRESET", "LIVE"});
    case 23:
        return word(value, {"1 - 127", "0 - 8"});
    // Half-decibel steps below a top of 192: 191 reads "-0.5 dB" and 0 reads "-96.0 dB". Values
    // above 192 have no text.
    case 24: {
        const int64_t half = value - 192; // d = half / 2 dB
        if (half == 0)
            return QStringLiteral("0 dB");
        if (half < 0 && half >= -1998)
            return "-" + QString::number(-half / 2) + ((-half) % 2 ? ".5" : ".0") + " dB";
        return {};
    }
    case 26:
        return value == 0 ? QStringLiteral("OFF") : QStringLiteral("ON");
    default:
        return {};
    }
}

// With format 25 the text runs against the value: for 0..8 the first item reads "8" and carries 0,
// the last reads "0" and carries 8. If last is below first the list is empty.
std::vector<MenuItem> RQ8MenuItems(int64_t format, int64_t first, int64_t last) {
    std::vector<MenuItem> items;
    for (int64_t v = first; v <= last; ++v)
        items.push_back({format == 25 ? QString::number(last - v) : Let_RQ8_Label(0, format, v), v});
    return items;
}

int64_t PopMenuRQ8Par(int64_t format, int64_t first, int64_t last, QPoint at, QWidget* over) {
    const auto items = RQ8MenuItems(format, first, last);
    // An empty range answers like a dismissed menu, so callers need to test only for 999, and a
    // range has to stay clear of that value.
    if (items.empty())
        return 999;
    MenuTree menu;
    menu.dismissed = 999;
    for (const MenuItem& item : items) {
        MenuEntry entry = MenuEntry::Item(item.text, int(item.value));
        entry.keepBlank = true;
        menu.entries.push_back(std::move(entry));
    }
    return menu.Exec(over, at);
}

void RegisterLabels() {
    // The query's parameter is passed on as the label format.
    LabelFamilies::Install(LabelFamilies::kOrgan, [](const LabelFamilies::Query& q) {
        return Let_RQ8_Label(q.channel, q.parameter, q.value);
    });
}

} // namespace RQ8_Module
