#include "ui/widgets/VtXVirPRGCont.h"

#include "app/MacModule.h"
#include "midi/NRPN_Module.h"
#include "midi/ObjectModule.h"
#include "params/New_ProgramModule.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/Visual_Par_Module.h"
#include "ui/widgets/VtxOwners.h"

#include <QCursor>
#include <QDebug>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

constexpr QRgb kCaptionGrey = 0xFFCBCBCB;
constexpr QRgb kValueGrey = 0xFFE8E8E8;

// A picture of at least one pixel each way, so a degenerate size still paints.
std::shared_ptr<Picture> NewPicture(int64_t w, int64_t h) {
    return std::make_shared<Picture>(static_cast<int>(std::max<int64_t>(w, 1)),
                                     static_cast<int>(std::max<int64_t>(h, 1)), 32);
}

int64_t Trunc(double v) {
    return static_cast<int64_t>(std::trunc(v));
}

} // namespace

VtXVirPRGCont::VtXVirPRGCont() = default;

VtXVirPRGCont::VtXVirPRGCont(const VtxKindParams& kind) : m_kind(kind) {}

VtXVirPRGCont::~VtXVirPRGCont() {
    // Keys must never reach a control that is gone.
    if (New_ProgramModule::VTXACT == this) {
        New_ProgramModule::VTXACT = nullptr;
        New_ProgramModule::ACT_READY = false;
    }
}

void VtXVirPRGCont::requireFace() const {
    if (!ImageQ)
        throw std::logic_error("parameter control used before InitBounds gave it a face");
}

// ---- Set-up ---------------------------------------------------------------

void VtXVirPRGCont::InitParams(int64_t xIndex_, const QString& caption_, int64_t domainCode, int64_t min,
                               int64_t max, int64_t subDomain, int64_t /*unused*/, int64_t paramType,
                               int64_t param, int64_t group, int64_t tag) {
    xIndex = xIndex_;
    caption = caption_;
    Min = min;
    Max = max;
    Domain = subDomain;
    ParamType = paramType;
    Param = param;
    XPM = tag;
    Group = group;
    DomainType = domainCode;
    nValue = -999;
}

void VtXVirPRGCont::SetCont(int64_t xIndex_, const QString& caption_, int64_t min, int64_t max,
                            int64_t domainCode, int64_t group, int64_t s, int64_t i, int64_t p,
                            int64_t param) {
    xIndex = xIndex_;
    caption = caption_;
    Min = min;
    Max = max;
    Param = param;
    Group = group;
    DomainType = domainCode;
    NRPN_s = s;
    NRPN_i = i;
    NRPN_p = p;
    nValue = -999;
}

void VtXVirPRGCont::InitBounds(int64_t left, int64_t top, int64_t width_, int64_t height, bool visible,
                               int64_t backStyle) {
    Left = left;
    Top = top;
    width = width_;
    Height = height;
    Visible = visible;
    BackStyle = backStyle;
    ImageQ = NewPicture(width, Height);
    Graphics& g = ImageQ->graphics();
    g.setTextFont(QStringLiteral("arial"));
    if (BackStyle == 1) {
        g.setForeColor(Global_Module::GetColor_EDIT());
        g.fillRect(0, 0, static_cast<double>(width), static_cast<double>(Height));
    } else if (BackStyle == 2) {
        // Source y stays 0, so neighbours in a row continue one texture.
        auto texture = Pictures::BlackBrushedAluminum();
        g.drawPicture(texture.get(), 0, 0, static_cast<double>(width), static_cast<double>(Height),
                      static_cast<double>(Left), 0, static_cast<double>(width), static_cast<double>(Height));
    }
    m_backdrop = NewPicture(width, Height);
    m_backdrop->graphics().drawPicture(ImageQ.get(), 0, 0);
    m_captionW = m_captionH = 0;
    ScaleWN = 1.0f;
}

void VtXVirPRGCont::InitApear(int64_t kind, int64_t valueLabWidth, int64_t align, bool hasBevel,
                              bool hasCaption, int64_t sliderSize) {
    CntType = kind;
    ValueLabWidth = valueLabWidth;
    Align = align;
    HasBevel = hasBevel;
    HasCaption = hasCaption;
    SliderSize = sliderSize;
    switch (DomainType) {
    case 703:
    case 707:
    case 709:
        InitPRG();
        break;
    case 701:
        if (Group == 470)
            InitSTP();
        else
            InitCOM();
        break;
    case 711:
        InitMST();
        break;
    case 713:
        InitSTP();
        break;
    case 799:
        InitCOM();
        break;
    default:
        break;
    }
    SetCaption(caption);
}

void VtXVirPRGCont::SetMinMax(int64_t min, int64_t max) {
    Min = min;
    Max = max;
    Offset = width / 2 - ValueLabWidth / 2;
    // A travel of zero pixels or less counts as one, so no range divides by zero.
    const auto perPixel = [this](int64_t travel) {
        return static_cast<float>(static_cast<double>(Max - Min) /
                                  static_cast<double>(std::max<int64_t>(travel, 1)));
    };
    switch (CntType) {
    case 1:
        Min = 0;
        Max = 1;
        break;
    case 3:
        Range = static_cast<float>(Max - Min);
        break;
    case 4:
        SliderZone = Height - KnTop - m_kind.vTrackReserve;
        Range = perPixel(Height - KnTop - m_kind.vTravelReserve);
        break;
    case 2:
        SliderZone = SliderSize;
        Range = perPixel(SliderSize - m_kind.hTravelReserve);
        break;
    case 77:
        SliderZone = Height - KnTop - m_kind.drawbarTrackReserve;
        Range = perPixel(Height - KnTop - m_kind.drawbarTravelReserve);
        break;
    default:
        break;
    }
}

void VtXVirPRGCont::set_NRPN(int64_t d, int64_t l, int64_t s, int64_t i, int64_t p) {
    NRPN_d = d;
    NRPN_l = l;
    NRPN_s = s;
    NRPN_i = i;
    NRPN_p = p;
}

bool VtXVirPRGCont::send_NRPN(int64_t channel, int64_t value) {
    return NRPN_Module::Send_NRPN_Any(channel, NRPN_d, NRPN_l, NRPN_s, NRPN_i, NRPN_p, value);
}

void VtXVirPRGCont::PROPERT() {}

// ---- Appearance set-up by domain ------------------------------------------

void VtXVirPRGCont::InitPRG() {
    setUpAppearance(false);
}
void VtXVirPRGCont::InitCOM() {
    setUpAppearance(false);
}
void VtXVirPRGCont::InitMST() {
    setUpAppearance(false);
}
void VtXVirPRGCont::InitSTP() {
    setUpAppearance(true);
}

void VtXVirPRGCont::setUpAppearance(bool measureCaption) {
    LayParCntColor = kValueGrey;
    LayParLabColor = Global_Module::GetColor_Label();
    LayParCaptionColor = kCaptionGrey;
    LayParCntFontSize = MacModule::MACX ? 10 : 11;
    requireFace();
    Graphics& g = ImageQ->graphics();
    g.setTextFont(QStringLiteral("arial"));

    const int64_t n = caption.toLatin1().size();
    // Boxes and label buttons: 5.5 pixels per byte, or the drawn width.
    const auto boxCaptionLeft = [&]() {
        if (measureCaption)
            return (width - Trunc(g.stringWidth(caption))) / 2;
        return Trunc(static_cast<double>(width) - 5.5 * static_cast<double>(n)) / 2;
    };
    switch (CntType) {
    case 0:
        DrawBevel(ValueLabWidth, 18);
        CapLeft = boxCaptionLeft();
        break;
    case 1:
        SetMinMax(Min, Max);
        if (Align == 0) {
            KnTop = 15;
            const double c = static_cast<double>(width + 19) / 2.0;
            KnLeft = Trunc(c - 9.5);
            CapLeft = Trunc(c - static_cast<double>(Trunc(5.5 * static_cast<double>(n)) / 2));
        } else if (Align == 1) {
            KnTop = 4;
            KnLeft = width - 19;
        }
        break;
    case 3:
        SetMinMax(Min, Max);
        if (HasBevel)
            DrawBevel(ValueLabWidth, 14);
        KnLeft = (width - 50) / 2;
        CapLeft = (width - 5 * n) / 2;
        break;
    case 2: {
        SetMinMax(Min, Max);
        if (HasBevel) {
            DrawBevel(ValueLabWidth, 14);
        } else {
            LabP = NewPicture(ValueLabWidth, 14);
            // Only surfaces 0..10 exist; a value left by a drag picks surface 0.
            const size_t surface =
                BackValue >= 0 && BackValue < static_cast<int64_t>(Visual_Par_Module::ContrLabSurf.size())
                    ? static_cast<size_t>(BackValue)
                    : 0;
            LabP->graphics().drawPicture(Visual_Par_Module::ContrLabSurf[surface].get(), 0, 0);
        }
        KnLeft = width - SliderSize;
        CapLeft = KnLeft - ValueLabWidth - 4;
        if (Align == 0)
            KnTop = 13;
        else if (Align == 1)
            KnTop = 0;
        break;
    }
    case 4:
    case 77:
        KnTop = 14;
        KnLeft = (width - 36) / 2;
        SetMinMax(Min, Max);
        CapLeft = (width - 5 * n) / 2;
        if (HasBevel)
            DrawBevel(ValueLabWidth, 14);
        break;
    case 5:
        if (HasBevel) {
            DrawBevel(ValueLabWidth, 14);
        } else {
            LabP = NewPicture(ValueLabWidth, 14);
            Graphics& lg = LabP->graphics();
            lg.setForeColor(0xFF000000);
            lg.fillRect(0, 0, static_cast<double>(ValueLabWidth), 14);
        }
        CapLeft = boxCaptionLeft();
        if (Align == 0) {
            KnLeft = 0;
            KnTop = 13;
        } else if (Align == 1) {
            KnLeft = width - ValueLabWidth;
            KnTop = 0;
        } else {
            KnLeft = 0;
        }
        break;
    default:
        break;
    }
}

// ---- Face: caption, bevel, glass ------------------------------------------

void VtXVirPRGCont::SetCaption(const QString& text) {
    caption = text;
    if (!HasCaption)
        return;
    requireFace();
    Graphics& g = ImageQ->graphics();
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(11);
    g.setForeColor(LayParCaptionColor);

    int64_t x = 0;
    int64_t y = 0;
    const bool placed = [&]() {
        switch (CntType) {
        case 0:
        case 1:
        case 100:
        case 2:
            if (Align == 0) {
                x = CntType == 2 ? CapLeft + 5 : CapLeft;
                y = 8;
                return true;
            }
            if (Align == 1) {
                x = 0;
                y = 13;
                return true;
            }
            return false;
        case 3:
        case 4:
        case 77:
            x = CapLeft;
            y = 8;
            return true;
        case 5:
            if (Align == 0) {
                CapLeft = Trunc(static_cast<double>(width - g.stringWidth(caption)) / 2.0);
                x = CapLeft;
                y = 8;
                return true;
            }
            if (Align == 1) {
                x = 0;
                y = 13;
                return true;
            }
            return false;
        default:
            return false;
        }
    }();

    // A new caption replaces the old one: put the backdrop back under it first.
    if (m_captionW > 0 && m_backdrop)
        g.drawPicture(m_backdrop.get(), m_captionX, m_captionY, m_captionW, m_captionH, m_captionX,
                      m_captionY, m_captionW, m_captionH);
    m_captionW = m_captionH = 0;
    if (!placed)
        return;
    g.drawString(caption, static_cast<double>(x), static_cast<double>(y));
    // Everything a line of 11-pixel text can touch around its baseline.
    m_captionX = static_cast<int>(x) - 1;
    m_captionY = static_cast<int>(y) - 12;
    m_captionW = g.stringWidth(caption) + 3;
    m_captionH = 16;
}

void VtXVirPRGCont::SetParamGlass(const std::shared_ptr<Picture>& background) {
    requireFace();
    Graphics& g = ImageQ->graphics();
    g.drawPicture(background.get(), 0, 0, static_cast<double>(width), static_cast<double>(Height),
                  static_cast<double>(Left), static_cast<double>(Top), static_cast<double>(width),
                  static_cast<double>(Height));
    m_backdrop = NewPicture(width, Height);
    m_backdrop->graphics().drawPicture(ImageQ.get(), 0, 0);
    m_captionW = m_captionH = 0;
    SetCaption(caption);
}

void VtXVirPRGCont::DrawBevel(int64_t w, int64_t h) {
    LabP = NewPicture(w, h);
    Graphics& g = LabP->graphics();
    auto lcd = Pictures::LCD_pic();
    if (w >= 160)
        g.drawPicture(lcd.get(), 0, 0, static_cast<double>(w), static_cast<double>(h), 0, 0, 160,
                      static_cast<double>(h));
    else
        g.drawPicture(lcd.get(), 0, 0);
    const double W = static_cast<double>(w);
    const double H = static_cast<double>(h);
    g.setForeColor(0xFF616161);
    g.drawLine(0, 0, W, 0);
    g.drawLine(0, 0, 0, H);
    g.setForeColor(0xFF000000);
    g.drawLine(0, H - 1, W, H - 1);
    g.drawLine(W - 1, 0, W - 1, H);
}

// ---- Routing to the owning module -----------------------------------------

namespace {

using VtxOwners::kAnyGroup;
using VtxOwners::Key;

// The owner key of a change report, or none for a domain without owners.
std::optional<Key> ChangeKey(const VtXVirPRGCont& c) {
    switch (c.DomainType) {
    case 709:
        return Key{709, c.Group == 379 ? int64_t{379} : kAnyGroup};
    case 701:
        return Key{701, c.Group == 470 || c.Group == 480 ? c.Group : kAnyGroup};
    case 713:
        return Key{713, c.Group == 470 ? int64_t{470} : kAnyGroup};
    case 703:
    case 705:
    case 707:
    case 711:
    case 799:
        return Key{c.DomainType, kAnyGroup};
    default:
        return std::nullopt;
    }
}

} // namespace

void VtXVirPRGCont::CEXE_ValueChanged(int64_t channel, int64_t layer, int64_t index, int64_t value) {
    const auto key = ChangeKey(*this);
    if (!key)
        return;
    VtxCall call{*this, channel, layer, index};
    if (key->domain == 709 && key->group == 379) {
        call.block = MixP;
        call.xIndex = index - 100 * MixP - 400;
    }
    if (DomainType == 703)
        call.exception = FXM_Exceptions();
    const bool send = DomainType == 707 ? !BlockDragSend : true;
    if (DomainType == 707 && !send) {
        m_held = true;
        m_heldChannel = channel;
        m_heldLayer = layer;
    }
    if (VtxOwner* owner = VtxOwners::Find(*key))
        owner->ValueChanged(call, value, send);
}

void VtXVirPRGCont::CEXE_ValueChanging(int64_t channel, int64_t layer, int64_t index, int64_t value) {
    const auto key = ChangeKey(*this);
    if (!key)
        return;
    VtxCall call{*this, channel, layer, index};
    if (key->domain == 709 && key->group == 379) {
        call.block = MixP;
        call.xIndex = index - 100 * MixP - 400;
    }
    if (DomainType == 703)
        call.exception = FXM_Exceptions();
    m_held = false;
    if (VtxOwner* owner = VtxOwners::Find(*key))
        owner->ValueChanging(call, value);
}

void VtXVirPRGCont::CEXE_SendHeld() {
    if (!m_held)
        return;
    CEXE_ValueChanging(m_heldChannel, m_heldLayer, xIndex, mValue);
}

void VtXVirPRGCont::CEXE_Show_Menu(int64_t channel, int64_t layer, int64_t index, int64_t value, int64_t dx,
                                   int64_t dy) {
    std::optional<Key> key;
    switch (DomainType) {
    case 703:
    case 705:
    case 707:
    case 711:
        key = Key{DomainType, kAnyGroup};
        break;
    case 709:
        key = Key{709, Group == 363 && index == 277 ? int64_t{363} : kAnyGroup};
        break;
    case 701:
        key = Key{701, Group == 470 || Group == 480 ? Group : kAnyGroup};
        break;
    case 713:
        if (Group == 43 && index == 93)
            key = Key{713, 43};
        else
            key = Key{713, Group == 470 ? int64_t{470} : kAnyGroup};
        break;
    default:
        return;
    }
    if (VtxOwner* owner = VtxOwners::Find(*key))
        owner->ShowMenu(VtxCall{*this, channel, layer, index}, value, dx, dy);
}

void VtXVirPRGCont::Show_Menu(int64_t channel, int64_t layer, int64_t x, int64_t y) {
    const int64_t w = LabP ? LabP->width() : 0;
    const int64_t h = LabP ? LabP->height() : 0;
    CEXE_Show_Menu(channel, layer, xIndex, mValue, width - x - w, h - y);
}

namespace {

bool HasHookOwner(int64_t domain) {
    switch (domain) {
    case 701:
    case 703:
    case 707:
    case 709:
    case 711:
    case 713:
        return true;
    default:
        return false;
    }
}

} // namespace

void VtXVirPRGCont::CEXE_MouseUp(int64_t channel, int64_t layer, int64_t index, int64_t value) {
    if (!HasHookOwner(DomainType))
        return;
    if (VtxOwner* owner = VtxOwners::Find(Key{DomainType, kAnyGroup}))
        owner->MouseUp(VtxCall{*this, channel, layer, index}, value);
}

void VtXVirPRGCont::CEXE_RightClick(int64_t channel, int64_t layer, int64_t index, int64_t /*value*/) {
    PROPERT();
    if (!HasHookOwner(DomainType))
        return;
    if (VtxOwner* owner = VtxOwners::Find(Key{DomainType, kAnyGroup}))
        owner->RightClick(VtxCall{*this, channel, layer, index});
}

void VtXVirPRGCont::CEXE_PopCnt(int64_t channel, int64_t layer, int64_t /*index*/, int64_t /*value*/) {
    int64_t w = 0;
    switch (CntType) {
    case 0:
        w = ValueLabWidth + 10;
        break;
    case 1:
        return;
    case 2:
    case 3:
    case 4:
    case 5:
    case 77:
        w = ValueLabWidth + 40;
        break;
    default:
        break;
    }
    if (w < 50)
        w = 100;
    if (!VtxOwners::ValueEntry) {
        static bool logged = false;
        if (!logged)
            qWarning().noquote() << QStringLiteral("No value-entry pop-up yet; the request is dropped");
        logged = true;
        return;
    }
    const QPoint at = QCursor::pos();
    VtxOwners::ValueEntry->Show(*this, channel, layer, mValue, at.x(), at.y(), static_cast<int>(w),
                                popmode_modal);
}

// ---- Operations filled in by the value, input and painting code ------------

void VtXVirPRGCont::Repaint() {}
void VtXVirPRGCont::PutValue(int64_t, int64_t, int64_t) {}
bool VtXVirPRGCont::EH_MouseDown(int64_t, int64_t, int64_t, int64_t) {
    return false;
}
void VtXVirPRGCont::EH_MouseUp(int64_t, int64_t, int64_t, int64_t) {}
void VtXVirPRGCont::EH_MouseDrag(int64_t, int64_t, int64_t, int64_t) {}
void VtXVirPRGCont::EH_GotFocus(int64_t, int64_t) {}
bool VtXVirPRGCont::EH_MouseWheel(int64_t, int64_t, int64_t, int64_t, int64_t) {
    return false;
}
void VtXVirPRGCont::EH_LostFocus(int64_t, int64_t) {}
bool VtXVirPRGCont::EH_KeyDown(int64_t, int64_t, const QString&) {
    return false;
}
std::shared_ptr<Picture> VtXVirPRGCont::ImageX(int64_t, int64_t) {
    return ImageQ;
}
void VtXVirPRGCont::EH_MouseMove(int64_t, int64_t, int64_t, int64_t) {}
void VtXVirPRGCont::SetFXMOD(bool) {}
void VtXVirPRGCont::SetParamFXC(int64_t, int64_t) {}
void VtXVirPRGCont::InitializeFX(int64_t, int64_t) {}
void VtXVirPRGCont::SetValueFXR() {}
void VtXVirPRGCont::InitFXR(int64_t, int64_t, int64_t, int64_t) {}
void VtXVirPRGCont::MFX_SetParam_X(int64_t, int64_t) {}
void VtXVirPRGCont::MFX_SetParam_D(int64_t, int64_t) {}
QString VtXVirPRGCont::ValueText(int64_t, int64_t) {
    return ValueLabel;
}
void VtXVirPRGCont::PaintDrawBar() {}
std::shared_ptr<Picture> VtXVirPRGCont::AddShadow(int64_t w, int64_t h, int64_t, int64_t, int64_t) {
    return NewPicture(w, h);
}
void VtXVirPRGCont::Indic_SliderCobV() {}
void VtXVirPRGCont::Indic_SliderTvoV() {}
bool VtXVirPRGCont::ToggleValue(int64_t, int64_t) {
    return false;
}
void VtXVirPRGCont::Indic_SliderNQ2V(int64_t) {}
int64_t VtXVirPRGCont::FXM_Exceptions() {
    return 0;
}
int64_t VtXVirPRGCont::getValue(int64_t, int64_t) {
    return mValue;
}
std::shared_ptr<Picture> VtXVirPRGCont::Image_X(int64_t, int64_t) {
    return ImageQ;
}

void VtXVirPRGCont::Increment(int64_t, int64_t, int64_t) {}
void VtXVirPRGCont::Increase(int64_t, int64_t, int64_t) {}
void VtXVirPRGCont::SetValue(int64_t, int64_t, int64_t value) {
    mValue = value;
}
void VtXVirPRGCont::SetValueVIR(int64_t value) {
    mValue = value;
}
QString VtXVirPRGCont::FindLabel(int64_t, int64_t, int64_t) {
    return {};
}
int64_t VtXVirPRGCont::FindNext(int64_t, int64_t, int64_t value, int64_t) {
    return value;
}
int64_t VtXVirPRGCont::GetValueK(int64_t, int64_t) {
    return mValue;
}
int64_t VtXVirPRGCont::GetValueV(int64_t) {
    return mValue;
}
int64_t VtXVirPRGCont::GetValueH(int64_t) {
    return mValue;
}
void VtXVirPRGCont::InFocus() {}
void VtXVirPRGCont::Outfocus() {}
void VtXVirPRGCont::SetValueLAY(int64_t, int64_t) {}
void VtXVirPRGCont::SetValueCOM(int64_t) {}
void VtXVirPRGCont::SetValueRQ8(int64_t) {}
void VtXVirPRGCont::SetValueMST() {}
void VtXVirPRGCont::SetValueSTP() {}
void VtXVirPRGCont::SetValueARP() {}
void VtXVirPRGCont::SetValueFXF() {}
void VtXVirPRGCont::SetLayPedValue(int64_t, int64_t) {}
void VtXVirPRGCont::PaintLed() {}
void VtXVirPRGCont::PaintKnob_NQ2() {}
void VtXVirPRGCont::PaintSlidV_NQ2() {}
void VtXVirPRGCont::PaintSlidH_NQ2() {}
void VtXVirPRGCont::ValueLab(const QString& text) {
    ValueLabel = text;
}
void VtXVirPRGCont::ValueLabPRG(const QString& text) {
    ValueLabel = text;
}
void VtXVirPRGCont::ValueLabFXF(const QString& text) {
    ValueLabel = text;
}
void VtXVirPRGCont::ValueLabCOM(const QString& text) {
    ValueLabel = text;
}
void VtXVirPRGCont::ValueLabRQ8(const QString& text) {
    ValueLabel = text;
}
void VtXVirPRGCont::ValueLabMST(const QString& text) {
    ValueLabel = text;
}
void VtXVirPRGCont::ValueLabSTP(const QString& text) {
    ValueLabel = text;
}
void VtXVirPRGCont::ValueLabFXR(const QString& text) {
    ValueLabel = text;
}
void VtXVirPRGCont::PicDn() {}
void VtXVirPRGCont::PicUp() {}
