#include "gacha/luckybag.client.h"
#include "sandbox/Service.h"

namespace Sandbox {

// Where the lucky-bag stand of the streets is and when it opens; a world without one answers no times at all.
SANDBOX_CALL(::luckybag::LuckyBag::GetStreetInfoRequest)
{
    reply = call.World<::luckybag::StreetInfoReply>("street-events");
}

} // namespace Sandbox
