#include "app/network/RequestKey.h"
#include "island/visitor.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/services/TutorialRules.h"
#include "sandbox/state/island.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/game/FriendPairTest.h"
#include "tree/tree.client.h"

namespace Verant::Pomlet {
namespace {

/// What a friend's harvest leaves at the tree for its owner.
constexpr int ThanksDd = 10;

/// Ann's tree, which her friend Ben harvests, and the thanks that he leaves at it for her.
class TreeThanksServiceTest : public FriendPairTest {
protected:
    void SetUp() override
    {
        FriendPairTest::SetUp();
        // Ann's tree bears a fruit that her friends may pick.
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::TutorialRules::RipenHomeTree(context, context.PlayerByMycode(ann.Mycode()));
        });
    }

    static ::common::MycodeRequest Code(const std::string& mycode)
    {
        ::common::MycodeRequest request;
        request.set_mycode(mycode);
        return request;
    }

    std::int64_t Dd(SecondPlayer& player) { return player.State<stored::Wallet>().free_dd(); }

    bool Sparkles(SecondPlayer& owner)
    {
        return owner.Send(::tree::TreeClient(owner.Invoker()).GetTreeInfo({}))->tree_info().exists_reward();
    }
};

} // namespace

TEST_F(TreeThanksServiceTest, AFriendsHarvestLeavesThanksThatTheOwnerCollectsOnce)
{
    EXPECT_FALSE(Sparkles(ann));
    ben.HarvestTreeOf(ann.Mycode());
    // Ben picked his own fruit: Ann's still hangs there for her, and the tree sparkles with his thanks.
    const auto seen = ann.Send(::tree::TreeClient(ann.Invoker()).GetTreeInfo({}))->tree_info();
    EXPECT_TRUE(seen.exists_reward());
    EXPECT_TRUE(seen.fruits_info().harvestable());
    // The thanks are not the visitor's to collect: his look at the island shows none.
    ::island::VisitorHomeParam home;
    home.set_mycode(ann.Mycode());
    EXPECT_FALSE(ben.Send(::island::VisitorClient(ben.Invoker()).GetVisitorHome(home))->tree_info().exists_reward());

    const std::int64_t before = Dd(ann);
    const auto collected = ann.Send(::tree::TreeClient(ann.Invoker()).ReceiveReward({}));
    EXPECT_EQ(collected->reward_info().verera(), ThanksDd);
    EXPECT_FALSE(collected->tree_info().exists_reward());
    EXPECT_EQ(Dd(ann), before + ThanksDd);

    // Collected, the thanks are gone: a second collection gives nothing.
    const auto again = ann.Send(::tree::TreeClient(ann.Invoker()).ReceiveReward({}));
    EXPECT_EQ(again->reward_info().verera(), 0);
    EXPECT_EQ(Dd(ann), before + ThanksDd);
    EXPECT_FALSE(Sparkles(ann));
}

TEST_F(TreeThanksServiceTest, TheThanksOfSeveralHarvestsWaitTogetherAndARetriedCollectionPaysOnce)
{
    SecondPlayer cara{*this, sandbox, SecondPlayer::NewAccount};
    ann.Befriend(cara);
    ben.HarvestTreeOf(ann.Mycode());
    cara.HarvestTreeOf(ann.Mycode());
    // A friend picks one fruit a day: his second try leaves no more thanks.
    EXPECT_EQ(ben.RefusalOf(::tree::TreeClient(ben.Invoker()).HarvestV2(Code(ann.Mycode()))), "NoFruit");
    EXPECT_EQ(ann.State<stored::Island>().thanks_dd(), 2 * ThanksDd);

    const std::int64_t before = Dd(ann);
    const std::string key = "collect-thanks";
    RequestKeyStamp stamp(ann.Invoker(), key);
    const auto first = ann.Send(::tree::TreeClient(stamp).ReceiveReward({}));
    const auto retried = ann.Send(::tree::TreeClient(stamp).ReceiveReward({}));
    EXPECT_EQ(first->reward_info().verera(), 2 * ThanksDd);
    EXPECT_EQ(retried->reward_info().verera(), 2 * ThanksDd);
    EXPECT_EQ(Dd(ann), before + 2 * ThanksDd);
}

} // namespace Verant::Pomlet
