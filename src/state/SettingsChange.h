#pragma once

#include <QObject>

// What the settings files and the program library keep changed: whoever
// changes it says so here, and the shell has it written then (nothing looks
// for changes on a timer). Saying so when nothing changed writes nothing.
class SettingsChange : public QObject {
    Q_OBJECT
public:
    static SettingsChange& instance();

    static void Made() { emit instance().made(); }

signals:
    void made();
};
