/*
 * Takes a new account to its second level by a single watering and checks that the rewards
 * announced beforehand are the ones given. The preview and the watering go through RPC clients,
 * while the starting point is set, and the wallet and inventory are read, in the server's stored
 * state.
 */
#include "sandbox/Server.h"
#include "sandbox/state/player.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"
#include "tree/tree.client.h"
#include "user/user.client.h"

#include <algorithm>

namespace Verant::Pomlet {
namespace {

class LevelRewardServiceTest : public EngineTest {
protected:
    std::vector<std::pair<std::string, int>> NextRewards()
    {
        std::vector<std::pair<std::string, int>> shown;
        const auto reply = player.Send(users.GetNextLevelUpRewardInfo({}));
        for (const auto& item : reply->reward_item_list())
            shown.emplace_back(item.item_id(), item.qty());
        return shown;
    }

    // An item the player does not hold counts as 0. The inventory is kept in a local so that the
    // reference to its items stays valid during the search.
    int Stock(const std::string& itemId)
    {
        const auto inventory = player.State<stored::Inventory>();
        const auto& items = inventory.items();
        const auto found = std::ranges::find(items, itemId, &::item::UserItem::id);
        return found == items.end() ? 0 : found->stock();
    }

    Sandbox::Server sandbox;
    SecondPlayer player{*this, sandbox, SecondPlayer::NewAccount};
    ::user::UserClient users{player.Invoker()};
};

TEST_F(LevelRewardServiceTest, TheNextLevelsRewardsAreShownAndGivenWhenItIsReached)
{
    using Rewards = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(NextRewards(), (Rewards{{"9100-0-001-CU", 100}, {"7100-1-001-RC", 1}}));

    // One watering short of the next level.
    player.Edit([](Sandbox::Player edited) {
        auto& level = *edited.State<stored::Profile>().mutable_level();
        level.set_exp(level.need_exp() - 1);
        // An empty wallet makes the sum below exact: the level's 100 plus whatever the watering
        // itself reports as its reward.
        edited.State<stored::Wallet>().set_free_gp(0);
    });
    ::tree::TreeClient tree{player.Invoker()};
    const auto watered = player.Send(tree.WaterV2({}));
    ASSERT_EQ(watered->growth_info().changed_level_info().current_info().level(), 2);
    EXPECT_EQ(player.State<stored::Wallet>().free_gp(), 100 + watered->reward_info().gp());
    EXPECT_EQ(Stock("7100-1-001-RC"), 1);
    EXPECT_EQ(player.State<stored::Inventory>().expire_at().count("7100-1-001-RC"), 1u) << "a potion expires";
    // The preview has moved on to level 3, which brings the currency but no potion.
    EXPECT_EQ(NextRewards(), (Rewards{{"9100-0-001-CU", 100}}));

    // Past the last level the world names, the next level brings nothing.
    player.Edit([](Sandbox::Player edited) { edited.State<stored::Profile>().mutable_level()->set_level(10); });
    EXPECT_TRUE(NextRewards().empty());
}

} // namespace
} // namespace Verant::Pomlet
