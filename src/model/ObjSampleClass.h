#pragma once

#include "model/StoredImage.h"

// A stored sample setting: its 20-byte name, then its data as the instrument keeps it.
class ObjSampleClass : public StoredObject {
public:
    ObjSampleClass();

protected:
};
