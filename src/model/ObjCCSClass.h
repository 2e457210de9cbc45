#pragma once

#include "model/StoredImage.h"

#include <QByteArray>

// A stored CC-sequence preset (type 174): its 20-byte name, then its
// CC-sequencer block (228 + 16 N bytes for N steps).
class ObjCCSClass : public StoredObject {
public:
    ObjCCSClass();

    // The chooser's third column: "CLASSIC", "STEP. SEQ: " and byte 71, "'" when empty.
    QByteArray getMode() const;
    // Whether an image read from a file or the instrument holds a whole preset:
    // the name, and a block of at most 64 steps that is all there.
    static bool Fits(const MemoryBlock& image);
    // Reads the record of this kind back: between the opening tag with its
    // four digits and the closing tag with the same digits; a record that is
    // not closed so changes nothing.
    void U_Format_ME(const QByteArray& text);
    // Installs the preset's block in the edit program of channel (a zone's:
    // of the zone's number); false (nothing installed) when the preset does
    // not hold a whole block.
    bool DisplayCCSPreset(int channel) const;
};
