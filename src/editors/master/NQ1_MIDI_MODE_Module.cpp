/*
 * Turns stored global values into the words the user reads and builds pick menus from those words.
 * A caller passes a key that selects the wording, and the value itself; Let_MASTER_Label either
 * looks the word up in one of the tables here or hands the value to NQ1_Labels_Module.
 * MidModesMenu runs that same lookup over a range, so menus and labels share their wording, and
 * PopUPMidModes shows the result. The functions keep no state between calls.
 */
#include "editors/master/NQ1_MIDI_MODE_Module.h"

#include "params/NQ1_Labels_Module.h"

#include <QPoint>

#include <array>
#include <span>

namespace NQ1_MIDI_MODE_Module {

namespace {

using Words = std::span<const char* const>;

// A closed list from `first`: the word of value first + i, empty elsewhere.
QString closed(Words words, int64_t first, int64_t value) {
    // Compared before subtracting, so no value can overflow.
    if (value < first || value > first + int64_t(words.size()) - 1)
        return {};
    // A list starting at 1, such as kBankSelect, maps 1 to "Ctl 0" and 3 to "Ctl 0/32"; 0 and 4
    // have already returned empty above.
    return QString::fromLatin1(words[size_t(value - first)]);
}

// An open list: a word from `first`, the number past its end.
QString open(Words words, int64_t first, int64_t value) {
    const QString word = closed(words, first, value);
    // kSwitch starts at -1 and has ten words, so 8 reads "Arp Latch" and 9 reads "9".
    return word.isEmpty() ? QString::number(value) : word;
}

// Off for 0, the other word for every other value.
QString zeroOr(const char* zero, const char* other, int64_t value) {
    return QString::fromLatin1(value == 0 ? zero : other);
}

constexpr const char* kProgramChange[] = {"Extended", "W4090", "Q Access"};
constexpr const char* kBankSelect[] = {"Ctl 0", "Ctl 32", "Ctl 0/32"};
constexpr const char* kDrumRemap[] = {"None", "GM"};
constexpr const char* kClock[] = {"Internal", "External"};
constexpr const char* kNotes[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr const char* kFxMode[] = {"Performance", "Multitrack"};
constexpr const char* kDisplay[] = {"List", "Large", "Favorites"};
constexpr const char* kPowerOff[] = {"15 min", "30 min", "1 hour", "2 hours", "4 hours", "8 hours"};
constexpr const char* kSwitch[] = {"None",     "Sustain",      "Sostenuto",    "Soft",       "Data Inc",
                                   "Data Dec", "Favorite Inc", "Favorite Dec", "Arp On/Off", "Arp Latch"};
constexpr const char* kPedal[] = {"None",       "ModWheel", "Foot",         "Volume",
                                  "Expression", "Pressure", "Favorite Inc", "Favorite Dec"};

} // namespace

QString Let_MASTER_Label(int64_t key, int64_t value) {
    const QString number = QString::number(value);
    switch (key) {
    case 201:
        return NQ1_Labels_Module::MSF_Destin(value);
    case 203:
        return number + QStringLiteral(" ST");
    case 204:
        return NQ1_Labels_Module::MSF_VeloMap(value);
    case 205:
        return NQ1_Labels_Module::MSF_PressMap(value);
    case 210:
        return closed(kProgramChange, 0, value);
    case 211:
        return closed(kBankSelect, 1, value);
    case 212:
        return value == 0 ? QStringLiteral("None") : QStringLiteral("Chn: ") + number;
    case 213:
        return closed(kDrumRemap, 0, value);
    case 216:
        return closed(kClock, 0, value);
    case 221:
        return number + QStringLiteral(" ct");
    case 222:
        return NQ1_Labels_Module::MSF_Inton(value);
    case 223:
        return closed(kNotes, 0, value);
    case 225:
        return closed(kFxMode, 0, value);
    case 230:
        return closed(kDisplay, 0, value);
    case 231:
        // 2 is tested before 1; every other value, 0 included, reads "No".
        if (value == 2)
            return QStringLiteral("Yes (incl. Pedals)");
        return value == 1 ? QStringLiteral("Yes") : QStringLiteral("No");
    case 232:
    case 234:
    case 238:
        return zeroOr("Off", "On", value);
    case 233:
        return closed(kPowerOff, 0, value);
    case 235:
        return zeroOr("Normal", "Mirror", value);
    case 236:
        return zeroOr("Auto", "Stereo", value);
    case 237:
        return zeroOr("Instant", "PassEntry", value);
    case 239:
        return zeroOr("Regular", "Advanced", value);
    case 240:
        return open(kSwitch, -1, value);
    case 241:
        return zeroOr("Button + Pedal", "Button", value);
    case 242:
        // Here 1 is the special value; everything else, 0 included, reads "AllKeysUp".
        return value == 1 ? QStringLiteral("Immediate") : QStringLiteral("AllKeysUp");
    case 243:
        return open(kPedal, -1, value);
    case 250:
        // Callers test for this empty text: the menu builder skips such values, and shownLabel in
        // New_MasterModule.cpp lets 250 stay blank instead of showing the number.
        return {};
    default:
        // Key 0, used by "Sysex ID", ends here, so 17 reads "17".
        return number;
    }
}

MenuTree MidModesMenu(int64_t key, int64_t first, int64_t last) {
    MenuTree menu;
    // 999 is the answer of a dismissed menu, so a range offered here must not reach that value.
    // The intonation range, 0 to 2048, does contain it, but a menu request on that setting goes to
    // a chooser instead.
    menu.dismissed = 999;
    for (int64_t v = first; v <= last; ++v) {
        const QString text = Let_MASTER_Label(key, v);
        if (!text.isEmpty())
            menu.entries.push_back(MenuEntry::Item(text, int(v)));
    }
    return menu;
}

int64_t PopUPMidModes(int64_t key, int64_t first, int64_t last, int64_t x, int64_t y) {
    return MidModesMenu(key, first, last).Exec(nullptr, QPoint(int(x), int(y)));
}

} // namespace NQ1_MIDI_MODE_Module
