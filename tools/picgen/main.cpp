// picgen: draws every picture of the program's picture table into a folder,
// and on request a contact sheet of them all.
//   picgen <folder>              write every picture file
//   picgen --sheet <file.png>    write the contact sheet
#include "Painters.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <cstdio>
#include <set>

using PictureCatalog::Entry;
using PictureCatalog::Id;
using PictureCatalog::Paint;
using PictureCatalog::Variant;

namespace {

// Pictures that a mask will cut out are stored opaque; the mask gives the shape.
std::set<int> maskedPictures() {
    std::set<int> ids;
    for (const Entry& e : PictureCatalog::kEntries) {
        if (e.variant == Variant::Masked)
            ids.insert(int(PictureCatalog::IdOf(e)));
        if (e.paint == Paint::MaskOf)
            ids.insert(int(e.link));
    }
    for (const auto& step : PictureCatalog::kStartupMasks)
        ids.insert(int(step.picture));
    return ids;
}

QImage fileImage(const Entry& e, const QImage& drawn, bool masked) {
    const QString file = QString::fromLatin1(e.file);
    const bool png = file.endsWith(QLatin1String(".png"));
    if (png && !masked)
        return drawn.convertToFormat(QImage::Format_ARGB32);
    // BMP and JPEG carry no alpha: what is see-through becomes white on
    // white-transparent pictures and the editor background elsewhere.
    QImage flat(drawn.size(), QImage::Format_RGB32);
    const bool whiteKey = e.variant == Variant::WhiteTransparent || e.paint == Paint::KnobStamp ||
                          e.paint == Paint::FrameCorner;
    flat.fill(whiteKey ? QColor(Qt::white) : QColor(0x14, 0x16, 0x18));
    QPainter p(&flat);
    p.drawImage(0, 0, drawn);
    return flat;
}

// A picture named .jpg keeps its name and the pixels a JPEG of it would
// give, stored as PNG: the program reads it by its content, without loading
// the JPEG library (half a megabyte resident) for one small picture.
QImage asJpegGives(const QImage& image) {
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    QImageWriter writer(&jpeg, "jpeg");
    writer.setQuality(95);
    if (!writer.write(image))
        return QImage();
    return QImage::fromData(jpeg.data(), "jpeg");
}

bool writeImage(const QImage& given, const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool jpeg = suffix == QLatin1String("jpg");
    const QImage image = jpeg ? asJpegGives(given) : given;
    if (image.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, jpeg ? QByteArray("png") : suffix.toLatin1());
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

int writeAll(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "picgen: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    const std::set<int> masked = maskedPictures();
    for (const Entry& e : PictureCatalog::kEntries) {
        const QImage drawn = RenderPicture(e);
        const bool isMasked = masked.count(int(PictureCatalog::IdOf(e))) > 0;
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(e.file);
        if (!writeImage(fileImage(e, drawn, isMasked), path)) {
            std::fprintf(stderr, "picgen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

// What the program shows of a picture: white-transparent ones without their
// white, masked ones through their mask.
QImage shown(const Entry& e) {
    QImage image = RenderPicture(e).convertToFormat(QImage::Format_ARGB32);
    if (e.paint == Paint::GlassMask) {
        // The highlight it makes: light grey where the mask is dark.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgba(200, 210, 220, 255 - qGray(image.pixel(x, y))));
        return image;
    }
    const bool whiteKey = e.variant == Variant::WhiteTransparent || e.paint == Paint::KnobStamp ||
                          e.paint == Paint::FrameCorner;
    if (whiteKey)
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                    image.setPixel(x, y, 0);
    return image;
}

int writeSheet(const QString& path) {
    constexpr int kWidth = 1800, kMargin = 16, kLabel = 14, kMaxW = 560, kMaxH = 200;
    struct Cell {
        const Entry* e;
        QImage image;
        QSize size;
    };
    std::vector<Cell> cells;
    for (const Entry& e : PictureCatalog::kEntries) {
        if (e.paint == Paint::MaskOf || e.paint == Paint::RubberMask)
            continue; // masks show through their pictures
        QImage image = shown(e);
        if (e.paint == Paint::Knob)
            image = image.copy(0, 0, 47 * 12 - 1, e.height); // the first twelve frames
        QSize size = image.size();
        if (size.width() > kMaxW || size.height() > kMaxH)
            size.scale(kMaxW, kMaxH, Qt::KeepAspectRatio);
        if (size.width() < 24 && size.height() < 24)
            size *= 2; // tiny pictures doubled so they can be seen
        cells.push_back({&e, image, size});
    }
    // Flow layout.
    std::vector<QPoint> at;
    int x = kMargin, y = kMargin + 40, rowH = 0;
    for (const Cell& c : cells) {
        const int w = qMax(c.size.width(), 110);
        if (x + w > kWidth - kMargin) {
            x = kMargin;
            y += rowH + kLabel + 14;
            rowH = 0;
        }
        at.push_back(QPoint(x, y));
        x += w + 14;
        rowH = qMax(rowH, c.size.height());
    }
    const int height = y + rowH + kLabel + kMargin + 8;
    QImage sheet(kWidth, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x0B, 0x0C, 0x0E));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(20);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xE8, 0xEA, 0xEE));
    p.drawText(kMargin, kMargin + 20,
               QStringLiteral("NQ2 SE editor pictures (%1 files)").arg(PictureCatalog::kCount));
    QFont label(QStringLiteral("DejaVu Sans"));
    label.setPixelSize(10);
    p.setFont(label);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        const QRect r(at[i], c.size);
        p.fillRect(r.adjusted(-2, -2, 2, 2), QColor(0x14, 0x16, 0x18));
        p.drawImage(r, c.image);
        p.setPen(QColor(0x8A, 0x93, 0x9E));
        p.drawText(QPoint(r.left(), r.bottom() + kLabel), QStringLiteral("%1  %2\u00D7%3")
                                                              .arg(QString::fromLatin1(c.e->name))
                                                              .arg(c.e->width)
                                                              .arg(c.e->height));
    }
    p.end();
    if (!writeImage(sheet, path)) {
        std::fprintf(stderr, "picgen: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing text needs a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--sheet"))
        return writeSheet(args[1]);
    if (args.size() == 1 && !args[0].startsWith(QLatin1String("--")))
        return writeAll(args[0]);
    std::fprintf(stderr, "usage: picgen <folder> | picgen --sheet <file.png>\n");
    return 2;
}
