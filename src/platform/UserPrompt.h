#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace Platform {

// What the program asks of the user: notes, questions and the refusal that
// ends the program. Every call names the window that asks (`owner`): the box
// shows over it, and a question answers nothing once that window went under
// it. Code without a window (protocol, model, files) passes NoWindow: the
// active window stands for the owner. The application binds
// its message boxes at start-up; while nothing is bound (tests, early
// start-up) a call logs one line to stderr and the answer is no.
class UserPrompt {
public:
    virtual ~UserPrompt() = default;
    virtual void message(QObject* owner, const QString& text) = 0;
    virtual bool askYesNo(QObject* owner, const QString& question) = 0;
    // The program's own question box: "No", "Yes" and "Cancel" (without
    // "No" unless withNo); answers 0 Cancel, 1 Yes, 2 No.
    virtual int askInBox(QObject* owner, const QString& question, bool /*withNo*/) {
        return askYesNo(owner, question) ? kBoxYes : kBoxCancel;
    }
    static constexpr int kBoxCancel = 0;
    static constexpr int kBoxYes = 1;
    static constexpr int kBoxNo = 2;
    // Tells the user why the program cannot go on, then quits it.
    virtual void refuseAndQuit(QObject* owner, const QString& text) = 0;

    // A window's questions; `owner` is the window that asks.
    enum class ThreeWay { Yes, No, Cancel };
    // "Yes", "No" and "Cancel" under the window's title, Cancel the default button.
    virtual ThreeWay askThreeWay(QObject* owner, const QString& /*title*/, const QString& question) {
        return askYesNo(owner, question) ? ThreeWay::Yes : ThreeWay::Cancel;
    }
    // "OK" and "Cancel": true for OK.
    virtual bool askOkCancel(QObject* owner, const QString& question) { return askYesNo(owner, question); }
    // Two buttons named by the asking code: true for act; keep is the
    // default button and Escape's answer. A box that ended with no button
    // pressed (the quit closed it) gives none.
    virtual std::optional<bool> askActOrKeep(QObject* owner, const QString& question, const QString& /*act*/,
                                             const QString& /*keep*/) {
        return askYesNo(owner, question);
    }
    // One of the choices the window's own dialog offers; the answer is the
    // dialog's. The program shows the dialog; a test answers in its place.
    virtual int askChoice(QObject* /*owner*/, const QString& /*question*/, const std::function<int()>& dialog) {
        return dialog();
    }
    // A number chosen in the window's own dialog, offered `current` first.
    virtual int64_t askNumber(QObject* /*owner*/, const QString& /*question*/, int64_t /*current*/,
                              const std::function<int64_t()>& dialog) {
        return dialog();
    }
    // Where to write an object and under what name, chosen in the window's
    // own write dialog, `offered` first; none when cancelled.
    struct NumberAndName {
        int64_t number = 0;
        QByteArray name;
    };
    virtual std::optional<NumberAndName> askNumberAndName(
        QObject* /*owner*/, const QString& /*question*/, const NumberAndName& /*offered*/,
        const std::function<std::optional<NumberAndName>()>& dialog) {
        return dialog();
    }
};

// The prompt in force (not owned); nullptr while none is bound.
UserPrompt* BoundUserPrompt();
void BindUserPrompt(UserPrompt* prompt);

// Binds a prompt for its own lifetime and restores the one before, even when
// a test fails half-way.
class ScopedUserPrompt {
public:
    explicit ScopedUserPrompt(UserPrompt* prompt) : m_previous(BoundUserPrompt()) { BindUserPrompt(prompt); }
    ~ScopedUserPrompt() { BindUserPrompt(m_previous); }
    ScopedUserPrompt(const ScopedUserPrompt&) = delete;
    ScopedUserPrompt& operator=(const ScopedUserPrompt&) = delete;

private:
    UserPrompt* m_previous;
};

// The owner of code that has no window: the window the user acts in shows the box.
inline constexpr QObject* NoWindow = nullptr;

// The one rule for the parent of every box, dialog and wait: the window a
// box for `owner` shows over. The owner's window (for an owner that is no
// widget, the window of the nearest widget among its parents) while it
// shows, or for NoWindow (or an owner without a window that shows) the
// window that asked: the active modal
// dialog, else the window the user last pressed, wheeled, typed in or
// brought to the front (WindowTheUserActsIn: a wheel over a window that is
// not the active one asks there), whichever shows, but never one that is
// closing: a window closed and not yet deleted is passed over, and one that
// closes by itself (ClosesByItself) gives its place to the window under it,
// else the main window. With none of these showing, the main window; none
// when it does not show either.
QWidget* PromptWindow(QObject* owner);
// Marks a window that closes by itself once its work has ended (a
// transfer's window): a box or dialog over it would go along with it.
void ClosesByItself(QWidget& window);

// The calls the program makes, through the bound prompt, each asked over
// `owner` (its activations meanwhile send nothing). No answer comes back
// when the window that asks is gone by the time the question is answered
// (closed under it), nor while no prompt is bound. An owner that goes while
// its box is up takes the box along: the question is withdrawn.
void TellUser(QObject* owner, const QString& text);
// No answer is no.
bool AskUser(QObject* owner, const QString& question);
void RefuseAndQuit(QObject* owner, const QString& text);

// No answer is Cancel.
bool AskOkCancel(QObject* owner, const QString& question);
// True for act, false for keep (also Escape's); no answer (a box the quit
// closed with no button pressed) is none.
std::optional<bool> AskActOrKeep(QObject* owner, const QString& question, const QString& act,
                                 const QString& keep);
std::optional<UserPrompt::ThreeWay> AskThreeWay(QObject* owner, const QString& title, const QString& question);
// The program's question box; no answer is none.
std::optional<int> AskInBox(QObject* owner, const QString& question, bool withNo);
std::optional<int> AskChoice(QObject* owner, const QString& question, const std::function<int()>& dialog);
std::optional<int64_t> AskNumber(QObject* owner, const QString& question, int64_t current,
                                 const std::function<int64_t()>& dialog);
// Also none when the dialog was cancelled.
std::optional<UserPrompt::NumberAndName> AskNumberAndName(
    QObject* owner, const QString& question, const UserPrompt::NumberAndName& offered,
    const std::function<std::optional<UserPrompt::NumberAndName>()>& dialog);

} // namespace Platform
