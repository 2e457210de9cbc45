/*
 * Draws and edits one FM value for whichever channel and layer the caller names. ImageX calls
 * Refresh to take range, value and text from the owner, then repaints only when these differ from
 * m_shown. Edits go the other way, from the wheel, a key or a press through report to the owner.
 * Because one face serves several layers, mValue holds only the layer last refreshed.
 */
#include "ui/widgets/virtual/VtXVirFMCont.h"

#include "state/Win_Manage_Module.h"
#include "platform/Picture.h"
#include "ui/widgets/virtual/VtxOwners.h"


VtXVirFMCont::VtXVirFMCont() = default;

void VtXVirFMCont::InitApear(int64_t kind, int64_t valueLabWidth, int64_t align, bool hasBevel, bool hasCaption,
                             int64_t sliderSize) {
    CntType = kind;
    ValueLabWidth = valueLabWidth;
    Align = align;
    HasBevel = hasBevel;
    HasCaption = hasCaption;
    SliderSize = sliderSize;
    // Forgets what the old look showed; otherwise ImageX would skip the repaint when value, range
    // and text happen to match.
    m_shown.reset();
    // The FM domains have no appearance of their own: the layer page's.
    setUpAppearance(false);
    // Comes after setUpAppearance, whose CapLeft captionAt uses for kind 5.
    SetCaption(caption);
}

bool VtXVirFMCont::captionAt(int64_t& x, int64_t& y) {
    const bool centred = CntType == 3 || ((CntType == 1 || CntType == 100) && Align == 0);
    if (centred) {
        // A width of 60 and a caption drawn 24 wide give x = 18.
        x = (width - measuredWidth(caption)) / 2;
        y = 8;
        return true;
    }
    if (CntType == 5 && Align == 0) {
        x = CapLeft;
        y = 8;
        return true;
    }
    return VtXVirPRGCont::captionAt(x, y);
}

void VtXVirFMCont::ValueLab(const QString& text) {
    ValueLabel = text;
    ValueLabPRG(text);
}

void VtXVirFMCont::Refresh(int64_t channel, int64_t layer) {
    // The frequency's range follows its operator's mode on the layer drawn.
    refreshRange(channel, layer);
    // Read after the range, since SetMinMax clamps mValue: the owner's value then stands as it
    // came, even outside Min..Max.
    if (const auto value = readBack(channel, layer))
        mValue = *value;
    const VtxCall call{*this, channel, layer, xIndex};
    const QString text = VtxOwners::Label(ownerRoute().read, call, shownValue()).value_or(QString());
    // A box's value outside its range that the label table has no word for
    // shows as its number.
    const bool outside = mValue < Min || mValue > Max;
    ValueLabel = CntType == 0 && outside && text.isEmpty() ? QString::number(mValue) : text;
}

std::shared_ptr<Picture> VtXVirFMCont::ImageX(int64_t channel, int64_t layer) {
    if (!hasFace())
        return nullptr;
    requireFace();
    Refresh(channel, layer);
    const Shown now{mValue, Min, Max, ValueLabel};
    if (m_shown != now) {
        Repaint();
        m_shown = now;
    }
    return ImageQ;
}

void VtXVirFMCont::Step(int64_t channel, int64_t layer, int64_t step) {
    if (step == 0 || Max < Min)
        return;
    // A value the instrument sent outside the range steps back to the
    // range's nearer end, and no further out.
    int64_t v = mValue + step;
    // With 0..99, a step up from 99 stays at 99, and 120 steps down to 99 at once.
    if (v > Max)
        v = step < 0 ? Max : mValue;
    else if (v < Min)
        v = step > 0 ? Min : mValue;
    if (v == mValue)
        return;
    mValue = v;
    report(channel, layer, v);
}

bool VtXVirFMCont::EH_MouseDown(int64_t channel, int64_t layer, int64_t x, int64_t y) {
    Toggled = false;
    if (!ContextualPress && CntType == 0) {
        // One control serves every layer: the value toggled is the clicked layer's.
        Refresh(channel, layer);
        // Tested only after Refresh, because the layer can change the range. mValue is not written
        // here; the next Refresh reads it back.
        if (Min == 0 && Max == 1) {
            Cur_X = x - Left;
            Cur_Y = y - Top;
            Toggled = true;
            report(channel, layer, mValue == 0 ? 1 : 0);
            return true;
        }
    }
    return VtXVirPRGCont::EH_MouseDown(channel, layer, x, y);
}

bool VtXVirFMCont::EH_MouseWheel(int64_t channel, int64_t layer, int64_t, int64_t, int64_t delta) {
    // Comes before the test of delta, so a source box consumes even a zero delta.
    if (Param == kSources || Param == kSourceLayers)
        return true;
    if (delta == 0)
        return false;
    const int64_t p = Win_Manage_Module::Pref_Control[0] < 0 ? -1 : 1;
    Step(channel, layer, delta < 0 ? -p : p);
    return true;
}

void VtXVirFMCont::EH_MouseMove(int64_t, int64_t, int64_t, int64_t) {}

bool VtXVirFMCont::EH_KeyDown(int64_t channel, int64_t layer, const QString& key) {
    if (!KeysReady || key.isEmpty())
        return true;
    switch (key.at(0).unicode()) {
    case 13:
    case 3:
        if (CntType == 0)
            CEXE_Show_Menu(channel, layer, xIndex, mValue, 0, 0);
        else
            CEXE_PopCnt(channel, layer, xIndex, mValue);
        break;
    case 28:
    case 31:
        if (Param != kSources)
            Step(channel, layer, -1);
        break;
    case 29:
    case 30:
        if (Param != kSources)
            Step(channel, layer, 1);
        break;
    default:
        break;
    }
    return true;
}
