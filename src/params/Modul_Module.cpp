/*
 * Turns control-source numbers into display names and builds the three pop-up menus in which a
 * source or a destination is chosen. Constant tables hold the fixed captions and numbers; the menu
 * builders turn them into a MenuTree, and two of the builders also ask VP_Module for what depends
 * on the channel. The pop-up functions build their tree afresh on each call, run it at the given
 * point and return what Exec gives, so no menu is kept between calls. InstallLabels registers with
 * LabelFamilies the functions that name a source and an effect source. Destinations have a
 * numbering of their own: 128 is "-ON" as a source but "Pitch" as a destination.
 */
#include "params/Modul_Module.h"

#include "params/VP_Module_Names.h"
#include "ui/widgets/LabelFamilies.h"

#include <algorithm>
#include <iterator>

namespace Modul_Module {

namespace {

// One row of a name table. Rows are found by their number and not by their position, so a table
// may have gaps: kShortNames goes from 8 straight to 11.
struct Name {
    int number;
    const char* text;
};

// Gives the text of the first row with this number, or nullptr when there is none, which the
// callers test to choose their fallback text. N is deduced from the array, so a table can grow
// without a count to update.
template <size_t N> const char* lookUp(const Name (&table)[N], int64_t number) {
    // The comparison is made in 64 bits: narrowing the number to int first could make 4294967297
    // match row 1.
    const Name* found = std::find_if(std::begin(table), std::end(table),
                                     [number](const Name& name) { return name.number == number; });
    // The end iterator points past the last row, so a miss has to be caught before text is read.
    return found == std::end(table) ? nullptr : found->text;
}

// Short names of the control sources (the effect modulation rows).
const Name kShortNames[] = {
    {0, "OFF"},           {1, "Mod Wheel"},   {2, "Breath"},        {4, "Foot"},
    {5, "Port Time"},     {6, "Data"},        {7, "Volume"},        {8, "Balance"},
    {11, "CC Pedal 1"},   {12, "Slider 1"},   {13, "Slider 2"},     {16, "Control A"},
    {17, "Control B"},    {18, "Control C"},  {19, "Control D"},    {21, "Ribbon Sect"},
    {22, "Slider 3"},     {23, "Slider 4"},   {28, "Slider 9"},     {29, "Variation"},
    {32, "Chan St"},      {33, "MPress"},     {34, "BMPRESS"},      {35, "PWheel"},
    {36, "Bi-Mw1"},       {37, "AbsPw1"},     {38, "FX ASR 2"},     {39, "FX FUN 2"},
    {40, "FX LFO 2"},     {41, "Data + Mpr"}, {42, "FX FUN 4"},     {43, "Vol Ctl"},
    {44, "Bal Ctl"},      {45, "Pan Ctl"},    {46, "Chan Cnt"},     {47, "A Clk4"},
    {48, "~AClk4"},       {49, "BClk4"},      {50, "~BCkl4"},       {51, "A CLk2"},
    {52, "~A Ckl2"},      {53, "BCkl2"},      {54, "~BCkl2"},       {55, "Tempo"},
    {56, "AClock"},       {57, "~A Clk"},     {58, "BClock"},       {59, "~ Bckl"},
    {60, "GPhas1"},       {61, "GPhas2"},     {62, "GRand1"},       {63, "GRand2"},
    {64, "Sw. Pedal 1a"}, {65, "Port Sw"},    {66, "Sw. Pedal 2a"}, {67, "Sw. Pedal 2b"},
    {68, "Legato Sw"},    {69, "Switch 4"},   {80, "Control E"},    {81, "Control F"},
    {82, "Switch 3"},     {83, "Control H"},  {90, "Switch 9"},     {91, "FX Depth"},
    {96, "Note St"},      {97, "Key St"},     {98, "Key Num"},      {99, "BKeyNum"},
    {100, "Attvel"},      {101, "InvAVel"},   {102, "PPress"},      {103, "BPPress"},
    {104, "RelVel"},      {105, "B-AVel"},    {106, "VTrig1"},      {107, "VTrig2"},
    {108, "RandV1"},      {109, "RandV2"},    {110, "FX ASR 1"},    {111, "ASR 2"},
    {112, "FX FUN 1"},    {113, "FUN 2"},     {114, "FX LFO 1"},    {115, "FX LFO 1 PH"},
    {116, "LFO 2"},       {117, "Data+MP"},   {118, "FX FUN 3"},    {119, "FUN 4"},
    {120, "AMPENV"},      {121, "ENV2"},      {122, "ENV3"},        {123, "Loop St"},
    {124, "PB Rate"},     {125, "Atk State"}, {126, "Rel Stat"},    {127, "ON"},
    {128, "-ON"},         {129, "GKeyNum"},   {130, "GAttVel"},     {131, "GLowKey"},
    {132, "GHiKey"},      {252, "Roll Off"},  {253, "MPrs+MW"},     {254, "Slider 9+Switch 9"},
    {255, "Soft Pd+ MW"},
};

// The panel's control inputs.
const Name kPanelInputs[] = {
    {1, "MOD WHEEL"},     {2, "BREATH"},      {3, "KNOB 4"},        {9, "KNOB 5"},
    {11, "CC PEDAL"},     {14, "KNOB 1"},     {17, "KNOB 2"},       {18, "KNOB 3"},
    {24, "SLIDER 1"},     {25, "SLIDER 2"},   {26, "SLIDER 3"},     {27, "SLIDER 4"},
    {28, "SLIDER 5"},     {29, "VARIATION "}, {64, "SWITCH PD 1A"}, {66, "SWITCH PD 2A"},
    {67, "SWITCH PD 2B"}, {85, "SWITCH 1"},   {86, "SWITCH 2"},     {87, "SWITCH 3"},
    {89, "SWITCH 4"},     {90, "SWITCH 5"},   {128, "Description"},
};

// One choice of the control-source menu; number is the value its menu item carries. The tables
// list the caption first, unlike Name, where the number leads.
struct Source {
    const char* caption;
    int number;
    bool perVoice; // left out of the global-only menu
};

// A heading with its choices. The list only refers to its elements; they live as long as the table
// because the table is a namespace-scope aggregate. Giving this type a constructor that takes the
// list would end that and leave the list dangling.
struct Category {
    const char* heading;
    std::initializer_list<Source> sources;
};

// The control-source menu's categories, in the order they are shown.
const Category kCategories[] = {
    {"WHEEL",
     {{"Mod Wheel", 1, false},
      {"Pitch Wheel", 35, false},
      {"MPrs+MW", 253, false},
      {"PB Rate", 124, true},
      {"Bi-Mw1", 36, false},
      {"Abs Pw1", 37, false}}},
    {"KEY / NOTE",
     {{"Key St", 97, true},
      {"Key Num", 98, true},
      {"B Key Num", 99, true},
      {"G Key Num", 129, false},
      {"G Low Key", 131, false},
      {"G Hi Key", 132, false},
      {"Note St", 96, true}}},
    {"CONTROLLERS",
     {{"Breath", 2, false},
      {"Foot", 4, false},
      {"Port Time", 5, false},
      {"Data", 6, false},
      {"Volume", 7, false},
      {"Balance", 8, false},
      {"Pan", 10, false},
      {"Expression", 11, false},
      {"Sustain", 64, false},
      {"Port Switch", 65, false},
      {"Legato Switch", 68, false},
      {"FX Depth", 91, false},
      {"Channel St", 32, false},
      {"Volume Ctl", 43, false},
      {"Balance Ctl", 44, false},
      {"Pan Ctl", 45, false},
      {"Channel Cnt", 46, false},
      {"Data+MPr", 117, false}}},
    {"VELOCITY",
     {{"G Attack Velocity", 130, false},
      {"Attack Velocity", 100, true},
      {"Inv Attack Velocity", 101, true},
      {"Release Velocity", 104, true},
      {"B-A Velocity", 105, true}}},
    {"PRESSURE",
     {{"M Pressure", 33, false},
      {"BM Pressure", 34, false},
      {"P Pressure", 102, true},
      {"BP Pressure", 103, true}}},
    {"RANDOM",
     {{"G Rand 1", 62, false}, {"G Rand 2", 63, false}, {"Rand V1", 108, true}, {"Rand V2", 109, true}}},
    {"ENVELOPE",
     {{"ASR 1", 110, true},
      {"ASR 2", 111, false},
      {"AMP ENV", 120, false},
      {"ENV 2", 121, true},
      {"ENV 3", 122, true},
      {"Loop St", 123, true},
      {"Release State", 126, true}}},
    {"LFO", {{"LFO 1", 114, true}, {"LFO 1 PH", 115, true}, {"LFO 2", 116, false}}},
    {"FUNCTIONS", {{"FUN 1", 112, true}, {"FUN 2", 113, false}, {"FUN 3", 118, true}, {"FUN 4", 119, false}}},
    {"CLOCK",
     {{"Tempo", 55, false},
      {"A Clk4", 47, false},
      {"~AClk4", 48, false},
      {"BClk4", 49, false},
      {"~BCkl4", 50, false},
      {"A CLk2", 51, false},
      {"~A Ckl2", 52, false},
      {"BCkl2", 53, false},
      {"~BCkl2", 54, false},
      {"AClock", 56, false},
      {"~A Clk", 57, false},
      {"BClock", 58, false},
      {"~ Bckl", 59, false}}},
};

// Sources shown at the top level of the control-source menu, after the categories. The global-only
// menu keeps just the two G Phase rows, since the other four are per voice.
const Source kRootTail[] = {{"G Phase 1", 60, false}, {"G Phase 2", 61, false}, {"V Trig 1", 106, true},
                            {"V Trig 2", 107, true},  {"Atk State", 125, true}, {"Roll Off", 252, true}};

// A choice without a per-voice mark, for the effect and destination menus, which are not filtered.
struct Item {
    const char* caption;
    int number;
};

// Serves both the effect menu and the destination menu. As with Category, the list refers to
// elements that live only because the tables are namespace-scope aggregates.
struct FXHeading {
    const char* heading;
    std::initializer_list<Item> items;
};

// The effect modulation menu's fixed sub-menus. The panel sub-menus carry the
// controller numbers that this model's panel sends (the same as the
// control-source menu's), not those of another model's panel.
const FXHeading kFXHeadings[] = {
    {"NQ2 SE  SLIDERS",
     {{"Slider 1", 24}, {"Slider 2", 25}, {"Slider 3", 26}, {"Slider 4", 27}, {"Slider 5", 28}}},
    {"NQ2 SE KNOBS", {{"Knob 1", 14}, {"Knob 2", 17}, {"Knob 3", 18}, {"Knob 4", 3}, {"Knob 5", 9}}},
    {"NQ2 SE SWITCHES",
     {{"Variation SW", 29},
      {"Switch 1", 85},
      {"Switch 2", 86},
      {"Switch 3", 87},
      {"Switch 4", 89},
      {"Switch 5", 90}}},
    {"WHEEL",
     {{"Mod Wheel", 1},
      {"Pitch Wheel", 35},
      {"MPrs+MW", 253},
      {"PB Rate", 124},
      {"Bi-Mw1", 36},
      {"Abs Pw1", 37},
      {"Data + Mpr", 41}}},
    {"PEDAL", {{"Frez Pedal", 69}, {"Sos Pedal", 66}, {"Soft Pedal", 67}, {"Soft Pedal + MW", 255}}},
    {"KEY / NOTE",
     {{"Key St", 97},
      {"Key Num", 98},
      {"B Key Num", 99},
      {"G Key Num", 129},
      {"G Low Key", 131},
      {"G Hi Key", 132},
      {"Note St", 96}}},
    {"CONTROLLERS",
     {{"Breath", 2},
      {"Foot", 4},
      {"Port Time", 5},
      {"Data", 6},
      {"Volume", 7},
      {"Balance", 8},
      {"Pan", 10},
      {"Expression", 11},
      {"Sustain", 64},
      {"Port Switch", 65},
      {"Legato Switch", 68},
      {"FX Depth", 91},
      {"Channel St", 32},
      {"Volume Ctl", 43},
      {"Balance Ctl", 44},
      {"Pan Ctl", 45},
      {"Channel Cnt", 46},
      {"Data+MP", 117}}},
    {"VELOCITY",
     {{"G Attack Velocity", 130},
      {"Attack Velocity", 100},
      {"Inv Attack Velocity", 101},
      {"Release Velocity", 104},
      {"B-A Velocity", 105}}},
    {"PRESSURE", {{"M Pressure", 33}, {"BM Pressure", 34}, {"P Pressure", 102}, {"BP Pressure", 103}}},
    {"RANDOM", {{"G Rand 1", 62}, {"G Rand 2", 63}, {"Rand V1", 108}, {"Rand V2", 109}}},
    {"ENVELOPE",
     {{"FX ASR 1", 110},
      {"ASR 2", 111},
      {"FX ASR 2", 38},
      {"AMP ENV", 120},
      {"ENV 2", 121},
      {"ENV 3", 122},
      {"Loop St", 123},
      {"Release State", 126}}},
    {"LFO", {{"FX LFO 1", 114}, {"FX LFO 1 PH", 115}, {"LFO 2", 116}, {"FX LFO 2", 40}}},
    {"FUNCTIONS",
     {{"FX FUN 1", 112},
      {"FUN 2", 113},
      {"FX FUN 3", 118},
      {"FUN 4", 119},
      {"FX FUN 2", 39},
      {"FX FUN 4", 42}}},
    {"CLOCK",
     {{"Tempo", 55},
      {"A Clk4", 47},
      {"~AClk4", 48},
      {"BClk4", 49},
      {"~BCkl4", 50},
      {"A CLk2", 51},
      {"~A Ckl2", 52},
      {"BCkl2", 53},
      {"~BCkl2", 54},
      {"AClock", 56},
      {"~A Clk", 57},
      {"BClock", 58},
      {"~ Bckl", 59}}},
};

// Top-level choices that close the effect menu, after its MIDI heading.
const Item kFXRootTail[] = {{"G Phase 1", 60},         {"G Phase 2", 61},  {"V Trig 1", 106},
                            {"V Trig 2", 107},         {"Atk State", 125}, {"Roll Off", 252},
                            {"Slider 5+Switch 5", 254}};

// Builds a heading entry and gives it one child for each item, in table order. The captions are
// read as Latin-1, so a caption typed in UTF-8 with characters beyond ASCII would show wrongly.
MenuEntry heading(const char* caption, std::initializer_list<Item> items) {
    MenuEntry entry = MenuEntry::Heading(QString::fromLatin1(caption));
    for (const Item& item : items)
        entry.entries.push_back(MenuEntry::Item(QString::fromLatin1(item.caption), item.number));
    return entry;
}

// The multi destination menu's fixed headings, after "MIDI".
const FXHeading kDestHeadings[] = {
    {"CONTROLLERS",
     {{"Mod Wheel", 1},  {"Breath", 2},      {"Foot", 4},           {"Port Time", 5},   {"Data", 6},
      {"Volume", 7},     {"Balance", 8},     {"Pan", 10},           {"Expression", 11}, {"Sustain", 64},
      {"Sos Pedal", 66}, {"Soft Pedal", 67}, {"Legato Switch", 68}, {"Frez Pedal", 69}, {"Portamento", 84},
      {"GM Reverb", 91}, {"GM Chorus", 93},  {"Control A", 16},     {"Control B", 17},  {"Control C", 18},
      {"Control D", 19}, {"Sound OFF", 120}, {"Reset Cntrs", 121},  {"Local", 122},     {"Notes OFF", 123},
      {"Poly", 124},     {"Omni", 125},      {"Mono ON", 126},      {"Mono OFF", 127},  {"Pressure", 132}}},
    {"PITCH",
     {{"Pitch", 128},
      {"Pitch Reverse", 129},
      {"Pitch Up", 130},
      {"Pitch Down", 131},
      {"Transpose Up", 145},
      {"Transpose Down", 146}}},
    {"ARP",
     {{"Arp", 147},
      {"CC Seq On/Off", 148},
      {"Arp Order", 150},
      {"Arp Beats", 151},
      {"Arp Shift", 152},
      {"-Arp Shift", 170},
      {"Arp Limit", 153},
      {"Arp Lmt Op", 154},
      {"Arp Vel", 155},
      {"Arp Dur", 156},
      {"Latch Sustain", 157},
      {"Latch 2 Sost", 158},
      {"Arp Gliss", 159},
      {"Sus Latch", 160},
      {"Shift Patt", 171},
      {"Shift Bank", 172},
      {"Vel Patt", 173},
      {"Vel Bank", 174},
      {"Vel Fixed", 175}}},
    {"RIFF",
     {{"Riff ON", 163},
      {"Riff OFF", 164},
      {"Riff Duration", 165},
      {"Riff Velocity", 166},
      {"Riff Delay", 167}}},
    {"DATA",
     {{"Data Incr", 96},
      {"Data Decr", 97},
      {"NRegParL", 98},
      {"NRegParM", 99},
      {"RegParL", 100},
      {"RegParM", 101},
      {"Shift Key Num", 176},
      {"Shift Key", 177},
      {"Shift Key Num+Vel", 178},
      {"Key Number", 134},
      {"Key Velocity", 135},
      {"Chan Intonation", 180},
      {"Chan Intonation Key", 181}}},
    {"TEMPO", {{"Start", 142}, {"Stop", 143}, {"Continue", 144}, {"Tempo", 133}, {"Tap Tempo", 168}}},
    {"PROGRAM CHANGE", {{"Prog Increase", 136}, {"Prog Decrease", 137}, {"Prog Goto", 138}}},
    {"MULTI CHANGE", {{"Multi Increase", 139}, {"Multi Decrease", 140}, {"Multi GoTo", 141}}},
    {"ZONE", {{"Solo Zone", 162}, {"Mute Zone", 149}}},
};

} // namespace

// The general name for the same lookup; InstallLabels uses this one for the effect-source labels.
QString get_FXModControl(int64_t number) {
    return get_FXModControl_NQE(number);
}

// Names an effect modulation source in three steps: the table text, then a numbered MIDI text,
// then an empty string. So 1 gives "Mod Wheel", 70 has no row and gives "MIDI 70", and 133 gives
// an empty string.
QString get_FXModControl_NQE(int64_t number) {
    if (const char* text = lookUp(kShortNames, number))
        return QString::fromLatin1(text);
    // Only controller numbers get the numbered text. It is padded to two digits like the MIDI
    // items of ModFXMenu, so 3 reads "MIDI 03" in both.
    if (number >= 0 && number <= 127)
        return QStringLiteral("MIDI %1").arg(number, 2, 10, QLatin1Char('0'));
    // Negative numbers and unlisted numbers above 127 have no name; callers get an empty QString
    // to test for.
    return {};
}

// Names a panel input and, unlike get_FXModControl_NQE, never returns an empty text: 14 gives
// "KNOB 1", 5 gives "CONTROLLER #5" and 130 gives "CC# 130".
QString Description_Control_NQE(int64_t number) {
    if (const char* text = lookUp(kPanelInputs, number))
        return QString::fromLatin1(text);
    // There is no lower bound, so a negative number also takes this form. 128 itself has a table
    // row and does not get this far, which leaves 129 and up for the last form.
    if (number < 128)
        return QStringLiteral("CONTROLLER #") + QString::number(number);
    return QStringLiteral("CC# ") + QString::number(number);
}

// Builds the control-source menu in display order: the three constants, the five panel and MIDI
// headings, the fixed categories, then the loose sources. With globalOnly the per-voice sources of
// the fixed tables are dropped; the flag is not passed on to VP_Module, so it has no influence on
// the five headings.
MenuTree ModContolMenu(int channel, bool globalOnly) {
    MenuTree tree;
    tree.entries.push_back(MenuEntry::Item(QStringLiteral("OFF"), 0));
    tree.entries.push_back(MenuEntry::Item(QStringLiteral("ON"), 127));
    tree.entries.push_back(MenuEntry::Item(QStringLiteral("-ON"), 128));

    MenuEntry sliders = MenuEntry::Heading(QStringLiteral("NQ2 SE SLIDERS"));
    MenuEntry switches = MenuEntry::Heading(QStringLiteral("NQ2 SE SWITCHES"));
    MenuEntry knobs = MenuEntry::Heading(QStringLiteral("NQ2 SE KNOBS"));
    MenuEntry pedals = MenuEntry::Heading(QStringLiteral("NQ2 SE PEDALS"));
    MenuEntry midi = MenuEntry::Heading(QStringLiteral("MIDI"));
    // The argument order differs from the display order: knobs come before sliders here. All five
    // have the same type, so a swapped pair would compile and put entries under the wrong heading.
    VP_Module::VP_ModPop_Sources_NQE(channel, knobs, sliders, switches, pedals, midi);
    // This list sets the display order. The entries are moved out, so the five locals must not be
    // used afterwards. A heading is added even if it has no entries.
    for (MenuEntry* panel : {&sliders, &knobs, &switches, &pedals, &midi})
        tree.entries.push_back(std::move(*panel));

    // In the global-only menu LFO shrinks to "LFO 2" and VELOCITY to "G Attack Velocity". Each
    // category now has at least one source that is not per voice; one with per-voice sources alone
    // would still show its heading, with nothing under it.
    for (const Category& category : kCategories) {
        MenuEntry entry = MenuEntry::Heading(QString::fromLatin1(category.heading));
        for (const Source& source : category.sources)
            if (!(globalOnly && source.perVoice))
                entry.entries.push_back(MenuEntry::Item(QString::fromLatin1(source.caption), source.number));
        tree.entries.push_back(std::move(entry));
    }
    // The same filter as for the categories, but the items go straight to the top level.
    for (const Source& source : kRootTail)
        if (!(globalOnly && source.perVoice))
            tree.entries.push_back(MenuEntry::Item(QString::fromLatin1(source.caption), source.number));
    return tree;
}

int PopMenuModContol(int channel, int x, int y, bool globalOnly) {
    return PopMenuModContol_NQE(channel, x, y, globalOnly);
}

// Builds the tree at the moment of the call, so the channel-dependent entries are asked for anew
// each time the menu pops up.
int PopMenuModContol_NQE(int channel, int x, int y, bool globalOnly) {
    return ModContolMenu(channel, globalOnly).Exec(nullptr, QPoint(x, y));
}

// Builds the effect modulation menu from the fixed tables alone. It takes no channel and asks
// VP_Module nothing, so each call gives the same tree.
MenuTree ModFXMenu() {
    MenuTree tree;
    tree.entries.push_back(MenuEntry::Item(QStringLiteral("OFF"), 0));
    tree.entries.push_back(MenuEntry::Item(QStringLiteral("ON"), 127));
    for (const FXHeading& fixed : kFXHeadings)
        tree.entries.push_back(heading(fixed.heading, fixed.items));
    MenuEntry midi = MenuEntry::Heading(QStringLiteral("MIDI"));
    // Starts at 1 because 0 is already the "OFF" item. The items go by number even where a name
    // exists: 1 is "MIDI 01" here and also "Mod Wheel" under WHEEL, and both carry the same value.
    for (int n = 1; n <= 95; ++n)
        midi.entries.push_back(MenuEntry::Item(QStringLiteral("MIDI %1").arg(n, 2, 10, QLatin1Char('0')), n));
    tree.entries.push_back(std::move(midi));
    for (const Item& item : kFXRootTail)
        tree.entries.push_back(MenuEntry::Item(QString::fromLatin1(item.caption), item.number));
    return tree;
}

int PopMenuModFX(int x, int y) {
    return PopMenuModFX_NQE(x, y);
}

int PopMenuModFX_NQE(int x, int y) {
    return ModFXMenu().Exec(nullptr, QPoint(x, y));
}

// Builds the destination menu. Controllers that the channel's program describes go under
// PARAMETERS and the others under MIDI, so both headings are filled in one pass before the tree is
// put together.
MenuTree MultiDestMenu(int channel) {
    MenuEntry parameters = MenuEntry::Heading(QStringLiteral("PARAMETERS"));
    MenuEntry midi = MenuEntry::Heading(QStringLiteral("MIDI"));
    midi.entries.push_back(MenuEntry::Item(QStringLiteral("Bank MSB 0"), 0));
    midi.entries.push_back(MenuEntry::Item(QStringLiteral("Bank LSB 32"), 32));
    // Stops at 119 because 120 to 127 are offered by name under CONTROLLERS, from "Sound OFF" to
    // "Mono OFF".
    for (int n = 1; n <= 119; ++n) {
        // These six are offered by name under DATA, from "Data Incr" (96) to "RegParM" (101).
        if (n >= 96 && n <= 101)
            continue;
        // An empty description is the sign that the controller belongs under MIDI, so the text
        // decides the heading as well as the caption.
        const QString description = VP_Module::Control_Description(channel, n);
        if (description.isEmpty()) {
            midi.entries.push_back(MenuEntry::Item(QStringLiteral("MIDI %1").arg(n), n));
        } else {
            // The description is filled in last, so a percent sign with a digit in its text is not
            // taken for a place marker. A description "Cutoff" for 20 gives "MIDI 20 (Cutoff)".
            MenuEntry item = MenuEntry::Item(QStringLiteral("MIDI %1 (%2)").arg(n).arg(description), n);
            // Has to be set before the item is moved into the list on the next line.
            item.connectedIcon = true;
            parameters.entries.push_back(std::move(item));
        }
    }
    MenuTree tree;
    // "OFF" is -1 here, not 0 as in the source menus, because 0 is a real destination: "Bank MSB
    // 0".
    tree.entries.push_back(MenuEntry::Item(QStringLiteral("OFF"), -1));
    // PARAMETERS stands directly after "OFF", but only when at least one controller has a
    // description.
    if (!parameters.entries.empty())
        tree.entries.push_back(std::move(parameters));
    tree.entries.push_back(std::move(midi));
    // A heading with no entries ("MISCELLANEOUS") would offer nothing to choose: it is left out.
    for (const FXHeading& fixed : kDestHeadings)
        tree.entries.push_back(heading(fixed.heading, fixed.items));
    tree.entries.push_back(MenuEntry::Item(QStringLiteral("Panic"), 161));
    return tree;
}

int PopMenuMultiDest(int channel, int x, int y) {
    return PopMenuMultiDest_NQE(channel, x, y);
}

int PopMenuMultiDest_NQE(int channel, int x, int y) {
    return MultiDestMenu(channel).Exec(nullptr, QPoint(x, y));
}

// Registers one naming function for each of two label families. The functions capture nothing, so
// they stay valid after this call returns, and each name is worked out when it is asked for.
void InstallLabels() {
    namespace L = LabelFamilies;
    // The name of such a source depends on the channel and on whether program names are wanted, so
    // the query's three values are passed on; the channel is narrowed to int for the call.
    L::Install(L::kModSource, [](const L::Query& q) {
        return VP_Module::get_ModControl(int(q.channel), q.value, q.programNames);
    });
    // Effect sources are named by number alone, so the query's channel and programNames have no
    // influence.
    L::Install(L::kEffectModSource, [](const L::Query& q) { return get_FXModControl(q.value); });
}

} // namespace Modul_Module
