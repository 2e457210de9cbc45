/*
 * Draws a caption centred over a skin picture, composing both in an off-screen picture made when
 * the canvas opens and copying the result out in one step.
 */
#include "editors/performance/MixCatClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

MixCatClass::MixCatClass(QWidget* parent) : Platform::Canvas(parent) {
    resize(58, 17);
}

MixCatClass::~MixCatClass() = default;

void MixCatClass::SetCatCap(const QString& text) {
    CatCap = text;
    reDraw(false);
}

void MixCatClass::reDraw(bool erase) {
    invalidate(erase);
}

void MixCatClass::Event_Open() {
    if (const auto pic = Pictures::MixCat())
        m_buf = std::make_unique<Picture>(pic->width(), pic->height());
}

void MixCatClass::DrawMe(Graphics& g) {
    // Before the open event, or when the skin picture was not there at that moment, no buffer
    // exists and the paint leaves the canvas alone.
    if (!m_buf)
        return;
    Graphics& b = m_buf->graphics();
    b.clearRect(0, 0, m_buf->width(), m_buf->height());
    b.drawPicture(Pictures::MixCat().get(), 0, 0);
    b.setTextFont(QStringLiteral("Arial"));
    b.setTextSize(8);
    b.setForeColor(qRgb(0xEA, 0xEA, 0xEA));
    b.drawString(CatCap, CaptionX(width(), b.stringWidth(CatCap)), 11);
    g.drawPicture(m_buf.get(), 0, 0);
}

void MixCatClass::Event_Paint(Graphics& g) {
    DrawMe(g);
}
