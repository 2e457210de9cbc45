/*
 * Checks how an effect-rack control is prepared, bound to a parameter and switched to modulation.
 * InitFXR stores box, row and size without making a face; InitializeFX then reads the parameter
 * from VtxOwners::EffectCatalogue, picks a kind by its range and makes the face. The tests put
 * their own Catalogue function in that global hook, so names and ranges are known.
 */
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include "platform/Picture.h"
#include "support/PixelProbe.h"
#include "support/ScopedValue.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A catalogue of a few parameters of algorithm 7.
std::optional<VtxFxParamInfo> Catalogue(int64_t alg, int64_t param) {
    // The fields are name, display type, unit type, minimum and maximum. The ranges sit around the
    // point where a label button turns into a knob.
    static const std::map<int64_t, VtxFxParamInfo> params = {
        {0, {QStringLiteral("Mix"), 4, 5, 0, 1}},        {1, {QStringLiteral("Mode"), 4, 5, 0, 2}},
        {2, {QStringLiteral("Rate"), 6, 7, 0, 3}},       {3, {QStringLiteral("Pan"), 6, 7, -1, 1}},
        {4, {QStringLiteral("Feedback"), 8, 9, 0, 127}},
    };
    // An unknown algorithm or parameter still yields an entry, named "?" with an empty range, so a
    // lookup here does not come back without a value.
    if (alg != 7 || !params.count(param))
        return VtxFxParamInfo{QStringLiteral("?"), 0, 0, 0, 0};
    return params.at(param);
}

// Where the caption's ink begins: drawn in &cE1AC48 over the panel surface.
int CaptionLeft(Picture& face) {
    // The thresholds accept the caption colour (225, 172, 72) and its lighter edge pixels but
    // reject grey panel pixels, whose channels are about equal. The search covers the top 12 rows,
    // and -1 for no ink fails the callers' lower bound.
    const QRect ink = PixelProbe::Bounds(
        face.composed(), [](QRgb p) { return qRed(p) > 150 && qGreen(p) > 110 && qBlue(p) < 110; },
        QRect(0, 0, face.width(), 12));
    return ink.isEmpty() ? -1 : ink.left();
}

} // namespace

TEST(VtXVirPRGContRack, PreparedControlIsHiddenWithoutFace) {
    VtXVirPRGCont c;
    c.InitFXR(3, 12, 80, 78);
    EXPECT_EQ(c.BoxNo, 3);
    EXPECT_EQ(c.xIndex, 12);
    EXPECT_EQ(c.DomainType, 705);
    EXPECT_EQ(c.Group, 1);
    EXPECT_EQ(c.width, 80);
    EXPECT_EQ(c.Height, 78);
    // Until a parameter is bound there is nothing to show, so the control stays hidden and ImageQ
    // stays empty.
    EXPECT_FALSE(c.Visible);
    EXPECT_FALSE(c.ImageQ);
    EXPECT_EQ(c.LayParCaptionColor, 0xFFCBCBCBu);
    EXPECT_EQ(c.LayParCntColor, 0xFFE8E8E8u);
}

TEST(VtXVirPRGContRack, BindingPicksTheKindByRange) {
    ScopedValue catalogue(VtxOwners::EffectCatalogue.FxParam, &Catalogue);
    struct Case {
        int64_t param;
        int64_t kind, knLeft, knTop, capLeft, labWidth;
    };
    const Case cases[] = {
        {0, 5, 0, 13, 31, 80}, // "Mix": a label button, trunc(80 - 16.5) div 2
        {1, 5, 0, 13, 29, 80}, // range 0..2 is still a button
        {2, 3, 15, 0, 30, 0},  // 0..3: a knob, (80 - 20) div 2
        {3, 3, 15, 0, 32, 0},  // -1..1: a knob
    };
    // A range from 0 up to at most 2 gives the button; -1..1 has three values too, but its minimum
    // is not 0. Captions are centred by estimate, with 5.5 pixels per byte on buttons and 5 on
    // knobs: "Pan" gives (80 - 15) div 2 = 32.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.param);
        VtXVirPRGCont c;
        c.InitFXR(0, 4, 80, 78);
        // InitFXR takes a size but no position, so Left is set before the binding makes the face.
        c.Left = 160;
        c.InitializeFX(7, k.param);
        EXPECT_EQ(c.CntType, k.kind);
        EXPECT_EQ(c.mcntTypex, k.kind);
        EXPECT_EQ(c.KnLeft, k.knLeft);
        EXPECT_EQ(c.KnTop, k.knTop);
        EXPECT_EQ(c.CapLeft, k.capLeft);
        EXPECT_EQ(c.nValue, -999);
        EXPECT_EQ(c.FXnoIndex, 7);
        EXPECT_EQ(c.FXPmIndex, k.param);
        if (k.labWidth) {
            EXPECT_EQ(c.ValueLabWidth, k.labWidth);
            ASSERT_TRUE(c.LabP);
            EXPECT_EQ(c.LabP->width(), 80);
            EXPECT_EQ(c.LabP->height(), 14);
        }
        ASSERT_TRUE(c.ImageQ);
        EXPECT_EQ(c.ImageQ->width(), 80);
        // The first binding already puts the caption where it belongs.
        const int left = CaptionLeft(*c.ImageQ);
        EXPECT_GE(left, k.capLeft);
        EXPECT_LE(left, k.capLeft + 3);
    }
}

TEST(VtXVirPRGContRack, ModulationSwitchesTheKindBackAndForth) {
    ScopedValue catalogue(VtxOwners::EffectCatalogue.FxParam, &Catalogue);
    VtXVirPRGCont c;
    c.InitFXR(0, 4, 80, 78);
    c.InitializeFX(7, 4);
    ASSERT_EQ(c.CntType, 3);
    c.SetFXMOD(true);
    EXPECT_EQ(c.CntType, 100);
    // CntType becomes 100 while mcntTypex keeps the kind chosen by the range, which is what the
    // control returns to when modulation ends.
    EXPECT_EQ(c.mcntTypex, 3);
    EXPECT_TRUE(c.Visible);
    EXPECT_EQ(c.CapLeft, (80 - 44) / 2); // "Feedback": trunc(80 - 44) div 2
    // Visible is cleared by hand because a real switch sets it, so it shows whether the repeated
    // call did the switch again.
    c.Visible = false;
    c.SetFXMOD(true); // already modulated: nothing but the flag
    EXPECT_FALSE(c.Visible);
    c.SetFXMOD(false);
    EXPECT_EQ(c.CntType, 3);
    EXPECT_FALSE(c.FXMoD);
    EXPECT_TRUE(c.Visible);
}

TEST(VtXVirPRGContRack, CatalogueReadsAloneKeepTheScaleUnlessApplied) {
    ScopedValue catalogue(VtxOwners::EffectCatalogue.FxParam, &Catalogue);
    VtXVirPRGCont c;
    c.InitFXR(0, 4, 80, 78);
    c.InitializeFX(7, 4);
    const float range = c.Range;
    // MFX_SetParam_X takes over the catalogue entry but leaves Range as it was. MFX_SetParam_D
    // also derives the scale, which for a knob is maximum minus minimum, here 3.
    c.MFX_SetParam_X(7, 2);
    EXPECT_EQ(c.Max, 3);
    EXPECT_EQ(c.Display_Type, 6);
    EXPECT_EQ(c.Unit_type, 7);
    EXPECT_EQ(c.Range, range);
    c.MFX_SetParam_D(7, 2);
    EXPECT_EQ(c.Range, 3.0f);
    EXPECT_EQ(c.CntType, 3);
}

TEST(VtXVirPRGContRack, WithoutCatalogueABindingKeepsWhatItHad) {
    ScopedValue catalogue(VtxOwners::EffectCatalogue.FxParam, &Catalogue);
    VtXVirPRGCont c;
    c.InitFXR(0, 4, 80, 78);
    c.InitializeFX(7, 4);
    VtxOwners::EffectCatalogue.FxParam = nullptr;
    // Parameter 0 would turn the knob into a button if the catalogue could be read. Without it the
    // new index is stored, while caption, range and kind stay those of parameter 4.
    c.InitializeFX(7, 0);
    EXPECT_EQ(c.caption, QStringLiteral("Feedback"));
    EXPECT_EQ(c.Max, 127);
    EXPECT_EQ(c.CntType, 3);
    EXPECT_EQ(c.FXPmIndex, 0);
    ASSERT_TRUE(c.ImageQ);
}
