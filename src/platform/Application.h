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
    // A middle-button press, release or double click on a text area while
    // the primary selection holds nothing: it is not delivered.
    static bool IsEmptySelectionPaste(QObject* receiver, QEvent* event);

private:
    bool notifyGuarded(QObject* receiver, QEvent* event);
};

} // namespace Platform
