#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace TestSupport {

// Runs step on the open window of type T (T::ifOpen(), shown) every 2 ms
// until it returns true; the timer lives in timers, which the fixture clears.
template <class T>
void RunWhileOpen(std::vector<std::unique_ptr<QTimer>>& timers, std::function<bool(T&)> step) {
    auto timer = std::make_unique<QTimer>();
    QTimer* t = timer.get();
    t->setInterval(2);
    QObject::connect(t, &QTimer::timeout, [t, step = std::move(step)] {
        T* w = T::ifOpen();
        if (w && w->isVisible() && step(*w))
            t->stop();
    });
    t->start();
    timers.push_back(std::move(timer));
}

} // namespace TestSupport
