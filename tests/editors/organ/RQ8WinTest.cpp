#include "editors/organ/RQ8Win.h"

#include "OrganEditorFixture.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/layer/Layer_Module.h"
#include "editors/organ/RQ8_PageLayout.h"
#include "editors/organ/RQC_Panel.h"
#include "model/NQ1ProgClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/Program_Banks_Module.h"
#include "params/ALg_DSPModule.h"
#include "params/FX_Module.h"
#include "params/Modul_Module.h"
#include "params/NQ1_Labels_Module.h"
#include "params/New_ProgramModule.h"
#include "model/InfoRecordReader.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "params/VP_Module.h"
#include "params/RQ_BoundsModule.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/Gallery.h"
#include "support/InstrumentRig.h"
#include "support/TextFits.h"
#include "support/OutboundRecorder.h"
#include "support/PixelProbe.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "support/VtxModelOwner.h"
#include "ui/widgets/canvas/MoonPanelClass.h"
#include "ui/widgets/grids/LscrollClass.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/skin/Visual_Par_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/FunWinCon.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace New_ProgramModule;
using TestSupport::OutboundRecorder;

namespace {

using namespace OrganTest;

TEST_F(OrganEditor, OpensForOrganProgramsAndAsksOncePerRealActivation) {
    D::RQ8_MODE[kChannel] = false;
    EXPECT_FALSE(RQ8Win::ShowForCurrentChannel());
    EXPECT_EQ(RQ8Win::ifOpen(), nullptr) << "a refresher finds no window to create";
    D::RQ8_MODE[kChannel] = true;

    qint64 now = 5000;
    EditorWindowBase::Clock = [&] { return now; };
    RQ8Win& w = open();
    EXPECT_TRUE(D::RQ8Win_win);
    EXPECT_EQ(w.size(), QSize(1034, 600)) << "the form's size, within the window's bounds";
    EXPECT_EQ(D::CUR_LAYER, 0);

    const auto asks = [&] {
        int n = 0;
        for (const auto& a : out.asked)
            n += a.part == ModelOutbound::Part::ProgramCommon && a.channel == kChannel ? 1 : 0;
        return n;
    };
    out.asked.clear();
    out.addressesForgotten = 0;
    now += 1000;
    activate(w);
    EXPECT_EQ(asks(), 1);
    EXPECT_EQ(out.addressesForgotten, 1);
    now += 50;
    activate(w);
    EXPECT_EQ(asks(), 1) << "within 100 ms it is the same activation";

    // The file menu's flag skips one request, and only one.
    w.NoDump = true;
    now += 1000;
    activate(w);
    EXPECT_EQ(asks(), 1);
    EXPECT_FALSE(w.NoDump);
    now += 1000;
    activate(w);
    EXPECT_EQ(asks(), 2);

    // Another program mode on the channel: the window goes away, asking nothing.
    D::RQ8_MODE[kChannel] = false;
    now += 1000;
    activate(w);
    EXPECT_EQ(asks(), 2);
    EXPECT_EQ(RQ8Win::ifOpen(), nullptr);
}

TEST_F(OrganEditor, SectionsHostTheirControlsAndScrollByBands) {
    RQ8Win& w = open();
    struct Case {
        const char* panel;
        int organ;
    };
    const Case hosted[] = {{"DrawBar", 72},    {"DrawBar", 14},   {"EQ", 28},
                           {"Percussion", 43}, {"ToneWheel", 13}, {"Misc", 67}};
    for (const Case& c : hosted) {
        RQC_Panel* p = w.Panel(c.panel);
        ASSERT_NE(p, nullptr) << c.panel;
        EXPECT_TRUE(p->Hosts(VTXRQ8[size_t(c.organ)].get())) << c.panel << " " << c.organ;
    }

    // Section tops: the one shown under the header, those above out of sight.
    const std::pair<int, std::vector<std::pair<const char*, int>>> layouts[] = {
        {0, {{"ToneWheel", 62}, {"DrawBar", 387}, {"Percussion", 671}, {"Functions", 1703}}},
        {3,
         {{"ToneWheel", -1000}, {"DrawBar", -1000}, {"Percussion", 62}, {"Misc", 416}, {"Functions", 1094}}},
        {8, {{"Percussion", -1000}, {"Functions", 62}}},
    };
    for (const auto& [section, tops] : layouts) {
        w.ArrControls(section);
        for (const auto& [panel, top] : tops)
            EXPECT_EQ(w.Section(panel)->y(), top) << "section " << section << " " << panel;
    }
    // "ASR LFO" brings the envelopes up and the scroll bar follows.
    CanvasEvents::click(*w.SectionButton(5), 10, 10);
    EXPECT_EQ(w.Panel("ASR")->y(), 62);
    EXPECT_EQ(w.Panel("LFO1")->y(), 196);
    EXPECT_EQ(w.ScrollMe()->Value, 6);
}

// The section buttons open white, stay white under the pointer and turn a
// softer grey once it has left; the caption's drawn pixels follow.
TEST_F(OrganEditor, SectionButtonsLightUnderThePointer) {
    RQ8Win& w = open();
    const auto enter = [](QWidget& b) {
        QEnterEvent e(QPointF(1, 1), b.mapToGlobal(QPointF(1, 1)), b.mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(&b, &e);
    };
    const auto white = [](QRgb p) { return qRed(p) > 0xF0 && qGreen(p) > 0xF0 && qBlue(p) > 0xF0; };
    const auto lightest = [](const QImage& image) {
        int most = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                most = std::max({most, qRed(image.pixel(x, y)), qGreen(image.pixel(x, y)), qBlue(image.pixel(x, y))});
        return most;
    };
    for (int i = 0; i < 7; ++i) {
        Button_Class& b = *w.SectionButton(i);
        SCOPED_TRACE(b.Caption.toStdString());
        EXPECT_EQ(b.TextColor, qRgb(0xFF, 0xFF, 0xFF)) << "the skin's white when it opens";
        enter(b);
        EXPECT_EQ(b.TextColor, qRgb(0xFF, 0xFF, 0xFF));
        EXPECT_FALSE(PixelProbe::Bounds(CanvasEvents::render(b), white).isEmpty()) << "a white caption";
        CanvasEvents::leave(b);
        EXPECT_EQ(b.TextColor, qRgb(0xDD, 0xDD, 0xDD));
        EXPECT_LE(lightest(CanvasEvents::render(b)), 0xDD) << "the caption drawn in #DDDDDD";
        enter(b);
        EXPECT_FALSE(PixelProbe::Bounds(CanvasEvents::render(b), white).isEmpty()) << "white again";
        CanvasEvents::leave(b);
    }
}

TEST_F(OrganEditor, GesturesReachTheProgramAndTheInstrument) {
    RQ8Win& w = open();
    out.edits.clear();

    // A drawbar drag: every step goes out at once, through the control-map
    // entry that carries the drawbar or, with none, as an organ edit, and
    // lands in the organ segment.
    VtxModelOwner rows;
    ScopedOwners rowOwner(&rows, {VtxOwners::Key{VtxOwners::Domain::ControlMap, VtxOwners::kAnyGroup}});
    RQC_Panel& bars = *w.Panel("DrawBar");
    const QPoint bar = centre(73);
    const VtXVirPRGCont& c73 = *VTXRQ8[73];
    for (const bool entry : {true, false}) {
        SCOPED_TRACE(entry ? "an entry carries it" : "no entry carries it");
        // The 5 1/3' drawbar is control 13.
        program->DAT_VPS = entry ? MemoryBlock{1, 2, 0, 1, 1, 13, 0, 20} : ProgramFixtures::ControlMap(2);
        PRG_RQ8(kChannel, 8) = 1;
        PRG_RQ8(kChannel, 73) = 0;
        out.edits.clear();
        CanvasEvents::press(bars, bar.x(), int(c73.Top) + 20);
        const size_t before = rows.sent.size();
        int64_t last = PRG_RQ8(kChannel, 73);
        int steps = 0;
        for (int y = int(c73.Top) + 20; y < int(c73.Top + c73.Height) - 5; y += 18) {
            CanvasEvents::drag(bars, bar.x(), y);
            if (PRG_RQ8(kChannel, 73) != last) {
                ++steps;
                last = PRG_RQ8(kChannel, 73);
                EXPECT_EQ(rows.sent.size(), before + size_t(entry ? steps : 0));
                EXPECT_EQ(organEdits(73), entry ? 0 : steps) << "each step is sent as it happens";
                if (!entry && !out.edits.empty()) {
                    EXPECT_EQ(out.edits.back().value, Drawbar_8_Value_Set(8 - last));
                }
            }
        }
        CanvasEvents::release(bars, bar.x(), int(c73.Top + c73.Height) - 6);
        EXPECT_GT(steps, 0);
        EXPECT_FALSE(rows.log.join(" ").contains("held"));
        EXPECT_EQ(program->DAT_K.byteAt(73), int(Drawbar_8_Value_Set(8 - last)));
        EXPECT_FALSE(w.ParTimer().isActive()) << "drawbars defer nothing";
    }

    // A knob of a deferring section: stored at each step, sent once after the timer.
    RQC_Panel& eq = *w.Panel("EQ");
    const QPoint gain = centre(28);
    out.edits.clear();
    CanvasEvents::press(eq, gain.x(), gain.y());
    for (int dy = 4; dy <= 40; dy += 4)
        CanvasEvents::drag(eq, gain.x(), gain.y() - dy);
    CanvasEvents::release(eq, gain.x(), gain.y() - 40);
    const int64_t dragged = PRG_RQ8(kChannel, 28);
    EXPECT_EQ(organEdits(28), 0) << "held back while dragging";
    ASSERT_TRUE(WaitFor([&] { return organEdits(28) == 1; }));
    EXPECT_EQ(out.edits.back().value, dragged);
    EXPECT_EQ(out.edits.back().channel, kChannel);

    // An arrow key on a knob of that section is sent too, not only stored.
    out.edits.clear();
    CanvasEvents::leave(eq);
    QMouseEvent move(QEvent::MouseMove, QPointF(gain), QPointF(eq.mapToGlobal(gain)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&eq, &move);
    ASSERT_EQ(VTXACT, VTXRQ8[28].get());
    CanvasEvents::key(w, Qt::Key_Up);
    EXPECT_EQ(PRG_RQ8(kChannel, 28), dragged + 1);
    ASSERT_TRUE(WaitFor([&] { return organEdits(28) == 1; }));
    EXPECT_EQ(out.edits.back().value, dragged + 1);

    // A value still waiting when the window closes goes out with it.
    out.edits.clear();
    CanvasEvents::key(w, Qt::Key_Up);
    w.close();
    EXPECT_EQ(organEdits(28), 1);
}

TEST_F(OrganEditor, ChangesElsewhereRedrawOnlyTheWindowThatExists) {
    {
        // Closed: an announced change creates no window.
        RQ8L_ValueChanged(kChannel, 24, -6, true);
        EXPECT_EQ(RQ8Win::ifOpen(), nullptr);
        EXPECT_FALSE(D::RQ8Win_win);
    }
    RQ8Win& w = open();
    // Live mode hides the drawbars (the instrument's sliders play them), preset shows them.
    for (const auto& [mode, shown] : {std::pair{1, false}, std::pair{0, true}, std::pair{1, false}}) {
        RQ8L_ValueChanged(kChannel, 7, mode, true);
        for (int n = 72; n <= 80; ++n)
            EXPECT_EQ(VTXRQ8[size_t(n)]->Visible, shown) << "mode " << mode << " drawbar " << n;
    }
    // Controller input marks drawbars; one timer run redraws them.
    w.MarkDirty(75);
    w.MarkDirty(76);
    EXPECT_TRUE(w.TimCC().isActive());
    ASSERT_TRUE(WaitFor([&] { return !w.TimCC().isActive(); }));
}

// The common part of a program of another kind, arriving from the
// instrument for the channel the organ editor shows, closes the editor; one
// for another channel, organ or not, leaves it open.
TEST_F(OrganEditor, ClosesWhenItsChannelReceivesAProgramOfAnotherKind) {
    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    ProgramFixtures::Hold(synth, 0, kChannel, ProgramFixtures::LayerProgram(2));
    QPointer<RQ8Win> w = &open();

    NQ1ProgClass other;
    other.SetChannel(kChannel + 1);
    ProgramFixtures::Receive(other, ProgramFixtures::LayerProgram(1));
    other.Display_Common(kChannel + 1);
    EXPECT_FALSE(w.isNull()) << "another channel's program";
    program->Display_Common(kChannel);
    EXPECT_FALSE(w.isNull()) << "its own organ program again";

    ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCommon, 0, kChannel);
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return w.isNull() || !D::RQ8Win_win; }));
    EXPECT_FALSE(D::RQ8_MODE[kChannel]);
    EXPECT_FALSE(D::RQ8Win_win);
}

// The channel now holds program 4101, whose parts are asked and have not
// come: the editor names 4101 as arriving, and an organ edit is neither
// kept nor sent until it has.
TEST_F(OrganEditor, AProgramStillArrivingIsNamedAndTakesNoEdit) {
    RQ8Win& w = open();
    ScopedValue<std::array<int, 17>> held{D::CUR_Prg};
    D::CUR_Prg[kChannel] = 4101;
    program->Awaits();
    emit ModelNotifications::instance().programArriving(kChannel, 4101);
    EXPECT_EQ(w.LCD()->Caption[0], "4101   arriving: edits wait");
    const int64_t before = program->DAT_K.byteAt(24);
    out.edits.clear();
    RQ8L_ValueChanged(kChannel, 24, -6, true);
    EXPECT_EQ(organEdits(24), 0);
    EXPECT_EQ(program->DAT_K.byteAt(24), before);
}

// What the window shows after a change comes from the program it edits,
// wherever the cursor has gone since (no channel was chosen).
TEST_F(OrganEditor, ChangesShowTheWindowsProgramWithTheCursorElsewhere) {
    open();
    ScopedValue<int> elsewhere{D::CUR_CHANNEL, kChannel + 1};
    for (const auto& [mode, shown] : {std::pair{1, false}, std::pair{0, true}, std::pair{1, false}}) {
        RQ8L_ValueChanged(kChannel, 7, mode, true);
        for (int n = 72; n <= 80; ++n)
            EXPECT_EQ(VTXRQ8[size_t(n)]->Visible, shown) << "mode " << mode << " drawbar " << n;
    }
}

// Every section edits layer 0 of the channel the window edits; a channel
// chosen moves them along.
TEST_F(OrganEditor, SectionsEditTheProgramTheWindowHandsThem) {
    ScopedValue<int> chosen{NQ1_Program_Setup_Module::pCUR_CHANNEL};
    RQ8Win& w = open();
    ASSERT_FALSE(w.Panels().empty());
    for (const RQC_Panel* panel : w.Panels())
        EXPECT_EQ(panel->Context(), (std::pair<int64_t, int64_t>{kChannel, 0})) << panel->Spec().name;
    EXPECT_EQ(w.Functions()->Context(), (std::pair<int64_t, int64_t>{kChannel, 0}));
    NQ1_Program_Setup_Module::Select_Prg_Channel(kChannel + 1);
    for (const RQC_Panel* panel : w.Panels())
        EXPECT_EQ(panel->Context(), (std::pair<int64_t, int64_t>{kChannel + 1, 0})) << panel->Spec().name;
    EXPECT_EQ(w.Functions()->Context(), (std::pair<int64_t, int64_t>{kChannel + 1, 0}));
}

TEST_F(OrganEditor, GalleryShowsTheEditorWithTheProgram) {
    // The value texts of the start-up, so the shared layer and common
    // controls show theirs as the organ controls do (the fixture restores
    // the table after the test).
    NQ1_Labels_Module::InstallLabels();
    Modul_Module::InstallLabels();
    ALg_DSPModule::InstallLabels();
    FX_Module::InstallLabels();
    Layer_Module::InstallLabels();
    RQ8Win& w = open();
    w.DisplayAll();
    const QImage image = Gallery::Render(w, QStringLiteral("RQ8Win"));
    ExpectNoTextCut(&w);
    EXPECT_EQ(image.size(), QSize(1034, 600));
    // The header is the skinned panel with its caption, where no button or
    // display lies over it the group skin shows.
    MoonPanelClass& header = *w.MoonC1();
    EXPECT_EQ(header.geometry(), QRect(4, 2, 1024, 56));
    EXPECT_EQ(header.Caption, QStringLiteral("RQ8"));
    EXPECT_EQ(header.Textsize, 16);
    EXPECT_EQ(QPoint(int(header.CapLeft), int(header.CapTop)), QPoint(26, 21));
    ASSERT_TRUE(header.Gg);
    Picture skin(1024, 56, 32);
    Graphics_Module::PunchGroupSkin(skin);
    for (const QPoint at : {QPoint(421, 28), QPoint(700, 8), QPoint(1000, 50)}) {
        EXPECT_EQ(header.Gg->pixel(at.x(), at.y()), skin.pixel(at.x(), at.y())) << at.x() << ", " << at.y();
        EXPECT_EQ(image.pixel(at + header.pos()), skin.pixel(at.x(), at.y())) << at.x() << ", " << at.y();
    }
    EXPECT_EQ(w.Panel("DrawBar")->geometry(), QRect(264, 387, 740, 280));
    EXPECT_EQ(w.Panel("Output")->geometry(), QRect(4, 387, 260, 280));
    EXPECT_EQ(w.Panel("ToneWheel")->geometry(), QRect(4, 62, 394, 210));
    EXPECT_EQ(w.Panel("EQ")->geometry(), QRect(398, 62, 610, 210));
    // The drawbars show the fixture's positions as the instrument reads them.
    for (int n = 72; n <= 80; ++n) {
        const VtXVirPRGCont& c = *VTXRQ8[size_t(n)];
        EXPECT_EQ(c.mValue, PRG_RQ8(kChannel, n)) << n;
    }
    // The lower half: pitch and amp, envelopes, LFOs and functions.
    w.ArrControls(5);
    Gallery::Render(w, QStringLiteral("RQ8WinLower"));
    ExpectNoTextCut(&w);
    EXPECT_EQ(w.Section("Functions")->y(), 62 + 1703 - 1161);
}

// The user sizes the window between 64 x 64 and 1034 x 600 (the width
// bound raised from 1012 when it opened); the scroll bar keeps to the right
// edge and fits the height, 18 short of the bottom.
TEST_F(OrganEditor, ResizesWithinItsBoundsAndTheScrollBarFollowsTheHeight) {
    RQ8Win& w = open();
    EXPECT_EQ(w.minimumSize(), QSize(64, 64));
    EXPECT_EQ(w.maximumSize(), QSize(1034, 600));
    EXPECT_EQ(w.ScrollMe()->geometry(), QRect(1012, 62, 16, 600 - 62 - 18));
    const struct {
        QSize asked;
        QSize got;
    } cases[] = {
        {{700, 400}, {700, 400}},
        {{2000, 900}, {1034, 600}},
        {{10, 10}, {64, 64}},
        {{1034, 300}, {1034, 300}},
    };
    for (const auto& c : cases) {
        w.resize(c.asked);
        EXPECT_EQ(w.size(), c.got) << c.asked.width() << "x" << c.asked.height();
        EXPECT_EQ(w.ScrollMe()->x(), 1012);
        EXPECT_EQ(w.ScrollMe()->height(), std::max(16, c.got.height() - 62 - 18));
    }
}

} // namespace

namespace {

using namespace OrganTest;

// Controllers the instrument sends while the editor is open: its sliders
// play the drawbars by Steps, the control map's controllers set the switches,
// and nothing goes back to the instrument.
TEST_F(OrganEditor, IncomingControllersSetTheOrganWithoutSendingBack) {
    ScopedValue<std::function<int(int)>> sliders{RQ8Win::SliderController, [](int i) {
                                                     constexpr int numbers[] = {12, 13, 22, 23, 24, 25, 26, 27, 28};
                                                     return numbers[i];
                                                 }};
    // Entries: percussion on/off (control 73) and the vibrato/chorus
    // selector (93) both on controller 80; the first drawbar (6) on 12.
    MemoryBlock map{1, 2, 0, 3};
    for (int v : {4, 73, 0, 80, 4, 93, 0, 80, 4, 6, 0, 12})
        map.append(uint8_t(v));
    program->DAT_VPS = map;
    ScopedValue<VP_Module::ChannelTables> tables{VP_Module::INFOVP};
    VP_Module::INFOVP[kChannel].Decode_VP(map);

    const int64_t percussion = PRG_RQ8(kChannel, 43);
    RQ8Win::ControllerUpdate(80, percussion == 0 ? 100 : 10);
    EXPECT_EQ(PRG_RQ8(kChannel, 43), percussion) << "closed: nothing changes";

    RQ8Win& w = open();
    out.edits.clear();
    out.commands.clear();
    const struct {
        int steps, controller, value, parameter;
        int64_t shown;
    } cases[] = {
        {0, 12, 100, 72, 100},                      // continuous: the value itself
        {1, 13, 120, 73, Drawbar_8_Value_Get(120)}, // steps: the step of the value
        {1, 80, 100, 43, 1},                        // a switch: on from 64
        {1, 80, 100, 70, 4},                        // the same controller drives the selector too
        {1, 80, 10, 43, 0},
        {1, 80, 10, 70, 0},
    };
    for (const auto& c : cases) {
        PRG_RQ8(kChannel, 8) = c.steps;
        RQ8Win::ControllerUpdate(c.controller, c.value);
        EXPECT_EQ(PRG_RQ8(kChannel, c.parameter), c.shown) << "controller " << c.controller << " = " << c.value;
    }
    EXPECT_EQ(program->DAT_K.byteAt(72), 127 - 100) << "the drawbar lands in the organ segment";
    const auto entry = InfoRecordReader::ControlMap(program->DAT_VPS, 0, 0, "test");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->value, 10) << "the control map keeps what the instrument holds";

    // Another drawbar mode stores nothing.
    PRG_RQ8(kChannel, 8) = 2;
    const int64_t before = PRG_RQ8(kChannel, 74);
    RQ8Win::ControllerUpdate(22, 127 - int(before));
    EXPECT_EQ(PRG_RQ8(kChannel, 74), before);

    EXPECT_TRUE(out.edits.empty()) << "nothing is sent back";
    EXPECT_TRUE(out.commands.empty());
    w.close();
}

} // namespace
