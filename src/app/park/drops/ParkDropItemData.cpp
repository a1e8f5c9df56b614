/*
 * Answers which drops lie at an area and gate by checking a held schedule against a list of
 * picked-up ids and the clock. UpdateMaster fills both lists from one server response, and a
 * successful PickUpStreetDropItem adds to the second, so a pick-up counts at once without a new
 * fetch. Until a schedule is set both lists are empty and the lookups find nothing. The animation
 * rules are plain arithmetic and share no state with the schedule.
 */
#include "app/park/drops/ParkDropItemData.h"

#include "app/core/TimeUtility.h"
#include "app/network/INetworkHandler.h"
#include "street/streetdropitem.client.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

int ParkDropItemAnimationAdjuster::GetFlyItemCount(int quantity, bool isGp)
{
    int count = quantity;
    if (isGp) {
        // Integer division rounds down, and the floor of 1 keeps a small sum visible: 5 GP gives 0
        // and is raised to 1, 25 gives 2, 2000 gives 200 and is cut to 125 below. Other items get
        // the upper cap alone, so a quantity of 0 stays 0.
        count = quantity / GP_ANIM_COUNT_ADJUST;
        if (count < 2)
            count = 1;
    }
    return std::min(count, MAX_ANIM_COUNT);
}

float ParkDropItemAnimationAdjuster::GetShiftPosition(int rewardCount, int index)
{
    // One reward sits at 0, two at -50 and 50, three at -50, 0 and 50. With four rewards the first
    // three indexes still give -50, 0 and 50.
    if (rewardCount < 2)
        return 0;
    if (index == 0)
        return SHIHT_ITEM_POSITION_FIRST;
    if (rewardCount > 2 && index == 1)
        return 0;
    return SHIHT_ITEM_POSITION_LAST;
}

Task<> ParkDropItemData::UpdateMaster()
{
    const auto result = co_await network->AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::street::StreetDropItemClient(invoker).GetStreetDropItemInfoAll({}); });
    if (result.Error)
        co_return;
    // Each entry points at a message inside the response and is given the response's holder, so it
    // does not depend on the local result.
    std::vector<DropItem> items;
    for (const auto& item : result.Result->street_drop_item_list())
        items.emplace_back(&item, result.Result.Holder());
    SetSchedule(std::move(items), {result.Result->acquired_street_drop_item_id_list().begin(),
                                   result.Result->acquired_street_drop_item_id_list().end()});
}

void ParkDropItemData::SetSchedule(std::vector<DropItem> items, std::vector<std::string> acquired)
{
    // Both lists are replaced, not merged: ids noted by pick-ups since the last fetch stay only if
    // the new list has them too.
    dropItemInfos = std::move(items);
    acquiredDropItemInfos = std::move(acquired);
}

Task<Ref<const ::street::PickUpStreetDropItemResponse>>
ParkDropItemData::PickUpStreetDropItem(std::string dropItemEventId)
{
    ::street::PickUpStreetDropItemRequest request;
    request.set_street_drop_item_event_id(dropItemEventId);
    const auto result = co_await network->AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::street::StreetDropItemClient(invoker).PickUpStreetDropItem(request);
    });
    if (result.Error)
        co_return nullptr;
    // Noted only after the server agreed. The id is not checked for a duplicate, since the lookups
    // ask only whether it is present.
    acquiredDropItemInfos.push_back(dropItemEventId);
    co_return result.Result;
}

std::vector<ParkDropItemData::DropItem> ParkDropItemData::AreaDropItems(const std::vector<DropItem>& all,
                                                                        const std::vector<std::string>& acquired,
                                                                        const std::string& areaId,
                                                                        const std::string& gateId,
                                                                        bool isIncludeAcquired, std::int64_t now)
{
    std::vector<DropItem> found;
    for (const DropItem& item : all) {
        // A start or end of 0 or less means no limit on that side. The start is included and the
        // end is not: with 1000 and 2000, the drop lies at 1000 and at 1999 but no longer at 2000.
        const bool begun = item->start_time() <= 0 || now >= item->start_time();
        const bool lying = item->end_time() <= 0 || now < item->end_time();
        // Leaving out drops without rewards lets users of this list read the first reward without
        // testing for it.
        if (item->area_id() != areaId || item->gate_id() != gateId || !begun || !lying || item->reward_list().empty())
            continue;
        if (!isIncludeAcquired && std::ranges::find(acquired, item->street_drop_item_event_id()) != acquired.end())
            continue;
        found.push_back(item);
    }
    return found;
}

std::vector<ParkDropItemData::DropItem> ParkDropItemData::GetAreaDropItemInfos(const std::string& areaId,
                                                                               const std::string& gateId,
                                                                               bool isIncludeAcquired) const
{
    return AreaDropItems(dropItemInfos, acquiredDropItemInfos, areaId, gateId, isIncludeAcquired,
                         TimeUtility::GetCurrentUnixTimestampMillis());
}

bool ParkDropItemData::IsAcquired(const std::string& dropItemEventId) const
{
    return std::ranges::find(acquiredDropItemInfos, dropItemEventId) != acquiredDropItemInfos.end();
}

ParkDropItemData::DropItem ParkDropItemData::GetDropItemInfo(const std::string& areaId, const std::string& gateId,
                                                             const std::string& objectItemId) const
{
    // Unlike AreaDropItems this looks at neither time, rewards nor pick-ups, and it gives null
    // when nothing matches.
    for (const DropItem& item : dropItemInfos)
        if (item->area_id() == areaId && item->gate_id() == gateId && item->object_item_id() == objectItemId)
            return item;
    return nullptr;
}

} // namespace Verant::Pomlet::Park
