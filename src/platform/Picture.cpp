#include "platform/Picture.h"

#include "platform/Graphics.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <cstring>

namespace {
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
}

Picture::Picture(int width, int height, int /*depth*/) : m_image(qMax(width, 0), qMax(height, 0), kFormat) {
    m_image.fill(Qt::transparent);
}

Picture::Picture(const QImage& image) : m_image(image.convertToFormat(kFormat)) {}

Picture::~Picture() {
    // The painter must end before the image it paints on goes.
    endPaint();
}

std::shared_ptr<Picture> Picture::Open(const QString& path) {
    if (!QFileInfo(path).isFile())
        return nullptr;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return std::make_shared<Picture>(image);
}

void Picture::setTransparent(int mode) {
    m_transparent = mode;
}

Graphics& Picture::graphics() {
    if (!m_graphics)
        m_graphics = std::make_unique<Graphics>(*this);
    return *m_graphics;
}

Picture* Picture::mask(bool create) {
    if (!m_mask && create) {
        m_mask = std::make_unique<Picture>(width(), height());
        m_mask->m_image.fill(Qt::black);
    }
    return m_mask.get();
}

QPainter& Picture::painter() {
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_image);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_painter->setRenderHint(QPainter::TextAntialiasing, true);
        ++m_generation;
    }
    return *m_painter;
}

void Picture::endPaint() {
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
        ++m_generation;
    }
}

void Picture::copyPixels(Picture& from, const QRect& area) {
    const QImage& source = from.image();
    putRows(source, area & m_image.rect() & source.rect(), QPoint());
}

void Picture::copyPixels(const QImage& from, const QPoint& at) {
    if (from.format() == kFormat)
        putRows(from, QRect(at, from.size()) & m_image.rect(), at);
}

void Picture::putRows(const QImage& from, const QRect& r, const QPoint& origin) {
    if (r.isEmpty())
        return;
    // Begun (if it was not) so the pixels count as changed; a painter on a
    // picture's pixels paints them in place, so writing them beside it is safe.
    painter();
    uchar* to = m_image.bits();
    const qsizetype toLine = m_image.bytesPerLine();
    const size_t bytes = size_t(r.width()) * 4;
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(to + y * toLine + qsizetype(r.left()) * 4,
                    from.constScanLine(y - origin.y()) + qsizetype(r.left() - origin.x()) * 4, bytes);
}

const QImage& Picture::image() {
    endPaint();
    return m_image;
}

const QImage& Picture::composed() {
    endPaint();
    if (!m_mask && m_transparent != 1)
        return m_image;
    const uint64_t maskGeneration = m_mask ? (m_mask->endPaint(), m_mask->m_generation) : 0;
    if (m_composedFor == m_generation && m_composedMaskFor == maskGeneration &&
        m_composedMode == m_transparent && !m_composed.isNull())
        return m_composed;

    QImage out = m_image.convertToFormat(QImage::Format_ARGB32);
    const QImage* maskImage = m_mask ? &m_mask->m_image : nullptr;
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* maskRow = maskImage && y < maskImage->height()
                                  ? reinterpret_cast<const QRgb*>(maskImage->constScanLine(y))
                                  : nullptr;
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = row[x];
            int alpha = qAlpha(c);
            if (maskRow && x < maskImage->width())
                alpha = alpha * (255 - qGray(maskRow[x])) / 255;
            if (m_transparent == 1 && (c & 0xFFFFFFu) == 0xFFFFFFu)
                alpha = 0;
            row[x] = qRgba(qRed(c), qGreen(c), qBlue(c), alpha);
        }
    }
    m_composed = out.convertToFormat(kFormat);
    m_composedFor = m_generation;
    m_composedMaskFor = maskGeneration;
    m_composedMode = m_transparent;
    return m_composed;
}

namespace {
// Whether every pixel has alpha 255: the AND of a row's pixels keeps the
// alpha byte at 255 only then. Two pixels at a time, in two chains.
bool everyPixelOpaque(const QImage& image) {
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        quint64 a = ~quint64(0), b = ~quint64(0);
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            quint64 v[2];
            std::memcpy(v, line + 4 * x, sizeof v);
            a &= v[0];
            b &= v[1];
        }
        a &= b;
        quint32 all = quint32(a) & quint32(a >> 32);
        for (; x < width; ++x) {
            quint32 v;
            std::memcpy(&v, line + 4 * x, sizeof v);
            all &= v;
        }
        if ((all >> 24) != 0xFFu)
            return false;
    }
    return true;
}
} // namespace

const QImage& Picture::drawn() {
    const QImage& c = composed();
    // The content key changes with every change of the pixels (a painter
    // begun on them included), and a new composed picture has a key of its own.
    // A content drawn once is blended as it is: pictures painted anew for each
    // draw would pay for a look at every pixel and gain nothing.
    if (c.cacheKey() != m_drawnFor) {
        m_drawnFor = c.cacheKey();
        m_drawnBits = nullptr;
        m_opaque = false;
        m_drawn = QImage();
        return c;
    }
    if (m_drawnBits != c.constBits()) {
        m_drawnBits = c.constBits();
        m_opaque = !c.isNull() && everyPixelOpaque(c);
        // Opaque premultiplied pixels are 0xffRRGGBB: the same bytes read as RGB32.
        m_drawn = m_opaque ? QImage(c.constBits(), c.width(), c.height(), c.bytesPerLine(), QImage::Format_RGB32)
                           : QImage();
    }
    return m_opaque ? m_drawn : c;
}

QRgb Picture::pixel(int x, int y) {
    const QImage& c = composed();
    if (x < 0 || y < 0 || x >= c.width() || y >= c.height())
        return 0;
    return qUnpremultiply(c.pixel(x, y));
}
