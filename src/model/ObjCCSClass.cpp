#include "model/ObjCCSClass.h"

#include "state/Declaration_Module.h"
#include "model/CCS_Class.h"
#include "model/EditObjects.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjectKinds.h"
#include "model/RecordText.h"

namespace {
constexpr int kNameBytes = 20;
}

ObjCCSClass::ObjCCSClass() : StoredObject(ObjectKinds::Of(ObjectType::CCSPreset)) {}

QByteArray ObjCCSClass::getMode() const {
    if (DATA.size() == 0)
        return "'";
    if (DATA.size() <= 71)
        return {};
    switch (DATA.byteAt(61)) {
    case 0:
        return "CLASSIC";
    case 1:
        return "STEP. SEQ: " + QByteArray::number(DATA.byteAt(71));
    default:
        return {};
    }
}

bool ObjCCSClass::Fits(const MemoryBlock& image) {
    if (image.size() < kNameBytes + CCS_Class::BlockSize(1))
        return false;
    const int steps = image.byteAt(kNameBytes + CCS_Class::kStepCountByte);
    return steps >= 1 && steps <= CCS_Class::kMaxSteps && image.size() >= kNameBytes + CCS_Class::BlockSize(steps);
}

void ObjCCSClass::U_Format_ME(const QByteArray& text) {
    if (text.size() < RecordText::kShortestRecord)
        return;
    const ObjectKind& kind = Kind();
    const QByteArray open = kind.recordOpen;
    const qsizetype at = text.indexOf(open);
    if (at < 0 || at + open.size() + 4 > text.size())
        return;
    const QByteArray digits = text.mid(at + open.size(), 4);
    const qsizetype from = at + open.size() + 4;
    const qsizetype end = text.indexOf(QByteArray(kind.recordClose) + digits, from);
    if (end < 0)
        return;
    DATA = MemoryBlock::fromByteArray(text.mid(from, end - from));
}

bool ObjCCSClass::DisplayCCSPreset(int channel) const {
    NQ1ProgClass* program = EditObjects::Get().program(channel);
    if (!program || !Fits(DATA))
        return false;
    return program->CC_S->InstallPreset(DATA, channel);
}
