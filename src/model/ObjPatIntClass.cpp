#include "model/ObjPatIntClass.h"


const StoredKind ObjPatIntClass::kKind = {"IntT*Dat*>", "<IntT*Dat*", 103, "Intonation Table: "};

ObjPatIntClass::ObjPatIntClass() : StoredObject(kKind) {}
