#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

class Graphics;
class QPainter;

// A picture the controls draw with: colour pixels, an optional grey mask
// (0 opaque, 255 transparent, greys in between partly transparent) and a
// transparency mode (1: pure white pixels are not drawn). Wherever the
// picture is drawn, mask and mode act as its alpha; that alpha is worked out
// once per change of the pixels or the mask, not on every draw.
class Picture {
public:
    // A new picture of the given size; new pixels are fully transparent.
    // depth is accepted for the callers' sake; every picture holds 32 bits.
    Picture(int width, int height, int depth = 32);
    explicit Picture(const QImage& image);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // The picture in a BMP, PNG or JPEG file, or null when the file is
    // missing or can't be read as a picture.
    static std::shared_ptr<Picture> Open(const QString& path);
    // Keeps the pixels read from each file for the next Open of the same
    // bytes: for a process that starts the program over and over (the test
    // program), not for the program, which reads each file once.
    static void KeepDecodedFiles(bool keep);
    // "bmp" or "png" for a file that is one by its first bytes, whatever its
    // name says; empty otherwise (a JPEG, not a picture, missing).
    static QByteArray BuiltInFormatOf(const QString& path);

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    int transparent() const { return m_transparent; }
    void setTransparent(int mode);

    // The drawing surface; one per picture, so its colour and font persist.
    Graphics& graphics();

    // The grey mask, created (all black, fully opaque) when create is true
    // and the picture has none; null otherwise.
    Picture* mask(bool create = true);
    bool hasMask() const { return m_mask != nullptr; }

    // The colour pixels, with anything drawn so far.
    const QImage& image();
    // What drawing this picture shows: the colour pixels with the mask and the
    // transparency mode folded into alpha (premultiplied ARGB).
    const QImage& composed();
    // The composed picture as drawing takes it: the same pixels, marked as
    // having no alpha once they are known to be opaque, so that drawing
    // copies them instead of blending. Good until the picture or its mask
    // changes.
    const QImage& drawn();
    // Whether drawing it hides all that lies under it: known once drawn()
    // knows the pixels opaque, false until then.
    bool hidesUnder() { return drawn().format() == QImage::Format_RGB32; }
    // Whether its pixels are known to hide what lies under them, without a
    // look at them or a draw counted.
    bool knownOpaque() const { return m_opaquePixels && !m_mask && m_transparent != 1; }
    // One pixel of the composed picture, as non-premultiplied ARGB.
    QRgb pixel(int x, int y);

    // Puts the colour pixels of from's area (the same place in both) in
    // place of this picture's, alpha and all, with no blend: cheaper than a
    // painter's copy for the small parts a face puts back.
    void copyPixels(Picture& from, const QRect& area);
    // The same for all of from, put with its top left corner at the point.
    // fromOpaque: from's pixels are known to be opaque. What lies in kept is
    // left as it is, for a caller that covers it whole with opaque pixels next.
    void copyPixels(const QImage& from, const QPoint& at, bool fromOpaque = false,
                    const QRect& kept = QRect());

    // Makes the area fully transparent.
    void clear(const QRect& area);

    // The colour pixels to change in place, as a painter's draw changes them:
    // the painter is begun (if it was not), so that they count as changed.
    QImage& paintedPixels();

    // Used by Graphics: a painter on the colour pixels, begun on first use.
    // What it draws blends over the pixels, so opaque ones stay opaque: a
    // clear goes through clear().
    QPainter& painter();
    void endPaint();

private:
    static std::shared_ptr<Picture> OpenNow(const QString& path);
    // Puts from's pixels in place of the area r of this picture, from's
    // origin lying at origin here.
    // fromOpaque: from's pixels are known to be opaque.
    void putRows(const QImage& from, const QRect& r, const QPoint& origin, bool fromOpaque);
    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<Graphics> m_graphics;
    std::unique_ptr<Picture> m_mask;
    int m_transparent = 0;
    uint64_t m_generation = 0;
    QImage m_composed;
    uint64_t m_composedFor = UINT64_MAX;
    uint64_t m_composedMaskFor = UINT64_MAX;
    int m_composedMode = -1;
    // The opaque view of the composed picture (its bytes, not a copy), and
    // the composed picture's content it was worked out for.
    QImage m_drawn;
    qint64 m_drawnFor = 0;
    const uchar* m_drawnBits = nullptr;
    bool m_opaque = false;
    bool m_drawnTwice = false;
    // Every colour pixel is known to be opaque: from a look at them, kept
    // through drawing over them and through copies of opaque pixels, lost by
    // a clear. A picture painted again between its draws has one look.
    bool m_opaquePixels = false;
    bool m_looked = false;
};
