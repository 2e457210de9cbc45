/*
 * Shows one parameter for the layers of a program side by side, plus a page with their keymaps,
 * stereo, mute and solo switches. PARANO is the parameter shown, m_ref the channel edited and
 * CCount the last row wanted; the show methods read them, so they are set first. An edit goes
 * through apply to the parameter's layer page control, and the row is then read back from the
 * layer, so a refused value does not stay on screen. Model notifications refresh the same rows
 * when a change comes from elsewhere. Keys act on the control the pointer last entered, kept as a
 * code in ActCnt.
 */
#include "editors/layer/arrays/LRARR.h"

#include "state/Declaration_Module.h"
#include "editors/layer/LayMix.h"
#include "editors/layer/Layer_Module.h"
#include "editors/layer/arrays/LRARR_Rows.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "params/GEN_StrLayer_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/LEDClass.h"
#include "ui/widgets/values/ParameterLAY.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>

namespace D = Declaration_Module;

namespace {

// A QPointer turns null when the window is destroyed, so exists() and instance() never see a dead
// window.
QPointer<LRARR> s_window;

int64_t valueOf(const LayerIntClass& l, int n) {
    // A number outside the layer's data reads as 0, so callers can ask without checking the size.
    return n >= 0 && size_t(n) < l.DAT_L.size() ? l.DAT_L[size_t(n)] : 0;
}

bool globalsOn(int channel) {
    const NQ1ProgClass* p = EditObjects::Read().program(channel);
    return p && p->GlobalsON;
}

// The program-global ASR 2 and LFO 2 stand for every layer while globals are on.
bool programGlobal(int n) {
    return (n >= 91 && n <= 95) || (n >= 101 && n <= 105);
}

// Through the layer page control of the parameter, which refuses a value
// outside its range; stored, announced and sent on the one layer edit path.
void apply(int n, LayerRef ref, int64_t v) {
    // The table is indexed only for 0 to 1000, and a slot in it may be empty; both cases end in
    // the log entry below.
    VtXVirPRGCont* c = n >= 0 && n <= 1000 ? New_ProgramModule::VTXLAY[size_t(n)].get() : nullptr;
    if (!c) {
        Platform::LogError("LRARR", "no layer page control for the parameter; nothing stored or sent");
        return;
    }
    c->PutValue(ref.channel, ref.layer, v);
}

Button_Class* pageButton(QWidget* parent, const QString& caption, QRect r) {
    auto* b = new Button_Class(parent);
    b->Style = 0;
    b->RC = b->GC = b->BC = 35;
    b->FontSize = 10;
    b->Bold = false;
    b->TextColor = qRgb(0xFF, 0xFF, 0xFF);
    b->setFocusPolicy(Qt::NoFocus);
    b->SetCaption(caption);
    b->setGeometry(r);
    return b;
}

ParameterLAY* rowControl(QWidget* parent, QRect r, int64_t kind, int64_t parameter, int64_t min, int64_t max,
                         int64_t labelWidth, int64_t align) {
    auto* c = new ParameterLAY(parent);
    c->setGeometry(r);
    c->CntType = kind;
    c->ParamType = parameter;
    c->Min = min;
    c->Max = max;
    c->ValueLabWidth = labelWidth;
    c->Align = align;
    c->HasCaption = true;
    c->HasBevel = false;
    c->SliderColor = qRgb(20, 20, 22);
    return c;
}

LEDClass* led(QWidget* parent, QRect r, int kind, const QString& tip) {
    auto* l = new LEDClass(parent);
    l->Typex = kind;
    l->setGeometry(r);
    l->setToolTip(tip);
    return l;
}

// A page of the page panel: its rows in a scroll area, at their given
// window positions less the panel's top.
QScrollArea* page(QWidget* parent, int contentHeight) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: #191A1C; }"));
    // Made without a parent because setWidget hands it to the scroll area, which then owns it.
    auto* content = new QWidget;
    // With the horizontal bar switched off the content has to fit, so it is 16 pixels narrower
    // than the window and leaves room for the vertical bar.
    content->setFixedSize(LRARR::kWidth - 16, contentHeight);
    area->setWidget(content);
    return area;
}

} // namespace

QString LRARR::ValueText(const ParameterControl& control, int64_t v) {
    namespace L = LabelFamilies;
    // Domain 99 marks a control whose value is itself a parameter number, as in LabP: it is shown
    // by that parameter's name, or as a number when no name source is registered.
    if (control.Domain == 99) {
        L::Query name;
        name.parameter = v;
        return L::Has(L::kParameterName) ? L::Text(L::kParameterName, name) : QString::number(v);
    }
    // Index is the row and thus the layer, which lets a label depend on the layer as well as on
    // the value. The edited-layer source is preferred; the plain layer labels step in when it is
    // not registered.
    const L::Query q{D::CUR_CHANNEL, control.Index, control.ParamType, v};
    if (L::Has(L::kEditedLayer))
        return L::Text(L::kEditedLayer, q);
    return L::TextOrNumber(L::kLayer, q);
}

void LRARR::Display(ParameterControl& control, int64_t v) {
    // The label is worked out from v, not from the control, so it can be set before the value and
    // both are drawn together.
    control.ValueLabel = ValueText(control, v);
    control.SetValue(v);
    control.reDraw(false);
}

LRARR& LRARR::instance() {
    if (!s_window)
        s_window = new LRARR();
    return *s_window;
}

bool LRARR::exists() {
    return !s_window.isNull();
}

LRARR::LRARR() {
    SetUpForm(this, QStringLiteral("Untitled"), QSize(kWidth, kHeight),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                  Qt::CustomizeWindowHint);
    setObjectName(QStringLiteral("LRARR"));
    setFocusPolicy(Qt::StrongFocus);
    SetOpenFlag(D::LRARR_Win);
    SetCleanUpName("LRARR");
    GEN_StrLayer_Module::LoadVLYRLabels();

    ButC[0] = pageButton(this, QStringLiteral("Keymaps"), QRect(4, 2, 58, 18));
    ButC[1] = pageButton(this, QStringLiteral("Controls"), QRect(64, 2, 178, 18));
    for (int p = 0; p < 2; ++p)
        connect(ButC[size_t(p)], &Button_Class::Click, this, [this, p] { ButC_Click(p); });

    PageP = new QStackedWidget(this);
    PageP->setGeometry(0, kPageTop, kWidth, kHeight - kPageTop);
    // Bottom edge of the last row, from the same start, spacing and height as the rows made below.
    // fitPages repeats these numbers, so a change to the row geometry has to be made in all three
    // places.
    const int keymapBottom = 56 + Spacer_K * (kRows - 1) + 24 - kPageTop;
    const int controlBottom = 35 + Spacer_Q * (kRows - 1) + 41 - kPageTop;
    Pages[0] = page(PageP, keymapBottom + 8);
    Pages[1] = page(PageP, controlBottom + 8);
    // Until ShowMe counts the rows, every row has room.
    PageP->addWidget(Pages[0]);
    PageP->addWidget(Pages[1]);
    QWidget* keymaps = Pages[0]->widget();
    QWidget* controls = Pages[1]->widget();
    // Positions are written in window coordinates; taking off kPageTop turns them into page
    // coordinates.
    const auto at = [](int left, int top, int w, int h) { return QRect(left, top - kPageTop, w, h); };

    LabP = rowControl(controls, at(8, 35, 150, 19), 0, 0, 0, 500, 130, 2);
    // Makes ValueText show this control's value as a parameter name.
    LabP->Domain = 99;
    LabP->SliderSize = 100;
    // The codes given to watch are decoded in ActiveControl: 100 on for ParK1, 200 on for ParK2,
    // 300 on for ParS, 400 for LabP and 1000 on for ParV.
    watch(LabP, 400);
    connect(LabP, &ParameterControl::ValueChanged, this, [this](int64_t m) { LabP_ValueChanged(m); });
    connect(LabP, &ParameterControl::ShowMenu, this, [this] { LabP_ShowMenu(); });
    connect(LabP, &ParameterControl::Pop_Cnt, this, [this] { LabP->PopCnt(); });
    ST = new QLabel(QStringLiteral("0"), controls);
    ST->setGeometry(at(33, 66, 100, 20));
    ST->setStyleSheet(QStringLiteral("QLabel { color: #FFFF00; background: transparent; }"));

    // Every row is made at once and placed under the one before it.
    for (int i = 0; i < kRows; ++i) {
        const auto s = size_t(i);
        const int k = 56 + Spacer_K * i;
        // The range 0 to 0 is only a start; PrepareMix sets kind, range and look for the parameter
        // shown.
        ParV[s] = rowControl(controls, at(170, 35 + Spacer_Q * i, 150, 41), 3, 0, 0, 0, 100, 0);
        ParV[s]->SliderSize = 100;
        ParV[s]->Index = i;
        ParK1[s] = rowControl(keymaps, at(47, k, 171, 24), 0, 0, 0, 999, 170, 1);
        ParK2[s] = rowControl(keymaps, at(245, k, 171, 24), 0, 1, 0, 999, 170, 1);
        // Appears only for a layer whose parameter 6 is not 0; showKeymapRow decides that.
        ParK2[s]->hide();
        SoloL[s] = led(keymaps, at(26, k + 8, 14, 10), 4, QStringLiteral("Solo Layer"));
        MuteL[s] = led(keymaps, at(8, k + 8, 14, 10), 5, QStringLiteral("Mute Layer"));
        ParS[s] = rowControl(keymaps, at(218, k, 24, 14), 1, 6, 0, 1, 120, 1);
        ParS[s]->setFocusPolicy(Qt::NoFocus);
        for (ParameterLAY* c : {ParK1[s], ParK2[s], ParS[s]})
            c->Index = i;
        watch(ParV[s], 1000 + i);
        watch(ParK1[s], 100 + i);
        watch(ParK2[s], 200 + i);
        watch(ParS[s], 300 + i);

        connect(ParV[s], &ParameterControl::ValueChanged, this,
                [this, i](int64_t v) { ParV_ValueChanged(i, v); });
        connect(ParV[s], &ParameterControl::ShowMenu, this, [this, i] { ParV_ShowMenu(i); });
        connect(ParV[s], &ParameterControl::Pop_Cnt, this, [this, s] { ParV[s]->PopCnt(); });
        // The stereo switch and both keymaps share one handler, told apart by parameter number: 6,
        // 0 and 1.
        connect(ParS[s], &ParameterControl::ValueChanged, this,
                [this, i](int64_t v) { ParKeymap_ValueChanged(i, 6, v); });
        connect(ParK1[s], &ParameterControl::ValueChanged, this,
                [this, i](int64_t v) { ParKeymap_ValueChanged(i, 0, v); });
        connect(ParK2[s], &ParameterControl::ValueChanged, this,
                [this, i](int64_t v) { ParKeymap_ValueChanged(i, 1, v); });
        connect(ParK1[s], &ParameterControl::ShowMenu, this, [this, i] { ParK_ShowMenu(i, 0); });
        connect(ParK2[s], &ParameterControl::ShowMenu, this, [this, i] { ParK_ShowMenu(i, 1); });
        connect(ParK1[s], &ParameterControl::Pop_Cnt, this, [this, s] { ParK1[s]->PopCnt(); });
        connect(ParK2[s], &ParameterControl::Pop_Cnt, this, [this, s] { ParK2[s]->PopCnt(); });
        connect(MuteL[s], &LEDClass::Click, this, [this, i](int64_t v) { MuteL_Click(i, v); });
        connect(SoloL[s], &LEDClass::Click, this, [this, i](int64_t v) { SoloL_Click(i, v); });
    }

    // 0 counts as nothing chosen yet, so the window starts on parameter 76.
    if (PARANO == 0)
        PARANO = 76;
    LabP->PutValue(PARANO);
    for (int i = 0; i < EditObjects::Read().layerCount(m_ref.channel); ++i)
        showKeymapRow(i);
    showSwitches();
    // Last, because the handlers touch the row controls, which must exist by then.
    followModel();
}

void LRARR::watch(QWidget* control, int code) {
    m_codes.insert(control, code);
    control->installEventFilter(this);
}

bool LRARR::eventFilter(QObject* watched, QEvent* event) {
    // The pointer over a row control makes it the one the keys act on; the
    // code stays when the pointer leaves.
    if (event->type() == QEvent::Enter) {
        const auto it = m_codes.constFind(watched);
        if (it != m_codes.constEnd())
            ActCnt = *it;
    }
    // The event is only observed here; the control still gets it.
    return QWidget::eventFilter(watched, event);
}

void LRARR::followModel() {
    auto& hub = ModelNotifications::instance();
    Follow(&hub, &ModelNotifications::layerChanged, [this](int ch, int layer) {
        // Other channels are ignored, and a layer without a row would index past the control
        // arrays.
        if (ch != m_ref.channel || layer < 0 || layer >= kRows)
            return;
        // A whole layer was replaced, so its row is refreshed on both pages.
        showKeymapRow(layer);
        PrepareMix(ch, layer, PARANO);
    });
    Follow(&hub, &ModelNotifications::layerParameterChanged, [this](int ch, int layer, int n) {
        if (ch != m_ref.channel || layer < 0 || layer >= kRows)
            return;
        // These three are what a keymap row shows; 6 also decides whether the second keymap is
        // visible.
        if (n == 0 || n == 1 || n == 6)
            showKeymapRow(layer);
        // The row's range and visibility hang on these as well as on its own value.
        if (n == PARANO || n == 7 || n == 280 || n == 290 || n == 291)
            PrepareMix(ch, layer, PARANO);
    });
    Follow(&hub, &ModelNotifications::programPartChanged,
           [this](int ch, ModelNotifications::ProgramPart part) {
               // A program that arrives may have another number of layers.
               if (ch != m_ref.channel || part != ModelNotifications::ProgramPart::Common)
                   return;
               for (int i = 0; i < kRows; ++i)
                   showKeymapRow(i);
               // The Controls rows are rebuilt too, since a layer may have come or gone, and the
               // page heights follow the new layer count.
               rebuildRows(PARANO);
               fitPages();
           });
    Follow(&hub, &ModelNotifications::layerSoloMuteChanged, [this](int ch) {
        if (ch == m_ref.channel)
            showSwitches();
    });
    // A channel chosen on the main window or by the instrument is the one edited now.
    Follow(&hub, &ModelNotifications::programSelected,
           [this](int, int) { m_ref = EditObjects::CurrentLayer(); });
}

// ---- Showing ---------------------------------------------------------------

void LRARR::ShowMe(int lastRow, int n) {
    // Channel and last row come first: the row and page methods below read both.
    m_ref = EditObjects::CurrentLayer();
    // An index, not a count: 3 shows rows 0 to 3, provided the program has four layers.
    CCount = lastRow;
    for (int i = 0; i < kRows; ++i)
        showKeymapRow(i);
    showSwitches();
    SetParamet(n);
    fitPages();
    show();
    raise();
    activateWindow();
}

// The pages scroll as far as their last shown row.
void LRARR::fitPages() {
    // The smaller of the rows asked for and the layers present: CCount 7 with four layers gives 3.
    // A program without layers gives -1, which the clamp lifts to 0 for the row that always
    // stands.
    const int last =
        std::clamp(std::min(CCount, EditObjects::Read().layerCount(m_ref.channel) - 1), 0, kRows - 1);
    Pages[0]->widget()->setFixedHeight(56 + Spacer_K * last + 24 - kPageTop + 8);
    Pages[1]->widget()->setFixedHeight(35 + Spacer_Q * last + 41 - kPageTop + 8);
}

void LRARR::showKeymapRow(int i) {
    if (i < 0 || i >= kRows)
        return;
    const auto s = size_t(i);
    const LayerIntClass* l = EditObjects::Read().layer(m_ref.channel, i);
    // Row 0 always stands; the others while ShowMe counts them and the program has the layer.
    const bool shown = i == 0 || (i <= CCount && l);
    for (QWidget* w : std::initializer_list<QWidget*>{ParK1[s], ParS[s], MuteL[s], SoloL[s]})
        w->setVisible(shown);
    // Row 0 can be visible without a layer; its controls then keep their values, and only the
    // second keymap is hidden.
    if (!l) {
        ParK2[s]->hide();
        return;
    }
    const int64_t stereo = valueOf(*l, 6);
    Display(*ParS[s], stereo);
    Display(*ParK1[s], valueOf(*l, 0));
    Display(*ParK2[s], valueOf(*l, 1));
    // The value was set above even when hidden, so it is right as soon as stereo is switched on.
    ParK2[s]->setVisible(shown && stereo != 0);
}

void LRARR::showSwitches() {
    const int channel = m_ref.channel;
    // Guards the index into the solo and mute tables; for another channel the LEDs stay as they
    // are.
    if (channel < 0 || channel > 16)
        return;
    for (int j = 0; j < kRows; ++j) {
        SoloL[size_t(j)]->SetValue(Layer_Module::SoloL_ON[size_t(channel)][size_t(j)]);
        MuteL[size_t(j)]->SetValue(Layer_Module::MuteL_ON[size_t(channel)][size_t(j)]);
    }
}

// ---- The Controls rows -----------------------------------------------------

void LRARR::SetParamet(int n) {
    PARANO = n;
    LabP->PutValue(n);
    rebuildRows(n);
}

void LRARR::SetParLayControl(int n) {
    PARANO = n;
    // A parameter without a look of its own keeps the previous kind, bevel and label width.
    // PrepareMix reads these three, so this has to run before the rows are rebuilt.
    if (const auto look = LRARR_Rows::LookOf(n)) {
        CTM = look->kind;
        HB = look->bevel;
        LW = look->width;
    }
    // The page button names the parameter the rows show.
    ButC[1]->SetCaption(GEN_StrLayer_Module::Label(n));
    ButC[1]->reDraw(false);
}

// All rows at once: nothing else runs between two rows, so no row is ever
// shown for another parameter than its neighbours.
void LRARR::rebuildRows(int n) {
    for (int i = 0; i < kRows; ++i)
        PrepareMix(m_ref.channel, i, n);
}

// Fits one row to parameter n and the state of its layer. The row is hidden first and shown only
// on the last line, so each early return leaves it hidden: no such layer, or a parameter that does
// not apply in the layer's effect mode.
void LRARR::PrepareMix(int channel, int i, int n) {
    if (i < 0 || i >= kRows)
        return;
    ParameterLAY& c = *ParV[size_t(i)];
    c.hide();
    c.ParamType = n;
    // Kind before range: a row that was an LED switch takes the new range.
    c.HasBevel = HB;
    c.ValueLabWidth = LW;
    c.CntType = CTM;
    const bool catalogued = n >= 0 && n < GEN_StrLayer_Module::kCatalogueSize;
    // A number outside the catalogue gets the range 0 to 0 rather than an index past the tables.
    c.SetMinMax(catalogued ? GEN_StrLayer_Module::LR_Min[size_t(n)] : 0,
                catalogued ? GEN_StrLayer_Module::LR_Max[size_t(n)] : 0, false);
    c.Init();
    const LayerIntClass* l = EditObjects::Read().layer(channel, i);
    if (!l)
        return;
    const int64_t mode = valueOf(*l, 280);
    if (n == 2 || n == 218) {
        // Both ranges move with parameter 7. With t = 60, parameter 2 runs from -68 to 187 and
        // parameter 218 from -188 to 67, so the difference in the first case and the sum in the
        // second stay within -128 to 127.
        const int64_t t = valueOf(*l, 7);
        if (n == 2)
            c.SetMinMax(t - 128, t + 127, false);
        else
            c.SetMinMax(-128 - t, 127 - t, false);
    } else if (n == 278 || n == 279) {
        // These two apply only while parameter 280 is 1.
        if (mode != 1)
            return;
        // Type 0 gives 0 to 120 and type 1 gives 0 to 100; any other type keeps the catalogue
        // range set above.
        const int64_t type = valueOf(*l, n == 278 ? 290 : 291);
        if (type == 0)
            c.SetMinMax(0, 120, false);
        else if (type == 1)
            c.SetMinMax(0, 100, false);
    } else if (n == 281) {
        // The value is set before the mode test, so a hidden row holds its own layer's value too.
        // The row is shown only while parameter 280 is 2.
        Display(c, valueOf(*l, n));
        if (mode != 2)
            return;
    }
    if (LRARR_Rows::OwnEffectsOnly(n) && mode != 1)
        return;
    // Every row shows its own layer's value, so no row keeps the value of
    // the parameter shown before.
    Display(c, valueOf(*l, n));
    c.show();
}

// Refreshes the value only. Range and visibility stay as PrepareMix left them.
void LRARR::showRowValue(int i) {
    if (const LayerIntClass* l = EditObjects::Read().layer(m_ref.channel, i))
        Display(*ParV[size_t(i)], valueOf(*l, PARANO));
}

// The choosers and the value menu are the layer mixer's, bound by the
// windows that own them; a row whose chooser has no window opens nothing,
// and without a value menu the row's value-entry pop-up stands in.
void LRARR::Showpopup(int n, int i, int x, int y, int64_t v) {
    // 277 and 300 have choosers of their own, which get the row and do their own storing; nothing
    // comes back to apply here.
    if (n == 277) {
        Commands::Run(Commands::Names::LayerInsertChain, m_ref.channel, i, v);
        return;
    }
    if (n == 300) {
        Commands::Run(Commands::Names::LayerAlgorithmBank, i);
        return;
    }
    if (n < 0 || n >= GEN_StrLayer_Module::kCatalogueSize)
        return;
    // Tested before the call, so a missing menu is not mistaken for a dismissed one.
    if (!Commands::IsBound(Commands::Names::LayerValueMenu)) {
        ParV[size_t(i)]->PopCnt();
        return;
    }
    // 999 means no choice, whether the menu was dismissed or the call gave no answer.
    int64_t chosen = 999;
    {
        // The inner block ends the guard as soon as the menu is closed, before the value is
        // stored.
        PromptGuard guard(this);
        chosen = Commands::Call(Commands::Names::LayerValueMenu, i, n, GEN_StrLayer_Module::LR_Min[size_t(n)],
                                GEN_StrLayer_Module::LR_Max[size_t(n)], QPoint(x, y))
                     .value_or(999);
    }
    if (chosen == 999)
        return;
    // While globals are on, the program's ASR 2 and LFO 2 stand for every layer, so a value chosen
    // for a single layer is dropped.
    if (programGlobal(n) && globalsOn(m_ref.channel))
        return;
    apply(n, {m_ref.channel, i}, chosen);
    showRowValue(i);
}

// ---- Handlers --------------------------------------------------------------

void LRARR::ButC_Click(int page) {
    if (page == 0 || page == 1)
        PageP->setCurrentIndex(page);
}

void LRARR::ParV_ValueChanged(int i, int64_t v) {
    const int n = int(ParV[size_t(i)]->ParamType);
    // Parameter 301 is not applied from a value change, only from a menu choice in Showpopup.
    // Program-global parameters are held back while globals are on.
    if (n != 301 && !(programGlobal(n) && globalsOn(m_ref.channel)))
        apply(n, {m_ref.channel, i}, v);
    // The row shows what the layer holds, also when the edit was refused.
    showRowValue(i);
}

void LRARR::ParV_ShowMenu(int i) {
    ParameterLAY& c = *ParV[size_t(i)];
    // A parameter with just the values 0 and 1 needs no menu: the click flips it.
    if (c.Min == 0 && c.Max == 1) {
        apply(int(c.ParamType), {m_ref.channel, i}, c.Value() == 0 ? 1 : 0);
        showRowValue(i);
        return;
    }
    // Left edge of the value label: in a row 150 wide with a label of 100 the menu opens 50 pixels
    // in.
    const QPoint at = c.mapToGlobal(QPoint(int(c.width() - c.ValueLabWidth), 0));
    Showpopup(int(c.ParamType), i, at.x(), at.y(), c.Value());
}

void LRARR::ParKeymap_ValueChanged(int i, int parameter, int64_t v) {
    apply(parameter, {m_ref.channel, i}, v);
    // Reads the whole row back, because a change of parameter 6 also shows or hides the second
    // keymap.
    showKeymapRow(i);
}

void LRARR::ParK_ShowMenu(int i, int slot) {
    ParameterLAY& c = *(slot == 0 ? ParK1 : ParK2)[size_t(i)];
    if (!Commands::IsBound(Commands::Names::LayerKeymapSelector)) {
        // No keymap chooser: the value-entry pop-up lists the keymaps.
        c.PopCnt();
        return;
    }
    PromptGuard guard(this);
    Commands::Run(Commands::Names::LayerKeymapSelector, m_ref.channel, i, slot, c.Value(),
                  c.mapToGlobal(QPoint(c.width(), 0)));
}

void LRARR::LabP_ValueChanged(int64_t m) {
    // Look first, then rows, then the name: the rows are built from the kind, bevel and width set
    // here.
    SetParLayControl(int(m));
    rebuildRows(int(m));
    Display(*LabP, m);
}

void LRARR::LabP_ShowMenu() {
    const QPoint at = LabP->mapToGlobal(QPoint(int(LabP->width() - LabP->ValueLabWidth), 0));
    int m = -1;
    {
        PromptGuard guard(this);
        m = GEN_StrLayer_Module::PopLayParNo(m_ref.channel, 0, at.x(), at.y());
    }
    // A negative number means nothing was chosen, and the rows keep their parameter.
    if (m < 0)
        return;
    LabP_ValueChanged(m);
    ST->setText(QString::number(m));
}

void LRARR::MuteL_Click(int i, int64_t s) {
    // Mute takes the LED value plus one, so 0 is passed as 1 and 1 as 2; solo below takes it
    // unchanged.
    Layer_Module::MuteLayer(m_ref.channel, i, int(s) + 1);
    // The LEDs show the flags, which say what was sent.
    showSwitches();
}

void LRARR::SoloL_Click(int i, int64_t s) {
    Layer_Module::SoloLayer(m_ref.channel, i, int(s));
    showSwitches();
}

// ---- Keys and painting -----------------------------------------------------

ParameterControl* LRARR::ActiveControl() const {
    // Turns the code given to watch back into a control: 103 is ParK1 of row 3, 1012 is ParV of
    // row 12. A code that fits none gives null, which KeyDown has to allow for.
    const int c = ActCnt;
    if (c >= 100 && c < 100 + kRows)
        return ParK1[size_t(c - 100)];
    if (c >= 200 && c < 200 + kRows)
        return ParK2[size_t(c - 200)];
    if (c >= 300 && c < 300 + kRows)
        return ParS[size_t(c - 300)];
    if (c == 400)
        return LabP;
    if (c >= 1000 && c < 1000 + kRows)
        return ParV[size_t(c - 1000)];
    return nullptr;
}

bool LRARR::KeyDown(const QString& key, bool commandKey) {
    // An empty key gives code 0, which falls through to the window manager's handler.
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    ParameterControl* c = ActiveControl();
    switch (code) {
    case 3:
    case 13:
        // The cast of a null control gives null again, so Enter does nothing before the pointer
        // has entered a row.
        if (auto* lay = dynamic_cast<ParameterLAY*>(c))
            lay->PopCnt();
        return false;
    case 27:
        close();
        return false;
    // 28 and 31 step the active control down by one, 29 and 30 step it up. They count as handled
    // even when no control is active.
    case 28:
    case 31:
        if (c)
            c->Increment(-1);
        return true;
    case 29:
    case 30:
        if (c)
            c->Increment(1);
        return true;
    default:
        return Win_Manage_Module::Win_Key_Down(this, 0, 0, key, commandKey);
    }
}

void LRARR::keyPressEvent(QKeyEvent* event) {
    // The close key is dealt with first; once it has been taken, the event goes no further.
    if (CloseKey(this, event))
        return;
    const bool command = event->modifiers() & Qt::ControlModifier;
    KeyDown(Win_Manage_Module::KeyCodeText(*event), command);
}

void LRARR::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The same colour as the scroll areas' style sheet (#191A1C), so the pages blend into the
    // window.
    p.fillRect(rect(), QColor(0x19, 0x1A, 0x1C));
}
