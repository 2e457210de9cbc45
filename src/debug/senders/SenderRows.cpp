/*
 * Builds the channel box and six labelled rows, and keeps the field and scroll bar of a row in
 * step. The bar holds the value that Value() returns; a moved bar rewrites its field, and a typed
 * field goes through Typed to move the bar. Both ways end in the owner's callback, which may be
 * empty.
 */
#include "debug/senders/SenderRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>

SenderRows::SenderRows(QWidget* parent, const std::array<Row, 6>& rows, std::function<void(int)> changed)
    : QWidget(parent), m_changed(std::move(changed)) {
    setGeometry(0, 0, 530, 220);
    auto* chnLabel = new QLabel(QStringLiteral("Channel:"), this);
    chnLabel->setGeometry(330, 12, 60, 20);
    ChnBox = new QComboBox(this);
    ChnBox->setEditable(true);
    ChnBox->setCompleter(nullptr);
    for (int n = 1; n <= 16; ++n)
        ChnBox->addItem(QStringLiteral("Channel ") + QString::number(n));
    ChnBox->setCurrentIndex(0);
    ChnBox->setGeometry(390, 10, 120, 24);
    for (int k = 0; k < 6; ++k) {
        const int y = 44 + k * 28;
        auto* label = new QLabel(QString::fromLatin1(rows[size_t(k)].label), this);
        label->setGeometry(10, y, 70, 22);
        TP[size_t(k)] = new QLineEdit(QStringLiteral("0"), this);
        TP[size_t(k)]->setGeometry(82, y, 50, 22);
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setRange(rows[size_t(k)].minimum, rows[size_t(k)].maximum);
        bar->setSingleStep(1);
        bar->setPageStep(20);
        bar->setGeometry(140, y, 240, 20);
        ScrollP[size_t(k)] = bar;
        connect(bar, &QScrollBar::valueChanged, this, [this, k] {
            const QString text = QString::number(ScrollP[size_t(k)]->value());
            // Setting the text from code raises no textEdited, so this copy does not come back
            // through Typed.
            if (TP[size_t(k)]->text() != text)
                TP[size_t(k)]->setText(text);
            if (m_changed)
                m_changed(k);
        });
        connect(TP[size_t(k)], &QLineEdit::textEdited, this, [this, k] { Typed(k); });
        connect(TP[size_t(k)], &QLineEdit::returnPressed, this, [this, k] { Typed(k); });
    }
}

// Text equal to an item wins over the current index, so typing "Channel 5" in full gives 4. The
// max turns an index of -1 into channel 0.
int SenderRows::Channel() const {
    const int row = ChnBox->findText(ChnBox->currentText());
    return row >= 0 ? row : std::max(0, ChnBox->currentIndex());
}

int SenderRows::Value(int index) const {
    return ScrollP[size_t(index)]->value();
}

void SenderRows::Typed(int index) {
    // A text that is not a number (a lone minus sign while typing) moves nothing.
    bool ok = false;
    const double typed = TP[size_t(index)]->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(typed))
        return;
    // Fractions are cut toward zero: "12.7" counts as 12.
    const int v = static_cast<int>(std::trunc(typed));
    QScrollBar* bar = ScrollP[size_t(index)];
    // An unchanged value stops here, so Return after a number that already moved the bar does not
    // report it twice.
    if (v < bar->minimum() || v > bar->maximum() || v == bar->value())
        return;
    {
        const QSignalBlocker quiet(bar); // the field keeps what is being typed
        bar->setValue(v);
    }
    // The blocked signal would have made this call, so it is made by hand.
    if (m_changed)
        m_changed(index);
}
