#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

// A benchmark whose set-up this machine cannot make (no jackd, a JACK server
// that cannot start) is skipped with its reason, not failed: only a
// benchmark's own failed check fails the run. This Google Benchmark knows
// SkipWithError only, so the reason goes through it behind a mark the
// runner (BenchMain.cpp) tells apart.
namespace BenchSkip {

inline constexpr std::string_view kMark = "set-up not made: ";

inline void SetUpNotMade(benchmark::State& state, const std::string& reason) {
    state.SkipWithError((std::string(kMark) + reason).c_str());
}

// The reason of a set-up not made; empty for a benchmark's own failed check.
inline std::string_view SetUpReason(std::string_view message) {
    return message.substr(0, kMark.size()) == kMark ? message.substr(kMark.size()) : std::string_view();
}

} // namespace BenchSkip
