/*
 * Calls a greeting service on a sandbox server through an RpcChannel and checks the status,
 * headers and channel state that result. Faults are injected for the one method that is called,
 * and shape how the server answers it. StatusOf turns the end of a call into a status code, so
 * success and failure compare alike. Each test has its own server and channel, and the TLS test
 * makes a new pair for each certificate it tries.
 */
#include "engine/net/RpcChannel.h"
#include "engine/net/RpcError.h"
#include "sandbox/Server.h"
#include "support/EngineTest.h"
#include "support/SelfSignedCertificate.h"
#include "test/helloworld.client.h"

namespace Engine {
namespace {

using Sandbox::Fault;

constexpr auto& Greet = ::helloworld::Greeter::NoAuthSayHello;

class RpcChannelTest : public EngineTest {
protected:
    // The client is a temporary that is gone on return, while the call goes on through the
    // caller's channel.
    static auto StartGreeting(RpcChannel& channel) { return ::helloworld::GreeterClient(channel).NoAuthSayHello({}); }

    // Awaiting a failed call throws, and the error's code becomes the result. Any other kind of
    // exception passes through and fails the test.
    RpcStatusCode StatusOf(const auto& call)
    {
        try {
            Await(call.Response());
            return RpcStatusCode::OK;
        } catch (const RpcError& error) {
            return error.Code();
        }
    }
};

TEST_F(RpcChannelTest, EachKindOfFailureHasItsStatusAndTheChannelRecovers)
{
    Sandbox::Server sandbox;
    RpcChannel channel({sandbox.RpcAddress()});
    const std::pair<Fault, RpcStatusCode> cases[] = {
        {Fault::Status(RpcStatusCode::DataLoss), RpcStatusCode::DataLoss},
        {Fault::Garble(), RpcStatusCode::Internal},
        {Fault::Status(RpcStatusCode::OK), RpcStatusCode::Internal}, // Success without a reply.
        {Fault::Drop(), RpcStatusCode::Unavailable},
    };
    // A broken connection is made again by a later call; on a busy machine the first call after it may still find
    // the channel reconnecting, so the channel has a few calls to come back.
    const auto recovers = [&] {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (StatusOf(StartGreeting(channel)) == RpcStatusCode::OK)
                return true;
        }
        return false;
    };
    for (const auto& [fault, status] : cases) {
        // Nothing clears the fault afterwards, so recovery relies on the first call having used it
        // up.
        sandbox.Inject(Greet, fault);
        EXPECT_EQ(StatusOf(StartGreeting(channel)), status);
        EXPECT_TRUE(recovers()) << static_cast<int>(status);
    }
}

TEST_F(RpcChannelTest, HeadersTravelBothWaysAndUnprintableOnesAreRefused)
{
    Sandbox::Server sandbox;
    RpcChannel channel({sandbox.RpcAddress()});
    const ::helloworld::HelloRequest request;
    // Starts the call on the channel itself, which lets the test set request headers. The default
    // reply tells the call which message type to read.
    const auto start = [&](const char* token) {
        return channel.Start(
            {Greet, &request, &::helloworld::HelloReply::default_instance(), {{"Authorization", token}}});
    };
    sandbox.Inject(Greet, Fault::Header("q7-notice", "true"));

    const Ref<RpcCall> call = start("Bearer abc");
    // Waiting for the reply makes sure that the server has noted the request and that its headers
    // have arrived before both are checked.
    Await(call->Read());
    EXPECT_EQ(sandbox.Calls().back().header, "Bearer abc");
    EXPECT_THAT(call->ResponseHeaders(), testing::Contains(testing::Pair("q7-notice", "true")));
    // The line break in the value is refused by Start itself, before there is a call that could
    // report a status.
    EXPECT_THROW(start("Bearer \n"), Error);
}

TEST_F(RpcChannelTest, ShutdownCancelsTheCallsUnderWay)
{
    Sandbox::Server sandbox;
    RpcChannel channel({sandbox.RpcAddress()});
    sandbox.Inject(Greet, Fault::Hold());
    const auto call = StartGreeting(channel);
    // Without this wait the shutdown might come before the call had reached the server, and would
    // not test a call under way.
    RunUntil([&] { return sandbox.CallCount(Greet) == 1; });

    channel.Shutdown();
    EXPECT_EQ(StatusOf(call), RpcStatusCode::Cancelled);
    EXPECT_EQ(channel.State(), RpcChannelState::Shutdown);
}

TEST_F(RpcChannelTest, TlsAcceptsOnlyATrustedCertificateForTheRightName)
{
    const SelfSignedCertificate right("IP:127.0.0.1");
    // Has the same name as the right one, so only trust can tell them apart. The next one is the
    // opposite: trusted when it is served, but made out to another host.
    const SelfSignedCertificate impostor("IP:127.0.0.1");
    const SelfSignedCertificate otherName("DNS:other.test");
    // A new server and channel for each case keep a connection accepted earlier from deciding a
    // later one.
    const auto statusWith = [&](const SelfSignedCertificate& served, const std::string& trusted) {
        Sandbox::Server sandbox({.certificate = served.certificate, .privateKey = served.privateKey});
        RpcChannel channel(
            {.address = sandbox.RpcAddress(), .security = RpcSecurity::Tls, .rootCertificates = trusted});
        return StatusOf(StartGreeting(channel));
    };

    EXPECT_EQ(statusWith(right, right.certificate), RpcStatusCode::OK);
    EXPECT_EQ(statusWith(impostor, right.certificate), RpcStatusCode::Unavailable);
    EXPECT_EQ(statusWith(otherName, otherName.certificate), RpcStatusCode::Unavailable);
    // Giving no root certificate does not turn the check off.
    EXPECT_EQ(statusWith(right, ""), RpcStatusCode::Unavailable);
}

} // namespace
} // namespace Engine
