#include "model/ObjPatShiftClass.h"

#include "files/NQ1Class.h"

const StoredKind ObjPatShiftClass::kKind = {"PatS*Dat*>", "<PatS*Dat*", 163, "Shift Pattern: "};

ObjPatShiftClass::ObjPatShiftClass() : StoredObject(kKind) {}

StoredImage* ObjPatShiftClass::StoreTwin(NQ1Class& store, int64_t number) const {
    return store.At(store.Patt_Shift, number);
}
