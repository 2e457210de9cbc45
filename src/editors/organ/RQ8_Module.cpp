#include "editors/organ/RQ8_Module.h"

#include "app/Declaration_Module.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"

namespace RQ8_Module {

int64_t VibChorSelect_set(int64_t position) {
    switch (position) {
    case 1:
        return 25;
    case 2:
        return 50;
    case 3:
        return 75;
    case 4:
        return 100;
    case 5:
        return 127;
    default:
        return 0;
    }
}

int64_t VibChorSelect_get(int64_t value) {
    if (value < 22 || value >= 128)
        return 0;
    if (value <= 42)
        return 1;
    if (value <= 63)
        return 2;
    if (value <= 84)
        return 3;
    if (value <= 105)
        return 4;
    return 5;
}

namespace {

// Organ parameter, its default row, and the control number that moves it to
// the row carrying that number.
struct MapRow {
    int parameter;
    int defaultRow;
    int control;
};
constexpr MapRow kMap[] = {
    {72, 1, 6},   {73, 3, 13}, {74, 25, 22}, {75, 4, 23},  {76, 5, 24},  {77, 6, 25},
    {78, 7, 26},  {79, 8, 27}, {80, 9, 28},  {43, 17, 73}, {46, 15, 71}, {45, 14, 70},
    {44, 16, 72}, {9, 18, 88}, {68, 23, 94}, {69, 24, 95}, {70, 22, 93}, {12, 19, 90},
};

} // namespace

std::optional<int> VP_RQ8_Map(int parameter) {
    return VP_RQ8_Map(Declaration_Module::CUR_CHANNEL, parameter);
}

std::optional<int> VP_RQ8_Map(int channel, int parameter) {
    const MapRow* entry = nullptr;
    for (const MapRow& m : kMap)
        if (m.parameter == parameter)
            entry = &m;
    if (!entry)
        return std::nullopt;
    int row = entry->defaultRow;
    const auto& program = Program_Banks_Module::NQ1EDIT.at(static_cast<size_t>(channel));
    if (program) {
        const int64_t count = program->VP_Item_Count_VP();
        for (int64_t i = 0; i < count; ++i)
            if (program->VP_vp_control_id(i) == entry->control)
                row = static_cast<int>(i);
    }
    return row;
}

} // namespace RQ8_Module
