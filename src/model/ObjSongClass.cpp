#include "model/ObjSongClass.h"

#include "files/NQ1Class.h"

const StoredKind ObjSongClass::kKind = {"Song*Dat*>", "<Song*Dat*", 112, "Song: "};

ObjSongClass::ObjSongClass() : StoredObject(kKind) {}

StoredImage* ObjSongClass::StoreTwin(NQ1Class& store, int64_t number) const {
    return store.At(store.Song, number);
}

QByteArray ObjSongClass::OKN() const {
    return DATA.size() == 0 ? QByteArray("Bad") : QByteArray();
}

QByteArray ObjSongClass::OKD() const {
    return DATA.size() <= 100 ? QByteArray("Bad") : QByteArray();
}

void ObjSongClass::ReName(const QByteArray& name) {
    if (DATA.size() == 0)
        DATA = MemoryBlock(20);
    StoredObject::ReName(name);
}
