#pragma once

#include <exception>
#include <functional>

// Runtime errors are exceptions. Every entry point from the event loop (events,
// MIDI dispatch, timers) catches them, logs one line to stderr and lets the
// loop go on; nothing is shown to the user.
namespace Platform {

void LogError(const char* context, const std::exception& error);
void LogError(const char* context, const char* message);
// What is not an error (a server found, one looked for): "nq2se: context: message".
void LogNote(const char* context, const char* message);

// Runs fn; an exception it throws is logged with context and swallowed.
// Returns false when fn threw.
bool Guarded(const char* context, const std::function<void()>& fn);

} // namespace Platform
