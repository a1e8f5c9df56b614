#include "engine/core/Workers.h"
#include "engine/core/Global.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace Engine {
namespace {

using namespace std::chrono_literals;

TEST(Workers, WhatIsQueuedWhenARunEndsIsFinishedBeforeItEndsAndTheNextRunHasWorkersAgain)
{
    std::promise<void> gate;
    const std::shared_future<void> opened = gate.get_future().share();
    std::atomic<int> finished = 0;
    // More than there are threads, so that some of it still waits in the queue as the run ends.
    for (int index = 0; index < 12; ++index) {
        Workers::Post([opened, &finished] {
            opened.wait();
            ++finished;
        });
    }
    auto answer = Workers::Run([] { return 42; });
    std::thread opener([&gate] {
        std::this_thread::sleep_for(50ms);
        gate.set_value();
    });

    ResetGlobals();
    opener.join();
    EXPECT_EQ(finished, 12);
    ASSERT_EQ(answer.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(answer.get(), 42);

    EXPECT_EQ(Workers::Run([] { return 7; }).get(), 7);
    Workers::Stop();
    Workers::Stop();
}

TEST(Workers, AResultAwaitedByTheMainThreadIsToldAsItIsReadyAndStaysPendingUntilTaken)
{
    std::promise<void> gate;
    auto work = std::make_optional<BackgroundWork>();
    EXPECT_TRUE(BackgroundWork::IsAwaited());
    auto answer = Workers::Run(
        [opened = gate.get_future().share()] {
            opened.wait();
            return 42;
        },
        work->MakeAnswerer());
    EXPECT_TRUE(BackgroundWork::IsAwaited());

    // No frame runs: the worker alone says that the result came, and wakes the main thread as it does.
    gate.set_value();
    const MainThreadQueue mainThread = MainThreadQueue::Get();
    ASSERT_TRUE(mainThread.WaitForWork(10));
    mainThread.Drain();
    EXPECT_FALSE(BackgroundWork::IsAwaited());
    EXPECT_EQ(answer.wait_for(0s), std::future_status::ready);
    EXPECT_TRUE(BackgroundWork::IsPending());
    work.reset();
    EXPECT_FALSE(BackgroundWork::IsPending());

    // A work that ends before its answer comes is awaited no more, and the late answer changes nothing.
    std::promise<void> lateGate;
    work.emplace();
    Workers::Run([opened = lateGate.get_future().share()] { opened.wait(); }, work->MakeAnswerer());
    work.reset();
    EXPECT_FALSE(BackgroundWork::IsAwaited());
    lateGate.set_value();
    Workers::Stop();
    work.emplace();
    EXPECT_TRUE(BackgroundWork::IsAwaited());
    work.reset();
    EXPECT_FALSE(BackgroundWork::IsAwaited());
    ResetGlobals();
}

} // namespace
} // namespace Engine
