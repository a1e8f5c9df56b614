#pragma once

#include "app/Prelude.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace street {
class PickUpStreetDropItemResponse;
class StreetDropItemInfo;
} // namespace street

namespace Verant::Pomlet {
class INetworkHandler;
}

namespace Verant::Pomlet::Park {

/// Where the rewards of a drop fly from and how many pieces each flies.
struct ParkDropItemAnimationAdjuster {
    /// Screen units beside the drop, for the first and the last of several rewards.
    static constexpr float SHIHT_ITEM_POSITION_FIRST = -50.0f;
    static constexpr float SHIHT_ITEM_POSITION_LAST = 50.0f;
    static constexpr int MAX_ANIM_COUNT = 125;
    /// GP that one flying coin stands for.
    static constexpr int GP_ANIM_COUNT_ADJUST = 10;

    static int GetFlyItemCount(int quantity, bool isGp);
    static float GetShiftPosition(int rewardCount, int index);
};

/// The room's copy of the schedule of the drops that lie in the park's streets, with those the player has picked up.
class ParkDropItemData final : public Object {
public:
    using DropItem = Ref<const ::street::StreetDropItemInfo>;

    explicit ParkDropItemData(Ref<INetworkHandler> network) : network(std::move(network)) {}

    /// Fetches the whole schedule anew; a failed call keeps the one held.
    Task<> UpdateMaster();
    /// Picks a drop up on the server and notes it; none when the call failed, whose error the player has seen.
    Task<Ref<const ::street::PickUpStreetDropItemResponse>> PickUpStreetDropItem(std::string dropItemEventId);

    /// The drops of that area and gate that lie now and give something, in the server's order; with
    /// `isIncludeAcquired` false, only those not picked up yet.
    std::vector<DropItem> GetAreaDropItemInfos(const std::string& areaId, const std::string& gateId,
                                               bool isIncludeAcquired) const;
    bool IsAcquired(const std::string& dropItemEventId) const;
    /// The first drop of that area and gate on that object, whenever it lies.
    DropItem GetDropItemInfo(const std::string& areaId, const std::string& gateId,
                             const std::string& objectItemId) const;

    /// The rule of `GetAreaDropItemInfos` at a moment of the server's clock.
    static std::vector<DropItem> AreaDropItems(const std::vector<DropItem>& all,
                                               const std::vector<std::string>& acquired, const std::string& areaId,
                                               const std::string& gateId, bool isIncludeAcquired, std::int64_t now);
    void SetSchedule(std::vector<DropItem> items, std::vector<std::string> acquired);

private:
    Ref<INetworkHandler> network;
    std::vector<DropItem> dropItemInfos;
    std::vector<std::string> acquiredDropItemInfos;
};

} // namespace Verant::Pomlet::Park
