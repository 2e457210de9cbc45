#pragma once

#include "model/StoredImage.h"

// A stored effect preset: its 20-byte name followed by the object's bytes as the
// instrument's object protocol carries them.
class ObjFXPresetClass : public StoredImage {
public:
    ObjFXPresetClass() = default;
};
