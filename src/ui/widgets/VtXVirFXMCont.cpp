/*
 * Runs one on-screen parameter control whose look and mouse behaviour follow CntType and whose
 * model access follows DomainType. On the way in, ImageX has ValueText read the model, SetValue
 * stores and paints the value, and Repaint draws the face again. On the way out, pointer, wheel
 * and key handlers pass a new value to CEXE_ValueChanged. mValue is the current value and nValue
 * the one last taken by a setter, which lets unchanged values skip painting. InitBounds must have
 * made the face before anything draws.
 */
#include "ui/widgets/VtXVirFXMCont.h"

#include "app/Declaration_Module.h"
#include "app/MacModule.h"
#include "app/Win_Manage_Module.h"
#include "model/MasterClass.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/Speech_Module.h"
#include "ui/widgets/VirtualControlSkin.h"
#include "ui/widgets/Visual_Par_Module.h"
#include "ui/widgets/VtxOwners.h"

#include <QDebug>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

namespace {

using PictureCatalog::Id;
using VtxOwners::kAnyGroup;
using VtxOwners::Key;

constexpr QRgb kFxCaption = 0xFFE1AC48;

double D(int64_t v) {
    return double(v);
}

// Rounds toward zero, so 1.9 gives 1 and -1.9 gives -1; a drag shorter than one step then counts
// as nothing in either direction.
int64_t Trunc(double v) {
    return int64_t(std::trunc(v));
}

bool OneOf(int64_t v, std::initializer_list<int64_t> list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// The pictures of the routing buttons: for a domain and the parameters that
// carry them, the word of each value; "Com" + word + "up" or "dn" names them.
struct RouteRow {
    // Compared with the control's DomainType, not with its Domain field.
    int64_t domain;
    std::initializer_list<int64_t> indexes;
    // Indexed by the value; a null third word marks a button with two states.
    std::array<const char*, 3> words;
};
const RouteRow kRoutes[] = {
    {709, {275}, {"Main", "Sub", nullptr}},
    {709, {292, 293}, {"Post", "Pre", nullptr}},
    {709, {2}, {"Auto", "Main", "Sub"}},
    {709, {3}, {"Prg", "Post", "Pre"}},
    {701, {83, 95, 107}, {"Main", "Sub", nullptr}},
    {701, {186, 187}, {"Post", "Pre", nullptr}},
    {701, {2}, {"Auto", "Main", "Sub"}},
    {701, {3}, {"Prg", "Post", "Pre"}},
};

// Null means there is nothing to draw: the value lies outside 0 to 2, the parameter has no row, or
// the row has no third word. For example 709, index 3, value 1 gives "Post".
const char* RouteWord(int64_t domain, int64_t index, int64_t value) {
    if (value < 0 || value > 2)
        return nullptr;
    for (const RouteRow& row : kRoutes)
        if (row.domain == domain && OneOf(index, row.indexes))
            return row.words[size_t(value)];
    return nullptr;
}

// The word "Main" with pressed set looks up "ComMaindn". A name the catalogue does not hold gives
// a null picture.
std::shared_ptr<Picture> RoutePicture(const char* word, bool pressed) {
    const QString name = QStringLiteral("Com%1%2").arg(QLatin1String(word), pressed ? "dn" : "up");
    const PictureCatalog::Entry* entry = PictureCatalog::Find(name);
    return entry ? Pictures::Get(PictureCatalog::IdOf(*entry)) : nullptr;
}

// The pixels per step of a linear knob drag: fine for small ranges.
double LinearPixelsPerStep(int64_t span, int64_t max) {
    // The span is tested first, so -104 to 104 moves one step a pixel. Below a span of 91 only the
    // maximum counts: 0 to 10 takes 15 pixels a step, 0 to 50 takes 2.
    if (span >= 91)
        return 1;
    if (max < 15)
        return 15;
    return max < 60 ? 2 : 1;
}

// Layer parameters whose steps skip values without a label.
bool LayerSkipsUnlabelled(int64_t domain, int64_t index) {
    if (domain == 0)
        return OneOf(index, {9,   14,  17,  83,  86,  91,  98,  99,  103, 104,
                             136, 137, 138, 139, 212, 214, 217, 222, 224, 227}) ||
               (index >= 112 && index <= 123);
    return domain == 5 && OneOf(index, {4, 6, 9});
}

// Organ parameters whose values have gaps; a step into a gap lands on its far
// side in the step's direction.
int64_t OrganGapJump(int64_t v, int64_t step) {
    const bool up = step > 0;
    // From 37 a step of 1 gives 38 and lands on 43; from 43 a step of -1 gives 42 and lands on 37.
    if (v >= 38 && v <= 42)
        return up ? 43 : 37;
    if (v == 128)
        return up ? 129 : 127;
    if (v >= 133 && v <= 251)
        return up ? 252 : 132;
    // Upwards this one wraps: 255 plus 1 gives 256 and lands on 0. Downwards it lands on 255. The
    // caller still has to check the result against its range.
    if (v >= 256 && v <= 1000)
        return up ? 0 : 255;
    return v;
}

Picture* Surface(int64_t index) {
    // An index outside the list falls back to the first surface, so the list must not be empty.
    // The list keeps ownership of the picture returned.
    const auto& surfaces = Visual_Par_Module::ContrLabSurf;
    return surfaces[index >= 0 && index < int64_t(surfaces.size()) ? size_t(index) : 0].get();
}

std::optional<VtxFxParamInfo> CatalogueEntry(int64_t fx, int64_t pm) {
    const auto& source = VtxOwners::Labels.FxParam;
    if (!source) {
        // The flag is shared by all controls, so the warning appears once per run and not once for
        // each parameter bound.
        static bool logged = false;
        if (!logged)
            qWarning().noquote() << QStringLiteral(
                "No effect algorithm catalogue yet; the parameter is not bound");
        logged = true;
        return std::nullopt;
    }
    return source(fx, pm);
}

} // namespace

VtXVirFXMCont::VtXVirFXMCont() = default;

// The reference belongs to the picture in ImageQ. Fetch it again after InitBounds instead of
// keeping it across that call.
Graphics& VtXVirFXMCont::face() {
    if (!ImageQ)
        throw std::logic_error("effect-modulation control used before InitBounds gave it a face");
    return ImageQ->graphics();
}

// ---- Range and set-up ---------------------------------------------------------

void VtXVirFXMCont::SET_MinMax(int64_t a, int64_t b) {
    // For parameter 505 certain pairs of display and unit type replace the range handed in: 0 to
    // 127 with types 47 and 2 becomes -127 to 127. The last pair replaces only the top and keeps
    // the given minimum. Both types must therefore be stored before this runs.
    if (Param_FXM == 505) {
        if (Display_Type_FXM == 49 && Unit_type_FXM == 0) {
            a = -104;
            b = 104;
        } else if (Display_Type_FXM == 47 && Unit_type_FXM == 2) {
            a = -127;
            b = 127;
        } else if (Display_Type_FXM == 90 && Unit_type_FXM == 26) {
            b = 78;
        }
    }
    Min = a;
    Max = b;
}

// SET_MinMax only stores the range; this one also hands it to the base class. The base gets Min
// and Max, not the arguments, so that it sees the range as adjusted for parameter 505.
void VtXVirFXMCont::SetMinMax(int64_t a, int64_t b) {
    SET_MinMax(a, b);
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
    // The adjustment uses the Param_FXM and types the control holds on entry, and the base class
    // receives the adjusted range.
    SET_MinMax(min, max);
    VtXVirPRGCont::SetCont(index, text, Min, Max, domainCode, group, s, i, p, param);
}

// ---- Binding ------------------------------------------------------------------

void VtXVirFXMCont::drawFxCaption() {
    // Wipes nothing itself. A caption drawn at a new CapLeft would overlap the old one, which is
    // why InitializeFXM lays the metal strip down again before its own call.
    Graphics& g = face();
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(11);
    g.setForeColor(kFxCaption);
    g.drawString(caption, D(CapLeft), 8);
}

void VtXVirFXMCont::SetParamFXM(int64_t fx, int64_t pm) {
    // Stored even when the catalogue has no entry, because SetFXMOD binds the same pair again from
    // these fields. Without an entry the caption, types and range stay as they were.
    FXnoIndex = fx;
    FXPmIndex = pm;
    const auto entry = CatalogueEntry(fx, pm);
    if (!entry)
        return;
    caption = entry->name;
    switch (CntType) {
    case 3:
        // The strip is cut from the metal picture at x = Left, so the surface runs on from one
        // control to its neighbour.
        face().drawPicture(Pictures::BlackBrushedAluminum().get(), 0, 0, D(width), 15, D(Left), 0, D(width),
                           15);
        drawFxCaption();
        break;
    case 0:
    case 1:
    case 5:
    case 100:
        drawFxCaption();
        break;
    default:
        break;
    }
    // Both types go in before SET_MinMax, which reads them to decide whether the catalogue's range
    // is replaced.
    Display_Type_FXM = entry->displayType;
    Unit_type_FXM = entry->unitType;
    SET_MinMax(entry->min, entry->max);
}

void VtXVirFXMCont::InitializeFXM(int64_t fx, int64_t pm) {
    // A fresh face on the metal, whatever background the control had.
    const int64_t style = BackStyle;
    InitBounds(Left, Top, width, Height, Visible, 2);
    // Only the new face is made with style 2. The control's own style comes back because the knob
    // and its value text are painted according to BackStyle.
    BackStyle = style;
    // Has to come before the kind is chosen: the choice below tests the Min and Max that this call
    // stores.
    SetParamFXM(fx, pm);
    if (FXMoD) {
        CntType = 100;
    } else {
        // A range from zero up with a maximum below 3, such as 0 to 2, becomes a value box (5); 0
        // to 127 or -1 to 1 becomes a knob (3). mcntTypex remembers the choice for the time FXMoD
        // turns the kind into 100.
        CntType = Max < 3 && Min >= 0 ? 5 : 3;
        mcntTypex = CntType;
    }
    // Matches no ordinary value, so the next SetValue paints onto the fresh face instead of taking
    // the value for one already shown.
    nValue = -999;
    const int64_t n = caption.toLatin1().size();
    // Centres the caption by an estimate of 5.5 pixels a letter: a width of 100 and 10 letters
    // leave 45, and half of that, in whole pixels, is 22. The knob below reckons with 5 pixels a
    // letter and gets 25.
    const int64_t boxLeft = Trunc(D(width) - 5.5 * D(n)) / 2;
    switch (CntType) {
    case 3:
        SetMinMax(Min, Max);
        KnLeft = (width - 50) / 2;
        CapLeft = (width - 5 * n) / 2;
        break;
    case 5:
        ValueLabWidth = width;
        DrawBevel(width, 14);
        KnLeft = 0;
        KnTop = 13;
        CapLeft = boxLeft;
        break;
    case 100:
        CapLeft = boxLeft;
        break;
    default:
        break;
    }
    // The caption was drawn where the old kind put it; draw it where the new one does.
    face().drawPicture(Pictures::BlackBrushedAluminum().get(), 0, 0, D(width), 15, D(Left), 0, D(width), 15);
    drawFxCaption();
}

void VtXVirFXMCont::SetFXMOD(bool on) {
    // The flag changes before InitializeFXM, which reads it to pick the kind. A call with the
    // state already held rebuilds nothing.
    if (on && !FXMoD) {
        FXMoD = true;
        InitializeFXM(FXnoIndex, FXPmIndex);
        Visible = true;
    } else if (!on && FXMoD) {
        FXMoD = false;
        // SetParamFXM, called inside InitializeFXM, draws by the current kind, so the remembered
        // one goes back in before the rebuild.
        CntType = mcntTypex;
        InitializeFXM(FXnoIndex, FXPmIndex);
        Visible = true;
    } else {
        FXMoD = on;
    }
}

// Takes over types and range only: no caption, no drawing, and the stored effect and parameter
// numbers stay. An unknown parameter changes nothing.
void VtXVirFXMCont::MFX_SetParam_X(int64_t fx, int64_t pm) {
    const auto entry = CatalogueEntry(fx, pm);
    if (!entry)
        return;
    Display_Type_FXM = entry->displayType;
    Unit_type_FXM = entry->unitType;
    SET_MinMax(entry->min, entry->max);
}

// Like MFX_SetParam_X, but the range also reaches the base class through SetMinMax.
void VtXVirFXMCont::MFX_SetParam_D(int64_t fx, int64_t pm) {
    const auto entry = CatalogueEntry(fx, pm);
    if (!entry)
        return;
    Display_Type_FXM = entry->displayType;
    Unit_type_FXM = entry->unitType;
    SetMinMax(entry->min, entry->max);
}

// Sets fields only and makes no face, so a new control still needs InitBounds, directly or through
// InitializeFXM, before it can draw. DomainType 705 sends its values through SetValueFXR and its
// text through ValueLabFXR.
void VtXVirFXMCont::InitFXR(int64_t box, int64_t index, int64_t w, int64_t h) {
    Visible = false;
    width = w;
    Height = h;
    BoxNo = box;
    Group = 1;
    DomainType = 705;
    xIndex = index;
    LayParCntColor = 0xFFE8E8E8;
    LayParLabColor = Global_Module::GetColor_Label();
    LayParCaptionColor = 0xFFCBCBCB;
    LayParCntFontSize = MacModule::MACX ? 10 : 11;
}

// Reads mValue, so the new value must be stored before the call. The result is 0 for parameters
// other than 503 and 505 and also while the matching callback is unbound.
int64_t VtXVirFXMCont::FXM_Exceptions() {
    const auto& labels = VtxOwners::Labels;
    if (Param_FXM == 505 && labels.FXMOD_Exceptions_Depth)
        return labels.FXMOD_Exceptions_Depth(Display_Type_FXM, Unit_type_FXM, Min, Max, mValue);
    if (Param_FXM == 503 && labels.FXMOD_Exceptions_Adjust)
        return labels.FXMOD_Exceptions_Adjust(Display_Type_FXM, Unit_type_FXM, Min, Max, mValue);
    return 0;
}

// ---- Values -------------------------------------------------------------------

void VtXVirFXMCont::SetValue(int64_t a, int64_t, int64_t value) {
    // Stored without a range check; the setters below decide whether it is painted. For a domain
    // type with no case here, storing is all that happens.
    mValue = value;
    switch (DomainType) {
    case 703:
        SetValueFXF();
        break;
    case 705:
        SetValueFXR();
        break;
    case 799:
        SetValueVIR(a);
        break;
    default:
        break;
    }
}

// Notes the value as taken without painting anything.
void VtXVirFXMCont::SetValueVIR(int64_t) {
    if (mValue >= Min && mValue != nValue)
        nValue = mValue;
}

void VtXVirFXMCont::PutValue(int64_t a, int64_t b, int64_t value) {
    // A value outside the range is dropped, not clamped.
    if (value < Min || value > Max)
        return;
    report(a, b, value);
}

void VtXVirFXMCont::report(int64_t a, int64_t b, int64_t v) {
    // mValue is set first, so a handler that reads the control sees the new value. nValue stays
    // untouched on purpose of the repaint check: when the value comes back through SetValue it
    // still differs from nValue and is painted.
    mValue = v;
    CEXE_ValueChanged(a, b, xIndex, v);
}

// ---- Pointer, wheel, keys, focus ------------------------------------------------

bool VtXVirFXMCont::ledHit(int64_t x, int64_t y) const {
    // Both edges count: with KnLeft 10 and KnTop 20 the lamp takes x from 10 to 29 and y from 20
    // to 32.
    return KnLeft <= x && x <= KnLeft + 19 && KnTop <= y && y <= KnTop + 12;
}

bool VtXVirFXMCont::EH_MouseDown(int64_t a, int64_t b, int64_t X, int64_t Y) {
    // A contextual press is passed on and ends here; no press position is stored and no drag is
    // prepared.
    if (ContextualPress) {
        CEXE_RightClick(a, b, xIndex, mValue);
        return false;
    }
    const int64_t x = X - Left;
    const int64_t y = Y - Top;
    // The press position in the control's own coordinates. EH_MouseDrag and EH_MouseUp use it to
    // tell a press on the moving part from one on the value text.
    Cur_X = x;
    Cur_Y = y;
    const int64_t W = LabP ? LabP->width() : 0;
    const int64_t H = LabP ? LabP->height() : 0;
    switch (CntType) {
    // Worked example with Align 0 and a box 20 high: a press at x 30, y 18 passes -30 and 16,
    // which leads to x 0 and y 34, the lower edge of a box that starts at row 14.
    case 0:
        // The offsets lead from the pointer to the value box's bottom-left corner.
        if (Align == 0 && y >= 14)
            CEXE_Show_Menu(a, b, xIndex, mValue, -x, H + 14 - y);
        else if (Align == 1 && x >= width - W)
            CEXE_Show_Menu(a, b, xIndex, mValue, width - W - x, H - y);
        return false;
    case 1:
        return ledHit(x, y);
    case 2:
        // Stays false for a press on the value text, so that dragging leaves the slider alone and
        // the release calls CEXE_PopCnt instead.
        DragON = false;
        if (CapLeft < x && x < CapLeft + W)
            return true;
        DragON = true;
        if (x < KnLeft || y < KnTop)
            return false;
        PaintSlidH_NQ2();
        DownB = 1;
        return true;
    case 3: {
        // Only x is tested, so a press on the value text under the knob is accepted too; the drag
        // ignores it and the release handles it.
        if (x < KnLeft || x > KnLeft + 50)
            return false;
        // Mode 0 drags relative to the value at the press, which is why BackValue is saved. Mode 1
        // follows the pointer around the dial and needs no starting value. Any other mode refuses
        // the press.
        const int mode = Win_Manage_Module::Pref_Control[2];
        if (mode == 0)
            BackValue = mValue;
        return mode == 0 || mode == 1;
    }
    case 4:
    case 77:
        if (y < KnTop)
            return false;
        // Below the track lies the value text: the press is accepted for the sake of the release,
        // but the slider is not marked as held down.
        if (y > KnTop + SliderZone)
            return true;
        if (CntType == 4)
            PaintSlidV_NQ2();
        else
            PaintDrawBar();
        DownB = 1;
        return true;
    case 5: {
        const bool inBox = KnLeft <= x && x <= KnLeft + W;
        const bool taken = inBox && ((Align == 0 && y > KnTop) || (Align == 1 && x > KnLeft));
        if (!taken)
            return false;
        // The drag counts from this value and this x. KnobIndex serves as the starting x here,
        // whereas for a knob PaintKnob_NQ2 stores the picture index in it.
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

void VtXVirFXMCont::EH_MouseDrag(int64_t a, int64_t b, int64_t X, int64_t Y) {
    const int64_t x = X - Left;
    const int64_t y = Y - Top;
    // std::clamp is undefined when the upper bound is below the lower one; with the inner max a
    // reversed range simply yields Min.
    const auto clamp = [this](int64_t v) { return std::clamp(v, Min, std::max(Min, Max)); };
    // A drag reports each new value at once; one it already holds is no change.
    const auto reportNew = [&](int64_t v) {
        if (v != nValue && v != mValue)
            report(a, b, v);
    };
    switch (CntType) {
    case 3: {
        // The press began on the value text, which starts at row 64, so it must not turn the knob.
        if (Cur_Y >= 64)
            return;
        const int mode = Win_Manage_Module::Pref_Control[2];
        if (mode == 1) {
            const int64_t v = clamp(Min + GetValueK(x, y));
            // With 0 to 127 the middle is 63.5: a knob resting at 127 ignores a pointer position
            // worth 10 but follows one worth 100.
            const double half = (D(Max) + D(Min)) / 2;
            // A knob resting at one end does not jump across the gap at the bottom.
            if ((nValue == Max && D(v) < half) || (nValue == Min && D(v) > half))
                return;
            reportNew(v);
        } else if (mode == 0) {
            // Up and right both raise the value. With 0 to 127, a start of 64, 10 pixels up and 5
            // to the right give 79. With 0 to 10 a move of 14 pixels still changes nothing.
            const double d = LinearPixelsPerStep(Max - Min, Max);
            const int64_t v = clamp(BackValue - Trunc(D(y - Cur_Y) / d) + Trunc(D(x - Cur_X) / d));
            reportNew(v);
        }
        return;
    }
    case 2:
        if (DragON)
            reportNew(clamp(GetValueH(x - KnLeft)));
        return;
    case 4:
    case 77:
        // The lowest 14 rows hold the value text; a press that began there does not move the
        // slider.
        if (Cur_Y <= Height - 14)
            reportNew(clamp(GetValueV(y - KnTop)));
        return;
    case 5:
        // Until the pointer really moves, the press can still end as a click.
        if (x == Cur_X && y == Cur_Y)
            return;
        // Moved: the release is no click any more.
        Cur_X = Cur_Y = 10000;
        // One step a pixel, counted from the press and not from the last move: pressed at x 20
        // with value 1, the pointer at 21 gives 2. Vertical movement changes no value.
        reportNew(clamp(BackValue + (x - KnobIndex)));
        return;
    default:
        return;
    }
}

void VtXVirFXMCont::EH_MouseUp(int64_t a, int64_t b, int64_t X, int64_t Y) {
    const int64_t x = X - Left;
    const int64_t y = Y - Top;
    const int64_t W = LabP ? LabP->width() : 0;
    DownB = 0;
    switch (CntType) {
    case 3:
        // Press and release must both fall on the value text, so a knob drag that happens to end
        // there is no click.
        if (Cur_Y >= 64 && y >= 64 && y < 76 && x > 0 && x < width)
            CEXE_PopCnt(a, b, xIndex, mValue);
        return;
    case 5:
        // Equal positions mean a click. After a drag Cur_X and Cur_Y hold 10000, so the release is
        // reported as the end of the drag.
        if (x == Cur_X && y == Cur_Y)
            CEXE_PopCnt(a, b, xIndex, mValue);
        else
            CEXE_MouseUp(a, b, xIndex, mValue);
        return;
    case 1:
        // The lamp switches on release and only if the pointer is still over it; leaving it first
        // cancels the press. A value that is not Min goes to Min.
        if (ledHit(x, y))
            report(a, b, mValue == Min ? Max : Min);
        else
            PaintLed();
        return;
    case 2:
        if (CapLeft < Cur_X && x < CapLeft + W && y > 0 && y < Height && !DragON)
            CEXE_PopCnt(a, b, xIndex, mValue);
        PaintSlidH_NQ2();
        return;
    case 4:
    case 77:
        if (Cur_Y > Height - 14 && y < Height && x > 0 && x < width)
            CEXE_PopCnt(a, b, xIndex, mValue);
        PaintSlidV_NQ2();
        if (CntType == 77)
            PaintDrawBar();
        return;
    case 11:
        // Releasing outside the button cancels: the raised picture returns and the value stays.
        if (x < 0 || x > width || y < 0 || y > Height) {
            PicUp();
            return;
        }
        // Three states go round 0, 1, 2, 0. With any other maximum the button flips between 0 and
        // 1, and a value other than 0 becomes 0.
        if (Max == 2) {
            if (mValue >= 0 && mValue <= 2)
                mValue = (mValue + 1) % 3;
        } else {
            mValue = mValue == 0 ? 1 : 0;
        }
        CEXE_ValueChanged(a, b, xIndex, mValue);
        return;
    default:
        return;
    }
}

void VtXVirFXMCont::EH_MouseMove(int64_t, int64_t, int64_t, int64_t) {}

bool VtXVirFXMCont::EH_MouseWheel(int64_t a, int64_t b, int64_t, int64_t, int64_t delta) {
    // The wheel is reported as handled although nothing changes.
    if (ParamType == 567)
        return true;
    // Only the sign of delta counts; the preference gives the size of the step.
    const int64_t p = Win_Manage_Module::Pref_Control[0];
    if (delta < 0)
        Increment(a, b, -p);
    else if (delta > 0)
        Increment(a, b, p);
    return delta != 0;
}

bool VtXVirFXMCont::EH_KeyDown(int64_t a, int64_t b, const QString& key) {
    // Before the program is ready keys are swallowed without effect. The result is true on every
    // path, also for keys that have no case below.
    if (key.isEmpty() || !New_ProgramModule::ACT_READY)
        return true;
    switch (key.at(0).unicode()) {
    case 3:
    case 13:
        CEXE_PopCnt(a, b, xIndex, mValue);
        break;
    // Keys move by one unit whatever step the wheel preference sets.
    case 28:
    case 31:
        Increment(a, b, -1);
        break;
    case 29:
    case 30:
        Increment(a, b, 1);
        break;
    default:
        break;
    }
    return true;
}

void VtXVirFXMCont::EH_GotFocus(int64_t, int64_t) {
    InFocus();
}

void VtXVirFXMCont::EH_LostFocus(int64_t, int64_t) {
    Outfocus();
}

bool VtXVirFXMCont::ToggleValue(int64_t a, int64_t b) {
    // Only a range of exactly 0 to 1 can be toggled; false tells the caller that nothing was done.
    if (Min != 0 || Max != 1)
        return false;
    mValue = mValue == 0 ? 1 : 0;
    CEXE_ValueChanged(a, b, xIndex, mValue);
    return true;
}

bool VtXVirFXMCont::reportStep(int64_t a, int64_t b, int64_t v) {
    report(a, b, v);
    return true;
}

void VtXVirFXMCont::Increment(int64_t a, int64_t b, int64_t step) {
    const int64_t v = mValue + step;
    // A step past the end is dropped whole: at 125 with a maximum of 127, a step of 5 leaves 125.
    if (v < Min || v > Max || v == mValue)
        return;
    // The value changes only with a report: a step the domain does not take
    // leaves the control showing what the model holds.
    const auto stepOrSkip = [&](bool skipUnlabelled) {
        if (skipUnlabelled && FindLabel(v).isEmpty())
            FindNext(a, b, v, step);
        else
            report(a, b, v);
    };
    switch (DomainType) {
    case 703:
    case 705:
    case 711:
    case 713:
        report(a, b, v);
        return;
    case 701:
        stepOrSkip(Group != 470 && Domain == 1 && (xIndex == 90 || xIndex == 91));
        return;
    case 707: {
        // Only these organ parameters have gaps; the others take the step as it is.
        if (Domain != 0 || !OneOf(xIndex, {9, 14, 17, 83, 86, 91, 98, 104})) {
            report(a, b, v);
            return;
        }
        // The jump can leave the range, so the landing point is checked again. With a maximum of
        // 40, a step from 37 would land on 43 and is dropped.
        const int64_t landed = OrganGapJump(v, step);
        if (landed >= Min && landed <= Max)
            report(a, b, landed);
        return;
    }
    case 709:
        if (CntType == -1 || (Domain == 0 && xIndex == 300))
            return;
        // Where unlabelled values are skipped, v itself is tried first and FindNext searches on
        // only if v has no label.
        stepOrSkip(LayerSkipsUnlabelled(Domain, xIndex));
        return;
    default:
        return;
    }
}

void VtXVirFXMCont::FindNext(int64_t a, int64_t b, int64_t start, int64_t step) {
    // A zero step would never leave the loop below.
    if (step == 0)
        return;
    // Within the range only: a value outside it is never offered.
    for (int64_t d = start + step; d >= Min && d <= Max; d += step) {
        // Searches in multiples of the step, so with a step of 5 the values between are not looked
        // at. If no label turns up before the end of the range, nothing is reported.
        if (!FindLabel(d).isEmpty()) {
            report(a, b, d);
            return;
        }
    }
}

void VtXVirFXMCont::Increase(int64_t a, int64_t b, int64_t direction) {
    if (Domain == 99) {
        const int64_t s = direction > 0 ? 1 : direction < 0 ? -1 : 0;
        const auto& label = VtxOwners::Labels.LR_Label;
        if (s == 0 || !label)
            return;
        // Walks one value at a time, ignoring the step preference, and stops at the first labelled
        // one. PutValue then drops it if it lies outside Min to Max.
        for (int64_t d = mValue + s; d >= 0 && d <= 500; d += s) {
            if (!label(d).isEmpty()) {
                PutValue(a, b, d);
                return;
            }
        }
        return;
    }
    if (ParamType == -1 || ParamType == 567)
        return;
    const int64_t p = Win_Manage_Module::Pref_Control[0];
    if (direction < 0)
        Increment(a, b, -p);
    else if (direction > 0)
        Increment(a, b, p);
}

// For a knob Range is the whole span, set by PaintKnob_NQ2, so the knob must have been painted
// before a dial drag. EH_MouseDrag adds Min to the result.
int64_t VtXVirFXMCont::GetValueK(int64_t x, int64_t y) const {
    return VirtualControlSkin::DialValue(int(x), int(y), int(width), Range);
}

// For sliders Range is the value change per pixel. y counts from KnTop, and 7 pixels below it is
// Max: with Max 127 and Range 1.27, y 57 gives 127 - 63 = 64. Positions beyond the track give
// values outside the range, so the caller clamps.
int64_t VtXVirFXMCont::GetValueV(int64_t y) const {
    return Max - int64_t(std::floor(D(y - 7) * double(Range)));
}

// Here x counts from KnLeft and 18 is the position of Min: with Min 0 and Range 1.27, x 68 gives
// 63.
int64_t VtXVirFXMCont::GetValueH(int64_t x) const {
    return Min + int64_t(std::floor(D(x - 18) * double(Range)));
}

void VtXVirFXMCont::InFocus() {
    if (Speech_Module::SpeechON) {
        QString text;
        // A switch is announced by its HelpTag and state. For a value other than 0 or 1 the text
        // stays empty and SpeakNow says nothing.
        if (CntType == 1)
            text = mValue == 0   ? HelpTag + QStringLiteral(" OFF")
                   : mValue == 1 ? HelpTag + QStringLiteral(" ON")
                                 : QString();
        else
            text = caption + QLatin1Char(' ') + ValueLabel;
        Speech_Module::SpeakNow(text);
    }
    // The focus frame is drawn onto the face itself, so a control without a face throws here.
    Graphics& g = face();
    g.setForeColor(0xFF00FFFF);
    g.drawRect(0, 0, int(width - 1), int(Height - 1));
}

void VtXVirFXMCont::Outfocus() {
    Repaint();
}

// ---- Value text ----------------------------------------------------------------

void VtXVirFXMCont::SetValueFXF() {
    // Values below Min are not painted, nor is the value painted last; setting nValue to -999 is
    // how InitializeFXM forces a repaint.
    if (mValue < Min || mValue == nValue)
        return;
    nValue = mValue;
    switch (CntType) {
    case 1:
        PaintLed();
        ValueLabel = mValue < 1 ? QStringLiteral("OFF") : QStringLiteral("ON");
        break;
    case 2:
        PaintSlidH_NQ2();
        break;
    case 3:
        PaintKnob_NQ2();
        break;
    case 4:
        PaintSlidV_NQ2();
        break;
    // PicUp sets the text along with the picture, so the label lookup below is skipped.
    case 11:
        PicUp();
        return;
    default:
        break;
    }
    const auto& labels = VtxOwners::Labels;
    // The group picks the source of the text: group 3 asks by xIndex, group 5 by Param_FXM. For a
    // switch in one of these groups the text found replaces ON or OFF. While a source is unbound
    // the earlier text stays.
    switch (Group) {
    case 7:
        if (labels.Let_FXMOD_VALUELAB) {
            const int64_t effect = labels.MOD_BoxFXID ? labels.MOD_BoxFXID(xIndex) : 0;
            ValueLab(labels.Let_FXMOD_VALUELAB(effect, Param_FXM, Display_Type_FXM, Unit_type_FXM, mValue,
                                               FXM_Exceptions()));
        }
        break;
    case 3:
        if (labels.Let_Layer_Label)
            ValueLab(labels.Let_Layer_Label(0, 0, xIndex, mValue));
        break;
    case 5:
        if (labels.Let_Layer_Label)
            ValueLab(labels.Let_Layer_Label(0, 0, Param_FXM, mValue));
        break;
    default:
        break;
    }
}

void VtXVirFXMCont::SetValueFXR() {
    if (mValue < Min || mValue == nValue)
        return;
    nValue = mValue;
    // With FXMoD set the control shows a fixed picture; ValueLabel keeps its earlier text.
    if (FXMoD) {
        face().drawPicture(Pictures::FXModup().get(), 15, 27);
        return;
    }
    if (CntType == 1) {
        PaintLed();
        ValueLabel = mValue < 1 ? QStringLiteral("OFF") : QStringLiteral("ON");
        return;
    }
    // The knob is painted before its text, and kinds without a painted part go straight to the
    // text.
    if (CntType == 3)
        PaintKnob_NQ2();
    if (const auto& text = VtxOwners::Labels.Let_FX_VALUELAB)
        ValueLab(text(Display_Type_FXM, Unit_type_FXM, mValue));
}

// The text is kept for every domain type, since ValueText returns it, but only 703 and 705 draw
// it.
void VtXVirFXMCont::ValueLab(const QString& text) {
    ValueLabel = text;
    if (DomainType == 703)
        ValueLabFXF();
    else if (DomainType == 705)
        ValueLabFXR();
}

void VtXVirFXMCont::ValueLabFXF() {
    Graphics& g = face();
    g.setTextFont(QStringLiteral("Arial"));
    const double W = LabP ? LabP->width() : 0;
    const int64_t n = ValueLabel.toLatin1().size();
    const auto text = [&](double x, double y) { g.drawString(ValueLabel, x, y); };
    switch (CntType) {
    case 0: {
        g.setTextSize(11);
        const double w = g.stringWidth(ValueLabel);
        if (Align == 0) {
            // The box picture goes down first and covers the previous text; drawn the other way
            // round it would hide the new one.
            g.drawPicture(LabP.get(), 0, 14);
            g.setForeColor(LayParLabColor);
            text(D(Trunc((D(width) - W) / 2)) + (W - w) / 2, 27);
        } else if (Align == 1) {
            g.drawPicture(LabP.get(), D(width) - W, 0);
            g.setForeColor(LayParLabColor);
            // The first two rows stand out.
            g.setBold(xIndex < 2);
            text(D(width) - W + (W - g.stringWidth(ValueLabel)) / 2, 13);
            g.setBold(false);
        } else if (Align == 2) {
            const int64_t left = (width - int64_t(W)) / 2;
            g.drawPicture(LabP.get(), D(left), 0);
            g.setBold(true);
            g.setForeColor(0xFFFFFF00);
            text(D(left + 5), 13);
        }
        return;
    }
    case 3:
        g.setTextSize(int(LayParCntFontSize));
        // Each branch wipes the old value with a background that fits the control: the bevel
        // picture, metal cut at x = Left so that it meets its surroundings, or the plain edit
        // colour.
        if (HasBevel && LabP) {
            g.drawPicture(LabP.get(), (D(width) - W) / 2, 63);
        } else if (BackStyle == 2) {
            g.drawPicture(Pictures::BlackBrushedAluminum().get(), 0, 63, D(width), 15, D(Left), 63, D(width),
                          15);
        } else {
            g.setForeColor(Global_Module::GetColor_EDIT());
            g.fillRect(0, 63, D(width), 16);
        }
        g.setForeColor(LayParCntColor);
        text((D(width) - g.stringWidth(ValueLabel)) / 2, 74);
        return;
    case 2:
        g.setTextSize(int(LayParCntFontSize));
        g.drawPicture(LabP.get(), D(CapLeft), D(KnTop + 2));
        g.setForeColor(LayParCntColor);
        // Placed by six pixels a byte, not measured.
        text(D(Trunc(D(CapLeft) + D(ValueLabWidth - 6 * n) / 2)), D(KnTop + 13));
        return;
    case 4:
    case 77:
        g.setTextSize(int(LayParCntFontSize));
        // Without a bevel BackValue is the number of the surface to draw. For knobs and value
        // boxes the same field holds the value at the press.
        if (HasBevel)
            g.drawPicture(LabP.get(), (D(width) - W) / 2, D(Height - 14));
        else
            g.drawPicture(Surface(BackValue), 0, D(Height - 14));
        g.setForeColor(LayParCntColor);
        // Centred by an estimate: with Offset 5 and ValueLabWidth 40, the text "127" takes 18
        // pixels, leaving 22, so it starts at 5 + 11 = 16.
        text(D(Offset + Trunc(D(ValueLabWidth - 6 * n) / 2)), D(Height - 3));
        return;
    case 5:
        g.setTextSize(int(LayParCntFontSize));
        g.drawPicture(LabP.get(), D(KnLeft), D(KnTop + 2));
        g.setForeColor(LayParCntColor);
        text(D(KnLeft + Trunc(D(ValueLabWidth - g.stringWidth(ValueLabel)) / 2)), D(KnTop + 13));
        return;
    default:
        return;
    }
}

void VtXVirFXMCont::ValueLabFXR() {
    Graphics& g = face();
    g.setTextFont(QStringLiteral("Arial"));
    const double W = LabP ? LabP->width() : 0;
    const int64_t n = ValueLabel.toLatin1().size();
    switch (CntType) {
    case 0:
        g.setTextSize(11);
        g.setBold(false);
        if (Align == 0) {
            g.drawPicture(LabP.get(), 0, 14);
            g.setForeColor(LayParLabColor);
            g.drawString(ValueLabel, (W - g.stringWidth(ValueLabel)) / 2, 27);
        } else if (Align == 1) {
            g.drawPicture(LabP.get(), D(width) - W, 0);
            g.setForeColor(LayParLabColor);
            g.drawString(ValueLabel, D(width) - W + (W - g.stringWidth(ValueLabel)) / 2, 13);
        }
        return;
    case 3:
        g.setTextSize(int(LayParCntFontSize));
        // Unlike ValueLabFXF, this wipes with metal whatever BackStyle or HasBevel say.
        g.drawPicture(Pictures::BlackBrushedAluminum().get(), 0, 63, D(width), 15, D(Left), 63, D(width), 15);
        g.setForeColor(LayParCntColor);
        g.drawString(ValueLabel, D(Offset + Trunc(D(ValueLabWidth - 6 * n) / 2)), 74);
        return;
    // The value box looks the same in both domains, so the drawing is shared.
    case 5:
        ValueLabFXF();
        return;
    default:
        return;
    }
}

// Returns nothing when no owner or source can supply the value; ValueText then keeps the value and
// text it has.
std::optional<int64_t> VtXVirFXMCont::readModel(int64_t a, int64_t b) {
    const auto owner = [&](Key key) { return VtxOwners::Find(key); };
    const auto call = [&](int64_t index) { return VtxCall{*this, a, b, index}; };
    // Ranges that follow other parameters are brought up to date first.
    const auto follow = [&](int64_t domain, bool minToo, bool minZero) {
        VtxOwner* o = owner(Key{domain, kAnyGroup});
        const auto limits = o ? o->CurrentLimits(call(xIndex)) : std::nullopt;
        if (!limits)
            return;
        // minZero wins over minToo, and with neither the present Min stays. For limits of -5 to 20
        // the range becomes 0 to 20 with minZero, -5 to 20 with minToo, and Min to 20 otherwise.
        const int64_t lo = minZero ? 0 : minToo ? limits->min : Min;
        // SetMinMax runs only when a limit really changed.
        if (lo != Min || limits->max != Max)
            SetMinMax(lo, limits->max);
    };
    if (DomainType == 709 && (xIndex == 2 || xIndex == 218))
        follow(709, true, false);
    else if (DomainType == 709 && (xIndex == 278 || xIndex == 279))
        follow(709, false, false);
    else if (DomainType == 701 && Group != 470 && xIndex == 87)
        follow(701, false, true);
    else if (DomainType == 707 && xIndex >= 72 && xIndex <= 80)
        follow(707, false, false);

    const auto read = [&](Key key, int64_t index) -> std::optional<int64_t> {
        VtxOwner* o = owner(key);
        return o ? o->ReadValue(call(index)) : std::nullopt;
    };
    switch (DomainType) {
    case 703:
        if (Group != 7)
            return read(Key{703, kAnyGroup}, xIndex);
        if (Param_FXM < 501 || Param_FXM > 505)
            return std::nullopt;
        // Each of the parameters 501 to 505 has its own block of 30 indexes: parameter 503 with
        // xIndex 4 reads index 64. An xIndex of 30 or more would run into the next block.
        return read(Key{703, kAnyGroup}, xIndex + 30 * (Param_FXM - 501));
    case 705:
    case 707:
    case 709:
        return read(Key{DomainType, kAnyGroup}, xIndex);
    case 701:
    case 713:
        // Group 470 has an owner of its own, so it is tested before the general sources of both
        // domains.
        if (Group == 470)
            return read(Key{DomainType, 470}, xIndex);
        if (DomainType == 701)
            return read(Key{701, kAnyGroup}, xIndex);
        if (!Program_Banks_Module::NQ1SET)
            return std::nullopt;
        return Program_Banks_Module::NQ1SET->r_MULTI_PAR_VALUE(int(Group), int(b), int(xIndex));
    case 711:
        if (!Declaration_Module::NQ1MASTER)
            return std::nullopt;
        return Declaration_Module::NQ1MASTER->read_Master(int(xIndex));
    default:
        return std::nullopt;
    }
}

QString VtXVirFXMCont::ValueText(int64_t a, int64_t b) {
    // Reading also stores the value and, for 703 and 705, paints it, so asking for the text can
    // change the face.
    if (const auto value = readModel(a, b)) {
        if (DomainType == 705)
            SetValue(0, 0, *value);
        else
            SetValue(a, b, *value);
    }
    return ValueLabel;
}

// An empty text tells Increment and FindNext that the value has no label. An unbound label source
// also gives an empty text, so a step that skips unlabelled values then finds nothing to report.
QString VtXVirFXMCont::FindLabel(int64_t value) const {
    const auto& labels = VtxOwners::Labels;
    switch (Domain) {
    case 0:
        return labels.Let_Layer_Label ? labels.Let_Layer_Label(Declaration_Module::CUR_CHANNEL,
                                                               Declaration_Module::CUR_LAYER, xIndex, value)
                                      : QString();
    case 5:
        return labels.Let_AlgMod_Label ? labels.Let_AlgMod_Label(MixP, xIndex, value) : QString();
    case -1:
        return QString::number(value);
    default:
        return {};
    }
}

// ---- Drawing ------------------------------------------------------------------

std::shared_ptr<Picture> VtXVirFXMCont::ImageX(int64_t a, int64_t b) {
    // The model is read first, because Repaint draws from mValue and ValueLabel. The repaint
    // follows even if the value is unchanged. The picture returned is the live face, not a copy,
    // so later painting shows in it.
    ValueText(a, b);
    Repaint();
    return ImageQ;
}

void VtXVirFXMCont::Repaint() {
    switch (CntType) {
    case 0:
    case 5:
        // The text comes last in each case because it lies on top of what the skin paints.
        ValueLab(ValueLabel);
        break;
    case 1:
        PaintLed();
        break;
    case 2:
        PaintSlidH_NQ2();
        ValueLab(ValueLabel);
        break;
    case 3:
        PaintKnob_NQ2();
        ValueLab(ValueLabel);
        break;
    case 4:
        PaintSlidV_NQ2();
        ValueLab(ValueLabel);
        break;
    case 77:
        PaintDrawBar();
        ValueLab(ValueLabel);
        break;
    // Kinds 11 and 100 have no case here and keep the face they have.
    default:
        break;
    }
}

void VtXVirFXMCont::PaintLed() {
    // Any value other than Min lights the lamp.
    const auto led = mValue == Min ? Pictures::iLed_Round_White_OFF() : Pictures::iLed_Round_White_ON();
    face().drawPicture(led.get(), D(KnLeft), D(KnTop));
}

// Without a word for the value both picture and text stay as they are. PicDn changes only the
// picture, so a press that is cancelled leaves the text alone.
void VtXVirFXMCont::PicUp() {
    if (const char* word = RouteWord(DomainType, xIndex, mValue)) {
        face().drawPicture(RoutePicture(word, false).get(), 0, 0);
        ValueLabel = QString::fromLatin1(word);
    }
}

void VtXVirFXMCont::PicDn() {
    if (const char* word = RouteWord(DomainType, xIndex, mValue))
        face().drawPicture(RoutePicture(word, true).get(), 0, 0);
}

void VtXVirFXMCont::PaintDrawBar() {
    VirtualControlSkin::PaintDrawbar(face(), int(width), int(Height), Max, mValue, xIndex);
}

void VtXVirFXMCont::PaintKnob_NQ2() {
    // Must be refreshed here because GetValueK turns the pointer position into a value with it.
    Range = float(Max - Min);
    const float angle = VirtualControlSkin::KnobAngle(mValue, Min, Max);
    const auto at = VirtualControlSkin::PaintKnob(face(), int(width), int(BackStyle), int(KnobType), angle);
    // The painter decides where the knob sits; EH_MouseDown tests presses against this KnLeft.
    KnLeft = at.left;
    KnobIndex = at.index;
}

// The offset is in pixels from the top and grows as the value falls: with Max 127, value 64 and
// Range 1.27 it is 63 / 1.27, about 49.6.
void VtXVirFXMCont::PaintSlidV_NQ2() {
    // An empty range has no travel: the thumb rests at the top.
    const double offset = Range != 0 ? D(Max - mValue) / double(Range) : 0;
    VirtualControlSkin::PaintSliderV(
        face(), VirtualControlSkin::kParameterSkin,
        {int(KnLeft), int(KnTop), int(SliderZone), SliderColor, offset, int(DownB)});
    if (SliderType != 0)
        Indic_SliderTvoV();
    else
        Indic_SliderNQ2V(SliderZone);
}

void VtXVirFXMCont::PaintSlidH_NQ2() {
    // Counted from the left and growing with the value, the reverse of the vertical slider: value
    // 64 with Min 0 and Range 1.28 gives 50. An empty range leaves the thumb at the left.
    const double offset = Range != 0 ? D(mValue - Min) / double(Range) : 0;
    VirtualControlSkin::PaintSliderH(
        face(), VirtualControlSkin::kParameterSkin,
        {int(KnLeft), int(KnTop), int(SliderZone), SliderColor, offset, int(DownB)});
}

std::shared_ptr<Picture> VtXVirFXMCont::AddShadow(int64_t w, int64_t h, int64_t level, int64_t count,
                                                  int64_t step) {
    return VirtualControlSkin::AddShadow(int(w), int(h), int(level), int(count), int(step));
}

void VtXVirFXMCont::Indic_SliderNQ2V(int64_t trackLength) {
    VirtualControlSkin::PaintTickScale(face(), int(KnLeft), int(KnTop), int(trackLength));
}

void VtXVirFXMCont::Indic_SliderCobV() {
    VirtualControlSkin::PaintDotScale(face(), VirtualControlSkin::kParameterSkin, int(KnLeft), int(KnTop),
                                      int(SliderZone));
}

// Depends on mValue, Min and Max, so unlike the tick scale it has to be drawn again whenever the
// value changes.
void VtXVirFXMCont::Indic_SliderTvoV() {
    VirtualControlSkin::PaintLedColumn(face(), VirtualControlSkin::kParameterSkin, int(KnLeft), int(KnTop),
                                       mValue, Min, Max);
}
