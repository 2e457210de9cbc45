#include "platform/Fonts.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <utility>

// The texts are drawn with the shipped sans, whatever the machine has or calls "Arial".
TEST(Fonts, TheShippedSansIsRegisteredWithItsLicenceAndIsTheApplicationFont) {
    EXPECT_TRUE(Platform::InstallFonts()); // again: the start-up already ran it
    const QString family = QString::fromLatin1(Platform::kTextFamily);
    EXPECT_TRUE(QFontDatabase::families().contains(family));
    for (bool bold : {false, true}) {
        for (bool italic : {false, true}) {
            QFont f(family);
            f.setBold(bold);
            f.setItalic(italic);
            const QFontInfo info(f);
            EXPECT_EQ(info.family(), family);
            EXPECT_EQ(info.bold(), bold);
            EXPECT_EQ(info.italic(), italic);
        }
    }
    // Its rendering is the program's, not the machine's font configuration.
    const QFont app = QGuiApplication::font();
    EXPECT_EQ(QFontInfo(app).family(), family);
    EXPECT_EQ(app.hintingPreference(), QFont::PreferVerticalHinting);
    EXPECT_TRUE(app.styleStrategy() & QFont::NoSubpixelAntialias);
    QFile licence(QStringLiteral(":/fonts/LICENSE-OFL.txt"));
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
    EXPECT_TRUE(licence.readAll().contains("SIL OPEN FONT LICENSE Version 1.1"));
}

TEST(Fonts, TheNamesTheProgramAsksForMapToTheShippedSans) {
    const QString family = QString::fromLatin1(Platform::kTextFamily);
    const struct {
        const char* asked;
        bool mapped;
    } cases[] = {{"Arial", true},      {"arial", true},         {"Helvetica", true},
                 {"Sans Serif", true}, {"DejaVu Serif", false}, {"Liberation Sans", false}};
    for (const auto& c : cases) {
        const QString asked = QString::fromLatin1(c.asked);
        EXPECT_EQ(Platform::TextFamily(asked), c.mapped ? family : asked) << c.asked;
    }
    // Where the machine has no Arial, widgets asking for it by name get the shipped sans too.
    const QString arial = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    EXPECT_TRUE(arial == family || arial == QStringLiteral("Arial")) << arial.toStdString();
}

TEST(Fonts, OwnerDrawnTextHasArialsWidths) {
    // Arial's digits are 1139/2048 em wide: ten at 20 px take 111 px (a sans of
    // other metrics, such as DejaVu Sans at 127 px, moves every centred text).
    Picture picture(200, 40);
    Graphics& g = picture.graphics();
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(20);
    for (bool bold : {false, true}) {
        g.setBold(bold);
        EXPECT_NEAR(g.stringWidth(QStringLiteral("0123456789")), 111, 2) << "bold " << bold;
    }
}

// Widths are measured once per font, size, weight and text: each asked again
// is the width a fresh measure gives, whatever was asked in between.
TEST(Fonts, EveryMeasuredWidthIsThatOfItsOwnFontSizeAndWeight) {
    Picture picture(10, 10);
    Graphics& g = picture.graphics();
    const auto fresh = [](const QString& name, int size, bool bold, const QString& text) {
        QFont font = Platform::TextFont(name);
        font.setPixelSize(size);
        font.setBold(bold);
        return QFontMetrics(font).horizontalAdvance(text);
    };
    for (int round = 0; round < 2; ++round) {
        for (const char* name : {"Arial", "DejaVu Serif"}) {
            for (int size : {9, 12, 20}) {
                for (bool bold : {false, true}) {
                    for (const char* text : {"Mod Wheel", "WWWW", ""}) {
                        g.setTextFont(QString::fromLatin1(name));
                        g.setTextSize(size);
                        g.setBold(bold);
                        EXPECT_EQ(g.stringWidth(QString::fromLatin1(text)),
                                  fresh(QString::fromLatin1(name), size, bold, QString::fromLatin1(text)))
                            << name << " " << size << " " << bold << " " << text << " round " << round;
                    }
                }
            }
        }
    }
}

// Texts are laid out once and drawn as laid out: each draw, the first or a
// later one, gives the pixels a fresh draw of that text gives, at whole and
// fractional places, in each font, size and weight, with line breaks too.
TEST(Fonts, EveryDrawnTextIsWhatAFreshDrawGives) {
    const auto fresh = [](const QString& name, int size, bool bold, bool italic, const QString& text, double x,
                          double y) {
        QImage image(160, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        QFont font = Platform::TextFont(name);
        font.setPixelSize(size);
        font.setBold(bold);
        font.setItalic(italic);
        p.setFont(font);
        p.setPen(QColor(0xFF, 0xE0, 0x40));
        p.drawText(QPointF(x, y), text);
        return image;
    };
    for (int round = 0; round < 2; ++round) {
        for (const char* name : {"Arial", "DejaVu Serif"}) {
            for (int size : {9, 11, 20}) {
                for (bool bold : {false, true}) {
                    for (const char* text : {"Mod Wheel", "-12.5 dB", "Line\nbreak"}) {
                        for (const auto& [x, y] : {std::pair{3.0, 27.0}, std::pair{10.5, 20.25}}) {
                            Picture picture(160, 40);
                            Graphics& g = picture.graphics();
                            g.setTextFont(QString::fromLatin1(name));
                            g.setTextSize(size);
                            g.setBold(bold);
                            g.setItalic(round == 1);
                            g.setForeColor(0xFFFFE040);
                            g.drawString(QString::fromLatin1(text), x, y);
                            EXPECT_EQ(picture.image(), fresh(QString::fromLatin1(name), size, bold, round == 1,
                                                             QString::fromLatin1(text), x, y))
                                << name << " " << size << " " << bold << " " << text << " at " << x << ", " << y
                                << " round " << round;
                        }
                    }
                }
            }
        }
    }
}
