/*
 * Gives a layer parameter its control kind, bevel and label width from a table, loads the
 * parameter's value for each layer of a channel, and shifts a group of layers together. PrepareMix
 * sets the look and range, runs Init and then fills lmValue from the edit view. SetGroups takes a
 * snapshot of those values and of the control's own value, and GroupChange reports the snapshot
 * moved by the distance travelled since. SetGroups therefore has to run before the GroupChange
 * calls that rely on it.
 */
#include "ui/widgets/values/ParameterLAYM.h"

#include "ui/widgets/WidgetProviders.h"

namespace {

// With no caption drawn, a value box with Align 0 sits at the top, so presses above y 14 must
// count as hits on it.
ParameterControl::Rules laymRules() {
    ParameterControl::Rules r;
    r.noCaption = true;
    r.boxIgnoresCaptionStrip = false;
    r.centredBox = true;
    r.fieldTopAlign0 = true;
    return r;
}

// The range first..last is inclusive, and kind holds a ParameterControl::Kind number.
struct Presentation {
    int first, last;
    int64_t kind;
    bool bevel;
    int64_t width;
};

// How each layer parameter is shown, by parameter number.
constexpr Presentation kPresentations[] = {
    {0, 1, 0, false, 170},     {2, 2, 5, true, 60},       {3, 3, 5, true, 80},
    {4, 4, 5, true, 70},       {5, 5, 0, false, 120},     {6, 6, 1, false, 120},
    {7, 7, 5, true, 60},       {8, 9, 0, false, 120},     {10, 12, 0, false, 60},
    {13, 13, 0, false, 70},    {14, 14, 0, false, 120},   {15, 16, 3, true, 60},
    {17, 17, 0, false, 120},   {18, 18, 0, false, 80},    {19, 20, 3, true, 35},
    {21, 27, 1, false, 120},   {28, 40, 3, true, 55},     {41, 42, 0, true, 65},
    {43, 43, 0, true, 50},     {44, 57, 3, true, 55},     {58, 58, 0, true, 65},
    {59, 59, 0, true, 50},     {60, 73, 3, true, 55},     {74, 74, 0, true, 65},
    {75, 75, 0, true, 50},     {76, 76, 3, true, 50},     {79, 80, 3, true, 40},
    {83, 85, 0, false, 100},   {86, 86, 0, true, 110},    {87, 87, 0, true, 72},
    {88, 90, 3, true, 55},     {91, 91, 0, true, 110},    {92, 92, 0, true, 72},
    {93, 95, 3, true, 55},     {96, 97, 3, true, 60},     {98, 99, 0, false, 120},
    {100, 100, 3, true, 50},   {101, 102, 3, true, 60},   {103, 104, 0, false, 120},
    {105, 105, 3, true, 50},   {106, 107, 0, true, 40},   {112, 119, 0, false, 130},
    {120, 123, 0, false, 120}, {124, 135, 3, true, 80},   {136, 139, 0, false, 120},
    {140, 143, 3, true, 80},   {144, 144, 5, true, 55},   {210, 210, 5, true, 90},
    {211, 211, 5, true, 50},   {212, 212, 0, false, 100}, {213, 213, 5, true, 55},
    {214, 214, 0, false, 100}, {215, 216, 5, true, 50},   {217, 217, 0, false, 100},
    {218, 219, 5, true, 50},   {220, 220, 5, true, 90},   {221, 221, 5, true, 50},
    {222, 222, 0, false, 100}, {223, 223, 5, true, 55},   {224, 224, 0, false, 100},
    {225, 226, 5, true, 50},   {227, 227, 0, false, 100}, {228, 228, 5, true, 55},
    {277, 277, 0, false, 150}, {278, 279, 3, true, 40},   {280, 280, 0, false, 150},
    {281, 281, 0, false, 100}, {282, 283, 0, true, 130},  {290, 291, 0, true, 40},
    {292, 293, 0, true, 60},   {300, 300, 0, true, 60},   {301, 301, 0, false, 80},
    {320, 320, 0, false, 100}, {323, 323, 3, true, 40},   {325, 325, 0, false, 80},
    {326, 326, 3, true, 40},
};

// Parameters whose value is loaded per layer by PrepareMix without a rule of their own.
bool loadsPlainly(int64_t n) {
    // Bounds are inclusive. A number may have a presentation and still be missing here: 218 falls
    // between 217 and 219, so its value loads only when its entry is ruled.
    const std::pair<int, int> ranges[] = {
        {0, 76},    {79, 80},   {83, 90},   {96, 100},  {106, 107}, {112, 144}, {210, 217}, {219, 228},
        {275, 275}, {277, 277}, {280, 283}, {290, 293}, {300, 301}, {320, 320}, {323, 323}, {325, 326}};
    for (auto [lo, hi] : ranges)
        if (n >= lo && n <= hi)
            return true;
    return false;
}

} // namespace

ParameterLAYM::ParameterLAYM(QWidget* parent) : ParameterControl(laymRules(), parent) {}

void ParameterLAYM::Init() {
    nValue = -999;
    // Must precede the base Init, which lays the control out for the CntType chosen here.
    SetParLayControl();
    ParameterControl::Init();
}

// A parameter without a table row, such as 77, keeps the CntType, HasBevel and ValueLabWidth it
// already had.
void ParameterLAYM::SetParLayControl() {
    for (const Presentation& p : kPresentations)
        if (ParamType >= p.first && ParamType <= p.last) {
            CntType = p.kind;
            HasBevel = p.bevel;
            ValueLabWidth = p.width;
            break;
        }
    // The table holds no slider kinds, so this catches a slider kind set beforehand on a parameter
    // without a row.
    if (CntType == SliderH || CntType == SliderV)
        CntType = Knob;
}

void ParameterLAYM::afterStep() {
    if (Domain != 0) {
        emit ValueChanged(mValue);
        return;
    }
    if (ParamType == 300)
        return;
    // Adjusted before the report, so that the stored and the reported value agree.
    mValue = SkipSourceGap(ParamType, mValue);
    emit ValueChanged(mValue);
}

void ParameterLAYM::SetGroups() {
    std::copy(lmValue.begin(), lmValue.begin() + 32, HSMem.begin());
    HSMemX = mValue;
}

// Works from the snapshot rather than the last result, so layers stopped at a limit regain their
// spacing. With Max 127, a layer at 120 and the control going from 60 to 70, the layer gets 127;
// back at 65 it gets 125. Neither lmValue nor the snapshot changes here.
void ParameterLAYM::GroupChange() {
    QVector<int64_t> values(32);
    for (int i = 0; i < 32; ++i) {
        int64_t v = HSMem[size_t(i)] + (mValue - HSMemX);
        if (v > Max)
            v = Max;
        if (v < Min)
            v = Min;
        values[i] = v;
    }
    emit GroupChanged(values);
    reDraw(false);
}

void ParameterLAYM::PrepareMix(int channel, int lastLayer) {
    SetParLayControl();
    if (CatalogueRange) {
        const auto [min, max] = CatalogueRange(ParamType);
        SetMinMax(min, max, false);
    }
    Init();
    // Only the edit programs and layers that exist are read; a layer that
    // holds nothing for the parameter leaves the layers after it to load.
    const WidgetEditView* edits = WidgetProviders::Edits;
    if (!edits || channel < 0 || channel >= 16)
        return;
    // lastLayer is inclusive, so index 32 can be written too, although the group methods use only
    // 0 to 31.
    const int last = std::min(lastLayer, 32);
    for (int i = 0; i <= last; ++i) {
        const auto entry = edits->MixEntry(channel, i, ParamType);
        if (!entry)
            continue;
        // Min and Max belong to the whole control: an entry's range replaces the catalogue's, and
        // the last layer that brings one wins.
        if (entry->range)
            SetMinMax(entry->range->first, entry->range->second, false);
        if (entry->ruled || loadsPlainly(ParamType))
            lmValue[size_t(i)] = entry->value;
    }
}

void ParameterLAYM::PopCnt() {
    openValueEntry(QStringLiteral("LMX"), ParamType);
}
