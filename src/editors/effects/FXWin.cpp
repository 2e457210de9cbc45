/*
 * Runs the effect chain editor as one window that open() points at a chain and that is reused
 * while it exists. Opening shows at once what the edit objects hold, then a one-shot timer starts
 * a read from the instrument. Notifications drive the display: one for the chain sets how many
 * racks are present, one for a box fills its rack, one for a parameter refreshes a single control.
 * The layout must come before the boxes, since a box whose rack is not present only updates the
 * chain map. The shared FXCHANGED flag decides whether closing asks to save.
 */
#include "editors/effects/FXWin.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "model/FXALGModule.h"
#include "model/FXChainClass.h"
#include "editors/effects/FXChainPanel.h"
#include "editors/effects/FXMODWin.h"
#include "editors/effects/FXMore.h"
#include "editors/effects/FXRackCon.h"
#include "model/FX_Alg_Class.h"
#include "editors/effects/FX_menu_Module.h"
#include "editors/effects/New_FXModule.h"
#include "editors/effects/RecFX.h"
#include "midi/ReplyHooks.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/ModelOutbound.h"
#include "params/FX_Fun_Module.h"
#include "params/FX_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/Graphics.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/grids/LscrollClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxVirCan.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "ui/widgets/values/FitLabel.h"
#include "windows/frame/OperationWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace {

// Becomes null by itself when the window is destroyed, so exists() turns false and instance()
// builds a new one.
QPointer<FXWin> s_window;
// Outlives the window, so a context without a chain of its own can return to the chain last edited
// even in a newly built window.
int s_lastChain = 0;

constexpr QRgb kBackground = 0xFF141618;

} // namespace

FXWin& FXWin::instance() {
    if (!s_window)
        s_window = new FXWin();
    return *s_window;
}

bool FXWin::exists() {
    return !s_window.isNull();
}

// Context 503 gives 35 whatever value is; 504 with value 4 gives 4; an unlisted context with
// current 33 stays on 33. The result is not range-checked here, open() does that.
int FXWin::ChainOfContext(int context, int value, int current) {
    switch (context) {
    case 501:
        return 32;
    case 502:
        return 33;
    case 503:
        return 35;
    case 504:
        return value;
    default:
        return current;
    }
}

// The enter command is sent before the window opens, and so ahead of the read that open()
// schedules.
void FXWin::Edit_FXChains(int context, int number) {
    ModelOutbound::current().sendCommand(ModelOutbound::Command::EffectBoxEnter, context, number);
    ShowFXEdit(context, number);
}

void FXWin::ShowFXEdit(int context, int value) {
    instance().open(context, value);
}

void FXWin::StartUp() {
    namespace L = LabelFamilies;
    // The catalogue is looked up at each query rather than captured, so a label asked for without
    // one is empty instead of reaching through a null pointer.
    L::Install(L::kEffectParameterName, [](const L::Query& q) {
        const FX_Alg_Class* catalogue = FXALGModule::FX_Alg_Obj.get();
        return catalogue ? QString::fromLatin1(catalogue->get_Param_Name(q.effect, q.value)).trimmed() : QString();
    });
    L::Install(L::kEffectChainCommon,
               [](const L::Query& q) { return FX_Fun_Module::Let_FXCOM_VALUELAB(q.parameter, q.value); });
    // The layer menus' box copy reads the box of the chain being edited.
    Commands::Register(Commands::Names::EffectsCopyBox, nullptr,
                       [](int box) { FX_menu_Module::CopyBox(ifOpen(), New_FXModule::EditedChain, box); });
}

// Builds the controls once, before a chain is known. What depends on the chain is set by open()
// and OrganizeChain().
FXWin::FXWin() {
    SetUpForm(this, QStringLiteral("Effect Chain"), QSize(kWidth, kHeight),
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setObjectName(QStringLiteral("FXWin"));
    setMinimumSize(600, 200);
    // The largest width is the design width, so the window can only be narrowed, but it can grow
    // in height; resizeEvent() gives the extra height to the racks.
    setMaximumSize(kWidth, 32000);
    SetOpenFlag(Declaration_Module::FXWin_Win);
    SetCleanUpName("FXWin");
    // In front, it owns the Edit menu: the entries of the editor before it go.
    SetEditOps(Win_Manage_Module::kEditEffectChain, {});
    setFocusPolicy(Qt::StrongFocus);

    m_map = new FXChainPanel(this);
    m_map->setObjectName(QStringLiteral("ChainMap"));
    m_map->setGeometry(469, 4, 513, 60);
    connect(m_map, &FXChainPanel::Click, this, [this](int box) { ManageBoxes(box); });

    auto* caption = new QLabel(QStringLiteral("FX Chain:"), this);
    caption->setObjectName(QStringLiteral("StaticText1"));
    caption->setGeometry(9, 18, 58, 20); // 52 pixels cut the colon off
    caption->setStyleSheet(QStringLiteral("color: rgb(206, 206, 206); background: transparent;"));

    m_lcd = new LCDClass(this);
    m_lcd->setObjectName(QStringLiteral("LCD"));
    m_lcd->setGeometry(68, 18, 166, 32);
    m_lcd->Add_Label(0, 0, 280, 20, false, 11, true, qRgb(0xFF, 0xFF, 0xFF));
    m_lcd->Add_Label(3, 13, 87, 15, false, 11, false, qRgb(0xEA, 0xEA, 0xEA));
    // The chain's file menu opens from its name.
    connect(m_lcd, &LCDClass::Click, this, [this](int) {
        // m_chain is read at the click, not when connecting, so the menu acts on the chain open()
        // set last.
        FX_menu_Module::PopFX_ChainFile(this, m_chain, m_lcd->mapToGlobal(QPoint(0, m_lcd->height())));
    });

    struct ButtonRow {
        int index;
        QRect at;
        const char* caption;
        const char* tip;
    };
    static const ButtonRow kButtons[] = {
        {6, {252, 17, 70, 18}, "Modulation", "Show FX Modulation"},
        {7, {324, 17, 56, 18}, "Write", "Save edited FX Chain"},
        {8, {252, 38, 70, 18}, "Receive FX", "Request the current FX Chain data"},
    };
    for (const ButtonRow& row : kButtons) {
        auto* b = new Button_Class(this);
        b->setObjectName(QStringLiteral("ButC%1").arg(row.index));
        b->setGeometry(row.at);
        b->FontSize = 10;
        b->SetCaption(QString::fromLatin1(row.caption));
        b->setToolTip(QString::fromLatin1(row.tip));
        Global_Module::Set_But_RGB(*b, 3);
        const int index = row.index;
        connect(b, &Button_Class::Click, this, [this, index] { Button_Click(index); });
        // Indexes 6 to 8 go to slots 0 to 2, the same shift ButC() applies.
        m_buttons[size_t(row.index - 6)] = b;
    }

    m_dbCnt = new VtxVirCan(this);
    m_dbCnt->setObjectName(QStringLiteral("DbCnt"));
    // Above the rack container, so the knob's value text stays in view.
    m_dbCnt->setGeometry(392, -14, 60, 80);
    m_dbCnt->hide();

    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("FXBC"));
    m_container->setGeometry(4, kContainerTop, 1000, 518);
    for (int i = 0; i < 16; ++i) {
        // m_chain still has its initial value here; open() hands the real chain to every rack
        // through SetChain().
        auto* rack = new FXRackCon(m_container, m_chain, i);
        // Racks not in use are parked above the container's visible area: rack 0 at -2000, rack 15
        // at -500. ManageBoxes() returns them to the same places.
        rack->move(0, i * 100 - 2000);
        rack->hide();
        connect(rack, &FXRackCon::editPressed, this, &FXWin::boxMenu);
        connect(rack, &FXRackCon::selectPressed, this, &FXWin::selectPreset);
        connect(rack, &FXRackCon::morePressed, this, [this](int box) { FXMore::ShowBox(m_chain, box); });
        m_racks[size_t(i)] = rack;
    }
    m_racks[0]->InitializeR();

    // The scroll bar belongs to the window and not to the container, whose right edge lies at
    // 1004, while the bar stands at 1010 and would be clipped inside it.
    m_scroll = new LscrollClass(m_container->parentWidget());
    m_scroll->setObjectName(QStringLiteral("ScrollMe"));
    m_scroll->setGeometry(1010, kContainerTop, 16, 518);
    m_scroll->Max = 13;
    m_scroll->LargeChange = 1;
    m_scroll->hide();
    // The scroll value is the index of the topmost rack, not a pixel position.
    connect(m_scroll, &LscrollClass::Changed, this, [this] { ManageBoxes(int(m_scroll->Value)); });

    m_exit = new Button_Class(this);
    m_exit->setObjectName(QStringLiteral("ExitC"));
    m_exit->setGeometry(916, 592, 52, 18);
    m_exit->FontSize = 11;
    m_exit->SetCaption(QStringLiteral("OK"));
    Global_Module::Set_But_RGB(*m_exit, 5);
    connect(m_exit, &Button_Class::Click, this, [this] { close(); });

    // Starting the timer again while it runs restarts it, so an opening and an instrument's return
    // close together lead to one read, with m_reqByUser as set last. The interval is taken here,
    // so a later change of ReadDelayMs does not affect a window already built.
    m_reqTmr.setSingleShot(true);
    m_reqTmr.setInterval(ReadDelayMs);
    connect(&m_reqTmr, &QTimer::timeout, this, [this] { ReceiveFX(m_reqByUser); });

    m_stat = new FitLabel(this);
    m_stat->setObjectName(QStringLiteral("Stat"));
    m_stat->setGeometry(9, 592, 890, 18); // beside OK, which follows the window's foot
    m_stat->setStyleSheet(QStringLiteral("color: rgb(255, 89, 89); background: transparent;"));

    // These notifications carry the number of the chain concerned, and each handler drops those
    // for a chain other than the one shown.
    auto& hub = ModelNotifications::instance();
    Follow(&hub, &ModelNotifications::effectChainChanged, [this](int chain) { chainArrived(chain); });
    Follow(&hub, &ModelNotifications::effectBoxChanged,
           [this](int chain, int box) { boxArrived(chain, box); });
    Follow(&hub, &ModelNotifications::effectBoxParameterChanged,
           [this](int chain, int box, int parameter) { parameterChanged(chain, box, parameter); });
}

void FXWin::open(int context, int value) {
    // Context 504 passes the caller's value straight through, so the number is limited to the
    // existing edit chains before anything uses it.
    m_chain = ChainRef{std::clamp(ChainOfContext(context, value, s_lastChain), 0, EditObjects::kChains - 1)};
    s_lastChain = m_chain.chain;
    m_context = context;
    // Kept so that messages name the channel the editor was opened on, even if the current channel
    // changes later.
    m_channel = Declaration_Module::CUR_CHANNEL;
    New_FXModule::EditedChain = m_chain;
    for (FXRackCon* rack : m_racks)
        rack->SetChain(m_chain);
    C_Layer = value;
    // Each opening starts as unchanged; closeEvent() asks only if the flag is set after this.
    FX_Module::FXCHANGED = false;
    New_FXModule::BoxOn.fill(true);
    m_dbCnt->hide();
    // The aux chains show their send knob, on the channel being edited.
    if (context == 501 || context == 502) {
        // Context 501 takes the knob from row 86 and 502 from row 87. An empty entry leaves the
        // canvas hidden, as set above.
        const size_t row = context == 501 ? 86 : 87;
        if (VtXVirPRGCont* knob = New_ProgramModule::VTXCOM[row].get()) {
            // The knob keeps the place it has on the program page, which shows it too.
            m_dbCnt->Initialize(knob, Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER);
            m_dbCnt->show();
        }
    }
    // Has to precede show(), because Qt does not apply a change of modality to a window that is
    // already visible.
    setWindowModality(Qt::ApplicationModal);
    show();
    const FX_Alg_Class* catalogue = FXALGModule::FX_Alg_Obj.get();
    if ((!catalogue || !catalogue->Loaded()) && !New_FXModule::CatalogueMissingTold) {
        // Set before the message box runs, so opening the editor again does not repeat the
        // message.
        New_FXModule::CatalogueMissingTold = true;
        PromptGuard guard(this);
        const QStringList damage = catalogue ? catalogue->Damage() : QStringList();
        const QString what =
            damage.isEmpty()
                ? QStringLiteral("The effect algorithm catalogue (FXAlg_Names.bin and the five files beside it) "
                                 "is not in the program's data folder nor its resources folder: the racks show")
                : QStringLiteral("The effect algorithm catalogue is damaged and was not used:\n") +
                      damage.join(QLatin1Char('\n')) + QStringLiteral("\nThe racks show");
        Platform::TellUser(this,
            what + QStringLiteral(
                       " each box's algorithm number without its name and parameter controls. Everything else "
                       "works. To get the catalogue from the instrument, use MIDI > Receive Data > FX Algorithm "
                       "Catalogue, press \"Get Alg Info\", \"Get Alg Param\" and \"Get Preset Name\", each "
                       "until it says \"Done\", then \"Save Alg Info\", \"Save Alg Par\" and \"Save Alg "
                       "Presets\", and start the program again."));
    }
    // What the chain held when last read shows until the instrument answers
    // (and stays, to be edited, while it is off).
    if (const FXChainClass* c = EditObjects::Read().chain(m_chain); c && c->HasChain()) {
        // The boxes are not asked for here, because the timer started below leads to a read of the
        // chain.
        OrganizeChain(int(c->NoOfBoxes), false);
        m_lcd->SetCaption(0, QString::fromLatin1(c->ChainName()), 0, 0);
        // Stored boxes go through the same handler as received ones, so both are shown alike. It
        // needs the racks that OrganizeChain() has just marked as present.
        for (int b = 0; b < c->NoOfBoxes; ++b)
            if (c->HasBox(b))
                boxArrived(m_chain.chain, b);
    }
    raise();
    activateWindow();
    m_reqByUser = true;
    m_reqTmr.start();
}

void FXWin::onInstrumentReturned() {
    // A read already under way is left to finish, and no second one is scheduled.
    if (RecFX::Running())
        return;
    // The return asks by itself: what does not come is said on the line only.
    m_reqByUser = false;
    m_reqTmr.start();
}

void FXWin::ReceiveFX(bool byUser) {
    // A direct call, as from "Receive FX", takes the place of a deferred read still waiting, so
    // the chain is not read twice.
    m_reqTmr.stop();
    // No instrument answers: reading would wait for nothing. The line says
    // at once what the window shows; the instrument's return reads it again.
    if (OperationLine::NoInstrument()) {
        const QString told =
            OperationLine::NotReceivedText(QStringLiteral("%1 was not read: the window shows the editor's.")
                                               .arg(ChainWords(m_context, C_Layer, m_channel)),
                                           QStringLiteral("It is read once the instrument answers."));
        m_stat->setText(told);
        m_stat->setToolTip(told);
        return;
    }
    // The window may be destroyed before Run() returns, so its members are touched only after this
    // pointer is tested. A cancelled read leaves the status line as it was.
    const QPointer<FXWin> self(this);
    const RecFX::Result r =
        RecFX::Run(this, m_chain, RecFX::ReloadSteps(Declaration_Module::CUR_CHANNEL, m_chain));
    if (!self || !s_window || r.outcome == InstrumentOperation::Outcome::Cancelled)
        return;
    if (r.ok()) {
        m_stat->clear();
        return;
    }
    const QString told =
        QStringLiteral("%1 was not read. %2").arg(ChainWords(m_context, C_Layer, m_channel), r.report);
    m_stat->setText(told);
    m_stat->setToolTip(told);
    if (byUser)
        Platform::TellUser(this, told);
}

// Channels and layers count from 0 in the code and from 1 for the user, so channel 0 reads
// "channel 1". The stored chain's number is added only where the program holds an id above 0; a
// layer's chain is named without one.
QString FXWin::ChainWords(int context, int value, int channel) {
    const NQ1ProgClass* p = EditObjects::Read().program(channel);
    const auto stored = [](int64_t id) {
        return id > 0 ? QStringLiteral(" (effect chain %1)").arg(id) : QString();
    };
    switch (context) {
    case 501:
        return QStringLiteral("The Aux 1 chain of channel %1").arg(channel + 1) + stored(p ? p->ID_Aux1 : 0);
    case 502:
        return QStringLiteral("The Aux 2 chain of channel %1").arg(channel + 1) + stored(p ? p->ID_Aux2 : 0);
    case 503:
        return QStringLiteral("The insert chain of channel %1").arg(channel + 1) + stored(p ? p->ID_Insert : 0);
    case 504:
        return QStringLiteral("The insert chain of layer %1 on channel %2").arg(value + 1).arg(channel + 1);
    default:
        return QStringLiteral("The effect chain");
    }
}

// Here OrganizeChain() runs with its default, so the racks are told to ask for their boxes, which
// then come in through boxArrived().
void FXWin::chainArrived(int chain) {
    if (chain != m_chain.chain)
        return;
    const FXChainClass* c = EditObjects::Read().chain(m_chain);
    if (!c)
        return;
    OrganizeChain(int(c->NoOfBoxes));
    m_lcd->SetCaption(0, QString::fromLatin1(c->ChainName()), 0, 0);
}

// Marks the first n racks as present and hides the rest. ManageBoxes() and boxArrived() rely on
// these marks, so this has to run before them whenever the number of boxes changes.
void FXWin::OrganizeChain(int n, bool askBoxes) {
    if (Declaration_Module::FXWin_Win == 0)
        return;
    n = std::clamp(n, 0, 16);
    if (m_map->NoOfFX != n)
        m_map->setChain(n);
    const FXChainClass* c = EditObjects::Read().chain(m_chain);
    for (int i = 0; i < 16; ++i) {
        FXRackCon* rack = m_racks[size_t(i)];
        if (i < n) {
            rack->exists = true;
            rack->InitializeR();
            // Without a chain object the rack is given preset id 0.
            rack->Select_FXPR(c ? c->FXID[size_t(i)] : 0, askBoxes);
        } else {
            rack->exists = false;
            rack->hide();
        }
    }
    // The last box may become the topmost one: 8 boxes give a maximum of 7, an empty chain gives
    // 0.
    m_scroll->Max = std::max(0, n - 1);
    // At the design height the container is 516 pixels high: five racks take 515 and fit, six take
    // 618 and bring up the scroll bar.
    m_scroll->setVisible(m_container->height() < n * kRackPitch);
    if (m_scroll->Value > m_scroll->Max)
        m_scroll->SetPosition(m_scroll->Max, true);
    ManageBoxes(0);
}

// Stacks at most five present racks from first downwards and parks all others. With 8 boxes, first
// = 2 shows boxes 2 to 6 at 0, 103, 206, 309 and 412, while first = 6 shows only boxes 6 and 7.
// The clamp keeps first a valid rack index.
void FXWin::ManageBoxes(int first) {
    first = std::clamp(first, 0, 15);
    int y = 0;
    int shown = 0;
    for (int i = 0; i < 16; ++i) {
        FXRackCon* rack = m_racks[size_t(i)];
        if (i >= first && rack->exists && shown < 5) {
            rack->move(0, y);
            rack->show();
            y += kRackPitch;
            ++shown;
        } else {
            rack->hide();
            rack->move(0, i * 100 - 2000);
        }
    }
    mTopone = first;
}

// Takes the box's data from the edit object, since the notification carries only numbers. The
// range check guards the fixed arrays of 16 used below.
void FXWin::boxArrived(int chain, int box) {
    if (chain != m_chain.chain || box < 0 || box >= 16)
        return;
    const FXChainClass* c = EditObjects::Read().chain(m_chain);
    if (!c)
        return;
    const QString category = QString::fromLatin1(c->AlgCat[size_t(box)]);
    // The caption is stored in the shared array as well as set on the map, so the two have to be
    // changed together.
    FX_Module::ChainMapCaption[size_t(box)] = category;
    m_map->SetCaption(box, category);
    FXRackCon* rack = m_racks[size_t(box)];
    if (rack->exists)
        rack->Select_FX(c->FXAlg[size_t(box)], c->NoOfBoxParam[size_t(box)], c->AlgCat[size_t(box)]);
    // Lays the racks out again from the present top one, so an arriving box does not scroll the
    // view.
    ManageBoxes(mTopone);
}

// Refreshes one control instead of setting the whole rack up again.
void FXWin::parameterChanged(int chain, int box, int parameter) {
    if (chain != m_chain.chain || box < 0 || box >= 16)
        return;
    m_racks[size_t(box)]->RefreshControl(New_FXModule::VTXFXR(box, parameter));
}

void FXWin::Button_Click(int index) {
    switch (index) {
    // The connection is single-shot, so repeated openings do not pile up reads, and queued, so the
    // read starts from the event loop and not inside the closing window's signal.
    case 6:
        // The modulation window reads the chain itself, and again after each box or source change.
        Commands::Run(Commands::Names::EffectsModulation, m_chain.chain, C_Layer);
        // Once it has closed the chain is read again, so the racks mark what the routings now modulate.
        if (FXMODWin::exists())
            connect(
                &FXMODWin::instance(), &QDialog::finished, this, [this] { ReceiveFX(false); },
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        break;
    case 7: {
        // The window may go while the write dialog runs, so the command below is sent only if it
        // is still there.
        QPointer<FXWin> self(this);
        {
            PromptGuard guard(this);
            Commands::Run(Commands::Names::FXChainWriteDialog, int64_t(Declaration_Module::Cur_FXChain),
                          C_Layer, m_lcd->Caption[0].toLatin1(), m_chain.chain);
        }
        // Sent as context 504 whatever context the window was opened with, because 504 takes the
        // chain number itself: for chain 32 the pair is 504, 32.
        if (self)
            ModelOutbound::current().sendCommand(ModelOutbound::Command::EffectBoxEnter, 504, m_chain.chain);
        break;
    }
    case 8:
        // Uses the default byUser, so a failed read is also told in a message box.
        ReceiveFX();
        break;
    default:
        break;
    }
}

// A preset choice changes the box on the instrument, so the chain is read again afterwards. A
// failure of this read appears on the status line only.
void FXWin::selectPreset(int box) {
    Commands::Run(Commands::Names::EffectPresetChooser, m_chain.chain, box);
    if (s_window)
        ReceiveFX(false);
}

void FXWin::boxMenu(int box, QPoint global) {
    // The menu module keeps the box in shared state, which has to be set before the menu opens.
    FX_menu_Module::MyIndex = box;
    // The name is the first caption on the rack's display; a box outside the racks gives an empty
    // one.
    const QString name =
        box >= 0 && box < int(m_racks.size()) ? m_racks[size_t(box)]->LCD().Caption[0] : QString();
    FX_menu_Module::PopUpFXChainBev(this, m_chain, box, global, name);
}

// Called from closeEvent() once nothing can stop the closing any more, so the instrument is not
// told to leave a chain that stays open. The box's detail window goes first, while the chain is
// still entered.
void FXWin::CloseMe() {
    if (FXMore* more = FXMore::ifOpen())
        more->close();
    ModelOutbound::current().sendCommand(ModelOutbound::Command::EffectBoxLeave, m_chain.chain);
}

// An unchanged chain closes without a question. Otherwise "Cancel" or no answer keeps the window,
// "No" closes without writing, and "Yes" closes only if the write has cleared FXCHANGED.
void FXWin::closeEvent(QCloseEvent* event) {
    if (FX_Module::FXCHANGED) {
        using Platform::UserPrompt;
        // "No", "Yes" and "Cancel"; no answer once the window went under the question.
        const std::optional<int> answer = Platform::AskInBox(this, QStringLiteral("Save FX Chain? "), true);
        if (!answer || *answer == UserPrompt::kBoxCancel) {
            event->ignore();
            return;
        }
        // The write dialog can outlast the window; in that case neither members nor the event may
        // be used afterwards.
        QPointer<FXWin> self(this);
        if (*answer == UserPrompt::kBoxYes) {
            {
                PromptGuard guard(this);
                Commands::Run(Commands::Names::FXChainWriteDialog, int64_t(Declaration_Module::Cur_FXChain),
                              C_Layer, m_lcd->Caption[0].toLatin1(), m_chain.chain);
            }
            if (!self)
                return;
            // A write that was cancelled or failed keeps the editor and its edits open.
            if (FX_Module::FXCHANGED) {
                event->ignore();
                return;
            }
        }
    }
    // After "No" the changed flag is still set here; the next open() clears it.
    CloseMe();
    QDialog::closeEvent(event);
}

void FXWin::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and the arrows reach the active control, other keys play notes.
    if (WindowKeys(this, event))
        return;
    QDialog::keyPressEvent(event);
}

// Keeps the foot of the window in place while the racks take the remaining height. At 620 the
// container gets 620 - 30 - 68 - 6 = 516, the scroll bar 500, and "OK" sits at 590. The lower
// limit of 0 prevents negative sizes.
void FXWin::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int h = height();
    m_container->resize(m_container->width(), std::max(0, h - 30 - kContainerTop - 6));
    m_scroll->resize(m_scroll->width(), std::max(0, m_container->height() - 16));
    m_exit->move(m_exit->x(), h - 30);
    if (m_stat)
        m_stat->move(m_stat->x(), h - 28);
}

void FXWin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(kBackground));
}
