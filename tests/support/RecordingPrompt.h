#pragma once

#include "platform/UserPrompt.h"

#include <QStringList>

#include <functional>

// Stands in for the user while it lives: records every message, question and
// refusal with the window that asked (`owners`, in the order asked; nullptr
// for code without a window) and the window its box would show over
// (`overs`), answers each question with `answer`, and never
// quits. Every box runs `whileAsked` (a user acting under it) before its
// scripted answer.
class RecordingPrompt : public Platform::UserPrompt {
public:
    QStringList messages;
    QStringList questions;
    QStringList refusals;
    QList<QObject*> owners;
    QList<QWidget*> overs;
    bool answer = false;
    std::function<void()> whileAsked;

    void message(QObject* owner, const QString& text) override {
        messages << text;
        asked(owner);
    }
    bool askYesNo(QObject* owner, const QString& question) override {
        questions << question;
        asked(owner);
        return answer;
    }
    // OK and Cancel: recorded apart, answered by okCancelFor, else `answer`.
    QStringList okCancelQuestions;
    std::function<bool(const QString& question)> okCancelFor;
    bool askOkCancel(QObject* owner, const QString& question) override {
        okCancelQuestions << question;
        asked(owner);
        return okCancelFor ? okCancelFor(question) : answer;
    }
    // A question of two named buttons: recorded as a question with its act
    // button's text (`acts`), answered by actFor (true for the act button,
    // none for a box ended with no button pressed), else `answer`.
    std::function<std::optional<bool>(const QString& question)> actFor;
    QStringList acts;
    std::optional<bool> askActOrKeep(QObject* owner, const QString& question, const QString& act,
                                     const QString&) override {
        questions << question;
        acts << act;
        asked(owner);
        return actFor ? actFor(question) : answer;
    }
    // The question box: recorded as a question, with whether it offered "No".
    QList<bool> boxesWithNo;
    int boxAnswer = -1; // else Yes or Cancel by answer
    int askInBox(QObject* owner, const QString& question, bool withNo) override {
        questions << question;
        boxesWithNo << withNo;
        asked(owner);
        if (boxAnswer >= 0)
            return boxAnswer;
        return answer ? kBoxYes : kBoxCancel;
    }
    void refuseAndQuit(QObject* owner, const QString& text) override {
        refusals << text;
        asked(owner);
    }

    // A window's questions, recorded apart from the others.
    ThreeWay threeWay = ThreeWay::Cancel;
    std::function<ThreeWay(const QString& question)> threeWayFor; // else threeWay
    int choice = 0;
    std::function<int(const QString& question)> choiceFor; // else choice
    std::function<int64_t(const QString& question, int64_t current)> numberFor; // else -1
    // A write dialog's number and name; none (cancelled) without it.
    std::function<std::optional<NumberAndName>(const QString& question, const NumberAndName& offered)> writeFor;
    QStringList windowQuestions;
    QStringList titles;
    ThreeWay askThreeWay(QObject* owner, const QString& title, const QString& question) override {
        windowQuestions << question;
        titles << title;
        asked(owner);
        return threeWayFor ? threeWayFor(question) : threeWay;
    }
    int askChoice(QObject* owner, const QString& question, const std::function<int()>&) override {
        windowQuestions << question;
        asked(owner);
        return choiceFor ? choiceFor(question) : choice;
    }
    int64_t askNumber(QObject* owner, const QString& question, int64_t current,
                      const std::function<int64_t()>&) override {
        windowQuestions << question;
        asked(owner);
        return numberFor ? numberFor(question, current) : -1;
    }
    std::optional<NumberAndName> askNumberAndName(QObject* owner, const QString& question,
                                                  const NumberAndName& offered,
                                                  const std::function<std::optional<NumberAndName>()>&) override {
        windowQuestions << question;
        asked(owner);
        return writeFor ? writeFor(question, offered) : std::nullopt;
    }

private:
    void asked(QObject* owner) {
        owners << owner;
        overs << Platform::PromptWindow(owner);
        if (whileAsked)
            whileAsked();
    }
    Platform::ScopedUserPrompt m_binding{this};
};
