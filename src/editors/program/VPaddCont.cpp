/*
 * A panel over its host window that offers the controllers a channel can still add and reports the
 * chosen one with a description. ShowMe rebuilds AvailCont from the channel's INFOVP table before
 * the panel appears; selecting a row makes DisplayPar list the parameters that controller is
 * already assigned to. The grids pull their text from AvailCont, ParamNo and LayerNo through
 * callbacks, and grid row r stands for element r - 1. Add emits AddVP and hides the panel, while
 * Cancel only hides it.
 */
#include "editors/program/VPaddCont.h"

#include "state/Declaration_Module.h"
#include "model/EditObjects.h"
#include "model/NQ1ProgClass.h"
#include "params/ModToVP_module.h"
#include "params/VP_Module.h"
#include "params/VP_Module_Names.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/values/Button_Class.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The label belongs to its parent, which deletes it. The font is set in pixels, so its size does
// not follow the screen's point scaling.
QLabel* caption(QWidget* parent, const QString& text, QRect at) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    l->setStyleSheet(QStringLiteral("color: #D1D1D1; background: transparent;"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    l->setFont(f);
    return l;
}

// Common setup of both lists: three columns of the given widths, no heading, rows 20 pixels high.
// At that height the 400-pixel controller list shows 20 rows and the 320-pixel parameter list 16.
VtxGridControl* grid(QWidget* parent, QRect at, int w0, int w1, int w2) {
    auto* g = new VtxGridControl(parent);
    g->setGeometry(at);
    g->DisplayType = 2;
    g->RowHeight = 20;
    g->TextSize = 12;
    g->HeadHeight = 0;
    g->Initialize(w0, w1, w2, 3, 0xFF141618);
    g->SetCustomColors(1, false);
    return g;
}

// Clamping keeps the result usable as an index into per-channel tables: -1 becomes 0 and 16
// becomes 15.
int channel() {
    return std::clamp(Declaration_Module::CUR_CHANNEL, 0, 15);
}

} // namespace

VPaddCont::VPaddCont(QWidget* host) : DimmedBarPanel(host, 64) {
    setFocusPolicy(Qt::NoFocus);
    makeBar();
    m_bar->setGeometry(164, kBarTop, kBarWidth, kBarHeight);
    m_caption = caption(m_bar, QStringLiteral("Available Controllers"), QRect(19, 8, 183, 18));
    m_cntGrid = grid(m_bar, QRect(19, 38, 280, 400), 40, 160, 70);
    m_parGrid = grid(m_bar, QRect(322, 38, 280, 320), 30, 170, 70);
    // Stays hidden until a controller with at least one assignment is selected.
    m_parGrid->hide();
    m_descCaption = caption(m_bar, QStringLiteral("New Parameter Description:"), QRect(322, 370, 183, 18));
    makeField();
    m_edit->setGeometry(323, 391, 279, 22);
    QFont ef(QStringLiteral("Arial"));
    ef.setPixelSize(14);
    m_edit->setFont(ef);
    m_edit->setStyleSheet(QStringLiteral("background: white; color: black;"));
    m_ok = new Button_Class(m_bar);
    m_cancel = new Button_Class(m_bar);
    for (Button_Class* b : {m_ok, m_cancel}) {
        b->FontSize = 11;
        b->RC = b->GC = b->BC = 35;
        Global_Module::Set_But_RGB(*b, 5);
        b->resize(52, 20);
    }
    m_ok->SetCaption(QStringLiteral("Add"));
    m_cancel->SetCaption(QStringLiteral("Cancel"));
    // The callbacks read the panel's vectors each time a cell is asked for, so after a vector
    // changes the grid needs a new row count or a repaint, not new text.
    m_cntGrid->GetCaption = [this](int row, int column) { return CntGrid_GetCaption(row, column); };
    m_parGrid->GetCaption = [this](int row, int column) { return ParGrid_GetCaption(row, column); };
    // Rows count from 1; row 0 or a row past the list is ignored before AvailCont is indexed.
    connect(m_cntGrid, &VtxGridControl::ValueChanged, this, [this](int row, int) {
        if (row > 0 && row <= static_cast<int>(AvailCont.size()))
            DisplayPar(AvailCont[row - 1]);
    });
    connect(m_ok, &Button_Class::Click, this, &VPaddCont::ExecuteMe);
    connect(m_cancel, &Button_Class::Click, this, &VPaddCont::HideMe);
    // Parked far outside the host until ShowMe gives it its real place; HideMe puts it back here.
    setGeometry(-1000, -1000, 100, 100);
    hide();
}

// Turns the layer count into the zero-based index of the last layer: 4 layers give 3. Without a
// program the result is -1, the same as for a count of 0.
int64_t VPaddCont::lastLayer() {
    const NQ1ProgClass* program = EditObjects::Read().program(channel());
    return program ? program->ProgramLayerNo - 1 : -1;
}

void VPaddCont::ShowMe(const QString& kind, int, int, int width, int height) {
    setGeometry(0, 0, width, height);
    TypeX = kind;
    // Measured from the bar's right edge. With 52-pixel buttons, Cancel ends 88 pixels from the
    // edge, Add starts at 76 and ends at 24, leaving a 12-pixel gap between them.
    m_cancel->move(kBarWidth - 140, 420);
    m_ok->move(kBarWidth - 76, 420);
    m_ok->SetCaption(QStringLiteral("Add"));
    m_cancel->SetCaption(QStringLiteral("Cancel"));
    placeBar((width - kBarWidth) / 2, kBarTop, kBarWidth, kBarHeight);
    // Done on every showing, because controllers may have been added or the channel changed since
    // the last one. The description field and grid selection are not reset here.
    InitializeMe();
    emit OnShow();
    raise();
    show();
}

void VPaddCont::HideMe() {
    setGeometry(-1000, -1000, 100, 100);
    hide();
    emit OnHide();
}

// Checks the description first, then the selection; a failed check tells the user and leaves the
// panel open with its input.
void VPaddCont::ExecuteMe() {
    const QString description = m_edit->text();
    if (description.isEmpty()) {
        Platform::TellUser(this, QStringLiteral("Enter Parameter Description."));
        return;
    }
    // A selection kept from an earlier showing may lie past the rebuilt list.
    const int v = m_cntGrid->GetValue();
    if (v < 1 || v > static_cast<int>(AvailCont.size())) {
        Platform::TellUser(this, QStringLiteral("Select Valid Parameter."));
        return;
    }
    // The signal goes out before HideMe, so directly connected receivers get the new entry before
    // OnHide. Selection 1 means AvailCont[0].
    emit AddVP(description, AvailCont[v - 1]);
    HideMe();
}

// Fills ParamNo and LayerNo as parallel lists, where the same index describes one assignment. Both
// are emptied first so that nothing from the previous controller remains.
void VPaddCont::DisplayPar(int64_t controller) {
    ParamNo.clear();
    LayerNo.clear();
    ModToVP_module::isAssigned(channel(), controller, lastLayer(), ParamNo, LayerNo);
    const int n = static_cast<int>(ParamNo.size());
    m_parGrid->setRows(n);
    if (n < 1) {
        m_parGrid->hide();
        return;
    }
    // The grid shrinks to fit short lists and stops growing at 16 rows: 3 assignments make it 60
    // pixels high, and 16 or more make it 320, with the bar's description caption below staying
    // clear.
    m_parGrid->resize(m_parGrid->width(), std::min(n, 16) * m_parGrid->RowHeight);
    m_parGrid->show();
    m_parGrid->PaintMe();
}

void VPaddCont::InitializeMe() {
    AvailCont.clear();
    const VPTClass& table = VP_Module::INFOVP[channel()];
    // Controllers are tried in ascending order, so the list is sorted by number. A row is
    // therefore a position, not a controller number: if 1 and 2 are rejected and 3 is accepted,
    // row 1 stands for controller 3.
    for (int c = 1; c <= 126; ++c)
        if (table.NotAlreadyExist_Cntr_IP(c))
            AvailCont.push_back(c);
    m_cntGrid->setRows(static_cast<int>(AvailCont.size()));
}

QString VPaddCont::CntGrid_GetCaption(int row, int column) const {
    if (row < 1 || row > static_cast<int>(AvailCont.size()))
        return {};
    const int64_t c = AvailCont[row - 1];
    switch (column) {
    case 0:
        return QString::number(row);
    case 1:
        return QStringLiteral("  ") + VP_Module::get_ModControl(channel(), c, false);
    case 2: {
        // Local lists are used for counting, so drawing this column leaves the assignments shown
        // in the parameter grid alone. The lookup is repeated for each cell asked for.
        std::vector<int64_t> parameters, layers;
        ModToVP_module::isAssigned(channel(), c, lastLayer(), parameters, layers);
        return parameters.empty() ? QStringLiteral("---") : QStringLiteral(" %1").arg(parameters.size());
    }
    default:
        return {};
    }
}

// Both vectors are read at row - 1, which relies on DisplayPar having filled them together. Layers
// are stored from 0 and shown from 1, so a stored 0 reads "Layer 1".
QString VPaddCont::ParGrid_GetCaption(int row, int column) const {
    if (row < 1 || row > static_cast<int>(ParamNo.size()))
        return {};
    switch (column) {
    case 0:
        return QString::number(row);
    case 1:
        return QStringLiteral("  ") + ModToVP_module::GetModDescriprion(ParamNo[row - 1]);
    case 2:
        return QStringLiteral(" Layer %1").arg(LayerNo[row - 1] + 1);
    default:
        return {};
    }
}
