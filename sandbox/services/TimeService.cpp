/*
 * Answers both time calls with call.Now(), the millisecond clock that trade expiry is also checked
 * against.
 */
#include "q7system/q7system.client.h"
#include "sandbox/Service.h"

namespace Sandbox {

SANDBOX_CALL(::q7system::Q7System::NoAuthGetServerTime)
{
    reply.set_current_time(call.Now());
}

SANDBOX_CALL(::q7system::Q7System::AuthGetServerTime)
{
    reply.set_current_time(call.Now());
}

} // namespace Sandbox
