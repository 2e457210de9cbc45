#include "model/ObjPatVelClass.h"

#include "files/NQ1Class.h"

const StoredKind ObjPatVelClass::kKind = {"PatV*Dat*>", "<PatV*Dat*", 164, "Velocity Pattern: "};

ObjPatVelClass::ObjPatVelClass() : StoredObject(kKind) {}

StoredImage* ObjPatVelClass::StoreTwin(NQ1Class& store, int64_t number) const {
    return store.At(store.Patt_Vel, number);
}
