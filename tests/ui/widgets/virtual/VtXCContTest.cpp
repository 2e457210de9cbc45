/*
 * Exercises VtXCCont, a control that turns gestures into MIDI control changes and draws itself
 * into its own picture. Each gesture ends in a new mValue and, if that value is accepted, one
 * message that SentMidi collects; drawing then records the shown value in nValue. The cases call
 * the handlers directly with host coordinates, and the last one sends real events through a
 * VtxPageHost. Bounds, parameters and appearance are set in that order before a control is used.
 * Preferences, readiness flags and the picture cache are global, so each case sets the ones it
 * depends on.
 */
#include "ui/widgets/virtual/VtXCCont.h"

#include "state/Win_Manage_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "ui/widgets/skin/Visual_Par_Module.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using CC = NRPN_Module::Controller;

// A knob as the effect-modulation page builds it: 70 x 80 at x 616 on the
// brushed metal, value label 100 wide, layout 1, no bevel, caption on.
std::unique_ptr<VtXCCont> PageKnob(int64_t channel = 3, int64_t controller = 74) {
    auto knob = std::make_unique<VtXCCont>(0);
    knob->InitBounds(616, 10, 70, 80, true, 2);
    knob->InitParams(channel, controller);
    knob->InitApear(3, 100, 1, false, true, 0);
    return knob;
}

// Knob mode and wheel direction as the preferences window leaves them.
struct Prefs {
    // The initializer list runs before the body, so saved takes the array as it was before slots 0
    // and 2 are overwritten. Slot 0 is the wheel's sign, slot 2 is 0 for a linear and 1 for a
    // round knob drag.
    explicit Prefs(int knobMode, int wheel = 1) : saved(Win_Manage_Module::Pref_Control) {
        Win_Manage_Module::Pref_Control[0] = wheel;
        Win_Manage_Module::Pref_Control[2] = knobMode;
    }
    ScopedValue<std::array<int, 11>> saved;
};

} // namespace

TEST(VtXCCont, SendsOneControlChangeOfItsChannelAndNumber) {
    TestSupport::SentMidi sent;
    auto knob = PageKnob(3, 74);
    knob->PutValue(0, 0, 64);
    // The status byte is 0xB0 plus the channel, so channel 3 gives 0xB3. take() also empties the
    // record, which is why each check sees just the messages since the one before.
    EXPECT_EQ(sent.take(), (std::vector<CC>{{0xB3, 74, 64}}));
    // The same value chosen again goes out again.
    knob->PutValue(0, 0, 64);
    EXPECT_EQ(sent.take(), (std::vector<CC>{{0xB3, 74, 64}}));
    EXPECT_EQ(sent.all().size(), 0u);
}

TEST(VtXCCont, NeverSendsANumberThatDoesNotFitItsByte) {
    // Channels run 0 to 15, numbers and values 0 to 127, and both ends of each range are tried.
    // Channel 16 matters most: 0xB0 + 16 is 0xC0, which is a program change and no longer a
    // control change.
    const struct {
        int64_t channel, controller, value;
        bool sent;
    } cases[] = {
        {0, 0, 0, true},    {15, 127, 127, true}, {16, 7, 10, false},
        {-1, 7, 10, false}, {0, 128, 10, false},  {0, 200, 10, false},
        {0, -1, 10, false}, {0, 7, 128, false},   {0, 7, -1, false},
    };
    TestSupport::SentMidi sent;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.channel).arg(c.controller).arg(c.value).toStdString());
        const auto message = VtXCCont::ControlChange(c.channel, c.controller, c.value);
        EXPECT_EQ(message.has_value(), c.sent);
        // Through the control: a page that set a bad number sends nothing at all.
        auto knob = PageKnob(c.channel, c.controller);
        // Called directly because PutValue drops a value outside the range by itself; this way a
        // bad value reaches the last step before sending.
        knob->CEXE_ValueChanged(c.value);
        const auto out = sent.take();
        if (c.sent)
            EXPECT_EQ(out, (std::vector<CC>{{int(0xB0 + c.channel), int(c.controller), int(c.value)}}));
        else
            EXPECT_TRUE(out.empty());
    }
}

TEST(VtXCCont, StepsWheelKeysAndTogglesKeepToTheRange) {
    TestSupport::SentMidi sent;
    ScopedValue ready(New_ProgramModule::ACT_READY, true);
    // A step that would leave 0..127 is dropped whole, not clamped: 125 + 5 = 130 leaves 125. The
    // wheel's direction is multiplied by the preference, so 1 x -1 lowers 10 to 9. Increase uses
    // the sign of its argument but not its size: -3 with preference -1 raises by one, to 11.
    // Characters 28 to 31 are the arrow keys.
    const struct {
        const char* what;
        int64_t start;
        int wheelPref;
        std::function<void(VtXCCont&)> act;
        int64_t value;
        std::vector<int> sentValues;
    } cases[] = {
        {"step up", 10, 1, [](VtXCCont& k) { k.Increment(1); }, 11, {11}},
        {"step past the top", 127, 1, [](VtXCCont& k) { k.Increment(1); }, 127, {}},
        {"step below zero", 0, 1, [](VtXCCont& k) { k.Increment(-1); }, 0, {}},
        {"big step past the top is dropped", 125, 1, [](VtXCCont& k) { k.Increment(5); }, 125, {}},
        {"wheel down raises", 10, 1, [](VtXCCont& k) { k.EH_MouseWheel(0, 0, 0, 0, 1); }, 11, {11}},
        {"wheel reversed lowers", 10, -1, [](VtXCCont& k) { k.EH_MouseWheel(0, 0, 0, 0, 1); }, 9, {9}},
        {"Increase follows the wheel", 10, -1, [](VtXCCont& k) { k.Increase(0, 0, -3); }, 11, {11}},
        {"put outside the range", 5, 1, [](VtXCCont& k) { k.PutValue(0, 0, 128); }, 5, {}},
        {"toggle from a middle value", 64, 1, [](VtXCCont& k) { k.ToggleValue(0, 0); }, 0, {0}},
        {"toggle from zero", 0, 1, [](VtXCCont& k) { k.ToggleValue(0, 0); }, 127, {127}},
        {"right arrow", 10, 1, [](VtXCCont& k) { k.EH_KeyDown(0, 0, QString(QChar(29))); }, 11, {11}},
        {"down arrow", 10, 1, [](VtXCCont& k) { k.EH_KeyDown(0, 0, QString(QChar(31))); }, 9, {9}},
        {"Return asks nothing", 10, 1, [](VtXCCont& k) { k.EH_KeyDown(0, 0, QString(QChar(13))); }, 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs prefs(0, c.wheelPref);
        auto knob = PageKnob(0, 7);
        // Writing the field sends nothing, so the messages collected afterwards come from the
        // action alone.
        knob->mValue = c.start;
        c.act(*knob);
        EXPECT_EQ(knob->mValue, c.value);
        std::vector<int> values;
        for (const CC& cc : sent.take())
            values.push_back(cc.data);
        EXPECT_EQ(values, c.sentValues);
    }
}

TEST(VtXCCont, EveryKeyAndNotchIsTheControlsEvenWhenNothingHappens) {
    TestSupport::SentMidi sent;
    Prefs prefs(0);
    auto knob = PageKnob();
    knob->mValue = 127;
    // The value is already at the top, so the notch changes nothing, yet true is returned to keep
    // the event from being used elsewhere. A notch without direction is the one that is not taken.
    EXPECT_TRUE(knob->EH_MouseWheel(0, 0, 0, 0, 1));
    EXPECT_FALSE(knob->EH_MouseWheel(0, 0, 0, 0, 0));
    {
        ScopedValue ready(New_ProgramModule::ACT_READY, false);
        EXPECT_TRUE(knob->EH_KeyDown(0, 0, QString(QChar(28))));
    }
    EXPECT_EQ(knob->mValue, 127);
    EXPECT_TRUE(sent.take().empty());
}

TEST(VtXCCont, KnobDragFollowsThePointerLinearlyOrRound) {
    TestSupport::SentMidi sent;
    // Host coordinates: the knob sits at (616, 10); its dial centre is (35, 35) inside it.
    const int64_t L = 616, T = 10;
    // A linear drag adds the pixels moved up and right: from 100, ten of each give 120, and forty
    // up would give 140, so 127 is sent. Repeating a position sends nothing. A round drag reads
    // the angle over a 290 degree sweep centred on straight up. Pointing left is 55 degrees past
    // the start, and 55 x 127 / 290 = 24.09 is cut to 24; up gives 63.5, cut to 63; right gives
    // 102.9, cut to 102.
    const struct {
        const char* what;
        int mode;
        int64_t start;
        QPoint press;
        std::vector<QPoint> drags;
        std::vector<int> sentValues;
    } cases[] = {
        {"linear: 40 up in one move clamps", 0, 100, {35, 40}, {{35, 0}}, {127}},
        {"linear: up and right add", 0, 100, {35, 40}, {{45, 30}}, {120}},
        {"linear: every pixel is a step", 0, 10, {35, 40}, {{35, 39}, {35, 38}, {35, 38}}, {11, 12}},
        {"round: left, up, right", 1, 0, {35, 40}, {{10, 35}, {35, 10}, {60, 35}}, {24, 63, 102}},
        {"round: from the top end the gap is not crossed", 1, 127, {35, 40}, {{34, 60}}, {}},
        {"round: from one below it is", 1, 126, {35, 40}, {{34, 60}}, {0}},
        {"a press on the value label drags nothing", 0, 10, {35, 66}, {{35, 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs prefs(c.mode);
        auto knob = PageKnob();
        knob->mValue = c.start;
        knob->ImageX(0, 0); // shown, as the page does before any gesture
        // Handlers take host coordinates, hence L and T. The press on the value label is taken as
        // well; it merely starts no drag.
        ASSERT_TRUE(knob->EH_MouseDown(0, 0, L + c.press.x(), T + c.press.y()));
        for (const QPoint p : c.drags) {
            knob->EH_MouseDrag(0, 0, L + p.x(), T + p.y());
            knob->ImageX(0, 0); // the page repaints after every drag
        }
        std::vector<int> values;
        for (const CC& cc : sent.take())
            values.push_back(cc.data);
        EXPECT_EQ(values, c.sentValues);
    }
}

TEST(VtXCCont, PressesTakeOnlyTheirElement) {
    Prefs prefs(0);
    // Both edges of an element belong to it: the knob takes x 10 to 60. The LED takes offsets 0 to
    // 19 across and 0 to 12 down from its corner, so 51 + 19 = 70 is the last column and 4 + 12 =
    // 16 the last row.
    const struct {
        int64_t kind, align;
        QPoint at;
        bool taken;
    } cases[] = {
        {3, 1, {9, 30}, false}, {3, 1, {10, 30}, true},  {3, 1, {60, 30}, true}, {3, 1, {61, 30}, false},
        {1, 1, {70, 16}, true}, {1, 1, {71, 16}, false}, // LED at KnLeft 51, KnTop 4
        {1, 1, {51, 4}, true},  {1, 1, {51, 17}, false}, {11, 0, {5, 5}, true},
    };
    for (const auto& c : cases) {
        VtXCCont control;
        control.InitBounds(0, 0, 70, 80, true, 0);
        control.InitApear(c.kind, 40, c.align, false, true, 0);
        EXPECT_EQ(control.EH_MouseDown(0, 0, c.at.x(), c.at.y()), c.taken)
            << "kind " << c.kind << " at " << c.at.x() << "," << c.at.y();
    }
    // A contextual click is never taken and leaves the gesture state alone.
    auto knob = PageKnob();
    ASSERT_TRUE(knob->EH_MouseDown(0, 0, 616 + 35, 10 + 30));
    ScopedValue contextual(VtXVirPRGCont::ContextualPress, true);
    EXPECT_FALSE(knob->EH_MouseDown(0, 0, 616 + 20, 10 + 20));
    // Still the first press relative to the knob's corner, 651 - 616 = 35 and 40 - 10 = 30. Had
    // the contextual click been stored, both would read 20.
    EXPECT_EQ(knob->Cur_X, 35);
    EXPECT_EQ(knob->Cur_Y, 30);
}

TEST(VtXCCont, FaceShowsCaptionKnobAndValueOnTheMetal) {
    Pictures::ForgetAll();
    Pictures::ApplyStartupMasks(1, 13);
    const auto metal = Pictures::BlackBrushedAluminum();
    ASSERT_NE(metal, nullptr);
    auto knob = PageKnob();
    knob->SetCaption(QStringLiteral("Cutoff"));
    knob->mValue = 64;
    const auto face = knob->ImageX(0, 0);
    EXPECT_EQ(knob->KnLeft, 12);
    // The top value shows frame 54, so 64 x 54 / 127 = 27.2 is cut to frame 27.
    EXPECT_EQ(knob->KnobIndex, 27);
    EXPECT_EQ(knob->nValue, 64);
    // The metal continues from the knob's place on the page under caption and value.
    EXPECT_EQ(face->pixel(1, 11), metal->pixel(617, 11));
    EXPECT_EQ(face->pixel(1, 76), metal->pixel(617, 76));
    // Caption and value in their colours on their strips: smoothed glyph edges
    // reach the full colour only where a stem meets the pixel grid, so a pixel
    // close to it is enough (the metal is far darker).
    const auto hasColour = [&](QRgb colour, QRect area) {
        const auto near = [](int a, int b) { return std::abs(a - b) <= 0x18; };
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = face->pixel(x, y);
                if (near(qRed(p), qRed(colour)) && near(qGreen(p), qGreen(colour)) &&
                    near(qBlue(p), qBlue(colour))) {
                    return true;
                }
            }
        return false;
    };
    EXPECT_TRUE(hasColour(knob->LayParCaptionColor, QRect(0, 0, 70, 10)));
    EXPECT_TRUE(hasColour(knob->LayParCntColor, QRect(20, 64, 30, 12)));

    // Shown once per value: the same value again paints nothing.
    face->graphics().setForeColor(0xFFFF0000);
    face->graphics().fillRect(0, 0, 70, 80);
    knob->ImageX(0, 0);
    EXPECT_EQ(face->pixel(35, 37), 0xFFFF0000u);
    // A negative value is kept but never drawn.
    knob->SetValue(-1);
    EXPECT_EQ(knob->mValue, -1);
    EXPECT_EQ(face->pixel(35, 37), 0xFFFF0000u);
    // After a new binding even the same value is drawn again.
    knob->InitParams(3, 74);
    knob->SetValue(64);
    EXPECT_NE(face->pixel(35, 37), 0xFFFF0000u);
    Pictures::ForgetAll();
}

TEST(VtXCCont, FocusOutlineGoesWithTheFocus) {
    ScopedValue speech(Speech_Module::SpeechON, true);
    ScopedValue phrase(Speech_Module::SpeakText, QString());
    auto knob = PageKnob();
    knob->mValue = 42;
    knob->ImageX(0, 0);
    // Taken after a first paint and before the focus arrives, so the last comparison shows that
    // the exact face returns, not merely that the cyan outline is gone.
    const QRgb corner = knob->ImageQ->pixel(0, 40);
    knob->EH_GotFocus(0, 0);
    EXPECT_EQ(knob->ImageQ->pixel(0, 40), 0xFF00FFFFu);
    // The value is queued to be spoken.
    EXPECT_EQ(Speech_Module::SpeakText, "42");
    EXPECT_TRUE(Speech_Module::TalkPending());
    // Drops the queued phrase, so that no speech is left pending once its assertions are done.
    Speech_Module::CancelTalk();
    knob->EH_LostFocus(0, 0);
    EXPECT_EQ(knob->ImageQ->pixel(0, 40), corner);
    EXPECT_EQ(knob->nValue, 42);
}

TEST(VtXCCont, NewCaptionReplacesTheOldOne) {
    auto knob = PageKnob();
    const auto face = knob->ImageQ;
    knob->SetCaption(QStringLiteral("WWWWWWWWWW"));
    knob->SetCaption(QStringLiteral("."));
    // Counts pixels of the exact caption colour in the ten-row caption strip. A full stop covers
    // very few, while leftovers of the ten wide letters would go well beyond the limit of six.
    int caption = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 70; ++x)
            caption += face->pixel(x, y) == knob->LayParCaptionColor;
    EXPECT_LT(caption, 6);
}

TEST(VtXCCont, SliderThumbFollowsTheValueAndComesBackOnRelease) {
    TestSupport::SentMidi sent;
    Visual_Par_Module::LoadValueBack(0);
    VtXCCont slider;
    slider.InitBounds(0, 0, 60, 180, true, 1);
    slider.InitParams(0, 1);
    slider.InitApear(4, 36, 0, true, true, 0);
    EXPECT_EQ(slider.KnTop, 14);
    EXPECT_EQ(slider.SliderZone, 140); // the track the painters draw
    // Pressed 20 pixels into the track is the top; each 98 pixels further the whole range.
    ASSERT_TRUE(slider.EH_MouseDown(0, 0, 30, 14 + 20));
    EXPECT_EQ(slider.DownB, 1);
    // 127 is sent for 21 pixels into the track. 49 more is half of the 98-pixel travel, so 127 -
    // 63.5 = 63.5 is sent as 64. The last drag lies beyond the travel and stops at 0.
    slider.EH_MouseDrag(0, 0, 30, 14 + 21);
    slider.EH_MouseDrag(0, 0, 30, 14 + 21 + 49);
    slider.EH_MouseDrag(0, 0, 30, 14 + 200);
    std::vector<int> values;
    for (const CC& cc : sent.take())
        values.push_back(cc.data);
    EXPECT_EQ(values, (std::vector<int>{127, 64, 0}));
    // The release lies below the 180-pixel control and must still end the drag, as a pointer often
    // leaves the slider while held.
    slider.EH_MouseUp(0, 0, 30, 300);
    EXPECT_EQ(slider.DownB, 0);
}

TEST(VtXCCont, KnobsOnAPageSendWhatTheUserDoesWithThem) {
    TestSupport::SentMidi sent;
    Prefs prefs(0);
    // Three knobs of the layer DSP panel: x 20, 90 and 160.
    std::vector<std::unique_ptr<VtXCCont>> knobs;
    std::vector<VtXVirPRGCont*> list;
    for (const int64_t left : {20, 90, 160}) {
        knobs.push_back(std::make_unique<VtXCCont>(0));
        VtXCCont& k = *knobs.back();
        k.InitBounds(left, 10, 70, 80, true, 2);
        k.InitParams(3, left == 90 ? 74 : 1);
        k.InitApear(3, 100, 1, false, true, 0);
        k.SetCaption(left == 90 ? QStringLiteral("Cutoff") : QStringLiteral("Mod Wheel"));
        list.push_back(&k);
    }
    knobs[2]->Visible = false;
    VtxPageHost host;
    host.resize(240, 100);
    host.SetControls(list);
    CanvasEvents::render(host);

    // Linear drag on the middle knob: ten pixels up, then five right.
    CanvasEvents::press(host, 90 + 35, 10 + 40);
    CanvasEvents::drag(host, 90 + 35, 10 + 30);
    CanvasEvents::drag(host, 90 + 40, 10 + 30);
    CanvasEvents::release(host, 90 + 40, 10 + 30);
    EXPECT_EQ(sent.take(), (std::vector<CC>{{0xB3, 74, 10}, {0xB3, 74, 15}}));
    // The wheel over the first knob is consumed and sends one step.
    QMouseEvent move(QEvent::MouseMove, QPointF(20 + 35, 10 + 40),
                     host.mapToGlobal(QPointF(20 + 35, 10 + 40)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The wheel helper takes no position, so the pointer is first moved over the knob that is to
    // receive the notch.
    QApplication::sendEvent(&host, &move);
    EXPECT_TRUE(CanvasEvents::wheel(host, true));
    EXPECT_EQ(sent.take(), (std::vector<CC>{{0xB3, 1, 1}}));
    // A hidden knob takes nothing.
    CanvasEvents::press(host, 160 + 35, 10 + 40);
    CanvasEvents::drag(host, 160 + 35, 10 + 20);
    EXPECT_TRUE(sent.take().empty());

    // The page shows each knob's last value in its face.
    const QImage page = Gallery::Render(host, QStringLiteral("ControllerKnobs"));
    ExpectNoTextCut(&host);
    EXPECT_EQ(page.size(), QSize(240, 100));
    EXPECT_EQ(knobs[1]->nValue, 15);
    EXPECT_EQ(knobs[1]->KnobIndex, 6); // 290 - 112 x 290/127 degrees
    // Converted to plain ARGB so that its pixels compare directly with the page's. The three
    // points lie on the dial, the caption and the value text.
    const QImage face = knobs[1]->ImageQ->composed().convertToFormat(QImage::Format_ARGB32);
    for (const QPoint p : {QPoint(35, 37), QPoint(35, 5), QPoint(35, 72)})
        EXPECT_EQ(page.pixel(90 + p.x(), 10 + p.y()), face.pixel(p)) << p.x() << "," << p.y();
}
