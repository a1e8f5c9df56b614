/*
 * Keeps one list of the objects lying in the area and carries each from being added, through a
 * tap, to its removal. Adding and removing share a set of entry ids already gone, so an id that
 * was removed is not laid again until everything is cleared. A tap picks one object by kind and
 * hit test, then starts a request; the object stays listed until the answer decides whether it
 * goes. Scene objects are held weakly, so an entry can outlast its object and each use locks it
 * first. The placement search reads the same list to keep new objects clear of the keys lying
 * there.
 */
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"

#include "app/care/Verera.h"
#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/mysteryfeed/MysteryFeedHandler.h"
#include "app/field/Cell.h"
#include "app/field/Food.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/park/ParkUtils.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/player/ParkPlayer.h"
#include "app/rigs/RectHolder.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/OthersText.h"
#include "app/ui/header/GlobalHeader.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Sortable.h"
#include "engine/scene/Node.h"
#include "master/item_master.pb.h"

#include <algorithm>
#include <limits>

namespace Verant::Pomlet::Park {

namespace {

/// Draws for a free spot before the room's nearest free one is taken instead.
constexpr int PlacementDraws = 30;

// The left and lower bounds are inside and the far ones outside: with x = 0 and width = 10, a
// point at 0 is contained and one at 10 is not. Rectangles that share an edge therefore never both
// contain a point.
bool Contains(const Rect& rect, Vec2 point)
{
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

// The z coordinate is dropped before the conversion, so only the place on the plane decides the
// cell.
CellPosition CellUnder(Vec3 position)
{
    return Cell::ToIsometricSpace(Vec3(position.x, position.y, 0)).Position();
}

} // namespace

// The chat room and the header come through callbacks that are asked again at each use, so a
// pick-up works with whichever one is current then. The sound handler is a plain pointer that this
// class does not own and that may be null.
ParkAreaStateObjectHandler::ParkAreaStateObjectHandler(IAppHandlers& appHandlers, ISoundHandler* soundHandler,
                                                       Callback<Ref<ChatRoomHandler>()> getChatRoomHandler,
                                                       Weak<MysteryFeedHandler> mysteryFeedHandler,
                                                       Callback<Ref<GlobalHeader>()> getGlobalHeader, RoomData roomData,
                                                       Rect parkContentRect, Weak<Camera> mainCamera)
    : AbstractHandler(appHandlers),
      soundHandler(soundHandler),
      getChatRoomHandler(std::move(getChatRoomHandler)),
      mysteryFeedHandler(std::move(mysteryFeedHandler)),
      getGlobalHeader(std::move(getGlobalHeader)),
      roomData(std::move(roomData)),
      parkContentRect(parkContentRect),
      mainCamera(std::move(mainCamera))
{}

// The rectangles are kept weakly: one whose object has gone drops out of the placement search by
// itself.
void ParkAreaStateObjectHandler::AddPotObjectRectHolders(const std::vector<Ref<RectHolder>>& rectangles)
{
    for (const Ref<RectHolder>& rectangle : rectangles)
        potObjectRectHolders.push_back(rectangle);
}

void ParkAreaStateObjectHandler::AddStandingObject(const Ref<PotObject>& object)
{
    standingObjects.push_back(object);
}

// Starts from the order of the place itself and only ever raises it. With a place order of 120, a
// standing object's part at 150 gives 151, while a part at 90 leaves 120.
int ParkAreaStateObjectHandler::OrderToLieAt(Vec3 position) const
{
    int order = Cell::CalculateOrderInLayer(position);
    const Vec2 point(position.x, position.y);
    for (const Weak<PotObject>& weak : standingObjects) {
        const Ref<PotObject> object = weak.Lock();
        if (!object || !object->GetRectHolders())
            continue;
        // One touch rectangle containing the point is enough for the object to count as standing
        // there.
        const bool onItsGround = std::ranges::any_of(*object->GetRectHolders(), [&](const Ref<RectHolder>& holder) {
            return holder && Contains(holder->GetHitAreaRect(), point);
        });
        if (!onItsGround)
            continue;
        // Parts at OverIslandOrder or higher are passed over, so they cannot lift something on the
        // ground into that range. Inactive parts count as well.
        for (const Ref<Sortable>& sortable : object->GetNode().GetAllInChildren<Sortable>(Search::IncludeInactive))
            if (sortable->SortingOrder() < Cell::OverIslandOrder)
                order = std::max(order, sortable->SortingOrder() + 1);
    }
    return order;
}

void ParkAreaStateObjectHandler::AddDdObject(const Ref<PotObject>& verera, std::string entryId, int quantity)
{
    AddObject(
        {.type = AreaStateObjectType::Dd, .potObject = verera, .entryId = std::move(entryId), .quantity = quantity});
}

void ParkAreaStateObjectHandler::AddSecretRoomKeyObject(const Ref<PotObject>& key, std::string entryId,
                                                        std::string roomId, std::string areaId, std::string mycode,
                                                        std::string nickName)
{
    AddObject({.type = AreaStateObjectType::SecretRoomKey,
               .potObject = key,
               .entryId = std::move(entryId),
               .quantity = 1,
               .roomId = std::move(roomId),
               .areaId = std::move(areaId),
               .mycode = std::move(mycode),
               .nickName = std::move(nickName)});
}

void ParkAreaStateObjectHandler::AddFeedObject(const Ref<PotObject>& feed, std::string entryId, int quantity,
                                               std::string itemId)
{
    AddObject({.type = AreaStateObjectType::Feed,
               .potObject = feed,
               .entryId = std::move(entryId),
               .quantity = quantity,
               .itemId = std::move(itemId)});
}

// The register takes charge of the scene object handed in: a refused one is destroyed here, so the
// caller need not clean up. An empty entry id skips the duplicate check, so several objects
// without an id can lie side by side.
void ParkAreaStateObjectHandler::AddObject(AreaStateObjectInfo info)
{
    // A pile told again, as the room's state read anew after a break tells what it heard of already, or one picked
    // up while it was on its way, is not laid.
    if (!info.entryId.empty() && (goneEntryIds.contains(info.entryId) || Lies(info.entryId))) {
        if (const Ref<PotObject> object = info.potObject.Lock())
            object->GetNode().Destroy();
        return;
    }
    // The type is read before the info is moved into the list, and the event follows the
    // insertion, so a subscriber that counts the objects already finds the new one.
    const AreaStateObjectType type = info.type;
    objectList.push_back(std::move(info));
    objectCountChangedSubject.OnNext(type);
}

void ParkAreaStateObjectHandler::RemoveObject(const std::string& entryId)
{
    // The id is noted before the search, so it is remembered even when no such object lies here
    // yet; AddObject then refuses the late arrival.
    if (!entryId.empty())
        goneEntryIds.insert(entryId);
    const auto found = std::ranges::find(objectList, entryId, &AreaStateObjectInfo::entryId);
    if (found == objectList.end())
        return;
    // The entry is moved out before the erase, as its object and type are still needed after it.
    // The event comes last, when the list no longer holds the entry.
    const AreaStateObjectInfo removed = std::move(*found);
    objectList.erase(found);
    if (const Ref<PotObject> object = removed.potObject.Lock())
        object->GetNode().Destroy();
    objectCountChangedSubject.OnNext(removed.type);
}

bool ParkAreaStateObjectHandler::Lies(const std::string& entryId) const
{
    return std::ranges::find(objectList, entryId, &AreaStateObjectInfo::entryId) != objectList.end();
}

void ParkAreaStateObjectHandler::RemoveAll()
{
    for (const AreaStateObjectInfo& info : objectList)
        if (const Ref<PotObject> object = info.potObject.Lock())
            object->GetNode().Destroy();
    objectList.clear();
    // Once the ids are forgotten, an entry removed earlier could be laid again.
    goneEntryIds.clear();
}

// Only piles of verera are limited: with 99 lying there another may be added, with 100 it may not.
// AddObject does not check this itself, so a caller has to ask first.
bool ParkAreaStateObjectHandler::CheckObjectCount(AreaStateObjectType type) const
{
    if (type != AreaStateObjectType::Dd)
        return true;
    return std::ranges::count(objectList, type, &AreaStateObjectInfo::type) < MaxDdCount;
}

// Matches by the caster's code, not by the entry id, so it tells whether that player has a key
// lying here.
bool ParkAreaStateObjectHandler::SecretRoomKeyExists(const std::string& mycode) const
{
    return std::ranges::any_of(objectList, [&](const AreaStateObjectInfo& info) {
        return info.type == AreaStateObjectType::SecretRoomKey && info.mycode == mycode;
    });
}

bool ParkAreaStateObjectHandler::CheckObjectTap(Vec2 screenPoint)
{
    const Ref<Camera> camera = mainCamera.Lock();
    if (!camera || objectList.empty())
        return false;
    // Sorting pointers leaves objectList in the order of arrival. They hold only while the list is
    // unchanged, which is why the entry that was hit is copied before anything is started.
    std::vector<const AreaStateObjectInfo*> ordered;
    ordered.reserve(objectList.size());
    for (const AreaStateObjectInfo& info : objectList)
        ordered.push_back(&info);
    // Where objects overlap, the lower type value wins: a pile (0) before a key (1) before a feed
    // (2). The stable sort keeps objects of one type in the order they were added.
    std::ranges::stable_sort(ordered, {}, [](const auto* info) { return info->TapSortOrder(); });
    const auto hit = std::ranges::find_if(ordered, [&](const AreaStateObjectInfo* info) {
        const Ref<PotObject> object = info->potObject.Lock();
        return object && object->IsHit(*camera, screenPoint);
    });
    if (hit == ordered.end())
        return false;
    // A copy: the list changes as the pick-up goes on.
    AreaStateObjectInfo info = **hit;
    // The tap counts as used once an object was hit, even if the pick-up then ends early, for
    // instance for want of a chat room.
    switch (info.type) {
    case AreaStateObjectType::Dd:
        PickUpDd(info);
        return true;
    case AreaStateObjectType::Feed:
        PickUpFeed(info);
        return true;
    case AreaStateObjectType::SecretRoomKey:
        JoinSecretRoom(std::move(info)).Forget();
        return true;
    }
    return false;
}

// Nothing changes locally until the chat room answers. The callback keeps its own copy of the
// info, because the parameter is a reference that ends with CheckObjectTap.
void ParkAreaStateObjectHandler::PickUpDd(const AreaStateObjectInfo& info)
{
    const Ref<ChatRoomHandler> chat = getChatRoomHandler ? getChatRoomHandler() : nullptr;
    if (!chat)
        return;
    chat->SendObjectPickup(info.entryId, info.quantity,
                           {this, [this, info](bool success, const ChatRoomHandler::Message& answer) {
                                if (success) {
                                    // The header's tab is paused before the amount is added, so it
                                    // is already paused when the user model changes.
                                    const Ref<GlobalHeader> header = getGlobalHeader ? getGlobalHeader() : nullptr;
                                    if (header)
                                        header->Pause(HeaderTabType::Verera);
                                    UserModel().Operator().AddCurrencyInLocal(0, info.quantity, 0);
                                    if (soundHandler)
                                        soundHandler->PlaySystemSe(SeType::DDGet);
                                    // The sprites are taken from the pile while it still exists;
                                    // RemoveObject below destroys it.
                                    const Ref<PotObject> pile = info.potObject.Lock();
                                    if (auto* verera = dynamic_cast<Verera*>(pile.Get()); verera && header)
                                        header->GetVerera(verera->GetVereraSpriteList());
                                } else {
                                    // The answer decides the pile's fate: no system message or a
                                    // timeout keeps it, and any other system message removes it
                                    // just as a success does.
                                    const auto* system = dynamic_cast<const ParkChatRoomSystemMessage*>(answer.Get());
                                    if (const std::string text = GetErrorMessage(answer.Get()); !text.empty())
                                        LayerHandler().AddToast(text);
                                    // A wait that ran out leaves the pile, to be tapped again.
                                    if (!system || system->MessageId == ParkDefines::TimeOutErrorCode)
                                        return;
                                }
                                RemoveObject(info.entryId);
                            }});
}

// The request is sent only when the caught layer runs its callback, not at the tap. The chat room
// is looked up at that moment, since it may have changed while the layer was open.
void ParkAreaStateObjectHandler::PickUpFeed(const AreaStateObjectInfo& info)
{
    const Ref<MysteryFeedHandler> feeds = mysteryFeedHandler.Lock();
    if (!feeds)
        return;
    feeds->OpenCaughtLayer(
        info.itemId,
        {this, [this, info] {
             const Ref<ChatRoomHandler> chat = getChatRoomHandler ? getChatRoomHandler() : nullptr;
             if (!chat)
                 return;
             chat->SendObjectPickup(
                 info.entryId, info.quantity,
                 {this, [this, info](bool success, const ChatRoomHandler::Message& answer) {
                      const auto item = Master().Item().GetOrDefault(info.itemId);
                      // An item that the master data does not know is named by its id, so the
                      // messages still have a name to show.
                      const std::string name = item ? item->name() : info.itemId;
                      if (success) {
                          // The pick-up is the player's once the server agreed, whether or not the feed is still shown.
                          UserModel().Operator().UpsertItem(info.itemId, info.quantity, IslandNotice::No);
                          // For a food known already, the only word of what was gathered.
                          LayerHandler().AddNewsToast(Localize("{0}×{1}を<br>採取しました", name, info.quantity));
                      } else {
                          const auto* system = dynamic_cast<const ParkChatRoomSystemMessage*>(answer.Get());
                          if (const std::string text = GetErrorMessage(answer.Get(), name); !text.empty())
                              LayerHandler().AddToast(text);
                          // As with a pile, an answer that is no system message or a timeout keeps
                          // the feed for another tap.
                          if (!system || system->MessageId == ParkDefines::TimeOutErrorCode)
                              return;
                      }
                      const Ref<PotObject> object = info.potObject.Lock();
                      auto* food = dynamic_cast<Food*>(object.Get());
                      // If the object has gone or is no food, there is no animation to wait for,
                      // and the entry is removed at once.
                      if (!food) {
                          RemoveObject(info.entryId);
                          return;
                      }
                      // Removal waits for the end of the animation, since RemoveObject destroys
                      // the node that plays it. Other refusals than a timeout come this way too.
                      food->PlayPickUpAnimation({this, [this, entryId = info.entryId] { RemoveObject(entryId); }});
                  }});
         }});
}

// The info is taken by value because the caller does not wait, and the entry may leave the list
// during the call.
Task<> ParkAreaStateObjectHandler::JoinSecretRoom(AreaStateObjectInfo info)
{
    const Ref<ParkPlayer> self = selfPlayer.Lock();
    // A player who is missing, not ready or busy with another task cannot set out, and the tap
    // ends without a word.
    if (!self || !self->Ready() || self->RunningTaskExists())
        co_return;
    ::roadmap::ChangeChatRoomReq request;
    request.set_ar_id(info.areaId);
    request.set_mv_ty("");
    request.set_cr_id(info.roomId);
    // The general error notice is turned off for this call, as the failure is reported below. The
    // request is captured by value, so the call has its own copy.
    const auto result = co_await ChatNetwork().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::roadmap::RoadMapClient(invoker).DirectJoinChatRoom(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::Ignore);
    if (result.Error) {
        // A call that the room cut short, as it looks for its chat again, says nothing: only a refusal has words.
        if (!result.Error->IsCancel())
            LayerHandler().AddToast(result.Error->Message());
        // Only this code removes the key; after other errors it stays and can be tapped again.
        if (result.Error->StatusMessage() == KeyGoneCode)
            RemoveObject(info.entryId);
        co_return;
    }
    const ::roadmap::WalkRes& reply = *result.Result;
    RoomData next = RoomDataOf(reply, roomData.GateId, {});
    const auto current = ParkUtils::GetAreaData(ChatMaster(), roomData.AreaId);
    const auto area = ParkUtils::GetAreaData(ChatMaster(), next.AreaId);
    if (!area)
        co_return;
    // The area is noted only when stepping from outside into a secret room. Going from area A into
    // a secret room stores A; going on from there into another secret room adds nothing, so A is
    // still the way back. A current area that cannot be found counts as outside.
    if (area->RoomEventType() == ::chat_gen1_enum::SECRET_ROOM &&
        (!current || current->RoomEventType() != ::chat_gen1_enum::SECRET_ROOM))
        TemporaryData().Add(TemporaryKey::SecretRoomEntranceAreaId, roomData.AreaId);
    // The key's owner named it: another player's words, shown as typed.
    next.Name = Localize("{0}さんの{1}", OthersText(info.nickName), area->Name());
    if (onDirectJoin)
        onDirectJoin(std::move(next), ParkDefines::ChangeChatRoomType::JoinUp);
}

bool ParkAreaStateObjectHandler::IsObjectPutValidPosition(Vec3 position, const std::vector<Rect>& exclusions) const
{
    const Vec2 point(position.x, position.y);
    return Contains(parkContentRect, point) &&
           std::ranges::none_of(exclusions, [&](const Rect& rect) { return Contains(rect, point); });
}

// Searches in two rounds of random draws, first around the position and then over the whole room,
// so the same arguments can give different cells. It only proposes a cell; nothing is reserved.
CellPosition ParkAreaStateObjectHandler::GetObjectValidCellPosition(Vec3 position, Vec2 objectSize, float radius) const
{
    std::vector<Rect> exclusions;
    // Each rectangle is enlarged by the new object's size while its origin stays: one from x = 10
    // with width 4 and an object 2 wide exclude 10 up to, but not including, 16.
    const auto exclude = [&](const RectHolder& holder) {
        Rect rect = holder.GetHitAreaRect();
        rect.width += objectSize.x;
        rect.height += objectSize.y;
        exclusions.push_back(rect);
    };
    for (const Weak<RectHolder>& weak : potObjectRectHolders)
        if (const Ref<RectHolder> holder = weak.Lock())
            exclude(*holder);
    // Of the objects lying here only keys are kept clear of; piles and feed do not block a place.
    for (const AreaStateObjectInfo& info : objectList) {
        const Ref<PotObject> key = info.type == AreaStateObjectType::SecretRoomKey ? info.potObject.Lock() : nullptr;
        if (key && key->GetRectHolders())
            for (const Ref<RectHolder>& holder : *key->GetRectHolders())
                if (holder)
                    exclude(*holder);
    }
    Random& random = Random::Shared();
    for (int draw = 0; draw < PlacementDraws; ++draw) {
        // The offset lies within the radius, so a radius of 2 tries points at most 2 units away.
        // The first valid draw ends the search.
        const Vec2 offset = random.InsideUnitCircle() * radius;
        const Vec3 point(position.x + offset.x, position.y + offset.y, 0);
        if (IsObjectPutValidPosition(point, exclusions))
            return CellUnder(point);
    }
    // This is the answer if the second round finds nothing either, and it is returned without
    // having been tested.
    CellPosition best = CellUnder(position);
    float bestDistance = std::numeric_limits<float>::max();
    for (int draw = 0; draw < PlacementDraws; ++draw) {
        const float x = parkContentRect.x + random.Value() * parkContentRect.width;
        const float y = parkContentRect.y + random.Value() * parkContentRect.height;
        const Vec3 point(x, y, 0);
        // Squared distances are enough for comparing: offsets of 3 and 4 give 25, which loses to 1
        // and 4 with 17, and no root is needed.
        const float distance = (x - position.x) * (x - position.x) + (y - position.y) * (y - position.y);
        // All draws of this round are made, and the nearest valid one is kept. It is the nearest
        // among those drawn, so a closer free spot may exist.
        if (IsObjectPutValidPosition(point, exclusions) && distance < bestDistance) {
            best = CellUnder(point);
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace Verant::Pomlet::Park
