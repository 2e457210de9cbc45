#include "platform/UserPrompt.h"

#include "platform/ErrorPolicy.h"

namespace Platform {

namespace {

UserPrompt* s_prompt = nullptr;

void logUnbound(const char* kind, const QString& text) {
    LogError("user prompt", (QByteArray(kind) + " with no prompt bound: " + text.toUtf8()).constData());
}

} // namespace

UserPrompt* BoundUserPrompt() {
    return s_prompt;
}

void BindUserPrompt(UserPrompt* prompt) {
    s_prompt = prompt;
}

void TellUser(const QString& text) {
    if (s_prompt)
        s_prompt->message(text);
    else
        logUnbound("message", text);
}

bool AskUser(const QString& question) {
    if (s_prompt)
        return s_prompt->askYesNo(question);
    logUnbound("question (answered no)", question);
    return false;
}

int AskInBox(const QString& question, bool withNo) {
    if (s_prompt)
        return s_prompt->askInBox(question, withNo);
    logUnbound("question (answered cancel)", question);
    return UserPrompt::kBoxCancel;
}

void RefuseAndQuit(const QString& text) {
    if (s_prompt)
        s_prompt->refuseAndQuit(text);
    else
        logUnbound("refusal", text);
}

} // namespace Platform
