/*
 * Checks the two-state ButtonInOutClass: how a click changes and reports its Value, which picture
 * it picks, and how it looks on a panel. A press followed by a release inside the button flips the
 * state and raises ChangeValue, while SetValue changes the state silently. The picture depends on
 * OutMod, Value and whether the button is held.
 */
#include "ui/widgets/values/ButtonInOutClass.h"

#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "ui/widgets/skin/Pictures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(ButtonInOutClass, ClicksFlipAndReportProgramSetStatesOnlyShow) {
    struct Case {
        const char* name;
        int64_t start;
        int releaseX, releaseY;
        int64_t after;
        QList<int64_t> reported;
    };
    // Only 0 flips to 1; the other starts clicked here, 1 and the unknown 2, end at 0. The button
    // is 17 x 12, so a release at 17, 12 still counts and one at x 18 does not.
    const Case cases[] = {
        {"click from 0", 0, 5, 5, 1, {1}},
        {"click from 1", 1, 5, 5, 0, {0}},
        {"release on the right and bottom edges counts", 0, 17, 12, 1, {1}},
        {"release outside changes nothing", 0, 18, 5, 0, {}},
        {"release above changes nothing", 1, 5, -1, 1, {}},
        {"an unknown state becomes 0", 2, 5, 5, 0, {0}},
    };
    for (const Case& c : cases) {
        ButtonInOutClass b;
        b.resize(17, 12);
        QSignalSpy changes(&b, &ButtonInOutClass::ChangeValue);
        b.SetValue(c.start);
        EXPECT_EQ(changes.count(), 0) << c.name << ": SetValue reports nothing";
        CanvasEvents::press(b, 5, 5);
        EXPECT_TRUE(b.mDown);
        CanvasEvents::release(b, c.releaseX, c.releaseY);
        EXPECT_FALSE(b.mDown);
        EXPECT_EQ(b.Value, c.after) << c.name;
        // Collecting the signal arguments lets one comparison cover both how often the change was
        // reported and with which value.
        QList<int64_t> reported;
        for (const auto& args : changes)
            reported << args.at(0).value<int64_t>();
        EXPECT_EQ(reported, c.reported) << c.name;
    }
}

TEST(ButtonInOutClass, FacesFollowStateKindAndPress) {
    struct Case {
        bool outMod;
        int64_t value;
        bool pressed;
        std::shared_ptr<Picture> (*picture)();
    };
    using namespace Pictures;
    const Case cases[] = {
        {false, 0, false, AlgInOut1up},  {false, 0, true, AlgInOut1dn},    {false, 1, false, AlgInOut2up},
        {false, 1, true, AlgInOut2dn},   {true, 0, false, AlgInOutModeN},  {true, 0, true, AlgInOutModeNdn},
        {true, 1, false, AlgInOutModeS}, {true, 1, true, AlgInOutModeSdn},
    };
    for (const Case& c : cases) {
        ButtonInOutClass b;
        b.OutMod = c.outMod;
        b.Value = c.value;
        // This compares pointers, so the button has to return the accessor's own shared picture
        // and not a copy.
        EXPECT_EQ(b.Picture_(c.pressed), c.picture()) << c.outMod << c.value << c.pressed;
    }
    ButtonInOutClass unknown;
    unknown.Value = 2;
    // A state without a picture gives null, so a caller has to allow for that.
    EXPECT_EQ(unknown.Picture_(false), nullptr);
}

TEST(ButtonInOutClass, GalleryShowsTheAlgorithmEditorButtons) {
    QWidget panel;
    panel.resize(170, 20);
    for (int i = 0; i < 4; ++i) {
        // The panel is the parent and deletes the buttons. At steps of 22 with a width of 17 the
        // fourth ends at 87, clear of the mode button at 100.
        auto* b = new ButtonInOutClass(&panel);
        b->setGeometry(4 + 22 * i, 4, 17, 12);
        b->SetValue(i % 2);
    }
    auto* mode = new ButtonInOutClass(&panel);
    mode->OutMod = true;
    mode->setGeometry(100, 4, 60, 12);
    mode->SetValue(1);
    const QImage image = Gallery::Render(panel, QStringLiteral("ButtonInOutClass"));
    ExpectNoTextCut(&panel);
    // The face is expected stretched to the button's 60 x 12; panel pixel 130, 10 is the button's
    // own pixel 30, 6.
    const QImage face = Pictures::AlgInOutModeS()->image().scaled(60, 12);
    EXPECT_EQ(image.pixel(100 + 30, 4 + 6), face.pixel(30, 6));
}
