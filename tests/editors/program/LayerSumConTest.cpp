#include "editors/program/LayerSumCon.h"

#include "platform/Picture.h"
#include "state/Declaration_Module.h"
#include "support/Gallery.h"
#include "support/ScopedLeds.h"
#include "support/TextFits.h"
#include "support/ScopedValue.h"
#include "ui/widgets/grids/LscrollClass.h"
#include "ui/widgets/values/ButtonLayerClass.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> tops(const LayerSumCon& s) {
    std::vector<int> t;
    for (int i = 0; i < LayerSumCon::kButtons; ++i)
        t.push_back(s.LYR(i)->y());
    return t;
}

} // namespace

// Layers the program has are shown and stacked, the rest hidden; the scroll bar
// appears by the last index against the strip height.
TEST(LayerSumCon, ShowsLayersAndDecidesTheScrollBar) {
    struct Case {
        int last, height;
        bool scroll;
        int max;
    };
    for (const Case c : {Case{0, 300, false, 100}, Case{7, 300, false, 100}, Case{15, 300, true, 9},
                         Case{31, 324, true, 24}}) {
        SCOPED_TRACE(c.last);
        LayerSumCon s{LayerRef{}};
        s.resize(955, c.height);
        s.Set_BLayers(c.last);
        EXPECT_EQ(s.L_Count, c.last);
        for (int i = 0; i < LayerSumCon::kButtons; ++i) {
            EXPECT_EQ(!s.LYR(i)->isHidden(), i <= c.last) << i;
            if (i <= c.last) {
                EXPECT_EQ(s.LYR(i)->geometry(), QRect(30, i * 40, 854, 34)) << i;
            } else {
                EXPECT_EQ(s.LYR(i)->x(), -100) << i;
            }
        }
        EXPECT_EQ(!s.ScrollMe()->isHidden(), c.scroll);
        EXPECT_EQ(s.ScrollMe()->Max, c.max);
    }
    LayerSumCon s{LayerRef{}};
    EXPECT_EQ(s.LYR(-1), nullptr);
    EXPECT_EQ(s.LYR(32), nullptr);
}

// Scrolling puts the chosen button on top and hides those before it; a position
// past the last button keeps the last one on top instead of leaving half a move.
TEST(LayerSumCon, ScrollingRestacks) {
    struct Case {
        int64_t value;
        int first;
    };
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{99, 31}}) {
        SCOPED_TRACE(c.value);
        LayerSumCon s{LayerRef{}};
        s.Set_BLayers(31);
        s.ScrollMe()->Value = c.value;
        const auto before = tops(s);
        EXPECT_EQ(before[5], 200); // setting Value alone moves nothing
        emit s.ScrollMe()->Changed();
        const auto t = tops(s);
        for (int i = 0; i < LayerSumCon::kButtons; ++i)
            EXPECT_EQ(t[i], i < c.first ? -1000 : (i - c.first) * 40) << i;
    }
}

TEST(LayerSumCon, ResizeFitsStripAndBar) {
    QWidget window;
    auto* s = new LayerSumCon(LayerRef{}, &window);
    s->move(0, 60);
    s->Set_BLayers(3);
    s->ResizeMe(700, 500);
    EXPECT_EQ(s->size(), QSize(700, 440));
    EXPECT_EQ(s->ScrollMe()->geometry(), QRect(684, 0, 16, 424));
}

// Mute and solo marks follow only what was sent: a refused or unwired service
// leaves the mark as it was before the click.
TEST(LayerSumCon, MuteAndSoloShowOnlyWhatWasSent) {
    const LayerRef program{4, 0};
    struct Call {
        int channel, layer, arg;
        bool operator==(const Call&) const = default;
    };
    struct Case {
        bool solo;
        int before;
        bool wired, sent;
        Call expected;
        int after;
    };
    const Case cases[] = {
        {false, 0, true, true, {4, 5, 2}, 1},  {false, 1, true, true, {4, 5, 1}, 0},
        {false, 0, true, false, {4, 5, 2}, 0}, {false, 0, false, false, {}, 0},
        {true, 0, true, true, {4, 5, 1}, 1},   {true, 1, true, true, {4, 5, 0}, 0},
        {true, 0, true, false, {4, 5, 1}, 0},  {true, 1, false, false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.solo << c.before << c.wired << c.sent);
        LayerSumCon s{program};
        s.Set_BLayers(7);
        std::vector<Call> calls;
        auto service = [&](int ch, int layer, int arg) {
            calls.push_back({ch, layer, arg});
            return c.sent;
        };
        if (c.wired)
            (c.solo ? s.SoloLayer : s.MuteLayer) = service;
        ButtonLayerClass* b = s.LYR(5);
        const int flipped = c.before == 0 ? 1 : 0;
        if (c.solo) {
            b->Set_Solo(c.before);
            s.LYR(2)->Set_Solo(1);
            b->Solo = flipped; // the button flips its own mark before reporting
            emit b->PopSolo(flipped);
            EXPECT_EQ(b->Solo, c.after);
            EXPECT_EQ(s.LYR(2)->Solo, c.sent ? 0 : 1); // a sent solo message clears every other mark
        } else {
            b->Set_Mute(c.before);
            b->Mute = flipped;
            emit b->PopMute(flipped);
            EXPECT_EQ(b->Mute, c.after);
        }
        EXPECT_EQ(calls, c.wired ? std::vector<Call>{c.expected} : std::vector<Call>{});
    }
}

TEST(LayerSumCon, ClickOpensLayerAndMenuGetsScreenPoint) {
    const LayerRef program{2, 0};
    QWidget window;
    window.resize(955, 400);
    auto* s = new LayerSumCon(program, &window);
    s->move(10, 40);
    s->Set_BLayers(6);
    int openedChannel = -1, openedLayer = -1, menuLayer = -1;
    QPoint menuAt;
    s->EditLayer = [&](int ch, int layer) { openedChannel = ch, openedLayer = layer; };
    s->PopOneLayer = [&](int layer, QPoint at) { menuLayer = layer, menuAt = at; };
    emit s->LYR(5)->Click();
    EXPECT_EQ(openedChannel, 2);
    EXPECT_EQ(openedLayer, 5);
    emit s->LYR(5)->Pop(7, 9);
    EXPECT_EQ(menuLayer, 5);
    EXPECT_EQ(menuAt, window.mapToGlobal(QPoint(10 + 30 + 7, 40 + 200 + 9)));
}

TEST(LayerSumCon, Gallery) {
    // The mute and solo LEDs show as after the start-up, whatever ran before.
    ScopedLeds leds;
    LayerSumCon s{LayerRef{}};
    s.resize(955, 200);
    for (int i = 0; i < 6; ++i) {
        s.LYR(i)->Set_NameCap(QStringLiteral("Layer %1").arg(i + 1));
        s.LYR(i)->Set_KeyZone(24 + i * 6, 96);
    }
    s.Set_BLayers(5);
    const QImage image = Gallery::Render(s, QStringLiteral("LayerSumCon"));
    ExpectNoTextCut(&s);
    EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, 0x141618u);
    // The first layer's mute LED, off, drawn from its picture.
    ASSERT_TRUE(Visual_Par_Module::LedRdm[0]);
    EXPECT_EQ(image.pixel(s.LYR(0)->mapTo(&s, QPoint(20 + 7, 20 + 5))),
              Visual_Par_Module::LedRdm[0]->pixel(7, 5));
}
