#include "ui/widgets/virtual/VtxPageHost.h"
#include "ui/widgets/virtual/VtxVirCan.h"

#include "state/Win_Manage_Module.h"
#include "params/New_ProgramModule.h"
#include "support/CanvasEvents.h"
#include "support/ScopedValue.h"
#include "support/VtxModelOwner.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using VtxOwners::kAnyGroup;
using VtxOwners::Key;

void moveTo(QWidget& w, int x, int y) {
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// A layer page with one control of each pointer behaviour.
class PageInput : public ::testing::Test {
protected:
    VtxModelOwner model;
    ScopedOwners owners{&model, {Key{VtxOwners::Domain::Layer, kAnyGroup}}};
    RecordingValueEntry entry;
    ScopedValue<VtxValueEntry*> bindEntry{VtxOwners::ValueEntry, &entry};
    ScopedValue<VtXVirPRGCont*> active{New_ProgramModule::VTXACT};
    ScopedValue<bool> ready{New_ProgramModule::ACT_READY};
    ScopedValue<std::array<int, 11>> prefs{Win_Manage_Module::Pref_Control};
    ScopedValue<std::function<bool(int, int, const QString&)>> keys{Win_Manage_Module::ActiveControlKeyDown,
                                                                    &VtXVirPRGCont::ActiveKeyDown};

    VtXVirPRGCont knob, slider, led, button, box, hslider, hidden;
    VtxPageHost host;

    static void make(VtXVirPRGCont& c, int64_t index, int64_t left, int64_t top, int64_t w, int64_t h,
                     int64_t min, int64_t max, int64_t kind, int64_t labWidth, int64_t sliderSize = 0) {
        c.InitBounds(left, top, w, h, true, 0);
        c.InitParams(index, QStringLiteral("P%1").arg(index), 709, min, max, -1, 5555, 0, 0, 0, 1111);
        c.InitApear(kind, labWidth, 0, kind == 0, true, sliderSize);
    }

    void SetUp() override {
        Win_Manage_Module::Pref_Control[0] = 1;
        Win_Manage_Module::Pref_Control[2] = 0;
        make(knob, 28, 10, 10, 80, 78, 0, 127, 3, 60);
        make(slider, 29, 100, 10, 60, 150, 0, 127, 4, 40);
        make(led, 30, 170, 10, 60, 40, 0, 1, 1, 0);
        make(button, 31, 240, 10, 100, 30, 0, 20, 5, 50);
        make(box, 32, 240, 60, 110, 40, 0, 9, 0, 110);
        make(hslider, 33, 10, 200, 200, 30, 0, 62, 2, 40, 100);
        make(hidden, 34, 0, 0, 400, 300, 0, 9, 0, 50);
        hidden.Visible = false;
        for (auto [c, v] :
             {std::pair{&knob, 64}, {&slider, 64}, {&led, 0}, {&button, 10}, {&box, 3}, {&hslider, 31}})
            model.values[c->xIndex] = v;
        host.resize(400, 300);
        host.SetControls({&hidden, &knob, &slider, &led, &button, &box, &hslider});
        CanvasEvents::render(host); // reads every value back once
        model.log.clear();
        model.sent.clear();
    }
};

} // namespace

TEST_F(PageInput, HitTestIsStrictAndSkipsHiddenControls) {
    struct Case {
        int x, y;
        VtXVirPRGCont* want;
    };
    const Case cases[] = {
        {11, 11, &knob}, {10, 40, nullptr}, {89, 40, &knob},     {90, 40, nullptr}, {50, 10, nullptr},
        {50, 87, &knob}, {50, 88, nullptr}, {130, 100, &slider}, {5, 5, nullptr},   {300, 250, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
        const int hit = host.HitTest(k.x, k.y);
        EXPECT_EQ(hit < 0 ? nullptr : host.Controls()[static_cast<size_t>(hit)], k.want);
    }
}

TEST_F(PageInput, SliderDragReportsEveryStepAndKeepsTheDragOutside) {
    // Range 127 over 94 pixels of travel; Max at 7 pixels below the track's top.
    const int top = 10 + 14;
    CanvasEvents::press(host, 130, top + 40);
    EXPECT_EQ(host.CurrentControl(), 2);
    CanvasEvents::drag(host, 130, top + 7);
    CanvasEvents::drag(host, 130, top + 8);
    CanvasEvents::drag(host, 400, top + 9); // far outside the slider
    CanvasEvents::drag(host, 130, top + 7); // back to the first value before any paint
    CanvasEvents::release(host, 400, 400);
    const int64_t at8 = 127 - static_cast<int64_t>(std::floor(1 * slider.Range));
    const int64_t at9 = 127 - static_cast<int64_t>(std::floor(2 * slider.Range));
    EXPECT_EQ(model.sent, (std::vector<int64_t>{127, at8, at9, 127}));
    EXPECT_EQ(host.CurrentControl(), -1);
    // The release left the thumb unpressed and the page shows the stored value.
    EXPECT_EQ(slider.DownB, 0);
    CanvasEvents::render(host);
    EXPECT_EQ(slider.mValue, 127);
}

TEST_F(PageInput, KnobDragsLinearlyAndCircularly) {
    // Linear: one step per pixel up or right for a range of 127.
    CanvasEvents::press(host, 50, 40);
    CanvasEvents::drag(host, 50, 30);
    CanvasEvents::drag(host, 60, 30);
    CanvasEvents::release(host, 60, 30);
    EXPECT_EQ(model.sent, (std::vector<int64_t>{74, 84}));

    // Circular: left of the centre 24, straight up 63 (the knob turns about (40, 40)).
    Win_Manage_Module::Pref_Control[2] = 1;
    model.sent.clear();
    CanvasEvents::render(host);
    CanvasEvents::press(host, 50, 40);
    CanvasEvents::drag(host, 10 + 5, 10 + 40);
    CanvasEvents::drag(host, 10 + 40, 10 + 5);
    CanvasEvents::release(host, 50, 15);
    EXPECT_EQ(model.sent, (std::vector<int64_t>{24, 63}));

    // At the top of the range a jump across the dead zone is refused.
    model.values[28] = 127;
    model.sent.clear();
    CanvasEvents::render(host);
    CanvasEvents::press(host, 50, 40);
    CanvasEvents::drag(host, 10 + 20, 10 + 60);
    CanvasEvents::release(host, 30, 70);
    EXPECT_TRUE(model.sent.empty());
}

TEST_F(PageInput, ClicksToggleOpenMenusAndPopUps) {
    // LED: a release inside toggles, one outside only repaints.
    CanvasEvents::click(host, 170 + 35, 10 + 20);
    EXPECT_EQ(model.sent, (std::vector<int64_t>{1}));
    CanvasEvents::press(host, 170 + 35, 10 + 20);
    CanvasEvents::release(host, 170 + 55, 10 + 20);
    EXPECT_EQ(model.sent, (std::vector<int64_t>{1}));

    // Label button: a click opens the pop-up, a drag steps per pixel and reports the release.
    CanvasEvents::click(host, 240 + 20, 10 + 20);
    EXPECT_EQ(entry.widths, (std::vector<int>{90}));
    CanvasEvents::press(host, 240 + 20, 10 + 20);
    CanvasEvents::drag(host, 240 + 25, 10 + 20);
    CanvasEvents::release(host, 240 + 25, 10 + 20);
    EXPECT_EQ(model.sent, (std::vector<int64_t>{1, 15}));
    EXPECT_TRUE(model.log.contains(QStringLiteral("up 31=15")));

    // Box: a click below the caption asks for the menu at the label's corner.
    CanvasEvents::click(host, 240 + 10, 60 + 20);
    EXPECT_TRUE(model.log.contains(QStringLiteral("menu 32 @-10,12")));
    // The caption itself opens nothing.
    model.log.clear();
    CanvasEvents::click(host, 240 + 10, 60 + 5);
    EXPECT_TRUE(model.log.isEmpty());

    // Horizontal slider: pressed on its label, the pop-up; on the track, the thumb follows.
    const int left = 10 + 100;
    CanvasEvents::click(host, 10 + 60, 200 + 20);
    EXPECT_EQ(entry.widths, (std::vector<int>{90, 80}));
    model.sent.clear();
    struct Case {
        int x;
        int64_t value;
    };
    CanvasEvents::press(host, left + 30, 200 + 20);
    for (const Case k : {Case{left + 18, 0}, Case{left + 80, 62}, Case{left + 90, 62}, Case{left + 10, 0}})
        CanvasEvents::drag(host, k.x, 200 + 20);
    CanvasEvents::release(host, left + 10, 200 + 20);
    EXPECT_EQ(model.sent, (std::vector<int64_t>{0, 62, 0}));
    EXPECT_EQ(entry.widths.size(), 2u);
}

TEST_F(PageInput, ContextualClickOnlyRoutesTheRightClick) {
    CanvasEvents::press(host, 130, 60, Qt::RightButton);
    EXPECT_EQ(host.CurrentControl(), -1);
    CanvasEvents::drag(host, 130, 30);
    CanvasEvents::release(host, 130, 30, Qt::RightButton);
    EXPECT_EQ(model.log, QStringList{"right 29"});
    EXPECT_TRUE(model.sent.empty());
}

TEST_F(PageInput, WheelGoesToTheControlUnderTheLastPointer) {
    moveTo(host, 130, 60);
    EXPECT_TRUE(CanvasEvents::wheel(host, true));
    EXPECT_TRUE(CanvasEvents::wheel(host, false));
    Win_Manage_Module::Pref_Control[0] = -1;
    EXPECT_TRUE(CanvasEvents::wheel(host, true));
    EXPECT_EQ(model.sent, (std::vector<int64_t>{65, 64, 63}));

    // A modulation-source list swallows the wheel without stepping.
    slider.ParamType = 567;
    EXPECT_TRUE(CanvasEvents::wheel(host, true));
    EXPECT_EQ(model.sent.size(), 3u);

    // Over no control the wheel is not consumed.
    moveTo(host, 5, 5);
    EXPECT_FALSE(CanvasEvents::wheel(host, true));
}

TEST_F(PageInput, KeysActOnTheControlThePointerEnteredLast) {
    moveTo(host, 50, 40);
    EXPECT_EQ(New_ProgramModule::VTXACT, &knob);
    EXPECT_TRUE(New_ProgramModule::ACT_READY);
    CanvasEvents::key(host, Qt::Key_Up);
    CanvasEvents::key(host, Qt::Key_Right);
    CanvasEvents::key(host, Qt::Key_Left);
    EXPECT_EQ(model.sent, (std::vector<int64_t>{65, 66, 65}));
    CanvasEvents::key(host, Qt::Key_Return);
    EXPECT_EQ(entry.widths, (std::vector<int>{100}));

    // Off every control the keys do nothing, and are still taken.
    moveTo(host, 5, 5);
    EXPECT_FALSE(New_ProgramModule::ACT_READY);
    EXPECT_TRUE(CanvasEvents::key(host, Qt::Key_Up));
    EXPECT_EQ(model.sent.size(), 3u);
}

TEST(VtxVirCanInput, HostsOneControlAtItsPageOffset) {
    VtxModelOwner model;
    ScopedOwners owners(&model, {Key{VtxOwners::Domain::EffectRack, kAnyGroup}});
    ScopedValue prefs(Win_Manage_Module::Pref_Control);
    ScopedValue active(New_ProgramModule::VTXACT);
    ScopedValue ready(New_ProgramModule::ACT_READY);
    Win_Manage_Module::Pref_Control[0] = 1;
    Win_Manage_Module::Pref_Control[2] = 0;
    VtXVirPRGCont c;
    c.InitBounds(300, 40, 80, 78, true, 0);
    c.InitParams(7, QStringLiteral("Depth"), 705, 0, 127, -1, 5555, 0, 0, 0, 1111);
    c.DomainType = 705;
    c.CntType = 3;
    c.SetMinMax(0, 127);
    c.KnLeft = 15;
    c.BoxNo = 2;
    model.values[7] = 20;

    VtxVirCan can;
    can.Initialize(&c, 3, 1);
    EXPECT_EQ(can.size(), QSize(80, 78));
    CanvasEvents::render(can);
    EXPECT_EQ(c.mValue, 20);
    // The canvas's own pixels become page pixels.
    CanvasEvents::press(can, 40, 40);
    EXPECT_EQ(c.Cur_X, 40);
    EXPECT_EQ(c.Cur_Y, 40);
    CanvasEvents::drag(can, 40, 35);
    CanvasEvents::release(can, 40, 35);
    EXPECT_EQ(model.sent, (std::vector<int64_t>{25}));
    // Every wheel event is consumed, also one that changes nothing.
    moveTo(can, 40, 40);
    EXPECT_TRUE(CanvasEvents::wheel(can, true));
    c.ParamType = 567;
    EXPECT_TRUE(CanvasEvents::wheel(can, true));
    EXPECT_EQ(model.sent, (std::vector<int64_t>{25, 26}));
}

// A canvas without a control draws nothing and leaves every event to what lies under it.
TEST(VtxVirCanInput, AnUnboundCanvasDrawsNothingAndTakesNoInput) {
    VtxVirCan can;
    can.Initialize(nullptr, 0, 0);
    can.resize(40, 40);
    QImage empty(can.size(), QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    EXPECT_EQ(CanvasEvents::render(can), empty);
    EXPECT_FALSE(CanvasEvents::wheel(can, true));
    EXPECT_FALSE(CanvasEvents::key(can, Qt::Key_Up));
    CanvasEvents::press(can, 10, 10);
    CanvasEvents::release(can, 10, 10);
    EXPECT_EQ(can.control(), nullptr);
}

// The canvas passes page positions: the press at (5, 7) on a control
// described at (484, 15) arrives as (489, 22); a refused press brings no
// drag, release or repaint; the wheel before any move passes the control's
// own corner, after a move the pointer's page position, and is always taken.
TEST(VtxVirCanInput, PassesPagePositionsAndOnlyWhatThePressAsked) {
    struct Spy : VtXVirPRGCont {
        bool accept = false;
        std::vector<QString> calls;
        bool EH_MouseDown(int64_t ch, int64_t lr, int64_t x, int64_t y) override {
            calls.push_back(QStringLiteral("down %1 %2 %3 %4").arg(ch).arg(lr).arg(x).arg(y));
            return accept;
        }
        void EH_MouseDrag(int64_t, int64_t, int64_t x, int64_t y) override {
            calls.push_back(QStringLiteral("drag %1 %2").arg(x).arg(y));
        }
        void EH_MouseUp(int64_t, int64_t, int64_t x, int64_t y) override {
            calls.push_back(QStringLiteral("up %1 %2").arg(x).arg(y));
        }
        bool EH_MouseWheel(int64_t, int64_t, int64_t x, int64_t y, int64_t d) override {
            calls.push_back(QStringLiteral("wheel %1 %2 %3").arg(x).arg(y).arg(d));
            return false;
        }
    } c;
    c.InitBounds(484, 15, 60, 80, true, 0);
    VtxVirCan can;
    can.resize(200, 20);
    can.Initialize(&c, 4, 2);
    EXPECT_EQ(can.size(), QSize(60, 80)) << "the control's size, whatever the form gave";

    EXPECT_TRUE(CanvasEvents::wheel(can, true)) << "taken though the control refused it";
    CanvasEvents::press(can, 5, 7);
    CanvasEvents::drag(can, 6, 9);
    CanvasEvents::release(can, 6, 9);
    c.accept = true;
    CanvasEvents::press(can, 5, 7);
    CanvasEvents::drag(can, 6, 9);
    CanvasEvents::release(can, 6, 9);
    moveTo(can, 10, 30);
    EXPECT_TRUE(CanvasEvents::wheel(can, false));
    EXPECT_EQ(c.calls, (std::vector<QString>{"wheel 484 15 1", "down 4 2 489 22", "down 4 2 489 22",
                                             "drag 490 24", "up 490 24", "wheel 494 45 -1"}));
}

// A handler may rebuild the page under the host (a menu's loop lets the
// window replace its controls; the old ones are freed): the host looks its
// control up again instead of touching the one it held, the rebuilt page has
// no pressed control, and the next press reaches the new control.
TEST(VtxPageHostRebuild, AHandlerThatRebuildsThePageLeavesTheOldControlUntouched) {
    struct Control : VtXVirPRGCont {
        std::function<void()> rebuild; // run inside one handler, as a menu's loop would
        QString on;                    // which: "down", "drag" or "wheel"
        QStringList* calls = nullptr;
        bool EH_MouseDown(int64_t, int64_t, int64_t, int64_t) override {
            *calls << QStringLiteral("down %1").arg(xIndex);
            if (on == QLatin1String("down"))
                rebuild(); // frees this control: nothing of it is touched after
            return true;
        }
        void EH_MouseDrag(int64_t, int64_t, int64_t, int64_t) override {
            *calls << QStringLiteral("drag %1").arg(xIndex);
            if (on == QLatin1String("drag"))
                rebuild();
        }
        void EH_MouseUp(int64_t, int64_t, int64_t, int64_t) override {
            *calls << QStringLiteral("up %1").arg(xIndex);
        }
        bool EH_MouseWheel(int64_t, int64_t, int64_t, int64_t, int64_t) override {
            *calls << QStringLiteral("wheel %1").arg(xIndex);
            if (on == QLatin1String("wheel"))
                rebuild();
            return true;
        }
    };
    QStringList calls;
    std::unique_ptr<Control> current; // outlives the host
    VtxPageHost host;
    host.resize(200, 100);
    int next = 1;
    // A lambda cannot name itself: the page maker goes through a std::function.
    std::function<std::unique_ptr<Control>(const char*)> make;
    make = [&](const char* on) {
        auto c = std::make_unique<Control>();
        c->InitBounds(10, 10, 80, 60, true, 0);
        c->xIndex = next++;
        c->calls = &calls;
        c->on = QLatin1String(on);
        c->rebuild = [&] { current = make(""); };
        host.SetControls({c.get()});
        return c;
    };

    current = make("down"); // 1: its press rebuilds the page with 2
    CanvasEvents::press(host, 40, 40);
    EXPECT_EQ(host.CurrentControl(), -1) << "the rebuilt page has no pressed control";
    CanvasEvents::drag(host, 45, 40);
    CanvasEvents::release(host, 45, 40);
    CanvasEvents::press(host, 40, 40);
    EXPECT_EQ(host.CurrentControl(), 0);
    CanvasEvents::release(host, 40, 40);
    EXPECT_EQ(calls, (QStringList{"down 1", "down 2", "up 2"}));

    current = make("drag"); // 3: its drag rebuilds the page with 4
    calls.clear();
    CanvasEvents::press(host, 40, 40);
    CanvasEvents::drag(host, 45, 40);
    CanvasEvents::drag(host, 50, 40);
    CanvasEvents::release(host, 50, 40);

    current = make("wheel"); // 5: its wheel rebuilds the page with 6
    moveTo(host, 40, 40);
    EXPECT_TRUE(CanvasEvents::wheel(host, true));
    CanvasEvents::press(host, 40, 40);
    CanvasEvents::release(host, 40, 40);
    EXPECT_EQ(calls, (QStringList{"down 3", "drag 3", "wheel 5", "down 6", "up 6"}));
    CanvasEvents::render(host);
}
