#pragma once

#include "model/StoredImage.h"

// A stored CC-sequencer preset: its 20-byte name followed by the object's bytes as the
// instrument's object protocol carries them.
class ObjCCSClass : public StoredImage {
public:
    ObjCCSClass() = default;
};
