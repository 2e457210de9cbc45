/*
 * Paints a mixer strip and turns mouse input into change requests. Opening the canvas copies a
 * layout table into per-element arrays, and hit test, value conversion and painting read them by
 * the same element index. A drag or wheel step puts a proposed value in chValue and signals
 * through Send_Change. The shown value moves only when ValueChanged_NQ2 is called, which clamps
 * it, derives caption and picture position and invalidates the element's area. A click on a switch
 * differs: it flips the shown value itself before the signal.
 */
#include "editors/performance/MixComp.h"

#include "model/ParameterFacts.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "state/Win_Manage_Module.h"
#include "ui/widgets/skin/AddedFun_Module.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/VirtualControlSkin.h"

#include <cmath>

namespace {

// Field must stay 0: Initialize_MIX never writes CntType for fields and relies on the zero the
// arrays start with.
enum Kind : int64_t { Field = 0, Knob = 3, Fader = 4 };

// Positions are strip pixels. paramType picks the caption format in SetCaption and is ignored for
// a Field.
struct Element {
    int64_t parameter, left, top, width, height, kind, min, max, paramType;
};
// The strip's elements, top to bottom as the user sees them except the three
// routing switches, which lie left of the strip.
constexpr Element kLayout[MixComp::kElements] = {
    {100, 36, 4, 14, 10, Field, 0, 1, 0},      {84, 2, 34, 54, 12, Field, 0, 8191, 0},
    {83, -1009, 51, 17, 11, Field, 0, 1, 0},   {96, 2, 70, 54, 12, Field, 0, 8191, 0},
    {86, 2, 88, 54, 44, Knob, 0, 100, 2},      {95, -1009, 163, 17, 11, Field, 0, 1, 0},
    {186, 15, 163, 30, 11, Field, 0, 1, 0},    {108, 2, 195, 54, 12, Field, 0, 8191, 0},
    {87, 2, 213, 54, 44, Knob, 0, 100, 2},     {107, -991, 275, 17, 11, Field, 0, 1, 0},
    {187, 15, 288, 30, 11, Field, 0, 1, 0},    {58, 2, 322, 54, 44, Knob, -64, 64, 0},
    {55, 18, 408, 19, 156, Fader, -96, 24, 1},
};

bool isSwitch(int64_t e) {
    return e == 0 || e == 2 || e == 5 || e == 6 || e == 9 || e == 10;
}
bool isChainField(int64_t e) {
    return e == 1 || e == 3 || e == 7;
}
bool isDragged(int64_t e) {
    return e == 4 || e == 8 || e == 11 || e == 12;
}

// Dark top and left edges with light bottom and right ones make the rectangle look pushed in.
void sunkenFrame(Graphics& g, int x, int y, int w, int h) {
    g.setForeColor(qRgb(0, 0, 0));
    g.drawLine(x + 1, y, x + w - 1, y);
    g.drawLine(x, y + 1, x, y + h - 1);
    g.setForeColor(qRgb(0xCC, 0xCC, 0xCC));
    g.drawLine(x + 1, y + h - 1, x + w - 1, y + h - 1);
    g.drawLine(x + w - 1, y + 1, x + w - 1, y + h);
}

} // namespace

MixComp::MixComp(QWidget* parent) : Platform::Canvas(parent) {
    resize(kWidth, 546);
}

MixComp::~MixComp() = default;

// Ranges and positions exist only from here on. Before it every Min and Max is 0, so
// ValueChanged_NQ2 would clamp any value to 0, and a range set earlier by SetSendType would be
// overwritten by the table's.
void MixComp::Event_Open() {
    KnobType[4] = 1;
    KnobType[8] = 1;
    KnobType[11] = 2;
    m_valPic = std::make_unique<Picture>(54, 11);
    m_valPic->graphics().setTextFont(QStringLiteral("Arial"));
    m_valPic->graphics().setTextSize(10);
    const auto fx = Pictures::MixChanFX();
    m_valFxPic = std::make_unique<Picture>(fx ? fx->width() : 54, fx ? fx->height() : 12);
    m_valFxPic->graphics().setTextFont(QStringLiteral("Arial"));
    m_valFxPic->graphics().setTextSize(8);
    m_valFxPic->graphics().setForeColor(qRgb(255, 255, 255));
    Initialize_MIX();
}

void MixComp::Initialize_MIX() {
    for (int64_t i = 0; i < kElements; ++i) {
        const Element& e = kLayout[i];
        Par_kIndex[i] = e.parameter;
        Par_Left[i] = e.left;
        Par_Top[i] = e.top;
        Par_Width[i] = e.width;
        Par_Height[i] = e.height;
        if (e.kind == Field) {
            Min[i] = e.min;
            Max[i] = e.max;
            continue;
        }
        // The kind has to be stored before SetMinMax, which branches on it, and for the fader the
        // height as well, since the slider scale is computed from it.
        CntType[i] = e.kind;
        SetMinMax(i, e.min, e.max);
        ParamType[i] = e.paramType;
    }
}

void MixComp::SetMinMax(int64_t element, int64_t min, int64_t max) {
    Min[element] = min;
    Max[element] = max;
    if (CntType[element] == Knob) {
        Range[element] = max - min;
    } else if (CntType[element] == Fader) {
        THUMBSize = 14;
        SliderZone = Par_Height[element];
        // Values per pixel of thumb travel. The gain fader has 120 values over 156 - 14 = 142
        // pixels, about 0.845. Scale, zone and thumb size are single members, so the strip can
        // hold just one fader.
        SliderRange = float(double(max - min) / double(Par_Height[element] - THUMBSize));
        MoveSlider(element, min);
    }
}

void MixComp::SetSendType(int64_t element, int64_t type) {
    if (element != 4 && element != 8)
        return;
    // The type is kept even when it is neither 0 nor 1; range, unit and caption then stay as they
    // were.
    dbt[element] = type;
    if (type != 0 && type != 1)
        return;
    SetMinMax(element, 0, ParameterFacts::SendUnitMax(type, Max[element]));
    // Type 0 counts the send in dB steps from -96 (0) to +24 (120).
    ParamType[element] = type == 0 ? 3 : 2;
    // The same number reads differently in the other unit (50 is "50 %" or "-46 dB"), so the next
    // value must not be skipped as already shown.
    Par_mValue[element] = kNotShown;
}

// Writes the text only; the caller invalidates the area. A type without a case leaves the former
// caption standing. Chain fields get their names in ValueChanged_NQ2 instead.
void MixComp::SetCaption(int64_t element, int64_t value) {
    const QString n = QString::number(value);
    switch (ParamType[element]) {
    case 0:
        Caption[element] = n;
        break;
    case 1:
        Caption[element] = n + QStringLiteral(" dB");
        break;
    case 2:
        Caption[element] = n + QStringLiteral(" %");
        break;
    case 3:
        Caption[element] =
            value == -1 ? QStringLiteral("PRG") : QString::number(value - 96) + QStringLiteral(" dB");
        break;
    case 4:
        Caption[element] = value < 0   ? QStringLiteral("< ") + QString::number(-value)
                           : value > 0 ? n + QStringLiteral(" >")
                                       : QStringLiteral("<-->");
        break;
    default:
        break;
    }
}

void MixComp::MoveSlider(int64_t element, int64_t value) {
    if (CntType[element] != Fader || SliderRange == 0)
        return;
    // Distance of the thumb from the fader's top, growing as the value falls: +24 gives 1, and 0
    // dB gives 24 / 0.845 = 28, plus 1 = 29.
    KnobIndex[element] = int64_t(double(Max[element] - value) / double(SliderRange)) + 1;
}

// Maps a value to a knob frame 0..54 by way of an angle of 0..290 degrees at 5.3 degrees a frame.
// Pan 0 in -64..64 is 64 steps of 2.27, so 145 degrees and frame 27. The maximum gives 54.7, which
// the cap turns into the last frame, 54.
int64_t MixComp::GetValueK(int64_t element, int64_t value) const {
    if (Range[element] == 0)
        return 0;
    const int64_t v = value - Min[element];
    const float step = float(290.0 / double(Range[element]));
    const float t = float(290.0 - double(Range[element] - v) * double(step));
    float frame = float(double(t) / 5.3);
    if (frame > 53)
        frame = 54;
    if (frame < 0)
        frame = 0;
    return int64_t(frame);
}

int64_t MixComp::GetValueV(int64_t element, int64_t y) const {
    // Half the thumb is taken off so that the thumb's middle follows the pointer. At y = 444 this
    // is 36 - 7 = 29 pixels, 24.5 values below the top, cut to 24, hence 0 dB. The result may
    // leave the range; Send_Change clamps it.
    const double a = std::trunc(double(y - Par_Top[element]) - double(THUMBSize) / 2.0);
    return Max[element] - int64_t(std::trunc(a * double(SliderRange)));
}

// The borders do not count as hits: element 0, at left 36 and 14 wide, answers to x 37..49.
int64_t MixComp::FindControl(int64_t x, int64_t y) const {
    for (int64_t i = 0; i < kElements; ++i)
        if (Par_Left[i] < x && x < Par_Left[i] + Par_Width[i] && Par_Top[i] < y &&
            y < Par_Top[i] + Par_Height[i])
            return i;
    return -1;
}

void MixComp::ForgetShown() {
    // Par_mValue starts at 0, so without this call a first value of 0 would pass for one already
    // shown and get neither caption nor redraw.
    for (int64_t e = 0; e < 16; ++e)
        Par_mValue[e] = kNotShown;
}

void MixComp::ValueChanged_NQ2(int64_t element, int64_t value) {
    if (element < 0 || element >= kElements)
        return;
    // Clamping comes before the comparison, so a value beyond the range that ends on the shown
    // limit causes no redraw.
    value = std::max(Min[element], std::min(Max[element], value));
    if (value == Par_mValue[element])
        return;
    Par_mValue[element] = value;
    Par_Value[element] = value;
    if (CntType[element] == Knob) {
        KnobIndex[element] = GetValueK(element, value);
        SetCaption(element, value);
    } else if (CntType[element] == Fader) {
        MoveSlider(element, value);
        SetCaption(element, value);
    }
    if (isChainField(element))
        Caption[element] = ChainName ? ChainName(value) : QString();
    const int x = int(Par_Left[element]);
    const int y = int(Par_Top[element]);
    switch (element) {
    case 0:
        reDrawRect(x, y, 20, 12, false);
        break;
    case 1:
    case 3:
    case 7:
        reDrawRect(x, y, m_valFxPic ? m_valFxPic->width() : 54, 12, false);
        break;
    case 4:
    case 8:
    case 11:
        // The area takes in the caption below the knob: it starts 46 pixels down and is 11 high,
        // so it ends at 57.
        reDrawRect(x, y, 54, 58, false);
        break;
    case 6:
    case 10:
        reDrawRect(x, y, 24, 12, false);
        break;
    case 12:
        // Full strip width, because thumb and caption reach left of the fader's own rectangle; the
        // 13 extra rows hold the caption under it.
        reDrawRect(0, y, kWidth, int(SliderZone) + 13, false);
        break;
    default:
        break; // the routing switches are not drawn
    }
}

void MixComp::Send_Change(int64_t element) {
    chValue[element] = std::max(Min[element], std::min(Max[element], chValue[element]));
    // Par_Value is compared but not written: the owner finds the wanted value in chValue, and a
    // drag that stays on one value, or pushes on past a limit, raises no signal.
    if (chValue[element] == Par_Value[element])
        return;
    CallType = 1;
    Param = element;
    emit VtxMixCompAct();
}

void MixComp::reDrawRect(int x, int y, int width, int height, bool erase) {
    invalidateRect(x, y, width, height, erase);
}

int MixComp::LitLevelLeds(int64_t level) {
    if (level < -90)
        return 0;
    // One LED per 12 dB above -96, plus one: -90 lights 1, 0 dB lights 9 and +24 lights 11.
    return int(std::trunc(double(level + 96) / 12.0)) + 1;
}

bool MixComp::Event_MouseDown(int x, int y) {
    X_onMouseDown = x;
    Y_onMouseDown = y;
    DownCntr = FindControl(x, y);
    if (DownCntr < 0)
        return false;
    DownOn = true;
    DragOn = false;
    const int64_t i = DownCntr;
    if (isDragged(i)) {
        DragOn = true;
        // The drag counts from this value and the press point, not from the last move, so rounding
        // does not add up over a long drag.
        bValue = Par_Value[i];
        return true;
    }
    // The pressed look is state: the full repaint draws it while the press lasts.
    reDrawRect(int(Par_Left[i]), int(Par_Top[i]), int(std::max<int64_t>(Par_Width[i], 24)),
               int(std::max<int64_t>(Par_Height[i], 12)), false);
    return true;
}

void MixComp::Event_MouseDrag(int x, int y) {
    const int64_t i = DownCntr;
    if (i < 0 || !DragOn)
        return;
    // A range ending below 15 needs 15 pixels a step; with the table's ranges it is one value a
    // pixel. Up and right both raise a knob: from 40, 10 pixels up and 5 right give 55.
    const double s = Max[i] < 15 ? 15.0 : 1.0;
    if (CntType[i] == Knob) {
        chValue[i] = bValue - int64_t(std::trunc(double(y - Y_onMouseDown) / s)) +
                     int64_t(std::trunc(double(x - X_onMouseDown) / s));
        Send_Change(i);
    } else if (CntType[i] == Fader) {
        chValue[i] = GetValueV(i, y);
        Send_Change(i);
    }
}

bool MixComp::Event_MouseWheel(int x, int y, int, int dy) {
    // A knob or the fader steps as every other control does with the wheel:
    // one value a notch, its direction the preference's.
    if (dy == 0 || DragOn)
        return false;
    const int64_t i = FindControl(x, y);
    if (i < 0 || !isDragged(i))
        return false;
    const int64_t p = Win_Manage_Module::Pref_Control[0] < 0 ? -1 : 1;
    chValue[i] = Par_Value[i] + (dy < 0 ? -p : p);
    Send_Change(i);
    return true;
}

void MixComp::Event_MouseUp(int x, int y) {
    // Cleared before the redraw below, so that the paint finds the element released.
    DownOn = false;
    DragOn = false;
    const int64_t i = DownCntr;
    if (i < 0)
        return;
    if (!isDragged(i))
        reDrawRect(int(Par_Left[i]), int(Par_Top[i]), int(std::max<int64_t>(Par_Width[i], 24)),
                   int(std::max<int64_t>(Par_Height[i], 12)), false);
    const int64_t j = FindControl(x, y);
    // A click counts only when the release lands on the element that was pressed; moving off it
    // cancels the click.
    if (j < 0 || j != i)
        return;
    if (isSwitch(j)) {
        CallType = 4;
        Param = j;
        // When the signal goes out, Par_Value already holds the flipped state, unlike a drag,
        // where the new value is in chValue alone.
        Par_Value[j] = Par_Value[j] != 0 ? 0 : 1;
        ValueChanged_NQ2(j, Par_Value[j]);
        emit VtxMixCompAct();
    } else if (isChainField(j)) {
        CallType = 3;
        Param = j;
        emit VtxMixCompAct();
    }
}

bool MixComp::pressedLook(int64_t element) const {
    return DownOn && DownCntr == element;
}

void MixComp::valueCaption(Graphics& g, int x, int y, const QString& text) {
    if (!m_valPic)
        return;
    Graphics& v = m_valPic->graphics();
    // One small picture serves all four value captions, so each call must lay a fresh piece of the
    // strip's background over the previous text.
    v.clearRect(0, 0, 54, 11);
    v.drawPicture(Pictures::MixChan().get(), 0, 0, 54, 11, 1, 100, 54, 11);
    v.setForeColor(qRgb(238, 238, 238));
    v.drawString(text, (54 - v.stringWidth(text)) / 2, 11);
    g.drawPicture(m_valPic.get(), x, y);
}

void MixComp::valueFXCaption(Graphics& g, int x, int y, const QString& text) {
    if (!m_valFxPic)
        return;
    Graphics& v = m_valFxPic->graphics();
    v.clearRect(0, 0, m_valFxPic->width(), m_valFxPic->height());
    v.drawPicture(Pictures::MixChanFX().get(), 0, 0);
    v.drawString(text, 3, 9);
    g.drawPicture(m_valFxPic.get(), x, y);
}

// The order is the stacking: background first, then the elements, with the fader's thumb after the
// groove and LEDs it covers.
void MixComp::PaintMe_NQ2(Graphics& g) {
    const auto L = [this](int i) { return int(Par_Left[i]); };
    const auto T = [this](int i) { return int(Par_Top[i]); };
    g.drawPicture(Pictures::MixChan().get(), 0, 0);
    const auto led = pressedLook(0)      ? Pictures::IledR2m()
                     : Par_Value[0] != 0 ? Pictures::ILedR1m()
                                         : Pictures::IledR0m();
    g.drawPicture(led.get(), L(0), T(0));
    for (int i : {6, 10}) {
        const auto face = pressedLook(i)      ? Pictures::Pre_sm_dn()
                          : Par_Value[i] != 0 ? Pictures::Post_sm_up()
                                              : Pictures::Pre_sm_up();
        g.drawPicture(face.get(), L(i), T(i));
    }
    // The knob painter shows the frame of an angle; the middle of the frame's
    // angle band gives the frame back exactly.
    const auto knob = [&](int i) {
        AddedFun_Module::Paint_Knob(g, int(KnobType[i]), L(i), T(i),
                                    float((double(KnobIndex[i]) + 0.5) * 5.3));
    };
    knob(4);
    knob(8);
    valueCaption(g, 2, T(4) + 46, Caption[4]);
    knob(11);
    valueCaption(g, 2, T(8) + 46, Caption[8]);
    valueCaption(g, 2, T(11) + 46, Caption[11]);
    g.setForeColor(qRgb(0, 0, 0));
    g.fillRoundRect(L(12) + 3, T(12) + 14, 8, 132, 4, 4);
    VirtualControlSkin::PaintLedStack(g, L(12) + 22, T(12) + 15, LitLevelLeds(Par_Value[12]));
    g.drawPicture(Pictures::SuvNQ2Tmb_V().get(), L(12) - 10, T(12) + int(KnobIndex[12]));
    valueCaption(g, 2, T(12) + int(SliderZone) + 1, Caption[12]);
    for (int i : {1, 3, 7}) {
        valueFXCaption(g, L(i), T(i), Caption[i]);
        // The frame goes on after the caption picture, which would otherwise paint over it.
        if (pressedLook(i))
            sunkenFrame(g, L(i), T(i), int(Par_Width[i]), int(Par_Height[i]));
    }
}

void MixComp::Event_Paint(Graphics& g) {
    // The black band at the bottom is drawn only into a new buffer; later paints reuse the buffer
    // and do not clear it.
    if (!m_buff || m_buff->width() != width() || m_buff->height() != height()) {
        m_buff = std::make_unique<Picture>(std::max(1, width()), std::max(1, height()));
        Graphics& b = m_buff->graphics();
        b.setForeColor(qRgb(0, 0, 0));
        b.fillRect(0, height() - 10, width(), 10);
    }
    PaintMe_NQ2(m_buff->graphics());
    g.drawPicture(m_buff.get(), 0, 0);
}
