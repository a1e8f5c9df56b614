/*
 * Carries a food from the moment it is dropped on the island to the server's reply about the meal.
 * CanDrop is a separate query, and OnDropFeed does not repeat its fullness and stock tests; it
 * makes the food object hidden and lists it, ShowFeed reveals it and sends the creature, and
 * OnEatFeed starts the meal. The creature's uid stored on the food object ties these steps
 * together, and the list of lying foods is the state they share. The making and eating steps are
 * coroutines, so the creature, the stock or the open bio record can change between them, and the
 * code looks these up again where it needs them.
 */
#include "app/care/IslandFeedingController.h"

#include "app/care/BioRecordPomletData.h"
#include "app/care/CareHandler.h"
#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/Cell.h"
#include "app/field/Food.h"
#include "app/field/drops/PotDropObject.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IFreeFeedItemModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/settings/FoodAnimationSettingController.h"
#include "app/ui/popup/PopupLayer.h"
#include "care/care.pb.h"
#include "common/common.pb.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "master/item_master.pb.h"
#include "pomlet/pomlet.pb.h"

#include "enum/item_type.pb.h"

namespace Verant::Pomlet {

namespace {

// Compared with >=, so a creature at 99 can still be fed and one at 100 counts as full.
constexpr int MaxSatiation = 100;
// Both kinds of food object, the animated one and the flat picture, are set up on this layer.
constexpr const char* PotLayer = "Pot";
/// The full creature's sigh and the end of the eating effects wait this long after the reply.
constexpr double EffectDelaySeconds = 1;

} // namespace

void FeedingIslandItem::Init(std::string uid, ClientFoodData data)
{
    pomletUid = std::move(uid);
    clientFoodData = std::move(data);
}

// Making the food

Task<Ref<FeedingIslandItem>> FeedingGenerator::GenerateFeed(Vec3 position, Vec3 assetPositionOffset,
                                                            ClientFoodData foodData, std::string pomletUid,
                                                            bool isAnimation)
{
    // The start time itself still gives the flat picture: at 1711897200000 the sprite is made, and
    // one millisecond later the food's own object is tried first.
    if (TimeUtility::GetCurrentUnixTimestampMillis() <= FoodAnimationStartTimeMS)
        co_return CreateFoodSprite(position, foodData, pomletUid);
    const Ref<FeedingIslandItem> item =
        co_await CreateFoodAsset(position + assetPositionOffset, isAnimation, foodData, pomletUid);
    // A food without an object of its own falls back to the flat picture, placed at the plain
    // position because the offset is meant for the asset alone. The result can still be null when
    // the picture's template is absent.
    co_return item ? item : CreateFoodSprite(position, foodData, pomletUid);
}

Task<Ref<FeedingIslandItem>> FeedingGenerator::CreateFoodAsset(Vec3 position, bool isAnimation, ClientFoodData foodData,
                                                               std::string pomletUid)
{
    const std::string itemId = foodData.itemMst->id();
    const Ref<Food> food = co_await FoodCreator::CreateAsync(itemId, parent);
    if (!food)
        co_return nullptr;
    food->Setup(::item_type_enum::FOOD, itemId, PotLayer, Cell::CalculateOrderInLayer(position));
    food->GetNode().SetWorldPosition(position);
    food->SetDirection(static_cast<Direction>(AvatarDef::Direction::LEFT_DOWN));
    food->PlayDefaultAnimation(isAnimation);
    // The marker sits on the same node as the Food, which is how OnEatFeed gets from the Food it
    // is handed to the uid and food data.
    const Ref<FeedingIslandItem> item = food->GetNode().Add<FeedingIslandItem>();
    item->Init(std::move(pomletUid), std::move(foodData));
    co_return item;
}

Ref<FeedingIslandItem> FeedingGenerator::CreateFoodSprite(Vec3 position, const ClientFoodData& foodData,
                                                          const std::string& pomletUid)
{
    // Without the template no food can be made; OnDropFeed then returns null and lists nothing.
    if (!dropObject)
        return nullptr;
    const Ref<PotDropObject> drop = dropObject->Instantiate<PotDropObject>(parent);
    const ::master::ClientItemMst& master = *foodData.itemMst;
    drop->Setup(master.type(), master.id(), PotLayer, Cell::CalculateOrderInLayer(drop->GetNode().WorldPosition()));
    drop->SetupFeedingObject(position);
    // The creatures go for foods: the flat picture is one too.
    const Ref<Food> food = drop->GetNode().Add<Food>();
    food->SetItemId(master.id());
    const Ref<FeedingIslandItem> item = drop->GetNode().Add<FeedingIslandItem>();
    item->Init(pomletUid, foodData);
    return item;
}

// The controller

IslandFeedingController::IslandFeedingController(IAppHandlers& appHandlers, Hooks newHooks, Ref<Node> drops,
                                                 Callback<> finishDrop, FinishEat finishEat)
    : AbstractHandler(appHandlers),
      hooks(std::move(newHooks)),
      feedingGenerator(Make<FeedingGenerator>(drops, Resources::TryLoad<Template>(FoodPicturePath))),
      dropTransform(std::move(drops)),
      onFinishDrop(std::move(finishDrop)),
      onFinishEat(std::move(finishEat))
{}

Ref<Camera> IslandFeedingController::MainCamera() const
{
    return hooks.mainCamera ? hooks.mainCamera() : nullptr;
}

// Asks the hook for the creatures on every call, so the answer follows who is on the island now.
// Null when the hook is empty or no creature has the uid; callers must handle that.
Ref<IslandPomlet> IslandFeedingController::FindPomlet(const std::string& uid) const
{
    if (!hooks.pomletList)
        return nullptr;
    for (const Ref<IslandPomlet>& pomlet : hooks.pomletList())
        if (pomlet && pomlet->PomletUid() == uid)
            return pomlet;
    return nullptr;
}

bool IslandFeedingController::IsMaxSatiation(const std::string& pomletUid) const
{
    const IUserAccountModel& account = UserModel().Account();
    // The runaway is tested first, and its satiation comes from its own feed info instead of a
    // PomletProperty. A uid that matches neither source counts as not full.
    if (const auto runaway = account.RunawayOtherPomletInfo(); runaway && runaway->pomlet_uid() == pomletUid)
        return runaway->feed_info().satiation() >= MaxSatiation;
    const Ref<PomletProperty> property = account.GetPomletProperty(pomletUid);
    return property && property->FeedInfo().satiation() >= MaxSatiation;
}

// For a creature that is not the player's own, the first free entry with this id decides alone:
// with a free quantity of 0 and three copies held, the answer is still false. The held copies
// count only when the food has no free entry.
bool IslandFeedingController::IsHaving(const std::string& pomletUid, const std::string& itemId) const
{
    // The lab's daily free food feeds other players' creatures only: the player's own eat the copies the player holds,
    // of that food as of any other.
    if (!UserModel().Account().GetPomletProperty(pomletUid))
        for (const Ref<const ::common::ItemWithQty>& free : UserModel().FreeFeed().Items())
            if (free->item_id() == itemId)
                return free->qty() > 0;
    return UserModel().Own().HavingCount(itemId) > 0;
}

// A creature with a food already listed gets no second one. The food counts while it is still
// hidden, from OnDropFeed until EatFeed or ClearFeed takes it off the list; foods for other
// creatures do not matter.
bool IslandFeedingController::CanDrop(const std::string& pomletUid, const std::string& itemId) const
{
    for (const Ref<FeedingIslandItem>& lying : feedList)
        if (lying && lying->PomletUid() == pomletUid)
            return false;
    return !IsMaxSatiation(pomletUid) && IsHaving(pomletUid, itemId);
}

void IslandFeedingController::OpenBalloonIfNeeded(const std::string& pomletUid) const
{
    if (!IsMaxSatiation(pomletUid) || !hooks.bioRecord)
        return;
    if (const Ref<IFeedingBioRecord> record = hooks.bioRecord())
        record->PlaySatiationBalloon(pomletUid);
}

Task<Ref<FeedingIslandItem>> IslandFeedingController::OnDropFeed(Vec3 position, Vec3 assetPositionOffset,
                                                                 ClientFoodData foodData, std::string pomletUid)
{
    // The item master is checked here because the later steps, from making the object to eating
    // it, dereference it without a test.
    if (!FindPomlet(pomletUid) || !foodData.itemMst)
        co_return nullptr;
    const bool isAnimation = FoodAnimationSettingController(LocalData()).IsFoodAnimationEnabled();
    const Ref<FeedingIslandItem> item =
        co_await feedingGenerator->GenerateFeed(position, assetPositionOffset, foodData, pomletUid, isAnimation);
    if (!item)
        co_return nullptr;
    // Shown when the drop lands.
    item->GetNode().SetActive(false);
    feedList.push_back(item);
    co_return item;
}

void IslandFeedingController::ShowFeed(const Ref<FeedingIslandItem>& item)
{
    if (!item)
        return;
    item->GetNode().SetActive(true);
    // A full creature leaves the food lying until the island is cleared.
    if (IsMaxSatiation(item->PomletUid()))
        return;
    const Ref<IslandPomlet> pomlet = FindPomlet(item->PomletUid());
    if (!pomlet)
        return;
    // Reached only when the creature is present and not full, so a food left lying for a full
    // creature does not report a finished drop.
    onFinishDrop();
    TrackingFeed(*pomlet, item);
}

void IslandFeedingController::TrackingFeed(IslandPomlet& pomlet, const Ref<FeedingIslandItem>& item)
{
    IslandPomletAgent* agent = pomlet.Agent();
    if (!agent)
        return;
    // The food is handed over before Start, so that the creature already has its target when it
    // sets off.
    agent->SetFeedingIslandItem(item->GetNode().Get<Food>());
    // A busy creature keeps the food and goes for it when its own action ends.
    if (agent->Operable() || tutorialMode)
        agent->Start();
}

// The creature passed in is not used: the eater is found by the uid stored on the food. A Food
// without the marker is ignored, and the meal runs on detached from this call.
void IslandFeedingController::OnEatFeed(IslandPomlet&, const Ref<Food>& food)
{
    const Ref<FeedingIslandItem> item = food ? food->GetNode().Get<FeedingIslandItem>() : nullptr;
    if (!item)
        return;
    EatFeed(item).Forget();
}

Task<> IslandFeedingController::EatFeed(Ref<FeedingIslandItem> item)
{
    // The food leaves the list and the island before anything is awaited, so it cannot be eaten
    // twice and no longer blocks CanDrop. The coroutine's own reference still serves the reads
    // below.
    item->GetNode().SetActive(false);
    std::erase(feedList, item);
    item->GetNode().Destroy();

    const std::string pomletUid = item->PomletUid();
    const ClientFoodData food = item->FoodData();
    const Ref<IslandPomlet> pomlet = FindPomlet(pomletUid);
    if (!pomlet)
        co_return;
    IslandPomletAgent* agent = pomlet->Agent();
    const std::string itemId = food.itemMst->id();
    // The food may have run out while it lay on the island.
    if (!IsHaving(pomletUid, itemId)) {
        // True is passed where the meal does not take place, as in ClearFeed; the callback after a
        // played meal passes false.
        if (agent)
            agent->ClearFeedState(true).Forget();
        co_return;
    }
    const Weak<IslandPomlet> weakPomlet = pomlet;
    // The callback holds the creature weakly, since it may run after the creature has gone, and
    // then does nothing.
    const Callback<> finished{this, [weakPomlet] {
                                  if (const Ref<IslandPomlet> done = weakPomlet.Lock(); done && done->Agent())
                                      done->Agent()->ClearFeedState(false).Forget();
                              }};
    if (hooks.playFeedAction) {
        // This resumes once the animation has begun, not when it ends, so the feed request below
        // goes out while the creature is still eating.
        co_await hooks.playFeedAction(*pomlet, food.effect, finished);
    } else if (agent) {
        agent->OperateAnimation(ActionReason::Care, PomletAnimationType::Eat,
                                {this,
                                 [weakPomlet, finished] {
                                     finished();
                                     if (const Ref<IslandPomlet> done = weakPomlet.Lock(); done && done->Agent())
                                         done->Agent()->Start();
                                 }},
                                finished);
    }
    const Ref<CareHandler> care = hooks.careHandler.Lock();
    if (!care)
        co_return;
    // Uses the same ownership test as IsHaving, so a creature whose free stock was consulted there
    // is fed as the runaway.
    const CareTarget target =
        UserModel().Account().GetPomletProperty(pomletUid) ? CareTarget::Self : CareTarget::Runaway;
    // One id is sent for one dropped food. A null reply leaves the record and stocks untouched and
    // skips onFinishEat.
    const Ref<const ::care::FeedResultData> result = co_await care->CareFeed(pomletUid, {itemId}, target);
    if (!result)
        co_return;
    if (const Ref<IslandPomlet> fed = weakPomlet.Lock())
        UpdateBioRecord(*fed, result);
}

void IslandFeedingController::UpdateBioRecord(IslandPomlet& pomlet, const Ref<const ::care::FeedResultData>& result)
{
    const Ref<IFeedingBioRecord> record = hooks.bioRecord ? hooks.bioRecord() : nullptr;
    // A runaway that has left is not fed: the reply changes nothing.
    if (result->pomlet_missing()) {
        if (record)
            record->OnPomletMissing(*result);
        else if (!result->pomlet_missing_err_msg().empty())
            ShowMissingMessage(result->pomlet_missing_err_msg()).Forget();
        return;
    }
    // The island shows what the meal did to the creature that ate, whichever record is open or none.
    const Ref<BioRecordPomletData> data = record ? record->UpdateByIslandFeed(pomlet, *result) : nullptr;
    // Without a record's data the listener still hears of the meal, but with no level-up and -1
    // for both level and experience, so it must not take those as real figures.
    if (data)
        onFinishEat(pomlet, data->IsLevelUp(), data->Level(), static_cast<int>(data->Exp()),
                    result->mystery_feed_item_id(), false);
    else
        onFinishEat(pomlet, false, -1, -1, result->mystery_feed_item_id(), false);
    SetEffectLater(Weak<IslandPomlet>(&pomlet), result).Forget();
}

Task<> IslandFeedingController::ShowMissingMessage(std::string message)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(message, {});
}

Task<> IslandFeedingController::SetEffectLater(Weak<IslandPomlet> pomlet, Ref<const ::care::FeedResultData> result)
{
    co_await Delay(EffectDelaySeconds);
    const Ref<IslandPomlet> fed = pomlet.Lock();
    if (!fed || !hooks.bioRecord)
        co_return;
    // The record is asked for again after the delay, so the one open now ends the effects, even if
    // another or none was open when the reply came.
    if (const Ref<IFeedingBioRecord> record = hooks.bioRecord())
        record->SetEffect(*fed, *result);
}

void IslandFeedingController::ClearFeed()
{
    // Walks a copy, so a change to the list during the calls cannot upset the loop. Each creature
    // drops its target first and is then started again.
    for (const Ref<FeedingIslandItem>& item : std::vector(feedList)) {
        if (!item)
            continue;
        if (const Ref<IslandPomlet> pomlet = FindPomlet(item->PomletUid()); pomlet && pomlet->Agent()) {
            pomlet->Agent()->ClearFeedState(true).Forget();
            pomlet->Agent()->Start();
        }
    }
    feedList.clear();
    // The generator was given this same node as parent, so destroying its children removes both
    // kinds of food, hidden ones included. The children are copied first because destroying them
    // may alter the node's own list.
    for (const Ref<Node>& child : std::vector(dropTransform->Children()))
        child->Destroy();
}

} // namespace Verant::Pomlet
