// What a failed random run prints, however it ends: a check of its own, a
// sanitizer's report, a signal, or a stall the watchdog sees.
#include "randomuse/RandomUse.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <deque>
#include <execinfo.h>
#include <filesystem>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <typeinfo>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define NQ2SE_RANDOM_USE_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define NQ2SE_RANDOM_USE_SANITIZED 1
#endif

#ifdef NQ2SE_RANDOM_USE_SANITIZED
#include <sanitizer/common_interface_defs.h>

// A stall is ended with SIGABRT on the main thread: its stack is then printed.
// Qt's and the system libraries' own leaks at exit are none of the run's business.
extern "C" const char* __asan_default_options() {
    return "handle_abort=1:detect_leaks=0:abort_on_error=1";
}
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
#endif

namespace RandomUse {

namespace {

std::mutex s_lock;
std::deque<std::string> s_last;
std::string s_where;
uint64_t s_seed = 0;
std::atomic<bool> s_reported{false};
std::atomic<int64_t> s_beat{0};
std::atomic<int> s_stallMs{60000};
pthread_t s_main;

int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::function<void()> s_continue;
std::string s_home;

// The run's home goes with the run; a run that goes on keeps it.
void removeHome() {
    if (!s_home.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(s_home, ignored);
    }
}

void deathReport() {
    PrintReport("the process died (see the report above)");
    if (s_continue)
        s_continue();
    removeHome();
}

#ifndef NQ2SE_RANDOM_USE_SANITIZED
void onSignal(int signal) {
    PrintReport(signal == SIGABRT ? "abort" : "a fatal signal");
    void* frames[64];
    const int n = backtrace(frames, 64);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    if (s_continue)
        s_continue();
    removeHome();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

} // namespace

bool Verbose = false;

void Note(const std::string& action) {
    if (Verbose) {
        std::printf("  %s\n", action.c_str());
        std::fflush(stdout);
    }
    std::lock_guard<std::mutex> lock(s_lock);
    s_last.push_back(action);
    while (s_last.size() > 40)
        s_last.pop_front();
}

void SetWhere(const std::string& where) {
    std::lock_guard<std::mutex> lock(s_lock);
    s_where = where;
}

void PrintReport(const char* reason) {
    if (s_reported.exchange(true))
        return;
    // No lock: this may run from a signal while the main thread holds it.
    std::fprintf(stderr, "\nrandom-use FAILED: %s\n  seed %llu, %s\n  last actions:\n", reason,
                 static_cast<unsigned long long>(s_seed), s_where.c_str());
    for (const std::string& a : s_last)
        std::fprintf(stderr, "    %s\n", a.c_str());
    std::fflush(stderr);
}

void Fail(const std::string& reason) {
    PrintReport(reason.c_str());
    if (s_continue)
        s_continue();
    removeHome();
    std::_Exit(1);
}

void RemoveAtFailure(const std::string& home) {
    s_home = home;
}

void GoOnAfterFailures(std::function<void()> goOn) {
    s_continue = std::move(goOn);
}

void Beat() {
    s_beat = nowMs();
}

void SetStallBound(int ms) {
    Beat();
    s_stallMs = ms;
}

void InstallDeathReport(uint64_t seed) {
    s_seed = seed;
    s_main = pthread_self();
    Beat();
#ifdef NQ2SE_RANDOM_USE_SANITIZED
    __sanitizer_set_death_callback(deathReport);
#else
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, onSignal);
#endif
    std::thread([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const int64_t quiet = nowMs() - s_beat;
            if (quiet > s_stallMs) {
                std::fprintf(stderr, "\nrandom-use: no step for %lld ms: the main thread is stopped here\n",
                             static_cast<long long>(quiet));
                PrintReport("a stall (no step for a few seconds)");
                s_reported = false; // the abort's own report adds the stack
                pthread_kill(s_main, SIGABRT);
                std::this_thread::sleep_for(std::chrono::seconds(5));
                std::_Exit(1);
            }
        }
    }).detach();
    (void)deathReport;
}

std::string ClassOf(const QObject* object) {
    if (!object)
        return "(none)";
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : typeid(*object).name();
    std::free(name);
    return text;
}

} // namespace RandomUse
