/*
 * Adjusts a range before the parameter control works with it. Set-up and binding both pass through
 * SET_MinMax, which replaces limits only for field kind 505 and three pairs of display and unit
 * type. It writes Min and Max itself, so callers hand these members, not their own arguments, on
 * to the base.
 */
#include "ui/widgets/virtual/VtXVirFXMCont.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/VirtualControlSkin.h"

VtXVirFXMCont::VtXVirFXMCont() = default;

void VtXVirFXMCont::SET_MinMax(int64_t a, int64_t b) {
    if (Param_FXM == 505) {
        if (Display_Type_FXM == 49 && Unit_type_FXM == 0) {
            a = -104;
            b = 104;
        } else if (Display_Type_FXM == 47 && Unit_type_FXM == 2) {
            a = -127;
            b = 127;
        } else if (Display_Type_FXM == 90 && Unit_type_FXM == 26) {
            // Only the top changes: 0..127 becomes 0..78, and the bottom stays as given.
            b = 78;
        }
    }
    Min = a;
    Max = b;
}

void VtXVirFXMCont::SetMinMax(int64_t a, int64_t b) {
    SET_MinMax(a, b);
    // Derives Offset, Range and SliderZone from the adjusted limits and clamps mValue to them.
    VtXVirPRGCont::SetMinMax(Min, Max);
}

void VtXVirFXMCont::InitParams(int64_t index, const QString& text, int64_t domainCode, int64_t min,
                               int64_t max, int64_t subDomain, int64_t unused, int64_t paramType,
                               int64_t param, int64_t group, int64_t tag) {
    // The range goes through SET_MinMax before the new field kind is stored.
    SET_MinMax(min, max);
    VtXVirPRGCont::InitParams(index, text, domainCode, Min, Max, subDomain, unused, paramType, param, group,
                              tag);
}

void VtXVirFXMCont::SetCont(int64_t index, const QString& text, int64_t min, int64_t max, int64_t domainCode,
                            int64_t group, int64_t s, int64_t i, int64_t p, int64_t param) {
    SET_MinMax(min, max);
    VtXVirPRGCont::SetCont(index, text, Min, Max, domainCode, group, s, i, p, param);
}

void VtXVirFXMCont::SetParamFXC(int64_t fx, int64_t pm) {
    VtXVirPRGCont::SetParamFXC(fx, pm);
    // Runs after the base has bound the parameter, so the limits go through the adjustment once
    // more.
    SET_MinMax(Min, Max);
}

void VtXVirFXMCont::MFX_SetParam_X(int64_t fx, int64_t pm) {
    VtXVirPRGCont::MFX_SetParam_X(fx, pm);
    SET_MinMax(Min, Max);
}

void VtXVirFXMCont::InitializeFXM(int64_t fx, int64_t pm) {
    InitializeFX(fx, pm);
}

void VtXVirFXMCont::SetParamFXM(int64_t fx, int64_t pm) {
    SetParamFXC(fx, pm);
}

void VtXVirFXMCont::Indic_SliderNQ2V(int64_t /*trackLength*/) {
    requireFace();
    // Takes SliderZone, not the argument, so SetMinMax must have set it for this kind first.
    VirtualControlSkin::PaintTickScale(ImageQ->graphics(), static_cast<int>(KnLeft), static_cast<int>(KnTop),
                                       static_cast<int>(SliderZone), false);
}
