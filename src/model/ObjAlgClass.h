#pragma once

#include "model/StoredImage.h"

// A stored DSP algorithm: 24 bytes as the object protocol carries them, with
// no name of their own.
class ObjAlgClass : public StoredImage {
public:
    ObjAlgClass() = default;

    QByteArray Name() const override { return "Alg"; }
    void ReName(const QByteArray&) override {}
    // 24 bytes are taken as they are; anything else is an older packed image.
    void CopyFrom(const MemoryBlock& source) override;
    // The name is ignored: the image is the data alone.
    void PUT(const MemoryBlock& data, const QByteArray& name) override;
    // The image becomes the 7-bit unpacked source.
    void Import_Old(const MemoryBlock& packed);
};
