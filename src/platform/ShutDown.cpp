/*
 * Times the quit with one timer whose validity doubles as the sign that the quit has begun. Begin
 * starts it once, the queries read it, and Phase logs the time since the phase logged before.
 */
#include "platform/ShutDown.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Platform::ShutDown {

namespace {

QElapsedTimer s_begin;
double s_last = 0;

bool logged() {
    static const bool on = qEnvironmentVariableIsSet("NQ2SE_SHUTDOWN_LOG");
    return on;
}

} // namespace

void Begin() {
    if (s_begin.isValid())
        return;
    s_begin.start();
    s_last = 0;
}

bool Began() {
    return s_begin.isValid();
}

double ElapsedMs() {
    return s_begin.isValid() ? s_begin.nsecsElapsed() / 1e6 : 0;
}

int LeftMs() {
    // Rounded up, so a started millisecond counts as spent: 12.3 ms gone leaves 187.
    return std::max(0, kBoundMs - static_cast<int>(std::ceil(ElapsedMs())));
}

void Phase(const char* name) {
    Begin();
    if (!logged())
        return;
    const double now = ElapsedMs();
    std::fprintf(stderr, "nq2se: shut-down: %s %.1f ms (at %.1f ms)\n", name, now - s_last, now);
    std::fflush(stderr);
    s_last = now;
}

void Reset() {
    s_begin.invalidate();
    s_last = 0;
}

} // namespace Platform::ShutDown
