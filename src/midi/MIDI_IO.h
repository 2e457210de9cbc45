#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// The MIDI Setup window: port choice, controller keyboard, SysEx chunk sizes,
// note-play channel and velocity, the connection status line and the timers
// other parts of the program use. One instance, created hidden on first use.
class MIDI_IO : public QWidget {
public:
    static MIDI_IO& instance();
    static bool exists();

    void SetOffLine();
    void SetOnLine(const QString& identity);

    QLabel* StatC = nullptr;
    QTimer TimerConn;    // 500 ms: blink "Not Connected", watch the port lists
    QTimer SearchForIF;  // 1000 ms once: auto-connect
    QTimer TimerNote;    // 10 ms: release computer-keyboard notes
    QTimer TimerNTO;     // 10 ms once: incoming notes to the indicators
    QTimer TimerNT;      // 1000 ms once: clear the indicators
    QTimer SpeakTmr;     // 10 ms once: deferred speech
    QTimer WinMIDITimer; // 100 ms: Windows client idle (never started)

private:
    MIDI_IO();
    void TimerConn_Action();

    static inline QPointer<MIDI_IO> s_instance;
};
