/*
 * Shows one section of the FM page: a skin, a caption and a set of controls owned elsewhere and
 * looked up by id. The section index picks a layout, from which layOut sets size, caption, id list
 * and store; Event_Open then draws the skin and hands the found controls to the page host. Later
 * calls by id go through control(), which accepts only ids of this section. The main section also
 * paints the algorithm diagram over its skin and lets the wheel step it.
 */
#include "editors/layer/fm/FMC_Group.h"

#include "editors/layer/fm/FM_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/virtual/VtXVirFMCont.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <span>

namespace {

constexpr QRgb kPageColour = 0xFF141618;

// One layout: caption, height, store, and the ids in walking order (operator
// 0's for the operator sections, moved by 128 per operator).
struct Layout {
    const char* caption;
    int height;
    // Becomes LYP, the second half of a control's lookup. It is needed because ids alone are not
    // unique: 167 stands in both kLayerIds and kKeyLevelIds, with different flags.
    bool layerBlock;
    bool perOperator;
    // Refers to the constant arrays below, which live as long as the program, so a Layout can be
    // returned by value.
    std::span<const int64_t> ids;
};

constexpr int64_t kMainIds[] = {11};
constexpr int64_t kMainOperIds[] = {215, 203, 207, 243, 227, 247, 231, 251, 235, 255, 239, 211};
constexpr int64_t kOperIds[] = {307, 291, 219, 263, 259, 267, 271, 275, 283, 279, 287, 298,
                                299, 303, 300, 301, 302, 292, 293, 297, 294, 295, 296};
constexpr int64_t kLayerIds[] = {27, 167, 19, 23, 51, 55, 59, 39, 35, 107, 155, 43, 47, 111, 159};
constexpr int64_t kPitchIds[] = {67, 71, 75, 79, 83, 87, 91, 95};
constexpr int64_t kInputSourceIds[] = {131, 186, 189, 188, 190, 191, 195, 192, 193, 194};
constexpr int64_t kKeyLevelIds[] = {164, 167, 166, 168, 169, 173, 170, 171, 172};
constexpr int64_t kKeyPitchIds[] = {148, 151, 149, 161, 152, 153, 157, 154, 155, 156};
constexpr int64_t kAmpIds[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009};
constexpr int64_t kOutputIds[] = {1050, 1051, 1052, 1053, 1040, 1041, 1042};

std::optional<Layout> LayoutOf(int index) {
    if (index == FMC_Group::kMain)
        return Layout{"FM", 85, false, false, kMainIds};
    // Six operators with two sections each: index 4 is the main section of the third operator,
    // index 5 its other one.
    if (index >= 0 && index <= 11)
        return index % 2 == 0 ? Layout{"OP ", 190, false, true, kMainOperIds}
                              : Layout{"", 190, false, true, kOperIds};
    switch (index) {
    case 12:
        return Layout{"FM LAYER", 190, false, false, kLayerIds};
    case 13:
        return Layout{"PITCH EG", 190, false, false, kPitchIds};
    case 14:
        return Layout{"FM ALT INPUT", 130, true, false, kInputSourceIds};
    case 15:
        return Layout{"KEYMAP LEVEL", 130, true, false, kKeyLevelIds};
    case 16:
        return Layout{"KEYMAP PITCH", 130, true, false, kKeyPitchIds};
    case 17:
        return Layout{"FM AMP", 190, false, false, kAmpIds};
    case 18:
        return Layout{"OUTPUT", 190, false, false, kOutputIds};
    default:
        return std::nullopt;
    }
}

} // namespace

FMC_Group::FMC_Group(int index, QWidget* parent) : VtxPageHost(parent), m_index(index) {
    setObjectName(QStringLiteral("FMC_GR%1").arg(index));
    SetBackColor(kPageColour);
}

int FMC_Group::HeightOf(int index) {
    const auto layout = LayoutOf(index);
    return layout ? layout->height : 0;
}

// An id outside this section gives null even if FM_Module has a control for it, so callers may
// offer any id.
VtXVirFMCont* FMC_Group::control(int64_t id) const {
    if (std::find(CntP.begin(), CntP.end(), id) == CntP.end())
        return nullptr;
    return FM_Module::Control(id, LYP);
}

// Keeps the present y and fixes the rest of the geometry. For index 6 the caption is "OP 4" and
// the shift 128 * 3 = 384, so id 215 becomes 599. An unknown index leaves everything as it was.
void FMC_Group::layOut() {
    const auto layout = LayoutOf(m_index);
    if (!layout)
        return;
    setGeometry(4, y(), kWidth, layout->height);
    Caption = QString::fromLatin1(layout->caption);
    // An operator's main section is captioned with its number; its other section not at all.
    if (layout->perOperator && m_index % 2 == 0)
        Caption += QString::number(m_index / 2 + 1);
    LYP = layout->layerBlock;
    const int64_t shift = layout->perOperator ? 128 * (m_index / 2) : 0;
    CntP.clear();
    for (int64_t id : layout->ids)
        CntP.push_back(id + shift);
}

// The order matters: layOut sets the size and caption that Punch draws with, and the ids and store
// that listed() looks up.
void FMC_Group::Event_Open() {
    FM_Module::Initialize_FM();
    layOut();
    Punch();
    SetControls(m_blank ? std::vector<VtXVirPRGCont*>{} : listed());
}

std::vector<VtXVirPRGCont*> FMC_Group::listed() const {
    std::vector<VtXVirPRGCont*> list;
    // Ids without a control are left out, so a position in this list need not match the position
    // in CntP.
    for (int64_t id : CntP)
        if (VtXVirFMCont* c = FM_Module::Control(id, LYP))
            list.push_back(c);
    return list;
}

// Blanking empties only the host's list; CntP stays, so the same controls can be listed again
// afterwards.
void FMC_Group::SetBlank(bool blank) {
    if (blank == m_blank)
        return;
    m_blank = blank;
    SetControls(blank ? std::vector<VtXVirPRGCont*>{} : listed());
    update();
}

void FMC_Group::Punch() {
    // At least one pixel each way, so a widget without size still gets a valid picture.
    m_skin = std::make_shared<Picture>(std::max(1, width()), std::max(1, height()));
    Graphics_Module::PunchGroupSkin(*m_skin);
    if (!Caption.isEmpty()) {
        Graphics& g = m_skin->graphics();
        g.setTextFont(QStringLiteral("Arial"));
        g.setBold(true);
        g.setTextSize(12);
        g.setForeColor(Global_Module::GetGrpCaptionColor());
        g.drawString(Caption, 26, 21);
    }
    SetBackdrop(m_skin);
}

int64_t FMC_Group::FindControl(int x, int y) const {
    const int hit = HitTest(x, y);
    if (hit < 0)
        return -1;
    // The hit is an index into the host's list. The cast holds because listed() puts only
    // VtXVirFMCont objects there.
    return static_cast<const VtXVirFMCont*>(Controls()[size_t(hit)])->xIndex;
}

void FMC_Group::Par_SetValueF(int64_t id) {
    VtXVirFMCont* c = control(id);
    if (!c || !c->Visible)
        return;
    RefreshControl(c);
    // The diagram is painted by paintEvent and not by control 11, so its rectangle needs a repaint
    // of its own.
    if (m_index == kMain && id == 11)
        update(145, 5, 128, 75);
}

// Unlike Par_SetValueF this does not stop at a hidden control, or one could not be shown again.
void FMC_Group::Par_SetVisibleF(int64_t id, bool visible) {
    VtXVirFMCont* c = control(id);
    if (!c)
        return;
    c->Visible = visible;
    RefreshControl(c);
}

void FMC_Group::Set_Alg(int64_t n, bool redraw) {
    // Kept within 1 to 32, as the number picks a strip of the diagram picture. paintEvent reads it
    // anew from control 11 when that exists.
    FAlgNo = std::clamp<int64_t>(n, 1, 32);
    if (redraw)
        update(145, 5, 128, 75);
}

void FMC_Group::Event_MouseMove(int x, int y) {
    // KeysReady is static, one flag for all FM controls, and is dropped once the pointer is over
    // none of them.
    if (HitTest(x, y) < 0)
        VtXVirFMCont::KeysReady = false;
    VtxPageHost::Event_MouseMove(x, y);
}

// Controls under the pointer get the wheel first. Otherwise a turn over the main strip's diagram
// rows goes to control 11 as if the pointer were on it, and both the control and the diagram are
// repainted.
bool FMC_Group::Event_MouseWheel(int x, int y, int dx, int dy) {
    if (VtxPageHost::Event_MouseWheel(x, y, dx, dy))
        return true;
    // The diagram's rows of the main strip step the algorithm.
    if (m_blank || m_index != kMain || x < 146 || x >= width() + 145 || y < 6 || y > 79)
        return false;
    VtXVirFMCont* alg = FM_Module::Control(11, false);
    if (!alg)
        return false;
    const auto [channel, layer] = Context();
    const bool consumed = alg->EH_MouseWheel(channel, layer, x, y, dy);
    RefreshControl(alg);
    update(145, 5, 128, 75);
    return consumed;
}

void FMC_Group::paintEvent(QPaintEvent* event) {
    if (height() < 20)
        return;
    VtxPageHost::paintEvent(event);
    if (m_index != kMain || m_blank)
        return;
    // Read at each paint, so the diagram follows the control's value even when Set_Alg was not
    // called.
    if (VtXVirFMCont* alg = FM_Module::Control(11, false))
        FAlgNo = std::clamp<int64_t>(alg->mValue, 1, 32);
    const auto diagrams = Pictures::FM_Alg();
    if (!diagrams || !event->rect().intersects(QRect(145, 5, 128, 75)))
        return;
    QPainter p(this);
    // The picture stacks the diagrams 76 pixels apart and 75 rows of each are drawn: algorithm 3
    // starts at row 152.
    p.drawImage(QRect(145, 5, 128, 75), diagrams->image(), QRect(0, int(76 * (FAlgNo - 1)), 128, 75));
}
