/*
 * Keeps the registrations of each command name in the shared table Bound and picks the one that
 * runs. Add appends to a name's list, and Live prunes that list and hands its newest entry to the
 * header's Find, which Run and Call go through.
 */
#include "platform/Commands.h"

#include "platform/ErrorPolicy.h"
#include "platform/NestedLoop.h"

#include <algorithm>

namespace Commands {

namespace {

bool alive(const Entry& e) {
    // A QPointer turns null when its object is destroyed, so owned tells a vanished owner from an
    // entry registered without one.
    return !e.owned || !e.owner.isNull();
}

} // namespace

namespace Detail {

void Add(const char* name, QObject* owner, std::any fn, QString refusal) {
    auto& list = Bound[name];
    // An owner registers a name once; the registrations of owners that went are dropped.
    std::erase_if(list, [owner](const Entry& e) {
        return !alive(e) || (e.owned == (owner != nullptr) && e.owner == owner);
    });
    list.push_back({owner, owner != nullptr, std::move(fn), std::move(refusal)});
}

bool Refused(const Entry& entry) {
    // The empty callback makes this a pure question: the command itself runs later, in Run or
    // Call.
    return !entry.refusal.isEmpty() && !Platform::RunUnlessALoopRuns(entry.refusal, [] {});
}

const Entry* Live(const char* name, bool logMiss) {
    const auto it = Bound.find(std::string_view(name));
    if (it != Bound.end()) {
        std::erase_if(it->second, [](const Entry& e) { return !alive(e); });
        // The pointer leads into the vector, so a later Add or pruning of this name can invalidate
        // it.
        if (!it->second.empty())
            return &it->second.back();
    }
    // The insert comes second, so a quiet query from IsBound doesn't use up the name's one log
    // line.
    if (logMiss && UnboundLogged.insert(std::string(name)).second)
        Platform::LogError("commands", (std::string(name) + ": no window has bound it").c_str());
    return nullptr;
}

void LogWrongCall(const char* name) {
    Platform::LogError("commands", (std::string(name) + ": registered with another call").c_str());
}

} // namespace Detail

bool IsBound(const char* name) {
    return Detail::Live(name, false) != nullptr;
}

} // namespace Commands
