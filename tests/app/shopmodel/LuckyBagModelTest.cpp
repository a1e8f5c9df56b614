/*
 * Runs the lucky-bag model against a sandbox server and compares what the client holds with what
 * the server stores. The fixture signs a player in, waits for the pot scene and builds the model
 * on that scene's handlers, so the scene must come first. Tests then load a shop, buy a bag out of
 * the loaded reply and read the wallet or item counts back. Faults injected before a call stand
 * for a server that refuses.
 */
#include "support/game/GameJourney.h"

#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/shopmodel/LuckyBagModel.h"
#include "common/common.pb.h"
#include "gacha/luckybag.client.h"
#include "master/item_master.pb.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/gacha.pb.h"
#include "sandbox/state/player.pb.h"

namespace Verant::Pomlet {

namespace {

/// The lucky-bag model of a signed-in player with 5,000 GP, before the meadow's bags.
class LuckyBagModelTest : public GameJourney {
protected:
    void SetUp() override
    {
        StartOnTheIsland();
        scene = WaitFor<PotScene>();
        sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(5000); });
        // The callback only counts, so a test can tell one closing of the scene from two or from
        // none.
        model = Make<LuckyBagModel>(scene->AppHandlers(), Callback<>(scene, [this] { ++maintenances; }));
    }

    static ::common::ItemWithQty Item(const char* id, int qty)
    {
        ::common::ItemWithQty item;
        item.set_item_id(id);
        item.set_qty(qty);
        return item;
    }

    // Counts by the client's own user model, not by the sandbox's stored state.
    int Held(const std::string& itemId) const { return scene->UserModel().Own().HavingCount(itemId); }

    Ref<PotScene> scene;
    Ref<LuckyBagModel> model;
    int maintenances = 0;
};

} // namespace

TEST_F(LuckyBagModelTest, ABagIsBoughtAtItsShownPriceAndItsItemsAddedSureOnesFirst)
{
    // The request goes out with an empty shop id, and the current id is then the one the server
    // chose.
    Await(model->LoadShopInfoAsync({}));
    EXPECT_EQ(model->CurrentShopId(), "LUCKY_MEADOW");
    EXPECT_TRUE(sandbox.Requests(::luckybag::LuckyBag::ShopRequest).back().shop_id().empty());
    const auto& shop = model->CurrentShopInfo();
    ASSERT_TRUE(shop);
    // Points at the product inside the loaded reply and shares the reply's holder, which keeps the
    // whole message alive while the bag is in use.
    const Ref<const ::luckybag::ProductInfo> bag(&shop->product_info_list(0), shop.Holder());

    const auto before = sandbox.State<stored::Wallet>();
    // Paid and free GP are summed because the test does not fix which of the two pays for the bag.
    const std::int64_t gpBefore = before.paid_gp() + before.free_gp();
    const auto bought = Await(model->PurchaseAsync(bag));
    ASSERT_TRUE(bought);
    EXPECT_EQ(sandbox.Requests(::luckybag::LuckyBag::BuyRequest).back().price(), 1200);
    EXPECT_EQ(bought->mustItems.size(), 1u);
    EXPECT_EQ(bought->randomItems.size(), 2u);
    const auto wallet = sandbox.State<stored::Wallet>();
    EXPECT_EQ(wallet.paid_gp() + wallet.free_gp(), gpBefore - 1200);
    EXPECT_EQ(scene->UserModel().Wallet().TotalZevozuz().Value(), gpBefore - 1200) << "the wallet is the server's";

    const auto stock = Await(model->UpdateStockAsync());
    ASSERT_TRUE(stock);
    // Read through the same variable as before the purchase, so the polled stock has to reach the
    // shop already on show.
    EXPECT_EQ(shop->product_info_list(0).stock_info().stock(), 299);
    // Buying no bag gives an empty result instead of throwing.
    EXPECT_FALSE(Await(model->PurchaseAsync(nullptr)));
}

TEST_F(LuckyBagModelTest, DdInABagIsCountedOnceInTheWallet)
{
    sandbox.Edit([](Sandbox::Context& context) {
        // The bags are changed before the shop is loaded, so the loaded products already list the
        // 100 dd among their sure items.
        for (auto& shop : *context.EditWorld<stored::LuckyBagWorld>("lucky-bags").mutable_shops())
            for (auto& product : *shop.mutable_shop()->mutable_product_info_list()) {
                auto& dd = *product.add_must_get_item_list();
                dd.set_item_id("9100-0-002-CU");
                dd.set_qty(100);
            }
    });
    Await(model->LoadShopInfoAsync({}));
    const auto& shop = model->CurrentShopInfo();
    ASSERT_TRUE(shop);
    ASSERT_TRUE(
        Await(model->PurchaseAsync(Ref<const ::luckybag::ProductInfo>(&shop->product_info_list(0), shop.Holder()))));
    const auto wallet = sandbox.State<stored::Wallet>();
    // If the bag's dd were added on top of a wallet that already includes them, the client would
    // show 100 more than the server.
    EXPECT_EQ(scene->UserModel().Wallet().TotalVerera().Value(), wallet.paid_dd() + wallet.free_dd());
}

TEST_F(LuckyBagModelTest, AnItemDrawnBesideTheSameSureItemIsNotNew)
{
    const char* cardigan = "1001-1-021-F"; // Neither is held by a new player.
    const char* undershirt = "1001-1-022-F";
    // Sure items go in before drawn ones: the sure cardigan is new, the drawn one finds it already
    // held, and the count ends at 1 + 1 = 2.
    const auto result = model->UpsertItems("bag", {Item(cardigan, 1)}, {Item(undershirt, 2), Item(cardigan, 1)}, true);
    EXPECT_TRUE(result.mustItems[0][0].IsNew);
    EXPECT_TRUE(result.randomItems[0][0].IsNew);
    EXPECT_FALSE(result.randomItems[1][0].IsNew);
    EXPECT_TRUE(result.tenjouAvailable);
    EXPECT_EQ(Held(cardigan), 2);
    EXPECT_EQ(Held(undershirt), 2);
}

TEST_F(LuckyBagModelTest, AFailedLoadHoldsNoShopAndMaintenanceClosesTheScene)
{
    sandbox.Inject(::luckybag::LuckyBag::ShopRequest, Sandbox::Fault::Refuse("GachaMaintenance", "Under maintenance."));
    // Started but not awaited yet, because the refusal's dialog has to be closed with okButton
    // before the load can end.
    const auto loading = model->LoadShopInfoAsync("LUCKY_MEADOW");
    Tap("okButton");
    Await(loading);
    EXPECT_TRUE(model->CurrentShopId().empty());
    EXPECT_FALSE(model->CurrentShopInfo());
    EXPECT_EQ(maintenances, 1);
    // The stock poll fails quietly.
    sandbox.Inject(::luckybag::LuckyBag::StockRequest, Sandbox::Fault::Refuse("Busy", "Busy."));
    EXPECT_FALSE(Await(model->UpdateStockAsync()));
    EXPECT_EQ(maintenances, 1);
}

} // namespace Verant::Pomlet
