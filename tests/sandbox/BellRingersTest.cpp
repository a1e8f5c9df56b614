/*
 * Checks how RingAll shares out the bells of a list of outboxes between the calling thread, here
 * the teller, and its helpers. The bells are callbacks that count, wait or note their thread, so
 * the tests see who rang and when.
 */
#include "sandbox/frame/BellRingers.h"
#include "sandbox/frame/Outbox.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace Sandbox {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t FullRoom = 20;

TEST(BellRingers, EachOutboxOfAFullRoomIsRungOnceBeforeTheTellerGoesOn)
{
    BellRingers ringers;
    // Atomic because helper threads may ring these bells.
    std::array<std::atomic<int>, FullRoom> rings{};
    std::vector<std::shared_ptr<Outbox>> outboxes;
    for (std::size_t index = 0; index < FullRoom; ++index)
        outboxes.push_back(std::make_shared<Outbox>([&rings, index] { ++rings[index]; }));
    // Many lines one after another, so that a helper still ringing the last one's list would be caught.
    for (int line = 1; line <= 200; ++line) {
        ringers.RingAll(outboxes);
        for (std::size_t index = 0; index < FullRoom; ++index)
            ASSERT_EQ(rings[index].load(), line) << "outbox " << index << " after line " << line;
    }
}

TEST(BellRingers, OtherThreadsRingAFullRoomWhileOneWriteIsHeld)
{
    BellRingers ringers;
    std::promise<void> lastRung;
    auto last = lastRung.get_future();
    std::atomic<bool> heldUntilLast = false;
    std::vector<std::shared_ptr<Outbox>> outboxes;
    // The teller takes the first outbox itself; its bell holds until another thread has rung the last.
    outboxes.push_back(
        std::make_shared<Outbox>([&] { heldUntilLast = last.wait_for(10s) == std::future_status::ready; }));
    for (std::size_t index = 1; index + 1 < FullRoom; ++index)
        outboxes.push_back(std::make_shared<Outbox>([] {}));
    outboxes.push_back(std::make_shared<Outbox>([&] { lastRung.set_value(); }));
    // Were the teller to ring all twenty alone, the first bell would give up after ten seconds and
    // leave the flag false, so the test fails rather than hangs.
    ringers.RingAll(outboxes);
    EXPECT_TRUE(heldUntilLast) << "The last listener waited for the first one's write.";
}

TEST(BellRingers, APairIsRungByItsTellerAlone)
{
    BellRingers ringers;
    // Needs no lock, as long as one thread rings both bells.
    std::vector<std::thread::id> ringing;
    std::vector<std::shared_ptr<Outbox>> pair;
    for (int index = 0; index < 2; ++index)
        pair.push_back(std::make_shared<Outbox>([&] { ringing.push_back(std::this_thread::get_id()); }));
    ringers.RingAll(pair);
    EXPECT_EQ(ringing, (std::vector{std::this_thread::get_id(), std::this_thread::get_id()}));
}

} // namespace
} // namespace Sandbox
