/*
 * Exercises VtXVirFXMCont, the control behind the fields of an effect-modulation row. A gesture is
 * checked against the field's range and stepping rules, stored in mValue and reported to the owner
 * registered for the control's domain; drawing then records the shown value in nValue. Recorder
 * writes those reports down as text for controls driven directly, while the ModulationPage fixture
 * runs whole rows through a VtxPageHost over a model that stores and returns values. Owners, label
 * families, catalogue functions and preferences are global, so they are replaced for a limited
 * scope and must be in place before the control acts.
 */
#include "ui/widgets/virtual/VtXVirFXMCont.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/LabelStubs.h"
#include "support/ScopedValue.h"
#include "support/VtxModelOwner.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/virtual/VtxOwners.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

// Readable failures.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using VtxOwners::kAnyGroup;
using VtxOwners::Key;

// Records what an owner is told, as text: "changed a/b/index e<code> =value".
class Recorder : public VtxOwner {
public:
    QStringList calls;
    std::map<int64_t, int64_t> store; // what ReadValue answers, by index
    // Channel, layer and index identify the addressed parameter, so a report that went to the
    // wrong place differs in its text.
    static QString ctx(const VtxCall& c) {
        return QStringLiteral("%1/%2/%3").arg(c.channel).arg(c.layer).arg(c.xIndex);
    }
    void ValueChanged(const VtxCall& c, int64_t value, bool) override {
        calls << QStringLiteral("changed %1 e%2 =%3").arg(ctx(c)).arg(c.exception).arg(value);
    }
    void ShowMenu(const VtxCall& c, int64_t value, int64_t dx, int64_t dy) override {
        calls << QStringLiteral("menu %1 =%2 @%3,%4").arg(ctx(c)).arg(value).arg(dx).arg(dy);
    }
    void RightClick(const VtxCall& c) override { calls << QStringLiteral("right %1").arg(ctx(c)); }
    void MouseUp(const VtxCall& c, int64_t value) override {
        calls << QStringLiteral("up %1 =%2").arg(ctx(c)).arg(value);
    }
    // An index that is not in store answers nullopt, which tells the control that there is no
    // value; a stored 0 remains a real value.
    std::optional<int64_t> ReadValue(const VtxCall& c) override {
        const auto it = store.find(c.xIndex);
        if (it == store.end())
            return std::nullopt;
        return it->second;
    }
    // Swapping with an empty list leaves calls cleared, so each check covers just what happened
    // since the last one.
    QStringList take() {
        QStringList out;
        out.swap(calls);
        return out;
    }
};

// One field of a modulation row as the effect-modulation page builds it.
std::unique_ptr<VtXVirFXMCont> RowField(int field, int row) {
    struct Layout {
        int left, top, w, h;
        const char* caption;
        int min, max, kind, labelWidth, align;
        bool bevel;
    };
    // Ordered as box, parameter, adjust, source and depth. The position matters: InitParams below
    // gets 501 plus this index as the field number, so adjust is 503 and depth is 505, the numbers
    // on which range and exception rules depend.
    static const Layout kFields[5] = {
        {16, 24, 180, 24, "", -1, -1, 0, 180, 1, true},
        {16, 56, 120, 36, "Parameter", 0, 2, 0, 120, 0, true},
        {276, 10, 70, 80, "Adjust", 0, 2, 3, 100, 1, false},
        {146, 56, 120, 36, "Source", 0, 255, 0, 120, 0, true},
        {348, 10, 70, 80, "Depth", 0, 2, 3, 100, 1, false},
    };
    const Layout& f = kFields[field];
    auto c = std::make_unique<VtXVirFXMCont>();
    // Rows are 100 pixels apart: the box of row 3 has its top at 24 + 300 = 324.
    c->InitBounds(f.left, f.top + 100 * row, f.w, f.h, field == 0, 2);
    // The row becomes xIndex and is the same for all five fields, so the field number has to tell
    // them apart. Domain type 703 sends the reports to the EffectFunctions owner.
    c->InitParams(row, QString::fromLatin1(f.caption), 703, f.min, f.max, 0, 5555, 0, 501 + field, 7, 1111);
    c->InitApear(f.kind, f.labelWidth, f.align, f.bevel, true, 0);
    return c;
}

// A knob of the given range, linear or round by the preference.
std::unique_ptr<VtXVirFXMCont> Knob(int64_t min, int64_t max, int64_t domain = 703) {
    auto c = std::make_unique<VtXVirFXMCont>();
    c->InitBounds(0, 0, 70, 80, true, 2);
    c->InitParams(4, QStringLiteral("Depth"), domain, min, max, 0, 5555, 0, 505, 7, 1111);
    c->InitApear(3, 100, 1, false, true, 0);
    return c;
}

// The initializer list copies the array before the body changes it. Slot 0 is the wheel's sign,
// where -1 reverses it; slot 2 selects linear (0) or round (1) knob dragging.
struct Prefs {
    explicit Prefs(int knobMode, int wheel = 1) : saved(Win_Manage_Module::Pref_Control) {
        Win_Manage_Module::Pref_Control[0] = wheel;
        Win_Manage_Module::Pref_Control[2] = knobMode;
    }
    ScopedValue<std::array<int, 11>> saved;
};

} // namespace

TEST(VtXVirFXMCont, DepthFieldsTakeTheirOwnRangesByParameterType) {
    // The range given is replaced just for field 505, according to display and unit type: 49/0
    // turns 0..2 into -104..104, while field 503 with the same types keeps 0..2. For 90/26 the
    // upper end becomes 78 and the lower end is kept, so -5..2 becomes -5..78.
    const struct {
        int64_t field, display, unit, a, b, min, max;
    } cases[] = {
        {505, 49, 0, 0, 2, -104, 104}, {505, 47, 2, 0, 2, -127, 127}, {505, 90, 26, 0, 2, 0, 78},
        {505, 90, 26, -5, 2, -5, 78},  {505, 2, 2, 0, 2, 0, 2},       {503, 49, 0, 0, 2, 0, 2},
    };
    for (const auto& c : cases) {
        VtXVirFXMCont control;
        // Field, display and unit type have to be set before SET_MinMax, which consults them when
        // it is called.
        control.Param_FXM = c.field;
        control.Display_Type_FXM = c.display;
        control.Unit_type_FXM = c.unit;
        control.SET_MinMax(c.a, c.b);
        EXPECT_EQ(control.Min, c.min) << c.field << " " << c.display << "/" << c.unit;
        EXPECT_EQ(control.Max, c.max) << c.field << " " << c.display << "/" << c.unit;
    }
    // The shared names and this kind's names are one field.
    VtXVirFXMCont control;
    control.Param_FXM = 503;
    EXPECT_EQ(control.Param, 503);
}

TEST(VtXVirFXMCont, ModulationRowsAreSetUpAsThePageBuildsThem) {
    const auto box = RowField(0, 3);
    EXPECT_EQ(box->CapLeft, 90);
    EXPECT_EQ(box->Top, 324);
    EXPECT_EQ(box->LabP->width(), 180);
    EXPECT_EQ(box->LabP->height(), 18);
    const auto depth = RowField(4, 3);
    // This is the position before anything is drawn. FaceAtKeyValues reads 12 for a knob of the
    // same size once SetValue has painted it.
    EXPECT_EQ(depth->KnLeft, 10);
    EXPECT_EQ(depth->CapLeft, 22);
    EXPECT_EQ(depth->Range, 2.0f);
    // -999 marks that no value has been shown yet, so the first SetValue draws whatever value it
    // gets.
    EXPECT_EQ(depth->nValue, -999);
    EXPECT_EQ(depth->LayParCaptionColor, 0xFFCBCBCBu);

    VtXVirFXMCont led;
    led.InitBounds(0, 0, 60, 40, true, 1);
    // The range goes in as 0..5 and InitApear cuts it to 0..1 for the LED kind, because an LED
    // knows two states. InitParams therefore has to come first.
    led.InitParams(0, QStringLiteral("On"), 703, 0, 5, 0, 5555, 0, 0, 7, 1111);
    led.InitApear(1, 40, 0, false, true, 0);
    EXPECT_EQ(led.Max, 1);
}

TEST(VtXVirFXMCont, ChangesAndMenusGoToTheDomainOwnerWithTheExceptionCode) {
    Recorder fx, rack, table;
    VtxOwners::ScopedOwner o1(Key{VtxOwners::Domain::EffectFunctions, kAnyGroup}, &fx),
        o2(Key{VtxOwners::Domain::EffectRack, kAnyGroup}, &rack),
        o3(Key{VtxOwners::Domain::ControlMap, kAnyGroup}, &table);
    QStringList asked;
    const auto exceptions = [&](QString kind) {
        return [&asked, kind](int64_t d, int64_t u, int64_t lo, int64_t hi, int64_t v) {
            asked << QStringLiteral("%1 %2/%3 %4..%5 =%6").arg(kind).arg(d).arg(u).arg(lo).arg(hi).arg(v);
            return kind == "depth" ? int64_t(1051) : int64_t(1050);
        };
    };
    ScopedValue depthCodes(VtxOwners::EffectCatalogue.FXMOD_Exceptions_Depth, exceptions("depth"));
    ScopedValue adjustCodes(VtxOwners::EffectCatalogue.FXMOD_Exceptions_Adjust, exceptions("adjust"));

    auto depth = RowField(4, 2);
    depth->Display_Type_FXM = 49;
    depth->Unit_type_FXM = 0;
    depth->MFX_SetParam_D(0, 0); // no catalogue: the binding stays as it was
    depth->SetMinMax(0, 2);      // the depth range of this type
    // One above the widened range of -104..104, so it is refused. It appears neither among the
    // reports nor in asked, so the exception function is consulted for accepted values only.
    depth->PutValue(0, 0, 105);
    depth->PutValue(0, 0, 104);
    auto adjust = RowField(2, 2);
    adjust->Display_Type_FXM = 49;
    adjust->PutValue(0, 0, 3);
    adjust->PutValue(0, 0, 2);
    auto source = RowField(3, 2);
    source->PutValue(0, 0, 7);
    // The code returned by the exception function travels in the report. The source field has no
    // such function and reports e0.
    EXPECT_EQ(fx.take(),
              (QStringList{"changed 0/0/2 e1051 =104", "changed 0/0/2 e1050 =2", "changed 0/0/2 e0 =7"}));
    EXPECT_EQ(asked, (QStringList{"depth 49/0 -104..104 =104", "adjust 49/0 0..2 =2"}));

    VtXVirFXMCont rackControl;
    // InitFXR binds to rack box 3 and parameter 12, and the report goes to the EffectRack owner
    // with index 12.
    rackControl.InitFXR(3, 12, 70, 80);
    rackControl.InitBounds(0, 0, 70, 80, true, 0);
    rackControl.SET_MinMax(0, 127);
    rackControl.PutValue(0, 0, 9);
    EXPECT_EQ(rack.take(), QStringList{"changed 0/0/12 e0 =9"});
    EXPECT_EQ(rackControl.BoxNo, 3);

    VtXVirFXMCont entry;
    entry.InitParams(230, QString(), 799, -8192, 8191, 0, 5555, 0, 0, 0, 1111);
    // The first argument is the channel and comes back as the leading 5 of the report. A negative
    // value is accepted here because the range starts at -8192.
    entry.PutValue(5, 0, -3);
    EXPECT_EQ(table.take(), QStringList{"changed 5/0/230 e0 =-3"});

    // A value box asks for its menu below the pointer's box corner.
    auto parameter = RowField(1, 2);
    parameter->width = 120;
    parameter->Show_Menu(0, 0, 10, 4);
    // The offsets lead from the pointer to the lower left corner of the value box: 10 pixels back
    // to the left edge, and 18 - 4 = 14 down to the bottom of the 18-pixel label.
    EXPECT_EQ(fx.take(), QStringList{"menu 0/0/2 =0 @-10,14"});
}

TEST(VtXVirFXMCont, StepsThatAreNotReportedLeaveTheValueAlone) {
    Recorder fx, layer, organ, common, table;
    VtxOwners::ScopedOwner o1(Key{VtxOwners::Domain::EffectFunctions, kAnyGroup}, &fx),
        o2(Key{VtxOwners::Domain::Layer, kAnyGroup}, &layer),
        o3(Key{VtxOwners::Domain::Organ, kAnyGroup}, &organ),
        o4(Key{VtxOwners::Domain::ProgramCommon, kAnyGroup}, &common),
        o5(Key{VtxOwners::Domain::ControlMap, kAnyGroup}, &table);
    // Layer labels exist for even values only; the program-common step test uses the same rule.
    LabelFamilies::Scoped labels(LabelFamilies::kLayer,
                                 LabelStubs::Layer([](int64_t, int64_t, int64_t, int64_t v) {
                                     return v % 2 == 0 ? QString::number(v) : QString();
                                 }));
    // Plain steps that would leave the range are dropped whole: 7 + 5 = 12 exceeds 10, so 7 stays.
    // For layer parameter 9 the search goes on until a value has a label, from 4 past 5 to 6; from
    // 8 in 0..9 nothing follows and the value stays. Organ parameter 9 has no values 38 to 42, so
    // 37 steps to 43 and back; parameter 98 jumps from 252 to 132.
    const struct {
        const char* what;
        int64_t domainType, domain, index, min, max, start, step;
        int64_t value;
        QStringList reported;
    } cases[] = {
        {"a plain step", 703, 0, 4, 0, 10, 5, 1, 6, {"changed 0/0/4 e0 =6"}},
        {"past the top", 703, 0, 4, 0, 10, 10, 1, 10, {}},
        {"five with three left is dropped whole", 703, 0, 4, 0, 10, 7, 5, 7, {}},
        {"control-map entries are not stepped", 799, 0, 230, 0, 10, 5, 1, 5, {}},
        {"layer parameter 300 is not stepped", 709, 0, 300, 0, 10, 5, 1, 5, {}},
        {"an unlabelled layer value is skipped", 709, 0, 9, 0, 10, 4, 1, 6, {"changed 0/0/9 e0 =6"}},
        {"skipping down", 709, 0, 9, 0, 10, 4, -1, 2, {"changed 0/0/9 e0 =2"}},
        {"no label left in the range", 709, 0, 9, 0, 9, 8, 1, 8, {}},
        {"other layer parameters step plainly", 709, 0, 10, 0, 10, 4, 1, 5, {"changed 0/0/10 e0 =5"}},
        {"organ gap up", 707, 0, 9, 0, 255, 37, 1, 43, {"changed 0/0/9 e0 =43"}},
        {"organ gap down", 707, 0, 9, 0, 255, 43, -1, 37, {"changed 0/0/9 e0 =37"}},
        {"organ gap 133..251 down", 707, 0, 98, 0, 255, 252, -1, 132, {"changed 0/0/98 e0 =132"}},
        {"common 90 skips on its sub-domain", 701, 1, 90, 0, 10, 6, 1, 6, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VtXVirFXMCont control;
        control.InitParams(c.index, QString(), c.domainType, c.min, c.max, c.domain, 5555, 0, 0, 0, 1111);
        control.mValue = c.start;
        control.Increment(0, 0, c.step);
        EXPECT_EQ(control.mValue, c.value);
        // The records of all five owners are joined, so a report to the wrong owner or a second
        // report fails the case as surely as a missing one.
        QStringList all = fx.take() + layer.take() + organ.take() + common.take() + table.take();
        EXPECT_EQ(all, c.reported);
    }
}

TEST(VtXVirFXMCont, WheelKeysAndTogglesAreConsumedAndKeepToTheRange) {
    Recorder fx;
    VtxOwners::ScopedOwner owner(Key{VtxOwners::Domain::EffectFunctions, kAnyGroup}, &fx);
    Prefs prefs(0, -1);
    auto knob = Knob(0, 10);
    knob->mValue = 5;
    EXPECT_TRUE(knob->EH_MouseWheel(0, 0, 0, 0, 1)); // reversed: down lowers
    EXPECT_EQ(knob->mValue, 4);
    knob->mValue = 0;
    EXPECT_TRUE(knob->EH_MouseWheel(0, 0, 0, 0, 1)); // taken even at the end
    EXPECT_EQ(knob->mValue, 0);
    // With the reversed wheel, -1 would raise the value to 1. Parameter type 567 blocks the step,
    // yet the event still counts as consumed.
    knob->ParamType = 567;
    EXPECT_TRUE(knob->EH_MouseWheel(0, 0, 0, 0, -1));
    EXPECT_EQ(knob->mValue, 0);
    knob->ParamType = -1;
    EXPECT_TRUE(knob->EH_MouseWheel(0, 0, 0, 0, -1));
    EXPECT_EQ(knob->mValue, 1);
    knob->Increase(0, 0, 1); // Increase refuses this parameter type
    EXPECT_EQ(knob->mValue, 1);
    {
        ScopedValue ready(New_ProgramModule::ACT_READY, false);
        // While ACT_READY is false the right arrow is taken but does not step; once it is true,
        // the same key raises 1 to 2.
        EXPECT_TRUE(knob->EH_KeyDown(0, 0, QString(QChar(29))));
        EXPECT_EQ(knob->mValue, 1);
    }
    ScopedValue ready(New_ProgramModule::ACT_READY, true);
    EXPECT_TRUE(knob->EH_KeyDown(0, 0, QString(QChar(29))));
    EXPECT_TRUE(knob->EH_KeyDown(0, 0, QStringLiteral("a")));
    EXPECT_EQ(knob->mValue, 2);
    EXPECT_FALSE(knob->ToggleValue(0, 0));
    // The three reports are the wheel steps 5 to 4 and 0 to 1 and the arrow step 1 to 2. Neither
    // the letter key nor ToggleValue adds one.
    EXPECT_EQ(fx.take().size(), 3);

    // The layer-parameter chooser steps over numbers without a catalogue label.
    LabelFamilies::Scoped catalogue(LabelFamilies::kCatalogueLabel, LabelStubs::Parameter([](int64_t n) {
                                        return n == 7 || n == 500 ? QStringLiteral("x") : QString();
                                    }));
    VtXVirFXMCont chooser;
    // Domain 99 makes this control a chooser whose steps go to the next number with a label, from
    // 3 past 4, 5 and 6 to 7. The wheel preference is still -1 here, yet +1 searches upward.
    chooser.InitParams(0, QString(), 703, 0, 500, 99, 5555, 0, 0, 0, 1111);
    chooser.mValue = 3;
    chooser.Increase(0, 0, 1);
    EXPECT_EQ(chooser.mValue, 7);
    chooser.Increase(0, 0, 0); // no direction: no search
    chooser.mValue = 8;
    chooser.Increase(0, 0, -1);
    EXPECT_EQ(chooser.mValue, 7);
    chooser.mValue = 500;
    chooser.Increase(0, 0, 1); // nothing beyond the catalogue
    EXPECT_EQ(chooser.mValue, 500);
}

TEST(VtXVirFXMCont, KnobDragFollowsThePointerByTheRangesSteps) {
    Recorder fx;
    VtxOwners::ScopedOwner owner(Key{VtxOwners::Domain::EffectFunctions, kAnyGroup}, &fx);
    // In linear mode small ranges need more pixels a step: 15 for 0..2, two for 0..40, one for
    // 0..127. Each axis is divided on its own, so three right and three up over 0..40 give 1 + 1 =
    // 2, not 6 / 2 = 3. In round mode (60, 20) lies 204 degrees into the 290 degree sweep, and 204
    // x 127 / 290 = 89.3 is cut to 89.
    const struct {
        const char* what;
        int mode;
        int64_t min, max, start;
        QPoint press;
        std::vector<QPoint> drags;
        QStringList values;
    } cases[] = {
        {"linear 0..127: one step a pixel", 0, 0, 127, 0, {35, 40}, {{35, 30}}, {"10"}},
        {"linear 0..2: 14 pixels are not a step", 0, 0, 2, 0, {35, 40}, {{35, 26}}, {}},
        {"linear 0..2: 15 are", 0, 0, 2, 0, {35, 40}, {{35, 25}}, {"1"}},
        {"linear 0..40: two pixels a step", 0, 0, 40, 0, {35, 40}, {{35, 36}}, {"2"}},
        {"linear -104..104", 0, -104, 104, 0, {35, 40}, {{35, 39}}, {"1"}},
        {"linear: each axis cut on its own", 0, 0, 40, 0, {35, 40}, {{38, 37}}, {"2"}},
        {"round: left, up, right",
         1,
         0,
         127,
         0,
         {35, 40},
         {{10, 35}, {35, 10}, {60, 35}},
         {"24", "63", "102"}},
        {"round: no jump from the top across the gap", 1, 0, 127, 127, {35, 40}, {{5, 65}}, {}},
        {"round: from the top it follows past half-way", 1, 0, 127, 127, {35, 40}, {{60, 20}}, {"89"}},
        {"round: a range starting below zero", 1, -104, 104, -104, {35, 40}, {{35, 10}}, {"0"}},
        {"value text press drags nothing", 0, 0, 127, 0, {35, 66}, {{35, 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs prefs(c.mode);
        auto knob = Knob(c.min, c.max);
        knob->mValue = c.start;
        // The start value counts as already shown, as it would be on a painted page.
        knob->nValue = c.start;
        ASSERT_TRUE(knob->EH_MouseDown(0, 0, c.press.x(), c.press.y()));
        for (const QPoint p : c.drags) {
            knob->EH_MouseDrag(0, 0, p.x(), p.y());
            knob->nValue = knob->mValue; // the page shows each value
        }
        knob->EH_MouseUp(0, 0, 35, 40);
        QStringList values;
        for (const QString& call : fx.take())
            values << call.section('=', 1);
        EXPECT_EQ(values, c.values);
    }
}

// Enter, Return and a click on the value text open the value-entry pop-up of
// a parameter control; a modulation field offers none.
TEST(VtXVirFXMCont, NoValueEntryPopUp) {
    // Counts the requests for a pop-up and opens nothing.
    struct Entry : VtxValueEntry {
        int shown = 0;
        void Show(VtXVirPRGCont&, int64_t, int64_t, int64_t, int, int, int, bool) override { ++shown; }
    } entry;
    ScopedValue<VtxValueEntry*> bound(VtxOwners::ValueEntry, &entry);
    ScopedValue ready(VtXVirPRGCont::ActiveReady, true);
    Recorder fx;
    VtxOwners::ScopedOwner owner(Key{VtxOwners::Domain::EffectFunctions, kAnyGroup}, &fx);
    // Takes the base class, so both controls go through exactly the same set-up and gestures and
    // differ in their own behaviour alone. Return, Enter and the click each ask once, which makes
    // three for the plain control.
    const auto popUps = [](VtXVirPRGCont& c) {
        c.InitBounds(100, 50, 120, 36, true, 2);
        c.InitParams(2, QStringLiteral("Mode"), 703, 0, 10, 0, 5555, 0, 0, 7, 1111);
        c.InitApear(5, 120, 0, true, true, 0);
        c.mValue = 4;
        c.EH_KeyDown(0, 0, QString(QChar(13)));
        c.EH_KeyDown(0, 0, QString(QChar(3)));
        c.EH_MouseDown(0, 0, 100 + 30, 50 + 20); // a click without movement
        c.EH_MouseUp(0, 0, 100 + 30, 50 + 20);
    };
    VtXVirPRGCont plain;
    popUps(plain);
    EXPECT_EQ(entry.shown, 3);
    entry.shown = 0;
    VtXVirFXMCont field;
    popUps(field);
    EXPECT_EQ(entry.shown, 0);
    EXPECT_EQ(field.mValue, 4);
}

TEST(VtXVirFXMCont, LabelButtonLedAndPictureButtonGestures) {
    Recorder fx, layer;
    VtxOwners::ScopedOwner o1(Key{VtxOwners::Domain::EffectFunctions, kAnyGroup}, &fx),
        o2(Key{VtxOwners::Domain::Layer, kAnyGroup}, &layer);
    VtXVirFXMCont button;
    button.InitBounds(100, 50, 120, 36, true, 2);
    button.InitParams(2, QStringLiteral("Mode"), 703, 0, 10, 0, 5555, 0, 0, 7, 1111);
    button.InitApear(5, 120, 0, true, true, 0);
    button.mValue = 4;
    ASSERT_TRUE(button.EH_MouseDown(0, 0, 100 + 30, 50 + 20));
    // One pixel to the right raises 4 to 5 and the way back lowers it to 4, each with its report.
    // Having moved at all makes this a drag, so its release reports "up" and is not treated as a
    // click.
    button.EH_MouseDrag(0, 0, 100 + 31, 50 + 20);
    button.EH_MouseDrag(0, 0, 100 + 30, 50 + 20); // back at the press: still a drag
    button.EH_MouseUp(0, 0, 100 + 30, 50 + 20);
    EXPECT_EQ(fx.take(), (QStringList{"changed 0/0/2 e0 =5", "changed 0/0/2 e0 =4", "up 0/0/2 =4"}));
    // A click without movement asks for the pop-up, which this control does not offer.
    ASSERT_TRUE(button.EH_MouseDown(0, 0, 100 + 30, 50 + 20));
    button.EH_MouseUp(0, 0, 100 + 30, 50 + 20);
    EXPECT_TRUE(fx.take().isEmpty());
    {
        ScopedValue contextual(VtXVirPRGCont::ContextualPress, true);
        EXPECT_FALSE(button.EH_MouseDown(0, 0, 100 + 5, 50 + 5));
        // The earlier press at offset 30 is kept; the contextual click at offset 5 is reported to
        // the owner without becoming the start of a gesture.
        EXPECT_EQ(button.Cur_X, 30);
        EXPECT_EQ(fx.take(), QStringList{"right 0/0/2"});
    }

    VtXVirFXMCont led;
    led.InitBounds(0, 0, 60, 40, true, 1);
    led.InitParams(1, QStringLiteral("On"), 703, 0, 1, 0, 5555, 0, 0, 7, 1111);
    led.InitApear(1, 40, 1, false, true, 0);
    ASSERT_TRUE(led.EH_MouseDown(0, 0, led.KnLeft + 5, led.KnTop + 5));
    // An LED switches on release, and only if the pointer is still over it. Offset 20 is one
    // column too far; 19 across and 12 down is the last corner that counts.
    led.EH_MouseUp(0, 0, led.KnLeft + 20, led.KnTop + 5);
    EXPECT_TRUE(fx.take().isEmpty());
    ASSERT_TRUE(led.EH_MouseDown(0, 0, led.KnLeft + 5, led.KnTop + 5));
    led.EH_MouseUp(0, 0, led.KnLeft + 19, led.KnTop + 12);
    EXPECT_EQ(fx.take(), QStringList{"changed 0/0/1 e0 =1"});

    VtXVirFXMCont route;
    route.InitBounds(0, 0, 44, 16, true, 0);
    route.InitParams(2, QString(), 709, 0, 2, 0, 5555, 0, 0, 0, 1111);
    route.InitApear(11, 44, 0, false, false, 0);
    // Each click moves one value on and wraps after the maximum, giving 1, 2 and then 0 in the
    // range 0..2.
    for (const int64_t expected : {1, 2, 0}) {
        ASSERT_TRUE(route.EH_MouseDown(0, 0, 10, 8));
        route.EH_MouseUp(0, 0, 10, 8);
        EXPECT_EQ(route.mValue, expected);
    }
    ASSERT_TRUE(route.EH_MouseDown(0, 0, 10, 8));
    route.EH_MouseUp(0, 0, 60, 8); // released outside: no change
    EXPECT_EQ(route.mValue, 0);
    // Three reports for the three completed clicks; the one released at x 60, beyond the width of
    // 44, adds none.
    EXPECT_EQ(layer.take().size(), 3);
}

TEST(VtXVirFXMCont, ValueTextComesFromTheRowsTextAndIsShownOncePerValue) {
    Recorder fx;
    VtxOwners::ScopedOwner owner(Key{VtxOwners::Domain::EffectFunctions, kAnyGroup}, &fx);
    QStringList asked;
    // Maps a row to the effect in its box, so the text function is asked about effect 304 for row
    // 4.
    ScopedValue boxes(VtxOwners::EffectCatalogue.MOD_BoxFXID, [](int64_t row) { return 300 + row; });
    LabelFamilies::Scoped texts(
        LabelFamilies::kEffectFunctions, LabelStubs::EffectMod([&](int64_t fxId, int64_t field, int64_t d,
                                                                   int64_t u, int64_t v, int64_t code) {
            asked << QStringLiteral("%1 %2 %3/%4 %5 e%6").arg(fxId).arg(field).arg(d).arg(u).arg(v).arg(code);
            return field == 501 && v == -1 ? QStringLiteral("NONE") : QStringLiteral("v%1").arg(v);
        }));
    auto box = RowField(0, 4);
    box->SetValue(0, 0, -1);
    EXPECT_EQ(box->ValueLabel, "NONE");
    // The same value is already on show, so the text function is not asked again and the count
    // stays at one.
    box->SetValue(0, 0, -1);
    EXPECT_EQ(asked.size(), 1);
    box->nValue = -999; // a new binding
    box->SetValue(0, 0, -1);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], "304 501 0/0 -1 e0");
    // Below the range the knob shows the range's start.
    auto adjust = RowField(2, 4);
    // Asks for -5 in a range that starts at 0. The text requested and shown is that of 0.
    adjust->SetValue(0, 0, adjust->Min - 5);
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(adjust->ValueLabel, QStringLiteral("v%1").arg(adjust->Min));

    // Read back from the page's values: row 4's adjust is entry 64.
    fx.store[64] = 2;
    EXPECT_EQ(adjust->ValueText(0, 0), "v2");
    EXPECT_EQ(adjust->mValue, 2);
    auto other = RowField(2, 4);
    // A field number outside the row's fields has no entry to read, so ValueText returns the label
    // already held.
    other->Param_FXM = 600;
    other->ValueLabel = QStringLiteral("kept");
    EXPECT_EQ(other->ValueText(0, 0), "kept");

    // Labels of single values for the stepping rules.
    VtXVirFXMCont plain;
    plain.Domain = -1;
    EXPECT_EQ(plain.FindLabel(0, 0, 12), "12");
    plain.Domain = 3;
    EXPECT_EQ(plain.FindLabel(0, 0, 12), "");
}

TEST(VtXVirFXMCont, FaceAtKeyValues) {
    Pictures::ForgetAll();
    Pictures::ApplyStartupMasks(1, 13);
    const auto metal = Pictures::BlackBrushedAluminum();
    // Depth knob -104..104: value 0 half-way.
    auto knob = Knob(-104, 104);
    knob->SetValue(0, 0, 0);
    // The frame follows the position within the range: (0 + 104) / 208 is one half, and half of
    // the 54 steps is 27. The maximum gives 54.
    EXPECT_EQ(knob->KnobIndex, 27);
    EXPECT_EQ(knob->KnLeft, 12);
    knob->SetValue(0, 0, 104);
    EXPECT_EQ(knob->KnobIndex, 54);
    // An empty range draws frame 0 and no division.
    auto empty = Knob(5, 5);
    empty->SetValue(0, 0, 5);
    EXPECT_EQ(empty->KnobIndex, 0);
    // The value band of a knob without a bevel: the metal on back style 2, the dark band otherwise.
    EXPECT_EQ(knob->ImageQ->pixel(1, 76), metal->pixel(1, 76));
    VtXVirFXMCont dark;
    dark.InitBounds(0, 0, 70, 80, true, 0);
    dark.InitParams(4, QStringLiteral("Depth"), 703, 0, 10, 0, 5555, 0, 505, 7, 1111);
    dark.InitApear(3, 100, 1, false, true, 0);
    dark.ValueLab(QString());
    EXPECT_EQ(dark.ImageQ->pixel(1, 78), 0xFF141618u);

    // LED: off at Min only.
    VtXVirFXMCont led;
    led.InitBounds(0, 0, 60, 40, true, 1);
    led.InitParams(1, QStringLiteral("On"), 703, 0, 1, 0, 5555, 0, 0, 7, 1111);
    led.InitApear(1, 40, 1, false, true, 0);
    const auto off = Pictures::iLed_Round_White_OFF();
    const auto on = Pictures::iLed_Round_White_ON();
    // -1 lies below Min and still lights the LED, because the test is for equality with Min and
    // not for a value above it.
    for (const auto& [value, picture] : {std::pair{0, off}, std::pair{1, on}, std::pair{-1, on}}) {
        led.mValue = value;
        led.PaintLed();
        EXPECT_EQ(led.ImageQ->pixel(int(led.KnLeft) + 6, int(led.KnTop) + 6), picture->pixel(6, 6)) << value;
    }

    // Routing buttons: a picture and a word for each value they know.
    VtXVirFXMCont route;
    route.InitBounds(0, 0, 44, 16, true, 0);
    route.InitParams(2, QString(), 709, 0, 2, 0, 5555, 0, 0, 0, 1111);
    route.InitApear(11, 44, 0, false, false, 0);
    route.mValue = 2;
    route.PicUp();
    EXPECT_EQ(route.ValueLabel, "Sub");
    EXPECT_EQ(route.ImageQ->pixel(20, 8), Pictures::ComSubup()->pixel(20, 8));
    // 3 is not among the values this button has a word for, so the label stays "Sub" from the
    // value before.
    route.mValue = 3;
    route.PicUp();
    EXPECT_EQ(route.ValueLabel, "Sub");
    // The meaning of a value depends on the binding: for domain type 701 and index 83 the value 1
    // is "Sub", where the layer binding above needed 2. PicDn draws the pressed picture, PicUp the
    // released one.
    route.DomainType = 701;
    route.xIndex = 83;
    route.mValue = 1;
    route.PicDn();
    EXPECT_EQ(route.ValueLabel, "Sub");
    EXPECT_EQ(route.ImageQ->pixel(20, 8), Pictures::ComSubdn()->pixel(20, 8));
    Pictures::ForgetAll();
}

TEST(VtXVirFXMCont, BindingToAnEffectParameterChoosesTheKind) {
    // Each entry gives name, display type, unit type, minimum and maximum. Parameter 0 has two
    // states, 1 and 2 have wide ranges, and any other number gets the types that widen a depth
    // range.
    ScopedValue catalogue(VtxOwners::EffectCatalogue.FxParam,
                          [](int64_t, int64_t pm) -> std::optional<VtxFxParamInfo> {
                              switch (pm) {
                              case 0:
                                  return VtxFxParamInfo{QStringLiteral("Bypass"), 0, 0, 0, 1};
                              case 1:
                                  return VtxFxParamInfo{QStringLiteral("Mix"), 0, 0, 0, 100};
                              case 2:
                                  return VtxFxParamInfo{QStringLiteral("Pan"), 0, 0, -50, 50};
                              default:
                                  return VtxFxParamInfo{QStringLiteral("Level"), 49, 0, 0, 2};
                              }
                          });
    VtXVirFXMCont control;
    control.InitBounds(200, 0, 70, 80, true, 2);
    // The range chooses the kind: 0..1 becomes a label button of kind 5 as wide as the control,
    // while 0..100 and -50..50 become knobs of kind 3.
    control.InitializeFXM(12, 0);
    EXPECT_EQ(control.CntType, 5);
    EXPECT_EQ(control.ValueLabWidth, 70);
    EXPECT_EQ(control.caption, "Bypass");
    control.InitializeFXM(12, 1);
    EXPECT_EQ(control.CntType, 3);
    EXPECT_EQ(control.KnLeft, 10);
    control.InitializeFXM(12, 2);
    EXPECT_EQ(control.CntType, 3);
    EXPECT_EQ(control.Min, -50);
    EXPECT_EQ(control.nValue, -999);

    control.SetFXMOD(true);
    EXPECT_EQ(control.CntType, 100);
    EXPECT_TRUE(control.Visible);
    control.Visible = false;
    // Leaving this mode restores the kind the control had before and makes it visible again, even
    // though it was hidden in between.
    control.SetFXMOD(false);
    EXPECT_EQ(control.CntType, 3);
    EXPECT_TRUE(control.Visible);

    // The row's depth knob follows a new parameter's type but keeps its caption.
    auto depth = RowField(4, 0);
    // The catalogue's 0..2 passes through the depth rule for types 49/0 and becomes -104..104.
    depth->MFX_SetParam_X(12, 3);
    EXPECT_EQ(depth->Min, -104);
    EXPECT_EQ(depth->Max, 104);
    EXPECT_EQ(depth->caption, "Depth");
    EXPECT_EQ(depth->FXPmIndex, 0);
}

namespace {

// Sends a move without a button, which tells the host where the pointer is. A wheel helper call
// that follows carries no position of its own.
void MoveTo(QWidget& w, int x, int y) {
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// The modulation rows' values, kept where the page reads them back: the row
// plus 30 for each field after the box.
class ModulationModel : public VtxModelOwner {
public:
    void ValueChanged(const VtxCall& c, int64_t value, bool send) override {
        VtxCall stored = c;
        // All fields of a row report the same xIndex, so they would overwrite each other. Row 0's
        // adjust goes to 0 + 30 x 2 = 60, its depth to 0 + 30 x 4 = 120, and the box keeps the
        // bare row number.
        stored.xIndex = c.xIndex + 30 * (c.control.Param - 501);
        VtxModelOwner::ValueChanged(stored, value, send);
    }
};

// Two modulation rows on a page, over a model that keeps what is reported.
class ModulationPage : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the order here matters: the host goes before the
    // fields it points to, and the owner registration before the model it refers to.
    ModulationModel model;
    ScopedOwners owners{&model, {Key{VtxOwners::Domain::EffectFunctions, kAnyGroup}}};
    ScopedValue<std::array<int, 11>> prefs{Win_Manage_Module::Pref_Control};
    LabelFamilies::Scoped texts{
        LabelFamilies::kEffectFunctions,
        LabelStubs::EffectMod([](int64_t, int64_t field, int64_t, int64_t, int64_t v, int64_t) {
            if (field == 501)
                return v < 0 ? QStringLiteral("NONE") : QStringLiteral("Box %1:   Reverb").arg(v + 1);
            return QString::number(v);
        })};
    std::vector<std::unique_ptr<VtXVirFXMCont>> fields;
    VtxPageHost host;

    // Relies on SetUp adding both rows of one field before the next field: field 4 of row 0 is
    // entry 2 x 4 + 0 = 8.
    VtXVirFXMCont& field(int f, int row) { return *fields[size_t(2 * f + row)]; }

    void SetUp() override {
        Win_Manage_Module::Pref_Control[0] = 1;
        Win_Manage_Module::Pref_Control[2] = 0;
        std::vector<VtXVirPRGCont*> list;
        for (int f = 0; f < 5; ++f)
            for (int row = 0; row < 2; ++row) {
                fields.push_back(RowField(f, row));
                fields.back()->Visible = true;
                list.push_back(fields.back().get());
            }
        model.values[0] = 1;       // row 0: the chain's second box
        model.values[1] = -1;      // row 1: no routing
        model.values[60 + 0] = 1;  // row 0 adjust
        model.values[120 + 0] = 0; // row 0 depth
        // Large enough for both rows: the lowest field ends at 156 + 36 = 192 and the rightmost at
        // 348 + 70 = 418.
        host.resize(440, 210);
        host.SetControls(list);
        // The first render lets the controls read their starting values from the model. The log is
        // cleared afterwards, so the tests see just what their own gestures cause.
        CanvasEvents::render(host);
        model.log.clear();
        model.sent.clear();
    }
};

} // namespace

TEST_F(ModulationPage, KnobsAndBoxesTakeThePointerAndWheelThroughThePage) {
    // Depth knob of row 0 at (348, 10), range 0..2: fifteen pixels up make a step.
    CanvasEvents::press(host, 348 + 35, 10 + 40);
    // Ten pixels are short of a step and report nothing. The next move brings the distance from
    // the press to 15, which makes the step from 0 to 1.
    CanvasEvents::drag(host, 348 + 35, 10 + 30);
    CanvasEvents::drag(host, 348 + 35, 10 + 25);
    CanvasEvents::release(host, 348 + 35, 10 + 25);
    // The wheel over row 0's adjust knob steps it down (scrolling up lowers).
    MoveTo(host, 276 + 35, 10 + 40);
    EXPECT_TRUE(CanvasEvents::wheel(host, false));
    // A click on row 0's box asks for the box menu below the value box.
    CanvasEvents::click(host, 16 + 100, 24 + 10);
    // A contextual click on row 1's box goes to the owner as a right click.
    CanvasEvents::press(host, 16 + 100, 124 + 10, Qt::RightButton);
    CanvasEvents::release(host, 16 + 100, 124 + 10, Qt::RightButton);
    // Depth of row 0 is entry 120 and adjust is entry 60, lowered from 1 to 0. The menu offset is
    // 100 back to the box's left edge and 18 - 10 = 8 down to its bottom; the right click names
    // row 1.
    EXPECT_EQ(model.log.join(" | "), "changed 120=1 | changed 60=0 | menu 0 @-100,8 | right 1");

    // What the page shows is read back from the model.
    const QImage page = CanvasEvents::render(host);
    EXPECT_EQ(field(4, 0).mValue, 1);
    EXPECT_EQ(field(4, 0).ValueLabel, "1");
    EXPECT_EQ(field(0, 0).ValueLabel, "Box 2:   Reverb");
    EXPECT_EQ(field(0, 1).ValueLabel, "NONE");
    const QImage knob = field(4, 0).ImageQ->composed().convertToFormat(QImage::Format_ARGB32);
    // Compares a point on the dial, so the page must show the face drawn for the new value in its
    // proper place.
    EXPECT_EQ(page.pixel(348 + 35, 10 + 37), knob.pixel(35, 37));
}

TEST_F(ModulationPage, GalleryShowsTheModulationRows) {
    const QImage page = Gallery::Render(host, QStringLiteral("EffectModulationRows"));
    ExpectNoTextCut(&host);
    EXPECT_EQ(page.size(), QSize(440, 210));
    // Each field's face sits at its place on the page.
    for (const auto& c : fields) {
        const QImage face = c->ImageQ->composed().convertToFormat(QImage::Format_ARGB32);
        const QPoint probe(int(c->width) / 2, int(c->Height) / 2);
        // A field reaching below the page is passed over, because its probe could lie outside the
        // rendered image.
        if (c->Top + c->Height > page.height())
            continue;
        EXPECT_EQ(page.pixel(int(c->Left) + probe.x(), int(c->Top) + probe.y()), face.pixel(probe))
            << c->Param_FXM << " row " << c->xIndex;
    }
}
