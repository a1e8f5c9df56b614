/*
 * Runs a sandbox server inside the test's own process and speaks to it as a game would, through
 * the generated RPC clients and, for pictures and uploads, plain HTTP. A test on the fixture calls
 * Start before its first request, which makes the server and attaches the shared invoker to its
 * address; SignUp then leaves a new player's token on that invoker, and later calls go out under
 * it. Where the wire does not reach, tests move the server's clock or edit its state directly.
 * Refusals come back as values through ErrorOf, so that their codes and texts can be compared. The
 * language test at the end needs no server.
 */
#include "account/account.client.h"
#include "app/network/GrpcClientException.h"
#include "app/network/Q7Interceptor.h"
#include "engine/core/Files.h"
#include "engine/net/Fetch.h"
#include "engine/net/RpcError.h"
#include "pushnotification/pushnotification.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Refusal.h"
#include "sandbox/frame/Texts.h"
#include "sandbox/state/account.pb.h"
#include "support/EngineTest.h"
#include "support/game/SignUp.h"
#include "test/bidirectionalstream.client.h"
#include "test/clientstream.client.h"
#include "test/serverstream.client.h"
#include "upload/imageupload/imageupload.client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Verant::Pomlet {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The order of the fields matters: the client is built on the invoker, so it comes after it, and
// at the end both go before the server that they speak to.
class SandboxTest : public EngineTest {
protected:
    // Called again in the same test, this replaces the server: emplace destroys the old one before
    // it builds the new, so the second can open the same database file. The invoker is attached
    // anew, as the new server has an address of its own.
    void Start(Sandbox::Options options = {})
    {
        sandbox.emplace(std::move(options));
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox->RpcAddress()}));
    }

    // Waits for the call's one response; a call that the server refuses throws RpcError from here.
    auto Reply(const auto& call) { return Await(call.Response()); }

    // A call that succeeds yields an exception made up here with the message code "none", so a
    // test can expect "none" from StatusMessage() to say that nothing was refused. Only an
    // RpcError is turned into a value; anything else still fails the test.
    GrpcClientException ErrorOf(const auto& call)
    {
        try {
            Reply(call);
            return GrpcClientException({.messageCode = "none"});
        } catch (const RpcError& error) {
            return GrpcClientException(error);
        }
    }

    // Each call makes another player and puts their token on the invoker in place of the last one.
    // The earlier player's token stays good, which lets a test hand it to a second interceptor.
    Ref<::account::SignInReply> SignUp() { return SignUpAnew(*this, invoker); }

    /// A sample world of the test's own, with one file in it.
    Sandbox::Options WorldWith(const std::string& name, const std::string& text)
    {
        // Every call writes into the same temporary folder, so files of several calls add up to
        // one world and the options of the last call serve them all.
        Files::Write(TemporaryFolder() / name, text);
        return {.worldFolder = TemporaryFolder()};
    }

    // Empty until Start; a test may also reset it to have the server gone before it looks at the
    // database file.
    std::optional<Sandbox::Server> sandbox;
    Q7Interceptor invoker{RpcLogging::Off};
    ::account::AccountClient accounts{invoker};
};

TEST_F(SandboxTest, OnlyALiveAccessTokenOpensTheDoor)
{
    Start();
    // No token has been set yet.
    EXPECT_EQ(ErrorOf(accounts.GetAccount({})).StatusCode(), 401);
    const auto session = SignUp();
    EXPECT_EQ(ErrorOf(accounts.GetAccount({})).StatusMessage(), "none");

    // The server's clock is moved rather than waited for; 61 minutes are more than an access token
    // lives.
    sandbox->AdvanceClock(61min);
    EXPECT_EQ(ErrorOf(accounts.GetAccount({})).StatusMessage(), "AccessTokenError");
    // The refresh token is still alive, as the renewal below proves, yet it does not pass for an
    // access token.
    invoker.SetAccessToken(session->refresh_token());
    EXPECT_EQ(ErrorOf(accounts.GetAccount({})).StatusMessage(), "AccessTokenError");

    ::account::RefreshTokenRequest renewal;
    // The same request is sent twice below: a refresh token outlives both its first use and the
    // sign-out.
    renewal.set_refresh_token(session->refresh_token());
    // A token that its player gave up ends there, and the next one the refresh gives still opens the door.
    invoker.SetAccessToken(Reply(accounts.NoAuthRefreshAccessToken(renewal))->access_token());
    Reply(accounts.SignOut({}));
    EXPECT_EQ(ErrorOf(accounts.GetAccount({})).StatusMessage(), "AccessTokenError");
    invoker.SetAccessToken(Reply(accounts.NoAuthRefreshAccessToken(renewal))->access_token());
    EXPECT_EQ(ErrorOf(accounts.GetAccount({})).StatusMessage(), "none");
    // Leaving the app ends the token that opened the door just before.
    Reply(accounts.SecedeFromApp({}));
    EXPECT_EQ(ErrorOf(accounts.GetAccount({})).StatusMessage(), "AccessTokenError");
    // The token is dead by now, yet the answer is 501 and not 401: a method that is not offered
    // says so whatever the token.
    EXPECT_EQ(ErrorOf(::pushnotification::PushNotificationClient(invoker).SendPush({})).StatusCode(), 501);
}

// Ending a token ends what was opened with it, a stream of every kind, at once: one that listens ends as
// unauthenticated and hears nothing more, and one that waits for requests is cut off; its end is told as any stream's
// end is, and the streams of another player's token go on.
TEST_F(SandboxTest, ASignOutEndsEveryStreamOpenedWithItsToken)
{
    Start();
    SignUp();
    // A second player on a channel and token of their own, whom the first player's sign-out must
    // not touch.
    Q7Interceptor other{RpcLogging::Off};
    other.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox->RpcAddress()}));
    SignUpAnew(*this, other);
    const auto Hello = [](std::string name) {
        ::helloworld::HelloRequest request;
        request.set_name(std::move(name));
        return request;
    };
    const auto listening = ::serverstream::ServerStreamTestClient(invoker).SayHello(Hello("Pom"));
    // Waiting for the greeting makes sure that the stream is listening before anyone speaks; a
    // name sent earlier could be missed.
    ASSERT_EQ(Await(listening.Next())->message(), "Hello Pom");
    const auto othersListening = ::serverstream::ServerStreamTestClient(other).SayHello(Hello("Mimi"));
    ASSERT_EQ(Await(othersListening.Next())->message(), "Hello Mimi");
    const auto speaking = ::clientstream::ClientStreamTestClient(invoker).SayHello();
    Await(speaking.Write(Hello("before")));
    // Both listeners' messages are taken here, so that the next one each of them reads is what the
    // sign-out brings.
    ASSERT_EQ(Await(listening.Next())->message(), "Hi before");
    ASSERT_EQ(Await(othersListening.Next())->message(), "Hi before");
    const auto both = ::bidirectionalstream::BidirectionalStreamTestClient(invoker).SayHello();
    Await(both.Write(Hello("Duo")));
    ASSERT_EQ(Await(both.Next())->message(), "Hello Duo");

    Reply(accounts.SignOut({}));
    try {
        // Had the stream gone on, Next would return a message and the failure below it would be
        // recorded.
        Await(listening.Next());
        ADD_FAILURE() << "the listening stream goes on";
    } catch (const RpcError& error) {
        EXPECT_EQ(error.Code(), RpcStatusCode::Unauthenticated);
    }
    EXPECT_THROW(Await(speaking.Response()), RpcError) << "the stream of requests goes on";
    EXPECT_THROW(Await(both.Next()), RpcError) << "the stream both ways goes on";

    // Messages arrive in order, so this and "Hi after" below also show that the stream both ways,
    // with its "Duo", is not told to those who listen.
    EXPECT_EQ(Await(othersListening.Next())->message(), "Goodbye Pom") << "told as any stream's end";
    const auto othersSpeaking = ::clientstream::ClientStreamTestClient(other).SayHello();
    Await(othersSpeaking.Write(Hello("after")));
    EXPECT_EQ(Await(othersListening.Next())->message(), "Hi after");
    Await(othersSpeaking.CompleteRequests());
    Await(othersSpeaking.Response());
    othersListening.call->Cancel();
}

TEST_F(SandboxTest, AccountsSurviveARestartAndPasswordsAreNotStored)
{
    const auto database = TemporaryFolder() / "state.sqlite";
    Start({.database = database});
    const std::string mycode = SignUp()->mycode();
    ::account::LinkRequest link;
    link.set_login_id("pomlet-fan");
    // The server keeps the rule of the game's fields: printable ASCII without spaces, six at least.
    for (const auto& [id, password] :
         std::initializer_list<std::pair<const char*, const char*>>{{"pomlet fan", "correct-horse"},
                                                                    {"pomlet-fan", "correct\thorse"},
                                                                    {"ポムレットfan", "correct-horse"},
                                                                    {"pomlet-fan", "パスワード1"},
                                                                    {"pomlet-fan", "horse"}}) {
        // Each pair breaks the rule in one place: a space, a tab, a Japanese id, a Japanese
        // password, and "horse", which has five letters. "パスワード1" has six characters, so it is
        // refused for its script and not for its length.
        link.set_login_id(id);
        link.set_password(password);
        EXPECT_EQ(ErrorOf(accounts.LinkAccount(link)).Message(), "Please enter at least 6 letters or digits.") << id;
    }
    // None of the refused attempts left its id on the account.
    EXPECT_EQ(Reply(accounts.GetAccount({}))->login_id(), "");
    link.set_login_id("pomlet-fan");
    link.set_password("correct-horse");
    Reply(accounts.LinkAccount(link));

    // The second server starts from the file alone, as the first is destroyed before it opens.
    Start({.database = database});
    ::account::SignInRequest request;
    request.set_login_id("pomlet-fan");
    request.set_password("wrong-horse");
    // Nobody is signed in by a wrong password, so the request itself says which language the
    // refusal speaks.
    request.set_lang("ja");
    EXPECT_EQ(ErrorOf(accounts.NoAuthSignIn(request)).Message(), "IDまたはパスワードが違います");
    request.set_password("correct-horse");
    EXPECT_EQ(Reply(accounts.NoAuthSignIn(request))->mycode(), mycode);

    // The server goes first, so that the file's bytes are read when it no longer works on them.
    sandbox.reset();
    EXPECT_FALSE(Files::Read(database).find("correct-horse") != std::string::npos);
}

TEST_F(SandboxTest, AnUploadIsServedWithAnEntityTag)
{
    Start();
    SignUp();
    const ::imageupload::ImageUploadClient uploads(invoker);
    const auto address = Reply(uploads.GetPresignedURL({}));
    ::imageupload::UploadCompleteParam complete;
    complete.set_validate_hash(address->validate_hash());
    // The address was given but no picture has been put there, so there is nothing to complete.
    EXPECT_EQ(ErrorOf(uploads.UploadComplete(complete)).StatusCode(), 400);

    const HttpRequest put{address->presigned_url(), HttpMethod::Put, {{"Content-Type", "image/png"}}, "picture"};
    EXPECT_EQ(Await(Fetch(put)).status, 200);
    const std::string url = Reply(uploads.UploadComplete(complete))->save_path();
    // Completing the upload closes its address: the same request that gave 200 is now refused.
    EXPECT_EQ(Await(Fetch(put)).status, 403);

    const HttpResponse image = Await(Fetch({url}));
    EXPECT_EQ(image.body, "picture");
    // Sending back the tag that the picture came with gets 304, so a client may keep its copy.
    EXPECT_EQ(Await(Fetch({.url = url, .headers = {{"If-None-Match", image.Header("ETag").value()}}})).status, 304);
    // The escapes decode to "../settings/wakeup.txtpb", a path that leads out of the images
    // folder; it must not be served even though it is written so that no plain "../" shows.
    EXPECT_EQ(Await(Fetch({sandbox->WebUrl("images/%2e%2e%2fsettings/wakeup.txtpb")})).status, 404);
}

TEST_F(SandboxTest, ABroadcastSpeaksEachListenersLanguageAndAStreamThatEndsSaysSo)
{
    Start();
    Q7Interceptor japanese{RpcLogging::Off};
    Q7Interceptor english{RpcLogging::Off};
    // The invoker signs up a new player on each pass and the reader takes that token over. After
    // the loop the invoker still holds the second player's, so the English reader's player is the
    // one who speaks below.
    for (auto [reader, language] : {std::pair{&japanese, "ja"}, {&english, "en"}}) {
        reader->Attach(Make<RpcChannel>(RpcChannelSettings{sandbox->RpcAddress()}));
        const auto session = SignUp();
        reader->SetAccessToken(session->access_token());
        // The language is set in the state before the reader opens a stream.
        sandbox->Edit(
            [&](Sandbox::Context& context) { Sandbox::Player(context, session->mid()).Account().set_lang(language); });
    }
    const auto Hello = [](std::string name) {
        ::helloworld::HelloRequest request;
        request.set_name(std::move(name));
        return request;
    };
    const auto japaneseStream = ::serverstream::ServerStreamTestClient(japanese).SayHello(Hello("ポム"));
    const auto englishStream = ::serverstream::ServerStreamTestClient(english).SayHello(Hello("Pom"));
    EXPECT_EQ(Await(japaneseStream.Next())->message(), "Hello ポム");
    EXPECT_EQ(Await(englishStream.Next())->message(), "Hello Pom");

    const auto speaking = ::clientstream::ClientStreamTestClient(invoker).SayHello();
    // The name has the very form in which the server writes its own texts in three languages, to
    // show that a player's words are not taken for one.
    Await(speaking.Write(Hello("{{みんな|everyone|大家}}")));
    // The server's own words speak each listener's language; what a player wrote stays as typed.
    EXPECT_EQ(Await(japaneseStream.Next())->message(), "やあ {{みんな|everyone|大家}}");
    EXPECT_EQ(Await(englishStream.Next())->message(), "Hi {{みんな|everyone|大家}}");

    japaneseStream.call->Cancel();
    // The server remembers the name that the stream was opened with and tells it to those who
    // still listen.
    EXPECT_EQ(Await(englishStream.Next())->message(), "Goodbye ポム");
    Await(speaking.CompleteRequests());
    Await(speaking.Response());
}

TEST_F(SandboxTest, NamesSentBackToBackAllReachEveryListenerInTheirOrder)
{
    Start();
    // Two listeners, as a player holds a bounded number of streams.
    Q7Interceptor listeners[2]{Q7Interceptor{RpcLogging::Off}, Q7Interceptor{RpcLogging::Off}};
    for (Q7Interceptor& listener : listeners) {
        listener.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox->RpcAddress()}));
        listener.SetAccessToken(SignUp()->access_token());
    }
    ::helloworld::HelloRequest hello;
    hello.set_name("Pom");
    // Enough streams that a name's writes are shared out among several threads.
    constexpr int Listeners = 12;
    std::vector<ServerStreamingCall<::helloworld::HelloReply>> listening;
    for (int stream = 0; stream < Listeners; ++stream) {
        // The streams alternate between the two players, six for each.
        listening.push_back(::serverstream::ServerStreamTestClient(listeners[stream % 2]).SayHello(hello));
        EXPECT_EQ(Await(listening.back().Next())->message(), "Hello Pom");
    }

    // Each name reaches a stream while the one before may still be on its way: none may be left waiting for a later
    // one to start its write.
    constexpr int Names = 300;
    const auto speaking = ::clientstream::ClientStreamTestClient(invoker).SayHello();
    std::vector<Task<>> writes;
    for (int name = 0; name < Names; ++name) {
        hello.set_name(std::to_string(name));
        // The writes are gathered and not awaited, so that names follow one another without
        // waiting for an answer; they are awaited only after the listeners have read everything.
        writes.push_back(speaking.Write(hello));
    }
    // All 12 streams must give name 0, then all name 1, and so on to 299: a name that is lost,
    // doubled or out of place fails at once, and one left waiting would hold up the read.
    for (int name = 0; name < Names; ++name)
        for (const auto& stream : listening)
            ASSERT_EQ(Await(stream.Next())->message(), "Hi " + std::to_string(name));
    for (const Task<>& write : writes)
        Await(write);
    Await(speaking.CompleteRequests());
    Await(speaking.Response());
    for (const auto& stream : listening)
        stream.call->Cancel();
}

TEST_F(SandboxTest, StateStartsFromTheWorldAndAFailedEditIsUndone)
{
    const std::string header = "# proto-message: account.WakeupReply\n";
    // Two files of one message type in a folder are merged into one state, as the expected text
    // with both fields shows.
    WorldWith("new-player/a.txtpb", header + "server_time: 1");
    WorldWith("new-player/b.txtpb", header + "current_version: 'b'");
    WorldWith("neighbours/mimi/state.txtpb", header + "server_time: 2");
    Start(WorldWith("neighbours/mimi/account.txtpb", "# proto-message: stored.Account\nmycode: 'MIMI'"));
    SignUp();

    // The state is changed before the refusal is thrown, so there is something to undo.
    const auto clearAndFail = [](Sandbox::Player player) {
        player.State<::account::WakeupReply>().Clear();
        Sandbox::Require(false);
    };
    EXPECT_THROW(sandbox->EditPlayer(clearAndFail), Sandbox::Refusal);
    EXPECT_EQ(sandbox->State<::account::WakeupReply>().ShortDebugString(), R"(server_time: 1 current_version: "b")");
    sandbox->Edit([](Sandbox::Context& context) {
        // The neighbour is found by the code in its account file, and its state comes from its own
        // folder: 2, not the new player's 1.
        EXPECT_EQ(context.PlayerByMycode("MIMI").State<::account::WakeupReply>().ShortDebugString(), "server_time: 2");
    });

    // Emptied is not the same as never touched.
    sandbox->EditPlayer([](Sandbox::Player player) { player.State<::account::WakeupReply>().Clear(); });
    // Were an emptied state taken for an untouched one, the world's file would fill it again and
    // this would read 1.
    EXPECT_EQ(sandbox->State<::account::WakeupReply>().server_time(), 0);
}

TEST_F(SandboxTest, TheSampleWorldParsesAndAMistakeNamesItsLine)
{
    Start();
    sandbox->ValidateWorld();

    Start(WorldWith("masters/bad.txtpb", "# proto-message: account.WakeupReply\n\nno_such_field: 1"));
    EXPECT_THAT([&] { sandbox->ValidateWorld(); }, ThrowsMessage<std::runtime_error>(HasSubstr("bad.txtpb:3:")));
}

TEST_F(SandboxTest, ATakenPortIsReported)
{
    Start();
    const int port = std::stoi(sandbox->RpcAddress().substr(std::string("127.0.0.1:").size()));
    // The port held by the first server's RPC side is asked for once as an RPC port and once as a
    // web port, since either must be reported.
    for (const auto& options : {Sandbox::Options{.rpcPort = port}, Sandbox::Options{.webPort = port}})
        EXPECT_THAT([&] { Sandbox::Server second(options); }, ThrowsMessage<std::runtime_error>(HasSubstr("taken")));
}

// Down, the servers keep their ports: the system would give a free port to the next program that asks for any, and
// the clients know the servers there.
TEST_F(SandboxTest, ServersThatAreDownKeepTheirPortsAndRefuseConnectionsUntilTheyComeBack)
{
    Start();
    SignUp();
    const auto portOf = [](std::string_view address) {
        return std::stoi(std::string(address.substr(address.rfind(':') + 1)));
    };
    const std::string web = sandbox->WebUrl();
    // The ports are noted before the stop, and the web address loses its last character, the slash
    // after the port.
    const std::vector<int> ports{portOf(sandbox->RpcAddress()), portOf(web.substr(0, web.size() - 1))};
    sandbox->Stop();
    for (const int port : ports) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int other = socket(AF_INET, SOCK_STREAM, 0);
        // A bind that fails shows that the port is still held, and the connect that fails below
        // shows that nobody accepts on it: both are needed, as a port given up would refuse
        // connections too.
        EXPECT_NE(bind(other, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << port << " given away";
        close(other);
        const int client = socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_NE(connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
            << port << " answers while down";
        close(client);
    }
    // This starts the same server again, not a new one through the fixture's Start, so the invoker
    // keeps its old channel and the sign-up passes only if the server is back at its old address.
    sandbox->Start();
    EXPECT_NO_THROW(SignUp());
}

// A text holds its Japanese, English and Chinese forms in that order. A language that is none of
// these, such as "fr", gets the English one.
TEST(SandboxTexts, RepliesSpeakTheReadersLanguage)
{
    EXPECT_EQ(Sandbox::InLanguage("{{あ|a|阿}}", "ja"), "あ");
    EXPECT_EQ(Sandbox::InLanguage("{{あ|a|阿}}", "zh-TW"), "阿");
    EXPECT_EQ(Sandbox::InLanguage("{{あ|a|阿}}", "fr"), "a");
    // Braces without the three parts are no such text and stay as they are.
    EXPECT_EQ(Sandbox::InLanguage("{{typed by a player}}", "en"), "{{typed by a player}}");
    // Texts inside a longer one, such as the values of a JSON object, each speak it too.
    EXPECT_EQ(Sandbox::InLanguage(R"({"a": "{{あ|a|阿}}", "b": ["{{い|i|伊}}"]})", "en"), R"({"a": "a", "b": ["i"]})");
    // The plain braces must not swallow what follows: "{{x}}" ends at its own closing pair, and
    // the text after it is still found.
    EXPECT_EQ(Sandbox::InLanguage("{{x}} and {{あ|a|阿}}", "ja"), "{{x}} and あ");
}

} // namespace
} // namespace Verant::Pomlet
