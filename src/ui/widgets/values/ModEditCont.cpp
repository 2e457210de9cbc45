/*
 * Lays a dimmed panel over its host, with a frame holding two grids: the left one lists parameters
 * that can take a modulation source, the right one the source each layer has for the picked
 * parameter. A pick on the left runs DisplayMods, which sets ModType and sizes the right grid; a
 * pick on the right asks the modulation provider to change that layer's source. Grid captions come
 * from callbacks that read the providers, so no names are stored here. ShowMe and HideMe open and
 * close the panel and tell the host by signal.
 */
#include "ui/widgets/values/ModEditCont.h"

#include "state/Declaration_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/values/Button_Class.h"

#include <QFont>
#include <QLabel>
#include <QPointer>

#include <cmath>

namespace {

// The source-taking layer parameters in the list's order.
constexpr int kAvailMods[] = {17,  9,   86,  91,  98,  103, 83,  14,  136, 137, 138, 139, 112,
                              116, 113, 117, 114, 118, 115, 119, 282, 212, 222, 404, 504, 604,
                              704, 217, 227, 409, 509, 609, 709, 214, 224, 406, 506, 606, 706};

// Positions below are written in panel coordinates and made relative to the frame by taking these
// away: the left grid's (183, 73) becomes (19, 31).
constexpr int kFrameLeft = 164, kFrameTop = 42;
constexpr int kDimLevel = 64; // the darkening is the same whatever a host asks

QLabel* caption(QWidget* parent, const QString& text, int left) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(left - kFrameLeft, 50 - kFrameTop, 183, 18);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #D1D1D1; background: transparent;"));
    // Presses on the text go to the widget beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void setUpGrid(VtxGridControl& grid, int width0, int width1) {
    grid.DisplayType = 2;
    grid.Cols = 2;
    grid.RowHeight = 20;
    grid.TextSize = 12;
    grid.Initialize(width0, width1, 0, 2, 0xFF141618);
    grid.SetCustomColors(1, false);
    grid.setFocusPolicy(Qt::StrongFocus);
}

} // namespace

// The frame: its backdrop is the group skin that ShowMe paints anew.
class ModEditCont::Frame : public Platform::Canvas {
public:
    using Platform::Canvas::Canvas;
    // Shared ownership keeps the skin alive between paints until the next ShowMe replaces it. It
    // is null before the first one, and then nothing is drawn.
    std::shared_ptr<Picture> backdrop;

protected:
    void Event_Paint(Graphics& g) override {
        if (backdrop)
            g.drawPicture(backdrop.get(), 0, 0);
    }
};

ModEditCont::ModEditCont(QWidget* parent) : Platform::Canvas(parent) {
    setGeometry(32, 32, kDesignWidth, kDesignHeight);
    setFocusPolicy(Qt::NoFocus);
    // Needed for the host to show through the half-transparent dimming.
    setAttribute(Qt::WA_TranslucentBackground);

    m_frame = new Frame(this);
    m_frame->setGeometry(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    m_text1 = caption(m_frame, QStringLiteral("Modulation Sources:"), 194);
    m_text2 = caption(m_frame, QStringLiteral("Current Assignment:"), 519);

    m_modGrid = new VtxGridControl(m_frame);
    m_modGrid->setGeometry(183 - kFrameLeft, 73 - kFrameTop, 244, 400);
    m_parGrid = new VtxGridControl(m_frame);
    m_parGrid->setGeometry(519 - kFrameLeft, 73 - kFrameTop, 240, 320);
    // Stays hidden until DisplayMods has a parameter and at least one layer to show, so ModType is
    // set by the time a row can be clicked.
    m_parGrid->hide();
    m_exitOK = new Button_Class(m_frame);
    m_exitOK->setGeometry(707 - kFrameLeft, 456 - kFrameTop, 52, 18);
    m_exitOK->Caption = QStringLiteral("Add");
    m_exitOK->FontSize = 11;
    m_exitOK->TextColor = 0xFFEFEFEF;
    m_exitOK->RC = m_exitOK->GC = m_exitOK->BC = 35;

    ModGrid_Open();
    ParGrid_Open();
    m_modGrid->GetCaption = [this](int row, int column) { return ModGrid_GetCaption(row, column); };
    m_parGrid->GetCaption = [this](int row, int column) { return ParGrid_GetCaption(row, column); };
    connect(m_modGrid, &VtxGridControl::ValueChanged, this,
            [this](int row, int column) { ModGrid_ValueChanged(row, column); });
    connect(m_parGrid, &VtxGridControl::ValueChanged, this,
            [this](int row, int column) { ParGrid_ValueChanged(row, column); });
    connect(m_modGrid, &VtxGridControl::Pop, this,
            [this](int row, int column, int x, int y) { ModGrid_Pop(row, column, x, y); });
    connect(m_exitOK, &Button_Class::OpenMe, this, [this] { ExitOK_OpenMe(); });
    connect(m_exitOK, &Button_Class::Click, this, [this] { ExitOK_Click(); });

    Open();
}

ModEditCont::~ModEditCont() = default;

void ModEditCont::ExitOK_OpenMe() {
    Global_Module::Set_But_RGB(*m_exitOK, 5);
}

void ModEditCont::ModGrid_Open() {
    setUpGrid(*m_modGrid, 24, 200);
}

void ModEditCont::ParGrid_Open() {
    setUpGrid(*m_parGrid, 60, 160);
}

// Frame is defined only in this source file, so callers elsewhere can use the result just as a
// QWidget.
QWidget* ModEditCont::BarCan4() const {
    return m_frame;
}

void ModEditCont::Event_Open() {
    AvailMods.assign(std::begin(kAvailMods), std::end(kAvailMods));
    // Has to match the list's length, because a grid row is turned into a list index by taking one
    // away.
    m_modGrid->Rows = int(AvailMods.size());
}

// Rows count from 1: row 3 reads AvailMods[2], which is parameter 86. Row 0 and rows past the list
// give an empty text, and without a name provider just the two leading spaces remain.
QString ModEditCont::ModGrid_GetCaption(int row, int column) const {
    if (row < 1 || row > int(AvailMods.size()))
        return {};
    if (column == 0)
        return QString::number(row);
    if (column == 1)
        return QStringLiteral("  ") +
               (WidgetProviders::Names ? WidgetProviders::Names->ModulationName(AvailMods[size_t(row - 1)])
                                       : QString());
    return {};
}

// Row 1 is labelled "Layer 1" but asks the provider for layer 0. The text depends on ModType and
// the current channel, so the grid has to be repainted when either changes.
QString ModEditCont::ParGrid_GetCaption(int row, int column) const {
    if (row < 1)
        return {};
    if (column == 0)
        return QStringLiteral("Layer ") + QString::number(row);
    if (column == 1) {
        const WidgetModulation* sources = WidgetProviders::Modulation;
        return QStringLiteral("  ") +
               (sources ? sources->AssignedName(Declaration_Module::CUR_CHANNEL, ModType, row - 1)
                        : QString());
    }
    return {};
}

void ModEditCont::ModGrid_ValueChanged(int row, int) {
    if (row > 0 && row <= int(AvailMods.size()))
        DisplayMods(AvailMods[size_t(row - 1)]);
}

void ModEditCont::ParGrid_ValueChanged(int row, int) {
    // Row 0 and an empty grid are ignored, which keeps row - 1 from becoming a negative layer.
    if (m_parGrid->Rows <= 0 || row <= 0)
        return;
    // The source menu may see the window that holds this panel go.
    const QPointer<ModEditCont> alive(this);
    if (WidgetModulation* sources = WidgetProviders::Modulation)
        sources->ChangeSource(ModType, Declaration_Module::CUR_CHANNEL, row - 1);
    if (alive)
        m_parGrid->PaintMe();
}

void ModEditCont::DisplayMods(int parameter) {
    // Set before the grid is repainted, since its caption callback reads it. It also stays set
    // when there are no layers and the grid is hidden.
    ModType = parameter;
    const int channel = Declaration_Module::CUR_CHANNEL;
    const WidgetEditView* edits = WidgetProviders::Edits;
    // No edit view or a channel outside 0 to 15 counts as no layers.
    m_parGrid->Rows = edits && channel >= 0 && channel < 16 ? int(edits->LayerCount(channel)) : 0;
    // The grid grows with the layers up to 16 rows: 5 layers make 100 pixels, 20 layers stop at
    // 320.
    const int height = std::min(m_parGrid->Rows, 16) * m_parGrid->RowHeight;
    if (m_parGrid->Rows < 1) {
        m_parGrid->hide();
        return;
    }
    m_parGrid->resize(m_parGrid->width(), height);
    m_parGrid->show();
    m_parGrid->PaintMe();
}

// The two unnamed position arguments are ignored: the panel covers its host from the top-left
// corner, and only the frame is centred, at a fixed height from the top.
void ModEditCont::ShowMe(const QString& title, int, int, int width, int height, int dimming) {
    setGeometry(0, 0, width, height);
    AmtDim = dimming;
    TypeX = title;
    // The button is 52 wide, so its right edge ends up 24 pixels inside the frame.
    m_exitOK->move(kFrameWidth - 76, m_exitOK->y());
    m_exitOK->SetCaption(QStringLiteral("Close"));
    // Floating-point halving, then truncation toward zero.
    const int left = int(std::trunc((double(width) - kFrameWidth) / 2.0));
    m_frame->move(left, kFrameTop);
    auto skin = std::make_shared<Picture>(kFrameWidth, kFrameHeight);
    Graphics_Module::PunchGroupSkin(*skin);
    m_frame->backdrop = skin;
    m_frame->invalidate();
    // Sent ahead of show(), so a receiver can still adjust the panel before it appears.
    emit OnShow(this);
    show();
    raise();
}

void ModEditCont::HideMe() {
    // Moves the panel out of the way as well as hiding it; ShowMe sets the full geometry again.
    // OnHide follows once it is hidden.
    setGeometry(-1000, -1000, 100, 100);
    hide();
    emit OnHide(this);
}

void ModEditCont::Event_Paint(Graphics& g) {
    auto dimmer = Global_Module::MakeDimmer(width(), height(), kDimLevel);
    if (dimmer)
        g.drawPicture(dimmer.get(), 0, 0);
}

bool ModEditCont::Event_MouseDown(int x, int y) {
    const QRect f = m_frame->geometry();
    const bool inside = f.left() < x && x < f.left() + f.width() && f.top() < y && y < f.top() + f.height();
    // A press on the dimmed area around the frame closes the panel, while one inside leaves it
    // open.
    if (!inside)
        HideMe();
    return true;
}

bool ModEditCont::Event_KeyDown(const QString& key) {
    // An empty key text is read as code 0, since at(0) needs at least one character.
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (code == 3 || code == 13)
        ExecuteMe();
    return false;
}
