/*
 * Converts the vibrato/chorus selector to and from controller values and finds which control-map
 * row carries an organ parameter on a channel's edit program. A lookup first asks
 * ControlMapCarries, then decodes the program's map into a temporary table and reads one row from
 * it. RegisterWithPageTables hands these rules to the program page tables through OrganHooks.
 */
#include "editors/organ/RQ8_Module.h"

#include "state/Declaration_Module.h"
#include "editors/organ/RQ8_ModuleText.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/OrganHooks.h"
#include "params/VPTClass.h"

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

// The bands surround the values VibChorSelect_set produces, so positions 1 to 5 survive the round
// trip: 3 becomes 75, which lies in 64..84 and reads back as 3. Values below 22 or above 127 read
// as 0.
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

bool ControlMapCarries(int parameter) {
    return parameter == 9 || parameter == 12 || (parameter >= 43 && parameter <= 46) ||
           (parameter >= 68 && parameter <= 70) || (parameter >= 72 && parameter <= 80);
}

std::optional<int> VP_RQ8_Map(int parameter) {
    return VP_RQ8_Map(Declaration_Module::CUR_CHANNEL, parameter);
}

namespace {

// The program's control map as its table decodes it, read afresh so that
// it is never older than the program.
VPTClass controlMapOf(int channel) {
    VPTClass table;
    const auto& program = Program_Banks_Module::NQ1EDIT.at(static_cast<size_t>(channel));
    if (program)
        table.Decode_VP(program->DAT_VPS);
    else
        table.Set_RQ8_Map();
    return table;
}

} // namespace

// The check also keeps the index within 9..80 before RQ8_Control is read.
std::optional<int> VP_RQ8_Map(int channel, int parameter) {
    if (!ControlMapCarries(parameter))
        return std::nullopt;
    return controlMapOf(channel).RQ8_Control[static_cast<size_t>(parameter)];
}

std::optional<int> VP_RQ8_Entry(int channel, int parameter) {
    if (!ControlMapCarries(parameter))
        return std::nullopt;
    return controlMapOf(channel).RQ8_Entry(parameter);
}

void RegisterWithPageTables() {
    // Static because OrganHooks keeps only the table's address.
    static const OrganHooks::Table table{
        .vibChorSelectSet = VibChorSelect_set,
        .vibChorSelectGet = VibChorSelect_get,
        .controlMapCarries = ControlMapCarries,
        // A default row holds no entry of this parameter, or another control's.
        .controlMapRow = VP_RQ8_Entry,
        .valueMenu = PopMenuRQ8Par,
    };
    OrganHooks::Registered = &table;
}

} // namespace RQ8_Module
