/*
 * Carries one parameter's value between the module that owns it and a drawn face. Set-up runs
 * InitParams or SetCont for the routing codes, InitBounds for the face, then InitApear, which
 * places the parts from the bounds and the caption. User input ends in report and
 * CEXE_ValueChanged, which find the owner through ownerRoute; showReadBack goes the other way,
 * through SetValue and display to the painters and the value text. mValue is the current value and
 * nValue the one last shown: when they are equal nothing is drawn, so code that needs a redraw
 * sets nValue to -999.
 */
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include "state/MacModule.h"
#include "state/Win_Manage_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "ui/widgets/skin/Visual_Par_Module.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QCursor>
#include <QDebug>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <stdexcept>
#include <utility>

namespace {

using D = VtxOwners::Domain;

constexpr QRgb kCaptionGrey = 0xFFCBCBCB;
constexpr QRgb kValueGrey = 0xFFE8E8E8;

// A picture of at least one pixel each way, so a degenerate size still paints.
std::shared_ptr<Picture> NewPicture(int64_t w, int64_t h) {
    return std::make_shared<Picture>(static_cast<int>(std::max<int64_t>(w, 1)),
                                     static_cast<int>(std::max<int64_t>(h, 1)), 32);
}

// What a value label is made of; with its size and source it names the picture.
enum class LabelFace { Bevel, Surface, Black };

// A value label of one face, size and source looks the same in every control
// and is never drawn into once made: the controls share one picture each,
// finished, so no painter stays with it. The source is held with it, so a
// source loaded anew makes the label anew.
std::shared_ptr<Picture> SharedLabel(LabelFace face, int64_t w, int64_t h, const std::shared_ptr<Picture>& source,
                                     const std::function<void(Picture&)>& draw) {
    // Holding the source keeps its address from being reused by another picture while the entry
    // exists, which is what makes the raw pointer in the key reliable.
    struct Made {
        std::shared_ptr<Picture> source;
        std::shared_ptr<Picture> label;
    };
    // Kept to the end of the process: no picture outlives the application's teardown.
    static auto& made = *new std::map<std::tuple<LabelFace, int64_t, int64_t, const Picture*>, Made>;
    const auto key = std::make_tuple(face, w, h, source.get());
    auto found = made.find(key);
    if (found == made.end() || found->second.source != source) {
        // Controls keep the labels they hold; a map grown past any real set of sizes starts again.
        if (made.size() >= 256)
            made.clear();
        auto label = NewPicture(w, h);
        // draw runs at most once and before the function returns, so callers may capture their
        // locals by reference.
        draw(*label);
        (void)label->image(); // ends its painter
        found = made.insert_or_assign(key, Made{source, std::move(label)}).first;
    }
    return found->second.label;
}

// Cuts towards zero: 7.9 gives 7 and -7.9 gives -7. The slider conversions use floor instead,
// which differs below zero.
int64_t Trunc(double v) {
    return static_cast<int64_t>(std::trunc(v));
}

// The control's value text as the owner of its domain gives it.
std::optional<QString> askLabel(VtXVirPRGCont& control, int64_t channel, int64_t layer,
                                LabelFamilies::Key family, const LabelFamilies::Query& query, int64_t value) {
    // The key is built from domain() with any group, so the text does not depend on a route set in
    // m_route. The family and query tell the owner which table and entry are meant.
    VtxCall call{control, channel, layer, control.xIndex};
    call.labels = family;
    call.text = query;
    return VtxOwners::Label(VtxOwners::Key{control.domain(), VtxOwners::kAnyGroup}, call, value);
}

} // namespace

VtXVirPRGCont::VtXVirPRGCont() = default;

// The reserves in m_kind are subtracted in SetMinMax to get the track and travel lengths of
// sliders and drawbars.
VtXVirPRGCont::VtXVirPRGCont(const VtxKindParams& kind) : m_kind(kind) {}

VtXVirPRGCont::~VtXVirPRGCont() {
    // Keys must never reach a control that is gone.
    if (VtXVirPRGCont::Active == this) {
        VtXVirPRGCont::Active = nullptr;
        VtXVirPRGCont::ActiveReady = false;
    }
    // Show was handed a reference to this control, so the pop-up has to let go of it before the
    // control dies.
    if (VtxOwners::ValueEntry)
        VtxOwners::ValueEntry->Forget(*this);
}

void VtXVirPRGCont::requireFace() {
    // makeFace clears m_facePending and the exchange clears m_captionPending before SetCaption
    // runs. SetCaption calls this method again, and would recurse without end if the flags were
    // still set.
    if (m_facePending) {
        makeFace();
        if (std::exchange(m_captionPending, false))
            SetCaption(caption);
    }
    // Still no face here means InitBounds never ran; throwing stops the callers from dereferencing
    // a null picture.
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
    // Two codes that are easy to mix up: DomainType together with Group selects the owner, while
    // Domain selects how FindLabel and memberText find the text within it.
    Domain = subDomain;
    ParamType = paramType;
    Param = param;
    XPM = tag;
    Group = group;
    DomainType = domainCode;
    // -999 stands for nothing shown yet, so the next SetValue paints even when the new parameter
    // has the old one's value.
    nValue = -999;
    // A route kept from the previous parameter would send edits to the wrong owner; without one,
    // ownerRoute works it out from the new codes.
    m_route.reset();
}

void VtXVirPRGCont::SetCont(int64_t xIndex_, const QString& caption_, int64_t min, int64_t max,
                            int64_t domainCode, int64_t group, int64_t s, int64_t i, int64_t p,
                            int64_t param) {
    // Unlike InitParams this also stores three of the five NRPN parts; Domain, ParamType, XPM,
    // NRPN_d and NRPN_l keep what they had.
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
    m_route.reset();
}

void VtXVirPRGCont::InitBounds(int64_t left, int64_t top, int64_t width_, int64_t height, bool visible,
                               int64_t backStyle) {
    Left = left;
    Top = top;
    width = width_;
    Height = height;
    Visible = visible;
    BackStyle = backStyle;
    // The rectangle belongs to the old face. Zero tells SetCaption that there is no earlier
    // caption to wipe from the new one.
    m_captionW = m_captionH = 0;
    ScaleWN = 1.0f;
    m_captionPending = false;
    // A deferred face is made by the first requireFace. Until then the font is only noted, so
    // measuredWidth can still place a caption.
    if (LazyFace) {
        // Each face costs two pictures of its size: a page nobody opened needs none.
        ImageQ.reset();
        m_backdrop.reset();
        m_facePending = true;
        m_measureFont = QStringLiteral("arial");
        m_measureSize = 12;
        return;
    }
    makeFace();
}

void VtXVirPRGCont::makeFace() {
    m_facePending = false;
    ImageQ = NewPicture(width, Height);
    Graphics& g = ImageQ->graphics();
    g.setTextFont(QStringLiteral("arial"));
    if (BackStyle == 1) {
        g.setForeColor(Global_Module::GetColor_EDIT());
        g.fillRect(0, 0, static_cast<double>(width), static_cast<double>(Height));
    } else if (BackStyle == 2) {
        // Source y stays 0, so neighbours in a row continue one texture.
        auto texture = Pictures::BlackBrushedAluminum();
        // A control at Left 120 and 60 wide takes the texture from x = 120 to 180.
        g.drawPicture(texture.get(), 0, 0, static_cast<double>(width), static_cast<double>(Height),
                      static_cast<double>(Left), 0, static_cast<double>(width), static_cast<double>(Height));
    }
    // Copied after the ground is painted and before any caption or value, so it holds the bare
    // ground that SetCaption puts back under a new caption.
    m_backdrop = NewPicture(width, Height);
    m_backdrop->graphics().drawPicture(ImageQ.get(), 0, 0);
    m_captionW = m_captionH = 0;
    m_focusDrawn = false;
}

int VtXVirPRGCont::measuredWidth(const QString& text) {
    // Measures in whatever font the face has at the moment, so a caller that wants the caption's
    // width must set the caption's font first, as SetCaption does.
    if (ImageQ)
        return ImageQ->graphics().stringWidth(text);
    // One scratch picture serves all controls without a face, so font, size and weight are set
    // again at every call; the previous caller may have left others.
    static Picture scratch(1, 1);
    Graphics& g = scratch.graphics();
    g.setTextFont(m_measureFont);
    g.setTextSize(m_measureSize);
    g.setBold(false);
    return g.stringWidth(text);
}

void VtXVirPRGCont::InitApear(int64_t kind, int64_t valueLabWidth, int64_t align, bool hasBevel,
                              bool hasCaption, int64_t sliderSize) {
    CntType = kind;
    ValueLabWidth = valueLabWidth;
    Align = align;
    HasBevel = hasBevel;
    HasCaption = hasCaption;
    SliderSize = sliderSize;
    // The domain decides how captions are centred: InitSTP measures the drawn width, the others
    // estimate it from the number of bytes. A domain not listed, such as EffectRack, gets the
    // stored fields and the caption but no geometry.
    switch (domain()) {
    case D::EffectFunctions:
    case D::Organ:
    case D::Layer:
    case D::CCSequencer:
        InitPRG();
        break;
    case D::ProgramCommon:
        if (Group == 470)
            InitSTP();
        else
            InitCOM();
        break;
    case D::Global:
        InitMST();
        break;
    case D::Multi:
        InitSTP();
        break;
    case D::ControlMap:
        InitCOM();
        break;
    default:
        break;
    }
    // Comes last because captionAt uses the CapLeft that the set-up has just worked out.
    SetCaption(caption);
}

void VtXVirPRGCont::SetMinMax(int64_t min, int64_t max) {
    // A text shown may depend on the range (a drawbar shows Max minus its
    // value): a new range draws again whatever the value.
    if (min != Min || max != Max)
        nValue = -999;
    Min = min;
    Max = max;
    // Centres the value label: a width of 60 with a label of 40 gives 30 - 20 = 10.
    Offset = width / 2 - ValueLabWidth / 2;
    // A travel of zero pixels or less counts as one, so no range divides by zero.
    const auto perPixel = [this](int64_t travel) {
        // Gives value units per pixel: 0..127 over a travel of 64 pixels makes about 1.98, which
        // GetValueH and GetValueV multiply by the pointer's distance.
        return static_cast<float>(static_cast<double>(Max - Min) /
                                  static_cast<double>(std::max<int64_t>(travel, 1)));
    };
    switch (CntType) {
    case 1:
        // An LED knows only off and on, whatever range was passed in.
        Min = 0;
        Max = 1;
        break;
    case 3:
        // For a knob this is the whole span, not a rate per pixel; GetValueK works from Min and
        // Max itself.
        Range = static_cast<float>(Max - Min);
        break;
    case 4:
        // Uses KnTop, so the top of the track must be set before this runs; setUpAppearance keeps
        // that order for kinds 4 and 77.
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
    // A narrowed range must not leave the held value outside it.
    if (Min <= Max)
        mValue = std::clamp(mValue, Min, Max);
}

void VtXVirPRGCont::set_NRPN(int64_t d, int64_t l, int64_t s, int64_t i, int64_t p) {
    NRPN_d = d;
    NRPN_l = l;
    NRPN_s = s;
    NRPN_i = i;
    NRPN_p = p;
}

bool VtXVirPRGCont::send_NRPN(int64_t channel, int64_t value) {
    VtxOutbound* out = WidgetProviders::Outbound;
    // False also when no outbound is installed, so the caller learns that nothing was sent.
    return out && out->SendEdit(channel, NRPN_d, NRPN_l, NRPN_s, NRPN_i, NRPN_p, value);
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
    // A deferred face stays deferred: only its font is noted below. Without deferral a missing
    // face throws here, which catches InitApear called before InitBounds.
    if (!m_facePending)
        requireFace();
    if (ImageQ)
        ImageQ->graphics().setTextFont(QStringLiteral("arial"));
    else
        m_measureFont = QStringLiteral("arial");

    // Counts Latin-1 bytes, one per character, as the basis for the estimated caption widths
    // below.
    const int64_t n = caption.toLatin1().size();
    // Boxes and label buttons: 5.5 pixels per byte, or the drawn width.
    const auto boxCaptionLeft = [&]() {
        if (measureCaption)
            return (width - Trunc(measuredWidth(caption))) / 2;
        // A width of 60 and four letters give 60 - 22 = 38, halved to 19.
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
            // LED and caption share the centre c, which lies 9.5 pixels right of the control's
            // middle. With a width of 41, c is 30 and the LED starts at 20; a caption of four
            // letters starts at 30 - 11 = 19.
            const double c = static_cast<double>(width + 19) / 2.0;
            KnLeft = Trunc(c - 9.5);
            CapLeft = Trunc(c - static_cast<double>(Trunc(5.5 * static_cast<double>(n)) / 2));
        } else if (Align == 1) {
            KnTop = 4;
            // Puts the LED, 19 pixels wide, flush with the right edge; captionAt starts the
            // caption at the left.
            KnLeft = width - 19;
        }
        break;
    case 3:
        SetMinMax(Min, Max);
        if (HasBevel)
            DrawBevel(ValueLabWidth, 14);
        // Centres a knob 50 pixels wide: a control of 60 puts it at 5. The caption is estimated at
        // 5 pixels per byte here, not 5.5.
        KnLeft = (width - 50) / 2;
        CapLeft = (width - 5 * n) / 2;
        break;
    case 2: {
        SetMinMax(Min, Max);
        if (HasBevel) {
            DrawBevel(ValueLabWidth, 14);
        } else {
            // Only surfaces 0..10 exist; a value left by a drag picks surface 0.
            const size_t surface =
                BackValue >= 0 && BackValue < static_cast<int64_t>(Visual_Par_Module::ContrLabSurf.size())
                    ? static_cast<size_t>(BackValue)
                    : 0;
            const std::shared_ptr<Picture>& back = Visual_Par_Module::ContrLabSurf[surface];
            // The surface picture is part of the shared label's key, so two sliders with different
            // surfaces never get each other's label.
            LabP = SharedLabel(LabelFace::Surface, ValueLabWidth, 14, back,
                               [&](Picture& label) { label.graphics().drawPicture(back.get(), 0, 0); });
        }
        // The slider sits at the right with the value label 4 pixels before it: width 200, slider
        // 120 and label 40 give KnLeft 80 and CapLeft 36. Presses on the text are tested against
        // this CapLeft.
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
        // Must stand before SetMinMax, which subtracts KnTop from Height to get the track; an old
        // KnTop would give a wrong length and rate.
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
            LabP = SharedLabel(LabelFace::Black, ValueLabWidth, 14, nullptr, [&](Picture& label) {
                Graphics& lg = label.graphics();
                lg.setForeColor(0xFF000000);
                lg.fillRect(0, 0, static_cast<double>(ValueLabWidth), 14);
            });
        }
        // An estimate, or the drawn width under InitSTP. With Align 0, captionAt replaces it by
        // the width measured in the caption's font.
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

bool VtXVirPRGCont::captionAt(int64_t& x, int64_t& y) {
    // Puts the text's baseline into x and y and returns true, or returns false for a kind or
    // alignment that has no place for a caption; SetCaption then draws none.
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
            // Writes CapLeft as well as the result, which is why SetCaption calls this method even
            // while the face is still pending.
            CapLeft = Trunc(static_cast<double>(width - measuredWidth(caption)) / 2.0);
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
}

void VtXVirPRGCont::SetCaption(const QString& text) {
    // Stored even when no caption is drawn, because focusText speaks it and the set-up estimates
    // widths from it.
    caption = text;
    if (!HasCaption)
        return;
    if (m_facePending) {
        // Drawn with the face; what the caption sets is set now.
        m_captionPending = true;
        m_measureFont = QStringLiteral("Arial");
        m_measureSize = 11;
        int64_t x = 0, y = 0;
        captionAt(x, y);
        return;
    }
    requireFace();
    Graphics& g = ImageQ->graphics();
    // Font and size are set before captionAt, which may measure the text with whatever the face
    // has selected.
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(11);
    g.setForeColor(LayParCaptionColor);

    int64_t x = 0;
    int64_t y = 0;
    const bool placed = captionAt(x, y);

    // A new caption replaces the old one: put the backdrop back under it first.
    if (m_captionW > 0 && m_backdrop)
        g.drawPicture(m_backdrop.get(), m_captionX, m_captionY, m_captionW, m_captionH, m_captionX,
                      m_captionY, m_captionW, m_captionH);
    // Cleared before the early return, so a caption that has no place leaves no rectangle to be
    // wiped next time.
    m_captionW = m_captionH = 0;
    if (!placed)
        return;
    g.drawString(caption, static_cast<double>(x), static_cast<double>(y));
    // Everything a line of 11-pixel text can touch around its baseline.
    m_captionX = static_cast<int>(x) - 1;
    // The baseline is 12 pixels below the top of the rectangle: y = 8 gives -4, and with a height
    // of 16 it reaches down to 12.
    m_captionY = static_cast<int>(y) - 12;
    m_captionW = g.stringWidth(caption) + 3;
    m_captionH = 16;
}

void VtXVirPRGCont::SetParamGlass(const std::shared_ptr<Picture>& background) {
    requireFace();
    Graphics& g = ImageQ->graphics();
    // Takes the piece of the background that lies under the control, from its own Left and Top, so
    // the face blends in with what surrounds it.
    g.drawPicture(background.get(), 0, 0, static_cast<double>(width), static_cast<double>(Height),
                  static_cast<double>(Left), static_cast<double>(Top), static_cast<double>(width),
                  static_cast<double>(Height));
    // The backdrop must follow the new ground; with the old one, the next change of caption would
    // paint a patch of the former surface.
    m_backdrop = NewPicture(width, Height);
    m_backdrop->graphics().drawPicture(ImageQ.get(), 0, 0);
    // The new ground has already covered the old caption, so there is nothing to restore before it
    // is drawn again.
    m_captionW = m_captionH = 0;
    SetCaption(caption);
}

void VtXVirPRGCont::DrawBevel(int64_t w, int64_t h) {
    const std::shared_ptr<Picture> lcd = Pictures::LCD_pic();
    LabP = SharedLabel(LabelFace::Bevel, w, h, lcd, [&](Picture& label) {
        Graphics& g = label.graphics();
        // From 160 pixels up, the first 160 columns of the picture are stretched to the label's
        // width; a narrower label takes it unscaled, cut off at its own edge.
        if (w >= 160)
            g.drawPicture(lcd.get(), 0, 0, static_cast<double>(w), static_cast<double>(h), 0, 0, 160,
                          static_cast<double>(h));
        else
            g.drawPicture(lcd.get(), 0, 0);
        const double W = static_cast<double>(w);
        const double H = static_cast<double>(h);
        // Grey along the top and left, black along the bottom and right, make the label look sunk
        // in.
        g.setForeColor(0xFF616161);
        g.drawLine(0, 0, W, 0);
        g.drawLine(0, 0, 0, H);
        g.setForeColor(0xFF000000);
        g.drawLine(0, H - 1, W, H - 1);
        g.drawLine(W - 1, 0, W - 1, H);
    });
}

// ---- Routing to the owning module -----------------------------------------

VtxOwners::Route VtXVirPRGCont::ownerRoute() const {
    // A route set in m_route wins over the one worked out from DomainType and Group. It holds
    // separate keys for changes, menus, hooks and reading, so these may go to different owners.
    return m_route ? *m_route : VtxOwners::RouteOf(DomainType, Group);
}

namespace {

using VtxOwners::Key;

// The owner of a route's key; none for a key that routes nowhere, logged
// once for a key nobody owns.
VtxOwner* OwnerOf(const Key& key) {
    return key.domain == D::None ? nullptr : VtxOwners::Find(key);
}

} // namespace

// What a change of index tells the owner of key: a DSP-block control its
// number within the block, an effect-function control its exception code.
VtxCall VtXVirPRGCont::changeCall(const Key& key, int64_t channel, int64_t layer, int64_t index) {
    VtxCall call{*this, channel, layer, index};
    if (key == VtxOwners::kDspBlockKey) {
        call.block = MixP;
        // Takes the block's offset off the index: with MixP 2, index 607 becomes 607 - 200 - 400 =
        // 7.
        call.xIndex = index - 100 * MixP - 400;
    }
    // The code is worked out from mValue, so callers store the new value before they report it;
    // otherwise the code would describe the old one.
    if (domain() == D::EffectFunctions)
        call.exception = FXM_Exceptions();
    return call;
}

void VtXVirPRGCont::CEXE_ValueChanged(int64_t channel, int64_t layer, int64_t index, int64_t value) {
    const Key key = ownerRoute().change;
    if (key.domain == D::None)
        return;
    const VtxCall call = changeCall(key, channel, layer, index);
    const bool organ = domain() == D::Organ;
    // Only an organ change can be held back. Its owner still gets the value below, with send
    // false.
    const bool send = organ ? !BlockDragSend : true;
    // An organ change held back for the page's timer, or one that went out
    // and so supersedes any held before it.
    m_held = organ && !send;
    if (m_held) {
        m_heldChannel = channel;
        m_heldLayer = layer;
    }
    if (VtxOwner* owner = OwnerOf(key))
        owner->ValueChanged(call, value, send);
}

void VtXVirPRGCont::CEXE_ValueChanging(int64_t channel, int64_t layer, int64_t index, int64_t value) {
    const Key key = ownerRoute().change;
    if (key.domain == D::None)
        return;
    const VtxCall call = changeCall(key, channel, layer, index);
    // This path has no send flag and so supersedes a held change; CEXE_SendHeld relies on the flag
    // being cleared here, or it would send again at each call.
    m_held = false;
    if (VtxOwner* owner = OwnerOf(key))
        owner->ValueChanging(call, value);
}

void VtXVirPRGCont::CEXE_SendHeld() {
    if (!m_held)
        return;
    // Sends the value of now, not the one that was held, so several changes held during a drag go
    // out as one, to the channel and layer of the last.
    CEXE_ValueChanging(m_heldChannel, m_heldLayer, xIndex, mValue);
}

void VtXVirPRGCont::CEXE_Show_Menu(int64_t channel, int64_t layer, int64_t index, int64_t value, int64_t dx,
                                   int64_t dy) {
    if (VtxOwner* owner = OwnerOf(ownerRoute().menu))
        owner->ShowMenu(VtxCall{*this, channel, layer, index}, value, dx, dy);
}

void VtXVirPRGCont::Show_Menu(int64_t channel, int64_t layer, int64_t x, int64_t y) {
    const int64_t w = LabP ? LabP->width() : 0;
    const int64_t h = LabP ? LabP->height() : 0;
    // Counts x and y from the control's own corner and passes the way from there to the label's
    // lower left corner. Width 100, a label of 40 by 18 and the point 70, 5 give -10 and 13.
    CEXE_Show_Menu(channel, layer, xIndex, mValue, width - x - w, h - y);
}

void VtXVirPRGCont::CEXE_MouseUp(int64_t channel, int64_t layer, int64_t index, int64_t value) {
    if (VtxOwner* owner = OwnerOf(ownerRoute().hooks))
        owner->MouseUp(VtxCall{*this, channel, layer, index}, value);
}

void VtXVirPRGCont::CEXE_RightClick(int64_t channel, int64_t layer, int64_t index, int64_t /*value*/) {
    PROPERT();
    if (VtxOwner* owner = OwnerOf(ownerRoute().hooks))
        owner->RightClick(VtxCall{*this, channel, layer, index});
}

void VtXVirPRGCont::CEXE_PopCnt(int64_t channel, int64_t layer, int64_t /*index*/, int64_t /*value*/) {
    // The index and value arguments are not used: the pop-up starts from mValue. An LED has no
    // entry at all and returns below.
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
    // A width that comes out too small is replaced, not rounded up: a box of 30 gives 40 and so
    // 100, while one of 60 keeps its 70. Kinds not listed arrive with 0 and also get 100.
    if (w < 50)
        w = 100;
    if (!VtxOwners::ValueEntry) {
        // The flag is shared by all controls, so the message appears once and not at every click.
        if (!VtxOwners::ValueEntryMissingLogged)
            qWarning().noquote() << QStringLiteral("No value-entry pop-up yet; the request is dropped");
        VtxOwners::ValueEntryMissingLogged = true;
        return;
    }
    const QPoint at = QCursor::pos();
    VtxOwners::ValueEntry->Show(*this, channel, layer, mValue, at.x(), at.y(), static_cast<int>(w),
                                popmode_modal);
}

// ---- Value model and stepping ----------------------------------------------

namespace {

// Layer parameters whose value lists have holes (modulation sources and the like).
bool LayerLabelGap(int64_t x) {
    switch (x) {
    case 9:
    case 14:
    case 17:
    case 83:
    case 86:
    case 91:
    case 98:
    case 99:
    case 103:
    case 104:
    case 212:
    case 214:
    case 217:
    case 222:
    case 224:
    case 227:
        return true;
    default:
        return (x >= 112 && x <= 123) || (x >= 136 && x <= 139);
    }
}

// The organ's source rows. Their gaps are fixed numbers handled by OrganGapMove, so stepping them
// needs no label lookup.
bool OrganSourceRow(int64_t x) {
    switch (x) {
    case 9:
    case 14:
    case 17:
    case 83:
    case 86:
    case 91:
    case 98:
    case 104:
        return true;
    default:
        return false;
    }
}

// Moves a stepped organ modulation source out of the list's gaps, onto the
// nearest source in the step's direction; upwards past the last source the
// list starts again at 0.
int64_t OrganGapMove(int64_t v, int64_t step) {
    // Expects a value already stepped. From 37 up, 38 becomes 43; from 43 down, 42 becomes 37;
    // from 255 up, 256 becomes 0. Values outside the four gaps come back unchanged.
    const bool up = step > 0;
    if (v >= 38 && v <= 42)
        return up ? 43 : 37;
    if (v == 128)
        return up ? 129 : 127;
    if (v >= 133 && v <= 251)
        return up ? 252 : 132;
    if (v >= 256 && v <= 1000)
        return up ? 0 : 255;
    return v;
}

// Only the sign of the preference counts, so a notch is one unit whatever its size; a negative one
// turns the wheel's direction round.
int64_t WheelStep() {
    const int p = Win_Manage_Module::Pref_Control[0];
    return p < 0 ? -1 : 1;
}

} // namespace

void VtXVirPRGCont::report(int64_t channel, int64_t layer, int64_t value) {
    CEXE_ValueChanged(channel, layer, xIndex, value);
}

void VtXVirPRGCont::PutValue(int64_t channel, int64_t layer, int64_t value) {
    // Refuses a value outside the range where other paths clamp it: a typed 200 in 0..127 changes
    // and reports nothing.
    if (value < Min || value > Max)
        return;
    mValue = value;
    report(channel, layer, value);
}

bool VtXVirPRGCont::ToggleValue(int64_t channel, int64_t layer) {
    if (Min != 0 || Max != 1)
        return false;
    // A held value that is neither 0 nor 1 counts as on, so the first toggle sets it to 0.
    mValue = mValue == Min ? Max : Min;
    report(channel, layer, mValue);
    return true;
}

void VtXVirPRGCont::Increment(int64_t channel, int64_t layer, int64_t step) {
    // Within 0..127, a step of 5 from 125 is dropped, while a received 200 goes to 127 whichever
    // way a single step points.
    int64_t v = mValue + step;
    // A value the instrument sent outside the range steps to its nearest end:
    // every step from it would be refused, and the control would never move.
    // Within the range, a step that would pass an end is dropped whole.
    if ((mValue < Min || mValue > Max) && Min <= Max)
        v = std::clamp(v, Min, Max);
    if (v < Min || v > Max || v == mValue)
        return;
    // Steps over a value without a label: the search reports what it finds,
    // and nothing changes when it finds nothing.
    const auto skipUnlabelled = [&]() {
        // True means the step is finished, whether or not FindNext found a value. The caller must
        // then return; going on would store the unlabelled v.
        if (!FindLabel(channel, layer, v).isEmpty())
            return false;
        FindNext(channel, layer, v, step);
        return true;
    };
    switch (domain()) {
    case D::Layer:
        if (Domain == 0) {
            if (xIndex == 300) // the algorithm number changes through its own chooser
                return;
            if (LayerLabelGap(xIndex) && skipUnlabelled())
                return;
        } else if (Domain == 5) {
            // The parameter's number within its block, worked out as in changeCall; only numbers
            // 4, 6 and 9 look for a label before stepping.
            const int64_t n = xIndex - 400 - 100 * MixP;
            if ((n == 4 || n == 6 || n == 9) && skipUnlabelled())
                return;
        }
        break;
    case D::ProgramCommon:
        if (Group != 470 && Domain == 1 && (xIndex == 90 || xIndex == 91) && skipUnlabelled())
            return;
        break;
    case D::Organ:
        if (Domain == 0 && OrganSourceRow(xIndex)) {
            // The range is tested again after the move, because leaving a gap may pass its end:
            // with Max 200, a step up from 132 becomes 252 and is dropped.
            const int64_t moved = OrganGapMove(v, step);
            if (moved < Min || moved > Max || moved == mValue)
                return;
            mValue = moved;
            report(channel, layer, moved);
            return;
        }
        break;
    case D::Global:
    case D::Multi:
    case D::EffectRack:
    case D::EffectFunctions:
    case D::CCSequencer:
        break;
    default:
        // Steps nobody stores are not shown either.
        return;
    }
    // Stored before the report, since changeCall may read mValue for the exception code.
    mValue = v;
    report(channel, layer, v);
}

QString VtXVirPRGCont::FindLabel(int64_t channel, int64_t layer, int64_t value) {
    // An empty result tells Increment and FindNext that the value has no label. Domain -1 gives
    // the number itself, so there every value counts as labelled.
    switch (Domain) {
    case 0:
        return askLabel(*this, channel, layer, LabelFamilies::kLayer, {channel, layer, xIndex}, value)
            .value_or(QString());
    case 5: {
        LabelFamilies::Query q;
        q.box = MixP;
        q.parameter = xIndex - 400 - 100 * MixP;
        return askLabel(*this, channel, layer, LabelFamilies::kBlock, q, value).value_or(QString());
    }
    case -1:
        return QString::number(value);
    case 1:
        // The common page's modulation-source rows list their sources by the common texts.
        if (domain() == D::ProgramCommon)
            return askLabel(*this, channel, layer, LabelFamilies::kCommon, {channel, 0, xIndex}, value)
                .value_or(QString());
        return {};
    default:
        return {};
    }
}

int64_t VtXVirPRGCont::FindNext(int64_t channel, int64_t layer, int64_t /*value*/, int64_t step) {
    if (step == 0)
        return mValue;
    // The search starts from the held value, not from the argument. At 10, with 13 the next
    // labelled value, a step of 1 tries 11 and 12, then stores and reports 13.
    const int64_t start = mValue;
    int64_t d = start;
    // Every value of the range at most once, however wide the range.
    for (int64_t n = Max - Min + 1; n > 0; --n) {
        d += step;
        // Leaving the range ends the search with mValue untouched and nothing reported.
        if (d < Min || d > Max)
            return start;
        if (!FindLabel(channel, layer, d).isEmpty()) {
            mValue = d;
            report(channel, layer, d);
            return d;
        }
    }
    return start;
}

void VtXVirPRGCont::Increase(int64_t channel, int64_t layer, int64_t direction) {
    if (direction == 0)
        return;
    // Domain 99 steps through the catalogue's numbers 0..500 and stops only at one with a label.
    // The size of direction does not matter, only its sign.
    if (Domain == 99) {
        const int64_t s = direction > 0 ? 1 : -1;
        int64_t d = mValue + s;
        if (d < 0 || d > 500)
            return;
        const auto label = [](int64_t n) {
            LabelFamilies::Query q;
            q.parameter = n;
            return LabelFamilies::Text(LabelFamilies::kCatalogueLabel, q);
        };
        // One pass over the catalogue at most: a catalogue without labels ends the search.
        for (int n = 0; n <= 500; ++n) {
            // PutValue still applies Min..Max, so a labelled entry outside the control's range is
            // dropped and the search ends there.
            if (!label(d).isEmpty()) {
                PutValue(channel, layer, d);
                return;
            }
            // Downwards the search ends at 0. Upwards it goes on from 2 after 500, but only when
            // 500 itself has no label; a step from 500 is refused above.
            if (d + s < 0)
                return;
            d += s;
            if (d > 500)
                d = 2;
        }
        return;
    }
    // These two kinds do not step here; EH_MouseWheel makes an exception for 567 only.
    if (ParamType == -1 || ParamType == 567)
        return;
    const int64_t p = WheelStep();
    Increment(channel, layer, direction < 0 ? -p : p);
}

void VtXVirPRGCont::SetValue(int64_t channel, int64_t layer, int64_t value) {
    // Taken without clamping, so a value sent from outside the range stays as it is; shownValue
    // limits only what is drawn.
    mValue = value;
    // Each domain has its own display method because the texts come from different tables. Group
    // 470 takes the ARP texts in both the common and the multi domain.
    switch (domain()) {
    case D::EffectFunctions:
        SetValueFXF();
        break;
    case D::EffectRack:
        SetValueFXR();
        break;
    case D::Layer:
        SetValueLAY(channel, layer);
        break;
    case D::ProgramCommon:
        if (Group == 470)
            SetValueARP();
        else
            SetValueCOM(channel);
        break;
    case D::Organ:
        SetValueRQ8(channel);
        break;
    case D::Global:
        SetValueMST();
        break;
    case D::Multi:
        if (Group == 470)
            SetValueARP();
        else
            SetValueSTP();
        break;
    case D::ControlMap:
        SetValueVIR(channel);
        break;
    case D::CCSequencer:
        display(Member::CCS, channel, layer);
        break;
    default:
        break;
    }
}

bool VtXVirPRGCont::clampsShown() const {
    switch (CntType) {
    case 2:
    case 3:
    case 4:
    case 77:
        // shownValue passes these limits to std::clamp, which must not get an inverted range.
        return Min <= Max;
    default:
        return false;
    }
}

int64_t VtXVirPRGCont::shownValue() const {
    // With 0..127 a held 200 is drawn as 127, while mValue stays 200 for the next step and for the
    // owner.
    return clampsShown() ? std::clamp(mValue, Min, Max) : mValue;
}

void VtXVirPRGCont::SetValueVIR(int64_t /*channel*/) {
    // Only notes the value as shown; nothing is painted and ValueLabel is left alone.
    if (mValue >= Min && nValue != mValue)
        nValue = mValue;
}

// ---- Pointer, wheel, key and focus input -----------------------------------

bool VtXVirPRGCont::EH_MouseDown(int64_t channel, int64_t layer, int64_t x, int64_t y) {
    // A contextual press goes to the owner's hook and is not taken, so it moves no value.
    if (ContextualPress) {
        CEXE_RightClick(channel, layer, xIndex, mValue);
        return false;
    }
    // The host's coordinates become the control's own. Cur_X and Cur_Y keep the point of the
    // press, by which EH_MouseDrag and EH_MouseUp tell a click on the text from a drag.
    const int64_t X = x - Left;
    const int64_t Y = y - Top;
    Cur_X = X;
    Cur_Y = Y;
    const int64_t labW = LabP ? LabP->width() : 0;
    const int64_t labH = LabP ? LabP->height() : 0;
    switch (CntType) {
    case 0:
        // Passes the way from the pointer to the lower left corner of a label that starts 14
        // pixels down: with a label 18 high and a press at Y = 20 it is 18 - 20 + 14 = 12.
        if (Align == 0 && Y > 13)
            CEXE_Show_Menu(channel, layer, xIndex, mValue, -X, labH - Y + 14);
        else if (Align == 1 && X >= width - labW)
            CEXE_Show_Menu(channel, layer, xIndex, mValue, width - X - labW, labH - Y);
        return false;
    case 1:
        return X >= KnLeft && X <= KnLeft + 19 && Y >= KnTop && Y <= KnTop + 12;
    case 5:
        if (X >= KnLeft && X <= KnLeft + labW && ((Align == 0 && Y > KnTop) || (Align == 1 && X > KnLeft))) {
            // The drag adds the distance from this X to this value, so both must be taken at the
            // press.
            BackValue = mValue;
            KnobIndex = X;
            return true;
        }
        return false;
    case 3:
        if (X < KnLeft || X > KnLeft + 50)
            return false;
        // Preference 1 follows the pointer's angle and needs no starting value; preference 0
        // counts the distance moved and so keeps the value of the press. With another setting the
        // knob takes no press.
        switch (Win_Manage_Module::Pref_Control[2]) {
        case 1:
            return true;
        case 0:
            BackValue = mValue;
            sValue = Y;
            return true;
        default:
            return false;
        }
    case 2:
        // Stays false for a press on the value text, so the drag does nothing and the release may
        // open the value entry.
        DragON = false;
        if (X > CapLeft && X < CapLeft + labW)
            return true;
        DragON = true;
        if (X >= KnLeft && Y >= KnTop) {
            PaintSlidH_NQ2();
            DownB = 1;
            return true;
        }
        return false;
    case 4:
    case 77:
        if (Y < KnTop)
            return false;
        // Below the track lies the value text: the press is taken without painting the slider, and
        // the release may open the entry.
        if (Y > KnTop + SliderZone)
            return true;
        if (CntType == 4)
            PaintSlidV_NQ2();
        else
            PaintDrawBar();
        DownB = 1;
        return true;
    case 11:
        // Only the pressed look; the value changes in EH_MouseUp, so sliding off the button still
        // cancels.
        PicDn();
        return true;
    default:
        return false;
    }
}

void VtXVirPRGCont::EH_MouseDrag(int64_t channel, int64_t layer, int64_t x, int64_t y) {
    const int64_t X = x - Left;
    const int64_t Y = y - Top;
    // A candidate is compared with the value last taken or shown, so a drag
    // back to where it started before the next paint is not lost.
    const auto take = [&](int64_t v) {
        // The upper bound is never below the lower one, so an inverted range pins the value to Min
        // instead of breaking std::clamp.
        v = std::clamp(v, Min, std::max(Min, Max));
        if (v == mValue)
            return;
        mValue = v;
        report(channel, layer, v);
    };
    switch (CntType) {
    case 3: {
        // A press from 64 down was on the value text, so moving the pointer must not turn the
        // knob.
        if (Cur_Y >= 64)
            return;
        const int mode = Win_Manage_Module::Pref_Control[2];
        if (mode == 1) {
            const int64_t v = std::clamp(Min + GetValueK(X, Y), Min, std::max(Min, Max));
            // With 0..127 the middle is 63.5: a knob at 127 ignores a jump to 10 but follows one
            // to 100.
            const double middle = static_cast<double>(Max + Min) / 2.0;
            // No jump across the dead zone at the bottom of the knob.
            if ((mValue == Max && static_cast<double>(v) < middle) ||
                (mValue == Min && static_cast<double>(v) > middle))
                return;
            take(v);
        } else if (mode == 0) {
            const int64_t span = Max - Min;
            double k = 1;
            // Pixels per unit, so short ranges do not race: with Max 10 it is 15, and 30 pixels up
            // add 2. Moving right adds as moving up does, and each way is truncated by itself
            // before the two are summed.
            if (span < 91)
                k = Max < 15 ? 15 : Max < 60 ? 2 : 1;
            const int64_t v = BackValue - (Trunc(static_cast<double>(Y - Cur_Y) / k) +
                                           Trunc(static_cast<double>(-(X - Cur_X)) / k));
            take(v);
        }
        return;
    }
    case 2:
        if (DragON)
            take(GetValueH(X - KnLeft));
        return;
    case 4:
    case 77:
        // A press in the lowest 14 rows belongs to the value text and does not move the slider.
        if (Cur_Y <= Height - 14)
            take(GetValueV(Y - KnTop));
        return;
    case 5:
        // Until the pointer really moves, the press point is kept, so the release still counts as
        // a click.
        if (X == Cur_X && Y == Cur_Y)
            return;
        // A point no release can match: once dragged, the button opens no value entry, even when
        // the pointer comes back to where it started.
        Cur_X = 10000;
        Cur_Y = 10000;
        take(BackValue + (X - KnobIndex));
        return;
    default:
        return;
    }
}

void VtXVirPRGCont::EH_MouseUp(int64_t channel, int64_t layer, int64_t x, int64_t y) {
    const int64_t X = x - Left;
    const int64_t Y = y - Top;
    DownB = 0;
    const int64_t labW = LabP ? LabP->width() : 0;
    switch (CntType) {
    case 3:
        // Press and release must both fall on the text strip, so a turn that happens to end there
        // opens nothing.
        if (Cur_Y >= 64 && Y >= 64 && Y < 76 && X > 0 && X < width)
            CEXE_PopCnt(channel, layer, xIndex, mValue);
        return;
    case 5:
        // An unmoved pointer is a click and opens the value entry; otherwise a drag has ended and
        // the owner's hook is told.
        if (X == Cur_X && Y == Cur_Y)
            CEXE_PopCnt(channel, layer, xIndex, mValue);
        else
            CEXE_MouseUp(channel, layer, xIndex, mValue);
        return;
    case 1:
        // The LED switches at the release and only when it happens on the LED itself, 19 by 12
        // pixels; elsewhere it is just painted again.
        if (X >= KnLeft && X <= KnLeft + 19 && Y >= KnTop && Y <= KnTop + 12) {
            mValue = mValue == Min ? Max : Min;
            report(channel, layer, mValue);
        } else {
            PaintLed();
        }
        return;
    case 2:
        // DragON is false only when the press was on the text, so a thumb dragged across the label
        // does not open the entry.
        if (CapLeft < Cur_X && X < CapLeft + labW && Y > 0 && Y < Height && !DragON)
            CEXE_PopCnt(channel, layer, xIndex, mValue);
        PaintSlidH_NQ2();
        return;
    case 4:
    case 77:
        if (Cur_Y > Height - 14 && Y < Height && X > 0 && X < width)
            CEXE_PopCnt(channel, layer, xIndex, mValue);
        if (CntType == 4)
            PaintSlidV_NQ2();
        else
            PaintDrawBar();
        return;
    case 11:
        // Released outside the button: the pressed look is taken back and nothing changes or is
        // reported.
        if (X < 0 || X > width || Y < 0 || Y > Height) {
            PicUp();
            return;
        }
        // Three states go round as 0, 1, 2, 0; with other ranges the button flips between 0 and 1,
        // and a value other than 0 becomes 0.
        if (Max == 2) {
            if (mValue >= 0 && mValue <= 2)
                mValue = (mValue + 1) % 3;
        } else {
            mValue = mValue == 0 ? 1 : 0;
        }
        // The released look of the new value, also when no refresh follows.
        PicUp();
        report(channel, layer, mValue);
        return;
    default:
        return;
    }
}

bool VtXVirPRGCont::EH_MouseWheel(int64_t channel, int64_t layer, int64_t /*x*/, int64_t /*y*/,
                                  int64_t delta) {
    // Tested before delta, so a list box consumes the wheel without changing, even for a delta of
    // zero.
    if (ParamType == 567)
        return true;
    if (delta == 0)
        return false;
    const int64_t p = WheelStep();
    Increment(channel, layer, delta < 0 ? -p : p);
    // Consumed even when Increment dropped the step at an end of the range.
    return true;
}

bool VtXVirPRGCont::EH_KeyDown(int64_t channel, int64_t layer, const QString& key) {
    // Reports the key as consumed even when the control is not ready or the key is empty.
    if (!VtXVirPRGCont::ActiveReady || key.isEmpty())
        return true;
    // 13 and 3 are Return and Enter, and 28 to 31 the arrow keys. Arrows step by one without the
    // wheel preference, so a reversed wheel does not reverse them.
    switch (key.at(0).unicode()) {
    case 13:
    case 3:
        CEXE_PopCnt(channel, layer, xIndex, mValue);
        break;
    case 28:
    case 31:
        Increment(channel, layer, -1);
        break;
    case 29:
    case 30:
        Increment(channel, layer, 1);
        break;
    default:
        break;
    }
    return true;
}

bool VtXVirPRGCont::ActiveKeyDown(int64_t channel, int64_t layer, const QString& key) {
    // With no control active the key counts as consumed and goes nowhere.
    if (!VtXVirPRGCont::Active)
        return true;
    return VtXVirPRGCont::Active->EH_KeyDown(channel, layer, key);
}

void VtXVirPRGCont::EH_MouseMove(int64_t, int64_t, int64_t, int64_t) {
    // A hidden control must not become the target of the keys that ActiveKeyDown passes on.
    if (!Visible)
        return;
    VtXVirPRGCont::Active = this;
    VtXVirPRGCont::ActiveReady = true;
}

void VtXVirPRGCont::EH_GotFocus(int64_t, int64_t) {
    InFocus();
}

void VtXVirPRGCont::EH_LostFocus(int64_t, int64_t) {
    Outfocus();
}

void VtXVirPRGCont::InFocus() {
    if (Speech_Module::SpeechON) {
        QString text;
        if (CntType == 1)
            text = mValue == 1   ? HelpTag + QStringLiteral(" ON")
                   : mValue == 0 ? HelpTag + QStringLiteral(" OFF")
                                 : QString();
        else
            text = focusText();
        // Queued: moving over a row of controls ends in one utterance.
        Speech_Module::Talk(text);
    }
    requireFace();
    Graphics& g = ImageQ->graphics();
    g.setForeColor(0xFF00FFFF);
    // The frame is drawn into the face itself, so it stays in the picture until Outfocus restores
    // it; m_focusDrawn records that it is there.
    g.drawRect(0, 0, static_cast<int>(width - 1), static_cast<int>(Height - 1));
    m_focusDrawn = true;
}

QString VtXVirPRGCont::focusText() const {
    return caption + QStringLiteral(" ") + ValueLabel;
}

void VtXVirPRGCont::Outfocus() {
    requireFace();
    // The frame goes before Repaint, so that the repaint works on a face without it.
    restoreFrame();
    Repaint();
}

int64_t VtXVirPRGCont::GetValueH(int64_t x) {
    // Distance 18 on the track stands for Min: with Min 0 and a Range of 2, x = 28 gives 20.
    // Results past the ends are possible and are clamped by the drag.
    return Min + static_cast<int64_t>(std::floor(static_cast<double>(x - 18) * static_cast<double>(Range)));
}

int64_t VtXVirPRGCont::GetValueV(int64_t y) {
    // Counts down from the top, where distance 7 is Max: with Max 127 and a Range of 2, y = 17
    // gives 107.
    return Max - static_cast<int64_t>(std::floor(static_cast<double>(y - 7) * static_cast<double>(Range)));
}

int64_t VtXVirPRGCont::GetValueK(int64_t X, int64_t Y) {
    // Half the width is the centre both across and down, so the result does not depend on Height.
    const int64_t c = Trunc(static_cast<double>(width) / 2.0);
    if (X == c && Y == c)
        return 0;
    // The angle runs clockwise from straight down: left is 90, up 180, right 270. The axes are
    // handled apart because the quotient below would divide by zero when Y equals c.
    float e = 0;
    if (X == c) {
        e = Y > c ? 0.0f : 180.0f;
    } else if (Y == c) {
        e = X > c ? 270.0f : 90.0f;
    } else {
        const float a = static_cast<float>(
            std::atan(static_cast<double>(X - c) / static_cast<double>(Y - c)) * 57.295828);
        if (X > c)
            e = Y < c ? 180.0f - a : 360.0f - a;
        else
            e = Y > c ? -a : 180.0f - a;
    }
    // The first 35 degrees count as the start and those from 325 on as the end. Straight up is 180
    // - 35 = 145, half of 290, so a span of 127 gives 63.
    const float f = std::clamp(e - 35.0f, 0.0f, 290.0f);
    const float span = static_cast<float>(Max - Min);
    // An offset from the range's start; the caller adds Min.
    return static_cast<int64_t>(std::trunc(f * (span / 290.0f)));
}

// ---- Value display and model read-back -------------------------------------

bool VtXVirPRGCont::showBoxBelowRange() {
    // A value box shows a value below its range as the number it is, so a
    // block that has not arrived or a byte out of range never leaves the box
    // empty or showing an older value.
    if (CntType != 0 || mValue >= Min)
        return false;
    if (mValue != nValue) {
        nValue = mValue;
        showText(QString::number(mValue));
    }
    // True even when nothing was redrawn, so display stops here and the range test in beginDisplay
    // does not matter for this value.
    return true;
}

QString VtXVirPRGCont::boxText(const QString& text) const {
    // Above the range a label table may have no word: the number then.
    return CntType == 0 && mValue > Max && text.isEmpty() ? QString::number(mValue) : text;
}

bool VtXVirPRGCont::beginDisplay() {
    // A knob or slider shows a value below its range at the range's start.
    if ((mValue < Min && !clampsShown()) || mValue == nValue)
        return false;
    // Noted before the painting is done, so the same value set again is skipped; SetMinMax and the
    // set-up undo this with -999.
    nValue = mValue;
    return true;
}

void VtXVirPRGCont::showText(const QString& text) {
    // While painting is held only the text is kept, so ValueText still gets an answer without the
    // label being drawn.
    if (m_paintHeld)
        ValueLabel = text;
    else
        ValueLab(text);
}

void VtXVirPRGCont::display(Member member, int64_t channel, int64_t layer) {
    // The two tests must run in this order: a box below its range is finished by the first, and
    // the second would reject it without showing anything.
    if (showBoxBelowRange() || !beginDisplay())
        return;
    const bool paint = !m_paintHeld;
    switch (CntType) {
    case 1:
        if (paint)
            PaintLed();
        ValueLabel = mValue < 1 ? QStringLiteral("OFF") : QStringLiteral("ON");
        break;
    case 2:
        if (paint)
            PaintSlidH_NQ2();
        break;
    case 3:
        if (paint)
            PaintKnob_NQ2();
        break;
    case 4:
        if (paint)
            PaintSlidV_NQ2();
        break;
    case 77:
        // The drawbar is painted only for the common and organ texts; the others go on to the text
        // alone.
        if (paint && (member == Member::COM || member == Member::RQ8))
            PaintDrawBar();
        break;
    case 11:
        // Outside the organ this kind ends here, without a text and without telling the owner.
        if (member != Member::RQ8) {
            // Painted by ImageX at every show.
            if (paint)
                PicUp();
            return;
        }
        break;
    default:
        break;
    }
    // No value means that the parameter has no text of its own, and the old label stays; an empty
    // string is an answer and does replace it.
    if (const auto text = memberText(member, channel, layer))
        showText(boxText(*text));
    if (member == Member::COM && Domain != -1 && Domain != 99)
        afterShown(channel, layer);
}

std::optional<QString> VtXVirPRGCont::memberText(Member member, int64_t channel, int64_t layer) {
    namespace L = LabelFamilies;
    // The text follows the drawn position: a knob holding 200 in 0..127 is labelled as 127.
    const int64_t value = shownValue();
    const QString number = QString::number(value);
    const auto ask = [&](L::Key family, const L::Query& query) {
        return askLabel(*this, channel, layer, family, query, value);
    };
    L::Query byFormat;
    byFormat.parameter = Param;
    switch (member) {
    case Member::LAY:
        if (Domain == 0)
            return ask(L::kLayer, {channel, layer, xIndex});
        if (Domain == 5) {
            L::Query q;
            q.box = MixP;
            q.parameter = xIndex - (100 * MixP + 400);
            return ask(L::kBlock, q);
        }
        if (Domain == -1)
            return number;
        return std::nullopt;
    case Member::COM:
        if (Domain == -1)
            return number;
        if (Domain == 99)
            return value < 0 ? QStringLiteral("NONE") : number;
        return ask(L::kCommon, {channel, 0, xIndex});
    case Member::RQ8:
        if (Domain == -1)
            return number;
        // A drawbar counts from the other end: with Max 8 a value of 3 reads 5. SetMinMax
        // therefore forces a redraw when the range changes.
        if (Domain == 99 || Param == 25)
            return QString::number(Max - value);
        return ask(L::kOrgan, {channel, 0, Param});
    case Member::MST:
        if (Group >= 31 && Group <= 35)
            return ask(L::kMaster, byFormat);
        if (Group == 1 || Group == 3 || Group == 5 || Group == 7 || Group == 23 || Group == 27)
            return ask(L::kSetup, byFormat);
        if (Group == -1)
            return number;
        return std::nullopt;
    case Member::STP:
        if (Group == -1)
            return number;
        return ask(L::kSetup, byFormat);
    case Member::ARP:
        return ask(L::kArpeggiator, byFormat);
    case Member::CCS:
        return ask(L::kCCSequencer, byFormat);
    case Member::FXF:
        if (Group == 7) {
            // Without this table the old label stays, and the catalogue is not asked for the row's
            // effect.
            if (!L::Has(L::kEffectFunctions))
                return std::nullopt;
            const auto& boxOf = VtxOwners::EffectCatalogue.MOD_BoxFXID;
            L::Query q;
            q.effect = boxOf ? boxOf(xIndex) : 0;
            q.parameter = Param;
            q.display = Display_Type;
            q.unit = Unit_type;
            q.exception = FXM_Exceptions();
            return ask(L::kEffectFunctions, q);
        }
        if (Group == 3)
            return ask(L::kLayer, {0, 0, xIndex});
        if (Group == 5)
            return ask(L::kLayer, {0, 0, Param});
        return std::nullopt;
    }
    return std::nullopt;
}

void VtXVirPRGCont::afterShown(int64_t channel, int64_t layer) {
    const Key key = ownerRoute().read;
    if (VtxOwner* owner = key.domain == D::None ? nullptr : VtxOwners::Peek(key))
        owner->ValueShown(VtxCall{*this, channel, layer, xIndex}, mValue);
}

void VtXVirPRGCont::SetValueLAY(int64_t channel, int64_t layer) {
    display(Member::LAY, channel, layer);
}
void VtXVirPRGCont::SetValueCOM(int64_t channel) {
    display(Member::COM, channel, 0);
}
void VtXVirPRGCont::SetValueRQ8(int64_t channel) {
    display(Member::RQ8, channel, 0);
}
void VtXVirPRGCont::SetValueMST() {
    display(Member::MST, 0, 0);
}
void VtXVirPRGCont::SetValueSTP() {
    display(Member::STP, 0, 0);
}
void VtXVirPRGCont::SetValueARP() {
    display(Member::ARP, 0, 0);
}
void VtXVirPRGCont::SetValueFXF() {
    display(Member::FXF, 0, 0);
}

void VtXVirPRGCont::SetValueFXR() {
    if (showBoxBelowRange() || !beginDisplay())
        return;
    // A rack control with this flag shows only the badge: no knob, no LED and no text.
    // beginDisplay has already noted the value, so the badge is drawn again only when the value
    // changes.
    if (FXMoD) {
        requireFace();
        auto badge = Pictures::FXModup();
        ImageQ->graphics().drawPicture(badge.get(), 15, 27);
        return;
    }
    switch (CntType) {
    case 1:
        if (!m_paintHeld)
            PaintLed();
        ValueLabel = mValue < 1 ? QStringLiteral("OFF") : QStringLiteral("ON");
        return;
    case 3:
        if (!m_paintHeld)
            PaintKnob_NQ2();
        break;
    default:
        break;
    }
    LabelFamilies::Query q;
    q.display = Display_Type;
    q.unit = Unit_type;
    if (const auto text = askLabel(*this, 0, 0, LabelFamilies::kEffectRack, q, shownValue()))
        showText(boxText(*text));
}

int64_t VtXVirPRGCont::FXM_Exceptions() {
    const VtxEffectCatalogue& L = VtxOwners::EffectCatalogue;
    // Only the depth and adjust fields can have an exception; other fields, and a catalogue
    // without the function, give 0. The held value takes part, so the result can change with each
    // step.
    if (Param == 505)
        return L.FXMOD_Exceptions_Depth ? L.FXMOD_Exceptions_Depth(Display_Type, Unit_type, Min, Max, mValue)
                                        : 0;
    if (Param == 503)
        return L.FXMOD_Exceptions_Adjust
                   ? L.FXMOD_Exceptions_Adjust(Display_Type, Unit_type, Min, Max, mValue)
                   : 0;
    return 0;
}

void VtXVirPRGCont::refreshRange(int64_t channel, int64_t layer) {
    const Key key = ownerRoute().read;
    VtxOwner* owner = key.domain == D::None ? nullptr : VtxOwners::Peek(key);
    if (!owner)
        return;
    // SetMinMax runs only for limits that differ, which spares the track from being worked out
    // again at every read.
    if (const auto l = owner->CurrentLimits(VtxCall{*this, channel, layer, xIndex});
        l && (l->min != Min || l->max != Max))
        SetMinMax(l->min, l->max);
}

std::optional<int64_t> VtXVirPRGCont::readBack(int64_t channel, int64_t layer) {
    const Key key = ownerRoute().read;
    if (key.domain == D::None)
        return std::nullopt;
    int64_t index = xIndex;
    // An effect-modulation row reads its column of the row's values.
    if (key.domain == D::EffectFunctions && Group == 7) {
        if (Param < 501 || Param > 505)
            return std::nullopt;
        // Each field has its own column of 30 rows: row 4 of field 505 reads index 4 + 30 * 4 =
        // 124.
        index = xIndex + 30 * (Param - 501);
    }
    VtxOwner* owner = VtxOwners::Find(key);
    // No value comes back both when nobody owns the key and when the owner has none to give;
    // callers then keep what they hold.
    return owner ? owner->ReadValue(VtxCall{*this, channel, layer, index}) : std::nullopt;
}

int64_t VtXVirPRGCont::getValue(int64_t channel, int64_t layer) {
    // Asking for the value also shows it; ReadValue gives the owner's value without drawing it.
    showReadBack(channel, layer);
    return mValue;
}

int64_t VtXVirPRGCont::ReadValue(int64_t channel, int64_t layer) {
    // Although the value read is not stored, a changed range can still clamp mValue here, and that
    // is what is returned when the owner has no value.
    refreshRange(channel, layer);
    return readBack(channel, layer).value_or(mValue);
}

QString VtXVirPRGCont::ValueText(int64_t channel, int64_t layer) {
    // The text exists only as a result of displaying, so the value must be shown first; when the
    // owner gives none, the last text is returned.
    showReadBack(channel, layer);
    return ValueLabel;
}

bool VtXVirPRGCont::showReadBack(int64_t channel, int64_t layer) {
    // The range comes before the value: SetMinMax would clamp the value just read, and display
    // tests it against Min and Max.
    refreshRange(channel, layer);
    const auto value = readBack(channel, layer);
    if (!value)
        return false;
    // The rack's values belong to no channel or layer, and SetValueFXR takes neither, so zeros are
    // passed.
    if (domain() == D::EffectRack)
        SetValue(0, 0, *value);
    else
        SetValue(channel, layer, *value);
    return true;
}
