#include "account/account.client.h"
#include "app/network/Q7Interceptor.h"
#include "app/network/RequestKey.h"
#include "engine/core/Format.h"
#include "engine/net/RpcError.h"
#include "sandbox/Server.h"
#include "sandbox/state/player.pb.h"
#include "store/store.client.h"
#include "support/EngineTest.h"
#include "support/game/SignUp.h"
#include "wishlist/wishlist.client.h"

#include <chrono>
#include <optional>
#include <thread>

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
    };

    void SignUp(Buyer& buyer)
    {
        buyer.channel = Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()});
        buyer.invoker.Attach(buyer.channel);
        buyer.mid = SignUpAnew(*this, buyer.invoker)->mid();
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

    /// How many dd the buyer has spent.
    std::int64_t Spent(const Buyer& buyer)
    {
        std::int64_t left = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            left = Sandbox::Player(context, buyer.mid).State<stored::Wallet>().free_dd();
        });
        return StartingDd - left;
    }

    static constexpr std::int64_t StartingDd = 500;
    Sandbox::Server sandbox;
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

        // The game repeats the call once its channel is up again. A channel that had not yet seen its connection
        // drop sends the repeat on the broken one, which never reaches the server ("unavailable"), and the game
        // repeats it again, under the same key.
        std::string repeat = UnavailableStatus;
        for (int attempt = 0; attempt < 5 && repeat == UnavailableStatus; ++attempt) {
            Reconnected(buyer);
            repeat = BuyAnApple(buyer, key);
        }
        EXPECT_THAT(repeat, testing::Not(testing::StartsWith("failed")));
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

} // namespace
} // namespace Verant::Pomlet
