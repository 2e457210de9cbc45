/*
 * Fills a page with effect routing controls taken from the shared common table and draws three
 * section captions behind them. Initialize gives the table entries this page's layout before
 * handing the existing ones to the host, then makes the backdrop, which a resize makes again.
 */
#include "editors/program/CMN_FXCon.h"

#include "params/LayerBoundsModule.h"
#include "params/New_ProgramModule.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QResizeEvent>

namespace {

// Null for an index outside the table as well as for an empty slot.
VtXVirPRGCont* entry(int i) {
    return i >= 0 && size_t(i) < New_ProgramModule::VTXCOM.size() ? New_ProgramModule::VTXCOM[size_t(i)].get()
                                                                  : nullptr;
}

} // namespace

CMN_FXCon::CMN_FXCon(LayerRef ref, QWidget* parent) : VtxPageHost(parent), m_ref(ref) {
    setObjectName(QStringLiteral("CMN_FX"));
    // Reads m_ref each time the context is asked for, so a later SetRef needs no new source.
    SetContextSource([this] { return std::pair<int64_t, int64_t>(m_ref.channel, 0); });
}

void CMN_FXCon::Initialize() {
    // The entries are shared with the organ editor; this page's layout is the plain one.
    LayerBoundsModule::Switch_FXCom_ControlStype(
        0, [](ControlRows::Table table, int index) -> VtXVirPRGCont* {
            return table == ControlRows::Table::Common ? entry(index) : nullptr;
        });
    std::vector<VtXVirPRGCont*> controls;
    for (int i : kHosted)
        if (VtXVirPRGCont* c = entry(i))
            controls.push_back(c);
    SetControls(std::move(controls));
    makeBackdrop();
}

void CMN_FXCon::Par_SetValue(int i) {
    // Comes before the visibility test, so 86 is refreshed even while 176 is hidden.
    if (i == 176)
        RefreshControl(entry(86));
    if (const VtXVirPRGCont* c = entry(i); c && c->Visible)
        RefreshControl(c);
}

void CMN_FXCon::resizeEvent(QResizeEvent* event) {
    VtxPageHost::resizeEvent(event);
    makeBackdrop();
}

void CMN_FXCon::makeBackdrop() {
    // Without a positive size there is nothing to draw on, and the former backdrop stays.
    if (width() <= 0 || height() <= 0)
        return;
    auto pic = std::make_shared<Picture>(width(), height());
    Graphics g(*pic);
    g.setForeColor(QRgb(0xFF141618));
    g.fillRect(0, 0, width(), height());
    g.setForeColor(kCaptionColor);
    g.setTextSize(12);
    g.setBold(true);
    for (const Section& s : kSections)
        g.drawString(QString::fromLatin1(s.caption), s.x, kCaptionBaseline);
    SetBackdrop(std::move(pic));
}
