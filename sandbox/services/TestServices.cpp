// The services that exist to exercise a connection: one call of each kind, and one of each kind of error.

#include "sandbox/Service.h"
#include "test/bidirectionalstream.client.h"
#include "test/clientstream.client.h"
#include "test/error.client.h"
#include "test/helloworld.client.h"
#include "test/serverstream.client.h"

namespace Sandbox {

namespace {

constexpr const char* GreetingsTopic = "greetings";

::helloworld::HelloReply Greeting(const ::helloworld::HelloRequest& request)
{
    ::helloworld::HelloReply greeting;
    greeting.set_message("Hello " + request.name());
    return greeting;
}

} // namespace

SANDBOX_CALL(::helloworld::Greeter::SayHello)
{
    reply = Greeting(request);
}

SANDBOX_CALL(::helloworld::Greeter::NoAuthSayHello)
{
    reply = Greeting(request);
}

// The two one-way streams make a tiny chat room: whoever listens hears the names that anyone sends, greeted in
// the listener's own language, and hears who stopped listening.
SANDBOX_CALL(::serverstream::ServerStreamTest::SayHello)
{
    call.Send(Greeting(request));
    call.Listen(GreetingsTopic);
    call.OnEnd([name = request.name()](Call& end) {
        ::helloworld::HelloReply farewell;
        farewell.set_message("Goodbye " + name);
        end.Broadcast(GreetingsTopic, farewell);
    });
}

SANDBOX_CALL(::clientstream::ClientStreamTest::SayHello)
{
    reply = Greeting(request);
    ::helloworld::HelloReply name;
    name.set_message("{{やあ|Hi|嗨}} " + request.name());
    call.Broadcast(GreetingsTopic, name);
}

SANDBOX_CALL(::bidirectionalstream::BidirectionalStreamTest::SayHello)
{
    call.Send(Greeting(request));
}

SANDBOX_CALL(::test::ErrorTest::NoAuthSystemError)
{
    throw Refusal::SystemError("A system error, as requested.");
}

SANDBOX_CALL(::test::ErrorTest::NoAuthLogicError)
{
    throw Refusal("LogicError", "A logic error, as requested.");
}

} // namespace Sandbox
