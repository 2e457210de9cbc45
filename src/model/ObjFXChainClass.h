#pragma once

#include "model/StoredImage.h"

// A stored effect chain: its 20-byte name followed by the object's bytes as the
// instrument's object protocol carries them.
class ObjFXChainClass : public StoredImage {
public:
    ObjFXChainClass() = default;
};
