#include "model/ObjArpClass.h"

ObjArpClass::ObjArpClass() : StoredObject(ObjectKinds::Of(ObjectType::ArpPreset)) {}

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
