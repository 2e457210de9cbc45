#pragma once

#include "platform/UserPrompt.h"

#include <QStringList>

#include <functional>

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

    // A window's questions, recorded apart from the others; each runs `whileAsked`
    // (a user acting under the question) before its scripted answer.
    std::function<void()> whileAsked;
    ThreeWay threeWay = ThreeWay::Cancel;
    std::function<ThreeWay(const QString& question)> threeWayFor; // else threeWay
    int choice = 0;
    std::function<int(const QString& question)> choiceFor; // else choice
    std::function<int64_t(const QString& question, int64_t current)> numberFor; // else -1
    // A write dialog's number and name; none (cancelled) without it.
    std::function<std::optional<NumberAndName>(const QString& question, const NumberAndName& offered)> writeFor;
    QStringList windowQuestions;
    QStringList titles;
    ThreeWay askThreeWay(QObject*, const QString& title, const QString& question) override {
        windowQuestions << question;
        titles << title;
        asked();
        return threeWayFor ? threeWayFor(question) : threeWay;
    }
    int askChoice(QObject*, const QString& question, const std::function<int()>&) override {
        windowQuestions << question;
        asked();
        return choiceFor ? choiceFor(question) : choice;
    }
    int64_t askNumber(QObject*, const QString& question, int64_t current,
                      const std::function<int64_t()>&) override {
        windowQuestions << question;
        asked();
        return numberFor ? numberFor(question, current) : -1;
    }
    std::optional<NumberAndName> askNumberAndName(QObject*, const QString& question, const NumberAndName& offered,
                                                  const std::function<std::optional<NumberAndName>()>&) override {
        windowQuestions << question;
        asked();
        return writeFor ? writeFor(question, offered) : std::nullopt;
    }

private:
    void asked() {
        if (whileAsked)
            whileAsked();
    }
    Platform::ScopedUserPrompt m_binding{this};
};
