#pragma once

#include "platform/WaitClock.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// The splash window: the splash picture with the version, a credit line and a
// rights notice. Its timer loads the working copies on the first tick and
// shows the main window on the seventh, then closes the splash. The ticks are
// counted from the opening of the window, so the time the load takes is part
// of the splash's time, not added after it.
class Intr : public QWidget {
public:
    // Creates and shows the window on the first call.
    static Intr& instance();
    static bool exists();

    int g3 = 0; // timer ticks so far
    QTimer Timer3;
    QLabel* LabelDS = nullptr;
    QLabel* LabCp = nullptr;
    QLabel* VerLab = nullptr;

    void Timer3_Action();
    static constexpr int kTicks = 7; // the main window shows on this tick
    static inline int TickMs = 180;  // tests shorten it; read when the window is made

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Intr();
    void Event_Open();
    // Ticks since the window opened, as far as its clock goes.
    int ticksElapsed() const;

    Platform::WaitElapsed m_opened; // on the wait clock: a test's load takes no real time
    bool m_loaded = false;
};
