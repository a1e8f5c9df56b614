/*
 * Gives a creature the effect of a mystery food: worn items, another animation speed or a coloured
 * gas sound. Activate loads the food's row into the model and branches on its type. Items and
 * speed last, so their branches first undo the former food's effect through DeActivate, which
 * reads the former row from the same model. The model therefore has to be initialised before the
 * other steps run.
 */
#include "app/creatures/mysteryfeed/MysteryFeedEffectController.h"

#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/mysteryfeed/MysteryFeedGasSoundDefine.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"

#include "enum/mystery_feed_enum.pb.h"
#include "master/mysteryfeed_master.pb.h"

namespace Verant::Pomlet {

namespace {

using Type = ::mystery_feed_enum::MysteryFeedType;

/// A type outside the known ones is refused, as an error.
bool IsKnownType(const ::master::MysteryFeedInfo& row)
{
    // The type is compared as a number because a row can carry a value that the enum does not
    // name.
    const int type = static_cast<int>(row.type());
    if (type >= ::mystery_feed_enum::NONE && type <= ::mystery_feed_enum::GAS_SOUND)
        return true;
    Log::Error("The mystery food {0} has an effect of type {1}, which is out of range.", row.mystery_feed_id(), type);
    return false;
}

/// Draws again at the creature's current order, with the order cache cleared.
void ReapplyOrder(IslandPomlet& pomlet)
{
    pomlet.SetOrder(pomlet.SortOrder(), true);
}

} // namespace

Task<> MysteryFeedEffectController::Activate(std::string itemId, Ref<IslandPomlet> pomlet)
{
    if (itemId.empty() || !pomlet)
        co_return;
    // The creature's present food id is read here, before EquipItem or SetAnimationSpeed replaces
    // it with the new one.
    model.Init(itemId, pomlet->MysteryFeedId());
    const auto& row = model.MysteryFeedInfo();
    if (!row || !IsKnownType(*row))
        co_return;
    switch (row->type()) {
    case ::mystery_feed_enum::EQUIP:
        EquipItem(*pomlet);
        break;
    case ::mystery_feed_enum::MOVE:
        SetAnimationSpeed(*pomlet);
        break;
    case ::mystery_feed_enum::GAS_SOUND:
        // The sound waits until feeding is over, and the creature may be disposed of by then, so
        // that is checked before playing. Without an agent it plays at once. This branch does not
        // set the creature's food id and leaves the former effect in place.
        if (IslandPomletAgent* agent = pomlet->Agent())
            co_await agent->WaitFeeding();
        if (!pomlet->IsDisposed())
            PlayGasSound(*pomlet);
        break;
    default:
        break;
    }
}

// The former food's type decides what is undone, not the new one's. When a MOVE food is followed
// by an EQUIP food, the speed is reset here before the new items go on.
void MysteryFeedEffectController::DeActivate(IslandPomlet& pomlet)
{
    const auto& previous = model.DisableMysteryFeedInfo();
    if (!previous || !IsKnownType(*previous))
        return;
    if (previous->type() == ::mystery_feed_enum::EQUIP)
        UnEquipItem(pomlet);
    else if (previous->type() == ::mystery_feed_enum::MOVE)
        ResetAnimationSpeed(pomlet);
}

void MysteryFeedEffectController::EquipItem(IslandPomlet& pomlet)
{
    // The former effect has to go first: done later, it could take off items that the new food has
    // just put on.
    if (model.DisableMysteryFeedInfo())
        DeActivate(pomlet);
    pomlet.SetMysteryFeed(model.MysteryFeedInfo()->mystery_feed_id());
    // The loading runs on its own, so the food id is set at once while the items appear later. The
    // Ref keeps the creature object alive until then.
    if (std::optional<std::vector<std::string>> ids = model.GetEquipItems())
        AttachAvatarItems(Ref<IslandPomlet>(&pomlet), std::move(*ids)).Forget();
}

Task<> MysteryFeedEffectController::AttachAvatarItems(Ref<IslandPomlet> pomlet, std::vector<std::string> itemIds)
{
    const std::vector<Ref<AvatarItem>> items = co_await PomletCreator::CreateItemsAsync(itemIds, false);
    // The creature may have gone while the items loaded.
    if (!pomlet || pomlet->IsDisposed() || !pomlet->Entity()) {
        // Nothing has taken these items over yet, so they are destroyed here rather than left
        // behind.
        for (const Ref<AvatarItem>& item : items)
            if (item)
                item->DestroyItem();
        co_return;
    }
    for (const Ref<AvatarItem>& item : items) {
        if (!item)
            continue;
        item->SetActive(true);
        pomlet->Entity()->AttachItem(item);
    }
    // The order value has not changed, so the cache is cleared to make it apply to the items just
    // attached.
    ReapplyOrder(*pomlet);
}

void MysteryFeedEffectController::UnEquipItem(IslandPomlet& pomlet)
{
    const std::optional<std::vector<std::string>> ids = model.GetUnEquipItems();
    // There is nothing to take off when the model names no items or the creature has no entity.
    if (!ids || !pomlet.Entity())
        return;
    for (const std::string& id : *ids) {
        pomlet.Entity()->DetachItem(id);
        ReapplyOrder(pomlet);
    }
}

// Works like EquipItem: undo the former effect, note the new food, then apply it. If the reset
// came last, it would wipe out the new speed.
void MysteryFeedEffectController::SetAnimationSpeed(IslandPomlet& pomlet)
{
    if (model.DisableMysteryFeedInfo())
        DeActivate(pomlet);
    pomlet.SetMysteryFeed(model.MysteryFeedInfo()->mystery_feed_id());
    pomlet.SetAnimationSpeed(model.GetAnimationSpeed());
}

void MysteryFeedEffectController::ResetAnimationSpeed(IslandPomlet& pomlet)
{
    pomlet.ResetAnimationSpeed();
}

void MysteryFeedEffectController::PlayGasSound(IslandPomlet& pomlet)
{
    // One draw picks both the colour and the sound, so the two belong to the same note.
    const auto note = static_cast<GasSoundType>(Random::Shared().Range(0, MaxGasSoundTypeCount));
    pomlet.ShowGasSound(MysteryFeedGasSoundDefine::GetColor(note), MysteryFeedGasSoundDefine::GetSeType(note));
}

std::optional<std::string> MysteryFeedEffectController::GetPoopEffectPath(const std::string& itemId)
{
    if (itemId.empty())
        return std::nullopt;
    // No creature is involved, so no former food is passed. The model is the one Activate uses,
    // and this call replaces the row looked up there.
    model.Init(itemId, std::nullopt);
    return model.MysteryFeedInfo() ? model.GetPoopEffectPath() : std::nullopt;
}

} // namespace Verant::Pomlet
