/*
 * Draws the program's pictures in code with QPainter, so that key, knob, display and button art
 * comes from numbers and not from image data. RenderPicture is the entry point: it makes a
 * transparent image of the entry's size, wraps painter, size and entry in a Canvas, and calls the
 * function that kPainters pairs with the entry's kind. The painting functions read the entry's a,
 * b and frames as free parameters, so the same field means a direction in one and a colour or a
 * piece of a run in another. Small helpers (metalBox, triangle, ledLens, glass, text) set pen and
 * brush and leave them changed, so a painter sets its own again after calling them. Masks take a
 * second step, in which a finished shape's alpha becomes a grey picture. Random textures start
 * from fixed seeds, so a picture comes out the same on each run.
 */
#include "Painters.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <set>
#include <cmath>
#include <stdexcept>

using PictureCatalog::Entry;
using PictureCatalog::Paint;

namespace {

// The look: graphite and brushed metal, amber for what is active, cyan glass
// for displays.
const QColor kEditor(0x14, 0x16, 0x18);
const QColor kAmber(0xFF, 0xA8, 0x2E);
const QColor kCyan(0x4F, 0xE3, 0xF2);
const QColor kInk(0xE8, 0xEA, 0xEE);
// Exact white doubles as the see-through colour in pictures such as pianoWhite, arrow and
// knobStamp. Parts meant to be seen there need another colour, however close.
const QColor kWhite(0xFF, 0xFF, 0xFF);

// What one painting function gets to work with. It holds references only, so it is valid just for
// the call in RenderPicture that built it.
struct Canvas {
    QPainter& p;
    int w;
    int h;
    // Carries a, b and frames, whose meaning is set by the painting function that reads them.
    // Changing how a function reads them changes what its catalogue entries draw.
    const Entry& e;
};

// Sizes are in pixels, so the lettering does not depend on the image's resolution setting. The
// size is rounded to a whole pixel and kept at 1 or more, because Qt rejects a pixel size of 0 or
// less. Halves round up: 12.5 gives 13, and only 12 gives 12.
QFont font(double pixels, bool bold = true) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(qMax(1, int(std::lround(pixels))));
    f.setBold(bold);
    return f;
}

// The ends are in picture coordinates, not relative to the shape being filled. Past them Qt goes
// on with the end colour, so a gradient shorter than its shape is allowed.
QLinearGradient vertical(double top, double bottom, QColor a, QColor b) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

QLinearGradient horizontal(double left, double right, QColor a, QColor b) {
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

// A small deterministic noise source, so every build draws the same pixels.
struct Noise {
    // The seed, and then the last value drawn. The multiplication relies on unsigned arithmetic
    // wrapping at 32 bits, so the type must stay exactly this wide.
    uint32_t state;
    // Returns a value from 0 up to but not including 1. The low 8 bits, the least random ones in
    // this kind of generator, are dropped, and the other 24 are divided by 2 to the 24th. The
    // largest result is therefore 16777215 / 16777216, and int(next() * 8) stays within 0 to 7.
    double next() {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    }
};

// Leaves the painter's font and pen changed. A caller that draws lines afterwards has to set its
// pen again.
void text(QPainter& p, const QRectF& r, const QString& s, double px, QColor c, bool bold = true,
          int align = Qt::AlignCenter) {
    p.setFont(font(px, bold));
    p.setPen(c);
    p.drawText(r, align, s);
}

// The half-pixel inset puts the one-pixel rim on pixel centres, which keeps it sharp under
// antialiasing. Nothing is painted outside the rounded corners, so what shows there is the
// caller's background, or transparency if it painted none. The light line under the top rim is
// shortened by the radius at both ends so that it does not run across the curves.
void metalBox(QPainter& p, const QRectF& r, double radius, QColor top, QColor bottom, QColor rim) {
    p.setPen(QPen(rim, 1));
    p.setBrush(vertical(r.top(), r.bottom(), top, bottom));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.drawLine(QPointF(r.left() + radius, r.top() + 1.5), QPointF(r.right() - radius, r.top() + 1.5));
}

// Direction 0 points up, 1 down, 2 left, and any other value right. Entries pass their a straight
// through as the direction, so these numbers are shared with the catalogue.
void triangle(QPainter& p, const QRectF& r, int direction, QColor fill, QColor rim) {
    QPolygonF t;
    const QPointF c = r.center();
    const double hw = r.width() / 2, hh = r.height() / 2;
    switch (direction) {
    case 0:
        t << QPointF(c.x(), r.top()) << QPointF(r.right(), r.bottom()) << QPointF(r.left(), r.bottom());
        break;
    case 1:
        t << QPointF(r.left(), r.top()) << QPointF(r.right(), r.top()) << QPointF(c.x(), r.bottom());
        break;
    case 2:
        t << QPointF(r.left(), c.y()) << QPointF(r.right(), r.top()) << QPointF(r.right(), r.bottom());
        break;
    default:
        t << QPointF(r.left(), r.top()) << QPointF(r.right(), c.y()) << QPointF(r.left(), r.bottom());
        break;
    }
    Q_UNUSED(hw);
    Q_UNUSED(hh);
    p.setPen(QPen(rim, 1));
    p.setBrush(fill);
    p.drawPolygon(t);
}

void ledLens(QPainter& p, const QRectF& r, QColor color, int state) {
    // state 0 off, 1 lit, 2 pressed (half lit, sunk)
    const QColor off = QColor::fromHsv(color.hue(), qMin(255, color.saturation()), 70);
    // Lit uses the full colour and pressed the same colour with its brightness divided by 1.6, so
    // 255 becomes 159. Off keeps the hue but has a fixed brightness of 70, which lets an unlit
    // lamp still show its colour.
    const QColor lens = state == 1 ? color : state == 2 ? color.darker(160) : off;
    if (state == 1) {
        // The glow is painted up to 3 pixels outside the lens rectangle. A caller leaving a
        // smaller margin gets it cut at the picture's edge, and neighbours drawn earlier are
        // tinted by it.
        QRadialGradient glow(r.center(), r.width() * 0.9);
        QColor g = color;
        g.setAlpha(110);
        glow.setColorAt(0, g);
        glow.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRect(r.adjusted(-3, -3, 3, 3));
    }
    // The bright centre sits 15% of the width to the left and 20% of the height above the middle,
    // as if the light fell from the upper left.
    QRadialGradient body(r.center() - QPointF(r.width() * 0.15, r.height() * 0.2), r.width() * 0.75);
    body.setColorAt(0, state == 1 ? lens.lighter(170) : lens.lighter(130));
    body.setColorAt(1, lens.darker(state == 1 ? 110 : 160));
    p.setPen(QPen(QColor(0, 0, 0, 200), 1));
    p.setBrush(body);
    p.drawRoundedRect(r, 2.5, 2.5);
}

// Picks red, yellow, green, pink or orange for 0 to 4.
QColor ledColor(int index) {
    static const std::array<QColor, 5> colors = {QColor(0xFF, 0x3B, 0x30), QColor(0xFF, 0xD0, 0x20),
                                                 QColor(0x3D, 0xF5, 0x6A), QColor(0xFF, 0x4F, 0xB0),
                                                 QColor(0xFF, 0x8C, 0x1A)};
    // Clamping keeps the array access in range: -1 gives the first colour and 9 the last.
    return colors[size_t(qBound(0, index, 4))];
}

// --- painters ---------------------------------------------------------------

void wheelBody(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, kEditor);
    metalBox(c.p, QRectF(0, 0, c.w, c.h), 4, QColor(0x2A, 0x2D, 0x33), QColor(0x16, 0x18, 0x1B),
             QColor(0x05, 0x06, 0x07));
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(horizontal(3, c.w - 3, QColor(0x06, 0x07, 0x08), QColor(0x1A, 0x1C, 0x20)));
    c.p.drawRoundedRect(QRectF(3, 3, c.w - 6, c.h - 6), 3, 3);
    // Ridges every 6 pixels, starting and ending inside the dark inner slot that was drawn 3
    // pixels in from the border.
    for (int y = 8; y < c.h - 6; y += 6) {
        c.p.setPen(QColor(0x24, 0x27, 0x2C));
        c.p.drawLine(6, y, c.w - 7, y);
    }
}

void wheelThumb(Canvas& c) {
    // No background is filled first, so the pixels outside the rounded corners stay transparent
    // and the thumb can lie over the wheel's slot.
    c.p.setBrush(horizontal(0, c.w, QColor(0x8B, 0x92, 0x9C), QColor(0x3A, 0x3F, 0x46)));
    c.p.setPen(QPen(QColor(0x0A, 0x0B, 0x0C), 1));
    c.p.drawRoundedRect(QRectF(0.5, 0.5, c.w - 1, c.h - 1), 2, 2);
    for (int y = 3; y < c.h - 2; y += 3) {
        c.p.setPen(QColor(0x22, 0x25, 0x2A));
        c.p.drawLine(2, y, c.w - 3, y);
    }
    c.p.setPen(QPen(QColor(0x3C, 0x9C, 0xFF), 2));
    c.p.drawLine(QPointF(2, c.h / 2.0), QPointF(c.w - 2, c.h / 2.0));
}

void tinyThumb(Canvas& c) {
    metalBox(c.p, QRectF(0, 0, c.w, c.h), 2, QColor(0xB8, 0xBE, 0xC6), QColor(0x5A, 0x60, 0x68),
             QColor(0x10, 0x10, 0x10));
    c.p.setPen(QPen(kAmber, 2));
    c.p.drawLine(QPointF(c.w / 2.0, 2), QPointF(c.w / 2.0, c.h - 2));
}

// Here a is the width in pixels of the piece cut from the key's upper left, where a black key
// overlaps, with 0 for no cut. A b other than 0 means pressed.
void pianoWhite(Canvas& c) {
    const bool pressed = c.e.b != 0;
    // This white stays visible in the cut-out and outside the lower corners, which makes those
    // areas see-through.
    c.p.fillRect(0, 0, c.w, c.h, kWhite);
    QPainterPath key;
    // The shape starts 4 pixels above the picture so that its upper rounded corners fall outside
    // and only the lower ones show. It ends at height h - 1, and its width leaves the last column
    // free for the dividing line.
    key.addRoundedRect(QRectF(0, -4, c.w - 1, c.h + 3), 3, 3);
    QPainterPath notch;
    // The notch runs from -4 for 64 pixels, so it ends at y 60, the same depth as the shaded line
    // drawn down its side further on. With a at 0 the path stays empty and nothing is subtracted.
    if (c.e.a > 0)
        notch.addRect(QRectF(0, -4, c.e.a, 64));
    // Ivory, never pure white: pure white is the see-through colour.
    const QColor top = pressed ? QColor(0xC9, 0xC4, 0xB8) : QColor(0xF4, 0xF1, 0xE8);
    const QColor bottom = pressed ? QColor(0xB0, 0xAA, 0x9C) : QColor(0xD8, 0xD3, 0xC6);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(vertical(0, c.h, top, bottom));
    c.p.drawPath(key.subtracted(notch));
    // The last column is dark over the whole height, so keys placed side by side are divided
    // without a separate line.
    c.p.fillRect(c.w - 1, 0, 1, c.h, QColor(0x2A, 0x2A, 0x2C));
    if (c.e.a > 0)
        c.p.fillRect(QRectF(c.e.a, 0, 1, 60), QColor(0x80, 0x7C, 0x74));
    // The line marking the front edge moves from 5 to 3 pixels above the bottom when pressed,
    // which makes the front face look shorter.
    c.p.fillRect(QRectF(0, c.h - (pressed ? 3 : 5), c.w - 1, 1), QColor(0x9A, 0x95, 0x88));
    if (pressed)
        c.p.fillRect(QRectF(0, 0, c.w - 1, 4), QColor(0x90, 0x70, 0x40, 90));
}

// A b other than 0 means pressed. The body is drawn first and the top plate over it, and the strip
// of body left below the plate reads as the key's front.
void pianoBlack(Canvas& c) {
    const bool pressed = c.e.b != 0;
    c.p.fillRect(0, 0, c.w, c.h, QColor(0x05, 0x05, 0x06));
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(horizontal(1, c.w - 1, QColor(0x3A, 0x3C, 0x40), QColor(0x10, 0x11, 0x13)));
    // Starting at -2 hides the upper rounded corners. The lower end lies at h - 6 when released
    // and h - 3 when pressed.
    c.p.drawRoundedRect(QRectF(1, -2, c.w - 2, c.h - (pressed ? 3 : 6) + 2), 2, 2);
    c.p.setBrush(vertical(0, c.h, QColor(0x26, 0x28, 0x2C),
                          pressed ? QColor(0x4A, 0x3A, 0x22) : QColor(0x0A, 0x0A, 0x0C)));
    // The plate ends at h - 9 or h - 5, so the front strip shrinks from 3 pixels to 2 and the key
    // appears to go down.
    c.p.drawRect(QRectF(2, 0, c.w - 4, c.h - (pressed ? 5 : 9)));
}

// Pressing turns the gradient round, dark at the top and lighter below, so the face looks sunk
// instead of raised. The rim turns amber as well.
void algBlockFace(Canvas& c) {
    const bool pressed = c.e.b != 0;
    c.p.fillRect(0, 0, c.w, c.h, kEditor);
    metalBox(c.p, QRectF(0, 0, c.w, c.h), 4, pressed ? QColor(0x1A, 0x1C, 0x20) : QColor(0x3C, 0x41, 0x49),
             pressed ? QColor(0x2A, 0x2D, 0x33) : QColor(0x1E, 0x21, 0x26),
             pressed ? kAmber : QColor(0x06, 0x07, 0x08));
}

// The decimal digits of a are the widths of the blocks in quarters of the picture, left to right.
// With 121 there is a block of one quarter, one of two and one of one. The digits should be 1 to 4
// and add up to no more than 4, or the blocks run off the right side.
void algBlockLayout(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, QColor(0x0A, 0x17, 0x1C));
    QString digits = QString::number(c.e.a);
    // Two pixels are kept free at each end. A picture 84 wide has a unit of 20, so 121 places its
    // blocks at x 2, 22 and 62.
    const double unit = (c.w - 4) / 4.0;
    double x = 2;
    int i = 0;
    for (QChar d : digits) {
        const double bw = unit * d.digitValue();
        // Each block is drawn 1 pixel in from both sides of its share, which leaves a 2-pixel gap
        // between neighbours while x still advances by the full width.
        QRectF r(x + 1, 5, bw - 2, c.h - 10);
        c.p.setPen(QPen(kCyan, 1));
        // The hue moves on by 25 per block: 190, 215, 240, 265. The remainder keeps it inside the
        // range that fromHsv accepts.
        c.p.setBrush(QColor::fromHsv((190 + i * 25) % 360, 160, 110));
        c.p.drawRoundedRect(r, 2, 2);
        x += bw;
        ++i;
    }
}

void algInOut(Canvas& c) {
    const bool pressed = c.e.b != 0;
    // Indexed by a, and the first label is blank on purpose of the numbering: 1 and 2 are inputs,
    // 3 and 4 outputs.
    static const char* labels[] = {"", "IN 1", "IN 2", "OUT N", "OUT S"};
    c.p.fillRect(0, 0, c.w, c.h, kEditor);
    metalBox(c.p, QRectF(0, 0, c.w, c.h), 3, pressed ? QColor(0x18, 0x1A, 0x1E) : QColor(0x3A, 0x3F, 0x47),
             pressed ? QColor(0x28, 0x2B, 0x31) : QColor(0x1C, 0x1F, 0x24), QColor(0x05, 0x06, 0x07));
    // The lettering moves down a pixel together with the pressed look, and a is clamped so that an
    // odd value still selects one of the five labels.
    text(c.p, QRectF(0, pressed ? 1 : 0, c.w, c.h), QString::fromLatin1(labels[qBound(0, c.e.a, 4)]), 9,
         pressed ? kAmber : kInk);
}

void algBox(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, QColor(0x0B, 0x0B, 0x0B));
    QPainterPath box;
    // Here a is 0 for the left end, 1 for a middle piece and 2 for the right end. A side that
    // joins a neighbour reaches 10 pixels past the picture, so its rounded corners are cut off.
    // For a width of 20 the box spans 0.5 to 30, -10 to 30 and -10 to 19.5.
    const double left = c.e.a == 0 ? 0.5 : -10, right = c.e.a == 2 ? c.w - 0.5 : c.w + 10;
    box.addRoundedRect(QRectF(left, 0.5, right - left, c.h - 1), 4, 4);
    c.p.setClipRect(0, 0, c.w, c.h);
    c.p.setPen(QPen(QColor(0x4F, 0x9F, 0xB8), 1));
    c.p.setBrush(vertical(0, c.h, QColor(0x2C, 0x4A, 0x5A), QColor(0x14, 0x24, 0x2E)));
    c.p.drawPath(box);
    c.p.setPen(QColor(255, 255, 255, 50));
    c.p.drawLine(QPointF(c.e.a == 0 ? 3 : 0, 2.5), QPointF(c.e.a == 2 ? c.w - 3 : c.w, 2.5));
}

// An a of 1 is an upright pipe, and any other value a level one. The gradient runs across the
// pipe, not along it, so pieces can be laid end to end.
void pipe(Canvas& c) {
    const bool upright = c.e.a == 1;
    QLinearGradient g = upright ? horizontal(0, c.w, QColor(0x7A, 0x4A, 0x1A), QColor(0x7A, 0x4A, 0x1A))
                                : vertical(0, c.h, QColor(0x7A, 0x4A, 0x1A), QColor(0x7A, 0x4A, 0x1A));
    // Both ends were given the same brown, and this bright stop in the middle is what makes the
    // flat strip look round.
    g.setColorAt(0.5, QColor(0xFF, 0xB8, 0x50));
    c.p.fillRect(0, 0, c.w, c.h, g);
}

void fmAlg(Canvas& c) {
    // Six operators; each algorithm lists, per operator 1..6, the operators
    // it modulates ("2>1" = 2 modulates 1) and the one with feedback. An
    // operator that modulates nothing is a carrier on the output bus.
    struct Alg {
        // Entries are split at spaces and read by position, the first character modulating the
        // third, so operator numbers must be single digits. Each entry here points from a higher
        // number to a lower one, and the layout below depends on that.
        const char* edges;
        // The operator, 1 to 6, that gets the loop. It is kept out of the edges because an
        // operator modulating itself could never settle on a row.
        int feedback;
    };
    static const std::array<Alg, 32> algorithms = {{
        {"2>1 4>3 5>4 6>5", 6},     {"2>1 4>3 5>4 6>5", 2},     {"2>1 3>2 5>4 6>5", 6},
        {"2>1 3>2 5>4 6>5", 4},     {"2>1 4>3 6>5", 6},         {"2>1 4>3 6>5", 5},
        {"2>1 4>3 5>3 6>5", 6},     {"2>1 4>3 5>3 6>5", 4},     {"2>1 4>3 5>3 6>5", 2},
        {"2>1 3>2 5>4 6>4", 3},     {"2>1 3>2 5>4 6>4", 6},     {"2>1 4>3 5>3 6>3", 2},
        {"2>1 4>3 5>3 6>3", 6},     {"2>1 4>3 5>4 6>4", 6},     {"2>1 4>3 5>4 6>4", 2},
        {"2>1 3>1 4>3 5>1 6>5", 6}, {"2>1 3>1 4>3 5>1 6>5", 2}, {"2>1 3>1 4>1 5>4 6>5", 3},
        {"2>1 3>2 6>4 6>5", 6},     {"3>1 3>2 5>4 6>4", 3},     {"3>1 3>2 6>4 6>5", 3},
        {"2>1 6>3 6>4 6>5", 6},     {"3>2 6>4 6>5", 6},         {"6>3 6>4 6>5", 6},
        {"6>4 6>5", 6},             {"3>2 5>4 6>4", 6},         {"3>2 5>4 6>4", 3},
        {"2>1 4>3 5>4", 5},         {"4>3 6>5", 6},             {"4>3 5>4", 5},
        {"6>5", 6},                 {"", 6},
    }};
    // The pitch leaves 4 pixels between boxes sideways and 5 between rows. The feedback loop, 3
    // pixels out and 2 up, has to fit into those gaps.
    constexpr int kBoxW = 15, kBoxH = 10, kPitchX = 19, kPitchY = 15;
    // Tiles are 75 pixels high and stacked 76 apart, with a dividing row after each but the last.
    // The picture therefore needs a height of 76 times frames, less 1.
    for (int n = 0; n < c.e.frames; ++n) {
        const int top = 76 * n;
        c.p.fillRect(0, top, c.w, 75, QColor(0x0A, 0x0C, 0x0E));
        if (n + 1 < c.e.frames)
            c.p.fillRect(0, top + 75, c.w, 1, QColor(0x30, 0x33, 0x38));
        text(c.p, QRectF(3, top + 2, 20, 12), QString::number(n + 1), 9, QColor(0x80, 0x88, 0x90), true,
             Qt::AlignLeft | Qt::AlignTop);
        // The remainder keeps the index inside the table if the entry asks for more than 32
        // frames, and the drawings then repeat.
        const Alg& alg = algorithms[size_t(n % 32)];
        // Seven slots, so that operators 1 to 6 can be used as indexes directly. Slot 0 stays
        // unused, as it does in row and col.
        std::array<std::vector<int>, 7> targets;
        for (const QString& e : QString::fromLatin1(alg.edges).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            targets[size_t(e.at(0).digitValue())].push_back(e.at(2).digitValue());
        // Rows: carriers at 0, a modulator one above the highest of its targets.
        std::array<int, 7> row{};
        // An operator's row depends on its targets' rows, so the rule is repeated until it
        // settles. Six operators form a chain of at most five steps, so six passes are enough in
        // whatever order the operators come. For "2>1 4>3 5>4 6>5" the rows of 1 to 6 are 0, 1, 0,
        // 1, 2, 3. A cycle among the edges would never settle.
        for (int pass = 0; pass < 6; ++pass)
            for (int op = 1; op <= 6; ++op)
                for (int t : targets[size_t(op)])
                    row[size_t(op)] = std::max(row[size_t(op)], row[size_t(t)] + 1);
        // Columns: carriers left to right, a modulator over its first target
        // or in the next free column.
        std::array<int, 7> col{};
        std::set<std::pair<int, int>> taken;
        int nextCol = 0;
        // Going upwards in number means that a modulator's first target already has its column. A
        // target with a higher number would still read as column 0 here. For "2>1 4>3 5>3 6>5",
        // operators 1 and 2 take column 0, 3 and 4 take column 1, 5 finds its place above 3
        // occupied and moves to column 2, and 6 goes above 5.
        for (int op = 1; op <= 6; ++op) {
            int cx = targets[size_t(op)].empty() ? nextCol : col[size_t(targets[size_t(op)].front())];
            while (taken.count({cx, row[size_t(op)]}))
                ++cx;
            col[size_t(op)] = cx;
            taken.insert({cx, row[size_t(op)]});
            // Only ever grows, so the next carrier starts to the right of everything placed so
            // far. After the loop it is the number of columns in use.
            nextCol = std::max(nextCol, cx + 1);
        }
        // Centres the drawing on x 64. The last column's gap is not counted: three columns are 3 *
        // 19 - 4 = 53 pixels wide, so the left edge is 37.5.
        const double left = 64 - (nextCol * kPitchX - (kPitchX - kBoxW)) / 2.0;
        auto box = [&](int op) {
            // Carriers sit at 58 to 68 within the tile, just above the bus at 72, and each further
            // row lies 15 higher. The longest chain in the table needs row 3, which starts at 13.
            return QRectF(left + col[size_t(op)] * kPitchX, top + 58 - row[size_t(op)] * kPitchY, kBoxW, kBoxH);
        };
        // The connections are drawn before the boxes, so that the opaque boxes cover the line ends
        // and the numbers stay readable.
        c.p.setPen(QPen(kAmber, 1.2));
        // Starting values that the first carrier replaces. Operator 1 never modulates another in
        // this table, so there is at least one carrier and the bus gets real ends.
        double busLeft = 1e9, busRight = -1e9;
        for (int op = 1; op <= 6; ++op) {
            const QRectF b = box(op);
            if (targets[size_t(op)].empty()) {
                c.p.drawLine(QPointF(b.center().x(), b.bottom()), QPointF(b.center().x(), top + 72));
                busLeft = std::min(busLeft, b.center().x());
                busRight = std::max(busRight, b.center().x());
            }
            for (int t : targets[size_t(op)])
                c.p.drawLine(QPointF(b.center().x(), b.bottom()), QPointF(box(t).center().x(), box(t).top()));
        }
        c.p.drawLine(QPointF(busLeft, top + 72), QPointF(busRight, top + 72));
        // The feedback loop on the right of its operator.
        const QRectF f = box(alg.feedback);
        c.p.setBrush(Qt::NoBrush);
        // Leaves the box at the middle of its right side, goes 3 pixels out, up to 2 above the
        // top, and back down into the top centre.
        c.p.drawPolyline(QPolygonF({QPointF(f.right(), f.center().y()), QPointF(f.right() + 3, f.center().y()),
                                    QPointF(f.right() + 3, f.top() - 2), QPointF(f.center().x(), f.top() - 2),
                                    QPointF(f.center().x(), f.top())}));
        for (int op = 1; op <= 6; ++op) {
            const QRectF b = box(op);
            const bool carrier = targets[size_t(op)].empty();
            c.p.setPen(QPen(carrier ? kCyan : QColor(0x8A, 0x93, 0x9E), 1));
            c.p.setBrush(carrier ? QColor(0x12, 0x3A, 0x44) : QColor(0x24, 0x28, 0x2E));
            c.p.drawRoundedRect(b, 2, 2);
            text(c.p, b, QString::number(op), 8, kInk);
        }
    }
}

// Here a is the direction as triangle numbers it and b the colour, clamped to the six listed. The
// white ground counts as see-through.
void arrow(Canvas& c) {
    static const std::array<QColor, 6> colors = {QColor(0xF2, 0x8A, 0x1E), QColor(0xFF, 0xC0, 0x40),
                                                 QColor(0x9A, 0xA3, 0xAE), QColor(0xE8, 0x3A, 0x30),
                                                 QColor(0x3F, 0xC8, 0xE0), QColor(0x4C, 0xD9, 0x6A)};
    c.p.fillRect(0, 0, c.w, c.h, kWhite);
    const QColor fill = colors[size_t(qBound(0, c.e.b, 5))];
    const int dir = c.e.a;
    // Only pictures clearly wider than high get a shaft. That form lies level, with the head at
    // the left for direction 2 and at the right otherwise, so it suits directions 2 and 3.
    if (c.w > c.h + 4) {
        // A shaft and a head for the wider arrows.
        const double mid = c.h / 2.0;
        c.p.setPen(Qt::NoPen);
        c.p.setBrush(fill);
        if (dir == 2)
            c.p.drawRect(QRectF(c.h * 0.6, mid - 2.5, c.w - c.h * 0.6 - 2, 5));
        else
            c.p.drawRect(QRectF(2, mid - 2.5, c.w - c.h * 0.6 - 2, 5));
        // The head is 0.8 of the height long and overlaps the shaft, so no gap shows. At 30 by 16
        // and direction 2, the head spans 1 to 13.8 and the shaft begins at 9.6.
        const QRectF head =
            dir == 2 ? QRectF(1, 1, c.h * 0.8, c.h - 2) : QRectF(c.w - c.h * 0.8 - 1, 1, c.h * 0.8, c.h - 2);
        triangle(c.p, head, dir, fill, fill.darker(160));
    } else {
        // Pictures up to 10 pixels wide get almost no margin, because 3 pixels a side would leave
        // too little of the triangle.
        const double m = c.w > 10 ? 3 : 0.5;
        triangle(c.p, QRectF(m, m, c.w - 2 * m, c.h - 2 * m), dir, fill, fill.darker(160));
    }
}

void fxModBadge(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, kEditor);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(vertical(0, c.h, kAmber.lighter(120), kAmber.darker(140)));
    c.p.drawRoundedRect(QRectF(0.5, 0.5, c.w - 1, c.h - 1), 3, 3);
    text(c.p, QRectF(0, 0, c.w, c.h), QStringLiteral("M"), 9, QColor(0x1A, 0x10, 0x04));
}

void fxBoxSlot(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, kEditor);
    // A light face: the chain map writes the box's category on it in black.
    c.p.setPen(QPen(QColor(0x46, 0x4A, 0x50), 1));
    c.p.setBrush(vertical(0, c.h, QColor(0xD6, 0xDA, 0xDE), QColor(0x9A, 0xA0, 0xA8)));
    c.p.drawRoundedRect(QRectF(0.5, 0.5, c.w - 1, c.h - 1), 3, 3);
    c.p.setPen(QColor(0xF2, 0xF4, 0xF6));
    c.p.drawLine(3, 1, c.w - 4, 1);
}

void rackFace(Canvas& c) {
    // The face of an effect box button: the base colour (11, 28, 34), a light
    // plate where the category is written in black, the name in white beside it.
    c.p.fillRect(0, 0, c.w, c.h, QColor(11, 28, 34));
    QLinearGradient plate(0, 3, 0, c.h - 3);
    plate.setColorAt(0, QColor(0xB4, 0xC4, 0xC8));
    plate.setColorAt(1, QColor(0x84, 0x96, 0x9B));
    c.p.fillRect(QRectF(12, 3, 47, c.h - 6), plate);
    // The two screws are mirrored about the middle of the pixel grid. The left one ends at 8.5,
    // clear of the plate that starts at 12.
    for (int x : {6, c.w - 7}) {
        c.p.setPen(QPen(QColor(0x0A, 0x0A, 0x0A), 1));
        c.p.setBrush(QColor(0x6A, 0x70, 0x78));
        c.p.drawEllipse(QPointF(x, c.h / 2.0), 2.5, 2.5);
    }
}

void setImg(Canvas& c) {
    const bool pressed = c.e.b != 0;
    metalBox(c.p, QRectF(0, 0, c.w, c.h), 2, pressed ? QColor(0x6A, 0x45, 0x10) : QColor(0x3A, 0x3E, 0x45),
             pressed ? QColor(0x3A, 0x25, 0x08) : QColor(0x1B, 0x1D, 0x21), QColor(0x05, 0x05, 0x05));
    // Four white keys, 3 wide with a 1-pixel gap, at 6, 10, 14 and 18. The black keys that follow
    // start at 8.5, 12.5 and 16.5, which centres each on a gap, and they have to be painted
    // second.
    for (int i = 0; i < 4; ++i)
        c.p.fillRect(QRectF(6 + i * 4, 3, 3, c.h - 6), pressed ? kAmber : QColor(0xE0, 0xE0, 0xDA));
    for (int i : {0, 1, 2})
        c.p.fillRect(QRectF(8.5 + i * 4, 3, 2, 4), QColor(0x10, 0x10, 0x10));
}

// Here a selects the word, clamped to the six listed, and b the pressed look, in which the word
// turns amber and drops by a pixel.
void routeFace(Canvas& c) {
    static const char* words[] = {"MAIN", "SUB", "PRE", "POST", "AUTO", "PROG"};
    const bool pressed = c.e.b != 0;
    c.p.fillRect(0, 0, c.w, c.h, kEditor);
    metalBox(c.p, QRectF(0, 0, c.w, c.h), 2, pressed ? QColor(0x14, 0x16, 0x19) : QColor(0x36, 0x3A, 0x41),
             pressed ? QColor(0x22, 0x25, 0x2A) : QColor(0x1A, 0x1D, 0x21),
             pressed ? kAmber.darker(130) : QColor(0x04, 0x04, 0x05));
    text(c.p, QRectF(0, pressed ? 1 : 0, c.w, c.h), QString::fromLatin1(words[qBound(0, c.e.a, 5)]), 8,
         pressed ? kAmber : kInk);
}

// Here a selects the cap's colour: ivory, black or brown. The lengths are measured up from the
// bottom, so a taller picture only gains bare stem at the top.
void drawbar(Canvas& c) {
    static const std::array<QColor, 3> caps = {QColor(0xEE, 0xEB, 0xE2), QColor(0x1C, 0x1C, 0x1E),
                                               QColor(0x7A, 0x45, 0x22)};
    const QColor cap = caps[size_t(qBound(0, c.e.a, 2))];
    const double stemX = c.w / 2.0 - 4;
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(horizontal(stemX, stemX + 8, QColor(0x9A, 0xA0, 0xA8), QColor(0x4A, 0x50, 0x58)));
    // Ends at h - 24 while the handle starts at h - 28, so the handle, drawn last, hides the
    // stem's end.
    c.p.drawRect(QRectF(stemX, 0, 8, c.h - 24));
    // Works upwards with the numbers falling. The mark for i = 1 is at h - 41.4 and reads 8, and
    // that for i = 8 is at h - 121.2 and reads 1. A picture lower than about 122 pixels would lose
    // the top mark.
    for (int i = 1; i <= 8; ++i) {
        const double y = c.h - 30 - i * 11.4;
        c.p.fillRect(QRectF(stemX, y, 8, 1), QColor(0x20, 0x22, 0x25));
        text(c.p, QRectF(stemX, y + 1, 8, 10), QString::number(9 - i), 7, QColor(0x15, 0x15, 0x15));
    }
    QRectF handle(1, c.h - 28, c.w - 2, 27);
    c.p.setPen(QPen(cap.darker(180), 1));
    c.p.setBrush(vertical(handle.top(), handle.bottom(), cap.lighter(125), cap.darker(125)));
    c.p.drawRoundedRect(handle, 5, 5);
    c.p.setPen(QPen(cap.lighter(150), 1));
    c.p.drawLine(QPointF(5, handle.top() + 3), QPointF(c.w - 6, handle.top() + 3));
}

void envSuv(Canvas& c) {
    const bool across = c.e.b == 1; // horizontal pieces
    c.p.fillRect(0, 0, c.w, c.h, kEditor);
    // The start piece begins at 1 and the middle piece at -6, and both reach 6 pixels past the far
    // edge. The rounded corners on a joined side are thus outside the picture, and the groove
    // carries on into the next piece.
    const QRectF slot = across ? QRectF(c.e.a == 0 ? 1 : -6, 2, c.w + (c.e.a == 1 ? 12 : 5), c.h - 4)
                               : QRectF(2, c.e.a == 0 ? 1 : -6, c.w - 4, c.h + (c.e.a == 1 ? 12 : 5));
    c.p.setClipRect(0, 0, c.w, c.h);
    c.p.setPen(QPen(QColor(0x46, 0x3E, 0x40), 1));
    c.p.setBrush(across ? vertical(0, c.h, QColor(0x04, 0x04, 0x05), QColor(0x1A, 0x1C, 0x1F))
                        : horizontal(0, c.w, QColor(0x04, 0x04, 0x05), QColor(0x1A, 0x1C, 0x1F)));
    c.p.drawRoundedRect(
        c.e.a == 2 ? (across ? slot.adjusted(-12, 0, -12 + 0, 0) : slot.adjusted(0, -12, 0, -12 + 0)) : slot,
        3, 3);
    c.p.setPen(QColor(0x3A, 0x3D, 0x42));
    if (across)
        c.p.drawLine(QPointF(0, c.h / 2.0), QPointF(c.w, c.h / 2.0));
    else
        c.p.drawLine(QPointF(c.w / 2.0, 0), QPointF(c.w / 2.0, c.h));
}

void logo(Canvas& c) {
    QPainterPath path;
    QFont f = font(c.h * 0.5);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    // The letters are added as a path so that one gradient can run over the whole word. The point
    // given is the baseline, not the top. Positions scale with the height alone, so the width has
    // to be large enough for the word.
    path.addText(QPointF(c.h * 0.9, c.h * 0.74), f, QStringLiteral("VANTRELL"));
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(vertical(0, c.h, QColor(0xF2, 0xF4, 0xF7), QColor(0x8C, 0x93, 0x9C)));
    c.p.drawPath(path);
    // The wave mark.
    QPainterPath wave;
    wave.moveTo(2, c.h * 0.5);
    // One full sine period between x 2 and 0.7 of the height, ending before the letters begin at
    // 0.9. Since y grows downwards, the subtraction makes the first half rise.
    for (int x = 2; x <= int(c.h * 0.7); ++x)
        wave.lineTo(x, c.h * 0.5 - std::sin((x - 2) / (c.h * 0.7 - 2) * 2 * M_PI) * c.h * 0.28);
    c.p.setPen(QPen(kAmber, 2.5, Qt::SolidLine, Qt::RoundCap));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawPath(wave);
}

// Draws a keyboard from the top edge down. Notes are counted from x0, which is note 0 and the left
// edge of an octave, and lastNote is itself still drawn. The octave's width may be fractional.
void keysInto(QPainter& p, double x0, double octaveWidth, int octaves, int keyH, bool dark, int firstNote,
              int lastNote) {
    static const int whiteOf[7] = {0, 2, 4, 5, 7, 9, 11};
    // Left edges in white-key widths from the start of the octave. With a width of 0.62, the first
    // black key covers 0.65 to 1.27 and so straddles the border between the first two white keys.
    static const double blackAt[5] = {0.65, 1.75, 3.6, 4.65, 5.7};
    static const int blackNote[5] = {1, 3, 6, 8, 10};
    const double kw = octaveWidth / 7;
    const QColor ivory = dark ? QColor(0x55, 0x57, 0x5A) : QColor(0xEC, 0xF2, 0xF4);
    const QColor ebony = dark ? QColor(0x0C, 0x0C, 0x0D) : QColor(0x16, 0x2A, 0x30);
    for (int o = 0; o < octaves; ++o) {
        for (int k = 0; k < 7; ++k) {
            if (o * 12 + whiteOf[k] < firstNote || o * 12 + whiteOf[k] > lastNote)
                continue;
            const QRectF r(x0 + o * octaveWidth + k * kw, 0, kw, keyH);
            p.fillRect(r, ivory);
            p.fillRect(QRectF(r.right() - 0.8, 0, 0.8, keyH), QColor(0, 0, 0, 160));
        }
        // The black keys need their own pass after the white ones: drawn key by key in note order,
        // the next white key would cover half of each.
        for (int k = 0; k < 5; ++k) {
            if (o * 12 + blackNote[k] > lastNote)
                continue;
            p.fillRect(QRectF(x0 + o * octaveWidth + blackAt[k] * kw, 0, kw * 0.62, keyH * 0.6), ebony);
        }
    }
}

void octaveSmall(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, QColor(0x08, 0x08, 0x09));
    // One octave's keys rarely fall on whole pixels, and without antialiasing their edges are hard
    // instead of smeared. The setting ends with this picture, as each picture has a painter of its
    // own.
    c.p.setRenderHint(QPainter::Antialiasing, false);
    keysInto(c.p, 0, c.w, 1, c.h, c.e.b != 0, 0, 11);
}

void keyboard127(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, QColor(0x08, 0x08, 0x09));
    // Eleven octaves of 25 pixels are begun but the last is cut short. Octave 10 starts at note
    // 120 and shows its white keys up to 120 + 7 = 127, so the keys end at about x 268.
    keysInto(c.p, 0, 25, 11, c.h, c.e.b != 0, 0, 127);
}

void scrollEnd(Canvas& c) {
    // metalBox leaves the corners unpainted, so they stay white, which is the see-through colour.
    c.p.fillRect(0, 0, c.w, c.h, kWhite);
    metalBox(c.p, QRectF(0, 0, c.w, c.h), 4, QColor(0x3A, 0x3E, 0x45), QColor(0x1B, 0x1D, 0x21),
             QColor(0x06, 0x07, 0x08));
    triangle(c.p, QRectF(4.5, 4.5, c.w - 9, c.h - 9), c.e.a, QColor(0xC8, 0xCE, 0xD6),
             QColor(0x20, 0x20, 0x20));
}

void scrollThumb(Canvas& c) {
    const bool upright = c.e.b != 0;
    c.p.fillRect(0, 0, c.w, c.h, QColor(0x40, 0x40, 0x40));
    c.p.setPen(QPen(QColor(0x08, 0x08, 0x08), 1));
    c.p.setBrush(upright ? horizontal(0, c.w, QColor(0x8C, 0x93, 0x9C), QColor(0x3C, 0x41, 0x48))
                         : vertical(0, c.h, QColor(0x8C, 0x93, 0x9C), QColor(0x3C, 0x41, 0x48)));
    c.p.drawRoundedRect(QRectF(1.5, 1.5, c.w - 3, c.h - 3), 3, 3);
    c.p.setPen(QColor(0x22, 0x25, 0x2A));
    // Three grip lines, 3 pixels apart and centred on the thumb, lying across its direction of
    // travel.
    for (int i = -1; i <= 1; ++i) {
        if (upright)
            c.p.drawLine(QPointF(4, c.h / 2.0 + 3 * i), QPointF(c.w - 5, c.h / 2.0 + 3 * i));
        else
            c.p.drawLine(QPointF(c.w / 2.0 + 3 * i, 4), QPointF(c.w / 2.0 + 3 * i, c.h - 5));
    }
}

void buttonCap(Canvas& c) {
    // Here b holds two flags: 1 for pressed and 2 for the dark variant, so 3 is dark and pressed.
    // a tells the piece, 0 left cap, 1 centre, 2 right cap.
    const bool pressed = c.e.b & 1, dark = c.e.b & 2;
    const QColor top = dark ? QColor(0x26, 0x29, 0x2E) : QColor(0x4A, 0x50, 0x59);
    const QColor bottom = dark ? QColor(0x12, 0x13, 0x16) : QColor(0x26, 0x2A, 0x30);
    c.p.fillRect(0, 0, c.w, c.h, kEditor);
    // The caps are rounded, the centre is straight: pieces meet without a seam.
    const double ext = 12;
    // For a width of 10 the left cap spans 0.5 to 22 and the centre -12 to 22. The right cap is
    // replaced just below and spans -12 to 9.5. Sides that join overshoot by 12, well beyond the
    // corner radius of 4, so no curve shows at a seam.
    QRectF body(c.e.a == 0 ? 0.5 : -ext, 0.5, c.w + (c.e.a == 1 ? 2 * ext : ext) - (c.e.a == 1 ? 0 : 0.5),
                c.h - 1);
    if (c.e.a == 2)
        body = QRectF(-ext, 0.5, c.w + ext - 0.5, c.h - 1);
    c.p.setClipRect(0, 0, c.w, c.h);
    c.p.setPen(QPen(pressed ? kAmber.darker(150) : QColor(0x05, 0x06, 0x07), 1));
    // Pressing exchanges the two ends of the gradient, which turns a raised cap into a sunk one.
    c.p.setBrush(vertical(0, c.h, pressed ? bottom : top, pressed ? top.darker(115) : bottom));
    c.p.drawRoundedRect(body, 4, 4);
    c.p.setPen(QColor(255, 255, 255, pressed ? 15 : 45));
    c.p.drawLine(QPointF(c.e.a == 0 ? 4 : 0, 1.5), QPointF(c.e.a == 2 ? c.w - 4 : c.w, 1.5));
    if (pressed) {
        c.p.setPen(QColor(kAmber.red(), kAmber.green(), kAmber.blue(), 120));
        c.p.drawLine(QPointF(c.e.a == 0 ? 4 : 0, c.h - 2.5), QPointF(c.e.a == 2 ? c.w - 4 : c.w, c.h - 2.5));
    }
}

void rubberFace(Canvas& c) {
    const bool lit = c.e.b != 0;
    // Uniform along its length but for the left edge, so any width reads right.
    c.p.fillRect(0, 0, c.w, c.h,
                 vertical(0, c.h, lit ? QColor(0x5C, 0x44, 0x22) : QColor(0x3A, 0x3D, 0x42),
                          lit ? QColor(0x2A, 0x1C, 0x0C) : QColor(0x17, 0x18, 0x1B)));
    c.p.fillRect(QRectF(0, 0, c.w, 1), QColor(255, 255, 255, 55));
    c.p.fillRect(QRectF(0, c.h - 1, c.w, 1), QColor(0, 0, 0, 200));
    c.p.fillRect(QRectF(0, 0, 1, c.h), QColor(255, 255, 255, 40));
    if (lit)
        c.p.fillRect(QRectF(0, 1, c.w, 2), QColor(kAmber.red(), kAmber.green(), kAmber.blue(), 170));
}

void rubberMask(Canvas& c) {
    // Masks are drawn as shapes (opaque where the button shows).
    QPainterPath shape;
    // An a of 0 gives the left end with a radius of 4, and any other value the right end with a
    // radius of 3. The other side reaches 8 pixels past the picture, so it comes out square.
    if (c.e.a == 0)
        shape.addRoundedRect(QRectF(0, 0, c.w + 8, c.h), 4, 4);
    else
        shape.addRoundedRect(QRectF(-8, 0, c.w + 8, c.h), 3, 3);
    c.p.setPen(Qt::NoPen);
    // The colour has no effect on the result, as RenderPicture keeps only the alpha of this
    // drawing.
    c.p.setBrush(Qt::black);
    c.p.drawPath(shape);
}

void msButton(Canvas& c) {
    const bool right = c.e.a == 1;
    c.p.setClipRect(0, 0, c.w, c.h);
    c.p.setPen(QPen(QColor(0x05, 0x06, 0x07), 1));
    c.p.setBrush(vertical(0, c.h, QColor(0x5A, 0x60, 0x69), QColor(0x2A, 0x2E, 0x34)));
    // The right half spans -10 to w - 0.5 and the left half 0.5 to w + 10.5. The two meet with
    // straight edges and without a rim between them.
    c.p.drawRoundedRect(right ? QRectF(-10, 0.5, c.w + 9.5, c.h - 1) : QRectF(0.5, 0.5, c.w + 10, c.h - 1), 4,
                        4);
    c.p.setPen(QColor(255, 255, 255, 50));
    c.p.drawLine(QPointF(right ? 0 : 4, 1.5), QPointF(right ? c.w - 4 : c.w, 1.5));
}

void msCheck(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, kEditor);
    // b goes to the lens unchanged, so it takes three values here: 0 off, 1 lit and 2 pressed.
    ledLens(c.p, QRectF(2, 2, c.w - 4, c.h - 4), QColor(0x3D, 0xF5, 0x6A), c.e.b);
}

void slvArrow(Canvas& c) {
    // Two 18 by 18 frames side by side, released and then pressed, so the picture has to be 36
    // wide. In the pressed frame the arrow also moves one pixel right and down.
    for (int f = 0; f < 2; ++f) {
        const QRectF r(f * 18, 0, 18, 18);
        metalBox(c.p, r, 3, f ? QColor(0x1A, 0x1C, 0x20) : QColor(0x3E, 0x43, 0x4B),
                 f ? QColor(0x2C, 0x2F, 0x35) : QColor(0x1C, 0x1F, 0x24), QColor(0x05, 0x06, 0x07));
        triangle(c.p, r.adjusted(5, 5, -5, -5).translated(f, f), c.e.a, f ? kAmber : QColor(0xC8, 0xCE, 0xD6),
                 QColor(0x10, 0x10, 0x10));
    }
}

void slvTrack(Canvas& c) {
    const bool upright = c.e.b != 0;
    c.p.fillRect(0, 0, c.w, c.h,
                 upright ? horizontal(0, c.w, QColor(0x9A, 0xA1, 0xAA), QColor(0x3A, 0x3F, 0x46))
                         : vertical(0, c.h, QColor(0x9A, 0xA1, 0xAA), QColor(0x3A, 0x3F, 0x46)));
    c.p.setPen(QColor(0x0A, 0x0A, 0x0A));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawRect(QRectF(0.5, 0.5, c.w - 1, c.h - 1));
}

void gridThumb(Canvas& c) {
    c.p.setPen(QPen(QColor(0x08, 0x09, 0x0A), 1));
    c.p.setBrush(horizontal(0, c.w, QColor(0x7E, 0x86, 0x90), QColor(0x3A, 0x3F, 0x46)));
    c.p.drawRoundedRect(QRectF(1.5, 0.5, c.w - 3, c.h - 1), 4, 4);
    c.p.setPen(QColor(0x22, 0x25, 0x2A));
    for (int i = -1; i <= 1; ++i)
        c.p.drawLine(QPointF(5, c.h / 2.0 + 3 * i), QPointF(c.w - 6, c.h / 2.0 + 3 * i));
}

// A b other than 0 gives the coloured bar and 0 the empty column. The grid lines are at the same
// heights in both, so one can be laid over the other without a jump.
void seqStep(Canvas& c) {
    const bool coloured = c.e.b != 0;
    // The coloured gradient is tied to the 139 pixels above the base line, not to the picture's
    // height. The part below is then painted over in a flat dark colour.
    c.p.fillRect(0, 0, c.w, c.h,
                 coloured ? vertical(0, 139, QColor(0xFF, 0x5A, 0x2A), QColor(0xFF, 0xB0, 0x30))
                          : vertical(0, c.h, QColor(0x16, 0x18, 0x1B), QColor(0x0C, 0x0D, 0x0F)));
    if (coloured)
        c.p.fillRect(QRectF(0, 139, c.w, c.h - 139), QColor(0x6A, 0x30, 0x12));
    c.p.setPen(coloured ? QColor(0, 0, 0, 60) : QColor(0x24, 0x27, 0x2C));
    // Goes up from the base line in steps of 16: 139, 123, 107 and so on to 27. The next would be
    // 11, which the limit of 12 stops, so there are eight lines.
    for (int y = 139; y >= 12; y -= 16)
        c.p.drawLine(0, y, c.w, y);
    c.p.fillRect(QRectF(c.w - 1, 0, 1, c.h), QColor(0x05, 0x05, 0x05));
}

void seqMarker(Canvas& c) {
    c.p.setPen(QPen(QColor(0x03, 0x20, 0x26), 1));
    c.p.setBrush(vertical(0, c.h, kCyan.lighter(130), kCyan.darker(160)));
    c.p.drawRoundedRect(QRectF(0.5, 0.5, c.w - 1, c.h - 1), 3, 3);
}

void led(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, kEditor);
    // The lens is only 1.5 pixels in from the edge, so the 3-pixel glow of a lit lamp is cut by
    // the picture on all sides.
    ledLens(c.p, QRectF(1.5, 1.5, c.w - 3, c.h - 3), ledColor(c.e.a), c.e.b);
}

void roundLed(Canvas& c) {
    const bool on = c.e.b != 0;
    QRadialGradient g(QPointF(c.w * 0.42, c.h * 0.38), c.w * 0.6);
    g.setColorAt(0, on ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x7A, 0x7E, 0x84));
    g.setColorAt(0.6, on ? QColor(0xE0, 0xF6, 0xFF) : QColor(0x3A, 0x3D, 0x42));
    g.setColorAt(1, on ? QColor(0x9A, 0xC8, 0xDA) : QColor(0x1A, 0x1C, 0x1F));
    c.p.setPen(QPen(QColor(0x05, 0x05, 0x05), 1));
    c.p.setBrush(g);
    c.p.drawEllipse(QRectF(0.5, 0.5, c.w - 1, c.h - 1));
}

void ledLadder(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, QColor(0x07, 0x08, 0x09));
    c.p.setPen(QColor(0x2A, 0x2D, 0x32));
    c.p.drawRect(QRectF(0.5, 0.5, c.w - 1, c.h - 1));
    // Eleven unlit cells, 9 high at a pitch of 11, numbered from the bottom: the first starts at y
    // 116 and the last at y 6. Anything that lights single cells has to use the same positions.
    for (int i = 0; i < 11; ++i)
        c.p.fillRect(QRectF(1, 116 - 11 * i, 12, 9), QColor(0x14, 0x22, 0x1A));
}

void ledSegment(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, vertical(0, c.h, QColor(0x9C, 0xFF, 0xB0), QColor(0x2A, 0xC8, 0x52)));
    c.p.fillRect(QRectF(0, 0, c.w, 1), QColor(255, 255, 255, 120));
}

void connectedIcon(Canvas& c) {
    c.p.setPen(QPen(kAmber, 2));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawEllipse(QRectF(1.5, 1.5, c.w - 3, c.h - 3));
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(kAmber);
    c.p.drawEllipse(QRectF(c.w / 2.0 - 2, c.h / 2.0 - 2, 4, 4));
}

// The shared display background: a dark gradient, thin lines on every second row, and a sheen over
// the top 45% that fades to nothing. It covers the rectangle completely, so it must come before
// anything written on the display.
void glass(QPainter& p, const QRectF& r) {
    p.fillRect(r, vertical(r.top(), r.bottom(), QColor(0x0E, 0x34, 0x3E), QColor(0x04, 0x14, 0x1A)));
    p.setPen(QColor(0, 0, 0, 50));
    for (double y = r.top() + 1; y < r.bottom(); y += 2)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    QLinearGradient sheen(0, r.top(), 0, r.top() + r.height() * 0.45);
    sheen.setColorAt(0, QColor(255, 255, 255, 38));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.45), sheen);
}

void lcdGlass(Canvas& c) {
    glass(c.p, QRectF(0, 0, c.w, c.h));
}

void lcdFrame(Canvas& c) {
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0, 0, c.w, c.h), 6, 6);
    QPainterPath window;
    window.addRoundedRect(QRectF(5, 5, c.w - 10, c.h - 10), 3, 3);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(vertical(0, c.h, QColor(0x5A, 0x60, 0x69), QColor(0x1E, 0x21, 0x26)));
    // Subtracting the window leaves the middle transparent, so what lies beneath the frame stays
    // visible.
    c.p.drawPath(frame.subtracted(window));
    c.p.setPen(QPen(QColor(0, 0, 0, 220), 1));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawRoundedRect(QRectF(4.5, 4.5, c.w - 9, c.h - 9), 3, 3);
}

void lcdStamp(Canvas& c) {
    glass(c.p, QRectF(0, 0, c.w, c.h));
    // The bars and the lettering keep below the multi's name line (21 to 41).
    for (int i = 0; i < 8; ++i) {
        // Bar heights stay between 5 and 20, because fabs folds the negative half of the sine up.
        // All bars stand 8 pixels above the bottom, and the last one ends at x 77, before the
        // lettering at 86.
        const double hgt = 5 + 15 * std::fabs(std::sin(i * 0.9 + 0.4));
        c.p.fillRect(QRectF(16 + i * 8, c.h - 8 - hgt, 5, hgt),
                     QColor(kCyan.red(), kCyan.green(), kCyan.blue(), 200));
    }
    text(c.p, QRectF(86, 44, c.w - 90, c.h - 50), QStringLiteral("MULTI"), 16, kCyan);
}

void lcdZone(Canvas& c) {
    glass(c.p, QRectF(0, 0, c.w, c.h));
    c.p.setPen(QColor(0x2A, 0x6A, 0x78));
    c.p.drawLine(0, c.h - 1, c.w, c.h - 1);
}

void layerTile(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, vertical(0, c.h, QColor(0x2C, 0x2F, 0x35), QColor(0x16, 0x18, 0x1B)));
    c.p.fillRect(QRectF(0, 0, c.w, 1), QColor(0x57, 0x5C, 0x63));
    c.p.fillRect(QRectF(0, c.h - 1, c.w, 1), QColor(0x05, 0x05, 0x06));
}

// --- category icons ---

struct CategoryLook {
    // Hue in degrees for the glyph and the lettering. Category 0 does not use it.
    int hue;
    // One name per tile of the large picture. Names not given are null pointers, which category
    // turns into empty text. With four slots, a large category picture must not have more than
    // four frames.
    const char* tiles[4];
};

// The position in this table is the category number, and the same number selects the drawing in
// categoryGlyph. Moving or inserting a row means renumbering the cases there as well.
const std::array<CategoryLook, 17> kCategories = {{
    {0, {"UNASSIGNED"}},
    {38, {"PIANO", "GRAND", "UPRIGHT", "LAYERED"}},
    {20, {"E.PIANO", "TINE", "REED", "FM PIANO"}},
    {55, {"CLAV", "HARPSI"}},
    {8, {"ORGAN", "TONEWHEEL", "PIPE", "COMBO"}},
    {280, {"STRINGS", "ENSEMBLE"}},
    {250, {"PADS"}},
    {45, {"BRASS"}},
    {150, {"WINDS"}},
    {195, {"SYNTH"}},
    {330, {"LEADS"}},
    {220, {"SYNTH BASS"}},
    {25, {"GUITAR", "E.GUITAR"}},
    {200, {"BASS", "BASS"}},
    {0, {"DRUMS"}},
    {90, {"PERC"}},
    {300, {"MISC"}},
}};

// Draws one category's symbol into r. tile only matters for the drawbars, where it varies the
// setting. The painter's state is saved and restored, so the caller's pen, brush and hints
// survive.
void categoryGlyph(QPainter& p, int glyph, const QRectF& r, QColor col, int tile) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The shorter side is the measure for line widths and round details, which keeps them in
    // proportion in a wide, low rectangle.
    const double s = qMin(r.width(), r.height());
    const QPointF c = r.center();
    // The lower limit of 1.2 keeps the lines visible in the small tiles, where 7% of the size
    // would be thinner than that.
    QPen pen(col, qMax(1.2, s * 0.07), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case 1:
    case 2:
    case 3: { // keys; e-piano adds tines, clav a zigzag
        const double kw = r.width() / 6;
        for (int i = 0; i < 6; ++i)
            p.fillRect(QRectF(r.left() + i * kw + 0.5, r.top() + r.height() * 0.3, kw - 1, r.height() * 0.7),
                       col);
        // Index 2 is skipped, since a piano has no black key between its third and fourth white
        // ones. Each black key is centred on a border: 0.65 + 0.7 / 2 is 1.
        for (int i : {0, 1, 3, 4})
            p.fillRect(
                QRectF(r.left() + (i + 0.65) * kw, r.top() + r.height() * 0.3, kw * 0.7, r.height() * 0.4),
                QColor(0x08, 0x0A, 0x0C));
        if (glyph == 2) {
            QPainterPath w;
            w.moveTo(r.left(), r.top() + r.height() * 0.15);
            for (double x = 0; x <= r.width(); x += 1)
                w.lineTo(r.left() + x,
                         r.top() + r.height() * 0.15 - std::sin(x / r.width() * 4 * M_PI) * r.height() * 0.1);
            p.drawPath(w);
        } else if (glyph == 3) {
            QPolygonF z;
            for (int i = 0; i <= 8; ++i)
                z << QPointF(r.left() + i * r.width() / 8, r.top() + (i % 2 ? 0.02 : 0.22) * r.height());
            p.drawPolyline(z);
        }
        break;
    }
    case 4: { // drawbars
        for (int i = 0; i < 7; ++i) {
            // The lengths vary between 35% and 95% of the height. Adding the tile number shifts
            // the sine, so each tile of the category shows another setting.
            const double hh = r.height() * (0.35 + 0.6 * std::fabs(std::sin(i * 1.3 + tile)));
            p.fillRect(QRectF(r.left() + i * r.width() / 7 + 1, r.top(), r.width() / 7 - 2, hh), col);
        }
        break;
    }
    case 5:
    case 6: { // strings: bowed arcs; pads: soft layered waves
        // Three waves at 25%, 50% and 75% of the height, fading from alpha 255 to 195 and 135. The
        // strings go through a full period over the width and the pads through half of one, a
        // single arch.
        for (int i = 0; i < 3; ++i) {
            QPainterPath w;
            const double y0 = r.top() + r.height() * (0.25 + 0.25 * i);
            w.moveTo(r.left(), y0);
            for (double x = 0; x <= r.width(); x += 1)
                w.lineTo(r.left() + x,
                         y0 - std::sin(x / r.width() * (glyph == 5 ? 2 : 1) * M_PI) * r.height() * 0.15);
            QColor c2 = col;
            c2.setAlpha(255 - 60 * i);
            p.setPen(QPen(c2, pen.widthF()));
            p.drawPath(w);
        }
        break;
    }
    case 7: { // horn bell
        // The outline follows the upper edge to the bell and comes back along the lower one. The
        // two halves mirror each other about the centre line, so a change on one side needs its
        // counterpart.
        QPainterPath h;
        h.moveTo(r.left(), c.y() - s * 0.06);
        h.lineTo(r.left() + r.width() * 0.6, c.y() - s * 0.08);
        h.quadTo(r.right() - r.width() * 0.1, c.y() - s * 0.1, r.right(), r.top());
        h.lineTo(r.right(), r.bottom());
        h.quadTo(r.right() - r.width() * 0.1, c.y() + s * 0.1, r.left() + r.width() * 0.6, c.y() + s * 0.08);
        h.lineTo(r.left(), c.y() + s * 0.06);
        h.closeSubpath();
        p.setBrush(col);
        p.drawPath(h);
        break;
    }
    case 8: { // flute with holes
        p.setBrush(col);
        p.drawRoundedRect(QRectF(r.left(), c.y() - s * 0.1, r.width(), s * 0.2), s * 0.1, s * 0.1);
        p.setBrush(QColor(0x08, 0x0A, 0x0C));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF(r.left() + r.width() * (0.3 + i * 0.13), c.y()), s * 0.05, s * 0.05);
        break;
    }
    case 9:
    case 10:
    case 11: { // saw, square with a rising step, deep sine
        QPainterPath w;
        const double amp = r.height() * 0.4;
        if (glyph == 9) {
            w.moveTo(r.left(), c.y() + amp);
            // Each of the three periods is a slanted rise followed by a vertical drop, ending at
            // the point where the next begins.
            for (int i = 0; i < 3; ++i) {
                const double x = r.left() + i * r.width() / 3;
                w.lineTo(x + r.width() / 3, c.y() - amp);
                w.lineTo(x + r.width() / 3, c.y() + amp);
            }
        } else if (glyph == 10) {
            w.moveTo(r.left(), c.y() + amp);
            for (int i = 0; i < 3; ++i) {
                const double x = r.left() + i * r.width() / 3;
                w.lineTo(x, c.y() - amp);
                w.lineTo(x + r.width() / 6, c.y() - amp);
                w.lineTo(x + r.width() / 6, c.y() + amp);
                w.lineTo(x + r.width() / 3, c.y() + amp);
            }
        } else {
            w.moveTo(r.left(), c.y());
            for (double x = 0; x <= r.width(); x += 1)
                w.lineTo(r.left() + x, c.y() - std::sin(x / r.width() * 2 * M_PI) * amp);
            // Widened after the path is built but before it is drawn, so that only this single
            // sine comes out heavier than the other waves.
            pen.setWidthF(pen.widthF() * 1.8);
            p.setPen(pen);
        }
        p.drawPath(w);
        break;
    }
    case 12:
    case 13: { // guitar and bass: body and neck
        p.setBrush(col);
        p.setPen(Qt::NoPen);
        const double bodyW = r.width() * (glyph == 12 ? 0.42 : 0.36);
        p.drawEllipse(QRectF(r.left(), c.y() - r.height() * 0.38, bodyW, r.height() * 0.76));
        p.drawRect(QRectF(r.left() + bodyW * 0.8, c.y() - s * 0.06, r.width() - bodyW * 0.8, s * 0.12));
        p.setBrush(QColor(0x08, 0x0A, 0x0C));
        p.drawEllipse(QPointF(r.left() + bodyW * 0.55, c.y()), s * 0.09, s * 0.09);
        const int strings = glyph == 12 ? 6 : 4;
        p.setPen(QPen(QColor(0x08, 0x0A, 0x0C), 0.6));
        for (int i = 0; i < strings; ++i) {
            // Spreads the strings over 0.09 of the size, centred on the neck, which is 0.12 wide.
            // Dividing by strings - 1 puts the first and last exactly on the outer edges.
            const double y = c.y() - s * 0.045 + i * s * 0.09 / (strings - 1);
            p.drawLine(QPointF(r.left() + bodyW * 0.5, y), QPointF(r.right(), y));
        }
        break;
    }
    case 14: { // drum
        p.setBrush(col.darker(150));
        // The body goes first, so that the lighter ellipse of the head covers its upper edge.
        p.drawRect(QRectF(r.left() + r.width() * 0.15, c.y() - r.height() * 0.15, r.width() * 0.7,
                          r.height() * 0.5));
        p.setBrush(col);
        p.drawEllipse(QRectF(r.left() + r.width() * 0.15, c.y() - r.height() * 0.32, r.width() * 0.7,
                             r.height() * 0.34));
        p.drawLine(QPointF(r.left() + r.width() * 0.05, r.top()), QPointF(c.x(), c.y() - r.height() * 0.2));
        break;
    }
    case 15: { // triangle and beater
        QPolygonF t;
        t << QPointF(c.x(), r.top()) << QPointF(r.right() - r.width() * 0.2, r.bottom())
          << QPointF(r.left() + r.width() * 0.2, r.bottom());
        p.drawPolygon(t);
        p.drawLine(QPointF(r.right(), r.top() + r.height() * 0.3), QPointF(c.x() + s * 0.1, c.y() + s * 0.2));
        break;
    }
    case 16: { // star
        QPolygonF star;
        // Ten corners 36 degrees apart, alternating between the outer radius 0.48 and the inner
        // 0.2. Starting at -90 degrees puts the first point straight up.
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double rad = (i % 2 ? 0.2 : 0.48) * s;
            star << QPointF(c.x() + std::cos(a) * rad, c.y() + std::sin(a) * rad);
        }
        p.setBrush(col);
        p.drawPolygon(star);
        break;
    }
    // Reached by category 0 and also by any number without a drawing of its own.
    default: { // unassigned: a dashed ring
        pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        p.drawEllipse(c, s * 0.4, s * 0.4);
        break;
    }
    }
    p.restore();
}

void category(Canvas& c) {
    const bool small = c.e.b != 0;
    // Small tiles are 22 high at a pitch of 23, which leaves one untouched row between them. Large
    // tiles follow each other without a gap.
    const int pitch = small ? 23 : 73;
    const int tileH = small ? 22 : 73;
    const CategoryLook& look = kCategories[size_t(qBound(0, c.e.a, 16))];
    // Category 0 gets a plain grey. Its hue of 0 would otherwise come out red, the same as the
    // drums.
    const QColor col = c.e.a == 0 ? QColor(0x8A, 0x93, 0x9E) : QColor::fromHsv(look.hue, 150, 255);
    for (int t = 0; t < c.e.frames; ++t) {
        const QRectF tile(0, t * pitch, c.w, tileH);
        if (small) {
            // Transparent between tiles, so a tile read from one row early looks the same.
            c.p.fillRect(tile, QColor(0x0A, 0x0C, 0x0E));
            categoryGlyph(c.p, c.e.a, tile.adjusted(10, 4, -10, -4), col, t);
        } else {
            glass(c.p, tile);
            categoryGlyph(c.p, c.e.a, QRectF(12, tile.top() + 14, 52, 44), col, t);
            // The display's frame covers the tile's outer 5 pixels: the
            // lettering shrinks until it ends inside the frame's window.
            const QRectF room(70, tile.top(), c.w - 70 - 7, tileH);
            const QString name = QString::fromLatin1(look.tiles[t] ? look.tiles[t] : "");
            double px = name.size() > 8 ? 11 : 13;
            // Measures with the same bold font that text uses, and the two must stay alike for the
            // fit to hold. As font rounds to whole pixels, the width changes only at every second
            // step. At 7 the loop stops, and the name is drawn at that size even if it is still
            // too wide.
            while (px > 7 && QFontMetricsF(font(px)).horizontalAdvance(name) > room.width())
                px -= 0.5;
            text(c.p, room, name, px, col.lighter(115), true, Qt::AlignVCenter | Qt::AlignLeft);
        }
    }
}

void mixStrip(Canvas& c) {
    // The fixed seed makes the texture repeatable. One value is drawn per column, so the width
    // decides how far into the sequence the picture goes.
    Noise n{0x51ED2701u};
    for (int x = 0; x < c.w; ++x) {
        // Gives a grey of 28 to 35 for the whole column, which reads as fine vertical brushing.
        const int g = 0x1C + int(n.next() * 8);
        c.p.fillRect(QRectF(x, 0, 1, c.h), QColor(g, g + 2, g + 5));
    }
    c.p.fillRect(QRectF(0, 0, 1, c.h), QColor(0x57, 0x5C, 0x63));
    c.p.fillRect(QRectF(c.w - 1, 0, 1, c.h), QColor(0x05, 0x05, 0x06));
    c.p.fillRect(QRectF(1, 100, 54, 11), QColor(0x06, 0x16, 0x1B));
    // The fader's bed and its scale, where the strip draws its groove (21, 422, 8 x 132)
    // and its level LEDs (x 40).
    c.p.setPen(QPen(QColor(0x46, 0x3E, 0x40), 1));
    c.p.setBrush(QColor(0x0C, 0x0D, 0x0F));
    c.p.drawRoundedRect(QRectF(19.5, 419.5, 12, 138), 3, 3);
    // Eleven marks, 12 apart, from 428 to 548, all within the bed drawn just above.
    for (int y = 428; y <= 548; y += 12)
        c.p.fillRect(QRectF(33, y, 5, 1), QColor(0x50, 0x55, 0x5C));
}

void mixFx(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, vertical(0, c.h, QColor(0x2A, 0x16, 0x3A), QColor(0x14, 0x0A, 0x1E)));
    c.p.setPen(QColor(0x6A, 0x4A, 0x8A));
    c.p.drawRect(QRectF(0.5, 0.5, c.w - 1, c.h - 1));
}

void mixLabel(Canvas& c) {
    // An a of 0 gives the display glass and any other value a metal plate. The dark rim after it
    // is common to both.
    if (c.e.a == 0)
        glass(c.p, QRectF(0, 0, c.w, c.h));
    else
        c.p.fillRect(0, 0, c.w, c.h, vertical(0, c.h, QColor(0x36, 0x3A, 0x41), QColor(0x1A, 0x1D, 0x21)));
    c.p.setPen(QColor(0x05, 0x05, 0x06));
    c.p.drawRect(QRectF(0.5, 0.5, c.w - 1, c.h - 1));
}

void editCorner(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, vertical(0, c.h, QColor(0x4A, 0x50, 0x59), QColor(0x26, 0x2A, 0x30)));
    c.p.setPen(QPen(kAmber, 1.6, Qt::SolidLine, Qt::RoundCap));
    c.p.drawLine(QPointF(4, c.h - 4), QPointF(c.w - 4, 4));
    c.p.fillRect(QRectF(3, c.h - 4, 3, 1.5), kAmber);
}

void sendSwitch(Canvas& c) {
    const bool post = c.e.a == 1, pressed = c.e.b != 0;
    metalBox(c.p, QRectF(0, 0, c.w, c.h), 2, pressed ? QColor(0x14, 0x16, 0x19) : QColor(0x36, 0x3A, 0x41),
             pressed ? QColor(0x22, 0x25, 0x2A) : QColor(0x1A, 0x1D, 0x21), QColor(0x04, 0x04, 0x05));
    text(c.p, QRectF(0, 0, c.w, c.h), post ? QStringLiteral("POST") : QStringLiteral("PRE"), 7,
         post ? kAmber : kCyan);
}

void brushed(Canvas& c) {
    Noise n{0xB2C3D4E5u};
    for (int y = 0; y < c.h; ++y) {
        // The base is 29, a half sine adds up to 6 in the middle of the height, and noise adds
        // less than 5. The result stays below 40, and the face looks slightly curved.
        const double shade = 0x1D + 6 * std::sin(y / double(c.h) * M_PI) + n.next() * 5;
        c.p.fillRect(QRectF(0, y, c.w, 1), QColor(int(shade), int(shade) + 2, int(shade) + 5));
    }
    // Long streaks of the brushing.
    for (int i = 0; i < 900; ++i) {
        // The order of these draws is part of the picture: y, x and length here, then the opacity,
        // then light or dark. Adding, removing or swapping one changes each streak that follows.
        // Streaks may run past the right edge, where they are cut.
        const double y = n.next() * c.h, x = n.next() * c.w, len = 40 + n.next() * 260;
        const int a = int(6 + n.next() * 14);
        // Dark streaks get 8 more alpha than light ones, 14 to 27 against 6 to 19, because black
        // shows less on this dark ground.
        c.p.setPen(n.next() > 0.5 ? QColor(255, 255, 255, a) : QColor(0, 0, 0, a + 8));
        c.p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }
}

void alumBar(Canvas& c) {
    const bool bottom = c.e.a == 1;
    c.p.fillRect(0, 0, c.w, c.h,
                 vertical(0, c.h, bottom ? QColor(0x24, 0x27, 0x2C) : QColor(0x50, 0x56, 0x5F),
                          bottom ? QColor(0x0C, 0x0D, 0x0F) : QColor(0x22, 0x25, 0x2A)));
    c.p.fillRect(QRectF(0, 0, c.w, 1), QColor(255, 255, 255, 60));
    c.p.fillRect(QRectF(0, c.h - 1, c.w, 1), QColor(0, 0, 0, 220));
}

void bankBar(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, vertical(0, c.h, QColor(0x22, 0x25, 0x2A), QColor(0x0B, 0x0C, 0x0E)));
    c.p.fillRect(QRectF(0, 0, c.w, 1), QColor(0x57, 0x5C, 0x63));
}

void kbdLogo(Canvas& c) {
    // The main window puts the logo's left edge 280 pixels from its right
    // edge, where the CATEGORY frame still reaches: the lettering keeps to
    // the right part of the picture.
    const double left = c.w * 0.2;
    QPainterPath path;
    QFont f = font(c.h * 0.7);
    f.setItalic(true);
    path.addText(QPointF(left, c.h * 0.72), f, QStringLiteral("NQ2"));
    QPainterPath se;
    // The second word is placed at a fixed 1.95 heights from the first and is not measured. Other
    // letters, another font or another size for the first word call for a new factor.
    se.addText(QPointF(left + c.h * 1.95, c.h * 0.72), font(c.h * 0.7, false), QStringLiteral("SE"));
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(vertical(0, c.h, QColor(0xF4, 0xF6, 0xF8), QColor(0x8A, 0x92, 0x9C)));
    c.p.drawPath(path);
    c.p.setBrush(kAmber);
    c.p.drawPath(se);
    c.p.fillRect(QRectF(left, c.h * 0.84, c.w - left - 4, 2),
                 QColor(kAmber.red(), kAmber.green(), kAmber.blue(), 150));
}

void valueTexture(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, vertical(0, c.h, QColor(0x10, 0x12, 0x15), QColor(0x06, 0x07, 0x08)));
    // A dark line on top and a lighter one at the bottom, the reverse of a raised bar, make the
    // field look sunk in.
    c.p.fillRect(QRectF(0, 0, c.w, 1), QColor(0x00, 0x00, 0x00));
    c.p.fillRect(QRectF(0, c.h - 1, c.w, 1), QColor(0x2C, 0x2F, 0x34));
}

void glassMask(Canvas& c) {
    // Mostly clear; the gloss over the top is a faint grey that fades out
    // along a curved edge.
    c.p.fillRect(0, 0, c.w, c.h, Qt::white);
    QPainterPath gloss;
    gloss.moveTo(0, 0);
    gloss.lineTo(c.w, 0);
    gloss.lineTo(c.w, c.h * 0.30);
    gloss.quadTo(c.w * 0.5, c.h * 0.52, 0, c.h * 0.40);
    gloss.closeSubpath();
    // The grey runs from 150 to 235 over the upper half. The curved lower edge comes down to about
    // 0.44 of the height, so the gloss ends a little darker than 235 and its curve can still just
    // be made out against the white.
    QLinearGradient g(0, 0, 0, c.h * 0.5);
    g.setColorAt(0, QColor(150, 150, 150));
    g.setColorAt(1, QColor(235, 235, 235));
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(g);
    c.p.drawPath(gloss);
}

// The edges of one piece of a run (start 0, middle 1, end 2): a light edge
// along the top or left, a dark one along the bottom or right, and across
// the run at its start (light) and end (dark).
void runEdges(Canvas& c, bool upright, double t, QColor light, QColor dark) {
    const QRectF firstSide = upright ? QRectF(0, 0, t, c.h) : QRectF(0, 0, c.w, t);
    const QRectF secondSide = upright ? QRectF(c.w - t, 0, t, c.h) : QRectF(0, c.h - t, c.w, t);
    const QRectF start = upright ? QRectF(0, 0, c.w, t) : QRectF(0, 0, t, c.h);
    const QRectF end = upright ? QRectF(0, c.h - t, c.w, t) : QRectF(c.w - t, 0, t, c.h);
    c.p.fillRect(firstSide, light);
    c.p.fillRect(secondSide, dark);
    // Only the outer pieces get an edge across the run. A middle piece has none, so it can be
    // repeated without visible joints. These strips come after the long sides and therefore win at
    // the corners.
    if (c.e.a == 0)
        c.p.fillRect(start, light);
    if (c.e.a == 2)
        c.p.fillRect(end, dark);
}

void drawbarBack(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, vertical(0, c.h, QColor(0x2A, 0x1A, 0x12), QColor(0x12, 0x0B, 0x08)));
    runEdges(c, false, 2, QColor(0x6A, 0x4A, 0x32), QColor(0x05, 0x03, 0x02));
}

void frameCorner(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, kWhite);
    // Numbers the corners 0 top left, 1 top right, 2 bottom left and 3 bottom right.
    const bool right = c.e.a == 1 || c.e.a == 3, bottom = c.e.a >= 2;
    const double R = qMin(c.w, c.h) - 1;
    // The circle's centre is the picture corner that faces the inside of the frame, so just a
    // quarter of it is visible. For corner 0 at 10 by 10, the centre is (10, 10) and the radius 9,
    // which leaves the line about one pixel inside the edges.
    const QPointF centre(right ? 0 : c.w, bottom ? 0 : c.h);
    QPainterPath inside;
    inside.addEllipse(centre, R + 0.5, R + 0.5);
    // Antialiasing would blend the edge with the white ground. Such pixels are no longer exactly
    // white, so they would show as a pale fringe where the corner should be see-through.
    c.p.setRenderHint(QPainter::Antialiasing, false);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(kEditor);
    c.p.drawPath(inside);
    c.p.setPen(QPen(QColor(0x57, 0x5C, 0x63), 1));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawEllipse(centre, R, R);
}

void splash(Canvas& c) {
    Canvas inner{c.p, c.w, c.h, c.e};
    // The metal texture covers the whole picture, so it has to be the first thing painted.
    brushed(inner);
    c.p.fillRect(QRectF(0, 0, c.w, 4), kAmber);
    // The logo and the knobs keep to the left: the about window's "Credits:"
    // caption and its scrolling credits (367, 96 to 533, 254) have the
    // recessed panel on the right to themselves.
    glass(c.p, QRectF(24, 64, 320, 124));
    text(c.p, QRectF(24, 72, 320, 70), QStringLiteral("NQ2 SE"), 54, kCyan);
    text(c.p, QRectF(24, 136, 320, 36), QStringLiteral("EDITOR  \u00B7  LIBRARIAN"), 15, kInk, false);
    const QRectF credits(359, 88, 182, 174);
    c.p.setPen(QPen(QColor(0x05, 0x05, 0x06), 1));
    c.p.setBrush(QColor(0x0E, 0x0F, 0x11, 0xD8));
    c.p.drawRoundedRect(credits.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    c.p.setPen(QPen(QColor(0x4A, 0x4E, 0x55), 1));
    c.p.drawLine(credits.bottomLeft() + QPointF(4, 0.5), credits.bottomRight() + QPointF(-4, 0.5));
    // Five knobs, 64 apart from x 56 to 312. With a radius of 20 they end at 332, left of the
    // credits panel at 359.
    for (int i = 0; i < 5; ++i) {
        const QPointF k(56 + i * 64, 246);
        c.p.setPen(QPen(QColor(0x05, 0x05, 0x06), 1));
        c.p.setBrush(QColor(0x2A, 0x2D, 0x32));
        c.p.drawEllipse(k, 20, 20);
        // The pointers stand at -145, -107, -69, -31 and 7 degrees, counted clockwise from
        // straight up. The sine for x and the negative cosine for y follow from that.
        const double a = (-145 + i * 38) * M_PI / 180;
        c.p.setPen(QPen(kAmber, 3, Qt::SolidLine, Qt::RoundCap));
        c.p.drawLine(k, k + QPointF(std::sin(a) * 16, -std::cos(a) * 16));
        // Lamps 0 and 3 are red and the others green, and those with an odd index are lit.
        ledLens(c.p, QRectF(k.x() - 5, 278, 10, 6), i % 3 ? ledColor(2) : ledColor(0), i % 2);
    }
    text(c.p, QRectF(0, c.h - 30, c.w - 20, 20), QStringLiteral("Vantrell"), 12, QColor(0x8A, 0x93, 0x9E),
         true, Qt::AlignRight | Qt::AlignVCenter);
}

void trackPiece(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, QColor(0x03, 0x03, 0x04));
    // The first colour is the darker of the two, contrary to the parameter names of runEdges.
    // Shade on the near side and light on the far side make the track look like a groove.
    runEdges(c, c.e.b != 0, 1, QColor(0x46, 0x3E, 0x40), QColor(0x76, 0x67, 0x6B));
}

void sliderThumb(Canvas& c) {
    // The picture's own shape decides the orientation, without a parameter. A square one counts as
    // level.
    const bool upright = c.h > c.w;
    const bool accent = c.e.a == 1;
    c.p.setPen(QPen(QColor(0x05, 0x05, 0x06), 1));
    c.p.setBrush(upright ? horizontal(0, c.w, QColor(0xB4, 0xBA, 0xC2), QColor(0x4A, 0x50, 0x58))
                         : vertical(0, c.h, QColor(0xB4, 0xBA, 0xC2), QColor(0x4A, 0x50, 0x58)));
    c.p.drawRoundedRect(QRectF(0.5, 0.5, c.w - 1, c.h - 1), 3, 3);
    c.p.setPen(QPen(accent ? kCyan : kAmber, 2));
    if (upright)
        c.p.drawLine(QPointF(2, c.h / 2.0), QPointF(c.w - 2, c.h / 2.0));
    else
        c.p.drawLine(QPointF(c.w / 2.0, 2), QPointF(c.w / 2.0, c.h - 2));
}

void suvArea(Canvas& c) {
    c.p.fillRect(0, 0, c.w, c.h, kEditor);
    c.p.setPen(QPen(QColor(0x46, 0x3E, 0x40), 1));
    c.p.setBrush(horizontal(0, c.w, QColor(0x03, 0x03, 0x04), QColor(0x16, 0x18, 0x1B)));
    c.p.drawRoundedRect(QRectF(4.5, 0.5, c.w - 9, c.h - 1), 2, 2);
}

// Draws all positions side by side, one frame per 47 pixels, so the picture has to be at least 47
// times frames wide. An a of 1 is the pan version, lit from the centre in cyan; others are lit
// from the minimum in amber.
void knob(Canvas& c) {
    const bool pan = c.e.a == 1;
    const QColor arc = pan ? kCyan : kAmber;
    for (int f = 0; f < c.e.frames; ++f) {
        const QPointF centre(47 * f + 23, 23);
        // 54 steps cover the 290 degrees, so a complete knob has 55 frames. Frame 27 is at 145,
        // the middle. With another number of frames, the last one would no longer stand at the end
        // of the travel unless the 54 changes too.
        const double turn = f * 290.0 / 54; // degrees from the minimum
        // Value ring: the travel dim, the part up to the value lit.
        QRectF ring(centre.x() - 21, centre.y() - 21, 42, 42);
        c.p.setBrush(Qt::NoBrush);
        c.p.setPen(QPen(QColor(0x05, 0x06, 0x07), 5, Qt::SolidLine, Qt::FlatCap));
        c.p.drawEllipse(ring.adjusted(-1, -1, 1, 1));
        c.p.setPen(QPen(QColor(0x2A, 0x2D, 0x32), 3, Qt::SolidLine, Qt::FlatCap));
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. The minimum,
        // 145 degrees left of the top, is therefore 90 + 145, and the travel clockwise from there
        // is negative.
        c.p.drawArc(ring, int((90 + 145) * 16), int(-290 * 16));
        c.p.setPen(QPen(arc, 3, Qt::SolidLine, Qt::FlatCap));
        // Starts at the top and grows to either side: frame 0 gives +145 degrees to the left,
        // frame 27 nothing, and frame 54 -145 degrees to the right.
        if (pan)
            c.p.drawArc(ring, 90 * 16, int(-(turn - 145) * 16));
        else
            c.p.drawArc(ring, int((90 + 145) * 16), int(-turn * 16));
        // Cap: dark metal with a soft top light.
        QRadialGradient cap(centre - QPointF(5, 7), 22);
        cap.setColorAt(0, QColor(0x5A, 0x60, 0x69));
        cap.setColorAt(0.55, QColor(0x2A, 0x2D, 0x33));
        cap.setColorAt(1, QColor(0x12, 0x13, 0x16));
        c.p.setPen(QPen(QColor(0x05, 0x05, 0x06), 1));
        c.p.setBrush(cap);
        c.p.drawEllipse(centre, 16, 16);
        c.p.setPen(QPen(QColor(255, 255, 255, 35), 1));
        c.p.drawArc(QRectF(centre.x() - 14, centre.y() - 14, 28, 28), 30 * 16, 120 * 16);
        // Counted clockwise from straight up, like the ring's travel, so the pointer ends where
        // the lit arc ends. At frame 27 the direction is (0, -1).
        const double a = (-145 + turn) * M_PI / 180;
        const QPointF dir(std::sin(a), -std::cos(a));
        c.p.setPen(QPen(QColor(0xF4, 0xF6, 0xF8), 2.6, Qt::SolidLine, Qt::RoundCap));
        c.p.drawLine(centre + dir * 5, centre + dir * 14);
    }
}

void knobStamp(Canvas& c) {
    // White is see-through; only the edge outside the knob's 50 x 54 area shows.
    c.p.fillRect(0, 0, c.w, c.h, kWhite);
    // Hard edges again, as in frameCorner: blended pixels at the rounded corners would not be
    // exactly white and would stay visible.
    c.p.setRenderHint(QPainter::Antialiasing, false);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(QColor(0x0A, 0x0B, 0x0D));
    c.p.drawRoundedRect(QRect(0, 0, c.w - 1, c.h - 1), 6, 6);
}

void knobShadow(Canvas& c) {
    // The opacity falls to zero at half the width, exactly where the ellipse of a square picture
    // ends, so the shadow has no visible rim.
    QRadialGradient g(QPointF(c.w / 2.0, c.h / 2.0), c.w / 2.0);
    g.setColorAt(0, QColor(0, 0, 0, 170));
    g.setColorAt(0.7, QColor(0, 0, 0, 90));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(g);
    c.p.drawEllipse(QRectF(0, 0, c.w, c.h));
}

using Painter = void (*)(Canvas&);

// Ties a picture kind to its drawing function. Rows are found by searching, so their order is
// free, but a new kind needs a row or painterFor throws for it.
struct PainterRow {
    Paint paint;
    Painter painter;
};

// One painter per kind; MaskOf is handled by RenderPicture.
constexpr PainterRow kPainters[] = {
    {Paint::WheelBody, wheelBody},
    {Paint::WheelThumb, wheelThumb},
    {Paint::TinyThumb, tinyThumb},
    {Paint::PianoWhite, pianoWhite},
    {Paint::PianoBlack, pianoBlack},
    {Paint::AlgBlockFace, algBlockFace},
    {Paint::AlgBlockLayout, algBlockLayout},
    {Paint::AlgInOut, algInOut},
    {Paint::AlgBox, algBox},
    {Paint::Pipe, pipe},
    {Paint::FmAlg, fmAlg},
    {Paint::Arrow, arrow},
    {Paint::FxModBadge, fxModBadge},
    {Paint::FxBoxSlot, fxBoxSlot},
    {Paint::RackFace, rackFace},
    {Paint::SetImg, setImg},
    {Paint::RouteFace, routeFace},
    {Paint::Drawbar, drawbar},
    {Paint::EnvSuv, envSuv},
    {Paint::Logo, logo},
    {Paint::OctaveSmall, octaveSmall},
    {Paint::Keyboard127, keyboard127},
    {Paint::ScrollEnd, scrollEnd},
    {Paint::ScrollThumb, scrollThumb},
    {Paint::ButtonCap, buttonCap},
    {Paint::RubberFace, rubberFace},
    {Paint::RubberMask, rubberMask},
    {Paint::MsButton, msButton},
    {Paint::MsCheck, msCheck},
    {Paint::SlvArrow, slvArrow},
    {Paint::SlvTrack, slvTrack},
    {Paint::GridThumb, gridThumb},
    {Paint::SeqStep, seqStep},
    {Paint::SeqMarker, seqMarker},
    {Paint::Led, led},
    {Paint::RoundLed, roundLed},
    {Paint::LedLadder, ledLadder},
    {Paint::LedSegment, ledSegment},
    {Paint::ConnectedIcon, connectedIcon},
    {Paint::LcdGlass, lcdGlass},
    {Paint::LcdFrame, lcdFrame},
    {Paint::LcdStamp, lcdStamp},
    {Paint::LcdZone, lcdZone},
    {Paint::LayerTile, layerTile},
    {Paint::Category, category},
    {Paint::MixStrip, mixStrip},
    {Paint::MixFx, mixFx},
    {Paint::MixLabel, mixLabel},
    {Paint::EditCorner, editCorner},
    {Paint::SendSwitch, sendSwitch},
    {Paint::Brushed, brushed},
    {Paint::AlumBar, alumBar},
    {Paint::BankBar, bankBar},
    {Paint::KbdLogo, kbdLogo},
    {Paint::ValueTexture, valueTexture},
    {Paint::GlassMask, glassMask},
    {Paint::DrawbarBack, drawbarBack},
    {Paint::FrameCorner, frameCorner},
    {Paint::Splash, splash},
    {Paint::TrackPiece, trackPiece},
    {Paint::SliderThumb, sliderThumb},
    {Paint::SuvArea, suvArea},
    {Paint::Knob, knob},
    {Paint::KnobStamp, knobStamp},
    {Paint::KnobShadow, knobShadow},
};

// Fails loudly on a kind without a row, so a forgotten painter does not pass as an empty picture.
// MaskOf has none and must be dealt with before this is called.
Painter painterFor(Paint paint) {
    for (const PainterRow& row : kPainters)
        if (row.paint == paint)
            return row.painter;
    throw std::logic_error("picgen: no painter for a picture kind");
}

// Grey from a shape's alpha: black where it shows, white where it does not.
QImage maskFromAlpha(const QImage& shape) {
    // This format has no alpha of its own: the mask's meaning is entirely in its grey.
    QImage mask(shape.size(), QImage::Format_RGB32);
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x) {
            // Only the alpha counts, not the shape's colour: 255 gives 0, 0 gives 255, and a
            // half-covered edge pixel of 128 gives 127, so soft edges stay soft.
            const int grey = 255 - qAlpha(shape.pixel(x, y));
            mask.setPixel(x, y, qRgb(grey, grey, grey));
        }
    return mask;
}

} // namespace

// Builds the picture for one catalogue entry and hands it over by value. A MaskOf entry renders
// the entry it links to and converts that, so the link has to name a drawn picture. A mask linked
// to another mask would come out solid black, since masks are opaque throughout, and a link
// leading back to itself would never end.
QImage RenderPicture(const Entry& entry) {
    if (entry.paint == Paint::MaskOf) {
        // Grey from the shape's alpha: black where it shows, white where not.
        return maskFromAlpha(RenderPicture(PictureCatalog::Get(entry.link)));
    }
    QImage image(entry.width, entry.height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and many painters leave corners or gaps untouched.
    // Those areas are transparent only because of this fill, and the masks depend on it too.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    Canvas canvas{painter, entry.width, entry.height, entry};
    painterFor(entry.paint)(canvas);
    // Painting has to be finished before the image is read for a mask or returned, as an active
    // painter still holds the image as its target.
    painter.end();
    if (entry.paint == Paint::RubberMask) {
        // Drawn as a shape; stored as a mask (black shows, white hides).
        return maskFromAlpha(image);
    }
    return image;
}
