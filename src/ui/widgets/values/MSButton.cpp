/*
 * Builds the button's face as an image on each paint and raises Changed when a press is released
 * over it. PaintMe fills the middle, sets a skin picture or a drawn substitute at each end,
 * darkens the whole while Down is set and puts the caption on top. The mouse handlers and
 * SetCaption only change fields and ask for a repaint.
 */
#include "ui/widgets/values/MSButton.h"

#include "platform/Folders.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Skin pictures by name, read once from the resources folder. Until the
// pictures are there the ends are drawn here.
const QImage& skin(const QString& name) {
    static QHash<QString, QImage> cache;
    auto it = cache.find(name);
    // A picture that could not be loaded stays null in the cache and is tried again at the next
    // call, so one that turns up later is still used.
    if (it == cache.end() || it->isNull())
        it = cache.insert(name, QImage(Platform::ResourcePath(name)).convertToFormat(QImage::Format_ARGB32));
    return *it;
}

QImage drawnEnd(int height, bool left) {
    QImage end(10, height, QImage::Format_ARGB32);
    end.fill(Qt::transparent);
    QPainter p(&end);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, height);
    face.setColorAt(0, QColor(232, 232, 236));
    face.setColorAt(1, QColor(150, 152, 158));
    p.setBrush(face);
    p.setPen(QColor(90, 90, 96));
    // The rounded box is 20 wide but the image only 10, so the inner corners fall outside it and
    // just the outer ones look round. The left box spans 0.5 to 20.5, the right one -10.5 to 9.5.
    const QRectF r = left ? QRectF(0.5, 0.5, 20, height - 1) : QRectF(-10.5, 0.5, 20, height - 1);
    p.drawRoundedRect(r, 4, 4);
    return end;
}

} // namespace

MSButton::MSButton(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void MSButton::SetCaption(const QString& text) {
    Caption = text;
    reDraw(false);
}

void MSButton::Clicked() {
    emit Changed();
}

void MSButton::reDraw(bool) {
    update();
}

QImage MSButton::ChangeBrightness(const QImage& picture, int amount) {
    // May share its pixels with the source at first; the non-const scanLine detaches it, so the
    // caller's picture stays unchanged.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            // Clamping keeps a component from wrapping round: 250 + 15 gives 255, not 9. Alpha is
            // passed through.
            line[x] = qRgba(std::clamp(qRed(c) + amount, 0, 255), std::clamp(qGreen(c) + amount, 0, 255),
                            std::clamp(qBlue(c) + amount, 0, 255), qAlpha(c));
        }
    }
    return out;
}

void MSButton::PaintMe(QPainter& g) {
    const int w = width();
    const int h = height();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11); // font points are pixels at 72 dpi
    g.setFont(font);
    // Measured after the font is set on g, since the metrics depend on it. A caption wider than
    // the button starts left of its edge.
    const int x = (w - g.fontMetrics().horizontalAdvance(Caption)) / 2;

    QString left, right;
    if (Style == 16) {
        left = QStringLiteral("msButtSlvL.png");
        right = QStringLiteral("msButtSlvR.png");
    } else if (Style == 18) {
        left = QStringLiteral("msButtSlvL18.png");
        right = QStringLiteral("msButtSlvR18.png");
    } else {
        return;
    }
    QImage face(w, h, QImage::Format_ARGB32);
    face.fill(QColor(176, 178, 184));
    // Brightened before the ends are drawn, so it affects the middle alone: 176 becomes 191. The
    // darkening for Down comes after them and covers everything.
    face = ChangeBrightness(face, 15);
    {
        // The painter has its own block so that it is finished with face before the image is read
        // and replaced below.
        QPainter p(&face);
        const QImage& l = skin(left);
        const QImage& r = skin(right);
        p.drawImage(0, 0, l.isNull() ? drawnEnd(h, true) : l);
        p.drawImage(w - 10, 0, r.isNull() ? drawnEnd(h, false) : r);
    }
    if (Down)
        face = ChangeBrightness(face, -30);
    g.drawImage(0, 0, face);
    g.setPen(ForeColor);
    g.drawText(x, topOffset + FontSize, Caption);
}

void MSButton::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PaintMe(g);
}

void MSButton::mousePressEvent(QMouseEvent*) {
    Down = true;
    reDraw(false);
}

void MSButton::mouseReleaseEvent(QMouseEvent* event) {
    Down = false;
    reDraw(false);
    const QPoint p = event->position().toPoint();
    if (p.x() > 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height())
        Clicked();
}
