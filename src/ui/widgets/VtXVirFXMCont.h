#pragma once

#include "ui/widgets/VtXVirPRGCont.h"

#include <QString>

class Graphics;

#include <cstdint>
#include <optional>

// The window-less control of the effect-modulation page: each of the five
// fields of a modulation row (effect box, box parameter, adjust, source,
// depth), bound to one parameter of an effect algorithm. It shares the record,
// the set-up, the hosting and the routing to the domain owners of the
// parameter controls; what differs is its stepping, its value texts, its
// drawing and its binding to the effect catalogue, and the depth field's own
// ranges.
//
// Field kinds (Param_FXM): 501 box, 502 parameter, 503 adjust, 504 source, 505 depth.
class VtXVirFXMCont : public VtXVirPRGCont {
public:
    VtXVirFXMCont();

    // This kind's names of shared fields.
    int64_t& Param_FXM = Param;
    int64_t& Unit_type_FXM = Unit_type;
    int64_t& Display_Type_FXM = Display_Type;

    // ---- Range and set-up ---------------------------------------------------
    // The range, with the depth field's own ranges for some parameter types.
    virtual void SET_MinMax(int64_t a, int64_t b);
    // SET_MinMax, then the track geometry of the kind.
    void SetMinMax(int64_t a, int64_t b) override;
    void InitParams(int64_t xIndex, const QString& caption, int64_t domainCode, int64_t min, int64_t max,
                    int64_t subDomain, int64_t unused, int64_t paramType, int64_t param, int64_t group,
                    int64_t tag) override;
    void SetCont(int64_t xIndex, const QString& caption, int64_t min, int64_t max, int64_t domainCode,
                 int64_t group, int64_t s, int64_t i, int64_t p, int64_t param) override;

    // ---- Binding to an effect parameter --------------------------------------
    // A fresh face on the metal, the parameter bound, and the kind its range
    // calls for (a label button below 3 values, else a knob; caption only in
    // modulation mode).
    virtual void InitializeFXM(int64_t fx, int64_t pm);
    // Name, display and unit type and range of the parameter from the catalogue.
    virtual void SetParamFXM(int64_t fx, int64_t pm);
    void SetFXMOD(bool on) override;
    void MFX_SetParam_X(int64_t fx, int64_t pm) override;
    void MFX_SetParam_D(int64_t fx, int64_t pm) override;
    void InitFXR(int64_t box, int64_t index, int64_t width, int64_t height) override;
    int64_t FXM_Exceptions() override;

    // ---- Values --------------------------------------------------------------
    // A value from the model: shown, never reported.
    void SetValue(int64_t a, int64_t b, int64_t value);
    void SetValueVIR(int64_t a);
    // A value the user chose: reported when it lies in the range.
    void PutValue(int64_t a, int64_t b, int64_t value) override;
    // The typed-value pop-up is not offered by this control.
    void CEXE_PopCnt(int64_t, int64_t, int64_t, int64_t) {}

    // ---- Pointer, wheel, keys, focus -------------------------------------------
    bool EH_MouseDown(int64_t a, int64_t b, int64_t x, int64_t y) override;
    void EH_MouseDrag(int64_t a, int64_t b, int64_t x, int64_t y) override;
    void EH_MouseUp(int64_t a, int64_t b, int64_t x, int64_t y) override;
    void EH_MouseMove(int64_t a, int64_t b, int64_t x, int64_t y) override;
    // True when the control took the notch.
    bool EH_MouseWheel(int64_t a, int64_t b, int64_t x, int64_t y, int64_t delta) override;
    bool EH_KeyDown(int64_t a, int64_t b, const QString& key) override;
    void EH_GotFocus(int64_t a, int64_t b) override;
    void EH_LostFocus(int64_t a, int64_t b) override;
    bool ToggleValue(int64_t a, int64_t b) override;
    // One step; a step that would leave the range, or that is not reported, changes nothing.
    void Increment(int64_t a, int64_t b, int64_t step);
    void Increase(int64_t a, int64_t b, int64_t direction);
    // The next value with a label in the step's direction, within the range.
    void FindNext(int64_t a, int64_t b, int64_t start, int64_t step);
    int64_t GetValueK(int64_t x, int64_t y) const;
    int64_t GetValueV(int64_t y) const;
    int64_t GetValueH(int64_t x) const;
    void InFocus();
    void Outfocus();

    // ---- Value text ----------------------------------------------------------
    void SetValueFXF();
    void SetValueFXR() override;
    void ValueLab(const QString& text);
    void ValueLabFXF();
    void ValueLabFXR();
    QString ValueText(int64_t a, int64_t b) override;
    // The label of any value; empty when it has none.
    QString FindLabel(int64_t value) const;

    // ---- Drawing -------------------------------------------------------------
    std::shared_ptr<Picture> ImageX(int64_t a, int64_t b) override;
    void Repaint() override;
    void PaintLed();
    void PicUp();
    void PicDn();
    void PaintDrawBar() override;
    void PaintKnob_NQ2();
    void PaintSlidV_NQ2();
    void PaintSlidH_NQ2();
    void PaintKnob_TVO() {}
    void PaintKnob_TVL() {}
    void PaintKnob_TK3() {}
    void PaintSlidV_TVO() {}
    void PaintSlidV_TVL() {}
    void PaintSlidV_TK3() {}
    void PaintSlidH_TVO() {}
    void PaintSlidH_TVL() {}
    void PaintSlidH_TK3() {}
    std::shared_ptr<Picture> AddShadow(int64_t w, int64_t h, int64_t level, int64_t count,
                                       int64_t step) override;
    void Indic_SliderNQ2V(int64_t trackLength) override;
    void Indic_SliderCobV() override;
    void Indic_SliderTvoV() override;

private:
    // What the model holds for the control, after its range follows the model.
    std::optional<int64_t> readModel(int64_t a, int64_t b);
    // Reports v when the domain takes reports; false leaves the value alone.
    bool reportStep(int64_t a, int64_t b, int64_t v);
    void report(int64_t a, int64_t b, int64_t v);
    bool ledHit(int64_t x, int64_t y) const;
    void drawFxCaption();
    Graphics& face();
};
