#pragma once

#include "model/StoredImage.h"

// A stored shift pattern: its 20-byte name, then its data as the instrument keeps it.
class ObjPatShiftClass : public StoredObject {
public:
    ObjPatShiftClass();

protected:
};
