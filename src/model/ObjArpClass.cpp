#include "model/ObjArpClass.h"

#include "files/NQ1Class.h"

const StoredKind ObjArpClass::kKind = {"Arp *Dat*>", "<Arp *Dat*", 168, "Arp Preset: "};

ObjArpClass::ObjArpClass() : StoredObject(kKind) {}

StoredImage* ObjArpClass::StoreTwin(NQ1Class& store, int64_t number) const {
    return store.At(store.Arp_Obj, number);
}

QByteArray ObjArpClass::getMode() const {
    if (DATA.size() == 0)
        return "'";
    // The data part is laid out as a program's arpeggiator segment.
    switch (DATA.byteAt(61)) {
    case 0:
        return "CLASSIC";
    case 1:
        return "STEP. SEQ: " + QByteArray::number(DATA.byteAt(71));
    default:
        return {};
    }
}
