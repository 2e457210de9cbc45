#pragma once

#include "model/StoredImage.h"

// A stored song: its 20-byte name, then its data as the instrument keeps it.
class ObjSongClass : public StoredObject {
public:
    ObjSongClass();

    // "Bad" when there is no name, else empty.
    QByteArray OKN() const;
    // "Bad" unless the image holds song data (more than 100 bytes), else empty.
    QByteArray OKD() const;
    // A name-only song is made when the song is empty.
    void ReName(const QByteArray& name) override;

protected:
    bool Sendable() const override { return OKD().isEmpty(); }

protected:
};
