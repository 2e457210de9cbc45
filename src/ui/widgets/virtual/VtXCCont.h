#pragma once

#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QByteArray>

class Graphics;

#include <cstdint>
#include <optional>

// A window-less knob (or LED, slider, label button) that sends one plain MIDI
// Control Change: every change the user makes goes out at once as status
// 0xB0 + CC_CH, controller CC_NO, the value 0..127. It reads no edited object
// and no page loads a value into it: it shows the last value it sent.
//
// It shares the record, the face set-up and the hosting of the parameter
// controls; its range is fixed at 0..127 and the host hands it the pointer in
// host coordinates like every control of the family.
class VtXCCont : public VtXVirPRGCont {
public:
    // The base's overloads stay callable beside this class's own.
    using VtXVirPRGCont::ValueLab;
    explicit VtXCCont(int64_t controller = 0);

    int64_t CC_CH = 0; // MIDI channel 0..15
    int64_t CC_NO = 0; // controller number 0..127

    // The message a value makes, or none (logged) when the channel, the
    // controller or the value would not fit its byte.
    static std::optional<QByteArray> ControlChange(int64_t channel, int64_t controller, int64_t value);

    // Set-up: Constructor (the controller), InitBounds, InitParams, InitApear.
    virtual void Constructor(int64_t controller);
    using VtXVirPRGCont::InitParams;
    void InitParams(int64_t channel, int64_t controller);
    void InitApear(int64_t kind, int64_t valueLabWidth, int64_t align, bool hasBevel, bool hasCaption,
                   int64_t sliderSize) override;
    void InitCOM();

    // Pointer, wheel, keys and focus; x and y in the host's coordinates.
    bool EH_MouseDown(int64_t a, int64_t b, int64_t x, int64_t y) override;
    void EH_MouseDrag(int64_t a, int64_t b, int64_t x, int64_t y) override;
    void EH_MouseUp(int64_t a, int64_t b, int64_t x, int64_t y) override;
    // True for every notch: the step is the control's even at the ends.
    bool EH_MouseWheel(int64_t a, int64_t b, int64_t x, int64_t y, int64_t delta) override;
    bool EH_KeyDown(int64_t a, int64_t b, const QString& key) override;
    void EH_LostFocus(int64_t a, int64_t b) override;
    void Outfocus();

    // Value and sending. A step or a value outside 0..127 is dropped whole.
    void Increment(int64_t step);
    void Increase(int64_t a, int64_t b, int64_t delta);
    void PutValue(int64_t a, int64_t b, int64_t value) override;
    bool ToggleValue(int64_t a, int64_t b) override;
    // Sends the Control Change; the only place that sends.
    void CEXE_ValueChanged(int64_t value);
    // Hands a program-common change to that page's owner (no page uses it).
    void CEXE_ValueChanging(int64_t a, int64_t b, int64_t c, int64_t d) override;
    void CEXE_MouseUp(int64_t a, int64_t b, int64_t c, int64_t d);
    void CEXE_RightClick();

    // Distance from the track's left end or top; 127 at the top of a vertical slider.
    int64_t GetValueV(int64_t d) const;
    int64_t GetValueH(int64_t d) const;

    // Drawing (the face is ImageQ).
    std::shared_ptr<Picture> ImageX(int64_t a, int64_t b) override;
    void SetValue(int64_t value);
    void Repaint() override;
    void SetCaption(const QString& text) override;
    void ValueLab();
    void PaintLed();
    void DrawBevel(int64_t w, int64_t h);
    void PicUp();
    void PicDn();
    void PaintKnob_TVO() {}
    void PaintKnob_TVL() {}
    void PaintKnob_TK3() {}
    void PaintSlidV();
    void PaintSlidH();
    void Indic_SliderCobV() override;
    void Indic_SliderTvoV() override;

protected:
    // Speaks the value only: the knob shows no caption.
    QString focusText() const override;

private:
    Graphics& face();
    // Pixels the thumb travels along a slider track.
    int64_t travel() const;
    void accept(int64_t value);
};
