// The editor commands as the program runs them: the real start-up, the fake
// instrument on, and the bytes each command puts on the wire. The deferred
// layer and zone requests run on a clock of the test's own.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "editors/effects/FXWin.h"
#include "editors/layer/LAYR.h"
#include "editors/multi/SetupWin.h"
#include "editors/organ/RQ8Win.h"
#include "editors/program/PrgCOMM.h"
#include "librarian/CommandModule.h"
#include "midi/MIDI_Module.h"
#include "midi/ObjectModule.h"
#include "platform/CommandNames.h"
#include "support/DumpInstrument.h"
#include "support/MidiRig.h"
#include "support/SettledLog.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "support/OutboundRecorder.h"
#include "support/TestClock.h"
#include "model/ModelNotifications.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace D = Declaration_Module;

// A one-shot timer per deferred request, fired by the test.
struct TestClock {
    struct Armed {
        int ms = 0;
        std::function<void()> fire;
    };
    Armed layer, zone;
    int arms = 0;
    void fire(Armed& a) {
        auto f = std::move(a.fire);
        a = {};
        if (f)
            f();
    }
};

class EditorCommands : public ::testing::Test {
protected:
    void SetUp() override {
        device = rig.loop.createClient("device");
        synth = std::make_unique<DumpInstrument>(*device);
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        App::OpenMainWindow();
        ASSERT_TRUE(MidiRig::waitFor([&] { return !synth->received().empty(); }, 5000));
        // The start-up's own requests are over once the instrument's log settles.
        TestSupport::SettleLog([&] { return synth->received().size(); });
    }
    void TearDown() override {
        for (QWidget* w : std::initializer_list<QWidget*>{PrgCOMM::ifOpen(), RQ8Win::ifOpen(), LAYR::ifOpen()})
            if (w)
                w->close();
        StartedProgram::Close();
        if (LAYR::exists())
            delete &LAYR::instance();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("RQ8Win"))
                delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The messages the instrument received since the last call, as hex text;
    // waits for `expected` of them first (a loaded machine delivers late),
    // then until the log settles, for any beyond them.
    std::vector<QByteArray> sent(size_t expected = 0) {
        MidiRig::waitFor([&] { return synth->received().size() >= seen + expected; });
        TestSupport::SettleLog([&] { return synth->received().size(); });
        std::vector<QByteArray> out;
        const auto& all = synth->received();
        for (size_t i = seen; i < all.size(); ++i)
            out.push_back(all[i].toHex(' ').toUpper());
        seen = all.size();
        return out;
    }
    void forget() { sent(); }

    MidiRig rig;
    std::unique_ptr<MidiClient> device;
    std::unique_ptr<DumpInstrument> synth;
    size_t seen = 0;
    TestClock clock;
    ScopedValue<CommandModule::ArmDeferred> arm{CommandModule::Arm,
                                                [this](CommandModule::Deferred which, int ms, std::function<void()> f) {
                                                    auto& a = which == CommandModule::Deferred::Layer ? clock.layer
                                                                                                      : clock.zone;
                                                    a = {ms, std::move(f)};
                                                    ++clock.arms;
                                                }};
    ScopedValue<bool> cpl{CommandModule::A_CPL_ON, false};
    ScopedValue<bool> csz{CommandModule::A_CSZ_ON, false};
    RecordingPrompt user;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

QByteArray layerAsk(int layer) {
    return "F0 07 46 03 00 02 00 00 00 01 " + QByteArray::number(layer).rightJustified(2, '0') + " 00 F7";
}
QByteArray algorithmAsk(int layer) {
    return "F0 07 46 03 00 05 00 00 00 01 " + QByteArray::number(layer).rightJustified(2, '0') + " 00 F7";
}
using Bytes = std::vector<QByteArray>;

// Right after start-up the instrument keeps the program it plays: EDIT sends
// no program change; the window asks for the common part and summary once.
TEST_F(EditorCommands, EditProgramAfterStartUpAsksWithoutAProgramChange) {
    ASSERT_EQ(D::CUR_CHANNEL, 0);
    forget();
    Commands::Run(Commands::Names::ProgramEdit, 0, true);
    ASSERT_NE(PrgCOMM::ifOpen(), nullptr);
    EXPECT_EQ(sent(2), (Bytes{"F0 07 46 03 00 02 00 00 00 00 00 00 F7", "F0 07 46 03 00 02 00 00 00 03 00 00 F7"}));
    EXPECT_EQ(D::CUR_Prg[0], 1);
}

// Layer changes: opening the window asks for the layer and its algorithm
// once; from the switch the first change asks at once, later ones fold into
// one request for the last layer 100 ms after the last change.
TEST_F(EditorCommands, LayerChangesAskForTheLayerAndItsAlgorithmFolded) {
    // The channel's program, of standard layers (an FM layer's page asks for its FM part too).
    ProgramFixtures::ProgramParts program = ProgramFixtures::LayerProgram(4);
    for (MemoryBlock& l : program.layers)
        l.setByte(17, l.byteAt(17) & ~32);
    ProgramFixtures::Hold(*synth, 0, 0, program);
    Commands::Run(Commands::Names::ProgramEdit, 0, true);
    // The window's own requests, up to their last (a loaded machine sends
    // them late): the common part, the summary, the four layers, then two parts more.
    const QByteArray last = QByteArray::fromHex("F00746030002000000070000F7");
    ASSERT_TRUE(MidiRig::waitFor([&] {
        const auto& all = synth->received();
        return std::find(all.begin() + std::ptrdiff_t(seen), all.end(), last) != all.end();
    }));
    forget();
    struct Step {
        const char* what;
        std::function<void()> act;
        Bytes bytes;
        bool armed; // a deferred request waits afterwards
    };
    auto layer = [](int l, bool show) { return [=] { Commands::Run(Commands::Names::LayerEdit, 0, l, show); }; };
    const Step steps[] = {
        {"open on layer 2", layer(1, true), {layerAsk(1), algorithmAsk(1)}, false},
        {"switch to layer 3", layer(2, false), {layerAsk(2), algorithmAsk(2)}, false},
        {"switch to layer 4 at once", layer(3, false), {}, true},
        {"back to layer 2", layer(1, false), {}, true},
        {"100 ms after the last", [&] { clock.fire(clock.layer); }, {layerAsk(1), algorithmAsk(1)}, false},
        {"a later change asks at once", layer(3, false), {layerAsk(3), algorithmAsk(3)}, false},
        {"and the next waits", layer(0, false), {}, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(sent(s.bytes.size()), s.bytes);
        EXPECT_EQ(bool(clock.layer.fire), s.armed);
        if (s.armed) {
            EXPECT_EQ(clock.layer.ms, 100);
        }
    }
    clock.fire(clock.layer);
    EXPECT_EQ(sent(2), (Bytes{layerAsk(0), algorithmAsk(0)}));
    EXPECT_FALSE(CommandModule::A_CPL_ON);
}

// Zone changes fold the same way: one request at once, then one for the
// last zone 100 ms after the last change.
TEST_F(EditorCommands, ZoneChangesAreFoldedIntoOneRequestForTheLastZone) {
    ScopedValue<int> zone{D::CUR_CHANNEL, 0};
    forget();
    SetupWin::Edit_Zone(2);
    EXPECT_EQ(sent(1), Bytes{"F0 07 46 03 00 0B 00 00 00 02 02 00 F7"});
    SetupWin::Edit_Zone(5);
    SetupWin::Edit_Zone(3);
    EXPECT_EQ(sent(), Bytes{});
    ASSERT_TRUE(bool(clock.zone.fire));
    EXPECT_EQ(clock.zone.ms, 100);
    clock.fire(clock.zone);
    EXPECT_EQ(sent(1), Bytes{"F0 07 46 03 00 0B 00 00 00 02 03 00 F7"});
    EXPECT_FALSE(CommandModule::A_CSZ_ON);
}

// The chain entered is the one the context names; multi and master contexts
// enter the chain edited before.
TEST_F(EditorCommands, EditFxChainsEntersTheChainOfItsContext) {
    ScopedValue<int> chain{ObjectModule::Cur_Chain, 7};
    // Only what the command sends is looked at: the chain editor it opens
    // keeps its own read for later, and goes before that comes.
    ScopedValue<int> readLater{FXWin::ReadDelayMs, 60000};
    struct Case {
        int context, number;
        QByteArray bytes;
        int chain;
    };
    for (const Case& c : {Case{503, 0, "F0 07 46 03 00 12 00 23 F7", 35}, Case{501, 0, "F0 07 46 03 00 12 00 20 F7", 32},
                          Case{502, 0, "F0 07 46 03 00 12 00 21 F7", 33}, Case{504, 2, "F0 07 46 03 00 12 00 02 F7", 2},
                          Case{601, 9, "F0 07 46 03 00 12 00 02 F7", 2}, Case{34, 9, "F0 07 46 03 00 12 00 02 F7", 2}}) {
        SCOPED_TRACE(c.context);
        forget();
        FXWin::Edit_FXChains(c.context, c.number);
        EXPECT_EQ(sent(1), Bytes{c.bytes});
        EXPECT_EQ(ObjectModule::Cur_Chain, c.chain);
        if (FXWin::exists())
            delete &FXWin::instance();
    }
}

} // namespace

// Choosing a multi waits for its base: when it does not come the chooser is
// told what did not arrive; a new choice replaces the wait of the one before,
// and a base that came ends it without a word.
TEST(MultiChoice, AMultiThatDoesNotComeIsToldOnceForTheLastChoice) {
    TestSupport::OutboundRecorder out;
    TestSupport::TestClock clock;
    QStringList told;
    const auto tell = [&](const QString& text) { told << text; };
    CommandModule::Select_Setup(5, tell);
    CommandModule::Select_Setup(6, tell);
    ASSERT_EQ(out.commands.size(), 2u);
    EXPECT_EQ(out.commands[1].command, ModelOutbound::Command::MultiChange);
    EXPECT_EQ(out.commands[1].a, 6);
    ASSERT_EQ(out.asked.size(), 4u);
    EXPECT_EQ(out.asked[2].part, ModelOutbound::Part::SetupBase);
    EXPECT_EQ(out.asked[3].part, ModelOutbound::Part::SetupSummary);
    clock.PassSilence();
    EXPECT_EQ(told, QStringList({"Multi 6 did not arrive from the instrument. Nothing was done yet."}));

    CommandModule::Select_Setup(7, tell);
    emit ModelNotifications::instance().multiBaseReceived();
    clock.PassSilence();
    EXPECT_EQ(told.size(), 1);
}
