/*
 * Shows and edits the organ program of the current channel on a page of panels that scrolls by
 * section, 0 to 8. The constructor builds the panels, the function block and the header, then
 * follows the model's notifications; these are filtered by m_ref and redraw a single control, or
 * the whole page through DisplayAll. Incoming controllers take another path: ControllerUpdate
 * stores the value, and drawbar redraws are gathered in m_dirty for a short timer. Sends that a
 * control holds back wait in m_parRef for a second timer, and closing the window sends them at
 * once.
 */
#include "editors/organ/RQ8Win.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/organ/RQ8_Module.h"
#include "editors/organ/RQ8_PageLayout.h"
#include "editors/organ/RQC_Panel.h"
#include "editors/program/Program_Menu_Module.h"
#include "windows/frame/RenWin.h"
#include "model/ChannelPrograms.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_ProgramModule.h"
#include "params/RQ_BoundsModule.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "platform/Graphics.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/EnvASRClass.h"
#include "ui/widgets/grids/LscrollClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/FunWinCon.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "ui/widgets/canvas/MoonPanelClass.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace {

// Turns null by itself when the window is destroyed, so instance then builds a new one instead of
// returning a dead pointer.
QPointer<RQ8Win> s_window;

namespace D = Declaration_Module;

struct SectionKey {
    const char* caption;
    int left;
    int section; // the section it brings to the top
};
// By button index; sections 4 (miscellaneous) and 7 (LFOs) are reached by the scroll bar.
constexpr SectionKey kSectionButtons[] = {
    {"Tone Wheel", 443, 0}, {"Program FX", 522, 1}, {"Drawbars", 599, 2},  {"Perc Click", 676, 3},
    {"Pitch Amp", 753, 5},  {"ASR LFO", 830, 6},    {"Functions", 907, 8},
};

// Answers null for a number outside the table as well as for an empty slot, so callers may pass an
// index unchecked but must test the result.
template <size_t N> VtXVirPRGCont* at(const std::array<std::shared_ptr<VtXVirPRGCont>, N>& table, int i) {
    return i >= 0 && size_t(i) < N ? table[size_t(i)].get() : nullptr;
}


} // namespace

RQ8Win& RQ8Win::instance() {
    if (!s_window)
        s_window = new RQ8Win();
    return *s_window;
}

bool RQ8Win::ShowForCurrentChannel() {
    // The range is tested first because the channel is the index into RQ8_MODE. False leaves no
    // window made or raised.
    if (D::CUR_CHANNEL < 0 || D::CUR_CHANNEL > 15 || !D::RQ8_MODE[size_t(D::CUR_CHANNEL)])
        return false;
    D::CUR_LAYER = 0;
    // NoDump is spent by the next onActivated, so it has to be set before activateWindow below. A
    // window that is already active gets no new activation; the flag would stay set there and
    // swallow a later request.
    RQ8Win& w = instance();
    // Opened in answer to the common's arrival (the program window hands
    // over): asked again at its activation, everything would come twice.
    if (ChannelPrograms::CommonBeingTaken(D::CUR_CHANNEL) && !w.isActiveWindow())
        w.NoDump = true;
    w.show();
    w.raise();
    w.activateWindow();
    return true;
}

RQ8Win::RQ8Win() {
    SetUpForm(this, QStringLiteral("RQ8 Edit"), QSize(kWidth, kHeight),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                  Qt::CustomizeWindowHint);
    // Resizable within its bounds (the form's 740 height is more than it
    // allows); the open event widens the bound to the form's width.
    setMinimumSize(64, 64);
    setMaximumSize(kMaxWidthBeforeOpen, kMaxHeight);
    resize(kWidth, kHeight);
    setObjectName(QStringLiteral("RQ8Win"));
    setFocusPolicy(Qt::StrongFocus);
    SetOpenFlag(D::RQ8Win_win);
    SetCleanUpName("RQ8Win");
    // The Edit menu copies and pastes the current channel's program, as in the program common window.
    SetEditOps(Win_Manage_Module::kEditOrgan, Program_Menu_Module::EditMenuOps(this));
    SetForgetsEditAddress();

    for (const RQC_PanelSpec& spec : RQC_PanelSpecs()) {
        auto* panel = new RQC_Panel(spec, m_ref, this);
        // The row of the spec picks the place in the bounds tables; row 8 of the same tables holds
        // the function block.
        const auto r = size_t(spec.row);
        panel->setGeometry(RQ_BoundsModule::RQC_L[r], RQ_BoundsModule::RQC_T[r], RQ_BoundsModule::RQC_W[r],
                           RQ_BoundsModule::RQC_H[r]);
        panel->SlowParChange = [this](VtXVirPRGCont* c) { SlowParChange(c); };
        m_panels.push_back(panel);
    }
    m_functions = new FunWinCon(this);
    m_functions->setObjectName(QStringLiteral("Functions"));
    // The function block reaches the shared control tables through these two lookups and gets null
    // for a number they do not hold.
    m_functions->LayerTable = [](int64_t n) { return at(New_ProgramModule::VTXLAY, int(n)); };
    m_functions->CommonTable = [](int64_t n) { return at(New_ProgramModule::VTXCOM, int(n)); };
    m_functions->SetContext(m_ref.channel, m_ref.layer);
    m_functions->setGeometry(RQ_BoundsModule::RQC_L[8], RQ_BoundsModule::RQC_T[8], RQ_BoundsModule::RQC_W[8],
                             RQ_BoundsModule::RQC_H[8]);
    m_functions->Open();
    // The order matters: buildCommands puts its buttons on the header and connects the display,
    // both made in buildHeader, and buildAsrGraphs needs the panels made above.
    buildHeader();
    buildCommands();
    buildAsrGraphs();

    // Both timers are single-shot and start anew with each change, so they fire once the changes
    // pause: 10 ms for redraws, 100 ms for held sends.
    m_timCC.setSingleShot(true);
    m_timCC.setInterval(10);
    connect(&m_timCC, &QTimer::timeout, this, [this] { redrawDirty(); });
    m_parTimer.setSingleShot(true);
    m_parTimer.setInterval(100);
    connect(&m_parTimer, &QTimer::timeout, this, [this] { sendHeld(); });

    follow();
    ArrControls(0);
    ResizeMe();
}

void RQ8Win::buildHeader() {
    auto* header = m_header = new MoonPanelClass(this);
    header->setObjectName(QStringLiteral("MoonC1"));
    header->Caption = QStringLiteral("RQ8");
    header->Textsize = 16;
    header->CapLeft = 26;
    header->CapTop = 21;
    header->setGeometry(4, 2, 1024, 56);
    // The header lies over the page, so sections scrolled up pass under it.
    for (size_t i = 0; i < std::size(kSectionButtons); ++i) {
        const SectionKey& s = kSectionButtons[i];
        auto* b = new Button_Class(header);
        b->SetCaption(QString::fromLatin1(s.caption));
        b->setObjectName(QStringLiteral("ButCT%1").arg(i));
        Global_Module::Set_But_RGB(*b, 87);
        b->FontSize = 10;
        // The table holds window coordinates, and the header itself stands at 4, 2, so that much
        // is taken off: 443 becomes 439 within the header. The display and the command buttons are
        // placed the same way.
        b->setGeometry(s.left - 4, 28 - 2, 76, 20);
        // White under the pointer, a softer grey once it has left.
        connect(b, &Button_Class::MouseEnter, b, [b] {
            b->TextColor = qRgb(0xFF, 0xFF, 0xFF);
            b->PicUP();
        });
        connect(b, &Button_Class::MouseExit, b, [b] {
            b->TextColor = qRgb(0xDD, 0xDD, 0xDD);
            b->PicUP();
        });
        // The section is not the button's index: button 4, "Pitch Amp", brings section 5 to the
        // top, because section 4 has no button.
        const int section = s.section;
        connect(b, &Button_Class::Click, this, [this, section] {
            // The page is arranged directly and the bar moved after it; TopSection reads the bar's
            // Value, so the two have to agree.
            ArrControls(section);
            m_scroll->SetPosition(section, true);
        });
        m_sectionButtons[i] = b;
    }
    m_lcd = new LCDClass(header);
    m_lcd->setObjectName(QStringLiteral("LCD"));
    m_lcd->setGeometry(196 - 4, 10 - 2, 222, 38);
    m_lcd->Add_Label(0, 0, 280, 20, true, 14, false, qRgb(0xFF, 0xFF, 0xFF));
    m_lcd->Add_Label(3, 21, 104, 15, false, 11, false, qRgb(0xE9, 0xE9, 0xE9));
    m_lcd->Add_Label(120, 21, 90, 15, false, 11, false, qRgb(0xE9, 0xE9, 0xE9));

    m_scroll = new LscrollClass(this);
    m_scroll->setObjectName(QStringLiteral("ScrollMe"));
    m_scroll->Max = 8;
    m_scroll->LargeChange = 1;
    m_scroll->Value = 0;
    m_scroll->Orient = 0;
    m_scroll->setGeometry(1012, kPageTop, 16, 56);
    connect(m_scroll, &LscrollClass::Changed, this, [this] { ArrControls(int(m_scroll->Value)); });
    // The scroll bar was made after the header and would lie above it, as later siblings do;
    // raising puts the header back on top.
    header->raise();
}

void RQ8Win::buildCommands() {
    struct Command {
        int index; // of ButF; -1 for the arpeggiator button
        const char* caption;
        int left, top;
    };
    constexpr Command kCommands[] = {
        {1, "File", 29, 10},   {0, "Edit", 77, 10}, {5, "Write", 125, 10},
        {6, "Params", 29, 30}, {-1, "Arp", 77, 30},
    };
    for (const Command& c : kCommands) {
        auto* b = new Button_Class(m_header);
        b->SetCaption(QString::fromLatin1(c.caption));
        Global_Module::Set_But_RGB(*b, 87);
        b->FontSize = 10;
        b->TextColor = qRgb(0xFF, 0xFF, 0xFF);
        b->setGeometry(c.left - 4, c.top - 2, 48, 20);
        // Has to be settled before the index is used below: -1 converted to size_t would point far
        // outside m_commandButtons.
        if (c.index < 0) {
            b->setObjectName(QStringLiteral("ButARP"));
            connect(b, &Button_Class::Click, this, [this] { ButARP_Click(); });
            m_butArp = b;
            continue;
        }
        b->setObjectName(QStringLiteral("ButF%1").arg(c.index));
        if (c.index == 6)
            b->setToolTip(QStringLiteral("Program Virtual Parameters "));
        const int index = c.index;
        connect(b, &Button_Class::Click, this, [this, index] { ButF_Click(index); });
        m_commandButtons[size_t(c.index)] = b;
    }
    connect(m_lcd, &LCDClass::Click, this, [this](int line) { LCD_Click(line); });
}

void RQ8Win::buildAsrGraphs() {
    const auto marker = [](QWidget* parent, const QString& text, QRect at, const char* colour, bool bold) {
        auto* label = new QLabel(text, parent);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        font.setBold(bold);
        label->setFont(font);
        label->setStyleSheet(
            QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(colour)));
        // Lets clicks on the text fall through to the panel beneath.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setGeometry(at);
        return label;
    };
    // Relies on panels named "ASR" and "LFO2" among the specs: Panel answers null for an unknown
    // name, and a widget without a parent becomes a window of its own.
    RQC_Panel* asr = Panel("ASR");
    for (int k = 0; k < 2; ++k) {
        auto* graph = new EnvASRClass(asr);
        graph->setObjectName(QStringLiteral("EnvASR%1").arg(k));
        // Under the trigger and mode boxes, beside the time knobs.
        graph->setGeometry(269 + 500 * k, 64, 205, 48);
        graph->MaxX = 249;
        graph->MaxY = 100;
        graph->MinY = 0;
        graph->Open();
        connect(graph, &EnvASRClass::ValueChangedX, this,
                [this, k](int64_t point, int64_t value) { EnvASR_ValueChangedX(k, point, value); });
        m_envAsr[size_t(k)] = graph;
        m_asrCap[size_t(k)] =
            marker(asr, QStringLiteral("ASR %1").arg(k + 1), QRect(22 + 500 * k, 4, 44, 15), "#E5E5E5", true);
    }
    // Takes the same rectangle as the "ASR 2" caption, whose left edge is 22 + 500 = 522, so
    // ApplyGlobals shows one of the two at a time.
    m_glasr = marker(asr, QStringLiteral("GLB:"), QRect(522, 4, 44, 15), "#0DB7CA", false);
    m_glasr->hide();
    m_gllfo = marker(Panel("LFO2"), QStringLiteral("GLOBAL"), QRect(80, 9, 55, 15), "#0DB7CA", false);
    m_gllfo->hide();
}

EnvASRClass* RQ8Win::EnvASR(int index) const {
    return index >= 0 && index < 2 ? m_envAsr[size_t(index)] : nullptr;
}

// Counts from 1, unlike EnvASR: ASRCap(2) belongs to EnvASR(1).
QLabel* RQ8Win::ASRCap(int index) const {
    return index >= 1 && index <= 2 ? m_asrCap[size_t(index - 1)] : nullptr;
}

bool RQ8Win::globalsOn() const {
    const NQ1ProgClass* p = EditObjects::Read().program(m_ref.channel);
    return p && p->GlobalsON;
}

// Moves a point of the graph for a value that is already stored; the opposite way, from a dragged
// point to the parameter, is EnvASR_ValueChangedX.
void RQ8Win::showAsrPoint(int graph, int point, int64_t value) {
    EnvASRClass* g = EnvASR(graph);
    if (!g || point < 1 || point > 3)
        return;
    g->SetValueX(point, value);
    g->Paint_Me(true);
}

// Turns a dragged point into the parameter behind it. Graph 0 stands for layer parameters 88 to
// 90; graph 1 for common parameters 63 to 65 with globals on, otherwise layer parameters 93 to 95.
// Point 2 of graph 1 is thus common 64 or layer 94. Par_SetValueC and Par_SetValueL undo the same
// offsets, so a change here must be made there too.
void RQ8Win::EnvASR_ValueChangedX(int graph, int64_t point, int64_t value) {
    if (point < 1 || point > 3)
        return;
    VtXVirPRGCont* c = nullptr;
    if (graph == 0)
        c = at(New_ProgramModule::VTXLAY, int(point) + 87);
    else if (graph == 1)
        c = globalsOn() ? at(New_ProgramModule::VTXCOM, int(point) + 62)
                        : at(New_ProgramModule::VTXLAY, int(point) + 92);
    if (c)
        c->PutValue(m_ref.channel, m_ref.layer, value);
}

// Switches the second ASR and LFO between the layer's own values and the program's global ones,
// and reloads both graphs. It runs when a common parameter of group 101 changes and with each
// DisplayAll.
void RQ8Win::ApplyGlobals() {
    const bool on = globalsOn();
    // The layer's ASR 2 and LFO 2 knobs share their places with the program's
    // global ones: only the set in force may be shown and pressed.
    New_ProgramModule::ShowGlobalRows(on);
    // Refreshed after the rows have been switched, so the panels draw the set now in force.
    for (RQC_Panel* p : Panels())
        p->RefreshAll();
    m_envAsr[1]->AltCol = on;
    m_glasr->setVisible(on);
    m_asrCap[1]->setVisible(!on);
    m_gllfo->setVisible(on);
    m_functions->ShowMode(on);
    const int ch = m_ref.channel, layer = m_ref.layer;
    for (int point = 1; point <= 3; ++point) {
        m_envAsr[0]->SetValueX(point, New_ProgramModule::PRG_LAY(ch, layer, point + 87));
        m_envAsr[1]->SetValueX(point, on ? New_ProgramModule::PRG_COM(ch, point + 62)
                                         : New_ProgramModule::PRG_LAY(ch, layer, point + 92));
    }
    // Painted last, when the colour choice and all three points of each graph are set.
    m_envAsr[0]->Paint_Me(true);
    m_envAsr[1]->Paint_Me(true);
}

Button_Class* RQ8Win::ButF(int index) const {
    return index >= 0 && size_t(index) < m_commandButtons.size() ? m_commandButtons[size_t(index)] : nullptr;
}

QPoint RQ8Win::popupPoint(const QWidget* control) const {
    // Below the control's left end, wherever the window has been moved.
    return control->mapToGlobal(QPoint(0, control->height()));
}

void RQ8Win::ButF_Click(int index) {
    const int channel = D::CUR_CHANNEL;
    Button_Class* b = ButF(index);
    if (!b)
        return;
    const QPoint at = popupPoint(b);
    // A fresh set of actions for each click, so the window and the hook added here do not linger
    // for other menus.
    Program_Menu_Module::Actions actions = Program_Menu_Module::StandardActions();
    actions.Window = this;
    switch (index) {
    case 0:
        Program_Menu_Module::PopProgComRq8Edit(channel, at.x(), at.y(), actions);
        break;
    case 1: {
        // Loading from a file sends the program itself; asking the instrument
        // for it again when the menu closes would only repeat it.
        QPointer<RQ8Win> self = this;
        // The hook holds a QPointer, so a call after the window is gone does nothing. The flag it
        // sets is used up by the next onActivated.
        actions.SkipNextRequest = [self] {
            if (self)
                self->NoDump = true;
        };
        Program_Menu_Module::PopProgComRq8File(channel, at.x(), at.y(), actions);
        break;
    }
    case 5:
        Commands::Run(Commands::Names::ProgramWrite);
        break;
    case 6:
        Commands::Run(Commands::Names::ProgramControlMap);
        break;
    default:
        break;
    }
}

void RQ8Win::ButARP_Click() {
    Commands::Run(Commands::Names::ProgramArpeggiator);
}

void RQ8Win::LCD_Click(int line) {
    const NQ1ProgClass* p = EditObjects::Read().program(m_ref.channel);
    // Only the top line, the one with the name, can be renamed, and only when the channel has a
    // program.
    if (line != 0 || !p)
        return;
    // The name alone: the number beside it on the display is not part of it.
    const QPoint at = m_lcd->mapToGlobal(QPoint(0, 0));
    RenWin::instance().ShowMe(QStringLiteral("ProgComEdit"), m_ref.channel,
                              QString::fromLatin1(p->ProgramName()).trimmed(), 13, QColor(0x848ADD),
                              QColor(0xFFFFFF), at.x(), at.y(), m_lcd->width(), 25);
}

// The handlers read m_ref when they are called, not when they are connected, so a change of
// channel through setRef needs no new connections.
void RQ8Win::follow() {
    auto& hub = ModelNotifications::instance();
    Follow(&hub, &ModelNotifications::organParameterChanged, [this](int channel, int parameter) {
        if (channel == m_ref.channel)
            Par_SetValueK(parameter);
    });
    Follow(&hub, &ModelNotifications::commonParameterChanged, [this](int channel, int parameter) {
        if (channel == m_ref.channel)
            Par_SetValueC(parameter);
    });
    Follow(&hub, &ModelNotifications::layerParameterChanged, [this](int channel, int layer, int parameter) {
        // The same channel is not enough: a change in another layer of this program must not reach
        // the controls shown.
        if (LayerRef{channel, layer} == m_ref)
            Par_SetValueL(parameter);
    });
    Follow(&hub, &ModelNotifications::programPartChanged,
           [this](int channel, ModelNotifications::ProgramPart part) {
               if (channel != m_ref.channel)
                   return;
               // The channel's program is a standard program now: the program
               // window and the layer editor edit it, not this window.
               if (part == ModelNotifications::ProgramPart::Common && channel >= 0 && channel <= 15 &&
                   !D::RQ8_MODE[size_t(channel)]) {
                   // Returning here skips DisplayAll, which would otherwise fill the organ page
                   // from a program that is no longer an organ.
                   close();
                   return;
               }
               DisplayAll();
           });
    Follow(&hub, &ModelNotifications::layerChanged, [this](int channel, int layer) {
        if (LayerRef{channel, layer} == m_ref)
            DisplayAll();
    });
    // Only the display changes at this point; the controls are redrawn when the program's parts or
    // layer are announced as changed.
    Follow(&hub, &ModelNotifications::programArriving, [this](int channel, int) {
        if (channel == m_ref.channel)
            showCaptions();
    });
    // A channel chosen on the main window or by the instrument is the one edited now.
    Follow(&hub, &ModelNotifications::programSelected,
           [this](int, int) { setRef(EditObjects::CurrentLayer()); });
}

// Finds a panel by its object name and answers null when none has it.
RQC_Panel* RQ8Win::Panel(const char* name) const {
    for (RQC_Panel* p : m_panels)
        if (p->objectName() == QLatin1String(name))
            return p;
    return nullptr;
}

QWidget* RQ8Win::Section(const char* name) const {
    // The function block is not one of m_panels, so its name is tested separately.
    if (m_functions->objectName() == QLatin1String(name))
        return m_functions;
    return Panel(name);
}

Button_Class* RQ8Win::SectionButton(int index) const {
    return index >= 0 && size_t(index) < m_sectionButtons.size() ? m_sectionButtons[size_t(index)] : nullptr;
}

void RQ8Win::routeTo(const VtXVirPRGCont* control) {
    if (!control)
        return;
    // Does not stop at the first match: a control hosted by more than one panel is refreshed on
    // each.
    for (RQC_Panel* p : m_panels)
        if (p->Hosts(control))
            p->RefreshControl(control);
}

void RQ8Win::Par_SetValueK(int i) {
    VtXVirPRGCont* c = at(New_ProgramModule::VTXRQ8, i);
    routeTo(c);
    if (i == 7 && c && c->Group == 250) {
        // Live mode plays the drawbars from the instrument's own sliders.
        const bool live = New_ProgramModule::PRG_RQ8(m_ref.channel, 7) == 1;
        // 72 to 80 are the nine drawbars, the same parameters ControllerUpdate sets from the
        // sliders.
        for (int n = 72; n <= 80; ++n)
            Par_SetVisibleK(n, !live);
    }
}

// The control's group decides what else has to follow. A change in group 101 switches the globals
// and so redraws the whole page. The global ASR points reach the second graph only while globals
// are on, since it shows the layer's values otherwise: common 64 moves point 64 - 62 = 2.
void RQ8Win::Par_SetValueC(int i) {
    const VtXVirPRGCont* c = at(New_ProgramModule::VTXCOM, i);
    routeTo(c);
    if (!c)
        return;
    if (c->Group == 119)
        m_functions->Par_SetValueC(i);
    else if (c->Group == 116 && i >= 63 && i <= 65 && globalsOn())
        showAsrPoint(1, i - 62, New_ProgramModule::PRG_COM(m_ref.channel, i));
    else if (c->Group == 101)
        ApplyGlobals();
}

// Works as Par_SetValueC does, for the layer: parameter 89 moves point 2 of the first graph, and
// 94 moves point 2 of the second, the latter only with globals off.
void RQ8Win::Par_SetValueL(int i) {
    const VtXVirPRGCont* c = at(New_ProgramModule::VTXLAY, i);
    routeTo(c);
    if (!c)
        return;
    const auto value = [this, i] { return New_ProgramModule::PRG_LAY(m_ref.channel, m_ref.layer, i); };
    if (c->Group == 349)
        m_functions->Par_SetValueL(i);
    else if (c->Group == 313 && i >= 88 && i <= 90)
        showAsrPoint(0, i - 87, value());
    else if (c->Group == 315 && i >= 93 && i <= 95 && !globalsOn())
        showAsrPoint(1, i - 92, value());
}

void RQ8Win::Par_SetVisibleK(int i, bool visible) {
    VtXVirPRGCont* c = at(New_ProgramModule::VTXRQ8, i);
    RQC_Panel* bars = Panel("DrawBar");
    if (!c || c->Group != 250 || !bars)
        return;
    // DisplayAll comes through here for nine drawbars each time; without this test each of them
    // would refresh the whole panel even when nothing changed.
    if (c->Visible == visible)
        return;
    c->Visible = visible;
    bars->RefreshAll();
}

// Rebinding comes first, so that the refreshes in ApplyGlobals draw the controls of the program
// now shown.
void RQ8Win::DisplayAll() {
    rebindPanels();
    // Rows 2 and 4 of the functions follow the program's globals at once.
    ApplyGlobals();
    // Called for its side effect: it sets the drawbars' visibility from the program's live mode
    // even when no change of parameter 7 was announced.
    Par_SetValueK(7);
    showCaptions();
}

// Points the panels and the function block at another channel and layer. A full redraw is not part
// of it; showEvent calls DisplayAll right after.
void RQ8Win::setRef(LayerRef ref) {
    m_ref = ref;
    for (RQC_Panel* panel : m_panels)
        panel->SetRef(ref);
    if (m_functions)
        m_functions->SetContext(ref.channel, ref.layer);
}

void RQ8Win::rebindPanels() {
    // The shared rows are set up for the organ before the panels bind to them.
    if (D::RQ8_MODE[size_t(D::CUR_CHANNEL)])
        RQ8_PageLayout::ApplySharedRows();
    for (RQC_Panel* p : m_panels)
        p->Rebind();
}

void RQ8Win::showCaptions() {
    const NQ1ProgClass* p = EditObjects::Read().program(m_ref.channel);
    if (!p)
        return;
    // Clamped before the conversion, because a negative category would turn into a huge index; -1
    // is shown as category 0.
    const auto catM = size_t(std::clamp<int64_t>(p->ProgramCatM, 0, 256));
    const auto catS = size_t(std::clamp<int64_t>(p->ProgramCatS, 0, 256));
    if (const auto arriving = ChannelPrograms::Arriving(m_ref.channel)) {
        // What the edit program holds is another program's: none of it is named as this one's.
        m_lcd->SetCaptions({QString::number(*arriving) + tr("   arriving: edits wait"), QString(), QString()},
                           0, 0);
        return;
    }
    const QString number = QString::number(D::CUR_Prg.at(size_t(D::CUR_CHANNEL)));
    m_lcd->SetCaptions(
        {number + "   " + QString::fromLatin1(p->ProgramName()), Program_Banks_Module::CategoryPrg_M[catM],
         catM < Program_Banks_Module::CategoryPrg_S.size() ? Program_Banks_Module::CategoryPrg_S[catM][catS]
                                                           : QString()},
        int(catM), int(catS));
}

// Puts section n at the top by giving each panel the top that BandTop works out for its band. Only
// the vertical place changes; left edge and size stay. A number outside 0 to 8 is brought to the
// nearer end.
void RQ8Win::ArrControls(int n) {
    n = std::clamp(n, 0, 8);
    for (RQC_Panel* p : m_panels) {
        const int top = RQ_BoundsModule::BandTop(p->Spec().band, n);
        const QRect g = p->geometry();
        p->setGeometry(g.x(), top, g.width(), g.height());
    }
    // The function block is band 8. It is moved in any case but initialized only when its top is
    // not negative.
    const int top = RQ_BoundsModule::BandTop(8, n);
    if (top >= 0)
        m_functions->Initialize();
    m_functions->move(m_functions->x(), top);
}

int RQ8Win::TopSection() const {
    return int(m_scroll->Value);
}

void RQ8Win::ResizeMe() {
    // Leaves 18 pixels free below the bar. The window may shrink to a height of 64, where the
    // remainder could get too small or negative, so the bar keeps at least 16.
    m_scroll->setGeometry(1012, kPageTop, 16, std::max(16, height() - kPageTop - 18));
}

namespace {
// The value an organ switch or setting takes from a controller value.
int64_t switchValue(int parameter, int value) {
    // Parameter 70 has its own conversion and 12 takes the controller value as it is. The others
    // are two-way switches that turn at the middle: 63 gives 0, 64 gives 1.
    if (parameter == 70)
        return RQ8_Module::VibChorSelect_get(value);
    if (parameter == 12)
        return value;
    return value < 64 ? 0 : 1;
}
} // namespace

// The function given here tells which controller each of the sliders 0 to 8 sends. Until it is
// set, ControllerUpdate passes over the drawbars and serves the mapped switches alone.
void RQ8Win::StartUp(std::function<int(int slider)> slider) {
    SliderController = std::move(slider);
    Commands::Register(Commands::Names::OrganControllerUpdate, nullptr, &RQ8Win::ControllerUpdate);
}

void RQ8Win::ControllerUpdate(int controller, int value) {
    // Works on a window that is already open and does not create one; without it the controller is
    // left alone here.
    RQ8Win* w = ifOpen();
    const int channel = D::CUR_CHANNEL;
    if (!w || channel < 0 || channel >= 16 || controller < 0 || controller > 127 || value < 0 || value > 127)
        return;
    namespace P = New_ProgramModule;
    // The test of SliderController belongs in the condition because calling an empty std::function
    // throws. The loop runs on after a match, so two sliders set to the same controller both move.
    for (int i = 0; i < 9 && SliderController; ++i) {
        if (controller != SliderController(i))
            continue;
        // Slider 0 is parameter 72 and slider 8 is parameter 80.
        const int parameter = 72 + i;
        // Steps (8): 1 takes the drawbar step, 0 the value; another mode stores nothing.
        const int64_t mode = P::PRG_RQ8(channel, 8);
        if (mode == 0 || mode == 1)
            P::RQ8L_Received(channel, parameter, mode == 1 ? P::Drawbar_8_Value_Get(value) : value, value);
        // Marked rather than drawn, so that a fast slider movement does not repaint the panel for
        // each value.
        w->MarkDirty(parameter);
    }
    const NQ1ProgClass* program = EditObjects::Read().program(channel);
    if (!program)
        return;
    // Looked up afresh for each: one controller may drive several.
    for (int parameter : {43, 46, 45, 44, 9, 68, 69, 70, 12}) {
        // A parameter without a row in the map is passed over.
        const auto row = RQ8_Module::VP_RQ8_Map(channel, parameter);
        if (row && program->VP_vp_midi_cc(*row) == controller)
            P::RQ8L_Received(channel, parameter, switchValue(parameter, value), value);
    }
}

void RQ8Win::MarkDirty(int i) {
    // The range matches the loop in redrawDirty; a mark outside it would never be drawn.
    if (i < 0 || i > 100)
        return;
    m_dirty[size_t(i)] = true;
    m_timCC.start();
}

void RQ8Win::redrawDirty() {
    // The mark is cleared before the redraw, so one set again in the meantime is kept for the next
    // round.
    for (int i = 0; i <= 100; ++i)
        if (std::exchange(m_dirty[size_t(i)], false))
            Par_SetValueK(i);
}

// Holds one control at a time. Repeated changes of the same control just restart the wait: changes
// at 0, 60 and 120 ms go out as one send at 220 ms.
void RQ8Win::SlowParChange(VtXVirPRGCont* control) {
    // A different control waiting goes out now rather than being dropped.
    if (m_parRef && m_parRef != control)
        m_parRef->CEXE_SendHeld();
    m_parRef = control;
    m_parTimer.start();
}

// Also called directly at closing, hence the stop. The slot is emptied before the send, so a
// second call finds nothing left to send.
void RQ8Win::sendHeld() {
    m_parTimer.stop();
    if (VtXVirPRGCont* c = std::exchange(m_parRef, nullptr))
        c->CEXE_SendHeld();
}

void RQ8Win::onActivated() {
    // The aux send knobs take the organ page's backdrop.
    for (int i : {86, 87})
        if (VtXVirPRGCont* c = at(New_ProgramModule::VTXCOM, i))
            c->BackStyle = 2;
    // The current channel may have changed to a standard program while the window was in the
    // background; it is then hidden and nothing is asked for.
    if (D::CUR_CHANNEL < 0 || D::CUR_CHANNEL > 15 || !D::RQ8_MODE[size_t(D::CUR_CHANNEL)]) {
        hide();
        return;
    }
    D::CUR_LAYER = 0;
    setRef(EditObjects::CurrentLayer());
    // The flag skips one request and is cleared with it, so the activation after that asks for the
    // program common again.
    if (NoDump)
        NoDump = false;
    else
        ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCommon, 0, D::CUR_CHANNEL);
    setFocus(Qt::ActiveWindowFocusReason);
}

void RQ8Win::keyPressEvent(QKeyEvent* event) {
    const QString key = Win_Manage_Module::KeyCodeText(*event);
    const bool done = Win_Manage_Module::Win_Key_Down(this, D::CUR_CHANNEL, D::CUR_LAYER, key,
                                                      event->modifiers().testFlag(Qt::ControlModifier));
    // The key may just have closed or hidden the window, and then nothing further is done for it.
    if (!isVisible())
        return;
    // An arrow step on a control that defers its send goes out like a drag.
    if (VtXVirPRGCont* c = New_ProgramModule::VTXACT; c && c->hasHeldSend())
        SlowParChange(c);
    if (!done)
        QWidget::keyPressEvent(event);
}

void RQ8Win::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x14, 0x16, 0x18));
}

void RQ8Win::closeEvent(QCloseEvent* event) {
    // A value still waiting for the timer is not lost with the window.
    sendHeld();
    // Marks left in m_dirty do no harm without the timer, because showing the window again redraws
    // everything through DisplayAll.
    m_timCC.stop();
    QWidget::closeEvent(event);
}

void RQ8Win::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The bar is null until buildHeader has made it, and a resize may come earlier.
    if (m_scroll)
        ResizeMe();
}

void RQ8Win::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs at the first showing only; later ones keep the size the user has given the window.
    if (!m_opened) {
        m_opened = true;
        // Wide enough again for the scroll bar at the right edge.
        setMaximumWidth(kWidth);
        resize(kWidth, height());
    }
    // The current channel may have changed while the window was hidden, so the reference is
    // renewed before DisplayAll reads through it.
    setRef(EditObjects::CurrentLayer());
    DisplayAll();
}
