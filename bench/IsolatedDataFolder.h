#pragma once

#include <QByteArray>
#include <QStandardPaths>
#include <QTemporaryDir>

// Never the user's real data folder: one home of its own for the whole run.
inline void isolateDataFolder() {
    static QTemporaryDir home;
    static const bool once = [] {
        qputenv("HOME", home.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        return true;
    }();
    (void)once;
}
