#pragma once

#include <cstdint>

class STCollection;
namespace Platform {
class StepProgress;
}

// Where-used searches over the object store: which multis play a program,
// which programs use an effect chain, which programs run an algorithm. Each
// search appends one line per reference, "0012  Split Bass:  Zone 3", in
// ascending object number. The first search of a kind reads every stored
// object into a table of references and steps the bar (one step per 16
// numbers); later searches read the table, whose rows follow each change of
// the store, and leave the bar alone. Number 0 asks nothing.
namespace Property_Module {

void FindProgamInSetups(int64_t program, STCollection& lines, Platform::StepProgress* bar = nullptr);
void FindFXChainInPrograms(int64_t chain, STCollection& lines, Platform::StepProgress* bar = nullptr);
void FindAlgInPrograms(int64_t algorithm, STCollection& lines, Platform::StepProgress* bar = nullptr);

// A usage display's Refresh: the next search of that kind builds its table anew.
void ResetProgamInSetups();
void ResetFXChainInPrograms();
void ResetAlgInPrograms();

} // namespace Property_Module
