/*
 * Applies the RQ_BoundsModule rows of the organ page to the controls in the page tables. The
 * initializers reach their controls through controlAt, which maps a table and index to a pointer.
 * StartUp applies only the organ rows and then registers labels and rules; the rows for shared
 * layer and common controls have their own call.
 */
#include "editors/organ/RQ8_PageLayout.h"

#include "editors/organ/RQ8_Module.h"
#include "editors/organ/RQ8_ModuleText.h"
#include "params/ControlRows.h"
#include "params/New_ProgramModule.h"
#include "params/RQ_BoundsModule.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

namespace RQ8_PageLayout {
namespace {

// Returns null for an index outside the table, an empty cell, or the master and FM tables, which
// the organ page does not use. The pointer is borrowed; the table keeps ownership.
VtXVirPRGCont* controlAt(ControlRows::Table table, int index) {
    using T = ControlRows::Table;
    const auto pick = [index](auto& cells) -> VtXVirPRGCont* {
        return index >= 0 && size_t(index) < cells.size() ? cells[size_t(index)].get() : nullptr;
    };
    switch (table) {
    case T::Layer:
        return pick(New_ProgramModule::VTXLAY);
    case T::Common:
        return pick(New_ProgramModule::VTXCOM);
    case T::Organ:
        return pick(New_ProgramModule::VTXRQ8);
    case T::Master:
    case T::Fm:
    case T::FmInput:
        break;
    }
    return nullptr;
}

} // namespace

void ApplyOrganRows() {
    RQ_BoundsModule::Initialize_rq_DrawBars(controlAt);
    RQ_BoundsModule::Initialize_rq_Perc(controlAt);
    RQ_BoundsModule::Initialize_rq_EQ(controlAt);
    RQ_BoundsModule::Initialize_rq_Misc(controlAt);
}

void ApplySharedRows() {
    RQ_BoundsModule::Initialize_rq_ToneWheel(controlAt);
    RQ_BoundsModule::Initialize_rq_Output(controlAt);
    RQ_BoundsModule::Initialize_rq_DSP(controlAt);
}

void StartUp() {
    ApplyOrganRows();
    RQ8_Module::RegisterLabels();
    RQ8_Module::RegisterWithPageTables();
}

} // namespace RQ8_PageLayout
