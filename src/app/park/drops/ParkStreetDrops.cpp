/*
 * Shows the street drops on the objects of a park room and carries a tap through to its reward.
 * ShowInRoom sets sparkles, taken looks and garden food from the held schedule. TakeTap then finds
 * the drop under the tapped object and starts one of three flows: gathering food, showing rewards,
 * or opening a wisdom pot that teaches a trick. Each flow asks the server for the pick-up first
 * and ends if that fails. The two flows through PickUp also share pickupPopupType, which the
 * reward popups read later, and methods that need the room stop when it is null.
 */
#include "app/park/drops/ParkStreetDrops.h"
#include "app/core/IQuestNoticeService.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/field/PotObject.h"
#include "app/field/PotObjectOverlapColorFader.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/tricks/ZodOvodiItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/drops/ParkDropItemData.h"
#include "app/park/drops/ParkDropItemGetPopup.h"
#include "app/park/drops/ParkWisdomPotEffect.h"
#include "app/park/footer/ParkFooterLayerBase.h"
#include "app/park/header/ParkHeaderLayerBase.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomInterface.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/rigs/RectHolder.h"
#include "app/settings/FoodAnimationSettingController.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/widgets/ItemIconSprite.h"
#include "app/zodovodi/ZodOvodiGetPopupLayer.h"
#include "app/zodovodi/ZodOvodiHandler.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "enum/streetdropitem_enum.pb.h"
#include "master/item_master.pb.h"
#include "street/streetdropitem.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

namespace {

/// The sparkle over a drop still to be had.
constexpr std::string_view EffectName = "eff_item_eff";
/// At most this many of a drop's rewards are shown and flown.
constexpr int ShownRewards = 3;
// A gathered food rises by 3 and grows to a scale of 1.5 within the same half second.
constexpr float GetFoodSeconds = 0.5f;
constexpr float GetFoodRise = 3;
constexpr float GetFoodScale = 1.5f;
/// How long the wisdom pot shows before the avatar takes its wisdom, and how long that glows.
constexpr int WisdomPotShowMilliseconds = 1000;
constexpr int WisdomPotHoldMilliseconds = 3000;
constexpr Color WisdomGlow{1, 1, 1, 0.5f};
/// Rewards kept in the present box fly one after another, this far apart.
constexpr int FlightIntervalMilliseconds = 300;
constexpr float GiftBoxHideSeconds = 3;

using ::streetdropitem_enum::StreetDropItemEventType;
using DropInfo = Ref<const ::street::StreetDropItemInfo>;

/// The first fixed object with that item id.
Ref<PotObject> FindObject(const std::vector<Ref<PotObject>>& objects, const std::string& itemId)
{
    // Null entries are passed over, and no match gives null, so callers have to test the result
    // before using it.
    const auto found = std::ranges::find_if(
        objects, [&](const Ref<PotObject>& object) { return object && object->ItemId() == itemId; });
    return found == objects.end() ? nullptr : *found;
}

/// The object's direct child of that name.
Ref<Node> ChildNamed(const Node& node, const std::string& name)
{
    for (const Ref<Node>& child : node.Children())
        if (child && child->Name() == name)
            return child;
    return nullptr;
}

/// Turns the object's own tap areas on or off, not those of what it carries.
void SetObjectInteraction(PotObject& item, bool active)
{
    // The search walks the whole subtree, so comparing the nodes is what keeps the children's tap
    // areas untouched. Inactive nodes are included so that a hidden object's own area can be
    // switched too.
    for (const Ref<RectHolder>& holder : item.GetNode().GetAllInChildren<RectHolder>(Search::IncludeInactive))
        if (holder && &holder->GetNode() == &item.GetNode())
            holder->SetEnabled(active);
}

} // namespace

ParkStreetDrops::ParkStreetDrops(ParkHandlerBase& room, Ref<ParkDropItemData> data)
    : room(&room),
      data(std::move(data)),
      foodAnimation(std::make_unique<FoodAnimationSettingController>(room.LocalData()))
{
    BindServices(room.AppHandlers());
}

ParkStreetDrops::~ParkStreetDrops() = default;

void ParkStreetDrops::ShowInRoom()
{
    // These steps work on the objects the room has now. AddEffects puts a new sparkle on an object
    // without looking for an earlier one, so this belongs to a freshly built room. The false keeps
    // the garden food on the schedule already held, with no call to the server.
    AddEffects();
    SwitchTakenLooks();
    SwitchGardenFood(false).Forget();
}

void ParkStreetDrops::UpdateGardenFood()
{
    // The true fetches the schedule first, so food that was picked or has grown since the last
    // fetch changes its look. Sparkles and taken looks are not redone here.
    SwitchGardenFood(true).Forget();
}

void ParkStreetDrops::AddEffects()
{
    const Ref<ParkHandlerBase> owner = room;
    if (!owner || !owner->Setup().dropItemEffectObject)
        return;
    const RoomData& place = owner->CurrentRoomData();
    const auto objects = owner->GetIslandObjects();
    // Acquired drops are asked for and then skipped by the test below, which leaves the SHINING
    // drops still to be had.
    for (const auto& drop : data->GetAreaDropItemInfos(place.AreaId, place.GateId, true)) {
        if (data->IsAcquired(drop->street_drop_item_event_id()) ||
            drop->effect_type() != ::streetdropitem_enum::SHINING)
            continue;
        const Ref<PotObject> object = FindObject(objects, drop->object_item_id());
        if (!object)
            continue;
        // As a child of the object the sparkle follows it when it moves or is hidden.
        const Ref<Node> effect = owner->Setup().dropItemEffectObject->Instantiate(Ref<Node>(&object->GetNode()));
        // The sparkle is moved to the offset of the object's tap area; an object without one keeps
        // the position the template gave.
        if (const Ref<RectHolder> area = object->GetNode().Get<RectHolder>())
            effect->SetLocalPosition({area->OriginalOffset().x, area->OriginalOffset().y, 0});
        // DestroyEffect finds the sparkle by this name alone, so both must use the same constant.
        effect->SetName(std::string(EffectName));
        // The sparkle draws with its object, in front of the ground.
        object->SetOrder(object->SortOrder(), true);
    }
}

void ParkStreetDrops::DestroyEffect(const std::string& objectItemId)
{
    const Ref<ParkHandlerBase> owner = room;
    if (!owner)
        return;
    // An object that is not in the room, or one that never had a sparkle, is passed over, so this
    // may be called for drops of any effect type.
    if (const Ref<PotObject> object = FindObject(owner->GetIslandObjects(), objectItemId))
        if (const Ref<Node> effect = object->GetNode().Find(EffectName))
            effect->Destroy();
}

void ParkStreetDrops::SwitchTakenLooks()
{
    const Ref<ParkHandlerBase> owner = room;
    if (!owner)
        return;
    const RoomData& place = owner->CurrentRoomData();
    const auto objects = owner->GetIslandObjects();
    // Acquired drops must be in this list, because they are the ones whose second object has to be
    // shown.
    for (const auto& drop : data->GetAreaDropItemInfos(place.AreaId, place.GateId, true)) {
        if (drop->after_object_item_id().empty())
            continue;
        const Ref<PotObject> before = FindObject(objects, drop->object_item_id());
        const Ref<PotObject> after = FindObject(objects, drop->after_object_item_id());
        // Both objects have to be found before either is touched; otherwise hiding the first could
        // leave an empty spot with nothing in its place.
        if (!before || !after)
            continue;
        // The two nodes get opposite states, so exactly one of the pair is active whichever way
        // the drop stands.
        const bool taken = data->IsAcquired(drop->street_drop_item_event_id());
        before->GetNode().SetActive(!taken);
        after->GetNode().SetActive(taken);
    }
}

void ParkStreetDrops::SwitchTakenLook(const std::string& before, const std::string& after)
{
    const Ref<ParkHandlerBase> owner = room;
    // A drop without a taken look stays visible on the map after it is picked up, so nothing is
    // hidden for it.
    if (after.empty() || !owner)
        return;
    const auto objects = owner->GetIslandObjects();
    if (const Ref<PotObject> shown = FindObject(objects, before))
        shown->GetNode().SetActive(false);
    if (const Ref<PotObject> taken = FindObject(objects, after))
        taken->GetNode().SetActive(true);
}

Task<> ParkStreetDrops::SwitchGardenFood(bool update)
{
    const Ref<ParkHandlerBase> owner = room;
    if (!owner)
        co_return;
    if (update)
        co_await data->UpdateMaster();
    // The place and the objects are read after the fetch, so they match the room as it is when the
    // food is switched, not as it was when the call began.
    const RoomData& place = owner->CurrentRoomData();
    const auto objects = owner->GetIslandObjects();
    for (const auto& drop : data->GetAreaDropItemInfos(place.AreaId, place.GateId, true)) {
        if (drop->event_type() != StreetDropItemEventType::VOX_GARDEN)
            continue;
        // One pick-up stands for the object and all its linked objects. A drop on A with links B
        // and C shows all three while it is open and hides all three once acquired.
        const bool growing = !data->IsAcquired(drop->street_drop_item_event_id());
        std::vector<std::string> ids{drop->object_item_id()};
        ids.insert(ids.end(), drop->link_object_item_id_list().begin(), drop->link_object_item_id_list().end());
        for (const std::string& id : ids)
            if (const Ref<PotObject> food = FindObject(objects, id)) {
                food->GetNode().SetActive(growing);
                AnimateFoodIfNeeded(*food);
            }
    }
}

void ParkStreetDrops::AnimateFoodIfNeeded(PotObject& object)
{
    // The setting is read on each call, so a change by the player takes effect the next time the
    // food is switched.
    object.PlayDefaultAnimation(foodAnimation->IsFoodAnimationEnabled());
}

bool ParkStreetDrops::TakeTap(PotObject& object)
{
    const Ref<ParkHandlerBase> owner = room;
    if (!owner)
        return false;
    const RoomData& place = owner->CurrentRoomData();
    // Only drops not yet picked up are asked for, so a tap on an acquired one finds nothing here
    // and falls through to false, which leaves it to the caller. The first drop that matches takes
    // the tap.
    for (const auto& drop : data->GetAreaDropItemInfos(place.AreaId, place.GateId, false)) {
        // The tapped object is matched by a direct child named after the drop's item id. If there
        // is none, the linked ids are tried in order and the first child found becomes the target.
        Ref<Node> target = ChildNamed(object.GetNode(), drop->object_item_id());
        const auto& linked = drop->link_object_item_id_list();
        for (auto next = linked.begin(); !target && next != linked.end(); ++next)
            target = ChildNamed(object.GetNode(), *next);
        if (!target)
            continue;
        if (drop->event_type() == StreetDropItemEventType::VOX_GARDEN) {
            // The target's name is the id that matched, so this finds the very object that was
            // tapped, be it the main one or a linked one.
            if (const Ref<PotObject> food = FindObject(owner->GetIslandObjects(), target->Name()))
                TryGetFood(drop, food).Forget();
            // The tap counts as taken even when no food object was found, so it does not go on to
            // another drop or use.
            return true;
        }
        // Reading reward 0 relies on AreaDropItems leaving out drops without rewards. That first
        // reward alone decides the flow: if its item teaches a trick the pot opens, and later
        // rewards are not looked at.
        const std::string spellId = Master().ZodOvodiItem().GetOrDefault(drop->reward_list(0).reward().item_id());
        // The sparkle and the look change at the tap itself, before the server has answered, so
        // the map responds without a wait.
        DestroyEffect(drop->object_item_id());
        SwitchTakenLook(drop->object_item_id(), drop->after_object_item_id());
        if (spellId.empty()) {
            ShowDropItemResult(target, drop).Forget();
            return true;
        }
        // A drop that teaches a trick opens its wisdom pot where the taken look of the drop stands, if it has one.
        if (!drop->after_object_item_id().empty())
            if (const Ref<PotObject> after = FindObject(owner->GetIslandObjects(), drop->after_object_item_id()))
                target = ChildNamed(after->GetNode(), drop->after_object_item_id());
        // The target may be null here if the taken look has no child of that name. The pot's
        // animation is then left out, but the pick-up, the trick and its popup still follow.
        ShowWisdomPotAnimation(target, drop, spellId).Forget();
        return true;
    }
    return false;
}

Task<bool> ParkStreetDrops::PickUp(Ref<Node> target, DropInfo drop)
{
    // The target is a child inside the tapped object, so the object that owns the tap area is
    // searched for upwards. A null target simply has no area to block.
    const Ref<PotObject> holder = target ? target->GetInParents<PotObject>() : nullptr;
    if (holder)
        SetObjectInteraction(*holder, false);
    const auto picked = co_await data->PickUpStreetDropItem(drop->street_drop_item_event_id());
    // The area is turned on again whether the call succeeded or failed, since the object may stay
    // on the map and have other uses.
    if (holder)
        SetObjectInteraction(*holder, true);
    // The type outlives this call because OpenDropItemGetPopup reads it after the gift animation.
    // A failed pick-up resets it to 0, so the type of an earlier drop is not carried over.
    pickupPopupType = picked ? picked->popup_type() : 0;
    co_return static_cast<bool>(picked);
}

Task<> ParkStreetDrops::ShowDropItemResult(Ref<Node> target, DropInfo drop)
{
    // The quests that the pick-up moved are told once the rewards have flown, not over their popups and flight.
    const Hold questsAfterward = Service().QuestNotice().HoldFollowUp();
    const Ref<ParkHandlerBase> owner = room;
    // A drop that stays on the map answers no second tap while the first is picking it up.
    if (!owner || !co_await PickUp(target, drop))
        co_return;
    if (const Ref<Template>& show = owner->Setup().dropItemGetAnimationObject; show && target->Parent()) {
        const int rewards = std::min(drop->reward_list_size(), ShownRewards);
        const Ref<Node> copy = show->Instantiate(target->Parent());
        // A drop whose object is hidden shows its gifts over the room itself.
        if (!copy->IsActiveInHierarchy() && owner->SceneTransform())
            copy->SetParent(Ref<Node>(owner->SceneTransform()), Keep::World);
        const auto icons = copy->GetAllInChildren<ItemIconSprite>(Search::IncludeInactive);
        // The template's icons are fitted to the rewards: with three icons and two rewards, the
        // third is hidden and never asks for a thumbnail.
        for (int index = 0; index < static_cast<int>(icons.size()); ++index) {
            icons[index]->GetNode().SetActive(index < rewards);
            if (index < rewards)
                icons[index]->SetItemNoBgThumbnailAsync(drop->reward_list(index).reward().item_id(), IconSize::S, true);
        }
        copy->SetWorldPosition(target->WorldPosition());
        ParkHandlerBase::DrawWithObject(*copy);
        const Ref<Animator> animator = copy->Get<Animator>();
        // The animation is chosen by the number of rewards shown, from park_drop_item_show_1 to
        // park_drop_item_show_3. The cap of ShownRewards keeps the name within that range.
        if (animator)
            animator->Play(Format("park_drop_item_show_{0}", rewards));
        co_await DelayFrames(1);
        owner->GetSoundHandler().PlaySystemSe(SeType::TapRiddleCorrect);
        // The wait ends when the animation has run through, and also when there is no animator or
        // the copy is hidden, so that the popups still come.
        while (animator && copy->IsActiveInHierarchy() && animator->NormalizedTime() < 1)
            co_await DelayFrames(1);
        copy->Destroy();
    } else {
        owner->GetSoundHandler().PlaySystemSe(SeType::TapRiddleCorrect);
    }
    // The present box shows in the header while its rewards are shown, and takes them in afterwards.
    if (drop->receive_type() == ::streetdropitem_enum::PRESENT_BOX && owner->ParkHeader())
        owner->ParkHeader()->ShowGiftBoxIcon();
    co_await OpenDropItemGetPopup(target, drop);
}

Task<> ParkStreetDrops::OpenDropItemGetPopup(Ref<Node> target, DropInfo drop)
{
    const int rewards = drop->reward_list_size();
    const int shown = std::min(rewards, ShownRewards);
    // Each pass waits for its popup to close before the next is made, so the rewards appear one at
    // a time. A reward that cannot be shown is skipped without ending the loop, and the flight
    // afterwards still takes place.
    for (int index = 0; index < shown; ++index) {
        const ::street::StreetDropItemReward& reward = drop->reward_list(index);
        // The club's rewards given to members before they are sold for GP tell only their words, in the card of a
        // trick learnt.
        if (pickupPopupType == ::streetdropitem_enum::VOX_PRECEDE_GP) {
            const auto notice = co_await LayerHandler().AddLayerAsync<ZodOvodiGetPopupLayer>(
                LayerType::Middle, SubLayerType::ZodOvodiGetGpPopupLayer);
            if (!notice)
                continue;
            TaskCompletionSource<> closed;
            // The flag is shared by copies of the callback and lets only the first call complete
            // the wait. A second call finds it true and does nothing.
            const auto told = std::make_shared<bool>(false);
            notice->Setup({}, reward.text(), {}, {this, [closed, told](bool) {
                                                      if (!std::exchange(*told, true))
                                                          closed.SetResult();
                                                  }});
            co_await closed.GetTask();
            continue;
        }
        const auto item = Master().Item().GetOrDefault(reward.reward().item_id());
        if (!item) {
            Log::Warning("A drop's reward {0} names no item and is not shown.", reward.reward().item_id());
            continue;
        }
        const auto popup = co_await LayerHandler().AddLayerAsync<ParkDropItemGetPopup>(
            LayerType::Middle, SubLayerType::ParkDropItemGetPopup);
        if (!popup)
            continue;
        TaskCompletionSource<> closed;
        // The page counts all the drop's rewards, though only the first few are shown: "3/4" tells there was more.
        popup->Setup(reward, *item, index + 1, rewards, {this, [closed] { closed.SetResult(); }});
        // The popup's close callback completes this, which is what holds the next popup back.
        co_await closed.GetTask();
    }
    // Rewards kept in the present box fly to the park header with a toast each. Others are the
    // player's already, and only their GP flies, to the global header.
    if (drop->receive_type() == ::streetdropitem_enum::PRESENT_BOX) {
        co_await PlayFlyDropItemReward(target, drop);
        co_return;
    }
    // The balances are asked for as the GP takes off, so that the header shows the new sum once it has landed.
    UserModel().Operator().LoadBalanceTask().Forget();
    co_await PlayFlyDropRewardForHeader(target, drop);
}

Task<> ParkStreetDrops::PlayFlyDropItemReward(Ref<Node> target, DropInfo drop)
{
    const Ref<ParkHandlerBase> owner = room;
    if (!owner || !owner->ParkHeader() || !owner->MainCamera())
        co_return;
    const Ref<ParkHeaderLayerBase> header = owner->ParkHeader();
    const int rewards = std::min(drop->reward_list_size(), ShownRewards);
    // The start point is worked out once, before any waiting, so all the flights leave from the
    // same spot even if the camera moves between them.
    const Vec3 screen = owner->MainCamera()->WorldToScreen(target->WorldPosition());
    // The counter is shared because the flights land in callbacks that run while this coroutine
    // waits, and they may come in after it has ended.
    auto landed = std::make_shared<int>(0);
    for (int index = 0; index < rewards; ++index) {
        const auto& reward = drop->reward_list(index).reward();
        const auto item = Master().Item().GetOrDefault(reward.item_id());
        // An item missing from the master counts as not GP; it still flies, under its id instead
        // of a name.
        const bool isGp = item && item->type() == ::item_type_enum::ZEVOZUZ;
        // The full number of rewards goes in, not the capped one. The result is the same for four
        // as for three: the flights start at -50, 0 and 50 beside the drop.
        const float shift = ParkDropItemAnimationAdjuster::GetShiftPosition(drop->reward_list_size(), index);
        if (!isGp)
            header->SetFlyObjectImage(reward.item_id(), index);
        const std::string name = item ? item->name() : reward.item_id();
        // The number of pieces is cut for show, but the toast tells the true quantity: 2000 GP fly
        // as 125 coins and are still told as 2000.
        header->PlayFlyCoins(
            ParkDropItemAnimationAdjuster::GetFlyItemCount(reward.quantity(), isGp), {screen.x + shift, screen.y},
            &owner->GetSoundHandler(),
            {this,
             [this, landed, name, quantity = reward.quantity()] {
                 LayerHandler().AddToast(
                     ToastType::ParkDropReward,
                     Localize("<size=24>{0}×{1}を\nプレゼントボックスに格納しました。", name, quantity));
                 ++*landed;
             }},
            index);
        PlayGetSe(isGp, reward.quantity());
        co_await DelayMilliseconds(FlightIntervalMilliseconds);
    }
    // Every reward started a flight, so landed is compared with rewards. The loop also ends when
    // the header is gone, as nothing would be left to finish.
    while (*landed < rewards && owner->ParkHeader())
        co_await DelayFrames(1);
    // The header is asked for anew because it may have been taken away during the waits.
    if (owner->ParkHeader()) {
        owner->ParkHeader()->ShowFlyCoinsFinishAnimation();
        owner->ParkHeader()->HideGiftBoxIcon(GiftBoxHideSeconds);
    }
}

Task<> ParkStreetDrops::PlayFlyDropRewardForHeader(Ref<Node> target, DropInfo drop)
{
    const Ref<ParkHandlerBase> owner = room;
    const Ref<GlobalHeader> header = owner ? owner->GetGlobalHeader() : nullptr;
    if (!header || !owner->MainCamera())
        co_return;
    header->ShowHeader(true, true);
    const int rewards = std::min(drop->reward_list_size(), ShownRewards);
    const Vec3 screen = owner->MainCamera()->WorldToScreen(target->WorldPosition());
    // Only GP flies; the wait counts the flights that were started, so that another reward never holds it up.
    auto landed = std::make_shared<int>(0);
    // For GP, an item and GP again this reaches 2 while rewards is 3, and the wait below ends at
    // two landings. With no GP at all there is nothing to wait for.
    int flights = 0;
    for (int index = 0; index < rewards; ++index) {
        const auto& reward = drop->reward_list(index).reward();
        const auto item = Master().Item().GetOrDefault(reward.item_id());
        if (!item || item->type() != ::item_type_enum::ZEVOZUZ)
            continue;
        ++flights;
        // The reward's own index is kept, so GP that is the last of three leaves from +50 even if
        // it is the only one to fly.
        const float shift = ParkDropItemAnimationAdjuster::GetShiftPosition(drop->reward_list_size(), index);
        header->ZevozuzTab().PlayFlyCoins(ParkDropItemAnimationAdjuster::GetFlyItemCount(reward.quantity(), true),
                                          {screen.x + shift, screen.y}, &owner->GetSoundHandler(),
                                          {this, [landed] { ++*landed; }}, index);
        PlayGetSe(true, reward.quantity());
    }
    while (*landed < flights && owner->GetGlobalHeader())
        co_await DelayFrames(1);
    // The global header was brought out for the flight and is put back now, if it still exists
    // after the wait.
    if (const Ref<GlobalHeader> shown = owner->GetGlobalHeader())
        shown->ShowHeader(false, true);
}

Task<> ParkStreetDrops::ShowWisdomPotAnimation(Ref<Node> target, DropInfo drop, std::string spellId)
{
    // The quests that the pick-up moved are told once the pot has taught its trick.
    const Hold questsAfterward = Service().QuestNotice().HoldFollowUp();
    const Ref<ParkHandlerBase> owner = room;
    // Nothing is taught or shown unless the server accepts the pick-up.
    if (!owner || !co_await PickUp(target, drop))
        co_return;
    // The trick goes into the user's model before the footer is refreshed, so that the acquired
    // spells read next can include it.
    UserModel().Operator().AddZodOvodi(spellId);
    if (const Ref<ParkFooterLayerBase> footer = owner->GetParkFooter())
        footer->UpdateSpell(owner->Interface().GetAcquiredSpells());

    // Everything in this block is for show, and each piece is left out if its template is missing.
    // Without a place to stand, both waits are skipped as well and the popup comes at once.
    if (target && target->Parent()) {
        Node& parent = *target->Parent();
        if (const Ref<Template>& potTemplate = owner->Setup().wisdomPotItemAnimationObject) {
            const Ref<ParkWisdomPotEffect> pot =
                potTemplate->Instantiate(Ref<Node>(&parent))->Get<ParkWisdomPotEffect>();
            if (pot) {
                owner->DressWisdomPot(*pot);
                pot->GetNode().SetWorldPosition(target->WorldPosition());
                ParkHandlerBase::DrawWithObject(pot->GetNode());
                if (const Ref<Animator> animator = pot->GetNode().Get<Animator>())
                    animator->Play("park_wisdom_pot_show");
            }
        }
        if (const Ref<Template>& effect = owner->Setup().wisdomPotItemEffectObject) {
            const Ref<Node> copy = effect->Instantiate(Ref<Node>(&parent));
            copy->SetWorldPosition(target->WorldPosition());
            ParkHandlerBase::DrawWithObject(*copy);
        }
        owner->GetSoundHandler().PlaySystemSe(SeType::PotWisdom);
        co_await DelayMilliseconds(WisdomPotShowMilliseconds);
        // The glow needs the player's own avatar; if it is not in the room, the pot still shows
        // and the timing stays the same.
        if (const Ref<ParkPlayer>& self = owner->Players().Self(); self && self->Diz()) {
            ParkHom& hom = *self->Diz();
            if (const Ref<Template>& glow = owner->Setup().wisdomPotHomEffectObject; glow && hom.Entity())
                glow->Instantiate(Ref<Node>(&hom.Entity()->GetNode()));
            // The avatar glows white for a moment as the wisdom goes into it.
            if (PotObjectOverlapColorFader* fader = hom.OverlapColorFader())
                fader->DoFadeSequence(WisdomGlow, {WisdomGlow, WisdomGlow.WithAlpha(0)}, {2, 1},
                                      {Ease::Linear, Ease::Linear});
        }
        // The fade steps of 2 and 1 add up to the 3 seconds waited here. With the first wait, the
        // popup comes about four seconds after the pot appears.
        co_await DelayMilliseconds(WisdomPotHoldMilliseconds);
    }
    // The handler is made at the first trick and kept in a member, so later tricks use the same
    // one and it outlives this coroutine.
    if (!zodOvodiHandler)
        zodOvodiHandler = Make<ZodOvodiHandler>(AppHandlers());
    zodOvodiHandler->OpenZodOvodiGetPopupLayer(spellId);
}

void ParkStreetDrops::PlayGetSe(bool isGp, int quantity)
{
    constexpr int SpecialQuantity = 2000;
    const Ref<ParkHandlerBase> owner = room;
    // Other items make no sound here, so callers may pass each reward without sorting them first.
    if (!isGp || !owner)
        return;
    // The test takes the GP amount and not the number of coins flown: 1999 plays the header's
    // usual sound, and 2000 already plays the special one.
    if (quantity >= SpecialQuantity)
        owner->GetSoundHandler().PlaySystemSe(SeType::GpGetSpecial);
    else if (owner->ParkHeader())
        owner->ParkHeader()->PlaySe(::item_type_enum::ZEVOZUZ);
}

Task<> ParkStreetDrops::TryGetFood(DropInfo drop, Ref<PotObject> food)
{
    // The quests that the pick-up moved are told after the word of what was gathered.
    const Hold questsAfterward = Service().QuestNotice().HoldFollowUp();
    // The area is off while the server is asked, so a second tap cannot start another pick-up. It
    // comes back only on failure; after success the food is being taken away and stays untappable.
    SetObjectInteraction(*food, false);
    const auto picked = co_await data->PickUpStreetDropItem(drop->street_drop_item_event_id());
    if (!picked) {
        SetObjectInteraction(*food, true);
        co_return;
    }
    DestroyEffect(drop->object_item_id());
    PlayGetFoodAnimation(*food);
    // Each reward goes into the user's model, but only the first with a known item is told. Three
    // rewards give three entries and one toast; if the first is unknown, the second is told
    // instead.
    bool told = false;
    for (const auto& reward : drop->reward_list()) {
        UserModel().Operator().UpsertItem(reward.reward().item_id(), reward.reward().quantity(), IslandNotice::No);
        if (const auto item = Master().Item().GetOrDefault(reward.reward().item_id());
            item && !std::exchange(told, true))
            // The only word of what was gathered: a call that holds the connecting mark meanwhile does not lose it.
            LayerHandler().AddNewsToast(Localize("{0}×{1}を\n採取しました", item->name(), reward.reward().quantity()));
    }
}

void ParkStreetDrops::PlayGetFoodAnimation(PotObject& object)
{
    // Only the first child is animated and destroyed; the object itself stays in the room, so
    // later lookups by its item id still find it.
    const Ref<Node> child = object.GetNode().Child(0);
    if (!child)
        return;
    // Tweens already running on the child are stopped first, or they would go on changing it
    // against the rise and growth below.
    Tweens::Kill(child.Get());
    const Ref<Node> picked = child;
    // The height is relative to where the child stands, so a food at 1 ends at 4. The child is
    // destroyed when the rise completes, which the growth below matches in length so that it is
    // not cut short.
    Tweens::MoveLocalY(picked, picked->LocalPosition().y + GetFoodRise, GetFoodSeconds, Ease::OutSine)
        .OnComplete(picked.Get(), [picked] { picked->Destroy(); });
    Tweens::Scale(picked, GetFoodScale, GetFoodSeconds, Ease::OutBounce);
}

} // namespace Verant::Pomlet::Park
