#include "support/game/ParkGameJourney.h"

#include "app/field/SignageImage.h"
#include "app/home/PotMainOperationScene.h"
#include "app/park/ParkScene.h"
#include "app/park/vox/itemshop/ParkVoxItemShopRoomHandler.h"
#include "app/voxshop/VoxShopImageViewingLayer.h"
#include "app/voxshop/VoxShopScene.h"
#include "app/voxshop/VoxShopScreens.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "voxitemshop/voxitemshop.pb.h"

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
                return room && room->IsReadySelfPlayer() && room->EntryAnimationFinished();
            },
            "the club's shop room", 30);
        return dynamic_cast<ParkVoxItemShopRoomHandler&>(*park->Handler());
    }

    /// Taps the purchase button of a product's cell in the shop's grid.
    void TapProduct(const std::string& productId)
    {
        for (const Ref<Node>& node : FindAll("buy"))
            if (const Ref<Node> cell = node->Parent() ? node->Parent()->Parent() : nullptr)
                if (const auto item = cell->Get<VoxShopListLayoutItem>();
                    item && item->Data() && item->Data()->ProductId == productId) {
                    Tap(*node);
                    return;
                }
        ADD_FAILURE() << "no cell of " << productId;
    }

    std::int64_t Gp() { return sandbox.State<stored::Wallet>().paid_gp() + sandbox.State<stored::Wallet>().free_gp(); }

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
    Advance(4);
    TapObject(room, "3005-1-008-P");
    WaitForText("今月のご優待アイテムは\n受け取り済みです");
    EXPECT_EQ(Waiting("2001-1-003-PF"), 1);
    Advance(4);

    // The signage opens its pictures large, at the one it shows.
    TapObject(room, "3005-1-009-P");
    const Ref<VoxShopImageViewingLayer> viewer = WaitFor<VoxShopImageViewingLayer>();
    EXPECT_EQ(viewer->CurrentPanelNumber(), room.Signage()->GetCurrentImageIndex());
    Advance(1);
    Screenshot("signage");
    Tap("closeButton");
    RunUntil([&] { return !viewer || viewer->IsDestroyed(); }, "the viewer closed");

    // The counter: the club's goods, for the GP in hand.
    const std::int64_t gp = Gp();
    TapObject(room, "3005-1-006-P");
    WaitFor<VoxShopScene>();
    WaitForText("ふわふわのポンポンがついた、\nクラブ会員さまのためのぼうし。");
    Advance(1);
    Screenshot("club-goods");
    TapProduct("club-crown");
    WaitForText("purchaseCountText", "1");
    WaitForText("beforeDdText", std::to_string(gp) + "GP");
    WaitForText("afterDdText", std::to_string(gp - 120) + "GP");
    Advance(0.5);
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

} // namespace
} // namespace Verant::Pomlet
