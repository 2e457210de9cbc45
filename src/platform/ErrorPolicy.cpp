/*
 * Writes errors and notes to stderr as single prefixed lines, and gives callers a wrapper that
 * turns exceptions into such a line and a false result.
 */
#include "platform/ErrorPolicy.h"

#include <cstdio>

namespace Platform {

void LogError(const char* context, const std::exception& error) {
    LogError(context, error.what());
}

// A null context or message is printed as "?", since passing null to %s is undefined.
void LogError(const char* context, const char* message) {
    std::fprintf(stderr, "nq2se: error in %s: %s\n", context ? context : "?", message ? message : "?");
    std::fflush(stderr);
}

void LogNote(const char* context, const char* message) {
    std::fprintf(stderr, "nq2se: %s: %s\n", context ? context : "?", message ? message : "?");
    std::fflush(stderr);
}

bool Guarded(const char* context, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        LogError(context, e);
    } catch (...) {
        // A thrown value that is no std::exception has no what() to quote.
        LogError(context, "unknown exception");
    }
    return false;
}

} // namespace Platform
