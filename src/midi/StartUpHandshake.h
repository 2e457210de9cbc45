#pragma once

#include "midi/ProtocolCodes.h"
#include "platform/WaitClock.h"

#include <QString>

// The start-up dialogue with the instrument, identity request, then its
// master MIDI, edit and volume blocks (StartUpState), with a time-out
// on each request: one not answered within TimeoutMs is sent again, kTries
// times in all. Then MIDI Setup and the main window's status line say what
// did not arrive, the program works offline, and the request goes out again
// every RetryMs, so that an instrument switched on later is found; its
// answer moves the dialogue on. One per MIDI session. Its waits run on the
// program's wait clock (Platform::WaitClock), which a test may bind.
class StartUpHandshake {
public:
    enum class State { Idle, Waiting, Done, NoAnswer };
    static constexpr int kTries = 3;
    static inline int TimeoutMs = 1000; // tests shorten these
    static inline int RetryMs = 5000;

    StartUpHandshake();
    ~StartUpHandshake();
    StartUpHandshake(const StartUpHandshake&) = delete;
    StartUpHandshake& operator=(const StartUpHandshake&) = delete;

    // The handshake of the open MIDI session; nullptr while MIDI is closed.
    static StartUpHandshake* current();
    // The request of step went out / its answer arrived (nothing without a session).
    static void Ask(StartUpState step);
    static void Answer(StartUpState step);

    void Asked(StartUpState step);
    void Answered(StartUpState step);
    // The instrument went: nothing is waited for any more.
    void Cancel();

    State state() const { return m_state; }
    StartUpState step() const { return m_step; }
    int tries() const { return m_tries; }
    // A time-out or a retry is due: while none is, nothing more is asked.
    bool timerRunning() const { return m_timer.isActive(); }

    static QString NoAnswerText(StartUpState step);

private:
    void timedOut();
    void askAgain();
    void showIdentityAgain();

    Platform::WaitTimer m_timer;
    State m_state = State::Idle;
    StartUpState m_step = StartUpState::None;
    int m_tries = 0;
};
