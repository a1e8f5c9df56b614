#pragma once

#include "sandbox/frame/PeriodicThread.h"
#include "sandbox/residents/Resident.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace Sandbox {

/// Lives the sample neighbours' habits. Each habit falls due on the sandbox's clock, and is then performed through the
/// game API by the act that it names. It acts on a thread of its own while started, and whenever it is stepped.
class ResidentRunner {
public:
    /// Reads every neighbour's habits, counting the first gaps from now. Throws, naming the neighbour, at a habit whose
    /// act nobody registered or that has no time between two. The habits are read again when the runner first acts, so
    /// that a test can change them with `EditWorld` before it first steps or starts the residents.
    explicit ResidentRunner(Backend& backend);
    ~ResidentRunner();
    ResidentRunner(const ResidentRunner&) = delete;
    ResidentRunner& operator=(const ResidentRunner&) = delete;

    void Start() { thread.Start(); }
    /// Stops the thread, and ends the streams that the residents hold open.
    void Stop();
    bool IsRunning() const { return thread.IsRunning(); }

    /// Performs, on the caller's thread, every habit that is due by the clock, the earliest first, and tells how many
    /// acts it began. A habit acts at most once a step: after a long jump of the clock it goes on from now.
    int Step();

    /// Counts the residents' gaps afresh from the clock's new moment, after it was set rather than advanced.
    void Restart();

private:
    void Plan();
    std::int64_t Gap(Resident& resident, const stored::Habit& habit);
    void Perform(Resident& resident, const stored::Habit& habit);
    /// A step of the thread's, which tells rather than throws.
    void StepAndTell();

    Backend& backend;
    std::mutex stepping;
    /// From when the first gaps count.
    std::int64_t origin;
    bool hasActed = false;
    std::vector<Resident> residents;
    /// When each habit of each resident is next due.
    std::vector<std::vector<std::int64_t>> due;
    /// Last, so that it stops before what it steps goes.
    PeriodicThread thread;
};

} // namespace Sandbox
