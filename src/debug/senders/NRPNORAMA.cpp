#include "debug/senders/NRPNORAMA.h"

#include "model/ModelOutbound.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

namespace {
QPointer<NRPNORAMA> s_window;
} // namespace

NRPNORAMA& NRPNORAMA::instance() {
    if (!s_window)
        s_window = new NRPNORAMA();
    return *s_window;
}

std::array<int, 2> NRPNORAMA::Halves(int value) {
    const int w = value + 8192;
    return {w / 128, w % 128};
}

NRPNORAMA::NRPNORAMA() {
    setAttribute(Qt::WA_DeleteOnClose);
    SetUpForm(this, QStringLiteral("NRPN-O-RAMA"), QSize(530, 232),
              Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    auto* chnLabel = new QLabel(QStringLiteral("Channel:"), this);
    chnLabel->setGeometry(330, 12, 60, 20);
    ChnBox = new QComboBox(this);
    ChnBox->setEditable(true);
    ChnBox->setCompleter(nullptr);
    for (int n = 1; n <= 16; ++n)
        ChnBox->addItem(QStringLiteral("Channel ") + QString::number(n));
    ChnBox->setCurrentIndex(0);
    ChnBox->setGeometry(390, 10, 120, 24);
    const char* labels[] = {"Domain", "Layer", "Struct", "Inst", "ParamId:", "Value:"};
    for (int k = 0; k < 6; ++k) {
        const int y = 44 + k * 28;
        auto* label = new QLabel(QString::fromLatin1(labels[k]), this);
        label->setGeometry(10, y, 60, 22);
        TP[size_t(k)] = new QLineEdit(QStringLiteral("0"), this);
        TP[size_t(k)]->setGeometry(72, y, 50, 22);
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setRange(k == 5 ? -127 : 0, k == 5 ? 255 : 127);
        bar->setSingleStep(1);
        bar->setPageStep(20);
        bar->setGeometry(130, y, 250, 20);
        ScrollP[size_t(k)] = bar;
        connect(bar, &QScrollBar::valueChanged, this, [this, k] { ScrollP_ValueChanged(k); });
        connect(TP[size_t(k)], &QLineEdit::textEdited, this, [this, k] { TP_Typed(k); });
        connect(TP[size_t(k)], &QLineEdit::returnPressed, this, [this, k] { TP_Typed(k); });
    }
    BevelButton1 = new QPushButton(QStringLiteral("Send"), this);
    BevelButton1->setGeometry(420, 196, 90, 26);
    connect(BevelButton1, &QPushButton::clicked, this, [this] { PushNRPN(); });
}

NRPNORAMA::~NRPNORAMA() {
    s_window = nullptr;
}

void NRPNORAMA::ScrollP_ValueChanged(int index) {
    const QString text = QString::number(ScrollP[size_t(index)]->value());
    if (TP[size_t(index)]->text() != text)
        TP[size_t(index)]->setText(text);
    if (index == 5)
        PushNRPN();
}

void NRPNORAMA::TP_Typed(int index) {
    // The field's text includes the key just pressed; a text that is not a
    // number (a lone minus sign while typing) moves nothing.
    bool ok = false;
    const double typed = TP[size_t(index)]->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(typed))
        return;
    const int v = static_cast<int>(std::trunc(typed));
    QScrollBar* bar = ScrollP[size_t(index)];
    if (v < bar->minimum() || v > bar->maximum())
        return;
    const QSignalBlocker keepText(TP[size_t(index)]); // the field keeps what is being typed
    if (bar->value() != v) {
        bar->blockSignals(true);
        bar->setValue(v);
        bar->blockSignals(false);
        if (index == 5)
            PushNRPN();
    }
}

bool NRPNORAMA::PushNRPN() {
    // Typed text that names no row keeps the channel of the row last chosen.
    int channel = ChnBox->findText(ChnBox->currentText());
    if (channel < 0)
        channel = std::max(0, ChnBox->currentIndex());
    ModelOutbound::EditMessage m;
    m.sender = ModelOutbound::Sender::Any;
    m.channel = channel;
    m.cls = ScrollP[0]->value();
    m.a1 = ScrollP[1]->value();
    m.a2 = ScrollP[2]->value();
    m.a3 = ScrollP[3]->value();
    m.a4 = ScrollP[4]->value();
    m.value = ScrollP[5]->value();
    return ModelOutbound::current().sendEdit(m);
}

void NRPNORAMA::keyPressEvent(QKeyEvent* event) {
    if (!CloseKey(this, event))
        QWidget::keyPressEvent(event);
}
