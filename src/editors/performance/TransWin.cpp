/*
 * Runs one shared pop-up whose slider sets the opacity of the window last passed to ShowMe. ShowMe
 * binds the window and its slot and loads the slot's percentage; from then on each slider change
 * goes to the label, the window and the slot in TransPar.
 */
#include "editors/performance/TransWin.h"

#include "state/Declaration_Module.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QSlider>

namespace {
QPointer<TransWin> s_popup;
} // namespace

TransWin& TransWin::instance() {
    // The guarded pointer turns null if the pop-up is destroyed, and the next call then makes a
    // new one.
    if (!s_popup)
        s_popup = new TransWin();
    return *s_popup;
}

// A pop-up: a click anywhere else hides it, as a menu goes.
TransWin::TransWin() : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TransWin"));
    setFixedSize(160, 35);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setGeometry(9, 6, 100, 23);
    m_slider->setRange(10, 100);
    m_slider->setValue(100);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(20);
    m_slider->setTickPosition(QSlider::NoTicks);
    m_label = new QLabel(QStringLiteral("0"), this);
    m_label->setGeometry(121, 6, 34, 20);
    m_label->setAlignment(Qt::AlignCenter);
    connect(m_slider, &QSlider::valueChanged, this, &TransWin::Slider1_ValueChanged);
}

void TransWin::ShowMe(QWidget* window, int index) {
    if (index < 0 || index >= int(Declaration_Module::TransPar.size()))
        return;
    FFF = window;
    PIndex = index;
    const int kept = Declaration_Module::TransPar[size_t(index)];
    if (kept > 0) {
        // Loading the slot must not count as a change by the user, so the signal is blocked; the
        // label is therefore set by hand below.
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(kept);
    }
    m_label->setText(QString::number(m_slider->value()) + QStringLiteral(" %"));
    if (window)
        move(QCursor::pos() + QPoint(-width() / 2, 12));
    show();
    raise();
    activateWindow();
}

void TransWin::Slider1_ValueChanged(int value) {
    m_label->setText(QString::number(value) + QStringLiteral(" %"));
    // FFF turns null when its window is destroyed; the percentage is still kept for the slot.
    if (FFF)
        FFF->setWindowOpacity(double(float(value) / 100.0f));
    Declaration_Module::TransPar[size_t(PIndex)] = value;
}

void TransWin::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        m_wasActive = true;
    } else if (m_wasActive) {
        m_wasActive = false;
        hide();
    }
}
