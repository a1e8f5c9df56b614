#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Sandbox {

class Outbox;

/// Rings the outboxes that one transaction filled, sharing a long list out among a few threads that wait for it, so
/// that the last of a full room's listeners is written to about as soon as the first: each ring starts a write on the
/// thread that rings it, and a room's twenty writes one after another held its last listener back by half a
/// millisecond. The threads start with the first long list and sleep while none comes.
class BellRingers {
public:
    BellRingers() = default;
    BellRingers(const BellRingers&) = delete;
    BellRingers& operator=(const BellRingers&) = delete;
    ~BellRingers();

    /// Rings every outbox, the calling thread among the others, and returns once each has been rung.
    void RingAll(const std::vector<std::shared_ptr<Outbox>>& outboxes);

private:
    /// One list being rung: the next outbox to take and how many are still being rung.
    struct Round {
        const std::vector<std::shared_ptr<Outbox>>* outboxes = nullptr;
        std::size_t next = 0;
        std::size_t ringing = 0;
    };

    /// Rings the round's outboxes until none is left to take. Called with the lock held, which it lets go while it
    /// rings.
    void RingFrom(Round& round, std::unique_lock<std::mutex>& lock);
    void Help();

    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable done;
    std::deque<Round*> rounds;
    bool isEnding = false;
    std::vector<std::thread> helpers;
};

} // namespace Sandbox
