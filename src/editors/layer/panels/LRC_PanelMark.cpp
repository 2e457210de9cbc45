/*
 * Draws one short text in a given colour and size, leaving the rest of its area unpainted.
 */
#include "editors/layer/panels/LRC_PanelMark.h"

#include "platform/Graphics.h"

LRC_PanelMark::LRC_PanelMark(const QString& text, QRgb colour, int size, bool bold, QWidget* parent)
    : Platform::Canvas(parent), m_text(text), m_colour(colour), m_size(size), m_bold(bold) {
    // Lets presses through to whatever lies under the mark.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LRC_PanelMark::Event_Paint(Graphics& g) {
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(m_size);
    g.setBold(m_bold);
    g.setForeColor(m_colour);
    g.drawString(m_text, 0, 12);
}
