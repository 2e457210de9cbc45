// The mode keys after the real start-up with no instrument answering on the
// ports chosen: what the main window's line says of what did not come.
#include "app/App.h"
#include "model/InstrumentOperation.h"
#include "state/Win_Manage_Module.h"
#include "support/ScopedValue.h"
#include "support/StartedProgramFixture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/StatClass.h"
#include "windows/main/VMAIN.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace W = Win_Manage_Module;

class ModeKeysOffline : public StartedProgram::Fixture {
protected:
    ScopedValue<int> mode{W::NQ1_Mode};
    // A wait would end at once: a blame after one shows here too.
    ScopedValue<int> silence{InstrumentOperation::SilenceMs, 1};
};

} // namespace

// F6 changes the mode; the line says that multi 1 was not received because
// no instrument is connected, at once, and no wait starts to blame the
// instrument for an answer it could not give.
TEST_F(ModeKeysOffline, F6SaysTheMultiWasNotReceivedBecauseNoInstrumentIsConnected) {
    App::OpenMainWindow();
    ASSERT_FALSE(Global_Module::offline) << "no instrument answered";
    VMAIN& main = VMAIN::instance();
    QApplication::setActiveWindow(&main);
    QTest::keyClick(&main, Qt::Key_F6);
    EXPECT_EQ(W::NQ1_Mode, 1);
    EXPECT_FALSE(InstrumentOperation::Waiting()) << "a wait for what cannot come";
    const QString said = main.StatO->Caption();
    EXPECT_TRUE(said.startsWith(QStringLiteral("Multi 1 was not received. Not Connected: "))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("did not arrive"))) << said.toStdString();
}
