#include "eventportal/eventportal.client.h"
#include "sandbox/services/NewsRules.h"

namespace Sandbox {

SANDBOX_CALL(::eventportal::EventPortal::GetEventPortalInfo)
{
    // An event that is not running, or that the world does not know, has a portal without a body.
    reply.set_event_id(request.event_id());
    for (const auto& event : call.World<stored::EventPortals>(NewsRules::Folder).events()) {
        if (event.event_id() != request.event_id())
            continue;
        if (event.event_term().start_time() <= call.Now() && call.Now() < event.event_term().end_time())
            reply = event;
        return;
    }
}

} // namespace Sandbox
