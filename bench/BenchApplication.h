#pragma once

#include "platform/Folders.h"
#include "platform/Fonts.h"

#include <QApplication>

// One application for the whole benchmark run, drawing off screen unless the
// caller chose a platform, and reading the pictures the build made.
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "nq2se_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        Platform::InstallFonts();
#ifdef NQ2SE_BENCH_RESOURCES_DIR
        Platform::SetResourcesFolder(QStringLiteral(NQ2SE_BENCH_RESOURCES_DIR));
#endif
    }
}
