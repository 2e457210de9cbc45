#include "editors/multi/SetupWin.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/multi/ControllerBlock.h"
#include "editors/multi/MultiControllerPage.h"
#include "editors/multi/MultiRibCon.h"
#include "editors/multi/Multi_RibbonCon.h"
#include "editors/multi/SetupCommonCon.h"
#include "editors/multi/SetupRiffCon.h"
#include "editors/multi/SetupZoneCon.h"
#include "editors/multi/Setup_Menu_Module.h"
#include "editors/multi/Setup_Module.h"
#include "files/NQ1Class.h"
#include "librarian/CommandModule.h"
#include "midi/NRPN_Module.h"
#include "model/ModelNotifications.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "params/New_SetupModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentRig.h"
#include "support/MultiFixture.h"
#include "support/MultiMasterParts.h"
#include "support/OutboundRecorder.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/canvas/ZoneKeyClass.h"
#include "ui/widgets/canvas/ZoneVelClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/JustCont.h"
#include "ui/widgets/values/ParameterSTP.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"
#include "ui/widgets/canvas/LCDClass.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>

using New_SetupModule::MLT_ZONE;
using New_SetupModule::Row;
using TestSupport::OutboundRecorder;

namespace {

namespace D = Declaration_Module;

void hover(QWidget& w, int x, int y) {
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// A four-zone edit multi whose zones are active with full key and velocity
// ranges, the multi rows and value texts as at start-up, the window's
// commands bound, and the window closed again after each test.
class MultiWindow : public ::testing::Test {
protected:
    static constexpr int kZones = 4;

    void SetUp() override {
        ASSERT_TRUE(multi().OBJ_Set_Multi_Data(MultiFixture::buildImage(MultiFixture::usedZones(kZones))));
        for (int z = 0; z < kZones; ++z) {
            multi().w_MULTI_PAR_VALUE(43, z, 2, 2);
            multi().w_MULTI_PAR_VALUE(43, z, 18, 127);
            multi().w_MULTI_PAR_VALUE(43, z, 35, 127);
        }
        New_SetupModule::Initialize_VTXSTP();
        SetupWin::StartUp();
        Setup_Menu_Module::StartUp();
        Win_Manage_Module::SetupHasChanged = false;
        D::CUR_CHANNEL = 3;
    }

    void TearDown() override {
        if (SetupWin* w = SetupWin::ifOpen())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static MultiClass& multi() { return *Program_Banks_Module::NQ1SET; }

    static SetupWin& open() {
        EXPECT_TRUE(Commands::Call(Commands::Names::SETUPEDITZones).value_or(false));
        SetupWin* w = SetupWin::ifOpen();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    // A real activation, later than the last by more than the coalescing time.
    void activate(QWidget& w) {
        now += 1000;
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &e);
    }
    static void deactivate(QWidget& w) {
        QEvent e(QEvent::WindowDeactivate);
        QApplication::sendEvent(&w, &e);
    }

    std::vector<ModelOutbound::Part> askedParts() const {
        std::vector<ModelOutbound::Part> parts;
        for (const auto& a : out.asked)
            parts.push_back(a.part);
        return parts;
    }

    ScopedValue<std::shared_ptr<MultiClass>> m_multi{Program_Banks_Module::NQ1SET,
                                                     std::make_shared<MultiClass>()};
    ScopedValue<decltype(Commands::Bound)> commands{Commands::Bound};
    ScopedValue<int> channel{D::CUR_CHANNEL};
    ScopedValue<int> setNo{D::CUR_SetNo, 5};
    ScopedValue<int> wheelStep{Win_Manage_Module::Pref_Control[0], 1};
    qint64 now = 0;
    ScopedValue<std::function<qint64()>> clock{EditorWindowBase::Clock, [this] { return now; }};
    LabelFamilies::Scoped labels{LabelFamilies::kSetup, [](const LabelFamilies::Query& q) {
                                     return Setup_Module::Let_Setup_Label(q.parameter, q.value);
                                 }};
    OutboundRecorder out;
};

using Part = ModelOutbound::Part;

TEST_F(MultiWindow, OpensFromItsCommandsOnZoneOneWithTheZonePaneAlone) {
    SetupWin& w = open();
    EXPECT_TRUE(D::Setup_Win);
    EXPECT_EQ(w.windowTitle(), "Multi");
    EXPECT_EQ(w.size(), QSize(SetupWin::kWidth, SetupWin::kHeight));
    EXPECT_EQ(D::CUR_CHANNEL, 0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(w.ButZ(i)->isVisible(), i < kZones) << i;
        EXPECT_EQ(w.ButZ(i)->mValue, i == 0) << i;
    }
    EXPECT_EQ(w.SwZones()->TextOf(3), "Zone 4");
    EXPECT_EQ(w.ShownPage(), -1);
    EXPECT_EQ(w.ZonePanel()->geometry(), QRect(110, 55, 850, 200));
    // The page column as the user sees it.
    const struct {
        int page;
        QPoint at;
        bool shown;
    } column[] = {{0, {9, 64}, true},     {8, {9, 95}, true},       {1, {9, 155}, true},
                  {4, {9, 185}, true},    {5, {9, 215}, true},      {3, {9, 245}, true},
                  {2, {9, 275}, true},    {22, {9, 305}, true},     {6, {9, 360}, true},
                  {7, {-108, 95}, false}, {20, {-425, 335}, false}, {21, {-150, 245}, false},
                  {23, {9, 424}, false},  {24, {9, 456}, false}};
    for (const auto& c : column) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(w.Butt(c.page)->pos(), c.at);
        EXPECT_EQ(w.Butt(c.page)->isVisible(), c.shown);
    }
    EXPECT_EQ(w.ButCCseq()->pos(), QPoint(9, 390));

    // EDIT in multi mode and a zone strip of the main window reach the same window.
    EXPECT_TRUE(Commands::Run(Commands::Names::MainEditMulti));
    EXPECT_EQ(SetupWin::ifOpen(), &w);
    EXPECT_TRUE(Commands::Run(Commands::Names::MultiEditZone, 2));
    EXPECT_EQ(D::CUR_CHANNEL, 2);
    EXPECT_TRUE(w.ButZ(2)->mValue);
    EXPECT_FALSE(w.ButZ(0)->mValue);
    ASSERT_FALSE(out.asked.empty());
    EXPECT_EQ(out.asked.back().part, Part::SetupZone);
    EXPECT_EQ(out.asked.back().index, 2);
}

// Page, menu and CC SEQ buttons light white under the pointer and take
// &cDDDDDD when it leaves; the zone buttons keep their colour.
TEST_F(MultiWindow, ButtonsLightUnderThePointer) {
    SetupWin& w = open();
    const QRgb white = qRgb(0xFF, 0xFF, 0xFF), left = qRgb(0xDD, 0xDD, 0xDD);
    struct Case {
        const char* what;
        Button_Class* button;
        QRgb before;
    };
    const Case cases[] = {{"COMMON", w.Butt(0), qRgb(0xE9, 0xE9, 0xE9)},
                          {"KNOB", w.Butt(22), qRgb(0xE9, 0xE9, 0xE9)},
                          {"File", w.ButtM(0), left},
                          {"Write", w.ButtM(3), left},
                          {"CC SEQ", w.ButCCseq(), qRgb(0xE9, 0xE9, 0xE9)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.button->TextColor, c.before);
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), c.button->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(c.button, &enter);
        EXPECT_EQ(c.button->TextColor, white);
        CanvasEvents::leave(*c.button);
        EXPECT_EQ(c.button->TextColor, left);
    }
    const QRgb zone = w.ButZ(1)->TextColor;
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), w.ButZ(1)->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w.ButZ(1), &enter);
    EXPECT_EQ(w.ButZ(1)->TextColor, zone);
}

// Escape closes the window; closing clears its flag and stops routing notes to it.
TEST_F(MultiWindow, EscapeClosesTheWindow) {
    SetupWin& w = open();
    activate(w);
    EXPECT_EQ(D::Accept_Note, 2);
    CanvasEvents::key(w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SetupWin::ifOpen(), nullptr);
    EXPECT_FALSE(D::Setup_Win);
    EXPECT_EQ(D::Accept_Note, 0);
}

// Each real activation asks for the base, then the current zone; leaving asks
// for the summary; a menu button's pop-up suppresses one of them.
TEST_F(MultiWindow, ActivationAndDeactivationAskTheInstrumentOnceEach) {
    SetupWin& w = open();
    out.asked.clear();
    activate(w);
    EXPECT_EQ(askedParts(), (std::vector<Part>{Part::SetupBase, Part::SetupZone}));
    EXPECT_EQ(D::Accept_Note, 2);
    deactivate(w);
    EXPECT_EQ(askedParts(), (std::vector<Part>{Part::SetupBase, Part::SetupZone, Part::SetupSummary}));
    EXPECT_EQ(D::Accept_Note, 0);

    out.asked.clear();
    // The File menu: its pop-up takes the focus away; the user dismisses it.
    ScopedValue runner(MenuTree::Runner, std::function<std::optional<int>(const MenuTree&, QPoint)>(
                                             [](const MenuTree&, QPoint) { return std::optional<int>(); }));
    w.ButtM_Click(0);
    deactivate(w);
    EXPECT_TRUE(out.asked.empty());
    activate(w);
    EXPECT_EQ(askedParts(), (std::vector<Part>{Part::SetupBase, Part::SetupZone}));

    out.asked.clear();
    deactivate(w);
    emit ModelNotifications::instance().multiNoDump(true); // a multi dump is on its way
    activate(w);
    EXPECT_EQ(askedParts(), (std::vector<Part>{Part::SetupSummary}));
}

TEST_F(MultiWindow, PagesSwitchAndAskOncePerShow) {
    SetupWin& w = open();
    int masterAsks = 0;
    ScopedCommand master(Commands::Names::RequestMasterMidi, [&] { ++masterAsks; });
    out.asked.clear();
    w.Butt_Click(SetupWin::kCommon);
    SetupCommonCon* common = w.SetupCommon();
    ASSERT_NE(common, nullptr);
    EXPECT_TRUE(w.PageShown(SetupWin::kCommon));
    EXPECT_EQ(common->geometry(), QRect(110, 250, 786, 400));
    EXPECT_TRUE(common->isVisible());
    EXPECT_TRUE(w.ZonePanel()->isVisible());
    EXPECT_EQ(masterAsks, 1);
    EXPECT_EQ(askedParts(), (std::vector<Part>{Part::SetupBase}));

    // The page shown again: nothing refreshed, nothing asked.
    w.Butt_Click(SetupWin::kCommon);
    EXPECT_EQ(masterAsks, 1);
    EXPECT_EQ(out.asked.size(), 1u);

    // No page: the common page is hidden, not destroyed; shown again, the same one.
    w.DisplayCon(-1);
    EXPECT_FALSE(common->isVisible());
    EXPECT_EQ(w.ShownPage(), -1);
    EXPECT_TRUE(w.ZonePanel()->isVisible());
    w.Butt_Click(SetupWin::kCommon);
    EXPECT_EQ(w.SetupCommon(), common);
    EXPECT_EQ(masterAsks, 2);

    // ARP and MULTI FX are their own windows: the page shown stays.
    w.Butt_Click(SetupWin::kArp);
    w.Butt_Click(SetupWin::kMultiFX);
    EXPECT_TRUE(w.PageShown(SetupWin::kCommon));
    // A zone pick reaches the common page.
    SetupWin::Edit_Zone(3);
    EXPECT_EQ(common->ZIndex, 3);
}

TEST_F(MultiWindow, ZoneButtonsFollowTheZoneCountAndAlwaysShowTheCurrentZone) {
    SetupWin& w = open();
    w.ButZ_Click(3);
    EXPECT_EQ(D::CUR_CHANNEL, 3);
    EXPECT_TRUE(w.ButZ(3)->mValue);
    // The zone count drops below the current zone: the last zone becomes current.
    multi().write_ZONE_COUNT(2);
    emit ModelNotifications::instance().multiBaseChanged();
    EXPECT_EQ(D::CUR_CHANNEL, 1);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(w.ButZ(i)->isVisible(), i < 2) << i;
        EXPECT_EQ(w.ButZ(i)->mValue, i == 1) << i;
    }
    // Zone data beyond the zone count change nothing.
    multi().w_MULTI_PAR_VALUE(43, 1, 17, 40);
    const int lowBefore = w.ZonePanel()->ZoneKey()->KeyL;
    w.Display_Zone(2);
    EXPECT_EQ(w.ZonePanel()->ZoneKey()->KeyL, lowBefore);
    w.Display_Zone(1);
    EXPECT_EQ(w.ZonePanel()->ZoneKey()->KeyL, 40);
}

TEST_F(MultiWindow, MutedZoneShowsOnlyItsSwitchAndTheVelocityModeChoosesItsRows) {
    SetupWin& w = open();
    multi().w_MULTI_PAR_VALUE(43, 0, 2, 1);
    w.Display_Zone(0);
    for (int i : SetupZoneCon::kHosted)
        EXPECT_EQ(Row(MLT_ZONE, i).Visible, i == 2) << i;
    EXPECT_FALSE(w.ZonePanel()->VelZone()->isVisible());
    EXPECT_FALSE(w.ZonePanel()->ButP()->isVisible());
    EXPECT_TRUE(w.ZonePanel()->ZoneKey()->isVisible());

    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        multi().w_MULTI_PAR_VALUE(43, 0, 2, 2);
        multi().w_MULTI_PAR_VALUE(43, 0, 37, mode);
        w.Display_Zone(0);
        EXPECT_EQ(Row(MLT_ZONE, 38).Visible, mode == 1);
        for (int i : {31, 33, 36})
            EXPECT_EQ(Row(MLT_ZONE, i).Visible, mode == 0) << i;
        EXPECT_TRUE(w.ZonePanel()->VelZone()->isVisible());
    }
}

// The zone's channel byte holds the MIDI channel counted from 1, as the
// Channel box shows it and takes it; the curve byte a named curve.
TEST_F(MultiWindow, ZoneChannelAndCurveShowWhatTheZoneHolds) {
    SetupWin& w = open();
    SetupZoneCon& pane = *w.ZonePanel();
    VtXVirPRGCont& channelBox = Row(MLT_ZONE, 3);
    VtXVirPRGCont& curveBox = Row(MLT_ZONE, 36);
    EXPECT_EQ(channelBox.Min, 1);
    EXPECT_EQ(channelBox.Max, 16);
    for (int z = 0; z < kZones; ++z) {
        SCOPED_TRACE(z);
        w.ButZ_Click(z);
        CanvasEvents::render(pane);
        EXPECT_EQ(multi().GET_ZONE(z).byteAt(3), z + 1);
        EXPECT_EQ(channelBox.ValueLabel, QString::number(z + 1));
        EXPECT_EQ(curveBox.ValueLabel, QStringLiteral("Linear"));
    }
    // The box takes 1 to 16 and nothing outside; the byte follows it.
    const struct { int64_t put, held; } puts[] = {{16, 16}, {17, 16}, {0, 16}, {1, 1}};
    for (const auto& p : puts) {
        channelBox.PutValue(0, kZones - 1, p.put);
        EXPECT_EQ(multi().GET_ZONE(kZones - 1).byteAt(3), p.held) << p.put;
    }
}

// Every zone field the pane edits reaches the edit multi and the instrument:
// the pane's own controls by the wheel, the key and velocity bars by their
// ends, the program through its chooser's route.
TEST_F(MultiWindow, ZonePaneEditsEveryZoneFieldEndToEnd) {
    SetupWin& w = open();
    w.ButZ_Click(1);
    // The instrument holds the same multi; from here on what the pane does goes to it.
    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    std::vector<MemoryBlock> zones;
    for (int z = 0; z < kZones; ++z)
        zones.push_back(multi().GET_ZONE(z));
    MultiMasterParts::PutEditMulti(synth, MultiFixture::buildImage(zones), zones);
    TestSupport::RealOutbound real;
    NRPN_Module::Reset_NRPNs();
    SetupZoneCon& pane = *w.ZonePanel();
    const auto sentOf = [&](int index) -> std::optional<int> {
        const VtXVirPRGCont& row = Row(MLT_ZONE, index);
        return synth.editValue({0, 5, 1, int(row.NRPN_s), int(row.NRPN_i), int(row.NRPN_p)});
    };
    const auto waitSent = [&](int applied) {
        return InstrumentRig::WaitFor([&] { return synth.editsApplied() > applied; });
    };
    // A menu picks the first other value; the value entry one more.
    ScopedValue runner(MenuTree::Runner, std::function<std::optional<int>(const MenuTree&, QPoint)>(
                                             [](const MenuTree& menu, QPoint) -> std::optional<int> {
                                                 for (int tag : menu.tags())
                                                     if (tag != menu.tags().front())
                                                         return tag;
                                                 return std::nullopt;
                                             }));
    struct Entry : VtxValueEntry {
        void Show(VtXVirPRGCont& c, int64_t ch, int64_t layer, int64_t value, int, int, int, bool) override {
            c.PutValue(ch, layer, value + 1);
        }
    } entry;
    ScopedValue entryBound(VtxOwners::ValueEntry, static_cast<VtxValueEntry*>(&entry));
    // The shown rows, "Active" last (it asks for the zone again): the wheel,
    // or a click where the wheel has no step.
    std::vector<int> order(SetupZoneCon::kHosted.begin() + 1, SetupZoneCon::kHosted.end());
    order.push_back(2);
    for (int index : order) {
        VtXVirPRGCont& row = Row(MLT_ZONE, index);
        if (!row.Visible || row.Left < 0 || row.Top < 0 || row.Left + row.width > pane.width() ||
            row.Top + row.Height > pane.height())
            continue;
        SCOPED_TRACE(row.caption.toStdString() + " " + std::to_string(index));
        const int64_t before = multi().r_MULTI_PAR_VALUE(43, 1, index);
        const int applied = synth.editsApplied();
        const int x = int(row.Left + row.width / 2), y = int(row.Top + row.Height / 2);
        CanvasEvents::render(pane); // what the user sees: the controls read the multi
        hover(pane, x, y);
        CanvasEvents::wheel(pane, before < row.Max);
        if (multi().r_MULTI_PAR_VALUE(43, 1, index) == before) {
            // A value box opens its menu from its value field, an LED switches at its lamp.
            const bool led = row.CntType == 1;
            const int cx = int(led ? row.Left + row.KnLeft + 5 : row.Left + row.width - 5);
            const int cy = int(led ? row.Top + row.KnTop + 5 : (row.Align == 0 ? row.Top + 18 : y));
            CanvasEvents::click(pane, cx, cy);
        }
        const int64_t after = multi().r_MULTI_PAR_VALUE(43, 1, index);
        ASSERT_NE(after, before) << "the gesture changed nothing";
        ASSERT_TRUE(waitSent(applied));
        const std::optional<int> sent = sentOf(index);
        ASSERT_TRUE(sent.has_value());
        // MIDI Program goes out counted from 1 less (the instrument's numbering).
        EXPECT_EQ(*sent, index == 12 ? int(after) - 1 : int(after));
        EXPECT_TRUE(Win_Manage_Module::SetupHasChanged);
    }
    // The bars' ends.
    const struct {
        int index;
        std::function<void()> gesture;
        int64_t value;
    } bars[] = {
        {17, [&] { emit pane.ZoneKey()->ValueChangedL(36); }, 36},
        {18, [&] { emit pane.ZoneKey()->ValueChangedR(96); }, 96},
        {34, [&] { emit pane.VelZone()->ValueChangedB(10); }, 10},
        {35, [&] { emit pane.VelZone()->ValueChangedT(100); }, 100},
    };
    for (const auto& b : bars) {
        SCOPED_TRACE(b.index);
        const int applied = synth.editsApplied();
        b.gesture();
        EXPECT_EQ(multi().r_MULTI_PAR_VALUE(43, 1, b.index), b.value);
        ASSERT_TRUE(waitSent(applied));
        EXPECT_EQ(sentOf(b.index), int(b.value));
    }
}

// Program 130 on zone 3: bank 1, program 2, the display's number "0130", the
// stored program in channel 3's edit program; edits there are asked about.
TEST_F(MultiWindow, ProgramAssignmentSetsBankProgramDisplayAndEditProgram) {
    ScopedValue<std::shared_ptr<NQ1Class>> store{D::NQ1OBJ, std::make_shared<NQ1Class>()};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    auto stored = D::NQ1OBJ->Program[130];
    stored->DATA = ObjProgramClass::DefaultImage();
    stored->ReName("Zone Piano");
    for (int ch : {1, 2}) {
        auto p = std::make_shared<NQ1ProgClass>();
        p->SetChannel(ch);
        Program_Banks_Module::NQ1EDIT[size_t(ch)] = p;
    }
    RecordingPrompt prompt;
    Platform::ScopedUserPrompt bound(&prompt);
    SetupWin& w = open();
    w.ButZ_Click(2);
    out.edits.clear();

    Row(MLT_ZONE, 93).PutValue(0, 2, 130);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(43, 2, 11), 1);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(43, 2, 12), 2);
    EXPECT_EQ(w.ZonePanel()->LCD()->Caption[1], "0130");
    EXPECT_EQ(w.ZonePanel()->LCD()->Caption[0], "130   Zone Piano");
    EXPECT_EQ(Program_Banks_Module::NQ1EDIT[2]->ProgramName(), "Zone Piano");
    EXPECT_EQ(Setup_Module::Let_Setup_Label(1, 130), "130   Zone Piano");
    EXPECT_TRUE(prompt.questions.empty());

    // Another zone's edit program holding edits: the user is asked and keeps them.
    Setup_Menu_Module::ProgramEdited[1] = true;
    prompt.answer = false;
    Row(MLT_ZONE, 93).PutValue(0, 1, 130);
    EXPECT_EQ(prompt.questions.size(), 1u);
    EXPECT_NE(Program_Banks_Module::NQ1EDIT[1]->ProgramName(), "Zone Piano");
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(43, 1, 11), 1); // the zone itself is assigned
    // The current zone's display is not another zone's.
    EXPECT_EQ(w.ZonePanel()->LCD()->Caption[1], "0130");

    // Showing a zone never loads its program into the edit program.
    Program_Banks_Module::NQ1EDIT[2]->Rename("Edited");
    w.Display_Zone(2);
    EXPECT_EQ(Program_Banks_Module::NQ1EDIT[2]->ProgramName(), "Edited");
}

} // namespace

namespace {

TEST(MultiCommonPane, TempoReadsWholeAndHundredths) {
    const struct {
        int64_t bpm, hundredths;
        const char* text;
    } cases[] = {
        {120, 5, "120.05"}, {98, 50, "98.50"}, {320, 99, "320.99"}, {120, 0, "120.00"}, {120, 10, "120.10"}};
    for (const auto& c : cases)
        EXPECT_EQ(SetupCommonCon::TempoText(c.bpm, c.hundredths), QString::fromLatin1(c.text));
}

TEST_F(MultiWindow, CommonPaneHidesTheTempoForAnExternalClock) {
    SetupWin& w = open();
    w.Butt_Click(SetupWin::kCommon);
    SetupCommonCon& common = *w.SetupCommon();
    for (int external : {1, 0}) {
        SCOPED_TRACE(external);
        multi().write_TEMPO_ClockSource(external);
        if (!external) {
            multi().write_TEMPO_BPM(120);
            multi().write_TEMPO_Fract(5);
        }
        common.DisplayTEMPO();
        EXPECT_EQ(Row(New_SetupModule::MLT_COMM, 1025).Visible, !external);
        EXPECT_EQ(Row(New_SetupModule::MLT_COMM, 1027).Visible, !external);
        EXPECT_TRUE(Row(New_SetupModule::MLT_COMM, 1026).Visible);
    }
    EXPECT_EQ(multi().read_TEMPO_BPM(), 120);
    EXPECT_EQ(multi().read_TEMPO_Fract(), 5);
}

} // namespace

namespace {

// The riff page (its button is hidden in this model): an inactive riff shows
// "Active" and "Song" only; the tempo pair shows and edits the stored tempo.
TEST_F(MultiWindow, RiffPageShowsTheZonesRiffAndKeepsItsTempo) {
    SetupWin& w = open();
    w.ButZ_Click(1);
    multi().w_MULTI_PAR_VALUE(35, 1, 257, 0);
    w.DisplayCon(SetupWin::kRiff);
    auto* riff = qobject_cast<SetupRiffCon*>(w.PageWidget(SetupWin::kRiff));
    ASSERT_NE(riff, nullptr);
    EXPECT_EQ(riff->geometry(), QRect(110, 250, 786, 420));
    EXPECT_TRUE(w.ZonePanel()->isVisible());
    for (int e : SetupRiffCon::kSettings)
        EXPECT_FALSE(Row(New_SetupModule::MLT_RIFF, e).Visible) << e;
    EXPECT_TRUE(Row(New_SetupModule::MLT_RIFF, 257).Visible);
    EXPECT_TRUE(Row(New_SetupModule::MLT_RIFF, 260).Visible);
    EXPECT_FALSE(riff->ParZT()->isVisible());

    multi().w_MULTI_PAR_VALUE(35, 1, 257, 1);
    multi().write_RIFF_Tempo(1, 12050);
    riff->UpdateRF(1);
    for (int e : SetupRiffCon::kSettings)
        EXPECT_TRUE(Row(New_SetupModule::MLT_RIFF, e).Visible) << e;
    EXPECT_TRUE(riff->ParW(1)->isVisible());
    EXPECT_EQ(riff->ParW(1)->mValue, 120);
    EXPECT_EQ(riff->ParW(2)->mValue, 50);

    // The hundredths change the multi as they go out: shown, kept and sent agree.
    out.edits.clear();
    riff->ParW_ValueChanged(2, 75);
    EXPECT_EQ(multi().read_RIFF_Tempo(1), 12075);
    ASSERT_FALSE(out.edits.empty());
    riff->UpdateRF(1);
    EXPECT_EQ(riff->ParW(2)->mValue, 75);
    // The bars edit their entries of the current zone.
    emit riff->ParZT()->ValueChangedL(40);
    emit riff->ParRN()->ValueChangedR(62);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(35, 1, 266), 40);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(35, 1, 265), 62);
    // Tempo modes hide the pair.
    multi().write_RIFF_Tempo(1, -1);
    riff->UpdateRF(1);
    EXPECT_FALSE(riff->ParW(1)->isVisible());
    EXPECT_FALSE(riff->ParW(2)->isVisible());
}

// The window's panes read and edit the zone the window holds, wherever
// another window has moved the current channel since; the window takes the
// current zone again when it comes to the front.
TEST_F(MultiWindow, PanesEditTheWindowsZoneWhereverTheCurrentChannelIs) {
    SetupWin& w = open();
    w.ButZ_Click(2);
    D::CUR_CHANNEL = 0;
    ASSERT_EQ(w.Zone(), ZoneRef{2});

    w.ZonePanel()->ZoneKey_ValueChangedL(20);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(43, 2, 17), 20);
    EXPECT_NE(multi().r_MULTI_PAR_VALUE(43, 0, 17), 20);

    w.DisplayCon(SetupWin::kRiff);
    auto* riff = qobject_cast<SetupRiffCon*>(w.PageWidget(SetupWin::kRiff));
    ASSERT_NE(riff, nullptr);
    emit riff->ParZT()->ValueChangedL(30);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(35, 2, 266), 30);
    EXPECT_NE(multi().r_MULTI_PAR_VALUE(35, 0, 266), 30);
    EXPECT_EQ(riff->Context(), (std::pair<int64_t, int64_t>{0, 2}));

    w.DisplayCon(SetupWin::kKnobs);
    auto* knobs = qobject_cast<MultiControllerPage*>(w.PageWidget(SetupWin::kKnobs));
    ASSERT_NE(knobs, nullptr);
    EXPECT_EQ(knobs->Zone(), ZoneRef{2});
    EXPECT_EQ(knobs->Block(0)->Context(), (std::pair<int64_t, int64_t>{0, 2}));

    w.DisplayCon(SetupWin::kRibbon);
    auto* ribbon = qobject_cast<Multi_RibbonCon*>(w.PageWidget(SetupWin::kRibbon));
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(ribbon->Rib(2)->Context(), (std::pair<int64_t, int64_t>{0, 2}));

    // Zone 1 chosen: every pane made so far is handed it.
    w.ButZ_Click(0);
    EXPECT_EQ(knobs->Zone(), ZoneRef{0});
    EXPECT_EQ(riff->ZIndex, 0);

    // In front again after the current channel moved to zone 4: the window edits zone 4.
    D::CUR_CHANNEL = 3;
    activate(w);
    EXPECT_EQ(w.Zone(), ZoneRef{3});
    EXPECT_EQ(w.ZonePanel()->Zone(), ZoneRef{3});
}

// The zone pane and the riff page read all fields of the zone they show at
// once, as they draw; what every row, bar and box shows is what the checked
// read of its field gives, in each zone of a sound multi and of damaged ones.
TEST_F(MultiWindow, ZoneAndRiffPagesShowTheCheckedReadsOfSoundAndDamagedMultis) {
    struct Case {
        const char* what;
        std::function<void(MultiClass&)> damage; // after the fields are filled
    };
    const Case cases[] = {
        {"sound", [](MultiClass&) {}},
        {"cut short and walked again", [](MultiClass& m) {
             m.DATA.resize(m.DATA.size() - 40);
             m.Calculate_Offsets();
         }},
        {"a controller made short since the walk", [](MultiClass& m) {
             m.DATA.setByte(m.offset_ZONE_Control(1, 0) + 3, 0xFF);
         }},
        {"zone count above the zones held", [](MultiClass& m) {
             m.DATA.setByte(67, 6);
             m.Calculate_Offsets();
         }},
    };
    using New_SetupModule::MLT_RIFF;
    SetupWin& w = open();
    w.DisplayCon(SetupWin::kRiff);
    auto* riff = qobject_cast<SetupRiffCon*>(w.PageWidget(SetupWin::kRiff));
    ASSERT_NE(riff, nullptr);
    SetupZoneCon& pane = *w.ZonePanel();
    // Every field holds a value of its own in range, so a read of the wrong zone or byte shows.
    const auto fill = [](New_SetupModule::RowArray& rows, int page, auto hosted, int zone) {
        for (int i : hosted) {
            const VtXVirPRGCont& r = Row(rows, i);
            multi().w_MULTI_PAR_VALUE(page, zone, i, r.Min + (i * 7 + zone * 13) % (r.Max - r.Min + 1));
        }
    };
    // Each visible row as it was drawn, then as the checked read shows it.
    const auto drawnAsChecked = [](QWidget& page, New_SetupModule::RowArray& rows, auto hosted, int page_no,
                                   int zone) {
        QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
        page.render(&image);
        for (int i : hosted) {
            VtXVirPRGCont& r = Row(rows, i);
            // The rows the bars and the display stand for lie outside the page.
            if (!r.Visible || !QRect(int(r.Left), int(r.Top), int(r.width), int(r.Height)).intersects(page.rect()))
                continue;
            const std::pair<int64_t, QString> drawn(r.mValue, r.ValueLabel);
            r.ValueText(0, zone); // no page is drawing: the checked read
            EXPECT_EQ(drawn, std::pair(r.mValue, r.ValueLabel)) << "row " << i;
            const int64_t checked = multi().r_MULTI_PAR_VALUE(page_no, zone, i);
            if (checked >= r.Min && checked <= r.Max) {
                EXPECT_EQ(r.mValue, checked) << "row " << i;
            }
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(multi().OBJ_Set_Multi_Data(MultiFixture::buildImage(MultiFixture::usedZones(kZones))));
        for (int z = 0; z < kZones; ++z) {
            fill(MLT_ZONE, 43, SetupZoneCon::kHosted, z);
            fill(MLT_RIFF, 35, SetupRiffCon::kHosted, z);
            multi().w_MULTI_PAR_VALUE(43, z, 2, 2);
            multi().w_MULTI_PAR_VALUE(35, z, 257, 1);
            for (int e = 250; e <= 255; ++e)
                multi().w_MULTI_PAR_VALUE(35, z, e, 1 + (e + z) % 4);
        }
        c.damage(multi());
        for (int z = 0; z < kZones; ++z) {
            SCOPED_TRACE(z);
            w.ButZ_Click(z);
            ASSERT_EQ(D::CUR_CHANNEL, z);
            const auto zoneField = [z](int i) { return int(multi().r_MULTI_PAR_VALUE(43, z, i)); };
            const auto riffField = [z](int e) { return multi().r_MULTI_PAR_VALUE(35, z, e); };
            drawnAsChecked(pane, MLT_ZONE, SetupZoneCon::kHosted, 43, z);
            EXPECT_EQ(std::pair(pane.ZoneKey()->mValueL, pane.ZoneKey()->mValueR),
                      std::pair(zoneField(17), zoneField(18)));
            EXPECT_EQ(std::pair(pane.VelZone()->mValueB, pane.VelZone()->mValueT),
                      std::pair(zoneField(34), zoneField(35)));
            drawnAsChecked(*riff, MLT_RIFF, SetupRiffCon::kHosted, 35, z);
            EXPECT_EQ(std::pair(riff->ParZT()->mValueL, riff->ParZT()->mValueR),
                      std::pair(int(riffField(266)), int(riffField(267))));
            EXPECT_EQ(std::pair(riff->ParZR()->mValueL, riff->ParZR()->mValueR),
                      std::pair(int(riffField(268)), int(riffField(269))));
            EXPECT_EQ(riff->ParRN()->mValueL, int(riffField(265)));
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(riff->ParSTART(i)->mValue, riffField(250 + i)) << i;
                EXPECT_EQ(riff->ParSTOP(i)->mValue, riffField(253 + i)) << i;
            }
        }
    }
}

// The ribbon page: the number of sections decides which section panes show;
// every show asks for the base, and a base reply asks for the zone being edited.
TEST_F(MultiWindow, RibbonPageShowsItsSectionsAndAsksForBaseThenCurrentZone) {
    SetupWin& w = open();
    w.ButZ_Click(2);
    multi().w_MULTI_PAR_VALUE(372, 0, Multi_RibbonCon::kSections, 0);
    out.asked.clear();
    w.DisplayCon(SetupWin::kRibbon);
    auto* ribbon = qobject_cast<Multi_RibbonCon*>(w.PageWidget(SetupWin::kRibbon));
    ASSERT_NE(ribbon, nullptr);
    EXPECT_TRUE(w.PageShown(SetupWin::kRibbon));
    EXPECT_EQ(ribbon->geometry(), QRect(110, 55, 860, 670));
    EXPECT_FALSE(w.ZonePanel()->isVisible());
    EXPECT_EQ(ribbon->ZIndex, 2);
    const QRect places[3] = {{3, 64, 863, 110}, {3, 174, 863, 100}, {3, 284, 863, 101}};
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        ASSERT_NE(ribbon->Rib(s), nullptr);
        EXPECT_EQ(ribbon->Rib(s)->geometry(), places[s - 1]);
        EXPECT_EQ(ribbon->Rib(s)->isVisible(), s == 1);
    }
    VtXVirPRGCont& sections = Row(New_SetupModule::MLT_COMM, Multi_RibbonCon::kSections);
    EXPECT_EQ(sections.ValueText(0, 2), "One Section");
    EXPECT_EQ(askedParts(), (std::vector<Part>{Part::SetupBase}));

    // A base reply asks for the current zone, not zone 1.
    emit ModelNotifications::instance().multiBaseReceived();
    ASSERT_EQ(out.asked.size(), 2u);
    EXPECT_EQ(out.asked.back().part, Part::SetupZone);
    EXPECT_EQ(out.asked.back().index, 2);

    // Three sections: kept, sent, and sections 2 and 3 show at once in their places.
    out.edits.clear();
    sections.PutValue(0, 2, 1);
    EXPECT_EQ(multi().read_BASE_Rib_Config(), 1);
    EXPECT_FALSE(out.edits.empty());
    for (int s = 1; s <= 3; ++s)
        EXPECT_TRUE(ribbon->Rib(s)->isVisible()) << s;
    EXPECT_EQ(ribbon->Rib(2)->geometry(), places[1]);
    EXPECT_EQ(sections.ValueText(0, 2), "Three Sections");
    // A received base with another value than 0 or 1 shows all three as well.
    multi().w_MULTI_PAR_VALUE(372, 0, Multi_RibbonCon::kSections, 5);
    emit ModelNotifications::instance().multiBaseChanged();
    EXPECT_TRUE(ribbon->Rib(3)->isVisible());
    sections.PutValue(0, 2, 0);
    EXPECT_FALSE(ribbon->Rib(2)->isVisible());
    EXPECT_FALSE(ribbon->Rib(3)->isVisible());

    // A zone pick reaches the ribbon page.
    w.ButZ_Click(1);
    EXPECT_EQ(ribbon->ZIndex, 1);

    // Unlike the other pages, the ribbon page shown again asks for the base again.
    out.asked.clear();
    w.DisplayCon(SetupWin::kRibbon);
    EXPECT_EQ(askedParts(), (std::vector<Part>{Part::SetupBase}));
    // Another page hides it; a base reply then asks nothing.
    w.DisplayCon(SetupWin::kWheels);
    EXPECT_FALSE(ribbon->isVisible());
    EXPECT_TRUE(w.ZonePanel()->isVisible());
    out.asked.clear();
    emit ModelNotifications::instance().multiBaseReceived();
    EXPECT_TRUE(out.asked.empty());
}

} // namespace
