#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace Platform {

class WaitTimer;

// Where the program's waits take their time from: silences, repeat periods,
// the gaps between retries. Unbound it is real time; a test binds a clock of
// its own and moves time on by hand, so a wait costs it no real time.
class WaitClock {
public:
    virtual ~WaitClock() = default;
    // Milliseconds on this clock; they only ever grow.
    virtual qint64 now() const = 0;
    // Calls timer->fire() once ms have passed, unless disarmed first.
    virtual void arm(WaitTimer* timer, int ms) = 0;
    virtual void disarm(WaitTimer* timer) = 0;

    static WaitClock* Bound();
    static void Bind(WaitClock* clock);
    // The bound clock's time, or the real monotonic time.
    static qint64 Now();
};

// A timer as QTimer offers it, running on the bound clock. A timer started
// while a clock is bound keeps to that clock until it fires or stops.
class WaitTimer : public QObject {
    Q_OBJECT
public:
    explicit WaitTimer(QObject* parent = nullptr);
    ~WaitTimer() override;

    void setInterval(int ms) { m_interval = ms; }
    int interval() const { return m_interval; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isSingleShot() const { return m_singleShot; }
    void start();
    void start(int ms);
    void stop();
    bool isActive() const;

    // For a clock: the armed time is due. ms: the time left, for a clock that
    // hands its timers back to real time.
    void fire();
    void moveToRealTime(int ms);

signals:
    void timeout();

private:
    QTimer m_timer;
    WaitClock* m_armedOn = nullptr;
    int m_interval = 0;
    bool m_singleShot = false;
};

// QElapsedTimer on the bound clock: what a gap between two events is measured with.
class WaitElapsed {
public:
    void start() { m_start = WaitClock::Now(); }
    void invalidate() { m_start = -1; }
    bool isValid() const { return m_start >= 0; }
    qint64 elapsed() const { return isValid() ? WaitClock::Now() - m_start : 0; }

private:
    qint64 m_start = -1;
};

} // namespace Platform
