/*
 * Turns control numbers into display text by searching fixed tables, with the names of the
 * channel's own program put first or added in brackets. A flagged source name tries the program,
 * then the NQ2 panel, then a plain MIDI number; an empty result at the end of that chain sends the
 * lookup on to the fixed source names. Source and destination lookups end in a fallback text,
 * while the helper lookups return an empty string for no match. The menu builder uses the same
 * program names to extend its captions.
 */
#include "params/VP_Module_Names.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace VP_Module {

namespace {

// Rows are matched by number, not by position, so a table may have gaps and any order; of two rows
// with one number, the first wins.
struct Name {
    int number;
    const char* text;
};

// The number stays 64 bits wide in the comparison, so a value beyond the int range matches no row
// instead of wrapping onto one.
const char* lookUp(const Name* first, const Name* last, int64_t number) {
    const Name* found =
        std::find_if(first, last, [number](const Name& name) { return name.number == number; });
    return found == last ? nullptr : found->text;
}

// Takes the length from the array type, so a row can be added to a table without updating a count.
template <size_t N> const char* lookUp(const Name (&table)[N], int64_t number) {
    return lookUp(std::begin(table), std::end(table), number);
}

// "MIDI " and at least two digits (a leading zero below 10).
QString midiTwoDigits(int64_t number) {
    // Unsigned, so the lowest int64 has a magnitude too.
    const quint64 magnitude = number < 0 ? 0 - quint64(number) : quint64(number);
    // The padding applies to the magnitude alone and the sign is put in front afterwards: 7 gives
    // "MIDI 07", -5 gives "MIDI -05" and 100 keeps its three digits.
    const QString digits = QStringLiteral("%1").arg(magnitude, 2, 10, QLatin1Char('0'));
    return QStringLiteral("MIDI ") + (number < 0 ? QStringLiteral("-") : QString()) + digits;
}

// Fixed names of the control sources.
const Name kSourceNames[] = {
    {0, "OFF"},
    {1, "Mod Wheel"},
    {3, "Knob 4"},
    {6, "Data"},
    {9, "9 Knob 5"},
    {14, "14 Knob 1"},
    {17, "17 Knob 2"},
    {18, "18 Knob 3"},
    {24, "24 Slider 1"},
    {25, "25 Slider 2"},
    {26, "26 Slider 3"},
    {27, "27 Slider 4"},
    {28, "28 Slider 5"},
    {29, "29 Variation"},
    {32, "Chan St"},
    {33, "MPress"},
    {34, "BMPRESS"},
    {35, "PWheel"},
    {36, "Bi-Mw1"},
    {37, "AbsPw1"},
    {41, "Data+MPr"},
    {43, "Vol Ctl"},
    {44, "Bal Ctl"},
    {45, "Pan Ctl"},
    {46, "Chan Cnt"},
    {47, "A Clk4"},
    {48, "~AClk4"},
    {49, "BClk4"},
    {50, "~BCkl4"},
    {51, "A CLk2"},
    {52, "~A Ckl2"},
    {53, "BCkl2"},
    {54, "~BCkl2"},
    {55, "Tempo"},
    {56, "AClock"},
    {57, "~A Clk"},
    {58, "BClock"},
    {59, "~ Bckl"},
    {60, "GPhas1"},
    {61, "GPhas2"},
    {62, "GRand1"},
    {63, "GRand2"},
    {64, "Sw.Pedal 1"},
    {66, "Sw.Pedal 2"},
    {67, "Sw.Pedal 3"},
    {69, "69 Switch 4"},
    {85, "85 Switch 1"},
    {86, "86 Switch 2"},
    {87, "87 Switch 3"},
    {89, "89 Switch 4"},
    {90, "90 Switch 5"},
    {96, "Note St"},
    {97, "Key St"},
    {98, "Key Num"},
    {99, "BKeyNum"},
    {100, "Attvel"},
    {101, "InvAVel"},
    {102, "PPress"},
    {103, "BPPress"},
    {104, "RelVel"},
    {105, "B-AVel"},
    {106, "VTrig1"},
    {107, "VTrig2"},
    {108, "RandV1"},
    {109, "RandV2"},
    {110, "ASR1"},
    {111, "ASR2"},
    {112, "FUN1"},
    {113, "FUN2"},
    {114, "LFO1"},
    {115, "LFO1PH"},
    {116, "LFO2"},
    {117, "Data+MP"},
    {118, "FUN 3"},
    {119, "FUN 4"},
    {120, "AMPENV"},
    {121, "ENV2"},
    {122, "ENV3"},
    {123, "Loop St"},
    {124, "PB Rate"},
    {125, "Atk State"},
    {126, "Rel Stat"},
    {127, "ON"},
    {128, "-ON"},
    {129, "GKeyNum"},
    {130, "GAttVel"},
    {131, "GLowKey"},
    {132, "GHiKey"},
    {252, "Roll Off"},
    {253, "MPrs+MW"},
    {254, "Slid.5+Sw. 5 "},
    {255, "Soft Pd+ MW"},
};

// Panel names of the NQ2 model.
const Name kNQ2PanelNames[] = {
    {12, "Slider 1"},    {13, "Slider 2"},    {22, "Slider 3"},   {23, "Slider 4"},  {24, "Slider 5"},
    {25, "Slider 6"},    {26, "Slider 7"},    {27, "Slider 8"},   {28, "Slider 9"},  {71, "Knob 1"},
    {73, "Knob 2"},      {72, "Knob 3"},      {79, "Knob 4"},     {14, "Knob 5"},    {17, "Knob 6"},
    {18, "Knob 7"},      {3, "Knob 8"},       {9, "Knob 9"},      {80, "Switch 1"},  {81, "Switch 2"},
    {82, "Switch 3"},    {83, "Switch 4"},    {85, "Switch 5"},   {86, "Switch 6"},  {87, "Switch 7"},
    {89, "Switch 8"},    {90, "Switch 9"},    {69, "Switch 4"},   {29, "Variation"}, {64, "Sw.Pedal 1a"},
    {66, "Sw.Pedal 2a"}, {67, "Sw.Pedal 2b"}, {11, "CC Pedal 1"}, {4, "CC Pedal 2"},
};

// Controllers the flag-set naming shows as plain MIDI numbers.
constexpr std::array kNQSPlainMidi = {2,  5,  6,  7,  8,  10, 15, 16, 19, 20, 30, 31, 65, 68,
                                      70, 74, 75, 76, 77, 78, 84, 88, 91, 92, 93, 94, 95};

// The position is the subsystem number, so the order must stay: an entry inserted in the middle
// would rename all those after it.
const char* const kSubSystems[] = {"Global",         "Synth",          "Aux 1",          "Aux 2",
                                   "Prg Insert",     "Layer Insert 1", "Layer Insert 2", "Layer Insert 3",
                                   "Layer Insert 4", "Layer Insert 5", "Layer Insert 6", "Layer Insert 7",
                                   "Layer Insert 8"};

// Multi controller destinations with names of their own.
const Name kDestinations[] = {
    {-1, "OFF"},
    {0, "Bank"},
    {96, "Data Incr"},
    {97, "Data Decr"},
    {98, "NRegParL"},
    {99, "NRegParM"},
    {100, "RegParL"},
    {101, "RegParM"},
    {120, "Sound OFF"},
    {121, "Reset Cntrs"},
    {122, "Local (MIDI 122)"},
    {123, "Notes OFF"},
    {124, "Poly"},
    {125, "Omni"},
    {126, "Mono ON"},
    {127, "Mono OFF"},
    {128, "Pitch"},
    {129, "Pitch Reverse"},
    {130, "Pitch Up"},
    {131, "Pitch Down"},
    {132, "Pressure"},
    {133, "Tempo"},
    {134, "Key Numuber"},
    {135, "Key Velocity"},
    {136, "Program Incr"},
    {137, "Program Decr"},
    {138, "Program Goto"},
    {139, "Multi Incr"},
    {140, "Multi Decr"},
    {141, "Multi GoTo"},
    {142, "Start"},
    {143, "Stop"},
    {144, "Continue"},
    {145, "Tranpsose Up"},
    {146, "Tranpsose Down"},
    {147, "Arp On/Off"},
    {148, "CC Seq On/Off"},
    {149, "Mute Zone"},
    {150, "Arp Order"},
    {151, "Arp Beats"},
    {152, "Arp Shift"},
    {153, "Arp Limit"},
    {154, "Arp Lmt Op"},
    {155, "Arp Vel"},
    {156, "Arp Dur"},
    {157, "Latch Sustain"},
    {158, "Latch 2 Sost"},
    {160, "Sus Latch"},
    {161, "Panic"},
    {162, "Solo Zone"},
    {163, "Riff On/Off"},
    {165, "Riff Duration"},
    {166, "Riff Velocity"},
    {167, "Riff Delay"},
    {168, "Tap Tempo"},
    {170, "-Arp Shift"},
    {171, "Shift Patt"},
    {172, "Shift Bank"},
    {173, "Vel Patt"},
    {174, "Vel Bank"},
    {175, "Vel Fixed"},
    {176, "ShKeyNum"},
    {177, "Shift Key"},
    {178, "ShKeyNum+Vel"},
    {180, "Chan Intonat"},
    {181, "Chan Int Key"},
};

// One fixed menu row. The tag becomes the item's value and is also the control number used to look
// up the program's name.
struct PanelItem {
    const char* caption;
    int tag;
    bool named; // the program's control map may name it
};

// The last row's tag, 254, lies above the MIDI controller range and is never looked up in the
// control map.
const PanelItem kSliderItems[] = {{"Slider 1", 24, true}, {"Slider 2", 25, true},
                                  {"Slider 3", 26, true}, {"Slider 4", 27, true},
                                  {"Slider 5", 28, true}, {"Slider 5+Switch 5", 254, false}};
// Rows follow the knob numbering, not the controller numbers. These captions differ from the NQ2
// panel table, where controller 14 is "Knob 5" rather than "Knob 1".
const PanelItem kKnobItems[] = {{"Knob 1", 14, true},
                                {"Knob 2", 17, true},
                                {"Knob 3", 18, true},
                                {"Knob 4", 3, true},
                                {"Knob 5", 9, true}};
// Tag 254 is listed here as well as under the sliders, so both headings yield the same value.
const PanelItem kSwitchItems[] = {{"Switch 1", 85, true},  {"Switch 2", 86, true},
                                  {"Switch 3", 87, true},  {"Switch 4", 89, true},
                                  {"Switch 5", 90, true},  {"Slider 5+Switch 5", 254, false},
                                  {"Variation", 29, false}};
const PanelItem kPedalItems[] = {{"Sw.Pedal 1a", 64, true},
                                 {"Sw.Pedal 2a", 66, true},
                                 {"Sw.Pedal 2b", 67, true},
                                 {"CC Pedal", 11, true},
                                 {"Soft Pedal + MW", 255, false}};

// Overlaps the panel lists in part: 14 passes and is also a knob, while 17 and 64 fail and are
// offered only under their panel headings.
bool isMenuMidiController(int n) {
    return n == 3 || n == 9 || (n >= 12 && n <= 15) || (n >= 20 && n <= 31) || (n >= 70 && n <= 79) ||
           (n >= 84 && n <= 90) || (n >= 92 && n <= 95);
}

// The program's name extends the caption and never replaces it: "Slider 1" with the name "Cutoff"
// becomes "Slider 1 (Cutoff)" and gets the connected icon. The tag stays the same either way, so
// the chosen value does not depend on the naming.
MenuEntry panelItem(int channel, QString caption, int tag, bool named) {
    MenuEntry item = MenuEntry::Item(std::move(caption), tag);
    if (named) {
        const QString description = Control_Description(channel, tag);
        if (!description.isEmpty()) {
            item.caption += QStringLiteral(" (") + description + QLatin1Char(')');
            item.connectedIcon = true;
        }
    }
    return item;
}

// Adds to what the heading already holds, so filling the same heading twice would list its items
// twice.
template <size_t N> void appendPanel(int channel, MenuEntry& heading, const PanelItem (&items)[N]) {
    for (const PanelItem& item : items)
        heading.entries.push_back(
            panelItem(channel, QString::fromLatin1(item.caption), item.tag, item.named));
}

} // namespace

// Calling an empty std::function throws, so the binding is tested first and an unbound one counts
// as no name.
QString Control_Description(int channel, int control) {
    return ControlDescription ? ControlDescription(channel, control) : QString();
}

QString get_ModControl(int channel, int64_t number, bool flag) {
    return get_ModControl_NQE(channel, number, flag);
}

QString get_ModControl_NQE(int channel, int64_t number, bool flag) {
    // 0 and 1 stay outside the range, so "OFF" and "Mod Wheel" keep their fixed names even with
    // the flag set. For 14 without a program name, the flag gives "Knob 5" and no flag gives "14
    // Knob 1".
    if (flag && number >= 2 && number <= 95) {
        const QString named = VP_get_ModControl_NQS(channel, number);
        if (!named.isEmpty())
            return named;
    }
    if (const char* text = lookUp(kSourceNames, number))
        return QString::fromLatin1(text);
    // Reached by numbers without a row: 4 becomes "MIDI 04", while 200 is shown as a bare "200".
    // Negative numbers take the MIDI form too.
    if (number < 128)
        return midiTwoDigits(number);
    return QString::number(number);
}

QString VP_get_ModControl_NQS(int channel, int64_t number) {
    // The range is checked before the cast to int, since a wider number could be cut down to
    // another control's number and take its name.
    if (number >= INT32_MIN && number <= INT32_MAX) {
        const QString described = Control_Description(channel, int(number));
        if (!described.isEmpty())
            return described;
    }
    const QString panel = mod_Control_name_NQ2(number);
    if (!panel.isEmpty())
        return panel;
    // Numbers absent from this list too, such as 32, yield an empty text, and the caller then
    // finds "Chan St" among the fixed source names.
    if (std::find(kNQSPlainMidi.begin(), kNQSPlainMidi.end(), number) != kNQSPlainMidi.end())
        return midiTwoDigits(number);
    return {};
}

QString mod_Control_name_NQ2(int64_t number) {
    const char* text = lookUp(kNQ2PanelNames, number);
    return text ? QString::fromLatin1(text) : QString();
}

QString Description_SubSystem(int64_t number) {
    // Both bounds are needed before the number is used as an index; with 13 names, 12 is the last
    // one accepted.
    if (number < 0 || number >= int64_t(std::size(kSubSystems)))
        return {};
    return QString::fromLatin1(kSubSystems[number]);
}

// Only 1 to 127 are looked up in the program, because 0 and the numbers from 128 up are
// destinations such as "Bank" and "Pitch", not controllers. For example, 7 with the name "Volume"
// gives "MIDI 07 (Volume)".
QString SEP_ModDestVP(int channel, int64_t number) {
    const QString description =
        number >= 1 && number <= 127 ? Control_Description(channel, int(number)) : QString();
    QString name = SEP_ModDestVP_NQE(channel, number);
    if (!description.isEmpty())
        name += QStringLiteral(" (") + description + QLatin1Char(')');
    return name;
}

QString SEP_ModDestVP_NQE(int, int64_t number) {
    // The two numeric ranges are answered before the table is searched, so a table row numbered 1
    // to 95 or 102 to 119 would never be used.
    if (number >= 1 && number <= 95)
        return midiTwoDigits(number);
    if (number >= 102 && number <= 119)
        return QStringLiteral("MIDI ") + QString::number(number);
    if (const char* text = lookUp(kDestinations, number))
        return QString::fromLatin1(text);
    // Gaps in the table end here, such as 159 and 164, as do numbers beyond its last row.
    return QStringLiteral("Unused");
}

void VP_ModPop_Sources_NQE(int channel, MenuEntry& knobs, MenuEntry& sliders, MenuEntry& switches,
                           MenuEntry& pedals, MenuEntry& midi) {
    appendPanel(channel, sliders, kSliderItems);
    appendPanel(channel, knobs, kKnobItems);
    appendPanel(channel, switches, kSwitchItems);
    appendPanel(channel, pedals, kPedalItems);
    // The bounds are the lowest and highest numbers the filter accepts, so widening the filter
    // means widening the loop too. These captions are not padded: 3 is "MIDI 3" here but "MIDI 03"
    // in the destination names.
    for (int n = 3; n <= 95; ++n)
        if (isMenuMidiController(n))
            midi.entries.push_back(panelItem(channel, QStringLiteral("MIDI %1").arg(n), n, true));
}

} // namespace VP_Module
