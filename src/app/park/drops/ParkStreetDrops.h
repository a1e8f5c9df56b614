#pragma once

#include "app/Prelude.h"
#include "app/core/ServiceAccess.h"

#include <memory>
#include <string>

namespace Engine {
class Node;
}

namespace street {
class StreetDropItemInfo;
}

namespace Verant::Pomlet {
class FoodAnimationSettingController;
class PotObject;
class ZodOvodiHandler;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ParkDropItemData;
class ParkHandlerBase;

/// What lies in the room's streets to be picked up once: drops that give items and GP, drops that teach a trick,
/// and the food of the club's garden. It shows each in its taken or untaken look, sparkles those still to be had,
/// and picks one up when its object is tapped, with the rewards shown one after another and flown into the header.
/// The room makes one as it loads and hands it the taps on its objects.
class ParkStreetDrops final : public Object, public ServiceAccess {
public:
    ParkStreetDrops(ParkHandlerBase& room, Ref<ParkDropItemData> data);
    ~ParkStreetDrops() override;

    /// The schedule of the drops, with those the player has picked up.
    const Ref<ParkDropItemData>& Data() const { return data; }

    /// Dresses the room's objects after its layout: sparkles, taken looks and the garden's food.
    void ShowInRoom();
    /// The garden's food again from a fresh schedule, after the room's equipment was laid out anew.
    void UpdateGardenFood();
    /// A drop not yet picked up in the tapped object: the pick-up starts and the tap is used.
    bool TakeTap(PotObject& object);

private:
    void AddEffects();
    void DestroyEffect(const std::string& objectItemId);
    void SwitchTakenLooks();
    void SwitchTakenLook(const std::string& before, const std::string& after);
    Task<> SwitchGardenFood(bool update);
    void AnimateFoodIfNeeded(PotObject& object);
    static void PlayGetFoodAnimation(PotObject& object);

    /// Picks a drop up on the server, the object that holds `target`, if any, answering no tap while the call runs.
    Task<bool> PickUp(Ref<Node> target, Ref<const ::street::StreetDropItemInfo> drop);
    Task<> ShowDropItemResult(Ref<Node> target, Ref<const ::street::StreetDropItemInfo> drop);
    /// One reward after another, each shown until it is closed; then they fly into the header.
    Task<> OpenDropItemGetPopup(Ref<Node> target, Ref<const ::street::StreetDropItemInfo> drop);
    Task<> PlayFlyDropItemReward(Ref<Node> target, Ref<const ::street::StreetDropItemInfo> drop);
    Task<> PlayFlyDropRewardForHeader(Ref<Node> target, Ref<const ::street::StreetDropItemInfo> drop);
    /// Picks up a drop that teaches a trick: its pot opens at `target`, and the own avatar takes in its wisdom.
    Task<> ShowWisdomPotAnimation(Ref<Node> target, Ref<const ::street::StreetDropItemInfo> drop, std::string spellId);
    Task<> TryGetFood(Ref<const ::street::StreetDropItemInfo> drop, Ref<PotObject> food);
    /// The sound of GP won: a large sum has a sound of its own.
    void PlayGetSe(bool isGp, int quantity);

    Weak<ParkHandlerBase> room;
    Ref<ParkDropItemData> data;
    /// Whether the garden's food sways, as the player's setting says.
    std::unique_ptr<FoodAnimationSettingController> foodAnimation;
    /// Tells of a trick learnt from a drop; made at its first use.
    Ref<ZodOvodiHandler> zodOvodiHandler;
    /// How the last drop picked up shows its rewards: as they are, or the club's members-first notice.
    int pickupPopupType = 0;
};

} // namespace Verant::Pomlet::Park
