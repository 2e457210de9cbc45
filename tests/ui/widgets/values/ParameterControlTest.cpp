/*
 * Tests the one-value controls ParameterLAY, ParameterLAYM and ParameterSTP through their common
 * ParameterControl base, as knobs, sliders, value fields and LEDs. Open turns the kind, alignment
 * and sizes into a placement; pointer, wheel, Increment and pop-up input then becomes a value that
 * goes out through ValueChanged. ParameterSTP's PutValue leaves storing to the owner's echo, while
 * ParameterLAYM's stores at once. ParameterLAYM also moves a group of layers together.
 * Preferences, label sources, the current channel and the edit programs are shared state,
 * overridden for one scope at a time.
 */
#include "ui/widgets/values/ParameterLAY.h"
#include "ui/widgets/values/ParameterLAYM.h"
#include "ui/widgets/values/ParameterSTP.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/GridEvents.h"
#include "support/LabelStubs.h"
#include "support/ScopedValue.h"
#include "ui/widgets/popups/CntCnt.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Joins one control with spies on its signals; c is declared first because the spies take its
// address.
template <class C> struct Control {
    C c;
    QSignalSpy changed{&c, &ParameterControl::ValueChanged};
    QSignalSpy popped{&c, &ParameterControl::Pop_Cnt};
    QSignalSpy released{&c, &ParameterControl::Mouse_UP};
    Control(int w, int h, int64_t kind, int64_t min, int64_t max, const std::function<void(C&)>& set = {}) {
        c.resize(w, h);
        c.CntType = kind;
        c.Min = min;
        c.Max = max;
        // Runs before Open, because Open computes the placement from the properties it finds.
        if (set)
            set(c);
        c.Open();
    }
    QList<int64_t> reports() {
        QList<int64_t> values;
        for (const auto& args : changed)
            values << args.at(0).value<int64_t>();
        changed.clear();
        return values;
    }
};

// Wheel step +1 (scrolling down raises) and the knob mode for one scope.
struct Prefs {
    ScopedValue<std::array<int, 11>> saved{Win_Manage_Module::Pref_Control};
    explicit Prefs(int knobMode) {
        Win_Manage_Module::Pref_Control[0] = 1;
        Win_Manage_Module::Pref_Control[2] = knobMode;
    }
};

} // namespace

TEST(ParameterControl, SetUpPlacesTheBodyByKindAndControl) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ParameterControl>()> make;
        int64_t kind, knLeft, knTop, capLeft, labW;
    };
    const Case cases[] = {
        {"riff slider",
         [] {
             auto c = std::make_unique<ParameterSTP>();
             // Align 1 puts the track at the right end: 361 - 280 = 81.
             c->resize(361, 24), c->CntType = 2, c->Align = 1, c->SliderSize = 280, c->ValueLabWidth = 60;
             c->HasBevel = true, c->Max = 127;
             return c;
         },
         2, 81, 0, 17, 60},
        {"riff start field",
         [] {
             auto c = std::make_unique<ParameterSTP>();
             // The field takes the last 40 of 80 pixels, which leaves the caption on its left.
             c->resize(80, 24), c->CntType = 5, c->Align = 1, c->ValueLabWidth = 40, c->HasBevel = true;
             c->setCaption("Start");
             return c;
         },
         5, 40, 0, 26, 40},
        {"layer-mix level is a bevelled knob",
         [] {
             auto c = std::make_unique<ParameterLAYM>();
             // Parameter 76 overrules both settings: kind 4 becomes a knob and the label shrinks
             // from 100 to 50. The 50-pixel body is centred, (132 - 50) / 2 = 41.
             c->resize(132, 78), c->ParamType = 76, c->CntType = 4, c->ValueLabWidth = 100, c->Min = -96,
                                 c->Max = 24;
             return c;
         },
         3, 41, 0, 0, 50},
        {"an unlisted parameter keeps its kind but no slider",
         [] {
             auto c = std::make_unique<ParameterLAYM>();
             // The slider is turned into a knob here, while the label keeps its 30 pixels; (100 -
             // 50) / 2 = 25.
             c->resize(100, 78), c->ParamType = 150, c->CntType = 2, c->ValueLabWidth = 30,
                                 c->HasBevel = true;
             return c;
         },
         3, 25, 0, 0, 30},
        {"layer value field centred",
         [] {
             auto c = std::make_unique<ParameterLAY>();
             // With Align 0 the 60-pixel field is centred: (100 - 60) / 2 = 20.
             c->resize(100, 30), c->CntType = 5, c->Align = 0, c->ValueLabWidth = 60;
             return c;
         },
         5, 20, 13, 0, 60},
    };
    for (const Case& c : cases) {
        auto control = c.make();
        control->Open();
        EXPECT_EQ(control->CntType, c.kind) << c.name;
        EXPECT_EQ(control->KnLeft, c.knLeft) << c.name;
        EXPECT_EQ(control->KnTop, c.knTop) << c.name;
        EXPECT_EQ(control->CapLeft, c.capLeft) << c.name;
        ASSERT_TRUE(control->LabP) << c.name;
        EXPECT_EQ(control->LabP->width(), c.labW) << c.name;
        // -999 marks that no value has been shown yet.
        EXPECT_EQ(control->nValue, -999) << c.name;
    }
    // Parameter 6 becomes an on/off LED on Open, so the Max of 5 is cut to 1.
    ParameterLAYM stereo;
    stereo.ParamType = 6;
    stereo.Max = 5;
    stereo.Open();
    EXPECT_EQ(stereo.CntType, ParameterControl::Led);
    EXPECT_EQ(stereo.Max, 1);
}

TEST(ParameterControl, StepsSkipValuesWithoutASourceAndReportByParameter) {
    struct Case {
        int64_t param, start, step, after;
        bool reported;
    };
    // Parameter 9 passes over values: 37 goes to 43, 127 to 129 and 132 to 252, and stepping down
    // from 43 lands on 43 again yet is reported. Parameter 98 wraps from 255 to 0, 5 counts
    // plainly, and 300 moves without a report. At Max the value stays and nothing is sent.
    const Case cases[] = {
        {9, 37, 1, 43, true},  {9, 43, -1, 43, true}, {9, 127, 1, 129, true}, {9, 132, 1, 252, true},
        {98, 255, 1, 0, true}, {5, 37, 1, 38, true},  {300, 4, 1, 5, false},  {9, 1000, 1, 1000, false},
    };
    for (const Case& c : cases) {
        for (bool grouped : {false, true}) {
            std::unique_ptr<ParameterControl> control =
                grouped ? std::unique_ptr<ParameterControl>(new ParameterLAYM)
                        : std::unique_ptr<ParameterControl>(new ParameterLAY);
            control->ParamType = c.param;
            control->Min = 0;
            control->Max = 1000;
            QSignalSpy changed(control.get(), &ParameterControl::ValueChanged);
            // Written directly so that only the step can raise the signal.
            control->mValue = c.start;
            control->Increment(c.step);
            EXPECT_EQ(control->mValue, c.after) << c.param << " from " << c.start;
            EXPECT_EQ(changed.count(), c.reported ? 1 : 0) << c.param << " from " << c.start;
        }
    }
    ParameterSTP inert;
    // For this kind the value still moves, but no report goes out.
    inert.CntType = 6;
    inert.Max = 10;
    QSignalSpy none(&inert, &ParameterControl::ValueChanged);
    inert.Increment(1);
    EXPECT_EQ(inert.mValue, 1);
    EXPECT_EQ(none.count(), 0);
}

TEST(ParameterControl, KnobDragsFollowTheKnobMode) {
    {
        // Confined to the block so that the linear mode is undone before the circular one is set.
        Prefs linear(0);
        struct Case {
            int64_t max;
            int dx, dy;
            int64_t value;
        };
        // Up and right raise the value; the step size follows Max.
        const Case cases[] = {
            {127, 3, -4, 57}, {59, 0, -4, 31}, {10, 0, -29, 6}, {10, 0, -30, 7}, {127, -5, 10, 35}};
        for (const Case& c : cases) {
            Control<ParameterLAY> k(150, 78, ParameterControl::Knob, 0, c.max);
            // Starts at 50, or at half of Max when that is less: 29 for 59 and 5 for 10.
            k.c.SetValue(std::min<int64_t>(50, c.max / 2));
            CanvasEvents::press(k.c, 75, 30);
            // With Max 127 a pixel is one step: 50 + 4 + 3 = 57, and 50 - 10 - 5 = 35. With 59
            // four pixels give two steps, 29 to 31. With 10 a step takes 15 pixels, so 29 pixels
            // give one and 30 give two.
            CanvasEvents::drag(k.c, 75 + c.dx, 30 + c.dy);
            EXPECT_EQ(k.c.mValue, c.value) << c.max << " " << c.dx << "," << c.dy;
        }
    }
    Prefs circular(1);
    Control<ParameterSTP> k(78, 78, ParameterControl::Knob, 0, 100);
    struct Case {
        int x, y;
        int64_t shown;
        int64_t value;
    };
    // Centre (39, 39): straight below is the gap; just left of it is Min, just right Max.
    const Case cases[] = {
        {37, 70, 50, 0}, {41, 70, 50, 100}, {39, 5, 50, 50}, {10, 60, 100, 100}, {70, 60, 0, 0}};
    // The pointer's angle sets the value: straight up gives 50, the middle of 0 to 100. The last
    // two points start from one end and cross to the other end's side, where the value holds and
    // does not jump over the gap.
    for (const Case& c : cases) {
        k.c.SetValue(c.shown);
        k.c.mValue = c.shown;
        CanvasEvents::press(k.c, 39, 20);
        CanvasEvents::drag(k.c, c.x, c.y);
        EXPECT_EQ(k.c.mValue, c.value) << c.x << "," << c.y;
    }
    // The value text under the knob opens the pop-up and never changes the value.
    k.c.mValue = 30;
    // y 66 lies in the label below the knob, so the drag that follows is not a turn.
    CanvasEvents::press(k.c, 39, 66);
    CanvasEvents::drag(k.c, 10, 10);
    CanvasEvents::release(k.c, 39, 70);
    EXPECT_EQ(k.c.mValue, 30);
    // Counts all presses on this knob, so the drags above opened nothing either.
    EXPECT_EQ(k.popped.count(), 1);
}

TEST(ParameterControl, SlidersFieldsAndLedsTurnThePointerIntoValues) {
    Control<ParameterSTP> h(361, 24, ParameterControl::SliderH, 0, 237, [](ParameterSTP& c) {
        c.Align = 1, c.SliderSize = 280, c.ValueLabWidth = 60, c.HasBevel = true;
    });
    struct Slide {
        int x;
        int64_t value;
    };
    // Track from x 81; one value per pixel after the 21-pixel end cap.
    for (const Slide s :
         {Slide{81 + 10, 0}, Slide{81 + 21, 0}, Slide{81 + 22, 1}, Slide{81 + 200, 179}, Slide{360, 237}}) {
        // The value is x - 81 - 21, held to 0 and 237: x 281 gives 179, x 91 would give -11 and
        // becomes 0, and x 360 would give 258 and becomes 237.
        CanvasEvents::press(h.c, 100, 5);
        CanvasEvents::drag(h.c, s.x, 5);
        h.c.SetValue(h.c.mValue); // the owner's echo
        CanvasEvents::release(h.c, s.x, 5);
        EXPECT_EQ(h.c.mValue, s.value) << s.x;
    }

    // Runs the same field gestures on the grouped control and on the single one, which differ here
    // only in Mouse_UP.
    for (bool grouped : {false, true}) {
        std::unique_ptr<ParameterControl> f = grouped ? std::unique_ptr<ParameterControl>(new ParameterLAYM)
                                                      : std::unique_ptr<ParameterControl>(new ParameterSTP);
        f->resize(80, 24);
        f->CntType = 5, f->Align = 1, f->ValueLabWidth = 40, f->Max = 100, f->ParamType = 150;
        f->Open();
        f->mValue = 10;
        QSignalSpy popped(f.get(), &ParameterControl::Pop_Cnt);
        QSignalSpy released(f.get(), &ParameterControl::Mouse_UP);
        // A click without movement asks for the pop-up and leaves the value alone; the five-pixel
        // drag below adds 5 to it.
        CanvasEvents::click(*f, 50, 8);
        EXPECT_EQ(popped.count(), 1);
        EXPECT_EQ(f->mValue, 10);
        CanvasEvents::press(*f, 50, 8);
        CanvasEvents::drag(*f, 55, 8);
        CanvasEvents::release(*f, 55, 8);
        EXPECT_EQ(f->mValue, 15);
        // The count covers the click as well, so that raised no Mouse_UP of its own.
        EXPECT_EQ(released.count(), grouped ? 1 : 0) << "only the grouped control reports the drag's end";
    }

    Control<ParameterLAY> led(81, 14, ParameterControl::Led, 0, 1, [](ParameterLAY& c) { c.Align = 1; });
    const int64_t left = led.c.KnLeft;
    CanvasEvents::click(led.c, int(left) + 2, 6);
    EXPECT_EQ(led.reports(), QList<int64_t>{1});
    CanvasEvents::press(led.c, int(left) + 2, 6);
    CanvasEvents::release(led.c, int(left) - 5, 6);
    EXPECT_TRUE(led.reports().isEmpty()) << "a release beside the LED toggles nothing";
    led.c.Align = 0;
    // Init works out the placement again for the new Align, and KnLeft is read afresh below.
    led.c.Init();
    CanvasEvents::click(led.c, int(led.c.KnLeft) + 30, 18);
    EXPECT_TRUE(led.reports().isEmpty()) << "a press right of the LED is not taken";
}

TEST(ParameterControl, WheelSearchesTextsOrStepsByControl) {
    Prefs prefs(0);
    // Only 2, 7 and 499 have a name.
    LabelFamilies::Scoped catalogue(LabelFamilies::kParameterName, LabelStubs::Parameter([](int64_t n) {
                                        return n == 2 || n == 7 || n == 499 ? QStringLiteral("P%1").arg(n)
                                                                            : QString();
                                    }));
    // Only multiples of 5 have a text, so the search has gaps to cross.
    LabelFamilies::Scoped texts(LabelFamilies::kEditedLayer,
                                LabelStubs::EditedLayer([](int64_t, int64_t, int64_t v) {
                                    return v % 5 == 0 ? QString::number(v) : QString();
                                }));
    struct Case {
        const char* name;
        std::function<ParameterControl*()> make;
        int64_t start;
        bool down;
        int64_t after;
    };
    // Owns the controls that the factories hand out as plain pointers, until the test ends.
    std::vector<std::unique_ptr<ParameterControl>> keep;
    // Domain decides what the wheel does: 99 looks for the next named parameter, 0 for the next
    // value with a text, and 3 steps by one.
    const auto lay = [&](int64_t domain, int64_t min, int64_t max) {
        auto* c = new ParameterLAY;
        c->Domain = domain, c->Min = min, c->Max = max, c->CntType = 0, c->ParamType = 20;
        keep.emplace_back(c);
        return c;
    };
    // Index -1 is a control on its own, which ignores the wheel; 2 is one of an array, which
    // steps.
    const auto stp = [&](int index) {
        auto* c = new ParameterSTP;
        c->Index = index, c->Min = 0, c->Max = 10, c->CntType = 5;
        keep.emplace_back(c);
        return c;
    };
    // From 499 the search passes 500 and goes round to 2. From 11 in a range of 1 to 12 it passes
    // 12, starts again at Min and stops at 5. Where no value from 1 to 4 has a text, the search
    // has to end and leave the value as it was.
    const Case cases[] = {
        {"chooser skips unnamed parameters", [&] { return lay(99, 0, 500); }, 2, true, 7},
        {"chooser wraps to 2 after 500", [&] { return lay(99, 0, 500); }, 500, true, 500},
        {"chooser from 499", [&] { return lay(99, 0, 500); }, 499, true, 2},
        {"chooser going down stops below 0", [&] { return lay(99, 0, 500); }, 1, false, 1},
        {"layer values with a text", [&] { return lay(0, 0, 12); }, 1, true, 5},
        {"layer values wrap to Min", [&] { return lay(0, 1, 12); }, 11, true, 5},
        {"no text in the range: nothing", [&] { return lay(0, 1, 4); }, 1, true, 1},
        {"plain steps", [&] { return lay(3, 0, 12); }, 4, false, 3},
        {"multi control in an array", [&] { return stp(2); }, 4, true, 5},
        {"single multi control ignores the wheel", [&] { return stp(-1); }, 4, true, 4},
    };
    for (const Case& c : cases) {
        ParameterControl* control = c.make();
        control->resize(100, 30);
        control->mValue = c.start;
        GridEvents::wheelAt(*control, 5, 5, c.down);
        EXPECT_EQ(control->mValue, c.after) << c.name;
    }
}

TEST(ParameterControl, ShownValuesNeverReportAndOnlyChosenOnesDo) {
    Control<ParameterSTP> stp(80, 24, ParameterControl::ValueField, 0, 10,
                              [](ParameterSTP& c) { c.Align = 1; });
    stp.c.PutValue(7);
    EXPECT_EQ(stp.reports(), QList<int64_t>{7});
    EXPECT_EQ(stp.c.mValue, 0) << "the owner's echo stores it";
    // Above Max 10, so the choice is dropped without a report.
    stp.c.PutValue(11);
    EXPECT_TRUE(stp.reports().isEmpty());
    stp.c.SetValue(-3);
    EXPECT_EQ(stp.c.mValue, -3);
    EXPECT_EQ(stp.c.nValue, -999) << "a value below Min is stored, not shown";
    stp.c.SetValue(4);
    EXPECT_EQ(stp.c.nValue, 4);

    Control<ParameterLAYM> laym(132, 78, ParameterControl::Knob, -96, 24,
                                [](ParameterLAYM& c) { c.ParamType = 76; });
    // Unlike the control above, this one stores the choice itself as well as reporting it.
    laym.c.PutValue(5);
    EXPECT_EQ(laym.c.mValue, 5);
    laym.c.setValue(-100);
    EXPECT_EQ(laym.c.mValue, -100);
    EXPECT_TRUE(laym.reports() == QList<int64_t>{5});
    laym.c.setValueQ(-100);
    laym.c.setValueQ(-100);
    EXPECT_EQ(laym.reports(), (QList<int64_t>{-100, -100})) << "ValueQ reports every write";
}

TEST(ParameterLAYM, GroupsMoveEveryLayerByTheSameOffset) {
    Control<ParameterLAYM> g(132, 78, ParameterControl::Knob, -96, 24,
                             [](ParameterLAYM& c) { c.ParamType = 76; });
    QSignalSpy groups(&g.c, &ParameterLAYM::GroupChanged);
    g.c.lmValue[0] = 0, g.c.lmValue[1] = -90, g.c.lmValue[2] = 20;
    g.c.mValue = 0;
    // Takes the layers' values and the present mValue as the base from which GroupChange measures.
    g.c.SetGroups();
    // At offset 10 the layers become 0 + 10, -90 + 10 and 20 + 10, the last held at 24. Offset 0
    // must bring back 20; working from the held 24 would give 14 and lose the spacing between the
    // layers.
    for (int64_t offset : {10, 0}) {
        g.c.mValue = offset;
        g.c.GroupChange();
    }
    ASSERT_EQ(groups.count(), 2);
    const auto first = groups[0][0].value<QVector<int64_t>>();
    const auto back = groups[1][0].value<QVector<int64_t>>();
    EXPECT_EQ(first.mid(0, 3), (QVector<int64_t>{10, -80, 24}));
    EXPECT_EQ(back.mid(0, 3), (QVector<int64_t>{0, -90, 20}));
}

TEST(ParameterLAYM, PrepareMixLoadsEachLayersValueAndRange) {
    auto program = std::make_shared<NQ1ProgClass>();
    for (int i = 0; i < 3; ++i)
        program->LAY_X[size_t(i)] = std::make_shared<LayerIntClass>();
    ScopedValue edit(Program_Banks_Module::NQ1EDIT[4], program);
    // Gives parameter 76 its own range and all others 0 to 127, so a different range in the
    // results comes from ParameterLAYM itself.
    ScopedValue range(ParameterLAYM::CatalogueRange, [](int64_t n) {
        return n == 76 ? std::pair<int64_t, int64_t>{-96, 24} : std::pair<int64_t, int64_t>{0, 127};
    });
    const auto layer = [&](int i) -> std::array<int64_t, LayerIntClass::kParameters>& {
        return program->LAY_X[size_t(i)]->DAT_L;
    };
    layer(0)[76] = -96, layer(1)[76] = 0, layer(2)[76] = 24;
    layer(0)[7] = 3, layer(1)[7] = 0, layer(2)[7] = 12;
    layer(0)[2] = 5, layer(2)[2] = -7;
    layer(0)[218] = 9, layer(2)[218] = 11;
    // Aux 1: layer 1 has no effects of its own; layers 0 and 2 do, in dB.
    layer(0)[280] = 1, layer(1)[280] = 0, layer(2)[280] = 1;
    layer(0)[278] = 100, layer(1)[278] = 55, layer(2)[278] = 90;
    struct Case {
        int64_t param;
        int lastLayer;
        std::array<int64_t, 3> loaded;
        int64_t min, max;
        int64_t kind;
    };
    // Parameters 2 and 218 replace the catalogue's range with their own and become value fields.
    // For 278 layer 1 is skipped, because its 280 is 0, and the range goes to 120. Parameter 93
    // loads no layer, and a last layer of -1 loads none either but still sets the range.
    const Case cases[] = {
        {76, 2, {-96, 0, 24}, -96, 24, ParameterControl::Knob},
        {2, 2, {5, 0, -7}, -116, 139, ParameterControl::ValueField},
        {218, 2, {9, 0, 11}, -140, 115, ParameterControl::ValueField},
        {278, 2, {100, -1, 90}, 0, 120, ParameterControl::Knob},
        {93, 2, {-1, -1, -1}, 0, 127, ParameterControl::Knob},
        {76, -1, {-1, -1, -1}, -96, 24, ParameterControl::Knob},
    };
    for (const Case& c : cases) {
        ParameterLAYM g;
        g.resize(132, 78);
        g.ParamType = c.param;
        // -1 marks the layers that PrepareMix left alone.
        g.lmValue.fill(-1);
        g.PrepareMix(4, c.lastLayer);
        EXPECT_EQ((std::array<int64_t, 3>{g.lmValue[0], g.lmValue[1], g.lmValue[2]}), c.loaded) << c.param;
        EXPECT_EQ(g.Min, c.min) << c.param;
        EXPECT_EQ(g.Max, c.max) << c.param;
        EXPECT_EQ(g.CntType, c.kind) << c.param;
        EXPECT_EQ(g.nValue, -999);
    }
    ParameterLAYM outside;
    outside.ParamType = 76;
    outside.PrepareMix(16, 40); // refused quietly: no program 16
    // Asks for layers far past the three filled in; the third is still loaded.
    outside.PrepareMix(4, 40);
    EXPECT_EQ(outside.lmValue[2], 24);
}

TEST(ParameterControl, PopUpOpensBesideTheControlAndReturnsThroughPutValue) {
    QWidget host;
    host.resize(300, 200);
    auto* control = new ParameterLAY(&host);
    control->setGeometry(20, 30, 150, 78);
    control->CntType = ParameterControl::Knob;
    control->ValueLabWidth = 100;
    control->ParamType = 291; // aux level type: the list needs no other texts
    control->Max = 100;
    host.show();
    QSignalSpy changed(control, &ParameterControl::ValueChanged);
    control->PopCnt();
    CntCnt* popup = CntCnt::ifOpen();
    ASSERT_TRUE(popup);
    // The pop-up is placed in screen coordinates, so the offset (40, 0) inside the control is
    // mapped first.
    EXPECT_EQ(popup->geometry(), QRect(control->mapToGlobal(QPoint(40, 0)), QSize(140, 20)));
    QTest::keyClicks(popup->Combo()->lineEdit(), "42");
    QTest::keyClick(popup->Combo()->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<int64_t>(), 42);
    EXPECT_EQ(control->mValue, 42);
    // Carries out the deletions queued so far, so that the ifOpen check below is about the LED's
    // attempt and not the pop-up just used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    control->CntType = ParameterControl::Led;
    control->PopCnt();
    EXPECT_FALSE(CntCnt::ifOpen()) << "an LED has no pop-up";
}

TEST(ParameterControl, GalleryShowsEveryKind) {
    QWidget panel;
    panel.resize(560, 200);
    panel.setAutoFillBackground(true);
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0x22, 0x26));
    panel.setPalette(palette);
    auto* slider = new ParameterSTP(&panel);
    slider->setGeometry(0, 0, 361, 24);
    slider->CntType = 2, slider->Align = 1, slider->SliderSize = 280, slider->ValueLabWidth = 60;
    slider->HasBevel = true, slider->Max = 127, slider->setCaption("Tempo");
    auto* start = new ParameterSTP(&panel);
    start->setGeometry(370, 0, 80, 24);
    start->CntType = 5, start->Align = 1, start->ValueLabWidth = 40, start->HasBevel = true, start->Max = 16;
    start->setCaption("Start");
    auto* level = new ParameterLAYM(&panel);
    level->setGeometry(4, 30, 132, 78);
    // No CntType is given: parameter 76 makes it a knob by itself.
    level->ParamType = 76, level->Min = -96, level->Max = 24;
    auto* box = new ParameterLAY(&panel);
    box->setGeometry(150, 30, 171, 19);
    box->CntType = 0, box->Align = 1, box->ValueLabWidth = 130, box->Max = 999;
    auto* chooser = new ParameterLAY(&panel);
    chooser->setGeometry(150, 60, 130, 19);
    chooser->CntType = 0, chooser->Align = 2, chooser->ValueLabWidth = 130, chooser->Max = 500;
    auto* led = new ParameterLAY(&panel);
    led->setGeometry(330, 30, 81, 14);
    led->CntType = 1, led->Align = 1, led->HasCaption = true, led->caption = "Stereo";
    auto* vertical = new ParameterSTP(&panel);
    vertical->setGeometry(470, 30, 60, 160);
    vertical->CntType = 4, vertical->ValueLabWidth = 50, vertical->HasBevel = true, vertical->Max = 100;
    vertical->setCaption("Depth");
    panel.show();
    // No owner supplies texts here, so the labels are written by hand.
    slider->SetValue(64), slider->ValueLabel = "64";
    start->SetValue(3), start->ValueLabel = "3";
    level->SetValue(0), level->ValueLabel = "0 dB";
    box->ValueLabel = "Piano", box->SetValue(12);
    chooser->ValueLabel = "Level", chooser->SetValue(76);
    led->SetValue(1);
    vertical->SetValue(75), vertical->ValueLabel = "75";
    const QImage image = Gallery::Render(panel, QStringLiteral("ParameterControlKinds"));
    ExpectNoTextCut(&panel);
    EXPECT_EQ(image.size(), QSize(560, 200));
    // 0 lies 96 of 120 steps above Min; 232 / 5.3 is 43.77, cut down to 43.
    EXPECT_EQ(level->KnobIndex, 43) << "0 of -96..24 is frame trunc(232 / 5.3)";
    EXPECT_EQ(level->KnLeft, 41);
}

TEST(ParameterControl, WheelReadsTheLayerTextsOfTheChannelBeingEdited) {
    Prefs prefs(0);
    // Takes the edited-layer source away, so the control has to fall back on the per-channel one
    // with CUR_CHANNEL.
    LabelFamilies::Scoped unset(LabelFamilies::kEditedLayer, nullptr);
    ScopedValue channel(Declaration_Module::CUR_CHANNEL, 3);
    LabelFamilies::Scoped labels(
        LabelFamilies::kLayer, LabelStubs::Layer([](int64_t ch, int64_t layer, int64_t, int64_t v) {
            return ch == 3 && layer == 2 && v == 9 ? QStringLiteral("nine") : QString();
        }));
    ParameterLAY control;
    control.resize(100, 30);
    // Index names the layer, 2. From 4 the values 5 to 8 have no text, so one notch goes straight
    // to 9.
    control.Index = 2, control.Domain = 0, control.Max = 20, control.ParamType = 20, control.mValue = 4;
    GridEvents::wheelAt(control, 5, 5, true);
    EXPECT_EQ(control.mValue, 9);
}
