#include "app/App.h"
#include "app/ModelWidgetProviders.h"
#include "platform/Application.h"
#include "platform/Folders.h"
#include "support/ModuleState.h"
#include "support/TestProcess.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    TemporaryFoldersInMemory();
    QTemporaryDir home;
    IsolateTestProcess(home);
    ::testing::InitGoogleTest(&argc, argv);
    Platform::Application app(argc, argv);
    // The pictures the build drew, not a folder beside the test binary.
    Platform::SetResourcesFolder(QStringLiteral(NQ2SE_TEST_RESOURCES_DIR));
    // Widgets read the model and send through the providers the start-up binds.
    ModelWidgetProviders::Install();
    // The settings a started program changes are written at its quit, and
    // while it runs only where a test asks for it (App::SettingsWriteDelayMs):
    // the others leave the preferences folder as they found it.
    App::SettingsWriteDelayMs = 3600 * 1000;
    // Each test starts from the state of a fresh process, whatever ran before it.
    ModuleState::Snapshot();
    ModuleState::ResetAfterEveryTest();
    return RUN_ALL_TESTS();
}
