/*
 * Resolves a constant row set to live controls and writes it to them in passes. Each list of
 * pointers is filled in the order of its span in the set, so pointer i belongs to entry i in the
 * later loops. All three lists are complete before the first write, which is what keeps a failed
 * lookup from leaving a page half set up.
 */
#include "params/ControlRows.h"

#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace ControlRows {

namespace {

const char* tableName(Table table) {
    switch (table) {
    case Table::Layer:
        return "layer";
    case Table::Common:
        return "program-common";
    case Table::Organ:
        return "organ";
    case Table::Master:
        return "global";
    case Table::Fm:
        return "FM";
    case Table::FmInput:
        return "FM input";
    }
    return "?";
}

// An empty ControlAt takes the same path as a null result, so both end in std::out_of_range naming
// the table and index.
VtXVirPRGCont& lookUp(const ControlAt& controlAt, Table table, int index) {
    VtXVirPRGCont* control = controlAt ? controlAt(table, index) : nullptr;
    if (!control)
        throw std::out_of_range(std::string("no ") + tableName(table) + " control at index " +
                                std::to_string(index));
    return *control;
}

} // namespace

void ApplyRows(const RowSet& set, const ControlAt& controlAt) {
    std::vector<VtXVirPRGCont*> rows;
    rows.reserve(set.rows.size());
    for (const Row& row : set.rows)
        rows.push_back(&lookUp(controlAt, row.table, row.index));
    std::vector<VtXVirPRGCont*> knobs;
    for (const KnobStyle& style : set.knobStyles)
        knobs.push_back(&lookUp(controlAt, style.table, style.index));
    std::vector<VtXVirPRGCont*> addressed;
    for (const EditAddress& address : set.addresses)
        addressed.push_back(&lookUp(controlAt, address.table, address.index));

    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = set.rows[i];
        rows[i]->InitBounds(row.left, row.top, row.width, row.height, row.visible, row.backStyle);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = set.rows[i];
        // The caption is read one byte per character as Latin-1, so row tables need Latin-1 bytes
        // for accented letters.
        rows[i]->InitParams(row.xIndex, QString::fromLatin1(row.caption), row.domainType, row.min, row.max,
                            row.domain, kUnused, row.paramType, row.param, row.group, kXPM);
        if (row.mixP >= 0)
            rows[i]->MixP = row.mixP;
        // The flag is only ever switched on here: a row with false leaves what the control already
        // had.
        if (row.blockDragSend)
            rows[i]->BlockDragSend = true;
        rows[i]->SetOwnerRoute(OwnerRoute(row));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = set.rows[i];
        rows[i]->InitApear(row.cntType, row.valueLabWidth, row.align, row.hasBevel, row.hasCaption,
                           row.sliderSize);
    }
    // If two styles name the same control, the later one wins.
    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i]->KnobType = set.knobStyles[i].knobType;
    for (size_t i = 0; i < addressed.size(); ++i) {
        const EditAddress& address = set.addresses[i];
        addressed[i]->NRPN_s = address.s;
        addressed[i]->NRPN_i = address.i;
        addressed[i]->NRPN_p = address.p;
    }
}

} // namespace ControlRows
