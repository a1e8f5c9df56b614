#include "loginbonus/loginbonus.client.h"
#include "sandbox/Service.h"

namespace Sandbox {

SANDBOX_CALL(::loginbonus::Loginbonus::GetCommonMasterLogboInfo)
{
    reply = call.World<::loginbonus::MasterLogboInfoReply>("masters/login-bonuses");
}

SANDBOX_CALL(::loginbonus::Loginbonus::ProcessingUserLogboInfoList)
{
    // The calendars that the player takes part in, with what this login has brought.
    reply = call.State<::loginbonus::UserLogboInfoListReply>();
}

SANDBOX_CALL(::loginbonus::Loginbonus::GetItemHistoryLastMonth)
{
    reply = call.State<::loginbonus::LogboHistoryReply>();
}

} // namespace Sandbox
