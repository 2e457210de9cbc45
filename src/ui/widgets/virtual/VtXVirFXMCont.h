#pragma once

#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QString>

#include <cstdint>

// The window-less control of the effect-modulation page: each of the five
// fields of a modulation row (effect box, box parameter, adjust, source,
// depth), bound to one parameter of an effect algorithm. Everything but the
// depth field's ranges and the value pop-up is the parameter control's own: record, set-up,
// stepping, input, routing to the domain owners, value texts, faces and the
// binding to the effect catalogue.
//
// Field kinds (Param_FXM): 501 box, 502 parameter, 503 adjust, 504 source, 505 depth.
class VtXVirFXMCont : public VtXVirPRGCont {
public:
    VtXVirFXMCont();

    // This kind's names of shared fields.
    int64_t& Param_FXM = Param;
    int64_t& Unit_type_FXM = Unit_type;
    int64_t& Display_Type_FXM = Display_Type;

    // The range, with the depth field's own ranges for some parameter types:
    // display 49 / unit 0 gives -104..104, 47 / 2 gives -127..127, 90 / 26
    // caps the top at 78.
    virtual void SET_MinMax(int64_t a, int64_t b);
    // SET_MinMax, then the track geometry of the kind.
    void SetMinMax(int64_t a, int64_t b) override;
    void InitParams(int64_t xIndex, const QString& caption, int64_t domainCode, int64_t min, int64_t max,
                    int64_t subDomain, int64_t unused, int64_t paramType, int64_t param, int64_t group,
                    int64_t tag) override;
    void SetCont(int64_t xIndex, const QString& caption, int64_t min, int64_t max, int64_t domainCode,
                 int64_t group, int64_t s, int64_t i, int64_t p, int64_t param) override;

    // Binding to an effect parameter: the catalogue's range goes through the
    // depth field's ranges.
    void SetParamFXC(int64_t fx, int64_t pm) override;
    void MFX_SetParam_X(int64_t fx, int64_t pm) override;
    // A fresh face on the metal, the parameter bound, and the kind its range
    // calls for (a label button below 3 values, else a knob; caption only in
    // modulation mode).
    virtual void InitializeFXM(int64_t fx, int64_t pm);
    virtual void SetParamFXM(int64_t fx, int64_t pm);
    // A modulation field offers no value-entry pop-up: Enter, Return and
    // clicks on its value text do nothing.
    void CEXE_PopCnt(int64_t, int64_t, int64_t, int64_t) override {}
    // This kind's tick scale has nine rectangles, the third one too.
    void Indic_SliderNQ2V(int64_t trackLength) override;
};
