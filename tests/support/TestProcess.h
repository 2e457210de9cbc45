#pragma once

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

// Temporary folders in memory where the machine offers it, unless the caller
// chose a place: the tests' atomic file writes then wait on no disk that other
// work keeps busy. Call before the first temporary folder is made.
inline void TemporaryFoldersInMemory() {
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    if (qEnvironmentVariableIsEmpty("TMPDIR") && memory.isDir() && memory.isWritable())
        qputenv("TMPDIR", "/dev/shm");
}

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

// The program itself, started by a test: its folders of its own under home,
// no display, and no MIDI server started or joined.
inline QProcessEnvironment ProgramEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("JACK_NO_START_SERVER", "1");
    env.insert("JACK_DEFAULT_SERVER", "nq2se-test-no-server");
    return env;
}
