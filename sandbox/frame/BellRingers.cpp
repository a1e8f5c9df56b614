#include "sandbox/frame/BellRingers.h"

#include "sandbox/frame/Outbox.h"

#include <pthread.h>

namespace Sandbox {

namespace {

/// A list this long or shorter is rung by the thread that filled it alone: a pair's two writes are quicker than
/// waking a helper.
constexpr std::size_t RungAlone = 4;
/// Threads that help the filling thread ring a longer list: a full room's twenty writes then take a quarter of the
/// time, about the time it takes a listener's program to read one.
constexpr std::size_t Helpers = 3;

} // namespace

BellRingers::~BellRingers()
{
    {
        const std::scoped_lock lock(mutex);
        isEnding = true;
    }
    work.notify_all();
    for (std::thread& helper : helpers)
        helper.join();
}

void BellRingers::RingAll(const std::vector<std::shared_ptr<Outbox>>& outboxes)
{
    if (outboxes.size() <= RungAlone) {
        for (const auto& outbox : outboxes)
            outbox->Ring();
        return;
    }
    Round round{.outboxes = &outboxes};
    std::unique_lock lock(mutex);
    if (helpers.empty()) {
        for (std::size_t index = 0; index < Helpers; ++index)
            helpers.emplace_back([this] { Help(); });
    }
    rounds.push_back(&round);
    lock.unlock();
    work.notify_all();
    lock.lock();
    RingFrom(round, lock);
    // The round is this thread's: it lives until no helper rings from it.
    done.wait(lock, [&] { return round.ringing == 0; });
}

void BellRingers::RingFrom(Round& round, std::unique_lock<std::mutex>& lock)
{
    while (round.next < round.outboxes->size()) {
        const auto& outbox = (*round.outboxes)[round.next++];
        if (round.next == round.outboxes->size())
            std::erase(rounds, &round);
        ++round.ringing;
        lock.unlock();
        outbox->Ring();
        lock.lock();
        --round.ringing;
    }
}

void BellRingers::Help()
{
    // Named apart from the thread that started it, one of those that serve calls.
    ::pthread_setname_np(::pthread_self(), "sandbox-ringer");
    std::unique_lock lock(mutex);
    for (;;) {
        work.wait(lock, [this] { return isEnding || !rounds.empty(); });
        if (isEnding)
            return;
        Round& round = *rounds.front();
        RingFrom(round, lock);
        if (round.ringing == 0)
            done.notify_all();
    }
}

} // namespace Sandbox
