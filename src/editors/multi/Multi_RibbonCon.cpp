/*
 * Hosts the control for the number of sections and the three section panes, and passes base and
 * zone refreshes on to them. The panes read ZIndex from this page, so it has to be set before a
 * refresh for another zone. Which panes show is decided anew from the edit multi in each
 * Par_SetValueS.
 */
#include "editors/multi/Multi_RibbonCon.h"

#include "editors/multi/MultiRibCon.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_SetupModule.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

namespace {

constexpr int kMultiDomain = 713;
constexpr int kRibbonGroup = 372;
constexpr int kSectionsFormat = 24; // "One Section", "Three Sections"

VtXVirPRGCont& sectionsRow() {
    return New_SetupModule::Row(New_SetupModule::MLT_COMM, Multi_RibbonCon::kSections);
}

} // namespace

Multi_RibbonCon::Multi_RibbonCon(QWidget* parent) : VtxPageHost(parent) {
    setObjectName(QStringLiteral("SetupRibbon"));
    // The section panes' rows must exist before the panes take them.
    New_SetupModule::Initialize_VTXSTP_ini_Ribbon();
    resize(kWidth, kHeight);
    SetBackColor(qRgb(20, 22, 24));
    VtXVirPRGCont& c = sectionsRow();
    c.InitBounds(100, 10, 255, 22, true, 1);
    c.InitParams(kSections, QStringLiteral("Number of sections:"), kMultiDomain, 0, 1, 0, 0, 0,
                 kSectionsFormat, kRibbonGroup, 1111);
    c.InitApear(0, 120, 1, false, true, 0);
    // The sections control and the section panes address the zone being edited.
    SetContextSource([this] { return std::pair<int64_t, int64_t>{0, ZIndex}; });
    // The control is a row of the shared MLT_COMM table, not an object of the page; the destructor
    // unhooks it again.
    SetControls({&c});
    for (int s = 1; s <= 3; ++s)
        m_rib[size_t(s - 1)] = new MultiRibCon(s, this);
}

Multi_RibbonCon::~Multi_RibbonCon() {
    SetControls({});
}

MultiRibCon* Multi_RibbonCon::Rib(int section) const {
    return section >= 1 && section <= 3 ? m_rib[size_t(section - 1)] : nullptr;
}

void Multi_RibbonCon::Par_SetValueS(int index) {
    if (index == kSections) {
        const VtXVirPRGCont& c = sectionsRow();
        if (c.Visible)
            RefreshControl(&c);
    }
    const MultiClass* m = Program_Banks_Module::NQ1SET.get();
    // Without an edit multi this is false, so just section 1 shows. The visibility is set for any
    // index, not only for kSections.
    const bool three = m && m->read_BASE_Rib_Config() != 0;
    m_rib[1]->setVisible(three);
    m_rib[2]->setVisible(three);
}

void Multi_RibbonCon::UpdateRBN_FROMBase() {
    // This also settles which sections show, before the panes redraw their base rows.
    Par_SetValueS(kSections);
    for (MultiRibCon* r : m_rib)
        r->UpdateFROMbase();
}

void Multi_RibbonCon::UpdateRBN_FROMzone() {
    for (MultiRibCon* r : m_rib)
        r->UpdateFROMZone();
}

void Multi_RibbonCon::RestoreMe() {
    setGeometry(110, 55, 860, 670);
    setVisible(true);
}

void Multi_RibbonCon::HideMe() {
    setVisible(false);
    // Besides being hidden, the page is moved out of the window's area; RestoreMe sets its place
    // again.
    setGeometry(50, -1001, 20, 10);
}
