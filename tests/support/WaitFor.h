#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace TestSupport {

// The bound of a test's wait for something that comes: room enough for a
// machine loaded three times over. A wait ends as soon as it came.
inline constexpr int kWaitMs = 5000;

// Turns the event loop until predicate holds or ms pass. Unlike
// QTest::qWaitFor, which sleeps 10 ms between turns whatever is queued, it
// turns again as soon as something arrives, so a chain of requests and
// replies over the loopback costs no idle time; a 2 ms tick still sees
// conditions that no event announces.
template <class Predicate> [[nodiscard]] bool WaitFor(Predicate predicate, int ms = kWaitMs) {
    if (predicate())
        return true;
    const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
    QTimer tick;
    tick.start(2);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (predicate())
            return true;
    } while (!deadline.hasExpired());
    return predicate();
}

} // namespace TestSupport
