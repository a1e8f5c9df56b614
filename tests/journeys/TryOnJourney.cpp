#include "support/game/ShopGameJourney.h"

#include "app/dressup/DressupHom.h"
#include "app/field/PotObject.h"
#include "app/localization/LocalizeManager.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopPotItemHolder.h"
#include "app/shop/theme/ShopGachaLayer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/input/HitTest.h"
#include "support/Steps.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* Wings = "1001-1-036-F";
constexpr const char* Planter = "3001-1-003-P";

/// The meadow's theme opened from the island's shop, its free sample taken.
class TryOnJourney : public ShopGameJourney {
protected:
    void OpenMeadow()
    {
        StartOnTheIsland();
        EnterShop();
        TapText("はらっぱでピクニック！ふんわりコーデとおにわのかざり。");
        Tap("ShopFreebieLayer/receiveButton");
        Tap("ShopFreebieResultLayer/okButton");
        WaitForGone("ShopFreebieResultLayer");
        WaitFor("ShopGachaLayer/lotteryButton");
        avatar = WaitFor<ShopHomController>();
        island = WaitFor<ShopPotItemHolder>();
        Advance(2); // The island stands first, and the clothes come after it.
    }

    /// The mixed theme's category tabs leave the avatar's shoes and legs in sight, wherever the stage frames it.
    void ExpectTheTabsClearOfTheFeet(const char* view)
    {
        Advance(1); // The camera comes to rest.
        const Vec3 feet = island->TargetCamera()->WorldToScreen(avatar->GetHom()->GetHom()->GetNode().WorldPosition());
        const Rect tabs = BoundsOf("switchCategoryToggles");
        bool covered = false;
        for (const float up : Steps(0, 80, 10))
            covered = covered || tabs.Contains(Vec2(feet.x, feet.y + up));
        EXPECT_FALSE(covered) << "the tabs cover the avatar's feet in the " << view;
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
    // Behind the clothes the background steps on through the try-on's colours, a colour a tap.
    const Camera& camera = *Camera::Main();
    const Color before = camera.BackgroundColor();
    Tap("ShopGachaLayer/switchBgButton");
    const Color next = camera.BackgroundColor();
    EXPECT_NE(next, before);
    Tap("ShopGachaLayer/switchBgButton");
    EXPECT_NE(camera.BackgroundColor(), next);
    Advance(0.5);
    Screenshot("wings-background");

    // The gachas' tabs are out of the way while trying on.
    Tap("tryButton");
    RunUntil([&] { return !WaitFor<ShopGachaLayer>()->IsTryMode(); }, "the try mode left");
    Tap("ISLAND");
    Advance(1);
    EXPECT_EQ(camera.BackgroundColor(), island->DefaultBgColor()) << "the island stands before its own colour again";
    Tap("tryButton");
    RunUntil([&] { return WaitFor<ShopGachaLayer>()->IsTryMode(); }, "the try mode again");
    Advance(1);
    // With the screen's backdrop gone, a tap on one of the island's goods plays its animation, and one that has none
    // takes the tap quietly.
    const auto stillGood = [&]() -> std::optional<Vec2> {
        for (const float y : Steps(300, 1100, 20))
            for (const float x : Steps(20, 740, 20))
                if (const Ref<PotObject> item = island->TryGetHitItem({x, y}); item && !item->HasAnimation())
                    if (const Ref<Node> touched = HitTest({x, y}); touched && touched->Name() == "GestureLayer")
                        return Vec2(x, y);
        return std::nullopt;
    };
    const std::optional<Vec2> still = stillGood();
    ASSERT_TRUE(still) << "no good without an animation on the island";
    TapAt(*still);
    Advance(1);
    EXPECT_TRUE(WaitFor<ShopGachaLayer>()->IsTryMode());
    EXPECT_TRUE(IsShown("ShopGachaLayer/tryButton"));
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

namespace Verant::Pomlet {

// The seaside's mixed gacha lists its clothes and its goods, and both are tried on its beach.
TEST_F(TryOnJourney, AMixedGachaListsAndTriesAllItGives)
{
    StartOnTheIsland();
    EnterShop();
    TapText("しおかぜのふくと すなはまのかざり。");
    WaitFor("ShopGachaLayer/lotteryButton");
    island = WaitFor<ShopPotItemHolder>();
    avatar = WaitFor<ShopHomController>();
    // The theme's island item is tried on and its eight items are listed once what they are made of has come.
    RunUntil([&] { return island->IsEquipped("3002-1-108-P"); }, "the theme's island item tried on");
    RunUntil([&] { return FindAll("cellButton").size() == 8u; }, "the theme's eight items listed");

    Tap("tryButton");
    RunUntil([&] { return WaitFor<ShopGachaLayer>()->IsTryMode(); }, "the try mode");
    ExpectTheTabsClearOfTheFeet("island's view");
    Tap("cellButton[4]"); // The first of the clothes, after the island's goods.
    RunUntil([&] { return avatar->GetHom()->IsEquip("1002-1-030-F"); }, "the seaside clothes worn");
    ExpectTheTabsClearOfTheFeet("view of the clothes");
    Tap("island");
    ExpectTheTabsClearOfTheFeet("island's view that its tab comes back to");
    Tap("cellButton[1]"); // The beach chair, after the banana creature.
    RunUntil([&] { return island->IsEquipped("3002-1-001-P"); }, "the beach chair placed");
    Advance(1);
    Screenshot("seaside");
}

// The pom accessories, brought back by a revival ticket, are tried on the player's own creature.
TEST_F(TryOnJourney, TheRevivedAccessoriesAreTriedOnThePlayersCreature)
{
    StartOnTheIsland();
    EnterShopByRevivalTicket();
    TapText("ポムのおしゃれこもの");
    WaitFor("ShopGachaLayer/revivalButton");
    Advance(2);
    Tap("ShopGachaLayer/revivalButton");
    Tap("ShopRevivalConfirmPopupLayer/revivalButton");
    WaitFor("ShopGachaLayer/lotteryButton");
    Advance(2);

    Tap("tryButton");
    RunUntil([&] { return WaitFor<ShopGachaLayer>()->IsTryMode(); }, "the try mode");
    EXPECT_EQ(FindAll("cellWorn").size(), 1u); // The ribbon that the creature wears.
    Tap("cellButton[0]");                      // The flower crown.
    RunUntil([&] { return FindAll("cellWorn").size() == 2; }, "the crown worn");
    Advance(1);
    Screenshot("creature");
}

// In Chinese the island's refusal reads in Chinese, as it was given, and is not looked up again.
TEST_F(TryOnJourney, TheIslandsRefusalReadsInTheLanguageOfThePlayer)
{
    StartOnTheIsland();
    ChangeLanguage("zh-TW");
    EnterShop();
    TapText("在草原上野餐！柔軟的穿搭和庭院裝飾。");
    Tap("ShopFreebieLayer/receiveButton");
    Tap("ShopFreebieResultLayer/okButton");
    WaitForGone("ShopFreebieResultLayer");
    WaitFor("ShopGachaLayer/lotteryButton");
    Advance(2);
    Tap("ISLAND");
    Advance(1);
    Tap("tryButton");
    RunUntil([&] { return WaitFor<ShopGachaLayer>()->IsTryMode(); }, "the try mode");
    Tap("cellButton[3]");
    WaitForText("這類物品最多可放置2個");
    Advance(1);
    Screenshot("island-zh-TW");
    LocalizeManager::Instance().SetCurrentLang("ja");
}

} // namespace Verant::Pomlet
