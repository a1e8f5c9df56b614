#include "app/network/GrpcClientException.h"
#include "block/block.client.h"
#include "engine/net/RpcError.h"
#include "master/setting_master.pb.h"
#include "pomlet/pomlet.client.h"
#include "recipe/recipe.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/recipe.pb.h"
#include "support/game/SignedInTest.h"
#include "wishlist/wishlist.client.h"

#include "enum/pomlet_enum.pb.h"

#include <algorithm>

namespace Verant::Pomlet {
namespace {

constexpr const char* Potion = "7000-1-001-MD";
constexpr const char* PomFruit = "6000-1-001-FR";
constexpr const char* Coconut = "6000-1-002-FR";

/// The recipe book of a new player: one pom fruit, one potion and 500 dd.
class RecipeServiceTest : public SignedInTest {
protected:
    std::vector<std::string> Book(::recipe_enum::RecipeSortType sort, ::recipe_enum::RecipeOrderType order,
                                  const std::vector<::item_type_enum::ItemType>& kinds = {}, int offset = 0,
                                  int limit = 60)
    {
        ::recipe::RecipeRequest request;
        request.mutable_list_param()->set_offset(offset);
        request.mutable_list_param()->set_limit(limit);
        request.set_sort_type(sort);
        request.set_order(order);
        for (const auto kind : kinds)
            request.add_filter_list(kind);
        last = Reply(recipe.GetRecipeData(request));
        std::vector<std::string> ids;
        for (const auto& info : last->recipe_list())
            ids.push_back(info.recipe_id());
        return ids;
    }

    void Hold(const std::string& itemId, int stock)
    {
        sandbox.EditPlayer([&](Sandbox::Player player) {
            auto& items = *player.State<stored::Inventory>().mutable_items();
            auto found = std::ranges::find_if(items, [&](const auto& item) { return item.id() == itemId; });
            auto& item = found == items.end() ? *items.Add() : *found;
            item.set_id(itemId);
            item.set_stock(stock);
        });
    }

    int Stock(const std::string& itemId)
    {
        const auto inventory = sandbox.State<stored::Inventory>();
        const auto found =
            std::ranges::find_if(inventory.items(), [&](const auto& item) { return item.id() == itemId; });
        return found == inventory.items().end() ? 0 : found->stock();
    }

    std::int64_t Dd() { return sandbox.State<stored::Wallet>().free_dd(); }

    ::recipe::RecipeIdData Id(const std::string& recipeId)
    {
        ::recipe::RecipeIdData id;
        id.set_recipe_id(recipeId);
        return id;
    }

    ::recipe::RecipeClient recipe{invoker};
    ::pomlet::PomletClient pomlet{invoker};
    Ref<const ::recipe::RecipeData> last;
};

TEST_F(RecipeServiceTest, TheBookSortsFiltersAndPages)
{
    using Ids = std::vector<std::string>;
    EXPECT_EQ(Book(::recipe_enum::NEWEST, ::recipe_enum::DESCENDING),
              (Ids{"7000-1-004-MD", "7000-1-003-MD", "7000-1-002-MD", "7000-1-001-MD"}));
    EXPECT_EQ(Book(::recipe_enum::RELEASE_NUM, ::recipe_enum::ASCENDING),
              (Ids{"7000-1-001-MD", "7000-1-002-MD", "7000-1-003-MD", "7000-1-004-MD"}));
    EXPECT_EQ(Book(::recipe_enum::NEWEST, ::recipe_enum::ASCENDING, {::item_type_enum::DOZODOZAZ}),
              (Ids{"7000-1-002-MD", "7000-1-003-MD"}));
    EXPECT_EQ(last->total_count(), 2);
    EXPECT_EQ(Book(::recipe_enum::TRANSFORMABLE, ::recipe_enum::DESCENDING).front(), Potion)
        << "the one medicine held comes first";

    Hold(Coconut, 3);
    EXPECT_EQ(Book(::recipe_enum::COMPOUNDABLE, ::recipe_enum::DESCENDING).front(), "7000-1-003-MD")
        << "a potion and a coconut make the drop tonic";

    EXPECT_EQ(Book(::recipe_enum::NEWEST, ::recipe_enum::ASCENDING, {}, 0, 3).size(), 3u);
    EXPECT_EQ(last->next_offset(), 3);
    EXPECT_EQ(Book(::recipe_enum::NEWEST, ::recipe_enum::ASCENDING, {}, 3, 3), (Ids{"7000-1-004-MD"}));
    EXPECT_EQ(last->next_offset(), 0) << "the last page";
    EXPECT_EQ(last->total_count(), 4);
}

TEST_F(RecipeServiceTest, TheThirdMedicineWaitsForItsRelease)
{
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<::master::ClientSettingMstReply>("masters/settings")
            .mutable_recipe_setting()
            ->set_ridaduveduz_start_at(context.Now() + 60'000);
    });
    const auto ids = Book(::recipe_enum::NEWEST, ::recipe_enum::DESCENDING);
    EXPECT_EQ(std::ranges::count(ids, std::string("7000-1-004-MD")), 0);
    EXPECT_EQ(RefusalOf(recipe.GetRecipeInfo(Id("7000-1-004-MD"))), "RecipeNotFound");
    Later(std::chrono::minutes(2));
    EXPECT_EQ(Reply(recipe.GetRecipeInfo(Id("7000-1-004-MD")))->recipe_id(), "7000-1-004-MD");
}

TEST_F(RecipeServiceTest, MakingTakesTheMaterialsAndTheDdAndGivesTheGiftsOnlyTheFirstTime)
{
    EXPECT_FALSE(Reply(recipe.GetRecipeInfo(Id(Potion)))->material_enough());
    EXPECT_EQ(RefusalOf(recipe.Compound(Id(Potion))), "MaterialShortage");
    EXPECT_EQ(Stock(PomFruit), 1) << "a refusal takes nothing";
    EXPECT_EQ(Dd(), 500);

    Hold(PomFruit, 6);
    EXPECT_TRUE(Reply(recipe.GetRecipeInfo(Id(Potion)))->material_enough());
    const auto first = Reply(recipe.Compound(Id(Potion)));
    EXPECT_EQ(first->compounded_item().item_id(), Potion);
    EXPECT_EQ(first->extra_reward_list_size(), 2);
    EXPECT_EQ(first->compounded_recipe_count(), 1);
    EXPECT_EQ(Stock(PomFruit), 3);
    EXPECT_EQ(Stock(Potion), 2);
    EXPECT_EQ(Stock(Coconut), 1) << "a gift of the first making";
    EXPECT_EQ(Dd(), 400);
    EXPECT_TRUE(Reply(recipe.GetRecipeInfo(Id(Potion)))->compounded());

    const auto second = Reply(recipe.Compound(Id(Potion)));
    EXPECT_EQ(second->extra_reward_list_size(), 0);
    EXPECT_EQ(second->compounded_recipe_count(), 1) << "the same recipe counts once";
    EXPECT_EQ(Stock(PomFruit), 0);
    EXPECT_EQ(Dd(), 300);

    Hold(PomFruit, 3);
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_dd(99); });
    EXPECT_EQ(RefusalOf(recipe.Compound(Id(Potion))), "VereraShortage");
    EXPECT_EQ(Stock(PomFruit), 3);
}

TEST_F(RecipeServiceTest, MarksAreKeptPerRecipe)
{
    Reply(recipe.SetChecked(Id(Potion)));
    ::recipe::FavoriteRequest favorite;
    favorite.set_recipe_id("7000-1-002-MD");
    favorite.set_favorite(true);
    Reply(recipe.SetFavorite(favorite));
    const auto potion = Reply(recipe.GetRecipeInfo(Id(Potion)));
    const auto tonic = Reply(recipe.GetRecipeInfo(Id("7000-1-002-MD")));
    EXPECT_TRUE(potion->checked());
    EXPECT_FALSE(potion->favorited());
    EXPECT_FALSE(tonic->checked());
    EXPECT_TRUE(tonic->favorited());
}

TEST_F(RecipeServiceTest, AMedicineGivesTheSpeciesAndTheColoursThatThePreviewShowed)
{
    const auto creatures = sandbox.State<stored::Creatures>();
    const std::string uid = creatures.pomlets(0).pomlet_uid();
    ::pomlet::UseMedicineRequestParam dose;
    dose.set_pomlet_uid(uid);
    dose.set_medicine_item_id(Potion);
    const auto preview = Reply(pomlet.GetPomletColorAfterUsingMedicine(dose));
    EXPECT_EQ(preview->pomlet_id(), "002-m-000");
    EXPECT_EQ(Stock(Potion), 1) << "a preview changes nothing";

    const auto used = Reply(pomlet.UseMedicine(dose));
    EXPECT_EQ(used->pomlet_info().pomlet_uid(), uid);
    EXPECT_EQ(used->pomlet_info().pomlet_id(), "002-m-000");
    EXPECT_EQ(used->pomlet_info().color().SerializeAsString(), preview->color().SerializeAsString());
    EXPECT_EQ(used->medicine_item().qty(), 0);
    EXPECT_EQ(Stock(Potion), 0);
    EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets(0).pomlet_id(), "002-m-000");
    EXPECT_EQ(RefusalOf(pomlet.UseMedicine(dose)), "MedicineShortage");

    Hold(Potion, 1);
    dose.set_pomlet_uid("no-such-pomlet");
    EXPECT_EQ(RefusalOf(pomlet.UseMedicine(dose)), "PomletNotFound");
    sandbox.EditPlayer([](Sandbox::Player player) {
        player.State<stored::Creatures>().mutable_pomlets(1)->set_pomlet_id("006-y-000");
    });
    dose.set_pomlet_uid(creatures.pomlets(1).pomlet_uid());
    EXPECT_EQ(RefusalOf(pomlet.GetPomletColorAfterUsingMedicine(dose)), "MedicineRefused");
    EXPECT_EQ(RefusalOf(pomlet.UseMedicine(dose)), "MedicineRefused");
    EXPECT_EQ(Stock(Potion), 1);
}

TEST_F(RecipeServiceTest, AnAromaTakesTenFruitsAndTheDdOnlyWhenAllOfThemAreThere)
{
    constexpr const char* Aroma = "3001-1-200-P";
    const auto blend = [](int pom, int coconut) {
        ::recipe::AromaRequest request;
        for (int piece = 0; piece < pom; ++piece)
            request.add_fruit_id_list(PomFruit);
        for (int piece = 0; piece < coconut; ++piece)
            request.add_fruit_id_list(Coconut);
        return request;
    };
    Hold(PomFruit, 7);
    Hold(Coconut, 3);
    struct Refused {
        int pom, coconut;
        std::int64_t dd;
        const char* error;
    };
    for (const Refused& refused : {Refused{6, 3, 500, "FruitShortage"}, Refused{8, 2, 500, "FruitShortage"},
                                   Refused{6, 4, 500, "FruitShortage"}, Refused{7, 3, 99, "VereraShortage"}}) {
        sandbox.EditPlayer([&](Sandbox::Player player) { player.State<stored::Wallet>().set_free_dd(refused.dd); });
        EXPECT_EQ(RefusalOf(recipe.GenerateAroma(blend(refused.pom, refused.coconut))), refused.error)
            << refused.pom << " pom fruits, " << refused.coconut << " coconuts, " << refused.dd << " dd";
        EXPECT_EQ(Stock(PomFruit), 7);
        EXPECT_EQ(Stock(Coconut), 3);
        EXPECT_EQ(Dd(), refused.dd) << "a refusal takes nothing";
        EXPECT_EQ(Stock(Aroma), 0);
    }
    ::recipe::AromaRequest notFruit = blend(7, 2);
    notFruit.add_fruit_id_list(Potion);
    EXPECT_NE(RefusalOf(recipe.GenerateAroma(notFruit)), "none") << "only fruits blend";

    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_dd(150); });
    const auto made = Reply(recipe.GenerateAroma(blend(7, 3)));
    EXPECT_EQ(made->aroma().item_id(), Aroma);
    EXPECT_EQ(made->aroma().qty(), 1);
    ASSERT_EQ(made->used_list_size(), 2);
    EXPECT_EQ(made->used_list(0).qty(), 7);
    EXPECT_EQ(made->used_list(1).qty(), 3);
    EXPECT_EQ(made->cost(), 100);
    EXPECT_EQ(Stock(PomFruit), 0);
    EXPECT_EQ(Stock(Coconut), 0);
    EXPECT_EQ(Dd(), 50);
    EXPECT_EQ(Stock(Aroma), 1);
}

TEST_F(RecipeServiceTest, AFruitsHintsNameThePlayersWithItsTree)
{
    ::recipe::MaterialDetailRequest pom;
    pom.set_item_id(PomFruit);
    const auto detail = Reply(recipe.GetMaterialDetailData(pom));
    EXPECT_EQ(detail->tree_item_detail().id(), "3000-1-001-P");
    EXPECT_GE(detail->user_list_size(), 4) << "the neighbours grow pom trees";
    for (const auto& user : detail->user_list()) {
        EXPECT_FALSE(user.mycode().empty());
        EXPECT_FALSE(user.name().empty());
    }
    ASSERT_EQ(detail->tree_item_detail().list_size(), 1) << "the lucky bag that sold the pom tree";
    EXPECT_EQ(detail->tree_item_detail().lucky_bag_list_size(), 1);
    EXPECT_FALSE(detail->requested_resale());
    Reply(::wishlist::WishListClient(invoker).RequestResale(detail->tree_item_detail().list(0).id_info()));
    EXPECT_TRUE(Reply(recipe.GetMaterialDetailData(pom))->requested_resale()) << "asked today";

    ::recipe::MaterialDetailRequest coconut;
    coconut.set_item_id(Coconut);
    const auto palm = Reply(recipe.GetMaterialDetailData(coconut));
    EXPECT_EQ(palm->tree_item_detail().id(), "3002-1-108-P");
    EXPECT_EQ(palm->user_list_size(), 0);
    EXPECT_EQ(palm->tree_item_detail().street_store_list_size(), 1);
    EXPECT_FALSE(palm->registered_wishlist());
}

// The players with a fruit's tree are found as a search finds players: nobody on either side of a block with the one
// who asks.
TEST_F(RecipeServiceTest, AFruitsHintsNameNobodyOnEitherSideOfABlock)
{
    ::recipe::MaterialDetailRequest pom;
    pom.set_item_id(PomFruit);
    const auto before = Reply(recipe.GetMaterialDetailData(pom));
    ASSERT_GE(before->user_list_size(), 3);
    const std::string blocked = before->user_list(0).mycode();
    const std::string blocker = before->user_list(1).mycode();
    ::common::MycodeRequest block;
    block.set_mycode(blocked);
    Reply(::block::BlockClient(invoker).Block(block));
    std::string own;
    sandbox.EditPlayer([&](Sandbox::Player player) { own = player.Mycode(); });
    sandbox.Edit(
        [&](Sandbox::Context& context) { context.PlayerByMycode(blocker).State<stored::Blocks>().add_mycodes(own); });

    const auto after = Reply(recipe.GetMaterialDetailData(pom));
    EXPECT_EQ(after->user_list_size(), before->user_list_size() - 2);
    for (const auto& user : after->user_list()) {
        EXPECT_NE(user.mycode(), blocked);
        EXPECT_NE(user.mycode(), blocker);
    }
}

} // namespace
} // namespace Verant::Pomlet
