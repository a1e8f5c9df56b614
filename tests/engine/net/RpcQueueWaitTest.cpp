// While calls are under way, a main thread that waits for work waits in the network's completion queue itself. These
// tests take that wait through the ways it can go wrong: a post that has to end it, a blocking call that has to hand
// the queue back to the network thread, and a shutdown while the main thread holds it.

#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/net/RpcChannel.h"
#include "sandbox/Server.h"
#include "support/EngineTest.h"
#include "test/helloworld.client.h"

#include <atomic>
#include <thread>

namespace Engine {
namespace {

using Sandbox::Fault;

constexpr auto& Greet = ::helloworld::Greeter::NoAuthSayHello;
/// Longer than the test may run: a wait that misses what should end it holds the test until it is stopped.
constexpr double LostWait = 3600;

class RpcQueueWaitTest : public EngineTest {
protected:
    RpcQueueWaitTest() { sandbox.Inject(Greet, Fault::Hold()); }

    /// Starts a call that the sandbox holds, so that an operation stays under way, and has the main thread take the
    /// queue by waiting in it for a moment.
    Task<Ref<::helloworld::HelloReply>> HoldACallAndWaitInTheQueue()
    {
        auto held = ::helloworld::GreeterClient(channel).NoAuthSayHello({}).Response();
        RunUntil([&] { return sandbox.CallCount(Greet) == 1; });
        EXPECT_FALSE(mainThread.WaitForWork(0.01));
        return held;
    }

    Sandbox::Server sandbox;
    RpcChannel channel{{sandbox.RpcAddress()}};
    const MainThreadQueue mainThread = MainThreadQueue::Get();
};

TEST_F(RpcQueueWaitTest, APostFromAnotherThreadEndsAWaitInTheQueue)
{
    const auto held = HoldACallAndWaitInTheQueue();
    // Each post comes as the main thread sets out to wait, so that some come before it is in the queue, some as it
    // takes its turn and some while it waits there.
    constexpr int Posts = 200;
    std::atomic<int> waiting = 0;
    int received = 0;
    std::thread poster([&] {
        for (int post = 1; post <= Posts; ++post) {
            while (waiting.load() < post)
                std::this_thread::yield();
            mainThread.Post([&received] { ++received; });
        }
    });
    for (int post = 1; post <= Posts; ++post) {
        waiting = post;
        ASSERT_TRUE(mainThread.WaitForWork(LostWait));
        mainThread.Drain();
        ASSERT_EQ(received, post);
    }
    poster.join();
    EXPECT_FALSE(held.IsDone());
}

TEST_F(RpcQueueWaitTest, ABlockingCallIsAnsweredThoughTheMainThreadHeldTheQueue)
{
    const auto held = HoldACallAndWaitInTheQueue();
    ::helloworld::HelloRequest request;
    request.set_name("you");
    const Ref<RpcCall> call = channel.Start({Greet, &request, &::helloworld::HelloReply::default_instance()});
    const Ref<RpcMessage> reply = call->BlockForReply();
    EXPECT_EQ(static_cast<const ::helloworld::HelloReply&>(*reply).message(), "Hello you");
    sandbox.Release();
    EXPECT_EQ(Await(held)->message(), "Hello ");
}

TEST_F(RpcQueueWaitTest, TheNetworkStopsWhileTheMainThreadHoldsTheQueue)
{
    const auto held = HoldACallAndWaitInTheQueue();
    ResetGlobals();
    sandbox.Release();
    EXPECT_FALSE(held.IsDone());
}

} // namespace
} // namespace Engine
