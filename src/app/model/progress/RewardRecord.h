#pragma once

#include "app/Prelude.h"
#include "app/model/ModelMessages.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// One reward of the login-bonus history.
struct RewardRecord {
    Ref<const ::master::ClientItemMst> Master;
    std::string EventTitle;
    /// When it was received, as shown.
    std::string Time;
    int Count = 0;
};

/// The rewards of one month, the newest first.
struct RewardRecordMonthList {
    int Month = 0;
    std::vector<RewardRecord> RecordList = {};
};

} // namespace Verant::Pomlet
