#include "support/game/ParkGameJourney.h"

#include "support/SoundCheck.h"

#include "app/field/SignageImage.h"
#include "app/home/PotMainOperationScene.h"
#include "app/park/ParkScene.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/vox/itemshop/ParkVoxItemShopRoomHandler.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/voxshop/VoxShopImageViewingLayer.h"
#include "app/voxshop/VoxShopScene.h"
#include "app/voxshop/VoxShopScreens.h"
#include "engine/scene/Node.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "store/store.client.h"
#include "voxitemshop/voxitemshop.pb.h"

#include <algorithm>

namespace Verant::Pomlet {
namespace {

using Park::ParkScene;
using Park::ParkVoxItemShopRoomHandler;

constexpr const char* ShopArea = "VOX_005";

/// The members' club's shop as a member meets it: the month's free item on its display, and the counter that leads
/// into the club's goods, bought for the GP in hand and back in the same room.
class ParkVoxShopJourney : public ParkGameJourney {
protected:
    ParkVoxItemShopRoomHandler& EnterTheShop()
    {
        sandbox.OpenClubMembers(true);
        StartOnTheIsland();
        Advance(1);
        WaitFor<PotMainOperationScene>()->OnScheme(std::string("park/gateid=GATE_001,areaid=") + ShopArea);
        return ShopRoom();
    }

    ParkVoxItemShopRoomHandler& ShopRoom()
    {
        const Ref<ParkScene> park = WaitFor<ParkScene>();
        RunUntil(
            [&] {
                const auto* room = dynamic_cast<ParkVoxItemShopRoomHandler*>(park->Handler().Get());
                return !SceneLoads() && room && room->Players().IsSelfReady() && room->EntryAnimationFinished();
            },
            "the club's shop room", 30);
        return dynamic_cast<ParkVoxItemShopRoomHandler&>(*park->Handler());
    }

    /// Taps the purchase button of a product's cell in the shop's grid.
    void TapProduct(const std::string& productId)
    {
        for (const Ref<Node>& node : FindAll("buy")) {
            const Ref<Node> cell = node->Parent() ? node->Parent()->Parent() : nullptr;
            if (!cell)
                continue;
            const VoxShopListLayoutItemBase* item = cell->Get<VoxShopListLayoutItem>().Get();
            if (!item)
                item = cell->Get<VoxSupportersShopListLayoutItem>().Get();
            if (item && item->Data() && item->Data()->ProductId == productId) {
                Tap(*node);
                return;
            }
        }
        ADD_FAILURE() << "no cell of " << productId;
    }

    /// Waits until `count` pictures of that name have come; one still on its way hides meanwhile.
    void WaitForPictures(std::string_view name, std::size_t count)
    {
        RunUntil(
            [&] {
                const auto shown = FindAll(name);
                return std::ranges::count_if(shown, [](const Ref<Node>& node) {
                           const auto picture = node->Get<Q7RawImage>();
                           return picture && picture->GetTexture();
                       }) >= static_cast<std::ptrdiff_t>(count);
            },
            "the pictures");
    }

    std::int64_t Gp() { return sandbox.State<stored::Wallet>().paid_gp() + sandbox.State<stored::Wallet>().free_gp(); }

    int Owned(const std::string& itemId)
    {
        const auto inventory = sandbox.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == itemId)
                return item.stock();
        return 0;
    }

    int Waiting(const std::string& itemId)
    {
        int pieces = 0;
        const auto box = sandbox.State<stored::Giftbox>();
        for (const auto& gift : box.gifts())
            if (gift.item_id() == itemId)
                pieces += gift.qty();
        return pieces;
    }
};

TEST_F(ParkVoxShopJourney, AMemberTakesTheMonthsFreeItemOnceAndBuysAtTheCounter)
{
    ParkVoxItemShopRoomHandler& room = EnterTheShop();
    WaitForText("V.O.X.ショップでは、会員さまだけのアイテムをGPで買うことができます。");
    Tap("okButton");
    RunUntil([&] { return room.DisplayInfo() != nullptr; }, "the shop's display");
    EXPECT_EQ(room.DisplayInfo()->display_item_id(), "2001-1-003-PF");
    RunUntil([&] { return room.Signage() && room.Signage()->ImageCount() == 3; }, "the signage's pictures");
    Screenshot("shop-room");

    // The month's display: the free item, once a month, into the gift box.
    TapObject(room, "3005-1-008-P");
    WaitForText("今月のご優待アイテム");
    Screenshot("free-item");
    Tap("getButton");
    RunUntil([&] { return Waiting("2001-1-003-PF") == 1; }, "the free item in the gift box");
    WaitForText("受け取ったアイテムは\nプレゼントボックスへ送りました");
    RunUntil([&] { return !IsShown("ToastLayer"); }, "the gift's toast to go");
    TapObject(room, "3005-1-008-P");
    WaitForText("今月のご優待アイテムは\n受け取り済みです");
    EXPECT_EQ(Waiting("2001-1-003-PF"), 1);
    RunUntil([&] { return !IsShown("ToastLayer"); }, "the toast to go");

    // The signage opens its pictures large, at the one it shows.
    TapObject(room, "3005-1-009-P");
    const Ref<VoxShopImageViewingLayer> viewer = WaitFor<VoxShopImageViewingLayer>();
    EXPECT_EQ(viewer->CurrentPanelNumber(), room.Signage()->GetCurrentImageIndex());
    WaitForPictures("image", 1);
    Screenshot("signage");
    Tap("closeButton");
    RunUntil([&] { return !viewer || viewer->IsDestroyed(); }, "the viewer closed");

    // The counter: the club's goods, for the GP in hand.
    const std::int64_t gp = Gp();
    TapObject(room, "3005-1-006-P");
    WaitFor<VoxShopScene>();
    WaitForText("ふわふわのポンポンがついた、\nクラブ会員さまのためのぼうし。");
    WaitForPictures("picture", 3);
    const Ref<VoxShopScene> shop = WaitFor<VoxShopScene>();
    RunUntil([&] { return !shop->SceneHandler().IsLoading(); }, "the shop's curtain gone");
    Screenshot("club-goods");
    TapProduct("club-crown");
    WaitForText("purchaseCountText", "1");
    WaitForText("beforeDdText", std::to_string(gp) + "GP");
    WaitForText("afterDdText", std::to_string(gp - 120) + "GP");
    WaitForPictures("imageList", 3);
    Screenshot("purchase");
    Tap("purchaseButton");
    WaitForText("はなかんむりを\n購入しますか？");
    Tap("confirmButton");
    WaitForText("購入したアイテムは持ち物に入っています。");
    EXPECT_EQ(Gp(), gp - 120);
    Screenshot("bought");
    Tap("closeButton");

    // Closing the shop goes back into the same room, which greets nobody again.
    Tap("closeButton");
    ParkVoxItemShopRoomHandler& back = ShopRoom();
    EXPECT_EQ(back.CurrentRoomData().AreaId, ShopArea);
}

TEST_F(ParkVoxShopJourney, TheSupportersShopSellsByTabAndOnlyAnEndedMembershipSendsThePlayerOut)
{
    ParkVoxItemShopRoomHandler& room = EnterTheShop();
    WaitForText("V.O.X.ショップでは、会員さまだけのアイテムをGPで買うことができます。");
    Tap("okButton");
    RunUntil([&] { return room.DisplayInfo() != nullptr; }, "the shop's display");
    TapObject(room, "3005-1-007-P");
    WaitFor<VoxShopScene>();
    WaitForText("はなのワンピース");
    WaitForText("【2021年5月】");
    Screenshot("supporters-outfits");

    // The creatures' tab shows only what creatures wear.
    Tap("pomletTab");
    WaitForText("うきわ");
    EXPECT_FALSE(IsShown("はなのワンピース")) << "an outfit on the creatures' tab";
    Screenshot("supporters-pomlets");

    // Two rings cost more than the 150 GP in hand: the shop offers GP, and the purchase popup stays.
    TapProduct("supporters-ring");
    WaitForText("purchaseCountText", "1");
    Tap("counterPlus");
    WaitForText("purchaseCountText", "2");
    EXPECT_TRUE(IsShown("plusDisable")) << "the limit of two is reached";
    Tap("purchaseButton");
    WaitForText("GPが足りません\n購入しますか？");
    Screenshot("short-of-gp");
    Tap("noButton");
    WaitForGone("noButton");
    Tap("counterMinus");
    WaitForText("purchaseCountText", "1");

    // The server refuses for a reason of its own: it is told, and the player stays in the shop, whose popup went as
    // the purchase began. Meanwhile the player's GP grew on the server, which the shop learns after the refusal.
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_paid_gp(1000); });
    sandbox.Inject(::store::Store::Buy, Sandbox::Fault::Refuse("NoStock", "売り切れました"));
    Tap("purchaseButton");
    WaitForText("うきわを\n購入しますか？");
    Tap("confirmButton");
    WaitForText("売り切れました");
    Screenshot("refused");
    Tap("okButton");
    EXPECT_EQ(Gp(), 1050);
    WaitForText("1050");

    // Bought: the popup goes at once, and the shop thanks the player.
    TapProduct("supporters-ring");
    WaitForText("beforeDdText", "1,050GP");
    Tap("purchaseButton");
    WaitForText("うきわを\n購入しますか？");
    Tap("confirmButton");
    WaitForText("購入完了しました\nご利用ありがとうございます");
    EXPECT_EQ(Gp(), 970);
    // The stock's answer redraws the list with the ring now owned twice.
    WaitForText("owned", "2");

    // The membership ends: the next purchase is refused as such, and the player leaves the club.
    sandbox.EditPlayer(
        [&](Sandbox::Player player) { player.State<stored::Profile>().set_club_expires_at(sandbox.Now() - 1); });
    Tap("dizTab");
    WaitForText("はなのワンピース");
    TapProduct("supporters-dress");
    WaitForText("purchaseCountText", "1");
    Tap("purchaseButton");
    WaitForText("はなのワンピースを\n購入しますか？");
    Tap("confirmButton");
    WaitForText("V.O.X.クラブ会員の期間が終了しました");
    Tap("okButton");
    const Ref<ParkScene> forecourt = WaitFor<ParkScene>();
    RunUntil([&] { return forecourt->Handler() && forecourt->Handler()->CurrentRoomData().AreaId == "PARK_003"; },
             "the castle's forecourt");
    EXPECT_EQ(Gp(), 970);
}

TEST_F(ParkVoxShopJourney, AStockThatCannotBeAskedAfterAPurchaseIsToldOverTheThanks)
{
    ParkVoxItemShopRoomHandler& room = EnterTheShop();
    WaitForText("V.O.X.ショップでは、会員さまだけのアイテムをGPで買うことができます。");
    Tap("okButton");
    RunUntil([&] { return room.DisplayInfo() != nullptr; }, "the shop's display");
    TapObject(room, "3005-1-006-P");
    WaitForText("ふわふわのポンポンがついた、\nクラブ会員さまのためのぼうし。");
    const Ref<VoxShopScene> shop = WaitFor<VoxShopScene>();
    RunUntil([&] { return !shop->SceneHandler().IsLoading(); }, "the shop's curtain gone");

    // Bought, and the stock asked again after it does not come: the player is told, and the purchase stands.
    const std::int64_t gp = Gp();
    sandbox.Inject(::store::Store::GetStockedInfo, Sandbox::Fault::Refuse("StoreBusy", "在庫を確認できませんでした"));
    TapProduct("club-crown");
    WaitForText("purchaseCountText", "1");
    Tap("purchaseButton");
    WaitForText("はなかんむりを\n購入しますか？");
    Tap("confirmButton");
    WaitForText("購入したアイテムは持ち物に入っています。");
    WaitForText("在庫を確認できませんでした");
    EXPECT_EQ(Gp(), gp - 120);
    Screenshot("stock-not-asked");
}

TEST_F(ParkVoxShopJourney, AShopWhoseGoodsAreRefusedSaysWhyAndStillLeadsBackToTheRoom)
{
    ParkVoxItemShopRoomHandler& room = EnterTheShop();
    WaitForText("V.O.X.ショップでは、会員さまだけのアイテムをGPで買うことができます。");
    Tap("okButton");
    RunUntil([&] { return room.DisplayInfo() != nullptr; }, "the shop's display");
    sandbox.Inject(::store::Store::GetDetail, Sandbox::Fault::Refuse("StoreClosed", "ただいま準備中です"));
    TapObject(room, "3005-1-006-P");
    const Ref<VoxShopScene> shop = WaitFor<VoxShopScene>();
    WaitForText("ただいま準備中です");
    RunUntil([&] { return !shop->SceneHandler().IsLoading(); }, "the shop's curtain gone");
    Screenshot("refused-goods");
    Tap("okButton");
    WaitForGone("okButton");
    EXPECT_FALSE(IsShown("buy")) << "no goods are shown";
    Tap("closeButton");
    EXPECT_EQ(ShopRoom().CurrentRoomData().AreaId, ShopArea);
}

TEST_F(ParkVoxShopJourney, TheClubsFurnitureHidesWhoeverStandsBehindItsFootAndNotWhoeverStandsBeforeIt)
{
    // The signage board stands on long legs, the display and the notices on shorter ones: each is drawn as the cells
    // at its foot are, whatever height its picture rises to.
    ParkVoxItemShopRoomHandler& shop = EnterTheShop();
    Tap("okButton");
    ExpectStandingObjectsDrawnFromTheirFoot(shop);

    shop.MoveStreet(shop.CurrentRoomData().GateId, "VOX_001", true);
    const Ref<ParkScene> park = WaitFor<ParkScene>();
    RunUntil(
        [&] {
            return !SceneLoads() && park->Handler() && park->Handler()->CurrentRoomData().AreaId == "VOX_001" &&
                   park->Handler()->Players().IsSelfReady();
        },
        "the castle hall", 30);
    ExpectStandingObjectsDrawnFromTheirFoot(*park->Handler());
}

TEST_F(ParkVoxShopJourney, ASignagePictureThatDoesNotComeIsLeftOutAndTheViewerOpensOnThePictureShown)
{
    sandbox.Inject("/images/club-signage-2.png", Sandbox::Fault::HttpStatus(404));
    ParkVoxItemShopRoomHandler& room = EnterTheShop();
    Tap("okButton");
    RunUntil([&] { return room.Signage() && room.Signage()->ImageCount() == 2; }, "the two pictures that came");
    EXPECT_EQ(room.Signage()->GetCurrentImageIndex(), 0);
    RunUntil([&] { return room.Signage()->GetCurrentImageIndex() != 0; }, "the board's next picture", 10);
    EXPECT_EQ(room.Signage()->GetCurrentImageIndex(), 2) << "the third address's picture follows the first";
    TapObject(room, "3005-1-009-P");
    const Ref<VoxShopImageViewingLayer> viewer = WaitFor<VoxShopImageViewingLayer>();
    EXPECT_EQ(viewer->CurrentPanelNumber(), 2);
}

TEST_F(ParkVoxShopJourney, InWinterTheShopsDoorRingsWithSleighBells)
{
    SetDate(DateTime(2026, 12, 20, 3, 0, 0));
    SoundCheck sound(*this);
    const auto entering = sound.Listen("winter-entering", [&] {
        EnterTheShop();
        RunUntil([] { return SoundCheck::HasBegun("se_winter_shop_entering"); }, "the winter's bell");
    });
    EXPECT_FALSE(entering.Counted().contains("se_shop_entering")) << "the season's bell rings in place of the shop's";

    // Back from the shop's goods, the room is the one the player was in: no bell rings again.
    Tap("okButton");
    TapObject(ShopRoom(), "3005-1-006-P");
    WaitFor<VoxCollectionLayer>();
    const Ref<VoxShopScene> shop = WaitFor<VoxShopScene>();
    RunUntil([&] { return !shop->SceneHandler().IsLoading(); }, "the shop's curtain gone");
    const auto back = sound.Listen("back-from-the-shop", [&] {
        Tap("closeButton");
        ShopRoom();
        Advance(1);
    });
    EXPECT_FALSE(back.Counted().contains("se_winter_shop_entering"));
    EXPECT_FALSE(back.Counted().contains("se_shop_entering"));
}

TEST_F(ParkVoxShopJourney, AClubGiftBeforeItsSaleTellsOnlyItsWordsInTheCardOfATrick)
{
    sandbox.OpenClubMembers(true);
    StartOnTheIsland();
    Advance(1);
    WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=VOX_003");
    const Ref<ParkScene> park = WaitFor<ParkScene>();
    RunUntil(
        [&] {
            const auto* room = dynamic_cast<Park::ParkVoxRoomHandler*>(park->Handler().Get());
            return !SceneLoads() && room && room->Players().IsSelfReady() && room->EntryAnimationFinished();
        },
        "the colour room", 30);
    Tap("okButton");
    const int ribbons = Owned("2001-1-001-PF");
    TapObject(*park->Handler(), "3003-1-003-P");
    WaitForText("会員さまに先行して、ちいさなリボンをお届けしました。");
    Screenshot("members-first-gift");
    Tap("openZodOvodiListButton");
    WaitForGone("openZodOvodiListButton");
    EXPECT_EQ(Owned("2001-1-001-PF"), ribbons + 1);
}

} // namespace
} // namespace Verant::Pomlet
