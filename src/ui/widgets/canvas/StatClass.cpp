#include "ui/widgets/canvas/StatClass.h"

#include "platform/Fonts.h"
#include "platform/Graphics.h"

#include <QFontMetrics>

#include <cmath>

StatClass::StatClass(QWidget* parent) : Platform::Canvas(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatClass::setCaption(const QString& caption) {
    mCaption = caption;
    showWholeInTip();
    reDraw(false);
}

namespace {

QFont captionFont(int64_t size) {
    QFont font = Platform::TextFont(QStringLiteral("Arial"));
    font.setPixelSize(qMax(1, int(size)));
    return font;
}

} // namespace

QString StatClass::ShownCaption() const {
    return QFontMetrics(captionFont(FontSize)).elidedText(mCaption, Qt::ElideRight, qMax(0, width() - 4));
}

double StatClass::Baseline() const {
    // At FontSize + 1, unless the label is too low for the font's descent
    // below it (the main window's lines: 15 pixels for a 12-pixel text):
    // then raised just enough that underscores and descenders show whole.
    const int descent = int(std::ceil(QFontMetricsF(captionFont(FontSize)).descent()));
    return double(qMin<int64_t>(FontSize + 1, qMax<int64_t>(height() - descent, 1)));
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
    g.drawString(ShownCaption(), 4, Baseline());
}
