/*
 * Connects one pad parameter's control to the pad part of a channel's edit program. Put_Value
 * loads from there and passes the value to Value_Changed without sending. Menu choices, wheel and
 * key steps and the family's own reports pass through Value_Changed with sending, which sets
 * mValue, tells OnChanged and then runs Send_Value. Send_Value reads mValue, so the value has to
 * be set before it is called. SetValue stands apart: it changes what is held and shown, and
 * neither notifies nor sends.
 */
#include "editors/program/VtXCont.h"

#include "state/Win_Manage_Module.h"
#include "editors/program/Cnt_STPOP_nor.h"
#include "editors/program/PadsModule.h"
#include "model/EditPath.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/Picture.h"

namespace {

// Null both for a channel outside 0..15 or the bank and for a channel without an edit program. The
// pointer is borrowed from NQ1EDIT, so callers look it up for each use instead of keeping it.
NQ1ProgClass* EditProgram(int64_t channel) {
    const auto& edit = Program_Banks_Module::NQ1EDIT;
    if (channel < 0 || channel > 15 || channel >= static_cast<int64_t>(edit.size()))
        return nullptr;
    return edit[static_cast<size_t>(channel)].get();
}

} // namespace

VtXCont::VtXCont() = default;

VtXCont::~VtXCont() {
    Cnt_STPOP_nor::Forget(*this);
}

void VtXCont::InitApear(int64_t kind, int64_t valueLabWidth, int64_t align, bool hasBevel, bool hasCaption,
                        int64_t sliderSize) {
    CntType = kind;
    ValueLabWidth = valueLabWidth;
    Align = align;
    HasBevel = hasBevel;
    HasCaption = hasCaption;
    SliderSize = sliderSize;
    // Every pad control is laid out alike, whatever its domain code says.
    setUpAppearance(false);
    SetCaption(caption);
}

// A note and its velocity share one slot: xIndex 3 is the fourth key's note, and xIndex 11 of the
// velocity parameter gives 11 - 8 = 3 as well. Other parameters use xIndex unchanged.
int64_t VtXCont::slot() const {
    return Param == PadsModule::kNoteVelocity ? xIndex - 8 : xIndex;
}

QString VtXCont::getLabel(int64_t value) const {
    if (Group != 456 && Group != 457)
        return {};
    return PadsModule::Pad_Labels(Param, value);
}

std::optional<int64_t> VtXCont::get_PadValue(int64_t channel) const {
    const NQ1ProgClass* program = EditProgram(channel);
    if (!program)
        return std::nullopt;
    return PadsModule::ReadPadValue(program->DAT_PAD, Param, Instance, slot());
}

void VtXCont::Put_Value(int64_t channel) {
    const auto v = get_PadValue(channel);
    // When nothing can be read or the value is out of range, the old value stays and OnChanged is
    // not called.
    if (!v || *v < Min || *v > Max)
        return;
    Value_Changed(channel, *v, false);
}

void VtXCont::set_Value(int64_t channel, int64_t value) {
    if (value < Min || value > Max)
        return;
    Value_Changed(channel, value, true);
}

void VtXCont::SetValue(int64_t value) {
    // Held before the checks, so Increment and getValue work from this value even when the repaint
    // below is skipped.
    mValue = value;
    if (value < Min || value == nValue)
        return;
    nValue = value;
    if (ImageQ)
        Repaint();
}

// There is no range check here, so callers test the value first where it matters. mValue is set
// before OnChanged because the handler gets only the control and reads the value from it. The
// handler must leave the control alive, since Send_Value may still run on it.
void VtXCont::Value_Changed(int64_t channel, int64_t value, bool send) {
    mValue = value;
    if (OnChanged)
        OnChanged(*this);
    if (send)
        Send_Value(channel);
}

// The value arrives from the family's code and is sent like any other edit; the layer plays no
// part, as a pad edit has none.
void VtXCont::report(int64_t channel, int64_t /*layer*/, int64_t value) {
    Value_Changed(channel, value, true);
}

void VtXCont::Increment(int64_t channel, int64_t step) {
    const int64_t n = mValue + step;
    // A step past the end is dropped, not clamped: with a range of 0..127, a step of 5 from 125
    // leaves 125.
    if (n < Min || n > Max || n == mValue)
        return;
    Value_Changed(channel, n, true);
}

void VtXCont::Send_Value(int64_t channel) {
    const auto place = PadsModule::PlaceOf(Param, Instance, slot());
    // A parameter without a place in the edit message is neither stored nor sent.
    if (!place)
        return;
    EditPath::Edit e{EditPath::Kind::Pad, int(channel), int(Instance), int(Param), mValue};
    e.slot = int(slot());
    e.address = {0, place->a3, place->a4};
    // The store step: the edit program keeps what the instrument was told,
    // so a program stored or copied from it carries the pads as edited.
    EditPath::Apply(e, [](const EditPath::Edit& edit) {
        // Everything comes from the edit passed in, not from the control, and the program is
        // looked up again; without one the store is skipped.
        if (NQ1ProgClass* program = EditProgram(edit.channel))
            PadsModule::WritePadValue(program->DAT_PAD, edit.number, edit.index, edit.slot, edit.value);
    });
}

MenuTree VtXCont::ValueMenu() const {
    MenuTree tree;
    // One below the range cannot collide with an item: for 0..127 a dismissal gives -1.
    tree.dismissed = static_cast<int>(Min - 1);
    // With Max well below Min the count would be negative and turn into a huge size when cast, so
    // nothing is reserved; the loop then adds no items either.
    if (Max >= Min)
        tree.entries.reserve(static_cast<size_t>(Max - Min + 1));
    for (int64_t v = Min; v <= Max; ++v)
        tree.entries.push_back(MenuEntry::Item(getLabel(v), static_cast<int>(v)));
    return tree;
}

QPoint VtXCont::MenuPoint() const {
    return QPoint(static_cast<int>(Left + width - ValueLabWidth), static_cast<int>(Top + 20));
}

void VtXCont::Show_Menu(int64_t channel, QPoint screen) {
    const MenuTree menu = ValueMenu();
    // Exec runs its own event loop, in which this control may be destroyed. The watch and the menu
    // are locals, so both can still be read afterwards, but no member may be touched before the
    // alive test.
    const LifeToken::Watch watch = m_life.Watched();
    const int chosen = menu.Exec(nullptr, screen);
    if (!watch.alive())
        return;
    // The value already set is sent again when chosen.
    if (chosen != menu.dismissed)
        Value_Changed(channel, chosen, true);
}

bool VtXCont::EH_MouseDown(int64_t channel, int64_t layer, int64_t x, int64_t y) {
    // A contextual click starts nothing: it would otherwise drag from the
    // anchor of an earlier press.
    if (ContextualPress)
        return false;
    // Tested before the control kind, so the chooser opens whatever CntType is.
    if (Param == PadsModule::kPadsProgram) {
        if (OnChooseProgram)
            OnChooseProgram(*this);
        return true;
    }
    // A drawbar of this kind only shows its value.
    if (CntType == 77)
        return false;
    if (CntType != 0)
        return VtXVirPRGCont::EH_MouseDown(channel, layer, x, y);
    const int64_t lx = x - Left;
    const int64_t ly = y - Top;
    Cur_X = lx;
    Cur_Y = ly;
    const int64_t labW = LabP ? LabP->width() : 0;
    // The value box is at the right edge for Align 1 and below the caption for Align 0. With width
    // 100 and a 30 pixel label, Align 1 reacts from lx 70 on; Align 0 reacts from ly 14 on.
    const bool onBox = (Align == 1 && lx >= width - labW) || (Align == 0 && ly > 13);
    if (onBox) {
        const QPoint at = MenuPoint();
        // The control may be gone when this returns, so nothing after it may use a member.
        Show_Menu(channel, MapToScreen ? MapToScreen(at) : at);
    }
    return false;
}

void VtXCont::EH_MouseUp(int64_t channel, int64_t layer, int64_t x, int64_t y) {
    ClickReleased = false;
    switch (CntType) {
    case 5:
        DownB = 0;
        // Both sides are relative to the control's corner, so Left and Top come off the host's
        // coordinates first.
        ClickReleased = x - Left == Cur_X && y - Top == Cur_Y;
        return;
    case 2:
        DownB = 0;
        PaintSlidH_NQ2();
        return;
    case 4:
        DownB = 0;
        PaintSlidV_NQ2();
        return;
    case 1:
    case 11:
        VtXVirPRGCont::EH_MouseUp(channel, layer, x, y);
        return;
    default:
        DownB = 0;
        return;
    }
}

bool VtXCont::EH_MouseWheel(int64_t channel, int64_t /*layer*/, int64_t /*x*/, int64_t /*y*/, int64_t delta) {
    if (ParamType == 567)
        return true;
    if (delta == 0)
        return false;
    // Only the sign of the preference and of delta counts, so one event moves one step however
    // large delta is. With a negative preference s is -1, and a delta of -120 steps up by 1.
    const int64_t s = Win_Manage_Module::Pref_Control[0] < 0 ? -1 : 1;
    Increment(channel, delta < 0 ? -s : s);
    return true;
}

bool VtXCont::EH_KeyDown(int64_t channel, int64_t /*layer*/, const QString& key) {
    if (key.isEmpty())
        return true;
    switch (key.at(0).unicode()) {
    case 28:
    case 31:
        Increment(channel, -1);
        break;
    case 29:
    case 30:
        Increment(channel, 1);
        break;
    default:
        break;
    }
    return true;
}

std::shared_ptr<Picture> VtXCont::ImageX(int64_t, int64_t) {
    if (!ImageQ)
        return nullptr;
    // Value_Changed does not repaint, so the face is brought up to date here each time it is asked
    // for.
    Repaint();
    return ImageQ;
}

// The text passed in is ignored; the label is built from the value held.
void VtXCont::ValueLab(const QString& /*text*/) {
    ValueLabel = getLabel(mValue);
    ValueLabCOM(ValueLabel);
}

void VtXCont::EH_MouseMove(int64_t, int64_t, int64_t, int64_t) {
    New_ProgramModule::ACT_READY = false;
}

int64_t VtXCont::getValue(int64_t, int64_t) {
    return mValue;
}

QString VtXCont::ValueText(int64_t, int64_t) {
    return getLabel(mValue);
}
