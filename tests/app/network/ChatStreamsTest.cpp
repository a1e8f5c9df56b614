/*
 * Tests the two chat stream wrappers, the writer that queues outgoing messages and the reader that
 * hands incoming ones to its observers, against a scripted call instead of a network. Each read or
 * write on that call stays pending until the test ends it, so the test decides what is under way
 * at any moment. Step and Advance then let the wrappers react before the results are checked.
 * Errors are expected through the writer's OnError, not from the tasks it returns.
 */
#include "support/EngineTest.h"

#include "app/network/ClientStreamingOperator.h"
#include "app/network/ServerStreamingObservable.h"
#include "chatgen1/chatstream/chatstream.pb.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Shared.h"
#include "engine/net/RpcError.h"

#include <deque>

namespace Verant::Pomlet {

namespace {

using ::chatstream::MessageRes;
using ::chatstream::ReceiveMessageStream;
using ::chatstream::SendMessageStream;

/// A streaming call whose writes and reads end when the test says.
class ScriptedCall final : public RpcCall {
public:
    // Each read gets its own pending source, which Deliver, FailRead, Answer or Cancel settles
    // later.
    Task<Ref<RpcMessage>> Read() override { return reads.emplace_back().GetTask(); }
    Ref<RpcMessage> BlockForReply() override { throw Error("A stream has no single reply"); }
    Task<> Write(const RpcMessage& request) override
    {
        // Recorded when the write begins, not when it ends, so the list also shows the message
        // still under way. The cast holds only while the writers in this file send
        // SendMessageStream.
        written.push_back(static_cast<const SendMessageStream&>(request).act());
        return writes.emplace_back().GetTask();
    }
    Task<> CompleteRequests() override { return {}; }
    RpcHeaders ResponseHeaders() const override { return {}; }
    void Cancel() override
    {
        // Cancelling fails whatever is pending with the Cancelled status, so that a wrapper
        // waiting on a read or write wakes up. The wrappers must not report this error as news
        // after their own disposal.
        cancelled = true;
        const auto refusal = std::make_exception_ptr(RpcError({RpcStatusCode::Cancelled, "cancelled"}));
        for (const auto& write : writes)
            write.SetError(refusal);
        for (const auto& read : reads)
            read.SetError(refusal);
    }

    /// Ends the oldest write that is still under way.
    void FinishWrite(std::exception_ptr failure = {})
    {
        // Finished sources stay in the queue, so the first one not yet done is the oldest under
        // way. One call settles one write at most.
        for (const auto& write : writes) {
            if (!write.IsDone()) {
                failure ? write.SetError(failure) : write.SetResult();
                return;
            }
        }
        FAIL() << "no write is under way";
    }
    /// Answers the oldest read that is waiting: a message with that action, or the end of the stream.
    void Deliver(std::optional<std::string> action)
    {
        for (const auto& read : reads) {
            if (!read.IsDone()) {
                // A null message stands for the end of the stream, as opposed to an error.
                if (!action)
                    return void(read.SetResult(nullptr));
                const Ref<ReceiveMessageStream> message = MakeShared<ReceiveMessageStream>();
                message->set_act(*action);
                return void(read.SetResult(Ref<RpcMessage>(message)));
            }
        }
        FAIL() << "nobody reads";
    }
    /// Ends the waiting read with the server's error, or with its answer.
    void FailRead(const RpcError& failure)
    {
        for (const auto& read : reads)
            if (!read.IsDone())
                return void(read.SetError(std::make_exception_ptr(failure)));
        FAIL() << "nobody reads";
    }
    void Answer()
    {
        // For a writer the pending read is the wait for the call's single reply, so settling it
        // with a MessageRes means the server has ended the call early.
        for (const auto& read : reads)
            if (!read.IsDone())
                return void(read.SetResult(Ref<RpcMessage>(MakeShared<MessageRes>())));
        FAIL() << "nobody reads";
    }
    int PendingWrites() const
    {
        return static_cast<int>(std::ranges::count_if(writes, [](const auto& write) { return !write.IsDone(); }));
    }

    std::vector<std::string> written;
    bool cancelled = false;

private:
    // Sources are only ever added at the back and never removed, which keeps them in the order the
    // calls came in.
    std::deque<TaskCompletionSource<>> writes;
    std::deque<TaskCompletionSource<Ref<RpcMessage>>> reads;
};

using Writer = ClientStreamingOperator<SendMessageStream, MessageRes>;
using Reader = ServerStreamingObservable<ReceiveMessageStream>;

SendMessageStream Said(std::string action)
{
    SendMessageStream request;
    request.set_act(std::move(action));
    return request;
}

// Gives each test one call of its own; a test that needs a second, or a fresh one per case, makes
// it itself.
class ChatStreamsTest : public EngineTest {
protected:
    Ref<ScriptedCall> call = Make<ScriptedCall>();
};

} // namespace

TEST_F(ChatStreamsTest, MessagesAreWrittenOneAtATimeInOrderAndAFailedWriteIsPublishedNotThrown)
{
    const auto writer = Make<Writer>(ClientStreamingCall<SendMessageStream, MessageRes>{call});
    int failures = 0;
    writer->OnError().Subscribe(this, [&](std::exception_ptr) { ++failures; });

    const Task<> first = writer->EnqueueRequest(Said("/a"));
    const Task<> second = writer->EnqueueRequest(Said("/b"));
    const Task<> third = writer->EnqueueRequest(Said("/c"));
    // Three messages are queued but one is written: the next has to wait until the write before it
    // has ended.
    Step();
    EXPECT_THAT(call->written, testing::ElementsAre("/a"));

    // The first write fails while two messages still wait behind it.
    call->FinishWrite(std::make_exception_ptr(RpcError({RpcStatusCode::Unavailable, "gone"})));
    Step(2);
    EXPECT_TRUE(first.IsDone());
    // The task ends normally despite the failure, so a caller that awaits it needs no handler; the
    // error is seen through OnError alone.
    EXPECT_NO_THROW(first.GetResult());
    EXPECT_EQ(failures, 1);
    EXPECT_THAT(call->written, testing::ElementsAre("/a", "/b"));
    // The failure did not stall the queue: /b has been started and is now the one under way.
    EXPECT_EQ(call->PendingWrites(), 1);

    // Ends /b, which lets /c start; the second FinishWrite then ends /c.
    call->FinishWrite();
    Step(2);
    call->FinishWrite();
    Step(2);
    EXPECT_TRUE(second.IsDone() && third.IsDone());
    EXPECT_THAT(call->written, testing::ElementsAre("/a", "/b", "/c"));
    EXPECT_EQ(failures, 1);
}

TEST_F(ChatStreamsTest, DisposingDropsWhatWaitsAndTheLastMessageGoesOutBehindTheOneUnderWay)
{
    const auto writer = Make<Writer>(ClientStreamingCall<SendMessageStream, MessageRes>{call});
    int failures = 0;
    writer->OnError().Subscribe(this, [&](std::exception_ptr) { ++failures; });
    static_cast<void>(writer->EnqueueRequest(Said("/a")));
    const Task<> waiting = writer->EnqueueRequest(Said("/b"));
    Step();

    // At this point /a is under way and /b is queued. Disposal drops /b and lines up the leave
    // behind /a.
    const Task<> leaving = writer->DisposeWithRequest(Said("/leave"));
    Step();
    // What waited is told it is done, and is never written; the leave goes out after the write under way.
    EXPECT_TRUE(waiting.IsDone());
    // A message queued after disposal gets a finished task at once, and the list checked below
    // shows it was never written.
    EXPECT_TRUE(writer->EnqueueRequest(Said("/late")).IsDone());
    EXPECT_FALSE(leaving.IsDone());
    // Ends only /a. The leave's own write is never ended by the test, so its task can finish only
    // because the time allowed for it runs out, after which the call is cancelled.
    call->FinishWrite();
    Advance(Writer::LastRequestSeconds + 0.5);
    EXPECT_TRUE(leaving.IsDone()) << "the leave has had its moment";
    EXPECT_THAT(call->written, testing::ElementsAre("/a", "/leave"));
    EXPECT_TRUE(call->cancelled);
    // Cancelling refuses the leave's pending write, yet that counts as no failure because the
    // writer was already being disposed.
    EXPECT_EQ(failures, 0);
}

// A room's player who has stopped writing must still learn that the server ended the stream, or it acts into a stream
// that takes nothing; an end that the game itself asked for is no news.
TEST_F(ChatStreamsTest, TheServerEndingTheCallIsPublishedWhenItHappensAndOnlyThen)
{
    struct Case {
        const char* name;
        std::optional<RpcStatusCode> failure; // Else the server answers, which ends the call as well.
        bool disposedFirst = false;
    };
    for (const Case& ending : {Case{"an error", RpcStatusCode::Internal}, Case{"an early answer", std::nullopt},
                               Case{"after disposal", RpcStatusCode::Internal, true}}) {
        SCOPED_TRACE(ending.name);
        // Each case needs a fresh call, as the one before has been ended or cancelled.
        const auto scripted = Make<ScriptedCall>();
        const auto writer = Make<Writer>(ClientStreamingCall<SendMessageStream, MessageRes>{scripted});
        std::vector<RpcStatusCode> published;
        // The code can be read only by throwing the stored exception again. An error of another
        // type would not be caught here and would not pass for a published code.
        writer->OnError().Subscribe(this, [&](const std::exception_ptr& error) {
            try {
                std::rethrow_exception(error);
            } catch (const RpcError& failure) {
                published.push_back(failure.Code());
            }
        });
        Step(2);
        EXPECT_TRUE(published.empty()) << "nothing has ended yet";
        // Checked first because the disposal case also carries a status, which is not used: its
        // read ends through the cancel.
        if (ending.disposedFirst)
            writer->Dispose(); // Which cancels the call and so ends its read.
        else if (ending.failure)
            scripted->FailRead(RpcError({*ending.failure, "the store failed"}));
        else
            scripted->Answer();
        Step(2);
        // An early answer carries no error, yet it is published as Unavailable, since the stream
        // takes nothing more; that is the fallback in value_or. After a disposal the Cancelled
        // error from the read must stay unpublished.
        if (ending.disposedFirst)
            EXPECT_TRUE(published.empty());
        else
            EXPECT_THAT(published, testing::ElementsAre(ending.failure.value_or(RpcStatusCode::Unavailable)));
    }
}

TEST_F(ChatStreamsTest, EveryObserverHearsEachLaterMessageAndTheEndOnceButNothingAfterDisposal)
{
    const auto reader = Make<Reader>(ServerStreamingCall<ReceiveMessageStream>{call});
    std::vector<std::string> heard;
    int ends = 0;
    const auto listen = [&](const std::string& who) {
        // The name is captured by value because the observer outlives this call, while the lists
        // and counters belong to the test and are captured by reference.
        reader->Listen(
            {this, [&, who](const Ref<ReceiveMessageStream>& message) { heard.push_back(who + message->act()); }},
            {this, [&](std::exception_ptr) { ADD_FAILURE() << "the stream failed"; }}, {this, [&] { ++ends; }});
    };
    listen("1");
    // Deliver fails the test if no read is waiting. With no Step between the deliveries, this also
    // shows that the reader asks for the next message as soon as one has arrived.
    call->Deliver("/a");
    listen("2");
    call->Deliver("/b");
    call->Deliver(std::nullopt);
    Step();
    // The second observer joined after /a and is not given it later; /b reaches both in the order
    // they joined.
    EXPECT_THAT(heard, testing::ElementsAre("1/a", "1/b", "2/b"));
    // One end for each of the two observers.
    EXPECT_EQ(ends, 2);

    // A reader that is let go hears nothing more, not even the failure that cancelling its call brings.
    const auto otherCall = Make<ScriptedCall>();
    const auto dropped = Make<Reader>(ServerStreamingCall<ReceiveMessageStream>{otherCall});
    int told = 0;
    // All three handlers raise the same counter, so a message, an error or an end after the
    // disposal would each show up.
    dropped->Listen({this, [&](const Ref<ReceiveMessageStream>&) { ++told; }},
                    {this, [&](std::exception_ptr) { ++told; }}, {this, [&] { ++told; }});
    dropped->Dispose();
    Step();
    EXPECT_TRUE(otherCall->cancelled);
    EXPECT_EQ(told, 0);
}

} // namespace Verant::Pomlet
