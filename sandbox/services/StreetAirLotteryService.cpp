#include "sandbox/Service.h"
#include "street/streetairlottery.client.h"

namespace Sandbox {

SANDBOX_CALL(::street::StreetAirLottery::GetInfo)
{
    // The lotteries that stand in the streets now.
    for (const ::street::StreetAirLotteryInfo& lottery :
         call.World<::street::GetInfoResponse>("air-lotteries").lottery_list()) {
        if (lottery.start_time() < call.Now() && call.Now() < lottery.end_time())
            *reply.add_lottery_list() = lottery;
    }
}

} // namespace Sandbox
