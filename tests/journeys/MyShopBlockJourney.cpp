#include "support/game/MyShopGameJourney.h"

namespace Verant::Pomlet {

namespace {

/// A neighbour's shop whose owner blocks the visitor while the visitor is in it.
using MyShopBlockJourney = MyShopGameJourney;

} // namespace

// Mimi blocks the visitor while the visitor stands in her shop: the purchase is refused in the one wording of a block,
// and the shop, which the server no longer shows the visitor, is left as a gone player's: the visit ends at home, with
// nothing moved.
TEST_F(MyShopBlockJourney, AShopWhoseOwnerBlocksTheVisitorIsLeftAtTheRefusedPurchase)
{
    OpenMimisShop();
    const std::int64_t playersGp = PlayersGp();
    const std::int64_t mimisGp = MimisGp();
    ::common::MycodeRequest blocked;
    sandbox.EditPlayer([&](Sandbox::Player self) { blocked.set_mycode(self.Mycode()); });
    SecondPlayer mimi(*this, sandbox, "mimi");
    mimi.Send(::block::BlockClient(mimi.Invoker()).Block(blocked));

    Tap("1001-1-021-F");
    WaitFor("buyButton");
    Tap("buyButton");
    WaitFor<MyShopItemConfirmLayer>();
    Tap("yesButton");
    WaitForText("このユーザーは見つかりません");
    Screenshot("told");
    Advance(0.5);
    TapText("OK");
    WaitForGone("MyShopLayer");
    WaitForHome();
    EXPECT_FALSE(IsShown("MyShopLayer"));
    EXPECT_FALSE(IsShown("MyShopItemConfirmLayer"));
    EXPECT_EQ(PlayersGp(), playersGp);
    EXPECT_EQ(MimisGp(), mimisGp);
    EXPECT_EQ(PlayersPieces("1001-1-021-F"), 0);
    Advance(1);
    Screenshot("left");
}

// The same block meets the visitor at any act in the shop that asks the server, the favourite or the reload: refused
// in the one wording of a block, the shop is left as a gone player's and the visit ends at home.
TEST_F(MyShopBlockJourney, AShopWhoseOwnerBlocksTheVisitorIsLeftAtAnyRefusedAct)
{
    StartOnTheIsland();
    Advance(1);
    for (const char* act : {"favoriteButton", "reloadButton"}) {
        SCOPED_TRACE(act);
        VisitMimisShop();
        ::common::MycodeRequest blocked;
        sandbox.EditPlayer([&](Sandbox::Player self) { blocked.set_mycode(self.Mycode()); });
        SecondPlayer mimi(*this, sandbox, "mimi");
        mimi.Send(::block::BlockClient(mimi.Invoker()).Block(blocked));

        Tap(act);
        WaitForText("このユーザーは見つかりません");
        Screenshot(std::string("told-") + act);
        Advance(0.5);
        TapText("OK");
        WaitForGone("MyShopLayer");
        WaitForHome();
        Advance(1);
        mimi.Send(::block::BlockClient(mimi.Invoker()).Unblock(blocked));
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::FriendRules::Befriend(context.PlayerByMycode(blocked.mycode()),
                                           context.PlayerByMycode(mimi.Mycode()), context.Now());
        });
    }
}

} // namespace Verant::Pomlet
