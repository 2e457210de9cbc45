/*
 * Composes one edit message by hand and gives it to the outbound edit path. A move of the Value
 * row or a click on Send ends in PushNRPN, which reads the channel and six rows afresh; the first
 * five rows just hold their numbers until then. The window is a singleton kept in a guarded
 * pointer: instance() builds it on demand and the destructor clears it.
 */
#include "debug/senders/NRPNORAMA.h"

#include "debug/senders/SenderRows.h"
#include "debug/senders/ZMBORAMA.h"
#include "model/ModelOutbound.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {
QPointer<NRPNORAMA> s_window;
} // namespace

NRPNORAMA& NRPNORAMA::instance() {
    if (!s_window)
        s_window = new NRPNORAMA();
    return *s_window;
}

// Adding 8192 makes the value non-negative down to -8192, so both halves stay in 0..127. For
// example, 0 gives {64, 0} and -127 gives 8065, which splits into {63, 1}.
std::array<int, 2> NRPNORAMA::Halves(int value) {
    const int w = value + 8192;
    return {w / 128, w % 128};
}

NRPNORAMA::NRPNORAMA() {
    s_window = this;
    // Closing deletes the window, so a reference from instance() must not be kept past that; the
    // next call builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    SetUpForm(this, QStringLiteral("NRPN-O-RAMA"), QSize(530, 232),
              Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    Rows = new SenderRows(this,
                          {{{"Domain", 0, 127},
                            {"Layer", 0, 127},
                            {"Struct", 0, 127},
                            {"Inst", 0, 127},
                            {"ParamId:", 0, 127},
                            {"Value:", -127, 255}}},
                          [this](int k) {
                              if (k == 5)
                                  PushNRPN();
                          });
    BevelButton1 = new QPushButton(QStringLiteral("Send"), this);
    BevelButton1->setGeometry(420, 196, 90, 26);
    ZMB = new QPushButton(QStringLiteral("ZMB-O-RAMA"), this);
    ZMB->setGeometry(310, 196, 100, 26);
    connect(BevelButton1, &QPushButton::clicked, this, [this] { PushNRPN(); });
    connect(ZMB, &QPushButton::clicked, this, [] {
        ZMBORAMA& w = ZMBORAMA::instance();
        w.show();
        w.raise();
    });
}

NRPNORAMA::~NRPNORAMA() {
    s_window = nullptr;
}

bool NRPNORAMA::PushNRPN() {
    ModelOutbound::EditMessage m;
    m.sender = ModelOutbound::Sender::Any;
    m.channel = Rows->Channel();
    m.cls = Rows->Value(0);
    m.a1 = Rows->Value(1);
    m.a2 = Rows->Value(2);
    m.a3 = Rows->Value(3);
    m.a4 = Rows->Value(4);
    m.value = Rows->Value(5);
    return ModelOutbound::current().sendEdit(m);
}

void NRPNORAMA::keyPressEvent(QKeyEvent* event) {
    if (!CloseKey(this, event))
        QWidget::keyPressEvent(event);
}
