#include "editors/program/SlidWin.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/OutboundRecorder.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/VtxModelOwner.h"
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
    VtxModelOwner model;
    ScopedOwners owners{&model, {Key{VtxOwners::Domain::ProgramCommon, kAnyGroup}}};
    ScopedCommand<void(const QString&)> piano{Commands::Names::PianoPlayKey,
                                              [this](const QString& k) { played << k; }};
    ScopedValue<int> flag{Declaration_Module::Slid_Win};
    // The value plates the start-up loads, whichever test ran before.
    ScopedValue<decltype(Visual_Par_Module::ContrLabSurf)> surfaces{Visual_Par_Module::ContrLabSurf};
    QStringList played;
    VtXVirPRGCont slider, other;
    QPointer<SlidWin> window;

    void SetUp() override {
        Visual_Par_Module::LoadValueBack(0);
        Visual_Par_Module::LoadValueBack(1);
        slider.InitBounds(20, 20, 60, 150, true, 0);
        slider.InitParams(41, QStringLiteral("Slider 1"), 701, 0, 127, -1, 5555, 0, 0, 114, 0);
        slider.InitApear(4, 40, 0, false, true, 0);
        other.InitBounds(100, 20, 60, 150, true, 0);
        other.InitParams(55, QStringLiteral("Other"), 701, 0, 127, -1, 5555, 0, 0, 12, 0);
        other.InitApear(4, 40, 0, false, true, 0);
        model.values[41] = 10;
        model.values[55] = 20;
        window = &SlidWin::instance();
        window->SetSliders({&slider, &other});
        CanvasEvents::render(*window);
    }
    void TearDown() override {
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(Declaration_Module::Slid_Win, 0);
    EXPECT_TRUE(played.isEmpty());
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
    ScopedValue<std::function<bool(int, int, const QString&)>> keys{Win_Manage_Module::ActiveControlKeyDown,
                                                                    &VtXVirPRGCont::ActiveKeyDown};
    QTest::keyClick(window.data(), Qt::Key_Z, Qt::NoModifier);
    EXPECT_EQ(played, QStringList{QStringLiteral("z")});
    QMouseEvent e(QEvent::MouseMove, QPointF(50, 100), window->CMN_Slid().mapToGlobal(QPointF(50, 100)),
                  Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window->CMN_Slid(), &e);
    QTest::keyClick(window.data(), Qt::Key_Up);
    EXPECT_EQ(model.values[41], 11);
    EXPECT_EQ(played.size(), 1);
}

TEST_F(ControlSliders, FollowsChangesOfItsOwnGroupOnly) {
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

TEST_F(ControlSliders, Gallery) {
    const QImage image = Gallery::Render(*window, QStringLiteral("SlidWin"));
    ExpectNoTextCut(window);
    EXPECT_EQ(image.size(), QSize(702, 231));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Controls"));
    EXPECT_EQ(slider.ValueText(0, 0), QStringLiteral("10"));
    EXPECT_EQ(window->CMN_Slid().geometry(), QRect(0, 0, 702, 231));
}
