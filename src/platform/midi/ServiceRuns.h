#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

// One run of a MIDI service whose clients die with it: a JACK server from the
// time this process reached it until it stopped. libjack keeps one state per
// process: once a client lost its server, the process's next jack_client_open
// closes and frees every client the process still holds. An object whose
// client belonged to a run that ended is therefore never touched again, not
// even to close or destroy it.
class ServiceRun {
public:
    explicit ServiceRun(int number);
    int number() const { return m_number; }
    bool lost() const;
    // A client of the process lost its server, or libjack freed them all:
    // every run so far has ended. Any thread.
    static void NoteLoss();
    // Whether the service answers: not from a question it left unanswered
    // until it answers again. While it does not, nothing that would wait for
    // it is closed or destroyed. Any thread.
    static void NoteAnswering(bool answering);
    static bool Answering();

private:
    int m_number;
    int m_lossesAtStart;
};

// The RtMidi objects of closed ports. RtMidi's JACK output frees its buffer
// before it closes its client, so destroying one right after closing its
// port can crash its process thread: objects that hold a client wait out a
// grace time of two JACK periods before they go.
namespace ClosedMidiObjects {

inline constexpr std::chrono::milliseconds kGrace{50};
using Object = std::shared_ptr<void>;

// Takes a closed object and what its callbacks may still touch. One of a run
// that ended is kept for good; one that holds no client goes at once; any
// other waits out the grace time, and while the service does not answer.
void Retire(Object object, std::vector<Object> keep, std::shared_ptr<const ServiceRun> run, bool holdsClient);
// Destroys the objects whose grace has passed. waitForAll: the others too,
// after waiting for their grace, and only when some wait.
void DestroyDue(bool waitForAll);
// At quit: the objects retired so far wait out their grace and are destroyed
// on a thread of their own, beside what the program does before it ends; the
// program's exit waits for it.
void DestroyAllBeside();
// Waits until what DestroyAllBeside took is destroyed.
void WaitForTheCloser();
std::size_t Waiting();
std::size_t KeptForGood();
// How many objects were retired since the start.
std::size_t Taken();

} // namespace ClosedMidiObjects
