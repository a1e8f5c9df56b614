#include "account/account.client.h"
#include "app/network/Q7Interceptor.h"
#include "app/network/RequestKey.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/net/RpcError.h"
#include "sandbox/SandboxProgram.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Messages.h"
#include "sandbox/frame/Secrets.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/answer.pb.h"
#include "sandbox/state/player.pb.h"
#include "store/store.client.h"
#include "support/EngineTest.h"
#include "support/game/SignUp.h"
#include "wishlist/wishlist.client.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

namespace Verant::Pomlet {
namespace {

using namespace std::chrono_literals;

constexpr int ApplePrice = 30;

/// A player who buys apples from the food shop, each purchase under the request key it is given.
class RequestKeysTest : public EngineTest {
protected:
    struct Buyer {
        Q7Interceptor invoker{RpcLogging::Off};
        Ref<RpcChannel> channel;
        std::uint64_t mid = 0;
        std::string accessToken;
    };

    void SignUp(Buyer& buyer) { SignUp(buyer, sandbox.RpcAddress()); }

    void SignUp(Buyer& buyer, const std::string& address)
    {
        buyer.channel = Make<RpcChannel>(RpcChannelSettings{address});
        buyer.invoker.Attach(buyer.channel);
        const auto session = SignUpAnew(*this, buyer.invoker);
        buyer.mid = session->mid();
        buyer.accessToken = session->access_token();
    }

    /// Waits, as the game does before it tries a call again, for a channel whose connection broke to be connecting
    /// again: until then gRPC refuses a new call at once as unavailable.
    static void Reconnected(Buyer& buyer)
    {
        if (buyer.channel->State() != RpcChannelState::TransientFailure)
            return;
        buyer.channel->Reconnect();
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (buyer.channel->State() == RpcChannelState::TransientFailure &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
    }

    /// What `BuyAnApple` gives for a call that could not reach the server.
    static inline const std::string UnavailableStatus =
        Format("failed with {0}", static_cast<int>(RpcStatusCode::Unavailable));

    /// The purchase's number, or the status that it failed with.
    std::string BuyAnApple(Buyer& buyer, const std::string& key, int count = 1)
    {
        ::store::StoreBuyRequest request;
        (*request.mutable_product_id_to_qty_map())["feed-apple"] = count;
        request.set_total_price(count * ApplePrice);
        RequestKeyStamp stamp(buyer.invoker, key);
        try {
            return Await(::store::StoreClient(stamp).Buy(request).Response())->use_seq();
        } catch (const RpcError& failure) {
            return Format("failed with {0}", static_cast<int>(failure.Code()));
        }
    }

    /// The same purchase again, as the game repeats it once its channel is up again. A channel that had not yet seen
    /// its connection drop sends the repeat on the broken one, which never reaches the server ("unavailable"), and the
    /// game repeats it again, under the same key.
    std::string BuyAgain(Buyer& buyer, const std::string& key, int count = 1)
    {
        std::string repeat = UnavailableStatus;
        for (int attempt = 0; attempt < 5 && repeat == UnavailableStatus; ++attempt) {
            Reconnected(buyer);
            repeat = BuyAnApple(buyer, key, count);
        }
        return repeat;
    }

    /// How many dd the buyer has spent.
    std::int64_t Spent(const Buyer& buyer) { return Spent(sandbox, buyer); }

    static std::int64_t Spent(Sandbox::Server& server, const Buyer& buyer)
    {
        std::int64_t left = 0;
        server.Edit([&](Sandbox::Context& context) {
            left = Sandbox::Player(context, buyer.mid).State<stored::Wallet>().free_dd();
        });
        return StartingDd - left;
    }

    static constexpr std::int64_t StartingDd = 500;
    const std::filesystem::path database = TemporaryFolder() / "state.sqlite";
    Sandbox::Server sandbox{{.database = database}};
    Buyer buyer;
};

TEST_F(RequestKeysTest, ARepeatUnderItsKeyGetsTheFirstAnswerForTenMinutesOfTheCallersOwn)
{
    SignUp(buyer);
    const std::string key = NewRequestKey();
    const std::string first = BuyAnApple(buyer, key);
    EXPECT_EQ(BuyAnApple(buyer, key), first);
    EXPECT_EQ(Spent(buyer), ApplePrice);

    // Another act has another key; a call without one is carried out every time.
    EXPECT_NE(BuyAnApple(buyer, NewRequestKey()), first);
    BuyAnApple(buyer, "");
    BuyAnApple(buyer, "");
    EXPECT_EQ(Spent(buyer), 4 * ApplePrice);

    // The server keeps its answers while it is taken down and brought up again.
    sandbox.Stop();
    sandbox.Start();
    EXPECT_EQ(BuyAnApple(buyer, key), first);

    // A key is the caller's own: another player's call under it is that player's.
    Buyer other;
    SignUp(other);
    EXPECT_NE(BuyAnApple(other, key), first);
    EXPECT_EQ(Spent(other), ApplePrice);

    sandbox.AdvanceClock(9min);
    EXPECT_EQ(BuyAnApple(buyer, key), first);
    sandbox.AdvanceClock(1min + 1s);
    EXPECT_NE(BuyAnApple(buyer, key), first);
    EXPECT_EQ(Spent(buyer), 5 * ApplePrice);
}

TEST_F(RequestKeysTest, AnAnswerLostAfterTheCallWasCarriedOutIsGivenAgainToItsRepeat)
{
    SignUp(buyer);
    for (const auto& lost :
         {Sandbox::Fault::Status(RpcStatusCode::Unknown).AfterHandling(), Sandbox::Fault::Drop().AfterHandling()}) {
        const std::int64_t spentBefore = Spent(buyer);
        sandbox.Inject(::store::Store::Buy, lost);
        const std::string key = NewRequestKey();
        EXPECT_THAT(BuyAnApple(buyer, key), testing::StartsWith("failed"));
        EXPECT_EQ(Spent(buyer), spentBefore + ApplePrice);

        EXPECT_THAT(BuyAgain(buyer, key), testing::Not(testing::StartsWith("failed")));
        EXPECT_EQ(Spent(buyer), spentBefore + ApplePrice);
    }
    // A call that failed before it was carried out changed nothing, so its repeat is carried out.
    sandbox.Inject(::store::Store::Buy, Sandbox::Fault::Status(RpcStatusCode::Unknown));
    const std::string key = NewRequestKey();
    EXPECT_THAT(BuyAnApple(buyer, key), testing::StartsWith("failed"));
    EXPECT_THAT(BuyAnApple(buyer, key), testing::Not(testing::StartsWith("failed")));
    EXPECT_EQ(Spent(buyer), 3 * ApplePrice);
}

TEST_F(RequestKeysTest, AKeyReusedOnAnotherCallOrWithAnotherRequestIsRefusedAndNeverGivenAnotherCallsAnswer)
{
    SignUp(buyer);
    const std::string key = NewRequestKey();
    const std::string first = BuyAnApple(buyer, key);
    const auto invalid = Format("failed with {0}", static_cast<int>(RpcStatusCode::InvalidArgument));

    EXPECT_EQ(BuyAnApple(buyer, key, 2), invalid) << "the same call with another request";
    RequestKeyStamp stamp(buyer.invoker, key);
    ::wishlist::ItemActionRequest wish;
    wish.set_item_id("8000-1-001-FO");
    try {
        Await(::wishlist::WishListClient(stamp).Regist(wish).Response());
        ADD_FAILURE() << "another call under the key was answered";
    } catch (const RpcError& failure) {
        EXPECT_EQ(failure.Code(), RpcStatusCode::InvalidArgument);
        EXPECT_THAT(failure.Detail(), testing::HasSubstr("RequestKeyReused"));
    }
    EXPECT_EQ(Spent(buyer), ApplePrice) << "nothing was carried out under the reused key";
    EXPECT_EQ(sandbox.State<stored::Lists>().wishes_size(), 0);
    EXPECT_EQ(BuyAnApple(buyer, key), first) << "the call that the key belongs to still gets its answer";
}

// A server killed after it answered, whose answer the client lost, and started again on its store: the repeat gets
// the first answer and is charged once, for as long as the answer is kept on the server's clock. A save that fails
// keeps neither the purchase nor its answer, so the repeat is carried out.
TEST_F(RequestKeysTest, AnAnswerOutlivesAKillOfTheServerWithWhatItsCallChangedAndNothingWithoutIt)
{
    SignUp(buyer);
    const std::string key = NewRequestKey();
    sandbox.Inject(::store::Store::Buy, Sandbox::Fault::Drop().AfterHandling());
    EXPECT_THAT(BuyAnApple(buyer, key), testing::StartsWith("failed"));
    sandbox.EditPlayer([&](Sandbox::Player) {}); // The call is through once the server has served it.
    sandbox.Restart();
    const std::string first = BuyAgain(buyer, key);
    EXPECT_THAT(first, testing::Not(testing::StartsWith("failed")));
    EXPECT_EQ(Spent(buyer), ApplePrice);
    sandbox.Restart();
    EXPECT_EQ(BuyAgain(buyer, key), first);
    EXPECT_EQ(BuyAnApple(buyer, key, 2), Format("failed with {0}", static_cast<int>(RpcStatusCode::InvalidArgument)))
        << "the key is still the purchase's";
    EXPECT_EQ(Spent(buyer), ApplePrice);

    sandbox.AdvanceClock(10min + 1s);
    sandbox.Restart();
    EXPECT_NE(BuyAgain(buyer, key), first) << "an answer kept ten minutes has gone";
    EXPECT_EQ(Spent(buyer), 2 * ApplePrice);

    const std::string failing = NewRequestKey();
    sandbox.FailWrites();
    EXPECT_EQ(BuyAnApple(buyer, failing), Format("failed with {0}", static_cast<int>(RpcStatusCode::Internal)));
    sandbox.Restart();
    EXPECT_EQ(Spent(buyer), 2 * ApplePrice);
    const std::string carriedOut = BuyAgain(buyer, failing);
    EXPECT_THAT(carriedOut, testing::Not(testing::StartsWith("failed")));
    EXPECT_EQ(BuyAnApple(buyer, failing), carriedOut);
    EXPECT_EQ(Spent(buyer), 3 * ApplePrice);
}

// The same with the sandbox's own program killed outright after it answered, and started again on its store.
TEST_F(RequestKeysTest, AnAnswerOutlivesAKillOfTheSandboxsProgram)
{
    const auto store = TemporaryFolder() / "killed" / "state.sqlite";
    std::filesystem::create_directories(store.parent_path());
    const std::string key = NewRequestKey();
    std::string first;
    {
        SandboxProgram killed(store);
        SignUp(buyer, killed.RpcAddress());
        first = BuyAnApple(buyer, key);
        ASSERT_THAT(first, testing::Not(testing::StartsWith("failed")));
    }
    SandboxProgram again(store);
    Buyer device;
    device.channel = Make<RpcChannel>(RpcChannelSettings{again.RpcAddress()});
    device.invoker.Attach(device.channel);
    device.invoker.SetAccessToken(buyer.accessToken);
    device.mid = buyer.mid;
    EXPECT_EQ(BuyAnApple(device, key), first);
    again.Kill();
    Sandbox::Server reader({.database = store});
    EXPECT_EQ(Spent(reader, device), ApplePrice);
}

// The store never holds a token or a uid that an answer gave. A sign-up repeated after a kill is answered whole, its
// uid read again from the account, and opens no second account; a sign-in, whose tokens nothing stored gives again,
// is answered from memory until the kill and refused after it, and never signs in twice.
TEST_F(RequestKeysTest, AnAnswerWithASecretIsStoredWithoutItAndARepeatAfterAKillIsAnsweredWholeOrRefused)
{
    Buyer device;
    device.channel = Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()});
    device.invoker.Attach(device.channel);
    const std::string signUpKey = NewRequestKey();
    const std::string signInKey = NewRequestKey();
    const auto signUp = [&] {
        RequestKeyStamp stamp(device.invoker, signUpKey);
        return Await(::account::AccountClient(stamp).NoAuthSignUp({}).Response());
    };
    ::account::SignInRequest request;
    const auto signIn = [&] {
        RequestKeyStamp stamp(device.invoker, signInKey);
        return Await(::account::AccountClient(stamp).NoAuthSignIn(request).Response());
    };
    const auto signedInAt = [&] { return sandbox.State<stored::Account>().signed_in_at(); };
    const auto accounts = [&] {
        std::size_t count = 0;
        sandbox.Edit([&](Sandbox::Context& context) { count = context.Players().size(); });
        return count;
    };

    const auto account = signUp();
    request.set_uid(account->uid());
    const auto session = signIn();
    const std::int64_t firstSignIn = signedInAt();
    const std::size_t opened = accounts();
    sandbox.AdvanceClock(1min);
    EXPECT_EQ(signIn()->access_token(), session->access_token()) << "memory holds the answer";

    sandbox.Restart();
    Reconnected(device);
    std::optional<Ref<::account::SignUpReply>> again;
    for (int attempt = 0; attempt < 5 && !again; ++attempt) {
        try {
            again = signUp();
        } catch (const RpcError& failure) {
            ASSERT_EQ(failure.Code(), RpcStatusCode::Unavailable);
            Reconnected(device);
        }
    }
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)->uid(), account->uid());
    EXPECT_EQ((*again)->mid(), account->mid());
    EXPECT_EQ((*again)->mycode(), account->mycode());
    EXPECT_EQ(accounts(), opened);
    try {
        signIn();
        ADD_FAILURE() << "a sign-in was answered after the kill";
    } catch (const RpcError& failure) {
        EXPECT_EQ(failure.Code(), RpcStatusCode::FailedPrecondition);
        const auto detail = nlohmann::json::parse(failure.Detail());
        EXPECT_EQ(detail["messageCode"], "RequestAnswerGone");
        EXPECT_EQ(detail["statusCode"], 400);
        EXPECT_EQ(detail["message"], "The server can no longer give the answer to this. Please try again.");
    }
    EXPECT_EQ(signedInAt(), firstSignIn) << "the sign-in was not carried out again";

    sandbox.Restart(); // Which writes what the store held back into its file.
    std::string stored = Files::Read(database);
    if (std::filesystem::exists(database.string() + "-wal"))
        stored += Files::Read(database.string() + "-wal");
    for (const std::string& secret : {session->access_token(), session->refresh_token()})
        EXPECT_EQ(stored.find(secret), std::string::npos);
}

// Whoever reads the store tests a guess of a password that a keyed call carried, an account's takeover or its link, no
// faster than a guess of the account's own: the repeat is told from another request by the accounts' slow salted hash
// alone, and a repeat with another password under the key is refused, never given the first answer's tokens.
TEST_F(RequestKeysTest, APasswordThatAKeyedCallCarriedIsTestedFromTheStoreNoFasterThanAnAccountsOwn)
{
    const std::string password = "correct-horse";
    const std::string guess = "wrong-horse";
    SignUp(buyer);
    ::account::LinkRequest link;
    link.set_login_id("pomlet-fan");
    const std::string linkKey = NewRequestKey();
    const auto linkWith = [&](const std::string& secret) {
        link.set_password(secret);
        RequestKeyStamp stamp(buyer.invoker, linkKey);
        return Await(::account::AccountClient(stamp).LinkAccount(link).Response());
    };
    Buyer device;
    device.channel = Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()});
    device.invoker.Attach(device.channel);
    ::account::SignInRequest takeover;
    takeover.set_login_id("pomlet-fan");
    takeover.set_lang("en");
    const std::string signInKey = NewRequestKey();
    const auto signInWith = [&](const std::string& secret) {
        takeover.set_password(secret);
        RequestKeyStamp stamp(device.invoker, signInKey);
        return Await(::account::AccountClient(stamp).NoAuthSignIn(takeover).Response());
    };
    const auto refusalOf = [](const auto& call) {
        try {
            call();
            return std::string("answered");
        } catch (const RpcError& failure) {
            return nlohmann::json::parse(failure.Detail())["messageCode"].get<std::string>();
        }
    };

    linkWith(password);
    EXPECT_EQ(refusalOf([&] { linkWith(password); }), "answered") << "the repeat gets the first answer";
    EXPECT_EQ(refusalOf([&] { linkWith(guess); }), "RequestKeyReused");
    const std::string token = signInWith(password)->access_token();
    EXPECT_EQ(signInWith(password)->access_token(), token);
    EXPECT_EQ(refusalOf([&] { signInWith(guess); }), "RequestKeyReused");

    sandbox.Restart(); // Which writes what the store held back into its file.
    std::string stored = Files::Read(database);
    if (std::filesystem::exists(database.string() + "-wal"))
        stored += Files::Read(database.string() + "-wal");
    EXPECT_EQ(stored.find(password), std::string::npos);
    // Nothing that a guess and the key beside it give at the speed of a digest is in the store, for the right guess
    // as for a wrong one.
    for (const std::string& tried : {password, guess}) {
        link.set_password(tried);
        takeover.set_password(tried);
        for (const auto& [key, request] :
             {std::pair<std::string, const google::protobuf::Message*>{linkKey, &link}, {signInKey, &takeover}}) {
            const std::string bytes = Sandbox::DeterministicBytes(*request);
            for (const std::string& fast :
                 {Sandbox::Sign(key, bytes), Sandbox::Digest(bytes), Sandbox::Digest(tried), Sandbox::Sign(key, tried)})
                EXPECT_EQ(stored.find(fast), std::string::npos) << tried;
        }
    }
    // The password of a repeat is tested as an account's is, under its salt.
    std::optional<std::string> kept;
    sandbox.Edit([&](Sandbox::Context& context) { kept = context.StoredAnswer(0, signInKey, 0); });
    stored::KeptAnswer answer;
    ASSERT_TRUE(kept && answer.ParseFromString(*kept));
    EXPECT_EQ(Sandbox::HashPassword(password, answer.secrets_salt()), answer.secrets_hash());
    EXPECT_NE(Sandbox::HashPassword(guess, answer.secrets_salt()), answer.secrets_hash());
}

} // namespace
} // namespace Verant::Pomlet
