#include "model/ObjSampleClass.h"

#include "files/NQ1Class.h"

const StoredKind ObjSampleClass::kKind = {"Samp*Dat*>", "<Samp*Dat*", 158, "Sample Setting: "};

ObjSampleClass::ObjSampleClass() : StoredObject(kKind) {}

StoredImage* ObjSampleClass::StoreTwin(NQ1Class& store, int64_t number) const {
    return store.At(store.Sample, number);
}
