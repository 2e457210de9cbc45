/*
 * Turns layer parameter numbers into labels, ranges and pop-up menus, and keeps the user's saved
 * sets of five such numbers in a small file. A constant table is copied once into the LR_ arrays,
 * which are indexed by parameter number, and menu captions are looked up there. Saved sets pass
 * from the file through one of two parsers into a list, which feeds the menu and is written back
 * in the newer text form. The menu builders only assemble trees; the Pop functions show them and
 * act on the tag that comes back. Copying, pasting, initialising and organising are left to
 * callbacks, and their entries appear only while the callback is set.
 */
#include "params/GEN_StrLayer_Module.h"

#include "state/Migration_Module.h"
#include "model/EditObjects.h"
#include "model/NQ1ProgClass.h"
#include "platform/CommandNames.h"
#include "platform/Folders.h"

#include <QFile>
#include <QList>

#include <stdexcept>

namespace GEN_StrLayer_Module {

namespace {

// The number, not the place in the table, decides where an entry lands in the LR_ arrays. The
// table can therefore list 91 straight after 86 and leave gaps such as 77 and 78, whose labels
// stay empty.
struct Entry {
    // LoadVLYRLabels uses this as an array index without a check, so it must lie from 0 to
    // kCatalogueSize - 1, that is 500. A number listed twice would keep the values of its later
    // entry.
    int number;
    // Read as Latin-1 when the catalogue is filled, so keep to characters of that set.
    const char* label;
    // Both bounds are inclusive: a switch such as Stereo has 0 and 1.
    int64_t min;
    int64_t max;
};

// The catalogue, in the order of the layer parameter numbers.
const Entry kCatalogue[] = {
    {0, "Key Map 1", 0, 999},
    {1, "Key Map 2", 0, 999},
    {2, "XPose", -128, 127},
    {3, "KeyTrack", -120, 120},
    {4, "Vel Track", -123, 123},
    {5, "Alt Method", 0, 1},
    {6, "Stereo", 0, 1},
    {7, "Timbre Shift", -60, 60},
    {8, "Playback Mode", 0, 3},
    {9, "Alt Control", 0, 998},
    {10, "Hi Velocity", 0, 7},
    {11, "Low Velocity", 0, 7},
    {12, "PB Mode", 0, 2},
    {13, "Layer Trigger", 0, 1},
    {14, "Dly Control", 0, 998},
    {15, "Min Delay", 0, 255},
    {16, "Max Delay", 0, 255},
    {17, "Enable", 0, 998},
    {18, "Enable Sense", 0, 1},
    {19, "Enable Min", -127, 127},
    {20, "Enable Max", -127, 127},
    {21, "Opaque", 0, 1},
    {22, "Sus Pedal", 0, 3}, // four settings (none, sustain, sostenuto, soft), as its page control has
    {23, "Sos Pedal", 0, 1},
    {24, "Frz Pedal", 0, 1},
    {25, "Ign Release", 0, 1},
    {26, "Thr Attack", 0, 1},
    {27, "Hold Until Decay", 0, 1},
    {28, "AMP Env Att 1 Tm", 0, 255},
    {29, "AMP Env Att 2 Tm", 0, 255},
    {30, "AMP Env Att 3 Tm", 0, 255},
    {31, "AMP Env Dec 1 Tm", 0, 255},
    {32, "AMP Env Rel 1 Tm", 0, 255},
    {33, "AMP Env Rel 2 Tm", 0, 255},
    {34, "AMP Env Rel 3 Tm", 0, 255},
    {35, "AMP Env Att 1 %", 0, 100},
    {36, "AMP Env Att 2 %", 0, 100},
    {37, "AMP Env Att 3 %", 0, 100},
    {38, "AMP Env Dec 1 %", 0, 100},
    {39, "AMP Env Rel 1 %", 0, 100},
    {40, "AMP Env Rel 2 %", 0, 100},
    {41, "AMP Env Mode", 0, 1},
    {42, "AMP Env Loop", 0, 6},
    {43, "AMP Env Loop X", 0, 31},
    {44, "Env 2 Att 1 Tm", 0, 255},
    {45, "Env 2 Att 2 Tm", 0, 255},
    {46, "Env 2 Att 3 Tm", 0, 255},
    {47, "Env 2 Dec 1 Tm", 0, 255},
    {48, "Env 2 Rel 1 Tm", 0, 255},
    {49, "Env 2 Rel 2 Tm", 0, 255},
    {50, "Env 2 Rel 3 Tm", 0, 255},
    {51, "Env 2 Att 1 %", -100, 100},
    {52, "Env 2 Att 2 %", -100, 100},
    {53, "Env 2 Att 3 %", -100, 100},
    {54, "Env 2 Dec 1 %", -100, 100},
    {55, "Env 2 Rel 1 %", -100, 100},
    {56, "Env 2 Rel 2 %", -100, 100},
    {57, "Env 2 Rel 3 %", -100, 100},
    {58, "Env 2 Loop", 0, 6},
    {59, "Env 2 Loop X", 0, 31},
    {60, "Env 3 Att 1 Tm", 0, 255},
    {61, "Env 3 Att 2 Tm", 0, 255},
    {62, "Env 3 Att 3 Tm", 0, 255},
    {63, "Env 3 Dec 1 Tm", 0, 255},
    {64, "Env 3 Rel 1 Tm", 0, 255},
    {65, "Env 3 Rel 2 Tm", 0, 255},
    {66, "Env 3 Rel 3 Tm", 0, 255},
    {67, "Env 3 Att 1 %", -100, 100},
    {68, "Env 3 Att 2 %", -100, 100},
    {69, "Env 3 Att 3 %", -100, 100},
    {70, "Env 3 Dec 1 %", -100, 100},
    {71, "Env 3 Rel 1 %", -100, 100},
    {72, "Env 3 Rel 2 %", -100, 100},
    {73, "Env 3 Rel 3 %", -100, 100},
    {74, "Env 3 Loop", 0, 6},
    {75, "Env 3 Loop X", 0, 31},
    {76, "Level", -96, 24},
    {79, "Pan 1", -64, 64},
    {80, "Pan 2", -64, 64},
    {83, "Cross Fade", 0, 998},
    {84, "Pan Table", 0, 9},
    {85, "XFade Sense", 0, 1},
    {86, "ASR 1 Trigger", 0, 998},
    {91, "ASR 2 Trigger", 0, 998},
    {87, "ASR 1 Mode", 0, 2},
    {92, "ASR 2 Mode", 0, 2},
    {88, "ASR 1 Delay", 0, 249},
    {89, "ASR 1 Attack", 0, 249},
    {90, "ASR 1 Release", 0, 249},
    {93, "ASR 2 Delay", 0, 249},
    {94, "ASR 2 Attack", 0, 249},
    {95, "ASR 2 Release", 0, 249},
    {96, "LFO 1 Min Rate", -4, 184},
    {101, "LFO 2 Min Rate", -4, 184},
    {97, "LFO 1 Max Rate", 0, 184},
    {102, "LFO 2 Max Rate", 0, 184},
    {98, "LFO 1 Rate Control", 0, 998},
    {103, "LFO 2 Rate Control", 0, 998},
    {99, "LFO 1 Shape", 0, 59},
    {104, "LFO 2 Shape", 0, 59},
    {100, "LFO 1 Phase", 0, 3},
    {105, "LFO 2 Phase", 0, 3},
    {112, "Fun. 1 Input a", 0, 998},
    {113, "Fun. 2 Input a", 0, 998},
    {114, "Fun. 3 Input a", 0, 998},
    {115, "Fun. 4 Input a", 0, 998},
    {116, "Fun. 1 Input b", 0, 998},
    {117, "Fun. 2 Input b", 0, 998},
    {118, "Fun. 3 Input b", 0, 998},
    {119, "Fun. 4 Input b", 0, 998},
    {120, "Fun. 1 Function", 0, 69},
    {121, "Fun. 2 Function", 0, 69},
    {122, "Fun. 3 Function", 0, 69},
    {123, "Fun. 4 Function", 0, 69},
    {124, "Env Cnt Attack Adjust", -43, 43},
    {125, "Env Cnt  Decay Adjust", -43, 43},
    {126, "Env Cnt  Release Adjust", -43, 43},
    {127, "Env Cnt Impact Adjust", -120, 120},
    {128, "Env Cnt Attack KeyTkr", -43, 43},
    {129, "Env Cnt Decay KeyTrk", -43, 43},
    {130, "Env Cnt Release KeyTrk", -43, 43},
    {131, "Env Cnt Impact KeyTrk", -100, 100},
    {132, "Env Cnt Attack VelTrk", -43, 43},
    {133, "Env Cnt Decay VelTrk", -43, 43},
    {134, "Env Cnt Release VelTrk", -43, 43},
    {135, "Env Cnt Impact VelTrk", -120, 120},
    {136, "Env Cnt Attack Source", 0, 998},
    {137, "Env Cnt Decay Source", 0, 998},
    {138, "Env Cnt Release Source", 0, 998},
    {139, "Env Cnt Impact Source", 0, 998},
    {140, "Env Cnt Attack Depth", -43, 43},
    {141, "Env Cnt Decay Depth", -43, 43},
    {142, "Env Cnt Release Depth", -43, 43},
    {143, "Env Cnt Impact Depth", -120, 120},
    {210, "Level Key Track", -100, 100},
    {211, "Level Vel Track", -96, 96},
    {212, "Level Source 1", 0, 998},
    {213, "Level Depth", -96, 96},
    {214, "Level Depth Ctl", 0, 998},
    {215, "Level Min Depth", -96, 96},
    {216, "Level Max Depth", -96, 96},
    {217, "Level Source 2", 0, 998},
    {218, "Pitch Coarse", -128, 127},
    {219, "Pitch Fine", -100, 100},
    {220, "Pitch Key Track", -120, 120},
    {221, "Pitch Vel Track", -123, 123},
    {222, "Pitch Source 1", 0, 998},
    {223, "Pitch Depth", -123, 123},
    {224, "Pitch Depth Ctl", 0, 998},
    {225, "Pitch Min Depth", -123, 123},
    {226, "Pitch Max Depth", -123, 123},
    {227, "Pitch Source 2", 0, 998},
    {228, "Pitch Hz", -100, 100},
    {277, "Insert Chain", 0, 8191},
    {278, "Aux 1 Send", 0, 120},
    {279, "Aux 2 Send", 0, 120},
    {280, "Layer FX Mode", 0, 2},
    {281, "Use FX From Layer", 0, 31},
    {282, "Aux 1 Mod", 0, 1000},
    {283, "Aux 2 Mod", 0, 1000},
    {290, "Aux 1 Type dB/%", 0, 1},
    {291, "Aux 2 Type dB/%", 0, 1},
    {292, "Aux 1 Pre/Post", 0, 1},
    {293, "Aux 2 Pre/Post", 0, 1},
    {300, "Alg ID#", 1, 8191},
    {301, "Alg Alt Input", 0, 32},
    {320, "Pan Mode", 0, 3},
    {323, "Out Gain", -96, 48},
    {325, "Out Pan Mode", 0, 1},
    {326, "Out Pan", -64, 64},
};

// The menu shows the numbers in the order written here, which need not be ascending: LAYER ends
// with 10 and 11.
struct Section {
    const char* heading;
    // Each number needs an entry in kCatalogue, because Label gives an empty caption for a number
    // that has none.
    std::initializer_list<int> numbers;
};

// The chooser's sections, as the layer page groups the parameters.
const Section kSections[] = {
    {"KEYMAP", {2, 3, 4, 5, 7, 8, 9}},
    {"LAYER", {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 10, 11}},
    {"PITCH", {218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228}},
    {"AMP", {76, 210, 211, 212, 213, 214, 215, 216, 217}},
    {"ALG", {300, 301}},
    {"OUTPUT", {79, 80, 84, 320, 83, 85}},
    {"LFO 1", {96, 97, 98, 99, 100}},
    {"LFO 2", {101, 102, 103, 104, 105}},
    {"ASR 1", {86, 87, 88, 89, 90}},
    {"ASR 2", {91, 92, 93, 94, 95}},
    {"FUNCTION 1", {112, 116, 120}},
    {"FUNCTION 2", {113, 117, 121}},
    {"FUNCTION 3", {114, 118, 122}},
    {"FUNCTION 4", {115, 119, 123}},
    {"AMP ENV", {28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43}},
    {"ENV 2", {44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59}},
    {"ENV 3", {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75}},
    {"ENV CONTROLS",
     {124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143}},
    {"LAYER FX", {280, 281, 277, 278, 282, 290, 292, 279, 283, 291, 293}},
};

// The sections that a program's global modulators replace while its "Globals" switch is on.
bool replacedByGlobals(const char* heading) {
    // Wrapping the heading in a QByteArray compares the characters; comparing two const char
    // pointers would compare addresses. The texts must match the headings in kSections exactly, or
    // the section keeps its own parameters while the globals are on.
    return QByteArray(heading) == "LFO 2" || QByteArray(heading) == "ASR 2";
}

// Old form: five raw bytes a line. A number 10 or 13 split its line there,
// so lines of any other length are refused rather than read as favourites.
FavouritesRead readOldForm(const QByteArray& data) {
    // One byte holds 0 to 255, so this form has no way to express the higher catalogue numbers
    // such as 300.
    FavouritesRead read;
    read.oldForm = true;
    // A file without a single '\n' is taken to end its lines with a bare '\r'.
    const char separator = data.contains('\n') ? '\n' : '\r';
    for (QByteArray line : data.split(separator)) {
        // With CRLF line ends the split leaves the '\r' behind, making five bytes into six. The
        // size is tested as well because a five-byte line may end in 13 as its last number, and
        // that byte has to stay.
        if (separator == '\n' && line.size() == 6 && line.endsWith('\r'))
            line.chop(1);
        // The line end after the last favourite yields an empty last piece, which is not counted
        // as refused.
        if (line.isEmpty())
            continue;
        // The numbers 2 3 10 5 7 with '\n' line ends arrive as two pieces of two bytes, 2 3 and 5
        // 7, and add two to the refused count.
        if (line.size() != 5) {
            ++read.refused;
            continue;
        }
        Favourite favourite{};
        // Plain char may be signed; without the cast the byte for 200 could become -56.
        for (int k = 0; k < 5; ++k)
            favourite[size_t(k)] = static_cast<unsigned char>(line[k]);
        read.favourites.push_back(favourite);
    }
    return read;
}

// Takes the lines already split by ReadFavourites. A bad line is counted and skipped, and the
// lines after it are still read.
FavouritesRead readNewForm(const QList<QByteArray>& lines) {
    FavouritesRead read;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        // simplified() turns tabs and runs of spaces into single spaces, so the split yields no
        // empty fields and extra spacing does not upset the count of five.
        const QList<QByteArray> fields = line.simplified().split(' ');
        Favourite favourite{};
        bool good = fields.size() == 5;
        // The loop stops at the first bad field. The half-filled favourite is then dropped, since
        // only a line that is still good is added.
        for (int k = 0; good && k < 5; ++k) {
            const int n = fields[k].toInt(&good);
            // Keeps the number a valid index into the LR_ arrays: 500 passes, 501 and -1 refuse
            // the line. A number in range but without a catalogue entry, such as 77, is accepted.
            good = good && n >= 0 && n < kCatalogueSize;
            favourite[size_t(k)] = n;
        }
        if (good)
            read.favourites.push_back(favourite);
        else
            ++read.refused;
    }
    return read;
}

// Joins the five labels with bars, left to right. The labels come from the LR_ arrays, so
// LoadVLYRLabels has to run before this for the names to appear.
QString favouriteCaption(const Favourite& favourite) {
    QStringList labels;
    for (int n : favourite)
        labels << Label(n);
    return labels.join(QStringLiteral(" | "));
}

} // namespace

// Copies the table into the LR_ arrays by parameter number. Slots without an entry keep their
// empty label and zero range.
void LoadVLYRLabels() {
    if (LoadVLAYLabels_OK)
        return;
    LoadVLAYLabels_OK = true;
    for (const Entry& entry : kCatalogue) {
        LR_Label[size_t(entry.number)] = QString::fromLatin1(entry.label);
        LR_Min[size_t(entry.number)] = entry.min;
        LR_Max[size_t(entry.number)] = entry.max;
    }
}

// The range test makes any 64-bit number acceptable here, including the -1 that the menus return
// for no choice.
QString Label(int64_t n) {
    return n >= 0 && n < kCatalogueSize ? LR_Label[size_t(n)] : QString();
}

QString FavouritesPath() {
    return Migration_Module::app_Pref_Path() + QString::fromLatin1(kFavouritesFile);
}

// The first line decides the parser: the exact header means decimal text, anything else the
// five-byte form. An empty file takes the second path and gives no favourites and no refused
// lines.
FavouritesRead ReadFavourites(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    QList<QByteArray> lines = data.split('\n');
    // Trimming removes the '\r' that a CRLF file leaves on the header; with it the comparison
    // would fail and the text would be read as raw bytes.
    if (!lines.isEmpty() && lines.front().trimmed() == kFavouritesHeader)
        return readNewForm(lines);
    // The whole data is passed on, not the split lines, because the older form may use a different
    // line end.
    return readOldForm(data);
}

// Writes the header and then lines such as "2 3 4 5 7", which readNewForm reads back unchanged for
// numbers from 0 to 500.
QByteArray FavouritesText(const Favourites& favourites) {
    QByteArray text = QByteArray(kFavouritesHeader) + '\n';
    for (const Favourite& favourite : favourites) {
        // The space goes before each number but the first, so a line has no blank at its end.
        for (size_t k = 0; k < favourite.size(); ++k)
            text += (k ? " " : "") + QByteArray::number(favourite[k]);
        text += '\n';
    }
    return text;
}

bool WriteFavourites(const QString& path, const Favourites& favourites) {
    return Platform::WriteFileAtomically(path, FavouritesText(favourites));
}

// A file read in the older form is stored in the newer one at the next "W", since writing knows no
// other form.
bool ReadWriteLayF(const QString& mode, Favourites& list) {
    if (mode == QLatin1String("R")) {
        // Replaces the list rather than adding to it, so a missing file leaves it empty and the
        // result is still true. The refused count and the form are not passed on.
        list = ReadFavourites(FavouritesPath()).favourites;
        return true;
    }
    if (mode == QLatin1String("W"))
        return WriteFavourites(FavouritesPath(), list);
    return true;
}

MenuTree LayFavMenu(const Favourites& list) {
    MenuTree tree;
    // Tags here are 1, 2 and 100 upwards, so -1 cannot be mistaken for a choice.
    tree.dismissed = -1;
    tree.entries.push_back(MenuEntry::Item(QStringLiteral("Add current configuration"), 1));
    if (OrganizeFavourites)
        tree.entries.push_back(MenuEntry::Item(QStringLiteral("Organize"), 2));
    tree.entries.push_back(MenuEntry::Separator());
    // Favourites start at 100 to stay clear of the command tags: the third favourite, i = 2, has
    // the tag 102. PopLayFav subtracts the same 100.
    for (size_t i = 0; i < list.size(); ++i)
        tree.entries.push_back(MenuEntry::Item(favouriteCaption(list[i]), 100 + int(i)));
    return tree;
}

// Returns a value only when a favourite was picked. Adding or organising changes the list in place
// and returns nothing, as does closing the menu; saving the changed list is left to the caller.
std::optional<Favourite> PopLayFav(int x, int y, Favourites& list) {
    const int chosen = LayFavMenu(list).Exec(nullptr, QPoint(x, y));
    if (chosen == 1) {
        // Stores a copy of the five current columns. Duplicates are not looked for, so adding
        // twice gives two equal entries.
        list.push_back(PARAMLAY);
    } else if (chosen == 2) {
        if (OrganizeFavourites)
            OrganizeFavourites(list);
    } else if (chosen >= 100 && size_t(chosen - 100) < list.size()) {
        return list[size_t(chosen - 100)];
    }
    return std::nullopt;
}

MenuTree LayParNoMenu(bool globalsOn) {
    // Captions come from the catalogue: fill it first so no entry is blank.
    LoadVLYRLabels();
    MenuTree tree;
    tree.dismissed = -1;
    // Builds one heading per section, with the parameter number itself as the tag of each item, so
    // the result of Exec needs no translation.
    for (const Section& section : kSections) {
        MenuEntry heading = MenuEntry::Heading(QString::fromLatin1(section.heading));
        if (globalsOn && replacedByGlobals(section.heading)) {
            // The tag equals the dismissed value, so picking this entry changes nothing for the
            // caller.
            heading.entries.push_back(MenuEntry::Item(QStringLiteral("Program GLB"), -1));
        } else {
            for (int n : section.numbers)
                heading.entries.push_back(MenuEntry::Item(Label(n), n));
        }
        tree.entries.push_back(std::move(heading));
    }
    return tree;
}

// The column argument is accepted but not used. The program is needed for its GlobalsON switch,
// which decides whether LFO 2 and ASR 2 list their parameters; a channel without an edit program
// throws.
int PopLayParNo(int channel, int, int x, int y) {
    const NQ1ProgClass* program = EditObjects::Read().program(channel);
    if (!program)
        throw std::out_of_range("no edit program on that MIDI channel");
    return LayParNoMenu(program->GlobalsON).Exec(nullptr, QPoint(x, y));
}

// Captions count from 1 and tags from 0: "Layer 1" returns 0. That is why dismissal is -1 here. A
// count of zero gives an empty menu.
MenuTree EditPOPMenu(int64_t layerCount) {
    MenuTree tree;
    tree.dismissed = -1;
    for (int64_t i = 0; i < layerCount; ++i)
        tree.entries.push_back(MenuEntry::Item(QStringLiteral("Layer %1").arg(i + 1), int(i)));
    return tree;
}

// The layer is counted from 0 and shown from 1. With neither callback set, the tree comes back
// without entries.
MenuTree EditMenu(int layer, const QByteArray& copyBuffer) {
    const QString name = QStringLiteral("Layer %1").arg(layer + 1);
    MenuTree tree;
    // The tags run from 1 to 4, so 0 is free to mean that nothing was chosen; PopUpEdit tests for
    // this value.
    tree.dismissed = 0;
    if (HandlerPopUpLayerEdit) {
        tree.entries.push_back(MenuEntry::Item(QStringLiteral("Copy ") + name, 1));
        // An empty buffer has nothing to paste: no entry rather than a blank one.
        if (!copyBuffer.isEmpty()) {
            // The caption takes the text at the start of the buffer: at most 20 bytes, cut at the
            // first zero byte if there is one.
            QByteArray copied = copyBuffer.left(20);
            const qsizetype end = copied.indexOf('\0');
            if (end >= 0)
                copied.truncate(end);
            tree.entries.push_back(
                MenuEntry::Item(QStringLiteral("Paste Layer ") + QString::fromLatin1(copied), 2));
        }
        tree.entries.push_back(MenuEntry::Item(QStringLiteral("Paste Layer From..."), 4));
    }
    if (InitializeLayer) {
        // The separator is added only when copy and paste entries stand above it, so the menu
        // never begins with a line.
        if (!tree.entries.empty())
            tree.entries.push_back(MenuEntry::Separator());
        tree.entries.push_back(MenuEntry::Item(QStringLiteral("Initialize ") + name, 3));
    }
    return tree;
}

// First asks for the layer, then opens that layer's edit menu at the same point. Throws when the
// channel has no edit program.
void PopUpEditPOP(int channel, int x, int y) {
    const NQ1ProgClass* program = EditObjects::Read().program(channel);
    if (!program)
        throw std::out_of_range("no edit program on that MIDI channel");
    const int chosen = EditPOPMenu(program->ProgramLayerNo).Exec(nullptr, QPoint(x, y));
    // Layer 0 is a valid choice, hence >= 0; only the dismissed value -1 ends here.
    if (chosen >= 0)
        PopUpEdit(channel, chosen, x, y);
}

// Choice 3 goes to InitializeLayer and choices 1, 2 and 4 go to HandlerPopUpLayerEdit. Both
// callbacks are tested again before the call, because calling an empty std::function throws.
void PopUpEdit(int channel, int layer, int x, int y) {
    // Asked only when someone offers the copy buffers: no log line otherwise.
    const QByteArray buffer = Commands::IsBound(Commands::Names::CopyBuffer)
                                  ? Commands::Call(Commands::Names::CopyBuffer, 'L').value_or(QByteArray())
                                  : QByteArray();
    const int choice = EditMenu(layer, buffer).Exec(nullptr, QPoint(x, y));
    if (choice == 3) {
        if (InitializeLayer)
            InitializeLayer(channel, layer);
    } else if (choice != 0 && HandlerPopUpLayerEdit) {
        HandlerPopUpLayerEdit(channel, layer, choice);
    }
}

} // namespace GEN_StrLayer_Module
