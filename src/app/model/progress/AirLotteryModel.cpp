/*
 * Holds its own copies of the lotteries in the last reply; a reload swaps in new objects, while a
 * draw edits the current ones.
 */
#include "app/model/progress/AirLotteryModel.h"

#include "engine/core/Shared.h"
#include "street/streetairlottery.pb.h"

namespace Verant::Pomlet {

void AirLotteryModel::UpdateAirLottery(const ::street::GetInfoResponse& reply)
{
    std::vector<Ref<::street::StreetAirLotteryInfo>> replaced;
    replaced.reserve(reply.lottery_list_size());
    for (const ::street::StreetAirLotteryInfo& lottery : reply.lottery_list())
        replaced.push_back(Share(lottery));
    lotteries = std::move(replaced);
}

void AirLotteryModel::UpdateAfterDraw(std::string_view eventId, bool isRemainDrawCountToday,
                                      const ::common::ItemIdAndQuantity& requiredItemOwn)
{
    // The loop does not stop at the first match, since several lotteries can share an event.
    // Objects from before the last reload are no longer reached.
    for (const Ref<::street::StreetAirLotteryInfo>& lottery : lotteries) {
        if (lottery->event_id() != eventId)
            continue;
        *lottery->mutable_required_item_own() = requiredItemOwn;
        lottery->set_is_remain_draw_count_today(isRemainDrawCountToday);
    }
}

} // namespace Verant::Pomlet
