#include "support/game/ParkGameJourney.h"
#include "support/game/SecondPlayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/derovershop/DeroverShopHandler.h"
#include "app/derovershop/DeroverShopLayer.h"
#include "app/derovershop/DeroverShopScene.h"
#include "app/home/PotMainOperationScene.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/street.pb.h"
#include "streetstore/streetstore.client.h"

namespace Verant::Pomlet {

namespace {

using Park::ParkScene;

constexpr const char* PondStand = "3003-1-011-P";

/// The stand by the pond in the park's street, opened from its sign in the evening, Japan time.
class StreetShopJourney : public ParkGameJourney {
protected:
    /// A time of day in Japan, on the first of May.
    static DateTime JapanTime(int hour) { return DateTime(2026, 5, 1, 0, 0, 0).AddHours(hour - 9); }

    Ref<ParkScene> EnterThePond()
    {
        StartOnTheIsland();
        Advance(1);
        WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=AREA_001_03");
        const Ref<ParkScene> park = WaitFor<ParkScene>();
        RunUntil([&] { return park->Handler() && park->Handler()->IsReadySelfPlayer(); }, "the pair by the pond");
        Advance(1);
        return park;
    }

    Ref<DeroverShopLayer> OpenTheStand(const Ref<ParkScene>& park, bool picture = false)
    {
        if (picture)
            Screenshot("stall");
        TapObject(*park->Handler(), PondStand);
        const Ref<DeroverShopLayer> shop = WaitFor<DeroverShopLayer>();
        const auto scene = WaitFor<DeroverShopScene>();
        RunUntil([&] { return !scene->GetLayerHandler().ExistsCurtain(); }, "the way in to end");
        return shop;
    }
};

TEST_F(StreetShopJourney, TheStandShowsItsGoodsAndTheStockMovesAsAnotherPlayerBuys)
{
    SetDate(JapanTime(19));
    const Ref<ParkScene> park = EnterThePond();
    OpenTheStand(park, true);
    WaitForText("ほとりのおみせ");
    WaitForText("はなのワンピース");
    WaitForText("あと 3個");
    WaitForText("ひとり2個まで");
    Screenshot("goods");

    // Another player buys a banana pom: the stand's next poll shows one fewer.
    SecondPlayer mimi(*this, sandbox, SecondPlayer::NewAccount);
    mimi.Edit([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(1000); });
    const auto detail = mimi.Send(::streetstore::StreetStoreClient(mimi.Invoker()).GetDetail([] {
        ::streetstore::GetDetailRequest request;
        request.set_store_id("pond-stand");
        return request;
    }()));
    ::streetstore::BuyRequest order;
    order.set_store_id("pond-stand");
    order.set_term_id(detail->term_id());
    (*order.mutable_product_id_to_qty_map())["pond-banana-pom"] = 1;
    order.set_total_price(500);
    EXPECT_TRUE(mimi.Send(::streetstore::StreetStoreClient(mimi.Invoker()).Buy(order))->diff_list().empty());
    const int polls = sandbox.CallCount(::streetstore::StreetStore::GetStockedInfo);
    Advance(31);
    RunUntil([&] { return sandbox.CallCount(::streetstore::StreetStore::GetStockedInfo) > polls; }, "a stock poll");
    WaitForText("あと 2個");
    Screenshot("after-mimi");

    // Back to the pond where the stand is.
    Tap("closeButton");
    const Ref<ParkScene> back = WaitFor<ParkScene>();
    RunUntil([&] { return back->Handler() && back->Handler()->IsReadySelfPlayer(); }, "the pair back by the pond");
}

TEST_F(StreetShopJourney, AStandThatClosesWhileThePlayerShopsSendsThePlayerHome)
{
    SetDate(JapanTime(19));
    const Ref<ParkScene> park = EnterThePond();
    OpenTheStand(park);
    WaitForText("はなのワンピース");
    // Past nine in the evening the stand has closed: the next poll finds it so.
    SetDateWhilePlaying(JapanTime(21));
    Advance(31);
    WaitForText("店じまいしました");
    Screenshot("closed");
    Tap("okButton");
    WaitFor<PotMainOperationScene>();
}

} // namespace

} // namespace Verant::Pomlet
