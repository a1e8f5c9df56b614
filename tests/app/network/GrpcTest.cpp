#include "support/EngineTest.h"

#include "app/network/Grpc.h"
#include "app/network/GrpcClientException.h"
#include "engine/core/Time.h"
#include "engine/net/RpcError.h"
#include "q7system/q7system.client.h"
#include "sandbox/Server.h"

namespace Verant::Pomlet {

namespace {

enum class Outcome { Answered, RefusedByTheChannel, Failed };

class GrpcTest : public EngineTest {
protected:
    Outcome AskTime(Grpc& grpc)
    {
        const ServerRpc ask(
            [](CallInvoker& invoker) { return ::q7system::Q7SystemClient(invoker).NoAuthGetServerTime({}); });
        try {
            Await(grpc.AsyncUnaryCall(ask));
            return Outcome::Answered;
        } catch (const GrpcClientException&) {
            return Outcome::RefusedByTheChannel;
        } catch (const RpcError& failure) {
            lastFailure = failure.Code();
            lastDetail = failure.Detail();
            return Outcome::Failed;
        }
    }

    RpcStatusCode lastFailure = RpcStatusCode::OK;
    std::string lastDetail;
};

} // namespace

TEST_F(GrpcTest, TheFirstCallAfterTheServerComesBackIsAnswered)
{
    Sandbox::Server sandbox;
    const Ref<Grpc> grpc = Make<Grpc>(Grpc::Settings{sandbox.RpcAddress()}, "");
    ASSERT_EQ(AskTime(*grpc), Outcome::Answered);

    // While the server is away the channel gives up connecting and refuses calls until it tries again.
    sandbox.Stop();
    bool refused = false;
    for (int attempt = 0; attempt < 20 && !refused; ++attempt)
        refused = AskTime(*grpc) == Outcome::RefusedByTheChannel;
    ASSERT_TRUE(refused);

    sandbox.Start();
    EXPECT_EQ(AskTime(*grpc), Outcome::Answered);
}

TEST_F(GrpcTest, AServerThatStopsAnsweringFailsTheCallAsALostConnectionOnce)
{
    Sandbox::Server sandbox;
    Grpc::Settings settings{sandbox.RpcAddress()};
    settings.answerWithin = std::chrono::milliseconds(300);
    const Ref<Grpc> grpc = Make<Grpc>(settings, "");

    const auto& method = ::q7system::Q7System::NoAuthGetServerTime;
    sandbox.Inject(method, Sandbox::Fault::Hold());
    EXPECT_EQ(AskTime(*grpc), Outcome::Failed);
    // Told as a lost connection, which is not tried again unasked: the server may still carry the call out. The time
    // to answer runs on the real clock, so a machine that took the core away for longer may end the call before the
    // server has taken it in, or before the server's thread has counted it: either way the call went out once at most.
    EXPECT_EQ(lastFailure, RpcStatusCode::Unavailable);
    EXPECT_LE(sandbox.CallCount(method), 1);

    // The next call goes out on the same channel and is answered, unless it too outlives its time on such a machine.
    sandbox.Release();
    lastDetail.clear();
    if (const Outcome next = AskTime(*grpc); next == Outcome::Failed)
        EXPECT_EQ(lastDetail, "The server did not answer in time.");
    else
        EXPECT_EQ(next, Outcome::Answered);
    EXPECT_LE(sandbox.CallCount(method), 2) << "the lost call was tried again";
}

// A passing status is tried again 1.5 s after each failure, three times at most; any other status fails at once.
TEST_F(GrpcTest, OnlyAPassingStatusIsTriedAgainAndNoMoreThanThreeTimes)
{
    struct Case {
        const char* what;
        Sandbox::Fault fault;
        Outcome outcome;
        int calls;
        RpcStatusCode failure;
        double seconds;
    };
    const Case cases[] = {
        {"lost once", Sandbox::Fault::Status(RpcStatusCode::Unknown), Outcome::Answered, 2, RpcStatusCode::OK, 1.5},
        {"late every time", Sandbox::Fault::Status(RpcStatusCode::DeadlineExceeded).Always(), Outcome::Failed, 4,
         RpcStatusCode::Aborted, 6},
        {"refused", Sandbox::Fault::Status(RpcStatusCode::Unauthenticated), Outcome::Failed, 1,
         RpcStatusCode::Unauthenticated, 0},
    };
    for (const Case& each : cases) {
        Sandbox::Server sandbox;
        const Ref<Grpc> grpc = Make<Grpc>(Grpc::Settings{sandbox.RpcAddress()}, "");
        sandbox.Inject(::q7system::Q7System::NoAuthGetServerTime, each.fault);
        lastFailure = RpcStatusCode::OK;
        const auto held = HoldTheClockWhileAwaiting();
        const double start = Time::Now();
        EXPECT_EQ(AskTime(*grpc), each.outcome) << each.what;
        const double waited = Time::Now() - start;
        EXPECT_EQ(sandbox.CallCount(::q7system::Q7System::NoAuthGetServerTime), each.calls) << each.what;
        EXPECT_EQ(lastFailure, each.failure) << each.what;
        EXPECT_GE(waited, each.seconds - 0.05) << each.what;
        EXPECT_LT(waited, each.seconds + 1) << each.what;
        if (each.failure == RpcStatusCode::Aborted)
            EXPECT_EQ(lastDetail, "MaxRetryCount Over : 3");
    }
}

} // namespace Verant::Pomlet
