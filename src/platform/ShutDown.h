#pragma once

// The quit as a whole: when it began, what is left of its bound, and a log of
// its phases. With NQ2SE_SHUTDOWN_LOG set each phase is printed on stderr as
// it ends, with the milliseconds it took and since the quit began, so a slow
// quit shows where it waits; nothing is printed otherwise.
namespace Platform::ShutDown {

// What the quit may wait for things that do not answer (a held MIDI server),
// all of them together, from its beginning.
constexpr int kBoundMs = 200;

// The quit begins now (a second call changes nothing).
void Begin();
bool Began();
// Milliseconds since the quit began; 0 before.
double ElapsedMs();
// What is left of kBoundMs, at least 0; kBoundMs before the quit began.
int LeftMs();
// The phase named has ended (the first one told begins the quit).
void Phase(const char* name);

// Forgets the quit, for a start-up after a shut-down in one process (tests).
void Reset();

} // namespace Platform::ShutDown
