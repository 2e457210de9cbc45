/*
 * Shows one controller's strip of the shared parameter grid and lets it be edited for one zone.
 * Construct_Me() must run first: it sets the base index that At(), Mode() and the mode checks add
 * to, then hands the described controls to the page host. Afterwards a changed mode goes through
 * applyMode() and a new backdrop, while another parameter redraws just its own control. Mouse
 * events pass on to the host, with extra handling for the mode control.
 */
#include "editors/multi/ControllerBlock.h"

#include "model/ModelNotifications.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/Graphics.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QPointer>

#include <stdexcept>

ControllerBlock::ControllerBlock(New_SetupModule::RowArray& rows, QWidget* parent)
    : VtxPageHost(parent), m_rows(rows) {
    hide();
    SetContextSource([this] { return std::pair<int64_t, int64_t>{0, Zone()}; });
    // The signal also reports other zones and other rows, so both are checked. The flag is read
    // only by Event_MouseDown(), which clears it before each press.
    connect(&ModelNotifications::instance(), &ModelNotifications::multiZoneParameterChanged, this,
            [this](int zone, int, int index) {
                if (zone == Zone() && index == SW_Index + kModeOffset)
                    m_modeReported = true;
            });
}

ControllerBlock::~ControllerBlock() = default;

int ControllerBlock::Zone() const {
    return m_zone.zone;
}

VtXVirPRGCont& ControllerBlock::At(int offset) const {
    return New_SetupModule::Row(m_rows, SW_Index + offset);
}

int64_t ControllerBlock::Mode() const {
    return At(kModeOffset).ReadValue(0, Zone());
}

// Cannot run from this constructor, since describe() is pure virtual here. The index must be set
// before describe(), because At() adds it to each offset.
void ControllerBlock::Construct_Me(int group, int index, const QString& name, int top, int height) {
    SW_Group = group;
    SW_Index = index;
    SW_Name = name;
    setGeometry(0, top, kWidth, height);
    m_cntP = describe();
    std::vector<VtXVirPRGCont*> controls;
    controls.reserve(m_cntP.size());
    for (int k : m_cntP)
        controls.push_back(&New_SetupModule::Row(m_rows, k));
    SetControls(std::move(controls));
    show();
    rebuildBackdrop();
}

void ControllerBlock::Update_SW() {
    applyMode();
    rebuildBackdrop();
}

// The index counts from the start of the grid, not of the block: with SW_Index 140 the mode is
// 147, the row that At(7) returns.
void ControllerBlock::Par_SetValueS(int index, bool refresh) {
    m_lastParam = index;
    if (index == SW_Index + kModeOffset) {
        applyMode();
        rebuildBackdrop();
        return;
    }
    // An index outside the array or an empty row draws nothing, though LastParam() already reports
    // it.
    if (index < 0 || size_t(index) >= m_rows.size() || !m_rows[size_t(index)])
        return;
    const VtXVirPRGCont& c = *m_rows[size_t(index)];
    if (c.Visible && refresh)
        RefreshControl(&c);
}

void ControllerBlock::Update_ADDP() {
    RefreshAll();
}

void ControllerBlock::showControls(std::initializer_list<int> offsets, bool shown) {
    for (int o : offsets)
        At(o).Visible = shown;
}

void ControllerBlock::showControlRange(int first, int last, bool shown) {
    for (int o = first; o <= last; ++o)
        At(o).Visible = shown;
}

void ControllerBlock::rebuildBackdrop() {
    // Drawn when the block is next painted: a block of a hidden bank or page
    // draws none, and the rebuilds of one change (its making, its mode, the
    // zone's values) draw it once.
    m_backdropStale = true;
    RefreshAll();
}

void ControllerBlock::paintEvent(QPaintEvent* event) {
    if (m_backdropStale) {
        m_backdropStale = false;
        GroundChanged(); // the whole block is already marked for this paint
    }
    VtxPageHost::paintEvent(event);
}

// The fill comes first because it would cover whatever was drawn before it. In a block 54 high the
// caption is placed at y 33 and the bottom line at 53.
void ControllerBlock::PaintGround(Graphics& g) {
    g.setForeColor(qRgb(0x14, 0x16, 0x18));
    g.fillRect(0, 0, width(), height());
    drawBackdrop(g);
    g.setForeColor(qRgb(0x4A, 0x4E, 0x60));
    g.drawLine(2, 0, 840, 0);
    if (BottomLine)
        g.drawLine(2, height() - 1, 840, height() - 1);
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(12);
    g.setBold(true);
    g.setForeColor(qRgb(0xF4, 0xF4, 0xF4));
    g.drawString(SW_Name, 20, height() / 2 + 6);
}

bool ControllerBlock::Event_MouseDown(int x, int y) {
    m_msX = x;
    m_msY = y;
    const int hit = HitTest(x, y);
    const bool onMode = hit >= 0 && Controls()[size_t(hit)]->caption == QLatin1String("Mode");
    m_modeReported = false;
    // The block can be destroyed while the host handles the press, so the guard is tested before a
    // member is touched again.
    const QPointer<ControllerBlock> self(this);
    const bool taken = VtxPageHost::Event_MouseDown(x, y);
    if (!self)
        return false;
    // A mode changes the zone's layout, which the instrument sends back: a
    // chosen mode asks for the zone; a dismissed menu asks nothing.
    if (onMode && !taken && m_modeReported && Program_Banks_Module::NQ1SET)
        Program_Banks_Module::NQ1SET->Request_Current_Zone();
    return taken;
}

void ControllerBlock::Event_MouseUp(int x, int y) {
    m_msX = x;
    m_msY = y;
    VtxPageHost::Event_MouseUp(x, y);
}

bool ControllerBlock::Event_MouseWheel(int x, int y, int dx, int dy) {
    // Looks under the position stored by the last press, move or release, (-1, -1) before any; x
    // and y only go on to the host.
    const int hit = HitTest(m_msX, m_msY);
    if (hit >= 0 && Controls()[size_t(hit)]->caption == QLatin1String("Mode"))
        return true; // the wheel never changes a mode
    return VtxPageHost::Event_MouseWheel(x, y, dx, dy);
}

void ControllerBlock::Event_MouseMove(int x, int y) {
    m_msX = x;
    m_msY = y;
    VtxPageHost::Event_MouseMove(x, y);
}
