#include "FreshProcess.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The reporter the command line chose, counting the runs whose own check
// failed (SkipWithError): a brief run in CI then fails on them.
class CountingReporter : public benchmark::BenchmarkReporter {
public:
    explicit CountingReporter(benchmark::BenchmarkReporter* shown) : m_shown(shown) {}

    bool ReportContext(const Context& context) override { return m_shown->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred)
                m_failed.push_back(run.benchmark_name() + ": " + run.error_message);
        m_shown->ReportRuns(runs);
    }
    void Finalize() override { m_shown->Finalize(); }

    const std::vector<std::string>& failed() const { return m_failed; }

private:
    benchmark::BenchmarkReporter* m_shown;
    std::vector<std::string> m_failed;
};

} // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    if (FreshProcess::RunFromCommandLine(argc, argv, exitCode))
        return exitCode;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CountingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.failed().empty())
        return 0;
    std::fprintf(stderr, "%zu benchmark(s) failed their own check:\n", reporter.failed().size());
    for (const std::string& why : reporter.failed())
        std::fprintf(stderr, "  %s\n", why.c_str());
    return 1;
}
