#include "editors/effects/FXChainClass.h"

#include "model/RecordText.h"
#include "model/StoredObjectLookup.h"

#include <algorithm>

FXChainClass::FXChainClass() : DAT_C(kBlockSize) {
    for (MemoryBlock& box : DAT_X)
        box = MemoryBlock(kBlockSize);
}

QByteArray FXChainClass::ChainName() const {
    if (Chain.size() < 20)
        return {};
    const QByteArray field = Chain.left(20);
    const int zero = field.indexOf('\0');
    return zero < 0 ? field : field.left(zero);
}

QByteArray FXChainClass::Format_FXC(int number) const {
    if (Chain.isEmpty())
        return {};
    const QByteArray digits = RecordText::Digits(number, 4);
    QByteArray text = "FX***Data>" + digits + "FXCh*Data>" + Chain + "<FXCh*Data";
    const int64_t boxes = std::clamp<int64_t>(NoOfBoxes, 0, kBoxes);
    for (int i = 0; i < boxes; ++i) {
        const QByteArray& box = ChainBox[size_t(i)];
        if (box.isEmpty())
            continue;
        const QByteArray two = RecordText::Digits(i, 2);
        text += "FXBX*Data>" + two + box + "<FXBX*Data" + two;
    }
    return text + "<FX***Data" + digits;
}

QByteArray FXChainClass::FXBOXNAME(int64_t n) const {
    const int64_t at = kBoxNumbers + 2 * n;
    if (n < 0 || n >= kBoxes || at + 1 >= DAT_C.size())
        return {};
    return StoredObjectLookup::PresetName(DAT_C.uint16BE(at)).value_or(QByteArray());
}
