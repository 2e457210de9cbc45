/*
 * Turns the values of multi parameters into display text and into menus of choices.
 * Let_Setup_Label takes a format number and a value and looks in the fixed texts, then the label
 * families, then its switch. SetupValueMenu calls it for each value of a range, and
 * PopMenuSetupPar shows that menu and returns the choice. An empty text means that the value has
 * no label, which also keeps it out of the menus. InstallLabels offers the same function to the
 * widgets' label lookup.
 */
#include "editors/multi/Setup_Module.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/ObjProgramClass.h"
#include "model/ObjSongClass.h"
#include "params/FX_Fun_Module.h"
#include "params/NQ1_Labels_Module.h"
#include "params/New_SetupModule.h"
#include "params/SegmentText.h"
#include "params/VP_Module_Names.h"
#include "ui/widgets/KeyNames.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QPoint>

#include <array>
#include <limits>
#include <utility>

namespace Setup_Module {

namespace {

namespace L = NQ1_Labels_Module;
using SegmentText::Decimal;

// From this value on, a song or riff number reads "NONE". Numbers from 8192 up to 59999 lie past
// the last stored id and show as plain digits with no lookup.
constexpr int64_t kSongNone = 60000;
constexpr int64_t kLastStored = 8191;

// N(v + d); a sum beyond the integer's range has no text.
QString shifted(int64_t v, int64_t d) {
    // The addition is checked because signed overflow is undefined in C++. With d = 1 the largest
    // 64-bit value gives an empty string, and the callers then add no prefix or unit.
    int64_t r = 0;
    if (__builtin_add_overflow(v, d, &r))
        return QString();
    return Decimal(r);
}

// The member pointer selects the array, so programs and songs share one lookup. No store, an id
// outside 0..8191 or an empty place gives an empty name, not an error.
template <class T> QString storedName(NQ1Class::Array<T> NQ1Class::*array, int64_t id) {
    const auto& store = Declaration_Module::NQ1OBJ;
    if (!store || id < 0 || id > kLastStored)
        return QString();
    const T* object = NQ1Class::Peek((*store).*array, id);
    if (!object)
        return QString();
    QByteArray name = object->Name();
    if (const int zero = name.indexOf('\0'); zero >= 0)
        name.truncate(zero);
    return QString::fromLatin1(name);
}

// Fixed texts by value (table 3): any other value has no text.
struct Fixed {
    int64_t format;
    int64_t first; // the value of texts[0]
    // A null entry marks a value without text, for formats that have only two.
    std::array<const char*, 3> texts;
};
// Format 67 starts at -1, so -1 reads "Off", 0 "MIDI CC" and 1 "Chord", while 2 has no text.
constexpr Fixed kFixed[] = {
    {61, 0, {"Zone Mutes ", "RQ8 Control", nullptr}},
    {65, 0, {"This Zone", "All Zones", nullptr}},
    {66, 0, {"Start/Stop", "One Shot", nullptr}},
    {67, -1, {"Off", "MIDI CC", "Chord"}},
    {70, 0, {"None ", "Forever", "Once"}},
    {83, 0, {"Traditional", "Fixed", nullptr}},
    {100, 0, {"N ", "(Y)", "Y"}},
    {102, 0, {"NO", "YES", nullptr}},
    {104, 0, {"OUT", "IN", nullptr}},
    {105, 0, {"(L+R)/2", "LEFT", "RIGHT"}},
    {106, 0, {"L+R", "LEFT", "RIGHT"}},
    {113, 0, {"EQ=>Compressor", "Compressor=>EQ", nullptr}},
    {114, 0, {"Master FX Enabled", "Master FX Bypassed", nullptr}},
    {115, 0, {"MASTER", "MULTI", nullptr}},
    {216, 0, {"Internal", "External", nullptr}},
};

// Texts of the label families of the program pages (table 4).
using Family = QString (*)(int64_t);
// An entry must be a function taking just the value. Labels that need more, such as the current
// channel, are made in the switch below.
constexpr std::pair<int64_t, Family> kFamilies[] = {
    {5, L::SEP_Status},
    {6, L::MSF_Destin},
    {7, L::SEP_BankMode},
    {9, L::PEPOFFON},
    {30, L::PEPOFFON},
    {11, L::SEP_NoteMap},
    {14, L::SEP_VelCurve},
    {22, L::SEP_EnEx},
    {23, L::SEP_RibSec},
    {24, L::SEP_RibNum},
    {25, L::SEP_SWType},
    {26, L::SEP_Estate},
    {27, L::SEP_BMP},
    {31, L::SEP_ArpLatch},
    {32, L::SEP_ArpOrder},
    {33, L::SEP_ArpBeat},
    {34, L::SEP_ArpLimit},
    {35, L::SEP_ArpVel},
    {40, L::SEP_RSyncZone},
    {41, L::SEP_RSyncType},
    {42, L::SEP_RSrcTrack},
    {43, L::SEP_RTempo},
    {62, L::SEP_ArpSync},
    {63, L::SEP_ArpBeatsNew},
    {68, L::SEP_PadParam},
    {81, L::SEP_ShiftPat},
    {82, L::SEP_VelPat},
    {101, L::PEPFXCHAIN},
    {107, FX_Fun_Module::FXF_Gain},
    {108, L::SCE_25088_Frq},
    {109, L::SCE_EQWidth},
    {110, L::SCE_228ms},
    {111, L::SCE_3000ms},
    {112, L::SCE_EQRatio},
    {117, L::SEP_FXChnRT},
    {121, L::SEP_DrumPadMode},
    {122, L::PEPFXOUT},
    {167, L::SEP_InpCh},
    {241, L::SEP_PadControl},
    {815, L::SEP_ArpPreset},
    {1101, L::PEPFXCHAINclean},
};

} // namespace

// The tables are searched before the switch, so a format number added to either of them would hide
// a case of the same number. At present no number occurs in two places.
QString Let_Setup_Label(int64_t format, int64_t v) {
    for (const Fixed& f : kFixed)
        if (f.format == format) {
            // For format 65, value 1 gives "All Zones"; 2 meets a null entry, and 3 lies past the
            // array.
            if (v < f.first || v - f.first >= int64_t(f.texts.size()) || !f.texts[size_t(v - f.first)])
                return QString();
            return QString::fromLatin1(f.texts[size_t(v - f.first)]);
        }
    for (const auto& [id, family] : kFamilies)
        if (id == format)
            return family(v);
    switch (format) {
    case 10:
        return Decimal(v) + QStringLiteral(" ST");
    case 12:
    case 19:
        return Decimal(v) + QStringLiteral("%");
    case 16:
        // Only -1 is "NONE" here and other negative values show as numbers, unlike format 37,
        // where any negative value is "NONE".
        return v == -1 ? QStringLiteral("NONE") : Decimal(v);
    case 17:
        return v < 0 ? QStringLiteral("PROG") : Decimal(v) + QStringLiteral(" ST");
    case 28:
        return v == 0 ? QStringLiteral("OFF") : QStringLiteral("Arp ") + Decimal(v);
    case 36:
        return v < 0 ? QStringLiteral("PROG") : Decimal(v) + QStringLiteral(" ct");
    case 37:
        return v < 0 ? QStringLiteral("NONE") : Decimal(v);
    case 60: {
        const QString n = shifted(v, 1);
        // Channels count from 0 inside and from 1 on screen: 0 becomes "Channel 1". An empty n is
        // passed on, so the prefix never stands alone.
        return n.isEmpty() ? n : QStringLiteral("Channel ") + n;
    }
    case 64:
        return v == 0 ? QStringLiteral("AUTO") : Decimal(v);
    case 69:
        return v < 0 ? QStringLiteral("PRG") : Decimal(v) + QStringLiteral("%");
    case 116: {
        if (v == -1)
            return QStringLiteral("PRG");
        // The stored value is 96 above the level shown: 96 reads "0 dB" and 90 reads "-6 dB". The
        // value -1 is taken out first, as it would otherwise read "-97 dB".
        const QString n = shifted(v, -96);
        return n.isEmpty() ? n : n + QStringLiteral(" dB");
    }
    case 250:
        // Returns no text on purpose rather than falling to the default, which would show the
        // number.
        return QString();
    case 302:
        return v == -1 ? QStringLiteral("PER NOTE") : v == 0 ? QStringLiteral("AUTO") : Decimal(v);
    case 303:
        return v < 0 ? QStringLiteral("NONE") : v == 0 ? QStringLiteral("Both") : QStringLiteral("Only SW");
    case 1000:
        if (v < 0)
            return QStringLiteral("NONE");
        // Key names are asked for 0..127 only; 128 and above show as numbers.
        return v <= 127 ? KeyNames::KeyName(int(v)) : Decimal(v);
    case 1: {
        // Ids the store does not hold show the number alone.
        const QString number = Decimal(v) + QStringLiteral("   ");
        return number + storedName(&NQ1Class::Program, v);
    }
    case 50:
        if (v >= kSongNone)
            return QStringLiteral("NONE");
        if (v < 0 || v > kLastStored)
            return Decimal(v);
        return Decimal(v) + QStringLiteral("  ") + storedName(&NQ1Class::Song, v);
    case 71:
        if (v >= kSongNone)
            return QStringLiteral("NONE");
        if (v < 0 || v > kLastStored)
            return QStringLiteral("RIFF NO: ") + Decimal(v);
        return QStringLiteral("RIFF NO: ") + Decimal(v) + QStringLiteral(" ") +
               storedName(&NQ1Class::Song, v);
    case 18:
    case 188:
        // The text depends on the current channel as well as on the value, so it should not be
        // kept across a change of channel.
        return VP_Module::SEP_ModDestVP(Declaration_Module::CUR_CHANNEL, v);
    case 103:
        return VP_Module::get_ModControl(0, v, false);
    default:
        return Decimal(v);
    }
}

MenuTree SetupValueMenu(int64_t format, int64_t first, int64_t last) {
    MenuTree tree;
    // Values serve as entry numbers here, and 0 and -1 are ordinary values, so the mark for
    // "nothing chosen" is the lowest int. Entry numbers are ints, so the range given must fit in
    // one.
    tree.dismissed = std::numeric_limits<int>::min();
    for (int64_t v = first; v <= last; ++v) {
        const QString text = Let_Setup_Label(format, v);
        // Gaps are skipped but numbers are kept: format 65 over 0..5 gives two entries, numbered 0
        // and 1.
        if (!text.isEmpty())
            tree.entries.push_back(MenuEntry::Item(text, int(v)));
    }
    return tree;
}

std::optional<int64_t> PopMenuSetupPar(int64_t format, int64_t first, int64_t last, int x, int y) {
    const MenuTree tree = SetupValueMenu(format, first, last);
    const int chosen = tree.Exec(nullptr, QPoint(x, y));
    // Compares with the tree's own mark, so that a chosen 0 or negative value still comes back as
    // a value and only a closed menu gives nullopt.
    if (chosen == tree.dismissed)
        return std::nullopt;
    return chosen;
}

void Set_Zone_Channel(int zone, int channel) {
    if (zone < 0 || zone > 15)
        return;
    // Writes through row 3 of the zone table, like an edit made on that row. A zone outside 0..15
    // has been turned away above.
    New_SetupModule::Row(New_SetupModule::MLT_ZONE, 3).PutValue(0, zone, channel);
}

void InstallLabels() {
    // The query's parameter is the format number, so a widget of this family gets the same text as
    // the menus.
    LabelFamilies::Install(LabelFamilies::kSetup, [](const LabelFamilies::Query& q) {
        return Let_Setup_Label(q.parameter, q.value);
    });
}

} // namespace Setup_Module
