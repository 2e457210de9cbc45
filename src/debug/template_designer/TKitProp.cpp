/*
 * Builds the property panel as a fixed-pixel form and keeps it in step with one control of the
 * canvas, the one at PIndex. Choosing a control fills the fields and the parameter list from it,
 * then writes the whole form back, so defaults shown for empty values become stored ones. After
 * that each edit goes straight to the control: fields through fieldChanged, list rows through
 * SetParArray. Two guards keep the panel's own writes from being taken for edits: gon for the
 * fields and the kind box, m_filling for list cells. A press in the top strip moves the panel
 * itself.
 */
#include "debug/template_designer/TKitProp.h"

#include "debug/template_designer/TKitCon.h"
#include "params/GEN_StrLayer_Module.h"
#include "platform/UserPrompt.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <cmath>

namespace {

using KitValues::Integer;
using KitValues::IsNumber;
using KitValues::Number;

// The position in this array is the number written to CntType, so the order must not change.
const char* const kKinds[] = {"0 Panel Cnt", "1 LED", "2 Slider H", "3 Knob", "4 Slider V", "5 Box Cnt"};
// The column numbers used throughout follow this order: 1, 4 and 5 are typed into, 2 and 3 open
// menus, 6 holds the check box.
const char* const kHeadings[] = {"No.", "Index", "Parameter", "Layer", "Min", "Max", "Active"};
// The widths add up to 490 of the list's 523 pixels; the horizontal scroll bar is switched off, so
// wider columns could end up out of reach.
constexpr int kColumnWidths[] = {40, 50, 200, 50, 40, 60, 50};

// The form's sizes are pixel heights, as the places of its labels and fields assume.
QFont systemFont(int size) {
    QFont f;
    f.setPixelSize(size);
    return f;
}

QLineEdit* textField(QWidget* parent, int x, int y, int w, int h, int size) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(x, y, w, h);
    e->setFont(systemFont(size));
    e->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; border: 1px solid #555; "
                                    "padding: 0px; }"));
    return e;
}

} // namespace

TKitProp::TKitProp(TKitCon& canvas, QWidget* parent) : QWidget(parent), m_canvas(canvas) {
    resize(914, 137);
    setAttribute(Qt::WA_TranslucentBackground);

    ListP = new QTableWidget(0, 7, this);
    ListP->setGeometry(264, 5, 523, 122);
    ListP->setFont(systemFont(12));
    ListP->setSelectionMode(QAbstractItemView::SingleSelection);
    ListP->setSelectionBehavior(QAbstractItemView::SelectItems);
    ListP->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListP->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListP->verticalHeader()->hide();
    ListP->verticalHeader()->setDefaultSectionSize(18);
    ListP->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListP->horizontalHeader()->setSectionsClickable(false); // a heading never sorts
    ListP->horizontalHeader()->setFixedHeight(18);
    ListP->setShowGrid(true);
    ListP->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    for (int c = 0; c < 7; ++c) {
        ListP->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromLatin1(kHeadings[c])));
        ListP->setColumnWidth(c, kColumnWidths[c]);
    }
    connect(ListP, &QTableWidget::cellClicked, this,
            [this](int row, int column) { ListP_CellClick(row, column); });
    connect(ListP, &QTableWidget::itemChanged, this, &TKitProp::itemChanged);

    // The first number is the label's slot in stt, not its place in this table; the raise below
    // picks labels by slot.
    const struct {
        int index, x, y, w, h;
        const char* text;
    } labels[] = {{0, 13, 43, 45, 15, "Caption:"}, {1, 13, 91, 29, 18, "Min:"},
                  {2, 13, 108, 29, 18, "Max:"},    {3, 13, 66, 37, 15, "Type:"},
                  {7, 105, 91, 30, 15, "Left:"},   {4, 105, 108, 29, 18, "Top:"},
                  {6, 176, 93, 30, 15, "Width:"},  {5, 176, 109, 38, 15, "Height:"}};
    for (const auto& l : labels) {
        auto* label = new QLabel(QString::fromLatin1(l.text), this);
        label->setGeometry(l.x, l.y, l.w, l.h);
        label->setFont(systemFont(10));
        label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
        stt[size_t(l.index)] = label;
    }
    CaptionT = textField(this, 54, 40, 104, 18, 10);
    MinT = textField(this, 54, 89, 43, 18, 11);
    MaxT = textField(this, 54, 109, 43, 18, 11);
    TypeT = new QComboBox(this);
    TypeT->setGeometry(54, 63, 104, 18);
    TypeT->setFont(systemFont(10));
    // The kinds are added before the box is connected, so the index change caused by the first
    // entry does not reach TypeT_Change.
    for (const char* k : kKinds)
        TypeT->addItem(QString::fromLatin1(k));
    LeftT = textField(this, 130, 89, 40, 18, 11);
    TopT = textField(this, 130, 109, 40, 18, 11);
    WidthT = textField(this, 215, 89, 40, 18, 11);
    HeightT = textField(this, 215, 109, 40, 18, 11);
    // The fields were created later and so lie above the labels. "Left:" runs from 105 to 135
    // while its field starts at 130; raising keeps the end of the text visible.
    for (QLabel* l : {stt[7], stt[4], stt[6], stt[5]})
        l->raise();
    TypePar = new QComboBox(this);
    TypePar->setGeometry(13, 17, 171, 15);
    TypePar->setFont(systemFont(10));
    Stat = new QLabel(QStringLiteral("Use Alt+Shift to move controls with mouse"), this);
    Stat->setGeometry(6, 0, 255, 12);
    Stat->setFont(systemFont(10));
    Stat->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    // The hint lies over the drag strip; letting the mouse through makes presses on its text reach
    // the panel.
    Stat->setAttribute(Qt::WA_TransparentForMouseEvents);
    const auto button = [this](const char* text, int y) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setGeometry(797, y, 105, 22);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(11);
        b->setFont(f);
        return b;
    };
    PushAdd = button("<- Add Parameter", 9);
    PushA = button("Add Control", 66);
    PushO = button("Hide", 104);

    for (QLineEdit* e : {CaptionT, MinT, MaxT, LeftT, TopT, WidthT, HeightT})
        connect(e, &QLineEdit::textChanged, this, [this, e] { fieldChanged(e); });
    connect(TypeT, qOverload<int>(&QComboBox::currentIndexChanged), this, &TKitProp::TypeT_Change);
    connect(TypePar, qOverload<int>(&QComboBox::currentIndexChanged), this, &TKitProp::TypePar_Change);
    connect(PushAdd, &QPushButton::clicked, this, &TKitProp::AddParam);
    connect(PushA, &QPushButton::clicked, this, [this] { m_canvas.AddControl(true); });
    connect(PushO, &QPushButton::clicked, this, [this] {
        hide();
        emit hiddenByButton();
    });
    // Without tracking, moves arrive only while a button is held, and mouseMoveEvent ignores
    // those, so the open hand would never show.
    setMouseTracking(true);
}

TKitProp::~TKitProp() = default;

// The canvas keeps removed controls as hidden members, so ParK alone could still return one; the
// test against CntCount leaves those out.
ParameterKIT* TKitProp::selected() const {
    return PIndex < m_canvas.CntCount ? m_canvas.ParK(PIndex) : nullptr;
}

// Runs on every keystroke, so half-typed values are applied too. While gon is set the text comes
// from the panel itself and must not go back to the control.
void TKitProp::fieldChanged(QLineEdit* field) {
    if (gon)
        return;
    ParameterKIT* c = selected();
    if (!c)
        return;
    const QString text = field->text();
    // The clamp keeps the narrowing to int in range: 250000 becomes 100000. Min and Max do not use
    // n and pass the unclamped value on.
    const int n = int(std::clamp<int64_t>(Integer(text), -100000, 100000));
    if (field == CaptionT)
        c->Caption = text;
    else if (field == MinT)
        c->SetMinMax(Integer(text), c->maxValue(), false);
    else if (field == MaxT)
        c->SetMinMax(c->minValue(), Integer(text), false);
    else if (field == LeftT)
        c->move(n, c->y());
    else if (field == TopT)
        c->move(c->x(), n);
    else if (field == WidthT)
        c->resize(std::max(0, n), c->height());
    else if (field == HeightT)
        c->resize(c->width(), std::max(0, n));
    if (field != CaptionT && field != MinT && field != MaxT)
        c->Init(); // the layout depends on the size
    else if (field == CaptionT)
        c->Init(); // and the caption's place on its length
    c->reDraw(false);
}

// An index of -1 means the control's kind is not in the list; its CntType is then left as it is.
void TKitProp::TypeT_Change(int index) {
    if (gon || index < 0)
        return;
    ParameterKIT* c = selected();
    if (!c)
        return;
    c->CntType = QString::number(index);
    m_canvas.SetControl(PIndex);
    c->Init();
    c->reDraw(false);
}

// Loads the control into the form. Also called directly by ShowMe, which keeps the box's own
// signal blocked.
void TKitProp::TypePar_Change(int index) {
    if (index < 0)
        return;
    PIndex = index;
    ParameterKIT* c = m_canvas.ParK(PIndex);
    if (!c)
        return;
    // Both guards are needed: setText would run fieldChanged, which would move or resize the
    // control while the remaining fields still show the previous one.
    gon = true;
    ++m_filling;
    CaptionT->setText(c->Caption);
    MinT->setText(c->Min.isEmpty() ? QStringLiteral("0") : c->Min);
    MaxT->setText(c->Max.isEmpty() ? QStringLiteral("100") : c->Max);
    LeftT->setText(QString::number(c->x()));
    TopT->setText(QString::number(c->y()));
    WidthT->setText(QString::number(c->width()));
    HeightT->setText(QString::number(c->height()));
    ListP->setRowCount(0);
    const int64_t kind = c->kind();
    // A kind outside 0 to 5 shows no entry, and SetParControl then leaves the stored kind alone.
    TypeT->setCurrentIndex(kind >= 0 && kind <= 5 ? int(kind) : -1);
    // All rows are inserted before anything is stored, because SetParArray sets PCount from the
    // list's row count; storing inside this loop would cut the count it runs on.
    for (int64_t r = 0; r <= c->PCount - 1 && r < KitContent::kSlots; ++r) {
        const size_t k = size_t(r);
        const int row = int(r);
        ListP->insertRow(row);
        setCell(row, 0, QString::number(r + 1));
        setCell(row, 1, c->PInx[k]);
        setCell(row, 2, GEN_StrLayer_Module::Label(Integer(c->PInx[k])));
        // Layers are stored from 0 and shown from 1: a stored 4 reads 5.
        setCell(row, 3, QString::number(Integer(c->PLayer[k]) + 1));
        setCell(row, 4, c->PMin[k]);
        setCell(row, 5, c->PMax[k]);
        auto* box = new QTableWidgetItem;
        box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        box->setCheckState(c->PAct[k] == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
        ListP->setItem(row, 6, box);
    }
    --m_filling;
    // Writes the form back once it is complete, so a control with an empty Min and Max now holds 0
    // and 100. gon is still set here.
    SetParControl(PIndex);
    gon = false;
}

void TKitProp::ShowMe(int64_t index) {
    if (index > m_canvas.CntCount - 1 || index < 0)
        return;
    PIndex = index;
    if (!m_canvas.ParK(index)) {
        setVisible(true);
        return;
    }
    {
        // Clearing and refilling the box changes its current index; unblocked, the first added
        // entry would select control 0 and overwrite PIndex.
        const QSignalBlocker block(TypePar);
        TypePar->clear();
        for (int64_t i = 0; i < m_canvas.CntCount; ++i)
            TypePar->addItem(QStringLiteral("Control No. ") + QString::number(i + 1));
        TypePar->setCurrentIndex(int(index));
    }
    TypePar_Change(int(index));
}

// CntCount must already be lowered. With control 4 shown, removing 2 shows 3; removing the shown
// control shows the one that took its place, or the new last one. On an empty canvas the clamp
// gives 0, which ShowMe turns away.
void TKitProp::Removed(int64_t index) {
    // The rows below the removed control moved one place up: so does the selection.
    int64_t shown = PIndex;
    if (shown > index)
        --shown;
    shown = std::clamp<int64_t>(shown, 0, std::max<int64_t>(m_canvas.CntCount - 1, 0));
    ShowMe(shown);
}

void TKitProp::setCell(int row, int column, const QString& text) {
    // A counter and not a flag, because callers such as TypePar_Change already hold it while they
    // call here.
    ++m_filling;
    QTableWidgetItem* item = ListP->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Flags are set only when the item is created. Number, name and layer cannot be typed
        // into; the last two change through menus.
        if (column == 1 || column == 4 || column == 5)
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        ListP->setItem(row, column, item);
    }
    item->setText(text);
    --m_filling;
}

QString TKitProp::cell(int row, int column) const {
    const QTableWidgetItem* item = ListP->item(row, column);
    return item ? item->text() : QString();
}

// n must be a valid position in the catalogue tables; the callers check it. The row's layer is
// kept.
void TKitProp::fillRow(int row, int64_t n) {
    setCell(row, 1, QString::number(n));
    setCell(row, 2, GEN_StrLayer_Module::LR_Label[size_t(n)]);
    setCell(row, 4, QString::number(GEN_StrLayer_Module::LR_Min[size_t(n)]));
    setCell(row, 5, QString::number(GEN_StrLayer_Module::LR_Max[size_t(n)]));
}

// Index -1 stands for no parameter; the range returns to the 0 to 100 a new row starts with, and
// the layer is kept.
void TKitProp::resetRow(int row) {
    setCell(row, 1, QStringLiteral("-1"));
    setCell(row, 2, QString());
    setCell(row, 4, QStringLiteral("0"));
    setCell(row, 5, QStringLiteral("100"));
}

// Returns false when the row was stored through SetParArray, true when the click ended without
// that: bad row, dismissed menu, removed row or closed window.
bool TKitProp::ListP_CellClick(int row, int column) {
    if (row < 0 || row >= ListP->rowCount())
        return true;
    const QPoint listAt = ListP->mapToGlobal(QPoint(0, 0));
    const QPointer<TKitProp> alive(this); // a menu's loop may close the window
    switch (column) {
    case 1:
    case 4:
    case 5:
        SetParArray(PIndex, row);
        return false;
    case 2: {
        // The offset puts the menu inside the Parameter column, which spans 90 to 290; the layer
        // menu's 320 lies in the column from 290 to 340.
        const int n = PopLayParInx(listAt.x() + 100, listAt.y());
        if (n == -1 || !alive)
            return true;
        if (n == kNoParameter) {
            ++m_filling;
            // The list row goes first, then the stored entry at the same position, so both sides
            // stay aligned.
            ListP->removeRow(row);
            --m_filling;
            RemoveParArray(PIndex, row);
            return true;
        }
        if (n >= 0 && n < GEN_StrLayer_Module::kCatalogueSize)
            fillRow(row, n);
        SetParArray(PIndex, row);
        return false;
    }
    case 3: {
        QStringList layers;
        for (int i = 1; i <= 32; ++i)
            layers << QStringLiteral("Layer ") + QString::number(i);
        const int k = TKitCon::KitPopMenu(layers, listAt.x() + 320, listAt.y());
        if (!alive)
            return true;
        // A dismissed menu gives -1 and keeps the layer shown.
        if (k >= 0)
            setCell(row, 3, QString::number(k + 1));
        SetParArray(PIndex, row);
        return false;
    }
    default:
        SetParArray(PIndex, row);
        return false;
    }
}

void TKitProp::itemChanged(QTableWidgetItem* item) {
    if (m_filling > 0 || !item)
        return;
    if (item->column() == 6) {
        // The box has its new state now: store it, not the one before the click.
        SetParArray(PIndex, item->row());
        return;
    }
    ListP_CellTextChange(item->row(), item->column());
}

void TKitProp::ListP_CellTextChange(int row, int column) {
    if (row < 0 || row >= ListP->rowCount())
        return;
    if (column != 1) {
        SetParArray(PIndex, row);
        return;
    }
    const QString text = cell(row, 1);
    // A text that is no number names no parameter (it does not mean parameter 0).
    const int64_t n = IsNumber(text) ? Integer(text) : -1;
    // An index with an empty label counts as unknown, like one outside 0 to 500.
    if (n >= 0 && n <= 500 && !GEN_StrLayer_Module::LR_Label[size_t(n)].isEmpty())
        fillRow(row, n);
    else
        resetRow(row);
    // The cells were rewritten under m_filling and raised no edit, so the row has to be stored
    // here.
    SetParArray(PIndex, row);
}

// Copies one list row into the control's entry of the same position and takes the count from the
// list. Indexes and ranges are stored as the text shown.
void TKitProp::SetParArray(int64_t control, int row) {
    if (row < 0 || row >= KitContent::kSlots)
        return;
    ParameterKIT* c = m_canvas.ParK(control);
    if (!c)
        return;
    const size_t k = size_t(row);
    c->PCount = std::min<int64_t>(ListP->rowCount(), KitContent::kSlots);
    c->PInx[k] = cell(row, 1);
    const QString layer = cell(row, 3);
    const double shown = Number(layer);
    // A shown 5 is stored as "4"; a fraction is cut first, so 5.7 also gives "4".
    if (IsNumber(layer) && shown >= 1 && shown <= 32) {
        c->PLayer[k] = QString::number(std::trunc(shown) - 1);
    } else {
        // Letters or a layer outside 1 to 32 are refused: the stored layer is shown again.
        const int64_t kept = std::clamp<int64_t>(Integer(c->PLayer[k]), 0, 31);
        c->PLayer[k] = QString::number(kept);
        setCell(row, 3, QString::number(kept + 1));
    }
    c->PMin[k] = cell(row, 4);
    c->PMax[k] = cell(row, 5);
    const QTableWidgetItem* box = ListP->item(row, 6);
    c->PAct[k] = box && box->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
}

// The row exists only in the list at first; a click on it, an edit or SetParControl stores it in
// the control.
void TKitProp::AddParam() {
    const int n = ListP->rowCount();
    if (n >= KitContent::kSlots) {
        Platform::TellUser(this, QStringLiteral("A control holds at most %1 bound parameters; no row was added.")
                               .arg(KitContent::kSlots));
        return;
    }
    ++m_filling;
    ListP->insertRow(n);
    setCell(n, 0, QString::number(n + 1));
    setCell(n, 1, QStringLiteral("-1"));
    setCell(n, 2, QString());
    setCell(n, 3, QStringLiteral("1"));
    setCell(n, 4, QStringLiteral("0"));
    setCell(n, 5, QStringLiteral("100"));
    auto* box = new QTableWidgetItem;
    box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    box->setCheckState(Qt::Checked);
    ListP->setItem(n, 6, box);
    --m_filling;
}

void TKitProp::RemoveParArray(int64_t control, int row) {
    if (row < 0 || row > 399)
        return;
    ParameterKIT* c = m_canvas.ParK(control);
    if (!c)
        return;
    // A row that was never stored has no entry: the count keeps the rows that were.
    if (row >= c->PCount)
        return;
    // Closes the gap by moving later entries up one place: with three stored, removing row 1 puts
    // entry 2 there and leaves a count of 2. The last step reads entry 400, so the arrays must
    // reach that far.
    for (int j = row; j <= 399; ++j) {
        const size_t a = size_t(j), b = size_t(j + 1);
        c->PInx[a] = c->PInx[b];
        c->PLayer[a] = c->PLayer[b];
        c->PMin[a] = c->PMin[b];
        c->PMax[a] = c->PMax[b];
        c->PAct[a] = c->PAct[b];
    }
    c->PCount = std::max<int64_t>(c->PCount - 1, 0);
}

// Writes the whole form to the control, so the form must already show that same control; otherwise
// it would receive another one's values.
void TKitProp::SetParControl(int64_t control) {
    ParameterKIT* c = m_canvas.ParK(control);
    if (!c)
        return;
    c->Caption = CaptionT->text();
    c->Min = MinT->text();
    c->Max = MaxT->text();
    const auto n = [](QLineEdit* e) { return int(std::clamp<int64_t>(Integer(e->text()), -100000, 100000)); };
    // Place and size use the same limits as fieldChanged; a negative size becomes 0.
    c->setGeometry(n(LeftT), n(TopT), std::max(0, n(WidthT)), std::max(0, n(HeightT)));
    if (TypeT->currentIndex() >= 0)
        c->CntType = QString::number(TypeT->currentIndex());
    for (int i = 0; i <= ListP->rowCount() - 1; ++i)
        SetParArray(control, i);
    c->Init();
    c->reDraw(false);
}

MenuTree TKitProp::LayerParameterMenu() {
    // The layer page's sections, as the layer parameter chooser of the mixer offers them.
    MenuTree tree = GEN_StrLayer_Module::LayParNoMenu(false);
    // Must differ from kNoParameter: closing the menu leaves the row alone, while NONE removes it.
    tree.dismissed = -1;
    tree.entries.insert(tree.entries.begin(), MenuEntry::Item(QStringLiteral("    NONE "), kNoParameter));
    return tree;
}

int TKitProp::PopLayParInx(int x, int y) {
    return LayerParameterMenu().Exec(nullptr, QPoint(x, y));
}

void TKitProp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The translucent background attribute leaves the widget unpainted, so the grey has to be
    // drawn here.
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
}

// With the selector at y 17 and 171 wide, the strip is the area left of 171 and above 12, the
// height of the hint.
bool TKitProp::inStrip(int x, int y) const {
    return x < TypePar->width() && y < TypePar->y() - 5;
}

void TKitProp::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton)
        return;
    const QPoint p = event->position().toPoint();
    if (inStrip(p.x(), p.y()))
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
}

void TKitProp::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (!inStrip(p.x(), p.y())) {
        event->ignore();
        return;
    }
    setCursor(Qt::ClosedHandCursor);
    // Keeps the press point minus the panel's position, so that release minus this value is the
    // new position. At x 300, a press at 20 gives -280; a release at 50 moves the panel to 330.
    cur_X = p.x() - x();
    cur_Y = p.y() - y();
    drag_ON = true;
}

void TKitProp::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // The panel jumps to its new place on release; it does not follow the pointer during the drag.
    if (drag_ON)
        move(int(p.x() - cur_X), int(p.y() - cur_Y));
    drag_ON = false;
}
