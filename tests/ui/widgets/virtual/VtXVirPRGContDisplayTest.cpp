/*
 * Checks how the control turns a value into label text, a knob position or a picture, and how it
 * reads its value and range back from a model. The tests put stub labelers and model owners in
 * place first, build a control with Placed, send it values through SetValue and then look at its
 * public fields. A stub's text carries the arguments it got, so one string comparison shows both
 * which source was asked and with what. The stubs and owners are locals of each test and must
 * stand before the first SetValue or getValue that relies on them.
 */
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include "platform/Picture.h"
#include "support/LabelStubs.h"
#include "support/ScopedValue.h"
#include "support/VtxModelOwner.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Pictures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using VtxOwners::kAnyGroup;
using VtxOwners::Key;

// A placed control with a face, as a page builds it.
std::unique_ptr<VtXVirPRGCont> Placed(int64_t domain, int64_t group, int64_t xIndex, int64_t kind,
                                      int64_t domainSel = 0, int64_t min = 0, int64_t max = 127) {
    auto c = std::make_unique<VtXVirPRGCont>();
    c->InitBounds(0, 0, 80, 80, true, 1);
    // The order changes here: xIndex goes first and the domain third, while Placed takes domain
    // and group first. Placed's numeric arguments all share one type, so swapping two of them
    // would still compile.
    c->InitParams(xIndex, QStringLiteral("P"), domain, min, max, domainSel, 5555, 0, 0, group, 1111);
    c->InitApear(kind, 60, 0, false, true, 60);
    return c;
}

} // namespace

TEST(VtXVirPRGContDisplay, ShowsEachValueOnceAndEveryValueAfterBinding) {
    // Counts how often a text is asked for, which stands for how often the control displays. It is
    // declared before the stub because the lambda holds a reference to it.
    int labels = 0;
    LabelFamilies::Scoped layer(LabelFamilies::kLayer,
                                LabelStubs::Layer([&](int64_t, int64_t, int64_t, int64_t v) {
                                    ++labels;
                                    return QStringLiteral("L%1").arg(v);
                                }));
    auto c = Placed(709, 0, 28, 3);
    c->SetValue(0, 0, 0); // the first value paints, even 0
    c->SetValue(0, 0, 0);
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(c->ValueLabel, QStringLiteral("L0"));
    c->SetValue(0, 0, 5);
    EXPECT_EQ(labels, 2);
    // For value 5 of 127: 290 / 127 is about 2.283, times 5 is about 11.4, divided by 5.3 is about
    // 2.15, and the cast cuts that to index 2.
    EXPECT_EQ(c->KnobIndex, static_cast<int64_t>(5 * (290.0f / 127) / 5.3f));
    // Below the range: stored as it came, shown at the range's start.
    c->SetValue(0, 0, -1);
    EXPECT_EQ(c->mValue, -1);
    EXPECT_EQ(c->ValueLabel, QStringLiteral("L0"));
    EXPECT_EQ(c->KnobIndex, 0);
    EXPECT_EQ(labels, 3);
    // Binding again forces the next display.
    c->InitParams(28, QStringLiteral("P"), 709, 0, 127, 0, 5555, 0, 0, 0, 1111);
    c->SetValue(0, 0, 5);
    EXPECT_EQ(labels, 4);
}

TEST(VtXVirPRGContDisplay, TextRulesByDomain) {
    // Each labeler starts its text with its own family's word. A value sent to the wrong family
    // therefore fails with a text that names the family that answered.
    LabelFamilies::Scoped layer(LabelFamilies::kLayer,
                                LabelStubs::Layer([](int64_t ch, int64_t ly, int64_t p, int64_t v) {
                                    return QStringLiteral("layer %1/%2/%3=%4").arg(ch).arg(ly).arg(p).arg(v);
                                }));
    LabelFamilies::Scoped block(LabelFamilies::kBlock, LabelStubs::Block([](int64_t b, int64_t p, int64_t v) {
                                    return QStringLiteral("block %1/%2=%3").arg(b).arg(p).arg(v);
                                }));
    LabelFamilies::Scoped common(LabelFamilies::kCommon,
                                 LabelStubs::ByChannel([](int64_t ch, int64_t p, int64_t v) {
                                     return QStringLiteral("common %1/%2=%3").arg(ch).arg(p).arg(v);
                                 }));
    LabelFamilies::Scoped organ(LabelFamilies::kOrgan,
                                LabelStubs::ByChannel([](int64_t, int64_t f, int64_t v) {
                                    return QStringLiteral("organ %1=%2").arg(f).arg(v);
                                }));
    LabelFamilies::Scoped master(LabelFamilies::kMaster, LabelStubs::ByFormat([](int64_t f, int64_t v) {
                                     return QStringLiteral("master %1=%2").arg(f).arg(v);
                                 }));
    LabelFamilies::Scoped setup(LabelFamilies::kSetup, LabelStubs::ByFormat([](int64_t f, int64_t v) {
                                    return QStringLiteral("setup %1=%2").arg(f).arg(v);
                                }));
    LabelFamilies::Scoped arp(LabelFamilies::kArpeggiator, LabelStubs::ByFormat([](int64_t f, int64_t v) {
                                  return QStringLiteral("arp %1=%2").arg(f).arg(v);
                              }));
    LabelFamilies::Scoped fx(LabelFamilies::kEffectRack,
                             LabelStubs::Effect([](int64_t d, int64_t u, int64_t v) {
                                 return QStringLiteral("fx %1/%2=%3").arg(d).arg(u).arg(v);
                             }));
    // Of the six arguments the text keeps the id, the column, the value and the last one, which
    // carries the exception code; the two in between are ignored.
    LabelFamilies::Scoped fxmod(
        LabelFamilies::kEffectFunctions,
        LabelStubs::EffectMod([](int64_t id, int64_t col, int64_t, int64_t, int64_t v, int64_t x) {
            return QStringLiteral("mod %1/%2=%3 x%4").arg(id).arg(col).arg(v).arg(x);
        }));
    // The shift of 100 makes a translated id differ from the raw row: in the modulation case
    // xIndex 4 must appear as 104, so passing the row straight through would fail.
    ScopedValue boxId(VtxOwners::EffectCatalogue.MOD_BoxFXID, [](int64_t row) { return row + 100; });
    ScopedValue depth(VtxOwners::EffectCatalogue.FXMOD_Exceptions_Depth,
                      [](int64_t, int64_t, int64_t, int64_t, int64_t) { return int64_t{1030}; });

    // The first five numbers go through Placed, together with max. The fields param and mixP are
    // written straight to the control afterwards, as Placed has no arguments for them.
    struct Case {
        const char* what;
        int64_t domain, group, xIndex, kind, domainSel, param, mixP, max, value;
        const char* text;
    };
    // The same domainSel can mean different things by domain. With 99, domain 701 shows the plain
    // number, or NONE for -1, while domain 707 inverts the value: 127 - 100 = 27. Param 25 inverts
    // in 707 as well, but param 8 passes 100 on unchanged. In domains 711 and 713 the group picks
    // the source: 31 asks the master family, 23 and 43 the setup family, 470 the arpeggiator, and
    // -1 gives the bare number.
    const Case cases[] = {
        {"layer", 709, 0, 28, 3, 0, 0, 0, 127, 7, "layer 3/1/28=7"},
        {"layer block", 709, 379, 612, 0, 5, 0, 2, 127, 7, "block 2/12=7"},
        {"layer number", 709, 0, 28, 3, -1, 0, 0, 127, -0, "0"},
        {"layer without text", 709, 0, 28, 0, 6, 0, 0, 127, 7, "before"},
        {"common", 701, 0, 40, 0, 0, 0, 0, 127, 7, "common 3/40=7"},
        {"common none", 701, 0, 40, 0, 99, 0, 0, 127, -1, "NONE"},
        {"common zero", 701, 0, 40, 0, 99, 0, 0, 127, 0, "0"},
        {"common arpeggiator", 701, 470, 12, 0, 0, 9, 0, 127, 7, "arp 9=7"},
        {"organ inverted", 707, 0, 30, 0, 99, 0, 0, 127, 100, "27"},
        {"organ format 25", 707, 0, 30, 0, 0, 25, 0, 127, 100, "27"},
        {"organ", 707, 0, 30, 0, 0, 8, 0, 127, 100, "organ 8=100"},
        {"master midi", 711, 31, 4, 0, 0, 6, 0, 127, 7, "master 6=7"},
        {"master setup", 711, 23, 4, 0, 0, 6, 0, 127, 7, "setup 6=7"},
        {"master number", 711, -1, 4, 0, 0, 6, 0, 127, 7, "7"},
        {"master without text", 711, 9, 4, 0, 0, 6, 0, 127, 7, "before"},
        {"multi", 713, 43, 4, 0, 0, 6, 0, 127, 7, "setup 6=7"},
        {"multi arpeggiator", 713, 470, 4, 0, 0, 6, 0, 127, 7, "arp 6=7"},
        {"effect rack", 705, 1, 4, 3, 0, 0, 0, 127, 7, "fx 2/3=7"},
        {"modulation depth", 703, 7, 4, 0, 0, 505, 0, 127, 7, "mod 104/505=7 x1030"},
        {"effect layer text", 703, 3, 4, 0, 0, 9, 0, 127, 7, "layer 0/0/4=7"},
        {"effect parameter text", 703, 5, 4, 0, 0, 9, 0, 127, 7, "layer 0/0/9=7"},
        {"control map", 799, 0, 4, 0, 0, 0, 0, 127, 7, "before"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto c = Placed(k.domain, k.group, k.xIndex, k.kind, k.domainSel, 0 - 1, k.max);
        // With Min at -1, the value -1 lies inside the range, so the "common none" case tests its
        // own word and not the handling of a value below the range.
        c->Min = -1;
        c->Param = k.param;
        c->MixP = k.mixP;
        // Display_Type and Unit_type are given different numbers so that the rack text "fx 2/3=7"
        // also proves their order.
        c->Display_Type = 2;
        c->Unit_type = 3;
        // A marker text: the cases that expect "before" prove that the label was left alone, which
        // an empty start could not tell from a label that was cleared.
        c->ValueLabel = QStringLiteral("before");
        // Channel 3 and layer 1 differ, so "layer 3/1/28=7" would catch a swap. The two effect
        // cases that borrow layer texts expect 0/0 instead, whatever is passed here.
        c->SetValue(3, 1, k.value);
        EXPECT_EQ(c->ValueLabel, QString::fromLatin1(k.text));
    }
}

TEST(VtXVirPRGContDisplay, LedsAndPictureButtonsShowTheirState) {
    // With no layer labeler, the texts expected for domain 709 must come from the control itself.
    // The rack family does have one, so "ON" for domain 705 shows that a kind 1 control prefers
    // its state to "fx1".
    LabelFamilies::Scoped layer(LabelFamilies::kLayer, nullptr);
    LabelFamilies::Scoped fx(LabelFamilies::kEffectRack, LabelStubs::Effect([](int64_t, int64_t, int64_t v) {
                                 return QStringLiteral("fx%1").arg(v);
                             }));
    struct Case {
        int64_t domain, kind, xIndex, value;
        const char* text;
    };
    for (const Case k : {Case{709, 1, 28, 0, "OFF"}, Case{709, 1, 28, 1, "ON"}, Case{705, 1, 4, 1, "ON"},
                         Case{709, 11, 275, 1, "Sub"}, Case{701, 11, 186, 0, "Post"},
                         Case{707, 11, 186, 0, "before"}, Case{711, 11, 2, 2, "before"}}) {
        SCOPED_TRACE(testing::Message() << k.domain << " " << k.kind << " " << k.value);
        // Kind 1 gets the range 0 to 1, the picture buttons 0 to 2, so every value in the table
        // lies inside its control's range.
        auto c = Placed(k.domain, 0, k.xIndex, k.kind, 0, 0, k.kind == 1 ? 1 : 2);
        c->ValueLabel = QStringLiteral("before");
        c->SetValue(0, 0, k.value);
        EXPECT_EQ(c->ValueLabel, QString::fromLatin1(k.text));
    }
}

// The rules that hang on a shown common value (mono and portamento) are the
// owner's: a shown value reaches it, a number or "none" text does not.
TEST(VtXVirPRGContDisplay, ShownCommonValuesReachTheOwner) {
    // The model is declared before the registration that takes its address, so it is destroyed
    // after it.
    VtxModelOwner common;
    ScopedOwners owners(&common, {Key{VtxOwners::Domain::ProgramCommon, kAnyGroup}});
    auto mono = Placed(701, 0, 102, 1, 0, 0, 1);
    mono->SetValue(3, 0, 1);
    auto number = Placed(701, 0, 40, 0, -1);
    number->SetValue(3, 0, 5);
    auto none = Placed(701, 0, 41, 0, 99);
    none->SetValue(3, 0, 5);
    auto extra = Placed(701, 480, 7, 0, 0);
    extra->SetValue(3, 0, 2);
    // The whole list is compared, so this also proves that 40 (plain number) and 41 (domainSel 99)
    // sent nothing. Index 7 arrives although its group is 480, since the owner is registered for
    // any group.
    EXPECT_EQ(common.log, (QStringList{"shown 102=1", "shown 7=2"}));
}

// A value box never stays empty, nor shows an older value, for a value
// outside its range: below it, or above it where the table has no word, it
// shows the number. Inside the range the table's text stands, empty or not.
TEST(VtXVirPRGContDisplay, AValueBoxOutsideItsRangeShowsTheNumber) {
    // Gives words for 1 to 3 only, the same range as the box below, and an empty string for the
    // rest. For 9 the box must therefore fall back on the number itself.
    LabelFamilies::Scoped master(LabelFamilies::kMaster, LabelStubs::ByFormat([](int64_t, int64_t v) {
                                     return v >= 1 && v <= 3 ? QStringLiteral("w%1").arg(v) : QString();
                                 }));
    const struct {
        const char* name;
        int64_t value;
        const char* shown;
    } cases[] = {
        {"a word", 2, "w2"},
        {"below the range", 0, "0"},
        {"far below", -7, "-7"},
        {"above the range, no word", 9, "9"},
        {"back in range", 3, "w3"},
    };
    auto box = Placed(711, 33, 59, 0, 0, 1, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box->SetValue(0, 0, 1); // something else first, so each case is shown afresh
        box->SetValue(0, 0, c.value);
        EXPECT_EQ(box->ValueLabel, QString::fromLatin1(c.shown));
    }
}

// A knob or slider shows a value from outside its range at the range's
// nearer end, its text and its position both; the value stays as it came.
TEST(VtXVirPRGContDisplay, AKnobOrSliderOutsideItsRangeShowsTheNearerEnd) {
    // This labeler has a word for any number, so "w3" for 19025 means that the control moved the
    // value to its range's end before asking; otherwise the text would be "w19025".
    LabelFamilies::Scoped master(LabelFamilies::kMaster, LabelStubs::ByFormat([](int64_t, int64_t v) {
                                     return QStringLiteral("w%1").arg(v);
                                 }));
    const struct {
        int64_t value;
        const char* shown;
    } cases[] = {{2, "w2"}, {0, "w1"}, {-500, "w1"}, {9, "w3"}, {19025, "w3"}, {3, "w3"}};
    for (int64_t kind : {2, 3, 4}) {
        auto c = Placed(711, 33, 59, kind, 0, 1, 3);
        for (const auto& v : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", " << v.value);
            // Leaves "w2" on the label, so a case that failed to redraw would be caught by the old
            // text, except for the value 2 itself.
            c->SetValue(0, 0, 2);
            c->SetValue(0, 0, v.value);
            EXPECT_EQ(c->ValueLabel, QString::fromLatin1(v.shown));
            EXPECT_EQ(c->mValue, v.value);
        }
    }
    auto knob = Placed(711, 33, 59, 3, 0, 1, 3);
    knob->SetValue(0, 0, 3);
    // The position at the maximum is taken from the control and not computed, so the check holds
    // whatever the knob's step size is.
    const int64_t atEnd = knob->KnobIndex;
    knob->SetValue(0, 0, 117);
    EXPECT_EQ(knob->KnobIndex, atEnd) << "the knob stands at its end, not past it";
}

// Showing a value changes no state: the user level follows a change of
// "User Type" and a received edit block, never its drawing.
TEST(VtXVirPRGContDisplay, ShowingUserTypeLeavesTheUserLevelAlone) {
    ScopedValue level(Global_Module::USER_TYPE_ADV, 0);
    auto c = Placed(711, 32, 205, 0, 0, 0, 3);
    // The value 2 lies inside the range and differs from the level's starting 0, so a level
    // written while drawing would show up below.
    c->SetValue(0, 0, 2);
    EXPECT_EQ(c->nValue, 2);
    EXPECT_EQ(Global_Module::USER_TYPE_ADV, 0);
}

TEST(VtXVirPRGContDisplay, ModulatedRackParameterShowsItsBadgeOnly) {
    LabelFamilies::Scoped fx(LabelFamilies::kEffectRack, LabelStubs::Effect([](int64_t, int64_t, int64_t v) {
                                 return QStringLiteral("fx%1").arg(v);
                             }));
    auto badge = Pictures::FXModup();
    // Stops the test here if the picture is missing, because the pixel comparison at the end
    // dereferences it.
    ASSERT_TRUE(badge);
    auto c = Placed(705, 1, 4, 3);
    c->FXMoD = true;
    c->ValueLabel = QStringLiteral("before");
    c->SetValue(0, 0, 9);
    // The rack stub would have given "fx9"; with FXMoD set the label must keep its marker.
    EXPECT_EQ(c->ValueLabel, QStringLiteral("before"));
    // Compares one pixel inside the badge: its point (3, 3) must land at (18, 30) on the control,
    // which places the badge's corner at (15, 27).
    EXPECT_EQ(c->ImageQ->pixel(15 + 3, 27 + 3), badge->pixel(3, 3));
}

TEST(VtXVirPRGContDisplay, ReadBackFollowsTheModelAndItsRanges) {
    VtxModelOwner layer;
    ScopedOwners owners(&layer, {Key{VtxOwners::Domain::Layer, kAnyGroup}});

    // XPose: the stored limits replace the range only when they differ.
    auto xpose = Placed(709, 0, 2, 3, -1, -128, 127);
    // The model's values and limits are keyed by the control's xIndex, here 2.
    layer.values[2] = 5;
    layer.limits[2] = {-128, 127};
    xpose->Offset = 999; // SetMinMax would recompute it
    EXPECT_EQ(xpose->getValue(2, 1), 5);
    EXPECT_EQ(xpose->Offset, 999);
    layer.limits[2] = {-100, 90};
    // Called for its effect on the range: new limits in the model reach Min and Max only when the
    // control reads back.
    xpose->getValue(2, 1);
    EXPECT_EQ(xpose->Min, -100);
    EXPECT_EQ(xpose->Max, 90);
    EXPECT_NE(xpose->Offset, 999);

    // Aux send: the owner keeps the lower bound (LayerOwner), the upper one follows.
    auto aux = Placed(709, 0, 278, 3, -1, 5, 127);
    layer.values[278] = 50;
    layer.limits[278] = {5, 100};
    aux->getValue(2, 1);
    EXPECT_EQ(aux->Min, 5);
    EXPECT_EQ(aux->Max, 100);

    // A value the owner does not have: the control shows nothing new.
    auto pedal = Placed(709, 0, 22, 0, -1, 0, 3);
    pedal->mValue = 2;
    EXPECT_EQ(pedal->getValue(5, 1), 2);

    // No value source: the value stays and nothing is shown.
    auto map = Placed(799, 0, 4, 0, -1);
    map->mValue = 42;
    map->ValueLabel = QStringLiteral("x");
    EXPECT_EQ(map->getValue(0, 0), 42);
    EXPECT_EQ(map->ValueText(0, 0), QStringLiteral("x"));
}

TEST(VtXVirPRGContDisplay, ExceptionCodesOnlyForAdjustAndDepth) {
    // The two stubs return different codes, so the result tells which of them was asked.
    ScopedValue depth(VtxOwners::EffectCatalogue.FXMOD_Exceptions_Depth,
                      [](int64_t, int64_t, int64_t, int64_t, int64_t) { return int64_t{1030}; });
    ScopedValue adjust(VtxOwners::EffectCatalogue.FXMOD_Exceptions_Adjust,
                       [](int64_t, int64_t, int64_t, int64_t, int64_t) { return int64_t{1010}; });
    // A bare control is enough, since only Param is set. It is reused for all the pairs, so the
    // code must follow the current Param and not an earlier answer.
    VtXVirPRGCont c;
    // The first element spells out std::pair so that the list's type can be deduced; the plain
    // braces after it are converted to that type. Only 503 and 505 expect a code, while their
    // neighbours and 0 expect none.
    for (auto [param, code] : {std::pair{501, 0}, {502, 0}, {503, 1010}, {504, 0}, {505, 1030}, {0, 0}}) {
        c.Param = param;
        EXPECT_EQ(c.FXM_Exceptions(), code) << param;
    }
}
