#include "engine/core/HandOver.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace Engine {
namespace {

class HandOverTest : public EngineTest {};

TEST_F(HandOverTest, ABurstWhileTheMainThreadIsBusyArrivesWholeInOrderInOnePost)
{
    std::vector<int> received;
    const HandOver<int> handOver([&received](const int& item) { received.push_back(item); });
    std::thread producer([&handOver] {
        for (int item = 0; item < 1000; ++item)
            handOver.Add(item);
    });
    producer.join();

    const MainThreadQueue mainThread = MainThreadQueue::Get();
    ASSERT_TRUE(mainThread.WaitForWork(0));
    mainThread.Drain();
    ASSERT_EQ(received.size(), 1000U);
    for (int item = 0; item < 1000; ++item)
        ASSERT_EQ(received[item], item);
    EXPECT_FALSE(mainThread.WaitForWork(0)) << "The burst was posted more than once.";

    // What comes after a batch was taken is posted anew.
    handOver.Add(1000);
    ASSERT_TRUE(mainThread.WaitForWork(0));
    mainThread.Drain();
    EXPECT_EQ(received.back(), 1000);
}

/// Hands `count` items over from another thread while the main thread takes them as they come, and gives what it
/// received.
std::vector<int> HandOverFromAThread(int count, bool receiverDrains)
{
    std::vector<int> received;
    const HandOver<int> handOver([&received, receiverDrains](const int& item) {
        received.push_back(item);
        // As a wait inside a completion does.
        if (receiverDrains && item % 2 == 0)
            MainThreadQueue::Get().Drain();
    });
    std::thread producer([&handOver, count] {
        for (int item = 0; item < count; ++item)
            handOver.Add(item);
    });
    const MainThreadQueue mainThread = MainThreadQueue::Get();
    while (std::ssize(received) < count) {
        mainThread.WaitForWork(1);
        mainThread.Drain();
    }
    producer.join();
    EXPECT_FALSE(mainThread.WaitForWork(0)) << "A batch was posted with nothing in it.";
    return received;
}

TEST_F(HandOverTest, NothingIsLostOrReorderedWhileTheMainThreadTakesBatchesAsTheyCome)
{
    constexpr int Count = 20000;
    const std::vector<int> received = HandOverFromAThread(Count, false);
    ASSERT_EQ(std::ssize(received), Count);
    for (int item = 0; item < Count; ++item)
        ASSERT_EQ(received[item], item);

    // A receiver that drains the queue itself takes what came since first; nothing is lost or repeated.
    std::vector<int> reentered = HandOverFromAThread(Count, true);
    std::ranges::sort(reentered);
    ASSERT_EQ(std::ssize(reentered), Count);
    for (int item = 0; item < Count; ++item)
        ASSERT_EQ(reentered[item], item);
}

} // namespace
} // namespace Engine
