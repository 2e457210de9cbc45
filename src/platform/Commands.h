#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

// Commands by name: a menu entry, a button or a window runs what another
// window offers without knowing that window. The window registers the command
// for its lifetime; while nobody offers it, running it does nothing and logs
// one line (once per name). The names, each with the call it takes, are the
// constants of platform/CommandNames.h, so a misspelt name or a wrong
// argument is a compile error.
namespace Commands {

// A command's name and the call it takes.
template <class Sig> struct Name { const char* text; };

// A command that closes or replaces windows (a mode change closes the
// editors): run while a loop, menu, dialog or drag is up, it does nothing
// and `refusal` is the word the user gets (Platform::RunUnlessALoopRuns).
struct Waits {
    QString refusal;
};

struct Entry {
    QPointer<QObject> owner;
    bool owned = false; // false: bound for the run
    std::any fn;        // std::function of the name's call
    QString refusal;    // not empty: refused while a loop runs (Waits)
};
// The registrations of each name, the newest last; the newest whose owner
// is still there runs.
inline std::map<std::string, std::vector<Entry>, std::less<>> Bound;
// Names whose missing registration was logged.
inline std::set<std::string, std::less<>> UnboundLogged;

namespace Detail {
void Add(const char* name, QObject* owner, std::any fn, QString refusal = {});
// True, with the refusal said, when the entry may not run while a loop runs and one does.
bool Refused(const Entry& entry);
// The live registration that runs, or nullptr (the first miss of a name is logged).
const Entry* Live(const char* name, bool logMiss);
void LogWrongCall(const char* name);

template <class Sig> std::optional<std::function<Sig>> Find(const char* name, const Entry** entry = nullptr) {
    const Entry* e = Live(name, true);
    if (!e)
        return std::nullopt;
    const auto* fn = std::any_cast<std::function<Sig>>(&e->fn);
    if (!fn || !*fn) {
        LogWrongCall(name);
        return std::nullopt;
    }
    if (entry)
        *entry = e;
    return *fn; // a copy: the command may register or drop others
}
} // namespace Detail

// Registers fn under name until owner goes (nullptr: for the run). A second
// registration by the same owner replaces its first; another owner's goes
// before it until that owner goes.
template <class R, class... A, class F> void Register(Name<R(A...)> name, QObject* owner, F&& fn) {
    Detail::Add(name.text, owner, std::function<R(A...)>(std::forward<F>(fn)));
}
// The same for a command that closes or replaces windows; it gives no answer
// but, at most, that it was handled.
template <class R, class... A, class F>
    requires(std::is_void_v<R> || std::is_same_v<R, bool>)
void Register(Name<R(A...)> name, QObject* owner, F&& fn, Waits waits) {
    Detail::Add(name.text, owner, std::function<R(A...)>(std::forward<F>(fn)), std::move(waits.refusal));
}

// Runs the command; false (and one log line per name) when nobody offers it,
// false too when it was refused (Waits).
template <class R, class... A> bool Run(Name<R(A...)> name, std::type_identity_t<A>... args) {
    const Entry* entry = nullptr;
    auto fn = Detail::Find<R(A...)>(name.text, &entry);
    if (!fn)
        return false;
    if (Detail::Refused(*entry))
        return false;
    (*fn)(args...);
    return true;
}

// Runs a command that answers; nothing when nobody offers it.
template <class R, class... A> std::optional<R> Call(Name<R(A...)> name, std::type_identity_t<A>... args) {
    static_assert(!std::is_void_v<R>, "Run a command that gives no answer");
    const Entry* entry = nullptr;
    auto fn = Detail::Find<R(A...)>(name.text, &entry);
    if (!fn)
        return std::nullopt;
    if constexpr (std::is_same_v<R, bool>) {
        if (Detail::Refused(*entry))
            return false;
    }
    return (*fn)(args...);
}

// Whether someone offers the command now.
bool IsBound(const char* name);
template <class Sig> bool IsBound(Name<Sig> name) {
    return IsBound(name.text);
}

} // namespace Commands
