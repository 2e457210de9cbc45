#include "ui/widgets/canvas/Static_Text.h"

#include <QFontMetrics>

#include <utility>

void Static_Text::setElidedText(const QString& whole) {
    if (whole == m_whole && text() == m_shown && !m_shown.isEmpty())
        return;
    m_whole = whole;
    m_shown = whole;
    setText(whole);
    m_elidePending = true;
}

void Static_Text::paintEvent(QPaintEvent* event) {
    // Only while the label still shows the line whole: a text set since
    // directly is left as it is.
    if (std::exchange(m_elidePending, false) && text() == m_whole) {
        const QString shown = fontMetrics().elidedText(m_whole, Qt::ElideRight, contentsRect().width());
        if (shown != m_whole) {
            m_shown = shown;
            setText(shown);
        }
        const QString tip = shown == m_whole ? QString() : m_whole;
        if (toolTip() != tip)
            setToolTip(tip);
    }
    QLabel::paintEvent(event);
}
