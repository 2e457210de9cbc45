#pragma once

#include "model/StoredImage.h"

// A stored keymap: its 20-byte name, then its data as the instrument keeps it.
class ObjKeyMapClass : public StoredObject {
public:
    ObjKeyMapClass();

protected:
};
