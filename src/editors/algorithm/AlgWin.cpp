/*
 * Builds the algorithm editing window and joins its controls to the edited layer. A control's
 * change goes through edit() to EditPath, which gets showInDiagram to bring the shared diagram up
 * to date, and then the algorithm is asked for again. An algorithmChanged notice for the layer in
 * m_ref leads to showAlgorithm, which refills the controls from the shared diagram while GON keeps
 * the bars from sending. Layout buttons and the paste command send a whole algorithm record
 * through ModelOutbound instead. Showing the window enters algorithm editing with command 6 and
 * closing leaves it with command 8, so the two must stay paired.
 */
#include "editors/algorithm/AlgWin.h"

#include "state/EditorFront.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/algorithm/AlgDiagramPainter.h"
#include "editors/layer/Copy_ModuleBuffers.h"
#include "files/NQ1_File_Module.h"
#include "files/Resource_Data_Module.h"
#include "model/AlgDiagramTables.h"
#include "model/EditObjects.h"
#include "model/EditPath.h"
#include "model/LayerIntClass.h"
#include "model/ModBoxRows.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "params/AlgControl.h"
#include "params/Alg_Fun_Module.h"
#include "platform/Canvas.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/ErrorPolicy.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/UserPrompt.h"
#include "platform/NestedLoop.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/AlgClass.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/values/ButtonInOutClass.h"
#include "ui/widgets/values/Button_Class.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include <functional>

namespace {

// Turns null by itself when the window is deleted, so instance() cannot hand out a dangling
// window.
QPointer<AlgWin> s_window;

constexpr QRgb kBackground = qRgb(0x19, 0x1A, 0x1C);
// Indexed by side, then block. The fifth bar of each side belongs to the output and gets its place
// in the constructor.
constexpr int kBarLeft[2][4] = {{39, 157, 277, 398}, {39, 158, 277, 398}};
constexpr int kCaptionLeft[4] = {37, 158, 277, 398};

// A canvas that paints and takes presses through the window's handlers.
class FormCanvas : public Platform::Canvas {
public:
    using Platform::Canvas::Canvas;
    std::function<void(Graphics&)> paint;
    std::function<void()> pressed;
    std::function<void(int, int)> released;

protected:
    void Event_Paint(Graphics& g) override {
        if (paint)
            paint(g);
    }
    // Without a pressed handler the press is declined, as for the captions and the back panel,
    // which set only paint.
    bool Event_MouseDown(int, int) override {
        if (!pressed)
            return false;
        pressed();
        return true; // the release comes here too
    }
    void Event_MouseUp(int x, int y) override {
        if (released)
            released(x, y);
    }
};

// Gives the picture for layout k, 0 to 7; any other number gives null, which whole() skips.
std::shared_ptr<Picture> layoutPicture(int k) {
    using namespace Pictures;
    switch (k) {
    case 0:
        return AlgBlock1111();
    case 1:
        return AlgBlock211();
    case 2:
        return AlgBlock121();
    case 3:
        return AlgBlock31();
    case 4:
        return AlgBlock112();
    case 5:
        return AlgBlock22();
    case 6:
        return AlgBlock13();
    case 7:
        return AlgBlock4();
    default:
        return nullptr;
    }
}

// Scales the complete picture into the given rectangle; a null picture draws nothing.
void whole(Graphics& g, Picture* p, int x, int y, int w, int h) {
    if (p)
        g.drawPicture(p, x, y, w, h, 0, 0, p->width(), p->height());
}

QLabel* label(QWidget* parent, const QString& text, QRect at) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    QFont f = l->font();
    f.setPixelSize(11);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    return l;
}

// Connection points a block offers to the blocks right of it: one when its NoOuts is 0, otherwise
// two. AlgC_SetEvent adds these up for the bar ranges.
int64_t outputPoints(const AlgControl& alg, int slot) {
    return alg.NoOuts[size_t(slot)] != 0 ? 2 : 1;
}

// The diagram on show takes an accepted edit at once, also where the layer's
// algorithm never arrived; the path keeps it in the layer's own tables.
void showInDiagram(const EditPath::Edit& e) {
    const std::shared_ptr<AlgControl> alg = Alg_Fun_Module::AlgCnt;
    if (!alg)
        return;
    const auto slot = size_t(e.slot);
    // The output mode is kept as the fifth entry of NoIns. A connection slot packs bar and side as
    // i + 5 * side: slot 7 is 7 % 5 = 2 and 7 / 5 = 1, so it writes ConnectIN[2][1].
    switch (EditPath::AlgorithmPart(e.number)) {
    case EditPath::AlgorithmPart::StageInputs:
        alg->NoIns[slot] = e.value;
        break;
    case EditPath::AlgorithmPart::Outputs:
        alg->NoOuts[slot] = e.value;
        break;
    case EditPath::AlgorithmPart::OutputMode:
        alg->NoIns[4] = e.value;
        break;
    case EditPath::AlgorithmPart::Connection:
        alg->ConnectIN[slot % 5][slot / 5] = e.value;
        break;
    }
    alg->SetAlg();
}

// Holds GON for one run; a run inside another leaves it to the outer one.
class FillGuard {
public:
    // The old flag is read before the body sets it. If GON was already true, m_outer is false and
    // the destructor leaves it set, so AlgC_SetEvent running inside showAlgorithm does not end the
    // outer fill early.
    explicit FillGuard(bool& flag) : m_flag(flag), m_outer(!flag) { m_flag = true; }
    ~FillGuard() {
        if (m_outer)
            m_flag = false;
    }

private:
    bool& m_flag;
    bool m_outer;
};

} // namespace

// Makes the window on first use and again after an accepted close, which clears s_window.
AlgWin& AlgWin::instance() {
    if (!s_window)
        s_window = new AlgWin();
    return *s_window;
}

void AlgWin::ShowMe() {
    AlgWin& w = instance();
    w.show();
    w.raise();
    w.activateWindow();
}

void AlgWin::StartUp() {
    Commands::Register(Commands::Names::AlgorithmEditor, nullptr, [] { ShowMe(); });
}

AlgWin::AlgWin() {
    SetUpForm(this, QStringLiteral("Algorithm Edit"), QSize(kWidth, kHeight),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("AlgWin"));
    SetOpenFlag(Declaration_Module::ALG_Win);
    SetCleanUpName("AlgWin");
    SetForgetsEditAddress();
    // The function reads m_ref when a command runs, so copy, paste and write act on the layer
    // edited at that time.
    SetEditOps(Win_Manage_Module::kEditAlgorithm, AlgorithmEditOps([this] { return m_ref; }));
    setFocusPolicy(Qt::StrongFocus);

    auto* back = new FormCanvas(this);
    back->setObjectName(QStringLiteral("Canvas1"));
    back->setGeometry(11, 9, 509, 175);
    // Painted once and held by the paint handler, which keeps the picture alive and only copies it
    // on each repaint.
    auto skin = std::make_shared<Picture>(509, 175);
    Graphics_Module::PunchGroupSkin(*skin);
    back->paint = [skin](Graphics& g) { g.drawPicture(skin.get(), 0, 0); };

    m_alg = new AlgClass(this);
    m_alg->setObjectName(QStringLiteral("AlgC"));
    m_alg->setGeometry(33, 16, 464, 90);
    m_alg->Renderer = &AlgDiagramPainter::Shared;
    connect(m_alg, &AlgClass::SetEvent, this, &AlgWin::AlgC_SetEvent);
    connect(m_alg, &AlgClass::ShowMenu, this, &AlgWin::AlgC_ShowMenu);

    // The eight buttons span the diagram's width: button 7 starts at 33 + 59 * 7 = 446 and ends at
    // 496, one pixel short of the diagram's right edge at 497.
    for (int k = 0; k < 8; ++k) {
        auto* b = new FormCanvas(this);
        b->setObjectName(QStringLiteral("AlgB%1").arg(k));
        b->setGeometry(33 + 59 * k, 113, 50, 16);
        // The pictures are larger than the button: drawn at its size.
        b->paint = [this, k, b](Graphics& g) {
            whole(g, (bDown ? Pictures::AlgBlockDn() : Pictures::AlgBlockUp()).get(), 0, 0, b->width(),
                  b->height());
            // Two pixels are left free on each side, so a 50 by 16 button shows its layout at 46
            // by 12 inside the frame.
            whole(g, layoutPicture(k).get(), 2, 2, b->width() - 4, b->height() - 4);
        };
        b->pressed = [this, k] { AlgB_MouseDown(k); };
        b->released = [this, k](int x, int y) { AlgB_MouseUp(k, x, y); };
        m_layouts[size_t(k)] = b;
    }

    for (int i = 0; i < 4; ++i) {
        // The text is captured by value because the paint handler runs long after this call has
        // returned.
        const auto caption = [this](const QString& text, const QString& name, QRect at) {
            auto* c = new FormCanvas(this);
            c->setObjectName(name);
            c->setGeometry(at);
            c->paint = [text](Graphics& g) {
                g.setForeColor(qRgb(0xFF, 0xFF, 0xFF));
                g.setTextSize(11);
                g.drawString(text, 0, 10);
            };
            return c;
        };
        m_sti[size_t(i)] =
            caption(QStringLiteral("Inputs:"), QStringLiteral("Sti%1").arg(i), {39 + 120 * i, 139, 54, 16});
        m_sto[size_t(i)] =
            caption(QStringLiteral("Outputs:"), QStringLiteral("Sto%1").arg(i), {39 + 120 * i, 159, 54, 16});
        auto* in = new ButtonInOutClass(this);
        in->setObjectName(QStringLiteral("INNO%1").arg(i));
        in->setGeometry(92 + 120 * i, 139, 17, 12);
        connect(in, &ButtonInOutClass::ChangeValue, this, [this, i](int64_t v) { INNO_ChangeValue(i, v); });
        m_inno[size_t(i)] = in;
        auto* out = new ButtonInOutClass(this);
        out->setObjectName(QStringLiteral("OUTNO%1").arg(i));
        out->setGeometry(92 + 120 * i, 159, 17, 12);
        connect(out, &ButtonInOutClass::ChangeValue, this, [this, i](int64_t v) { OUTNO_ChangeValue(i, v); });
        m_outno[size_t(i)] = out;
        m_stc[size_t(i)] = label(this, QStringLiteral("Connections:"), {kCaptionLeft[i], 186, 67, 15});
        m_stc[size_t(i)]->setObjectName(QStringLiteral("Stc%1").arg(i));
    }
    label(this, QStringLiteral("Output Mode:"), {532, 9, 76, 18})->setObjectName(QStringLiteral("Stoc"));
    // The output mode takes the fifth place in m_inno and shares INNO_ChangeValue, which tells it
    // from the block inputs by the index 4.
    auto* mode = new ButtonInOutClass(this);
    mode->setObjectName(QStringLiteral("INNO4"));
    mode->OutMod = true;
    mode->setGeometry(539, 31, 60, 12);
    connect(mode, &ButtonInOutClass::ChangeValue, this, [this](int64_t v) { INNO_ChangeValue(4, v); });
    m_inno[4] = mode;
    label(this, QStringLiteral("Connections:"), {532, 51, 82, 18})->setObjectName(QStringLiteral("StcOut"));

    // Side 0 is the upper row and side 1 the lower. Bars 0 to 3 lie under the blocks, and bar 4
    // stands at the right under the output mode.
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 5; ++i) {
            auto* bar = new QScrollBar(Qt::Horizontal, this);
            bar->setObjectName(QStringLiteral("CSS_%1_%2").arg(side).arg(i));
            bar->setGeometry(i < 4 ? QRect(kBarLeft[side][i], side == 0 ? 211 : 241, 80, 13)
                                   : QRect(530, side == 0 ? 81 : 108, 80, 13));
            // Starting ranges only: AlgC_SetEvent sets new maxima for bars 1 to 4 from the block
            // outputs. Bar 0 keeps 0 to 1, as no block lies left of the first.
            bar->setRange(0, i == 0 ? 1 : 3);
            bar->setSingleStep(1);
            bar->setPageStep(1);
            bar->setTracking(true);
            connect(bar, &QScrollBar::valueChanged, this,
                    [this, side, i](int) { CSS_ValueChanged(side, i); });
            m_css[size_t(side)][size_t(i)] = bar;
        }

    m_ok = new Button_Class(this);
    m_ok->setObjectName(QStringLiteral("ButOK"));
    m_ok->setGeometry(556, 241, 52, 18);
    m_ok->FontSize = 11;
    m_ok->TextColor = 0xFFEFEFEF;
    Global_Module::Set_But_RGB(*m_ok, 5);
    m_ok->SetCaption(QStringLiteral("OK"));
    connect(m_ok, &Button_Class::Click, this, &QWidget::close);

    // The diagram is rebuilt from every decoded algorithm of the window's
    // layer before the window shows it.
    AlgControl::FollowDecodedAlgorithms(this, [this] { return m_ref; });
    Follow(&ModelNotifications::instance(), &ModelNotifications::algorithmChanged,
           [this](int channel, int layer) {
               // Notices for other layers are passed over, since the controls show a single layer.
               if (LayerRef{channel, layer} == m_ref)
                   showAlgorithm();
           });
    // A channel chosen on the main window or by the instrument is the one edited now.
    Follow(&ModelNotifications::instance(), &ModelNotifications::programSelected,
           [this](int, int) { setRef(EditObjects::CurrentLayer()); });
    // What the diagram holds now shows at once.
    if (auto alg = Alg_Fun_Module::AlgCnt; alg && alg->Segments().empty())
        alg->SetAlg();
    // Comes last because it fills the buttons, bars and diagram created above.
    showAlgorithm();
}

// Builds the three commands around a function that names the layer, called anew on each run, so a
// set of commands follows the layer its owner edits. Copy and paste meet only in
// Copy_Module::Copy_Alg, which holds file text and not the bare record.
Win_Manage_Module::EditOps AlgWin::AlgorithmEditOps(std::function<LayerRef()> layer) {
    Win_Manage_Module::EditOps ops;
    ops.copy = [layer] {
        const LayerRef ref = layer();
        const int l = ref.layer;
        // What the diagram shows, also after an edit whose answer has not come.
        const std::optional<QByteArray> record = CurrentAlgorithmRecord(ref.channel, l);
        // On this way out the buffer is not touched, so an earlier copy can still be pasted.
        if (!record) {
            Platform::LogError("AlgWin", "no algorithm of this layer to copy yet; nothing copied");
            Platform::SayWhereTheUserActs(tr("No algorithm of this layer to copy yet: nothing copied."));
            return;
        }
        // The buffer takes the form of an algorithm file: the algorithm and the
        // layer's four modulation boxes.
        NQ1_File_Module::ModBox boxes[4]{};
        // For a channel outside the table the four boxes keep their zero initialisation and the
        // copy still goes ahead.
        if (ref.channel >= 0 && ref.channel < ModToVP_module::kChannels && l < ModToVP_module::kLayers)
            for (int k = 0; k < 4; ++k)
                boxes[k] = ModToVP_module::Box(k)[size_t(ref.channel)][size_t(l)];
        Copy_Module::Copy_Alg =
            NQ1_File_Module::S_Format_nQ1_AlgFun(*record, boxes[0], boxes[1], boxes[2], boxes[3]);
        EditorFront::CameToFront(Win_Manage_Module::kEditAlgorithm);
    };
    ops.paste = [layer] {
        // An empty buffer ends the paste without a word, while a buffer that yields no algorithm
        // is reported to the user below.
        if (Copy_Module::Copy_Alg.isEmpty())
            return;
        // Only the algorithm goes to the layer; the copied modulation boxes stay in the buffer.
        QByteArray algorithm;
        NQ1_File_Module::U_Format_NQ1_Alg(Copy_Module::Copy_Alg, algorithm);
        if (algorithm.isEmpty()) {
            Platform::LogError("AlgWin", "the copied algorithm is not whole; nothing pasted");
            Platform::SayWhereTheUserActs(tr("The copied algorithm is not whole: nothing pasted."));
            return;
        }
        const LayerRef ref = layer();
        ModelOutbound::PartSend send;
        send.part = ModelOutbound::EditPart::Algorithm;
        send.channel = ref.channel;
        send.layer = ref.layer;
        send.data = algorithm;
        send.flag = 1;
        send.apply = true;
        ModelOutbound& out = ModelOutbound::current();
        // Refused while the program arrives: nothing is asked back either.
        if (!out.sendPart(send))
            return;
        out.askPart(ModelOutbound::Part::Algorithm, 0, send.channel, int(send.layer));
    };
    ops.write = [layer] {
        const LayerRef ref = layer();
        Commands::Run(Commands::Names::AlgorithmWriteDialog, ref.channel, ref.layer);
    };
    return ops;
}

// A window can get several show events, for instance when it is restored after being minimised.
// m_entered lets only the first one send the enter command. The layer is taken before that, so the
// command names the current one.
void AlgWin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_entered)
        return;
    m_entered = true;
    setRef(EditObjects::CurrentLayer());
    sendCommand(m_ref, 6);
}

void AlgWin::closeEvent(QCloseEvent* event) {
    // Whatever closes the window, an edited algorithm is offered for writing first.
    if (Edited && Commands::IsBound(Commands::Names::AlgorithmWriteDialog)) {
        // The dialog runs its own loop, in which this window may be deleted. The pointer then
        // turns null, and the copies of m_entered and m_ref stand in for members that no longer
        // exist.
        const QPointer<AlgWin> self(this);
        const bool entered = m_entered;
        const LayerRef ref = m_ref;
        {
            PromptGuard guard(this);
            Commands::Run(Commands::Names::AlgorithmWriteDialog, m_ref.channel, m_ref.layer);
        }
        // The window went while the dialog was up: editing is left all the same.
        if (!self) {
            if (entered) {
                Declaration_Module::ALG_Win = 0;
                sendCommand(ref, 8);
            }
            return;
        }
    }
    // Clearing m_entered makes the leave command go out once per entry, also if a further close
    // event arrives, and lets a later show enter again.
    if (m_entered) {
        m_entered = false;
        Declaration_Module::ALG_Win = 0;
        sendCommand(m_ref, 8);
    }
    QWidget::closeEvent(event);
    // The next opening builds a new window, with fresh state, even before this one is gone.
    if (event->isAccepted() && s_window == this)
        s_window = nullptr;
}

void AlgWin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(kBackground));
}

// The layer is set before the request because askAlgorithm reads m_ref.
void AlgWin::onActivated() {
    setFocus();
    setRef(EditObjects::CurrentLayer());
    askAlgorithm();
}

// Only stores the layer: it neither redraws nor asks for data. A caller that needs the new layer's
// algorithm has to ask for it afterwards, as onActivated does.
void AlgWin::setRef(LayerRef ref) {
    m_ref = ref;
}

// The edit buffer's algorithm of the edited layer, asked for again.
void AlgWin::askAlgorithm() const {
    ModelOutbound::current().askPart(ModelOutbound::Part::Algorithm, 0, m_ref.channel, m_ref.layer);
}

// The close key is looked at first, then codes 28 to 31 are dropped, and whatever typed text is
// left plays the piano. A key without text counts as code 0 and goes on to the last step.
void AlgWin::keyPressEvent(QKeyEvent* event) {
    if (CloseKey(this, event))
        return;
    const QString key = Win_Manage_Module::KeyCodeText(*event);
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (code >= 28 && code <= 31)
        return;
    if (const QString typed = Platform::TypedText(*event); !typed.isEmpty())
        Commands::Run(Commands::Names::PianoPlayKey, typed);
}

// Static and given its layer, so closeEvent can still send the leave command after the window
// itself is gone.
void AlgWin::sendCommand(LayerRef ref, int command) {
    EditPath::Apply({.kind = EditPath::Kind::AlgorithmCommand,
                     .channel = ref.channel,
                     .index = ref.layer,
                     .number = command});
}

// The former value travels in the group field; only connection edits pass one, the others leave it
// 0. showInDiagram goes along so that an accepted edit shows before the instrument's answer.
void AlgWin::edit(int part, int slot, int64_t value, int from) {
    EditPath::Apply({.kind = EditPath::Kind::Algorithm,
                     .channel = m_ref.channel,
                     .index = m_ref.layer,
                     .number = part,
                     .value = value,
                     .group = from,
                     .slot = slot},
                    &showInDiagram);
}

void AlgWin::GETdump() {
    ModelOutbound& out = ModelOutbound::current();
    out.askPart(ModelOutbound::Part::ProgramLayer, 0, m_ref.channel, m_ref.layer);
    out.askPart(ModelOutbound::Part::Algorithm, 0, m_ref.channel, m_ref.layer);
}

void AlgWin::showAlgorithm() {
    const std::shared_ptr<AlgControl> alg = Alg_Fun_Module::AlgCnt;
    if (!alg)
        return;
    // Five values, since the output mode follows the four block inputs at index 4.
    for (int i = 0; i < 5; ++i)
        m_inno[size_t(i)]->SetValue(alg->NoIns[size_t(i)]);
    for (int i = 0; i < 4; ++i)
        m_outno[size_t(i)]->SetValue(alg->NoOuts[size_t(i)]);
    {
        // The bars show the instrument's connections; setting them sends nothing.
        FillGuard fill(GON);
        m_alg->DisplayAlg();
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < 5; ++i) {
                QScrollBar* bar = m_css[size_t(side)][size_t(i)];
                // With its signals blocked the bar cannot reach CSS_ValueChanged, so clamping
                // changes the display alone: a source of 5 on a bar that ends at 3 shows as 3,
                // while ConnectIN keeps 5.
                const QSignalBlocker block(bar);
                bar->setValue(int(std::clamp<int64_t>(alg->ConnectIN[size_t(i)][size_t(side)], bar->minimum(),
                                                      bar->maximum())));
            }
    }
}

// Index 0 to 3 edits the inputs of that block; index 4 edits the output mode and is sent with slot
// 0, as there is just one.
void AlgWin::INNO_ChangeValue(int i, int64_t v) {
    const std::shared_ptr<AlgControl> alg = Alg_Fun_Module::AlgCnt;
    if (!alg || i < 0 || i > 4)
        return;
    Edited = true;
    using P = EditPath::AlgorithmPart;
    edit(int(i < 4 ? P::StageInputs : P::OutputMode), i < 4 ? i : 0, v);
    // Asked for after the edit, so that the controls end up on the instrument's own state and not
    // merely on the value sent.
    askAlgorithm();
}

void AlgWin::OUTNO_ChangeValue(int i, int64_t v) {
    const std::shared_ptr<AlgControl> alg = Alg_Fun_Module::AlgCnt;
    if (!alg || i < 0 || i > 3)
        return;
    // Every change sent makes the algorithm one to offer for writing.
    Edited = true;
    edit(int(EditPath::AlgorithmPart::Outputs), i, v);
    askAlgorithm();
}

void AlgWin::CSS_ValueChanged(int side, int i) {
    const std::shared_ptr<AlgControl> alg = Alg_Fun_Module::AlgCnt;
    if (!alg || side < 0 || side > 1 || i < 0 || i > 4)
        return;
    // Read before edit(), because showInDiagram overwrites this entry when the edit is accepted
    // and the former source would be lost.
    const int64_t old = alg->ConnectIN[size_t(i)][size_t(side)];
    const int64_t now = m_css[size_t(side)][size_t(i)]->value();
    // Lowering a bar's maximum below its value makes Qt move the bar and signal it. A bar at 3
    // whose maximum drops to 2 arrives here with 2, which is written to the diagram so that
    // drawing and bar agree.
    if (GON) {
        // A bar the window sets, or a range it lowers, shows; nothing is edited.
        alg->ConnectIN[size_t(i)][size_t(side)] = now;
        alg->SetAlg();
        m_alg->DisplayAlg();
        return;
    }
    Edited = true;
    // Packed the way showInDiagram unpacks it: bar 2 of side 1 becomes slot 2 + 5 * 1 = 7.
    edit(int(EditPath::AlgorithmPart::Connection), i + 5 * side, now, int(old));
    askAlgorithm();
}

// Fits the controls to the block layout. b1 to b3 tell whether a block begins at places 1 to 3;
// the first place always begins one, so its buttons and upper bar are never hidden here. A place
// without a block of its own loses its buttons, bars and captions.
void AlgWin::AlgC_SetEvent(bool b1, bool b2, bool b3) {
    const std::shared_ptr<AlgControl> alg = Alg_Fun_Module::AlgCnt;
    const bool begins[4] = {true, b1, b2, b3};
    for (int i = 1; i < 4; ++i)
        m_inno[size_t(i)]->setVisible(begins[i]);
    // The new maxima below can move bars, and GON keeps those moves from being sent as edits.
    FillGuard fill(GON);
    for (int i = 1; i < 4; ++i) {
        m_outno[size_t(i)]->setVisible(begins[i]);
        m_css[0][size_t(i)]->setVisible(begins[i]);
    }
    if (!alg)
        return;
    // The lower bar is the source of a second input, so it shows only where NoIns is not 0.
    m_css[1][0]->setVisible(alg->NoIns[0] != 0);
    for (int i = 1; i < 4; ++i)
        m_css[1][size_t(i)]->setVisible(alg->NoIns[size_t(i)] != 0 && begins[i]);
    for (int i = 1; i < 4; ++i) {
        m_sti[size_t(i)]->setVisible(begins[i]);
        m_sto[size_t(i)]->setVisible(begins[i]);
        m_stc[size_t(i)]->setVisible(begins[i]);
    }
    m_css[1][4]->setVisible(alg->NoIns[4] != 0);
    // Stage i's bars reach 1 + the output points of the blocks left of it.
    int64_t d = 1 + outputPoints(*alg, 0);
    // With NoOuts[0] = 0 the first block has one point, d is 1 + 1 = 2, and the bars of place 1
    // run from 0 to 2.
    m_css[0][1]->setMaximum(int(d));
    m_css[1][1]->setMaximum(int(d));
    // Going on from d = 2: if place 1 begins a block with two outputs, the bars of place 2 reach
    // 4. If place 2 begins none, place 3 also stays at 4. If place 3 begins a block with one
    // output, the last round gives the output bars, index 4, a maximum of 5.
    for (int i = 1; i < 4; ++i) {
        if (begins[i])
            d += outputPoints(*alg, i);
        m_css[0][size_t(i + 1)]->setMaximum(int(d));
        m_css[1][size_t(i + 1)]->setMaximum(int(d));
    }
}

void AlgWin::AlgC_ShowMenu(int x, int slot) {
    // The menu follows the given x, but its height is fixed at 20 pixels below the diagram's top
    // edge.
    const QPoint origin = m_alg->mapToGlobal(QPoint(0, 0));
    const QPointer<AlgWin> alive(this); // the menu's loop may close the window
    {
        PromptGuard guard(this);
        Alg_Fun_Module::PopMenuAlgFun(slot, origin.x() + x, origin.y() + 20);
    }
    if (alive)
        GETdump();
}

void AlgWin::AlgB_MouseDown(int k) {
    Edited = true;
    bDown = true;
    m_layouts[size_t(k)]->update();
}

// Picks the S or N set of templates and unpacks the text into a record. The file name serves only
// the messages: layout 3 with setS is algtempS3.nag.
QByteArray AlgWin::LayoutTemplate(int k, bool setS) {
    const QString file = QStringLiteral("algtemp%1%2.nag").arg(setS ? 'S' : 'N').arg(k);
    const QByteArray text = Resource_Data_Module::AlgTemplate(setS, k);
    QByteArray data;
    NQ1_File_Module::U_Format_NQ1_Alg(text, data);
    // A whole record has 29 bytes: 28 below 0x80, as MIDI data bytes must be, and 0xF7, which ends
    // a System Exclusive message. The size is tested first, so back() is not called on an empty
    // array.
    bool good = data.size() == 29 && static_cast<unsigned char>(data.back()) == 0xF7;
    for (int i = 0; good && i + 1 < data.size(); ++i)
        good = static_cast<unsigned char>(data.at(i)) < 0x80;
    if (good)
        return data;
    // Sending nothing would resend the layer's own algorithm as if the layout were taken.
    Platform::LogError("AlgWin", ("layout template " + file.toStdString() + " missing or damaged").c_str());
    Platform::TellUser(Platform::NoWindow, QStringLiteral("The layout template \"%1\" is missing or damaged; the layout was not "
                                      "changed.")
                           .arg(file));
    return {};
}

// The button is released and repainted before any of the checks, so it comes up again also when
// nothing is sent.
void AlgWin::AlgB_MouseUp(int k, int x, int y) {
    bDown = false;
    for (Platform::Canvas* b : m_layouts)
        b->update();
    const Platform::Canvas* b = m_layouts[size_t(k)];
    // The release arrives here even when the mouse has left the button; letting go outside cancels
    // the choice.
    if (x < 0 || x > b->width() || y < 0 || y > b->height())
        return;
    // While the edit path reports this layer's algorithm as waiting, the template is not sent.
    if (EditPath::Waits({.kind = EditPath::Kind::Algorithm, .channel = m_ref.channel, .index = m_ref.layer}))
        return;
    const std::shared_ptr<AlgControl> alg = Alg_Fun_Module::AlgCnt;
    // The output mode on show picks the template set; with no diagram the N set is used.
    const bool setS = alg && alg->NoIns[4] != 0;
    QByteArray data;
    {
        // Guarded because LayoutTemplate may put up a message about a damaged template.
        PromptGuard guard(this);
        data = LayoutTemplate(k, setS);
    }
    // The user has already been told by LayoutTemplate, so this ends quietly.
    if (data.isEmpty())
        return;
    const int channel = m_ref.channel, layer = m_ref.layer;
    ModelOutbound::PartSend send;
    send.part = ModelOutbound::EditPart::Algorithm;
    send.channel = channel;
    send.layer = layer;
    send.data = data;
    send.flag = 1;
    send.apply = true;
    ModelOutbound& out = ModelOutbound::current();
    out.sendPart(send);
    // The instrument's own algorithm, once it has taken the template.
    out.askPart(ModelOutbound::Part::Algorithm, 0, channel, layer);
}
