#include "platform/UserPrompt.h"

#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/ErrorPolicy.h"
#include "platform/NestedLoop.h"
#include "platform/PromptGuard.h"

#include <QApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace Platform {

namespace {

UserPrompt* s_prompt = nullptr;
const char* const kClosesByItself = "closesByItself";

void logUnbound(const char* kind, const QString& text) {
    LogError("user prompt", (QByteArray(kind) + " with no prompt bound: " + text.toUtf8()).constData());
}

// Asks through the bound prompt over the owner's window and keeps the answer
// only while the window that asked is still there; for code without a window
// the active window stands for it (with none, the answer stands).
template <typename T, typename Ask>
std::optional<T> askFor(QObject* owner, const char* kind, const QString& question, Ask ask) {
    if (!s_prompt) {
        logUnbound(kind, question);
        return std::nullopt;
    }
    QWidget* over = PromptWindow(owner);
    QObject* asking = owner ? owner : over;
    const QPointer<QObject> alive(asking);
    T answer;
    {
        // The window under the box takes its focus back when the box closes;
        // that activation is ours, not the user's coming back to the window.
        PromptGuard guard(over);
        answer = ask(*s_prompt);
    }
    if (asking && !alive)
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

QWidget* PromptWindow(QObject* owner) {
    const auto shows = [](QWidget* w) { return w && w->isVisible() ? w : nullptr; };
    // An owner that is no widget asks over the window of the nearest widget
    // it belongs to. A box over a window that does not show would stand
    // alone where the window manager puts it: it asks as code without a
    // window does.
    for (QObject* o = owner; o; o = o->parent())
        if (auto* widget = qobject_cast<QWidget*>(o)) {
            if (QWidget* window = shows(widget->window()))
                return window;
            break;
        }
    // A window closed and not yet deleted may still be the active one: a box
    // over it would go with it, unanswered.
    QWidget* over = shows(QApplication::activeModalWidget());
    if (!over)
        over = WindowTheUserActsIn();
    const auto main = [&]() -> QWidget* {
        if (!Commands::IsBound(Commands::Names::MainWindowAsks))
            return nullptr; // the start-up, the shut-down
        return shows(Commands::Call(Commands::Names::MainWindowAsks).value_or(nullptr));
    };
    while (over && over->property(kClosesByItself).toBool()) {
        QWidget* under = over->parentWidget() ? shows(over->parentWidget()->window()) : nullptr;
        if (!under)
            under = main();
        over = under != over ? under : nullptr;
    }
    // A box of no window would be put where the window manager likes (a
    // corner of the screen), not over the program.
    return over ? over : main();
}

void ClosesByItself(QWidget& window) {
    window.setProperty(kClosesByItself, true);
}

void TellUser(QObject* owner, const QString& text) {
    askFor<bool>(owner, "message", text, [&](UserPrompt& p) {
        p.message(owner, text);
        return true;
    });
}

bool AskUser(QObject* owner, const QString& question) {
    return askFor<bool>(owner, "question (answered no)", question,
                        [&](UserPrompt& p) { return p.askYesNo(owner, question); })
        .value_or(false);
}

void RefuseAndQuit(QObject* owner, const QString& text) {
    askFor<bool>(owner, "refusal", text, [&](UserPrompt& p) {
        p.refuseAndQuit(owner, text);
        return true;
    });
}

bool AskOkCancel(QObject* owner, const QString& question) {
    return askFor<bool>(owner, "question (answered Cancel)", question,
                        [&](UserPrompt& p) { return p.askOkCancel(owner, question); })
        .value_or(false);
}

std::optional<bool> AskActOrKeep(QObject* owner, const QString& question, const QString& act,
                                 const QString& keep) {
    return askFor<std::optional<bool>>(owner, "question (no answer)", question,
                                       [&](UserPrompt& p) { return p.askActOrKeep(owner, question, act, keep); })
        .value_or(std::nullopt);
}

std::optional<UserPrompt::ThreeWay> AskThreeWay(QObject* owner, const QString& title, const QString& question) {
    return askFor<UserPrompt::ThreeWay>(owner, "window question (no answer)", question,
                                        [&](UserPrompt& p) { return p.askThreeWay(owner, title, question); });
}

std::optional<int> AskInBox(QObject* owner, const QString& question, bool withNo) {
    return askFor<int>(owner, "question box (no answer)", question,
                       [&](UserPrompt& p) { return p.askInBox(owner, question, withNo); });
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

} // namespace Platform
