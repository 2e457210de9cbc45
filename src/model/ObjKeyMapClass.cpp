#include "model/ObjKeyMapClass.h"

#include "files/NQ1Class.h"

const StoredKind ObjKeyMapClass::kKind = {"KeyM*Dat*>", "<KeyM*Dat*", 133, "Keymap: "};

ObjKeyMapClass::ObjKeyMapClass() : StoredObject(kKind) {}

StoredImage* ObjKeyMapClass::StoreTwin(NQ1Class& store, int64_t number) const {
    return store.At(store.KeyMap, number);
}
