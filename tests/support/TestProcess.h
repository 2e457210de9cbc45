#pragma once

#include <QStandardPaths>
#include <QTemporaryDir>

// Tests run without a display unless told otherwise, and never touch the
// user's real preferences or data folders: each test process gets a home of
// its own (ctest runs tests side by side). Call before the application exists.
inline void IsolateTestProcess(const QTemporaryDir& home) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (home.isValid())
        qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
}
