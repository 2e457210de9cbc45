#include "model/ObjKeyMapClass.h"


const StoredKind ObjKeyMapClass::kKind = {"KeyM*Dat*>", "<KeyM*Dat*", 133, "Keymap: "};

ObjKeyMapClass::ObjKeyMapClass() : StoredObject(kKind) {}
