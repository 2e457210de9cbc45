#pragma once

#include "platform/UserPrompt.h"

// The program's prompts: application-modal message boxes. A refusal quits
// the event loop with status 0 once the user has read it.
class MessageBoxPrompt : public Platform::UserPrompt {
public:
    static MessageBoxPrompt& instance();

    void message(const QString& text) override;
    bool askYesNo(const QString& question) override;
    int askInBox(const QString& question, bool withNo) override;
    void refuseAndQuit(const QString& text) override;
    ThreeWay askThreeWay(QObject* owner, const QString& title, const QString& question) override;
};
