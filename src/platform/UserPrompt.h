#pragma once

#include <QString>

namespace Platform {

// What code without a window of its own (protocol, model, files) asks of the
// user: a note, a yes/no question, and the refusal that ends the program. The
// application binds its message boxes at start-up; while nothing is bound
// (tests, early start-up) a call logs one line to stderr and the answer is no.
class UserPrompt {
public:
    virtual ~UserPrompt() = default;
    virtual void message(const QString& text) = 0;
    virtual bool askYesNo(const QString& question) = 0;
    // The program's own question box: "No", "Yes" and "Cancel" (without
    // "No" unless withNo); answers 0 Cancel, 1 Yes, 2 No.
    virtual int askInBox(const QString& question, bool /*withNo*/) {
        return askYesNo(question) ? kBoxYes : kBoxCancel;
    }
    static constexpr int kBoxCancel = 0;
    static constexpr int kBoxYes = 1;
    static constexpr int kBoxNo = 2;
    // Tells the user why the program cannot go on, then quits it.
    virtual void refuseAndQuit(const QString& text) = 0;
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

// The calls the program makes, through the bound prompt.
void TellUser(const QString& text);
bool AskUser(const QString& question);
// Asks in the question box; unbound, the answer is Cancel.
int AskInBox(const QString& question, bool withNo);
void RefuseAndQuit(const QString& text);

} // namespace Platform
