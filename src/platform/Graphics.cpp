#include "platform/Graphics.h"

#include "platform/Fonts.h"
#include "platform/Picture.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSet>
#include <QStaticText>

#include <cmath>
#include <cstring>
#include <list>
#include <vector>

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
    QRectF reach;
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

// Texts drawn on pictures, kept with the pixels under them and the pixels the
// draw left: the same text drawn at the same part of a pixel over the same
// pixels leaves the same pixels, so it is put back from them without its
// glyphs blended again (a page's faces draw their values by the hundred at
// each repaint, most of them drawn before). A text is kept the second time it
// is drawn over the same pixels, so that what is drawn once (a start-up's
// first paint) holds no memory. The least recently drawn go first past a
// bound on their bytes; all go when the fonts change.
struct KeptTextKey {
    MeasuredKey text;
    quint64 color;
    // The position's parts of a pixel, in the painter's 64ths.
    int fx;
    int fy;
    int hints;
    int width;
    int height;
    // A few rows of the pixels under it: the rest are compared when found.
    size_t under;
    bool operator==(const KeptTextKey& o) const {
        return under == o.under && color == o.color && fx == o.fx && fy == o.fy && hints == o.hints &&
               width == o.width && height == o.height && text == o.text;
    }
};
size_t qHash(const KeptTextKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.color, k.fx, k.fy, k.hints, k.width, k.height, k.under);
}

// The pixels under the text, then the pixels it left, row by row.
struct KeptText {
    KeptTextKey key;
    std::vector<quint32> pixels;
};

constexpr size_t kKeptTextBytes = size_t(1) << 20;
// Only texts the size of a value are kept: a list's long names would fill
// the bound with a few of them.
constexpr int kKeptTextPixels = 1280;
// Texts drawn once, by their keys' hashes, forgotten all at once past this.
constexpr qsizetype kSeenTexts = 8192;

struct KeptTexts {
    std::list<KeptText> recent;
    QHash<KeptTextKey, std::list<KeptText>::iterator> byKey;
    QSet<size_t> seen;
    size_t bytes = 0;

    void clear() {
        byKey.clear();
        recent.clear();
        seen.clear();
        bytes = 0;
    }
    void add(KeptText&& text) {
        if (const auto old = byKey.find(text.key); old != byKey.end()) {
            bytes -= Bytes(**old);
            recent.erase(*old);
            byKey.erase(old);
        }
        bytes += Bytes(text);
        recent.push_front(std::move(text));
        byKey.insert(recent.front().key, recent.begin());
        while (bytes > kKeptTextBytes && !recent.empty()) {
            bytes -= Bytes(recent.back());
            byKey.remove(recent.back().key);
            recent.pop_back();
        }
    }
    // Whether the text was drawn before; remembered as drawn if it was not.
    bool seenBefore(size_t hash) {
        if (seen.contains(hash))
            return true;
        if (seen.size() >= kSeenTexts)
            seen.clear();
        seen.insert(hash);
        return false;
    }
    static size_t Bytes(const KeptText& t) { return t.pixels.size() * sizeof(quint32); }
};

KeptTexts& keptTexts() {
    static auto& kept = *new KeptTexts;
    static const bool watched = [] {
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { kept.clear(); });
        return true;
    }();
    (void)watched;
    return kept;
}

// v in 64ths of a pixel, where it is a whole number of them: the painter
// places glyphs in 64ths, so a text moved by whole pixels lands on the same
// parts of its pixels only then.
bool In64ths(double v, qint64& out) {
    const double scaled = v * 64;
    if (scaled != std::trunc(scaled) || std::abs(scaled) > double(1 << 30))
        return false;
    out = qint64(scaled);
    return true;
}

// Draws a text a picture's painter draws from what was kept of it, or draws
// it with draw (and keeps it, when it was drawn before); false for a draw
// that is not a plain one, left to the caller.
template <typename Draw>
bool DrawKept(QPainter& p, QImage& image, const MeasuredKey& text, const LaidOut& laid, quint64 color,
              double x, double baselineY, const Draw& draw) {
    const QTransform& t = p.worldTransform();
    if (p.hasClipping() || p.opacity() != 1.0 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || t.type() > QTransform::TxTranslate ||
        t.dx() != std::trunc(t.dx()) || t.dy() != std::trunc(t.dy()) ||
        image.format() != QImage::Format_ARGB32_Premultiplied || image.devicePixelRatio() != 1.0)
        return false;
    // The text's top as well as its baseline, as the painter places it by its top.
    qint64 ox = 0, oy = 0, top = 0;
    if (!In64ths(x + t.dx(), ox) || !In64ths(baselineY + t.dy(), oy) ||
        !In64ths(baselineY - laid.ascent + t.dy(), top))
        return false;
    const int fx = int(ox & 63), fy = int(oy & 63);
    const QRect box = laid.reach.translated(fx / 64.0, fy / 64.0)
                          .toAlignedRect()
                          .translated(int((ox - fx) / 64), int((oy - fy) / 64));
    if (!image.rect().contains(box))
        return false;
    const int w = box.width(), h = box.height();
    if (w * h > kKeptTextPixels) {
        draw();
        return true;
    }
    const size_t rowBytes = size_t(w) * 4;
    const qsizetype line = image.bytesPerLine();
    const uchar* bits = image.constBits();
    const auto row = [&](int y) { return bits + (box.top() + y) * line + qsizetype(box.left()) * 4; };
    size_t under = 0;
    for (const int y : {h / 4, h / 2, 3 * h / 4})
        under = qHashBits(row(y), rowBytes, under);
    KeptTexts& kept = keptTexts();
    const KeptTextKey key{text, color, fx, fy, int(p.renderHints()), w, h, under};
    const size_t pixels = size_t(w) * size_t(h);
    if (const auto found = kept.byKey.constFind(key); found != kept.byKey.cend()) {
        const std::vector<quint32>& known = (*found)->pixels;
        bool same = true;
        for (int y = 0; y < h && same; ++y)
            same = std::memcmp(row(y), known.data() + size_t(y) * size_t(w), rowBytes) == 0;
        if (same) {
            kept.recent.splice(kept.recent.begin(), kept.recent, *found);
            const quint32* over = known.data() + pixels;
            uchar* to = image.bits();
            for (int y = 0; y < h; ++y)
                std::memcpy(to + (box.top() + y) * line + qsizetype(box.left()) * 4,
                            over + size_t(y) * size_t(w), rowBytes);
            return true;
        }
    }
    if (!kept.seenBefore(qHash(key))) {
        draw();
        return true;
    }
    KeptText made{key, std::vector<quint32>(2 * pixels)};
    for (int y = 0; y < h; ++y)
        std::memcpy(made.pixels.data() + size_t(y) * size_t(w), row(y), rowBytes);
    draw();
    bits = image.constBits();
    for (int y = 0; y < h; ++y)
        std::memcpy(made.pixels.data() + pixels + size_t(y) * size_t(w), row(y), rowBytes);
    kept.add(std::move(made));
    return true;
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
    // The font and the pen are given to the painter only for a draw: a text
    // put back from what was kept of it needs neither.
    const auto prepare = [this, &p] {
        applyFont(p);
        // One pen kept for the colour: the painter takes a pen it already has
        // without a look at its parts.
        if (m_textPen.color() != m_color)
            m_textPen = QPen(m_color);
        p.setPen(m_textPen);
    };
    // One line, drawn as laid out before; a text that breaks lines, or a
    // painter that turns or scales, is laid out for its draw.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
        p.worldTransform().type() > QTransform::TxTranslate) {
        prepare();
        p.drawText(QPointF(x, baselineY), text);
        return;
    }
    QHash<MeasuredKey, LaidOut>& texts = laidOut();
    const MeasuredKey key{m_fontName, qMax(1, m_textSize), m_bold, m_italic, text};
    auto found = texts.find(key);
    if (found == texts.end()) {
        if (texts.size() > 20000)
            texts.clear();
        applyFont(p);
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.setPerformanceHint(QStaticText::AggressiveCaching);
        laid.prepare(QTransform(), p.font());
        const QFontMetricsF metrics(p.font());
        // Every pixel the text may touch, from its baseline's left end: its
        // glyphs' box and its line's, with a margin for the smoothing.
        const QRectF reach = metrics.boundingRect(text).united(
            QRectF(0, -metrics.ascent(), laid.size().width(), metrics.ascent() + metrics.descent()));
        found = texts.insert(key, LaidOut{laid, metrics.ascent(), reach.adjusted(-2, -2, 2, 2)});
    }
    const LaidOut& laid = *found;
    const auto draw = [&] {
        prepare();
        p.drawStaticText(QPointF(x, baselineY - laid.ascent), laid.text);
    };
    if (!m_external &&
        DrawKept(p, m_target->paintedPixels(), key, laid, quint64(m_color.rgba64()), x, baselineY, draw))
        return;
    draw();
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
