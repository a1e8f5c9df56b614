/*
 * Serves the recipe book: listing and marking recipes, making medicines, blending aromas from
 * fruits and telling where a fruit's tree can be found. Recipes are shared master data, and what
 * belongs to the player is held in the inventory, the wallet and the marks of stored::RecipeBook.
 * Calls that name a recipe go through RequireRecipe first, so an unreleased one can be neither
 * read, marked nor made. The two making calls share an order: check the ingredients, take the dd,
 * then take the ingredients and hand over the product.
 */
#include "master/setting_master.pb.h"
#include "recipe/recipe.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/BlockRules.h"
#include "sandbox/services/DailyRules.h"
#include "sandbox/services/Paging.h"
#include "sandbox/services/PairworkRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/RecipeRules.h"
#include "sandbox/services/SalesRules.h"
#include "sandbox/services/VisitRules.h"
#include "sandbox/state/recipe.pb.h"
#include "sandbox/state/upload.pb.h"

#include <vector>

namespace Sandbox {

namespace {

using ::master::ClientRecipeMaster;

/// The player's mark of a recipe, made on first use.
stored::RecipeMark& Mark(stored::RecipeBook& book, const std::string& recipeId)
{
    // The row is made without asking whether the recipe exists, so callers check the id with
    // RequireRecipe first; otherwise the book would gather marks for ids that no recipe has.
    if (auto* mark = FindRow(*book.mutable_marks(), &stored::RecipeMark::recipe_id, recipeId))
        return *mark;
    auto& mark = *book.add_marks();
    mark.set_recipe_id(recipeId);
    return mark;
}

// An item without an inventory row counts as 0, the same as one whose stock has run out.
int Held(Call& call, const std::string& itemId)
{
    const auto* item = FindRow(call.State<stored::Inventory>().items(), &::item::UserItem::id, itemId);
    return item ? item->stock() : 0;
}

std::int64_t Dd(Call& call)
{
    const auto& wallet = call.State<stored::Wallet>();
    return wallet.free_dd() + wallet.paid_dd();
}

// Each material is checked on its own against the stock. A recipe without materials passes, as
// all_of is true for an empty list.
bool MaterialsEnough(Call& call, const ClientRecipeMaster& recipe)
{
    return std::ranges::all_of(recipe.material_list(), [&](const ::common::ItemWithQty& material) {
        return Held(call, material.item_id()) >= material.qty();
    });
}

::item_type_enum::ItemType MedicineType(Call& call, const ClientRecipeMaster& recipe)
{
    const auto* row = ItemRow(call, recipe.recipe_id());
    return row ? row->type() : ::item_type_enum::ItemType{};
}

/// A recipe is in the book from its start; the third medicine's recipes wait for that medicine's release as well.
bool Released(Call& call, const ClientRecipeMaster& recipe)
{
    // The start itself is included: a recipe whose start_at equals Now() is already out.
    if (recipe.start_at() > call.Now())
        return false;
    const std::int64_t ridaduveduz =
        call.World<::master::ClientSettingMstReply>("masters/settings").recipe_setting().ridaduveduz_start_at();
    // The setting holds back only medicines of this one type, and a setting of 0 holds back
    // nothing.
    return MedicineType(call, recipe) != ::item_type_enum::RIDADUVEDUZ || ridaduveduz <= call.Now();
}

const ClientRecipeMaster& RequireRecipe(Call& call, const std::string& recipeId)
{
    const auto* recipe = RecipeRules::RecipeRow(call, recipeId);
    // An unknown id and an unreleased recipe get the same refusal, so the reply doesn't give away
    // what is still to come.
    if (!recipe || !Released(call, *recipe))
        throw Refusal("RecipeNotFound", "{{レシピが見つかりません|That recipe can't be found.|找不到這個配方}}");
    return *recipe;
}

::recipe::RecipeInfo Info(Call& call, const ClientRecipeMaster& recipe)
{
    ::recipe::RecipeInfo info;
    info.set_recipe_id(recipe.recipe_id());
    *info.mutable_material_list() = recipe.material_list();
    // The recipe's id is also its medicine's item id, so this is how many of the finished medicine
    // the player holds.
    info.set_qty(Held(call, recipe.recipe_id()));
    info.set_material_enough(MaterialsEnough(call, recipe));
    // Only reads the marks and doesn't use Mark(), so looking at the book adds no rows; a recipe
    // without a mark keeps all three flags at false.
    if (const auto* mark =
            FindRow(call.State<stored::RecipeBook>().marks(), &stored::RecipeMark::recipe_id, recipe.recipe_id())) {
        info.set_compounded(mark->compounded());
        info.set_favorited(mark->favorited());
        info.set_checked(mark->checked());
    }
    return info;
}

/// The key by which a sort orders the book; ties keep the book's own order, its label numbers.
int SortKey(Call& call, const ClientRecipeMaster& recipe, ::recipe_enum::RecipeSortType sort, int label)
{
    switch (sort) {
    case ::recipe_enum::COMPOUNDABLE:
        // Needs both the materials and the dd, whereas material_enough in Info leaves the cost
        // out.
        return MaterialsEnough(call, recipe) && Dd(call) >= recipe.cost() ? 1 : 0;
    case ::recipe_enum::TRANSFORMABLE:
        return Held(call, recipe.recipe_id()) > 0 ? 1 : 0;
    case ::recipe_enum::RELEASE_NUM:
    case ::recipe_enum::RELEASE_NUM_ASC:
    case ::recipe_enum::RELEASE_NUM_DESC:
        // Milliseconds cut to seconds so that the key fits an int: 1700000000000 becomes
        // 1700000000. Recipes released within the same second tie and stay in book order.
        return static_cast<int>(recipe.start_at() / 1000);
    default:
        return label;
    }
}

/// An aroma is blended from this many fruits, any mix of kinds, for this much dd.
constexpr int AromaFruitCount = 10;
constexpr std::int64_t AromaCost = 100;
/// The aroma bottle that a blend gives: an ornament for the island.
constexpr const char* AromaItemId = "3001-1-200-P";

} // namespace

SANDBOX_CALL(::recipe::Recipe::GetRecipeData)
{
    // The book in label order: the order of release, then of ids.
    std::vector<const ClientRecipeMaster*> book;
    for (const auto& recipe : call.World<::master::ClientRecipeMasterData>("masters/recipes").recipe_list()) {
        const bool wanted =
            request.filter_list().empty() ||
            std::ranges::find(request.filter_list(), MedicineType(call, recipe)) != request.filter_list().end();
        if (Released(call, recipe) && wanted)
            book.push_back(&recipe);
    }
    // The id breaks ties between equal release times, so labels come out the same whatever the
    // order of the master data.
    std::ranges::stable_sort(book, [](const auto* one, const auto* other) {
        if (one->start_at() != other->start_at())
            return one->start_at() < other->start_at();
        return one->recipe_id() < other->recipe_id();
    });
    // The two RELEASE_NUM variants with a direction in their name override the request's order
    // field; every other sort follows it.
    const bool descending =
        request.sort_type() == ::recipe_enum::RELEASE_NUM_DESC ||
        (request.sort_type() != ::recipe_enum::RELEASE_NUM_ASC && request.order() == ::recipe_enum::DESCENDING);
    // Keys are worked out once per recipe before sorting, since SortKey may search the inventory
    // for every material and a comparison would repeat that many times.
    std::vector<std::pair<int, const ClientRecipeMaster*>> keyed;
    keyed.reserve(book.size());
    // Labels number the recipes left after the filter, starting from 0, not their places in the
    // whole book.
    for (int label = 0; label < static_cast<int>(book.size()); ++label)
        keyed.emplace_back(SortKey(call, *book[label], request.sort_type(), label), book[label]);
    // Descending flips the comparison instead of reversing the list, so ties still keep book
    // order. Recipes A, B, C, D with keys 0, 1, 0, 1 come out as B, D, A, C.
    std::ranges::stable_sort(keyed, [descending](const auto& one, const auto& other) {
        return descending ? one.first > other.first : one.first < other.first;
    });

    const int total = static_cast<int>(keyed.size());
    // An offset past the end becomes total, which gives an empty page, and a negative one becomes
    // 0. A limit of 0 or less asks for the whole list.
    const int offset = std::clamp(request.list_param().offset(), 0, total);
    const int limit = request.list_param().limit() > 0 ? request.list_param().limit() : total;
    const int end = PageEnd(total, offset, limit);
    for (int at = offset; at < end; ++at)
        *reply.add_recipe_list() = Info(call, *keyed[at].second);
    reply.set_total_count(total);
    // 0 means there is nothing further: a page that ends at 40 of 45 gives 40, and one that ends
    // at 45 gives 0.
    reply.set_next_offset(end < total ? end : 0);
}

SANDBOX_CALL(::recipe::Recipe::GetRecipeInfo)
{
    reply = Info(call, RequireRecipe(call, request.recipe_id()));
}

SANDBOX_CALL(::recipe::Recipe::SetChecked)
{
    RequireRecipe(call, request.recipe_id());
    Mark(call.State<stored::RecipeBook>(), request.recipe_id()).set_checked(true);
}

SANDBOX_CALL(::recipe::Recipe::SetFavorite)
{
    RequireRecipe(call, request.recipe_id());
    // Takes the value from the request, so the same call also removes a favourite; SetChecked can
    // only set its flag.
    Mark(call.State<stored::RecipeBook>(), request.recipe_id()).set_favorited(request.favorite());
}

SANDBOX_CALL(::recipe::Recipe::Compound)
{
    const ClientRecipeMaster& recipe = RequireRecipe(call, request.recipe_id());
    // Comes before SpendDd, so that a player who lacks materials is turned away without losing any
    // dd.
    if (!MaterialsEnough(call, recipe))
        throw Refusal("MaterialShortage",
                      "{{生成に必要な材料が足りません|You don't have the materials.|生成所需的材料不足}}");
    auto& wallet = call.State<stored::Wallet>();
    if (!SpendDd(wallet, recipe.cost()))
        throw Refusal("VereraShortage", "{{ddが足りません|You don't have enough dd.|dd不足}}");
    auto& inventory = call.State<stored::Inventory>();
    // A negative quantity takes the item away. The medicine goes in only after its materials have
    // gone out.
    for (const auto& material : recipe.material_list())
        GiveItem(call, inventory, wallet, material.item_id(), -material.qty());
    GiveItem(call, inventory, wallet, recipe.recipe_id(), 1);
    reply.mutable_compounded_item()->set_item_id(recipe.recipe_id());
    reply.mutable_compounded_item()->set_qty(1);
    PairworkRules::Count(call, call.Caller(), ::pairwork_enum::MEDICINE_COMPOUND);

    auto& book = call.State<stored::RecipeBook>();
    auto& mark = Mark(book, recipe.recipe_id());
    // The flag makes both the count and the gifts happen once per recipe: making one recipe three
    // times adds 1 to the count, though it takes the materials and the dd each time.
    if (!mark.compounded()) {
        mark.set_compounded(true);
        book.set_compounded_recipe_count(book.compounded_recipe_count() + 1);
        // The first making of a recipe comes with its gifts.
        const auto& rewards = call.World<stored::RecipeRewards>("recipes").first_rewards();
        // A recipe without a row here has no gifts, and extra_reward_list stays empty.
        if (const auto* reward = FindRow(rewards, &stored::FirstReward::recipe_id, recipe.recipe_id())) {
            for (const auto& item : reward->items()) {
                GiveItem(call, inventory, wallet, item.item_id(), item.qty());
                *reply.add_extra_reward_list() = item;
            }
        }
    }
    reply.set_compounded_recipe_count(book.compounded_recipe_count());
}

SANDBOX_CALL(::recipe::Recipe::GenerateAroma)
{
    if (request.fruit_id_list_size() != AromaFruitCount)
        throw Refusal("FruitShortage", "{{木の実を10個えらんでください|Choose ten fruits.|請選擇10個果實}}");
    // The pieces by kind, in the order first chosen, each of them a fruit the player holds that many times.
    std::vector<std::pair<std::string, int>> pieces;
    for (const std::string& fruitId : request.fruit_id_list()) {
        const auto* row = ItemRow(call, fruitId);
        // Every id must be a known item of type FRUIT, or other belongings could be blended away.
        Require(row != nullptr && row->type() == ::item_type_enum::FRUIT);
        auto found = std::ranges::find(pieces, fruitId, &std::pair<std::string, int>::first);
        if (found == pieces.end())
            pieces.emplace_back(fruitId, 1);
        else
            ++found->second;
    }
    // Stock is compared with the total for each kind, not piece by piece. Six of one fruit and
    // four of another make two entries, and a player holding five of the first is refused even
    // though each single pick was in stock. All kinds are checked before any dd is spent.
    for (const auto& [fruitId, count] : pieces) {
        if (Held(call, fruitId) < count)
            throw Refusal("FruitShortage",
                          "{{えらんだ木の実が足りません|You don't have the fruits you chose.|選擇的果實不足}}");
    }
    auto& wallet = call.State<stored::Wallet>();
    if (!SpendDd(wallet, AromaCost))
        throw Refusal("VereraShortage", "{{ddが足りません|You don't have enough dd.|dd不足}}");
    auto& inventory = call.State<stored::Inventory>();
    // Takes each kind once with its full count, and lists it the same way, so used_list has one
    // row per kind and its quantities add up to ten.
    for (const auto& [fruitId, count] : pieces) {
        GiveItem(call, inventory, wallet, fruitId, -count);
        auto& used = *reply.add_used_list();
        used.set_item_id(fruitId);
        used.set_qty(count);
    }
    GiveItem(call, inventory, wallet, AromaItemId, 1);
    reply.mutable_aroma()->set_item_id(AromaItemId);
    reply.mutable_aroma()->set_qty(1);
    reply.set_cost(static_cast<int>(AromaCost));
}

SANDBOX_CALL(::recipe::Recipe::GetMaterialDetailData)
{
    const auto* fruit = ItemRow(call, request.item_id());
    Require(fruit != nullptr && fruit->type() == ::item_type_enum::FRUIT);
    const auto& trees = call.World<::master::TreeMasterList>("masters/trees").list();
    const auto* tree = FindRow(trees, &::master::TreeMasterItem::fruit_id, request.item_id());
    // A fruit that no tree bears isn't an error: the reply simply stays empty.
    if (!tree)
        return;
    const std::string& treeId = tree->tree_id();
    const Player caller = call.Caller();

    // Where the tree is sold, told as the item detail tells it.
    FillItemDetail(call, treeId, *reply.mutable_tree_item_detail());
    // Goes through every player and keeps those whose profile names this tree. The caller is left
    // out, so the list shows only other people's islands.
    for (const Player& player : call.Players()) {
        // Nobody on either side of a block with the caller, as no search finds them.
        if (player.Mid() == caller.Mid() || player.State<stored::Profile>().tree_item_id() != treeId ||
            BlockRules::Apart(player, caller))
            continue;
        // Players whose island has that tree, with what the caller may do there today.
        const ::tree::TreeInfo seen = VisitRules::TreeSeenBy(call, player, caller);
        auto& user = *reply.add_user_list();
        user.set_mycode(player.Mycode());
        user.set_name(player.State<stored::Profile>().hom_name());
        user.set_thumb_url(player.State<stored::Thumbnails>().avatar_url());
        user.set_is_friend(VisitRules::AreFriends(player, caller));
        user.set_waterable(seen.waterable());
        // Without fruits_info there is nothing to pick, so the answer is false.
        user.set_harvestable(seen.has_fruits_info() && seen.fruits_info().harvestable());
    }
    // The wish list and the resale request are looked up by the tree's id, not by the fruit's id
    // that the request carried.
    reply.set_registered_wishlist(
        FindRow(caller.State<stored::Lists>().wishes(), &::wishlist::WishItemInfo::item_id, treeId) != nullptr);
    reply.set_requested_resale(DoneToday(call, caller.State<stored::ResaleRequests>().days(), treeId));
}

} // namespace Sandbox
