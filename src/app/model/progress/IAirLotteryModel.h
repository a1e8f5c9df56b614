#pragma once

#include "app/Prelude.h"
#include "app/model/ModelMessages.h"

#include <vector>

namespace Verant::Pomlet {

/// The lotteries that stand in the park's streets.
class IAirLotteryModel {
public:
    virtual ~IAirLotteryModel() = default;

    virtual std::vector<Ref<const ::street::StreetAirLotteryInfo>> AirLotteryInfos() const = 0;
};

} // namespace Verant::Pomlet
