/*
 * Draws one MIDI controller as an LED, slider, knob or number field in an off-screen picture, and
 * sends its changes. Pointer, wheel and keys are reduced to a value of 0..127, which accept stores
 * in mValue and CEXE_ValueChanged sends. These steps do not paint the new value: SetValue does,
 * and it skips a value equal to nValue, the one last painted. ImageX therefore calls SetValue
 * before handing out the picture. InitApear has to run before painting and hit testing, because
 * both use the geometry it works out.
 */
#include "ui/widgets/virtual/VtXCCont.h"

#include "state/MacModule.h"
#include "state/Win_Manage_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "ui/widgets/skin/VirtualControlSkin.h"
#include "ui/widgets/skin/Visual_Par_Module.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

constexpr int64_t kTop = 127;

int64_t Clamp(int64_t v) {
    return std::clamp<int64_t>(v, 0, kTop);
}

// The value-label surface a slider names, the first one for a number out of the table.
Picture* Surface(int64_t index) {
    const auto& surfaces = Visual_Par_Module::ContrLabSurf;
    const size_t at = index >= 0 && index < int64_t(surfaces.size()) ? size_t(index) : 0;
    return surfaces[at].get();
}

} // namespace

Graphics& VtXCCont::face() {
    // Runs before ImageQ is dereferenced, which is why the painters reach the picture through this
    // method.
    requireFace();
    return ImageQ->graphics();
}

VtXCCont::VtXCCont(int64_t controller) {
    CC_NO = controller;
    // The range the shared code reads; the control never changes it.
    Min = 0;
    Max = kTop;
    Range = float(kTop);
}

std::optional<QByteArray> VtXCCont::ControlChange(int64_t channel, int64_t controller, int64_t value) {
    // Refused rather than clamped: the status byte has room for 16 channels, and a data byte above
    // 127 would read as a status byte.
    if (channel < 0 || channel > 15 || controller < 0 || controller > 127 || value < 0 || value > 127) {
        qWarning().noquote() << QStringLiteral("Control change not sent: channel %1, controller %2, value %3 "
                                               "do not fit a MIDI message")
                                    .arg(channel)
                                    .arg(controller)
                                    .arg(value);
        return std::nullopt;
    }
    QByteArray message;
    // Channel 2, controller 7 and value 100 become the bytes B2 07 64 in hexadecimal.
    message.append(char(0xB0 + channel));
    message.append(char(controller));
    message.append(char(value));
    return message;
}

// ---- Set-up ---------------------------------------------------------------

void VtXCCont::Constructor(int64_t controller) {
    CC_NO = controller;
}

void VtXCCont::InitParams(int64_t channel, int64_t controller) {
    CC_CH = channel;
    CC_NO = controller;
    // Equals no value that SetValue paints, so the next one is drawn even if it is the same as
    // before.
    nValue = -999;
}

void VtXCCont::InitApear(int64_t kind, int64_t valueLabWidth, int64_t align, bool hasBevel, bool hasCaption,
                         int64_t sliderSize) {
    CntType = kind;
    ValueLabWidth = valueLabWidth;
    Align = align;
    HasBevel = hasBevel;
    HasCaption = hasCaption;
    SliderSize = sliderSize;
    InitCOM();
    // Follows InitCOM, which sets the caption colour used here.
    SetCaption(caption);
}

void VtXCCont::InitCOM() {
    LayParCntColor = 0xFFE8E8E8;
    LayParLabColor = 0xFFBBF3FD;
    LayParCaptionColor = 0xFFCBCBCB;
    LayParCntFontSize = MacModule::MACX ? 10 : 11;
    face().setTextFont(QStringLiteral("arial"));
    switch (CntType) {
    case 1:
        if (Align == 0) {
            KnTop = 15;
            KnLeft = int64_t(std::trunc(double(width + 19) / 2 - 9.5));
        } else if (Align == 1) {
            KnTop = 4;
            KnLeft = width - 19;
        }
        break;
    case 2:
        if (HasBevel) {
            DrawBevel(ValueLabWidth, 14);
        } else {
            // At least one pixel wide, so a label width of 0 still gives a picture to draw on.
            LabP = std::make_shared<Picture>(int(std::max<int64_t>(ValueLabWidth, 1)), 14);
            // BackValue selects the label surface for the sliders; for kinds 3 and 5 the same
            // field holds the value at the press.
            LabP->graphics().drawPicture(Surface(BackValue), 0, 0);
        }
        // The track sits at the right edge with the label 4 pixels to its left: a width of 200, a
        // slider of 120 and a label of 30 give KnLeft 80 and CapLeft 46.
        KnLeft = width - SliderSize;
        CapLeft = KnLeft - ValueLabWidth - 4;
        if (Align == 0)
            KnTop = 13;
        else if (Align == 1)
            KnTop = 0;
        // The painters need the track length; the thumb travels it less 42.
        SliderZone = SliderSize;
        break;
    case 3:
        if (HasBevel)
            DrawBevel(ValueLabWidth, 14);
        // Centres a knob 50 pixels wide; the hit test in EH_MouseDown relies on the same 50.
        KnLeft = (width - 50) / 2;
        break;
    case 4:
        KnTop = 14;
        KnLeft = (width - 19) / 2;
        if (HasBevel)
            DrawBevel(ValueLabWidth, 14);
        // A height of 160 gives a track of 120 that ends at 134, clear of the value label starting
        // at 146.
        SliderZone = Height - KnTop - 26;
        break;
    case 5:
        if (HasBevel) {
            DrawBevel(ValueLabWidth, 14);
        } else {
            LabP = std::make_shared<Picture>(int(std::max<int64_t>(ValueLabWidth, 1)), 14);
            LabP->graphics().setForeColor(0xFF000000);
            LabP->graphics().fillRect(0, 0, double(ValueLabWidth), 14);
        }
        KnLeft = 0;
        if (Align == 0) {
            KnTop = 13;
        } else if (Align == 1) {
            KnLeft = width - ValueLabWidth;
            KnTop = 0;
        }
        break;
    default:
        break;
    }
}

// ---- Pointer, wheel, keys, focus ------------------------------------------

bool VtXCCont::EH_MouseDown(int64_t, int64_t, int64_t X, int64_t Y) {
    // Handled before the press point is stored, and declined so that no drag follows from it.
    if (ContextualPress) {
        CEXE_RightClick();
        return false;
    }
    const int64_t x = X - Left;
    const int64_t y = Y - Top;
    // The press point, relative to the control, stays here for EH_MouseDrag to measure from or
    // test against.
    Cur_X = x;
    Cur_Y = y;
    // Kind 1 and a knob without a bevel get no label picture from InitCOM, hence the test.
    const int64_t labelWidth = LabP ? LabP->width() : 0;
    switch (CntType) {
    case 1:
        // Reports the hit without changing the value; the flip itself is in ToggleValue.
        return KnLeft <= x && x <= KnLeft + 19 && KnTop <= y && y <= KnTop + 12;
    case 2:
        // A press on the value label is taken with DragON off, so that a drag from there leaves
        // the value alone.
        DragON = false;
        if (CapLeft < x && x < CapLeft + labelWidth)
            return true;
        DragON = true;
        if (x < KnLeft || y < KnTop)
            return false;
        PaintSlidH();
        DownB = 1;
        return true;
    case 3: {
        if (x < KnLeft || x > KnLeft + 50)
            return false;
        // Preference 1 turns the knob to the pointer's place and needs no starting value;
        // preference 0 counts from the value at the press; with others the knob does not react.
        const int mode = Win_Manage_Module::Pref_Control[2];
        if (mode == 1)
            return true;
        if (mode != 0)
            return false;
        BackValue = mValue;
        sValue = y;
        return true;
    }
    case 4:
        if (y < KnTop)
            return false;
        // Below the track lies the value label: the press is taken, but the thumb is not shown as
        // pressed.
        if (y > KnTop + SliderZone)
            return true;
        PaintSlidV();
        DownB = 1;
        return true;
    case 5: {
        if (x < KnLeft || x > KnLeft + labelWidth)
            return false;
        const bool taken = (Align == 0 && y > KnTop) || (Align == 1 && x > KnLeft);
        if (!taken)
            return false;
        // The drag is measured from this value and from the x in KnobIndex.
        BackValue = mValue;
        KnobIndex = x;
        return true;
    }
    case 11:
        PicDn();
        return true;
    default:
        return false;
    }
}

void VtXCCont::EH_MouseDrag(int64_t, int64_t, int64_t X, int64_t Y) {
    const int64_t x = X - Left;
    const int64_t y = Y - Top;
    switch (CntType) {
    case 3: {
        // Cur_Y is still the press point, so a press down in the number's strip does not turn the
        // knob.
        if (Cur_Y >= 64)
            return;
        const int mode = Win_Manage_Module::Pref_Control[2];
        if (mode == 1) {
            const int64_t v = Clamp(GetValueK(x, y));
            if (v == nValue)
                return;
            // A knob resting at one end does not jump across the gap at the bottom.
            if ((nValue == kTop && v < 63.5) || (nValue == 0 && v > 63.5))
                return;
            // With nValue at 127 only 64 and above get this far, with nValue at 0 only 63 and
            // below.
            accept(v);
        } else if (mode == 0) {
            // Up and right both raise the value, one unit a pixel: from 60, moving 10 up and 5
            // right gives 75.
            const int64_t v = Clamp(BackValue - (y - Cur_Y) + (x - Cur_X));
            if (v != nValue && v != mValue)
                accept(v);
        }
        return;
    }
    case 2:
        if (DragON) {
            // A pointer beyond the track gives values outside 0..127, which the clamp turns into
            // the nearer end.
            const int64_t v = Clamp(GetValueH(x - KnLeft));
            if (v != nValue)
                accept(v);
        }
        return;
    case 4:
        // A press in the bottom 14 pixels, where the number stands, does not move the slider.
        if (Cur_Y <= Height - 14) {
            const int64_t v = Clamp(GetValueV(y - KnTop));
            if (v != nValue)
                accept(v);
        }
        return;
    case 5: {
        if (x == Cur_X && y == Cur_Y)
            return;
        // Until the pointer first moves, the test above ignores the drag. After that the press
        // point is put out of reach, so that coming back to it still restores the starting value.
        Cur_X = Cur_Y = 10000;
        // One unit a pixel: 40 at the press on x = 12 becomes 48 at x = 20.
        const int64_t v = Clamp(BackValue + x - KnobIndex);
        if (v != nValue)
            accept(v);
        return;
    }
    default:
        return;
    }
}

void VtXCCont::EH_MouseUp(int64_t, int64_t, int64_t, int64_t) {
    // A released slider shows its thumb in place again.
    if (DownB == 0)
        return;
    // Cleared before painting, because the slider painters read DownB.
    DownB = 0;
    if (CntType == 2)
        PaintSlidH();
    else if (CntType == 4)
        PaintSlidV();
}

bool VtXCCont::EH_MouseWheel(int64_t a, int64_t b, int64_t, int64_t, int64_t delta) {
    Increase(a, b, delta);
    // Any movement of the wheel counts as handled, even when the value is already at its end.
    return delta != 0;
}

bool VtXCCont::EH_KeyDown(int64_t, int64_t, const QString& key) {
    // Keys are consumed in every case, here without any effect.
    if (key.isEmpty() || !VtXVirPRGCont::ActiveReady)
        return true;
    switch (key.at(0).unicode()) {
    // The keys move by one whatever step the wheel preference sets.
    case 28:
    case 31:
        Increment(-1);
        break;
    case 29:
    case 30:
        Increment(1);
        break;
    default:
        break;
    }
    return true;
}

void VtXCCont::EH_LostFocus(int64_t, int64_t) {
    Outfocus();
}

QString VtXCCont::focusText() const {
    return QString::number(mValue);
}

void VtXCCont::Outfocus() {
    Repaint();
    // The focus outline goes with the focus: the face is laid and drawn anew.
    InitBounds(Left, Top, width, Height, Visible, BackStyle);
    // The face is fresh but mValue has not changed; without this reset SetValue would return early
    // and leave the value unpainted.
    nValue = -999;
    SetValue(mValue);
}

// ---- Value and sending ----------------------------------------------------

void VtXCCont::accept(int64_t value) {
    // Only a change goes out: one message per step that moves the value.
    if (value == mValue)
        return;
    mValue = value;
    CEXE_ValueChanged(value);
}

void VtXCCont::Increment(int64_t step) {
    // A step that would leave the range is dropped whole: at 125 a step of 5 leaves 125.
    const int64_t v = mValue + step;
    if (v < 0 || v > kTop || v == mValue)
        return;
    accept(v);
}

void VtXCCont::Increase(int64_t, int64_t, int64_t delta) {
    // The preference sets the size of the step; delta gives just its direction.
    const int64_t p = Win_Manage_Module::Pref_Control[0];
    if (delta < 0)
        Increment(-p);
    else if (delta > 0)
        Increment(p);
}

void VtXCCont::PutValue(int64_t, int64_t, int64_t value) {
    // Out-of-range values are refused, not clamped. Unlike accept, this sends a value equal to the
    // present one as well.
    if (value < 0 || value > kTop)
        return;
    mValue = value;
    CEXE_ValueChanged(value);
}

bool VtXCCont::ToggleValue(int64_t, int64_t) {
    // Any value but 0 counts as on: 64 goes to 0, and the next call to 127.
    mValue = mValue == 0 ? kTop : 0;
    CEXE_ValueChanged(mValue);
    return true;
}

void VtXCCont::CEXE_ValueChanged(int64_t value) {
    // With a channel or controller that does not fit, or no Outbound set, nothing is sent, yet
    // mValue keeps the new value.
    if (const auto message = ControlChange(CC_CH, CC_NO, value))
        if (VtxOutbound* out = WidgetProviders::Outbound)
            out->SendControlChange(uint8_t(message->at(0)), uint8_t(message->at(1)), uint8_t(message->at(2)));
}

void VtXCCont::CEXE_ValueChanging(int64_t a, int64_t, int64_t c, int64_t d) {
    // Goes to the registered owner instead of out as MIDI, with 0 in place of the second argument;
    // without an owner nothing happens.
    if (VtxOwner* owner =
            VtxOwners::Find(VtxOwners::Key{VtxOwners::Domain::ProgramCommon, VtxOwners::kAnyGroup}))
        owner->ValueChanged(VtxCall{*this, a, 0, c}, d, true);
}

void VtXCCont::CEXE_MouseUp(int64_t, int64_t, int64_t, int64_t) {}

void VtXCCont::CEXE_RightClick() {
    PROPERT();
}

int64_t VtXCCont::travel() const {
    // The floor of 1 keeps the divisions by the travel valid on a short track; a track of 120
    // gives 78.
    return std::max<int64_t>(SliderZone - 42, 1);
}

int64_t VtXCCont::GetValueH(int64_t d) const {
    // On a travel of 78, d = 59 gives trunc(38.5) = 38, then 38 * 127 / 78 = 61.9, so 61. Nothing
    // is clamped here; EH_MouseDrag does that.
    const double steps = std::trunc(double(d) - 20.5) * double(kTop) / double(travel());
    return int64_t(std::floor(steps));
}

int64_t VtXCCont::GetValueV(int64_t d) const {
    const double steps = std::trunc(double(d) - 20.5) * double(kTop) / double(travel());
    // The vertical track has its high end at the top, so the same d = 59 gives 127 - 61 = 66.
    return kTop - int64_t(std::floor(steps));
}

// ---- Drawing ----------------------------------------------------------------

std::shared_ptr<Picture> VtXCCont::ImageX(int64_t, int64_t) {
    // Paints a value that input has changed since the last drawing. The caller then shares the
    // live picture, not a copy.
    SetValue(mValue);
    Repaint();
    return ImageQ;
}

void VtXCCont::SetValue(int64_t value) {
    // Stored even when negative or already painted, although the face is then left as it is.
    mValue = value;
    if (value < 0 || value == nValue)
        return;
    nValue = value;
    switch (CntType) {
    case 1:
        PaintLed();
        break;
    case 2:
        PaintSlidH();
        break;
    case 3:
        PaintKnob_NQ2();
        break;
    case 4:
        PaintSlidV();
        break;
    case 11:
        PicUp();
        // This kind gets neither a number nor a caption.
        return;
    default:
        break;
    }
    ValueLab();
    SetCaption(caption);
}

void VtXCCont::Repaint() {}

void VtXCCont::SetCaption(const QString& text) {
    caption = text;
    Graphics& g = face();
    // The strip under the caption is laid first, so an old caption never shows through.
    if (BackStyle == 2) {
        // The piece is cut from the picture at Left, so neighbouring controls show adjoining parts
        // of the same metal.
        g.drawPicture(Pictures::BlackBrushedAluminum().get(), 0, 0, double(width), 12, double(Left), 0,
                      double(width), 12);
    } else {
        g.setForeColor(Global_Module::GetColor_EDIT());
        g.fillRect(0, 0, double(width), 10);
    }
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(11);
    g.setBold(false);
    g.setForeColor(LayParCaptionColor);
    g.drawString(caption, (double(width) - g.stringWidth(caption)) / 2, 8);
}

void VtXCCont::ValueLab() {
    SetCaption(caption);
    Graphics& g = face();
    const QString text = QString::number(mValue);
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(int(LayParCntFontSize));
    const int tw = g.stringWidth(text);
    const double x0 = (double(width) - tw) / 2;
    const double labelWidth = LabP ? LabP->width() : 0;
    switch (CntType) {
    case 3:
        // One of three grounds is laid over the old number first; otherwise the new digits would
        // be drawn on top of it.
        if (HasBevel && LabP) {
            g.drawPicture(LabP.get(), (double(width) - labelWidth) / 2, 63);
        } else if (BackStyle == 2) {
            g.drawPicture(Pictures::BlackBrushedAluminum().get(), 0, 63, double(width), 15, double(Left), 63,
                          double(width), 15);
        } else {
            g.setForeColor(Global_Module::GetColor_EDIT());
            g.fillRect(0, 63, double(width), 16);
        }
        g.setForeColor(LayParCntColor);
        g.drawString(text, x0, 74);
        break;
    case 2:
        // InitCOM gives kinds 2 and 5 a label picture with or without a bevel, so LabP needs no
        // test in these cases.
        g.drawPicture(LabP.get(), double(CapLeft), double(KnTop + 2));
        g.setForeColor(LayParCntColor);
        g.drawString(text, x0, double(KnTop + 13));
        break;
    case 4:
        if (HasBevel)
            g.drawPicture(LabP.get(), (double(width) - labelWidth) / 2, double(Height - 14));
        else
            g.drawPicture(Surface(BackValue), 0, double(Height - 14));
        g.setForeColor(LayParCntColor);
        g.drawString(text, double(Offset) + x0, double(Height - 3));
        break;
    case 5:
        g.drawPicture(LabP.get(), double(KnLeft), double(KnTop + 2));
        g.setForeColor(LayParCntColor);
        // Centres the number within the field: 40 wide with a text of 18 starts it 11 pixels in.
        g.drawString(text, std::trunc(double(ValueLabWidth - tw) / 2) + double(KnLeft), double(KnTop + 13));
        break;
    default:
        break;
    }
}

void VtXCCont::PaintLed() {
    const auto led = mValue == 0 ? Pictures::iLed_Round_White_OFF() : Pictures::iLed_Round_White_ON();
    face().drawPicture(led.get(), double(KnLeft), double(KnTop));
}

void VtXCCont::DrawBevel(int64_t w, int64_t h) {
    LabP = Visual_Par_Module::DrawBevelGlobal(int(w), int(h));
}

void VtXCCont::PicUp() {}

void VtXCCont::PicDn() {}

void VtXCCont::PaintSlidV() {
    // The way back from GetValueV: on a travel of 78, the value 127 puts the thumb at 0 and the
    // value 0 at 78.
    const double offset = double(kTop - Clamp(mValue)) * double(travel()) / double(kTop);
    VirtualControlSkin::PaintSliderV(
        face(), VirtualControlSkin::kControllerSkin,
        {int(KnLeft), int(KnTop), int(SliderZone), SliderColor, offset, int(DownB)});
    // The scale is painted with the slider each time, so the LED column, which is given mValue,
    // keeps up with it.
    if (SliderType != 0)
        Indic_SliderTvoV();
    else
        Indic_SliderCobV();
}

void VtXCCont::PaintSlidH() {
    // On a travel of 78, the value 64 puts the thumb about 39.3 pixels along the track.
    const double offset = double(Clamp(mValue)) * double(travel()) / double(kTop);
    VirtualControlSkin::PaintSliderH(
        face(), VirtualControlSkin::kControllerSkin,
        {int(KnLeft), int(KnTop), int(SliderZone), SliderColor, offset, int(DownB)});
}

void VtXCCont::Indic_SliderCobV() {
    VirtualControlSkin::PaintDotScale(face(), VirtualControlSkin::kControllerSkin, int(KnLeft), int(KnTop),
                                      int(SliderZone));
}

void VtXCCont::Indic_SliderTvoV() {
    VirtualControlSkin::PaintLedColumn(face(), VirtualControlSkin::kControllerSkin, int(KnLeft), int(KnTop),
                                       mValue, 0, kTop);
}
