#include "editors/algorithm/AlgBank.h"

#include "state/Declaration_Module.h"
#include "platform/STCollection.h"
#include "state/Win_Manage_Module.h"
#include "editors/algorithm/AlgDiagramPainter.h"
#include "editors/algorithm/AlgWin.h"
#include "editors/algorithm/Alg_Menu_Module.h"
#include "files/NQ1Class.h"
#include "librarian/Property_Module.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/ObjAlgClass.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/PBarClass.h"
#include "ui/widgets/grids/AlgGridClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

QPointer<AlgBank> s_window;

constexpr QRgb kBackground = qRgb(0x19, 0x1A, 0x1C);
constexpr int kAlgorithmParameter = 300;

Button_Class* button(QWidget* parent, const QString& name, const QString& caption, QRect at, int fontSize,
                     int skin) {
    auto* b = new Button_Class(parent);
    b->setObjectName(name);
    b->setGeometry(at);
    b->FontSize = fontSize;
    Global_Module::Set_But_RGB(*b, skin);
    b->SetCaption(caption);
    return b;
}

// The stored record of an algorithm id; empty where none is stored.
QByteArray storedRecord(int id) {
    const auto& store = Declaration_Module::NQ1OBJ;
    if (!store || id < 1)
        return {};
    const ObjAlgClass* alg = NQ1Class::At(store->Alg, id);
    return alg && alg->OK() ? alg->DATA.toByteArray() : QByteArray();
}

} // namespace

AlgBank& AlgBank::instance() {
    if (!s_window)
        s_window = new AlgBank();
    return *s_window;
}

void AlgBank::StartUp() {
    // A layer of the current channel's edit program.
    Commands::Register(Commands::Names::LayerAlgorithmBank, nullptr,
                       [](int layer) { instance().ShowMe({EditObjects::CurrentLayer().channel, layer}); });
}

AlgBank::AlgBank() {
    SetUpForm(this, QStringLiteral("Algorithm Bank"), QSize(kWidth, kHeight),
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("AlgBank"));
    setWindowModality(Qt::ApplicationModal);
    SetOpenFlag(Declaration_Module::ALGBank_Win);
    SetCleanUpName("AlgBank");
    SetForgetsEditAddress();
    SetEditOps(Win_Manage_Module::kEditAlgorithm, AlgWin::AlgorithmEditOps([this] { return m_ref; }));
    setFocusPolicy(Qt::StrongFocus);

    m_file = button(this, QStringLiteral("ButA0"), QStringLiteral("File"), {11, 3, 52, 17}, 10, 95);
    m_midi = button(this, QStringLiteral("ButA2"), QStringLiteral("MIDI"), {208, 3, 95, 17}, 10, 95);
    connect(m_file, &Button_Class::Click, this, [this] { popMenu(0); });
    connect(m_midi, &Button_Class::Click, this, [this] { popMenu(2); });

    m_grid = new AlgGridClass(this);
    m_grid->setObjectName(QStringLiteral("AlgGrid"));
    m_grid->setGeometry(11, 25, 185, 420);
    m_grid->Rows = 8192;
    m_grid->Cols = 2;
    m_grid->RowHeight = 30;
    m_grid->TextSize = 12;
    m_grid->HeadHeight = 0;
    m_grid->StartAlg = 0;
    m_grid->ColorBack = qRgb(0x0F, 0x0F, 0x0F);
    m_grid->ColorFore = qRgb(0x80, 0xFF, 0xFF);
    m_grid->ColorSel = qRgb(0x3E, 0x60, 0x88);
    m_grid->ColorGrid = qRgb(0x4E, 0x4E, 0x4E);
    m_grid->ColorFixBack = qRgb(0x41, 0x41, 0x41);
    m_grid->ColorFixFore = qRgb(0x00, 0xF9, 0xF9);
    m_grid->AlgorithmRecord = &storedRecord;
    m_grid->SetThumbnailRenderer(std::make_unique<AlgThumbnailPainter>());
    m_grid->Open();
    connect(m_grid, &AlgGridClass::ValueChanged, this, &AlgBank::AlgGrid_ValueChanged);

    m_usage = button(this, QStringLiteral("ButU"), QStringLiteral("Usage"), {208, 25, 95, 18}, 10, 95);
    connect(m_usage, &Button_Class::Click, this, &AlgBank::ButU_Click);
    m_reset = button(this, QStringLiteral("ResetB"), QStringLiteral("Refresh"), {251, 55, 52, 18}, 10, 95);
    m_reset->setVisible(false);
    connect(m_reset, &Button_Class::Click, this, &AlgBank::ResetB_Click);
    m_exit = button(this, QStringLiteral("ExitC"), QStringLiteral("OK"), {251, 411, 52, 18}, 11, 5);
    connect(m_exit, &Button_Class::Click, this, &QWidget::close);

    m_caption = new QLabel(QStringLiteral("Alg usage in Program Layers:"), this);
    m_caption->setObjectName(QStringLiteral("StatCap"));
    m_caption->setGeometry(336, 3, 327, 20);
    QFont f = m_caption->font();
    f.setPixelSize(11);
    m_caption->setFont(f);
    m_caption->setStyleSheet(QStringLiteral("color: #EEEEEE; background: transparent;"));
    m_caption->setVisible(false);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("EditF"));
    m_text->setReadOnly(true); // a report: nothing typed there goes anywhere
    m_text->setGeometry(336, 24, 335, 405);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont tf = m_text->font();
    tf.setPixelSize(12);
    m_text->setFont(tf);
    m_text->setStyleSheet(QStringLiteral("color: #F5D20A; background: #323438;"));
    m_text->setVisible(false);
    m_bar = new PBarClass(this);
    m_bar->setObjectName(QStringLiteral("pbAR"));
    m_bar->setGeometry(336, 439, 335, 6);
    m_bar->Multip = 3;
    m_bar->BAckColor = qRgb(0xB7, 0x91, 0x0D);
    m_bar->Forecolor = qRgb(0xE2, 0xB3, 0x10);

    // Stored algorithms received, loaded or deleted show at once.
    Follow(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, [this](int type, int) {
        if (type == ObjAlgClass::kObjectType)
            m_grid->reDraw(false);
    });
}

void AlgBank::ShowMe(LayerRef ref) {
    m_ref = ref;
    setWindowTitle(QStringLiteral("Algorithm Bank (Layer %1)").arg(ref.layer + 1));
    show();
    raise();
    activateWindow();
}

void AlgBank::onActivated() {
    setFocus();
    ModelOutbound::current().askPart(ModelOutbound::Part::Algorithm, 0, m_ref.channel, m_ref.layer);
}

void AlgBank::keyPressEvent(QKeyEvent* event) {
    if (CloseKey(this, event))
        return;
    const QString key = Win_Manage_Module::KeyCodeText(*event);
    if (!Win_Manage_Module::Win_Key_Down(this, 0, 0, key, event->modifiers().testFlag(Qt::ControlModifier)))
        QWidget::keyPressEvent(event);
}

void AlgBank::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(kBackground));
}

void AlgBank::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted() && s_window == this)
        s_window = nullptr;
}

void AlgBank::popMenu(int i) {
    const Button_Class& b = ButA(i);
    const QPoint at = b.mapToGlobal(QPoint(0, b.height()));
    if (i == 0)
        Alg_Menu_Module::PopAlgFile(this, m_ref.channel, m_ref.layer, at.x(), at.y());
    else
        Alg_Menu_Module::PopAlgMidi(this, m_ref.channel, m_ref.layer, at.x(), at.y());
}

void AlgBank::AlgGrid_ValueChanged(int id) {
    cur_Obj = id;
    if (const auto& c = New_ProgramModule::VTXLAY[kAlgorithmParameter])
        c->PutValue(m_ref.channel, m_ref.layer, id);
    DisplayUsage(id);
}

void AlgBank::ButU_Click() {
    Usage = !Usage;
    if (Usage) {
        if (width() < kUsageWidth)
            setFixedSize(kUsageWidth, height());
        // Before a row is chosen, the usage of the layer the window was opened for.
        int64_t algorithm = cur_Obj;
        if (algorithm == 0 && m_ref.channel >= 0 && m_ref.layer >= 0)
            algorithm = New_ProgramModule::PRG_LAY(m_ref.channel, m_ref.layer, kAlgorithmParameter);
        DisplayUsage(algorithm);
    } else if (width() == kUsageWidth) {
        setFixedSize(kNarrowWidth, height());
    }
    m_text->setVisible(Usage);
    m_caption->setVisible(Usage);
    m_reset->setVisible(Usage);
}

void AlgBank::DisplayUsage(int64_t algorithm) {
    if (!Usage || algorithm < 1)
        return;
    LastChecked = algorithm;
    STCollection lines;
    Property_Module::FindAlgInPrograms(algorithm, lines, m_bar);
    QString text;
    for (int64_t i = 0; i < lines.Count; ++i)
        text += QString::fromLatin1(lines.Item[size_t(i)]) + QLatin1Char('\n');
    m_text->setPlainText(text);
}

void AlgBank::ResetB_Click() {
    Property_Module::ResetAlgInPrograms();
    DisplayUsage(LastChecked);
}
