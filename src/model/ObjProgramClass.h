#pragma once

#include "model/StoredImage.h"

// A stored program: its 20-byte name followed by the object's bytes as the
// instrument's object protocol carries them.
class ObjProgramClass : public StoredImage {
public:
    ObjProgramClass() = default;
};
