#pragma once

#include "model/StoredImage.h"

// A stored intonation table: its 20-byte name, then its data as the instrument keeps it.
class ObjPatIntClass : public StoredObject {
public:
    ObjPatIntClass();

protected:
};
