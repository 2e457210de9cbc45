#pragma once

#include "midi/ProtocolCodes.h"
#include "platform/WaitClock.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// The program's connection to the instrument, owned by the MIDI layer: which
// of the instrument's ports are wired, whether it answered and who it is, and
// the words MIDI Setup's status line and the main window's status line show
// for it. It also holds the port policy: a side with no port chosen is wired
// to the instrument's port by name as soon as that port appears, and the
// instrument is asked who it is once when both sides are wired. Windows read
// it and follow changed(); MIDI Setup changes the choice through it. The
// notes that arrive reach their indicators through its timers, with or
// without MIDI Setup.
class Connection : public QObject {
    Q_OBJECT
public:
    enum class State {
        NoService, // no MIDI service, the server stopped, or none found yet
        NotWired,  // one side or both are not wired to the instrument
        Asking,    // both sides wired, the instrument asked who it is
        NoAnswer,  // both sides wired, a start-up request was not answered
        Answered,  // the instrument said who it is
        Away,      // it went while connected; edits are kept in the editor
    };

    // Lives as long as the application.
    static Connection& instance();

    State state() const { return m_state; }
    // The words of the status lines; a text starting with "N" says what is missing.
    const QString& text() const { return m_text; }
    // The identity the instrument gave last; empty before it answered.
    const QString& identity() const { return m_identity; }
    // Sets the words as they are (the states' own calls below choose them).
    void set(const QString& text);

    // Whether each of the instrument's sides is wired to a port now.
    static bool OutputWired();
    static bool InputWired();
    // The words for the side or server that is missing, or for no port chosen.
    static QString NotConnectedText();
    static QString AskingText();
    // The MIDI server stopped and the client it took along does not close.
    // The MIDI server is there and has not taken the program's client yet.
    static QString BusyText();

    // State changes, told by the MIDI layer.
    // The identity request went out (MIDI_Module::POLL).
    void Asked();
    void Answered(const QString& identity);
    // A start-up request was not answered, in these words.
    void NotAnswered(const QString& text);
    // The instrument's ports went: nothing is waited for, edits stay in the editor.
    void Gone();
    // The edits made while away are kept: said until it is back.
    void EditsKept();
    // The ports or the server changed; the words follow what is wired now.
    void PortsFollowed();

    // Port policy.
    // Each side with no port chosen (none remembered, none wired) is wired to
    // a listed port of the instrument's name; true when one was.
    bool WireUnchosenByName();
    // After the start-up's first second with no answer: each side is wired to
    // the instrument's port by name in place of another; asked once when one changed.
    void SearchByName();
    // Starts the search a second from now (tests shorten the second).
    void SearchLater();
    static inline int SearchMs = 1000;
    bool searchPending() const { return m_search.isActive(); }
    // The MIDI session closed: nothing is searched for.
    void StopSearch() { m_search.stop(); }
    // As before the first MIDI session: nothing wired or answered, no words,
    // no search (a test's next program starts from here).
    void Forget();
    // MIDI Setup's choice of a port for the instrument's input or output
    // (0-based row): wired at once and the instrument asked who it is.
    void ChooseInput(int row);
    void ChooseOutput(int row);

    // The incoming notes' indicators: the notes queued by the input go out
    // 10 ms after the first (TimerNTO), and the marks are cleared a second
    // after the last note shown (TimerNT).
    QTimer TimerNTO;
    Platform::WaitTimer TimerNT;
    void TimerNTO_Action();
    void TimerNT_Action();
    // Windows of other parts that the note timers drive; each binds its own.
    struct Hooks {
        std::function<void(int channel, int note)> WhatPlay_SetKeyNoteSm;
    };
    static inline Hooks hooks;

signals:
    void changed(const QString& text);
    // The port lists were read anew (MIDI Setup shows them).
    void portsListed();

private:
    Connection();
    // wiredGone: ports still wired are gone all the same.
    static QString missingText(bool wiredGone);
    void enter(State state, const QString& text);

    State m_state = State::NotWired;
    QString m_text;
    QString m_identity;
    QTimer m_search;
};
