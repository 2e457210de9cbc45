#pragma once

#include "model/StoredImage.h"

// A stored arpeggiator preset: its 20-byte name, then its data as the instrument keeps it.
class ObjArpClass : public StoredObject {
public:
    ObjArpClass();

    // "CLASSIC", "STEP. SEQ: " and the step count, "'" when empty.
    QByteArray getMode() const;

protected:
};
