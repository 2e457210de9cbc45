// The multi editor waits on the instrument through one operation, through
// the real start-up on the fake instrument: a part the instrument drops ends
// the wait after its time-out with a message naming it and an offer to ask
// again; Escape ends a wait and leaves the window.
#include "app/App.h"
#include "editors/multi/SetupCommonCon.h"
#include "editors/multi/SetupWin.h"
#include "midi/StartUpHandshake.h"
#include "model/ModelNotifications.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_SetupModule.h"
#include "platform/Bytes.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "state/Declaration_Module.h"
#include "support/DumpInstrument.h"
#include "support/GridEvents.h"
#include "support/InstrumentFixture.h"
#include "support/MultiFixture.h"
#include "support/MultiMasterParts.h"
#include "support/PowerCycle.h"
#include "support/ScopedValue.h"
#include "support/TestClock.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "ui/widgets/canvas/StatClass.h"
#include "windows/frame/EditorWindow.h"
#include "windows/frame/OperationWindow.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MultiEditorWait : public StartedProgram::WithInstrument {
protected:
    void BeforeStart() override {
        const std::vector<MemoryBlock> zones = MultiFixture::usedZones(4);
        MultiMasterParts::PutEditMulti(*synth, MultiFixture::buildImage(zones, "WAIT MULTI"), zones);
    }
    std::vector<QWidget*> WindowsToClose() override { return {SetupWin::ifOpen()}; }

    static bool multiPart(const QByteArray& m, int part) {
        return m.size() > 9 && Bytes::at(m, 0) == 0xF0 && Bytes::at(m, 5) == 11 && Bytes::at(m, 9) == part;
    }
    // Requests of a multi part the instrument took.
    int asks(int part) const {
        int n = 0;
        for (const QByteArray& m : synth->received())
            n += multiPart(m, part);
        return n;
    }
};

} // namespace

TEST_F(MultiEditorWait, AZoneThatDoesNotComeIsToldAndEscapeEndsAWait) {
    App::OpenMainWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    TestSupport::TestClock clock;
    synth->loses = [](const QByteArray& m) { return multiPart(m, 2); };
    int bases = 0;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::multiBaseReceived, &context,
                     [&] { ++bases; });
    ASSERT_TRUE(Commands::Call(Commands::Names::SETUPEDITZones).value_or(false));
    SetupWin* w = SetupWin::ifOpen();
    ASSERT_NE(w, nullptr);
    if (!w->Asking()->Running())
        w->AskMulti(true, 0);
    ASSERT_TRUE(MidiRig::waitFor([&] { return asks(2) >= 1 && bases >= 1; })) << "the base came, the zone not";
    ASSERT_TRUE(w->Asking()->Running());
    clock.PassSilence();
    EXPECT_FALSE(w->Asking()->Running());
    const QString told = "Zone 1 of the multi did not arrive from the instrument. Done: the multi's common "
                         "settings came.";
    EXPECT_EQ(w->Stat()->text(), told) << "the status line says it";
    ASSERT_TRUE(MidiRig::waitFor([&] { return !user.questions.isEmpty(); }));
    EXPECT_EQ(user.questions[0], told + " Ask the instrument again?");

    // Another ask; Escape ends it, the window stays and nothing more is asked.
    const int before = asks(2);
    w->AskMulti(false, 2);
    ASSERT_TRUE(MidiRig::waitFor([&] { return asks(2) > before; }));
    ASSERT_TRUE(w->Asking()->Running());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->Asking()->Running());
    EXPECT_TRUE(w->isVisible());
    clock.PassSilence();
    EXPECT_EQ(user.questions.size(), 1);
}

namespace {

class MultiEditorNoStands : public MultiEditorWait {
protected:
    void BeforeStart() override {
        MultiEditorWait::BeforeStart();
        TestSupport::PutStartUpMasters(*synth);
    }
};

} // namespace

// Declined once when the editor opened, "Ask the instrument again?" does not
// come back by itself: two returns in a row and a page switch ask the
// instrument again quietly and say on the line what did not come. A click
// on the line is the user asking: that asks again, with the question.
TEST_F(MultiEditorNoStands, ANoStandsAtReturnsAndPageSwitchesUntilTheUserAsks) {
    App::OpenMainWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    ASSERT_TRUE(MidiRig::waitFor([] {
        auto* h = StartUpHandshake::current();
        return h && h->state() == StartUpHandshake::State::Done;
    }));
    TestSupport::TestClock clock;
    bool lose = true;
    synth->loses = [&](const QByteArray& m) { return lose && (multiPart(m, 0) || multiPart(m, 2)); };
    user.answer = false;
    ASSERT_TRUE(Commands::Call(Commands::Names::SETUPEDITZones).value_or(false));
    SetupWin* w = SetupWin::ifOpen();
    ASSERT_NE(w, nullptr);
    if (!w->Asking()->Running())
        w->AskMulti(true, 0);
    ASSERT_TRUE(MidiRig::waitFor([&] { return asks(0) >= 1 && w->Asking()->Running(); }));
    clock.PassSilence();
    ASSERT_TRUE(MidiRig::waitFor([&] { return user.questions.size() == 1; }));
    const QString report =
        "The multi's common settings did not arrive from the instrument. Nothing was done yet.";
    EXPECT_EQ(user.questions[0], report + " Ask the instrument again?");
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->Asking()->Declined());

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const int before = asks(0);
        ASSERT_TRUE(TestSupport::SwitchOffAndOn(*synth));
        ASSERT_TRUE(MidiRig::waitFor([&] { return asks(0) > before && w->Asking()->Running(); }))
            << "the return asks the instrument again";
        clock.PassSilence();
        ASSERT_TRUE(MidiRig::waitFor([&] { return !w->Asking()->Running(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(user.questions.size(), 1) << "no question at the return";
        EXPECT_EQ(w->Stat()->text(), report) << "the line says it, and keeps saying it";
    }

    // A page switch asks too, as quietly.
    const int before = asks(0);
    w->Butt_Click(SetupWin::kCommon);
    ASSERT_TRUE(MidiRig::waitFor([&] { return asks(0) > before && w->Asking()->Running(); }));
    clock.PassSilence();
    QCoreApplication::processEvents();
    EXPECT_EQ(user.questions.size(), 1) << "no question at a page switch";
    EXPECT_EQ(w->Stat()->text(), report);

    // The user clicks the line: asked again, and told with the question when it does not come.
    QTest::mouseClick(w->Stat(), Qt::LeftButton);
    ASSERT_TRUE(w->Asking()->Running());
    clock.PassSilence();
    ASSERT_TRUE(MidiRig::waitFor([&] { return user.questions.size() == 2; }));
    EXPECT_EQ(user.questions[1], report + " Ask the instrument again?");

    // Once it answers, the line says nothing more of it.
    lose = false;
    QCoreApplication::processEvents();
    QTest::mouseClick(w->Stat(), Qt::LeftButton);
    ASSERT_TRUE(MidiRig::waitFor([&] { return !w->Asking()->Running(); }));
    EXPECT_EQ(w->Stat()->text(), QString());
}

namespace {

// The instrument's zone 3 carries five bytes past its own end.
class MultiEditorLongZone : public MultiEditorWait {
protected:
    void BeforeStart() override {
        zones = MultiFixture::usedZones(4);
        MemoryBlock longer = zones[2];
        longer.append(QByteArray(5, char(0x11)));
        std::vector<MemoryBlock> held = zones;
        held[2] = longer;
        MultiMasterParts::PutEditMulti(*synth, MultiFixture::buildImage(zones, "LONG ZONE"), held);
    }
    std::vector<MemoryBlock> zones;
};

} // namespace

// A received zone that had to be cut to its own end is written back once,
// and the line says so in place of the receive; the next receive of the
// same zone is a plain one.
TEST_F(MultiEditorLongZone, AZoneCutOnReceiptIsWrittenBackOnceWhenItIsTheCurrentZone) {
    App::OpenMainWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    ASSERT_TRUE(Commands::Call(Commands::Names::SETUPEDITZones).value_or(false));
    SetupWin* w = SetupWin::ifOpen();
    ASSERT_NE(w, nullptr);
    const auto zoneKey = DumpInstrument::Key(0, 11, 0, 2, 2);
    ASSERT_FALSE(synth->flagOf(zoneKey).has_value());
    w->ButZ_Click(2);
    ASSERT_TRUE(MidiRig::waitFor([&] { return w->Stat()->text() == "Repearing Zone 3"; }));
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth->flagOf(zoneKey).has_value(); })) << "the zone went back";
    EXPECT_EQ(synth->part(zoneKey), MultiMasterParts::packed(zones[2])) << "cut to its own end";
    EXPECT_FALSE(Program_Banks_Module::NQ1SET->Repair_Zone_EE[2]);

    const auto zoneSends = [&] {
        int n = 0;
        for (const QByteArray& m : synth->received())
            n += multiPart(m, 2) && m.size() > 13;
        return n;
    };
    const int sends = zoneSends();
    w->AskMulti(false, 2);
    const QString plain =
        "Receiving Zone 3. . . (" + QString::number(MultiMasterParts::packed(zones[2]).size()) + ")";
    ASSERT_TRUE(MidiRig::waitFor([&] { return w->Stat()->text() == plain; }));
    EXPECT_EQ(zoneSends(), sends) << "written back once";
}

// With no multi received (the instrument drops the multi's base), the editor
// names the multi as not received, and one wheel step on the Common page's
// "Clock source" sends nothing and changes nothing; the editor's own line
// says the edit waits. Once the multi has come, the same step goes out.
TEST_F(MultiEditorNoStands, NothingOfAMultiGoesOutBeforeItHasArrived) {
    App::OpenMainWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    ASSERT_TRUE(MidiRig::waitFor([] {
        auto* h = StartUpHandshake::current();
        return h && h->state() == StartUpHandshake::State::Done;
    }));
    TestSupport::TestClock clock;
    bool lose = true;
    synth->loses = [&](const QByteArray& m) { return lose && multiPart(m, 0); };
    // Nothing of a multi received yet.
    ScopedValue<std::shared_ptr<MultiClass>> multi{Program_Banks_Module::NQ1SET,
                                                   std::make_shared<MultiClass>()};
    ASSERT_TRUE(Commands::Call(Commands::Names::SETUPEDITZones).value_or(false));
    SetupWin* w = SetupWin::ifOpen();
    ASSERT_NE(w, nullptr);
    w->Butt_Click(SetupWin::kCommon);
    auto* page = qobject_cast<SetupCommonCon*>(w->PageWidget(SetupWin::kCommon));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(MidiRig::waitFor([&] { return asks(0) >= 1; }));
    clock.PassSilence();
    EXPECT_EQ(w->LCD()->Caption[0], QString::number(Declaration_Module::CUR_SetNo) + "   not received");

    VtXVirPRGCont* clockSource = New_SetupModule::MLT_COMM[1026].get();
    ASSERT_NE(clockSource, nullptr);
    const int x = int(clockSource->Left + clockSource->width / 2),
              y = int(clockSource->Top + clockSource->Height / 2);
    const auto step = [&] {
        GridEvents::hover(*page, x, y);
        GridEvents::wheelAt(*page, x, y, false);
        GridEvents::wheelAt(*page, x, y, true);
    };
    const auto edits = [&](size_t from) {
        int n = 0;
        for (size_t i = from; i < synth->received().size(); ++i)
            n += (Bytes::at(synth->received()[i], 0) & 0xF0) == 0xB0;
        return n;
    };
    size_t before = synth->received().size();
    const int64_t source = Program_Banks_Module::NQ1SET->r_MULTI_PAR_VALUE_base(1026);
    // The wheel acts on the editor while another window is the active one.
    App::MainWindow()->activateWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return QApplication::activeWindow() == App::MainWindow(); }));
    step();
    EXPECT_EQ(edits(before), 0) << "no edit of a multi that has not arrived";
    EXPECT_EQ(Program_Banks_Module::NQ1SET->r_MULTI_PAR_VALUE_base(1026), source);
    // Said on the editor the user wheeled in, which covers the main window.
    const auto* own = w->findChild<QLabel*>(QStringLiteral("WaitingCommandLine"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(own, nullptr) << "not said on the multi editor";
    EXPECT_TRUE(own->isVisibleTo(w));
    EXPECT_EQ(own->text(), "The multi has not arrived from the instrument yet: edits wait until it has.");
    auto* line = App::MainWindow()->findChild<StatClass*>("ConnectionStatus");
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->Caption().contains("has not arrived")) << "nor on the main window's line";

    lose = false;
    w->AskMulti(true, 0);
    ASSERT_TRUE(MidiRig::waitFor([] { return Program_Banks_Module::NQ1SET->Received(); }));
    EXPECT_EQ(w->LCD()->Caption[0], QString::number(Declaration_Module::CUR_SetNo) + "   WAIT MULTI");
    before = synth->received().size();
    step();
    EXPECT_TRUE(MidiRig::waitFor([&] { return edits(before) > 0; })) << "the edit goes out once it has come";
}
