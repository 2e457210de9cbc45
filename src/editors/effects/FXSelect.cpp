/*
 * Lets the user pick a stored effect chain for one effect context through a single shared window.
 * ShowMe retargets that window: the context code and channel go into Declaration_Module globals,
 * the layer into C_Layer, and SelectObject reads them back when a row is chosen. The choice then
 * runs through GiveChain to FX_Module::SelectChain, and the box preview is redrawn from the stored
 * object. The list is refilled when stored chains change, and m_filling keeps such refills from
 * counting as choices. Usage pane, library pane and chain editor borrow the same window, so
 * visibility is switched in several places that must agree.
 */
#include "editors/effects/FXSelect.h"

#include "state/Declaration_Module.h"
#include "platform/WaitingCommands.h"
#include "editors/effects/ChooserGrid.h"
#include "editors/effects/FXC_Sort_Module.h"
#include "editors/effects/FXWin.h"
#include "editors/effects/FX_UsageCont.h"
#include "editors/effects/FX_Xat_selector.h"
#include "editors/master/New_MasterModule.h"
#include "files/NQ1Class.h"
#include "windows/frame/LibControl.h"
#include "librarian/ObjectSelect_Module.h"
#include "model/ModelNotifications.h"
#include "model/ObjFXChainClass.h"
#include "params/FX_Module.h"
#include "params/New_ProgramModule.h"
#include "params/New_SetupModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/FitLabel.h"
#include "ui/widgets/values/FxbButtonClass.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"
#include "ui/widgets/virtual/VtxVirCan.h"
#include "ui/widgets/canvas/LCDClass.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// The pointer turns null by itself when the window is destroyed, so exists() needs no reset and
// instance() builds a fresh window on the next call.
QPointer<FXSelect> s_window;

// Null when there is no store yet. A non-null result may still be an unfilled slot, so callers
// that need content also test OK().
const ObjFXChainClass* storedChain(int64_t id) {
    const auto store = Declaration_Module::NQ1OBJ;
    return store ? NQ1Class::At(store->FXXChain, id) : nullptr;
}

// Does not test OK(), unlike the list filling; an absent chain gives an empty name.
QByteArray storedName(int64_t id) {
    const ObjFXChainClass* c = storedChain(id);
    return c ? c->Name() : QByteArray();
}

// The control tables a choice can land in, as raw pointers by parameter number.
struct Tables {
    // The position in each vector is the parameter number, so unset controls must stay in as null
    // entries; skipping one would shift every number after it.
    std::vector<VtXVirPRGCont*> layer, common, multi, master;
    FX_Module::ChainControls controls() const { return {layer, common, multi, master}; }
};

// Built anew for each GiveChain call, so the raw pointers are used only while the controls they
// were taken from are current.
Tables tables() {
    Tables t;
    for (const auto& c : New_ProgramModule::VTXLAY)
        t.layer.push_back(c.get());
    for (const auto& c : New_ProgramModule::VTXCOM)
        t.common.push_back(c.get());
    for (const auto& c : New_SetupModule::MLT_MFX)
        t.multi.push_back(c.get());
    // The upper bound is included: slots 0 to 3200 give 3201 entries, with entry n holding
    // Slot(n).
    for (int n = 0; n <= 3200; ++n)
        t.master.push_back(New_MasterModule::Slot(n));
    return t;
}

// The layer page's insert chain row opens the chooser for its layer.
class LayerChainOwner final : public VtxOwner {
public:
    // The row's present value is handed on as the chain the chooser opens with; calls from rows
    // other than 277 are ignored.
    void ShowMenu(const VtxCall& call, int64_t value, int64_t, int64_t) override {
        if (call.control.xIndex == 277)
            FXSelect::ShowMe(504, int(call.channel), int(call.layer), value);
    }
};

// Has static lifetime because StartUp registers its address, which must stay valid as long as the
// registration does.
LayerChainOwner s_layerChain;

// The contexts whose edit chain the editor opens on: the program and layer
// chains, and any code the chooser has no parameter for.
bool contextEdits(int context) {
    // Codes unknown to TitleOf are recognised by its default title: 601 yields "Multi AUX 1
    // Override" and gets no "EDIT", while an unlisted code yields "Select FX Chain" and does.
    // Rewording the default title in one place only would break this, and giving a code its own
    // title there removes its "EDIT" unless it is also listed here.
    return context == 501 || context == 502 || context == 503 || context == 504 ||
           FXSelect::TitleOf(context, 0, 0) == QStringLiteral("Select FX Chain");
}

} // namespace

FXSelect& FXSelect::instance() {
    if (!s_window)
        s_window = new FXSelect();
    return *s_window;
}

bool FXSelect::exists() {
    return !s_window.isNull();
}

// Channel and layer count from zero and are shown from one, so context 504 with layer 0 reads
// "Layer: 1". The contexts whose title has no number ignore both arguments.
QString FXSelect::TitleOf(int context, int channel, int layer) {
    switch (context) {
    case 504:
        return QStringLiteral("Layer: %1  Select FX Chain for Insert").arg(layer + 1);
    case 503:
        return QStringLiteral("Program Chn: %1  Select FX Chain for Insert").arg(channel + 1);
    case 501:
        return QStringLiteral("Program Chn: %1  Select FX Chain for Aux 1").arg(channel + 1);
    case 502:
        return QStringLiteral("Program Chn: %1  Select FX Chain for Aux 2").arg(channel + 1);
    case 601:
        return QStringLiteral("Multi AUX 1 Override");
    case 602:
        return QStringLiteral("Multi AUX 2 Override");
    case 701:
        return QStringLiteral("Master AUX 1 Override");
    case 702:
        return QStringLiteral("Master AUX 2 Override");
    case 34:
        return QStringLiteral("Select FX Chain for Default Song");
    case 777:
        return QStringLiteral("Select FX Chain for Audio I/O");
    default:
        return QStringLiteral("Select FX Chain");
    }
}

// An already open chooser is reused, so prepare must reset everything that depends on the previous
// context before the window is shown again.
void FXSelect::ShowMe(int context, int channel, int layer, int64_t chain) {
    FXSelect& w = instance();
    w.prepare(context, channel, layer, chain);
    w.setWindowModality(Qt::ApplicationModal);
    w.show();
    w.raise();
    w.activateWindow();
}

void FXSelect::StartUp() {
    Commands::Register(
        Commands::Names::EffectChainChooser, nullptr,
        [](int context, int channel, int layer, int64_t chain) { ShowMe(context, channel, layer, chain); });
    VtxOwners::Register({VtxOwners::Domain::Layer, 363}, &s_layerChain);
    // The layer command carries no context code because it always means 504; the general chooser
    // command passes its own.
    Commands::Register(Commands::Names::LayerInsertChain, nullptr,
                       [](int channel, int layer, int64_t chain) { ShowMe(504, channel, layer, chain); });
    Commands::Register(Commands::Names::EffectChainGive, nullptr, &FXSelect::GiveChain);
}

// The first GridShow_Type call stands last because it writes to both the list and its note, which
// must exist by then.
FXSelect::FXSelect() {
    SetUpForm(this, QStringLiteral("FX Chain Select"), QSize(kWidth, kHeight),
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                  Qt::WindowMaximizeButtonHint);
    setObjectName(QStringLiteral("FXSelect"));
    setMinimumSize(64, 120);
    setMaximumSize(770, 32000);
    SetOpenFlag(Declaration_Module::FXSelect_Win);
    SetCleanUpName("FXSelect");
    SetForgetsEditAddress();
    setFocusPolicy(Qt::StrongFocus);

    auto button = [this](const char* name, QRect at, const char* caption, int kind) {
        return ChooserGrid::MakeButton(this, name, at, QString::fromLatin1(caption), kind);
    };
    m_edit = button("ButEDIT", {223, 22, 95, 18}, "EDIT", 95);
    m_none = button("BFXselnone", {223, 46, 95, 18}, "SELECT NONE", 95);
    m_exit = button("ExitC", {638, 432, 52, 18}, "OK", 5);
    m_use = button("ButUSE", {92, 2, 70, 18}, "Usage", 95);
    // The button stays over the library pane and toggles it.
    m_lib = button("ButLib", {10, 2, 70, 18}, "MANAGER", 93);
    m_lib->TextColor = 0xFFEEC68A;
    m_lib->update();
    if (!Commands::IsBound(Commands::Names::ObjectBrowserPane))
        m_lib->setToolTip(WaitingCommands::WaitingTip(Commands::Names::ObjectBrowserPane.text));
    connect(m_lib, &Button_Class::Click, this, [this] { ShowLib(!LibShown()); });
    // The category filter: the list modes, then one button per category.
    FXC_Sort_Module::Invalidate();
    m_catSel = new FX_Xat_selector(this);
    m_catSel->setGeometry(423, 119, 294, 252);
    connect(m_catSel, &FX_Xat_selector::Action, this, [this](int, const QString& name) { ShowKind(name); });
    // The selector reports an index from zero while the list modes count from one: index 0 gives
    // mode 1, index 2 gives mode 3.
    connect(m_catSel, &FX_Xat_selector::ActionFound, this, [this](int index) { GridShow_Type(index + 1); });
    connect(m_catSel, &FX_Xat_selector::ActionSelnone, this, [this] {
        SelectObject(0);
        close();
    });
    m_usage = new FX_UsageCont(this);
    m_usage->move(427, 0);
    m_usage->hide();
    connect(m_use, &Button_Class::Click, this, [this] { ShowUsage(!Usage); });
    connect(m_usage, &FX_UsageCont::HideMe, this, [this] { ShowUsage(false); });
    connect(m_edit, &Button_Class::Click, this, [this] { edit(); });
    connect(m_none, &Button_Class::Click, this, [this] {
        SelectObject(0);
        close();
    });
    connect(m_exit, &Button_Class::Click, this, [this] { close(); });

    m_lcd = new LCDClass(this);
    m_lcd->setObjectName(QStringLiteral("LCDfxc"));
    m_lcd->setGeometry(2, 24, 209, 20);
    m_lcd->Add_Label(0, 0, 280, 16, false, 12, true, qRgb(0xFF, 0xFF, 0xFF));
    m_lcd->SetCaption(0, QStringLiteral("My Effect"), 0, 0);

    m_list =
        std::make_unique<ChooserGrid::VirtualList>(this, "FXGrid", QRect(2, 46, 209, 404), 48, 0xFF1B155B);
    // m_grid only borrows the grid that m_list holds, so it must not be used once m_list is gone.
    m_grid = &m_list->grid();
    m_grid->iTalk = QStringLiteral("Select Effect");
    // Filling the list can move its selection. Without the m_filling test such a move would be
    // applied to the context as if the user had chosen that chain.
    connect(m_grid, &VtxGridControl::ValueChanged, this, [this](int id, int) {
        // A contextual click opens the chain's copy, paste and delete menu
        // without choosing the chain for the context.
        if (m_filling || id < 0 || m_grid->isContextualClick())
            return;
        SelectObject(id);
        showCurrent(Cur_Obj);
    });
    // Closing is enough here, since the choice was already applied when the selected row changed.
    connect(m_grid, &VtxGridControl::Double_Click, this, [this] { close(); });
    connect(m_grid, &VtxGridControl::Pop, this,
            [this](int id, int, int x, int y) { chainMenu(id, m_grid->mapToGlobal(QPoint(x, y))); });

    for (int i = 0; i < 16; ++i) {
        auto* box = new FxbButtonClass(this);
        box->setObjectName(QStringLiteral("FXBX%1").arg(i));
        // Rows are 22 pixels apart, with one extra pixel from the ninth on: button 7 lies at y 262
        // and button 8 at 285, which sets the two groups of eight apart.
        box->setGeometry(223, 108 + 22 * i + (i >= 8 ? 1 : 0), 185, 20);
        box->hide();
        m_boxes[size_t(i)] = box;
    }

    // An empty list, and a chain's place without boxes, say so.
    const auto note = [this](const char* name, QRect at) {
        auto* label = new FitLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(at);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        // The list note lies over the grid, so it must let mouse clicks through to the rows
        // beneath it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setStyleSheet(QStringLiteral("color: #C0C0C0; background: transparent; font-size: 11px;"));
        label->hide();
        return label;
    };
    m_listNote = note("ListNote", QRect(12, 90, 189, 90));
    m_chainNote = note("ChainNote", QRect(223, 108, 185, 60));

    m_dbCnt = new VtxVirCan(this);
    m_dbCnt->setObjectName(QStringLiteral("DbCnt"));
    m_dbCnt->setGeometry(336, 13, 60, 80);
    m_dbCnt->hide();

    // Refills in the current mode, so a chain that has just been stored, renamed or emptied shows
    // up without the user switching lists.
    Follow(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, [this](int type, int) {
        if (type == ObjFXChainClass::kObjectType)
            GridShow_Type(m_mode);
    });
    // After a transfer of chains the list shows every id, the new ones among them.
    Follow(&ModelNotifications::instance(), &ModelNotifications::objectTransferClosed, [this](int type) {
        if (type == ObjFXChainClass::kObjectType)
            GridShow_Type(3);
    });
    GridShow_Type(1);
}

void FXSelect::chainMenu(int64_t id, QPoint at) {
    if (id < 0)
        return;
    // The menu runs an event loop of its own, during which this window can be destroyed; no member
    // may be touched afterwards until self has been tested.
    QPointer<FXSelect> self(this);
    const ObjFXChainClass* held = storedChain(id);
    // The data is copied by value because the paste may change the stored object in place. The
    // pointer in held is not used after the menu; the chain is looked up again instead.
    const MemoryBlock before = held ? held->DATA : MemoryBlock();
    // A paste may run the transfer window's loop after the menu: the window may go there too.
    const int tag = ObjectSelect_Module::PopSubObjEdit(this, ObjFXChainClass::kObjectType, id, at);
    if (!self || tag < 0)
        return;
    GridShow_Type(m_mode);
    // A chain pasted into this id is the context's choice again; a paste
    // refused (a factory slot, No, no acknowledgement) chooses nothing.
    const ObjFXChainClass* now = storedChain(id);
    // Comparing the bytes is how an accepted paste is told from a refused one. Pasting a chain
    // identical to the one already there therefore leaves the data equal and does not choose it.
    if (tag == 2 && now && now->OK() && !(now->DATA == before))
        SelectObject(id);
}

void FXSelect::prepare(int context, int channel, int layer, int64_t chain) {
    namespace D = Declaration_Module;
    // SelectObject and edit read the channel and context from these globals, and the usage pane
    // reads the chain, so they have to be set before any row can be chosen.
    D::Cur_FXChain = int(chain);
    D::Cur_FXChannel = channel;
    D::Cur_LayerPlus = context;
    C_Layer = layer;
    m_context = context;
    setWindowTitle(TitleOf(context, channel, layer));
    m_edit->setVisible(contextEdits(context));
    // Hidden first because the reused window may still show the knob of an earlier aux context.
    m_dbCnt->hide();
    if (context == 501 || context == 502) {
        // Context 501 takes common control 86 and 502 takes 87; if that control has not been
        // created, the knob stays hidden.
        if (VtXVirPRGCont* knob = New_ProgramModule::VTXCOM[context == 501 ? 86 : 87].get()) {
            // The send of the program the chooser was opened for.
            m_dbCnt->Initialize(knob, channel, 0);
            m_dbCnt->show();
        }
    }
    DisplayBoxes(chain);
    showCurrent(chain);
}

// Shows the number, three spaces and the name; a chain without a stored object shows its number
// alone.
void FXSelect::showCurrent(int64_t id) {
    m_lcd->SetCaption(0, QString::number(id) + QStringLiteral("   ") + QString::fromLatin1(storedName(id)), 0,
                      0);
}

// Lists the ids in the order Get_FXBoxType returns them. m_mode is left alone, so the next refill
// caused by a stored change returns to the last numbered mode.
void FXSelect::ShowKind(const QString& kind) {
    std::vector<ChooserGrid::Row> rows;
    for (int64_t id : FXC_Sort_Module::Get_FXBoxType(kind)) {
        const QByteArray name = storedName(id);
        rows.push_back({id, name, QString::fromLatin1(name)});
    }
    // Must be read before the rows are moved into Fill, after which the vector's content is
    // unspecified.
    const bool none = rows.empty();
    m_filling = true;
    m_list->Fill(std::move(rows), false, kind + QLatin1Char(':'));
    m_filling = false;
    m_listNote->setText(tr("No stored effect chain holds a box of this kind."));
    m_listNote->setVisible(none);
}

void FXSelect::ShowUsage(bool on) {
    Usage = on;
    m_usage->setVisible(on);
    // The usage pane takes the category filter's place.
    m_catSel->setVisible(!on);
    if (on) {
        // The pane lies at the window's right: a narrower window is widened to show it.
        if (width() < kWidth)
            resize(kWidth, height());
        m_usage->DisplayUsage(Declaration_Module::Cur_FXChain);
    }
}

bool FXSelect::LibShown() const {
    return LibControl::ShownIn(this);
}

void FXSelect::ShowLib(bool show) {
    // Has to come first: closing the usage pane makes the category filter visible again, and the
    // loop below then hides it if the library is opening.
    ShowUsage(false);
    const bool aux = m_context == 501 || m_context == 502;
    for (QWidget* w : std::initializer_list<QWidget*>{m_catSel, m_use, m_exit, m_grid, m_lcd, m_none})
        w->setVisible(!show);
    m_edit->setVisible(!show && contextEdits(m_context));
    // Asking for a control as well keeps an aux context whose knob was never initialised from
    // showing an empty one.
    m_dbCnt->setVisible(!show && aux && m_dbCnt->control());
    // The preview stays empty until the next choice.
    for (FxbButtonClass* b : m_boxes)
        b->hide();
    m_lib->TextColor = show ? 0xFFFFFFFF : 0xFFEEC68A;
    m_lib->SetCaption(show ? QStringLiteral("Close") : QStringLiteral("MANAGER"));
    Commands::Run(Commands::Names::ObjectBrowserPane, this, int(ObjFXChainClass::kObjectType), show);
    // Closing the pane causes no real resize, so the layout is redone by hand; the null event
    // tells resizeEvent to skip the base class.
    if (!show)
        resizeEvent(nullptr);
    // The pane covers the window, so the button that closes it must be brought back on top.
    m_lib->raise();
    update();
}

// Modes outside 1 to 3 are clamped, which also keeps the heading index valid: 0 becomes 1 and 9
// becomes 3. Ids start at 1 because 0 stands for no chain.
void FXSelect::GridShow_Type(int mode) {
    m_mode = std::clamp(mode, 1, 3);
    std::vector<ChooserGrid::Row> rows;
    rows.reserve(8191);
    for (int64_t id = 1; id <= 8191; ++id) {
        const ObjFXChainClass* c = storedChain(id);
        const bool ok = c && c->OK();
        // Modes 1 and 2 gather the same rows and differ only in the sort flag given to Fill. Mode
        // 3 adds a blank row for each id without a stored chain, so its list is never empty.
        if (ok || m_mode == 3)
            rows.push_back(
                {id, ok ? c->Name() : QByteArray(), ok ? QString::fromLatin1(c->Name()) : QString()});
    }
    static const char* const kHeadings[] = {"Found:", "Sorted A...Z:", "All FX:"};
    const bool none = rows.empty();
    m_filling = true;
    m_list->Fill(std::move(rows), m_mode == 2, QString::fromLatin1(kHeadings[m_mode - 1]));
    m_filling = false;
    m_listNote->setText(tr("No effect chain received yet: MIDI > Receive Data > FX Chains fills this list from "
                           "the instrument."));
    m_listNote->setVisible(none);
}

// isHidden reflects only the label's own state, so the text is also reported while the whole
// window is not on screen; isVisible would not do that.
QString FXSelect::ListNote() const {
    return m_listNote->isHidden() ? QString() : m_listNote->text();
}

QString FXSelect::ChainNote() const {
    return m_chainNote->isHidden() ? QString() : m_chainNote->text();
}

void FXSelect::GiveChain(int context, int channel, int layer, int64_t id) {
    // An open chooser follows a chain given from elsewhere (the write dialog),
    // before the control's handlers run; a closed one is not created for it.
    if (Declaration_Module::FXSelect_Win > 0 && s_window)
        s_window->Cur_Obj = id;
    // Kept in a named local so that the vectors outlive the SelectChain call, whatever
    // ChainControls keeps of them.
    const Tables t = tables();
    FX_Module::SelectChain(context, channel, layer, id, t.controls());
}

// Zero is a real choice, no chain, and goes through GiveChain like any other id; only negative ids
// are dropped.
void FXSelect::SelectObject(int64_t id) {
    namespace D = Declaration_Module;
    if (id < 0)
        return;
    Cur_Obj = id;
    GiveChain(D::Cur_LayerPlus, D::Cur_FXChannel, C_Layer, id);
    DisplayBoxes(id);
    if (id != 0)
        m_usage->DisplayUsage(D::Cur_FXChain);
}

void FXSelect::DisplayBoxes(int64_t id) {
    // All sixteen are hidden first, so a chain with fewer boxes leaves no buttons of the previous
    // one behind.
    for (FxbButtonClass* b : m_boxes)
        b->hide();
    // Looks the chain up itself instead of using storedChain, because the parsing calls below need
    // an object that is not const.
    ObjFXChainClass* c = id > 0 && Declaration_Module::NQ1OBJ
                             ? NQ1Class::At(Declaration_Module::NQ1OBJ->FXXChain, id)
                             : nullptr;
    m_chainNote->hide();
    if (!c || !c->OK()) {
        m_chainNote->setText(id > 0 ? tr("Chain %1 has not been received from the instrument.").arg(id)
                                    : tr("No chain chosen."));
        m_chainNote->show();
        return;
    }
    // Set_Par_Obj runs before the count is read, and Set_Par_Box(i) before the captions of box i;
    // keep that order when changing the loop.
    c->Set_Par_Obj();
    // The clamp protects m_boxes, which has sixteen entries: a count of 20 shows 16 boxes and a
    // negative one shows none.
    const int n = std::clamp(c->FUN_Box_Count(), 0, 16);
    if (n == 0) {
        m_chainNote->setText(tr("This chain holds no effect box."));
        m_chainNote->show();
    }
    for (int i = 0; i < n; ++i) {
        c->Set_Par_Box(i);
        FxbButtonClass* b = m_boxes[size_t(i)];
        b->SetCaptions(QString::fromLatin1(c->FXBOXNAME(i)).trimmed(),
                       QString::fromLatin1(c->Boxes().AlgCat[size_t(i)]).toUpper().trimmed());
        b->show();
    }
}

void FXSelect::edit() {
    namespace D = Declaration_Module;
    // Hiding comes before the open flag is set, so that nothing done on hiding can leave the flag
    // cleared while the editor is up.
    hide();
    // Hidden behind the editor, the chooser stays open: a chain the editor's
    // write gives to the context moves its current chain.
    D::FXSelect_Win = 1;
    QPointer<FXSelect> self(this);
    FXWin::Edit_FXChains(D::Cur_LayerPlus, C_Layer);
    // The chooser comes back when the editor has closed.
    if (FXWin::exists() && self)
        connect(&FXWin::instance(), &QObject::destroyed, this, [self] {
            if (self)
                self->show();
        });
    else if (self)
        show();
}

void FXSelect::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and the arrows reach the active control, other keys play notes.
    if (WindowKeys(this, event))
        return;
    QDialog::keyPressEvent(event);
}

// Also called directly with a null event from ShowLib, so the event must be tested before use.
void FXSelect::resizeEvent(QResizeEvent* event) {
    if (event)
        QDialog::resizeEvent(event);
    if (LibShown()) {
        Commands::Run(Commands::Names::ObjectBrowserPane, this, int(ObjFXChainClass::kObjectType), true);
        m_lib->raise();
    }
    const int h = height();
    // The grid gets a 24 pixel heading plus whole rows of 20. At height 464, 394 pixels remain,
    // which hold 19 rows: 380 + 24 = 404. The lower limit keeps at least the heading.
    m_grid->resize(m_grid->width(), std::max(24, ((h - 46 - 24) / 20) * 20 + 24));
    m_exit->move(m_exit->x(), h - 36);
    m_usage->resize(m_usage->width(), h);
}

void FXSelect::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(kBackground));
    if (LibShown())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    if (m_dbCnt->isVisible()) {
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        p.setBrush(QColor(0x0D, 0x17, 0x1E));
        // The frame is painted on the window behind the knob, 10 pixels wider on each side: the
        // knob at 336, 13 gets a frame from 326, 3.
        p.drawRoundedRect(m_dbCnt->geometry().adjusted(-10, -10, 10, 10), 5, 5);
    }
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    p.drawText(226, 103, QStringLiteral("Chain:"));
}
