#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <cstddef>
#include <functional>

namespace TestSupport {

// Turns the event loop until the loopback has delivered everything and a
// fake instrument's request log (its size, from count) has stopped growing:
// what a test checks afterwards is all the program will send, with no fixed wait.
inline void SettleLog(const std::function<size_t()>& count) {
    constexpr int kQuietRounds = 3;
    constexpr int kMostRounds = 100000;
    size_t last = count();
    int quiet = 0;
    for (int round = 0; quiet < kQuietRounds; ++round) {
        if (round == kMostRounds) {
            ADD_FAILURE() << "the request log never settled";
            return;
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const size_t now = count();
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
}

} // namespace TestSupport
