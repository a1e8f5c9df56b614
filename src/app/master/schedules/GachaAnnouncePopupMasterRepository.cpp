/*
 * Fetches the gacha popups as a plain list and filters it against the clock at each read, so a
 * popup can start or end without a new reply.
 */
#include "app/master/schedules/GachaAnnouncePopupMasterRepository.h"

#include "app/master/schedules/Periods.h"
#include "master/gacha_master.client.h"

namespace Verant::Pomlet {

MasterRows<::master::GachaPopupMaster> GachaAnnouncePopupMasterRepository::GetPopupMasters() const
{
    return RowsInForce(Masters(), [](const ::master::GachaPopupMaster& popup, std::int64_t now) {
        // A popup from 1000 to 2000 is still in force at 2000 and is gone at 2001.
        return IsInPeriod(now, popup.start_at(), popup.end_at());
    });
}

void GachaAnnouncePopupMasterRepository::UpdateMaster(const Ref<const ::master::ClientGachaPopupMaster>& reply)
{
    Take(reply, reply->checksum(), reply->list());
}

UnaryCall<::master::ClientGachaPopupMaster> GachaAnnouncePopupMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::master::GachaMasterClient(invoker).ClientGachaPopupMasterData(
        VersionedRequest<::master::ClientGachaPopupMasterParam>());
}

} // namespace Verant::Pomlet
