/*
 * Keeps the login bonuses, replacing the whole list with each reply and stamping it, as there is
 * no checksum to compare.
 */
#include "app/master/schedules/LoginBonusMasterRepository.h"

#include "app/core/TimeUtility.h"
#include "loginbonus/loginbonus.client.h"

namespace Verant::Pomlet {

bool LoginBonusMasterRepository::Dirty() const
{
    if (ListMasterRepository::Dirty())
        return true;
    // A list stamped at 23:50 is stale at 00:10, however short its age.
    return TimeUtility::CurrentUtc().ToLocal().Day() != updatedTime.ToLocal().Day();
}

void LoginBonusMasterRepository::UpdateMaster(const Ref<const ::loginbonus::MasterLogboInfoReply>& reply)
{
    masters = PartsOf(reply, reply->mst_logbo());
    Stamp();
}

UnaryCall<::loginbonus::MasterLogboInfoReply> LoginBonusMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::loginbonus::LoginbonusClient(invoker).GetCommonMasterLogboInfo({});
}

} // namespace Verant::Pomlet
