/*
 * Shows the master effect settings: channel allocation, two AUX rows of sixteen send levels and
 * tap switches, two output buttons and the remaining boxes. User changes go through put() to the
 * parameter's control in New_MasterModule, and the display follows from model notifications, so
 * widgets here are views of values kept elsewhere. A whole effects block redraws everything
 * through UpdateAFX, a single change goes through parameterChanged, and both meet in
 * Par_SetValueM, which picks the widget by the control's group. The constructor must have built
 * all widgets before the first UpdateAFX.
 */
#include "editors/master/Master_AFX.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "ui/widgets/virtual/CMN_MSTfxallocCon.h"
#include "editors/master/New_MasterModule.h"
#include "ui/widgets/values/ButtonComClass.h"
#include "model/MasterClass.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/ErrorPolicy.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/ParControlRow.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "windows/frame/OperationWindow.h"
#include "ui/widgets/values/FitLabel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

namespace {

// Becomes null by itself when the window is destroyed, so the next ShowMe() builds a new one.
QPointer<Master_AFX> s_window;

constexpr QRgb kBackground = 0xFF111213;
// The program-common parameters that hold a program's AUX 1 and AUX 2 chains.
constexpr int kProgramAuxChain[2] = {96, 108};
// Index 0 is AUX 1 and index 1 is AUX 2. Column k of a row is parameter base + k, and the same
// base is subtracted to get from a parameter back to its column.
constexpr int kLevelBase[2] = {New_MasterModule::kAux1Level, New_MasterModule::kAux2Level};
constexpr int kPointBase[2] = {New_MasterModule::kAux1Point, New_MasterModule::kAux2Point};

int64_t stored(int param) {
    const MasterClass* m = Declaration_Module::NQ1MASTER.get();
    // Without a master object every value reads as 0, which also leaves the two chain boxes
    // hidden.
    return m ? m->read_Master(param) : 0;
}

QLabel* label(QWidget* parent, const QString& text, QRect at, int points, bool bold) {
    // The parent owns the label and deletes it, so callers need not keep the pointer.
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    f.setBold(bold);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: rgb(215, 215, 215); background: transparent;"));
    return l;
}

// The control keys go to while the pointer is over a control standing for it.
void target(int param) {
    // Row knobs and buttons are real widgets that stand in for a virtual control; passing it a
    // mouse move makes it the one keys act on, as if the pointer were over it.
    if (VtXVirPRGCont* c = New_MasterModule::Slot(param))
        c->EH_MouseMove(0, 0, -1, -1);
}

} // namespace

Master_AFX& Master_AFX::instance() {
    if (!s_window)
        s_window = new Master_AFX();
    return *s_window;
}

void Master_AFX::ShowMe() {
    Master_AFX& w = instance();
    ShowInFront(w);
}

void Master_AFX::StartUp() {
    namespace N = Commands::Names;
    Commands::Register(N::MainEffects, nullptr, [] { ShowMe(); });
    Commands::Register(N::EffectsEffectSettings, nullptr, [] {
        ShowMe();
        return true;
    });
}

Master_AFX::Master_AFX() {
    SetUpForm(this, QStringLiteral("Master FX"), QSize(kWidth, kHeight),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setObjectName(QStringLiteral("Master_AFX"));
    SetOpenFlag(Declaration_Module::Master_AFX_win);
    SetForgetsEditAddress();
    setFocusPolicy(Qt::StrongFocus);

    // The window's own boxes lie on its background.
    m_boxes = new VtxPageHost(this);
    m_boxes->setObjectName(QStringLiteral("Master_AFX_boxes"));
    m_boxes->setGeometry(0, 0, kWidth, kHeight);
    m_boxes->SetBackColor(0xFF141618);
    std::vector<VtXVirPRGCont*> boxes;
    for (int n : kBoxes)
        if (VtXVirPRGCont* c = New_MasterModule::Slot(n))
            boxes.push_back(c);
    // A number without a slot was skipped above, so the page receives no null controls.
    m_boxes->SetControls(std::move(boxes));
    m_boxes->SetContext(0, 0);

    label(this, QStringLiteral("Allocate FX per Channel:"), {13, 3, 264, 16}, 11, false)
        ->setObjectName("ST1");
    m_alloc = new CMN_MSTfxallocCon(this);
    m_alloc->setGeometry(4, 20, CMN_MSTfxallocCon::kWidth, CMN_MSTfxallocCon::kHeight);
    std::vector<VtXVirPRGCont*> switches;
    // Allocation parameters are consecutive, one per channel: k = 0 to 15 stands for channels 1 to
    // 16.
    for (int k = 0; k < 16; ++k)
        if (VtXVirPRGCont* c = New_MasterModule::Slot(New_MasterModule::kAllocation + k))
            switches.push_back(c);
    m_alloc->SetSwitches(std::move(switches));
    m_alloc->SetContext(0, 0);

    label(this, QStringLiteral("AUX 1"), {20, 72, 56, 20}, 12, true)->setObjectName("Aux1Cap");
    label(this, QStringLiteral("AUX 2"), {20, 220, 56, 20}, 12, true)->setObjectName("Aux2Cap");
    buildRow(0);
    // The AUX 2 half repeats the AUX 1 half 148 pixels lower: captions at 72 and 220, rows at 102
    // and 250, output buttons at 77 and 225. Moving one piece means moving its twin.
    buildRow(1);
    for (int i = 0; i < 2; ++i) {
        auto* b = new ButtonComClass(this);
        b->TypeX = 2;
        b->setGeometry(i == 0 ? QRect(466, 77, 34, 11) : QRect(466, 225, 34, 11));
        b->setObjectName(i == 0 ? QStringLiteral("ParO171") : QStringLiteral("ParO173"));
        // Par_SetValueM later finds these buttons by parameter minus 3000: 3171 gives 171, the
        // number in the object name.
        const int param = i == 0 ? 3171 : 3173;
        // param is captured by value, because the loop variable is gone by the time the button is
        // clicked.
        connect(b, &ButtonComClass::ChangeValue, this, [param](int v) { put(param, v); });
        // eventFilter reads this property to learn which parameter the pointer has entered; a
        // button without it would not become the target for keys.
        b->setProperty("param", param);
        b->installEventFilter(this);
        m_outputs[size_t(i)] = b;
    }

    m_exit = new Button_Class(this);
    m_exit->setObjectName(QStringLiteral("ExitC"));
    m_exit->setGeometry(858, 375, 52, 18);
    m_exit->FontSize = 11;
    m_exit->RC = m_exit->GC = m_exit->BC = 35;
    m_exit->TextColor = 0xFFEFEFEF;
    Global_Module::Set_But_RGB(*m_exit, 5);
    m_exit->SetCaption(QStringLiteral("OK"));
    connect(m_exit, &Button_Class::Click, this, &QWidget::close);

    m_note = new FitLabel(this);
    m_note->setObjectName(QStringLiteral("AnswerNote"));
    m_note->setGeometry(13, 375, 830, 20);
    m_note->setStyleSheet(QStringLiteral("color: #F4C060; background: transparent;"));
    m_note->hide();
    // Each activation asks for the block through one wait; the note says when nothing came.
    m_ask = new OperationLine(this, nullptr);
    m_ask->SetOffersAgain(false);
    connect(m_ask, &OperationLine::ended, this, [this](const InstrumentOperation::Result& r) {
        // A finished or cancelled wait clears the note as well; only a timeout leaves one showing.
        const bool timedOut = r.outcome == InstrumentOperation::Outcome::TimedOut;
        m_note->setText(timedOut ? tr("No answer from the instrument: the master effect settings did not arrive")
                                 : QString());
        m_note->setVisible(timedOut);
    });

    Follow(&ModelNotifications::instance(), &ModelNotifications::masterBlockChanged,
           [this](ModelNotifications::MasterBlock block) {
               // The other master blocks carry nothing shown here, so they cause no redraw.
               if (block == ModelNotifications::MasterBlock::Effects)
                   UpdateAFX();
           });
    Follow(&ModelNotifications::instance(), &ModelNotifications::masterParameterChanged,
           [this](int number) { parameterChanged(number); });
    // Fills the fresh widgets from the values already held, so the window is not blank before a
    // block arrives. It has to stay last, as it touches the rows, buttons, boxes and allocation
    // strip.
    UpdateAFX();
}

void Master_AFX::buildRow(int aux) {
    auto* row = new ParControlRow(this);
    row->setObjectName(aux == 0 ? QStringLiteral("ParAux1") : QStringLiteral("ParAux2"));
    row->setGeometry(4, aux == 0 ? 102 : 250, 944, 114);
    row->CntType = 3;
    row->NumbOfControls = 15;
    // The tap buttons below are placed with the same step of 59; change both together or the
    // buttons drift away from their knobs.
    row->Cwspace = 59;
    row->CWidth = 52;
    row->Caption = QStringLiteral("Send");
    // The knobs stop at 24 dB; the parameters behind them take up to 127.
    row->Min = -1;
    row->Max = 120;
    row->ParamType = 3;
    row->CaptionType = 0;
    row->ValueLabWidth = 50;
    row->HasBevel = false;
    row->SliderSize = 100;
    row->SliderColor = qRgb(20, 20, 22);
    row->ifAux = 13;
    row->hasFx = true;
    row->HadTop = true;
    row->HasBottom = true;
    row->AuxNo = aux + 1;
    // Connected ahead of Initialize(), so that a request raised during it would already find this
    // handler. The picture is put straight into the row, filled with the window's background
    // colour to wipe old drawing.
    connect(row, &ParControlRow::MakeEraser, this, [row](int w, int h) {
        auto eraser = std::make_shared<Picture>(w, h);
        Graphics& g = eraser->graphics();
        g.setForeColor(kBackground);
        g.fillRect(0, 0, w, h);
        row->LabP = eraser;
    });
    row->Initialize();
    const int level = kLevelBase[aux];
    // The row reports a column, and level + k turns it into the parameter: column 4 of AUX 1 is
    // kAux1Level + 4. level is a copy, so the handler does not rely on this function's locals.
    connect(row, &ParControlRow::ValueChanged, this,
            [level](int64_t k, int64_t v) { put(level + int(k), v); });
    connect(row, &ParControlRow::Pop_Cnt, this, [level](int64_t k) {
        target(level + int(k));
        // A static flag shared by all virtual controls, set after target() has chosen the control
        // it concerns.
        VtXVirPRGCont::ActiveReady = true;
    });
    // The strip of column k: the AUX chain of the program on channel k + 1.
    connect(row, &ParControlRow::Click_FX, this, [this, aux](int64_t k) {
        // The window may be destroyed while the chooser command runs; the guarded pointer tells
        // whether its members may still be touched afterwards.
        QPointer<Master_AFX> self(this);
        Commands::Run(Commands::Names::EffectChainChooser, aux == 0 ? 501 : 502, int(k), 0, int64_t(0));
        // What the chooser changed shows at once.
        if (self)
            UpdateAFX();
    });
    m_aux[size_t(aux)] = row;
    for (int k = 0; k < 16; ++k) {
        auto* b = new ButtonComClass(row);
        b->TypeX = 3;
        // Coordinates are relative to the row, which is the parent. The last button, k = 15,
        // starts at 9 + 885 = 894 and ends at 928, inside the row's width of 944.
        b->setGeometry(9 + 59 * k, 94, 34, 11);
        const int param = kPointBase[aux] + k;
        b->setProperty("param", param);
        connect(b, &ButtonComClass::ChangeValue, this, [param](int v) { put(param, v); });
        b->installEventFilter(this);
        // Par_SetValueM indexes this table by AUX and column, so the order must match the
        // parameter order from kPointBase.
        m_points[size_t(aux)][size_t(k)] = b;
    }
}

void Master_AFX::put(int param, int64_t value) {
    // The value goes to the virtual control, not to the master object directly; a parameter
    // without a slot is ignored.
    if (VtXVirPRGCont* c = New_MasterModule::Slot(param))
        c->PutValue(0, 0, value);
}

bool Master_AFX::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        // An object that never set the property gives an invalid QVariant, which is why it is
        // tested: toInt() would otherwise yield 0 and target parameter 0.
        const QVariant param = watched->property("param");
        if (param.isValid())
            target(param.toInt());
    }
    // Enter is observed, not consumed, so the button still gets its own hover handling.
    return QWidget::eventFilter(watched, event);
}

void Master_AFX::chainStrips() {
    // Each strip names the AUX chain of the program on its channel.
    for (int aux = 0; aux < 2; ++aux) {
        for (int k = 0; k < 16; ++k)
            m_aux[size_t(aux)]->FXVal[size_t(k)] = New_ProgramModule::PRG_COM(k, kProgramAuxChain[aux]);
        // One redraw after all sixteen values are in, instead of one for each column.
        m_aux[size_t(aux)]->reDraw(false);
    }
}

void Master_AFX::UpdateAFX() {
    // Allocation switches live in their own strip and have a group that Par_SetValueM does not
    // handle, hence the separate call.
    for (int k = 0; k < 16; ++k)
        AllocationChanged(New_MasterModule::kAllocation + k);
    for (int k = 0; k < 16; ++k)
        for (int base : {New_MasterModule::kAux1Point, New_MasterModule::kAux2Point,
                         New_MasterModule::kAux1Level, New_MasterModule::kAux2Level})
            Par_SetValueM(base + k);
    // 3167 and 3169 are the override switches; a nonzero value shows chain box 3162 or 3164
    // respectively, and 0 hides it.
    Par_SetValueM(3167);
    Par_SetVisibleM(3162, stored(3167) != 0);
    Par_SetValueM(3169);
    Par_SetVisibleM(3164, stored(3169) != 0);
    for (int n : {3162, 3164, 3171, 3173, 3174, 3175})
        Par_SetValueM(n);
    // The strips show program data, not master parameters, so the calls above do not cover them;
    // parameterChanged does not refresh them either.
    chainStrips();
}

void Master_AFX::AllocationChanged(int param) {
    m_alloc->Par_SetValueM(New_MasterModule::Slot(param));
}

void Master_AFX::Par_SetValueM(int param) {
    const VtXVirPRGCont* c = New_MasterModule::Slot(param);
    if (!c)
        return;
    const int64_t v = stored(param);
    // The group decides the widget: 13 and 21 are the tap buttons of AUX 1 and AUX 2, 11 and 19
    // their send levels, 25 and 29 the output buttons, 23 and 27 the drawn boxes. Other groups are
    // ignored.
    switch (c->Group) {
    case 13:
    case 21:
        m_points[c->Group == 13 ? 0 : 1][size_t(param - kPointBase[c->Group == 13 ? 0 : 1])]->SetValue(
            int(v));
        break;
    case 11:
    case 19: {
        const int aux = c->Group == 11 ? 0 : 1;
        ParControlRow* row = m_aux[size_t(aux)];
        // A value shown anew even when the row already holds it.
        row->nValue[size_t(param - kLevelBase[aux])] = -999;
        // -999 lies outside the row's range of -1 to 120, so no level within that range can match
        // it and be taken as unchanged.
        row->SetValue(param - kLevelBase[aux], v);
        break;
    }
    case 25:
    case 29:
        ParO(param - 3000).SetValue(int(v));
        break;
    case 23:
    case 27:
        // Boxes take no value here: the page only has to redraw the control.
        m_boxes->RefreshControl(c);
        break;
    default:
        break;
    }
}

void Master_AFX::parameterChanged(int param) {
    const VtXVirPRGCont* c = New_MasterModule::Slot(param);
    if (!c)
        return;
    switch (c->Group) {
    case 7:
        AllocationChanged(param);
        break;
    case 11:
    case 13:
    case 19:
    case 21:
    case 25:
    case 29:
        Par_SetValueM(param);
        break;
    case 23:
    case 27:
        // The switch itself is redrawn first, then the box that depends on it. UpdateAFX applies
        // the same rule for a whole block, so a change to the rule belongs in both places.
        Par_SetValueM(param);
        // The chain box shows while its override is on.
        if (param == 3167)
            Par_SetVisibleM(3162, stored(3167) != 0);
        if (param == 3169)
            Par_SetVisibleM(3164, stored(3169) != 0);
        break;
    default:
        break;
    }
}

void Master_AFX::Par_SetVisibleM(int param, bool visible) {
    VtXVirPRGCont* c = New_MasterModule::Slot(param);
    if (!c)
        return;
    // The flag sits on the control object in New_MasterModule, and the refresh is what makes the
    // change appear on the page.
    c->Visible = visible;
    m_boxes->RefreshControl(c);
}

QString Master_AFX::AnswerNote() const {
    // Also empty while the window is hidden, since isVisible() is false for a child of a hidden
    // window.
    return m_note->isVisible() ? m_note->text() : QString();
}

void Master_AFX::onActivated() {
    setFocus();
    m_note->hide();
    // No instrument answers: there is nothing to wait for.
    if (!Global_Module::offline) {
        m_ask->Cancel();
        ModelOutbound::current().askPart(ModelOutbound::Part::MasterFX, 0, 0);
        return;
    }
    // The operation only sends and waits. The values are shown by the masterBlockChanged handler,
    // and the ended handler does no more than set or clear the note.
    m_ask->Start([] {
        InstrumentOperation::Step step;
        step.send = [] {
            ModelOutbound::current().askPart(ModelOutbound::Part::MasterFX, 0, 0);
            return true;
        };
        step.await = OperationAwait::OfMaster(ModelNotifications::MasterBlock::Effects);
        step.waitsFor = QStringLiteral("the master effect settings");
        return std::vector<InstrumentOperation::Step>{step};
    });
}

void Master_AFX::keyPressEvent(QKeyEvent* event) {
    // Tested before CloseKey(), so Escape during a wait never reaches the closing logic; with no
    // wait running it goes there like any other key.
    if (event->key() == Qt::Key_Escape && m_ask->Running()) {
        m_ask->Cancel(); // the wait goes, the window stays
        return;
    }
    if (CloseKey(this, event))
        return;
    const QString key = Win_Manage_Module::KeyCodeText(*event);
    if (!Win_Manage_Module::Win_Key_Down(this, 0, 0, key, event->modifiers().testFlag(Qt::ControlModifier)))
        QWidget::keyPressEvent(event);
}
