#pragma once

#include "windows/frame/EditorWindow.h"
#include "platform/WaitClock.h"

#include <QDialog>
#include <QString>

#include <functional>

// Holds the user for a moment after a layer or zone command went to the
// instrument, then runs one deferred function and closes. Modal: the caller
// goes on once it has closed.
class WaitWin : public EditorWindow<WaitWin, QDialog> {
public:
    // A new window for each wait.
    static WaitWin& instance();
    static bool exists();

    QString Mess;
    int Fun = 0;
    // On the program's wait clock, so a test can let the period pass.
    Platform::WaitTimer Timer1;

    // Shows message for period milliseconds, then runs function (101 asks the
    // instrument for the current zone again; others do nothing). A deferred
    // function given runs in its place: the caller's own request.
    void ShowWait(const QString& message, int function, int period, std::function<void()> deferred = {});
    void ExecutFun();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    WaitWin();
    bool m_done = false;
    std::function<void()> m_deferred;
};
