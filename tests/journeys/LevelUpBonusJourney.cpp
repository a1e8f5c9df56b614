#include "support/game/GameJourney.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/player.pb.h"
#include "user/user.client.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Verant::Pomlet {
namespace {

class LevelUpBonusJourney : public GameJourney {
protected:
    /// Sets the player's Diz Power to 3 and GP to `gp` on the server, which the island hears of anew, as after any
    /// call that tells it.
    void HaveHpAndGp(int gp)
    {
        sandbox.EditPlayer([gp](Sandbox::Player player) {
            player.State<stored::Profile>().set_hp(3);
            player.State<stored::Wallet>().set_free_gp(gp);
            player.State<stored::Wallet>().set_paid_gp(0);
        });
        Tap("reloadButton");
        WaitForHome();
        Advance(2);
    }
};

TEST_F(LevelUpBonusJourney, DizPowerComesBackForTheServersPriceAndTheLevelTabShowsTheLevel)
{
    StartOnTheIsland();
    HaveHpAndGp(200);

    Tap("staminaTab/button");
    WaitFor("LevelUpBonusLayer");
    EXPECT_EQ(sandbox.CallCount(::user::User::GetNextLevelUpRewardInfo), 1);
    WaitForText("Diz Powerを10回復できます。");
    // The recovery items held show beside the tab, and list themselves on a tap: this player holds none.
    WaitFor("ticketButton");
    Advance(0.5);
    Screenshot("hp-tab");
    Tap("ticketButton");
    WaitForText("回復薬をもっていません");
    Screenshot("items");
    TapText("とじる");
    Advance(1);
    Tap("recoveryButton");
    // The question names the price that the master sets, and that the server charges.
    WaitForText("50GPを消費して\nHPwrを回復してもよろしいですか。");
    Screenshot("hp-question");
    TapText("はい");
    WaitForText("HPwrが回復しました");
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), 150);
    EXPECT_EQ(sandbox.Requests(::user::User::RecoverHp).size(), 1u);
    Screenshot("hp-restored");
    Advance(3);

    Tap("expTab/button");
    WaitFor("LevelUpBonusLayer");
    WaitFor("levetText");
    Screenshot("level-tab");
}

TEST_F(LevelUpBonusJourney, APotionThatExpiresWithinADayIsNamedAndUsedFirst)
{
    StartOnTheIsland();
    const std::int64_t now = sandbox.Now();
    sandbox.EditPlayer([now](Sandbox::Player player) {
        player.State<stored::Profile>().set_hp(3);
        auto& inventory = player.State<stored::Inventory>();
        for (const auto& [id, hours] : {std::pair{"7100-1-001-RC", 10}, std::pair{"7100-1-002-RC", 24 * 6}}) {
            auto& item = *inventory.add_items();
            item.set_id(id);
            item.set_stock(1);
            (*inventory.mutable_expire_at())[id] = now + hours * 60LL * 60 * 1000;
        }
    });
    Tap("reloadButton");
    WaitForHome();
    Advance(2);

    Tap("staminaTab/button");
    WaitFor("rimitedBalloon");
    WaitFor("recoveryItemButton");
    EXPECT_FALSE(IsShown("recoveryButton")) << "with potions held, the GP button gives way";
    Advance(0.5);
    Screenshot("hp-tab-expiring");
    // One row a potion, the one that expires soonest first.
    Tap("ticketButton");
    WaitFor("HomPowerItemListPopupLayer");
    Advance(0.5);
    Screenshot("items-expiring");
    TapText("とじる");
    Advance(1);

    Tap("recoveryItemButton");
    WaitForText("回復薬を消費して\nHPwrを回復してもよろしいですか。");
    TapText("はい");
    WaitForText("HPwrが回復しました");
    const auto inventory = sandbox.State<stored::Inventory>();
    const auto stock = [&](const char* id) {
        const auto found = std::ranges::find(inventory.items(), std::string(id), &::item::UserItem::id);
        return found == inventory.items().end() ? -1 : found->stock();
    };
    EXPECT_EQ(stock("7100-1-001-RC"), 0);
    EXPECT_EQ(stock("7100-1-002-RC"), 1);
    Advance(3);

    // The level tab tells of its rewards by itself the first time only.
    Tap("expTab/button");
    WaitFor("LevelUpBonusLayer/balloon");
    Advance(0.5);
    Screenshot("level-tab-balloon");
}

// Two rewards fit in the level tab's list, which then stands still; a third makes it scroll.
TEST_F(LevelUpBonusJourney, TheRewardListScrollsOnlyWhenItHoldsMoreThanTwo)
{
    StartOnTheIsland();
    for (const int count : {2, 3}) {
        SCOPED_TRACE(count);
        ::user::GetNextLevelUpRewardInfoReply rewards;
        for (const char* id : {"7100-1-001-RC", "7100-1-002-RC", "0-0-000-F"}) {
            if (rewards.reward_item_list_size() == count)
                break;
            auto& reward = *rewards.add_reward_item_list();
            reward.set_item_id(id);
            reward.set_qty(1);
        }
        sandbox.Inject(::user::User::GetNextLevelUpRewardInfo, Sandbox::Fault::Reply(rewards));
        Tap("expTab/button");
        WaitFor("LevelUpBonusLayer/levelUpBonusItemLayout");
        const Ref<Node> list = FindAll("levelUpBonusItemLayout").front();
        RunUntil(
            [&] {
                return std::ranges::count_if(list->Children(),
                                             [](const Ref<Node>& item) { return item->IsActiveSelf(); }) == count;
            },
            "the rewards listed");
        Advance(0.5);
        const auto scroll = FindAll("levelUpBonusScroll").front()->Get<ScrollView>();
        EXPECT_EQ(scroll->IsEnabled(), count > 2);
        EXPECT_EQ(scroll->Range().y > 0, count > 2) << "two fit, three do not";
        Screenshot("rewards-" + std::to_string(count));
        PressBack();
        RunUntil([&] { return !IsShown("LevelUpBonusLayer"); }, "the level-up bonus closed");
        Advance(1);
    }
}

// The GP button is covered while the player lacks its price. GP spent while the screen is open is told after the
// question, in place of a request: the screen goes, and the notice shows the GP in a header that goes with it.
TEST_F(LevelUpBonusJourney, GpThatRanShortIsToldAfterTheQuestionOverTheGpHeader)
{
    StartOnTheIsland();
    HaveHpAndGp(20);
    Tap("staminaTab/button");
    WaitForText("Diz Powerを10回復できます。");
    EXPECT_TRUE(IsShown("recoveryButton/disable")) << "20 GP buys no recovery";
    Screenshot("gp-short");
    PressBack();
    WaitForGone("LevelUpBonusLayer");

    HaveHpAndGp(200);
    const auto scene = WaitFor<PotMainOperationScene>();
    Tap("staminaTab/button");
    WaitForText("Diz Powerを10回復できます。");
    EXPECT_FALSE(IsShown("recoveryButton/disable"));
    // The GP goes elsewhere while the screen stays open.
    scene->UserModel().Operator().AddCurrencyInLocal(-200, 0, 0);
    Tap("recoveryButton");
    WaitForText("50GPを消費して\nHPwrを回復してもよろしいですか。");
    EXPECT_FALSE(ShowsText("GPが不足しているため回復できません")) << "the question comes first";
    TapText("はい");
    WaitForText("GPが不足しているため回復できません");
    WaitForGone("LevelUpBonusLayer");
    RunUntil([&] { return scene->LayerHandler().HasContentsHeader(); }, "the GP over the notice");
    Advance(0.5);
    Screenshot("gp-short-notice");
    Tap("PopupLayer/okButton");
    RunUntil([&] { return !scene->LayerHandler().HasContentsHeader(); }, "the notice's header gone");
    EXPECT_TRUE(sandbox.Requests(::user::User::RecoverHp).empty());
}

} // namespace
} // namespace Verant::Pomlet
