/*
 * Makes the one QApplication on the first call and leaves an existing one untouched; the platform
 * variable must be set before the constructor reads it.
 */
#include "BenchApplication.h"

#include "platform/Folders.h"
#include "platform/Fonts.h"

#include <QApplication>

void ensureApplication() {
    // QApplication keeps references to these, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "nq2se_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        Platform::InstallFonts();
        Platform::SetResourcesFolder(QStringLiteral(NQ2SE_BENCH_RESOURCES_DIR));
    }
}
