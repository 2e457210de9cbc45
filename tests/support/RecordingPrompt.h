#pragma once

#include "platform/UserPrompt.h"

#include <QStringList>

// Stands in for the user while it lives: records every message, question and
// refusal, answers each question with `answer`, and never quits.
class RecordingPrompt : public Platform::UserPrompt {
public:
    QStringList messages;
    QStringList questions;
    QStringList refusals;
    bool answer = false;

    void message(const QString& text) override { messages << text; }
    bool askYesNo(const QString& question) override {
        questions << question;
        return answer;
    }
    // The question box: recorded as a question, with whether it offered "No".
    QList<bool> boxesWithNo;
    int boxAnswer = -1; // else Yes or Cancel by answer
    int askInBox(const QString& question, bool withNo) override {
        questions << question;
        boxesWithNo << withNo;
        if (boxAnswer >= 0)
            return boxAnswer;
        return answer ? kBoxYes : kBoxCancel;
    }
    void refuseAndQuit(const QString& text) override { refusals << text; }

private:
    Platform::ScopedUserPrompt m_binding{this};
};
