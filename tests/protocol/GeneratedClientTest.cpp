/*
 * Makes unary, server stream, client stream and duplex calls through the generated clients to a
 * gRPC server that the fixture starts, and checks the messages, their order and the text of
 * failures. Await runs a task to its result, and FailureOf turns its outcome into a string to
 * compare. The last test also moves the main thread between frames and waits while a long stream
 * is under way.
 */
#include "engine/core/FrameLoop.h"
#include "engine/net/RpcChannel.h"
#include "engine/net/RpcError.h"
#include "protocol/StockServer.h"
#include "support/EngineTest.h"
#include "test/bidirectionalstream.client.h"
#include "test/clientstream.client.h"
#include "test/helloworld.client.h"
#include "test/serverstream.client.h"

namespace Engine {
namespace {

class GeneratedClientTest : public EngineTest {
protected:
    static ::helloworld::HelloRequest Hello(const std::string& name)
    {
        ::helloworld::HelloRequest request;
        request.set_name(name);
        return request;
    }

    // Gives "none" for a task that succeeds. Only an RpcError becomes text; another exception
    // leaves this helper and fails the test.
    std::string FailureOf(const auto& task)
    {
        try {
            Await(task);
            return "none";
        } catch (const RpcError& error) {
            return error.what();
        }
    }

    const std::string notFound = "The call failed with NotFound: no such name";
    // Must stay above the channel: members are built in this order, and the channel asks the
    // server for its address.
    StockServer server;
    RpcChannel channel{{server.Address()}};
};

TEST_F(GeneratedClientTest, Unary)
{
    const ::helloworld::GreeterClient client(channel);
    EXPECT_EQ(Await(client.SayHello(Hello("ポム")).Response())->message(), "Hello ポム");
    EXPECT_EQ(Await(client.SayHello({}).Response())->message(), "Hello ");
    EXPECT_EQ(FailureOf(client.SayHello(Hello("fail")).Response()), notFound);
}

TEST_F(GeneratedClientTest, ServerStreamDeliversItsMessagesBeforeItsEndOrFailure)
{
    const ::serverstream::ServerStreamTestClient client(channel);
    const auto call = client.SayHello(Hello("ab"));
    EXPECT_EQ(Await(call.Next())->message(), "Hello a");
    EXPECT_EQ(Await(call.Next())->message(), "Hello b");
    // An empty result, not an exception, marks the normal end of a stream.
    EXPECT_FALSE(Await(call.Next()));

    const auto failing = client.SayHello(Hello("fail"));
    // The server greets each letter before it returns its status, so four messages come ahead of
    // the failure.
    for (const char* greeting : {"Hello f", "Hello a", "Hello i", "Hello l"})
        EXPECT_EQ(Await(failing.Next())->message(), greeting);
    EXPECT_EQ(FailureOf(failing.Next()), notFound);
}

TEST_F(GeneratedClientTest, ClientStreamKeepsTheOrderOfWritesThatNobodyAwaits)
{
    const auto call = ::clientstream::ClientStreamTestClient(channel).SayHello();
    // The server joins the names as they arrive, so a swapped write would show in the reply, as in
    // "Hello acb".
    for (const char* name : {"a", "b", "c"})
        call.Write(Hello(name)).Forget();
    call.CompleteRequests().Forget();
    EXPECT_EQ(Await(call.Response())->message(), "Hello abc");
}

TEST_F(GeneratedClientTest, AWriteAfterTheServerGaveUpFailsWithItsStatus)
{
    const auto call = ::clientstream::ClientStreamTestClient(channel).SayHello();
    Await(call.Write(Hello("fail")));
    // Waiting for the response first makes sure that the call has ended before the late write is
    // tried.
    EXPECT_EQ(FailureOf(call.Response()), notFound);
    EXPECT_EQ(FailureOf(call.Write(Hello("late"))), notFound);
}

TEST_F(GeneratedClientTest, DuplexAnswersWhileTheRequestStreamIsOpen)
{
    const auto call = ::bidirectionalstream::BidirectionalStreamTestClient(channel).SayHello();
    for (const std::string name : {"a", "b"}) {
        // The reply is asked for before the request is written, so a read and a write are under
        // way together.
        const auto reply = call.Next();
        Await(call.Write(Hello(name)));
        EXPECT_EQ(Await(reply)->message(), "Hello " + name);
    }
    Await(call.CompleteRequests());
    EXPECT_FALSE(Await(call.Next()));
}

TEST_F(GeneratedClientTest, ADuplexStreamKeepsItsOrderAsTheQueueChangesHandsBetweenWaitsAndFrames)
{
    const auto call = ::bidirectionalstream::BidirectionalStreamTestClient(channel).SayHello();
    constexpr int Lines = 300;
    std::vector<Task<>> writes;
    for (int line = 0; line < Lines; ++line)
        writes.push_back(call.Write(Hello(std::to_string(line))));
    // A main thread that waits for work with calls under way waits in the network's queue itself; a frame hands the
    // queue back to the network thread, and the next wait takes it again.
    const MainThreadQueue mainThread = MainThreadQueue::Get();
    std::vector<std::string> heard;
    int turn = 0;
    while (std::ssize(heard) < Lines) {
        const auto reply = call.Next();
        while (!reply.IsDone()) {
            // The turns run on across replies: 1 and 2 wait, 3 runs a frame, 4 and 5 wait, and so
            // on.
            if (++turn % 3 == 0) {
                Step();
            } else {
                mainThread.WaitForWork(10);
                mainThread.Drain();
            }
        }
        heard.push_back(reply.GetResult()->message());
    }
    for (int line = 0; line < Lines; ++line)
        ASSERT_EQ(heard[line], "Hello " + std::to_string(line));
    // The writes were only started above; awaiting them now brings out a failure that the replies
    // did not show.
    for (const Task<>& write : writes)
        Await(write);
}

} // namespace
} // namespace Engine
