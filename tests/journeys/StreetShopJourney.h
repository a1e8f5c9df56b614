#pragma once

#include "app/park/room/ParkRoomPlayers.h"
#include "support/game/ParkGameJourney.h"
#include "support/game/SecondPlayer.h"

#include "app/core/TemporaryData.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/derovershop/DeroverShopCartLayer.h"
#include "app/derovershop/DeroverShopHandler.h"
#include "app/derovershop/DeroverShopItemDetailLayer.h"
#include "app/derovershop/DeroverShopLayer.h"
#include "app/derovershop/DeroverShopPresentLayer.h"
#include "app/derovershop/DeroverShopPurchase.h"
#include "app/derovershop/DeroverShopScene.h"
#include "app/derovershop/DeroverShopThanksCardLayer.h"
#include "app/derovershop/SwipeImageViewerLayer.h"
#include "app/field/PotObject.h"
#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/room/ParkRoomTaps.h"
#include "app/rigs/RectHolder.h"
#include "app/shop/ShopScene.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "notice/notice.pb.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/street.pb.h"
#include "streetstore/streetstore.client.h"
#include "wishlist/wishlist.client.h"

namespace Verant::Pomlet {

using Park::ParkScene;

constexpr const char* PondStand = "3003-1-011-P";
constexpr const char* Cardigan = "1001-1-021-F";
constexpr const char* Shirt = "1001-1-023-F";

/// The stand by the pond in the park's street, opened from its sign in the evening, Japan time.
class StreetShopJourney : public ParkGameJourney {
protected:
    /// A time of day in Japan, on the first of May.
    static DateTime JapanTime(int hour) { return DateTime(2026, 5, 1, 0, 0, 0).AddHours(hour - 9); }

    /// The pond, for a player who holds this much GP.
    Ref<ParkScene> EnterThePond(std::int64_t gp = -1)
    {
        StartOnTheIsland();
        if (gp >= 0) {
            sandbox.EditPlayer([gp](Sandbox::Player player) {
                player.State<stored::Wallet>().set_paid_gp(0);
                player.State<stored::Wallet>().set_free_gp(gp);
            });
            // The island asks for the balances anew.
            Tap("reloadButton");
            WaitForHome();
            RunUntil([&] { return ClientGp() == gp; }, "the GP on the island");
        }
        Advance(1);
        WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=AREA_001_03");
        const Ref<ParkScene> park = WaitForRoom("the pair by the pond");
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

    std::int64_t ClientGp() { return WaitFor<AbstractScene>()->UserModel().Wallet().TotalZevozuz().Value(); }

    int Held(const std::string& itemId)
    {
        const auto inventory = sandbox.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == itemId)
                return item.stock();
        return 0;
    }

    /// Another player of the sandbox, with GP to buy at the stand.
    SecondPlayer& Mimi()
    {
        if (!mimi) {
            // A neighbour of the sample world, so that the sandbox's own player stays the game's.
            mimi = std::make_unique<SecondPlayer>(*this, sandbox, "mimi");
            mimi->Edit([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(5000); });
        }
        return *mimi;
    }

    std::string TermId()
    {
        ::streetstore::GetDetailRequest pond;
        pond.set_store_id("pond-stand");
        return Mimi().Send(::streetstore::StreetStoreClient(Mimi().Invoker()).GetDetail(pond))->term_id();
    }

    /// What the stand has left of a product, as every player sees it.
    int Left(const std::string& product)
    {
        ::streetstore::GetStockedInfoRequest request;
        request.set_store_id("pond-stand");
        return Mimi()
            .Send(::streetstore::StreetStoreClient(Mimi().Invoker()).GetStockedInfo(request))
            ->stock_list()
            .at(product)
            .stock_count();
    }

    /// The other player buys at the stand, as a player does.
    void MimiBuys(const std::string& product, int count, int total)
    {
        ::streetstore::BuyRequest order;
        order.set_store_id("pond-stand");
        order.set_term_id(TermId());
        (*order.mutable_product_id_to_qty_map())[product] = count;
        order.set_total_price(total);
        ASSERT_TRUE(Mimi().Send(::streetstore::StreetStoreClient(Mimi().Invoker()).Buy(order))->diff_list().empty());
    }

    /// Waits for a poll of the stand's stock after this moment.
    void WaitForAPoll()
    {
        const int polls = sandbox.CallCount(::streetstore::StreetStore::GetStockedInfo);
        Advance(31);
        RunUntil([&] { return sandbox.CallCount(::streetstore::StreetStore::GetStockedInfo) > polls; }, "a stock poll");
    }

    /// A player of the level that gives presents, with 1,000 GP, by the pond.
    Ref<ParkScene> EnterThePondAtTheLevelOfPresents()
    {
        sandbox.Edit([](Sandbox::Context& context) {
            context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(10);
        });
        return EnterThePond(1000);
    }

    /// The pond's stand open at the evening's opening, its goods shown.
    Ref<ParkScene> AtThePondStand()
    {
        SetDate(JapanTime(19));
        const Ref<ParkScene> park = EnterThePond(1000);
        OpenTheStand(park);
        WaitForText("こもれびカーディガン");
        return park;
    }

    /// The pond's stand at the evening's opening, with one shirt in the cart and the cart still closed.
    Ref<ParkScene> AShirtInTheCart()
    {
        const Ref<ParkScene> park = AtThePondStand();
        TapGood("pond-shirt/addButton");
        TapGood("pond-shirt/addCartButton");
        return park;
    }

    /// One cardigan in the cart, whose screen is open.
    void OpenTheCartWithACardigan(const Ref<ParkScene>& park)
    {
        OpenTheStand(park);
        WaitForText("こもれびカーディガン");
        TapGood("pond-cardigan/addButton");
        TapGood("pond-cardigan/addCartButton");
        Tap("cartButton/button");
        WaitForText("合計 : 200GP");
    }

    /// Waits for the thanks card's animation to end, with its close button.
    Ref<DeroverShopThanksCardLayer> WaitForTheThanksCard()
    {
        const auto card = WaitFor<DeroverShopThanksCardLayer>();
        RunUntil([&] { return !card || card->IsEndAnimation(); }, "the thanks card to play in");
        return card;
    }

    /// Stands the own avatar right behind one of the room's objects, so that its figure covers the object's middle,
    /// and gives that middle on the screen.
    Vec2 StandBehind(const Park::ParkHandlerBase& room, std::string_view itemId, const char* picture)
    {
        StandStill(room);
        const Camera& camera = *room.MainCamera();
        Ref<PotObject> object;
        RunUntil(
            [&] {
                for (const Ref<PotObject>& each : room.GetIslandObjects())
                    if (each->ItemId() == itemId)
                        object = each;
                return !!object;
            },
            "the object in the room");
        const Rect area = object->GetNode().Get<RectHolder>()->GetHitAreaRect();
        const Vec2 middle(camera.WorldToScreen({area.x + area.width / 2, area.y + area.height / 2, 0}));
        for (const Ref<Park::ParkPlayer>& player : room.Players())
            if (player->Self()) {
                Node& avatar = player->Diz()->GetNode();
                avatar.SetWorldPosition({area.x + area.width / 2, area.y + 0.4f, avatar.WorldPosition().z});
                Node& pomlet = player->Pomlet()->GetNode();
                pomlet.SetWorldPosition({area.x - 3, area.y, pomlet.WorldPosition().z});
            }
        Step();
        Step();
        EXPECT_TRUE(FigureAt(room, middle)) << "the own avatar stands behind the middle of " << itemId;
        Screenshot(picture);
        return middle;
    }

    /// Scrolls the goods grid to a good's cell: the grid keeps cells only for the goods in sight.
    void ShowGood(const std::string& product)
    {
        ASSERT_TRUE(WaitFor<DeroverShopLayer>()->ListController().ScrollTo(product)) << product;
        WaitFor(product);
    }

    /// Taps a part of a good's cell, once the goods grid has brought the good into sight.
    void TapGood(const std::string& path)
    {
        ShowGood(path.substr(0, path.find('/')));
        Tap(path);
    }

    std::unique_ptr<SecondPlayer> mimi;
};

} // namespace Verant::Pomlet
