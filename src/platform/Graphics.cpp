#include "platform/Graphics.h"

#include "platform/Fonts.h"
#include "platform/Picture.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QStaticText>

#include <cmath>

namespace {

// Widths measured, by font, size, weight and text: the pages lay out the same
// captions each time they are made, and shaping a text is the dear part.
// Forgotten when the fonts change.
struct MeasuredKey {
    QString font;
    int size;
    bool bold;
    bool italic;
    QString text;
    bool operator==(const MeasuredKey& o) const {
        return size == o.size && bold == o.bold && italic == o.italic && text == o.text && font == o.font;
    }
};
size_t qHash(const MeasuredKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.font, k.size, k.bold, k.italic, k.text);
}

QHash<MeasuredKey, int>& measured() {
    // Kept to the end of the process, as the fonts are.
    static auto& widths = *new QHash<MeasuredKey, int>;
    static const bool watched = [] {
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { widths.clear(); });
        return true;
    }();
    (void)watched;
    return widths;
}

// Texts laid out once, by the same key: the pages draw the same captions and
// values each time they are painted, and shaping is the dear part of a draw.
// A text laid out, with its font's ascent: the text is placed by its top.
struct LaidOut {
    QStaticText text;
    qreal ascent = 0;
};

QHash<MeasuredKey, LaidOut>& laidOut() {
    static auto& texts = *new QHash<MeasuredKey, LaidOut>;
    static const bool watched = [] {
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { texts.clear(); });
        return true;
    }();
    (void)watched;
    return texts;
}

// The fonts asked for, by name, size, weight and slant: a painter given the
// one it already has keeps the font engine it found for it, where a font made
// anew for each text has the engine looked up again.
// Counts the times the fonts were forgotten: a font kept beside is good
// while the count stays.
int s_fontsForgotten = 0;

QHash<MeasuredKey, QFont>& fonts() {
    static auto& made = *new QHash<MeasuredKey, QFont>;
    static const bool watched = [] {
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] {
                made.clear();
                ++s_fontsForgotten;
            });
        return true;
    }();
    (void)watched;
    return made;
}

// x * a / 255 for each byte of x, rounded as the painter's blends round.
inline uint ByteMul(uint x, uint a) {
    uint t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
}

// The smoothed ovals put from their coverage are at most this wide and high.
constexpr int kStampedOval = 32;

// How much of each pixel a smoothed oval w x h covers, in the alpha of a
// picture with a pixel's margin round it, as the painter's rasterizer works
// it out: the same wherever the oval lies at whole pixels. Worked out once a
// size, since flattening and rasterizing the oval's path each time costs more
// than all else an envelope's graph draws.
const QImage& OvalCoverage(int w, int h) {
    static auto& made = *new QHash<quint32, QImage>;
    const quint32 key = quint32(w) << 16 | quint32(h);
    if (const auto found = made.constFind(key); found != made.cend())
        return *found;
    QImage coverage(w + 2, h + 2, QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    {
        QPainter p(&coverage);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1, 1, w, h));
    }
    return *made.insert(key, coverage);
}

bool Whole(double v) {
    return v == std::trunc(v);
}

} // namespace

Graphics::Graphics(QPainter& painter, int width, int height)
    : m_external(&painter), m_width(width), m_height(height) {
    painter.setRenderHint(QPainter::Antialiasing, false);
}

Graphics::Graphics(Picture& target) : m_target(&target), m_width(target.width()), m_height(target.height()) {}

QPainter& Graphics::painter() {
    return m_external ? *m_external : m_target->painter();
}

void Graphics::applyFont(QPainter& p) const {
    const int size = qMax(1, m_textSize);
    // The font found last, while the text settings stay: most texts a
    // drawing surface draws share one.
    if (!m_fontFound || m_fontFoundFor != s_fontsForgotten || m_fontFoundSize != size ||
        m_fontFoundBold != m_bold || m_fontFoundItalic != m_italic || m_fontFoundName != m_fontName) {
        QHash<MeasuredKey, QFont>& made = fonts();
        const MeasuredKey key{m_fontName, size, m_bold, m_italic, {}};
        auto found = made.find(key);
        if (found == made.end()) {
            QFont font = Platform::TextFont(m_fontName);
            font.setPixelSize(key.size);
            font.setBold(m_bold);
            font.setItalic(m_italic);
            found = made.insert(key, font);
        }
        m_fontFoundFont = *found;
        m_fontFoundName = m_fontName;
        m_fontFoundSize = size;
        m_fontFoundBold = m_bold;
        m_fontFoundItalic = m_italic;
        m_fontFoundFor = s_fontsForgotten;
        m_fontFound = true;
    }
    if (p.font() != m_fontFoundFont)
        p.setFont(m_fontFoundFont);
}

void Graphics::fillRect(double x, double y, double w, double h) {
    if (w <= 0 || h <= 0)
        return;
    painter().fillRect(QRectF(x, y, w, h), m_color);
}

void Graphics::drawRect(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0)
        return;
    QPainter& p = painter();
    p.fillRect(QRect(x, y, w, 1), m_color);
    p.fillRect(QRect(x, y + h - 1, w, 1), m_color);
    p.fillRect(QRect(x, y, 1, h), m_color);
    p.fillRect(QRect(x + w - 1, y, 1, h), m_color);
}

void Graphics::drawLine(double x1, double y1, double x2, double y2) {
    QPainter& p = painter();
    // Upright and level lines as exact pixel runs, both ends included.
    if (x1 == x2 || y1 == y2) {
        const double left = std::floor(qMin(x1, x2)), top = std::floor(qMin(y1, y2));
        const double right = std::floor(qMax(x1, x2)), bottom = std::floor(qMax(y1, y2));
        p.fillRect(QRectF(left, top, right - left + 1, bottom - top + 1), m_color);
        return;
    }
    p.setPen(QPen(m_color, 0));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    p.fillRect(QRectF(std::floor(x2), std::floor(y2), 1, 1), m_color);
}

void Graphics::setPixel(int x, int y, QColor color) {
    painter().fillRect(QRect(x, y, 1, 1), color);
}

void Graphics::fillOval(double x, double y, double w, double h) {
    if (w <= 0 || h <= 0)
        return;
    QPainter& p = painter();
    if (stampOval(p, x, y, w, h))
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(QRectF(x, y, w, h));
    p.restore();
}

// A small opaque oval at whole pixels on a picture, blended from its coverage
// as the painter blends a smoothed fill: the same pixels, without the path.
bool Graphics::stampOval(QPainter& p, double x, double y, double w, double h) {
    if (!m_target || m_color.alpha() != 255 || w > kStampedOval || h > kStampedOval || !Whole(x) ||
        !Whole(y) || !Whole(w) || !Whole(h) || p.worldTransform().type() != QTransform::TxNone ||
        p.hasClipping() || p.opacity() != 1.0 || p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    QImage& pixels = m_target->paintedPixels();
    if (pixels.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QImage& coverage = OvalCoverage(int(w), int(h));
    const uint color = m_color.rgba64().toArgb32();
    const int left = int(x) - 1, top = int(y) - 1;
    const QRect area = QRect(left, top, coverage.width(), coverage.height()) & pixels.rect();
    uchar* bits = pixels.bits();
    const qsizetype line = pixels.bytesPerLine();
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const auto* from = reinterpret_cast<const QRgb*>(coverage.constScanLine(row - top));
        auto* to = reinterpret_cast<QRgb*>(bits + row * line);
        for (int col = area.left(); col <= area.right(); ++col) {
            const uint a = qAlpha(from[col - left]);
            if (a == 255)
                to[col] = color;
            else if (a != 0)
                to[col] = ByteMul(color, a) + ByteMul(to[col], 255 - a);
        }
    }
    return true;
}

void Graphics::fillRoundRect(int x, int y, int w, int h, int arcW, int arcH) {
    if (w <= 0 || h <= 0)
        return;
    QPainter& p = painter();
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawRoundedRect(QRectF(x, y, w, h), arcW / 2.0, arcH / 2.0);
    p.setBrush(Qt::NoBrush);
}

void Graphics::drawRoundRect(int x, int y, int w, int h, int arcW, int arcH) {
    if (w <= 0 || h <= 0)
        return;
    QPainter& p = painter();
    p.setPen(QPen(m_color, 1));
    p.setBrush(Qt::NoBrush);
    // The pen runs along pixel centres, so the outline covers exactly w x h.
    p.drawRoundedRect(QRectF(x + 0.5, y + 0.5, w - 1, h - 1), arcW / 2.0, arcH / 2.0);
}

void Graphics::fillPolygon(const QVector<QPoint>& points) {
    QPainter& p = painter();
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawPolygon(points.constData(), int(points.size()));
    p.setBrush(Qt::NoBrush);
}

void Graphics::drawPolygon(const QVector<QPoint>& points) {
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        drawLine(points[i].x(), points[i].y(), points[i + 1].x(), points[i + 1].y());
    if (points.size() > 2)
        drawLine(points.back().x(), points.back().y(), points.front().x(), points.front().y());
}

void Graphics::clearRect(int x, int y, int w, int h) {
    // On a window, clear means drawing nothing: what lies beneath shows.
    if (w <= 0 || h <= 0 || m_external)
        return;
    m_target->clear(QRect(x, y, w, h));
}

void Graphics::drawString(const QString& text, double x, double baselineY) {
    if (text.isEmpty())
        return;
    QPainter& p = painter();
    applyFont(p);
    // One pen kept for the colour: the painter takes a pen it already has
    // without a look at its parts.
    if (m_textPen.color() != m_color)
        m_textPen = QPen(m_color);
    p.setPen(m_textPen);
    // One line, drawn as laid out before; a text that breaks lines, or a
    // painter that turns or scales, is laid out for its draw.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
        p.worldTransform().type() > QTransform::TxTranslate) {
        p.drawText(QPointF(x, baselineY), text);
        return;
    }
    QHash<MeasuredKey, LaidOut>& texts = laidOut();
    const MeasuredKey key{m_fontName, qMax(1, m_textSize), m_bold, m_italic, text};
    auto found = texts.find(key);
    if (found == texts.end()) {
        if (texts.size() > 20000)
            texts.clear();
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.setPerformanceHint(QStaticText::AggressiveCaching);
        laid.prepare(QTransform(), p.font());
        found = texts.insert(key, LaidOut{laid, QFontMetricsF(p.font()).ascent()});
    }
    p.drawStaticText(QPointF(x, baselineY - found->ascent), found->text);
}

int Graphics::stringWidth(const QString& text) const {
    QHash<MeasuredKey, int>& widths = measured();
    const MeasuredKey key{m_fontName, qMax(1, m_textSize), m_bold, m_italic, text};
    if (const auto found = widths.constFind(key); found != widths.cend())
        return *found;
    QFont font = Platform::TextFont(m_fontName);
    font.setPixelSize(key.size);
    font.setBold(m_bold);
    font.setItalic(m_italic);
    const int width = QFontMetrics(font).horizontalAdvance(text);
    if (widths.size() > 20000)
        widths.clear();
    widths.insert(key, width);
    return width;
}

namespace {
// Only a plain copy takes the opaque view: a scaled, turned, shifted by a
// part of a pixel or faded draw of it would round as the blend does not.
bool PlainCopy(const QPainter& p) {
    const QTransform& t = p.worldTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::trunc(t.dx()) &&
           t.dy() == std::trunc(t.dy()) && p.opacity() == 1.0;
}
} // namespace

void Graphics::drawPicture(Picture* picture, double x, double y) {
    if (!picture)
        return;
    QPainter& p = painter();
    const QImage& image = PlainCopy(p) ? picture->drawn() : picture->composed();
    p.drawImage(QPointF(std::trunc(x), std::trunc(y)), image);
}

void Graphics::drawPicture(Picture* picture, double dx, double dy, double dw, double dh, double sx, double sy,
                           double sw, double sh) {
    if (!picture || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    QPainter& p = painter();
    // A part put unscaled, at whole pixels, is a plain copy as well.
    const bool plain = dw == sw && dh == sh && sx == std::trunc(sx) && sy == std::trunc(sy) &&
                       dw == std::trunc(dw) && dh == std::trunc(dh) && PlainCopy(p);
    const QImage& image = plain ? picture->drawn() : picture->composed();
    p.drawImage(QRectF(std::trunc(dx), std::trunc(dy), dw, dh), image, QRectF(sx, sy, sw, sh));
}
