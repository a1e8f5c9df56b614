/*
 * Turns lists of item ids and a GP amount into objects that spring from the tree, and later takes
 * the landed ones off the island again. Foods and coins come from coroutines that look at the
 * token after each wait, while tickets all start within one call. Landing callbacks hand each food
 * or ticket to the caller, whose lists the two pick-up functions then empty. The level-up notices
 * stand apart and touch only the layers and the user model.
 */
#include "app/field/tree/TreeRewards.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/field/Cell.h"
#include "app/field/Food.h"
#include "app/field/PotLayouter.h"
#include "app/field/drops/PotDropObject.h"
#include "app/field/tree/ExtraRewardHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/tricks/ZodOvodiLevelMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/notices/NoticeType.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "master/item_master.pb.h"
#include "master/trick_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr const char* CoinTemplatePath = "Effect/DropCoin";
constexpr const char* ChangeTicketTemplatePath = "Effect/DropChangeTicket";
// Together with the interval this bounds the shower: 25 GP still give 10 coins, spread over about
// 30 frames.
constexpr int MaxCoins = 10;
constexpr int CoinIntervalFrames = 3;

bool DropsAsFood(::item_type_enum::ItemType type, bool plumpFoodDrops)
{
    return type == ::item_type_enum::FOOD || type == ::item_type_enum::SPECIAL_FOOD ||
           (plumpFoodDrops && type == ::item_type_enum::PLUMP_FOOD);
}

::item_type_enum::ItemType TypeOf(const ItemMasterRepository* items, const std::string& itemId)
{
    // A null repository and an unknown id both end in the value-initialised type, so callers need
    // no check of their own.
    const auto row = items ? items->GetOrDefault(itemId) : nullptr;
    return row ? row->type() : ::item_type_enum::ItemType{};
}

} // namespace

Vec3 TreeRewardDrops::TreePositionOn(const Node& island, const Node& tree)
{
    // Going through world space lets the tree sit at any depth of the node hierarchy, not just
    // directly under the island.
    return island.WorldToLocal(tree.WorldPosition());
}

std::vector<std::string> TreeRewardDrops::FoodsToDrop(const TreeRewardDrops& drops,
                                                      const std::vector<std::string>& itemIds)
{
    std::vector<std::string> foods;
    for (const std::string& itemId : itemIds)
        if (DropsAsFood(TypeOf(drops.items, itemId), drops.plumpFoodDrops))
            foods.push_back(itemId);
    return foods;
}

// The drops and ids are taken by value because the coroutine outlives the caller's statement when
// it is started with Forget. Creation of one food is awaited before the next begins, but its fall
// is not.
Task<> TreeRewardDrops::DropFoods(TreeRewardDrops drops, std::vector<std::string> itemIds, CancellationToken token)
{
    for (const std::string& itemId : FoodsToDrop(drops, itemIds)) {
        const Ref<Food> food = co_await FoodCreator::CreateAsync(itemId, drops.parent);
        if (token.IsCancelled())
            co_return;
        // A food that could not be created is skipped, and the rest still drop.
        if (!food)
            continue;
        // The callback is copied into the lambda, since the food may land after this coroutine and
        // its copy of the drops are gone.
        food->Drop(drops.treePosition, {food, [food, landed = drops.onFoodLanded] { landed(food); }},
                   drops.animateFood);
    }
}

void TreeRewardDrops::DropChangeTickets(const TreeRewardDrops& drops, const std::vector<std::string>& itemIds,
                                        CancellationToken token)
{
    const auto ticket = itemIds.empty() ? nullptr : Resources::TryLoad<Template>(ChangeTicketTemplatePath);
    if (!ticket)
        return;
    // Five ids make three tickets: 0 with 1, 2 with 3, and 4 alone, which takes the else branch
    // below.
    for (std::size_t index = 0; index < itemIds.size(); index += 2) {
        const auto drop = ticket->Instantiate<PotDropChangeTicketObject>(drops.parent);
        // The drawing order is worked out from a world position, so the tree's place is converted
        // out of the parent's space; without a parent it is used as it stands.
        drop->Setup(TypeOf(drops.items, itemIds[index]), itemIds[index], std::string(PotLayouter::LayerName),
                    Cell::CalculateOrderInLayer(drops.parent ? drops.parent->LocalToWorld(drops.treePosition)
                                                             : drops.treePosition));
        if (index + 1 < itemIds.size()) {
            const auto after = TypeOf(drops.items, itemIds[index + 1]);
            // Only this type passes its id along; for the others the type alone is given.
            drop->SetupAfterSprite(after, after == ::item_type_enum::AIR_LOTTERY_TICKET_1 ? itemIds[index + 1]
                                                                                          : std::string());
        } else
            drop->SetupAfterSprite(::item_type_enum::ItemType{}, {});
        drop->PlayDropAnimation(drops.treePosition, {drop, [drop, landed = drops.onTicketLanded] { landed(drop); }},
                                token)
            .Forget();
    }
}

Task<> TreeRewardDrops::DropCoins(TreeRewardDrops drops, int gp, CancellationToken token)
{
    const auto coin = gp > 0 ? Resources::TryLoad<Template>(CoinTemplatePath) : nullptr;
    if (!coin)
        co_return;
    for (int index = 0; index < std::min(gp, MaxCoins); ++index) {
        // The wait comes before each coin, the first included, so the token and the parent are
        // tested again before anything is instantiated under it.
        co_await DelayFrames(CoinIntervalFrames, token);
        if (token.IsCancelled() || !drops.parent)
            co_return;
        const auto drop = coin->Instantiate<PotDropObject>(drops.parent);
        drop->SetupGp(std::string(PotLayouter::LayerName), PotDropObject::ForemostOrderInLayer);
        drop->PlayGpDropAnimation(drops.treePosition);
    }
}

void ShowLevelUpNotices(ILayerHandler& layers, IUserModel& user, const MasterHandler& master)
{
    // The level is read from the account here, so the model must already hold the new level when
    // this is called.
    const auto tricks = master.ZodOvodiLevel().GetOrDefault(user.Account().Level());
    if (!tricks.empty()) {
        layers.AddNewsToast(ToastType::NewZodOvodi, Localize("ホムが新しい技を覚えました"));
        user.Operator().AddNoticeKey(NoticeType::NewZodOvodi);
        for (const auto& trick : tricks)
            user.Operator().AddZodOvodi(trick->mst_zodovodi_level_id());
    }
    layers.AddNewsToast(Localize("レベルアップ報酬が\nプレゼントボックスに届きました"));
}

bool PickUpDropAt(std::vector<Ref<Food>>& foods, std::vector<Ref<PotDropChangeTicketObject>>& tickets,
                  const Engine::Camera& camera, Vec2 screen, ExtraRewardHandler* extraRewards)
{
    // Empty references go first, because the searches below call IsHit on each remaining element
    // without a test.
    std::erase_if(foods, [](const Ref<Food>& food) { return !food; });
    std::erase_if(tickets, [](const Ref<PotDropChangeTicketObject>& ticket) { return !ticket; });
    if (const auto food =
            std::ranges::find_if(foods, [&](const Ref<Food>& each) { return each->IsHit(camera, screen); });
        food != foods.end()) {
        // The reference is copied out before the erase, which invalidates the iterator. Leaving
        // the list at once also keeps a second tap from picking up the same food while its
        // animation plays.
        const Ref<Food> picked = *food;
        foods.erase(food);
        picked->PlayPickUpAnimation({picked, [picked] { picked->GetNode().Destroy(); }});
        return true;
    }
    const auto ticket = std::ranges::find_if(
        tickets, [&](const Ref<PotDropChangeTicketObject>& each) { return each->IsHit(camera, screen); });
    if (ticket == tickets.end())
        return false;
    const Ref<PotDropChangeTicketObject> picked = *ticket;
    tickets.erase(ticket);
    if (extraRewards)
        extraRewards->ShowDropRewardToast(false);
    picked->PlayGetAnimation({picked, [picked] { picked->GetNode().Destroy(); }});
    return true;
}

void PickUpAllDrops(std::vector<Ref<Food>>& foods, std::vector<Ref<PotDropChangeTicketObject>>& tickets)
{
    // Exchange empties the caller's list before the first animation starts, and the loop walks the
    // old contents, so a callback that changes the list cannot disturb it.
    for (const Ref<Food>& food : std::exchange(foods, {}))
        if (food)
            food->PlayPickUpAnimation({food, [food] { food->GetNode().Destroy(); }});
    for (const Ref<PotDropChangeTicketObject>& ticket : std::exchange(tickets, {}))
        if (ticket)
            ticket->PlayGetAnimation({ticket, [ticket] { ticket->GetNode().Destroy(); }});
}

} // namespace Verant::Pomlet
