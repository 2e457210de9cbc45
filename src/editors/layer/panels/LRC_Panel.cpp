/*
 * Builds and repaints one panel of the layer page from its table description. Opening sizes the
 * panel, looks up the listed controls, adds the Level knob and graphs where the description asks
 * for them, paints the skin and hands the controls to the host. After that, parameter changes come
 * in through the Par_ methods, and ApplyVisibility turns each entry's rule into a visible flag.
 * Controls are borrowed through a lookup function each time they are needed; only the Level knob
 * belongs to the panel.
 */
#include "editors/layer/panels/LRC_Panel.h"

#include "editors/layer/panels/LRC_PanelGraphs.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/LayerBoundsModule.h"
#include "params/New_ProgramModule.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <algorithm>
#include <optional>
#include <tuple>

using ControlRows::Table;
using LRC_PanelTables::Shown;
using LRC_PanelTables::Skin;

namespace {

constexpr QRgb kPageColour = 0xFF141618;
// No list in LRC_PanelTables holds 76, so the panel makes this knob itself and compares this id
// separately.
constexpr int kLevelParameter = 76;

// The default lookup. A negative id, an id past the array's end, an empty slot or a table without
// a case here gives null, and callers skip the entry. The arrays keep ownership of what is
// returned.
VtXVirPRGCont* FromTables(Table table, int id) {
    auto pick = [id](auto& array) -> VtXVirPRGCont* {
        return id >= 0 && size_t(id) < array.size() ? array[size_t(id)].get() : nullptr;
    };
    switch (table) {
    case Table::Layer:
        return pick(New_ProgramModule::VTXLAY);
    case Table::Common:
        return pick(New_ProgramModule::VTXCOM);
    case Table::Organ:
        return pick(New_ProgramModule::VTXRQ8);
    case Table::Master:
    case Table::Fm:
    case Table::FmInput:
        break;
    }
    return nullptr;
}

// A channel out of range or an empty program slot counts as globals off, so the layer's own rows
// are shown.
bool GlobalsOn(int channel) {
    const auto& programs = Program_Banks_Module::NQ1EDIT;
    if (channel < 0 || size_t(channel) >= programs.size() || !programs[size_t(channel)])
        return false;
    return programs[size_t(channel)]->GlobalsON;
}

// Whether a rule shows its control; nothing for values the rule leaves alone.
std::optional<bool> ShownBy(Shown rule, int channel, int layer) {
    auto cached = [&](int parameter) { return New_ProgramModule::PRG_LAY(channel, layer, parameter); };
    switch (rule) {
    case Shown::Always:
        return true;
    case Shown::WhileStereo:
        return cached(6) != 0;
    // Three outcomes: mode 0 gives true, mode 1 gives false, and a value such as 5 gives nothing,
    // which keeps the flag as it was.
    case Shown::AmpEnvelopeUser: {
        const int64_t mode = cached(41);
        return mode == 0 ? std::optional(true) : mode == 1 ? std::optional(false) : std::nullopt;
    }
    case Shown::LayerFx1:
    case Shown::LayerFx2: {
        const int64_t mode = cached(280);
        // Mode 0 passes this test and matches neither rule, so it hides both groups; mode 2 hides
        // LayerFx1 entries and shows LayerFx2 ones. Only values outside 0..2 leave the flags
        // alone.
        if (mode < 0 || mode > 2)
            return std::nullopt;
        return mode == (rule == Shown::LayerFx1 ? 1 : 2);
    }
    case Shown::LayerUnlessGlobal:
        return !GlobalsOn(channel);
    case Shown::ProgramIfGlobal:
        return GlobalsOn(channel);
    }
    return std::nullopt;
}

} // namespace

// The description is kept by reference, so it must outlive the panel; the constants of
// LRC_PanelTables do. An empty lookup function is replaced by FromTables.
LRC_Panel::LRC_Panel(const LRC_PanelTables::Panel& panel, LayerRef ref, QWidget* parent,
                     ControlRows::ControlAt controls)
    : VtxPageHost(parent), m_panel(panel), m_ref(ref),
      m_controls(controls ? std::move(controls) : FromTables) {
    setObjectName(QString::fromLatin1(panel.name));
    SetBackColor(kPageColour);
    // The lambda reads m_ref when it is called, so a later SetRef needs no new registration.
    SetContextSource([this] { return std::pair<int64_t, int64_t>{m_ref.channel, m_ref.layer}; });
}

// Members are destroyed before the base class, so without this call the host would still list a
// deleted knob while its own destructor runs.
LRC_Panel::~LRC_Panel() {
    // The host lets go of the Level knob before the knob goes.
    SetControls({});
}

// Changes only which layer is edited. The visible flags still belong to the former layer until
// ApplyVisibility runs.
void LRC_Panel::SetRef(LayerRef ref) {
    m_ref = ref;
    if (m_graphs)
        m_graphs->SetRef(ref);
}

VtXVirPRGCont* LRC_Panel::control(Table table, int id) const {
    return m_controls(table, id);
}

// The geometry comes first because Punch takes the picture's size from it. The Level knob and the
// graphs are made once and kept if the panel opens again.
void LRC_Panel::Event_Open() {
    if (m_panel.section >= 0) {
        const size_t n = size_t(m_panel.section);
        setGeometry(LayerBoundsModule::LC_L[n], LayerBoundsModule::LC_T[n], LayerBoundsModule::LC_W[n],
                    LayerBoundsModule::LC_H[n]);
    } else {
        resize(m_panel.width, m_panel.height);
    }
    std::vector<VtXVirPRGCont*> list;
    // Entries without a control are left out, so a place in this list need not match a place in
    // the description.
    for (const LRC_PanelTables::Control& c : m_panel.controls)
        if (VtXVirPRGCont* found = control(c.table, c.id))
            list.push_back(found);
    if (m_panel.levelKnob && !m_level) {
        // Left and width of the coarse pitch knob, top of the amp key track.
        const VtXVirPRGCont* coarse = control(Table::Layer, 218);
        const VtXVirPRGCont* keyTrack = control(Table::Layer, 210);
        // If the coarse pitch or key track control is missing, the knob falls back to left 80,
        // width 74 and top 174.
        m_level = std::make_unique<VtXVirPRGCont>();
        m_level->InitBounds(coarse ? coarse->Left : 80, keyTrack ? keyTrack->Top : 174,
                            coarse ? coarse->width : 74, 80, true, 2);
        m_level->InitParams(kLevelParameter, QStringLiteral("Level"),
                            VtxOwners::Code(VtxOwners::Domain::Layer), -96, 24, 0, 5555, 0, 0, 367, 1111);
        m_level->InitApear(3, 60, 0, false, true, 0);
        if (coarse)
            m_level->KnobType = coarse->KnobType;
    }
    if (m_level)
        list.push_back(m_level.get());
    // The graphs object becomes a child of this panel, so Qt deletes it and the raw pointer needs
    // no cleanup. Until the first opening it is null, which the other methods check.
    if (m_panel.graphs != LRC_PanelTables::Graphs::None && !m_graphs)
        m_graphs = new LRC_PanelGraphs(m_panel.graphs, m_ref, this);
    Punch();
    SetControls(std::move(list));
}

void LRC_Panel::Punch() {
    // Keeps the picture at least 1 by 1 even when the panel has no size yet.
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    m_skin = std::make_shared<Picture>(w, h);
    Graphics& g = m_skin->graphics();
    if (m_panel.skin == Skin::TwinGroups) {
        // Two groups of 500 with the page colour between them.
        g.setForeColor(kPageColour);
        g.fillRect(0, 0, w, h);
        // One group picture is drawn twice: it covers 0..499 and 504..1003, which leaves a gap of
        // 4 pixels and fills a width of 1004.
        Picture group(500, h);
        Graphics_Module::PunchGroupSkin(group);
        g.drawPicture(&group, 0, 0);
        g.drawPicture(&group, 504, 0);
    } else {
        Graphics_Module::PunchGroupSkin(*m_skin);
    }
    if (m_panel.skin == Skin::Captioned || m_panel.skin == Skin::AmpEnvelopeGrid) {
        g.setTextFont(QStringLiteral("Arial"));
        g.setBold(true);
        g.setTextSize(12);
        g.setForeColor(Global_Module::GetGrpCaptionColor());
        g.drawString(QString::fromLatin1(m_panel.caption), 26, 21);
    }
    if (m_panel.skin == Skin::PitchAmpGroups) {
        // The groove between the pitch and the amp groups.
        g.setForeColor(qRgb(0, 0, 0));
        g.drawLine(0, 132, 1004, 132);
        // The band covers y 133 to 136, exactly between the black line at 132 and the grey one at
        // 137.
        g.setForeColor(kPageColour);
        g.fillRect(0, 133, 1004, 4);
        g.setForeColor(qRgb(0x57, 0x5C, 0x63));
        g.drawLine(0, 137, 1004, 137);
        g.setTextFont(QStringLiteral("Arial"));
        g.setBold(true);
        g.setTextSize(12);
        g.setForeColor(Global_Module::GetGrpCaptionColor());
        const std::tuple<const char*, int, int> captions[] = {{"KEYMAP PITCH CONTROL", 20, 20},
                                                              {"KEYMAP PITCH MODULATION", 520, 20},
                                                              {"LAYER OUTPUT AMP CONTROL", 20, 156},
                                                              {"LAYER OUTPUT AMP MODULATION", 520, 156}};
        for (const auto& [text, x, y] : captions)
            g.drawString(QString::fromLatin1(text), x, y);
    }
    if (m_panel.skin == Skin::AmpEnvelopeGrid) {
        g.setForeColor(qRgb(0xD4, 0xD4, 0xD4));
        const std::pair<const char*, int> rows[] = {
            {"ATTACK", 65}, {"DECAY", 150}, {"RELEASE", 235}, {"IMPACT", 320}};
        for (const auto& [text, y] : rows)
            g.drawString(QString::fromLatin1(text), 160, y);
        const std::pair<const char*, int> columns[] = {
            {"Adjust", 285}, {"Key Track", 364}, {"Vel Track", 455}, {"Source", 578}, {"Depth", 694}};
        for (const auto& [text, x] : columns)
            g.drawString(QString::fromLatin1(text), x, 20);
        // A line over each row, from the row's first knob to the end of the grid.
        g.setForeColor(qRgb(0xC0, 0xC0, 0xC0));
        // These four ids head the grid's rows. The line's place is read from the control, so it
        // follows the layout, and a row whose control is missing gets no line.
        for (int id : {124, 125, 126, 127})
            if (const VtXVirPRGCont* c = control(Table::Layer, id))
                g.drawLine(double(c->Left), double(c->Top - 1), 760, double(c->Top - 1));
    }
    SetBackdrop(m_skin);
}

int LRC_Panel::FindControl(int x, int y) const {
    const int hit = HitTest(x, y);
    if (hit < 0)
        return -1;
    // The hit is an index into the host's list, so it is turned back into an id by comparing
    // pointers. The id comes without its table; that is enough while no panel lists the same
    // number in two tables, a rule to keep when adding entries.
    const VtXVirPRGCont* c = Controls()[size_t(hit)];
    if (c == m_level.get())
        return LRC_PanelTables::kLevelKnob;
    for (const LRC_PanelTables::Control& entry : m_panel.controls)
        if (control(entry.table, entry.id) == c)
            return entry.id;
    return -1;
}

bool LRC_Panel::Event_MouseDown(int x, int y) {
    // Set before the host handles the press, so code run by that press already reads the new id
    // from Cur_Cnt.
    m_curCnt = FindControl(x, y);
    return VtxPageHost::Event_MouseDown(x, y);
}

// The table check matters because numbers repeat: layer 63 belongs to envelope 3, common 63 to the
// ASR panel. Hidden controls are skipped, as they have nothing to repaint.
void LRC_Panel::Par_SetValueL(int id) {
    if (id == kLevelParameter && m_level && m_level->Visible)
        RefreshControl(m_level.get());
    for (const LRC_PanelTables::Control& entry : m_panel.controls)
        if (entry.table == Table::Layer && entry.id == id)
            if (VtXVirPRGCont* c = control(Table::Layer, id); c && c->Visible)
                RefreshControl(c);
}

void LRC_Panel::Par_SetValueC(int id) {
    for (const LRC_PanelTables::Control& entry : m_panel.controls)
        if (entry.table == Table::Common && entry.id == id)
            if (VtXVirPRGCont* c = control(Table::Common, id); c && c->Visible)
                RefreshControl(c);
}

// Refreshes after hiding too, so that the control's old image goes. The flag lasts only until
// ApplyVisibility: an entry with the rule Always is shown again there.
void LRC_Panel::Par_SetVisibleL(int id, bool show) {
    for (const LRC_PanelTables::Control& entry : m_panel.controls)
        if (entry.table == Table::Layer && entry.id == id)
            if (VtXVirPRGCont* c = control(Table::Layer, id)) {
                c->Visible = show;
                RefreshControl(c);
            }
}

void LRC_Panel::ApplyVisibility(int channel, int layer) {
    for (const LRC_PanelTables::Control& entry : m_panel.controls) {
        VtXVirPRGCont* c = control(entry.table, entry.id);
        if (!c)
            continue;
        // Only a flag that really changes causes a repaint here; an empty answer changes nothing.
        // The rules read the channel and layer passed in, not m_ref.
        if (const std::optional<bool> shown = ShownBy(entry.shown, channel, layer);
            shown && *shown != c->Visible) {
            c->Visible = *shown;
            RefreshControl(c);
        }
    }
    if (m_graphs)
        m_graphs->ApplyVisibility(channel, layer);
}

void LRC_Panel::update_Group() {
    RefreshAll();
    if (m_graphs)
        m_graphs->Refresh();
}
