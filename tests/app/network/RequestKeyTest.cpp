/*
 * Checks which calls count as changing state, what form a request key takes, and how often the
 * server carries out a purchase that is sent more than once. The purchase tests buy the same apple
 * for 30 and read the balance from the sandbox's stored wallet, so they judge by what the server
 * did and not by what the caller was told. One fixture drives the channel directly to provoke
 * retries; the other goes through the network handler's tasks and observables.
 */
#include "support/EngineTest.h"
#include "support/game/SignUp.h"

#include "account/account.client.h"
#include "app/network/Grpc.h"
#include "app/network/RequestKey.h"
#include "sandbox/Server.h"
#include "sandbox/state/player.pb.h"
#include "store/store.client.h"
#include "support/game/SignedInTest.h"

namespace Verant::Pomlet {

namespace {

struct KeyRuleCase {
    const char* path;
    bool changesState;
};

class RequestKeyRule : public ::testing::TestWithParam<KeyRuleCase> {};

} // namespace

TEST_P(RequestKeyRule, OnlyCallsDeclaredFreeOfSideEffectsGoWithoutAKey)
{
    // The path has the form "/package.Service/Method", with the leading slash.
    EXPECT_EQ(ChangesState(GetParam().path), GetParam().changesState) << GetParam().path;
}

// The method's name alone can't decide: GetDetail and GetJoinGateInfo both begin with Get, yet the
// first expects false and the second true.
INSTANTIATE_TEST_SUITE_P(Methods, RequestKeyRule,
                         ::testing::Values(KeyRuleCase{"/store.Store/Buy", true}, KeyRuleCase{"/care.Care/Feed", true},
                                           KeyRuleCase{"/present.CoinPresent/SendCoinPresent", true},
                                           KeyRuleCase{"/account.Account/NoAuthSignUp", true},
                                           KeyRuleCase{"/store.Store/GetDetail", false},
                                           KeyRuleCase{"/friend.Friend/GetFriendList", false},
                                           KeyRuleCase{"/q7system.Q7System/NoAuthGetServerTime", false},
                                           KeyRuleCase{"/giftbox.Giftbox/List", false},
                                           // Named like reads, they give or tell something once.
                                           KeyRuleCase{"/myisland.MyIsland/GetMyIsland", true},
                                           KeyRuleCase{"/quest.BeginnerQuest/GetClearedBeginnerQuestList", true},
                                           KeyRuleCase{"/social.Invite/GetInviteReward", true},
                                           KeyRuleCase{"/social.SNS/GetSNSStatus", true},
                                           KeyRuleCase{"/roadmap.RoadMap/GetJoinGateInfo", true},
                                           KeyRuleCase{"/badge.Badge/GetBadgedList", true},
                                           // A method that nothing declares.
                                           KeyRuleCase{"/x.Room/GetRoom", true}));

TEST(RequestKeys, AreFreshHexadecimalOf128Bits)
{
    const std::string key = NewRequestKey();
    // Each hexadecimal digit holds 4 bits, so 32 digits make 128. The search below admits lower
    // case only.
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(NewRequestKey(), key);
}

namespace {

/// A player on a sandbox of their own, who buys through the channel that the game uses.
class RequestKeyTest : public EngineTest {
protected:
    RequestKeyTest()
    {
        // Grpc takes an access token when it is made, so the sign-up has to run first, over a
        // plain invoker with a channel of its own.
        Q7Interceptor invoker(RpcLogging::Off);
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
        grpc = Make<Grpc>(Grpc::Settings{sandbox.RpcAddress()}, SignUpAnew(*this, invoker)->access_token());
    }

    static ServerRpc BuyAnApple()
    {
        ::store::StoreBuyRequest request;
        (*request.mutable_product_id_to_qty_map())["feed-apple"] = 1;
        request.set_total_price(30);
        // The request is captured by value, so every attempt sends the same content after this
        // function has returned.
        return ServerRpc([request](CallInvoker& invoker) { return ::store::StoreClient(invoker).Buy(request); });
    }

    std::int64_t Dd() { return sandbox.State<stored::Wallet>().free_dd(); }

    // Declared before grpc, so that the server is up when the constructor asks for its address and
    // outlives this reference to the channel.
    Sandbox::Server sandbox;
    Ref<Grpc> grpc;
};

} // namespace

TEST_F(RequestKeyTest, ARetryAfterALostAnswerCarriesTheSameKeyAndIsNotCarriedOutTwice)
{
    const std::int64_t before = Dd();
    // The fault strikes after the server has handled the call, so the first two purchases lose
    // only their answers and the third is answered.
    sandbox.Inject(::store::Store::Buy, Sandbox::Fault::Status(RpcStatusCode::Unknown).AfterHandling().Times(2));
    const ServerRpc purchase = BuyAnApple();
    Await(grpc->AsyncUnaryCall(purchase));
    EXPECT_EQ(sandbox.CallCount(::store::Store::Buy), 3);
    // Three calls arrived but only 30 is gone; carried out each time, they would have cost 90.
    EXPECT_EQ(Dd(), before - 30);

    // The same call as another act is carried out again.
    Await(grpc->AsyncUnaryCall(purchase.ForNewAct()));
    // The retried purchase took 30 and the new act another 30.
    EXPECT_EQ(Dd(), before - 60);
}

namespace {

/// The same purchase made again through a feature's ways of calling.
class RequestKeyActs : public SignedInTest {
protected:
    static auto Buy()
    {
        ::store::StoreBuyRequest request;
        (*request.mutable_product_id_to_qty_map())["feed-apple"] = 1;
        request.set_total_price(30);
        // Returns the bare call and not a ServerRpc, which leaves it to the network handler to
        // make each use an act.
        return [request](CallInvoker& invoker) { return ::store::StoreClient(invoker).Buy(request); };
    }

    std::int64_t Dd() { return sandbox.State<stored::Wallet>().free_dd(); }
};

} // namespace

TEST_F(RequestKeyActs, EveryCallAndEverySubscriptionIsAnActOfItsOwn)
{
    const std::int64_t before = Dd();
    EXPECT_TRUE(Await(network->AsyncUnaryCallTask(Buy())).Result);
    EXPECT_TRUE(Await(network->AsyncUnaryCallTask(Buy())).Result);
    // One observable is subscribed to twice, since each FirstAsync subscribes anew.
    const auto purchases = network->AsyncUnaryCallObservable(Buy());
    Await(purchases.FirstAsync());
    Await(purchases.FirstAsync());
    // Two tasks and two subscriptions make four purchases, 120 in all. If both subscriptions
    // shared one act, only 90 would be gone.
    EXPECT_EQ(Dd(), before - 4 * 30);
}

} // namespace Verant::Pomlet
