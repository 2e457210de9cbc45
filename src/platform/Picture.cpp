#include "platform/Picture.h"

#include "platform/Graphics.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>

#include <cstring>

namespace {
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
}

Picture::Picture(int width, int height, int /*depth*/) : m_image(qMax(width, 0), qMax(height, 0), kFormat) {
    m_image.fill(Qt::transparent);
}

Picture::Picture(const QImage& image)
    : m_image(image.convertToFormat(kFormat)), m_opaquePixels(!image.hasAlphaChannel()) {}

Picture::~Picture() {
    // The painter must end before the image it paints on goes.
    endPaint();
}

QByteArray Picture::BuiltInFormatOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray head = file.read(8);
    if (head.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    if (head == QByteArray("\x89PNG\r\n\x1a\n", 8))
        return QByteArrayLiteral("png");
    return QByteArray();
}

namespace {

// The last pixels read from each file, with the bytes they were read from.
struct Decoded {
    QByteArray bytes;
    QImage image;
    bool opaque = false;
};
bool s_keepDecoded = false;
QHash<QString, Decoded>& decodedFiles() {
    static QHash<QString, Decoded> files;
    return files;
}

} // namespace

void Picture::KeepDecodedFiles(bool keep) {
    s_keepDecoded = keep;
    if (!keep)
        decodedFiles().clear();
}

std::shared_ptr<Picture> Picture::Open(const QString& path) {
    if (!QFileInfo(path).isFile())
        return nullptr;
    if (s_keepDecoded) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        const QByteArray bytes = file.readAll();
        Decoded& known = decodedFiles()[path];
        if (known.bytes != bytes || known.image.isNull()) {
            known = Decoded();
            const std::shared_ptr<Picture> read = OpenNow(path);
            if (!read)
                return nullptr;
            known = {bytes, read->m_image, read->m_opaquePixels};
            return read;
        }
        auto picture = std::make_shared<Picture>(known.image);
        picture->m_opaquePixels = known.opaque;
        return picture;
    }
    return OpenNow(path);
}

std::shared_ptr<Picture> Picture::OpenNow(const QString& path) {
    QImageReader reader(path);
    // BMP and PNG, known by their first bytes, are read by Qt's own readers:
    // left to guess, the reader loads every image plugin (and the JPEG
    // library) to ask each of them first.
    if (const QByteArray format = BuiltInFormatOf(path); !format.isEmpty()) {
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    }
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
        // A mode left set by a caller may have drawn anything.
        if (m_painter->compositionMode() != QPainter::CompositionMode_SourceOver)
            m_opaquePixels = false;
        m_painter->end();
        m_painter.reset();
        ++m_generation;
    }
}

void Picture::copyPixels(Picture& from, const QRect& area) {
    const QImage& source = from.image();
    putRows(source, area & m_image.rect() & source.rect(), QPoint(), from.m_opaquePixels);
}

void Picture::copyPixels(const QImage& from, const QPoint& at, bool fromOpaque, const QRect& kept) {
    if (from.format() != kFormat)
        return;
    const QRect r = QRect(at, from.size()) & m_image.rect();
    const QRect k = kept & r;
    if (k.isEmpty()) {
        putRows(from, r, at, fromOpaque);
        return;
    }
    // Above, below, left and right of what is kept.
    putRows(from, QRect(r.left(), r.top(), r.width(), k.top() - r.top()), at, fromOpaque);
    putRows(from, QRect(r.left(), k.bottom() + 1, r.width(), r.bottom() - k.bottom()), at, fromOpaque);
    putRows(from, QRect(r.left(), k.top(), k.left() - r.left(), k.height()), at, fromOpaque);
    putRows(from, QRect(k.right() + 1, k.top(), r.right() - k.right(), k.height()), at, fromOpaque);
}

QImage& Picture::paintedPixels() {
    painter();
    return m_image;
}

void Picture::clear(const QRect& area) {
    const QRect r = area & m_image.rect();
    if (r.isEmpty())
        return;
    QPainter& p = painter();
    const auto mode = p.compositionMode();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(r, Qt::transparent);
    p.setCompositionMode(mode);
    m_opaquePixels = false;
}

namespace {
// Whether every pixel of the rows' spans has alpha 255: the AND of the pixels
// keeps the alpha byte at 255 only then. Two pixels at a time, in two chains.
bool spanOpaque(const uchar* line, int width) {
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
    return (all >> 24) == 0xFFu;
}

bool everyPixelOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        if (!spanOpaque(image.constScanLine(y), image.width()))
            return false;
    return true;
}
} // namespace

void Picture::putRows(const QImage& from, const QRect& r, const QPoint& origin, bool fromOpaque) {
    if (r.isEmpty())
        return;
    // Begun (if it was not) so the pixels count as changed; a painter on a
    // picture's pixels paints them in place, so writing them beside it is safe.
    painter();
    uchar* to = m_image.bits();
    const qsizetype toLine = m_image.bytesPerLine();
    const size_t bytes = size_t(r.width()) * 4;
    // Opaque pixels stay known as such where what comes is opaque too, and
    // all of the picture put from opaque pixels is known opaque.
    const bool whole = r == m_image.rect();
    const bool look = !fromOpaque && (m_opaquePixels || whole);
    bool opaque = true;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar* line = from.constScanLine(y - origin.y()) + qsizetype(r.left() - origin.x()) * 4;
        std::memcpy(to + y * toLine + qsizetype(r.left()) * 4, line, bytes);
        if (look && opaque)
            opaque = spanOpaque(line, r.width());
    }
    m_opaquePixels = whole ? opaque : m_opaquePixels && opaque;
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

const QImage& Picture::drawn() {
    const QImage& c = composed();
    // The colour pixels drawn as they are: what is known of them holds.
    const bool plain = &c == &m_image;
    // The content key changes with every change of the pixels (a painter
    // begun on them included), and a new composed picture has a key of its own.
    if (c.cacheKey() != m_drawnFor) {
        // A content drawn once is blended as it is: pictures painted anew for
        // each draw would pay for a look at every pixel and gain nothing. A
        // picture painted again since it was drawn has one look, which its
        // paints keep.
        const bool again = m_drawnFor != 0;
        m_drawnFor = c.cacheKey();
        m_drawnTwice = false;
        if (plain && again && !m_opaquePixels && !m_looked) {
            m_looked = true;
            m_opaquePixels = !c.isNull() && everyPixelOpaque(c);
        }
        m_opaque = plain && m_opaquePixels;
    } else if (!m_drawnTwice) {
        m_drawnTwice = true;
        if (!m_opaque) {
            m_opaque = !c.isNull() && everyPixelOpaque(c);
            m_opaquePixels = m_opaquePixels || (plain && m_opaque);
        }
    }
    if (!m_opaque) {
        m_drawn = QImage();
        m_drawnBits = nullptr;
        return c;
    }
    if (m_drawnBits != c.constBits()) {
        m_drawnBits = c.constBits();
        // Opaque premultiplied pixels are 0xffRRGGBB: the same bytes read as RGB32.
        m_drawn = QImage(c.constBits(), c.width(), c.height(), c.bytesPerLine(), QImage::Format_RGB32);
    }
    return m_drawn;
}

QRgb Picture::pixel(int x, int y) {
    const QImage& c = composed();
    if (x < 0 || y < 0 || x >= c.width() || y >= c.height())
        return 0;
    return qUnpremultiply(c.pixel(x, y));
}
