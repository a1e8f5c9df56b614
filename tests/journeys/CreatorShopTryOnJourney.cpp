#include "support/game/CreatorShopGameJourney.h"
#include "support/game/TryOnList.h"

#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopItemDetailLayer.h"
#include "app/creatorshop/CreatorShopLayer.h"
#include "app/creatorshop/CreatorShopScene.h"
#include "app/creatorshop/CreatorShopThanksCardLayer.h"
#include "app/creatorshop/talk/CreatorShopTalkViewLayer.h"
#include "app/derovershop/DeroverShopIslandController.h"
#include "app/dressup/DressupHom.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopPomletController.h"
#include "app/shop/preview/ShopPotItemHolder.h"
#include "app/ui/widgets/PomletToggle.h"
#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/street.pb.h"
#include "streetstore/streetstore.client.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr const char* Wings = "1001-1-036-F";
constexpr const char* StrawHat = "1001-1-030-F";
constexpr const char* Crown = "2001-1-002-PF";
constexpr const char* Aroma = "3001-1-200-P";

/// Kurumi's atelier in the square, whose goods are tried on the player's own avatar, creature and island before they
/// are bought, as in the street's shops.
class CreatorShopTryOnJourney : public CreatorShopGameJourney {
protected:
    /// Enters the atelier with 1,000 GP and skips the creator's first-visit talk.
    Ref<CreatorShopScene> OpenTheAtelier()
    {
        const Ref<CreatorShopScene> scene = EnterTheAtelier(WithAThousandGp);
        WaitFor<CreatorShopLayer>();
        WaitFor<CreatorShopTalkViewLayer>();
        SkipTheTalk();
        return scene;
    }

    /// The good's cell in the try-on list, once its row is in view.
    Ref<Node> GoodCell(const std::string& itemId) { return TryOnCell(*this, itemId); }

    /// The try-on list's count of the atelier's four goods that the player holds.
    std::string OwnedCount(const CreatorShopScene& scene) const
    {
        const IUserModel& user = scene.GetShopHandler()->UserModel();
        int owned = 0;
        for (const char* item : {Wings, StrawHat, Crown, Aroma})
            owned += user.Own().HavingCount(item) > 0;
        return Format("GET {0}種類/全4種類", owned);
    }
};

} // namespace

// The main road: the atelier's goods tried on the island, the avatar and the creature behind the shop, the colours
// behind the figures, the back key out of try-on mode; then a good tried on is bought, and counts as owned in the list.
TEST_F(CreatorShopTryOnJourney, GoodsAreTriedOnTheIslandTheAvatarAndTheCreatureAndTheOneTriedIsBought)
{
    const Ref<CreatorShopScene> scene = OpenTheAtelier();
    const DeroverShopIslandController& stage = scene->GetIslandController();
    // The player's own figures and island stand behind the atelier, covered by its goods.
    ASSERT_TRUE(stage.HomController()->GetHom());
    ASSERT_TRUE(stage.PomletController()->GetPomlet());
    EXPECT_TRUE(stage.IsIslandActive());
    const Color islandSky = stage.Camera()->BackgroundColor();

    // The atelier sells an island item: try-on mode opens on the island's tab.
    Tap("CreatorShopLayer/tryButton");
    WaitForGone("CreatorShopLayer/scroll");
    WaitFor("DeroverShopTryLayer/islandButtons");
    WaitForText("DeroverShopTryLayer/getCount", OwnedCount(*scene));
    Tap(*GoodCell(Aroma));
    RunUntil([&] { return stage.PotItemHolder()->IsEquipped(Aroma); }, "the aroma on the island");
    WaitForText("DeroverShopTryLayer/itemName", "ポムのアロマ");
    Advance(1);
    Screenshot("island");

    // The wings on the avatar, close up; the colours behind the avatar hide the island, and come round to it again.
    Tap("DeroverShopTryLayer/homToggle");
    WaitFor("DeroverShopTryLayer/homButtons");
    RunUntil([&] { return stage.Camera()->Size() == DeroverShopIslandController::HomFocusSize; }, "the avatar close");
    Tap(*GoodCell(Wings));
    RunUntil([&] { return stage.HomController()->GetHom()->IsEquip(Wings); }, "the wings worn");
    Tap("DeroverShopTryLayer/bgColor/button");
    RunUntil([&] { return stage.Camera()->BackgroundColor() != islandSky; }, "another colour behind the avatar");
    Advance(1);
    Screenshot("avatar");

    // The crown, chosen on the avatar's tab, goes to the creature's.
    Tap(*GoodCell(Crown));
    WaitFor("DeroverShopTryLayer/pomletButtons");
    EXPECT_TRUE(Find<PomletToggle>("DeroverShopTryLayer/pomletToggle")->IsOn());
    RunUntil([&] { return stage.PomletController()->IsEquipped(Crown); }, "the crown worn");
    Advance(1);
    Screenshot("creature");

    // The controls slide away; the back key brings them back, then the atelier's goods.
    Tap("DeroverShopTryLayer/hideButton");
    WaitForGone("DeroverShopTryLayer/listButton");
    PressBack();
    WaitFor("DeroverShopTryLayer/listButton");
    PressBack();
    WaitFor("CreatorShopLayer/scroll");

    // The wings are bought from their page; the next try-on counts them as owned.
    const int held = scene->GetShopHandler()->UserModel().Own().HavingCount(Wings);
    TapText("ちょうのはね");
    WaitFor<CreatorShopItemDetailLayer>();
    Tap("purchaseButton");
    WaitForText("購入しますか");
    Tap("confirmButton");
    const Ref<CreatorShopThanksCardLayer> card = WaitFor<CreatorShopThanksCardLayer>();
    RunUntil([&] { return card->IsEndAnimation(); }, "the card's opening");
    Tap("closeButton");
    WaitForGone("CreatorShopThanksCardLayer");
    EXPECT_EQ(sandbox.Requests(::streetstore::StreetStore::Buy).back().total_price(), 200);
    EXPECT_EQ(scene->GetShopHandler()->UserModel().Own().HavingCount(Wings), held + 1);
    Tap("CreatorShopLayer/tryButton");
    WaitForText("DeroverShopTryLayer/getCount", OwnedCount(*scene));
    // The list built anew stands at the creature's section, where its tab is, not at the island's at the top.
    EXPECT_TRUE(Find<PomletToggle>("DeroverShopTryLayer/pomletToggle")->IsOn());
    EXPECT_LT(Find<Engine::ScrollView>("DeroverShopTryLayer/itemScroll")->VerticalNormalizedPosition(), 0.5f);
    // Back by the try-on screen's own button, and out of the atelier.
    Tap("DeroverShopTryLayer/closeButton");
    WaitFor("CreatorShopLayer/scroll");
    LeaveForTheSquare();
}

// The try-on screen's list button shows every good of the atelier, whose page tells what it is.
TEST_F(CreatorShopTryOnJourney, TheTryOnListButtonShowsTheAtelierGoodsByRarity)
{
    OpenTheAtelier();
    Tap("CreatorShopLayer/tryButton");
    WaitFor("DeroverShopTryLayer/islandButtons");
    Tap("DeroverShopTryLayer/listButton");
    WaitFor("DeroverShopItemListLayer");
    WaitForText("DeroverShopItemListLayer/shopName", "くるみのアトリエ");
    Screenshot("list");
    Tap("list-kurumi-wings/thumbnail/cellButton");
    WaitFor("DeroverShopItemDetailLayer");
    WaitForText("ちょうのはね");
    Advance(1);
    Screenshot("goods-page");
}

// An atelier of avatar fashion alone shows no tabs of kinds and all its goods; its try-on opens on the avatar, alone on
// the stage, with the island's and the creature's tabs away.
TEST_F(CreatorShopTryOnJourney, AnAtelierOfOneKindShowsNoTabsAndTriesOnTheAvatarAlone)
{
    sandbox.Edit([](Sandbox::Context& context) {
        for (auto& store : *context.EditWorld<stored::StreetStoreGoods>("street-stores").mutable_stores())
            if (store.store_id() == "CREATOR_SHOP_01") {
                auto& products = *store.mutable_products();
                products.erase(std::remove_if(products.begin(), products.end(),
                                              [](const auto& product) {
                                                  return product.product_id() != "kurumi-wings" &&
                                                         product.product_id() != "kurumi-straw-hat";
                                              }),
                               products.end());
            }
    });
    const Ref<CreatorShopScene> scene = OpenTheAtelier();
    WaitForText("ちょうのはね");
    WaitForText("むぎわらぼうし");
    EXPECT_FALSE(IsShown("CreatorShopLayer/tabBar"));
    EXPECT_EQ(Find<CreatorShopLayer>("CreatorShopLayer")->SelectedCategory(), DeroverShopItemCategory::All);

    const DeroverShopIslandController& stage = scene->GetIslandController();
    Tap("CreatorShopLayer/tryButton");
    WaitFor("DeroverShopTryLayer/homButtons");
    EXPECT_FALSE(IsShown("DeroverShopTryLayer/islandToggle"));
    EXPECT_FALSE(IsShown("DeroverShopTryLayer/pomletToggle"));
    EXPECT_TRUE(Find<PomletToggle>("DeroverShopTryLayer/homToggle")->IsOn());
    RunUntil([&] { return stage.Camera()->Size() == DeroverShopIslandController::HomFocusSize; }, "the avatar close");
    Tap(*GoodCell(Wings));
    RunUntil([&] { return stage.HomController()->GetHom()->IsEquip(Wings); }, "the wings worn");
    Advance(1);
    Screenshot("avatar-alone");
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

// An atelier with nothing on sale shows its list empty, with no words of its own in it.
TEST_F(CreatorShopTryOnJourney, AnAtelierWithNothingOnSaleShowsItsListEmpty)
{
    sandbox.Edit([](Sandbox::Context& context) {
        for (auto& store : *context.EditWorld<stored::StreetStoreGoods>("street-stores").mutable_stores())
            if (store.store_id() == "CREATOR_SHOP_01")
                store.clear_products();
    });
    OpenTheAtelier();
    WaitFor("CreatorShopLayer/tryButton");
    Advance(1);
    EXPECT_FALSE(ShowsText("ただいま商品はありません"));
    EXPECT_FALSE(IsShown("emptyText"));
    Screenshot("nothing-on-sale");
}

} // namespace Verant::Pomlet
