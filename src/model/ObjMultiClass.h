#pragma once

#include "model/StoredImage.h"

// A stored multi: its 20-byte name followed by the object's bytes as the
// instrument's object protocol carries them.
class ObjMultiClass : public StoredImage {
public:
    ObjMultiClass() = default;
};
