/*
 * Hosts a selection of the shared CCS_Module controls on a punched skin. The constructor collects
 * control numbers in CntP, by lane or for the common settings, and hands the controls found to the
 * page host. The Par_ methods later look a control up again and redraw it.
 */
#include "editors/performance/SeqCC_Group.h"

#include "editors/performance/CCS_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Graphics_Module.h"

SeqCC_Group::SeqCC_Group(int index, int channel, QWidget* parent)
    : VtxPageHost(parent), Index(index), m_channel(channel) {
    CCS_Module::Initialize_CCS();
    if (Index == 4) {
        init_SEQ_M();
    } else {
        init_SEQ();
    }
    std::vector<VtXVirPRGCont*> controls;
    // Numbers without a control are left out, so CntP can be longer than the hosted list.
    for (int n : CntP)
        if (VtXVirCCSCont* c = CCS_Module::Control(n))
            controls.push_back(c);
    SetControls(std::move(controls));
    // The lambda reads m_channel at each call, so SetChannel needs no rebuild of the controls.
    SetContextSource([this] { return std::pair<int64_t, int64_t>(m_channel, 0); });
    punch();
}

void SeqCC_Group::init_SEQ() {
    resize(276, 170);
    // Each base is lane 0's number; lane 2 takes base + 2.
    for (int base : {CCS_Module::kScale, CCS_Module::kAdd, CCS_Module::kMidiCC, CCS_Module::kSeqState,
                     CCS_Module::kScaleMod, CCS_Module::kAddMod, CCS_Module::kMode})
        CntP.push_back(base + Index);
}

void SeqCC_Group::init_SEQ_M() {
    resize(628, 44);
    CntP = {CCS_Module::kPreset, CCS_Module::kSteps, CCS_Module::kState, CCS_Module::kMidiDest,
            CCS_Module::kNoteValue, CCS_Module::kSync};
}

void SeqCC_Group::punch() {
    auto skin = std::make_shared<Picture>(width(), height());
    Graphics_Module::PunchGroupSkin(*skin);
    SetBackdrop(skin);
}

VtXVirCCSCont* SeqCC_Group::ControlOf(int parameter) const {
    for (int n : CntP)
        if (VtXVirCCSCont* c = CCS_Module::Control(n); c && c->pOffset == parameter)
            return c;
    return nullptr;
}

void SeqCC_Group::Par_SetValbyOffs(int parameter) {
    if (VtXVirCCSCont* c = ControlOf(parameter); c && c->Visible)
        RefreshControl(c);
}

void SeqCC_Group::Par_SetValueF(int control) {
    if (VtXVirCCSCont* c = CCS_Module::Control(control); c && c->Visible)
        RefreshControl(c);
}

void SeqCC_Group::Par_SetVisibleF(int control, bool visible) {
    VtXVirCCSCont* c = CCS_Module::Control(control);
    if (!c || c->Visible == visible)
        return;
    // The flag belongs to the control itself, and RefreshAll redraws the whole group so that a
    // hidden control's area is painted over.
    c->Visible = visible;
    RefreshAll();
}
