#include "support/game/MyShopGameJourney.h"

#include "account/account.client.h"
#include "app/giftbox/GiftboxListLayer.h"
#include "app/visit/PotVisitScene.h"
#include "engine/scene/Scenes.h"
#include "support/RecordingDevice.h"

namespace Verant::Pomlet {

namespace {

/// A neighbour's shop whose owner blocks the visitor while the visitor is in it.
using MyShopBlockJourney = MyShopGameJourney;

/// A shop that its owner has not named goes by the owner's name, in the visitor's language.
struct OwnersShop {
    const char* language;
    const char* name;
};

class MyShopBlockInLanguageJourney : public MyShopGameJourney, public ::testing::WithParamInterface<OwnersShop> {
protected:
    void SetUp() override
    {
        device.info.language = GetParam().language;
        MyShopGameJourney::SetUp();
    }

    /// The gift box's row of the purchase, on its received tab once the purchase has been taken.
    void OpenTheGiftbox(bool taken)
    {
        Hub()->OnMenuButton(Pot::MainMenuType::Giftbox);
        WaitFor<GiftboxListLayer>();
        if (taken) {
            Tap("receivedTab");
            WaitFor("cellButton");
        } else {
            WaitFor("openButton");
        }
        Advance(1);
    }

    void CloseTheGiftbox()
    {
        Tap("closeButton");
        WaitForGone("GiftboxListLayer");
        Advance(0.5);
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, MyShopBlockInLanguageJourney,
                         ::testing::Values(OwnersShop{"ja", "ミミのお店"}, OwnersShop{"en", "Mimi's shop"},
                                           OwnersShop{"zh-TW", "咪咪的商店"}));

} // namespace

// What the visitor bought in Mimi's shop, which goes by her name, waits in the gift box under it. Once Mimi blocks
// the visitor, the box no longer names her shop, neither while the purchase waits nor once it is taken, nor after she
// has left the game, as it names neither her presents nor her face: the purchase is still taken.
TEST_P(MyShopBlockInLanguageJourney, ABlockersShopIsNotNamedOnWhatTheVisitorBoughtThere)
{
    sandbox.Edit([](Sandbox::Context& context) {
        context.PlayerByMycode("MIMI0001").State<stored::MyShop>().clear_shop_name();
    });
    OpenMimisShop();
    Tap("1001-1-021-F");
    WaitFor("buyButton");
    Tap("buyButton");
    WaitFor<MyShopItemConfirmLayer>();
    Tap("yesButton");
    WaitFor<MyShopReceiptLayer>();
    Advance(1);
    Tap("okButton");
    WaitForGone("okButton");
    Tap("MyShopLayer/closeButton");
    WaitForGone("MyShopLayer");
    Advance(1);
    Tap("PotVisitFooter/backButton");
    RunUntil([] { return Scenes::FindAll<PotVisitScene>().empty(); }, "the visited island to go");
    WaitForHome();
    Advance(2);
    OpenTheGiftbox(false);
    EXPECT_TRUE(ShowsText(GetParam().name)) << "the shop is named before the block";
    CloseTheGiftbox();

    ::common::MycodeRequest blocked;
    sandbox.EditPlayer([&](Sandbox::Player self) { blocked.set_mycode(self.Mycode()); });
    SecondPlayer mimi(*this, sandbox, "mimi");
    mimi.Send(::block::BlockClient(mimi.Invoker()).Block(blocked));
    OpenTheGiftbox(false);
    Screenshot(std::string("waiting-") + GetParam().language);
    EXPECT_FALSE(ShowsText(GetParam().name));
    Tap(*FindAll("openButton").at(0));
    WaitFor("ItemPopupLayer");
    CloseTheTakenPopups();
    EXPECT_EQ(PlayersPieces("1001-1-021-F"), 1);
    CloseTheGiftbox();

    mimi.Send(::account::AccountClient(mimi.Invoker()).SecedeFromApp({}));
    OpenTheGiftbox(true);
    Screenshot(std::string("taken-after-she-left-") + GetParam().language);
    EXPECT_FALSE(ShowsText(GetParam().name));
    Tap(*FindAll("cellButton").at(0));
    WaitFor("GiftboxItemDetailPopup");
    Advance(1);
    Screenshot(std::string("detail-") + GetParam().language);
    EXPECT_FALSE(ShowsText(GetParam().name));
}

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
