#include "ui/widgets/canvas/StatClass.h"

#include "platform/Fonts.h"
#include "platform/Graphics.h"

#include <QFontMetrics>

StatClass::StatClass(QWidget* parent) : Platform::Canvas(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatClass::setCaption(const QString& caption) {
    mCaption = caption;
    showWholeInTip();
    reDraw(false);
}

QString StatClass::ShownCaption() const {
    QFont font = Platform::TextFont(QStringLiteral("Arial"));
    font.setPixelSize(qMax(1, int(FontSize)));
    return QFontMetrics(font).elidedText(mCaption, Qt::ElideRight, qMax(0, width() - 4));
}

void StatClass::showWholeInTip() {
    setToolTip(ShownCaption() == mCaption ? QString() : mCaption);
}

void StatClass::resizeEvent(QResizeEvent* event) {
    Platform::Canvas::resizeEvent(event);
    showWholeInTip();
}

void StatClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void StatClass::Event_Paint(Graphics& g) {
    g.setTextFont(QStringLiteral("Arial"));
    g.setForeColor(TextColor);
    g.setTextSize(int(FontSize));
    g.drawString(ShownCaption(), 4, double(FontSize + 1));
}
