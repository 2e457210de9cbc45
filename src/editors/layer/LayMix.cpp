/*
 * Shows a program's layers as rows of a scrolling table whose five columns can each be switched to
 * a chosen layer parameter. An edit goes out through the layer page's control in applyToLayer(),
 * and the cell is then read back from the model, so a refused value does not stay on screen.
 * Changes made elsewhere arrive through the notifications bound in follow() and end in the same
 * showCell(). The column layout lives in the shared PARAMLAY; SetParLayControl() must record a
 * column's look before PrepareMix() dresses its cells. m_ref holds the channel worked on, CCount
 * the last row shown.
 */
#include "editors/layer/LayMix.h"

#include "state/SettingsChange.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/layer/LFAVORG.h"
#include "editors/layer/LayMixColumns.h"
#include "editors/layer/Layer_Module.h"
#include "midi/M_REC_SM.h"
#include "midi/ProtocolCodes.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/LEDClass.h"
#include "ui/widgets/values/ParameterLAY.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {

namespace D = Declaration_Module;
namespace G = GEN_StrLayer_Module;

// Closing the window deletes it, and a QPointer then turns null by itself. instance() relies on
// that to know when a new window has to be built.
QPointer<LayMix> s_window;

constexpr int kColumnLeft[LayMix::kColumns] = {231, 382, 533, 684, 835};
constexpr int kChooserLeft[LayMix::kColumns] = {241, 392, 544, 694, 846};
// The band's separators stand in the gaps left of the columns, one pixel
// left of each column but the first.
constexpr int kSeparatorX[LayMix::kColumns] = {231, 381, 532, 683, 834};
constexpr int kDefaultColumns[LayMix::kColumns] = {2, 3, 4, 5, 7};
constexpr int kFirstTop = 18; // value columns of the top row
// Tops within a row, from its value columns.
constexpr int kStereoTop = 14, kKeymap1Top = 30, kLedTop = 46, kKeymap2Top = 54;

// showCell() and applyToLayer() ask this before a number indexes LR_Min, LR_Max or VTXLAY, and
// LabP_ValueChanged() before a column takes it. Zero passes: it is the parameter of the first
// keymap picker.
bool validParameter(int64_t parameter) {
    return parameter >= 0 && parameter < G::kCatalogueSize;
}

// Both ranges include their ends. While the program's GlobalsON is set, ParV_ValueChanged() and
// Showpopup() refuse to change these for a single layer; 90 or 96, for example, stay editable.
bool isSecondAsrOrLfo(int64_t parameter) {
    return (parameter >= 91 && parameter <= 95) || (parameter >= 101 && parameter <= 105);
}

QString valueText(int row, int64_t parameter, int64_t value) {
    // The lookup goes by the current channel and the row as well as the parameter. A value without
    // a text is shown as its plain number, so the label does not end up blank.
    const QString text = LabelFamilies::Text(LabelFamilies::kLayer, {D::CUR_CHANNEL, row, parameter, value});
    return text.isEmpty() ? QString::number(value) : text;
}

// Shows a value from the model on a control: text first, then the value.
void showValue(ParameterLAY* control, int row, int64_t value) {
    // The text depends on the control's ParamType, so that has to be set before a value is shown.
    control->ValueLabel = valueText(row, control->ParamType, value);
    control->SetValue(value);
    control->reDraw(false);
}

void setRecord(ParameterLAY* c, int kind, int64_t domain, int64_t param, int64_t min, int64_t max, int align,
               int sliderSize, int valueWidth, bool caption) {
    c->CntType = kind;
    c->Domain = domain;
    c->ParamType = param;
    c->Min = min;
    c->Max = max;
    c->Align = align;
    c->SliderSize = sliderSize;
    c->ValueLabWidth = valueWidth;
    c->HasCaption = caption;
    c->HasBevel = false;
    c->SliderColor = qRgb(20, 20, 22);
}

// The keymap pickers take the layer page's keymap range where it exists.
void keymapRange(ParameterLAY* c, int parameter) {
    // Without a page control the picker keeps the 0 to 999 that buildRow() gave it. This has to
    // run after setRecord(), which would otherwise overwrite the page's range.
    if (const auto& page = New_ProgramModule::VTXLAY[size_t(parameter)]) {
        c->Min = page->Min;
        c->Max = page->Max;
    }
}

int64_t defaultValueMenu(int layer, int parameter, int64_t min, int64_t max, QPoint at) {
    MenuTree tree;
    // 999 stands for a menu closed without a choice; Showpopup() tests for the same number, so the
    // two must change together. Each entry carries its value as the id: a range of 0 to 3 gives
    // four entries that answer 0 to 3.
    tree.dismissed = 999;
    for (int64_t v = min; v <= max; ++v)
        tree.entries.push_back(MenuEntry::Item(valueText(layer, parameter, v), int(v)));
    return tree.Exec(nullptr, at);
}

// The favourites menu's "Organize" opens the organiser on the mixer's list
// while the menu is up, and on nothing afterwards.
class ScopedOrganiser {
public:
    // The earlier hook is kept and put back by the destructor on each way out of the scope. That
    // includes the early return in ButC_Click() after the window has gone, since only the global
    // hook and this object are touched.
    explicit ScopedOrganiser(std::function<void(G::Favourites&)> organise)
        : m_previous(std::exchange(G::OrganizeFavourites, std::move(organise))) {}
    ~ScopedOrganiser() { G::OrganizeFavourites = std::move(m_previous); }
    ScopedOrganiser(const ScopedOrganiser&) = delete;
    ScopedOrganiser& operator=(const ScopedOrganiser&) = delete;

private:
    std::function<void(G::Favourites&)> m_previous;
};

} // namespace

LayMix& LayMix::instance() {
    if (!s_window) {
        // The pointer is set before Event_Open() runs, so whatever asks for instance() during the
        // opening gets this window and does not start a second one.
        s_window = new LayMix();
        s_window->Event_Open();
    }
    return *s_window;
}

LayMix& LayMix::OpenForCurrentChannel() {
    LayMix& m = instance();
    // ShowMe() wants the index of the last row, not a count: four layers give 3. A program without
    // layers gives 0 instead of -1, which keeps the first row in place.
    m.ShowMe(std::max(0, EditObjects::Read().layerCount(D::CUR_CHANNEL) - 1));
    return m;
}

void LayMix::StartUp() {
    namespace N = Commands::Names;
    Commands::Register(N::LayerMixer, nullptr,
                       [] { Commands::Run(N::ProgramCommonClosesWith, &OpenForCurrentChannel()); });
}

LayMix::LayMix() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Layer Mixer"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint);
    setObjectName(QStringLiteral("LayMix"));
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, 64);
    setMaximumSize(32000, 32000);
    setFocusPolicy(Qt::StrongFocus);
    SetOpenFlag(D::LayMix_Win);
    SetCleanUpName("LayMix");
    // The controls must exist before follow() binds handlers that index them. Their values and the
    // columns' parameters come later, from Event_Open().
    buildForm();
    for (int row = 0; row < kRows; ++row)
        buildRow(row);
    follow();
}

void LayMix::buildForm() {
    const std::pair<int, const char*> buttons[] = {{0, "Receive"}, {2, "Write"}, {3, "Favorites"}};
    for (const auto& [index, caption] : buttons) {
        auto* b = new Button_Class(this);
        b->setObjectName(QStringLiteral("ButC%1").arg(index));
        b->SetCaption(QString::fromLatin1(caption));
        b->Style = 0;
        b->RC = b->GC = b->BC = 35;
        b->TextColor = qRgb(238, 238, 238);
        b->FontSize = 10;
        // The position skips index 1, which has no button here: indexes 0, 2 and 3 stand at x 5,
        // 66 and 127.
        b->setGeometry(5 + 61 * (index == 0 ? 0 : index - 1), 2, 58, 18);
        if (index == 0)
            b->setToolTip(QStringLiteral("Receive all layers data"));
        connect(b, &Button_Class::Click, this, [this, i = index] { ButC_Click(i); });
        m_butC[size_t(index)] = b;
    }
    for (int c = 0; c < kColumns; ++c) {
        auto* p = new ParameterLAY(this);
        p->setObjectName(QStringLiteral("LabP%1").arg(c));
        setRecord(p, ParameterControl::ValueBox, 99, 0, 0, 500, 2, 100, 130, true);
        p->Index = c;
        p->setGeometry(kChooserLeft[c], 1, 130, 19);
        // eventFilter() stores this code in ActCnt when the pointer comes in, and activeControl()
        // turns it back into the control. The choosers use 400 to 404; a new kind of control needs
        // a range of its own in both places.
        p->setProperty("enterCode", 400 + c);
        p->installEventFilter(this);
        connect(p, &ParameterLAY::ShowMenu, this, [this, c] { LabP_ShowMenu(c); });
        connect(p, &ParameterLAY::ValueChanged, this, [this, c](int64_t v) { LabP_ValueChanged(c, int(v)); });
        connect(p, &ParameterLAY::Pop_Cnt, p, [p] { p->PopCnt(); });
        m_labP[size_t(c)] = p;
    }
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("ScrollB"));
    // The range starts with room for all the rows; onActivated() and the notification for the
    // common part narrow it to the program's layers.
    m_scroll->setRange(0, kRows - 1);
    m_scroll->setSingleStep(1);
    m_scroll->setPageStep(20);
    m_scroll->setTracking(true);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setGeometry(1002, 1, 16, 100);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] { ScrollB_ValueChanged(); });
}

void LayMix::buildRow(int r) {
    auto* mute = new LEDClass(this);
    mute->setObjectName(QStringLiteral("MuteL%1").arg(r));
    mute->Typex = 5;
    mute->setToolTip(QStringLiteral("Mute Layer %1").arg(r + 1));
    connect(mute, &LEDClass::Click, this, [this, r](int64_t s) { MuteL_Click(r, s); });
    m_muteL[size_t(r)] = mute;

    auto* solo = new LEDClass(this);
    solo->setObjectName(QStringLiteral("SoloL%1").arg(r));
    solo->Typex = 4;
    solo->setToolTip(QStringLiteral("Solo Layer %1").arg(r + 1));
    connect(solo, &LEDClass::Click, this, [this, r](int64_t s) { SoloL_Click(r, s); });
    m_soloL[size_t(r)] = solo;

    auto* stereo = new ParameterLAY(this);
    stereo->setObjectName(QStringLiteral("ParS%1").arg(r));
    // Parameter 6 is the stereo switch, an LED with the range 0 to 1. Its value also decides
    // whether the row's second keymap picker is visible.
    setRecord(stereo, ParameterControl::Led, 0, 6, 0, 1, 1, 0, 120, true);
    stereo->Index = r;
    stereo->setProperty("enterCode", 300 + r);
    stereo->installEventFilter(this);
    connect(stereo, &ParameterLAY::ValueChanged, this, [this, r](int64_t v) { ParS_ValueChanged(r, v); });
    m_parS[size_t(r)] = stereo;

    for (int slot = 0; slot < 2; ++slot) {
        auto* k = new ParameterLAY(this);
        k->setObjectName(QStringLiteral("ParK%1_%2").arg(slot + 1).arg(r));
        // The slot doubles as the parameter number: the first picker edits parameter 0, the second
        // parameter 1. ParK_ValueChanged() passes it on unchanged.
        setRecord(k, ParameterControl::ValueBox, 0, slot, 0, 999, 1, 0, 170, false);
        keymapRange(k, slot);
        k->Index = r;
        // The first picker answers the pointer coming in, the second its going out.
        k->setProperty(slot == 0 ? "enterCode" : "leaveCode", (slot == 0 ? 100 : 200) + r);
        k->installEventFilter(this);
        connect(k, &ParameterLAY::ValueChanged, this,
                [this, slot, r](int64_t v) { ParK_ValueChanged(slot, r, v); });
        connect(k, &ParameterLAY::ShowMenu, this, [this, slot, r] { ParK_ShowMenu(slot, r); });
        connect(k, &ParameterLAY::Pop_Cnt, k, [k] { k->PopCnt(); });
        (slot == 0 ? m_parK1 : m_parK2)[size_t(r)] = k;
        if (slot == 1)
            k->hide();
    }

    for (int c = 0; c < kColumns; ++c) {
        auto* v = new ParameterLAY(this);
        v->setObjectName(QStringLiteral("ParV%1_%2").arg(c).arg(r));
        // A provisional record with the empty range 0 to 0. PrepareMix() gives the control its
        // parameter and look once the column has one, and showCell() its real range.
        setRecord(v, ParameterControl::Knob, 0, 0, 0, 0, 0, 100, 100, true);
        v->Index = r;
        // Column and row share one number, with the column counted from one: column 2, row 7 gives
        // 3007. activeControl() splits it by 1000, which works as long as rows stay below 1000.
        v->setProperty("enterCode", 1000 * (c + 1) + r);
        v->installEventFilter(this);
        connect(v, &ParameterLAY::ValueChanged, this,
                [this, c, r](int64_t x) { ParV_ValueChanged(c, r, x); });
        connect(v, &ParameterLAY::ShowMenu, this, [this, c, r] { ParV_ShowMenu(c, r); });
        connect(v, &ParameterLAY::Pop_Cnt, v, [v] { v->PopCnt(); });
        m_parL[size_t(c)][size_t(r)] = v;
    }
    // Sizes as the first row's; tops one row pitch apart.
    for (int c = 0; c < kColumns; ++c)
        m_parL[size_t(c)][size_t(r)]->setGeometry(kColumnLeft[c], 0, 150, 78);
    mute->setGeometry(13, 0, 14, 10);
    solo->setGeometry(31, 0, 14, 10);
    stereo->setGeometry(142, 0, 81, 14);
    m_parK1[size_t(r)]->setGeometry(52, 0, 171, 19);
    m_parK2[size_t(r)]->setGeometry(52, 0, 171, 19);
    placeRow(r, kFirstTop + r * Spacer_Q);
}

void LayMix::placeRow(int r, int top) {
    // Only the tops change; each x is read back from the control, so the left edges are defined in
    // buildRow() alone. A top of 18 puts the stereo switch at 32, the first keymap at 48, the LEDs
    // at 64 and the second keymap at 72.
    for (int c = 0; c < kColumns; ++c) {
        ParameterLAY* v = m_parL[size_t(c)][size_t(r)];
        v->move(v->x(), top);
    }
    m_soloL[size_t(r)]->move(m_soloL[size_t(r)]->x(), top + kLedTop);
    m_muteL[size_t(r)]->move(m_muteL[size_t(r)]->x(), top + kLedTop);
    m_parS[size_t(r)]->move(m_parS[size_t(r)]->x(), top + kStereoTop);
    m_parK1[size_t(r)]->move(m_parK1[size_t(r)]->x(), top + kKeymap1Top);
    m_parK2[size_t(r)]->move(m_parK2[size_t(r)]->x(), top + kKeymap2Top);
}

void LayMix::buildBand() {
    // The unchanging background of a row is drawn once here, and paintEvent() stamps the same
    // picture for each row it shows. Coordinates are relative to the band, whose first copy starts
    // at y 20, two pixels below the top of that row's value controls.
    m_band = std::make_shared<Picture>(996, 86);
    Graphics_Module::PunchGroupSkin(*m_band);
    Graphics& g = m_band->graphics();
    g.setForeColor(qRgb(29, 39, 63));
    for (int x : kSeparatorX)
        g.drawLine(x, 8, x, 70);
    g.setForeColor(qRgb(168, 168, 168));
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(10);
    g.drawString(QStringLiteral("M"), 15, 41);
    g.drawString(QStringLiteral("S"), 35, 41);
    g.drawString(QStringLiteral("Stereo"), 168, 25);
}

void LayMix::Event_Open() {
    G::LoadVLYRLabels();
    buildBand();
    // No layout chosen yet (or one this program cannot show): the defaults.
    const bool chosen = G::PARAMLAY[0] != 0;
    // A zero in the first column counts as no layout at all, so all five columns take their
    // defaults even if the others hold usable numbers. With a nonzero first column, just the
    // columns holding an invalid number are replaced.
    for (int c = 0; c < kColumns; ++c)
        if (!chosen || !validParameter(G::PARAMLAY[size_t(c)]))
            G::PARAMLAY[size_t(c)] = kDefaultColumns[c];
    SettingsChange::Made();
    // CCount has to be right before any row is shown, because rowExists() and showRowVisibility()
    // measure against it.
    CCount = std::max(0, layerCount() - 1);
    for (int c = 0; c < kColumns; ++c)
        m_labP[size_t(c)]->PutValue(G::PARAMLAY[size_t(c)]);
    for (int r = 0; r < kRows; ++r) {
        showFixedControls(r);
        showRowVisibility(r);
    }
    ResizeMe();
    ReceiveData();
}

void LayMix::follow() {
    // The handlers compare the reported channel with m_ref and ignore other channels. The last
    // binding moves m_ref when a program is selected, so the comparison keeps up with the channel
    // being edited. Layer numbers are tested against kRows because they index the control arrays.
    auto& hub = ModelNotifications::instance();
    Follow(&hub, &ModelNotifications::layerParameterChanged,
           [this](int channel, int layer, int parameter) { showLayerParameter(channel, layer, parameter); });
    // A layer read afresh (received, pasted, inserted): its row again, whole.
    Follow(&hub, &ModelNotifications::layerChanged, [this](int channel, int layer) {
        if (channel != m_ref.channel || layer < 0 || layer >= kRows)
            return;
        showFixedControls(layer);
        for (int c = 0; c < kColumns; ++c)
            showCell(c, layer);
        showRowVisibility(layer);
        update();
    });
    Follow(&hub, &ModelNotifications::programPartChanged,
           [this](int channel, ModelNotifications::ProgramPart part) {
               if (channel != m_ref.channel || part != ModelNotifications::ProgramPart::Common)
                   return;
               // The layer count may have changed: rows and scroll range follow it.
               CCount = std::max(0, layerCount() - 1);
               // If the new maximum lies below the current position, Qt pulls the value back and
               // emits valueChanged, so ScrollB_ValueChanged() places the rows again.
               m_scroll->setMaximum(CCount);
               for (int r = 0; r < kRows; ++r)
                   showRowVisibility(r);
               update();
           });
    Follow(&hub, &ModelNotifications::layerSoloMuteChanged, [this](int channel) {
        if (channel != m_ref.channel)
            return;
        for (int r = 0; r < kRows; ++r) {
            m_soloL[size_t(r)]->SetValue(Layer_Module::SoloL_ON[size_t(channel)][size_t(r)]);
            m_muteL[size_t(r)]->SetValue(Layer_Module::MuteL_ON[size_t(channel)][size_t(r)]);
        }
    });
    // A channel chosen on the main window or by the instrument is the one edited now.
    Follow(&hub, &ModelNotifications::programSelected,
           [this](int, int) { m_ref = EditObjects::CurrentLayer(); });
}

bool LayMix::rowExists(int row) const {
    // Both limits must hold, since CCount may come from a caller of ShowMe() and need not match
    // the model at that moment. With CCount at 5 and three layers, rows 0 to 2 exist.
    return (row == 0 || row <= CCount) && row < layerCount();
}

int LayMix::layerCount() const {
    return EditObjects::Read().layerCount(m_ref.channel);
}

int64_t LayMix::layerValue(int row, int parameter) const {
    const LayerIntClass* l = EditObjects::Read().layerSlot(m_ref.channel, row);
    // A missing layer or a parameter outside the layer's data reads as 0, so callers can ask for
    // any row without testing first. A 0 therefore does not prove that the layer exists.
    if (!l || parameter < 0 || parameter >= LayerIntClass::kParameters)
        return 0;
    return l->DAT_L[size_t(parameter)];
}

void LayMix::showFixedControls(int r) {
    showValue(m_parS[size_t(r)], r, layerValue(r, 6));
    showValue(m_parK1[size_t(r)], r, layerValue(r, 0));
    showValue(m_parK2[size_t(r)], r, layerValue(r, 1));
}

void LayMix::showRowVisibility(int r) {
    // The fixed controls go by CCount alone, while the value cells also need rowExists(). In a
    // program without layers, row 0 keeps its LEDs, stereo switch and first keymap picker but
    // shows no value cells.
    const bool shown = r == 0 || r <= CCount;
    m_muteL[size_t(r)]->setVisible(shown);
    m_soloL[size_t(r)]->setVisible(shown);
    m_parS[size_t(r)]->setVisible(shown);
    m_parK1[size_t(r)]->setVisible(shown);
    // The second keymap only for a stereo layer.
    m_parK2[size_t(r)]->setVisible(shown && layerValue(r, 6) != 0);
    const int64_t fxMode = layerValue(r, 280);
    for (int c = 0; c < kColumns; ++c) {
        ParameterLAY* v = m_parL[size_t(c)][size_t(r)];
        v->setVisible(rowExists(r) && LayMixColumns::ShownInFxMode(int(v->ParamType), fxMode));
    }
}

// Range, value and visibility of one value control, from the model.
void LayMix::showCell(int column, int row) {
    ParameterLAY* v = m_parL[size_t(column)][size_t(row)];
    const int p = int(v->ParamType);
    if (!validParameter(p)) {
        v->hide();
        return;
    }
    // These values shape the ranges of other parameters, which is why UpdateOther() redraws the
    // dependants when 7, 290 or 291 changes. The range is set ahead of the value, so the value is
    // drawn against its new limits.
    const LayMixColumns::RowValues values{layerValue(row, 7), layerValue(row, 290), layerValue(row, 291)};
    const auto range = LayMixColumns::RangeOf(p, values, {G::LR_Min[size_t(p)], G::LR_Max[size_t(p)]});
    v->SetMinMax(range.min, range.max, false);
    showValue(v, row, layerValue(row, p));
    v->setVisible(rowExists(row) && LayMixColumns::ShownInFxMode(p, layerValue(row, 280)));
}

void LayMix::showLayerParameter(int channel, int layer, int parameter) {
    if (channel != m_ref.channel || layer < 0 || layer >= kRows)
        return;
    // The value is read from the model, not carried by the notification, so several changes in
    // quick succession still end with the latest one on screen.
    const int64_t value = layerValue(layer, parameter);
    if (parameter == 0) {
        showValue(m_parK1[size_t(layer)], layer, value);
    } else if (parameter == 1) {
        showValue(m_parK2[size_t(layer)], layer, value);
    } else if (parameter == 6) {
        showValue(m_parS[size_t(layer)], layer, value);
        showRowVisibility(layer);
    }
    // The search does not stop at the first hit, because several columns may show the same
    // parameter. It also runs for 0, 1 and 6, which can stand in a column besides their fixed
    // controls.
    for (int c = 0; c < kColumns; ++c)
        if (m_parL[size_t(c)][size_t(layer)]->ParamType == parameter)
            showCell(c, layer);
    // Whoever changed it, the row's dependent columns follow.
    UpdateOther(-1, layer, parameter);
}

void LayMix::ShowMe(int lastRow) {
    // m_ref and CCount come first: showRowVisibility() reads both, and with the old channel it
    // would judge the rows by another program's layers.
    m_ref = EditObjects::CurrentLayer();
    CCount = lastRow;
    for (int r = 0; r < kRows; ++r)
        showRowVisibility(r);
    show();
    raise();
    activateWindow();
}

void LayMix::ReceiveData() {
    const int channel = m_ref.channel;
    auto& out = ModelOutbound::current();
    // This asks for the common part first and then for as many layers as the model holds at this
    // moment. No row is touched here; the rows are redrawn when the model reports the changes.
    out.askPart(ModelOutbound::Part::ProgramCommon, 0, channel);
    for (int layer = 0; layer < layerCount(); ++layer)
        out.askPart(ModelOutbound::Part::ProgramLayer, 0, channel, layer);
}

void LayMix::ReceiveWithProgress() {
    // The callback may run after the window was closed and deleted, so it holds a QPointer and not
    // a bare this. The pointer is tested before the open flag, and both must hold before a member
    // is used.
    QPointer<LayMix> self(this);
    M_REC_SM::instance().ShowMe(QStringLiteral("LMix"), codeOf(ReceiveCode::EditProgram), m_ref.channel, 0, 0,
                                [self] {
                                    // Closed in the meantime: nothing to show.
                                    if (self && Declaration_Module::LayMix_Win > 0)
                                        self->RefreshRoutingColumns();
                                    return QString();
                                });
}

void LayMix::RefreshRoutingColumns() {
    static constexpr int kRouting[] = {275, 277, 278, 279, 281, 282, 283, 290, 291, 292, 293, 323, 325, 326};
    for (int c = 0; c < kColumns; ++c) {
        // Columns showing a parameter outside the list are skipped, so at most five columns of
        // rows are redrawn, and often none.
        const int parameter = G::PARAMLAY[size_t(c)];
        if (std::find(std::begin(kRouting), std::end(kRouting), parameter) == std::end(kRouting))
            continue;
        for (int r = 0; r < kRows; ++r)
            showCell(c, r);
    }
}

void LayMix::ResizeMe() {
    // The bar keeps its own width and hangs on the right edge over the full height. The columns do
    // not move when the window is widened.
    m_scroll->setGeometry(width() - m_scroll->width(), 0, m_scroll->width(), height());
}

void LayMix::SetParLayControl(int column, int parameter) {
    if (column < 0 || column >= kColumns)
        return;
    // The layout is shared and outlives the window, so a column chosen now is found again by the
    // next Event_Open().
    G::PARAMLAY[size_t(column)] = parameter;
    SettingsChange::Made();
    // A parameter without a look of its own leaves the column's earlier kind, width and bevel in
    // force. PrepareMix() reads these three for each row, so this call has to come first.
    if (const auto look = LayMixColumns::LookOf(parameter)) {
        CTM[size_t(column)] = look->kind;
        LW[size_t(column)] = look->width;
        HB[size_t(column)] = look->bevel;
    }
}

void LayMix::PrepareMix(int, int layer, int parameter, int column) {
    ParameterLAY* v = m_parL[size_t(column)][size_t(layer)];
    // The control stays hidden while its type and parameter change and is shown again by
    // showCell(), if at all. The parameter must be set before Init() and showCell(), since the
    // latter takes range, text and visibility from it.
    v->hide();
    v->ParamType = parameter;
    v->HasBevel = HB[size_t(column)];
    v->ValueLabWidth = LW[size_t(column)];
    v->CntType = CTM[size_t(column)];
    v->Init();
    showCell(column, layer);
    if (parameter == 280)
        UpdateOther(column, layer, 280);
}

void LayMix::UpdateOther(int column, int row, int parameter) {
    if (row < 0 || row >= kRows)
        return;
    for (int k = 0; k < kColumns; ++k) {
        // The column that made the change has already been redrawn by its caller. Passing -1
        // matches no column, so showLayerParameter() has them all checked.
        if (k == column)
            continue;
        const int64_t p = m_parL[size_t(k)][size_t(row)]->ParamType;
        // The table of dependencies within a row: 7 affects the cells of 2 and 218, 280 decides
        // which effect cells are visible, and 290 and 291 affect 278 and 279. Changing 7 in row 3
        // thus redraws 2 and 218 in row 3 and leaves other rows alone. A new dependency in
        // RangeOf() or ShownInFxMode() needs its entry here.
        const bool depends = (parameter == 7 && (p == 2 || p == 218)) ||
                             (parameter == 280 && (p == 281 || LayMixColumns::InLayerEffectSet(int(p)))) ||
                             (parameter == 290 && p == 278) || (parameter == 291 && p == 279);
        if (depends)
            showCell(k, row);
    }
}

void LayMix::Showpopup(int parameter, int row, QPoint at, int64_t value) {
    const int channel = m_ref.channel;
    // Parameters 277 and 300 are chosen through commands of their own, which take over completely;
    // the value menu and the write below are not reached.
    if (parameter == 277) {
        Commands::Run(Commands::Names::LayerInsertChain, channel, row, value);
        return;
    }
    if (parameter == 300) {
        Commands::Run(Commands::Names::LayerAlgorithmBank, row);
        return;
    }
    // The row's own range and texts: a transposition's range follows its timbre shift.
    const ParameterLAY* cell = nullptr;
    for (int c = 0; c < kColumns && !cell; ++c)
        if (m_parL[size_t(c)][size_t(row)]->ParamType == parameter)
            cell = m_parL[size_t(c)][size_t(row)];
    // If no column shows the parameter, the catalogue's general range is used in place of a row's
    // own.
    const int64_t min = cell ? cell->Min : G::LR_Min[size_t(parameter)];
    const int64_t max = cell ? cell->Max : G::LR_Max[size_t(parameter)];
    const QPointer<LayMix> self(this);
    const int64_t chosen =
        Commands::IsBound(Commands::Names::LayerValueMenu)
            ? *Commands::Call(Commands::Names::LayerValueMenu, row, parameter, min, max, at)
            : defaultValueMenu(row, parameter, min, max, at);
    // The window may have gone while the menu was up.
    if (!self || chosen == 999)
        return;
    // The program is fetched after the menu has closed, because it may have been replaced or had
    // its globals switched while the menu was up.
    const NQ1ProgClass* program = EditObjects::Read().program(m_ref.channel);
    if (isSecondAsrOrLfo(parameter) && program && program->GlobalsON)
        return;
    applyToLayer(row, parameter, chosen);
}

void LayMix::ApplyARR(const G::Favourite& favourite) {
    for (int i = 0; i < kColumns; ++i) {
        // Columns are handled one by one, so a bad number does not spoil the rest: with -1 in the
        // second place, the other four columns still change.
        const int n = favourite[size_t(i)];
        // A number no column can show keeps the column as it is.
        if (!validParameter(n)) {
            Platform::LogError("LayMix::ApplyARR", "favourite holds a number outside 0..500; column kept");
            continue;
        }
        m_labP[size_t(i)]->PutValue(n);
    }
}

// ---- accessors ----

Button_Class* LayMix::ButC(int index) const {
    // The accessors answer null for an index outside their range. activeControl() counts on this,
    // because its code ranges are wider than the arrays.
    return index >= 0 && index < int(m_butC.size()) ? m_butC[size_t(index)] : nullptr;
}
ParameterLAY* LayMix::LabP(int c) const {
    return c >= 0 && c < kColumns ? m_labP[size_t(c)] : nullptr;
}
ParameterLAY* LayMix::ParS(int r) const {
    return r >= 0 && r < kRows ? m_parS[size_t(r)] : nullptr;
}
ParameterLAY* LayMix::ParK1(int r) const {
    return r >= 0 && r < kRows ? m_parK1[size_t(r)] : nullptr;
}
ParameterLAY* LayMix::ParK2(int r) const {
    return r >= 0 && r < kRows ? m_parK2[size_t(r)] : nullptr;
}
ParameterLAY* LayMix::ParL(int c, int r) const {
    return c >= 0 && c < kColumns && r >= 0 && r < kRows ? m_parL[size_t(c)][size_t(r)] : nullptr;
}
LEDClass* LayMix::MuteL(int r) const {
    return r >= 0 && r < kRows ? m_muteL[size_t(r)] : nullptr;
}
LEDClass* LayMix::SoloL(int r) const {
    return r >= 0 && r < kRows ? m_soloL[size_t(r)] : nullptr;
}

// ---- handlers ----

void LayMix::applyToLayer(int row, int parameter, int64_t value) {
    // The mixer does not write to the model itself; the layer page's control for the parameter
    // carries the change. The row is not checked here although it indexes the cells below, so
    // callers must pass one within kRows.
    if (validParameter(parameter)) {
        if (const auto& page = New_ProgramModule::VTXLAY[size_t(parameter)])
            page->PutValue(m_ref.channel, row, value);
        else
            Platform::LogError("LayMix", "no layer page control for the parameter; nothing changed");
    }
    // What the row shows is what the program holds, also when the value was refused.
    for (int c = 0; c < kColumns; ++c)
        if (m_parL[size_t(c)][size_t(row)]->ParamType == parameter)
            showCell(c, row);
}

void LayMix::ButC_Click(int index) {
    switch (index) {
    case 0:
        ReceiveWithProgress();
        break;
    case 2:
        Commands::Run(Commands::Names::ProgramWrite);
        break;
    case 3: {
        // The favourites are read at the first use after opening, not on each click, which would
        // discard changes not yet written. The flag also tells closeEvent() that there is a list
        // to write.
        if (!ReadWriteLayF_ON) {
            G::ReadWriteLayF(QStringLiteral("R"), LFav);
            ReadWriteLayF_ON = true;
        }
        const Button_Class* b = m_butC[3];
        const QPoint at = mapToGlobal(QPoint(b->x(), b->y() + b->height()));
        // The organiser opened from the menu works on this window's list.
        const auto organise = [](G::Favourites& list) {
            LFAVORG::instance().ShowMe(QStringLiteral("LF"), list);
        };
        const ScopedOrganiser bound(organise);
        // The menu works on a copy: the window may go while it is up.
        const QPointer<LayMix> self(this);
        G::Favourites list = LFav;
        const auto chosen = G::PopLayFav(at.x(), at.y(), list);
        if (!self)
            return;
        // The menu may have changed the copy, so it replaces the list whether or not a favourite
        // was chosen. If the window has gone, the copy is dropped with it.
        LFav = std::move(list);
        if (chosen)
            ApplyARR(*chosen);
        break;
    }
    default:
        break;
    }
}

void LayMix::LabP_ShowMenu(int column) {
    const ParameterLAY* chooser = m_labP[size_t(column)];
    const QPoint at =
        mapToGlobal(QPoint(chooser->x() + chooser->width() - int(chooser->ValueLabWidth), chooser->y()));
    const QPointer<LayMix> self(this);
    // The menu opens at the left edge of the chooser's value field. A negative answer means that
    // nothing was chosen, and the column stays as it is.
    const int p = G::PopLayParNo(m_ref.channel, column, at.x(), at.y());
    if (!self || p < 0)
        return;
    LabP_ValueChanged(column, p);
}

void LayMix::LabP_ValueChanged(int column, int64_t value) {
    if (!validParameter(value))
        return;
    // The look is stored first because PrepareMix() copies it into each cell; the other way round,
    // the cells would get the look of the previous parameter.
    SetParLayControl(column, int(value));
    // All 32 rows at once: a half-rebuilt column is never open to other events.
    for (int r = 0; r < kRows; ++r)
        PrepareMix(m_ref.channel, r, int(value), column);
    ParameterLAY* chooser = m_labP[size_t(column)];
    // The chooser is updated here too, since a number picked in the menu comes straight to this
    // method without passing through the control.
    chooser->ValueLabel = G::Label(value);
    chooser->SetValue(value);
    chooser->reDraw(false);
}

void LayMix::MuteL_Click(int row, int64_t state) {
    // MuteLayer() is given the LED's state plus one, while SoloLayer() below gets the state as it
    // is: state 0 is sent as 1 here and as 0 there.
    Layer_Module::MuteLayer(m_ref.channel, row, int(state) + 1);
    // The LED shows what was sent, also when the switch was refused.
    m_muteL[size_t(row)]->SetValue(
        Layer_Module::MuteL_ON[size_t(std::clamp(m_ref.channel, 0, 16))][size_t(row)]);
}

void LayMix::SoloL_Click(int row, int64_t state) {
    Layer_Module::SoloLayer(m_ref.channel, row, int(state));
    m_soloL[size_t(row)]->SetValue(
        Layer_Module::SoloL_ON[size_t(std::clamp(m_ref.channel, 0, 16))][size_t(row)]);
}

void LayMix::ParS_ValueChanged(int row, int64_t value) {
    applyToLayer(row, 6, value);
    // The switch is read back from the model, so a refused change flips it back. The visibility
    // must follow the value read, as the second keymap picker depends on it.
    showValue(m_parS[size_t(row)], row, layerValue(row, 6));
    showRowVisibility(row);
}

void LayMix::ParK_ValueChanged(int slot, int row, int64_t value) {
    applyToLayer(row, slot, value);
    ParameterLAY* k = (slot == 0 ? m_parK1 : m_parK2)[size_t(row)];
    // The picker is redrawn separately because applyToLayer() refreshes only the value columns,
    // not the fixed controls.
    showValue(k, row, layerValue(row, slot));
}

void LayMix::ParK_ShowMenu(int slot, int row) {
    const ParameterLAY* k = (slot == 0 ? m_parK1 : m_parK2)[size_t(row)];
    // The selector opens at the picker's right edge but at a fixed 50 pixels below the window's
    // top, whichever row asked for it.
    const QPoint at(mapToGlobal(QPoint(k->x() + k->width(), 0)).x(), mapToGlobal(QPoint(0, 50)).y());
    Commands::Run(Commands::Names::LayerKeymapSelector, m_ref.channel, row, slot, k->Value(), at);
}

void LayMix::ParV_ValueChanged(int column, int row, int64_t value) {
    const int p = int(m_parL[size_t(column)][size_t(row)]->ParamType);
    const NQ1ProgClass* program = EditObjects::Read().program(m_ref.channel);
    // The alternative input is chosen on the layer page; the program-wide
    // ASR 2 and LFO 2 belong to the common page while globals are on.
    if (p == 301 || (isSecondAsrOrLfo(p) && program && program->GlobalsON)) {
        // The control may already show the user's new value, so the cell is drawn again from the
        // model to undo it.
        showCell(column, row);
        return;
    }
    applyToLayer(row, p, value);
    if (p != 300)
        UpdateOther(column, row, p);
}

void LayMix::ParV_ShowMenu(int column, int row) {
    ParameterLAY* v = m_parL[size_t(column)][size_t(row)];
    const int p = int(v->ParamType);
    // A range of exactly 0 to 1 needs no menu: the click switches to the other value, and anything
    // but 0 becomes 0.
    if (v->Min == 0 && v->Max == 1) {
        applyToLayer(row, p, v->Value() == 0 ? 1 : 0);
    } else {
        const QPoint at = mapToGlobal(QPoint(v->x() + v->width() - int(v->ValueLabWidth), v->y()));
        const QPointer<LayMix> self(this);
        Showpopup(p, row, at, v->Value());
        // Once the window has gone, the control pointer and all members are dead, so nothing may
        // be touched after the menu without this test. The parameter number was copied beforehand
        // for the call below.
        if (!self)
            return;
    }
    UpdateOther(column, row, p);
}

// ---- window events ----

void LayMix::onActivated() {
    m_ref = EditObjects::CurrentLayer();
    setFocus();
    // The maximum is the index of the last layer that can stand at the top: five layers give 0 to
    // 4, so even the last one can be scrolled there.
    m_scroll->setMaximum(std::max(0, layerCount() - 1));
    const size_t ch = size_t(std::clamp(D::CUR_CHANNEL, 0, 16));
    for (int r = 0; r < kRows; ++r) {
        m_soloL[size_t(r)]->SetValue(Layer_Module::SoloL_ON[ch][size_t(r)]);
        m_muteL[size_t(r)]->SetValue(Layer_Module::MuteL_ON[ch][size_t(r)]);
    }
}

void LayMix::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Graphics g(painter, width(), height());
    g.setForeColor(qRgb(13, 23, 30));
    g.fillRect(0, 0, width(), height());
    g.setForeColor(qRgb(32, 190, 223));
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(11);
    const NQ1ProgClass* program = EditObjects::Read().program(m_ref.channel);
    const int count = layerCount();
    // Row and height advance together, starting with the first row not scrolled away. The test for
    // the last layer comes after the drawing, so one band is painted even when the program has no
    // layers.
    for (int r = MostTop, y = 20; y <= height(); ++r, y += Spacer_Q) {
        g.drawPicture(m_band.get(), 0, y);
        QString name;
        // The slot is tested for its index and for null before the name is read; a row without a
        // layer gets its number and no name.
        if (program && r < int(program->LAY_X.size()) && program->LAY_X[size_t(r)])
            name = QString::fromLatin1(program->LAY_X[size_t(r)]->Layer_Name());
        g.drawString(QStringLiteral("L.%1:       %2").arg(r + 1).arg(name), 24, y + 16);
        if (r + 1 >= count)
            break;
    }
}

void LayMix::closeEvent(QCloseEvent* event) {
    // The organiser works for this window only; a hidden one could never hand its list back.
    if (LFAVORG* organiser = LFAVORG::ifOpen())
        organiser->close();
    // A list never read stays off the file, so an unread file is never emptied.
    if (ReadWriteLayF_ON && !G::ReadWriteLayF(QStringLiteral("W"), LFav))
        Platform::TellUser(this, QStringLiteral("The layer mixer's favourites could not be saved to %1; "
                                          "the file keeps its earlier favourites.")
                               .arg(G::FavouritesPath()));
    // With the flag cleared, another close event would not write the list again, and the next use
    // has to read the file first.
    ReadWriteLayF_ON = false;
    QWidget::closeEvent(event);
}

void LayMix::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize can arrive before buildForm() has made the scroll bar, hence the test.
    if (m_scroll)
        ResizeMe();
}

void LayMix::ScrollB_ValueChanged() {
    const int v = m_scroll->value();
    // MostTop is stored before the repaint because paintEvent() starts its bands and names from
    // it; they must match the rows placed below.
    MostTop = v;
    // Rows above the scroll position are parked from kParkTop, and the others move up. At position
    // 2, rows 0 and 1 are parked, row 2 stands at 18 and row 3 one Spacer_Q lower.
    for (int j = 0; j < kRows; ++j)
        placeRow(j, j < v ? j * Spacer_Q + kParkTop : kFirstTop + (j - v) * Spacer_Q);
    // The strip under the scroll bar is left out, as nothing in it changes.
    update(0, 0, m_scroll->x(), height());
}

ParameterLAY* LayMix::activeControl() const {
    // This undoes the codes set in buildForm() and buildRow(): 105 is the first keymap picker of
    // row 5, and 3007 the cell in column 2, row 7. A code in a gap, or one whose row does not
    // exist, gives null, so callers must test the result.
    const int a = ActCnt;
    if (a >= 100 && a <= 199)
        return ParK1(a - 100);
    if (a >= 200 && a <= 299)
        return ParK2(a - 200);
    if (a >= 300 && a <= 399)
        return ParS(a - 300);
    if (a >= 1000 && a <= 5999)
        return ParL(a / 1000 - 1, a % 1000);
    if (a >= 400 && a <= 499)
        return LabP(a - 400);
    return nullptr;
}

bool LayMix::Event_KeyDown(const QString& key, bool commandKey) {
    // An empty key text becomes -1, which matches no case and goes to the general window handling.
    const int k = key.isEmpty() ? -1 : key.at(0).unicode();
    switch (k) {
    case 9:
        return false;
    case 3:
    case 13:
        // PopCnt() can open a menu during which the window is closed, so no member is touched
        // after it.
        if (ParameterLAY* c = activeControl())
            c->PopCnt();
        return false;
    case 28:
    case 31:
    case 29:
    case 30:
        // 28 and 31 lower the value by one, 29 and 30 raise it. The key counts as handled even
        // when the pointer has not yet chosen a control.
        if (ParameterLAY* c = activeControl())
            c->Increment(k == 28 || k == 31 ? -1 : 1);
        return true;
    default:
        return Win_Manage_Module::Win_Key_Down(this, 0, 0, key, commandKey);
    }
}

void LayMix::keyPressEvent(QKeyEvent* event) {
    const bool command = event->modifiers().testFlag(Qt::ControlModifier);
    // A key may close and delete the window, so the guard is taken before the handling and tested
    // before the base class is called.
    const QPointer<LayMix> self(this);
    const bool handled = Event_KeyDown(Win_Manage_Module::KeyCodeText(*event), command);
    if (!self)
        event->accept(); // Qt must not pass it on from a deleted window
    else if (!handled)
        QWidget::keyPressEvent(event);
}

bool LayMix::eventFilter(QObject* watched, QEvent* event) {
    // The last control entered stays active after the pointer leaves it, so keys still reach it.
    // The second keymap picker has just a leave code and becomes active as the pointer goes out.
    // The event itself is passed on, so the controls still see it.
    if (event->type() == QEvent::Enter) {
        const QVariant code = watched->property("enterCode");
        if (code.isValid())
            ActCnt = code.toInt();
    } else if (event->type() == QEvent::Leave) {
        const QVariant code = watched->property("leaveCode");
        if (code.isValid())
            ActCnt = code.toInt();
    }
    return QWidget::eventFilter(watched, event);
}
