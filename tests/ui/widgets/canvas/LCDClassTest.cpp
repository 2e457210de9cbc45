#include "ui/widgets/canvas/LCDClass.h"

#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "ui/widgets/skin/Pictures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

// The main window's program panel with its four slots.
struct ProgramPanel {
    ProgramPanel() {
        panel.resize(150, 82);
        panel.style = 1;
        panel.Add_Label(4, 21, 280, 20, false, 12, true, qRgb(255, 255, 255));
        panel.Add_Label(4, -1, 87, 15, false, 9, false, qRgb(0xE9, 0xE9, 0xE9));
        panel.Add_Label(1, 67, 107, 15, false, 9, false, qRgb(0xE9, 0xE9, 0xE9));
        panel.Add_Label(80, 67, 81, 15, false, 9, false, qRgb(0xE9, 0xE9, 0xE9));
    }
    LCDClass panel;
};

} // namespace

TEST(DisplayPanel, AReleaseStrictlyInsideASlotReportsItsIndex) {
    ProgramPanel p;
    QSignalSpy clicks(&p.panel, &LCDClass::Click);
    struct Case {
        const char* what;
        int x, y;
        int slot;
    };
    const Case cases[] = {
        {"the name line", 20, 30, 0},
        {"on the name line's left border", 4, 30, -1},
        {"on its top border", 20, 21, -1},
        {"one pixel inside its top", 20, 22, 0},
        {"the category line, which starts above the panel", 20, 5, 1},
        {"row 0 never counts", 20, 0, -1},
        {"column 0 never counts", 0, 5, -1},
        {"sub-category", 50, 75, 2},
        {"overlapping slots: the lower index wins", 85, 75, 2},
        {"the layer line past the sub-category", 120, 75, 3},
        {"between the lines", 20, 50, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(p.panel.SlotAt(c.x, c.y), c.slot);
        clicks.clear();
        CanvasEvents::press(p.panel, 75, 41); // where the press was plays no part
        CanvasEvents::release(p.panel, c.x, c.y);
        ASSERT_EQ(clicks.size(), c.slot < 0 ? 0 : 1);
        if (c.slot >= 0) {
            EXPECT_EQ(clicks[0][0].toInt(), c.slot);
        }
    }
}

TEST(DisplayPanel, CaptionsReplaceTheSlotsGivenAndRefuseIndexesPastSix) {
    ProgramPanel p;
    p.panel.SetCaptions({"12   DX Tines", "E. PIANO", "Tine Suitcase", "Layers: 1", "FM"}, 2, 2);
    EXPECT_EQ(p.panel.Caption[4], "FM");
    // Fewer texts replace only their slots: the FM mark stays.
    p.panel.SetCaptions({"12   DX Tines", "E. PIANO", "Tine Suitcase", "Layers: 2"}, 2, 2);
    EXPECT_EQ(p.panel.Caption[3], "Layers: 2");
    EXPECT_EQ(p.panel.Caption[4], "FM");
    p.panel.SetCaptions({"1   Grand Piano", "PIANO", "German", "Layers: 1", ""}, 1, 1);
    EXPECT_EQ(p.panel.Caption[4], "");
    EXPECT_EQ(p.panel.Cat_M, 1);
    // A seventh text: the first six are stored, then the refusal.
    EXPECT_THROW(p.panel.SetCaptions({"a", "b", "c", "d", "e", "f", "g"}, 4, 4), std::out_of_range);
    EXPECT_EQ(p.panel.Caption[5], "f");
    EXPECT_EQ(p.panel.Cat_M, 4);

    EXPECT_THROW(p.panel.SetCaption(6, "x", 9, 9), std::out_of_range);
    EXPECT_EQ(p.panel.Cat_M, 4) << "a refused caption changes nothing";
    p.panel.SetCaption(5, "x", 3, 0);
    EXPECT_EQ(p.panel.Caption[5], "x");
    p.panel.Add_Label(0, 0, 1, 1, false, 9, false, 0);
    p.panel.Add_Label(0, 0, 1, 1, false, 9, false, 0);
    EXPECT_THROW(p.panel.Add_Label(0, 0, 1, 1, false, 9, false, 0), std::out_of_range);
    EXPECT_EQ(p.panel.Count, 6);
}

TEST(DisplayPanel, GalleryShowsTheCategoryPictureUnderItsFrame) {
    ProgramPanel p;
    p.panel.SetCaptions({"4100   Bass Line", "GUITAR / BASS", "Bass", "Layers: 3"}, 8, 2);
    const QImage image = Gallery::Render(p.panel, QStringLiteral("LCDClass"));
    ExpectNoTextCut(&p.panel);
    ASSERT_EQ(image.size(), QSize(150, 82));
    // The sunken edge: black top and left, grey right and bottom.
    EXPECT_EQ(image.pixel(40, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(0, 40), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(149, 40), qRgb(0x40, 0x40, 0x40));
    EXPECT_EQ(image.pixel(40, 81), qRgb(0x40, 0x40, 0x40));
}

// The name line lies over the category picture's bright icon: a dark band
// under it keeps the name readable; the rest of the picture stays as drawn.
TEST(DisplayPanel, TheNameLineIsReadableOverABrightCategoryPicture) {
    // The frame's mask, as the start-up gives it, lets the picture show through.
    struct StartupMasks {
        StartupMasks() {
            Pictures::ForgetAll();
            Pictures::ApplyStartupMasks(1, 13);
        }
        ~StartupMasks() { Pictures::ForgetAll(); }
    } masks;
    ProgramPanel p;
    // The piano keys lie under the name line.
    p.panel.SetCaptions({"1 Concert Grand Piano", "PIANO"}, 1, 1);
    const QImage named = Gallery::Render(p.panel, QStringLiteral("LCDClass_Piano"));
    ExpectNoTextCut(&p.panel);
    EXPECT_LT(qGray(named.pixel(40, 38)), 100) << "the keys under the name are darkened";
    EXPECT_GT(qGray(named.pixel(40, 50)), 150) << "below the name line the keys stay bright";
    p.panel.SetCaptions({"1", "PIANO"}, 1, 1);
    const QImage shortName = p.panel.grab().toImage();
    EXPECT_GT(qGray(shortName.pixel(40, 38)), 150) << "the band ends with the name: the picture beside it stays";
    p.panel.SetCaptions({"", ""}, 1, 1);
    const QImage nameless = p.panel.grab().toImage();
    EXPECT_GT(qGray(nameless.pixel(40, 32)), 150) << "no name, no band";
}

// The display's frame covers the outer 5 pixels of a category picture: each
// tile's lettering ("UNASSIGNED" the longest) ends inside the frame's window.
TEST(DisplayPanel, EveryCategoryLetteringEndsInsideTheFrame) {
    using namespace Pictures;
    const std::pair<const char*, std::shared_ptr<Picture>> strips[] = {
        {"unassigned", unassigned_Cat()},
        {"piano", Piano_Cat()},
        {"e-piano", epiano_cat()},
        {"clavier", clavier_cat()},
        {"organ", Organ_Cat()},
        {"strings", strings_Cat()},
        {"pads", pads_Cat()},
        {"brass", Brass_Cat()},
        {"winds", Winds_Cat()},
        {"synth", synth_Cat()},
        {"leads", leads_Cat()},
        {"synth bass", synbass_Cat()},
        {"guitar", Guitar_Cat()},
        {"bass", Bass_cat()},
        {"drums", Drums_Cat()},
        {"percussion", Perc_Cat()},
        {"misc", Misc_Cat()},
    };
    for (const auto& [name, strip] : strips) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(strip);
        for (int y = 0; y < strip->height(); ++y)
            for (int x = strip->width() - 6; x < strip->width(); ++x) {
                const QRgb p = strip->pixel(x, y);
                ASSERT_LT(std::max({qRed(p), qGreen(p), qBlue(p)}), 120) << "lettering at " << x << ", " << y;
            }
    }
}

// The pictures end at 73 and the display's window at 77: the lower captions
// (sub-category, layers; 67 to 82) stand on one dark glass down to the frame,
// never across the picture's lower edge, whichever picture is behind them.
TEST(DisplayPanel, LowerCaptionsStandOnOneDarkGlassDownToTheFrame) {
    struct StartupMasks {
        StartupMasks() {
            Pictures::ForgetAll();
            Pictures::ApplyStartupMasks(1, 13);
        }
        ~StartupMasks() { Pictures::ForgetAll(); }
    } masks;
    struct Case {
        int type, main, sub;
    };
    std::vector<Case> cases{{1, 0, 0}}; // the multi display's picture
    for (int main = 0; main <= 10; ++main)
        for (int sub = 0; sub <= 4; ++sub)
            cases.push_back({0, main, sub});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "picture " << c.type << ", category " << c.main << ", " << c.sub);
        ProgramPanel p;
        p.panel.Cat_Type = c.type;
        p.panel.SetCaptions({"4100   Bass Line", "GUITAR / BASS", "Bass", "Layers: 3"}, c.main, c.sub);
        Picture back(p.panel.width(), p.panel.height());
        p.panel.DrawLCD_NQS(back.graphics());
        const QImage& picture = back.image();
        constexpr int kWindowBottom = 76; // the frame's dark edge lies on 77
        for (int slot : {2, 3}) {
            SCOPED_TRACE(p.panel.Caption[size_t(slot)].toStdString());
            const QRect under =
                TextFits::LcdCaptionRect(p.panel, slot) & QRect(QPoint(5, 5), QPoint(144, kWindowBottom));
            ASSERT_GT(under.bottom(), 73) << "the caption reaches below the picture";
            int brightest = 0, seam = 0;
            for (int y = under.top(); y <= under.bottom(); ++y)
                for (int x = under.left(); x <= under.right(); ++x) {
                    const QRgb px = picture.pixel(x, y);
                    brightest = std::max(brightest, qGray(px));
                    if (y >= 73 &&
                        (qAlpha(px) < 255 || std::abs(qGray(px) - qGray(picture.pixel(x, 72))) > 8))
                        ++seam;
                }
            EXPECT_LT(brightest, 0x60) << "the caption stands on a bright part of the picture";
            EXPECT_EQ(seam, 0) << "pixels below the picture's edge differ from its glass";
        }
    }
}
