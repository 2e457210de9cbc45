/*
 * Lays out one ribbon section as a pane over nine shared rows of MLT_COMM, three from BaseIndex
 * and six from ZoneIndex. The constructor takes the rows and sets the geometry; each resize then
 * draws the backdrop anew with the title and the captions. Later refreshes go by index through
 * Par_SetValueS, which redraws a row only while it is visible.
 */
#include "editors/multi/MultiRibCon.h"

#include "editors/multi/Multi_RibbonCon.h"
#include "params/New_SetupModule.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QResizeEvent>

namespace {

// Captions drawn above the controls, by offset from the section's first base
// (B) or zone (Z) index.
struct Caption {
    const char* text;
    bool base;
    int offset;
};
constexpr Caption kCaptions[] = {
    {"Configuration", true, 0}, {"Spring", true, 1}, {"Center", true, 2},
    {"Destination", false, 0},  {"Scale", false, 2}, {"Add", false, 3},
    {"Curve", false, 6},        {"Entry", false, 4}, {"Exit", false, 5},
};

} // namespace

MultiRibCon::MultiRibCon(int section, QWidget* parent) : VtxPageHost(parent), m_section(section) {
    setObjectName(QStringLiteral("Rib%1").arg(section));
    New_SetupModule::Initialize_VTXSTP_ini_Ribbon();
    const int b = BaseIndex(), z = ZoneIndex();
    // Section 2 takes 1007 to 1009 from the base and 120, 122 to 126 from the zone. The index at
    // offset 1 of the zone entry is left out here and in UpdateFROMZone.
    m_cntP = {b, b + 1, b + 2, z, z + 2, z + 3, z + 4, z + 5, z + 6};
    std::vector<VtXVirPRGCont*> controls;
    for (int k : m_cntP)
        controls.push_back(&New_SetupModule::Row(New_SetupModule::MLT_COMM, k));
    SetControls(std::move(controls));
    // The zone of the ribbon page the section lies on.
    SetContextSource([this] {
        // The parent is asked at each call, so a changed ZIndex takes effect without telling the
        // pane. Under another parent the zone is 0.
        const auto* page = qobject_cast<const Multi_RibbonCon*>(parentWidget());
        return std::pair<int64_t, int64_t>{0, page ? page->ZIndex : 0};
    });
    static const int kTops[3] = {64, 174, 284};
    static const int kHeights[3] = {110, 100, 101};
    // A section outside 1 to 3 gets the place of section 1, which keeps the table lookups in
    // range.
    const int s = section >= 1 && section <= 3 ? section - 1 : 0;
    setGeometry(3, kTops[s], 863, kHeights[s]);
}

void MultiRibCon::resizeEvent(QResizeEvent* event) {
    VtxPageHost::resizeEvent(event);
    rebuildBackdrop();
}

void MultiRibCon::rebuildBackdrop() {
    if (width() <= 0 || height() <= 0)
        return;
    auto pic = std::make_shared<Picture>(width(), height());
    {
        // The inner block ends the Graphics before the finished picture is handed to SetBackdrop.
        Graphics g(*pic);
        g.setForeColor(qRgb(0x14, 0x16, 0x18));
        g.fillRect(0, 0, width(), height());
        // Section 2 draws no lines of its own: the bottom line of section 1 and the top line of
        // section 3 bound it.
        if (m_section != 2) {
            g.setForeColor(qRgb(0x80, 0x80, 0x80));
            g.drawLine(2, 0, 826, 0);
            g.drawLine(2, height() - 1, 826, height() - 1);
        }
        g.setTextFont(QStringLiteral("Arial"));
        g.setTextSize(12);
        g.setBold(true);
        g.setForeColor(qRgb(0xF4, 0xF4, 0xF4));
        g.drawString(QStringLiteral("SECTION %1").arg(m_section), 10, 20);
        for (const Caption& c : kCaptions) {
            const VtXVirPRGCont& k = New_SetupModule::Row(New_SetupModule::MLT_COMM,
                                                          (c.base ? BaseIndex() : ZoneIndex()) + c.offset);
            // Width and left edge come from the control's row, so a caption follows its control.
            auto label = Graphics_Module::DrawMltLabelSmCnt(QString::fromLatin1(c.text), int(k.width));
            g.drawPicture(label.get(), double(k.Left), 30);
        }
    }
    SetBackdrop(std::move(pic));
}

void MultiRibCon::Par_SetValueS(int index) {
    // The table holds pointers that may be null, so both the range and the entry are checked
    // before use.
    if (index < 0 || size_t(index) >= New_SetupModule::MLT_COMM.size() ||
        !New_SetupModule::MLT_COMM[size_t(index)])
        return;
    const VtXVirPRGCont& c = *New_SetupModule::MLT_COMM[size_t(index)];
    if (c.Visible)
        RefreshControl(&c);
}

void MultiRibCon::UpdateFROMbase() {
    for (int k = 0; k < 3; ++k)
        Par_SetValueS(BaseIndex() + k);
}

void MultiRibCon::UpdateFROMZone() {
    for (int k : {0, 2, 3, 4, 5, 6})
        Par_SetValueS(ZoneIndex() + k);
}
