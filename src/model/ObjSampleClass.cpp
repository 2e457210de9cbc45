#include "model/ObjSampleClass.h"


const StoredKind ObjSampleClass::kKind = {"Samp*Dat*>", "<Samp*Dat*", 158, "Sample Setting: "};

ObjSampleClass::ObjSampleClass() : StoredObject(kKind) {}
