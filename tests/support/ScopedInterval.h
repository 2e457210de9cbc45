#pragma once

#include <QTimer>

// Gives a long-lived timer of the program a shorter interval for one scope
// and puts the program's own back at its end: a test waits on what the timer
// does, not on how long a user is given.
class ScopedInterval {
public:
    ScopedInterval(QTimer& timer, int ms) : m_timer(timer), m_saved(timer.interval()) { m_timer.setInterval(ms); }
    ~ScopedInterval() { m_timer.setInterval(m_saved); }
    ScopedInterval(const ScopedInterval&) = delete;
    ScopedInterval& operator=(const ScopedInterval&) = delete;

private:
    QTimer& m_timer;
    int m_saved;
};
