#pragma once

#include "app/master/ListMasterRepository.h"

#include <string_view>

namespace master {
class ClientSeasonalMstReply;
class SeasonalReplaceList;
class SeasonalScheduleInfo;
} // namespace master

namespace seasonal_enum {
enum FeatType : int;
} // namespace seasonal_enum

namespace Verant::Pomlet {

/// The schedules by which parts of the interface are replaced for a season.
class SeasonalMasterRepository final
    : public ListMasterRepository<::master::ClientSeasonalMstReply, ::master::SeasonalScheduleInfo> {
public:
    /// The replacements in force now for a feature such as "Setting"; empty when there are none.
    Ref<const ::master::SeasonalReplaceList> GetSeasonalSetting(std::string_view featureName) const;
    Ref<const ::master::SeasonalReplaceList> GetSeasonalSetting(::seasonal_enum::FeatType feature) const;

    void UpdateMaster(const Ref<const ::master::ClientSeasonalMstReply>& reply) override;

private:
    UnaryCall<::master::ClientSeasonalMstReply> StartCall(CallInvoker& invoker) const override;
};

} // namespace Verant::Pomlet
