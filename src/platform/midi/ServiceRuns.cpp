#include "platform/midi/ServiceRuns.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace {

std::atomic<int> g_losses{0};
std::atomic<bool> g_answering{true};

using Clock = std::chrono::steady_clock;
// How often objects held back while the service does not answer look again.
constexpr std::chrono::milliseconds kHeldRetry{250};

struct Closed {
    ClosedMidiObjects::Object object;
    std::vector<ClosedMidiObjects::Object> keep;
    std::shared_ptr<const ServiceRun> run;
    Clock::time_point due;
};

std::atomic<std::size_t> g_taken{0};
std::mutex g_mutex;
std::vector<Closed> g_closed;
// Never freed: reachable to the end, and destroyed by no static destructor.
auto* const g_keptForGood = new std::vector<Closed>;

void keepForGood(Closed& c) {
    g_keptForGood->push_back(std::move(c));
}

// Under the lock.
void keepThoseOfEndedRuns() {
    for (auto it = g_closed.begin(); it != g_closed.end();) {
        if (it->run && it->run->lost()) {
            keepForGood(*it);
            it = g_closed.erase(it);
        } else {
            ++it;
        }
    }
}

// Closes what was retired before the program's last steps, while they run.
std::thread g_closer;

void joinCloser() {
    if (g_closer.joinable())
        g_closer.join();
}

struct FlushAtExit {
    ~FlushAtExit() {
        joinCloser();
        ClosedMidiObjects::DestroyDue(true);
    }
} g_flushAtExit;

} // namespace

ServiceRun::ServiceRun(int number) : m_number(number), m_lossesAtStart(g_losses.load()) {}

bool ServiceRun::lost() const {
    return g_losses.load() != m_lossesAtStart;
}

void ServiceRun::NoteLoss() {
    g_losses.fetch_add(1);
}

void ServiceRun::NoteAnswering(bool answering) {
    g_answering.store(answering);
}

bool ServiceRun::Answering() {
    return g_answering.load();
}

namespace ClosedMidiObjects {

void Retire(Object object, std::vector<Object> keep, std::shared_ptr<const ServiceRun> run,
            bool holdsClient) {
    if (!object)
        return;
    g_taken.fetch_add(1);
    Closed c{std::move(object), std::move(keep), std::move(run), Clock::now() + kGrace};
    if (!holdsClient)
        return; // nothing of a service to wait for: c goes here
    std::lock_guard lock(g_mutex);
    if (c.run && c.run->lost()) {
        keepForGood(c);
        return;
    }
    g_closed.push_back(std::move(c));
    if (auto* app = QCoreApplication::instance())
        QTimer::singleShot(kGrace + std::chrono::milliseconds(10), app, [] { DestroyDue(false); });
}

void DestroyDue(bool waitForAll) {
    std::vector<Closed> gone;
    {
        std::lock_guard lock(g_mutex);
        // Those of a run that ended are not waited for: they are never destroyed.
        keepThoseOfEndedRuns();
        if (g_closed.empty())
            return;
        // Their destructors would wait for a service that does not answer:
        // they go once it answers again, or stay (at the end) for good.
        if (!ServiceRun::Answering()) {
            if (waitForAll) {
                for (Closed& c : g_closed)
                    keepForGood(c);
                g_closed.clear();
            } else if (auto* app = QCoreApplication::instance()) {
                QTimer::singleShot(kHeldRetry, app, [] { DestroyDue(false); });
            }
            return;
        }
        const auto now = Clock::now();
        if (waitForAll) {
            const auto last = std::max_element(g_closed.begin(), g_closed.end(), [](auto& a, auto& b) {
                                  return a.due < b.due;
                              })->due;
            if (last > now) {
                std::this_thread::sleep_for(last - now);
                keepThoseOfEndedRuns();
            }
            gone.swap(g_closed);
        } else {
            auto firstKept = std::stable_partition(g_closed.begin(), g_closed.end(),
                                                   [now](const Closed& c) { return c.due <= now; });
            std::move(g_closed.begin(), firstKept, std::back_inserter(gone));
            g_closed.erase(g_closed.begin(), firstKept);
        }
    }
    gone.clear(); // outside the lock: destructors talk to the MIDI service
}

void DestroyAllBeside() {
    std::vector<Closed> all;
    {
        std::lock_guard lock(g_mutex);
        keepThoseOfEndedRuns();
        if (!ServiceRun::Answering()) {
            for (Closed& c : g_closed)
                keepForGood(c);
            g_closed.clear();
        }
        all.swap(g_closed);
    }
    joinCloser();
    if (all.empty())
        return;
    g_closer = std::thread([all = std::move(all)]() mutable {
        const auto last =
            std::max_element(all.begin(), all.end(), [](auto& a, auto& b) { return a.due < b.due; })->due;
        std::this_thread::sleep_until(last);
        {
            std::lock_guard lock(g_mutex);
            for (Closed& c : all) {
                if (c.run && c.run->lost())
                    keepForGood(c);
            }
        }
        all.clear(); // the kept ones are empty now
    });
}

void WaitForTheCloser() {
    joinCloser();
}

std::size_t Waiting() {
    std::lock_guard lock(g_mutex);
    return g_closed.size();
}

std::size_t Taken() {
    return g_taken.load();
}

std::size_t KeptForGood() {
    std::lock_guard lock(g_mutex);
    return g_keptForGood->size();
}

} // namespace ClosedMidiObjects
