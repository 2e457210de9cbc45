#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

// Finds drawn things in a rendered control by their colour.
namespace PixelProbe {

// Text drawn in pure red stands out from any grey face, also where
// smoothing blends its edges with the face.
inline bool Reddish(QRgb p) {
    return qAlpha(p) == 255 && qRed(p) - qGreen(p) > 90 && qRed(p) - qBlue(p) > 90;
}

inline bool Blueish(QRgb p) {
    return qAlpha(p) == 255 && qBlue(p) - qRed(p) > 90 && qBlue(p) - qGreen(p) > 90;
}

// The smallest rectangle holding every pixel that passes the test.
template <class Test> QRect Bounds(const QImage& image, Test test, QRect within = {}) {
    if (within.isNull())
        within = image.rect();
    QRect bounds;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (test(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// How many pixels pass the test.
template <class Test> int Count(const QImage& image, Test test) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

inline bool Contains(const QImage& image, QRgb colour, QRect within = {}) {
    return !Bounds(
                image, [colour](QRgb p) { return p == colour; }, within)
                .isEmpty();
}

} // namespace PixelProbe
