/*
 * Composes one command from a channel and six numbers, sends it and lists the rows the send hands
 * back. PushZMB is reached from the Send button and reads all values from the rows at that moment.
 * As in the other senders, a guarded pointer keeps one window, which is deleted on closing.
 */
#include "debug/senders/ZMBORAMA.h"

#include "debug/senders/SenderRows.h"
#include "midi/NRPN_Module.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include <exception>

namespace {
QPointer<ZMBORAMA> s_window;
} // namespace

ZMBORAMA& ZMBORAMA::instance() {
    if (!s_window)
        s_window = new ZMBORAMA();
    return *s_window;
}

ZMBORAMA::ZMBORAMA() {
    s_window = this;
    setAttribute(Qt::WA_DeleteOnClose);
    SetUpForm(this, QStringLiteral("ZMB-O-RAMA"), QSize(530, 352),
              Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // With no callback, moving a bar or typing a value sends nothing; the three arguments may be
    // negative.
    Rows = new SenderRows(this,
                          {{{"Domain", 0, 127},
                            {"SubDomain", 0, 127},
                            {"Action", 0, 127},
                            {"Arg#1", -127, 127},
                            {"Arg#2", -127, 127},
                            {"Arg#3", -127, 127}}},
                          nullptr);
    LB = new QListWidget(this);
    LB->setGeometry(10, 216, 390, 128);
    BevelButton1 = new QPushButton(QStringLiteral("Send"), this);
    BevelButton1->setGeometry(420, 316, 90, 26);
    connect(BevelButton1, &QPushButton::clicked, this, [this] { PushZMB(); });
}

ZMBORAMA::~ZMBORAMA() {
    s_window = nullptr;
}

// True means the send returned at least one row. An exception and an empty result both give false,
// and the old rows are cleared first so they can't be taken for the new send's.
bool ZMBORAMA::PushZMB() {
    LB->clear();
    QStringList rows;
    try {
        rows = NRPN_Module::Send_ZMB_test(Rows->Channel(), Rows->Value(0), Rows->Value(1), Rows->Value(2),
                                          Rows->Value(3), Rows->Value(4), Rows->Value(5));
    } catch (const std::exception&) {
        return false; // a failed send leaves the list empty
    }
    LB->addItems(rows);
    return !rows.isEmpty();
}

void ZMBORAMA::keyPressEvent(QKeyEvent* event) {
    if (!CloseKey(this, event))
        QWidget::keyPressEvent(event);
}
