#include "editors/program/Cnt_STPOP_nor.h"

#include "editors/program/Cnt_VtxCont.h"

#include <QEvent>
#include <QTimer>

namespace {

QPointer<Cnt_STPOP_nor>& Current() {
    static QPointer<Cnt_STPOP_nor> current;
    return current;
}

} // namespace

Cnt_STPOP_nor::Cnt_STPOP_nor(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    resize(292, 20);
    m_combo = new Cnt_VtxCont(this);
    m_combo->setGeometry(0, 0, 80, 20);
    connect(m_combo, &Cnt_VtxCont::Done, this, &QWidget::close);
}

Cnt_STPOP_nor& Cnt_STPOP_nor::instance() {
    if (!Current())
        Current() = new Cnt_STPOP_nor();
    return *Current();
}

Cnt_STPOP_nor* Cnt_STPOP_nor::ifOpen() {
    return Current().data();
}

void Cnt_STPOP_nor::Show_Me(VtXCont& control, int64_t channel, int64_t layer, int64_t value, int left,
                            int top, int width, QWidget* returnTo, QObject* host) {
    if (!m_combo->Set_Cont(control, channel, layer, value, host))
        return;
    m_returnTo = returnTo;
    // Placed before it shows, so it never flashes at its former place.
    setGeometry(left, top, width, 20);
    m_combo->setFixedWidth(width);
    show();
    raise();
    activateWindow();
    m_combo->setFocus();
    m_combo->clearEditText();
}

void Cnt_STPOP_nor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || !isVisible())
        return;
    hide();
    QPointer<QWidget> back = m_returnTo;
    QTimer::singleShot(100, this, [back] {
        if (back) {
            back->raise();
            back->activateWindow();
        }
    });
}
