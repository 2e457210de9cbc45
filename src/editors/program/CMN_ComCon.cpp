#include "editors/program/CMN_ComCon.h"

#include "params/New_ProgramModule.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

namespace {

VtXVirPRGCont* entry(int i) {
    return i >= 0 && size_t(i) < New_ProgramModule::VTXCOM.size() ? New_ProgramModule::VTXCOM[size_t(i)].get()
                                                                  : nullptr;
}

} // namespace

CMN_ComCon::CMN_ComCon(LayerRef ref, QWidget* parent) : VtxPageHost(parent), m_ref(ref) {
    setObjectName(QStringLiteral("CMN_Com"));
    // Common parameters belong to the channel; the layer plays no part.
    SetContextSource([this] { return std::pair<int64_t, int64_t>(m_ref.channel, 0); });
    Rebind();
}

void CMN_ComCon::Rebind() {
    std::vector<VtXVirPRGCont*> controls;
    for (int i : kHosted)
        if (VtXVirPRGCont* c = entry(i))
            controls.push_back(c);
    SetControls(std::move(controls));
}

void CMN_ComCon::Par_SetValue(int i) {
    if (const VtXVirPRGCont* c = entry(i); c && c->Visible)
        RefreshControl(c);
}

void CMN_ComCon::Par_SetVisible(int i, bool) {
    // The host draws its background under a hidden control's whole rectangle.
    RefreshControl(entry(i));
}
