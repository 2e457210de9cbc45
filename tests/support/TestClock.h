#pragma once

#include "model/InstrumentOperation.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace TestSupport {

// The clock of instrument operations while it lives: nothing times out until
// the test moves time on with Advance, so a time-out costs no real time.
class TestClock final : public OperationClock {
public:
    TestClock() : m_previous(OperationClock::Bound()) {
        OperationClock::Bind(this);
        // A wait nobody moves time for would hang the run: it fails instead.
        m_guard.setSingleShot(true);
        m_guard.setInterval(kGuardMs);
        QObject::connect(&m_guard, &QTimer::timeout, [this] {
            if (!Armed())
                return;
            ADD_FAILURE() << "an instrument operation waited and no test moved the clock on";
            PassSilence();
        });
    }
    ~TestClock() override { OperationClock::Bind(m_previous); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    void arm(InstrumentOperation* op, int ms) override {
        m_alarms[op] = {op, m_now + ms};
        m_guard.start();
    }
    void disarm(InstrumentOperation* op) override {
        m_alarms.erase(op);
        if (m_alarms.empty())
            m_guard.stop();
    }

    // Moves time on by ms and runs the time-outs that fall due, in order.
    void Advance(int ms) {
        const qint64 until = m_now + ms;
        for (;;) {
            auto due = m_alarms.end();
            for (auto it = m_alarms.begin(); it != m_alarms.end(); ++it)
                if (it->second.at <= until && (due == m_alarms.end() || it->second.at < due->second.at))
                    due = it;
            if (due == m_alarms.end())
                break;
            m_now = due->second.at;
            QPointer<InstrumentOperation> op = due->second.op;
            m_alarms.erase(due);
            if (op)
                op->silenceEnded();
        }
        m_now = until;
        if (m_alarms.empty())
            m_guard.stop();
    }
    // Runs every armed time-out now.
    void PassSilence() { Advance(InstrumentOperation::SilenceMs); }
    bool Armed() const { return !m_alarms.empty(); }
    // From inside a wait (a modal window's loop): once ready holds, runs then.
    // Checked as the event loop turns, never after a fixed time.
    void When(std::function<bool()> ready, std::function<void()> then) {
        auto* poll = new QTimer;
        poll->setInterval(2);
        QObject::connect(poll, &QTimer::timeout, [poll, ready = std::move(ready), then = std::move(then)] {
            if (!ready())
                return;
            poll->stop();
            then();
        });
        poll->start();
        m_polls.emplace_back(poll);
    }
    // Once ready holds, the silence of every waiting operation passes.
    void PassSilenceWhen(std::function<bool()> ready) {
        When(std::move(ready), [this] { PassSilence(); });
    }

private:
    struct Alarm {
        QPointer<InstrumentOperation> op;
        qint64 at = 0;
    };
    static constexpr int kGuardMs = 30000;
    OperationClock* m_previous;
    QTimer m_guard;
    std::vector<std::unique_ptr<QTimer>> m_polls;
    std::map<InstrumentOperation*, Alarm> m_alarms;
    qint64 m_now = 0;
};

} // namespace TestSupport
