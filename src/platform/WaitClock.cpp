/*
 * Runs waits on real time or on a clock bound in its place. start() picks the clock bound at that
 * moment and m_armedOn remembers it for stop() and fire(), so a later Bind leaves a running timer
 * where it is. Either way the wait ends in fire(), which emits timeout.
 */
#include "platform/WaitClock.h"

#include <utility>

namespace Platform {

namespace {

WaitClock* s_clock = nullptr;

qint64 realNow() {
    static const QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return since.elapsed();
}

} // namespace

WaitClock* WaitClock::Bound() {
    return s_clock;
}

void WaitClock::Bind(WaitClock* clock) {
    s_clock = clock;
}

qint64 WaitClock::Now() {
    return s_clock ? s_clock->now() : realNow();
}

WaitTimer::WaitTimer(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { fire(); });
}

WaitTimer::~WaitTimer() {
    stop();
}

void WaitTimer::start() {
    stop();
    if (WaitClock* clock = WaitClock::Bound()) {
        m_armedOn = clock;
        clock->arm(this, m_interval);
    } else {
        m_timer.start(m_interval);
    }
}

void WaitTimer::start(int ms) {
    m_interval = ms;
    start();
}

void WaitTimer::stop() {
    m_timer.stop();
    if (WaitClock* clock = std::exchange(m_armedOn, nullptr))
        clock->disarm(this);
}

bool WaitTimer::isActive() const {
    return m_timer.isActive() || m_armedOn != nullptr;
}

void WaitTimer::fire() {
    WaitClock* clock = std::exchange(m_armedOn, nullptr);
    // Armed again before the signal goes out, so a slot that calls stop() or start() has the last
    // word.
    if (!m_singleShot) {
        // A repeating timer goes on with the clock it ran on.
        if (clock) {
            m_armedOn = clock;
            clock->arm(this, m_interval);
        } else {
            m_timer.start(m_interval);
        }
    }
    emit timeout();
}

void WaitTimer::moveToRealTime(int ms) {
    // The clock is not told through disarm, and later repeats stay on real time.
    m_armedOn = nullptr;
    m_timer.start(qMax(0, ms));
}

} // namespace Platform
