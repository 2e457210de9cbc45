/*
 * Checks how a VtXVirPRGCont is set up and how its events leave it. The set-up tests follow
 * InitBounds, InitParams and InitApear and compare the derived placement, scale, background and
 * caption, including a face made only when first drawn. The routing tests register RecordingOwner
 * objects under domain and group keys in VtxOwners, fire the control's CEXE methods and compare
 * the recorded calls as text. The rest covers the NRPN messages, the value entry, the
 * active-control globals and speech. Much of this is global state, so tests swap it through scoped
 * helpers.
 */
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include "params/New_ProgramModule.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"
#include "support/WaitFor.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <gtest/gtest.h>

#include <QTest>

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Records every call an owner receives, as text.
class RecordingOwner : public VtxOwner {
public:
    QStringList calls;
    // Puts the call's context in front of each record: channel 3, layer 1, row 28 of block 0 reads
    // "3/1/28/b0/e0". The result holds no percent sign, so it can go through further arg calls
    // without being taken for a marker.
    static QString ctx(const VtxCall& c) {
        return QStringLiteral("%1/%2/%3/b%4/e%5")
            .arg(c.channel)
            .arg(c.layer)
            .arg(c.xIndex)
            .arg(c.block)
            .arg(c.exception);
    }
    void ValueChanged(const VtxCall& c, int64_t value, bool send) override {
        // A change that the owner must not send yet is marked "held", so the text tells both cases
        // apart.
        calls << QStringLiteral("changed %1 =%2%3").arg(ctx(c)).arg(value).arg(send ? "" : " held");
    }
    void ValueChanging(const VtxCall& c, int64_t value) override {
        calls << QStringLiteral("changing %1 =%2").arg(ctx(c)).arg(value);
    }
    void ShowMenu(const VtxCall& c, int64_t value, int64_t dx, int64_t dy) override {
        calls << QStringLiteral("menu %1 =%2 @%3,%4").arg(ctx(c)).arg(value).arg(dx).arg(dy);
    }
    void MouseUp(const VtxCall& c, int64_t value) override {
        calls << QStringLiteral("up %1 =%2").arg(ctx(c)).arg(value);
    }
    void RightClick(const VtxCall& c) override { calls << QStringLiteral("right %1").arg(ctx(c)); }
};

// Collects warnings for one scope.
class WarningLog {
public:
    // Installing the handler comes first, while s_lines is still null; a message arriving in
    // between is dropped by the handler's check. The target is static because Qt takes a plain
    // function, so one log at a time can collect.
    WarningLog() : m_previous(qInstallMessageHandler(&WarningLog::handler)) { s_lines = &lines; }
    ~WarningLog() {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    QStringList lines;

private:
    // The message type is ignored, so debug and info lines are collected along with warnings, and
    // none is passed on to the previous handler.
    static void handler(QtMsgType, const QMessageLogContext&, const QString& text) {
        if (s_lines)
            *s_lines << text;
    }
    static inline QStringList* s_lines = nullptr;
    QtMessageHandler m_previous;
};

// Binds a control without giving it a face. That is enough for the routing tests, which never
// paint.
std::unique_ptr<VtXVirPRGCont> Control(int64_t domain, int64_t group, int64_t xIndex, int64_t min = 0,
                                       int64_t max = 127) {
    auto c = std::make_unique<VtXVirPRGCont>();
    c->InitParams(xIndex, QStringLiteral("Cutoff"), domain, min, max, 0, 5555, 0, 0, group, 1111);
    return c;
}

} // namespace

TEST(VtXVirPRGContSetup, BindingStoresTheRowAndForcesTheNextDisplay) {
    VtXVirPRGCont c;
    // Any value other than -999 would do here; the check below shows that binding puts -999 back,
    // which makes the next display refresh.
    c.nValue = 12;
    c.InitParams(404, QStringLiteral("Source 1"), 709, 0, 998, 5, 5555, 567, 7, 379, 1111);
    EXPECT_EQ(c.xIndex, 404);
    EXPECT_EQ(c.caption, QStringLiteral("Source 1"));
    EXPECT_EQ(c.DomainType, 709);
    EXPECT_EQ(c.Min, 0);
    EXPECT_EQ(c.Max, 998);
    EXPECT_EQ(c.Domain, 5);
    EXPECT_EQ(c.ParamType, 567);
    EXPECT_EQ(c.Param, 7);
    EXPECT_EQ(c.Group, 379);
    EXPECT_EQ(c.XPM, 1111);
    EXPECT_EQ(c.nValue, -999);

    // A multi row keeps what an earlier binding gave the fields SetCont leaves alone.
    c.nValue = 3;
    // The arguments run in another order than in InitParams: the range comes before the domain,
    // and the group is followed by the three NRPN fields and Param.
    c.SetCont(12, QStringLiteral("Destination"), -1, 181, 713, 370, 2, 5, 9, 188);
    EXPECT_EQ(c.xIndex, 12);
    EXPECT_EQ(c.caption, QStringLiteral("Destination"));
    EXPECT_EQ(c.Min, -1);
    EXPECT_EQ(c.Max, 181);
    EXPECT_EQ(c.DomainType, 713);
    EXPECT_EQ(c.Group, 370);
    EXPECT_EQ(c.NRPN_s, 2);
    EXPECT_EQ(c.NRPN_i, 5);
    EXPECT_EQ(c.NRPN_p, 9);
    EXPECT_EQ(c.Param, 188);
    EXPECT_EQ(c.Domain, 5);
    EXPECT_EQ(c.ParamType, 567);
    EXPECT_EQ(c.XPM, 1111);
    EXPECT_EQ(c.nValue, -999);
}

TEST(VtXVirPRGContSetup, SetMinMaxDerivesTheScaleOfEachKind) {
    struct Case {
        const char* what;
        int64_t kind, w, h, knTop, sliderSize, labWidth, min, max;
        int64_t wantMin, wantMax, zone, offset;
        float range;
    };
    const Case cases[] = {
        {"vertical slider", 4, 75, 120, 14, 0, 60, 0, 127, 0, 127, 80, 7, 127.0f / 64.0f},
        {"horizontal slider", 2, 200, 30, 0, 100, 40, 0, 255, 0, 255, 100, 80, 255.0f / 62.0f},
        {"drawbar", 77, 40, 150, 14, 0, 30, 0, 8, 0, 8, 120, 5, 8.0f / 104.0f},
        {"knob", 3, 74, 78, 0, 0, 60, -64, 63, -64, 63, 0, 7, 127.0f},
        {"LED ignores the range given", 1, 60, 30, 0, 0, 0, 5, 99, 0, 1, 0, 30, 0.0f},
        {"box keeps its scale", 0, 101, 30, 0, 0, 50, 3, 9, 3, 9, 0, 25, 0.0f},
        // No travel at all: the scale stays finite instead of dividing by zero.
        {"vertical slider without travel", 4, 40, 56, 14, 0, 30, 0, 127, 0, 127, 16, 5, 127.0f},
        {"horizontal slider without travel", 2, 80, 20, 0, 38, 30, 0, 10, 0, 10, 38, 25, 10.0f},
    };
    // The vertical zone is Height - KnTop - 26, and 16 of it go to the thumb: 120 - 14 - 26 = 80,
    // travel 64. The horizontal zone is SliderSize with 38 taken off, so 100 leaves 62; the
    // drawbar's is 150 - 14 - 16 = 120, travel 104. Offset is half of width minus label width, as
    // (75 - 60) / 2 = 7. With no travel left, Range is the plain span.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        VtXVirPRGCont c;
        // The fields are filled in directly because SetMinMax reads them and needs no face. They
        // must be set before the call, as nothing is derived again afterwards.
        c.CntType = k.kind;
        c.width = k.w;
        c.Height = k.h;
        c.KnTop = k.knTop;
        c.SliderSize = k.sliderSize;
        c.ValueLabWidth = k.labWidth;
        c.SetMinMax(k.min, k.max);
        EXPECT_EQ(c.Min, k.wantMin);
        EXPECT_EQ(c.Max, k.wantMax);
        EXPECT_EQ(c.SliderZone, k.zone);
        EXPECT_EQ(c.Offset, k.offset);
        EXPECT_FLOAT_EQ(c.Range, k.range);
    }
}

TEST(VtXVirPRGContSetup, SetMinMaxBringsTheValueIntoTheNewRange) {
    struct Case {
        int64_t value, min, max, want;
    };
    for (const Case k : {Case{200, 0, 127, 127}, Case{-5, 0, 127, 0}, Case{64, 0, 127, 64},
                         Case{3, 9, 2, 3}}) { // a reversed range is kept as given and moves nothing
        VtXVirPRGCont c;
        c.CntType = 3;
        // The value is in place before the range changes, so the call itself has to move it to the
        // nearer end.
        c.mValue = k.value;
        c.SetMinMax(k.min, k.max);
        EXPECT_EQ(c.mValue, k.want) << k.value << " in " << k.min << ".." << k.max;
    }
}

TEST(VtXVirPRGContSetup, AppearanceByKindPlacesPartsAndCaption) {
    struct Case {
        const char* what;
        int64_t domain, kind, w, h, labWidth, align;
        bool bevel;
        int64_t sliderSize;
        const char* caption;
        int64_t knLeft, knTop, capLeft;
        int labW, labH; // 0: no value-box picture
        int64_t min, max;
    };
    const Case cases[] = {
        {"value box", 709, 0, 100, 40, 110, 0, false, 0, "Volume", 0, 0, 33, 110, 18, 0, 127},
        {"LED above", 709, 1, 60, 40, 0, 0, false, 0, "On", 30, 15, 34, 0, 0, 0, 1},
        {"LED right", 711, 1, 90, 20, 0, 1, false, 0, "On", 71, 4, 0, 0, 0, 0, 1},
        {"knob", 709, 3, 80, 78, 60, 0, false, 2, "Cutoff", 15, 0, 25, 0, 0, 0, 127},
        {"narrow knob", 707, 3, 40, 78, 60, 0, true, 2, "Resonance 1", -5, 0, -7, 60, 14, 0, 127},
        {"horizontal slider", 709, 2, 200, 30, 40, 0, false, 120, "Pan", 80, 13, 36, 40, 14, 0, 127},
        {"vertical slider", 701, 4, 50, 150, 40, 0, true, 0, "Level", 7, 14, 12, 40, 14, 0, 127},
        {"drawbar", 707, 77, 40, 150, 30, 0, false, 0, "16'", 2, 14, 12, 0, 0, 0, 8},
        {"label button right", 799, 5, 120, 20, 50, 1, false, 0, "Mode", 70, 0, 49, 50, 14, 0, 127},
        {"picture button", 703, 11, 44, 16, 0, 0, false, 0, "Route", 0, 0, 0, 0, 0, 0, 127},
    };
    // Knob placement is (width - 50) / 2 with captions at 5 pixels per byte, truncated toward
    // zero. On the narrow knob both become negative: (40 - 50) / 2 = -5, and "Resonance 1" gives
    // (40 - 55) / 2 = -7. The value box estimates 5.5 per byte, so "Volume" lands at (100 - 33) /
    // 2 = 33.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        VtXVirPRGCont c;
        c.InitBounds(0, 0, k.w, k.h, true, 1);
        c.InitParams(1, QString::fromLatin1(k.caption), k.domain, 0, k.kind == 77 ? 8 : 127, 0, 5555, 0, 0, 0,
                     1111);
        c.InitApear(k.kind, k.labWidth, k.align, k.bevel, true, k.sliderSize);
        EXPECT_EQ(c.KnLeft, k.knLeft);
        EXPECT_EQ(c.KnTop, k.knTop);
        EXPECT_EQ(c.CapLeft, k.capLeft);
        // A size of 0 in the table means that the kind keeps no separate value picture. Of the two
        // knobs the one with a bevel has it and the plain one does not.
        if (k.labW == 0) {
            EXPECT_FALSE(c.LabP);
        } else {
            ASSERT_TRUE(c.LabP);
            EXPECT_EQ(c.LabP->width(), k.labW);
            EXPECT_EQ(c.LabP->height(), k.labH);
        }
        // The LED row is bound with 0..127 like its neighbours but ends at 0..1, because the
        // set-up replaces the range of that kind.
        EXPECT_EQ(c.Min, k.min);
        EXPECT_EQ(c.Max, k.max);
        EXPECT_EQ(c.LayParCaptionColor, 0xFFCBCBCBu);
        EXPECT_EQ(c.LayParCntColor, 0xFFE8E8E8u);
        EXPECT_EQ(c.LayParLabColor, Global_Module::GetColor_Label());
    }
}

TEST(VtXVirPRGContSetup, InitApearPicksTheSetUpOfTheDomain) {
    // A caption whose drawn width is far from 5.5 pixels per byte tells the
    // measuring set-up (multi and arpeggiator) from the estimating ones.
    const QString caption = QStringLiteral("WWWWWWWW");
    struct Case {
        int64_t domain, group;
        enum { Estimated, Measured, None } setUp;
    };
    const Case cases[] = {
        {709, 0, Case::Estimated}, {707, 0, Case::Estimated},   {703, 0, Case::Estimated},
        {701, 0, Case::Estimated}, {701, 480, Case::Estimated}, {701, 470, Case::Measured},
        {711, 0, Case::Estimated}, {713, 0, Case::Measured},    {713, 470, Case::Measured},
        {799, 0, Case::Estimated}, {705, 0, Case::None},        {0, 0, Case::None},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.domain << "/" << k.group);
        VtXVirPRGCont c;
        c.InitBounds(0, 0, 200, 40, true, 0);
        c.InitParams(1, caption, k.domain, 0, 10, 0, 5555, 0, 0, k.group, 1111);
        // A marker that no set-up would compute, so a domain without a set-up is recognised by
        // CapLeft staying at 777.
        c.CapLeft = 777;
        c.InitApear(0, 60, 0, false, true, 0);
        Graphics& g = c.ImageQ->graphics();
        switch (k.setUp) {
        case Case::Estimated:
            // Eight bytes at 5.5 pixels make 44, which puts the estimated caption at 78 in the
            // 200-pixel face.
            EXPECT_EQ(c.CapLeft, (200 - 44) / 2);
            ASSERT_TRUE(c.LabP);
            break;
        case Case::Measured:
            EXPECT_NE(c.CapLeft, (200 - 44) / 2);
            // The measured caption is centred by its real width in the face's font. That width
            // varies with the fonts installed, so it is asked from the same Graphics and compared
            // with some tolerance.
            EXPECT_NEAR(static_cast<double>(c.CapLeft), (200 - g.stringWidth(caption)) / 2.0, 6.0);
            ASSERT_TRUE(c.LabP);
            break;
        case Case::None:
            EXPECT_EQ(c.CapLeft, 777);
            EXPECT_FALSE(c.LabP);
            EXPECT_EQ(c.LayParCaptionColor, 0xFF000000u);
            break;
        }
    }
}

TEST(VtXVirPRGContSetup, BrushedBackgroundContinuesAcrossNeighbours) {
    auto texture = Pictures::BlackBrushedAluminum();
    ASSERT_TRUE(texture);
    VtXVirPRGCont a;
    VtXVirPRGCont b;
    // The first control ends at 300 + 74 = 374, exactly where the second begins. The texture
    // column is Left plus x, so the pattern runs on across the seam, while Top plays no part: both
    // faces start at texture row 0 although they sit at 40 and 90.
    a.InitBounds(300, 40, 74, 78, true, 2);
    b.InitBounds(374, 90, 74, 78, true, 2);
    for (int y : {0, 10, 77})
        for (int x : {0, 1, 37, 73}) {
            EXPECT_EQ(a.ImageQ->pixel(x, y), texture->pixel(300 + x, y)) << x << "," << y;
            EXPECT_EQ(b.ImageQ->pixel(x, y), texture->pixel(374 + x, y)) << x << "," << y;
        }
    EXPECT_FLOAT_EQ(a.ScaleWN, 1.0f);

    VtXVirPRGCont plain;
    // Style 1 fills the face with the edit colour, and the last pixel is checked to show that the
    // fill reaches the far corner. Style 0, used below, leaves the face transparent.
    plain.InitBounds(0, 0, 20, 10, false, 1);
    EXPECT_EQ(plain.ImageQ->pixel(19, 9), Global_Module::GetColor_EDIT() | 0xFF000000u);
    EXPECT_FALSE(plain.Visible);
    // A new placement gives a fresh face of the new size.
    auto before = plain.ImageQ;
    plain.InitBounds(5, 6, 30, 12, true, 0);
    EXPECT_NE(plain.ImageQ, before);
    EXPECT_EQ(plain.ImageQ->width(), 30);
    EXPECT_EQ(plain.ImageQ->height(), 12);
    EXPECT_EQ(qAlpha(plain.ImageQ->pixel(29, 11)), 0);
}

TEST(VtXVirPRGContSetup, ANewCaptionErasesTheOldOne) {
    VtXVirPRGCont c;
    c.InitBounds(0, 0, 160, 40, true, 1);
    c.InitParams(1, QStringLiteral("Filter Envelope Depth"), 709, 0, 127, 0, 5555, 0, 0, 0, 1111);
    c.InitApear(0, 60, 1, true, true, 0);
    const QRgb back = Global_Module::GetColor_EDIT() | 0xFF000000u;
    // Finds the rightmost pixel in the top 20 rows that differs from the background, or -1 if
    // there is none. It scans the full width, so anything else painted in these rows would count
    // as caption ink.
    const auto inkRight = [&] {
        int right = -1;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 160; ++x)
                if (c.ImageQ->pixel(x, y) != back)
                    right = std::max(right, x);
        return right;
    };
    const int longRight = inkRight();
    // The old caption has to reach well past the place where the new one ends, or leftovers of it
    // could not be told apart from the new text.
    ASSERT_GT(longRight, 60);
    c.SetCaption(QStringLiteral("Q"));
    EXPECT_LT(inkRight(), 20);
    EXPECT_EQ(c.caption, QStringLiteral("Q"));
}

// A control whose face is made when first drawn ends as one made at once:
// the same set-up, the same placement, the same pixels; none before.
TEST(VtXVirPRGContSetup, AFaceMadeWhenFirstDrawnEqualsOneMadeAtOnce) {
    struct Case {
        const char* what;
        int64_t domain, kind, w, h, labWidth, align;
        bool bevel;
        int64_t sliderSize, backStyle;
        const char* caption;
        const char* captionLater; // set after the set-up, before the first drawing; null: none
    };
    const Case cases[] = {
        {"value box", 709, 0, 100, 40, 110, 0, false, 0, 1, "Volume", nullptr},
        {"multi value box, caption measured", 713, 0, 100, 40, 80, 0, true, 0, 2, "Zone Low", "Key Hi"},
        {"LED above", 709, 1, 60, 40, 0, 0, false, 0, 0, "On", nullptr},
        {"knob", 709, 3, 80, 78, 60, 0, false, 2, 2, "Cutoff", "Reso"},
        {"horizontal slider", 709, 2, 200, 30, 40, 0, false, 120, 1, "Pan", nullptr},
        {"vertical slider", 701, 4, 50, 150, 40, 0, true, 0, 2, "Level", nullptr},
        {"drawbar", 707, 77, 40, 150, 30, 0, false, 0, 0, "16'", nullptr},
        {"label button above", 799, 5, 120, 40, 50, 0, false, 0, 1, "Mode", "Wide Mode"},
        {"label button right", 799, 5, 120, 20, 50, 1, false, 0, 2, "Mode", nullptr},
    };
    // Runs the same calls on both controls. The later caption arrives after the set-up but before
    // any drawing, so a face not yet made has to use the new text and its placement.
    const auto setUp = [](VtXVirPRGCont& c, const Case& k) {
        c.InitBounds(30, 10, k.w, k.h, true, k.backStyle);
        c.InitParams(1, QString::fromLatin1(k.caption), k.domain, 0, k.kind == 77 ? 8 : 127, 0, 5555, 0, 0, 0,
                     1111);
        c.InitApear(k.kind, k.labWidth, k.align, k.bevel, true, k.sliderSize);
        if (k.captionLater)
            c.SetCaption(QString::fromLatin1(k.captionLater));
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        VtXVirPRGCont now;
        VtXVirPRGCont later;
        // Has to be set before InitBounds, which would otherwise make the picture at once.
        later.LazyFace = true;
        setUp(now, k);
        setUp(later, k);
        EXPECT_FALSE(later.ImageQ) << "no picture before the first drawing";
        // hasFace reports the promised picture, so code that asks it treats the control as set up
        // although ImageQ is still empty.
        EXPECT_TRUE(later.hasFace());
        // Placement and scale must be known without the picture, because they can be used before
        // anything is drawn.
        EXPECT_EQ(later.KnLeft, now.KnLeft);
        EXPECT_EQ(later.KnTop, now.KnTop);
        EXPECT_EQ(later.CapLeft, now.CapLeft);
        EXPECT_EQ(later.SliderZone, now.SliderZone);
        EXPECT_EQ(later.Range, now.Range);
        EXPECT_EQ(bool(later.LabP), bool(now.LabP));
        const auto drawnNow = now.ImageX(0, 0);
        const auto drawnLater = later.ImageX(0, 0);
        ASSERT_TRUE(drawnNow && drawnLater);
        EXPECT_EQ(drawnLater->composed(), drawnNow->composed());
        // Set up again over a face already made: as before.
        setUp(later, k);
        setUp(now, k);
        EXPECT_EQ(later.ImageX(0, 0)->composed(), now.ImageX(0, 0)->composed());
    }
}

TEST(VtXVirPRGContSetup, SetUpOfAControlWithoutFaceIsRefused) {
    VtXVirPRGCont c;
    // InitBounds is left out on purpose, so the control has neither a picture nor the promise of
    // one. InitApear throws before it places any part, and KnLeft stays 0.
    c.InitParams(1, QStringLiteral("Level"), 709, 0, 127, 0, 5555, 0, 0, 0, 1111);
    EXPECT_THROW(c.InitApear(3, 60, 0, false, true, 0), std::logic_error);
    EXPECT_EQ(c.LayParCaptionColor, 0xFFCBCBCBu); // colours came first
    EXPECT_EQ(c.KnLeft, 0);
}

TEST(VtXVirPRGContSetup, SendNrpnPutsTheStoredAddressAndSignedValueOnTheWire) {
    TestSupport::SentMidi sent;
    NRPN_Module::Reset_NRPNs();
    VtXVirPRGCont c;
    // The five address bytes go out in this order on controllers 110 to 114; the first lands in
    // NRPN_d and the last in NRPN_p.
    c.set_NRPN(2, 3, 4, 5, 6);
    EXPECT_EQ(c.NRPN_d, 2);
    EXPECT_EQ(c.NRPN_p, 6);
    struct Case {
        int64_t value;
        int msb, lsb;
    };
    // The signed value is shifted by 8192 and split into two 7-bit halves. The value 0 becomes
    // 8192, which is 64 * 128 + 0, and -1 becomes 8191, which is 63 * 128 + 127.
    for (const Case k : {Case{0, 64, 0}, Case{-8192, 0, 0}, Case{8191, 127, 127}, Case{-1, 63, 127}}) {
        SCOPED_TRACE(k.value);
        // Address bytes that were sent before are left out, so the memory of them is cleared for
        // each case; without this the later cases would not have all seven messages.
        NRPN_Module::Reset_NRPNs();
        sent.clear();
        ASSERT_TRUE(c.send_NRPN(9, k.value));
        const auto out = sent.take();
        ASSERT_EQ(out.size(), 7u);
        const int numbers[] = {110, 111, 112, 113, 114, 118, 119};
        const int data[] = {2, 3, 4, 5, 6, k.msb, k.lsb};
        for (size_t i = 0; i < 7; ++i) {
            // 0xB9 is a control change on channel index 9, the first argument of send_NRPN.
            EXPECT_EQ(out[i].status, 0xB9);
            EXPECT_EQ(out[i].number, numbers[i]);
            EXPECT_EQ(out[i].data, data[i]);
        }
    }
    // Unchanged address controllers are left out of the next message.
    c.send_NRPN(9, 1);
    EXPECT_EQ(sent.take().size(), 3u);
    // An address byte outside 0..127 sends nothing.
    c.set_NRPN(2, 300, 4, 5, 6);
    EXPECT_FALSE(c.send_NRPN(9, 1));
    EXPECT_TRUE(sent.take().empty());
}

TEST(VtXVirPRGContRouting, EventsReachTheOwnerOfTheDomainAndGroup) {
    // The recorders are declared before the scoped registrations and so outlive them. The
    // arpeggiator's recorder is registered twice, because program and multi each have a key for
    // group 470.
    RecordingOwner layer, block, chooser, common, arp, extra, organ, master, multi, program, fxf, fxr, vpt;
    using VtxOwners::kAnyGroup;
    using VtxOwners::Key;
    VtxOwners::ScopedOwner o1(Key{VtxOwners::Domain::Layer, kAnyGroup}, &layer),
        o2(Key{VtxOwners::Domain::Layer, 379}, &block), o3(Key{VtxOwners::Domain::Layer, 363}, &chooser),
        o4(Key{VtxOwners::Domain::ProgramCommon, kAnyGroup}, &common),
        o5(Key{VtxOwners::Domain::ProgramCommon, 470}, &arp), o6(Key{VtxOwners::Domain::Multi, 470}, &arp),
        o7(Key{VtxOwners::Domain::ProgramCommon, 480}, &extra),
        o8(Key{VtxOwners::Domain::Organ, kAnyGroup}, &organ),
        o9(Key{VtxOwners::Domain::Global, kAnyGroup}, &master),
        o10(Key{VtxOwners::Domain::Multi, kAnyGroup}, &multi),
        o11(Key{VtxOwners::Domain::Multi, 43}, &program),
        o12(Key{VtxOwners::Domain::EffectFunctions, kAnyGroup}, &fxf),
        o13(Key{VtxOwners::Domain::EffectRack, kAnyGroup}, &fxr),
        o14(Key{VtxOwners::Domain::ControlMap, kAnyGroup}, &vpt);
    // Each row names the one owner that should get the change and the one that should get the
    // menu, with the exact text expected. A null owner means that nobody may be called.
    struct Case {
        const char* what;
        int64_t domain, group, xIndex, mixP;
        RecordingOwner* changeTo;
        const char* change;
        RecordingOwner* menuTo;
        const char* menu;
        std::optional<Key> rowMenu = std::nullopt; // a menu key the control's row names
    };
    const Case cases[] = {
        {"layer", 709, 327, 28, 0, &layer, "changed 3/1/28/b0/e0 =50", &layer, "menu 3/1/28/b0/e0 =50 @4,5"},
        {"DSP block 2", 709, 379, 604, 2, &block, "changed 3/1/4/b2/e0 =50", &layer,
         "menu 3/1/604/b0/e0 =50 @4,5"},
        {"layer effect chain", 709, 363, 277, 0, &layer, "changed 3/1/277/b0/e0 =50", &chooser,
         "menu 3/1/277/b0/e0 =50 @4,5", Key{VtxOwners::Domain::Layer, 363}},
        {"other layer effect row", 709, 363, 278, 0, &layer, "changed 3/1/278/b0/e0 =50", &layer,
         "menu 3/1/278/b0/e0 =50 @4,5"},
        {"common", 701, 0, 86, 0, &common, "changed 3/1/86/b0/e0 =50", &common, "menu 3/1/86/b0/e0 =50 @4,5"},
        {"common arpeggiator", 701, 470, 12, 0, &arp, "changed 3/1/12/b0/e0 =50", &arp,
         "menu 3/1/12/b0/e0 =50 @4,5"},
        {"program extra", 701, 480, 7, 0, &extra, "changed 3/1/7/b0/e0 =50", &extra,
         "menu 3/1/7/b0/e0 =50 @4,5"},
        {"organ", 707, 0, 72, 0, &organ, "changed 3/1/72/b0/e0 =50", &organ, "menu 3/1/72/b0/e0 =50 @4,5"},
        {"master", 711, 31, 205, 0, &master, "changed 3/1/205/b0/e0 =50", &master,
         "menu 3/1/205/b0/e0 =50 @4,5"},
        {"multi zone program", 713, 43, 93, 0, &multi, "changed 3/1/93/b0/e0 =50", &program,
         "menu 3/1/93/b0/e0 =50 @4,5", Key{VtxOwners::Domain::Multi, 43}},
        {"multi zone row", 713, 43, 94, 0, &multi, "changed 3/1/94/b0/e0 =50", &multi,
         "menu 3/1/94/b0/e0 =50 @4,5"},
        {"multi arpeggiator", 713, 470, 12, 0, &arp, "changed 3/1/12/b0/e0 =50", &arp,
         "menu 3/1/12/b0/e0 =50 @4,5"},
        {"effect function", 703, 0, 9, 0, &fxf, "changed 3/1/9/b0/e0 =50", &fxf, "menu 3/1/9/b0/e0 =50 @4,5"},
        {"effect rack", 705, 0, 9, 0, &fxr, "changed 3/1/9/b0/e0 =50", &fxr, "menu 3/1/9/b0/e0 =50 @4,5"},
        {"control map", 799, 0, 205, 0, &vpt, "changed 3/1/205/b0/e0 =50", nullptr, nullptr},
        {"unknown domain", 650, 0, 1, 0, nullptr, nullptr, nullptr, nullptr},
    };
    RecordingOwner* all[] = {&layer,  &block, &chooser, &common, &arp, &extra, &organ,
                             &master, &multi, &program, &fxf,    &fxr, &vpt};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (RecordingOwner* o : all)
            o->calls.clear();
        auto c = Control(k.domain, k.group, k.xIndex);
        // With MixP 2 the change for row 604 arrives as row 4 of block 2 at the group's owner. The
        // menu for the same control keeps row 604 and block 0 and goes to the layer's owner.
        c->MixP = k.mixP;
        if (k.rowMenu) {
            // Starts from the route that domain and group give and replaces the menu key alone, so
            // changes still go where they went before.
            VtxOwners::Route route = VtxOwners::RouteOf(k.domain, k.group);
            route.menu = *k.rowMenu;
            c->SetOwnerRoute(route);
        }
        c->CEXE_ValueChanged(3, 1, k.xIndex, 50);
        c->CEXE_Show_Menu(3, 1, k.xIndex, 50, 4, 5);
        // Every recorder is compared, with an empty list for those not named, so an event that
        // also reached a second owner fails the row.
        for (RecordingOwner* o : all) {
            QStringList want;
            if (o == k.changeTo)
                want << QString::fromLatin1(k.change);
            if (o == k.menuTo)
                want << QString::fromLatin1(k.menu);
            EXPECT_EQ(o->calls, want);
        }
    }
}

TEST(VtXVirPRGContRouting, HookEventsGoToTheDomainOwner) {
    RecordingOwner layer, multi, fxr;
    using VtxOwners::kAnyGroup;
    using VtxOwners::Key;
    VtxOwners::ScopedOwner o1(Key{VtxOwners::Domain::Layer, kAnyGroup}, &layer),
        o2(Key{VtxOwners::Domain::Multi, kAnyGroup}, &multi),
        o3(Key{VtxOwners::Domain::EffectRack, kAnyGroup}, &fxr);
    auto dsp = Control(709, 379, 604);
    // Neither the group 379 nor MixP affects these two events: they arrive at the layer's owner
    // with the full row 604 and block 0. The right-click record has no value because that call
    // does not pass one on.
    dsp->MixP = 2;
    dsp->CEXE_MouseUp(3, 1, 604, 9);
    dsp->CEXE_RightClick(3, 1, 604, 9);
    EXPECT_EQ(layer.calls, (QStringList{"up 3/1/604/b0/e0 =9", "right 3/1/604/b0/e0"}));
    auto arp = Control(713, 470, 12);
    arp->CEXE_MouseUp(0, 5, 12, 1);
    EXPECT_EQ(multi.calls, QStringList{"up 0/5/12/b0/e0 =1"});
    // The effect rack has no mouse-up or right-click handlers.
    auto rack = Control(705, 0, 3);
    rack->CEXE_MouseUp(0, 0, 3, 1);
    rack->CEXE_RightClick(0, 0, 3, 1);
    EXPECT_TRUE(fxr.calls.isEmpty());
}

TEST(VtXVirPRGContRouting, ADomainWithoutOwnerLogsOnceAndChangesNothing) {
    ScopedValue unowned(VtxOwners::Unowned);
    // Clearing the notes of what was already reported makes sure that the first unowned call here
    // logs again, whatever ran before. Owners is emptied for the same reason, so no registration
    // from elsewhere answers for domain 711.
    VtxOwners::Unowned.clear();
    ScopedValue owners(VtxOwners::Owners);
    VtxOwners::Owners.clear();
    WarningLog log;
    auto c = Control(711, 0, 205);
    c->mValue = 4;
    c->CEXE_ValueChanged(0, 0, 205, 5);
    c->CEXE_ValueChanged(0, 0, 205, 6);
    c->CEXE_Show_Menu(0, 0, 205, 6, 0, 0);
    // Two changes and a menu call for the same key leave one log line, and the control's own value
    // stays at 4.
    EXPECT_EQ(c->mValue, 4);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains(QStringLiteral("711")));
    // A group key is its own owner: the domain's owner does not stand in for it.
    RecordingOwner layer;
    VtxOwners::ScopedOwner o(VtxOwners::Key{VtxOwners::Domain::Layer, VtxOwners::kAnyGroup}, &layer);
    auto dsp = Control(709, 379, 404);
    // Another key gets its own line, again just once for two calls, and this one names the group.
    dsp->CEXE_ValueChanged(0, 0, 404, 1);
    dsp->CEXE_ValueChanged(0, 0, 404, 2);
    EXPECT_TRUE(layer.calls.isEmpty());
    ASSERT_EQ(log.lines.size(), 2);
    EXPECT_TRUE(log.lines[1].contains(QStringLiteral("379")));
}

TEST(VtXVirPRGContRouting, HeldOrganSendCarriesTheContextOfItsEdit) {
    RecordingOwner organ;
    VtxOwners::ScopedOwner o(VtxOwners::Key{VtxOwners::Domain::Organ, VtxOwners::kAnyGroup}, &organ);
    auto c = Control(707, 0, 74);
    // While this is set, a change reaches the owner marked as held and the control remembers it
    // for CEXE_SendHeld. A newer edit replaces the remembered one, so the value 6 is sent and 5 is
    // not.
    c->BlockDragSend = true;
    c->CEXE_SendHeld(); // nothing held yet
    c->mValue = 5;
    c->CEXE_ValueChanged(2, 3, 74, 5);
    c->mValue = 6;
    c->CEXE_ValueChanged(2, 3, 74, 6);
    EXPECT_TRUE(c->hasHeldSend());
    c->CEXE_SendHeld(); // fired later, whatever the page shows by then
    c->CEXE_SendHeld(); // sent once
    EXPECT_EQ(organ.calls, (QStringList{"changed 2/3/74/b0/e0 =5 held", "changed 2/3/74/b0/e0 =6 held",
                                        "changing 2/3/74/b0/e0 =6"}));
    organ.calls.clear();
    c->CEXE_ValueChanged(2, 3, 74, 8);
    EXPECT_TRUE(c->hasHeldSend());
    c->BlockDragSend = false;
    // A change sent at once has to drop the held 8; otherwise the later CEXE_SendHeld would put
    // the older value after the newer 7.
    c->CEXE_ValueChanged(2, 3, 74, 7); // sent at once: nothing is left to send later
    EXPECT_FALSE(c->hasHeldSend());
    c->CEXE_SendHeld();
    EXPECT_EQ(organ.calls, (QStringList{"changed 2/3/74/b0/e0 =8 held", "changed 2/3/74/b0/e0 =7"}));
}

TEST(VtXVirPRGContRouting, ValueEntryWidthFollowsTheKind) {
    // Stands in for the value pop-up and keeps only width and modal flag of each call, so no
    // window opens.
    struct Entry : VtxValueEntry {
        std::vector<std::pair<int, bool>> shown;
        void Show(VtXVirPRGCont&, int64_t, int64_t, int64_t, int, int, int width, bool modal) override {
            shown.emplace_back(width, modal);
        }
    } entry;
    ScopedValue bind(VtxOwners::ValueEntry, &entry);
    struct Case {
        int64_t kind, labWidth;
        bool modal;
        int width; // 0: no pop-up
    };
    for (const Case k :
         {Case{0, 30, false, 100}, Case{0, 60, true, 70}, Case{3, 60, false, 100}, Case{3, 80, false, 120},
          Case{77, 10, false, 50}, Case{1, 80, false, 0}, Case{11, 80, false, 100}}) {
        // For the knobs and the drawbar the width is the label's plus 40: 60 gives 100, 80 gives
        // 120 and 10 gives 50. The modal value box adds 10, so 60 gives 70. An LED has no value to
        // type and opens nothing.
        SCOPED_TRACE(testing::Message() << k.kind << " " << k.labWidth);
        entry.shown.clear();
        VtXVirPRGCont c;
        c.CntType = k.kind;
        c.ValueLabWidth = k.labWidth;
        c.popmode_modal = k.modal;
        c.CEXE_PopCnt(0, 0, 0, 0);
        if (k.width == 0) {
            EXPECT_TRUE(entry.shown.empty());
        } else {
            ASSERT_EQ(entry.shown.size(), 1u);
            EXPECT_EQ(entry.shown[0].first, k.width);
            EXPECT_EQ(entry.shown[0].second, k.modal);
        }
    }
}

TEST(VtXVirPRGContRouting, AControlThatGoesIsNoLongerActive) {
    auto c = std::make_unique<VtXVirPRGCont>();
    // VTXACT is a raw pointer to the active control. The destructor has to clear it together with
    // ACT_READY, or later code would follow a pointer to a destroyed object.
    ScopedValue active(New_ProgramModule::VTXACT, c.get());
    ScopedValue ready(New_ProgramModule::ACT_READY, true);
    c.reset();
    EXPECT_EQ(New_ProgramModule::VTXACT, nullptr);
    EXPECT_FALSE(New_ProgramModule::ACT_READY);
}

TEST(VtXVirPRGContRouting, RightAlignedBoxMenuOpensAtItsLabelCorner) {
    RecordingOwner master;
    VtxOwners::ScopedOwner o(VtxOwners::Key{VtxOwners::Domain::Global, VtxOwners::kAnyGroup}, &master);
    VtXVirPRGCont c;
    c.InitBounds(0, 0, 150, 20, true, 1);
    c.InitParams(12, QStringLiteral("Mode"), 711, 0, 9, 0, 5555, 0, 0, 0, 1111);
    c.InitApear(0, 60, 1, true, true, 0); // a 60 x 18 value box at the right edge
    c.mValue = 4;
    // The menu offset is counted from the pointer to the lower left corner of the value box. The
    // box starts at 150 - 60 = 90 and is 18 high, so a press at (100, 5) gives 90 - 100 = -10 and
    // 18 - 5 = 13.
    c.Show_Menu(0, 0, 100, 5);
    EXPECT_EQ(master.calls, QStringList{"menu 0/0/12/b0/e0 =4 @-10,13"});
}

TEST(VtXVirPRGContRouting, FocusSpeaksTheControlAndOutlinesIt) {
    QStringList spoken;
    ScopedValue speech(Speech_Module::SpeechON, true);
    ScopedValue last(Speech_Module::Texttospeech);
    ScopedValue phrase(Speech_Module::SpeakText, QString());
    // The speaker is replaced by a lambda that collects the texts. It holds spoken by reference,
    // which is declared first and so outlives the replacement.
    ScopedValue speaker(Speech_Module::Speaker, [&](const QString& t) { spoken << t; });
    struct Case {
        int64_t kind, value;
        const char* text; // nothing spoken when empty
    };
    for (const Case k : {Case{1, 1, "Arp Latch ON"}, Case{1, 0, "Arp Latch OFF"}, Case{1, 2, ""},
                         Case{3, 5, "Cutoff 5 Hz"}}) {
        SCOPED_TRACE(k.text);
        spoken.clear();
        // Each case begins without the text of the one before, so what is spoken depends on this
        // control alone.
        Speech_Module::Texttospeech.clear();
        VtXVirPRGCont c;
        c.InitBounds(0, 0, 80, 80, true, 1);
        c.InitParams(3, QStringLiteral("Cutoff"), 709, 0, 127, -1, 5555, 0, 0, 0, 1111);
        c.InitApear(k.kind, 60, 0, false, true, 0);
        // The LED speaks HelpTag with ON or OFF, and a value that is neither 1 nor 0 says nothing.
        // The knob speaks its caption and ValueLabel instead, so both texts are set for every
        // case.
        c.HelpTag = QStringLiteral("Arp Latch");
        c.ValueLabel = QStringLiteral("5 Hz");
        c.mValue = k.value;
        c.EH_GotFocus(0, 0);
        // Focus speech is queued, so a sweep over a row ends in one utterance.
        ASSERT_TRUE(TestSupport::WaitFor([] { return !Speech_Module::TalkPending(); }, 5000));
        EXPECT_EQ(spoken, *k.text ? QStringList{QString::fromLatin1(k.text)} : QStringList{});
        // The outline is checked in each case, including the one that stays silent, since it does
        // not depend on there being something to say.
        EXPECT_EQ(c.ImageQ->pixel(0, 40), 0xFF00FFFFu);
    }
}
