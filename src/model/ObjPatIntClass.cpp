#include "model/ObjPatIntClass.h"

#include "files/NQ1Class.h"

const StoredKind ObjPatIntClass::kKind = {"IntT*Dat*>", "<IntT*Dat*", 103, "Intonation Table: "};

ObjPatIntClass::ObjPatIntClass() : StoredObject(kKind) {}

StoredImage* ObjPatIntClass::StoreTwin(NQ1Class& store, int64_t number) const {
    return store.At(store.Patt_Int, number);
}
