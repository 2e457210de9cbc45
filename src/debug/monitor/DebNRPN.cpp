#include "debug/monitor/DebNRPN.h"

#include "state/Declaration_Module.h"
#include "debug/DebugTaps.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace {
QPointer<DebNRPN> s_window;
} // namespace

DebNRPN& DebNRPN::instance() {
    if (!s_window)
        s_window = new DebNRPN();
    return *s_window;
}

bool DebNRPN::exists() {
    return !s_window.isNull();
}

QString DebNRPN::RowText(const std::array<int64_t, 8>& v) {
    return QStringLiteral("DOM: %1 LAY: %2 SEG: %3 INS: %4 PAG: %5 Param Value Sent MSB: %6 LSB: %7")
        .arg(v[1])
        .arg(v[2])
        .arg(v[3])
        .arg(v[4])
        .arg(v[5])
        .arg(QString::number(v[6], 16).toUpper(), QString::number(v[7], 16).toUpper());
}

DebNRPN::DebNRPN() {
    s_window = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("NRPNs"));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    resize(520, 300);
    SetOpenFlag(Declaration_Module::DebNRPN_win);
    ListN = new QListWidget(this);
    BevelButton2 = new QPushButton(QStringLiteral("Clear"), this);
    BevelButton1 = new QPushButton(QStringLiteral("Copy to Clipbd"), this);
    connect(BevelButton2, &QPushButton::clicked, ListN, &QListWidget::clear);
    connect(BevelButton1, &QPushButton::clicked, this, [this] {
        QStringList rows;
        for (int r = 0; r < ListN->count(); ++r)
            rows << ListN->item(r)->text();
        QApplication::clipboard()->setText(rows.join(QLatin1Char('\n')));
    });
    DebugTaps::Refresh();
}

DebNRPN::~DebNRPN() {
    Declaration_Module::DebNRPN_win = 0;
    s_window = nullptr;
    DebugTaps::Refresh();
}

void DebNRPN::ShowMe(const std::array<int64_t, 8>& values) {
    if (ListN->count() >= kMaxRows)
        delete ListN->takeItem(0);
    ListN->addItem(RowText(values));
    ListN->scrollToBottom();
}

void DebNRPN::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ListN->setGeometry(0, 0, width(), height() - 36);
    BevelButton1->setGeometry(width() - 130, height() - 30, 120, 22);
    BevelButton2->setGeometry(width() - 230, height() - 30, 90, 22);
}

void DebNRPN::keyPressEvent(QKeyEvent* event) {
    if (!CloseKey(this, event))
        QWidget::keyPressEvent(event);
}
