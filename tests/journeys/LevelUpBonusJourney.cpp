#include "support/game/GameJourney.h"

#include "sandbox/state/player.pb.h"
#include "user/user.client.h"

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

} // namespace
} // namespace Verant::Pomlet
