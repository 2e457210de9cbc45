// The multi editor waits on the instrument through one operation, through
// the real start-up on the fake instrument: a part the instrument drops ends
// the wait after its time-out with a message naming it and an offer to ask
// again; Escape ends a wait and leaves the window.
#include "windows/frame/EditorWindow.h"
#include "windows/frame/OperationWindow.h"
#include "editors/multi/SetupWin.h"
#include "model/ModelNotifications.h"
#include "platform/Bytes.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/InstrumentFixture.h"
#include "support/MultiFixture.h"
#include "support/MultiMasterParts.h"
#include "support/TestClock.h"
#include "ui/widgets/Global_Module.h"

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
