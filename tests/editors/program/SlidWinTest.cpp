/*
 * Tests the window of controller sliders with two controls placed on it, backed by a model that
 * holds their values by parameter number. The fixture builds controls and window anew for each
 * test, and the tests then drive the window with keys, mouse moves, channel changes and
 * activation. Results are read from the model, from the recorded notes and messages, or from
 * rendered pixels. Closing only takes full effect once deferred deletes are delivered, so tests
 * that close the window deliver them before they look.
 */
#include "editors/program/SlidWin.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/OutboundRecorder.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/VtxModelOwner.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/skin/Visual_Par_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using VtxOwners::kAnyGroup;
using VtxOwners::Key;

// The window over two common controls: a controller slider of group 114 and
// a control of another group that happens to be in the list.
class ControlSliders : public ::testing::Test {
protected:
    // Holds the values the controls show and edit. The registration below makes it the owner for
    // the program common domain, whatever the group.
    VtxModelOwner model;
    ScopedOwners owners{&model, {Key{VtxOwners::Domain::ProgramCommon, kAnyGroup}}};
    ScopedCommand<void(const QString&)> piano{Commands::Names::PianoPlayKey,
                                              [this](const QString& k) { played << k; }};
    ScopedValue<int> flag{Declaration_Module::Slid_Win};
    // The value plates the start-up loads, whichever test ran before.
    ScopedValue<decltype(Visual_Par_Module::ContrLabSurf)> surfaces{Visual_Par_Module::ContrLabSurf};
    QStringList played;
    // These belong to the fixture, and the window is only handed their addresses. TearDown
    // therefore empties the window's list before deleting it.
    VtXVirPRGCont slider, other;
    QPointer<SlidWin> window;

    void SetUp() override {
        Visual_Par_Module::LoadValueBack(0);
        Visual_Par_Module::LoadValueBack(1);
        slider.InitBounds(20, 20, 60, 150, true, 0);
        // 41 is the key under which the model keeps this slider's value, and 114 is its group. The
        // other control has 55 and group 12, which is what sets the two apart in the tests.
        slider.InitParams(41, QStringLiteral("Slider 1"), 701, 0, 127, -1, 5555, 0, 0, 114, 0);
        slider.InitApear(4, 40, 0, false, true, 0);
        other.InitBounds(100, 20, 60, 150, true, 0);
        other.InitParams(55, QStringLiteral("Other"), 701, 0, 127, -1, 5555, 0, 0, 12, 0);
        other.InitApear(4, 40, 0, false, true, 0);
        model.values[41] = 10;
        model.values[55] = 20;
        window = &SlidWin::instance();
        window->SetSliders({&slider, &other});
        // The first render makes the controls take up their values, 10 and 20, so later tests
        // start from a known mValue.
        CanvasEvents::render(*window);
    }
    void TearDown() override {
        // Tests that close the window leave this pointer null, and then there is nothing to clean
        // up.
        if (window) {
            window->SetSliders({});
            delete window.data();
        }
    }
};

} // namespace

TEST_F(ControlSliders, OpenFlagFollowsTheWindowAndEscapeClosesWithoutANote) {
    EXPECT_EQ(Declaration_Module::Slid_Win, 1);
    EXPECT_EQ(SlidWin::ifOpen(), window.data());
    EXPECT_EQ(&SlidWin::instance(), window.data()); // one window at a time
    QTest::keyClick(window.data(), Qt::Key_Escape);
    // Closing only schedules the deletion; without this call the pointer would not be null yet and
    // the flag might still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(Declaration_Module::Slid_Win, 0);
    EXPECT_TRUE(played.isEmpty());
    // ifOpen() reports null and creates nothing, while instance() would make a new window.
    EXPECT_EQ(SlidWin::ifOpen(), nullptr); // refreshers never bring it back
}

TEST_F(ControlSliders, OkButtonClosesTheWindow) {
    EXPECT_EQ(window->ExitC().geometry(), QRect(634, 193, 52, 20)); // the standard skin is 20 high
    emit window->ExitC().Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(Declaration_Module::Slid_Win, 0);
}

TEST_F(ControlSliders, LettersPlayNotesAndArrowsStepTheActiveControl) {
    // Connects the arrow keys to the active control for this test.
    ScopedValue<std::function<bool(int, int, const QString&)>> keys{Win_Manage_Module::ActiveControlKeyDown,
                                                                    &VtXVirPRGCont::ActiveKeyDown};
    QTest::keyClick(window.data(), Qt::Key_Z, Qt::NoModifier);
    EXPECT_EQ(played, QStringList{QStringLiteral("z")});
    // The point (50, 100) lies within the first slider, which starts at (20, 20) and is 60 by 150,
    // and left of the other control at 100. Moving there makes that slider the active one, so the
    // Up key takes its value from 10 to 11.
    QMouseEvent e(QEvent::MouseMove, QPointF(50, 100), window->CMN_Slid().mapToGlobal(QPointF(50, 100)),
                  Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window->CMN_Slid(), &e);
    QTest::keyClick(window.data(), Qt::Key_Up);
    EXPECT_EQ(model.values[41], 11);
    // Still one note: the arrow key went to the control and was not played.
    EXPECT_EQ(played.size(), 1);
}

TEST_F(ControlSliders, FollowsChangesOfItsOwnGroupOnly) {
    // Both values change in the model, but only the slider of group 114 may pick its new one up.
    // The render afterwards shows that drawing alone doesn't refresh the other control either.
    model.values[41] = 90;
    model.values[55] = 91;
    window->Par_SetValueC(41);
    window->Par_SetValueC(55); // not a controller slider: left as it was
    CanvasEvents::render(*window);
    EXPECT_EQ(slider.mValue, 90);
    EXPECT_EQ(other.mValue, 20);
}

// The sliders edit the channel the window edits; a channel chosen moves them along.
TEST_F(ControlSliders, SlidersEditTheChannelTheWindowEdits) {
    TestSupport::OutboundRecorder out;
    ScopedValue<int> current{Declaration_Module::CUR_CHANNEL};
    ScopedValue<int> chosen{NQ1_Program_Setup_Module::pCUR_CHANNEL};
    NQ1_Program_Setup_Module::Select_Prg_Channel(6);
    EXPECT_EQ(window->CMN_Slid().Context().first, 6);
    // A second, different channel shows that the sliders follow each change and did not just match
    // by chance.
    NQ1_Program_Setup_Module::Select_Prg_Channel(2);
    EXPECT_EQ(window->CMN_Slid().Context().first, 2);
}

TEST_F(ControlSliders, ActivationSendsTheNextEditWithItsWholeAddress) {
    ScopedValue<std::function<qint64()>> clock{EditorWindowBase::Clock, [] { return qint64{1000000}; }};
    TestSupport::OutboundRecorder out;
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(window.data(), &e);
    EXPECT_EQ(out.addressesForgotten, 1);
}

// The panel lies on the group skin with the letter strip under the nine
// sliders, and every slider it hosts shows the LED column beside it.
TEST_F(ControlSliders, SkinLetterStripAndLedColumns) {
    EXPECT_EQ(slider.SliderType, 1);
    EXPECT_EQ(other.SliderType, 1) << "every visible control the panel hosts";
    Picture& pic = *window->Pic();
    ASSERT_EQ(QSize(pic.width(), pic.height()), QSize(702, 231));
    // A separately drawn skin is the reference, so the checks need no fixed colours where the bare
    // skin should show.
    Picture skin(702, 231, 32);
    Graphics_Module::PunchGroupSkin(skin);
    EXPECT_EQ(pic.pixel(5, 5), skin.pixel(5, 5)) << "the group skin";
    const int x0 = SlidWin::kStripLeft, y0 = SlidWin::kStripTop;
    // The cells are 50 pixels apart, so the ninth starts at 400 and ends at 449, the last column
    // of the strip.
    for (int j = 0; j < 9; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(pic.pixel(x0 + 50 * j, y0 + 6), qRgb(0x19, 0x1A, 0x1C)) << "between the cells";
        EXPECT_EQ(pic.pixel(x0 + 50 * j + 2, y0 + 12), qRgb(0x35, 0x32, 0x43)) << "the cell, cut at 13 rows";
        // Counts bright pixels in a field 12 wide and 13 high inside the cell. More than three is
        // enough to show a letter was drawn, without tying the test to the exact shapes of a font.
        int letter = 0;
        for (int y = y0; y < y0 + 13; ++y)
            for (int x = x0 + 50 * j + 20; x < x0 + 50 * j + 32; ++x)
                letter += qRed(pic.pixel(x, y)) > 0x80;
        EXPECT_GT(letter, 3) << "its letter";
    }
    EXPECT_EQ(pic.pixel(x0 + 449, y0 + 6), qRgb(0x19, 0x1A, 0x1C));
    EXPECT_EQ(pic.pixel(x0 + 451, y0 + 6), skin.pixel(x0 + 451, y0 + 6)) << "the strip is 450 wide";
    EXPECT_EQ(pic.pixel(x0 + 20, y0 + 14), skin.pixel(x0 + 20, y0 + 14)) << "and 13 high";

    // In the window: the skin where no control lies, the LED column beside the slider.
    const QImage shown = Gallery::Render(*window, QStringLiteral("SlidWinSkin"));
    EXPECT_EQ(shown.pixel(5, 5), skin.pixel(5, 5));
    EXPECT_EQ(shown.pixel(x0 + 2, y0 + 12), qRgb(0x35, 0x32, 0x43));
    // The LED column stands where the tick scale would: its first long mark
    // shows only once the slider is given the tick scale back.
    const QPoint mark(int(slider.Left + slider.KnLeft + 45), int(slider.Top + slider.KnTop + 7));
    // Checked before the slider type is changed, so the match further down can only come from the
    // tick scale.
    EXPECT_NE(shown.pixel(mark), qRgb(0xBF, 0xBF, 0xBF));
    slider.SliderType = 0;
    // The panel is refreshed after the type changes and before it is rendered, so that the slider
    // is drawn anew with the ticks.
    window->CMN_Slid().RefreshAll();
    CanvasEvents::render(*window);
    EXPECT_EQ(Gallery::Render(*window, QStringLiteral("SlidWinTicks")).pixel(mark), qRgb(0xBF, 0xBF, 0xBF));
}

TEST_F(ControlSliders, Gallery) {
    const QImage image = Gallery::Render(*window, QStringLiteral("SlidWin"));
    ExpectNoTextCut(window);
    EXPECT_EQ(image.size(), QSize(702, 231));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Controls"));
    // The text is the 10 that SetUp stored in the model under 41, so it also shows that the value
    // reached the slider.
    EXPECT_EQ(slider.ValueText(0, 0), QStringLiteral("10"));
    EXPECT_EQ(window->CMN_Slid().geometry(), QRect(0, 0, 702, 231));
}
