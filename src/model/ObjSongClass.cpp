/*
 * Ties songs to their kind row and tells a usable song by image size alone.
 */
#include "model/ObjSongClass.h"

ObjSongClass::ObjSongClass() : StoredObject(ObjectKinds::Of(ObjectType::Song)) {}

QByteArray ObjSongClass::OKN() const {
    return DATA.size() == 0 ? QByteArray("Bad") : QByteArray();
}

QByteArray ObjSongClass::OKD() const {
    // Exactly 100 bytes is still "Bad"; 101 passes.
    return DATA.size() <= 100 ? QByteArray("Bad") : QByteArray();
}

void ObjSongClass::ReName(const QByteArray& name) {
    if (DATA.size() == 0)
        DATA = MemoryBlock(20);
    StoredObject::ReName(name);
}
