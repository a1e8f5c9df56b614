// What lies in the street to be picked up once: drops that give items and GP, and the food of the club's garden.
// The room shows each in its taken or untaken look, sparkles those still to be had, and picks one up when it is
// tapped.

#include "app/park/ParkHandlerBase.h"
#include "app/core/AbstractHandler.h"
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
#include "app/park/ParkDropItemData.h"
#include "app/park/drops/ParkDropItemGetPopup.h"
#include "app/park/drops/ParkWisdomPotEffect.h"
#include "app/park/footer/ParkFooterLayerBase.h"
#include "app/park/header/ParkHeaderLayerBase.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/rigs/RectHolder.h"
#include "app/settings/FoodAnimationSettingController.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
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
// A picked food rises by 3 local units and grows to a scale of 1.5, both within this half second.
constexpr float GetFoodSeconds = 0.5f;
constexpr float GetFoodRise = 3;
constexpr float GetFoodScale = 1.5f;
/// How long the wisdom pot shows before the avatar takes its wisdom, and how long that glows.
constexpr int WisdomPotShowMilliseconds = 1000;
// This pause runs even when no avatar is there to glow, so the trick's popup comes equally late in
// both cases.
constexpr int WisdomPotHoldMilliseconds = 3000;
constexpr Color WisdomGlow{1, 1, 1, 0.5f};
/// Rewards kept in the present box fly one after another, this far apart.
constexpr int FlightIntervalMilliseconds = 300;
constexpr float GiftBoxHideSeconds = 3;

using ::streetdropitem_enum::StreetDropItemEventType;

/// The first fixed object with that item id.
Ref<PotObject> FindObject(const std::vector<Ref<PotObject>>& objects, const std::string& itemId)
{
    // Null entries are passed over, and of several objects with the same item id the first in the
    // list wins.
    const auto found = std::ranges::find_if(
        objects, [&](const Ref<PotObject>& object) { return object && object->ItemId() == itemId; });
    return found == objects.end() ? nullptr : *found;
}

/// The object's direct child of that name.
Ref<Node> ChildNamed(const Node& node, const std::string& name)
{
    // Grandchildren are not searched. Callers pass an item id as the name, so this relies on
    // picture nodes being named after their item.
    for (const Ref<Node>& child : node.Children())
        if (child && child->Name() == name)
            return child;
    return nullptr;
}

} // namespace

// GP is scaled down before it is capped, since its amounts run far higher than those of items. A
// quotient of 0 or 1 gives one coin, so even a small GP reward flies. Other items fly one for one
// up to the cap, and a quantity of 0 flies nothing.
int ParkDropItemAnimationAdjuster::GetFlyItemCount(int quantity, bool isGp)
{
    int count = quantity;
    if (isGp) {
        count = quantity / GP_ANIM_COUNT_ADJUST;
        if (count < 2)
            count = 1;
    }
    return std::min(count, MAX_ANIM_COUNT);
}

// Spreads the starts of the flights sideways. One reward starts at 0, two start at FIRST and LAST,
// and three at FIRST, 0 and LAST. Callers pass the drop's full reward count, so with five rewards
// the three that fly still get FIRST, 0 and LAST.
float ParkDropItemAnimationAdjuster::GetShiftPosition(int rewardCount, int index)
{
    if (rewardCount < 2)
        return 0;
    if (index == 0)
        return SHIHT_ITEM_POSITION_FIRST;
    if (rewardCount > 2 && index == 1)
        return 0;
    return SHIHT_ITEM_POSITION_LAST;
}

// Gives null when the scene sets no pot template, so callers must check the result before using
// it.
Ref<ParkWisdomPotEffect> ParkHandlerBase::CreateWisdomPotItemAnimationObject(Node& parent)
{
    const Ref<Template>& pot = Setup().wisdomPotItemAnimationObject;
    if (!pot)
        return nullptr;
    return pot->Instantiate(Ref<Node>(&parent))->Get<ParkWisdomPotEffect>();
}

// The order set is the one the object already has. It is set again so that an effect just hung
// below the object is drawn along with it. An effect with no PotObject above it is left as it is.
void ParkHandlerBase::DrawWithObject(Node& effect)
{
    if (const Ref<PotObject> object = effect.GetInParents<PotObject>())
        object->SetOrder(object->SortOrder(), true);
}

// Hangs a sparkle on the objects of this area and gate whose drop is not yet taken and is marked
// SHINING. Existing sparkles are not looked for, so a second call would add another to the same
// object.
void ParkHandlerBase::AddDropItemEffect()
{
    if (!parkDropItemData || !Setup().dropItemEffectObject)
        return;
    const auto objects = GetIslandObjects();
    for (const auto& drop : parkDropItemData->GetAreaDropItemInfos(roomData.AreaId, roomData.GateId, true)) {
        if (parkDropItemData->IsAcquired(drop->street_drop_item_event_id()) ||
            drop->effect_type() != ::streetdropitem_enum::SHINING)
            continue;
        const Ref<PotObject> object = FindObject(objects, drop->object_item_id());
        if (!object)
            continue;
        // As a child of the object the sparkle moves and hides with it, and needs no list of its
        // own to be found again.
        const Ref<Node> effect = Setup().dropItemEffectObject->Instantiate(Ref<Node>(&object->GetNode()));
        // Without a RectHolder the sparkle stays at the position its template gives it.
        if (const Ref<RectHolder> area = object->GetNode().Get<RectHolder>())
            effect->SetLocalPosition({area->OriginalOffset().x, area->OriginalOffset().y, 0});
        // DestroyDropItemEffect finds the sparkle by this name, so the two must stay the same.
        effect->SetName(std::string(EffectName));
        // The sparkle draws with its object, in front of the ground.
        object->SetOrder(object->SortOrder(), true);
    }
}

// Does nothing when the object or its sparkle is missing, so it can be called for drops that never
// sparkled.
void ParkHandlerBase::DestroyDropItemEffect(const std::string& objectItemId)
{
    if (const Ref<PotObject> object = FindObject(GetIslandObjects(), objectItemId))
        if (const Ref<Node> effect = object->GetNode().Find(EffectName))
            effect->Destroy();
}

// Brings the whole room in line with what has been taken, setting both looks of a drop either way.
// SwitchDropItemIslandObject does the one-way change for a single drop at the moment it is tapped.
void ParkHandlerBase::SwitchAllDropItemIslandObject()
{
    if (!parkDropItemData)
        return;
    const auto objects = GetIslandObjects();
    for (const auto& drop : parkDropItemData->GetAreaDropItemInfos(roomData.AreaId, roomData.GateId, true)) {
        // A drop with no taken look keeps its one object as it is, whether taken or not.
        if (drop->after_object_item_id().empty())
            continue;
        const Ref<PotObject> before = FindObject(objects, drop->object_item_id());
        const Ref<PotObject> after = FindObject(objects, drop->after_object_item_id());
        // Both looks must be in the room before either is touched, otherwise a drop could end up
        // with nothing to show.
        if (!before || !after)
            continue;
        const bool taken = parkDropItemData->IsAcquired(drop->street_drop_item_event_id());
        before->GetNode().SetActive(!taken);
        after->GetNode().SetActive(taken);
    }
}

void ParkHandlerBase::SwitchDropItemIslandObject(const std::string& before, const std::string& after)
{
    // Leaving here before the first object is hidden keeps a drop that has no taken look on the
    // map.
    if (after.empty())
        return;
    const auto objects = GetIslandObjects();
    if (const Ref<PotObject> shown = FindObject(objects, before))
        shown->GetNode().SetActive(false);
    if (const Ref<PotObject> taken = FindObject(objects, after))
        taken->GetNode().SetActive(true);
}

void ParkHandlerBase::SwitchFoodItemIslandObject(bool update)
{
    SwitchFoodItemIslandObjectAsync(update).Forget();
}

// With update set, the master data is refreshed first, because the drops and their taken state are
// read from it below. The room's objects are also gathered after that wait, so that they are those
// present when the looks change.
Task<> ParkHandlerBase::SwitchFoodItemIslandObjectAsync(bool update)
{
    if (!parkDropItemData)
        co_return;
    if (update)
        co_await parkDropItemData->UpdateMaster();
    const auto objects = GetIslandObjects();
    for (const auto& drop : parkDropItemData->GetAreaDropItemInfos(roomData.AreaId, roomData.GateId, true)) {
        if (drop->event_type() != StreetDropItemEventType::VOX_GARDEN)
            continue;
        const bool growing = !parkDropItemData->IsAcquired(drop->street_drop_item_event_id());
        // Linked objects share the state of their drop. With object A and links B and C, all three
        // show while the food is growing and all three hide once it is picked.
        std::vector<std::string> ids{drop->object_item_id()};
        ids.insert(ids.end(), drop->link_object_item_id_list().begin(), drop->link_object_item_id_list().end());
        for (const std::string& id : ids)
            if (const Ref<PotObject> food = FindObject(objects, id)) {
                food->GetNode().SetActive(growing);
                AnimateFoodIfNeeded(*food);
            }
    }
}

void ParkHandlerBase::AnimateFoodIfNeeded(PotObject& object)
{
    // With no setting controller the animation counts as switched on.
    object.PlayDefaultAnimation(!foodAnimationSettingController ||
                                foodAnimationSettingController->IsFoodAnimationEnabled());
}

// Tells whether the tapped object belongs to a drop, not whether the pickup worked. The pickup
// runs on after this returns, so its outcome is not known yet. The first matching drop takes the
// tap.
bool ParkHandlerBase::TryTakeDropItem(PotObject& object)
{
    if (!parkDropItemData)
        return false;
    for (const auto& drop : parkDropItemData->GetAreaDropItemInfos(roomData.AreaId, roomData.GateId, false)) {
        // The match is made on the names of the object's direct children. The drop's own item id
        // is tried first, then its linked ids in order, and the child found becomes the place
        // where the show is played.
        Ref<Node> target = ChildNamed(object.GetNode(), drop->object_item_id());
        if (!target)
            for (const std::string& linked : drop->link_object_item_id_list())
                if ((target = ChildNamed(object.GetNode(), linked)))
                    break;
        if (!target)
            continue;
        // Garden food branches off before the looks are switched, as its picture is animated away
        // after the pickup has succeeded.
        if (drop->event_type() == StreetDropItemEventType::VOX_GARDEN) {
            TryGetFood(drop, *target);
            return true;
        }
        // The first reward alone decides the path, so a drop that is not garden food must carry at
        // least one. An empty id means that it teaches no trick and goes to the ordinary reward
        // show.
        const std::string spellId = Master().ZodOvodiItem().GetOrDefault(drop->reward_list(0).reward().item_id());
        DestroyDropItemEffect(drop->object_item_id());
        SwitchDropItemIslandObject(drop->object_item_id(), drop->after_object_item_id());
        if (spellId.empty()) {
            ShowDropItemResult(*target, drop);
            return true;
        }
        // A drop that teaches a trick opens its wisdom pot where the taken look of the drop stands, if it has one.
        if (!drop->after_object_item_id().empty())
            if (const Ref<PotObject> after = FindObject(GetIslandObjects(), drop->after_object_item_id()))
                target = ChildNamed(after->GetNode(), drop->after_object_item_id());
        // The target may be null by now, if the taken object has no child of that name. The pot is
        // then skipped, while the trick is still added and its popup opened.
        ShowWisdomPotAnimation(target, drop, spellId);
        return true;
    }
    return false;
}

// Common first step of both reward shows. The holder's interaction is off only while the request
// runs and comes back on after success and failure alike. The result is true when the request
// returned an answer.
Task<bool> ParkHandlerBase::PickUpDropItem(Ref<Node> target, Ref<const ::street::StreetDropItemInfo> dropItemInfo)
{
    // A null target just means there is no object to lock; the pickup is still requested.
    const Ref<PotObject> holder = target ? target->GetInParents<PotObject>() : nullptr;
    if (holder)
        SetObjectInteraction(*holder, false);
    const auto picked = co_await parkDropItemData->PickUpStreetDropItem(dropItemInfo->street_drop_item_event_id());
    if (holder)
        SetObjectInteraction(*holder, true);
    // OpenDropItemGetPopup reads this later to choose its kind of popup. A failed pickup sets it
    // to 0, so the type of an earlier drop does not linger.
    dropPickupPopupType = picked ? picked->popup_type() : 0;
    co_return static_cast<bool>(picked);
}

void ParkHandlerBase::ShowDropItemResult(Node& target, Ref<const ::street::StreetDropItemInfo> dropItemInfo)
{
    ShowDropItemResultAsync(Ref<Node>(&target), std::move(dropItemInfo)).Forget();
}

// Runs in a fixed order: pick up, play the gift animation to its end, show the popups, then let
// the rewards fly. The references are taken by value because they must outlive the caller across
// these waits.
Task<> ParkHandlerBase::ShowDropItemResultAsync(Ref<Node> target, Ref<const ::street::StreetDropItemInfo> dropItemInfo)
{
    // A drop that stays on the map answers no second tap while the first is picking it up.
    if (!co_await PickUpDropItem(target, dropItemInfo))
        co_return;
    // The animation needs both its template and a parent to hang from. Without either, the sound
    // alone marks the pickup and the popups follow at once.
    if (const Ref<Template>& show = Setup().dropItemGetAnimationObject; show && target->Parent()) {
        const int rewards = std::min(dropItemInfo->reward_list_size(), ShownRewards);
        const Ref<Node> copy = show->Instantiate(target->Parent());
        // A drop whose object is hidden shows its gifts over the room itself.
        if (!copy->IsActiveInHierarchy() && SceneTransform())
            copy->SetParent(Ref<Node>(SceneTransform()), Keep::World);
        const auto icons = copy->GetAllInChildren<ItemIconSprite>(Search::IncludeInactive);
        for (int index = 0; index < static_cast<int>(icons.size()); ++index) {
            // Icon slots beyond the number of rewards are hidden, so two rewards in a three-icon
            // template leave the third slot off.
            icons[index]->GetNode().SetActive(index < rewards);
            if (index < rewards)
                icons[index]->SetItemNoBgThumbnailAsync(dropItemInfo->reward_list(index).reward().item_id(),
                                                        IconSize::S, true);
        }
        copy->SetWorldPosition(target->WorldPosition());
        DrawWithObject(*copy);
        const Ref<Animator> animator = copy->Get<Animator>();
        // The clip is chosen by the capped count: two rewards play "park_drop_item_show_2", and
        // five are cut to three and play "park_drop_item_show_3".
        if (animator)
            animator->Play(Format("park_drop_item_show_{0}", rewards));
        co_await DelayFrames(1);
        GetSoundHandler().PlaySystemSe(SeType::TapRiddleCorrect);
        // The wait also ends when the copy is hidden, so the popups do not hang on an animation
        // nobody sees. Without an animator the copy goes after the single frame above.
        while (animator && copy->IsActiveInHierarchy() && animator->NormalizedTime() < 1)
            co_await DelayFrames(1);
        copy->Destroy();
    } else {
        GetSoundHandler().PlaySystemSe(SeType::TapRiddleCorrect);
    }
    // The present box shows in the header while its rewards are shown, and takes them in afterwards.
    if (dropItemInfo->receive_type() == ::streetdropitem_enum::PRESENT_BOX && parkHeaderLayer)
        parkHeaderLayer->ShowGiftBoxIcon();
    co_await OpenDropItemGetPopup(target, dropItemInfo);
}

// Shows the popups strictly one after another, each waiting for the last to be closed. Then the
// way the drop is received decides the flight: to the present box, or straight to the header.
Task<> ParkHandlerBase::OpenDropItemGetPopup(Ref<Node> target, Ref<const ::street::StreetDropItemInfo> dropItemInfo)
{
    const int rewards = dropItemInfo->reward_list_size();
    const int shown = std::min(rewards, ShownRewards);
    for (int index = 0; index < shown; ++index) {
        const ::street::StreetDropItemReward& reward = dropItemInfo->reward_list(index);
        // The club's rewards given to members before they are sold for GP tell only their words, in the card of a
        // trick learnt.
        if (dropPickupPopupType == ::streetdropitem_enum::VOX_PRECEDE_GP) {
            const auto notice = co_await LayerHandler().AddLayerAsync<ZodOvodiGetPopupLayer>(
                LayerType::Middle, SubLayerType::ZodOvodiGetGpPopupLayer);
            if (!notice)
                continue;
            TaskCompletionSource<> closed;
            // The callback may complete the source just once. The exchange gives false on the
            // first call, which sets the result, and true on later ones, which do nothing. The
            // flag is shared because the callback is copied and runs after this line.
            const auto told = std::make_shared<bool>(false);
            notice->Setup({}, reward.text(), {}, {this, [closed, told](bool) {
                                                      if (!std::exchange(*told, true))
                                                          closed.SetResult();
                                                  }});
            co_await closed.GetTask();
            continue;
        }
        const auto item = Master().Item().GetOrDefault(reward.reward().item_id());
        // A skipped reward still uses up its page number. If the second of three names no item,
        // the player sees 1/3 and then 3/3.
        if (!item) {
            Log::Warning("A drop's reward {0} names no item and is not shown.", reward.reward().item_id());
            continue;
        }
        const auto popup = co_await LayerHandler().AddLayerAsync<ParkDropItemGetPopup>(
            LayerType::Middle, SubLayerType::ParkDropItemGetPopup);
        TaskCompletionSource<> closed;
        // The page counts all the drop's rewards, though only the first few are shown: "3/4" tells there was more.
        popup->Setup(reward, *item, index + 1, rewards, {this, [closed] { closed.SetResult(); }});
        co_await closed.GetTask();
    }
    if (dropItemInfo->receive_type() == ::streetdropitem_enum::PRESENT_BOX) {
        co_await PlayFlyDropItemReward(target, dropItemInfo);
        co_return;
    }
    co_await PlayFlyDropRewardForHeader(target, dropItemInfo);
    // The balance is loaded after the flight is over, even if there was no header to fly to, and
    // nothing here waits for it.
    UserModel().Operator().LoadBalanceTask().Forget();
}

// Flies the shown rewards to the present box. The popups are already closed by now, so without a
// park header or a camera the flight is simply left out, along with the quest check at the end.
Task<> ParkHandlerBase::PlayFlyDropItemReward(Ref<Node> target, Ref<const ::street::StreetDropItemInfo> dropItemInfo)
{
    if (!parkHeaderLayer || !MainCamera())
        co_return;
    const int rewards = std::min(dropItemInfo->reward_list_size(), ShownRewards);
    // The flights start from screen coordinates, so the drop's place in the world is converted
    // once and shifted per reward.
    const Vec3 screen = MainCamera()->WorldToScreen(target->WorldPosition());
    // Shared because the landing callbacks raise it while this coroutine is waiting.
    auto landed = std::make_shared<int>(0);
    for (int index = 0; index < rewards; ++index) {
        const auto& reward = dropItemInfo->reward_list(index).reward();
        const auto item = Master().Item().GetOrDefault(reward.item_id());
        // An item missing from the master is treated as an ordinary one: it flies with its own
        // image, and its toast shows the id in place of a name.
        const bool isGp = item && item->type() == ::item_type_enum::ZEVOZUZ;
        const float shift = ParkDropItemAnimationAdjuster::GetShiftPosition(dropItemInfo->reward_list_size(), index);
        if (!isGp)
            parkHeaderLayer->SetFlyObjectImage(reward.item_id(), index);
        const std::string name = item ? item->name() : reward.item_id();
        parkHeaderLayer->PlayFlyCoins(
            ParkDropItemAnimationAdjuster::GetFlyItemCount(reward.quantity(), isGp), {screen.x + shift, screen.y},
            &GetSoundHandler(),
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
    // Expects one landing per reward. Losing the header ends the wait as well, since no further
    // landing could be counted on then.
    while (*landed < rewards && parkHeaderLayer)
        co_await DelayFrames(1);
    if (parkHeaderLayer) {
        parkHeaderLayer->ShowFlyCoinsFinishAnimation();
        parkHeaderLayer->HideGiftBoxIcon(GiftBoxHideSeconds);
    }
    Service().QuestNotice().CheckProgress(false);
}

// The counterpart for rewards that are received directly. The global header is brought in for the
// flight and sent away again once the last coins have landed.
Task<> ParkHandlerBase::PlayFlyDropRewardForHeader(Ref<Node> target,
                                                   Ref<const ::street::StreetDropItemInfo> dropItemInfo)
{
    if (!header || !MainCamera())
        co_return;
    header->ShowHeader(true, true);
    const int rewards = std::min(dropItemInfo->reward_list_size(), ShownRewards);
    const Vec3 screen = MainCamera()->WorldToScreen(target->WorldPosition());
    // Only GP flies; the wait counts the flights that were started, so that another reward never holds it up.
    auto landed = std::make_shared<int>(0);
    int flights = 0;
    for (int index = 0; index < rewards; ++index) {
        const auto& reward = dropItemInfo->reward_list(index).reward();
        const auto item = Master().Item().GetOrDefault(reward.item_id());
        if (!item || item->type() != ::item_type_enum::ZEVOZUZ)
            continue;
        // With GP, an item and GP again, two flights start, at indexes 0 and 2. They keep the
        // shifts of their places in the list, FIRST and LAST.
        ++flights;
        const float shift = ParkDropItemAnimationAdjuster::GetShiftPosition(dropItemInfo->reward_list_size(), index);
        header->ZevozuzTab().PlayFlyCoins(ParkDropItemAnimationAdjuster::GetFlyItemCount(reward.quantity(), true),
                                          {screen.x + shift, screen.y}, &GetSoundHandler(),
                                          {this, [landed] { ++*landed; }}, index);
        PlayGetSe(true, reward.quantity());
    }
    // With no GP among the shown rewards both counts are 0 and the header leaves without waiting.
    while (*landed < flights && header)
        co_await DelayFrames(1);
    if (header)
        header->ShowHeader(false, true);
    Service().QuestNotice().CheckProgress(false);
}

void ParkHandlerBase::ShowWisdomPotAnimation(Ref<Node> target, Ref<const ::street::StreetDropItemInfo> dropItemInfo,
                                             std::string rewardSkillId)
{
    ShowWisdomPotAnimationAsync(std::move(target), std::move(dropItemInfo), std::move(rewardSkillId)).Forget();
}

// Picks up a drop that teaches a trick, then plays the pot and the avatar's glow before the popup
// names the trick. Nothing is shown if the pickup fails.
Task<> ParkHandlerBase::ShowWisdomPotAnimationAsync(Ref<Node> target,
                                                    Ref<const ::street::StreetDropItemInfo> dropItemInfo,
                                                    std::string rewardSkillId)
{
    if (!co_await PickUpDropItem(target, dropItemInfo))
        co_return;
    // The trick must be in the user model before the footer is refreshed, because the footer is
    // given the list of acquired spells.
    UserModel().Operator().AddZodOvodi(rewardSkillId);
    if (parkFooterLayer)
        parkFooterLayer->UpdateSpell(GetAcquiredSpells());

    // Pot, effect and both pauses need a parent node to play under. Without one the popup opens
    // straight away.
    if (target && target->Parent()) {
        Node& parent = *target->Parent();
        if (const Ref<ParkWisdomPotEffect> pot = CreateWisdomPotItemAnimationObject(parent)) {
            pot->GetNode().SetWorldPosition(target->WorldPosition());
            DrawWithObject(pot->GetNode());
            if (const Ref<Animator> animator = pot->GetNode().Get<Animator>())
                animator->Play("park_wisdom_pot_show");
        }
        // The pot and its effect have separate templates, and either may be unset without stopping
        // the other.
        if (const Ref<Template>& effect = Setup().wisdomPotItemEffectObject) {
            const Ref<Node> copy = effect->Instantiate(Ref<Node>(&parent));
            copy->SetWorldPosition(target->WorldPosition());
            DrawWithObject(*copy);
        }
        GetSoundHandler().PlaySystemSe(SeType::PotWisdom);
        co_await DelayMilliseconds(WisdomPotShowMilliseconds);
        const auto self = std::ranges::find_if(players, [](const Ref<ParkPlayer>& player) { return player->Self(); });
        // The player's own avatar may be absent from the room; the glow is then left out and the
        // sequence goes on.
        if (self != players.end() && (*self)->Diz()) {
            ParkHom& hom = *(*self)->Diz();
            // Hung on the avatar's own node, so that it follows the avatar if it moves.
            if (const Ref<Template>& glow = Setup().wisdomPotHomEffectObject; glow && hom.Entity())
                glow->Instantiate(Ref<Node>(&hom.Entity()->GetNode()));
            // The avatar glows white for a moment as the wisdom goes into it.
            if (PotObjectOverlapColorFader* fader = hom.OverlapColorFader())
                fader->DoFadeSequence(WisdomGlow, {WisdomGlow, WisdomGlow.WithAlpha(0)}, {2, 1},
                                      {Ease::Linear, Ease::Linear});
        }
        co_await DelayMilliseconds(WisdomPotHoldMilliseconds);
    }
    // Made when the first trick is learnt and kept in the handler for later ones.
    if (!zodOvodiHandler)
        zodOvodiHandler = Make<ZodOvodiHandler>(AppHandlers());
    zodOvodiHandler->OpenZodOvodiGetPopupLayer(rewardSkillId);
    Service().QuestNotice().CheckProgress(false);
}

// Sounds for GP alone. From 2000 up the special sound plays, with or without a park header; 1999
// still gets the header's ordinary sound, and is silent when there is no header.
void ParkHandlerBase::PlayGetSe(bool isGp, int quantity)
{
    constexpr int SpecialQuantity = 2000;
    if (!isGp)
        return;
    if (quantity >= SpecialQuantity)
        GetSoundHandler().PlaySystemSe(SeType::GpGetSpecial);
    else if (parkHeaderLayer)
        parkHeaderLayer->PlaySe(::item_type_enum::ZEVOZUZ);
}

// The node's name doubles as the item id here, as TryTakeDropItem matched it that way. If no
// object has that id, no pickup is started.
void ParkHandlerBase::TryGetFood(Ref<const ::street::StreetDropItemInfo> dropItemInfo, Node& hitObject)
{
    if (const Ref<PotObject> food = FindObject(GetIslandObjects(), hitObject.Name()))
        TryGetFoodAsync(std::move(dropItemInfo), food).Forget();
}

// Garden food has no popup; a toast tells of it. Interaction is given back only when the pickup
// fails, because after a success the food's picture is on its way out and must not be tapped
// again.
Task<> ParkHandlerBase::TryGetFoodAsync(Ref<const ::street::StreetDropItemInfo> dropItemInfo, Ref<PotObject> food)
{
    SetObjectInteraction(*food, false);
    const auto picked = co_await parkDropItemData->PickUpStreetDropItem(dropItemInfo->street_drop_item_event_id());
    if (!picked) {
        SetObjectInteraction(*food, true);
        co_return;
    }
    // The sparkle belongs to the drop's main object, even when a linked one was tapped, so the
    // drop's id is used and not that of the food.
    DestroyDropItemEffect(dropItemInfo->object_item_id());
    PlayGetFoodAnimation(*food);
    bool told = false;
    // Each reward goes into the user's items, but one toast is shown at most. An unknown item does
    // not use it up: if the first reward is unknown and the second known, the toast names the
    // second.
    for (const auto& reward : dropItemInfo->reward_list()) {
        UserModel().Operator().UpsertItem(reward.reward().item_id(), reward.reward().quantity(), IslandNotice::No);
        if (const auto item = Master().Item().GetOrDefault(reward.reward().item_id());
            item && !std::exchange(told, true))
            LayerHandler().AddToast(Localize("{0}×{1}を\n採取しました", item->name(), reward.reward().quantity()));
    }
    Service().QuestNotice().CheckProgress(false);
}

void ParkHandlerBase::PlayGetFoodAnimation(PotObject& object)
{
    // It is the first child that is animated and destroyed; the object itself stays in the room.
    const Ref<Node> child = object.GetNode().Child(0);
    if (!child)
        return;
    // Tweens already running on the picture are stopped first, as they would pull against the rise
    // and the growth.
    Tweens::Kill(child.Get());
    const Ref<Node> picked = child;
    // The rise is relative: a picture at local height 10 ends at 13. Its end destroys the node,
    // and the captured reference keeps the node reachable until then.
    Tweens::MoveLocalY(picked, picked->LocalPosition().y + GetFoodRise, GetFoodSeconds, Ease::OutSine)
        .OnComplete(picked.Get(), [picked] { picked->Destroy(); });
    // Takes as long as the rise, so the growth is done when the picture is destroyed.
    Tweens::Scale(picked, GetFoodScale, GetFoodSeconds, Ease::OutBounce);
}

void ParkHandlerBase::ShowGetDdMessage(int dd, float displayTime)
{
    // Unlike the pickup toasts above, this one asks for no header and lets the caller set how long
    // it stays.
    LayerHandler().AddToast(ToastType::None, Localize("{0}dd、出ました", dd), WithHeader::No, displayTime);
}

} // namespace Verant::Pomlet::Park
