#include "ui/widgets/values/ParameterLAY.h"

#include "ui/widgets/WidgetProviders.h"

namespace {

ParameterControl::Rules layRules() {
    ParameterControl::Rules r;
    r.boxUnderCaptionCentred = true;
    return r;
}

bool keymapHoldsData(int64_t n) {
    if (ParameterControl::KeymapHoldsData)
        return ParameterControl::KeymapHoldsData(n);
    const WidgetStore* store = WidgetProviders::Store;
    return store && store->HoldsData(WidgetStore::Kind::KeyMap, n);
}

} // namespace

ParameterLAY::ParameterLAY(QWidget* parent) : ParameterControl(layRules(), parent) {}

void ParameterLAY::afterStep() {
    if (Domain != 0) {
        ParameterControl::afterStep();
        return;
    }
    if (ParamType == 300)
        return; // the algorithm number is chosen elsewhere: stored, not reported
    if (ParamType == 0 || ParamType == 1) {
        // A keymap with data is shown by the owner's answer; an empty one here.
        emit ValueChanged(mValue);
        if (!keymapHoldsData(mValue))
            reDraw(false);
        return;
    }
    mValue = SkipSourceGap(ParamType, mValue);
    ParameterControl::afterStep();
}

void ParameterLAY::PopCnt() {
    openValueEntry(QStringLiteral("LMX"), ParamType);
}
