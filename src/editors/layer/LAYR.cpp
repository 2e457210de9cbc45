/*
 * Runs the one window that edits a layer of the current channel's program. Control enters through
 * Edit_ChannelLayer, the layer switch, model notifications or window activation. The paths that
 * change the layer set m_ref through setRef, which passes it to the header panel and both pages.
 * UpdateLR then reads the edit program and redraws the caption, key range, LEDs and pages.
 * Requests to the instrument go out apart from the redraw, through ModelOutbound or a deferred
 * ask. The current channel and layer in Declaration_Module are shared with other windows, so the
 * reference is taken afresh whenever this window is shown or activated.
 */
#include "editors/layer/LAYR.h"

#include "librarian/CommandModule.h"
#include "librarian/Menu_Module.h"
#include "state/MacModule.h"

#include "editors/layer/LayerContainer.h"
#include "editors/layer/Layer_Menu_Module.h"
#include "editors/layer/Layer_Module.h"
#include "editors/layer/fm/fmContainer.h"
#include "editors/layer/panels/LRC_Panel.h"
#include "model/ChannelPrograms.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "platform/Picture.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/KeyZoneClass.h"
#include "ui/widgets/grids/LscrollClass.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/JustCont.h"
#include "ui/widgets/values/LEDClass.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "windows/frame/RenWin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// Becomes null by itself when Qt destroys the window, so exists() then answers false and the next
// instance() builds a new one.
QPointer<LAYR> s_window;

Button_Class* skinned(QWidget* parent, const QString& caption, QRect r) {
    auto* b = new Button_Class(parent);
    b->Style = 100;
    b->FontSize = 10;
    b->Bold = false;
    b->TextColor = qRgb(0xEE, 0xEE, 0xEE);
    b->RC = b->GC = b->BC = 35;
    b->SetCaption(caption);
    b->setGeometry(r);
    return b;
}

// The captions of a standard layer, in the order TabView numbers its tabs. For an FM layer relabel
// replaces entries 3 and 5.
const char* const kTabs[6] = {"KEYMAPS", "OUTPUT", "AMP ENV", "ENV 2-3", "ASR - LFO", "DSP CNTR"};

} // namespace

LAYR& LAYR::instance() {
    if (!s_window)
        s_window = new LAYR();
    return *s_window;
}

bool LAYR::exists() {
    return !s_window.isNull();
}

// m_ref already holds the current layer from its member initializer, so the panel and both pages
// can be constructed with it. Everything is built once and stays for the life of the window; later
// code only shows, hides, moves or relabels.
LAYR::LAYR() {
    SetUpForm(this, QString(), QSize(kWidth, kHeight), Qt::Window);
    setMinimumSize(500, 100);
    setMaximumSize(kWidth, 32000);
    SetOpenFlag(Declaration_Module::LAYR_Win);
    SetCleanUpName("LAYR");
    // The Edit menu copies, pastes and renames the layer on display.
    Win_Manage_Module::EditOps ops;
    // The shared channel and layer are read when the command runs, not captured here, so copy and
    // paste act on whatever layer is current by then. Action 1 copies and 2 pastes.
    ops.copy = [] {
        Layer_Menu_Module::HandlerPopUpLayerEdit(Declaration_Module::CUR_CHANNEL,
                                                 Declaration_Module::CUR_LAYER, 1);
    };
    ops.paste = [] {
        Layer_Menu_Module::HandlerPopUpLayerEdit(Declaration_Module::CUR_CHANNEL,
                                                 Declaration_Module::CUR_LAYER, 2);
    };
    ops.rename = [this] { RenameMe(); };
    SetEditOps(Win_Manage_Module::kEditLayer, ops);
    SetForgetsEditAddress();

    // The header panel lies under every other header control.
    LRC_BAR = new LRC_Panel(LRC_PanelTables::TitleBar, m_ref, this);
    LRC_BAR->Open();
    LRC_BAR->move(2, 6);

    const char* menus[4] = {"File", "Edit", "MIDI", "Write"};
    const int menuLeft[4] = {15, 69, 123, 177};
    // The buttons touch: 15 + 54 = 69 is where the next one starts. The last is a pixel narrower
    // and ends at 177 + 53 = 230.
    for (int i = 0; i < 4; ++i)
        ButL[size_t(i)] = skinned(this, menus[i], QRect(menuLeft[i], 15, i == 3 ? 53 : 54, 20));
    LCD = new QLabel(this);
    LCD->setGeometry(15, 39, 214, 28);
    LCD->setAlignment(Qt::AlignCenter);
    LCD->setStyleSheet(QStringLiteral("QLabel { background: #0B0C0E; color: #FFFFFF; font-size: 14px; }"));
    LCD->setToolTip(QStringLiteral("Click to rename the layer"));
    // A plain label reports no clicks, so its presses are picked up in eventFilter.
    LCD->installEventFilter(this);
    KeyZone = new KeyZoneClass(this);
    KeyZone->ChannelCount = 1;
    KeyZone->Initialize();
    KeyZone->move(258, 15);
    // A child of the strip, so its position counts from the strip's corner: window height 20 less
    // the strip's own top of 15 puts it 5 pixels down.
    ButK = new QLabel(KeyZone);
    // The strip sizes itself to 596 pixels when it opens: a pixel further
    // left, the key-capture button stays whole inside it.
    ButK->setGeometry(KeyZoneClass::kWidth - 26, 20 - 15, 26, 13);
    ButK->setToolTip(QStringLiteral("Set Zone using keyboard keys"));
    setButK(false);
    ButK->installEventFilter(this);
    MuteL = new LEDClass(this);
    MuteL->Typex = 5;
    MuteL->setGeometry(16, 88, 14, 10);
    MuteL->setToolTip(QStringLiteral("Mute Layer"));
    SoloL = new LEDClass(this);
    SoloL->Typex = 4;
    SoloL->setGeometry(39, 88, 14, 10);
    SoloL->setToolTip(QStringLiteral("Solo Layer"));
    SwLayer = new JustCont(this);
    SwLayer->CommandType = 1;
    SwLayer->ValueLabWidth = 80;
    SwLayer->Align = 1;
    SwLayer->setGeometry(69, 85, 90, 20);
    SwLayer->Init();
    // Tabs are 80 pixels apart from 183, so the sixth ends at 183 + 6 * 80 = 663, exactly where
    // the first page button begins.
    for (int i = 0; i < 6; ++i) {
        ButCT[size_t(i)] = skinned(this, kTabs[i], QRect(183 + 80 * i, 85, 80, 20));
        connect(ButCT[size_t(i)], &Button_Class::Click, this, [this, i] { ClickTab(i); });
    }
    const char* pages[3] = {"ALG", "FUNCTIONS", "FM INPUT"};
    for (int i = 0; i < 3; ++i) {
        ButF[size_t(i)] = skinned(this, pages[i], QRect(663 + 80 * i, 85, 80, 20));
        connect(ButF[size_t(i)], &Button_Class::Click, this, [this, i] { ClickPageButton(i); });
    }
    // FM starts false and UpdateLR calls relabel only when that changes, so the header must leave
    // here in its standard state, without the FM INPUT button.
    ButF[2]->hide();
    // The menus open just below their button.
    const std::array<void (*)(QWidget*, int, int, QPoint), 3> menuOf = {
        Layer_Menu_Module::PopUpFile, Layer_Menu_Module::PopUpEdit, Layer_Menu_Module::PopUpMIDI};
    // The menu table is a local array and is captured by value, as the click comes long after the
    // constructor has returned. QRect::bottom is the last row inside the button: top 15 and height
    // 20 give 34, so the menu opens at 35.
    for (int i = 0; i < 3; ++i)
        connect(ButL[size_t(i)], &Button_Class::Click, this, [this, i, menuOf] {
            const QRect r = ButL[size_t(i)]->geometry();
            menuOf[size_t(i)](this, Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER,
                              mapToGlobal(QPoint(r.left(), r.bottom() + 1)));
        });
    // Write stores the channel's edit program through the program write dialog.
    connect(ButL[3], &Button_Class::Click, this, [this] {
        PromptGuard guard(this);
        Commands::Run(Commands::Names::ProgramWrite);
    });
    dral_L = new LayerContainer(m_ref, this);
    dral_L->move(2, kPageTop);
    FMLR = new fmContainer(m_ref, this);
    FMLR->HideMe();

    // The LEDs report the user's click only; the flags decide what they show.
    connect(MuteL, &LEDClass::Click, this, [this](int64_t v) {
        // Mute is passed one higher than the LED's value (0 goes as 1, 1 as 2), while solo is
        // passed as it is. showSwitches then sets both LEDs from the flags, whatever the call made
        // of them.
        Layer_Module::MuteLayer(m_ref.channel, m_ref.layer, int(v) + 1);
        showSwitches();
    });
    connect(SoloL, &LEDClass::Click, this, [this](int64_t v) {
        Layer_Module::SoloLayer(m_ref.channel, m_ref.layer, int(v));
        showSwitches();
    });
    // The switch goes through the command, which asks for the layer (deferred).
    // Edits after a switch go out with their whole address.
    connect(SwLayer, &JustCont::ValueChanged, this, [this](int64_t layer) {
        Edit_ChannelLayer(m_ref.channel, int(layer), false);
        ModelOutbound::current().forgetEditAddress();
    });
    // The two ends of the range are separate parameters: 106 takes ValueL and 107 takes ValueR. If
    // an entry is absent from the table, the edit is dropped.
    connect(KeyZone, &KeyZoneClass::ValueChangedL, this, [this](int row) {
        if (auto& c = New_ProgramModule::VTXLAY[106])
            c->PutValue(m_ref.channel, m_ref.layer, KeyZone->ValueL[size_t(row)]);
    });
    connect(KeyZone, &KeyZoneClass::ValueChangedR, this, [this](int row) {
        if (auto& c = New_ProgramModule::VTXLAY[107])
            c->PutValue(m_ref.channel, m_ref.layer, KeyZone->ValueR[size_t(row)]);
    });

    auto& hub = ModelNotifications::instance();
    Follow(&hub, &ModelNotifications::layerSoloMuteChanged, [this](int ch) {
        if (ch == m_ref.channel)
            showSwitches();
    });
    Follow(&hub, &ModelNotifications::layerChanged, [this](int ch, int layer) {
        if (LayerRef{ch, layer} == m_ref)
            UpdateLR();
    });
    // Refreshes only the control concerned instead of the whole window: the key strip for 106 and
    // 107, the header panel for other numbers.
    Follow(&hub, &ModelNotifications::layerParameterChanged, [this](int ch, int layer, int parameter) {
        if (LayerRef{ch, layer} == m_ref && (parameter == 106 || parameter == 107))
            showKeyRange();
        else if (LayerRef{ch, layer} == m_ref)
            LRC_BAR->Par_SetValueL(parameter);
    });
    // A channel chosen on the main window or by the instrument is the one edited
    // now: shown at once, in front or not, so the page shows what it edits.
    Follow(&hub, &ModelNotifications::programSelected, [this](int, int) {
        const LayerRef now = EditObjects::CurrentLayer();
        if (now == m_ref)
            return;
        // A hidden window takes only the new reference; it is neither redrawn nor given a request.
        if (!isVisible()) {
            setRef(now);
            return;
        }
        // The order matters. Edit_Layer first moves m_ref to the new channel, closeIfLayerGone
        // then judges that channel's layer count, and the layer is asked for only if the window is
        // still there afterwards.
        Edit_Layer(now.layer, false);
        closeIfLayerGone();
        if (isVisible())
            CommandModule::AskDeferred(CommandModule::Deferred::Layer);
    });
    // The channel's program changed under the window (a return, a program
    // change): a layer it no longer has is not edited on.
    Follow(&hub, &ModelNotifications::programPartChanged,
           [this](int ch, ModelNotifications::ProgramPart part) {
               if (ch != m_ref.channel || part != ModelNotifications::ProgramPart::Common)
                   return;
               // An organ program is edited in the organ editor, never here.
               if (isVisible() && ch >= 0 && ch <= 15 && Declaration_Module::RQ8_MODE[size_t(ch)]) {
                   close();
                   return;
               }
               closeIfLayerGone();
               showCaption();
           });
    Follow(&hub, &ModelNotifications::programArriving, [this](int ch, int) {
        if (ch == m_ref.channel)
            showCaption();
    });
}

// Layers count from 0, so with a ProgramLayerNo of 3 layers 0 to 2 stay open, while layer 3 closes
// the window with a note about layer 4. While the channel has no program number there is nothing
// to judge by, and the window stays.
void LAYR::closeIfLayerGone() {
    const NQ1ProgClass* p = EditObjects::Read().program(m_ref.channel);
    if (!p || !isVisible() || p->CommonProgram() == NQ1ProgClass::kNoProgram ||
        m_ref.layer < p->ProgramLayerNo)
        return;
    const QString note = tr("Layer %1 closed: program %2 on channel %3 has no layer %1.")
                             .arg(m_ref.layer + 1)
                             .arg(p->CommonProgram())
                             .arg(m_ref.channel + 1);
    // Said once the window has gone, on the one the user is left with.
    close();
    emit ModelNotifications::instance().statusNote(note);
}

// Layer 0 named "Piano" gives "01   Piano". The two digits and three blanks make five characters,
// and RenameMe cuts off exactly five, so the two must change together.
QString LAYR::LayerCaption(int layer, const QByteArray& name) {
    return QString::number(layer + 1).rightJustified(2, QLatin1Char('0')) + QStringLiteral("   ") +
           QString::fromLatin1(name);
}

void LAYR::RenameMe() {
    // The caption without its number and the blanks after it, over the display.
    const QString start = LCD->text().mid(5).trimmed();
    // The pop-up is placed in screen coordinates and given the label's size, so that it covers the
    // name it replaces.
    const QPoint at = LCD->mapToGlobal(QPoint(0, 0));
    RenWin::instance().ShowMe(QStringLiteral("LayerEdit"), m_ref.layer, start, 14, QColor(0x848ADD),
                              QColor(0xFFFFFF), at.x(), at.y(), LCD->width(), LCD->height());
}

// The same tab leads to different views: tab 4 gives 6 on a standard layer and 5 on an FM layer. A
// tab outside 0 to 5 gives view 0.
int LAYR::TabView(int tab, bool fm) {
    static constexpr int standard[6] = {0, 1, 2, 4, 6, 8};
    static constexpr int withFM[6] = {0, 1, 2, 4, 5, 6};
    return tab >= 0 && tab < 6 ? (fm ? withFM : standard)[tab] : 0;
}

// ClickPageButton compares the standard captions "ALG" and "FUNCTIONS" as text, so a change of
// wording here must be made there too.
void LAYR::relabel(bool fm) {
    ButCT[5]->SetCaption(fm ? QStringLiteral("FUNCTIONS") : QStringLiteral("DSP CNTR"));
    ButCT[3]->SetCaption(fm ? QStringLiteral("ENV 2") : QStringLiteral("ENV 2-3"));
    ButF[0]->SetCaption(fm ? QStringLiteral("FM OPER") : QStringLiteral("ALG"));
    ButF[1]->SetCaption(fm ? QStringLiteral("FM LAYER") : QStringLiteral("FUNCTIONS"));
    ButF[2]->setVisible(fm);
}

void LAYR::showCaption() {
    // What the edit program holds is another program's while the channel's arrives: not named as its.
    if (const auto arriving = ChannelPrograms::Arriving(m_ref.channel)) {
        LCD->setText(QString::number(*arriving) + tr("   arriving: edits wait"));
        return;
    }
    // A layer that the program does not hold is shown by its number with an empty name.
    const LayerIntClass* l = EditObjects::Read().layer(m_ref);
    LCD->setText(LayerCaption(m_ref.layer, l ? l->Layer_Name() : QByteArray()));
}

// The kind of layer is settled before anything is drawn, because the layer page must be switched
// by SetFM before DisplayLayer fills it. A missing program or layer counts as a standard layer.
void LAYR::UpdateLR() {
    const NQ1ProgClass* p = EditObjects::Read().program(m_ref.channel);
    const LayerIntClass* l = EditObjects::Read().layer(m_ref);
    const int layer = m_ref.layer;
    showCaption();
    const bool fm = p && l && p->is_FML(layer);
    if (fm)
        ModelOutbound::current().askPart(ModelOutbound::Part::ProgramFM, 0, m_ref.channel, layer);
    // Done only when the kind changes. ShowDRAL hides the FM page, so running it on each refresh
    // would throw the user off that page whenever the layer is announced as changed.
    if (fm != FM) {
        FM = fm;
        relabel(fm);
        dral_L->SetFM(fm);
        ShowDRAL();
    }
    showKeyRange();
    showSwitches();
    LRC_BAR->update_Group();
    dral_L->DisplayLayer(m_ref.channel, layer);
    if (fm)
        FMLR->Display_FM(layer);
}

// Both pages sit at the same place below the header, so one is hidden before the other is shown.
void LAYR::ShowDRAL() {
    FMLR->HideMe();
    dral_L->move(2, kPageTop);
    dral_L->ShowMe();
}

// Tabs belong to the layer page, so a click also leaves the FM page if that was showing.
void LAYR::ClickTab(int tab) {
    ShowDRAL();
    dral_L->ScrollMe()->SetPosition(TabView(tab, FM), true);
}

// An FM layer goes by the button's index and a standard one by its caption. Button 1, for example,
// scrolls the FM page to position 6 on an FM layer, but the layer page to 11 on a standard one.
void LAYR::ClickPageButton(int index) {
    const QString caption = ButF[size_t(index)]->Caption;
    if (FM) {
        static constexpr int kFmPositions[3] = {0, 6, 7}; // FM OPER, FM LAYER, FM INPUT
        if (index >= 0 && index < 3)
            ShowFM(kFmPositions[index]);
        return;
    }
    ShowDRAL();
    if (caption == QLatin1String("ALG"))
        dral_L->ScrollMe()->SetPosition(9, true);
    else if (caption == QLatin1String("FUNCTIONS"))
        dral_L->ScrollMe()->SetPosition(11, true);
}

void LAYR::ShowFM(int position) {
    dral_L->HideMe();
    FMLR->move(2, kPageTop);
    FMLR->ShowMe();
    FMLR->raise();
    FMLR->ScrollMe()->SetPosition(position, true);
}

void LAYR::Edit_ChannelLayer(int channel, int layer, bool show) {
    namespace D = Declaration_Module;
    if (channel < 0 || channel > 15 || layer < 0 || layer >= NQ1ProgClass::kMaxLayers)
        return;
    if (D::CUR_CHANNEL >= 0 && D::CUR_CHANNEL <= 15 && D::RQ8_MODE[size_t(D::CUR_CHANNEL)]) {
        if (D::LAYR_Win && exists())
            instance().hide();
        return;
    }
    if (D::ALG_Win == 1)
        return;
    if (channel != D::CUR_CHANNEL)
        CommandModule::Select_ProgramChannel(channel);
    // Stored after the channel has been selected, so the layer asked for stands whatever the
    // selection left there.
    D::CUR_LAYER = layer;
    // Without show, a closed editor gets no further than the shared channel and layer. Testing
    // exists() here keeps instance() from creating a window merely to refresh it.
    if (!show && !(D::LAYR_Win && exists()))
        return;
    LAYR& editor = instance();
    editor.Edit_Layer(layer, show);
    if (show) {
        // Its activation asks for the layer and its algorithm.
        editor.raise();
        editor.activateWindow();
        return;
    }
    CommandModule::AskDeferred(CommandModule::Deferred::Layer);
}

// CUR_LAYER is written before CurrentLayer is read back, so that m_ref names the layer asked for.
void LAYR::Edit_Layer(int layer, bool show) {
    Declaration_Module::CUR_LAYER = layer;
    setRef(EditObjects::CurrentLayer());
    if (show)
        this->show();
    setWindowTitle(QStringLiteral("Layer %1").arg(layer + 1));
    // The switch shows the layer now edited, also when another window chose it.
    if (const NQ1ProgClass* p = EditObjects::Read().program(m_ref.channel)) {
        // The switch counts from 0: three layers give 0 to 2, and a count of 0 gives 0 to 0
        // instead of an upper end of -1. The range is set before the value, so the value meets the
        // new program's limits.
        SwLayer->SetMinMax(0, std::max<int64_t>(0, p->ProgramLayerNo - 1), false);
        SwLayer->SetValue(layer);
    }
    UpdateLR();
}

// The header panel and the pages each get their own reference and would edit another layer if
// m_ref were changed alone. Nothing is redrawn here; that is left to the caller.
void LAYR::setRef(LayerRef ref) {
    m_ref = ref;
    if (LRC_BAR)
        LRC_BAR->SetRef(ref);
    if (dral_L)
        dral_L->SetRef(ref);
    if (FMLR)
        FMLR->SetRef(ref);
}

// The range test guards the indexes into the two flag tables. Outside it the LEDs keep what they
// show.
void LAYR::showSwitches() {
    const int ch = m_ref.channel, l = m_ref.layer;
    if (ch < 0 || ch > 16 || l < 0 || l > 31)
        return;
    SoloL->SetValue(Layer_Module::SoloL_ON[size_t(ch)][size_t(l)]);
    MuteL->SetValue(Layer_Module::MuteL_ON[size_t(ch)][size_t(l)]);
}

// The strip has a single row, number 0. Without a layer it keeps its last range.
void LAYR::showKeyRange() {
    if (const LayerIntClass* l = EditObjects::Read().layer(m_ref))
        KeyZone->SetValueLR(0, int(l->DAT_L[107]), int(l->DAT_L[106]));
}

void LAYR::onActivated() {
    setRef(EditObjects::CurrentLayer());
    const int ch = Declaration_Module::CUR_CHANNEL, layer = Declaration_Module::CUR_LAYER;
    // While the algorithm editor is open the activation is turned down before any request goes
    // out.
    if (Declaration_Module::ALG_Win == 1) {
        DeclineActivation();
        return;
    }
    if (ch >= 0 && ch <= 15 && Declaration_Module::RQ8_MODE[size_t(ch)]) {
        hide();
        return;
    }
    setWindowTitle(QStringLiteral("Layer %1").arg(layer + 1));
    ModelOutbound& out = ModelOutbound::current();
    if (const NQ1ProgClass* p = EditObjects::Read().program(m_ref.channel)) {
        SwLayer->SetMinMax(0, std::max<int64_t>(0, p->ProgramLayerNo - 1), false);
        SwLayer->SetValue(layer);
    }
    if (!NoDump) {
        // Nothing has read the channel's program yet (the editor opened
        // first): without its common the layers have no count and every
        // edit would be refused. It is read whole, its layers after it.
        const NQ1ProgClass* p = EditObjects::Read().program(ch);
        if (p && Global_Module::offline && p->DAT_C.size() == 0) {
            if (!p->CommonArriving())
                ChannelPrograms::Follow(ch);
            else // asked before and not come: asked again
                out.askPart(ModelOutbound::Part::ProgramCommon, 0, ch);
        }
        // The layer is left out when its answer is already on the way, by either sign; the
        // algorithm is asked for regardless.
        if (!m_layerOnItsWay && !(p && p->LayerArriving(layer)))
            out.askPart(ModelOutbound::Part::ProgramLayer, 0, ch, layer);
        out.askPart(ModelOutbound::Part::Algorithm, 0, ch, layer);
    }
    showSwitches();
}

void LAYR::onInstrumentReturned() {
    // The return asks the channel's program, and its common's answer asks
    // every layer in its count: a layer on its way is not asked again.
    const int ch = Declaration_Module::CUR_CHANNEL, layer = Declaration_Module::CUR_LAYER;
    const NQ1ProgClass* p = EditObjects::Read().program(ch);
    // Clears the flag when this function ends, whichever of its returns onActivated takes.
    // Otherwise later activations would go on leaving out the layer request.
    struct Held {
        bool& onItsWay;
        ~Held() { onItsWay = false; }
    } held{m_layerOnItsWay};
    // Read before onActivated runs, since that call may itself start requests for the program.
    m_layerOnItsWay = p && p->LayerArriving(layer);
    onActivated();
}

void LAYR::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The current layer may have changed while the window was hidden.
    setRef(EditObjects::CurrentLayer());
}

void LAYR::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x14, 0x16, 0x18));
    // The header panel's glass.
    p.fillRect(QRect(2, 6, 1004, 103), QColor(0x23, 0x25, 0x28));
}

void LAYR::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The window may be as low as 100 pixels, less than the 112 of the header: 100 - 112 = -12 is
    // raised to 0. At the full 740 the page gets 628. The pages are tested because a resize may
    // come before they exist.
    if (dral_L)
        dral_L->resize(LayerContainer::kWidth, std::max(0, height() - kPageTop));
    if (FMLR)
        FMLR->resize(fmContainer::kWidth, std::max(0, height() - kPageTop));
}

void LAYR::setButK(bool down) {
    const auto picture = down ? Pictures::Set_Img_Dn() : Pictures::Set_Img_Up();
    // Without a picture the label is blank but still takes clicks.
    ButK->setPixmap(picture ? QPixmap::fromImage(picture->image()) : QPixmap());
}

bool LAYR::eventFilter(QObject* watched, QEvent* event) {
    // The event type is tested before the cast, which is valid only for mouse events. The press
    // just shows the button down; the release starts the capture, with the strip's present range
    // as its arguments. Returning true keeps both from the label.
    if (watched == ButK &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const bool press = event->type() == QEvent::MouseButtonPress;
        setButK(press);
        if (!press)
            Commands::Run(Commands::Names::CaptureNoteRange, QStringLiteral("Lzone"), m_ref.channel,
                          m_ref.layer, KeyZone->ValueL[0], KeyZone->ValueR[0]);
        return true;
    }
    if (watched == LCD && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        RenameMe();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A right click on the window itself (no control took it): the full-screen menu.
void LAYR::mousePressEvent(QMouseEvent* event) {
    // On a Mac a right click takes the default path below instead.
    if (event->button() == Qt::RightButton && !MacModule::MACX) {
        Menu_Module::PopNAMM(this, event->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(event);
}

void LAYR::keyPressEvent(QKeyEvent* event) {
    if (CloseKey(this, event))
        return;
    // Return, Enter and the arrows go to the active control, other keys play
    // notes from the computer keyboard, as in the program common window.
    const QString key = Win_Manage_Module::KeyCodeText(*event);
    // Handling the key may destroy this window, so the base class is called only if the pointer
    // still holds. A key without a text skips the shared handler and goes straight to the base
    // class.
    const QPointer<LAYR> self(this);
    const bool done =
        !key.isEmpty() &&
        Win_Manage_Module::Win_Key_Down(this, Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER,
                                        key, event->modifiers().testFlag(Qt::ControlModifier));
    if (!done && self)
        QWidget::keyPressEvent(event);
}
