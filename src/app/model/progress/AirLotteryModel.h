#pragma once

#include "app/model/progress/IAirLotteryModel.h"

#include <string_view>

namespace Verant::Pomlet {

/// The street lotteries as the model operator writes them.
class AirLotteryModel final : public Object, public IAirLotteryModel {
public:
    std::vector<Ref<const ::street::StreetAirLotteryInfo>> AirLotteryInfos() const override
    {
        return {lotteries.begin(), lotteries.end()};
    }

    void UpdateAirLottery(const ::street::GetInfoResponse& reply);
    /// Changes every lottery of the event in place, so that whoever holds one sees it.
    void UpdateAfterDraw(std::string_view eventId, bool isRemainDrawCountToday,
                         const ::common::ItemIdAndQuantity& requiredItemOwn);
    void Reset() { lotteries.clear(); }

private:
    std::vector<Ref<::street::StreetAirLotteryInfo>> lotteries;
};

} // namespace Verant::Pomlet
