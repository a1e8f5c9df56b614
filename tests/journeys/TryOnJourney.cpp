#include "support/game/GameJourney.h"

#include "app/dressup/DressupHom.h"
#include "app/shop/ShopScene.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopPotItemHolder.h"
#include "app/shop/theme/ShopGachaLayer.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* Wings = "1001-1-036-F";
constexpr const char* Planter = "3001-1-003-P";

/// The meadow's theme opened from the island's shop, its free sample taken.
class TryOnJourney : public GameJourney {
protected:
    void OpenMeadow()
    {
        StartOnTheIsland();
        Tap("shopToggle");
        Tap("itemShopButton");
        WaitFor<ShopScene>();
        WaitFor("ShopNewsLayer/newsCarousel");
        Advance(1);
        TapText("はらっぱでピクニック！ふんわりコーデとおにわのかざり。");
        Tap("ShopFreebieLayer/receiveButton");
        Tap("ShopFreebieResultLayer/okButton");
        WaitForGone("ShopFreebieResultLayer");
        WaitFor("ShopGachaLayer/lotteryButton");
        avatar = WaitFor<ShopHomController>();
        island = WaitFor<ShopPotItemHolder>();
        Advance(2); // The island stands first, and the clothes come after it.
    }

    Ref<ShopHomController> avatar;
    Ref<ShopPotItemHolder> island;
};

} // namespace

TEST_F(TryOnJourney, ThePlayerTriesTheWingsOnTheAvatarAndTheGoodsOnTheIsland)
{
    OpenMeadow();
    ASSERT_TRUE(avatar->GetHom());
    Tap("tryButton");
    RunUntil([&] { return WaitFor<ShopGachaLayer>()->IsTryMode(); }, "the try mode");
    Tap("cellButton[0]"); // The butterfly wings, first of the clothes.
    RunUntil([&] { return avatar->GetHom()->IsEquip(Wings); }, "the wings worn");
    Advance(1);
    Screenshot("wings");

    // The gachas' tabs are out of the way while trying on.
    Tap("tryButton");
    RunUntil([&] { return !WaitFor<ShopGachaLayer>()->IsTryMode(); }, "the try mode left");
    Tap("ISLAND");
    Advance(1);
    Tap("tryButton");
    RunUntil([&] { return WaitFor<ShopGachaLayer>()->IsTryMode(); }, "the try mode again");
    Tap("cellButton[3]"); // The flower planter: the island has its two ornaments already.
    WaitForText("装着できるアイテムは2つまでです");
    EXPECT_FALSE(island->IsEquipped(Planter));
    Advance(1);
    Screenshot("island");

    Tap("tryButton");
    RunUntil([&] { return !WaitFor<ShopGachaLayer>()->IsTryMode(); }, "the try mode left");
    Tap("closeButton");
    WaitFor("ShopNewsLayer/newsCarousel");
    EXPECT_FALSE(avatar->GetHom()); // The stage is emptied with the theme.
}

} // namespace Verant::Pomlet
