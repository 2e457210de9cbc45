#pragma once

#include <QString>

class FXChainClass;

// Whether an edit object was received whole before it is written to a file.
namespace Check_Obj_Module {

// Why the effect chain cannot be saved (its block or a box did not arrive);
// the empty text when it is whole.
QString Check_FXChain(const FXChainClass* chain);

} // namespace Check_Obj_Module
