/*
 * Drives a JustCont box with synthetic presses and wheel turns and checks which choices it reports
 * through ValueChanged and what it then shows. Selector replaces the PopList callback with a
 * lambda that records the call and answers at once with a prepared pick, so no menu has to be
 * operated. A picked row is only reported, and the window's SetValue is what shows it, while a
 * wheel step also changes the stored value. PopList and Pref_Control are shared state, so the
 * tests hold them in ScopedValue.
 */
#include "ui/widgets/values/JustCont.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/GridEvents.h"
#include "support/ScopedValue.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The control comes first because the spy takes its address. The lambda reads pick when the list
// opens, so a test may set pick after construction.
struct Selector {
    JustCont c;
    QSignalSpy changed{&c, &ParameterControl::ValueChanged};
    QList<int64_t> asked; // list counts the drop-down was opened with
    int64_t pick = -1;
    ScopedValue<std::function<int64_t(int64_t, int64_t, QPoint)>> list{
        JustCont::PopList, [this](int64_t, int64_t count, QPoint) {
            asked << count;
            return pick;
        }};
    ScopedValue<std::array<int, 11>> prefs{Win_Manage_Module::Pref_Control};
    Selector(int w, int vlw, int64_t command) {
        // One step per wheel notch, with scrolling down raising the value.
        Win_Manage_Module::Pref_Control[0] = 1;
        c.resize(w, 20);
        c.ValueLabWidth = vlw;
        c.Align = 1;
        c.CommandType = command;
        c.Open();
        c.SetMinMax(0, 3, false);
    }
    // Empties the spy as it reads, so each call returns only the reports since the previous one.
    QList<int64_t> reports() {
        QList<int64_t> values;
        for (const auto& args : changed)
            values << args.at(0).value<int64_t>();
        changed.clear();
        return values;
    }
};

} // namespace

TEST(JustCont, ShowsTheChosenLayerOrZoneOnlyWhenTheWindowSetsIt) {
    struct Case {
        int64_t command;
        int64_t value;
        const char* text;
    };
    // Commands 1 and 2 count from one, so value 1 reads Layer 2, while command 0 prints the number
    // itself. Value 5 lies above Max 3 and is still shown as Layer 6.
    const Case cases[] = {{1, 1, "Layer 2"}, {2, 0, "Zone 1"}, {0, 3, "3"}, {1, 5, "Layer 6"}};
    for (const Case& c : cases) {
        Selector s(90, 80, c.command);
        s.c.SetValue(c.value);
        EXPECT_EQ(s.c.ValueLabel, c.text);
        EXPECT_TRUE(s.reports().isEmpty());
    }
    Selector s(90, 80, 1);
    s.c.SetValue(1);
    s.c.SetValue(-1);
    EXPECT_EQ(s.c.mValue, -1);
    EXPECT_EQ(s.c.ValueLabel, "Layer 2") << "a value below Min is stored, not shown";
}

TEST(JustCont, ListAndWheelReportChoicesWithinTheRange) {
    struct Case {
        const char* name;
        int width, vlw;
        int pressX;
        int64_t pick;
        QList<int64_t> asked;
        QList<int64_t> reported;
    };
    // With Align 1 the box sits at the right: 90 - 80 puts its left edge at x 10, so a press at 5
    // misses and 10 is the first hit, while 70 - 70 starts it at 0. An empty asked list means
    // PopList was not called.
    const Case cases[] = {
        {"left of the layer box: ignored", 90, 80, 5, 3, {}, {}},
        {"on the layer box: the pick is reported", 90, 80, 10, 3, {0}, {3}},
        {"a dismissed list reports nothing", 90, 80, 50, -1, {0}, {}},
        {"a pick above Max is refused", 90, 80, 50, 4, {0}, {}},
        {"the zone box fills the control", 70, 70, 0, 2, {0}, {2}},
    };
    for (const Case& c : cases) {
        Selector s(c.width, c.vlw, c.width == 70 ? 2 : 1);
        s.pick = c.pick;
        s.c.SetValue(1);
        CanvasEvents::press(s.c, c.pressX, 10);
        EXPECT_EQ(s.asked, c.asked) << c.name;
        EXPECT_EQ(s.reports(), c.reported) << c.name;
        EXPECT_EQ(s.c.mValue, 1) << c.name << ": the window's SetValue shows the choice";
    }
    Selector wheel(90, 80, 1);
    // Max is 3, so the downward notch would give 4 and is dropped, and the upward one gives 2.
    wheel.c.SetValue(3);
    GridEvents::wheelAt(wheel.c, 50, 10, true);
    EXPECT_TRUE(wheel.reports().isEmpty()) << "no step past Max";
    GridEvents::wheelAt(wheel.c, 50, 10, false);
    EXPECT_EQ(wheel.reports(), QList<int64_t>{2});
    EXPECT_EQ(wheel.c.mValue, 2);
    QSignalSpy right(&wheel.c, &ParameterControl::Right_Click);
    CanvasEvents::press(wheel.c, 50, 10, Qt::RightButton);
    EXPECT_EQ(right.count(), 1);
    EXPECT_TRUE(wheel.asked.isEmpty());
}

TEST(JustCont, WithNothingToListTheBoxPopsNoMenu) {
    Selector s(90, 80, 1);
    // Declared after the Selector so that it is undone first and the two overrides of PopList
    // unwind in order.
    ScopedValue<std::function<int64_t(int64_t, int64_t, QPoint)>> unbound{JustCont::PopList, nullptr};
    ScopedValue channel{Declaration_Module::CUR_CHANNEL, 16}; // no edit program there
    s.c.SetValue(1);
    CanvasEvents::press(s.c, 50, 10);
    EXPECT_TRUE(s.reports().isEmpty());
    EXPECT_EQ(s.c.mValue, 1);
}

// The list's loop closes the box's window and a layer is picked: nothing
// reaches the box that went.
TEST(JustCont, APickAfterTheWindowWentUnderTheListReachesNothing) {
    auto* window = new QWidget;
    auto* box = new JustCont(window);
    box->resize(90, 20);
    box->ValueLabWidth = 80;
    box->Align = 1;
    box->CommandType = 1;
    box->Open();
    box->SetMinMax(0, 3, false);
    int reported = 0;
    QObject context;
    QObject::connect(box, &ParameterControl::ValueChanged, &context, [&] { ++reported; });
    ScopedValue<std::function<int64_t(int64_t, int64_t, QPoint)>> list{JustCont::PopList,
                                                                       [&](int64_t, int64_t, QPoint) {
                                                                           // Takes the box away while its own press is still
                                                                           // being handled. 2 is within 0 to 3, so the range
                                                                           // check alone would not hold the report back.
                                                                           delete window;
                                                                           return int64_t(2);
                                                                       }};
    QPointer<JustCont> watched = box;
    CanvasEvents::press(*box, 50, 10);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(reported, 0);
}

TEST(JustCont, GalleryShowsBothSelectors) {
    QWidget panel;
    panel.resize(200, 30);
    // The panel owns both boxes, so they are not deleted here.
    auto* layer = new JustCont(&panel);
    layer->setGeometry(5, 5, 90, 20);
    layer->ValueLabWidth = 80, layer->Align = 1, layer->CommandType = 1;
    auto* zone = new JustCont(&panel);
    zone->setGeometry(110, 5, 70, 20);
    zone->ValueLabWidth = 70, zone->Align = 1, zone->CommandType = 2;
    panel.show();
    layer->SetMinMax(0, 3, false), layer->SetValue(1);
    zone->SetMinMax(0, 15, false), zone->SetValue(0);
    const QImage image = Gallery::Render(panel, QStringLiteral("JustCont"));
    ExpectNoTextCut(&panel);
    EXPECT_EQ(image.size(), QSize(200, 30));
    EXPECT_EQ(layer->ValueLabel, "Layer 2");
}
