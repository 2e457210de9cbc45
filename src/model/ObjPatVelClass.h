#pragma once

#include "model/StoredImage.h"

// A stored velocity pattern: its 20-byte name, then its data as the instrument keeps it.
class ObjPatVelClass : public StoredObject {
public:
    ObjPatVelClass();

protected:
};
