#include "engine/core/Workers.h"
#include "engine/core/Global.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

} // namespace
} // namespace Engine
