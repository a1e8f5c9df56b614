/*
 * Fetches the bonus schedules as a list and picks the current one by the clock each time it is
 * asked.
 */
#include "app/master/schedules/GpPointBonusMasterRepository.h"

#include "app/master/schedules/Periods.h"
#include "master/gppointbonus_master.client.h"

namespace Verant::Pomlet {

Ref<const ::master::GpPointBonusScheduleInfo> GpPointBonusMasterRepository::GetGpPointBonusMaster() const
{
    const auto inForce =
        RowsInForce(Masters(), [](const ::master::GpPointBonusScheduleInfo& schedule, std::int64_t now) {
            return IsInPeriod(now, schedule.start_at(), schedule.end_at());
        });
    // Schedules may overlap: with 100 to 300 listed before 200 to 400, both hold at 250 and the
    // first is returned. The emptiness test must come first, as `front` needs a row.
    return inForce.empty() ? nullptr : inForce.front();
}

void GpPointBonusMasterRepository::UpdateMaster(const Ref<const ::master::GpPointBonusMasterData>& reply)
{
    Take(reply, reply->checksum(), reply->schedule_list());
}

UnaryCall<::master::GpPointBonusMasterData> GpPointBonusMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::GpPointBonusMasterClient(invoker).GetGpPointBonusMasterData(
        VersionedRequest<::master::GpPointBonusMasterParam>());
}

} // namespace Verant::Pomlet
