/*
 * Builds the layer page from fifteen panels, scrolls them by rows and keeps them in step with the
 * model for one channel and layer, held in m_ref. Model notifications enter through the
 * constructor's connections: a change of one parameter is led by its group number to the panel
 * that draws it, while a change of the whole layer or of the globals switch redraws the page.
 * Scrolling hides nothing; panels above the view are moved out of sight. An FM layer gets its own
 * arrangement, so the FM flag affects both placing and refreshing. SetRef must come before
 * DisplayLayer, since visibility is worked out from m_ref.
 */
#include "editors/layer/LayerContainer.h"

#include "editors/layer/panels/LRC_DRALCon.h"
#include "editors/layer/panels/LRC_Panel.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/LayerBoundsModule.h"
#include "params/New_ProgramModule.h"
#include "ui/widgets/grids/LscrollClass.h"
#include "ui/widgets/values/FunWinCon.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QPainter>

namespace {

// Computed at the first call and kept until the program ends, so later changes to the bounds do
// not reach this copy.
const LayerBoundsModule::PageLayout& Layout() {
    static const LayerBoundsModule::PageLayout layout = LayerBoundsModule::LayerPageLayout();
    return layout;
}

// Stands in for a panel until its class is put in place.
class PanelFrame : public QWidget {
public:
    PanelFrame(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x23, 0x25, 0x28));
        p.setPen(QColor(0x44, 0x47, 0x4C));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so
        // without the adjustment they would be cut off.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(QColor(0xEE, 0xEE, 0xEE));
        QFont f = font();
        f.setPixelSize(12);
        p.setFont(f);
        p.drawText(26, 21, m_caption);
    }

private:
    QString m_caption;
};

// The page panel each layer page description fills.
struct Described {
    LayerContainer::Panel panel;
    const LRC_PanelTables::Panel* description;
};
// Fun and DRAL are absent because the constructor gives them classes of their own. The order is
// free: SetPanel sorts out the stacking by panel index.
const Described kDescribed[] = {
    {LayerContainer::ENV3P, &LRC_PanelTables::Envelope3},
    {LayerContainer::ENV2P, &LRC_PanelTables::Envelope2},
    {LayerContainer::ENV1P, &LRC_PanelTables::AmpEnvelope},
    {LayerContainer::ALGP, &LRC_PanelTables::Algorithm},
    {LayerContainer::LFO2, &LRC_PanelTables::Lfo2},
    {LayerContainer::ASRP, &LRC_PanelTables::Asr},
    {LayerContainer::Key, &LRC_PanelTables::KeyMap},
    {LayerContainer::Com, &LRC_PanelTables::LayerCom},
    {LayerContainer::Out, &LRC_PanelTables::OutPut},
    {LayerContainer::ECNT, &LRC_PanelTables::AmpEnvelopeControls},
    {LayerContainer::FX, &LRC_PanelTables::LayerFx},
    {LayerContainer::LFO1, &LRC_PanelTables::Lfo1},
    {LayerContainer::DSP, &LRC_PanelTables::Dsp},
};

// Which panel shows the controls of a group. Groups of the organ numbering
// are not here: the layer page draws none of them.
struct GroupPlace {
    int group;
    LayerContainer::Panel panel;
};
// Searched from the front, so the order is free, but a group entered twice would go to its first
// panel.
constexpr GroupPlace kLayerGroups[] = {
    {355, LayerContainer::Key},   {369, LayerContainer::Key},   {301, LayerContainer::ALGP},
    {303, LayerContainer::ALGP},  {305, LayerContainer::ALGP},  {307, LayerContainer::ALGP},
    {309, LayerContainer::ALGP},  {351, LayerContainer::Fun},   {347, LayerContainer::ECNT},
    {323, LayerContainer::Com},   {359, LayerContainer::LFO1},  {362, LayerContainer::LFO2},
    {379, LayerContainer::DRAL},  {317, LayerContainer::ASRP},  {319, LayerContainer::ASRP},
    {321, LayerContainer::ASRP},  {367, LayerContainer::Out},   {365, LayerContainer::DSP},
    {335, LayerContainer::ENV2P}, {337, LayerContainer::ENV2P}, {339, LayerContainer::ENV2P},
    {341, LayerContainer::ENV3P}, {343, LayerContainer::ENV3P}, {345, LayerContainer::ENV3P},
    {325, LayerContainer::ENV1P}, {327, LayerContainer::ENV1P}, {329, LayerContainer::ENV1P},
    {331, LayerContainer::ENV1P}, {333, LayerContainer::ENV1P}, {353, LayerContainer::FX},
    {363, LayerContainer::FX},
};
constexpr GroupPlace kCommonGroups[] = {
    {117, LayerContainer::ASRP},
    {118, LayerContainer::ASRP},
    {124, LayerContainer::LFO2},
    {120, LayerContainer::Fun},
};

// The layer parameters whose value decides which controls are on show:
// stereo, amp envelope mode and layer FX mode.
bool DecidesVisibility(int id) {
    return id == 6 || id == 41 || id == 280;
}
constexpr int kGlobalsSwitch = 100; // the program-common switch of the global rows
constexpr int kLevel = 76;          // shown twice: the output panel's second control and the DSP level
constexpr int kLevelOnOutput = 302;

// kPanels, one past the last panel, stands for "no panel"; callers must test for it before using
// the result as an index.
template <size_t N> LayerContainer::Panel Find(const GroupPlace (&table)[N], int64_t group) {
    for (const GroupPlace& g : table)
        if (g.group == group)
            return g.panel;
    return LayerContainer::kPanels;
}

// Gives null both for an id outside the table and for an empty entry. The table keeps ownership of
// what is returned.
template <typename Array> VtXVirPRGCont* Pick(Array& array, int64_t id) {
    return id >= 0 && size_t(id) < array.size() ? array[size_t(id)].get() : nullptr;
}

// A channel out of range or without a loaded program counts as globals off.
bool GlobalsOn(int channel) {
    const auto& programs = Program_Banks_Module::NQ1EDIT;
    return channel >= 0 && size_t(channel) < programs.size() && programs[size_t(channel)] &&
           programs[size_t(channel)]->GlobalsON;
}

} // namespace

// Indexed by Panel, so the entries must stay in the order of that enumeration. Section picks the
// left edge and size in the page layout, row the scroll position; panels side by side share a row,
// as KEYMAP and LAYER share row 0.
const std::array<LayerContainer::Place, LayerContainer::kPanels> LayerContainer::kPlaces = {{
    {7, 5, "ENVELOPE 3"},
    {6, 4, "ENVELOPE 2"},
    {4, 2, "AMP ENVELOPE"},
    {12, 9, "ALGORITHM"},
    {10, 7, "LFO 2"},
    {8, 6, "ASR"},
    {0, 0, "KEYMAP"},
    {15, 11, "FUNCTIONS"},
    {13, 10, "DSP FUNCTIONS"},
    {1, 0, "LAYER"},
    {2, 1, "OUTPUT"},
    {5, 3, "AMP ENVELOPE CONTROLS"},
    {3, 1, "LAYER FX"},
    {11, 8, "DSP CONTROL"},
    {9, 7, "LFO 1"},
}};

LayerContainer::LayerContainer(LayerRef ref, QWidget* parent) : QWidget(parent), m_ref(ref) {
    resize(kWidth, kHeight);
    // The panels place themselves on the page layout when they open.
    if (LayerBoundsModule::LC_W[0] == 0)
        LayerBoundsModule::MakeLayerBounds();
    // Fills every slot first, so that the replacements below find a neighbour to be stacked under
    // and ArrControls never meets an empty slot.
    for (int i = 0; i < kPanels; ++i)
        SetPanel(Panel(i), new PanelFrame(QString::fromLatin1(kPlaces[size_t(i)].caption), this));
    for (const Described& d : kDescribed) {
        auto* panel = new LRC_Panel(*d.description, m_ref, this);
        panel->Open();
        SetPanel(d.panel, panel);
    }
    auto* functions = new FunWinCon(this);
    functions->LayerTable = [](int64_t n) { return Pick(New_ProgramModule::VTXLAY, n); };
    functions->CommonTable = [](int64_t n) { return Pick(New_ProgramModule::VTXCOM, n); };
    functions->SetContext(m_ref.channel, m_ref.layer);
    // Its skin and buffer are made at open, at the size it has then: its section's.
    const auto fun = size_t(kPlaces[size_t(Fun)].section);
    functions->setGeometry(Layout().L[fun], Layout().T[fun], Layout().W[fun], Layout().H[fun]);
    functions->Open();
    SetPanel(Fun, functions);
    SetPanel(DRAL, new LRC_DRALCon(m_ref, this));
    m_scroll = new LscrollClass(this);
    m_scroll->setGeometry(1008, 1, LscrollClass::kThickness, 103);
    m_scroll->Orient = 0;
    m_scroll->Max = kViews - 1;
    m_scroll->LargeChange = 1;
    connect(m_scroll, &LscrollClass::Changed, this, [this] { ArrControls(int(m_scroll->Value)); });
    ResizeMe();
    ArrControls(0);

    // The layer on display follows the model; other layers' changes are not ours.
    auto& hub = ModelNotifications::instance();
    connect(&hub, &ModelNotifications::layerParameterChanged, this,
            [this](int channel, int layer, int parameter) {
                if (LayerRef{channel, layer} == m_ref)
                    Par_SetValue_L(parameter);
            });
    connect(&hub, &ModelNotifications::layerChanged, this, [this](int channel, int layer) {
        if (LayerRef{channel, layer} == m_ref)
            DisplayLayer(channel, layer);
    });
    connect(&hub, &ModelNotifications::commonParameterChanged, this, [this](int channel, int parameter) {
        if (channel != m_ref.channel)
            return;
        // The switch affects how the functions panel is shown, so the page is redrawn instead of
        // one control.
        if (parameter == kGlobalsSwitch)
            DisplayLayer(channel, m_ref.layer);
        else
            Par_SetValueC(parameter);
    });
}

// Passes the new reference on but does not call DisplayLayer; the caller does that next to show
// the new layer's values.
void LayerContainer::SetRef(LayerRef ref) {
    m_ref = ref;
    for (QWidget* w : m_panels)
        if (auto* p = dynamic_cast<LRC_Panel*>(w))
            p->SetRef(ref);
    if (FunWinCon* f = LRC_Fun())
        f->SetContext(ref.channel, ref.layer);
    if (auto* functions = dynamic_cast<LRC_DRALCon*>(m_panels[DRAL]))
        functions->SetRef(ref);
}

LRC_Panel* LayerContainer::lrc(Panel p) const {
    // Null for kPanels as well as for a panel of another class, so a failed group lookup can be
    // passed in directly.
    return p >= 0 && p < kPanels ? dynamic_cast<LRC_Panel*>(m_panels[size_t(p)]) : nullptr;
}

FunWinCon* LayerContainer::LRC_Fun() const {
    return dynamic_cast<FunWinCon*>(m_panels[Fun]);
}

LayerContainer::Panel LayerContainer::PanelOfLayerGroup(int64_t group) {
    return Find(kLayerGroups, group);
}

LayerContainer::Panel LayerContainer::PanelOfCommonGroup(int64_t group) {
    return Find(kCommonGroups, group);
}

// Takes over the widget and deletes the one it replaces, so never pass the widget already in the
// slot. The new one inherits the old position, which keeps a scrolled or parked panel where it
// was, while its size comes from the layout. Null leaves the slot empty.
void LayerContainer::SetPanel(Panel p, QWidget* widget) {
    QWidget*& slot = m_panels[size_t(p)];
    const int top = slot ? slot->y() : Layout().T[size_t(kPlaces[size_t(p)].section)];
    const int left = slot ? slot->x() : Layout().L[size_t(kPlaces[size_t(p)].section)];
    delete slot;
    slot = widget;
    if (!widget)
        return;
    const int s = kPlaces[size_t(p)].section;
    widget->setParent(this);
    widget->setGeometry(left, top, Layout().W[size_t(s)], Layout().H[size_t(s)]);
    widget->show();
    // The stacking order stays that of the panels; the scroll bar stays on top.
    for (int i = int(p) + 1; i < kPanels; ++i)
        if (m_panels[size_t(i)]) {
            widget->stackUnder(m_panels[size_t(i)]);
            break;
        }
    // The constructor fills the slots before it makes the scroll bar, hence the test.
    if (m_scroll)
        m_scroll->raise();
}

// Moves panels at the current scroll position but refreshes no values. DisplayLayer skips two
// panels while FM is on, so call it after turning FM off.
void LayerContainer::SetFM(bool fm) {
    m_fm = fm;
    ArrControls(int(m_scroll->Value));
}

// Distance of a row from the row at the top of the view: 0 for that row itself, negative for rows
// scrolled past, which the callers park.
int LayerContainer::offset(int row, int view) const {
    return Layout().Y[size_t(row)] - Layout().Y[size_t(view)];
}

void LayerContainer::ArrControls(int view) {
    view = std::clamp(view, 0, kViews - 1);
    if (m_fm) {
        ArrControls_FM(view);
        return;
    }
    for (int i = 0; i < kPanels; ++i) {
        QWidget* w = m_panels[size_t(i)];
        const int off = offset(kPlaces[size_t(i)].row, view);
        int left = w->x();
        // The FM arrangement pushes these three out to the left, so their left edge has to be
        // restored. The other panels keep theirs and need a new top at most.
        if (i == DSP || i == ALGP || i == DRAL)
            left = Layout().L[11];
        w->move(left, off >= 0 ? off : kParked);
    }
}

void LayerContainer::ArrControls_FM(int view) {
    view = std::clamp(view, 0, kViews - 1);
    // Envelope 3 is left out for FM, and the rows below close the gap by its height plus 4. If it
    // were 100 high, a panel at 350 would move to 246.
    const int shift = m_panels[ENV3P]->height() + 4;
    auto shifted = [&](int row) {
        const int off = offset(row, view);
        return off >= 0 ? off - shift : kParked;
    };
    for (int i = 0; i < kPanels; ++i) {
        QWidget* w = m_panels[size_t(i)];
        const int row = kPlaces[size_t(i)].row;
        // Rows 0 to 4 lie above the gap and are placed as on an ordinary page.
        if (row <= 4) {
            const int off = offset(row, view);
            w->move(w->x(), off >= 0 ? off : kParked);
        }
    }
    // Moved away vertically, with its left edge kept, because ArrControls recomputes just the top
    // for this panel.
    m_panels[ENV3P]->move(m_panels[ENV3P]->x(), -2000);
    for (Panel p : {ASRP, LFO1, LFO2, DSP})
        m_panels[p]->move(m_panels[p]->x(), shifted(kPlaces[p].row));
    // DSP keeps the top it got in the loop before and goes out sideways, which frees its row for
    // the functions.
    for (Panel p : {ALGP, DRAL, DSP})
        m_panels[p]->move(-2000, p == DSP ? m_panels[p]->y() : shifted(kPlaces[p].row));
    // The functions take the DSP row.
    m_panels[Fun]->move(m_panels[Fun]->x(), shifted(8));
}

void LayerContainer::ResizeMe() {
    // The bar leaves one pixel free above and below, and never gets shorter than 16 however low
    // the page is.
    m_scroll->setGeometry(1008, 1, LscrollClass::kThickness, std::max(16, height() - 2));
}

void LayerContainer::ShowMe() {
    show();
}

// Also moves the page out to the left. ShowMe does not move it back, so whoever shows it again has
// to place it.
void LayerContainer::HideMe() {
    hide();
    move(-2000, y());
}

void LayerContainer::applyVisibility() {
    for (QWidget* w : m_panels)
        if (auto* p = dynamic_cast<LRC_Panel*>(w))
            p->ApplyVisibility(m_ref.channel, m_ref.layer);
}

// Visibility is settled before the values are refreshed. The arguments reach just some panel
// kinds, the rest work from the reference given by SetRef, so both must name the same layer. A
// PanelFrame matches none of the casts and is passed over.
void LayerContainer::DisplayLayer(int channel, int layer) {
    applyVisibility();
    for (int i = 0; i < kPanels; ++i) {
        // An FM layer has no algorithm or DSP control rows.
        if (m_fm && (i == ALGP || i == DSP))
            continue;
        QWidget* w = m_panels[size_t(i)];
        if (auto* p = dynamic_cast<LRC_Panel*>(w))
            p->update_Group();
        else if (auto* f = dynamic_cast<FunWinCon*>(w))
            f->ShowMode(GlobalsOn(channel));
        else if (auto* view = dynamic_cast<LayerPageView*>(w))
            view->DisplayLayer(channel, layer);
    }
}

// Goes from id to table entry to group to panel, and drops an id that fails at any of these steps.
// The visibility check comes last, so an id that decides visibility needs a group listed in
// kLayerGroups.
void LayerContainer::Par_SetValue_L(int id) {
    const VtXVirPRGCont* c = Pick(New_ProgramModule::VTXLAY, id);
    if (!c)
        return;
    const Panel place = PanelOfLayerGroup(c->Group);
    if (place == kPanels)
        return;
    QWidget* w = m_panels[size_t(place)];
    // The level has a second control on the output panel under its own number, which would
    // otherwise keep the old value.
    if (place == DSP && id == kLevel)
        if (LRC_Panel* out = lrc(Out))
            out->Par_SetValueL(kLevelOnOutput);
    if (auto* p = dynamic_cast<LRC_Panel*>(w))
        p->Par_SetValueL(id);
    else if (auto* f = dynamic_cast<FunWinCon*>(w))
        f->Par_SetValueL(id);
    else if (auto* view = dynamic_cast<LayerPageView*>(w))
        view->Par_SetValueL(id);
    if (DecidesVisibility(id))
        applyVisibility();
}

void LayerContainer::Par_SetValueC(int id) {
    const VtXVirPRGCont* c = Pick(New_ProgramModule::VTXCOM, id);
    if (!c)
        return;
    const Panel place = PanelOfCommonGroup(c->Group);
    if (place == kPanels)
        return;
    // Of the common groups, 117, 118 and 124 lead to ordinary panels; 120 leads to the functions,
    // for which lrc gives null.
    if (auto* p = lrc(place))
        p->Par_SetValueC(id);
    else if (FunWinCon* f = place == Fun ? LRC_Fun() : nullptr)
        f->Par_SetValueC(id);
}

void LayerContainer::Par_SetVisibleL(int id, bool visible) {
    const VtXVirPRGCont* c = Pick(New_ProgramModule::VTXLAY, id);
    if (!c)
        return;
    // Groups not listed are ignored even when their panel is one of these: 331 sits on the amp
    // envelope panel like 325, yet its controls cannot be switched here.
    switch (c->Group) {
    case 367:
    case 325:
    case 327:
    case 329:
    case 355:
    case 363:
        if (LRC_Panel* p = lrc(PanelOfLayerGroup(c->Group)))
            p->Par_SetVisibleL(id, visible);
        break;
    default:
        break;
    }
}

void LayerContainer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize can arrive before the constructor has made the scroll bar.
    if (m_scroll)
        ResizeMe();
}
