#include "support/game/ShopGameJourney.h"

#include "app/home/PotMainOperationScene.h"
#include "app/shop/ShopScene.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/gacha.pb.h"

namespace Verant::Pomlet {

Ref<ShopScene> ShopGameJourney::EnterShop()
{
    Tap("shopToggle");
    Tap("itemShopButton");
    const Ref<ShopScene> shop = WaitFor<ShopScene>();
    WaitFor("ShopNewsLayer/newsCarousel");
    Advance(1);
    return shop;
}

Ref<ShopScene> ShopGameJourney::EnterShopByRevivalTicket()
{
    sandbox.EditPlayer(
        [](Sandbox::Player player) { player.State<stored::GachaRecord>().add_revival_gift_keys("gift-7"); });
    WaitFor<PotMainOperationScene>()->OnScheme("jump/Shop/gift_key=gift-7,item_id=9001-1-001");
    return WaitFor<ShopScene>();
}

} // namespace Verant::Pomlet
