/*
 * Sets up the shared ParameterControl through a table of rules and adds its own storing of values
 * and reporting of steps.
 */
#include "ui/widgets/values/ParameterSTP.h"

namespace {

ParameterControl::Rules stpRules() {
    ParameterControl::Rules r;
    r.captionAlways = true;
    r.align2Yellow = false;
    r.knobHitTest = false;
    r.fieldHitTest = false;
    r.fieldCentredAlign0 = false;
    r.mouseUpAfterDrag = false;
    r.sliderTexts = true;
    r.putStores = false;
    r.wheelSearches = false;
    r.wheelNeedsArray = true;
    return r;
}

} // namespace

ParameterSTP::ParameterSTP(QWidget* parent) : ParameterControl(stpRules(), parent) {}

void ParameterSTP::SetValue(int64_t v) {
    // Taken even when v is below Min or already shown; those cases skip just the label and the
    // repaint.
    mValue = v;
    if (v < Min || v == nValue)
        return;
    nValue = v;
    if (CntType == Led)
        ValueLabel = v > 0 ? QStringLiteral("ON") : QStringLiteral("OFF");
    if (CntType != 6)
        reDraw(false);
}

void ParameterSTP::afterStep() {
    // Kinds -1 and 6 step without reporting.
    if (CntType != -1 && CntType != 6)
        emit ValueChanged(mValue);
}

void ParameterSTP::PopCnt() {
    openValueEntry(QStringLiteral("STP"), Index);
}
