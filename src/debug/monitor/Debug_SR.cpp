#include "debug/monitor/Debug_SR.h"

#include "debug/Debug_Module.h"
#include "debug/DebugTaps.h"
#include "midi/MIDI_Module.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>

#include <exception>

namespace {

QPointer<Debug_SR> s_window;
constexpr int kListTop = 34;
constexpr int kEditorHeight = 30;

QTableWidget* makeList(QWidget* parent, int columns) {
    auto* list = new QTableWidget(0, columns, parent);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(16);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return list;
}

void setCell(QTableWidget* list, int row, int column, const QString& text, bool centred = false) {
    auto* item = new QTableWidgetItem(text);
    if (centred)
        item->setTextAlignment(Qt::AlignCenter);
    list->setItem(row, column, item);
}

} // namespace

Debug_SR& Debug_SR::instance() {
    if (!s_window)
        s_window = new Debug_SR();
    return *s_window;
}

bool Debug_SR::exists() {
    return !s_window.isNull();
}

Debug_SR::Debug_SR() {
    s_window = this; // the taps look for the window while it is being made
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Debug"));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setMinimumSize(565, 427);
    resize(930, 442);
    SetOpenFlag(Debug_Module::Debug_Win);

    BevelButton3 = new QPushButton(QStringLiteral("Clear"), this);
    BevelButton3->setGeometry(10, 6, 70, 22);
    BevelButton2 = new QPushButton(QStringLiteral("Clear"), this);
    BevelButton2->setGeometry(532, 6, 70, 22);

    ListSysex = makeList(this, 3);
    ListSysex->horizontalHeader()->hide();
    ListSysex->setColumnWidth(0, 84);
    ListSysex->setColumnWidth(1, 300);
    ListSysex->horizontalHeader()->setStretchLastSection(true);
    ListSysex->setSelectionMode(QAbstractItemView::SingleSelection);
    ListSysex->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListNRPN = makeList(this, 8);
    ListNRPN->setHorizontalHeaderLabels({QStringLiteral("Chn."), QStringLiteral("Dom:"), QStringLiteral("Lr:"),
                                         QStringLiteral("Sr:"), QStringLiteral("Ins:"), QStringLiteral("Pd:"),
                                         QStringLiteral("Ms:"), QStringLiteral("Ls:  ")});
    ListNRPN->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int c = 0; c < 8; ++c)
        ListNRPN->setColumnWidth(c, c == 0 ? 40 : 44);

    // The byte editor stands below the lists, where it can be used.
    auto* byteLabel = new QLabel(QStringLiteral("Byte No."), this);
    byteLabel->setObjectName(QStringLiteral("StaticText2"));
    SB = new QSpinBox(this);
    SB->setRange(1, 1);
    auto* valueLabel = new QLabel(QStringLiteral("Value"), this);
    valueLabel->setObjectName(QStringLiteral("StaticText3"));
    SliderV = new QSlider(Qt::Horizontal, this);
    SliderV->setRange(0, 127);
    EditV = new QLineEdit(this);
    EditV->setToolTip(QStringLiteral("Type decimal value and press 'Enter'"));
    StatV = new QLabel(QStringLiteral("0"), this);
    BevelButton1 = new QPushButton(QStringLiteral("Copy text"), this);
    BevelButton6 = new QPushButton(QStringLiteral("Send"), this);
    Status = new QLabel(this);
    const std::pair<QWidget*, int> row[] = {{byteLabel, 56}, {SB, 56},     {valueLabel, 40},   {SliderV, 160},
                                            {EditV, 50},     {StatV, 30},  {BevelButton6, 60}, {BevelButton1, 80},
                                            {Status, 300}};
    int x = 10;
    for (auto [w, width] : row) {
        w->setProperty("editorX", x);
        w->resize(width, 22);
        x += width + 6;
    }

    connect(BevelButton3, &QPushButton::clicked, this, [this] {
        Log.ClearSyxList();
        markDirty();
    });
    connect(BevelButton2, &QPushButton::clicked, this, [this] {
        Log.ClearNRPN();
        markDirty();
    });
    connect(BevelButton1, &QPushButton::clicked, this, [this] {
        const int r = ListSysex->currentRow();
        if (r >= 0 && r < static_cast<int>(Log.Rows().size())) {
            const TrafficLog::Row& row = Log.Rows()[static_cast<size_t>(r)];
            QApplication::clipboard()->setText(row.kind + QLatin1Char('\t') + row.hex + QLatin1Char('\t') +
                                               row.description);
        }
    });
    connect(BevelButton6, &QPushButton::clicked, this, [this] { Send(); });
    connect(ListSysex, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            ListSysex_Change();
    });
    connect(SliderV, &QSlider::valueChanged, this, [this](int v) {
        SetByte(SB->value(), v);
        EditV->setText(QString::number(v, 16).toUpper());
        StatV->setText(QString::number(v));
    });
    connect(EditV, &QLineEdit::returnPressed, this, [this] { EditV_Return(); });

    m_redraw.setInterval(50);
    m_redraw.setSingleShot(true);
    connect(&m_redraw, &QTimer::timeout, this, [this] { Refresh(); });
    DebugTaps::Refresh();
    ResizeMe();
}

Debug_SR::~Debug_SR() {
    Debug_Module::Debug_Win = false;
    s_window = nullptr;
    DebugTaps::Refresh();
}

void Debug_SR::markDirty() {
    if (!m_redraw.isActive())
        m_redraw.start();
}

void Debug_SR::Refresh() {
    m_redraw.stop();
    m_filling = true;
    const auto& rows = Log.Rows();
    const int n = static_cast<int>(rows.size());
    if (n < m_shownRows || m_shownRows < 0) {
        ListSysex->setRowCount(0);
        m_shownRows = 0;
    }
    ListSysex->setRowCount(n);
    for (int r = m_shownRows; r < n; ++r) {
        setCell(ListSysex, r, 0, rows[static_cast<size_t>(r)].kind);
        setCell(ListSysex, r, 1, rows[static_cast<size_t>(r)].hex);
        setCell(ListSysex, r, 2, rows[static_cast<size_t>(r)].description);
    }
    m_shownRows = n;
    const auto& edits = Log.EditRows();
    // The edit list is rebuilt when rows left its top; otherwise only new rows go in.
    if (edits.size() < m_shownEdits || static_cast<size_t>(ListNRPN->rowCount()) != m_shownEdits ||
        edits.size() == TrafficLog::kEditRows) {
        ListNRPN->setRowCount(0);
        m_shownEdits = 0;
    }
    ListNRPN->setRowCount(static_cast<int>(edits.size()));
    for (size_t r = m_shownEdits; r < edits.size(); ++r)
        for (int c = 0; c < 8; ++c)
            setCell(ListNRPN, static_cast<int>(r), c, QString::number(edits[r][static_cast<size_t>(c)]), true);
    m_shownEdits = edits.size();
    if (Log.SelectedRow() >= 0 && Log.SelectedRow() < n)
        ListSysex->selectRow(Log.SelectedRow());
    else
        ListSysex->clearSelection();
    if (Log.TakeScrollRequest())
        ListSysex->scrollToBottom();
    m_filling = false;
    ListSysex_Change();
}

void Debug_SR::SelectRow(int row) {
    Log.Select(row);
    ListSysex->selectRow(row);
    ListSysex_Change();
}

void Debug_SR::ListSysex_Change() {
    const int row = ListSysex->currentRow();
    if (row >= 0 && !ListSysex->selectionModel()->selectedRows().isEmpty())
        Log.Select(row);
    const QByteArray message = Log.Message(Log.SelectedRow());
    if (message.isEmpty())
        return;
    SB->setRange(1, std::max<int>(1, static_cast<int>(message.size()) - 1));
}

bool Debug_SR::SetByte(int position, int value) {
    const int row = Log.SelectedRow();
    if (!Log.SetByte(row, position, value))
        return false;
    const QByteArray message = Log.Message(row);
    if (QTableWidgetItem* item = ListSysex->item(row, 1))
        item->setText(TrafficLog::HexText(message));
    return true;
}

void Debug_SR::EditV_Return() {
    bool ok = false;
    const int v = static_cast<int>(EditV->text().trimmed().toDouble(&ok));
    if (!ok || v < 0 || v > 127) {
        Status->setText(QStringLiteral("A byte value is a number from 0 to 127."));
        return;
    }
    if (SliderV->value() == v)
        SetByte(SB->value(), v);
    SliderV->setValue(v);
}

bool Debug_SR::Send() {
    const QByteArray message = Log.Message(Log.SelectedRow());
    if (!TrafficLog::Sendable(message)) {
        Status->setText(message.isEmpty() ? QStringLiteral("Select a SysEx row to send.")
                                          : QStringLiteral("Not sent: a message runs from F0 to F7 with data "
                                                           "bytes below 80 (hex)."));
        return false;
    }
    try {
        MIDI_Module::Send_sysex(message);
    } catch (const std::exception& e) {
        Status->setText(QStringLiteral("Not sent: ") + QString::fromUtf8(e.what()));
        return false;
    }
    Status->setText(QStringLiteral("Sent %1 bytes.").arg(message.size()));
    return true;
}

QString Debug_SR::StatusText() const {
    return Status->text();
}

void Debug_SR::ResizeMe() {
    const int h = std::max(60, height() - kListTop - 20 - kEditorHeight);
    const int half = std::max(200, width() * 55 / 100);
    ListSysex->setGeometry(10, kListTop, half - 14, h);
    ListNRPN->setGeometry(half, kListTop, width() - half - 10, h);
    BevelButton2->move(half, 6);
    const int y = kListTop + h + 6;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (const QVariant x = w->property("editorX"); x.isValid())
            w->move(x.toInt(), y);
}

void Debug_SR::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ResizeMe();
}

void Debug_SR::keyPressEvent(QKeyEvent* event) {
    if (!CloseKey(this, event))
        QWidget::keyPressEvent(event);
}
