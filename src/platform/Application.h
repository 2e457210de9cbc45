#pragma once

#include <QApplication>

namespace Platform {

// The program's QApplication: names the program (which decides the
// preferences and data folders) and applies the error policy to every event.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    static void SetIdentity(); // application name and display name, also used by tests
};

} // namespace Platform
