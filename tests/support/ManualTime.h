#pragma once

#include "platform/WaitClock.h"

#include <map>
#include <utility>

namespace TestSupport {

// The program's waits (retry gaps, repeat periods, double-click times) on a
// clock of the test's while it lives: nothing falls due until the test moves
// time on with Advance, so a wait costs no real time. What is still armed at
// its end goes on in real time for what is left of it.
class ManualTime final : public Platform::WaitClock {
public:
    ManualTime() : m_previous(Bound()), m_now(Platform::WaitClock::Now()) { Bind(this); }
    ~ManualTime() override {
        Bind(m_previous);
        const auto left = std::exchange(m_alarms, {});
        for (const auto& [timer, at] : left)
            timer->moveToRealTime(int(at - m_now));
    }
    ManualTime(const ManualTime&) = delete;
    ManualTime& operator=(const ManualTime&) = delete;

    qint64 now() const override { return m_now; }
    void arm(Platform::WaitTimer* timer, int ms) override { m_alarms[timer] = m_now + ms; }
    void disarm(Platform::WaitTimer* timer) override { m_alarms.erase(timer); }

    // Moves time on by ms and fires what falls due, in order.
    void Advance(int ms) {
        const qint64 until = m_now + ms;
        for (;;) {
            auto due = m_alarms.end();
            for (auto it = m_alarms.begin(); it != m_alarms.end(); ++it)
                if (it->second <= until && (due == m_alarms.end() || it->second < due->second))
                    due = it;
            if (due == m_alarms.end())
                break;
            m_now = due->second;
            Platform::WaitTimer* timer = due->first;
            m_alarms.erase(due);
            timer->fire();
        }
        m_now = until;
    }
    bool Armed() const { return !m_alarms.empty(); }

private:
    Platform::WaitClock* m_previous;
    qint64 m_now;
    std::map<Platform::WaitTimer*, qint64> m_alarms;
};

} // namespace TestSupport
