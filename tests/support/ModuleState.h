#pragma once

#include <string>
#include <vector>

// The program keeps its shared state in module globals and hooks. A test that
// changes them, or that runs code which does, would leave them changed for
// the tests after it in the same process. The test program takes a snapshot
// of that state before the first test and puts it back after every test, so
// each test starts from the state a fresh process has.
namespace ModuleState {

// Records the current values; call once, after the process is set up.
void Snapshot();
// Closes what a test left open (windows, MIDI ports, engines) and puts every
// recorded value back.
void Reset();
// Registers the reset to run after every test.
void ResetAfterEveryTest();
// The qualified names of the globals Reset() puts back (Class::member,
// Namespace::variable), for the check that none is missing.
const std::vector<std::string>& Restored();

} // namespace ModuleState
