#pragma once

// Hooks the open monitors into the MIDI traffic and unhooks them when the last
// one closes. Each monitor calls Refresh() when it opens and when it goes.
namespace DebugTaps {
void Refresh();
} // namespace DebugTaps
