#include "platform/UserPrompt.h"

#include "platform/ErrorPolicy.h"
#include "platform/PromptGuard.h"

#include <QPointer>

namespace Platform {

namespace {

UserPrompt* s_prompt = nullptr;

void logUnbound(const char* kind, const QString& text) {
    LogError("user prompt", (QByteArray(kind) + " with no prompt bound: " + text.toUtf8()).constData());
}

// Asks through the bound prompt and keeps the answer only while the window
// that asked is still there.
template <typename T, typename Ask>
std::optional<T> askFor(QObject* owner, const char* kind, const QString& question, Ask ask) {
    if (!s_prompt) {
        logUnbound(kind, question);
        return std::nullopt;
    }
    const QPointer<QObject> alive(owner);
    T answer;
    {
        PromptGuard guard(qobject_cast<QWidget*>(owner));
        answer = ask(*s_prompt);
    }
    if (owner && !alive)
        return std::nullopt;
    return answer;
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

std::optional<UserPrompt::ThreeWay> AskThreeWay(QObject* owner, const QString& title, const QString& question) {
    return askFor<UserPrompt::ThreeWay>(owner, "window question (no answer)", question,
                                        [&](UserPrompt& p) { return p.askThreeWay(owner, title, question); });
}

std::optional<int> AskInBox(QObject* owner, const QString& question, bool withNo) {
    return askFor<int>(owner, "window question box (no answer)", question,
                       [&](UserPrompt& p) { return p.askInBox(question, withNo); });
}

std::optional<int> AskChoice(QObject* owner, const QString& question, const std::function<int()>& dialog) {
    return askFor<int>(owner, "window choice (no answer)", question,
                       [&](UserPrompt& p) { return p.askChoice(owner, question, dialog); });
}

std::optional<int64_t> AskNumber(QObject* owner, const QString& question, int64_t current,
                                 const std::function<int64_t()>& dialog) {
    return askFor<int64_t>(owner, "window number (no answer)", question,
                           [&](UserPrompt& p) { return p.askNumber(owner, question, current, dialog); });
}

std::optional<UserPrompt::NumberAndName> AskNumberAndName(
    QObject* owner, const QString& question, const UserPrompt::NumberAndName& offered,
    const std::function<std::optional<UserPrompt::NumberAndName>()>& dialog) {
    using Answer = std::optional<UserPrompt::NumberAndName>;
    const std::optional<Answer> answer = askFor<Answer>(
        owner, "window write dialog (no answer)", question,
        [&](UserPrompt& p) { return p.askNumberAndName(owner, question, offered, dialog); });
    return answer ? *answer : std::nullopt;
}

void RefuseAndQuit(const QString& text) {
    if (s_prompt)
        s_prompt->refuseAndQuit(text);
    else
        logUnbound("refusal", text);
}

} // namespace Platform
