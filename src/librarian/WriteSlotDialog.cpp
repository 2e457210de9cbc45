/*
 * Gives the write dialogs their slot list, number field and destination. Row 0 of the list is
 * m_first, so row and id convert by adding or subtracting it. A picked row, a typed number and a
 * direct call all end in AssertObj, which clamps the id and brings list, label and field into line
 * while m_asserting holds back the signals this causes. Write is passed on to the derived class's
 * Write_Action only when both the field and the destination lie in the range.
 */
#include "librarian/WriteSlotDialog.h"

#include "platform/UserPrompt.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

// The rows read the store when they are painted, so a list of 4096 slots
// opens at once and shows what arrived meanwhile.
class WriteSlotModel : public QAbstractTableModel {
public:
    explicit WriteSlotModel(const WriteSlotDialog::CellText& cells, WriteSlotDialog* parent)
        : QAbstractTableModel(parent), m_cells(cells), m_dialog(parent) {}

    int rowCount(const QModelIndex& parent) const override {
        // Both ends count: 8191 - 4096 + 1 gives 4096 rows. A valid parent gets 0, since table
        // cells have no children.
        return parent.isValid() ? 0 : int(m_dialog->Last() - m_dialog->First() + 1);
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // Row 5 of the default range is slot 4101.
        const int id = int(m_dialog->First()) + index.row();
        if (index.column() == 0)
            return QString::number(id);
        return m_cells ? m_cells(id, index.column()) : QString();
    }
    void refresh() {
        // A reset makes the view drop its current row, which is why the dialog's Refresh selects
        // it again.
        beginResetModel();
        endResetModel();
    }

private:
    // A reference to the dialog's own m_cells; the constructor argument has been moved from and
    // would not do.
    const WriteSlotDialog::CellText& m_cells;
    const WriteSlotDialog* m_dialog;
};

namespace {

QFont sized(const QWidget* w, int points, bool bold = false) {
    QFont f = w->font();
    f.setPixelSize(points); // the given sizes are screen points of 72 per inch
    f.setBold(bold);
    return f;
}

} // namespace

WriteSlotDialog::WriteSlotDialog(const QString& title, CellText cells, QWidget* parent)
    : QDialog(parent), m_cells(std::move(cells)) {
    setWindowTitle(title);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(617, 214);
    // Lowers only the minimum that setFixedSize set: the maximum stays 617 by 214, so the window
    // can shrink but not grow.
    setMinimumSize(64, 64);

    DestCap = new QLabel(tr("Destination:"), this);
    DestCap->setGeometry(13, 9, 75, 20);
    DestCap->setFont(sized(this, 12));
    EFT = new QLineEdit(this);
    EFT->setGeometry(257, 8, 80, 22);
    DestID = new QLabel(QStringLiteral("-"), this);
    DestID->setGeometry(373, 9, 157, 20);
    DestID->setFont(sized(this, 12, true));

    m_model = new WriteSlotModel(m_cells, this);
    BankList = new QTableView(this);
    BankList->setGeometry(13, 38, 324, 162);
    BankList->setModel(m_model);
    BankList->horizontalHeader()->hide();
    BankList->verticalHeader()->hide();
    BankList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    BankList->verticalHeader()->setDefaultSectionSize(16);
    BankList->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    BankList->horizontalHeader()->setStretchLastSection(true);
    BankList->setColumnWidth(0, 60);
    BankList->setColumnWidth(1, 160);
    BankList->setColumnWidth(2, 100);
    BankList->setSelectionBehavior(QAbstractItemView::SelectRows);
    BankList->setSelectionMode(QAbstractItemView::SingleSelection);
    BankList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BankList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    BankList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BankList->setFont(sized(this, 11));
    BankList->setWordWrap(false);

    NameCap = new QLabel(tr("Name:"), this);
    NameCap->setFont(sized(this, 12));
    NameText = new QLineEdit(this);
    NameText->setMaxLength(16);
    NameText->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    CancelB = new QPushButton(tr("Cancel"), this);
    WriteB = new QPushButton(tr("Write"), this);
    for (QPushButton* b : {CancelB, WriteB}) {
        b->setFont(sized(this, 11));
        // With autoDefault on, a focused Cancel would take Return for itself; off, Return stays
        // with Write.
        b->setAutoDefault(false);
    }
    WriteB->setDefault(true);

    // Connected after setModel, because setting a model gives the view a new selection model.
    connect(BankList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    AssertObj(m_first + current.row());
            });
    connect(EFT, &QLineEdit::textChanged, this, &WriteSlotDialog::fieldEdited);
    connect(CancelB, &QPushButton::clicked, this, &QDialog::reject);
    connect(WriteB, &QPushButton::clicked, this, [this] {
        const int64_t typed = FieldNumber();
        // The field is checked apart from the destination because the two can differ: with 5000
        // chosen and the field then cut to 500, m_destination is still 5000, and without this test
        // Write would store there.
        if (typed < m_first || typed > m_last || m_destination < m_first || m_destination > m_last) {
            // The user corrects the field or cancels, told why nothing was written.
            if (typed >= 1 && typed < m_first && m_first == kFirst)
                Platform::TellUser(this, tr("1 to 4095 are factory slots"));
            else
                Platform::TellUser(this, tr("Type a slot number from %1 to %2.").arg(m_first).arg(m_last));
            return;
        }
        Write_Action();
    });
}

WriteSlotDialog::~WriteSlotDialog() = default;

// Reads leading digits and stops at the first other character: "4100x" gives 4100, "x4100" gives
// 0.
int64_t WriteSlotDialog::FieldNumber() const {
    const QString text = EFT->text().trimmed();
    int64_t n = 0;
    for (const QChar c : text) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
        if (n > 1'000'000'000)
            break; // far beyond any slot; stops an overflow
    }
    return n;
}

void WriteSlotDialog::fieldEdited(const QString&) {
    if (m_asserting)
        return;
    const int64_t n = FieldNumber();
    // Typing 4100 passes through 4, 41 and 410, which only change the label; the fourth digit
    // makes it a destination. A number above the range, such as 9000, goes to AssertObj too, and
    // the field is rewritten to 8191.
    if (n >= m_first) {
        AssertObj(n);
        return;
    }
    // Not a destination: the label says what Write would be given, not the
    // destination the field held before.
    DestID->setText(n >= 1 ? QStringLiteral("As ID# ") + QString::number(n) : QStringLiteral("-"));
}

void WriteSlotDialog::AssertObj(int64_t id) {
    id = std::clamp<int64_t>(id, m_first, m_last);
    if (m_asserting)
        return;
    // Raised before the list and field are touched: setCurrentIndex and setText both signal back
    // into this dialog, and those calls must return at once.
    m_asserting = true;
    const bool changed = id != m_destination;
    m_destination = id;
    const QModelIndex row = m_model->index(int(id - m_first), 0);
    // A row the user has just clicked is current already, so the list does not jump to centre it.
    if (BankList->currentIndex().row() != row.row()) {
        BankList->setCurrentIndex(row);
        BankList->scrollTo(row, QAbstractItemView::PositionAtCenter);
    }
    DestID->setText(QStringLiteral("As ID# ") + QString::number(id));
    if (EFT->text() != QString::number(id))
        EFT->setText(QString::number(id));
    m_asserting = false;
    // Sent after the guard is down, so a receiver may itself call AssertObj.
    if (changed)
        emit destinationChanged(id);
}

bool WriteSlotDialog::Holds(int id) const {
    return m_cells && !m_cells(id, 1).isEmpty();
}

// Asks Holds slot by slot, so a derived class's idea of a taken slot applies here too. The 0 for a
// full range can be told from a slot as long as the range starts above 0.
int WriteSlotDialog::FirstFree() const {
    for (int id = int(m_first); id <= int(m_last); ++id)
        if (!Holds(id))
            return id;
    return 0;
}

// Leaves no destination: Write is refused until AssertObj sets one within the new range.
void WriteSlotDialog::SetRange(int64_t first, int64_t last) {
    m_first = first;
    m_last = last;
    m_destination = -1;
    m_model->refresh();
}

void WriteSlotDialog::Refresh() {
    const int64_t kept = m_destination;
    m_model->refresh();
    if (kept >= m_first) {
        // Forgetting the id makes AssertObj see a change, so destinationChanged goes out even
        // though the number is the same, and receivers can look at the slot's new content.
        m_destination = -1;
        AssertObj(kept);
    }
}

void WriteSlotDialog::keyPressEvent(QKeyEvent* event) {
    // No cancel button: Escape leaves the dialog open.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QWidget* WriteSlotDialog::OwnerWindow() {
    return Platform::PromptWindow(Platform::NoWindow);
}
