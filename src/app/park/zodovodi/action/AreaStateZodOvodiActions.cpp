#include "app/park/zodovodi/action/AreaStateZodOvodiActions.h"
// Before the creatures' headers, which name a class as the game's namespace is named.
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"

#include "app/care/Verera.h"
#include "app/field/Food.h"
#include "app/field/MysteryFeedMoveController.h"
#include "app/field/PotLayouter.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/zodovodi/ZodOvodiActionRoom.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "engine/animation/Tweens.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/core/Math.h"
#include "engine/scene/Fields.h"

#include "enum/item_type.pb.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Verant::Pomlet::Park {

namespace {

using Zod = ZodOvodiActionType;
constexpr std::array VereraBlockedInSelf{Zod::VerEra, Zod::Gift, Zod::Pair, Zod::Stone, Zod::Freeze};
/// A pile stands three times the size of its template.
constexpr float PileScale = 3;
/// How long the pieces take to spring out of the creature and land, as the pile's clip plays them.
constexpr float PileFallSeconds = 0.7f;
/// The least time that a drop is given before its pile lies whatever the creature did, for a cast that names a shorter
/// delay than the creature's drop and the pile's fall take.
constexpr std::int64_t LeastDropMilliseconds = 3000;

/// What an excretion hands back after the trick may have ended: the pile it made, which still has to be registered,
/// or that none is to come since the pile was laid without it.
struct PendingPile : Object {
    Ref<Verera> pile;
    bool laidWithoutFall = false;
    bool registered = false;

    /// Puts the pile that fell where it lies and into the room's register, once.
    void Register(ParkAreaStateObjectHandler& objects, Vec3 spot, std::string entryId, int quantity)
    {
        if (!pile || std::exchange(registered, true))
            return;
        Tweens::Kill(pile->GetNode());
        pile->GetNode().SetWorldPosition(spot);
        pile->SetOrder(objects.OrderToLieAt(spot), true);
        objects.AddDdObject(pile, std::move(entryId), quantity);
    }
};

void Place(PotObject& object, CellPosition cell, ::item_type_enum::ItemType type, std::string itemId)
{
    const Vec3 world = Cell::ToScreenSpace(cell);
    object.GetNode().SetWorldPosition(world);
    object.Setup(type, std::move(itemId), std::string(PotLayouter::LayerName), Cell::CalculateOrderInLayer(world));
}

} // namespace

REGISTER_COMPONENT(VerEraZodOvodiAction);
REGISTER_COMPONENT(KeyZodOvodiAction);
REGISTER_COMPONENT(MysteryFeedZodOvodiAction);

void VerEraZodOvodiAction::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    FIELDS(ddPrefab);
}

ZodOvodiAction::Types VerEraZodOvodiAction::BlockZodOvodiActionTypesInSelf() const
{
    return VereraBlockedInSelf;
}

void VerEraZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* verera = dynamic_cast<const VerEraZodOvodiAction*>(&source)) {
        ddPrefab = verera->ddPrefab;
        entryId = verera->entryId;
        quantity = verera->quantity;
        delay = verera->delay;
        position = verera->position;
        areaStateObjectHandler = verera->areaStateObjectHandler;
        sceneTransform = verera->sceneTransform;
    }
    ZodOvodiAction::Copy(source);
}

std::int64_t VerEraZodOvodiAction::DelayMilliseconds(double seconds)
{
    return TruncateToInt<std::int64_t>(RoundHalfToEven(seconds * 1000));
}

Task<bool> VerEraZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom> room)
{
    areaStateObjectHandler = room->areaStateObjectHandler;
    sceneTransform = room->sceneTransform;
    const ZodOvodiActionAdditionalParameters& bag = Parameters().AdditionalParameters();
    const auto entry = bag.TryGetEntryId();
    const auto amount = bag.TryGetQuantity();
    const auto cell = bag.TryGetPosition();
    if (!entry || !amount || !cell)
        co_return false;
    entryId = *entry;
    quantity = *amount;
    position = *cell;
    delay = bag.TryGetDelay().value_or(0);
    co_return true;
}

Task<> VerEraZodOvodiAction::ActivateInternal(CancellationToken token)
{
    // A pile that lay in the room before this player saw it is laid where it lies, whether or not its caster is here;
    // so is one of a caster whom the room does not show yet, whose pair is started afresh once it is shown.
    if (const Ref<ParkPlayer> caster = Activator(); caster && caster->IsAppeared() && !AlreadyActivated())
        co_await DropPile(caster, std::move(token));
    else
        co_await LayStoredPile(std::move(token));
}

Vec3 VerEraZodOvodiAction::PileSpot(CellPosition cell)
{
    return Cell::ToScreenSpace(cell);
}

Task<> VerEraZodOvodiAction::LayStoredPile(CancellationToken token)
{
    if (!AlreadyActivated())
        co_await Engine::DelayMilliseconds(DelayMilliseconds(delay), token);
    LayPile();
}

void VerEraZodOvodiAction::LayPile() const
{
    const Ref<Node> parent = sceneTransform.Lock();
    const Ref<ParkAreaStateObjectHandler> handler = areaStateObjectHandler.Lock();
    if (!parent || !handler || !ddPrefab)
        return;
    const Ref<Verera> pile = Instantiate(ddPrefab, parent);
    const Vec3 world = PileSpot(position);
    pile->GetNode().SetWorldPosition(world);
    pile->GetNode().SetLocalScale(Vec3(PileScale));
    pile->SetupSingleDd(quantity, std::string(PotLayouter::LayerName), handler->OrderToLieAt(world));
    handler->AddDdObject(pile, entryId, quantity);
}

Task<> VerEraZodOvodiAction::DropPile(Ref<ParkPlayer> caster, CancellationToken token)
{
    // The pile lands after the creature's animation may have ended, and the trick with it: what registers it belongs
    // to the pile, not to the trick. It lies on the cell the cast names: the server keeps that cell, and a player who
    // comes later, or finds the room again, lays it there. So its fall from the creature's rear ends there too, and
    // once down it is drawn as such a player draws it.
    const Ref<PendingPile> pending = Make<PendingPile>();
    const Vec3 spot = PileSpot(position);
    TaskCompletionSource<> animationOver;
    caster->PlayExcreteDefaultScaleVerera(
        quantity, {this, [animationOver] { animationOver.SetResult(); }},
        {pending,
         [pending, spot](Ref<Verera> pile) {
             if (pending->laidWithoutFall) {
                 pile->GetNode().Destroy();
                 return;
             }
             // The tween takes the pile from where the creature's rear puts it, once it is set up.
             Tweens::Move(pile->GetNode(), spot, PileFallSeconds);
             pending->pile = std::move(pile);
         }},
        {pending,
         [pending, handler = areaStateObjectHandler, entry = entryId, amount = quantity, spot] {
             if (const Ref<ParkAreaStateObjectHandler> objects = handler.Lock())
                 pending->Register(*objects, spot, entry, amount);
         }},
        sceneTransform.Lock());
    // A drop that the creature's pair cut short, as starting it afresh does, never tells its end: the pile lies by the
    // time the cast gave it at the latest, as it does for a player who does not see the creature.
    const std::int64_t longest = std::max(DelayMilliseconds(delay), LeastDropMilliseconds);
    const bool dropped = co_await WhenAny(WithCancellation(animationOver.GetTask(), token),
                                          Engine::DelayMilliseconds(longest, token)) == 0;
    // The server keeps the pile whatever this client's creature did: one that dropped nothing, as a screen without the
    // creature or without droppings to show, has the pile laid where it lies, as it is for everyone else in the room.
    if (!pending->pile) {
        pending->laidWithoutFall = true;
        LayPile();
    } else if (const Ref<ParkAreaStateObjectHandler> objects = areaStateObjectHandler.Lock(); !dropped && objects) {
        pending->Register(*objects, spot, entryId, quantity);
    }
}

void KeyZodOvodiAction::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    FIELDS(keyAssetPath);
    OPTIONAL_FIELDS(seName);
}

void KeyZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* key = dynamic_cast<const KeyZodOvodiAction*>(&source)) {
        keyAssetPath = key->keyAssetPath;
        seName = key->seName;
        keyObjectAsset = key->keyObjectAsset;
        areaStateObjectHandler = key->areaStateObjectHandler;
        roomId = key->roomId;
        areaId = key->areaId;
        position = key->position;
        parentTransform = key->parentTransform;
        entryId = key->entryId;
        nickName = key->nickName;
    }
    ZodOvodiAction::Copy(source);
}

Task<bool> KeyZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom> room)
{
    const ZodOvodiActionAdditionalParameters& bag = Parameters().AdditionalParameters();
    const auto cell = bag.TryGetPosition();
    const auto chatRoom = bag.TryGetRoomId();
    const auto area = bag.TryGetAreaId();
    const auto entry = bag.TryGetEntryId();
    const auto nick = bag.TryGetNickName();
    if (!cell || !chatRoom || !area || !entry || !nick)
        co_return false;
    position = *cell;
    roomId = *chatRoom;
    areaId = *area;
    entryId = *entry;
    nickName = *nick;
    parentTransform = room->sceneTransform;
    areaStateObjectHandler = room->areaStateObjectHandler;
    keyObjectAsset = co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), keyAssetPath);
    co_return true;
}

Task<> KeyZodOvodiAction::ActivateInternal(CancellationToken)
{
    if (!AlreadyActivated() && !seName.empty())
        PlaySe(seName, false);
    const Ref<Node> parent = parentTransform.Lock();
    const Ref<ParkAreaStateObjectHandler> handler = areaStateObjectHandler.Lock();
    if (!keyObjectAsset || !parent || !handler)
        co_return;
    const Ref<Node> copy = keyObjectAsset->Instantiate(parent);
    const Ref<PotObject> key = copy->Get<PotObject>();
    if (!key) {
        copy->Destroy();
        co_return;
    }
    Place(*key, position, ::item_type_enum::ITEM_TYPE_NONE, std::string());
    handler->AddSecretRoomKeyObject(key, entryId, roomId, areaId, ActivatorMycode(), nickName);
}

void MysteryFeedZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* feed = dynamic_cast<const MysteryFeedZodOvodiAction*>(&source)) {
        feedObject = feed->feedObject;
        registered = feed->registered;
        areaStateObjectHandler = feed->areaStateObjectHandler;
        position = feed->position;
        entryId = feed->entryId;
        quantity = feed->quantity;
        itemId = feed->itemId;
        isFoodAnimation = feed->isFoodAnimation;
    }
    ZodOvodiAction::Copy(source);
}

Task<bool> MysteryFeedZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom> room)
{
    const ZodOvodiActionAdditionalParameters& bag = Parameters().AdditionalParameters();
    const auto cell = bag.TryGetPosition();
    const auto entry = bag.TryGetEntryId();
    const auto item = bag.TryGetObjectId();
    const auto amount = bag.TryGetQuantity();
    if (!cell || !entry || !item || !amount)
        co_return false;
    position = *cell;
    entryId = *entry;
    itemId = *item;
    quantity = *amount;
    areaStateObjectHandler = room->areaStateObjectHandler;
    isFoodAnimation = room->enableFoodAnimation;
    feedObject = co_await CreateFeed(itemId, room->sceneTransform.Lock(), room->creatureScale);
    co_return static_cast<bool>(feedObject);
}

Task<Ref<Food>> MysteryFeedZodOvodiAction::CreateFeed(std::string id, Ref<Node> parent, float creatureScale)
{
    if (!parent)
        co_return nullptr;
    const Ref<Food> food = co_await FoodCreator::CreateAsync(std::move(id), parent);
    if (!food)
        co_return nullptr;
    food->SetScale(creatureScale);
    InitMovement(*food);
    // It stays out of sight until the trick plays.
    food->GetNode().SetActive(false);
    co_return food;
}

void MysteryFeedZodOvodiAction::InitMovement(Food& food) const
{
    if (const auto mover = food.GetNode().GetInChildren<MysteryFeedMoveController>(Search::IncludeInactive))
        mover->Init(&food, isFoodAnimation);
}

Task<> MysteryFeedZodOvodiAction::ActivateInternal(CancellationToken)
{
    const Ref<ParkAreaStateObjectHandler> handler = areaStateObjectHandler.Lock();
    if (!feedObject || feedObject->IsDestroyed() || !handler)
        co_return;
    feedObject->GetNode().SetActive(true);
    Place(*feedObject, position, ::item_type_enum::FOOD, itemId);
    handler->AddFeedObject(feedObject, entryId, quantity, itemId);
    registered = true;
}

void MysteryFeedZodOvodiAction::OnDispose()
{
    // Once registered, the feed is the area's; before, nothing of it may stay.
    if (feedObject && !registered)
        feedObject->GetNode().Destroy();
}

} // namespace Verant::Pomlet::Park
