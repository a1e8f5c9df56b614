#include "support/game/GameJourney.h"

#include "sandbox/state/player.pb.h"
#include "user/user.client.h"

#include <algorithm>
#include <utility>

namespace Verant::Pomlet {
namespace {

class LevelUpBonusJourney : public GameJourney {};

TEST_F(LevelUpBonusJourney, DizPowerComesBackForTheServersPriceAndTheLevelTabShowsTheLevel)
{
    StartOnTheIsland();
    sandbox.EditPlayer([](Sandbox::Player player) {
        player.State<stored::Profile>().set_hp(3);
        player.State<stored::Wallet>().set_free_gp(200);
        player.State<stored::Wallet>().set_paid_gp(0);
    });
    // The island hears of its Diz Power anew, as after any call that tells it.
    Tap("reloadButton");
    WaitFor("reloadButton");
    Advance(2);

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
    WaitFor("reloadButton");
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

} // namespace
} // namespace Verant::Pomlet
