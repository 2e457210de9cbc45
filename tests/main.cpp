#include "app/App.h"
#include "app/ModelWidgetProviders.h"
#include "editors/effects/FXWin.h"
#include "midi/ClockWin.h"
#include "midi/M_BAR_PN.h"
#include "midi/M_REC_SM.h"
#include "platform/Application.h"
#include "platform/Folders.h"
#include "platform/Picture.h"
#include "support/Gallery.h"
#include "support/ModuleState.h"
#include "support/TestProcess.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The sanitizer build checks for leaks at the end of the test process, not
// at the exit a death test's child takes on purpose with its program running.
extern "C" int __lsan_is_turned_off() {
    return ::testing::internal::InDeathTestChild() ? 1 : 0;
}
#endif
#endif

int main(int argc, char** argv) {
    TemporaryFoldersInMemory();
    QTemporaryDir home;
    IsolateTestProcess(home);
    ::testing::InitGoogleTest(&argc, argv);
    Platform::Application app(argc, argv);
    // The pictures the build drew, not a folder beside the test binary.
    Platform::SetResourcesFolder(QStringLiteral(NQ2SE_TEST_RESOURCES_DIR));
    // Tests start the program hundreds of times, each start reading the
    // pictures anew: the same bytes are decoded once.
    Picture::KeepDecodedFiles(true);
    // Widgets read the model and send through the providers the start-up binds.
    ModelWidgetProviders::Install();
    // The settings a started program changes are written at its quit, and
    // while it runs only where a test asks for it (App::SettingsWriteDelayMs):
    // the others leave the preferences folder as they found it.
    App::SettingsWriteDelayMs = 3600 * 1000;
    // A finished transfer's window closes at once: no test looks at its full bar.
    M_BAR_PN::CloseMs = 0;
    // Nor does any test look at a fetch window once its data is in.
    M_REC_SM::CloseMs = 0;
    // The chain editor reads its chain as soon as it is open.
    FXWin::ReadDelayMs = 0;
    // A question about a silent object goes as soon as the transfer moves past it.
    ClockWin::WithdrawCheckMs = 1;
    // Each test starts from the state of a fresh process, whatever ran before it.
    ModuleState::Snapshot();
    ModuleState::ResetAfterEveryTest();
    const int result = RUN_ALL_TESTS();
    Gallery::Writer::Get().Finish();
    return result;
}
