#include "luckyjumbo/luckyjumbo.client.h"
#include "sandbox/Service.h"

namespace Sandbox {

// Where the numbered lottery's booth and its sign are and when it sells; a world without one answers no times.
SANDBOX_CALL(::luckyjumbo::LuckyJumbo::GetLuckyJumboStreetInfo)
{
    reply = call.World<::luckyjumbo::StreetInfoReply>("street-events");
}

} // namespace Sandbox
