#include "BenchSkip.h"
#include "FreshProcess.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The reporter the command line chose, counting the runs whose own check
// failed (SkipWithError): a brief run in CI then fails on them. A run whose
// set-up could not be made is skipped instead: its reason goes to stderr,
// never into the figures (so a JSON report stays JSON).
class CountingReporter : public benchmark::BenchmarkReporter {
public:
    explicit CountingReporter(benchmark::BenchmarkReporter* shown) : m_shown(shown) {}

    bool ReportContext(const Context& context) override { return m_shown->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            const std::string_view reason = BenchSkip::SetUpReason(run.error_message);
            if (!run.error_occurred) {
                shown.push_back(run);
            } else if (!reason.empty()) {
                m_skipped.push_back(run.benchmark_name() + ": " + std::string(reason));
                std::fflush(stdout);
                std::fprintf(stderr, "%s skipped: %s\n", run.benchmark_name().c_str(), std::string(reason).c_str());
            } else {
                m_failed.push_back(run.benchmark_name() + ": " + run.error_message);
                shown.push_back(run);
            }
        }
        if (!shown.empty())
            m_shown->ReportRuns(shown);
    }
    void Finalize() override { m_shown->Finalize(); }

    const std::vector<std::string>& failed() const { return m_failed; }
    const std::vector<std::string>& skipped() const { return m_skipped; }

private:
    benchmark::BenchmarkReporter* m_shown;
    std::vector<std::string> m_failed, m_skipped;
};

// The runner's own check (the runner check in bench/CMakeLists.txt): with
// NQ2SE_BENCH_SELF_CHECK=set-up one benchmark cannot make its set-up, with
// =check one fails its own check; the run must end 0 and 1.
void RegisterSelfCheck() {
    const char* mode = std::getenv("NQ2SE_BENCH_SELF_CHECK");
    if (!mode)
        return;
    const std::string which = mode;
    benchmark::RegisterBenchmark("BM_RunnerSelfCheck", [which](benchmark::State& state) {
        if (which == "set-up") {
            BenchSkip::SetUpNotMade(state, "what it needs is missing here");
            return;
        }
        for (auto _ : state)
            benchmark::DoNotOptimize(which.size());
        if (which == "check")
            state.SkipWithError("its own check failed");
    })->Iterations(1);
}

} // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    if (FreshProcess::RunFromCommandLine(argc, argv, exitCode))
        return exitCode;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterSelfCheck();
    CountingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!reporter.skipped().empty()) {
        std::fprintf(stderr, "%zu benchmark(s) skipped, their set-up could not be made here:\n",
                     reporter.skipped().size());
        for (const std::string& why : reporter.skipped())
            std::fprintf(stderr, "  %s\n", why.c_str());
    }
    if (reporter.failed().empty())
        return 0;
    std::fprintf(stderr, "%zu benchmark(s) failed their own check:\n", reporter.failed().size());
    for (const std::string& why : reporter.failed())
        std::fprintf(stderr, "  %s\n", why.c_str());
    return 1;
}
