#include "support/game/ShopGameJourney.h"

#include "app/shop/ShopScene.h"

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

} // namespace Verant::Pomlet
