/*
 * Shows and edits the modulation of the chain that New_FXModule::EditedChain names: 30 routing
 * rows, and panels for functions, LFOs and ASRs. Controls and values live in New_FXModule's slot
 * tables, VTXFXM and VTX_FXM for the rows, VTXFXF and VTX_FXF for the panels, and the widgets look
 * them up by slot. Opening loads the tables, shows them and asks for the chain. Replies come back
 * as ModelNotifications, which the window drops unless they concern the edited chain. The
 * information page is separate: it labels the rows, and a renamed label is sent back through
 * SendInfo.
 */
#include "editors/effects/FXMODWin.h"

#include "model/EditPath.h"
#include "state/Declaration_Module.h"
#include "model/FXChainClass.h"
#include "editors/effects/FXModControls.h"
#include "editors/effects/FXWin.h"
#include "editors/effects/New_FXModule.h"
#include "editors/effects/RecFX.h"
#include "ui/widgets/values/RenameContainer.h"
#include "midi/MIDI_codec_Module.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "params/Modul_Module.h"
#include "platform/CommandNames.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Commands.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/EnvASRClass.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/grids/LscrollClass.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/HSlider.h"
#include "ui/widgets/virtual/VtXCCont.h"
#include "ui/widgets/virtual/VtXVirFXMCont.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "ui/widgets/values/FitLabel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

// Becomes null by itself when the window is deleted. instance() then makes a new one, and code
// that resumes after a long operation can tell whether the window is still there.
QPointer<FXMODWin> s_window;

constexpr QRgb kBackground = 0xFF141618; // the editor background (20, 22, 24)
constexpr QRgb kRowBack = 0xFF2A2D31;
constexpr int kRowsWidth = 716;
constexpr int kScrollWidth = 16;
constexpr int kPanelHeight = 220;

// Read at each use, since the command registered in StartUp can name another chain while the
// window exists.
ChainRef edited() {
    return New_FXModule::EditedChain;
}

QFont arial(int size, bool bold) {
    QFont f(QStringLiteral("Arial"));
    // The size is raised by two: 12 makes a font of 14 pixels.
    f.setPixelSize(size + 2);
    f.setBold(bold);
    return f;
}

// The controllers that feed a row with source s: a function's two inputs,
// an LFO's rate control, an ASR's trigger, or the source itself.
std::vector<int64_t> feeding(int64_t s) {
    using New_FXModule::VTX_FXF;
    // The named sources come first because their numbers also lie in 1 to 127 and would otherwise
    // pass for controllers. A function's two inputs are four slots apart: source 39 is fed by
    // slots 113 and 117. An LFO or ASR source has a single feeding slot.
    switch (s) {
    case 112:
        return {VTX_FXF[112], VTX_FXF[116]};
    case 39:
        return {VTX_FXF[113], VTX_FXF[117]};
    case 118:
        return {VTX_FXF[114], VTX_FXF[118]};
    case 119:
        return {VTX_FXF[115], VTX_FXF[119]};
    case 114:
        return {VTX_FXF[4]};
    case 116:
        return {VTX_FXF[12]};
    case 110:
        return {VTX_FXF[20]};
    case 111:
        return {VTX_FXF[28]};
    default:
        // Other numbers from 1 to 127 are controllers and feed the row themselves; 0 and numbers
        // above 127 give an empty list, so such a row finds no label.
        if (s >= 1 && s <= 127)
            return {s};
        return {};
    }
}

// An information label in the look of the instrument's display: the display
// picture stretched over it, a frame that leaves the corners, orange text cut
// at the right edge.
void paintLabel(QPainter& p, const QRect& r, const QString& text) {
    // The clip is intersected with the one already set, so the label stays inside the area being
    // repainted; restore gives the caller its clip, pen and font back.
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    if (auto lcd = Pictures::LCD_pic())
        p.drawImage(r, lcd->image(), QRect(0, 0, 160, 38));
    else
        p.fillRect(r, QColor(0x10, 0x18, 0x10));
    p.setPen(Qt::black);
    p.drawLine(r.left(), r.top() + 1, r.left(), r.bottom() - 1);
    p.drawLine(r.right(), r.top() + 1, r.right(), r.bottom() - 1);
    p.drawLine(r.left() + 1, r.top(), r.right() - 1, r.top());
    p.drawLine(r.left() + 1, r.bottom(), r.right() - 1, r.bottom());
    p.setPen(QColor(0xFF, 0x80, 0x00));
    p.setFont(arial(12, false));
    p.drawText(r.left() + 4, r.top() + 14, text);
    p.restore();
}

} // namespace

// ---------------------------------------------------------------- rows

FXModRows::FXModRows(QWidget* parent) : VtxPageHost(parent) {
    setObjectName(QStringLiteral("FXModRows"));
    SetBackColor(kRowBack);
    // Each row on its own skinned strip; its frame marks where one row ends.
    auto strip = std::make_shared<Picture>(kRowsWidth - kScrollWidth, kRowPitch);
    strip->graphics().setForeColor(kRowBack);
    strip->graphics().fillRect(0, 0, strip->width(), strip->height());
    Graphics_Module::PunchGroupSkin(*strip);
    SetBackdropStrip(std::move(strip));
    // One controller knob per row, hidden until UpdateMeVP finds an information item for the row.
    // m_knobs owns them; the page host receives plain pointers.
    for (int r = 0; r < 30; ++r) {
        auto k = std::make_unique<VtXCCont>(0);
        k->InitBounds(kKnobLeft, 10 + kRowPitch * r, 70, 80, false, 2);
        k->InitParams(0, 0);
        k->InitApear(3, 100, 1, false, true, 0);
        k->Visible = false;
        m_knobs[size_t(r)] = std::move(k);
    }
    SetContextSource([] {
        // Evaluated when the host asks, so the controls follow the current channel and layer
        // without a rebuild.
        return std::pair<int64_t, int64_t>(Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER);
    });
    Rebuild();
}

FXModRows::~FXModRows() {
    // Takes the pointers out of the host first, because the knobs are members and are destroyed
    // before the base class is.
    SetControls({});
}

// The order is a rule other methods rely on: the 150 row fields come first, so a hit index below
// 150 is also the slot, and the knob of row r has index 150 + r. Within the fields, field f of row
// r is slot 30 * f + r.
void FXModRows::Rebuild() {
    std::vector<VtXVirPRGCont*> controls;
    for (int slot = 0; slot < 150; ++slot)
        controls.push_back(New_FXModule::VTXFXM(slot));
    for (auto& k : m_knobs)
        controls.push_back(k.get());
    SetControls(std::move(controls));
}

// Gives the row whose label holds the point, or -1. The label's edges do not count, and neither
// does a row that shows no label.
int FXModRows::Find_MP(int x, int y) const {
    if (x < kLabelLeft + 1 || x > kLabelLeft + kLabelWidth - 1)
        return -1;
    for (int r = 0; r < 30; ++r) {
        const int top = kRowPitch * r + kLabelTop;
        if (y > top && y < top + kLabelHeight && InfoON[size_t(r)])
            return r;
    }
    return -1;
}

bool FXModRows::Event_MouseDown(int x, int y) {
    // A label is considered only where no control lies under the pointer.
    if (HitTest(x, y) < 0) {
        const int row = Find_MP(x, y);
        if (row >= 0) {
            emit labelClicked(row);
            return false;
        }
    }
    // The box fields (slots 0-29) and parameter fields (30-59) report their press.
    const int hit = HitTest(x, y);
    // The base class runs the control's own handling, during which this widget may be deleted. The
    // hit is therefore taken before and the pointer checked after.
    const QPointer<FXModRows> self(this);
    const bool taken = VtxPageHost::Event_MouseDown(x, y);
    // The control is looked up after the press, so the signal carries the value the press left
    // behind, not the one before it.
    if (self && hit >= 0 && hit < 60)
        if (const VtXVirPRGCont* c = New_FXModule::VTXFXM(hit))
            emit MOD_Changed(int(c->xIndex), int(c->mValue));
    return taken;
}

void FXModRows::Event_MouseMove(int x, int y) {
    // The wheel handler works from this last pointer position and ignores the one it is given.
    m_msX = x;
    m_msY = y;
    VtxPageHost::Event_MouseMove(x, y);
}

bool FXModRows::Event_MouseWheel(int, int, int, int dy) {
    // The wheel never scrolls the rows nor reaches the window under them: only
    // a knob-like row field under the pointer takes the step; choice fields
    // would walk through boxes and sources without asking, knobs play controllers.
    const int hit = HitTest(m_msX, m_msY);
    if (hit < 0 || hit >= 150)
        return true;
    // Controls() holds the fields in slot order, so the hit index serves directly.
    VtXVirPRGCont* c = Controls()[size_t(hit)];
    if (c->CntType == 0)
        return true;
    const auto [channel, layer] = Context();
    const QPointer<FXModRows> self(this);
    c->EH_MouseWheel(channel, layer, m_msX, m_msY, dy);
    // The step can have consequences outside this widget, so it is touched again only if it still
    // exists.
    if (self)
        RefreshControl(c);
    return true;
}

void FXModRows::paintEvent(QPaintEvent* event) {
    VtxPageHost::paintEvent(event);
    QPainter p(this);
    p.setClipRect(event->rect());
    p.setFont(arial(11, true));
    p.setPen(QColor(0xD4, 0xD4, 0xD4));
    for (int r = 0; r < 30; ++r) {
        const VtXVirFXMCont* box = New_FXModule::VTXFXM(r);
        const QRect rowRect(0, kRowPitch * r, width(), kRowPitch);
        // Rows outside the repainted area are skipped, which keeps scrolling from drawing all 30.
        if (!rowRect.intersects(event->rect()))
            continue;
        p.drawText(int(box->Left) + 10, int(box->Top) - 8, QStringLiteral("Mod: %1").arg(r + 1));
        if (!InfoON[size_t(r)] || !Info)
            continue;
        // The item number comes from the last information page; the limit keeps it inside
        // FX_String.
        const int k = std::clamp(InfoStrNo[size_t(r)], 0, FXVPClass::kMaxItems - 1);
        paintLabel(p, QRect(kLabelLeft, kRowPitch * r + kLabelTop, kLabelWidth, kLabelHeight),
                   QString::fromLatin1(Info->FX_String[size_t(k)]));
        p.setFont(arial(11, true));
        p.setPen(QColor(0xD4, 0xD4, 0xD4));
    }
}

FXMODCon::FXMODCon(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FXMOD"));
    // The viewport is a window onto the much taller rows widget: scrolling moves the rows inside
    // it, and the viewport cuts off what stands out.
    m_viewport = new QWidget(this);
    m_viewport->setObjectName(QStringLiteral("RowsViewport"));
    m_viewport->setGeometry(0, 0, kRowsWidth - kScrollWidth, 405);
    m_rows = new FXModRows(m_viewport);
    m_rows->setGeometry(0, 0, kRowsWidth - kScrollWidth, 30 * FXModRows::kRowPitch + 10);
    // The rows read the labels straight from this container's INFOFX, so after a decode or rename
    // a repaint is enough.
    m_rows->Info = &INFOFX;
    m_scroll = new LscrollClass(this);
    m_scroll->setObjectName(QStringLiteral("ScrollMe"));
    m_scroll->setGeometry(kRowsWidth - kScrollWidth, 0, kScrollWidth, 405);
    m_scroll->Orient = 0;
    m_scroll->Max = 15;
    m_scroll->LargeChange = 1;
    connect(m_scroll, &LscrollClass::Changed, this, [this] { SetTop(int(m_scroll->Value)); });
    m_rename = new RenameContainer(this);
    m_rename->setObjectName(QStringLiteral("RenameCon"));
    m_rename->hide();
    connect(m_rows, &FXModRows::labelClicked, this, &FXMODCon::MP_Click);
    connect(m_rename, &RenameContainer::RenameObj, this,
            [this](const QString& kind, int64_t number, const QString& name) {
                if (kind != QStringLiteral("FXMod") || number < 0 || number >= 30)
                    return;
                // The rename box returns the row, and the item is looked up from it here. Rows fed
                // by the same controller can share an item, so the rows are repainted together. A
                // row or item out of range is ignored.
                const int k = m_rows->InfoStrNo[size_t(number)];
                if (k < 0 || k >= INFOFX.FX_Item_Count)
                    return;
                // Names are held in Latin-1; characters outside it do not survive.
                INFOFX.FX_String[size_t(k)] = name.toLatin1();
                m_rows->update();
                emit infoRenamed();
            });
    resize(kRowsWidth, 405);
}

// Puts row position at the top by moving the rows up: position 3 gives three row pitches above the
// viewport's edge.
void FXMODCon::SetTop(int position) {
    position = std::clamp(position, 0, 29);
    m_top = -FXModRows::kRowPitch * position;
    m_rows->move(0, m_top);
}

void FXMODCon::ResizeMe(int, int height) {
    // The height passed in is the window's, and this container takes what lies below its own top.
    // The caller must therefore move it first; with a panel above it, less remains for the rows.
    const int h = std::max(0, height - y());
    resize(kRowsWidth, h);
    m_viewport->resize(kRowsWidth - kScrollWidth, h);
    m_scroll->setGeometry(kRowsWidth - kScrollWidth, 0, kScrollWidth, h);
    // The scroll range is 31 less the number of rows that fit, cut to a whole number. If 4.5 rows
    // fit, 31 - 4.5 = 26.5 gives a last position of 26.
    m_scroll->Max = std::max<int64_t>(0, int64_t(31.0 - double(h) / FXModRows::kRowPitch));
    m_scroll->SetMax(true);
    if (m_rename->isVisible())
        m_rename->setGeometry(0, 0, width(), h);
}

// A negative MOD_BoxNum means the row has no box. Its box field in slot r stays as it is, so that
// a box can be chosen, while its other four fields are hidden; for row 2 these are slots 32, 62,
// 92 and 122.
void FXMODCon::UpdateMeFM() {
    for (int r = 0; r < 30; ++r) {
        const bool shown = New_FXModule::MOD_BoxNum[size_t(r)] >= 0;
        for (int f = 1; f < 5; ++f)
            New_FXModule::VTXFXM(30 * f + r)->Visible = shown;
    }
    m_rows->RefreshAll();
}

void FXMODCon::Par_SetValueFXM(int slot) {
    VtXVirFXMCont* c = New_FXModule::VTXFXM(slot);
    if (!c)
        return;
    // The first 30 slots choose the box, which decides whether the row's other fields show, so the
    // rows are updated as a whole. A change in another slot redraws only its own control.
    if (slot < 30) {
        UpdateMeFM();
        return;
    }
    m_rows->RefreshControl(c);
}

// Works in two passes over the rows: the first finds the information item for each, the second
// sets the knobs from the result. If the record cannot be decoded, the labels and knobs stay as
// they were.
void FXMODCon::UpdateMeVP(const MemoryBlock& record) {
    if (!INFOFX.Decode_FX(record))
        return;
    for (int r = 0; r < 30; ++r) {
        const auto i = size_t(r);
        // Cleared first, so a row that has lost its box or its source loses its label too.
        m_rows->InfoON[i] = false;
        if (New_FXModule::VTX_FXM[i] < 0 || New_FXModule::MOD_BoxNum[i] < 0)
            continue;
        // Slot 90 + r holds the source of row r; feeding turns it into the controllers that can
        // move the row.
        const std::vector<int64_t> controllers = feeding(New_FXModule::VTX_FXM[90 + i]);
        // The search does not stop at a match, so if several items fit a row, the last one gives
        // the label.
        for (int k = 0; k < INFOFX.FX_Item_Count; ++k)
            for (int64_t c : controllers)
                if (c == INFOFX.FX_Cnt_No[size_t(k)]) {
                    m_rows->InfoON[i] = true;
                    m_rows->InfoStrNo[i] = k;
                }
    }
    for (int r = 0; r < 30; ++r) {
        const auto i = size_t(r);
        VtXCCont& knob = m_rows->CC_Cnt(r);
        knob.CC_CH = Declaration_Module::CUR_CHANNEL;
        // A row without a match still carries an item number from before, or its first value, so
        // the index is limited here; the knob of such a row is hidden below.
        const int cc =
            INFOFX.FX_Cnt_No[size_t(std::clamp(m_rows->InfoStrNo[i], 0, FXVPClass::kMaxItems - 1))];
        knob.CC_NO = cc;
        if (m_rows->InfoON[i])
            knob.SetCaption(Modul_Module::get_FXModControl(cc));
        // Controllers 120..127 are channel-mode messages, and sources above 127 are no controllers.
        knob.Visible = m_rows->InfoON[i] && cc >= 0 && cc <= 119;
    }
    m_rows->RefreshAll();
}

// The row goes to the rename box as the object's number and comes back in RenameObj, where the
// constructor's handler turns it into the item again. A row without a label has nothing to rename.
void FXMODCon::MP_Click(int row) {
    if (row < 0 || row >= 30 || !m_rows->InfoON[size_t(row)])
        return;
    const int k = m_rows->InfoStrNo[size_t(row)];
    m_rename->ShowMe(QStringLiteral("FXMod"), QString::fromLatin1(INFOFX.FX_String[size_t(k)]), 0, 0, width(),
                     height(), row, 500);
}

// ---------------------------------------------------------------- panels

FXFieldPanel::FXFieldPanel(QWidget* parent, Kind kind) : VtxPageHost(parent), m_kind(kind) {
    SetBackColor(kRowBack);
    SetContextSource([] {
        return std::pair<int64_t, int64_t>(Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER);
    });
    // m_slots decides which controls a panel shows and which changes it answers. The sliders and
    // graphs are extra views of some of those slots, not controls of their own.
    switch (kind) {
    case Kind::Functions:
        setObjectName(QStringLiteral("FXFUN"));
        m_slots = {112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123};
        // Under each input a slider over the sources 133 to 251.
        for (int slot = 112; slot <= 119; ++slot) {
            auto* s = new HSlider(this);
            s->setObjectName(QStringLiteral("SliD%1").arg(slot));
            // Slots 112 to 115 are the first inputs in the left column, 116 to 119 the second
            // inputs in the right one, four rows each. Slot 117 lands at left 330 and top 47 + 50
            // = 97.
            const int left = slot < 116 ? 170 : 330;
            s->setGeometry(left, 47 + 50 * ((slot - 112) % 4), 130, 12);
            s->setMin(133);
            s->setMax(251);
            // Captures the slot and not the control, because open() makes the controls anew and a
            // kept pointer would be stale.
            connect(s, &HSlider::Change, this, [slot](int64_t value) {
                if (VtXVirPRGCont* c = New_FXModule::VTXFXF(slot))
                    c->PutValue(Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER, value);
            });
            m_sliders[size_t(slot - 112)] = s;
        }
        break;
    case Kind::Lfo:
        setObjectName(QStringLiteral("FX_LFO"));
        m_slots = {4, 5, 6, 7, 8, 12, 13, 14, 15, 16};
        break;
    case Kind::Asr:
        setObjectName(QStringLiteral("FX_ASR"));
        m_slots = {20, 21, 22, 23, 25, 28, 29, 30, 31, 33};
        for (int n = 0; n < 2; ++n) {
            auto* g = new EnvASRClass(this);
            g->setObjectName(QStringLiteral("EnvASR%1").arg(n));
            g->MaxX = 249;
            g->MaxY = 100;
            g->setGeometry(460, 49 + 90 * n, 205, 48);
            g->Initialize(460, 49 + 90 * n, 205, 48);
            // The slots behind the three points of each graph. Par_SetValueF holds the same table
            // for the way back, so the two must agree.
            static constexpr int kTimes[2][3] = {{22, 23, 25}, {30, 31, 33}};
            connect(g, &EnvASRClass::ValueChangedX, this, [n](int64_t point, int64_t value) {
                // Points count from 1: point 2 of the second graph writes slot 31.
                if (point < 1 || point > 3)
                    return;
                if (VtXVirPRGCont* c = New_FXModule::VTXFXF(kTimes[n][point - 1]))
                    c->PutValue(Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER, value);
            });
            m_graphs[size_t(n)] = g;
        }
        break;
    }
}

// Must run after InitializeVTXFXF, since the host holds plain pointers to the controls of this
// panel's slots. SetControls covers the fields only, so the sliders and graphs are then brought to
// the current values slot by slot.
void FXFieldPanel::ShowMe() {
    std::vector<VtXVirPRGCont*> controls;
    for (int s : m_slots)
        if (VtXVirPRGCont* c = New_FXModule::VTXFXF(s))
            controls.push_back(c);
    SetControls(std::move(controls));
    if (m_kind == Kind::Functions)
        for (int s = 112; s <= 119; ++s)
            Par_SetValueF(s);
    if (m_kind == Kind::Asr)
        for (int s : {22, 23, 25, 30, 31, 33})
            Par_SetValueF(s);
}

void FXFieldPanel::Par_SetValueF(int slot) {
    // fieldChanged offers a slot to all three panels; a panel that does not hold it returns here.
    if (std::find(m_slots.begin(), m_slots.end(), slot) == m_slots.end())
        return;
    RefreshControl(New_FXModule::VTXFXF(slot));
    if (m_kind == Kind::Functions && slot >= 112 && slot <= 119)
        m_sliders[size_t(slot - 112)]->setValue(New_FXModule::VTX_FXF[size_t(slot)]);
    if (m_kind != Kind::Asr)
        return;
    static constexpr int kTimes[2][3] = {{22, 23, 25}, {30, 31, 33}};
    for (int n = 0; n < 2; ++n)
        for (int p = 0; p < 3; ++p)
            if (kTimes[n][p] == slot) {
                // Slot 25 is the third entry of the first row, so it sets point 3 of the first
                // graph.
                m_graphs[size_t(n)]->SetValueX(p + 1, New_FXModule::VTX_FXF[size_t(slot)]);
                m_graphs[size_t(n)]->Paint_Me(true);
            }
}

bool FXFieldPanel::Event_MouseDown(int x, int y) {
    const int hit = HitTest(x, y);
    const VtXVirPRGCont* pressed = hit >= 0 ? Controls()[size_t(hit)] : nullptr;
    // Type and index are copied before the press is handled, because that handling can replace the
    // controls and leave pressed pointing at a deleted one.
    const bool box = pressed && pressed->CntType == 0;
    const int index = pressed ? int(pressed->xIndex) : -1;
    const QPointer<FXFieldPanel> self(this);
    const bool taken = VtxPageHost::Event_MouseDown(x, y);
    // Reported after the box's own handling, its menu and choice included.
    if (self && box) {
        // Compares the addresses only and reads the value just when the same control still stands
        // at the same place; otherwise 0 is reported.
        const bool same = size_t(hit) < Controls().size() && Controls()[size_t(hit)] == pressed;
        emit MOD_Changed(index, same ? int(pressed->mValue) : 0);
    }
    return taken;
}

bool FXFieldPanel::Event_MouseWheel(int x, int y, int dx, int dy) {
    // Boxes that choose a source take no wheel: a step would walk through unnamed numbers.
    const int hit = HitTest(x, y);
    if (hit >= 0 && Controls()[size_t(hit)]->ParamType == 567)
        return true;
    return VtxPageHost::Event_MouseWheel(x, y, dx, dy);
}

void FXFieldPanel::paintEvent(QPaintEvent* event) {
    VtxPageHost::paintEvent(event);
    QPainter p(this);
    p.setClipRect(event->rect());
    p.setPen(QColor(0xE2, 0xE2, 0xE2));
    p.setFont(arial(12, true));
    switch (m_kind) {
    case Kind::Functions: {
        // Each row's caption stands left of its inputs, its baseline 2 pixels above their sliders.
        for (int k = 0; k < 4; ++k)
            p.drawText(70, 45 + 50 * k, QStringLiteral("FUNCTION %1").arg(k + 1));
        // The column headers are centred over their 130-pixel columns.
        p.setFont(arial(12, false));
        p.setPen(QColor(0xD4, 0xD4, 0xD4));
        const struct {
            int left;
            const char* text;
        } headers[] = {{170, "Input a"}, {330, "Input b"}, {480, "Function"}};
        for (const auto& h : headers)
            p.drawText(QRect(h.left, 5, 130, 16), Qt::AlignCenter, QString::fromLatin1(h.text));
        break;
    }
    case Kind::Lfo:
        // Left of each LFO's "Min Rate" knob.
        p.drawText(40, 36, QStringLiteral("LFO 1"));
        p.drawText(40, 136, QStringLiteral("LFO 2"));
        break;
    case Kind::Asr:
        p.drawText(34, 35, QStringLiteral("ASR 1"));
        p.drawText(34, 125, QStringLiteral("ASR 2"));
        break;
    }
}

// ---------------------------------------------------------------- window

FXMODWin& FXMODWin::instance() {
    if (!s_window)
        s_window = new FXMODWin();
    return *s_window;
}

bool FXMODWin::exists() {
    return !s_window.isNull();
}

void FXMODWin::ShowFXMODS(int context) {
    instance().open(context);
}

void FXMODWin::StartUp() {
    New_FXModule::ModStartUp();
    Commands::Register(Commands::Names::EffectsModulation, nullptr, [](int chain, int layer) {
        // The chain is set before the window opens, as open() loads and requests whatever
        // EditedChain names.
        New_FXModule::EditedChain = ChainRef{chain};
        ShowFXMODS(layer);
    });
}

FXMODWin::FXMODWin() {
    SetUpForm(this, QStringLiteral("FX Mods"), QSize(kWidth, kHeight),
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setObjectName(QStringLiteral("FXMODWin"));
    setMinimumSize(64, 64);
    setMaximumSize(1000, 700);
    SetOpenFlag(Declaration_Module::FXMODWin_Win);
    SetCleanUpName("FXMODWin");
    setFocusPolicy(Qt::StrongFocus);

    m_rows = new FXMODCon(this);
    m_rows->move(0, 22);
    m_fun = new FXFieldPanel(this, FXFieldPanel::Kind::Functions);
    m_lfo = new FXFieldPanel(this, FXFieldPanel::Kind::Lfo);
    m_asr = new FXFieldPanel(this, FXFieldPanel::Kind::Asr);
    for (FXFieldPanel* p : {m_fun, m_lfo, m_asr}) {
        p->setGeometry(-512, 32, 722, kPanelHeight);
        p->hide();
    }

    struct ButtonRow {
        int left;
        const char* caption;
        const char* tip;
    };
    static const ButtonRow kButtons[] = {
        {0, "Modulation", ""},
        {70, "ASR 1 - 2", ""},
        {140, "LFO 1 - 2", ""},
        {210, "Functions", ""},
        {280, "Receive", "Request FX Mod data and settings."},
        {350, "Write", "Save edited FX Chain"},
    };
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        auto* b = new Button_Class(this);
        b->setObjectName(QStringLiteral("But%1").arg(i));
        b->setGeometry(kButtons[i].left, 2, 70, 18);
        b->FontSize = 10;
        b->SetCaption(QString::fromLatin1(kButtons[i].caption));
        if (kButtons[i].tip[0])
            b->setToolTip(QString::fromLatin1(kButtons[i].tip));
        Global_Module::Set_But_RGB(*b, 3);
        m_buttons[i] = b;
    }
    // The page numbers do not follow the order of the buttons: 1 is the LFO page, 2 the functions,
    // 3 the ASRs.
    connect(m_buttons[0], &Button_Class::Click, this, [this] { Arrange(0); });
    connect(m_buttons[1], &Button_Class::Click, this, [this] { Arrange(3); });
    connect(m_buttons[2], &Button_Class::Click, this, [this] { Arrange(1); });
    connect(m_buttons[3], &Button_Class::Click, this, [this] { Arrange(2); });
    connect(m_buttons[4], &Button_Class::Click, this, [this] { FX_CHAIN_REQ(); });
    // A press on a panel's box field: the chain is asked again a moment later, once per press.
    const auto askAfterPress = [this](int, int) {
        // The window is the timer's context object, so a pending request is dropped if the window
        // is deleted first.
        QTimer::singleShot(ModChangedMs, this, [this] { FX_CHAIN_REQ(); });
    };
    connect(&m_rows->Rows(), &FXModRows::MOD_Changed, this, askAfterPress);
    for (FXFieldPanel* p : {m_fun, m_lfo, m_asr})
        connect(p, &FXFieldPanel::MOD_Changed, this, askAfterPress);
    connect(m_buttons[5], &Button_Class::Click, this, [this] { WriteChain(); });

    m_stat = new FitLabel(QStringLiteral("-"), this);
    m_stat->setObjectName(QStringLiteral("stat"));
    m_stat->setGeometry(432, 0, 319, 20);
    m_stat->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); background: transparent;"));

    m_exit = new Button_Class(this);
    m_exit->setObjectName(QStringLiteral("ExitC"));
    m_exit->setGeometry(749, 343, 52, 18);
    m_exit->FontSize = 11;
    m_exit->SetCaption(QStringLiteral("OK"));
    Global_Module::Set_But_RGB(*m_exit, 5);
    connect(m_exit, &Button_Class::Click, this, [this] { close(); });

    // A rename is sent as soon as it is made; it does not wait for the Write button.
    connect(m_rows, &FXMODCon::infoRenamed, this, [this] { SendInfo(); });

    auto& hub = ModelNotifications::instance();
    Follow(&hub, &ModelNotifications::effectChainChanged, [this](int chain) { chainArrived(chain); });
    Follow(&hub, &ModelNotifications::effectChainFieldChanged,
           [this](int chain, int offset) { fieldChanged(chain, offset); });
    Follow(&hub, &ModelNotifications::effectChainInfoChanged, [this](int chain) { infoArrived(chain); });
}

// The order matters: make the panel controls, load the values, hand the controls to the widgets,
// then show. Until the reply to the closing request arrives, the window shows the values loaded
// here.
void FXMODWin::open(int context) {
    C_Layer = context;
    // The panels' controls are made anew at each opening; the panels look them up by slot.
    New_FXModule::InitializeVTXFXF();
    New_FXModule::LoadAll();
    m_rows->Rows().Rebuild();
    m_rows->UpdateMeFM();
    for (FXFieldPanel* p : {m_fun, m_lfo, m_asr})
        p->ShowMe();
    // It opens on the routing page, the other panels hidden where the form puts them.
    ArrType = 0;
    for (FXFieldPanel* p : {m_fun, m_lfo, m_asr}) {
        p->hide();
        p->move(-512, p->y());
    }
    m_rows->move(0, 22);
    // Qt applies a change of modality only when a window is shown, so this stands before show().
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    ResizeMe();
    FX_CHAIN_REQ();
}

// Page 0 leaves the rows alone under the buttons; pages 1 to 3 put one panel there and the rows
// below it. Where the chain is at hand, the panel's values are read from its block before
// showPanel passes them to the controls; without a chain the panel shows the values loaded
// earlier.
void FXMODWin::Arrange(int page) {
    ArrType = page;
    const FXChainClass* chain = EditObjects::Read().chain(edited());
    const auto hide = [](FXFieldPanel* p, int left) {
        p->hide();
        p->move(left, p->y());
    };
    // A panel is 220 high, so the rows move from 22 down to 242.
    const auto showPanel = [this](FXFieldPanel* p) {
        p->move(0, 22);
        p->show();
        p->ShowMe();
        m_rows->move(0, 22 + p->height());
    };
    switch (page) {
    case 0:
        hide(m_lfo, -2000);
        hide(m_asr, -2000);
        hide(m_fun, -4000);
        m_rows->move(0, 22);
        break;
    case 1:
        hide(m_fun, -4000);
        hide(m_asr, -4000);
        if (chain)
            New_FXModule::APL_FX_LFO(chain->DAT_C);
        showPanel(m_lfo);
        break;
    case 2:
        hide(m_asr, -4000);
        hide(m_lfo, -2000);
        if (chain)
            New_FXModule::APL_FXFUN(chain->DAT_C);
        showPanel(m_fun);
        break;
    case 3:
        hide(m_fun, -4000);
        hide(m_lfo, -2000);
        if (chain)
            New_FXModule::APL_FX_ASR(chain->DAT_C);
        showPanel(m_asr);
        break;
    default:
        break;
    }
    // Last, because the height of the rows depends on where they have just been moved.
    ResizeMe();
}

void FXMODWin::ResizeMe() {
    m_exit->move(m_exit->x(), height() - 40);
    m_rows->ResizeMe(kRowsWidth, height());
}

// Only sends the question. The answer comes later through chainArrived, so callers must not expect
// new values on return.
void FXMODWin::FX_CHAIN_REQ() {
    ModelOutbound::current().askChain(Declaration_Module::CUR_CHANNEL, edited().chain,
                                      ModelOutbound::kChainBlock);
}

// An open chain editor supplies the context and the name, so a name changed on its display but not
// yet stored is the one offered. Otherwise the name comes from the chain in memory, and it stays
// empty if there is none.
void FXMODWin::WriteChain() {
    int context = C_Layer;
    QByteArray name;
    if (FXWin::exists()) {
        context = FXWin::instance().C_Layer;
        name = FXWin::instance().LCD().Caption[0].toLatin1();
    } else if (const FXChainClass* c = EditObjects::Read().chain(edited())) {
        name = c->ChainName();
    }
    PromptGuard guard(this);
    Commands::Run(Commands::Names::FXChainWriteDialog, int64_t(Declaration_Module::Cur_FXChain), context,
                  name, edited().chain);
}

void FXMODWin::Reread() {
    const ChainRef chain = edited();
    // The chain alone: while this window is open no box is asked for; the
    // editor reads the boxes again once it has closed.
    const std::vector<RecFX::Step> steps{RecFX::ReloadSteps(Declaration_Module::CUR_CHANNEL, chain).front()};
    const RecFX::Result r = RecFX::Run(this, chain, steps);
    // A cancelled read needs no message. s_window is tested because the window can be deleted
    // while the steps run, and it is the parent of the message.
    if (!r.ok() && r.outcome != InstrumentOperation::Outcome::Cancelled && s_window)
        Platform::TellUser(this,
            QStringLiteral("Effect chain %1 was not read again. %2").arg(chain.chain).arg(r.report));
}

// Sends the information page in two steps, which run in this order: the chain is asked for, then
// the page goes out and its acknowledgement is awaited. A failure is reported unless the user
// cancelled or the window is gone.
void FXMODWin::SendInfo() {
    const ChainRef chain = edited();
    const int channel = Declaration_Module::CUR_CHANNEL;
    if (EditPath::Waits({.kind = EditPath::Kind::ChainField, .channel = channel, .index = chain.chain}))
        return;
    RecFX::Step ask;
    ask.status = QStringLiteral("Sending FX Mod Info ");
    // Channel and chain are captured by value, so the steps stay with the chain they began for
    // even if EditedChain changes meanwhile.
    ask.send = [channel, chain] {
        ModelOutbound::current().askChain(channel, chain.chain, ModelOutbound::kChainBlock);
        return true;
    };
    ask.await = OperationAwait::OfChain(chain);
    ask.done = QStringLiteral("the chain was read");
    ask.waitsFor = QStringLiteral("the chain");
    RecFX::Step send;
    send.status = QStringLiteral("Sending FX Mod Info ");
    // Encoded before the first step runs. An information page that arrives while the chain is
    // being read replaces INFOFX, and encoding later would then lose the new name.
    const MemoryBlock record = m_rows->INFOFX.Encode_FX();
    send.send = [record, channel, chain] {
        const QByteArray packed = MIDI_codec_Module::Data_Pack(record).toByteArray();
        // The chain keeps the page it sends, as the instrument will.
        if (FXChainClass* c = EditObjects::Get().chain(chain))
            c->Set_FVP(packed);
        ModelOutbound::PartSend part;
        part.part = ModelOutbound::EditPart::ChainInfo;
        part.channel = channel;
        part.data = packed;
        ModelOutbound::current().sendPart(part);
        return true;
    };
    // The page goes for the chain the instrument edits; its acknowledgement is the answer.
    send.await = OperationAwait::Reply(13, -1, 4, -1);
    send.done = QStringLiteral("the information page was sent");
    send.waitsFor = QStringLiteral("the instrument's acknowledgement of the information page");
    // Both steps go in one call, so a single result covers the whole exchange.
    const RecFX::Result r = RecFX::Run(this, chain, {ask, send});
    if (!r.ok() && r.outcome != InstrumentOperation::Outcome::Cancelled && s_window)
        Platform::TellUser(this, QStringLiteral("The information page of effect chain %1 was not sent. %2")
                               .arg(chain.chain)
                               .arg(r.report));
}

void FXMODWin::chainArrived(int chain) {
    if (chain != edited().chain)
        return;
    // A reply refreshes every page, the hidden ones too.
    New_FXModule::LoadAll();
    // Follows LoadAll, since it decides from the loaded box numbers which fields of a row show.
    m_rows->UpdateMeFM();
    for (FXFieldPanel* p : {m_fun, m_lfo, m_asr})
        p->ShowMe();
}

void FXMODWin::fieldChanged(int chain, int offset) {
    if (chain != edited().chain)
        return;
    bool rowControl = false;
    // The offset is a position in the chain data. Row slots and panel slots use overlapping
    // numbers, slot 30 for one exists in both, so rowControl tells which table is meant; a
    // negative slot means that no control shows this offset.
    const int slot = New_FXModule::SlotOfOffset(offset, rowControl);
    if (slot < 0)
        return;
    if (rowControl) {
        m_rows->Par_SetValueFXM(slot);
        return;
    }
    for (FXFieldPanel* p : {m_fun, m_lfo, m_asr})
        p->Par_SetValueF(slot);
}

void FXMODWin::infoArrived(int chain) {
    if (chain != edited().chain)
        return;
    // Reads the page the model has already unpacked into DAT_FVP; if the chain is not at hand the
    // labels stay as they are.
    if (const FXChainClass* c = EditObjects::Read().chain(edited()))
        m_rows->UpdateMeVP(c->DAT_FVP);
}

void FXMODWin::onActivated() {
    setFocus();
    ModelOutbound::current().forgetEditAddress();
}

void FXMODWin::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and the arrows reach the active control, other keys play notes.
    if (WindowKeys(this, event))
        return;
    QDialog::keyPressEvent(event);
}

void FXMODWin::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
}

void FXMODWin::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Moves the OK button with the bottom edge and gives the rows the new height.
    ResizeMe();
}

void FXMODWin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(kBackground));
}
