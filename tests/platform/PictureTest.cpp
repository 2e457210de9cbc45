#include "platform/Picture.h"
#include "platform/Graphics.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

QRgb opaque(int r, int g, int b) {
    return qRgb(r, g, b);
}

} // namespace

TEST(Picture, MaskGreyGivesTheOpacity) {
    // Black opaque, white transparent, greys in between.
    const std::pair<int, int> cases[] = {{0, 255}, {255, 0}, {128, 127}, {64, 191}};
    for (const auto& [grey, alpha] : cases) {
        Picture pic(4, 4);
        pic.graphics().setForeColor(opaque(200, 10, 10));
        pic.graphics().fillRect(0, 0, 4, 4);
        Picture* mask = pic.mask(true);
        mask->graphics().setForeColor(opaque(grey, grey, grey));
        mask->graphics().fillRect(0, 0, 4, 4);
        EXPECT_NEAR(qAlpha(pic.pixel(1, 1)), alpha, 1) << "grey " << grey;
    }
}

TEST(Picture, ANewMaskLeavesThePictureOpaqueAndChangesShowAtOnce) {
    Picture pic(3, 3);
    pic.graphics().setForeColor(opaque(1, 2, 3));
    pic.graphics().fillRect(0, 0, 3, 3);
    Picture* mask = pic.mask(true);
    EXPECT_EQ(qAlpha(pic.pixel(2, 2)), 255);
    mask->graphics().setPixel(2, 2, Qt::white);
    EXPECT_EQ(qAlpha(pic.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(pic.pixel(1, 1)), 255);
    // Drawing on the picture after the mask was folded in keeps the mask.
    pic.graphics().setForeColor(opaque(9, 9, 9));
    pic.graphics().fillRect(0, 0, 3, 3);
    EXPECT_EQ(qAlpha(pic.pixel(2, 2)), 0);
    EXPECT_EQ(pic.pixel(0, 0), opaque(9, 9, 9));
}

TEST(Picture, TransparencyModeOneHidesOnlyPureWhite) {
    Picture pic(2, 1);
    pic.graphics().setPixel(0, 0, QColor(255, 255, 255));
    pic.graphics().setPixel(1, 0, QColor(254, 255, 255));
    EXPECT_EQ(qAlpha(pic.pixel(0, 0)), 255);
    pic.setTransparent(1);
    EXPECT_EQ(qAlpha(pic.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(pic.pixel(1, 0)), 255);
}

TEST(Picture, OpenGivesNoPictureForMissingOrBrokenFiles) {
    QTemporaryDir dir;
    EXPECT_EQ(Picture::Open(dir.filePath("none.bmp")), nullptr);
    QFile broken(dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    EXPECT_EQ(Picture::Open(broken.fileName()), nullptr);
    EXPECT_EQ(Picture::Open(dir.path()), nullptr);

    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    ASSERT_TRUE(image.save(dir.filePath("ok.bmp")));
    const auto pic = Picture::Open(dir.filePath("ok.bmp"));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->width(), 5);
    EXPECT_EQ(pic->height(), 3);
    EXPECT_EQ(pic->pixel(4, 2), opaque(10, 20, 30));
}

// A picture is read as what its first bytes say it is, whatever its name
// says: a PNG named .jpg (as the LCD glass is) opens without the JPEG reader.
TEST(Picture, OpenReadsAPictureByItsContent) {
    QTemporaryDir dir;
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(QColor(40, 50, 60));
    struct Case {
        const char* name;
        const char* stored;
        QByteArray known;
    };
    const Case cases[] = {
        {"glass.jpg", "PNG", "png"},
        {"face.png", "BMP", "bmp"},
        {"plain.bmp", "BMP", "bmp"},
        {"photo.jpg", "JPEG", QByteArray()},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(image.save(path, c.stored)) << c.name;
        EXPECT_EQ(Picture::BuiltInFormatOf(path), c.known) << c.name;
        const auto pic = Picture::Open(path);
        ASSERT_NE(pic, nullptr) << c.name;
        EXPECT_EQ(pic->width(), 4) << c.name;
        if (!c.known.isEmpty()) {
            EXPECT_EQ(pic->pixel(3, 1), opaque(40, 50, 60)) << c.name;
        }
    }
    EXPECT_EQ(Picture::BuiltInFormatOf(dir.filePath("none.png")), QByteArray());
}

TEST(Graphics, LinesIncludeBothEndsAndRectanglesCoverTheirSize) {
    Picture pic(10, 10);
    Graphics& g = pic.graphics();
    g.setForeColor(opaque(255, 0, 0));
    g.drawLine(2, 3, 6, 3);
    g.drawLine(8, 6, 8, 2); // drawn upwards
    g.drawLine(0, 9, 3, 6); // a diagonal keeps its last point too
    for (int x = 2; x <= 6; ++x)
        EXPECT_EQ(pic.pixel(x, 3), opaque(255, 0, 0)) << x;
    EXPECT_EQ(qAlpha(pic.pixel(1, 3)), 0);
    EXPECT_EQ(qAlpha(pic.pixel(7, 3)), 0);
    for (int y = 2; y <= 6; ++y)
        EXPECT_EQ(pic.pixel(8, y), opaque(255, 0, 0)) << y;
    EXPECT_EQ(pic.pixel(0, 9), opaque(255, 0, 0));
    EXPECT_EQ(pic.pixel(3, 6), opaque(255, 0, 0));

    Picture box(6, 6);
    box.graphics().setForeColor(opaque(0, 255, 0));
    box.graphics().drawRect(1, 1, 4, 3);
    EXPECT_EQ(box.pixel(1, 1), opaque(0, 255, 0));
    EXPECT_EQ(box.pixel(4, 3), opaque(0, 255, 0));
    EXPECT_EQ(qAlpha(box.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(box.pixel(5, 3)), 0);
    EXPECT_EQ(qAlpha(box.pixel(4, 4)), 0);
}

TEST(Graphics, TextSettingsChangedBetweenTextsShowInTheNextText) {
    // One drawing surface draws a text, then the same text after one setting
    // changed: the second is what a fresh surface draws with the new
    // settings, and differs from the first. A signal that the fonts changed
    // leaves the texts as they were.
    struct Setting {
        const char* name;
        std::function<void(Graphics&)> apply;
    };
    const auto settings = std::to_array<Setting>({
        {"size", [](Graphics& g) { g.setTextSize(19); }},
        {"bold", [](Graphics& g) { g.setBold(true); }},
        {"italic", [](Graphics& g) { g.setItalic(true); }},
        {"colour", [](Graphics& g) { g.setForeColor(opaque(0, 90, 255)); }},
        {"fonts changed", [](Graphics&) { emit qApp->fontDatabaseChanged(); }},
    });
    const auto start = [](Graphics& g) {
        g.setTextFont(QStringLiteral("Arial"));
        g.setTextSize(12);
        g.setBold(false);
        g.setItalic(false);
        g.setForeColor(opaque(255, 255, 255));
    };
    const auto draw = [](Picture& picture) {
        picture.graphics().clearRect(0, 0, picture.width(), picture.height());
        picture.graphics().drawString(QStringLiteral("Hg 42"), 2, 20);
        return picture.image().copy();
    };
    for (const Setting& setting : settings) {
        Picture used(80, 28);
        start(used.graphics());
        const QImage before = draw(used);
        setting.apply(used.graphics());
        const QImage after = draw(used);
        Picture fresh(80, 28);
        start(fresh.graphics());
        setting.apply(fresh.graphics());
        EXPECT_TRUE(after == draw(fresh)) << setting.name;
        EXPECT_EQ(after == before, std::string(setting.name) == "fonts changed") << setting.name;
    }
}

TEST(Graphics, RoundedRectanglesCoverTheirSizeButTheCorners) {
    Picture pic(10, 8);
    Graphics& g = pic.graphics();
    g.setForeColor(opaque(0, 0, 255));
    g.fillRoundRect(0, 0, 10, 8, 4, 4);
    for (const QPoint p : {QPoint(5, 0), QPoint(0, 4), QPoint(9, 4), QPoint(5, 7), QPoint(2, 2)})
        EXPECT_EQ(pic.pixel(p.x(), p.y()), opaque(0, 0, 255)) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(0, 0), QPoint(9, 0), QPoint(0, 7), QPoint(9, 7)})
        EXPECT_EQ(qAlpha(pic.pixel(p.x(), p.y())), 0) << p.x() << "," << p.y();

    Picture outline(10, 8);
    outline.graphics().setForeColor(opaque(255, 0, 0));
    outline.graphics().drawRoundRect(0, 0, 10, 8, 2, 2);
    for (const QPoint p : {QPoint(5, 0), QPoint(0, 4), QPoint(9, 4), QPoint(5, 7)})
        EXPECT_EQ(outline.pixel(p.x(), p.y()), opaque(255, 0, 0)) << p.x() << "," << p.y();
    EXPECT_EQ(qAlpha(outline.pixel(5, 4)), 0);
}

TEST(Graphics, DrawsPicturesThroughTheirMaskAndByRectangle) {
    Picture source(4, 2);
    source.graphics().setForeColor(opaque(0, 0, 255));
    source.graphics().fillRect(0, 0, 2, 2);
    source.graphics().setForeColor(opaque(255, 255, 0));
    source.graphics().fillRect(2, 0, 2, 2);
    source.mask(true)->graphics().setPixel(0, 0, Qt::white);

    Picture target(8, 8);
    target.graphics().setForeColor(opaque(50, 50, 50));
    target.graphics().fillRect(0, 0, 8, 8);
    target.graphics().drawPicture(&source, 1, 1);
    EXPECT_EQ(target.pixel(1, 1), opaque(50, 50, 50)); // masked away
    EXPECT_EQ(target.pixel(2, 1), opaque(0, 0, 255));
    EXPECT_EQ(target.pixel(3, 2), opaque(255, 255, 0));
    // The right half only, stretched to 4 x 4.
    target.graphics().drawPicture(&source, 4, 4, 4, 4, 2, 0, 2, 2);
    EXPECT_EQ(target.pixel(4, 4), opaque(255, 255, 0));
    EXPECT_EQ(target.pixel(7, 7), opaque(255, 255, 0));
    // A missing picture draws nothing.
    target.graphics().drawPicture(nullptr, 0, 0);
    EXPECT_EQ(target.pixel(0, 0), opaque(50, 50, 50));
}

TEST(Graphics, APictureDrawnAgainLeavesEveryPixelAsTheFirstDrawDid) {
    // Opaque pixels of many colours, a part later cleared to transparent, and
    // a mask added after that: each state drawn twice (the second draw of an
    // unchanged opaque picture copies instead of blending) over a target that
    // is partly transparent, plainly, stretched and a part unscaled.
    Picture source(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            source.graphics().setPixel(x, y, opaque(30 * x + 7, 50 * y + 3, (x * y * 37) % 256));
    auto drawOnce = [&source] {
        Picture target(20, 12);
        target.graphics().setForeColor(opaque(90, 60, 30));
        target.graphics().fillRect(0, 0, 20, 6);
        target.graphics().drawPicture(&source, 1, 2);
        target.graphics().drawPicture(&source, 9, 1, 10, 9, 1, 1, 5, 3);
        target.graphics().drawPicture(&source, 14, 2, 4, 3, 2, 1, 4, 3);
        return target.image().copy();
    };
    // Each change, and a target pixel (at the picture's 1, 2) that shows the target beneath after it.
    struct Change {
        std::function<void()> make;
        QPoint beneath;
    };
    const auto changes = std::to_array<Change>({
        {[] {}, {-1, -1}},
        {[&source] { source.graphics().clearRect(2, 1, 2, 2); }, {1 + 3, 2 + 2}},
        {[&source] { source.mask(true)->graphics().setPixel(5, 3, Qt::white); }, {1 + 5, 2 + 3}},
    });
    QImage previous;
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i].make();
        const QImage first = drawOnce();
        EXPECT_EQ(drawOnce(), first) << "state " << i;
        EXPECT_EQ(drawOnce(), first) << "state " << i;
        EXPECT_NE(first, previous) << "state " << i << " shows its change";
        if (changes[i].beneath.x() >= 0) {
            EXPECT_EQ(qUnpremultiply(first.pixel(changes[i].beneath)), opaque(90, 60, 30)) << "state " << i;
        }
        previous = first;
    }
}

TEST(Graphics, SmallOvalsOnAPictureGiveThePixelsThePainterGives) {
    // Ovals of the sizes the controls draw and a few more, at every whole
    // pixel along a picture and partly off its edges, over pixels of many
    // colours and opacities: the same as a painter drawing them smoothed,
    // each over those the ovals before it left. A colour that is not
    // opaque is drawn as well.
    QImage ground(700, 48, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x)
            ground.setPixel(x, y,
                            qPremultiply(qRgba((x * 7) % 256, (y * 23) % 256, (x * y) % 256,
                                               (x + y) % 5 == 0 ? 255 : (x * 3 + y * 11) % 256)));
    struct Case {
        int w, h;
        QRgb color;
    };
    const auto cases = std::to_array<Case>({{4, 4, qRgb(250, 200, 40)},
                                            {12, 1, qRgb(255, 255, 255)},
                                            {5, 5, qRgb(0, 0, 0)},
                                            {3, 3, qRgb(17, 130, 255)},
                                            {1, 1, qRgb(200, 10, 90)},
                                            {7, 2, qRgb(90, 255, 0)},
                                            {32, 32, qRgb(140, 140, 140)},
                                            {6, 6, qRgba(255, 0, 0, 128)}});
    for (const Case& c : cases) {
        Picture picture(ground);
        QImage expected = ground.copy();
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(c.color));
        picture.graphics().setForeColor(QColor::fromRgba(c.color));
        for (int x = -c.w; x <= ground.width(); ++x) {
            const int y = (x * 7) % (ground.height() + c.h) - c.h;
            picture.graphics().fillOval(x, y, c.w, c.h);
            painter.drawEllipse(QRectF(x, y, c.w, c.h));
        }
        painter.end();
        EXPECT_TRUE(picture.image() == expected) << c.w << " x " << c.h;
    }
}

// A picture kept in a static (the controls' shared label surfaces) ends
// after its thread's own objects at exit, still painting.
TEST(Picture, APictureStillPaintingWhenItsThreadEndsEndsItsPainterSafely) {
    struct Held {
        std::unique_ptr<Picture> picture;
    };
    std::thread([] {
        thread_local Held held;
        held.picture = std::make_unique<Picture>(4, 4);
        held.picture->painter().fillRect(0, 0, 4, 4, QColor(10, 20, 30));
        // A second picture painted and ended on the thread before it.
        Picture other(2, 2);
        other.painter().fillRect(0, 0, 2, 2, Qt::red);
        other.endPaint();
    }).join();
}

TEST(Picture, ARepaintedPictureStaysKnownOpaqueUntilSomethingLetsThroughWhatLiesUnder) {
    // A face painted again before each draw: known opaque once looked at, through
    // every kind of drawing over it, and no longer once a clear or a copy of
    // pixels that are not opaque lets the ground show. Each state is checked
    // against the pixels themselves and against a blended draw of it.
    Picture face(24, 16);
    Graphics& g = face.graphics();
    g.setForeColor(opaque(40, 44, 48));
    g.fillRect(0, 0, 24, 16);
    auto allOpaque = [&face] {
        const QImage& image = face.image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 255)
                    return false;
        return true;
    };
    auto drawnOver = [](const QImage& image) {
        QImage target(30, 20, QImage::Format_ARGB32_Premultiplied);
        target.fill(qRgba(0, 0, 160, 160));
        QPainter p(&target);
        p.drawImage(QPoint(3, 2), image);
        p.end();
        return target;
    };
    Picture spot(4, 4);
    spot.graphics().setForeColor(QColor(255, 255, 255, 128));
    spot.graphics().fillRect(0, 0, 4, 4);
    const QImage seeThrough = spot.image().copy();
    struct Step {
        const char* what;
        std::function<void()> paint;
        bool opaqueAfter;
    };
    const auto steps = std::to_array<Step>({
        {"first draw", [] {}, false},
        {"painted again",
         [&] {
             g.setForeColor(opaque(200, 10, 10));
             g.fillRect(2, 2, 5, 5);
         },
         true},
        {"half-clear colour, text, soft oval, line",
         [&] {
             g.setForeColor(QColor(10, 200, 10, 90));
             g.fillRect(0, 0, 24, 16);
             g.setForeColor(opaque(250, 250, 250));
             g.drawString(QStringLiteral("Ag"), 1, 12);
             g.fillOval(10, 3, 9, 7);
             g.drawLine(0, 15, 23, 2);
         },
         true},
        {"opaque pixels copied in", [&] { face.copyPixels(face.image().copy(), QPoint(5, 5)); }, true},
        {"cleared", [&] { g.clearRect(20, 0, 2, 2); }, false},
        {"filled whole again",
         [&] {
             g.setForeColor(opaque(9, 9, 9));
             g.fillRect(0, 0, 24, 16);
         },
         false},
        {"copied whole from opaque pixels",
         [&] {
             Picture ground(24, 16);
             ground.graphics().setForeColor(opaque(70, 70, 70));
             ground.graphics().fillRect(0, 0, 24, 16);
             face.copyPixels(ground.image().copy(), QPoint(0, 0));
         },
         true},
        {"see-through pixels copied in", [&] { face.copyPixels(seeThrough, QPoint(8, 8)); }, false},
    });
    // One draw per paint: a second draw of the same pixels would look at them anyway.
    for (const Step& step : steps) {
        step.paint();
        const QImage drawn = face.drawn();
        const bool copied = drawn.format() == QImage::Format_RGB32;
        EXPECT_EQ(copied, step.opaqueAfter) << step.what;
        EXPECT_EQ(drawnOver(drawn), drawnOver(face.composed())) << step.what;
        if (copied) {
            EXPECT_TRUE(allOpaque()) << step.what;
        }
    }
}

// Pixels copied in around a kept area: every pixel of the copied area but
// the kept ones comes from the source; the kept ones and all outside stay.
TEST(Picture, PixelsCopiedAroundAKeptAreaLeaveItAsItWas) {
    QImage from(7, 5, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x)
            from.setPixel(x, y, opaque(30 * x, 40 * y, 200));
    const QPoint at(3, 2);
    const QRect kept[] = {
        QRect(),             // nothing kept
        QRect(4, 3, 3, 2),   // inside
        QRect(3, 2, 2, 5),   // the left edge, all the height
        QRect(7, 4, 10, 10), // past the bottom right corner
        QRect(0, 0, 16, 10), // all of it
        QRect(12, 8, 2, 2),  // outside
    };
    for (const QRect& k : kept) {
        SCOPED_TRACE(testing::Message() << k.x() << "," << k.y() << " " << k.width() << "x" << k.height());
        Picture face(16, 10);
        face.graphics().setForeColor(opaque(1, 2, 3));
        face.graphics().fillRect(0, 0, 16, 10);
        const QImage before = face.image().copy();
        face.copyPixels(from, at, true, k);
        const QImage& after = face.image();
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x) {
                const bool copied = QRect(at, from.size()).contains(x, y) && !k.contains(x, y);
                const QRgb want = copied ? from.pixel(x - at.x(), y - at.y()) : before.pixel(x, y);
                ASSERT_EQ(after.pixel(x, y), want) << x << "," << y;
            }
    }
}

// With the decoded files kept (as the test program keeps them), a file
// rewritten in place is read anew, and what one picture draws never reaches
// the next one opened from the same file.
TEST(Picture, KeptDecodedFilesFollowTheBytesAndAreNotShared) {
    Picture::KeepDecodedFiles(true);
    QTemporaryDir dir;
    const QString path = dir.filePath("face.bmp");
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(QColor(40, 50, 60));
    ASSERT_TRUE(image.save(path, "BMP"));
    const auto first = Picture::Open(path);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->knownOpaque());
    first->graphics().setForeColor(opaque(200, 0, 0));
    first->graphics().fillRect(0, 0, 4, 2);
    const auto second = Picture::Open(path);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->pixel(1, 1), opaque(40, 50, 60));
    EXPECT_TRUE(second->knownOpaque());

    image.fill(QColor(70, 80, 90)); // the same size: only the bytes differ
    ASSERT_TRUE(image.save(path, "BMP"));
    const auto rewritten = Picture::Open(path);
    ASSERT_NE(rewritten, nullptr);
    EXPECT_EQ(rewritten->pixel(1, 1), opaque(70, 80, 90));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(Picture::Open(path), nullptr);
}

namespace {

struct TextCase {
    QString text;
    double x;
    double y;
    bool bold;
    QColor color;
    bool italic = false;
    int size = 11;
};

void StyleText(Graphics& g, const TextCase& c) {
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(c.size);
    g.setBold(c.bold);
    g.setItalic(c.italic);
    g.setForeColor(c.color);
}

// The text drawn by a painter on the pixels themselves, as a widget's paint
// draws it: what a draw on a picture must leave.
QImage DrawnFresh(const QImage& ground, const TextCase& c, const std::function<void(QPainter&)>& setUp = {}) {
    QImage out = ground;
    QPainter p(&out);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (setUp)
        setUp(p);
    Graphics bare(p, out.width(), out.height());
    StyleText(bare, c);
    bare.drawString(c.text, c.x, c.y);
    return out;
}

QImage DrawnOnPicture(const QImage& ground, const TextCase& c,
                      const std::function<void(QPainter&)>& setUp = {}) {
    Picture picture(ground);
    if (setUp)
        setUp(picture.painter());
    StyleText(picture.graphics(), c);
    picture.graphics().drawString(c.text, c.x, c.y);
    return picture.image();
}

QImage Ground(int w, int h, const std::function<QRgb(int, int)>& pixel) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, pixel(x, y));
    return image;
}

} // namespace

TEST(Graphics, ATextDrawnAgainOverThePixelsItWasDrawnOverGivesThePixelsAFreshDrawGives) {
    // Each text is drawn three times over each ground (a text drawn again is
    // put back from its first draws), at parts of a pixel and moved by whole
    // pixels over the same pixels, and over grounds that differ from one
    // kept in a single pixel under it, row by row.
    const TextCase cases[] = {
        {QStringLiteral("127"), 3, 20, false, QColor(255, 255, 255)},
        {QStringLiteral("127"), 3.25, 20, false, QColor(255, 255, 255)},
        {QStringLiteral("127"), 3.5, 20, false, QColor(255, 255, 255)},
        {QStringLiteral("127"), 3.75, 20, false, QColor(255, 255, 255)},
        {QStringLiteral("127"), 3.5, 20.5, false, QColor(255, 255, 255)},
        {QStringLiteral("127"), 3.75, 20.25, false, QColor(255, 255, 255)},
        {QStringLiteral("127"), 13, 21, false, QColor(255, 255, 255)},
        {QStringLiteral("127"), 3, 20, false, QColor(255, 255, 254)},
        {QStringLiteral("-12 dB"), 2.5, 19.5, false, QColor(230, 200, 40)},
        {QStringLiteral("Wy"), 4.1, 21, true, QColor(10, 10, 10)},
        {QStringLiteral("fjW"), 4, 21, false, QColor(10, 10, 10), true},
        {QStringLiteral("Wq"), 2.5, 22, true, QColor(240, 240, 200), true, 19},
        {QStringLiteral("0"), 5, 18, true, QColor(255, 0, 0, 128)},
        {QStringLiteral("0"), 5, 18, true, QColor::fromRgbF(1.0f, 0.0f, 0.0f, 0.502f)},
    };
    const auto gradient = [](int x, int y) { return qRgb(20 + 3 * x, 40 + 5 * y, 90); };
    std::vector<std::pair<std::string, QImage>> grounds = {
        {"gradient", Ground(48, 28, gradient)},
        {"flat", Ground(48, 28, [](int, int) { return qRgb(30, 60, 90); })},
        {"half transparent",
         Ground(48, 28, [](int x, int) { return qPremultiply(qRgba(200, 100, 0, 4 * x)); })},
    };
    for (int row = 6; row < 26; ++row)
        grounds.emplace_back("gradient but a pixel in row " + std::to_string(row),
                             Ground(48, 28, [&](int x, int y) {
                                 return x == 7 && y == row ? qRgb(250, 0, 250) : gradient(x, y);
                             }));
    for (const auto& [name, ground] : grounds)
        for (const TextCase& c : cases) {
            const QImage expected = DrawnFresh(ground, c);
            for (int draw = 1; draw <= 3; ++draw)
                EXPECT_TRUE(DrawnOnPicture(ground, c) == expected)
                    << c.text.toStdString() << " at " << c.x << ", " << c.y << " over the " << name
                    << " ground, draw " << draw;
        }
}

TEST(Graphics, ATextDrawnBeforeIsCutMovedAndFadedAsAFreshDrawOfIt) {
    // A text kept whole is not put back whole where only part of it may
    // show, nor where the painter moves or fades what it draws.
    const QImage ground = Ground(40, 28, [](int x, int y) { return qRgb(30 + x, 60 + y, 90); });
    const TextCase kept{QStringLiteral("888"), 6, 18, false, QColor(255, 255, 255)};
    const struct {
        const char* name;
        double x;
        std::function<void(QPainter&)> setUp;
    } cases[] = {
        {"clipped", 6, [](QPainter& p) { p.setClipRect(QRect(0, 0, 11, 28)); }},
        {"off the right edge", 30, {}},
        {"off the left edge", -3, {}},
        {"moved by whole pixels", 6, [](QPainter& p) { p.translate(4, -2); }},
        {"moved by a part of a pixel", 6, [](QPainter& p) { p.translate(0.5, 0.25); }},
        {"faded", 6, [](QPainter& p) { p.setOpacity(0.5); }},
        {"without smoothing", 6, [](QPainter& p) { p.setRenderHint(QPainter::TextAntialiasing, false); }},
    };
    for (const auto& c : cases) {
        for (int draw = 0; draw < 3; ++draw)
            ASSERT_TRUE(DrawnOnPicture(ground, kept) == DrawnFresh(ground, kept));
        TextCase moved = kept;
        moved.x = c.x;
        for (int draw = 1; draw <= 3; ++draw)
            EXPECT_TRUE(DrawnOnPicture(ground, moved, c.setUp) == DrawnFresh(ground, moved, c.setUp))
                << c.name << ", draw " << draw;
    }
}
