#include "ui/widgets/canvas/StatClass.h"

#include "platform/Graphics.h"

StatClass::StatClass(QWidget* parent) : Platform::Canvas(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatClass::setCaption(const QString& caption) {
    mCaption = caption;
    reDraw(false);
}

void StatClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void StatClass::Event_Paint(Graphics& g) {
    g.setTextFont(QStringLiteral("Arial"));
    g.setForeColor(TextColor);
    g.setTextSize(int(FontSize));
    g.drawString(mCaption, 4, double(FontSize + 1));
}
