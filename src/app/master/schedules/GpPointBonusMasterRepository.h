#pragma once

#include "app/master/ListMasterRepository.h"

namespace master {
class GpPointBonusMasterData;
class GpPointBonusScheduleInfo;
} // namespace master

namespace Verant::Pomlet {

/// The schedules of the bonus for buying GP.
class GpPointBonusMasterRepository final
    : public ListMasterRepository<::master::GpPointBonusMasterData, ::master::GpPointBonusScheduleInfo> {
public:
    GpPointBonusMasterRepository() : ListMasterRepository(TimeSpan::FromHours(3)) {}

    /// The first schedule that is in force now; empty when none is.
    Ref<const ::master::GpPointBonusScheduleInfo> GetGpPointBonusMaster() const;

    void UpdateMaster(const Ref<const ::master::GpPointBonusMasterData>& reply) override;

private:
    UnaryCall<::master::GpPointBonusMasterData> StartCall(CallInvoker& invoker) const override;
    bool IsLoaded() const override { return masters && !masters->empty(); }
};

} // namespace Verant::Pomlet
