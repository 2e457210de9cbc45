#pragma once

#include "platform/UserPrompt.h"

// The program's prompts: message boxes over the window that asks, modal to
// it (application-modal over the active window for code without a window).
// A refusal quits the event loop with status 0 once the user has read it.
class MessageBoxPrompt : public Platform::UserPrompt {
public:
    static MessageBoxPrompt& instance();

    void message(QObject* owner, const QString& text) override;
    bool askYesNo(QObject* owner, const QString& question) override;
    bool askOkCancel(QObject* owner, const QString& question) override;
    std::optional<bool> askActOrKeep(QObject* owner, const QString& question, const QString& act,
                                     const QString& keep) override;
    int askInBox(QObject* owner, const QString& question, bool withNo) override;
    void refuseAndQuit(QObject* owner, const QString& text) override;
    ThreeWay askThreeWay(QObject* owner, const QString& title, const QString& question) override;

    // A warning of code without a window (the start-up's and the quit's
    // words), answered before it returns: over the window the user acts in
    // or the main window while one shows.
    static void warn(const QString& text);
};
